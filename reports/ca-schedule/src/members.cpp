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

// The selection rows of the detailed schedules in the chosen currency: the
// range differs by member, the rest by all groups or one.
std::optional<SelectionRow> selectionRowOf(std::string_view procedure) {
    struct Range {
        std::string_view procedure;
        report::Thou y, from, toLabel, to;
        bool oneGroup;
    };
    static const Range ranges[] = {
        {"DetCAAssetNoRpt", 542, 688, 1750, 1896, false},      {"DetCAAssetNoRptGrp", 563, 688, 1750, 1896, true},
        {"DetCAScheTypeRpt", 542, 688, 1031, 1208, false},     {"DetCAScheTypeRptGrp", 542, 688, 1021, 1188, true},
        {"DetCAScheCatRpt", 542, 719, 1042, 1208, false},      {"DetCAScheCatRptGrp", 542, 688, 1031, 1208, true},
        {"DetCAScheTaxCatRpt", 542, 729, 1073, 1250, false},   {"DetCAScheTaxCatRptGrp", 542, 688, 979, 1167, true},
        {"DetCAScheBranchRpt", 542, 688, 1156, 1344, false},   {"DetCAScheBranchRptGrp", 542, 688, 1156, 1344, true},
        {"DetCAScheLocRpt", 542, 698, 1188, 1385, false},      {"DetCAScheLocRptGrp", 542, 688, 1156, 1344, true},
    };
    for (const Range& r : ranges) {
        if (r.procedure != procedure) continue;
        SelectionRow row{.y = r.y, .from = r.from, .toLabel = r.toLabel, .to = r.to};
        if (!r.oneGroup) {
            row.asAt = 3708, row.asAtValue = 4469, row.currency = 5927, row.code = 6531, row.at = 6781,
            row.rate = 6958, row.printed = 9354, row.printedValue = 10031;
        } else if (procedure == "DetCAAssetNoRptGrp") {
            row.asAt = 3375, row.asAtValue = 4156, row.currency = 5083, row.code = 5667, row.at = 5906,
            row.rate = 6083, row.group = 7885, row.groupValue = 8615, row.printed = 9354, row.printedValue = 10031;
        } else {
            row.asAt = 2813, row.asAtValue = 3583, row.currency = 4854, row.code = 5427, row.at = 5688,
            row.rate = 5875, row.group = 7875, row.groupValue = 8594, row.printed = 9333, row.printedValue = 10042;
        }
        return row;
    }
    return std::nullopt;
}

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
                    // The summaries by asset number print their assets on
                    // the compact page.
                    if (k == Kind::Summary && o.tab == Tab::AssetNo) m.page = Page::Compact;
                    m.selection = selectionRowOf(m.procedure);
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
