/*
 * Runs a check of the asset register against its detailed schedules in short steps driven by a
 * timer, so the window can take events between steps. Proceed starts run_ and then the timer; each
 * tick moves the run on and copies its progress into the bound fields, until a step reports the
 * end and the outcome is shown. Ctrl+Delete or closing the window aborts a run that is still
 * going. The timer's running state is the shared gate: while it is on, Proceed, Report and the
 * close box do nothing.
 */
#include "qm/dep/datacheckwindow.h"

#include "opened.h"
#include "qm/dep/messages.h"
#include "qm/dict/fields.h"
#include "qm/frame/areas.h"

namespace qm::dep {

using namespace qm::dict::fields;

using frame::literal;

namespace {

constexpr const char* kProceed = "?PROCEED";
constexpr const char* kReport = "?REPORT";
constexpr const char* kExit = "?EXIT";

ui::WindowDef dataCheckDef() {
    ui::WindowDef d{.title = std::string(msg::kDataCheckTitle), .help = "~DataIntegrityCheck", .at = {0, 0, 250, 200},
                    .centered = true};
    const char* lines[] = {"The system is about to perform the Data Integrity",
                           "Check.  This procedure checks the detailed entries",
                           "of depreciation and capital allowances of each",
                           "asset against the accummulated balances in the", "fixed asset register."};
    // The lines start below the box's caption, inside its frame.
    d.controls.push_back(ui::group("?CAUTION", "Caution !!!", {5, 2, 240, 66}));
    // The first line sits at y 15 and the fifth at 15 + 10 * 4 = 55, ending at 65, just inside the
    // box's lower edge at 2 + 66 = 68. A sixth line would need a taller box.
    for (int i = 0; i < 5; ++i)
        d.controls.push_back(literal("?STRING" + std::to_string(i + 1), lines[i], {12, 15 + 10 * i, 225, 10}));
    const std::string money = "@n-18.2B";
    // Elements of a braced list are const, so each control is taken by value to give the push_back
    // below a copy it can move from.
    for (ui::Control c : {
             ui::prompt("?ASSETNO:PROMPT", "Processing Asset No :", {10, 72, 80, 10}),
             ui::display("?ASSETNO", "@s16", {92, 72, 70, 10}),
             ui::button(kProceed, "&Proceed", {190, 70, 50, 14}),
             literal("?DEPN:CAPTION", "Depreciation", {80, 90, 70, 10}),
             literal("?CA:CAPTION", "Cap. Allowance", {160, 90, 70, 10}),
             ui::prompt("?REG:PROMPT", "Asset Register :", {10, 102, 65, 10}),
             ui::display("?REGDEPN", money, {80, 102, 75, 10}),
             ui::display("?REGCA", money, {160, 102, 75, 10}),
             ui::prompt("?SCH:PROMPT", "Detailed Sche :", {10, 114, 65, 10}),
             ui::display("?SCHDEPN", money, {80, 114, 75, 10}),
             ui::display("?SCHCA", money, {160, 114, 75, 10}),
             ui::button(kReport, "&Report", {190, 130, 50, 14}),
             ui::prompt("?RECORDS:PROMPT", "Total no. of records processed :", {10, 132, 115, 10}),
             ui::display("?RECORDS", "@n10B", {125, 132, 50, 10}),
             ui::prompt("?ERRORS:PROMPT", "Total number of errors :", {10, 144, 115, 10}),
             ui::display("?ERRORS", "@n10B", {125, 144, 50, 10}),
             ui::display("?STATUS1", "@s50", {10, 158, 230, 10}),
             ui::display("?STATUS2", "@s50", {10, 168, 230, 10}),
             ui::button(kExit, "E&xit", {190, 180, 50, 14}),
         })
        d.controls.push_back(std::move(c));
    return d;
}

}  // namespace

DataCheckWindow::DataCheckWindow()
    : WindowManager("DataCheck", dataCheckDef()), tables_(std::make_unique<OpenedTables>()) {
    cancelControl = kExit;
    timer_.locked = {kProceed, kReport, kExit};
}

// Defined here, where OpenedTables is a complete type, because destroying the unique_ptr needs its
// full definition.
DataCheckWindow::~DataCheckWindow() = default;

Level DataCheckWindow::Init() {
    Level l = WindowManager::Init();
    if (l != Level::Benign) return l;
    ui::Window& w = window();
    // The displays are tied to members, so showing new figures takes an assignment and a display()
    // call.
    w.bind("?ASSETNO", assetNo);
    w.bind("?REGDEPN", regDepn);
    w.bind("?REGCA", regCA);
    w.bind("?SCHDEPN", schDepn);
    w.bind("?SCHCA", schCA);
    w.bind("?RECORDS", records);
    w.bind("?ERRORS", errors);
    w.bind("?STATUS1", status1);
    w.bind("?STATUS2", status2);
    // Tables come before Open(), so a failure here returns without a window having been put up.
    if (!tables_->open({ASS::Table, PER::Table, COM::Table, VAR::Table, DEP::Table, CAP::Table})) return Level::Notify;
    Open();
    common_.Apply();
    // A report printed before the first run is empty.
    if (!run_.emptyVariance() && run_.refusal()) show(*run_.refusal());
    return Level::Benign;
}

void DataCheckWindow::CloseFiles() {
    // A check still going when the window goes ends there; what it wrote is
    // rolled back with the run.
    timer_.abandon();
    run_.abort();
    tables_->close();
}

// Copies the run's progress to the bound members. The asset number, counts and status lines stay
// on show after the run, while the four amounts go back to zero.
void DataCheckWindow::showProgress() {
    const DataCheckProgress& p = run_.progress();
    assetNo = p.assetNo;
    if (run_.running()) {
        regDepn = p.registerDepreciation;
        regCA = p.registerAllowance;
        schDepn = p.scheduleDepreciation;
        schCA = p.scheduleAllowance;
    } else {
        // The working figures are cleared after each asset.
        regDepn = regCA = schDepn = schCA = Decimal();
    }
    records = p.read;
    errors = p.errors;
    status1 = p.status1;
    status2 = p.status2;
    window().display();
}

void DataCheckWindow::proceed() {
    if (timer_.running()) return;
    assetNo.clear();
    status1.clear();
    status2.clear();
    regDepn = regCA = schDepn = schCA = Decimal();
    records = errors = 0;
    window().display();
    if (!window().alerted(ui::key::CtrlDelete)) window().alert(ui::key::CtrlDelete);
    // A refused start never begins the timer, so no tick follows and the window stays ready for
    // another Proceed.
    if (!run_.start()) {
        if (run_.refusal()) show(*run_.refusal());
        return;
    }
    timer_.begin(tickHundredths);
}

void DataCheckWindow::stop() {
    timer_.end();
    showProgress();
}

void DataCheckWindow::tick() {
    // A timer event that arrives after the timer has ended is dropped here.
    if (!timer_.running()) return;
    if (run_.step(assetsPerTick)) {
        showProgress();
        return;
    }
    // The walk has ended, or failed.
    if (run_.running()) run_.finish();
    // Stopping first ends the ticks and shows the final figures before a message comes up.
    stop();
    showOutcome();
}

// The failure, or the closing message below the final status lines.
void DataCheckWindow::showOutcome() {
    // A refusal wins over the closing message; with neither, nothing is shown.
    if (run_.refusal())
        show(*run_.refusal());
    else if (run_.closingMessage())
        show(*run_.closingMessage());
}

Level DataCheckWindow::TakeAccepted() {
    if (event().on(kProceed)) {
        proceed();
        return Level::Benign;
    }
    if (event().on(kReport)) {
        // Report is ignored during a run, but the event still counts as handled.
        if (!timer_.running()) {
            VarianceByAssetNoRpt();
            window().display();
        }
        return Level::Benign;
    }
    return WindowManager::TakeAccepted();
}

Level DataCheckWindow::TakeFieldEvent() {
    // Outside a run the key falls through to the base class untouched.
    if (event().kind == ui::EventKind::AlertKey && event().key == ui::key::CtrlDelete && timer_.running()) {
        run_.abort();
        (void)run_.finish();  // a failure is the refusal shown below
        stop();
        showOutcome();
    }
    return WindowManager::TakeFieldEvent();
}

Level DataCheckWindow::TakeWindowEvent() {
    switch (event().kind) {
        case ui::EventKind::Timer: tick(); return Level::Benign;
        // Alert keys that come as window events share the field handler, so Ctrl+Delete stops the
        // run by either route.
        case ui::EventKind::AlertKey: return TakeFieldEvent();
        // During a run the close box does nothing; the program's end still closes the window.
        case ui::EventKind::CloseWindow:
            if (timer_.running()) return Level::Benign;
            return WindowManager::TakeWindowEvent();
        default: return WindowManager::TakeWindowEvent();
    }
}

void DataCheck() {
    DataCheckWindow w;
    w.Run();
}

}  // namespace qm::dep
