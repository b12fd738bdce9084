#pragma once
// The windows of the period runs: "Month End Processing" (MthEndProcess),
// "Year End Processing" (YearEndProcess) and "Purge Scrapped & Disposed
// Assets" (PurgeScrap). Each asks for its dates, runs on "&Post" and shows
// the run's progress in its own displays:
//
//   ?LOCMSG4  records read so far (blank while none)
//   ?LOCMSG5  "records processed" once a record was read
//   ?LOCMSG1  the asset being processed
//   ?LOCMSG2  month end: the asset's SLMonth; year end and purge: the first
//             8 characters of its description
//   ?LOCMSG3  the status line, "Process complete. Press Exit Button to
//             proceed" at the end
//
// The run works in batches, one batch per timer event, so that every other
// window stays live. While it runs, "&Post" and the date fields are
// disabled; "E&xit" or closing the window stops the run and closes the
// window. A month end or year end stopped that way writes nothing; a purge
// keeps the assets it removed before (each removed whole, with its records).
// The window stays open after a run; Exit closes it.
//
// Each window runs on the calling thread; the procedures are what the
// frame starts on a thread of their own.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "qm/dep/monthend.h"
#include "qm/dep/purge.h"
#include "qm/dep/run.h"
#include "qm/dep/yearend.h"
#include "qm/ui/windowmanager.h"
#include "qm/wnd/common.h"
#include "qm/wnd/runtimer.h"

namespace qm::dep {

// The month-end date lookup: called on the calling thread for a selection,
// opening at the date the field holds. It gives the chosen period's
// month-end date, or nothing when the user leaves it without a choice. It is
// the month-end dates browse (lookUpMonthEnd) unless another is installed;
// with none installed the month-end window's lookup button is disabled and
// an unknown date is left for "&Post" to refuse.
using MonthEndLookup = std::function<std::optional<int32_t>(int32_t current)>;
void setMonthEndLookup(MonthEndLookup lookup);

// What the three run windows share: the progress displays, "&Post" and
// "E&xit", the calendar buttons of the date fields and the run driven on
// the window's timer.
class RunWindow : public ui::WindowManager {
public:
    // Asset records each timer event processes.
    int assetsPerTick = 500;
    // Hundredths of a second between the run's timer events.
    int tickHundredths = 1;

    bool running() const { return timer_.running(); }

    Level Init() override;
    Level TakeAccepted() override;
    Level TakeWindowEvent() override;
    void CloseFiles() override;

protected:
    // A date entry with the calendar button that picks its date.
    struct DateField {
        std::string entry;
        std::string calendar;  // "" when the entry has none
        int32_t* date;
    };
    RunWindow(std::string procedure, ui::WindowDef def, std::vector<DateField> dates);

    // The run behind the window.
    virtual bool startRun() = 0;
    virtual bool stepRun(int count) = 0;
    virtual bool finishRun() = 0;
    virtual void cancelRun() = 0;
    virtual RunState runState() const = 0;
    virtual const std::optional<Refusal>& runRefusal() const = 0;
    virtual const RunProgress& runProgress() const = 0;
    // The run refused to start (its refusal has been shown).
    virtual void refused() {}
    // Further controls that are disabled while the run goes.
    std::vector<std::string> lockedWhileRunning;
    // The common window set-up (window wallpaper, the company's date format
    // on the date entries).
    wnd::CommonSetup common{*this, wnd::WindowKind::Other};

    // What the progress displays show.
    long long read = 0;
    std::string processedText, assetNo, detail, status;

private:
    void post();
    void tick();
    void stop();
    void showProgress();

    std::vector<DateField> dates_;
    wnd::RunTimer timer_{*this};
};

// The run window of a given run class; the derived window only starts it.
template <class PeriodRun>
class RunWindowOf : public RunWindow {
public:
    PeriodRun run;

protected:
    using RunWindow::RunWindow;
    bool stepRun(int count) override { return run.step(count); }
    bool finishRun() override { return run.finish(); }
    void cancelRun() override { run.cancel(); }
    RunState runState() const override { return run.state(); }
    const std::optional<Refusal>& runRefusal() const override { return run.refusal(); }
    const RunProgress& runProgress() const override { return run.progress(); }
};

// "Month End Processing": ?MONTHENDDATE with the lookup button ?CALLLOOKUP,
// ?LASTYEAREND with its calendar button ?CALENDAR:2, ?OKBUTTON "&Post",
// ?CANCEL "E&xit". A month-end date that is not in the period table opens
// the lookup; the last year end, reached while blank, is filled from the
// period table (period 12's date one year earlier).
class MthEndProcessWindow : public RunWindowOf<MonthEndRun> {
public:
    MthEndProcessWindow();
    int32_t monthEndDate = 0;
    int32_t lastYearEnd = 0;

    Level Init() override;
    Level TakeAccepted() override;
    Level TakeSelected() override;

protected:
    bool startRun() override { return run.start(monthEndDate, lastYearEnd); }

private:
    void lookUp(bool always);
};

// "Year End Processing": ?YEARENDDATE with ?CALENDAR; reached while blank it
// is filled with period 12's month-end date.
class YearEndProcessWindow : public RunWindowOf<YearEndRun> {
public:
    YearEndProcessWindow();
    int32_t yearEndDate = 0;

    Level TakeSelected() override;

protected:
    bool startRun() override { return run.start(yearEndDate); }
};

// "Purge Scrapped & Disposed Assets": ?PURGEDATE with ?CALENDAR; a blank
// date is refused and the focus goes back to it.
class PurgeScrapWindow : public RunWindowOf<PurgeRun> {
public:
    PurgeScrapWindow();
    int32_t purgeDate = 0;

protected:
    bool startRun() override { return run.start(purgeDate); }
    void refused() override;
};

// The procedures: open the window on the calling thread and return when it
// closes.
void MthEndProcess();
void YearEndProcess();
void PurgeScrap();

}  // namespace qm::dep
