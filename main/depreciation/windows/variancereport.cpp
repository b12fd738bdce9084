// The variance report of the data integrity check.
#include <optional>

#include "opened.h"
#include "qm/dep/datacheckwindow.h"
#include "qm/dialogs/filedialog.h"
#include "qm/dialogs/processwindow.h"
#include "qm/fw/view.h"
#include "qm/report/engine.h"
#include "qm/report/layoutkit.h"
#include "qm/report/progress.h"
#include "qm/frame/areas.h"
#include "qm/wnd/common.h"
#include "qm/dict/fields.h"

namespace qm::dep {

using namespace qm::dict::fields;

using namespace qm::report;

namespace {

constexpr const char* kProcedure = "VarianceByAssetNoRpt";
constexpr Thou kLine = 150;  // height of a 7-point line

// One set for all reports of this file; each run works on a copy.
RunServices& installedServices() {
    static RunServices s;
    return s;
}

const LayoutKit kit{kLine};

// The columns of the detail line: asset number (the room of sixteen wide
// letters), description, then the three depreciation and the three
// allowance amounts.
constexpr Thou kDescX = 1460, kAmountX = 4190, kAmountW = 1080;
// Columns 0 to 2 hold depreciation and 3 to 5 allowances. amountX(3) is 4190 + 3 * 1080 = 7430,
// and the last column ends at 9590 + 1080 = 10670, just inside the band width of 10690.
constexpr Thou amountX(int i) { return kAmountX + i * kAmountW; }

// What one detail line shows.
// The detail line's own fields come from the `Variance` and `Asset` buffers.
struct Line {
    std::string coName, today;
    Decimal varDepn, varCA;
};

// The walk over `Variance` in asset-number order, each row joined to its
// asset; the progress estimate goes by the asset number between the first
// and the last row's.
class VarianceWalk : public RecordWalk {
public:
    // Both tables are used by reference, so they must stay open as long as the walk lives.
    VarianceWalk(db::Table& var, db::Table& asset) : var_(var), view_(var) {
        view_.setOrder(fw::ViewOrder::byKey(VAR::AssetNoKey));
        view_.addJoin(asset, ASS::AssetNoKey, {VAR::AssetNo});
    }
    bool first() override {
        readFailed_ = false;
        db::Slot lo, hi;
        // An empty table has no bounds and reports EndOfFile, which is no failure: step_ stays
        // unset, percent gives 0, and next then ends the walk at once.
        if (db::Status st = view_.bounds(lo, hi); st) step_.emplace(lo.text, hi.text);
        else if (st.code != db::Err::EndOfFile) return failed(st);
        if (db::Status st = view_.top(); !st) return failed(st);
        return next();
    }
    // False means either the end or a read error; readFailed tells the two apart.
    bool next() override {
        db::Status st = view_.next();
        if (st) return true;
        if (st.code == db::Err::EndOfFile) return false;
        return failed(st);
    }
    int percent() const override { return step_ ? step_->percent(var_.rec().text(VAR::AssetNo)) : 0; }
    bool readFailed() const override { return readFailed_; }

private:
    // Reports the error, marks the walk as failed and returns false, so first and next can return
    // its result directly.
    bool failed(const db::Status& st) {
        fw::Access(VAR::Table).report(MsgId::FileAccessError, st);
        readFailed_ = true;
        return false;
    }
    bool readFailed_ = false;
    db::Table& var_;
    fw::View view_;
    std::optional<StringStep> step_;
};

}  // namespace

void setReportServices(RunServices services) { installedServices() = std::move(services); }
const RunServices& reportServices() { return installedServices(); }

// Builds the page from fixed positions that must not overlap: the header runs from 400 to 1550,
// the detail area from 1600 to 7700 and the footer from 7750 to 8000. Field names given here must
// match those bound in VarianceByAssetNoRpt.
Layout varianceReportLayout() {
    Layout l;
    l.name = kProcedure;
    l.paper = Paper::a4Landscape();
    l.detail = {500, 1600, 10690, 6100};
    l.font = font("Tahoma", 7);

    Band header;
    header.kind = BandKind::PageHeader;
    header.x = 500, header.y = 400, header.width = 10690, header.height = 1150;
    header.font = font("Tahoma", 7);
    Control co = kit.field("VarCoName", "@s40", 0, 0, 10690, Align::Center);
    co.font = boldFont("Tahoma", 12, colors::teal);
    co.height = 210;
    Control title = kit.text("String1", "Data Integrity Check Variance Report", 0, 250, 10690, Align::Center);
    title.font = boldFont("Tahoma", 11);
    title.height = 200;
    header.controls = {co, title, kit.text("String2", "Date :", 9300, 520),
                       kit.field("VarTodayDate", "@s10", 9700, 520, 990, Align::Right)};
    // Added ahead of the captions, whose white text needs the gray behind it. It ends at 1120,
    // within the header's 1150.
    Control box = kit.box("Box1", 0, 720, 10690, 400);
    box.fill = colors::gray;
    header.controls.push_back(box);
    std::vector<Control> captions = {
        kit.text("String3", "AssetNo", 10, 740),
        kit.text("String4", "Description", kDescX, 740),
        kit.text("String5", "Depreciation", amountX(0), 740, 3 * kAmountW, Align::Center),
        kit.text("String6", "Capital Allowance", amountX(3), 740, 3 * kAmountW, Align::Center),
    };
    const char* under[] = {"Register", "Schedule", "Variance"};
    // The three captions repeat under both groups: i = 0 gives String7, "Register", at 4190, and i
    // = 5 gives String12, "Variance", at 9590.
    for (int i = 0; i < 6; ++i)
        captions.push_back(kit.text("String" + std::to_string(7 + i), under[i % 3], amountX(i), 930, kAmountW - 20,
                                Align::Right));
    for (Control& c : captions) {
        c.font = font("Tahoma", 8, colors::white);
        header.controls.push_back(std::move(c));
    }
    l.bands.push_back(header);

    Band detail;
    detail.kind = BandKind::Detail;
    detail.height = 180;
    // Same order as the captions: register, schedule, variance for each group. The loop relies on
    // it to place the columns and choose their pictures.
    const char* amounts[] = {"VAR:FAAccDep", "VAR:DepAccDep", "VarDepn", "VAR:FAAccCA", "VAR:CAAccCA", "VarCA"};
    detail.controls = {kit.field("VAR:AssetNo", "@s16", 10, 10), kit.field("ASS:Description", "@s50", kDescX, 10)};
    for (int i = 0; i < 6; ++i) {
        // True for columns 2 and 5. A difference can fall below zero, so these get a picture with
        // a sign.
        const bool variance = i % 3 == 2;
        detail.controls.push_back(
            kit.field(amounts[i], variance ? "@n-19.2" : "@n18.2", amountX(i), 10, kAmountW - 20, Align::Right));
    }
    l.bands.push_back(detail);

    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.x = 500, footer.y = 7750, footer.width = 10690, footer.height = 250;
    footer.controls.push_back(kit.pageNumber("@n5", 9690, 40, 1000));
    l.bands.push_back(footer);

    applyStandardTags(l);
    return l;
}

Response VarianceByAssetNoRpt() {
    OpenedTables opened;
    // The company table is opened too, for the heading's name and date format.
    if (!opened.open({VAR::Table, ASS::Table, COM::Table})) return Response::Cancelled;
    Line v;
    // A company record that cannot be read stops the program, as it does
    // when a window opens.
    const db::Record company = wnd::readCompany();
    const std::string_view subCo = company.text(COM::SubCo);
    // The SubCo text takes the place of the company name when it is filled.
    v.coName = std::string(subCo.empty() ? company.text(COM::Name) : subCo);
    v.today = formatDate(today(), frame::dateFormatOf(company));

    db::Table& var = fw::Access(VAR::Table).table();
    db::Table& asset = fw::Access(ASS::Table).table();
    // A reference to the live buffer, not a copy, so takeRecord sees the row the walk has just
    // read.
    const db::Record& vr = var.rec();
    Bindings b;
    b.bind("VarCoName", v.coName);
    b.bind("VarTodayDate", v.today);
    // Bound before they hold a result; takeRecord sets them anew for each row, so v must outlive
    // the run.
    b.bind("VarDepn", v.varDepn);
    b.bind("VarCA", v.varCA);
    b.bindRecord(vr);
    b.bindRecord(asset.rec());
    Report report(varianceReportLayout(), b);
    VarianceWalk walk(var, asset);

    RunSetup setup;
    setup.procedure = kProcedure;
    setup.program = "tarnwick";
    setup.pdfName = kProcedure;
    setup.askOutput = false;  // the preview offers the printer and the files
    setup.grandTotalBand.clear();
    RunHooks hooks;
    // The differences are worked out before the line is printed. A register figure of 900.00
    // against a schedule of 1000.00 prints as -100.00.
    hooks.takeRecord = [&](Report& r) {
        // Register minus schedule.
        v.varDepn = vr.dec(VAR::FAAccDep) - vr.dec(VAR::DepAccDep);
        v.varCA = vr.dec(VAR::FAAccCA) - vr.dec(VAR::CAAccCA);
        r.print("");
    };

    // A copy, so the pointers to this function's local windows set below do not stay behind in the
    // installed services.
    RunServices services = installedServices();
    dialogs::ReportProgressWindow progress;
    dialogs::SaveFileDialog saveDialog;
    services.chooser = nullptr;
    services.progress = &progress;
    // An installed save dialog takes precedence; the local one is the fallback.
    if (!services.saveDialog) services.saveDialog = &saveDialog;
    ReportRun run(report, walk, setup, hooks, services);
    return progress.run(run);
}

}  // namespace qm::dep
