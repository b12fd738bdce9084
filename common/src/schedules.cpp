// The walk of the asset schedules over the asset table.
#include "qm/common/schedules.h"

#include <utility>

#include "qm/datetime.h"
#include "qm/fw/threadtables.h"

namespace qm::common {

using namespace qm::dict::fields;

namespace {

std::string_view trimmed(std::string_view v) {
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
}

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
    group = std::string(trimmed(group));
    view.setFilter([&asset, group, disposed] {
        if (disposed == Disposed::Excluded && !trimmed(asset.text(ASS::Disposal)).empty()) return false;
        if (trimmed(asset.text(ASS::Status)) != "O") return false;
        return group.empty() || trimmed(asset.text(ASS::FRSGroup)) == group;
    });
}

const ScheduleOrder& scheduleOrderOf(const std::vector<ScheduleOrder>& orders, SortTab tab) {
    for (const ScheduleOrder& o : orders)
        if (o.tab == tab) return o;
    return orders.front();
}

void ScheduleVars::bind(report::Bindings& b, const CompanyHeading& company, const SelectionGlobals& sel,
                        const ScheduleOrder& o, std::string rateName) {
    const SortOrder& s = o.sort();
    bind(b, company, sel, sel.*s.from, sel.*s.to, s.fromName, s.toName, std::move(rateName));
}

void ScheduleVars::bind(report::Bindings& b, const CompanyHeading& company, const SelectionGlobals& sel,
                        std::string rangeFrom, std::string rangeTo, std::string_view fromName,
                        std::string_view toName, std::string rateName) {
    coName = company.name;
    today = company.date(qm::today());
    closing = company.date(sel.GloClosingDate);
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

}  // namespace qm::common
