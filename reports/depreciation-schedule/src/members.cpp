// The eight orders of the schedules, the 64 members of the four families
// and the choice of member by the print buttons.
#include "qm/common/currency.h"
#include "qm/common/reportfamily.h"
#include "qm/common/selection.h"
#include "qm/depnschedule/schedule.h"
#include "qm/errors.h"

namespace qm::depnschedule {

using namespace qm::dict::fields;

ScheduleGlobals& globals() {
    static ScheduleGlobals g;
    return g;
}

const std::vector<ScheduleOrder>& orders() {
    const ScheduleLevel category{"ASS:Category", 4, "CAT:Description", "", "Sub-Total (Category)"};
    static const std::vector<ScheduleOrder> table = {
        {Tab::AssetNo, "AssetNo", ASS::AssetNoKey, {}},
        {Tab::Type, "Type", ASS::TypeCatKey, {{"ASS:Type", 4, "TYP:Description", "", "Sub-Total (Type)"}, category}},
        {Tab::Category, "Cat", ASS::CategoryKey, {category}},
        {Tab::Branch, "Branch", ASS::BranchKey, {{"ASS:Branch", 6, "BRA:Desc", "", "Sub-Total (Branch)"}}},
        {Tab::Location, "Loc", ASS::LocationKey,
         {{"ASS:Location", 6, "LOC:Desctription", "", "Sub-Total (Location)"}}},
        {Tab::CostCenter, "Cost", ASS::CostCentreKey,
         {{"ASS:CostCtr", 5, "COS:Description", "", "Sub-Total (Cost Center)"}}},
        {Tab::IndexCode, "Index", ASS::IndexCodeKey,
         {{"ASS:IndexCode", 9, "", "Index Code :", "Sub-Total (Index Code)"}}},
        {Tab::SubObject, "SubObj", ASS::SubObjectKey,
         {{"ASS:SubObject", 5, "", "Sub Object :", "Sub-Total (Sub Object)"}}},
    };
    return table;
}

const ScheduleOrder& orderOf(Tab t) { return common::scheduleOrderOf(orders(), t); }

namespace {

std::string procedureName(Kind k, const ScheduleOrder& o, bool original, bool oneGroup) {
    return std::string(k == Kind::Detailed ? "Det" : "Sum") + "DepnSche" + std::string(o.word) +
           (original ? "OC" : "") + "Rpt" + (oneGroup ? "Grp" : "");
}

std::vector<ScheduleMember> build() {
    std::vector<ScheduleMember> out;
    for (Kind k : {Kind::Detailed, Kind::Summary})
        for (bool original : {false, true})
            for (const ScheduleOrder& o : orders())
                for (bool oneGroup : {false, true}) {
                    ScheduleMember m{procedureName(k, o, original, oneGroup), k, original, oneGroup, &o, {}, {}};
                    m.title = std::string(k == Kind::Detailed ? "Detailed" : "Summary") +
                              " Depreciation Schedule By " + std::string(o.sort().caption);
                    m.pdfName = procedureName(k, o, false, false);
                    out.push_back(std::move(m));
                }
    return out;
}

}  // namespace

const std::vector<ScheduleMember>& schedules() {
    static const std::vector<ScheduleMember> members = build();
    return members;
}

const ScheduleMember* findSchedule(std::string_view procedure) { return common::findMember(schedules(), procedure); }

std::string scheduleFor(Tab tab, Kind button, std::string_view oc, std::string_view assetGrp) {
    return procedureName(button, orderOf(tab), common::originalCurrencyChosen(oc), !common::allGroupsChosen(assetGrp));
}

common::PrintOutcome printPressed(Tab tab, Kind button, const std::string& currency) {
    ScheduleGlobals& g = globals();
    const common::SortOrder& o = orderOf(tab).sort();
    if (!common::acceptRange(common::checkRange(g.*o.from, g.*o.to))) return common::PrintOutcome::RangeRefused;
    // The currency is fetched for the original-currency schedules too (its
    // field then still holds the one chosen before); a blank, unknown or
    // zero-rated currency is refused rather than divided by.
    std::string refusal;
    const std::optional<common::ChosenCurrency> c = common::chooseCurrency(currency, &refusal);
    if (!c) {
        showMessage(common::kCurrencyTitle, refusal, Icon::Exclamation);
        return common::PrintOutcome::CurrencyRefused;
    }
    g.GloForexCode = c->code;
    g.GloForexRate = c->rate;
    common::reportCatalog().run(scheduleFor(tab, button, g.OC, g.AssetGrp));
    return common::PrintOutcome::Done;
}

void registerSchedules() { common::addFamily(common::reportCatalog(), schedules(), runSchedule); }

}  // namespace qm::depnschedule
