// The windows of the allowance schedule programs: the selection window of
// either program and "Update Capital Allowance Data".
#include <string>

#include "qm/ca/schedules.h"
#include "qm/ca/totals.h"
#include "qm/common/periods.h"
#include "qm/common/selectionwindow.h"
#include "qm/dict/fields.h"
#include "qm/errors.h"
#include "qm/ui/keys.h"
#include "qm/ui/runtime.h"
#include "qm/ui/windowmanager.h"

namespace qm::ca {

using namespace qm::dict::fields;

using dict::Program;
using namespace qm::ui;

namespace {

// Allowance records read per timer event of the rebuild's window.
constexpr int kRecordsPerTick = 20000;

// The displays are bound to the caller's variables, so these must outlive the window; a new value
// shows at the next display().
WindowDef rebuildDef(std::string& msg, std::string& msg1, long long& counter) {
    WindowDef d{.title = std::string(kRebuildTitle), .icon = "JTool128.ico", .wallpaper = "gradient1.jpg",
                .at = {0, 0, 220, 72}, .centered = true, .font = Font{"MS Sans Serif", 8}};
    d.controls = {
        display("?MSG", "@s50", {10, 54, 200, 10}, Var(msg)),
        prompt("?STRING3", std::string(kRecordsProcessed), {10, 10, 110, 10}),
        button("?OKBUTTON", "", {190, 6, 20, 18}).withImage("JTools.ico"),
        button("?CANCELBUTTON", "Cancel", {160, 30, 50, 14}),
        display("?COUNTER", "@n10", {118, 10, 50, 10}, Var(counter)),
        display("?MSG1", "@s50", {10, 32, 145, 10}, Var(msg1)),
    };
    d.alerts = {key::CtrlDelete};
    return d;
}

// Runs the rebuild in slices from timer events, so that keys and buttons are still handled between
// them. run_ is set only while a rebuild is under way and serves as the flag for that; start,
// tick, stop and failed change it together with the timer and the message lines.
class RebuildWindow : public WindowManager {
public:
    RebuildWindow() : WindowManager("UpdateInitAllowance", rebuildDef(msg_, msg1_, counter_)) {}

    Level Init() override {
        if (Level l = WindowManager::Init(); l != Level::Benign) return l;
        Open();
        return Level::Benign;
    }

    Level TakeWindowEvent() override {
        switch (event().kind) {
            case EventKind::OpenWindow: start(); break;
            case EventKind::Timer:
                // A timer event can still arrive after the run has ended, when there is nothing
                // left to step.
                if (run_) tick();
                return Level::Benign;
            case EventKind::CloseWindow:
            case EventKind::CloseDown: stop(); break;
            default: break;
        }
        return WindowManager::TakeWindowEvent();
    }

    Level TakeAccepted() override {
        if (event().on("?OKBUTTON")) {
            // Ignored during a run; afterwards it starts the rebuild afresh.
            if (!run_) start();
            return Level::Benign;
        }
        if (event().on("?CANCELBUTTON")) {
            // A press during a run only stops it and leaves the window open to show the outcome;
            // with no run, the press closes the window.
            if (run_) {
                stop();
                return Level::Benign;
            }
            response = Response::Cancelled;
            return Level::Fatal;
        }
        return WindowManager::TakeAccepted();
    }

    Level TakeFieldEvent() override {
        if (event().kind == EventKind::AlertKey && event().key == key::CtrlDelete) stop();
        return Level::Benign;
    }

private:
    void show() {
        if (window().isOpen()) window().display();
    }

    // Turns the timer on only after the rebuild has started, so tick does not meet a run that
    // failed to open its files.
    void start() {
        counter_ = 0;
        msg1_ = " ";
        msg_ = std::string(kAbortHint);
        show();
        run_ = std::make_unique<AllowanceTotalsRebuild>();
        if (!run_->start(globals().GloFYStart)) return failed();
        msg1_ = std::string(kInProgress);
        show();
        window().setTimer(1);
    }

    void tick() {
        const bool more = run_->step(kRecordsPerTick);
        // Copied before the outcome is looked at, so the count reached shows after a failure too.
        counter_ = run_->counter();
        // step returns false for a failure and for the end of the records alike, so the state is
        // asked first.
        if (run_->state() == RunState::Failed) return failed();
        if (more) return show();
        window().setTimer(0);
        // finish writes the last asset's total and commits; until it succeeds the old totals
        // stand, so the completion text comes after it.
        if (!run_->finish()) return failed();
        run_.reset();
        msg1_ = std::string(kComplete);
        msg_.clear();
        show();
    }

    // Ctrl-Delete, Cancel or closing the window while the rebuild runs: the
    // previous table stays.
    void stop() {
        // With no run this does nothing, so Ctrl-Delete or closing the window after the end leaves
        // the final message as it is.
        if (!run_) return;
        if (window().isOpen()) window().setTimer(0);
        run_->cancel();
        run_.reset();
        msg1_ = std::string(kAborted);
        msg_.clear();
        show();
    }

