// The detailed depreciation schedules, in the chosen currency and in the
// assets' own currencies, place every control where their
// shared page design gives it: the page header, the columns' headings and
// the asset line, each group header, the sub-totals, the two designs of the
// grand total, the rules under the sums and the page number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qm/common/test/layoutplaces.h"
#include "qm/depnschedule/schedule.h"

namespace qm::depnschedule::test {
namespace {

using namespace common::test;  // the places and their comparison
using report::Align;
using report::Thou;

// What a member gives on its own: its range's variables and the x of "to "
// and of the last value, its group headers, whether it is one of the members
// of the grand total's design A, and where a member places otherwise than
// the rest of its kind: "Report As At :" and the as-at date, and the height
// of its one group header (0: the family's own).
struct Member {
    const char* procedure;
    const char *from, *to;
    Thou toLabel, toValue;
    std::vector<Place> groupHeaders;
    bool designA = false;
    Thou asAtCaption = 0, asAt = 0;
    Thou groupHeight = 0;
};

Place code(const char* label, Thou x, Thou y) { return {In::GroupHeader, label, x, y, 0}; }
Place description(const char* label, Thou w) { return {In::GroupHeader, label, 813, 10, w, L, kAny, w ? 167 : kAny}; }

const std::vector<Member>& members() {
    static const std::vector<Member> table = [] {
        const std::vector<Place> byType = {code("ASS:Type:2", 42, 21), description("TYP:Description", 0),
                                           code("ASS:Category:2", 2427, 21), description("CAT:Description", 1490)};
        const std::vector<Place> byCat = {code("ASS:Category:2", 31, 21), description("CAT:Description", 1708)};
        const std::vector<Place> byBranch = {code("ASS:Branch", 31, 21), description("BRA:Desc", 1844)};
        const std::vector<Place> byCost = {code("ASS:CostCtr:2", 31, 21), description("COS:Description", 2031)};
        const std::vector<Place> byIndex = {{In::GroupHeader, "ASS:IndexCode", 813, 10, 875}, code("String60", 10, 10)};
        const std::vector<Place> bySubObject = {{In::GroupHeader, "ASS:SubObject", 813, 10, 0},
                                                code("String60", 10, 10)};
        auto byLoc = [](Thou y) {
            return std::vector<Place>{code("ASS:Location:2", 31, y), description("LOC:Desctription", 1958)};
        };
        return std::vector<Member>{
            // Their own design, with the sub-total band and the group header
            // heights of their own.
            {"DetDepnScheAssetNoRpt", "MainStartNo", "MainEndNo", 1698, 1865, {}, true, 3583, 4281},
            {"DetDepnScheCostRpt", "MainStartCos", "MainEndCos", 990, 1135, byCost, false, 0, 0, 250},
            {"DetDepnScheIndexRpt", "MainStartInd", "MainEndInd", 1260, 1427,
             {{In::GroupHeader, "ASS:IndexCode", 813, 10, 875, L, kAny, 167}, code("String60", 10, 10)}, false, 0, 0,
             219},
            {"DetDepnScheSubObjRpt", "MainStartSub", "MainEndSub", 990, 1135, bySubObject, false, 0, 0, 208},
            {"DetDepnScheTypeRpt", "MainStartType", "MainEndType", 948, 1104, byType, true},
            {"DetDepnScheCatRpt", "MainStartCat", "MainEndCat", 948, 1104, byCat},
            {"DetDepnScheBranchRpt", "MainStartBra", "MainEndBra", 1073, 1240, byBranch},
            {"DetDepnScheLocRpt", "MainStartLoc", "MainEndLoc", 1073, 1240, byLoc(21)},
            {"DetDepnScheAssetNoRptGrp", "MainStartNo", "MainEndNo", 1698, 1865, {}, true},
            {"DetDepnScheTypeRptGrp", "MainStartType", "MainEndType", 948, 1104, byType, true},
            {"DetDepnScheCatRptGrp", "MainStartCat", "MainEndCat", 948, 1104, byCat},
            {"DetDepnScheBranchRptGrp", "MainStartBra", "MainEndBra", 1083, 1260, byBranch},
            {"DetDepnScheLocRptGrp", "MainStartLoc", "MainEndLoc", 1083, 1260, byLoc(10)},
            {"DetDepnScheCostRptGrp", "MainStartCos", "MainEndCos", 990, 1135,
             {code("ASS:CostCtr:2", 31, 21), description("COS:Description", 2031)}},
            {"DetDepnScheIndexRptGrp", "MainStartInd", "MainEndInd", 1260, 1417,
             {{In::GroupHeader, "ASS:IndexCode", 813, 10, 875, L, kAny, 167}, code("String60", 10, 10)}},
            {"DetDepnScheSubObjRptGrp", "MainStartSub", "MainEndSub", 1021, 1198,
             {{In::GroupHeader, "ASS:SubObject", 813, 10, 0}, code("String60", 10, 10)}},
            // In the assets' own currencies.
            {"DetDepnScheAssetNoOCRpt", "MainStartNo", "MainEndNo", 1698, 1865, {}, true},
            {"DetDepnScheAssetNoOCRptGrp", "MainStartNo", "MainEndNo", 1698, 1865, {}, true},
            {"DetDepnScheBranchOCRpt", "MainStartBra", "MainEndBra", 1073, 1240, byBranch},
            {"DetDepnScheBranchOCRptGrp", "MainStartBra", "MainEndBra", 1083, 1260, byBranch},
            {"DetDepnScheCatOCRpt", "MainStartCat", "MainEndCat", 948, 1104, byCat},
            {"DetDepnScheCatOCRptGrp", "MainStartCat", "MainEndCat", 948, 1104, byCat},
            {"DetDepnScheCostOCRpt", "MainStartCos", "MainEndCos", 990, 1135, byCost},
            {"DetDepnScheCostOCRptGrp", "MainStartCos", "MainEndCos", 990, 1135, byCost},
            {"DetDepnScheIndexOCRpt", "MainStartInd", "MainEndInd", 1260, 1427, byIndex},
            {"DetDepnScheIndexOCRptGrp", "MainStartInd", "MainEndInd", 1260, 1417, byIndex},
            {"DetDepnScheLocOCRpt", "MainStartLoc", "MainEndLoc", 1073, 1240, byLoc(21)},
            {"DetDepnScheLocOCRptGrp", "MainStartLoc", "MainEndLoc", 1083, 1260, byLoc(21)},
            {"DetDepnScheSubObjOCRpt", "MainStartSub", "MainEndSub", 990, 1135, bySubObject},
            {"DetDepnScheSubObjOCRptGrp", "MainStartSub", "MainEndSub", 1021, 1198, bySubObject},
            {"DetDepnScheTypeOCRpt", "MainStartType", "MainEndType", 948, 1104, byType, true},
            {"DetDepnScheTypeOCRptGrp", "MainStartType", "MainEndType", 948, 1104, byType, true},
        };
    }();
    return table;
}

// The page header: what every member shares, then the items the members of
// one asset group place otherwise.
// The range values stand centred in their pictures' width, but from the
// left of their places in the original currencies by index code, location,
// sub object and type.
std::vector<Place> headerPlaces(const Member& c, bool oneGroup, bool original) {
    const std::string from = c.from;
    const bool fromTheLeft = original && (from == "MainStartInd" || from == "MainStartLoc" ||
                                          from == "MainStartSub" || from == "MainStartType");
    const Align range = fromTheLeft ? L : C;
    std::vector<Place> p = {
        {In::PageHeader, "VarCoName:2", 10, 10, 10740, C, kAny, 208},
        {In::PageHeader, "String4", 10, 250, 10729, C, kAny, 229},
        {In::PageHeader, "String5", 42, 594, 0},
        {In::PageHeader, c.from, 615, 594, 0, range},
        {In::PageHeader, "String7", c.toLabel, 594, 0},
        {In::PageHeader, c.to, c.toValue, 594, 0, range},
        {In::PageHeader, "String9", 9271, 594, 0},
        {In::PageHeader, "VarTodayDate", 10000, 594, kAny, R},
        {In::PageHeader, "BOX1", 10, 740, 10750, L, kAny, 292},
    };
    if (original) {
        // The home currency in place of the chosen one and its rate.
        p.insert(p.end(), {{In::PageHeader, "String52", oneGroup ? Thou(3344) : Thou(4604), 594, 0},
                           {In::PageHeader, "VarClosingDate", oneGroup ? Thou(4031) : Thou(5302), 594, 0},
                           {In::PageHeader, oneGroup ? "String5:3" : "String5:2", oneGroup ? Thou(5760) : Thou(7135),
                            594, 0},
                           {In::PageHeader, "GLO:OrigCurrency", oneGroup ? Thou(6625) : Thou(8010), 594, 0}});
        if (oneGroup)
            p.insert(p.end(), {{In::PageHeader, "String5:2", 7813, 594, 0}, {In::PageHeader, "AssetGrp", 8469, 594, 0, C}});
        return p;
    }
    p.push_back({In::PageHeader, "String52", c.asAtCaption ? c.asAtCaption : Thou(3344), 594, 0});
    if (oneGroup)
        p.insert(p.end(), {{In::PageHeader, "VarClosingDate", 4031, 594, 0},
                           {In::PageHeader, "String5:3", 5229, 594, 0},
                           {In::PageHeader, "GloForexCode", 5729, 594, 0},
                           {In::PageHeader, "String5:4", 5958, 594, 0},
                           {In::PageHeader, "GloForexRate1", 6115, 594, 0},
                           {In::PageHeader, "String5:2", 7813, 594, 0},
                           {In::PageHeader, "AssetGrp", 8469, 594, 0, C}});
    else
        p.insert(p.end(), {{In::PageHeader, "VarClosingDate", c.asAt ? c.asAt : Thou(4042), 594, 0},
                           {In::PageHeader, "String5:2", 6000, 594, 0},
                           {In::PageHeader, "GloForexCode", 6521, 594, 0},
                           {In::PageHeader, "String5:3", 6760, 594, 0},
                           {In::PageHeader, "GloForexRate1", 6917, 594, 0}});
    return p;
}

// The columns: each heading at y 813, 135 high ("Asset #" as wide as its
// text), and its value on the asset line at y 21, 125 high (the
// description at y 10 in its own font's height, the group letter as wide
// as its picture).
const HeadedColumn kColumns[] = {
    {"String27", 31, 0, "ASS:AssetNo", 21, 708, L},
    {"String28", 813, 469, "ASS:Description", 813, 1448, L},
    {"String29", 2354, 292, "ASS:Type", 2365, 208, L},
    {"String32", 2677, 156, "ASS:Category", 2677, 208, L},
    {"String33", 2990, 208, "ASS:CostCtr", 2990, 240, L},
    {"String39", 3323, 354, "VarPurDate", 3323, 458, L},
    {"String40", 3906, 302, "ASS:DepRate", 3885, 292, R},
    {"String47", 4333, 167, "ASS:DepMtd", 4333, 125, L},
    {"String38", 4646, 177, "ASS:Quantity", 4510, 313, R},
    {"String38:2", 4948, 156, "ASS:FRSGroup", 4979, 0, L},
    {"String38:3", 5219, 479, "TotMonths", 5219, 479, Align::Decimal},
    {"String41", 6542, 198, "FRXPurPrice", 5771, 969, R},
    {"String41:2", 7156, 583, "FRXDepMth", 6771, 969, R},
    {"String43", 8365, 375, "", 7771, 969, R},
    {"String44", 9219, 521, "FRXDepPrior", 8771, 969, R},
    {"String45", 10115, 625, "NetBookValue", 9771, 969, R},
};

std::vector<Place> columnPlaces(const ScheduleMember& m) {
    std::vector<Place> p;
    // The year-to-date value of the member by type over all groups has a
    // label of its own.
    const std::string ytd = m.order->tab == Tab::Type && !m.oneGroup ? "FRXDepYtd:4" : "FRXDepYtd";
    for (const HeadedColumn& c : kColumns) {
        p.push_back({In::PageHeader, c.heading, c.headingX, 813, c.headingW, L, kAny, 135});
        const std::string value = *c.value ? c.value : ytd;
        const bool description = value == "ASS:Description", ownSize = description || value == "ASS:FRSGroup";
        p.push_back({In::Detail, value, c.x, description ? Thou(10) : Thou(21), c.w, c.a, kAny,
                     ownSize ? kAny : 125});
    }
    return p;
}

// The sums of a line of totals at y: cost, month, year to date, prior
// years, net book value, 969 by 125, ending at 6740 to 10740.
std::vector<Place> sums(In band, Thou y, const std::vector<std::string>& labels) {
    std::vector<Place> p;
    for (std::size_t i = 0; i < labels.size(); ++i)
        p.push_back({band, labels[i], 5771 + Thou(i) * 1000, y, 969, R, kAny, 125});
    return p;
}

std::vector<Place> totalPlaces(const ScheduleMember& m, const Member& c) {
    std::vector<Place> p;
    const bool byType = m.order->tab == Tab::Type;
    if (!m.order->levels.empty()) {
        p = sums(In::GroupFooter, 94,
                 {"FRXPurPrice:2", "FRXDepMth:2", byType && !m.oneGroup ? "FRXDepYtd" : "FRXDepYtd:2",
                  "FRXDepPrior:2", byType ? "NetBookValue:4" : "NetBookValue:2"});
        p.insert(p.end(), {{In::GroupFooter, "String52:2", 813, 94, 0},
                           {In::GroupFooter, "ASS:AssetNo:4", 3323, 94, 531, R, kAny, 125},
                           {In::GroupFooter, "String64", 3979, 94, 271, L, kAny, 125}});
    }
    if (byType) {
        for (const Place& s : sums(In::GroupFooter, 31,
                                   {"FRXPurPrice:3", "FRXDepMth:3", m.oneGroup ? "FRXDepYtd:3" : "FRXDepYtd:2",
                                    "FRXDepPrior:3", "NetBookValue:3"}))
            p.push_back(s);
        p.insert(p.end(), {{In::GroupFooter, "String64:2", 3979, 31, 0},
                           {In::GroupFooter, "ASS:AssetNo:3", 3323, 31, 531, R, kAny, 167},
                           {In::GroupFooter, "String53", 813, 31, 0}});
    }
    if (c.designA) {
        const bool byNumber = m.order->tab == Tab::AssetNo;
        const std::string n = byNumber ? ":2" : ":4";
        for (const Place& s : sums(In::GrandTotal, 115,
                                   {"FRXPurPrice" + n, "FRXDepMth" + n,
                                    byNumber ? "FRXDepYtd:2" : m.oneGroup ? "FRXDepYtd:4" : "FRXDepYtd:3",
                                    "FRXDepPrior" + n, "NetBookValue:2"}))
            p.push_back(s);
        p.insert(p.end(), {{In::GrandTotal, "String46", 813, 115, 0},
                           {In::GrandTotal, "String50", 2635, 188, 0},
                           {In::GrandTotal, "String49", byNumber ? Thou(3760) : Thou(3979), 115, 302, L, kAny, 125},
                           {In::GrandTotal, "ASS:AssetNo:2", byNumber ? Thou(3073) : Thou(3146), 115, 708,
                            byNumber ? C : R, kAny, 125}});
    } else {
        for (const Place& s : sums(In::GrandTotal, 73,
                                   {"FRXPurPrice:3", "FRXDepMth:3", "FRXDepYtd:3", "FRXDepPrior:3", "NetBookValue:4"}))
            p.push_back(s);
        p.insert(p.end(), {{In::GrandTotal, "String64:3", 3979, 73, 271, L, kAny, 125},
                           {In::GrandTotal, "ASS:AssetNo:2", 3323, 73, 531, R, kAny, 125},
                           {In::GrandTotal, "String66", 813, 73, 0}});
    }
    p.push_back({In::PageFooter, "ReportPageNumber", c.designA ? Thou(10406) : Thou(10313), 63, kAny, R});
    if (!m.original) {
        // The grey rules under the sums, from 5740 to 10740, in the chosen
        // currency.
        auto rule = [](In band, const char* label, Thou y) {
            return Place{band, label, 5740, y, 5000, kAnyAlign, 10740};
        };
        if (!m.order->levels.empty()) p.push_back(rule(In::GroupFooter, "LINE1", 250));
        if (byType) p.push_back(rule(In::GroupFooter, "LINE1:2", 219));
        if (c.designA) p.push_back(rule(In::GrandTotal, m.order->tab == Tab::AssetNo ? "LINE1" : "LINE1:3", 271));
        else p.push_back(rule(In::GrandTotal, "LINE1:3", 260));
    }
    return p;
}

// The height of the group header of a detailed member of one group level
// in the assets' own currencies.
Thou originalHeaderHeight(Tab t) {
    switch (t) {
        case Tab::Branch: return 208;
        case Tab::Category: return 219;
        case Tab::CostCenter: return 250;
        case Tab::IndexCode: return 219;
        case Tab::Location: return 198;
        case Tab::SubObject: return 208;
        default: return kAny;
    }
}

TEST(DetailedDepreciationSchedulePlaces, EveryDetailedScheduleInEitherCurrencyPlacesItsControlsWhereItsDesignGivesThem) {
    std::vector<std::string> wrong;
    for (const Member& c : members()) {
        const ScheduleMember* m = findSchedule(c.procedure);
        if (!m) {
            wrong.push_back(std::string(c.procedure) + ": no such member");
            continue;
        }
        const report::Layout l = scheduleLayout(*m);
        std::vector<Place> want = headerPlaces(c, m->oneGroup, m->original);
        for (const std::vector<Place>& more : {columnPlaces(*m), c.groupHeaders, totalPlaces(*m, c)})
            want.insert(want.end(), more.begin(), more.end());
        for (std::string& w : placeMismatches(l, want)) wrong.push_back(std::move(w));
        std::vector<BandHeight> heights = {{In::PageHeader, 1115}, {In::Detail, 177},
                                           {In::GrandTotal, c.designA ? Thou(406) : Thou(365)},
                                           {In::PageFooter, 302}};
        const Thou groupHeight = c.groupHeight     ? c.groupHeight
                                 : m->original ? originalHeaderHeight(m->order->tab)
                                               : 0;
        if (groupHeight && m->order->levels.size() == 1) {
            heights.push_back({In::GroupHeader, groupHeight});
            heights.push_back({In::GroupFooter, 344});
        }
        for (std::string& w : heightMismatches(l, heights)) wrong.push_back(std::move(w));
        // The page: heading, detail area and footer, 10750 wide from 500.
        for (std::string& w : bandMismatches(l, pageBands({.x = 500, .width = 10750, .headerY = 500, .bodyY = 1600,
                                                           .bodyHeight = 6000, .footerY = 7750})))
            wrong.push_back(std::move(w));
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << oneToALine(wrong);
}

}  // namespace
}  // namespace qm::depnschedule::test
