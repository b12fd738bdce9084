// The nine orders of the schedules, the 70 members of the four families and
// the choice of member by the print buttons.
#include <cstdio>

#include "qm/caschedule/schedule.h"
#include "qm/common/currency.h"
#include "qm/common/reportfamily.h"
#include "qm/common/selection.h"
#include "qm/common/sortorders.h"
#include "qm/errors.h"

namespace qm::caschedule {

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
         {{"ASS:IndexCode", 9, "", "Index Code:", "Sub-Total (Index Code)"}}},
        {Tab::SubObject, "SubObj", ASS::SubObjectKey,
         {{"ASS:SubObject", 5, "", "Sub Object:", "Sub-Total (Subject Object)"}}},
        {Tab::TaxCat, "TaxCat", ASS::TaxCatKey, {{"ASS:TaxCat", 3, "TAX:Desc", "", "Sub-Total (Tax Category)"}, category}},
    };
    return table;
}

const ScheduleOrder& orderOf(Tab t) { return common::scheduleOrderOf(orders(), t); }

namespace {

// "Det" or "Sum", "CA", "Sche" (but in the detailed schedules by asset
// number), the order, "OC", "Rpt", "Grp".
std::string procedureName(Kind k, const ScheduleOrder& o, bool original, bool oneGroup) {
    const bool sche = !(k == Kind::Detailed && o.tab == Tab::AssetNo);
    return std::string(k == Kind::Detailed ? "Det" : "Sum") + "CA" + (sche ? "Sche" : "") + std::string(o.word) +
           (original ? "OC" : "") + "Rpt" + (oneGroup ? "Grp" : "");
}

// The summary by sub object is not narrowed to one asset group.
bool hasOneGroup(Kind k, const ScheduleOrder& o) { return !(k == Kind::Summary && o.tab == Tab::SubObject); }

std::vector<ScheduleMember> build() {
    std::vector<ScheduleMember> out;
    for (Kind k : {Kind::Detailed, Kind::Summary})
        for (bool original : {false, true})
            for (const ScheduleOrder& o : orders())
                for (bool oneGroup : {false, true}) {
                    if (oneGroup && !hasOneGroup(k, o)) continue;
                    ScheduleMember m{procedureName(k, o, original, oneGroup), k, original, oneGroup, &o, {}, {}};
                    m.title = std::string(k == Kind::Detailed ? "Detailed" : "Summary") +
                              " Capital Allowance Schedule By " + std::string(o.sort().caption);
                    m.pdfName = procedureName(k, o, false, false);
                    // The original-currency summary by asset number prints
                    // its assets on the compact page.
                    if (k == Kind::Summary && original && o.tab == Tab::AssetNo) m.page = Page::Compact;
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
    // Tested in this order: OC and all groups, OC and one group, one group,
    // otherwise all groups in the chosen currency.
    const ScheduleOrder& o = orderOf(tab);
    const bool original = common::originalCurrencyChosen(oc);
    const bool oneGroup = !common::allGroupsChosen(assetGrp) && hasOneGroup(button, o);
    return procedureName(button, o, original, oneGroup);
}

common::PrintOutcome printPressed(Tab tab, Kind button, const std::string& currency) {
    ScheduleGlobals& g = globals();
    const ScheduleOrder& o = orderOf(tab);
    if (!common::acceptRange(common::checkRange(g.*o.sort().from, g.*o.sort().to))) return common::PrintOutcome::RangeRefused;
    std::string refusal;
    if (const std::optional<common::ChosenCurrency> c = common::chooseCurrency(currency, &refusal)) {
        g.GloForexCode = c->code;
        g.GloForexRate = c->rate;
    } else if (!common::originalCurrencyChosen(g.OC)) {
        // The chosen-currency schedules divide by the currency's rate.
        showMessage(common::kCurrencyTitle, refusal, Icon::Exclamation);
        return common::PrintOutcome::CurrencyRefused;
    } else {
        // The original-currency schedules use no rate.
        g.GloForexCode = std::string(currency.substr(0, currency.find_last_not_of(' ') + 1));
        g.GloForexRate = Decimal();
    }
    common::reportCatalog().run(scheduleFor(tab, button, g.OC, g.AssetGrp));
    return common::PrintOutcome::Done;
}

void registerSchedules() { common::addFamily(common::reportCatalog(), schedules(), runSchedule); }

}  // namespace qm::caschedule