    void failed() {
        if (window().isOpen()) window().setTimer(0);
        // Copied out because the text belongs to the run, which is destroyed on the next line.
        const std::string why = run_->failure().value_or("The capital allowance data could not be updated.");
        run_.reset();
        msg1_ = std::string(kAborted);
        msg_.clear();
        show();
        showMessage(kRebuildTitle, why, Icon::Exclamation);
    }

    std::string msg_, msg1_;
    long long counter_ = 0;
    std::unique_ptr<AllowanceTotalsRebuild> run_;
};

}  // namespace

// Puts the caller's procedure name back afterwards, since the selection window that opened this
// one goes on running.
void UpdateInitAllowance() {
    const std::string previous = AppErrors().procedureName();
    AppErrors().setProcedureName("UpdateInitAllowance");
    RebuildWindow w;
    w.Run();
    AppErrors().setProcedureName(previous);
}

void selectionWindow(Program p) {
    ScheduleGlobals& g = globals();
    const bool jorvale = p == Program::Jorvale;
    common::SelectionWindowSpec spec;
    spec.title = jorvale ? "Print FA Schedule (Capital Allowance) By Branch" : "Print Fixed Asset Schedule (Capital Allowance)";
    spec.help = jorvale ? "~PrintFASche(CA)ByBranch" : "~PrintFixedAssetSchedule(Ca";
    spec.wallpaper = "Gradient8.jpg";
    spec.tables = {ASS::Table, BRA::Table, CAT::Table, COM::Table, COS::Table, FRX::Table, LOC::Table, PER::Table, TAX::Table, TYP::Table};
    // The order matters: print below takes tab 0 as the asset type tab and any other as the tax
    // category tab.
    for (Tab t : {Tab::AssetType, Tab::TaxCategory}) {
        const ScheduleOrder& o = orderOf(p, t);
        const common::RangeLookup lookup = jorvale ? common::RangeLookup::Branch
                                           : t == Tab::AssetType ? common::RangeLookup::Type
                                                                 : common::RangeLookup::TaxCat;
        // jorvale's two tabs show the one branch range in entries of their own.
        const std::string suffix = jorvale && t == Tab::TaxCategory ? ":2" : "";
        // The entries point straight into the globals through the member pointers of the order.
        // For jorvale both tabs point at the same fields, so BR2 typed in ?MAINSTARTBRA also shows
        // in ?MAINSTARTBRA:2.
        common::SelectionTab tab =
            common::codeTab(lookup, t == Tab::AssetType ? "Asset Type" : "Tax Category", &(g.*o.from), &(g.*o.to),
                            std::string(o.fromName) + suffix, std::string(o.toName) + suffix, o.width);
        tab.heading = jorvale ? " Select Branch " : t == Tab::AssetType ? " Select Type " : " Select Tax Category ";
        // kestrin's entries say how many characters they take; jorvale's
        // branch entries have no tip.
        tab.entryTips = !jorvale;
        spec.tabs.push_back(std::move(tab));
    }
    spec.buttons = {
        {"TWOROW", "&Two-Row Detail", "XPrinter7.ico", "Print two-row detail\nreport in landscape \nmode (A4 size)"},
        {"ONEROW", "&One-Row Detail", "XPrinter2.ico",
         "Print one-row detail\nreport in landscape \nmode (legal 8in x 14 in size)"}};
    spec.oc = &g.OC;
    spec.assetGrp = &g.AssetGrp;
    spec.origCurrency = &g.OrigCurrency;
    // The dates must be set before Update can be pressed, because the rebuild takes GloFYStart as
    // its lower limit: with a year from 1 January 2025, an entry of 31 December 2024 is left out.
    spec.opened = [&g] {
        g.GloClosingDate = common::asAtDate();
        g.GloFYStart = common::financialYearStart();
    };
    spec.update = UpdateInitAllowance;
    spec.updateTip =
        "Click to update capital allowance data\nbefore printing the reports.\nYou need to perform this process "
        "ONCE\nonly after each Month End Process, Year\nEnd Process or Compute Historical Data \nduring asset update.";
    spec.print = [p](int tab, bool twoRow, const std::string& currency) {
        return printPressed(p, tab == 0 ? Tab::AssetType : Tab::TaxCategory, twoRow ? Rows::Two : Rows::One, currency);
    };
    // Each tab's heading is a text of its own above the range's rows, with
    // no frame round them.
    common::SelectionLayout layout = common::usualSelectionLayout(spec);
    // The usual layout is worked out from the spec, so it is taken once tabs and buttons are in
    // place; only the caption's place is changed.
    layout.caption = {20, 30, 150, 10};
    spec.layout = layout;
    common::runSelectionWindow(spec);
}

}  // namespace qm::ca
