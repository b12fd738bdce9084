#include "qm/common/reportsupport.h"

#include <algorithm>
#include <iterator>

#include "qm/dialogs/processwindow.h"
#include "qm/dialogs/filedialog.h"
#include "qm/dict/fields.h"
#include "qm/errors.h"
#include "qm/fixedstring.h"
#include "qm/fw/openedtables.h"
#include "qm/fw/threadtables.h"
#include "qm/report/layoutkit.h"
#include "qm/report/progress.h"
#include "qm/wnd/common.h"

namespace qm::common {

using namespace qm::dict::fields;
using namespace qm::report;

namespace {
RunServices& installed() {
    static RunServices s;
    return s;
}
}  // namespace

void setReportServices(RunServices services) { installed() = std::move(services); }
const RunServices& reportServices() { return installed(); }

namespace {
CompanyHeading headingOf(const db::Record& r) {
    CompanyHeading h;
    const std::string_view subCo = r.text(COM::SubCo);
    h.name = std::string(rightTrim(subCo).empty() ? r.text(COM::Name) : subCo);
    h.format = dateFormatFromCode(r.text(COM::DateFormat)).value_or(DateFormat::DdMmYy);
    h.telFormat = std::string(rightTrim(r.text(COM::TelFormat)));
    return h;
}
}  // namespace

CompanyHeading readCompanyHeading(CompanyFrom from) {
    if (from == CompanyFrom::First) fw::Access(COM::Table).rec().clear();
    return headingOf(wnd::readCompany());
}

CompanyHeading heldCompanyHeading() { return headingOf(fw::Access(COM::Table).rec()); }

namespace {
// `hook` followed by the read of the company record into `into`, and `then`.
void readAfter(std::function<void(Report&)>& hook, CompanyHeading& into, std::function<void()> then,
               CompanyFrom from) {
    hook = [before = std::move(hook), &into, then = std::move(then), from](Report& r) {
        if (before) before(r);
        into = readCompanyHeading(from);
        if (then) then();
    };
}
}  // namespace

void readCompanyWhenOpened(RunHooks& hooks, CompanyHeading& into, std::function<void()> then, CompanyFrom from) {
    readAfter(hooks.opened, into, std::move(then), from);
}

bool ReportStart::open(const std::vector<std::string_view>& tables, CompanyRead read, CompanyFrom from,
                       Opening opening) {
    if (opening == Opening::Untested) opened_.openEach(tables);
    else if (!opened_.open(tables)) return false;
    read_ = read;
    from_ = from;
    company_ = heldCompanyHeading();
    took();
    return true;
}

void ReportStart::took() {
    coName_ = company_.name;
    refresh();
}

void ReportStart::readWhenOpened(RunHooks& hooks, std::function<void()> afterRead) {
    if (read_ == CompanyRead::None) return;
    auto then = [this, afterRead = std::move(afterRead)] {
        took();
        if (afterRead) afterRead();
    };
    readAfter(read_ == CompanyRead::AfterProgressOpens ? hooks.started : hooks.opened, company_, std::move(then),
              from_);
}

RunHooks ReportStart::hooks(std::function<void()> afterRead) {
    RunHooks h = pageNumberHooks();
    readWhenOpened(h, std::move(afterRead));
    return h;
}

void ReportStart::bindHeading(Bindings& b) {
    b.bind("VarCoName", coName_);
    b.bind("VarTodayDate", todayDate_);
}

RunSetup ReportStart::setup(std::string_view procedure, std::string_view pdfName, bool askOutput) const {
    RunSetup s = runSetup(procedure, program_.name, pdfName);
    s.askOutput = askOutput;
    return s;
}

RunSetup runSetup(std::string_view procedure, std::string_view program, std::string_view pdfName) {
    RunSetup s;
    s.procedure = std::string(procedure);
    s.program = std::string(program);
    s.pdfName = std::string(pdfName);
    return s;
}

RunHooks pageNumberHooks() {
    RunHooks h;
    h.opened = [](Report& r) { r.setPageNumberControl("ReportPageNumber"); };
    return h;
}

void joinCodeTables(fw::View& view) {
    view.addJoin(fw::Access(TYP::Table).table(), TYP::CodeKey, {ASS::Type});
    view.addJoin(fw::Access(LOC::Table).table(), LOC::CodeKey, {ASS::Location});
    view.addJoin(fw::Access(COS::Table).table(), COS::CodeKey, {ASS::CostCtr});
    view.addJoin(fw::Access(CAT::Table).table(), CAT::CodeKey, {ASS::Category});
    view.addJoin(fw::Access(BRA::Table).table(), BRA::CodeKey, {ASS::Branch});
}

fw::ViewFilter openAssetFilter(const db::Record& asset, bool oneGroup, std::string_view assetGrp) {
    return [&asset, oneGroup, group = std::string(rightTrim(assetGrp))] {
        if (!rightTrim(asset.text(ASS::Disposal)).empty()) return false;
        if (rightTrim(asset.text(ASS::Status)) != "O") return false;
        return !oneGroup || rightTrim(asset.text(ASS::FRSGroup)) == group;
    };
}

ViewWalk::ViewWalk(fw::View& view, Measure measure, int field) : view_(view), measure_(measure), field_(field) {}

bool ViewWalk::failed(const db::Status& st, const db::Table* table) {
    endBatch();
    readFailed_ = true;
    fw::Access((table ? *table : view_.primary()).def().label).report(MsgId::FileAccessError, st);
    return false;
}

namespace {
constexpr int kBatchRecords = 4000;
}  // namespace

void ViewWalk::beginBatch() {
    if (together_.empty() || tx_) return;
    auto tx = std::make_unique<db::Transaction>();
    if (tx->begin(together_, 0)) tx_ = std::move(tx);
    inBatch_ = 0;
}

void ViewWalk::endBatch() {
    if (!tx_) return;
    (void)tx_->commit();  // nothing was written: the end of a read
    tx_.reset();
}

bool ViewWalk::first() {
    endBatch();
    readFailed_ = false;
    beginBatch();
    emptyRun_ = false;
    read_ = 0;
    textLo_.reset(), textHi_.reset(), numLo_.reset(), numHi_.reset();
    if (measure_ == Measure::Count) {
        total_ = view_.records();
    } else {
        db::Slot lo, hi;
        if (db::Status st = view_.bounds(lo, hi); st) {
            const db::Record& rec = view_.primary().rec();
            if (measure_ == Measure::Text) {
                textLo_ = lo.text, textHi_ = hi.text;
            } else {
                const int places = rec.def().fields[std::size_t(field_)].places;
                numLo_ = Decimal::fromScaled(lo.num, places), numHi_ = Decimal::fromScaled(hi.num, places);
            }
        } else if (st.code != db::Err::EndOfFile) {
            return failed(st);
        }
    }
    if (db::Status st = view_.top(); !st) return failed(st);
    if (next()) return true;
    endBatch();
    if (printEmpty_) {
        emptyRun_ = true;
        return true;
    }
    return false;
}

bool ViewWalk::next() {
    if (emptyRun_) return false;
    if (!together_.empty() && ++inBatch_ >= kBatchRecords) {
        endBatch();
        beginBatch();
    }
    db::Status st = view_.next();
    if (st) {
        ++read_;
        return true;
    }
    endBatch();
    if (st.code == db::Err::EndOfFile) return false;
    // The record read, or the read of one of its lookup records, failed.
    return failed(st, &view_.failedTable());
}

int ViewWalk::percent() const {
    const db::Record& rec = view_.primary().rec();
    switch (measure_) {
        case Measure::Count:
            return total_ > 0 ? int(read_ * 100 / total_) : 0;
        case Measure::Text:
            return textLo_ ? StringStep(*textLo_, *textHi_).percent(rec.text(field_)) : 0;
        case Measure::Number:
            return numLo_ ? NumericStep(*numLo_, *numHi_).percent(rec.dec(field_)) : 0;
    }
    return 0;
}

Response runReport(Report& report, RecordWalk& walk, RunSetup setup, RunHooks hooks) {
    RunServices services = installed();
    if (services.progress) {
        ReportRun run(report, walk, std::move(setup), std::move(hooks), services);
        return run.run();
    }
    dialogs::ReportProgressWindow progress;
    dialogs::SaveFileDialog saveDialog;
    services.progress = &progress;
    if (!services.saveDialog) services.saveDialog = &saveDialog;
    ReportRun run(report, walk, std::move(setup), std::move(hooks), services);
    return progress.run(run);
}

Layout emptyLayout(std::string name, Paper paper, Area detail, Font font) {
    Layout l;
    l.name = std::move(name);
    l.paper = paper;
    l.detail = detail;
    l.font = std::move(font);
    return l;
}

Layout pageFrameLayout(std::string name, const PageFrame& f) {
    Layout l;
    l.name = std::move(name);
    l.paper = Paper::a4Portrait();  // the footer stands at 11198, below a letter page
    l.detail = {500, f.bodyTop, 7500, f.bodyHeight};
    l.font = font("Tahoma", 8);

    const LayoutKit kit{167};
    Band header;
    header.kind = BandKind::PageHeader;
    header.x = 500, header.y = f.headerY, header.width = 7500, header.height = f.headerHeight;
    header.font = font("Tahoma", 8);
    Control co = kit.field("VarCoName", "@s40", 10, 10, 7479, Align::Center);
    co.font = boldFont("Tahoma", 12);
    co.height = 208;
    Control title = kit.text("String4", f.title, 10, f.titleY, f.titleWidth, Align::Center);
    title.font = boldFont("Tahoma", 11);
    title.height = 229;
    Control box = kit.box("Box1", 0, f.boxY, 7500, f.boxHeight);
    box.fill = colors::gray;
    header.controls = {co, title, box};
    l.bands.push_back(std::move(header));

    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.x = 500, footer.y = f.footerY, footer.width = 7500, footer.height = 302;
    // 400 wide, or to the band's right edge where the number starts nearer it.
    Control page = kit.pageNumber("@N5", f.pageX, f.pageY, std::min<Thou>(400, footer.width - f.pageX));
    page.font = f.pageFont;
    footer.controls.push_back(std::move(page));
    l.bands.push_back(std::move(footer));
    return l;
}

void declareInOrder(Band& band, const std::vector<std::string_view>& order,
                    const std::vector<std::pair<std::string_view, std::string>>& named, Unnamed unnamed) {
    // Each entry takes the first control of its label not yet taken: a label
    // listed twice places its first control at its first entry, its second
    // at its second.
    std::vector<Control> declared;
    for (std::string_view entry : order) {
        std::string_view label = entry;
        for (const auto& [name, value] : named)
            if (name == entry) label = value;
        const auto it = std::find_if(band.controls.begin(), band.controls.end(),
                                     [&](const Control& c) { return c.label == label; });
        if (it == band.controls.end()) continue;
        declared.push_back(std::move(*it));
        band.controls.erase(it);
    }
    // What is left keeps its own order, before or after the declared ones.
    const auto at = unnamed == Unnamed::First ? band.controls.end() : band.controls.begin();
    band.controls.insert(at, std::make_move_iterator(declared.begin()), std::make_move_iterator(declared.end()));
}

Band& pageHeaderOf(Layout& layout) {
    for (Band& b : layout.bands)
        if (b.kind == BandKind::PageHeader) return b;
    throw LayoutError("no page header in " + layout.name);
}

Control amountField(std::string label, std::string var, std::string picture, Thou x, Thou y, Thou width) {
    return LayoutKit{150}.field(std::move(label), std::move(var), std::move(picture), x, y, width, Align::Right);
}

Control ruleLine(std::string label, Thou x, Thou y, Thou length, Color color, Thou thickness) {
    Control c;
    c.kind = ControlKind::Line;
    c.label = std::move(label);
    c.x = x, c.y = y, c.width = length, c.height = 0;
    c.border = color;
    c.lineWidth = thickness;
    return c;
}

Band flowBand(std::string name, Thou height, Font f) {
    Band b;
    b.kind = BandKind::Detail;
    b.name = std::move(name);
    b.inGroups = b.name != "?GRANDTOTAL";
    b.height = height;
    b.font = std::move(f);
    return b;
}

Band groupBand(BandKind kind, std::string group, Thou height, std::optional<Font> f) {
    Band b;
    b.kind = kind;
    b.group = std::move(group);
    b.height = height;
    b.font = std::move(f);
    return b;
}

Control columnHeading(std::string label, std::string caption, Thou x, Thou y) {
    Control c = LayoutKit{167}.text(std::move(label), std::move(caption), x, y);
    c.font = font("Tahoma", 8, colors::white);
    return c;
}

}  // namespace qm::common
