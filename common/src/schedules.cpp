// The walk of the asset schedules over the asset table, the figures of an
// asset line and the run of a member.
#include "qm/common/schedules.h"
#include "qm/fixedstring.h"

#include <utility>

#include "qm/common/currency.h"
#include "qm/common/periods.h"
#include "qm/datetime.h"
#include "qm/fw/threadtables.h"
#include "qm/report/engine.h"

namespace qm::common {

using namespace qm::dict::fields;

namespace {

// The code table a level's description comes from, by its prefix.
void joinFor(fw::View& view, std::string_view description) {
    auto join = [&view](std::string_view table, auto key, auto field) {
        view.addJoin(fw::Access(table).table(), key, {field});
    };
    if (description.starts_with("TYP:")) join(TYP::Table, TYP::CodeKey, ASS::Type);
    else if (description.starts_with("CAT:")) join(CAT::Table, CAT::CodeKey, ASS::Category);
    else if (description.starts_with("BRA:")) join(BRA::Table, BRA::CodeKey, ASS::Branch);
    else if (description.starts_with("LOC:")) join(LOC::Table, LOC::CodeKey, ASS::Location);
    else if (description.starts_with("COS:")) join(COS::Table, COS::CodeKey, ASS::CostCtr);
    else if (description.starts_with("TAX:")) join(TAX::Table, TAX::TaxCodeKey, ASS::TaxCat);
}

}  // namespace

void setScheduleWalk(fw::View& view, const ScheduleOrder& order, const std::string& from, const std::string& to,
                     const db::Record& asset, std::string group, Disposed disposed) {
    view.setOrder(fw::ViewOrder::byKey(order.key));
    view.setRange(fw::ViewRange({}, fw::RangeValue(from), fw::RangeValue(to)));
    for (const ScheduleLevel& l : order.levels) joinFor(view, l.description);
    group = std::string(rightTrim(group));
    view.setFilter([&asset, group, disposed] {
        if (disposed == Disposed::Excluded && !rightTrim(asset.text(ASS::Disposal)).empty()) return false;
        if (rightTrim(asset.text(ASS::Status)) != "O") return false;
        return group.empty() || rightTrim(asset.text(ASS::FRSGroup)) == group;
    });
}

std::vector<ScheduleOrder> scheduleOrders(const ScheduleWording& w) {
    const ScheduleLevel category{"ASS:Category", 4, "CAT:Description", "", "Sub-Total (Category)"};
    std::vector<ScheduleOrder> table = {
        {SortTab::AssetNo, "AssetNo", ASS::AssetNoKey, {}},
        {SortTab::Type, "Type", ASS::TypeCatKey,
         {{"ASS:Type", 4, "TYP:Description", "", "Sub-Total (Type)"}, category}},
        {SortTab::Category, "Cat", ASS::CategoryKey, {category}},
        {SortTab::Branch, "Branch", ASS::BranchKey, {{"ASS:Branch", 6, "BRA:Desc", "", "Sub-Total (Branch)"}}},
        {SortTab::Location, "Loc", ASS::LocationKey,
         {{"ASS:Location", 6, "LOC:Desctription", "", "Sub-Total (Location)"}}},
        {SortTab::CostCenter, "Cost", ASS::CostCentreKey,
         {{"ASS:CostCtr", 5, "COS:Description", "", "Sub-Total (Cost Center)"}}},
        {SortTab::IndexCode, "Index", ASS::IndexCodeKey,
         {{"ASS:IndexCode", 9, "", w.indexCaption, "Sub-Total (Index Code)"}}},
        {SortTab::SubObject, "SubObj", ASS::SubObjectKey,
         {{"ASS:SubObject", 5, "", w.subObjectCaption, w.subObjectFooter}}},
    };
    if (w.taxCategory)
        table.push_back({SortTab::TaxCat, "TaxCat", ASS::TaxCatKey,
                         {{"ASS:TaxCat", 3, "TAX:Desc", "", "Sub-Total (Tax Category)"}, category}});
    return table;
}

const ScheduleOrder& scheduleOrderOf(const std::vector<ScheduleOrder>& orders, SortTab tab) {
    for (const ScheduleOrder& o : orders)
        if (o.tab == tab) return o;
    return orders.front();
}

void ScheduleVars::heading(const CompanyHeading& company, const SelectionGlobals& sel) {
    coName = company.name;
    today = company.date(qm::today());
    closing = company.date(sel.GloClosingDate);
}

void ScheduleVars::bind(report::Bindings& b, const CompanyHeading& company, const SelectionGlobals& sel,
                        const ScheduleOrder& o, std::string rateName) {
    const SortOrder& s = o.sort();
    bind(b, company, sel, sel.*s.from, sel.*s.to, s.fromName, s.toName, std::move(rateName));
}

void ScheduleVars::bind(report::Bindings& b, const CompanyHeading& company, const SelectionGlobals& sel,
                        std::string rangeFrom, std::string rangeTo, std::string_view fromName,
                        std::string_view toName, std::string rateName) {
    heading(company, sel);
    from = std::move(rangeFrom);
    to = std::move(rangeTo);
    assetGrp = sel.AssetGrp.substr(0, 1);
    b.bind("VarCoName", coName);
    b.bind("VarTodayDate", today);
    b.bind("VarClosingDate", closing);
    b.bind("VarPurDate", purDate);
    b.bind("TotMonths", totMonths);
    bindSelection(b, sel, fromName, from, toName, to, assetGrp, std::move(rateName));
}

void bindSelection(report::Bindings& b, const SelectionGlobals& sel, std::string_view fromName,
                   const std::string& from, std::string_view toName, const std::string& to,
                   const std::string& assetGrp, std::string rateName) {
    b.bind(std::string(fromName), from);
    b.bind(std::string(toName), to);
    b.bind("AssetGrp", assetGrp);
    b.bind("GloForexCode", sel.GloForexCode);
    b.bind(std::move(rateName), sel.GloForexRate);
    b.bind("GLO:OrigCurrency", sel.OrigCurrency);
}

LineAmounts lineAmounts(const Decimal& cost, const Decimal& month, const Decimal& ytd, const Decimal& prior,
                        const Decimal& rate) {
    LineAmounts a;
    a.cost = dividedByRate(cost, rate);
    a.month = dividedByRate(month, rate);
    a.ytd = dividedByRate(ytd, rate);
    a.prior = dividedByRate(prior, rate);
    a.accumulated = a.ytd + a.prior;
    a.netBookValue = a.cost - a.ytd - a.prior;
    return a;
}

LineAmounts lineAmounts(const db::Record& asset, const LineFields& f, bool original, const Decimal& chosenRate) {
    const Decimal month = f.month ? asset.dec(*f.month) : Decimal();
    LineAmounts a = lineAmounts(asset.dec(f.cost), month, asset.dec(f.ytd), asset.dec(f.prior),
                                original ? asset.dec(ASS::EXRATE) : chosenRate);
    if (original && f.costOriginal) {
        a.cost = asset.dec(*f.costOriginal).round(2);
        a.netBookValue = a.cost - a.ytd - a.prior;
    }
    return a;
}

report::Response runSchedule(const ScheduleProgram& p, const ScheduleRun& run, report::Layout layout,
                             const SelectionGlobals& selection) {
    std::vector<std::string_view> tables{ASS::Table};
    tables.insert(tables.end(), p.codeTables.begin(), p.codeTables.end());
    // The run holds the company table open from its start to its end, as it
    // does its asset tables; its record is read when the progress window
    // opens.
    tables.push_back(COM::Table);
    // A table that does not open has been reported; the run goes on, and
    // its first read of that table reports the failure and ends it (the
    // company read stops the program). The record is read again when the
    // progress window opens, from where the run says; until then the
    // heading holds what the selection window read.
    ReportStart start({p.name, true});
    start.open(tables, CompanyRead::WhenOpened, run.company, ReportStart::Opening::Untested);
    const CompanyHeading& company = start.company();
    const SelectionGlobals sel = selection;
    const ScheduleOrder& o = *run.order;

    struct Vars : ScheduleVars {
        LineAmounts a;
    } v;

    db::Table& asset = fw::Access(ASS::Table).table();
    const db::Record& ar = asset.rec();
    report::Bindings b;
    v.bind(b, company, sel, o, p.rateName);
    const std::pair<const std::string&, Decimal&> figures[] = {
        {run.names.cost, v.a.cost},   {run.names.month, v.a.month},
        {run.names.ytd, v.a.ytd},     {run.names.prior, v.a.prior},
        {run.names.accumulated, v.a.accumulated}, {run.names.netBookValue, v.a.netBookValue}};
    for (const auto& [name, value] : figures)
        if (!name.empty()) b.bind(name, value);
    b.bindRecord(ar);
    for (std::string_view t : p.codeTables) b.bindRecord(fw::Access(t).table().rec());
    report::Report report(std::move(layout), b);

    fw::View view(asset);
    setScheduleWalk(view, o, v.from, v.to, ar, run.oneGroup ? sel.AssetGrp : std::string());
    ViewWalk walk(view, ViewWalk::Measure::Text, int(o.sort().field));

    report::RunSetup setup = start.setup(run.procedure, run.pdfName);
    if (!p.generators.empty()) setup.generators = p.generators;
    setup.xml.blanks = p.xmlBlanks;
    setup.cancelledFileEnds = p.cancelledFileEnds;
    setup.refusedKeepsPlace = run.refusedKeepsPlace;
    const std::string band = run.summary && !o.levels.empty() ? "DETAIL1" : "";
    report::RunHooks hooks;
    start.readWhenOpened(hooks, [&] { v.heading(company, sel); });
    hooks.takeRecord = [&](report::Report& r) {
        v.purDate = company.date(int32_t(ar.num(ASS::PurDate)));
        v.today = company.date(today());
        v.totMonths = Decimal(remainingMonths(int32_t(ar.num(ASS::EXPDATE)), sel.GloClosingDate));
        v.a = lineAmounts(ar, p.fields, run.original, sel.GloForexRate);
        r.print(band);
    };
    return runReport(report, walk, std::move(setup), std::move(hooks));
}

}  // namespace qm::common
