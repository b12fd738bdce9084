#pragma once
// The data integrity check window "Data Integrity Check" (DataCheck) and
// its variance report "Data Integrity Check Variance Report"
// (VarianceByAssetNoRpt).
//
// The window empties `Variance` when it opens. "&Proceed" (?PROCEED) runs
// the check in batches, one per timer event, showing the asset being read
// (?ASSETNO), its register and schedule figures (?REGDEPN, ?REGCA, ?SCHDEPN,
// ?SCHCA), the counts (?RECORDS, ?ERRORS) and the two status lines
// (?STATUS1, ?STATUS2); the closing message ends the run. During a run the
// window reacts only to Ctrl-Delete, which ends the check where it is and
// keeps the rows written so far. "&Report" (?REPORT) prints the variance
// report; "E&xit" (?EXIT) closes the window.
#include <cstdint>
#include <memory>
#include <string>

#include "qm/decimal.h"
#include "qm/dep/datacheck.h"
#include "qm/report/layout.h"
#include "qm/report/run.h"
#include "qm/ui/windowmanager.h"
#include "qm/wnd/common.h"
#include "qm/wnd/runtimer.h"

namespace qm::fw {
class OpenedTables;
}

namespace qm::dep {

// The window hooks the reports of these windows use (preview, printer, save
// dialog; the progress window is the "Progress..." window of the dialogs
// library). The window layer installs its own; without a previewer a report
// runs to its end and shows nothing.
void setReportServices(report::RunServices services);
const report::RunServices& reportServices();

class DataCheckWindow : public ui::WindowManager {
public:
    DataCheckWindow();
    ~DataCheckWindow() override;

    // Assets each timer event checks, and the time between the events.
    int assetsPerTick = 200;
    int tickHundredths = 1;

    bool running() const { return timer_.running(); }

    Level Init() override;
    Level TakeAccepted() override;
    Level TakeWindowEvent() override;
    Level TakeFieldEvent() override;
    void CloseFiles() override;

private:
    void proceed();
    void tick();
    void stop();
    void showProgress();
    void showOutcome();

    DataCheckRun run_;
    wnd::RunTimer timer_{*this};
    wnd::CommonSetup common_{*this, wnd::WindowKind::Other};
    std::unique_ptr<fw::OpenedTables> tables_;
    // What the window shows.
    std::string assetNo, status1, status2;
    Decimal regDepn, regCA, schDepn, schCA;
    long long records = 0, errors = 0;
};

void DataCheck();

// The report's page design: A4 landscape, a page header with the company
// name, the title, today's date and the column captions, one detail line per
// `Variance` row, and the page number in the page footer.
report::Layout varianceReportLayout();

// The variance report over the whole `Variance` table in asset-number
// order, each row with its asset's description; the "Progress..." window
// runs meanwhile and the preview follows. The installed report services
// give the preview, the printer and the save dialog.
report::Response VarianceByAssetNoRpt();

}  // namespace qm::dep
