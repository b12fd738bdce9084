/*
 * Drives the month-end, year-end and purge windows, which share one course: Post starts a run,
 * timer ticks step it in batches, and the last tick finishes it. RunWindow holds that course and
 * reaches the work itself through startRun, stepRun, finishRun and cancelRun, while the derived
 * windows supply controls, date fields and default dates. Progress comes back through runProgress
 * into members bound to the message displays. Whether the timer is running decides if Post is
 * ignored and if Exit or closing has a run to cancel.
 */
#include "qm/dep/runwindows.h"

#include <initializer_list>
#include <utility>

#include "opened.h"
#include "qm/dep/messages.h"
#include "qm/dep/monthenddates.h"
#include "qm/dialogs/calendar.h"
#include "qm/fw/threadtables.h"
#include "qm/frame/areas.h"
#include "qm/frame/periods.h"
#include "qm/dict/fields.h"

namespace qm::dep {

using namespace qm::dict::fields;

using frame::literal;
using ui::Rect;

namespace {

// One lookup shared by the month-end windows, set to lookUpMonthEnd on first use. It may be empty,
// so it is tested before each call.
MonthEndLookup& installedLookup() {
    static MonthEndLookup lookup = lookUpMonthEnd;
    return lookup;
}

// The three window definitions use these same ids, which lets RunWindow handle Post, Exit and the
// displays without knowing which window it serves.
constexpr const char* kPost = "?OKBUTTON";
constexpr const char* kExit = "?CANCEL";
constexpr const char* kMsg1 = "?LOCMSG1";
constexpr const char* kMsg2 = "?LOCMSG2";
constexpr const char* kMsg3 = "?LOCMSG3";
constexpr const char* kMsg4 = "?LOCMSG4";
constexpr const char* kMsg5 = "?LOCMSG5";

// The warning lines at the top of a run window, one under the other.
std::vector<ui::Control> textLines(std::initializer_list<const char*> lines) {
    std::vector<ui::Control> out;
    int i = 0;
    for (const char* line : lines) {
        // The first line is ?STRING1 at height 8 and the seventh ?STRING7 at 68, ending at 78.
        // That is why the seven-line windows place their date entry at 82, while the five-line
        // month end can start at 60.
        out.push_back(literal("?STRING" + std::to_string(i + 1), line, {10, 8 + 10 * i, 220, 10}));
        ++i;
    }
    return out;
}

ui::Control dateEntry(const char* id, int32_t& date, Rect at) {
    return ui::entry(id, "@d02B", at, ui::Var::date(date)).withTip(frame::kDateTip);
}

ui::Control iconButton(const char* id, const char* icon, Rect at) { return ui::button(id, "", at).withImage(icon); }

// The progress displays at `top`; `counterDigits` is the width of the record
// counter.
std::vector<ui::Control> progressDisplays(int counterDigits, int top) {
    // A counterDigits of 7 makes the counter's picture "@n7B". The status text gets a row of its
    // own, 12 units below the others.
    return {
        ui::display(kMsg1, "@s16", {10, top, 70, 10}),
        ui::display(kMsg2, "@s8", {85, top, 40, 10}),
        ui::display(kMsg4, "@n" + std::to_string(counterDigits) + "B", {130, top, 40, 10}),
        ui::display(kMsg5, "@s20", {175, top, 80, 10}),
        ui::display(kMsg3, "@s50", {10, top + 12, 245, 10}),
    };
}

// Appends the controls of `more` and `displays` to those of `def`.
ui::WindowDef with(ui::WindowDef def, std::vector<ui::Control> more, std::vector<ui::Control> displays) {
    // The definition is taken by value, so callers move theirs in and go on with the returned one.
    // Order is kept: texts, then entries and buttons, then displays.
    for (auto& c : more) def.controls.push_back(std::move(c));
    for (auto& c : displays) def.controls.push_back(std::move(c));
    return def;
}

}  // namespace

// lookUp fetches the installed function at each use, but the lookup button is enabled or disabled
// once, in Init. Install a lookup before the window opens if the two are to agree.
void setMonthEndLookup(MonthEndLookup lookup) { installedLookup() = std::move(lookup); }

// ---------------------------------------------------------------- RunWindow

RunWindow::RunWindow(std::string procedure, ui::WindowDef def, std::vector<DateField> dates)
    : WindowManager(std::move(procedure), std::move(def)), dates_(std::move(dates)) {
    cancelControl = kExit;
}

Level RunWindow::Init() {
    Level l = WindowManager::Init();
    // Any other level is handed back before anything is bound or opened.
    if (l != Level::Benign) return l;
    // The displays are tied to members here, so post and showProgress need only assign new values
    // and redraw.
    window().bind(kMsg1, assetNo);
    window().bind(kMsg2, detail);
    window().bind(kMsg3, status);
    window().bind(kMsg4, read);
    window().bind(kMsg5, processedText);
    Open();
    // The entries are listed before Apply runs, so that it finds them.
    for (const DateField& f : dates_) common.dateEntries.push_back(f.entry);
    common.Apply();
    // "&Post", the dates and their calendars wait while the run goes.
    timer_.locked = {kPost};
    for (const DateField& f : dates_) {
        // For the month end the list becomes Post, ?MONTHENDDATE, ?LASTYEAREND, ?CALENDAR:2 and
        // ?CALLLOOKUP. Exit is left out because it is the user's way to stop a run.
        timer_.locked.push_back(f.entry);
        if (!f.calendar.empty()) timer_.locked.push_back(f.calendar);
    }
    for (const std::string& id : lockedWhileRunning) timer_.locked.push_back(id);
    return Level::Benign;
}

// The window is going: a run still going stops, writing nothing more.
void RunWindow::CloseFiles() {
    // Exit and the close events have already ended the timer when they cancel, so this catches a
    // window that goes by another way. The test must come before abandon, while the timer still
    // tells whether a run is going.
    if (timer_.running()) cancelRun();
    timer_.abandon();
}

void RunWindow::showProgress() {
    const RunProgress& p = runProgress();
    read = p.read;
    // The caption stays empty until a first record has been read.
    processedText = p.read > 0 ? std::string(msg::kRecordsProcessed) : std::string();
    assetNo = p.assetNo;
    detail = p.detail;
    status = p.status;
    window().display();
}

void RunWindow::post() {
    // A second Post during a run is ignored, so a run cannot be started on top of another.
    if (timer_.running()) return;
    // Brings the typed dates into the members before startRun needs them.
    Update();
    read = 0;
    processedText.clear();
    assetNo.clear();
    detail.clear();
    status.clear();
    window().display();
    // A start can fail without leaving a refusal to show, hence the separate test. refused() is
    // called either way, and the timer never begins, so no tick follows.
    if (!startRun()) {
        if (runRefusal()) show(*runRefusal());
        refused();
        return;
    }
    timer_.begin(tickHundredths);
    showProgress();
}

void RunWindow::tick() {
    // A timer event that arrives after the run was stopped does nothing.
    if (!timer_.running()) return;
    const bool more = stepRun(assetsPerTick);
    // stepRun returns false both at the end of the work and on a failure. Only a run still in the
    // Running state is finished; a failed one must not be.
    if (!more && runState() == RunState::Running) finishRun();
    showProgress();
    if (!more) {
        // The timer ends before any message, so no further tick steps the run while the user
        // reads. The state is tested after finishRun, so a failure in finishing is reported as
        // well.
        stop();
        // A failed run has let go of its tables; now the user reads why.
        if (runState() == RunState::Failed && runRefusal()) show(*runRefusal());
    }
}

void RunWindow::stop() { timer_.end(); }

Level RunWindow::TakeAccepted() {
    const ui::Event& e = event();
    if (e.on(kPost)) {
        post();
        return Level::Benign;
    }
    // There is no return here: once the run is cancelled, Exit goes on to the base class, which
    // handles it as on an idle window.
    if (e.on(kExit) && timer_.running()) {
        cancelRun();
        stop();
    }
    for (const DateField& f : dates_) {
        // A date without a calendar, such as ?MONTHENDDATE, is passed over; its button belongs to
        // the derived window.
        if (f.calendar.empty() || !e.on(f.calendar)) continue;
        Update();
        bool chosen = false;
        // The flag, not the returned number, tells a pick from a cancel; after a cancel the date
        // stays as typed.
        const int32_t picked = dialogs::selectDate(*f.date, &chosen);
        if (chosen) *f.date = picked;
        window().display(f.entry);
        return Level::Benign;
    }
    return WindowManager::TakeAccepted();
}

// Timer events end here, while close events still go on to the base class after the run has been
// cancelled.
Level RunWindow::TakeWindowEvent() {
    switch (event().kind) {
        case ui::EventKind::Timer: tick(); return Level::Benign;
        case ui::EventKind::CloseWindow:
        case ui::EventKind::CloseDown:
            // Closing the window stops the run.
            if (timer_.running()) {
                cancelRun();
                stop();
            }
            return WindowManager::TakeWindowEvent();
        default: return WindowManager::TakeWindowEvent();
    }
}

// ---------------------------------------------------------------- Month end

namespace {

// Called to build an argument for the base class while w is still under construction, so pass on
// references to its dates and do not rely on their values here. The same holds for yearEndDef and
// purgeDef.
ui::WindowDef monthEndDef(MthEndProcessWindow& w) {
    ui::WindowDef d{.title = std::string(msg::kMonthEndTitle), .help = "~MonthEndProcessing", .at = {0, 0, 265, 140},
                    .centered = true};
    d.controls = textLines({"The system is about to perform the Month End",
                            "Process which involves the calculation of ",
                            "depreciation and captial allowances of all assets.",
                            "Make sure you back up your data before proceed.", "Caution !!!"});
    return with(std::move(d), {
                                  ui::prompt("?MONTHENDDATE:PROMPT", "Month End Date :", {10, 62, 60, 10}),
                                  dateEntry("?MONTHENDDATE", w.monthEndDate, {75, 60, 60, 12}),
                                  iconButton("?CALLLOOKUP", "FOLDER.ICO", {138, 60, 14, 12}).lookingUp("?MONTHENDDATE"),
                                  ui::prompt("?LASTYEAREND:PROMPT", "Last Year End :", {10, 78, 60, 10}),
                                  dateEntry("?LASTYEAREND", w.lastYearEnd, {75, 76, 60, 12}),
                                  iconButton("?CALENDAR:2", "CALENDAR.ICO", {138, 76, 14, 12}).lookingUp("?LASTYEAREND"),
                                  ui::button(kPost, "&Post", {170, 60, 45, 14}),
                                  ui::button(kExit, "E&xit", {170, 76, 45, 14}),
                              }, progressDisplays(7, 104));
}

}  // namespace

MthEndProcessWindow::MthEndProcessWindow()
    : RunWindowOf("MthEndProcess", monthEndDef(*this),
                  {{"?MONTHENDDATE", "", &monthEndDate}, {"?LASTYEAREND", "?CALENDAR:2", &lastYearEnd}}) {
    // The month-end date names no calendar, so Init would not lock its button by itself; this adds
    // it. It has to be set before Init builds the locked list.
    lockedWhileRunning = {"?CALLLOOKUP"};
}

Level MthEndProcessWindow::Init() {
    Level l = RunWindow::Init();
    // Done after the base Init, which opens the window.
    if (l == Level::Benign && !installedLookup()) window().setEnabled("?CALLLOOKUP", false);
    return l;
}

// The month-end date must be a period's: one that is not opens the lookup
// (`always`: the lookup button opens it whatever the date).
void MthEndProcessWindow::lookUp(bool always) {
    if (!always) {
        OpenedTables opened;
        // If the period table cannot be opened, the date counts as unconfirmed and the lookup
        // opens as for an unknown one.
        if (opened.open({PER::Table})) {
            fw::FileManager& per = fw::Access(PER::Table);
            // Clearing first keeps values of an earlier record out of the key; then the date alone
            // decides the fetch.
            per.rec().clear();
            per[PER::MONTH] = monthEndDate;
            if (per.TryFetch(PER::MonthEndKey)) return;
        }
    }
    if (!installedLookup()) return;
    // No choice leaves the date unchanged. After a failed check the focus returns to the entry;
    // after a press of the button it stays where it is.
    if (std::optional<int32_t> chosen = installedLookup()(monthEndDate)) monthEndDate = *chosen;
    else if (!always) window().select("?MONTHENDDATE");
    window().display();
}

Level MthEndProcessWindow::TakeAccepted() {
    if (event().on("?MONTHENDDATE")) {
        lookUp(false);
        return Level::Benign;
    }
    if (event().on("?CALLLOOKUP")) {
        // The lookup is handed the date as it now stands in the entry.
        Update();
        lookUp(true);
        return Level::Benign;
    }
    return RunWindow::TakeAccepted();
}

Level MthEndProcessWindow::TakeSelected() {
    // Fills in a default only while the date is blank, so a date already entered is kept. With a
    // period 12 ending 31 December 2024 it offers 31 December 2023; without a period 12 the entry
    // stays blank.
    if (event().on("?LASTYEAREND") && lastYearEnd == 0) {
        // Period 12's date one year earlier.
        if (const int32_t p12 = frame::periodTwelveDate()) {
            lastYearEnd = frame::yearEarlier(p12);
            window().display("?LASTYEAREND");
        }
    }
    return RunWindow::TakeSelected();
}

// ---------------------------------------------------------------- Year end

namespace {

ui::WindowDef yearEndDef(YearEndProcessWindow& w) {
    ui::WindowDef d{.title = std::string(msg::kYearEndTitle), .help = "~YearEndProcessing", .at = {0, 0, 265, 160},
                    .centered = true};
    d.controls = textLines({"The system is about to perform the Year End Process",
                            "which involves the updating of current, year-to-date",
                            "and accummulated depreciation / capital allowances",
                            "of all assets.  The process also initializes all asset",
                            "records for new financial year.", "Make sure you back up your data before proceed.",
                            "Caution !!!"});
    return with(std::move(d), {
                                  ui::prompt("?YEARENDDATE:PROMPT", "Year End Date :", {10, 84, 60, 10}),
                                  dateEntry("?YEARENDDATE", w.yearEndDate, {75, 82, 60, 12}),
                                  iconButton("?CALENDAR", "CALENDAR.ICO", {138, 82, 14, 12}).lookingUp("?YEARENDDATE"),
                                  ui::button(kPost, "&Post", {170, 82, 45, 14}),
                                  ui::button(kExit, "E&xit", {170, 98, 45, 14}),
                              }, progressDisplays(7, 122));
}

}  // namespace

// The entry names its calendar, so RunWindow both opens and locks it, and no override of
// TakeAccepted is needed.
YearEndProcessWindow::YearEndProcessWindow()
    : RunWindowOf("YearEndProcess", yearEndDef(*this), {{"?YEARENDDATE", "?CALENDAR", &yearEndDate}}) {}

Level YearEndProcessWindow::TakeSelected() {
    if (event().on("?YEARENDDATE") && yearEndDate == 0) {
        // Period 12's date is used as it is, unlike the month end's last year end, which goes back
        // a year. If it is 0 the entry stays blank, and a year-end run refuses a blank date.
        yearEndDate = frame::periodTwelveDate();
        window().display("?YEARENDDATE");
    }
    return RunWindow::TakeSelected();
}

// ---------------------------------------------------------------- Purge

namespace {

// The long prompt pushes the entry to 140, so the buttons take a row of their own at 98. They end
// at 112, above the displays at 122.
ui::WindowDef purgeDef(PurgeScrapWindow& w) {
    ui::WindowDef d{.title = std::string(msg::kPurgeTitle),
                    .help = "~PurgeScrapped/DisposedAsset",
                    .at = {0, 0, 265, 160},
                    .centered = true};
    d.controls = textLines({"The system is about to perform the Purging of disposed/",
                            "scrapped assets.  Those assets with disposal dates prior",
                            "to the date specified below will be permanently removed",
                            "from the system.  All other related files will also be deleted", "simultaneously.  ",
                            "Make sure you back up your data before proceed.", "Caution !!!"});
    return with(std::move(d), {
                                  ui::prompt("?PURGEDATE:PROMPT", "Purge Disposed/Scrapped Assets Up To",
                                             {10, 84, 130, 10}),
                                  dateEntry("?PURGEDATE", w.purgeDate, {140, 82, 60, 12}),
                                  iconButton("?CALENDAR", "CALENDAR.ICO", {203, 82, 14, 12}).lookingUp("?PURGEDATE"),
                                  ui::button(kPost, "&Post", {140, 98, 45, 14}),
                                  ui::button(kExit, "E&xit", {190, 98, 45, 14}),
                              }, progressDisplays(6, 122));
}

}  // namespace

PurgeScrapWindow::PurgeScrapWindow()
    : RunWindowOf("PurgeScrap", purgeDef(*this), {{"?PURGEDATE", "?CALENDAR", &purgeDate}}) {}

// Called by post after the refusal message, if there was one, so the user lands on the date to
// correct.
void PurgeScrapWindow::refused() { window().select("?PURGEDATE"); }

// ---------------------------------------------------------------- the procedures

void MthEndProcess() {
    // The window lives on the stack for the length of Run, so each call begins with fresh dates
    // and progress.
    MthEndProcessWindow w;
    w.Run();
}

void YearEndProcess() {
    YearEndProcessWindow w;
    w.Run();
}

void PurgeScrap() {
    PurgeScrapWindow w;
    w.Run();
}

}  // namespace qm::dep
