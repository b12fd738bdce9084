// The allowance schedules of both programs: the orders of their tabs, the
// sixteen members of each, the choice of member by the print buttons, the
// two layouts and the one procedure that runs every member.
#include "qm/ca/schedules.h"

#include <optional>

#include "qm/common/currency.h"
#include "qm/common/reportfamily.h"
#include "qm/common/reportsupport.h"
#include "qm/common/schedules.h"
#include "qm/common/selection.h"
#include "qm/datetime.h"
#include "qm/errors.h"
#include "qm/fw/openedtables.h"
#include "qm/fw/threadtables.h"
#include "qm/fw/view.h"
#include "qm/report/engine.h"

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
// kestrin closes a tax category under a shorter caption.
const ScheduleLevel kTaxCatShort{"ASS:TaxCat", 3, "TAX:Desc", "", "Sub-Total (TaxCat)"};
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
         "MainStartCat", "MainEndCat", 3, {kTaxCatShort, kCategory}},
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
                for (bool oneGroup : {false, true}) {
                    ScheduleMember m{procedureName(o.tab, rows, original, oneGroup), &o, rows, original, oneGroup,
                                     titleOf(o, rows), procedureName(o.tab, rows, false, false),
                                     optionsOf(o, rows, original)};
                    // jorvale's schedules by tax category in the chosen
                    // currency (but the one-row one of one group) write each
                    // text to the XML without its trailing blanks; the others
                    // as printed.
                    const bool trimmed = p == Program::Jorvale && o.tab == Tab::TaxCategory && !original &&
                                         !(rows == Rows::One && oneGroup);
                    if (trimmed) m.xmlBlanks = XmlBlanks::TrailingRemoved;
                    out.push_back(std::move(m));
                }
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
    return common::printInCurrency(currency, common::originalCurrencyChosen(g.OC), g.GloForexCode, g.GloForexRate,
                                   scheduleFor(tab, rows, g.OC, g.AssetGrp));
}

void registerSchedules(Program program) { common::addFamily(common::reportCatalog(), schedules(program), runSchedule); }

Response runSchedule(const ScheduleMember& m) {
    fw::OpenedTables opened;
    if (!opened.open({ASS::Table, ACA::Table, TYP::Table, LOC::Table, COS::Table, CAT::Table, BRA::Table, TAX::Table, COM::Table}))
        return Response::Cancelled;
    // The company record is read again, from the first, when the progress
    // window opens; until then the heading holds what the selection window
    // read.
    db::Record company = fw::Access(COM::Table).table().rec();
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

    db::Table& asset = fw::Access(ASS::Table).table();
    const db::Record& ar = asset.rec();
    db::Table& totals = fw::Access(ACA::Table).table();
    // The heading before the first asset.
    const auto heading = [&] {
        v.f.coName = std::string(company.text(COM::SubCo).find_first_not_of(' ') == std::string_view::npos
                                     ? company.text(COM::Name)
                                     : company.text(COM::SubCo));
        v.f.todayDate = companyDate(when.today, company.text(COM::DateFormat));
        v.f.closingDate = companyDate(when.closingDate, company.text(COM::DateFormat));
    };
    heading();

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
    common::bindSelection(b, sel, o.fromName, v.from, o.toName, v.to, v.assetGrp);
    b.bindRecord(ar);
    for (std::string_view t : {TYP::Table, CAT::Table, BRA::Table, TAX::Table}) b.bindRecord(fw::Access(t).table().rec());
    Report report(scheduleLayout(m), b);

    // The open assets of the range (the disposal code plays no part: a
    // disposal of the year shows in its own columns), joined to their
    // allowance totals and code tables.
    fw::View view(asset);
    view.setOrder(fw::ViewOrder::byKey(o.key));
    view.setRange(fw::ViewRange({}, fw::RangeValue(v.from), fw::RangeValue(v.to)));
    view.addJoin(totals, ACA::AssetNoKey, {ASS::AssetNo});
    common::joinCodeTables(view);
    view.addJoin(fw::Access(TAX::Table).table(), TAX::TaxCodeKey, {ASS::TaxCat});
    const std::string group = m.oneGroup ? std::string(v.assetGrp) : std::string();
    view.setFilter([&ar, group] {
        if (ar.text(ASS::Status).substr(0, 1) != "O") return false;
        return group.empty() || ar.text(ASS::FRSGroup).substr(0, 1) == group;
    });
    view.setQuickScan(true);
    common::ViewWalk walk(view, common::ViewWalk::Measure::Text, int(o.rangeField));
    walk.readTogether({&asset, &totals, &fw::Access(TYP::Table).table(), &fw::Access(LOC::Table).table(),
                       &fw::Access(COS::Table).table(), &fw::Access(CAT::Table).table(), &fw::Access(BRA::Table).table(),
                       &fw::Access(TAX::Table).table()});

    // Every allowance schedule names the same creator in its PDF.
    RunSetup setup = common::runSetup(m.procedure, "kestrin", m.pdfName);
    setup.generators = {Generator::Xml, Generator::Pdf, Generator::Html};
    setup.xml.blanks = m.xmlBlanks;
    RunHooks hooks;
    common::CompanyHeading read;
    common::readCompanyWhenOpened(
        hooks, read,
        [&] {
            company = fw::Access(COM::Table).table().rec();
            heading();
        },
        common::CompanyFrom::First);
    hooks.takeRecord = [&](Report& r) {
        v.f = scheduleFigures(ar, &totals.rec(), company, when, m.options);
        v.totMonths = Decimal(v.f.totMonths);
        r.print("");
    };
    return common::runReport(report, walk, std::move(setup), std::move(hooks));
}

}  // namespace qm::ca
