// The count-versus-register check window: "&Proceed" runs the check on the
// window's timer with its displays, Ctrl-Delete ends the pass in progress,
// "&Discrepancy Rpt" starts the discrepancy report window on a thread of its
// own.
#include "qm/dict/fields.h"
#include "qm/fw/openedtables.h"
#include "qm/inv/invcheck.h"
#include "qm/inv/windows.h"
#include "qm/ui/runtime.h"
#include "qm/ui/windowmanager.h"
#include "qm/frame/areas.h"
#include "qm/wnd/common.h"
#include "qm/wnd/runtimer.h"

namespace qm::inv {

using namespace qm::dict::fields;

using namespace qm::ui;

namespace {

// These names tie the buttons built in def() to the event tests in TakeAccepted(), so both sides
// go through the constants.
constexpr const char* kProceed = "?PROCEED";
constexpr const char* kReport = "?DISCREPANCYRPT";
constexpr const char* kExit = "?EXIT";

using frame::literal;

// "&Proceed" leads to proceed(), which starts check_ and the timer. Each timer event then reaches
// tick(), which checks one batch and returns, so keys and buttons are still handled between
// batches. When no batch is left, tick() stops the timer, finishes the check and shows the
// outcome.
class CheckWindow : public WindowManager {
public:
    CheckWindow() : WindowManager("ProcessPhyInvRecs", def()) { cancelControl = kExit; }

    // Records each timer event checks, and the time between the events.
    int recordsPerTick = 200;
    // With 200 records a tick and one hundredth between ticks, a run handles at most 20,000
    // records a second. A larger batch means a longer wait before Ctrl-Delete is noticed.
    int tickHundredths = 1;

    Level Init() override {
        Level l = WindowManager::Init();
        if (l != Level::Benign) return l;
        Window& w = window();
        // The controls are bound to members, so showProgress() and proceed() just set the members
        // and call display().
        w.bind("?ASSETNO", Var(assetNo_));
        w.bind("?RECORDS", Var(records_));
        w.bind("?ERRORS", Var(errors_));
        w.bind("?STATUS1", Var(status1_));
        w.bind("?STATUS2", Var(status2_));
        if (!tables_.open({ASS::Table, COM::Table, PHY::Table})) return Level::Notify;
        Open();
        common_.Apply();
        return l;
    }

    void CloseFiles() override {
        // A check still going when the window goes ends there; its pass is
        // rolled back.
        timer_.abandon();
        // The check is cancelled before the tables close, because its pass has to be rolled back
        // first.
        check_.cancel();
        tables_.close();
    }

    Level TakeAccepted() override {
        if (event().on(kProceed)) {
            proceed();
            return Level::Benign;
        }
        if (event().on(kReport)) {
            Update();
            (void)start(PrnDiscrepancyReport);
            window().display();
            return Level::Benign;
        }
        return WindowManager::TakeAccepted();
    }

    // Outside a run the key does nothing special here. During one, the timer is left going after
    // abort(), so the closing steps stay in tick().
    Level TakeFieldEvent() override {
        if (event().kind == EventKind::AlertKey && event().key == key::CtrlDelete && timer_.running()) check_.abort();
        return WindowManager::TakeFieldEvent();
    }

    Level TakeWindowEvent() override {
        switch (event().kind) {
            case EventKind::Timer: tick(); return Level::Benign;
            // An alerted key can also arrive as a window event; passing it on gives Ctrl-Delete
            // the same handling either way.
            case EventKind::AlertKey: return TakeFieldEvent();
            default: return WindowManager::TakeWindowEvent();
        }
    }

private:
    // Static because the constructor calls it for the base class, before this object's own members
    // exist.
    static WindowDef def() {
        WindowDef d{.title = std::string(msg::kCheckTitle),
                    .help = "~ProcessingPhysicalInventoryRecords",
                    .at = {0, 0, 250, 170},
                    .centered = true};
        auto& c = d.controls;
        c.push_back(group("?CAUTION", "Caution !!!", {5, 4, 240, 48}));
        const char* lines[] = {"This process verifies the physical inventory records",
                               "against the asset register.  It also alerts users",
                               "of any discrepancy found in the process.  "};
        // Lines sit 10 units apart: i = 0 gives ?STRING1 at 18 and i = 2 gives ?STRING3 at 38,
        // ending at 48, inside the group box that ends at 52.
        for (int i = 0; i < 3; ++i)
            c.push_back(literal("?STRING" + std::to_string(i + 1), lines[i], {12, 18 + 10 * i, 225, 10}));
        c.push_back(prompt("?ASSETNO:PROMPT", "Processing Asset No :", {10, 58, 80, 10}));
        c.push_back(display("?ASSETNO", "@s16", {120, 58, 70, 10}));
        c.push_back(prompt("?RECORDS:PROMPT", "Total no. of records processed :", {10, 72, 110, 10}));
        c.push_back(display("?RECORDS", "@n9", {120, 72, 45, 10}));
        c.push_back(prompt("?ERRORS:PROMPT", "Total number of errors :", {10, 86, 110, 10}));
        c.push_back(display("?ERRORS", "@n7", {120, 86, 45, 10}));
        c.push_back(display("?STATUS1", "@s50", {10, 102, 230, 10}));
        c.push_back(display("?STATUS2", "@s50", {10, 114, 230, 10}));
        c.push_back(button(kProceed, "&Proceed", {10, 140, 70, 16}));
        c.push_back(button(kReport, "&Discrepancy Rpt", {90, 140, 70, 16}));
        c.push_back(button(kExit, "E&xit", {170, 140, 70, 16}));
        return d;
    }

    void showProgress() {
        const CheckProgress& p = check_.progress();
        assetNo_ = p.assetNo;
        records_ = p.records;
        errors_ = p.errors;
        status1_ = p.status1;
        status2_ = p.status2;
        window().display();
    }

    // A second press during a run is ignored, so the pass in progress keeps its counts.
    void proceed() {
        if (timer_.running()) return;
        assetNo_.clear();
        status1_.clear();
        status2_.clear();
        records_ = errors_ = 0;
        window().display();
        // The alert stays on the window after a run, so a later run must not add it again.
        if (!window().alerted(key::CtrlDelete)) window().alert(key::CtrlDelete);
        // When start() refuses, the timer never begins and tick() has nothing to do. A refusal
        // text must be present then, as it is read without a test.
        if (!check_.start()) {
            show(*check_.refusal());
            return;
        }
        timer_.begin(tickHundredths);
    }

    void tick() {
        if (!timer_.running()) return;
        // True means the pass goes on: show the counts and wait for the next timer event.
        if (check_.step(recordsPerTick)) {
            showProgress();
            return;
        }
        // Stopped before the message is shown, so a late timer event returns at the top of tick()
        // and cannot finish the check twice.
        timer_.end();
        const bool done = check_.finish();
        showProgress();
        // The final counts are already on display here. A pass that neither finished nor has a
        // refusal ends without a message.
        if (done)
            show(check_.closingMessage());
        else if (check_.refusal())
            show(*check_.refusal());
        window().display();
    }

    // One object serves every run of this window; proceed() starts it afresh each time.
    InventoryCheck check_;
    wnd::RunTimer timer_{*this};
    wnd::CommonSetup common_{*this, wnd::WindowKind::Other};
    fw::OpenedTables tables_;
    std::string assetNo_, status1_, status2_;
    long long records_ = 0, errors_ = 0;
};

}  // namespace

void ProcessPhyInvRecs() {
    CheckWindow w;
    w.Run();
}

}  // namespace qm::inv
