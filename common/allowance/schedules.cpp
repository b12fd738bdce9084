// The allowance schedules of both programs: the orders of their tabs, the
// sixteen members of each, the choice of member by the print buttons, the
// two layouts and the one procedure that runs every member.
#include "qm/ca/schedules.h"

#include <optional>
#include <tuple>

#include "qm/common/currency.h"
#include "qm/common/reportfamily.h"
#include "qm/common/reportsupport.h"
#include "qm/common/selection.h"
#include "qm/datetime.h"
#include "qm/errors.h"
#include "qm/fw/openedtables.h"
#include "qm/fw/threadtables.h"
#include "qm/fw/view.h"
#include "qm/report/engine.h"
#include "qm/report/layoutkit.h"

namespace qm::ca {

using namespace qm::dict::fields;
using namespace qm::report;
using dict::Program;
using common::ScheduleLevel;

ScheduleGlobals& globals() {
    static ScheduleGlobals g;
    return g;
}

namespace {

using G = common::SelectionGlobals;

const ScheduleLevel kBranch{"ASS:Branch", 6, "BRA:Desc", "", "Total (Branch)"};
const ScheduleLevel kType{"ASS:Type", 4, "TYP:Description", "", "Sub-Total (Type)"};
const ScheduleLevel kTaxCat{"ASS:TaxCat", 3, "TAX:Desc", "", "Sub-Total (Tax Category)"};
const ScheduleLevel kCategory{"ASS:Category", 4, "CAT:Description", "", "Sub-Total (Category)"};

const std::vector<ScheduleOrder>& orders() {
    static const std::vector<ScheduleOrder> table = {
        {Program::Jorvale, Tab::AssetType, ASS::BranchTypeCatKey, ASS::Branch, &G::MainStartBra, &G::MainEndBra,
         "MainStartBra", "MainEndBra", 6, {kBranch, kType, kCategory}},
        {Program::Jorvale, Tab::TaxCategory, ASS::BrTaxTypeCatKey, ASS::Branch, &G::MainStartBra, &G::MainEndBra,
         "MainStartBra", "MainEndBra", 6, {kBranch, kTaxCat, kCategory}},
        {Program::Kestrin, Tab::AssetType, ASS::TypeCatKey, ASS::Type, &G::MainStartType, &G::MainEndType,
         "MainStartType", "MainEndType", 4, {kType, kCategory}},
        {Program::Kestrin, Tab::TaxCategory, ASS::TaxCatKey, ASS::TaxCat, &G::MainStartCat, &G::MainEndCat,
         "MainStartCat", "MainEndCat", 3, {kTaxCat, kCategory}},
    };
    return table;
}

std::string procedureName(Tab tab, Rows rows, bool original, bool oneGroup) {
    return std::string(rows == Rows::Two ? "TwoRow" : "OneRow") + "FAScheCA" + (tab == Tab::TaxCategory ? "Tax" : "") +
           (original ? "OC" : "") + "Rpt" + (oneGroup ? "Grp" : "");
}

std::string titleOf(const ScheduleOrder& o, Rows rows) {
    std::string t = rows == Rows::Two ? "Two-Row Detailed Fixed Asset " : "One-Row Detailed Fixed Asset ";
    t += o.tab == Tab::AssetType ? "Schedule (Capital Allowance)" : "Capital Allowance Schedule By Tax Category";
    if (o.program == Program::Jorvale) t += " By Branch";
    return t;
}

// What a line shows besides the amounts: the branch schedules' two-row line
// carries the expiry date; every schedule but kestrin's one-row schedules
// in type order shows the remaining life.
ScheduleOptions optionsOf(const ScheduleOrder& o, Rows rows, bool original) {
    ScheduleOptions opt;
    opt.conversion = original ? Conversion::DividedByExRate : Conversion::ChosenCurrency;
    opt.expiryDate = o.program == Program::Jorvale && rows == Rows::Two;
    opt.months = !(o.program == Program::Kestrin && o.tab == Tab::AssetType && rows == Rows::One);
    return opt;
}

std::vector<ScheduleMember> build(Program p) {
    std::vector<ScheduleMember> out;
    for (const ScheduleOrder& o : orders()) {
        if (o.program != p) continue;
        for (Rows rows : {Rows::Two, Rows::One})
            for (bool original : {false, true})
                for (bool oneGroup : {false, true})
                    out.push_back({procedureName(o.tab, rows, original, oneGroup), &o, rows, original, oneGroup,
                                   titleOf(o, rows), procedureName(o.tab, rows, false, false),
                                   optionsOf(o, rows, original)});
    }
    return out;
}

}  // namespace

const ScheduleOrder& orderOf(Program program, Tab tab) {
    for (const ScheduleOrder& o : orders())
        if (o.program == program && o.tab == tab) return o;
    return orders().front();
}

const std::vector<ScheduleMember>& schedules(Program program) {
    static const std::vector<ScheduleMember> jorvale = build(Program::Jorvale);
    static const std::vector<ScheduleMember> kestrin = build(Program::Kestrin);
    return program == Program::Kestrin ? kestrin : jorvale;
}

const ScheduleMember* findSchedule(Program program, std::string_view procedure) {
    return common::findMember(schedules(program), procedure);
}

std::string scheduleFor(Tab tab, Rows rows, std::string_view oc, std::string_view assetGrp) {
    // Tested in this order: OC and all groups, OC and one group, one group,
    // otherwise all groups in the chosen currency.
    return procedureName(tab, rows, common::originalCurrencyChosen(oc), !common::allGroupsChosen(assetGrp));
}

common::PrintOutcome printPressed(Program program, Tab tab, Rows rows, const std::string& currency) {
    ScheduleGlobals& g = globals();
    const ScheduleOrder& o = orderOf(program, tab);
    if (!common::acceptRange(common::checkRange(g.*o.from, g.*o.to))) return common::PrintOutcome::RangeRefused;
    // The chosen-currency schedules divide by the currency's rate; the
    // original-currency ones use none.
    const std::optional<common::ChosenCurrency> c =
        common::currencyToPrint(currency, common::originalCurrencyChosen(g.OC));
    if (!c) return common::PrintOutcome::CurrencyRefused;
    g.GloForexCode = c->code;
    g.GloForexRate = c->rate;
    common::reportCatalog().run(scheduleFor(tab, rows, g.OC, g.AssetGrp));
    return common::PrintOutcome::Done;
}

void registerSchedules(Program program) { common::addFamily(common::reportCatalog(), schedules(program), runSchedule); }

// ---------------------------------------------------------------- layouts

namespace {

const LayoutKit kit{135};

Control styled(Control c, Font f) {
    c.font = std::move(f);
    return c;
}

std::string breakName(std::size_t level) { return "Level" + std::to_string(level + 1); }

// The label suffix of a level's totals, the grand total's, and the further
// suffix of the columns whose first total is already taken by a detail
// field of the same name.
std::string levelSuffix(const ScheduleLevel* l) {
    if (!l) return "4";
    if (l->field == "ASS:Category") return "2";
    if (l->field == "ASS:Branch") return "5";
    return "3";
}

struct Amount {
    const char* var;
    bool secondRow;  // on the allowance row of a two-row line
    bool shifted;    // the totals' suffix is one higher
};
constexpr Amount kAmounts[] = {
    {"CostBF", false, false}, {"CostAdd", false, false},  {"CostMinus", false, false}, {"CostCF", false, true},
    {"CABF", true, false},    {"CurrentIA", true, false}, {"CurrentAA", true, true},   {"YtdCA", true, true},
    {"DispCA", true, false},  {"CACF", true, false},      {"WDV", true, false},
};

std::string totalLabel(const Amount& a, const ScheduleLevel* l, Rows rows) {
    std::string var = a.var;
    if (var == "CostMinus" && rows == Rows::Two) var = "DispCurr";
    int n = std::stoi(levelSuffix(l)) + (a.shifted ? 1 : 0);
    return var + ":" + std::to_string(n);
}

// The detail field of an amount: CurrentAA and YtdCA are labelled ":2".
std::string detailLabel(const Amount& a) {
    const std::string v = a.var;
    return v == "CurrentAA" || v == "YtdCA" ? v + ":2" : v;
}

struct Geometry {
    Thou bodyTop = 1600, headerHeight, boxY, boxHeight, headingY, headingY2;
    Thou detailHeight;
    Font detailFont;
    // x of the amount columns, in the order of kAmounts, and their width.
    Thou x[11];
    Thou amountWidth;
    std::string picture, disposalPicture;
};

Geometry geometryOf(Rows rows) {
    if (rows == Rows::Two)
        return {1600, 1208, 719, 375, 750, 896, 396, font("Tahoma", 7),
                {5083, 5927, 8458, 9302, 5083, 5927, 6771, 7615, 8458, 9302, 10188}, 802, "n15.2", "n15.2"};
    return {1600, 1094, 729, 260, 771, 771, 135, font("Tahoma", 6),
            {4063, 4740, 5333, 5927, 6604, 7281, 7875, 8469, 9063, 9656, 10344}, 620, "n15.2", "n16.2"};
}

// The heading line: the range, the group, the as-at date, the currency and
// the date printed.
void headingLine(Band& h, const ScheduleMember& m) {
    const ScheduleOrder& o = *m.order;
    const bool two = m.rows == Rows::Two;
    const Thou y = 542;
    const std::string pic = "s" + std::to_string(o.width);
    h.controls.push_back(kit.text("String5", "Print From :", 42, y));
    h.controls.push_back(kit.field(std::string(o.fromName), pic, 667, y, 440));
    h.controls.push_back(kit.text("String7", "to ", 1146, y));
    h.controls.push_back(kit.field(std::string(o.toName), pic, 1333, y, 440));
    if (m.oneGroup) {
        h.controls.push_back(kit.text("String5:4", "Asset Group :", two ? 2885 : 2542, y));
        h.controls.push_back(kit.field("AssetGrp", "s1", two ? 3615 : 3281, y, 120));
    }
    // The original-currency schedules put a blank before the colon, but for
    // kestrin's one-row schedules.
    const bool spaced = m.original && !(o.program == Program::Kestrin && !two);
    h.controls.push_back(kit.text(two && !m.original ? "String96" : "String87",
                                  spaced ? "Report As At :" : "Report As At:", 4813, y));
    h.controls.push_back(kit.field("VarClosingDate", "s10", m.original ? 5573 : 5583, y, 700));
    if (m.original) {
        h.controls.push_back(kit.text("String5:2", "Original Currency :", 7219, y));
        h.controls.push_back(kit.field("GLO:OrigCurrency", "s3", 8208, y, 300));
    } else {
        h.controls.push_back(kit.text("String5:2", "Currency :", 6677, y));
        h.controls.push_back(kit.field("GloForexCode", "s3", 7250, y, 250));
        h.controls.push_back(kit.text("String5:3", " @ ", 7510, y));
        h.controls.push_back(kit.field("GloForexRate", "N18.10", 7688, y, 1100));
    }
    h.controls.push_back(kit.text("String9", "Date Printed:", 9615, y));
    h.controls.push_back(kit.field("VarTodayDate", "s10", 10292, y, 700));
}

// A column heading in white on its own background.
Control heading(const char* label, const char* caption, Thou x, Thou y, bool teal) {
    Control c = styled(kit.text(label, caption, x, y), font("Tahoma", 7, colors::white));
    c.background = teal ? colors::darkTeal : colors::gray;
    return c;
}

Band pageHeader(const ScheduleMember& m, const Geometry& g) {
    Band h;
    h.kind = BandKind::PageHeader;
    h.x = 250, h.y = 500, h.width = 11000, h.height = g.headerHeight;
    h.font = font("Tahoma", 8);
    h.controls.push_back(styled(kit.field("VarCoName:2", "VarCoName", "s40", 10, 10, 10990, Align::Center),
                                boldFont("Tahoma", 12)));
    h.controls.back().height = 208;
    h.controls.push_back(styled(kit.text("String4", m.title, 10, 250, 10979, Align::Center), boldFont("Tahoma", 12)));
    h.controls.back().height = 229;
    headingLine(h, m);
    Control box = kit.box("Box1", 10, g.boxY, 11000, g.boxHeight);
    box.fill = colors::gray;
    h.controls.push_back(box);
    const bool expiry = m.options.expiryDate, months = m.options.months;
    const bool kestrin = m.order->program == Program::Kestrin;
    using H = std::tuple<const char*, const char*, Thou, bool>;
    std::vector<H> row1, row2;
    if (m.rows == Rows::Two) {
        row1 = {{"String27", "Asset # /", 583, true},  {"String39", "PurDate", 1865, false},
                {"String38", "Qty", 2708, false},       {"String40", "IA Rate", 3073, false},
                {"String40:2", "AA Rate", 3656, false}, {"String39:2", "Cost b/f", 5479, false},
                {"String39:3", "Additions", 6271, false}, {"String43", "Disposal-Cost", 8583, true},
                {"String39:5", "Cost c/f", 9708, false}};
        if (expiry) row1.push_back({"String40:3", "ExpDate", 4427, false});
        row2 = {{"String28", "Description", 583, false},  {"String28:2", kestrin ? "Grp" : "Group", 2594, kestrin},
                {"String100", "TaxCat", 3094, true},       {"String101", "CAMtd", 3740, true},
                {"String39:7", "CA b/f", 5563, false},     {"String39:6", "CurrentIA", 6229, false},
                {"String39:4", "CurrentAA", 7042, false},  {"String41", "Ytd CA", 8073, false},
                {"String43:2", "Disposal-CA", 8667, true}, {"String44", "CA c/f", 9792, true},
                {"String45", "W.D.V.", 10594, true}};
        if (months) row2.push_back({"String40:4", "RLife(mths)", 4281, true});
    } else {
        row1 = {{"String27", "Asset #", 31, true},         {"String28", "Description", 740, false},
                {"String39", "PurDate", 1677, false},      {"String38", "Qty", 2260, false},
                {"String40", "IA%", 2625, false},          {"String40:2", "AA%", 3000, false},
                {"String27:2", "Grp", 3313, true},         {"String39:2", "Cost b/f", 4281, false},
                {"String39:3", "Additions", 4823, false},  {"String43", "Disposal", 5469, true},
                {"String39:5", "Cost c/f", 6156, false},   {"String39:7", "CA b/f", 6906, false},
                {"String39:6", "CurrentIA", 7323, false},  {"String39:4", "CurrentAA", 7885, false},
                {"String41", "Ytd CA", 8667, false},       {"String43:2", "Disposal-CA", 9010, true},
                {"String44", "CA c/f", 9969, true},        {"String45", "W.D.V.", 10604, true}};
        if (months) row1.push_back({"String27:3", "RLife(mths)", 3552, true});
    }
    for (const auto& [label, caption, x, teal] : row1) h.controls.push_back(heading(label, caption, x, g.headingY, teal));
    for (const auto& [label, caption, x, teal] : row2) h.controls.push_back(heading(label, caption, x, g.headingY2, teal));
    return h;
}

Band pageFooter() {
    Band f;
    f.kind = BandKind::PageFooter;
    f.x = 250, f.y = 7896, f.width = 11000, f.height = 302;
    f.font = italicFont("Tahoma", 7);
    f.controls.push_back(styled(kit.pageNumber("N5", 10142, 63, 400), italicFont("Tahoma", 8)));
    f.controls.back().label = "ReportPageNumber";
    return f;
}

// A group header: the code, then its description; the category shows its
// description first and the code after it.
Band groupHeader(const ScheduleLevel& l, std::size_t level, std::size_t levels) {
    Band gh;
    gh.kind = BandKind::GroupHeader;
    gh.group = breakName(level);
    const int size = 9 - int(level) - int(3 - levels);
    gh.height = level == 0 ? 271 : 229;
    gh.font = boldFont("Tahoma", size);
    const std::string code(l.field);
    const std::string pic = "s" + std::to_string(l.width);
    const Thou x = level == 0 ? 10 : 583;
    if (l.field == "ASS:Category") {
        gh.controls.push_back(kit.field(std::string(l.description), "s20", 1042, 10, 1500));
        gh.controls.push_back(kit.field(code + ":2", code, pic, 2615, 10, 400));
    } else {
        gh.controls.push_back(kit.field(level == 0 ? code : code + ":2", code, pic, x, 10, 450));
        // The outermost code may take six characters of the larger font.
        gh.controls.push_back(kit.field(std::string(l.description), "s20", level == 0 ? 600 : x + 459, 10, 1700));
    }
    return gh;
}

Control sum(std::string label, const std::string& var, const std::string& pic, const std::string& group, Thou x,
            Thou y, Thou w) {
    Control c = kit.field(std::move(label), var, pic, x, y, w, Align::Right);
    c.total = common::sumTotal(group);
    return c;
}

// A footer of a level (`l`) or the grand total (null): the caption, the
// count of assets on the two-row page, the eleven sums on one or two rows,
// and the rule under them.
Band totalsBand(const ScheduleMember& m, const Geometry& g, const ScheduleLevel* l, std::size_t level) {
    const bool two = m.rows == Rows::Two;
    Band b;
    if (l) {
        b.kind = BandKind::GroupFooter;
        b.group = breakName(level);
    } else {
        b = common::flowBand("?GRANDTOTAL", 0, {});
    }
    // The one-row category footer leaves a line between the last asset and its sums.
    const bool spaced = !two && l && l->field == "ASS:Category";
    b.height = two ? 563 : spaced ? 396 : 302;
    b.font = boldFont("Tahoma", two ? 7 : 6);
    const std::string group = l ? breakName(level) : "";
    const Thou y = spaced ? 125 : 31;
    const bool big = !l || (l && l->field == "ASS:Branch");
    const std::string captionLabel =
        !l ? "String66" : l->field == "ASS:Category" ? "String52" : l->field == "ASS:Branch" ? "String53:2" : "String53";
    Control caption = kit.text(captionLabel, !l ? "Grand Total :" : std::string(l->footer), two ? 583 : 740, y);
    if (big) caption.font = boldFont("Tahoma", 8);
    b.controls.push_back(caption);
    if (two) {
        static const std::string recordsSuffix[] = {":4", ":2", ":5", ":3"};  // category, type, branch, grand
        const std::string s = levelSuffix(l);
        const std::string rec = "String64" + recordsSuffix[s == "2" ? 0 : s == "3" ? 1 : s == "5" ? 2 : 3];
        Control count = kit.field("ASS:AssetNo:" + s, "", "n9", 3073, y, 531, Align::Right);
        count.total = common::sumTotal(group);
        count.total->kind = TotalKind::Count;
        count.font = italicFont("Tahoma", 7);
        b.controls.push_back(count);
        b.controls.push_back(styled(kit.text(rec, "records", 3656, y), italicFont("Tahoma", 7)));
    }
    for (std::size_t i = 0; i < std::size(kAmounts); ++i) {
        const Amount& a = kAmounts[i];
        const std::string pic = std::string(a.var) == "CostMinus" ? g.disposalPicture : g.picture;
        b.controls.push_back(
            sum(totalLabel(a, l, m.rows), a.var, pic, group, g.x[i], two && a.secondRow ? y + 177 : y, g.amountWidth));
    }
    b.controls.push_back(
        common::ruleLine("Line" + levelSuffix(l), two ? 4990 : 3990, two ? 396 : y + 198, two ? 6000 : 7000));
    return b;
}

Band detailBand(const ScheduleMember& m, const Geometry& g) {
    const bool kestrin = m.order->program == Program::Kestrin;
    Band d = common::flowBand("", g.detailHeight, g.detailFont);
    auto& c = d.controls;
    if (m.rows == Rows::Two) {
        const Thou y2 = 177;
        c = {kit.field("ASS:AssetNo", "s16", 583, 10, 1200),
             kit.field("ASS:Description", kestrin ? "s40" : "s50", 583, y2, 1979),
             kit.field("VarPurDate", "s10", 1865, 10, 615),
             kit.field("ASS:Quantity", "n5.0", 2635, 10, 260, Align::Right),
             kit.field("ASS:InitRate", "N6.2", 2948, 10, 510, Align::Right),
             kit.text("String36", "%", 3490, 10),
             kit.field("ASS:CARate", "N6.2", 3635, 10, 430, Align::Right),
             kit.text("String86", "%", 4083, 10),
             kit.field("ASS:TaxCat", "s3", 3229, y2, 300),
             kit.field("ASS:CAMtd", "s2", 3906, y2, 200)};
        if (kestrin) c.push_back(kit.field("ASS:FRSGroup", "s1", 2700, y2, 120));
        if (m.options.expiryDate) c.push_back(kit.field("VarExpiryDate", "s10", 4313, 10, 650));
        if (m.options.months) c.push_back(kit.field("TotMonths", "n-8.0", 4313, y2, 500, Align::Right));
    } else {
        c = {kit.field("ASS:AssetNo", "s16", 10, 10, 688),
             // As much of the description as its column holds: the longer
             // descriptions would run into the purchase date.
             kit.field("ASS:Description", "s20", 740, 10, 875),
             kit.field("VarPurDate", "s10", 1677, 10, 479),
             kit.field("ASS:Quantity", "n5.0", 2188, 10, 260, Align::Right),
             kit.field("ASS:InitRate", "N6.2", 2531, 10, 323, Align::Right),
             kit.field("ASS:CARate", "N6.2", 2938, 10, 323, Align::Right)};
        if (kestrin) c.push_back(kit.field("ASS:FRSGroup", "s1", 3313, 10, 150, Align::Center));
        if (m.options.months) c.push_back(kit.field("TotMonths", "n-8.0", 3552, 10, 375, Align::Right));
    }
    for (std::size_t i = 0; i < std::size(kAmounts); ++i) {
        const Amount& a = kAmounts[i];
        const std::string pic = std::string(a.var) == "CostMinus" ? g.disposalPicture : g.picture;
        c.push_back(kit.field(detailLabel(a), a.var, pic, g.x[i], m.rows == Rows::Two && a.secondRow ? 177 : 10,
                              g.amountWidth, Align::Right));
    }
    return d;
}

}  // namespace

Layout scheduleLayout(const ScheduleMember& m) {
    const Geometry g = geometryOf(m.rows);
    const ScheduleOrder& o = *m.order;
    Layout l;
    l.name = m.procedure;
    // The one-row page names legal paper on the window's button, the two-row page A4.
    l.paper = m.rows == Rows::Two ? Paper::a4Landscape() : Paper::legalLandscape();
    l.detail = {250, g.bodyTop, 11000, 6396};
    l.font = font("Tahoma", 8);
    l.bands.push_back(pageHeader(m, g));
    for (std::size_t i = 0; i < o.levels.size(); ++i) {
        l.breaks.push_back({breakName(i), std::string(o.levels[i].field)});
        l.bands.push_back(groupHeader(o.levels[i], i, o.levels.size()));
    }
    l.bands.push_back(detailBand(m, g));
    for (std::size_t i = o.levels.size(); i-- > 0;) l.bands.push_back(totalsBand(m, g, &o.levels[i], i));
    l.bands.push_back(totalsBand(m, g, nullptr, 0));
    l.bands.push_back(pageFooter());
    applyStandardTags(l);
    return l;
}

Response runSchedule(const ScheduleMember& m) {
    fw::OpenedTables opened;
    if (!opened.open({"Asset", "AssetCA", "Type", "Location", "CostCtr", "Category", "Branch", "TaxCat", "Company"}))
        return Response::Cancelled;
    // The company record as it stands when the schedule starts: its name and
    // its date format.
    db::Table& com = fw::Access("Company").table();
    db::Status st = com.setOrder(COM::CompanyKey);
    if (st) st = com.next();
    if (!st) {
        fw::Access("Company").report(MsgId::FileAccessError, st);
        return Response::Cancelled;
    }
    const db::Record company = com.rec();
    // The selection as it stands when the schedule starts.
    const ScheduleGlobals sel = globals();
    const ScheduleOrder& o = *m.order;

    struct Vars {
        ScheduleFigures f;
        Decimal totMonths;
        std::string from, to, assetGrp;
    } v;
    v.from = sel.*o.from;
    v.to = sel.*o.to;
    v.assetGrp = sel.AssetGrp.substr(0, 1);
    const ScheduleSelection when{sel.GloClosingDate, sel.GloFYStart, sel.GloForexRate, today()};

    db::Table& asset = fw::Access("Asset").table();
    const db::Record& ar = asset.rec();
    db::Table& totals = fw::Access("AssetCA").table();
    // The heading before the first asset (and on an empty run).
    v.f.coName = std::string(company.text(COM::SubCo).find_first_not_of(' ') == std::string_view::npos
                                 ? company.text(COM::Name)
                                 : company.text(COM::SubCo));
    v.f.todayDate = companyDate(when.today, company.text(COM::DateFormat));
    v.f.closingDate = companyDate(when.closingDate, company.text(COM::DateFormat));

    Bindings b;
    b.bind("VarCoName", v.f.coName);
    b.bind("VarTodayDate", v.f.todayDate);
    b.bind("VarClosingDate", v.f.closingDate);
    b.bind("VarPurDate", v.f.purDate);
    b.bind("VarExpiryDate", v.f.expiryDate);
    b.bind("TotMonths", v.totMonths);
    const std::pair<const char*, const Decimal*> amounts[] = {
        {"CostBF", &v.f.costBF}, {"CostAdd", &v.f.costAdd},     {"CostMinus", &v.f.costMinus}, {"CostCF", &v.f.costCF},
        {"CABF", &v.f.caBF},     {"CurrentIA", &v.f.currentIA}, {"CurrentAA", &v.f.currentAA}, {"YtdCA", &v.f.ytdCA},
        {"DispCA", &v.f.dispCA}, {"CACF", &v.f.caCF},           {"WDV", &v.f.wdv}};
    for (const auto& [name, var] : amounts) b.bind(name, *var);
    b.bind(std::string(o.fromName), v.from);
    b.bind(std::string(o.toName), v.to);
    b.bind("AssetGrp", v.assetGrp);
    b.bind("GloForexCode", sel.GloForexCode);
    b.bind("GloForexRate", sel.GloForexRate);
    b.bind("GLO:OrigCurrency", sel.OrigCurrency);
    b.bindRecord(ar);
    for (const char* t : {"Type", "Category", "Branch", "TaxCat"}) b.bindRecord(fw::Access(t).table().rec());
    Report report(scheduleLayout(m), b);

    // The open assets of the range (the disposal code plays no part: a
    // disposal of the year shows in its own columns), joined to their
    // allowance totals and code tables.
    fw::View view(asset);
    view.setOrder(fw::ViewOrder::byKey(o.key));
    view.setRange(fw::ViewRange({}, fw::RangeValue(v.from), fw::RangeValue(v.to)));
    view.addJoin(totals, ACA::AssetNoKey, {ASS::AssetNo});
    common::joinCodeTables(view);
    view.addJoin(fw::Access("TaxCat").table(), TAX::TaxCodeKey, {ASS::TaxCat});
    const std::string group = m.oneGroup ? std::string(v.assetGrp) : std::string();
    view.setFilter([&ar, group] {
        if (ar.text(ASS::Status).substr(0, 1) != "O") return false;
        return group.empty() || ar.text(ASS::FRSGroup).substr(0, 1) == group;
    });
    view.setQuickScan(true);
    common::ViewWalk walk(view, common::ViewWalk::Measure::Text, int(o.rangeField));
    walk.readTogether({&asset, &totals, &fw::Access("Type").table(), &fw::Access("Location").table(),
                       &fw::Access("CostCtr").table(), &fw::Access("Category").table(), &fw::Access("Branch").table(),
                       &fw::Access("TaxCat").table()});

    RunSetup setup;
    setup.procedure = m.procedure;
    // Every allowance schedule names the same creator in its PDF.
    setup.program = "kestrin";
    setup.pdfName = m.pdfName;
    setup.generators = {Generator::Xml, Generator::Pdf, Generator::Html};
    RunHooks hooks;
    hooks.takeRecord = [&](Report& r) {
        v.f = scheduleFigures(ar, &totals.rec(), company, when, m.options);
        v.totMonths = Decimal(v.f.totMonths);
        r.print("");
    };
    return common::runReport(report, walk, std::move(setup), std::move(hooks));
}

}  // namespace qm::ca
