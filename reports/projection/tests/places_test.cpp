// Every projection report whose page description gives numbers places each
// control there: the heading lines, the column headings in their box, the
// two-row block, the group headers and totals, the framed grand total and
// the page number. A value of natural size starts at its x; an amount that
// stands on its decimal point has its alignment left open here (its two
// decimals put the point at the same place in a right-aligned box). The
// summaries by type give no positions and are not held here.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "qm/common/test/controlplaces.h"
#include "qm/projection/projection.h"

namespace qm::projection::test {
namespace {

using namespace common::test::places;

// ------------------------------------------------- the detailed pages

// The detailed frame by asset number, all groups: company, title and the
// projection period; the selection line at 729; the box and its two rows
// of headings.
const Places kFrameTop = {
    {"VarCoName", 10, 10, 6990, C},
    {"String4", 10, 240, 7000, C},
    {"String45", 2229, 479},
    {"VarNextFYStartDate", 3208, 479, 698},
    {"String46", 3896, 479, 198},
    {"VarNextFYEndDate", 4125, 479, 781},
    {"BOX1", 0, 875, 7000, L, 385},
};
const Places kFrameHeadings = {
    {"String27", 31, 917},   {"String28", 1042, 917},   {"String33", 2917, 917},   {"String36", 3260, 917},
    {"String44", 3875, 917}, {"String39", 5104, 917},   {"String42", 6188, 917},   {"String30", 1042, 1052},
    {"String31", 1875, 1052}, {"String43", 2469, 1052}, {"String34", 2917, 1052},  {"String37", 3260, 1052},
    {"String44:2", 3875, 1052}, {"String44:3", 4135, 1052}, {"String40", 5250, 1052},
};
// The block of two rows every detailed page prints per record.
const Places kBlock = {
    {"FOR:AssetNo", 10, 10, 948, L},        {"ASS:Description", 1031, 10, 1781, L},
    {"FOR:Type", 2906, 10, 292, L},         {"VarDepStartDate", 3250, 10, 667, R},
    {"ASS:DepMtd", 3938, 10, 125, L},       {"FRXPurPrice", 4750, 10, 1083, Open},
    {"FRXDepProjn", 5896, 10, 1083, Open},  {"FOR:Branch", 1031, 146, kAny, L},
    {"FOR:Location", 1865, 146, 417, L},    {"FOR:CostCtr", 2458, 146, 310, L},
    {"FOR:Category", 2906, 146, 292, L},    {"ASS:DepRate", 3250, 146, 469, R},
    {"ASS:FRSGroup", 3938, 146, 125, R},    {"TotMonths", 4219, 146, 417, R},
    {"FRXScrapVal", 4750, 146, 1083, Open},
};
// The pages in original currency by type, location and cost centre set
// every value left but the amounts and the remaining life (which stands on
// its decimal position: a whole number right-aligned).
const Places kLeftValues = {
    {"VarDepStartDate", 3250, 10, 667, L}, {"ASS:DepRate", 3250, 146, 469, L}, {"ASS:FRSGroup", 3938, 146, 125, L}};
const ControlPlace kDetailedPageNumber = {"ReportPageNumber", 6552, 42, kAny, L};

// The framed grand total by asset number: the count, then the three sums.
Places framedTotal(Thou countX, Thou countW, Thou sumX, Thou sumW, Thou projX, Thou projW) {
    return {{"Group1", 4240, 83, 2750, L, 1000},
            {"String48", 4510, 281},
            {"ASS:AssetNo:2", countX, 281, countW, Open},
            {"String49", 4479, 458},
            {"FRXPurPrice:2", sumX, 458, sumW, Open},
            {"String50", 4656, 635},
            {"FRXScrapVal:2", sumX, 635, sumW, Open},
            {"String51", 4406, 813},
            {"FRXDepProjn:2", projX, 823, projW, Open}};
}

Places detailedByAssetNo() {
    return kFrameTop + kFrameHeadings + kBlock + framedTotal(6063, 844, 5563, 1344, 5563, 1344) +
           Places{{"String5", 42, 729},
                  {"MainStartNo", 594, 729, kAny, C},
                  {"String7", 1646, 729},
                  {"MainEndNo", 1760, 729, kAny, C},
                  {"String5:3", 3250, 729},
                  {"GloForexCode", 3750, 729, kAny, C},
                  {"String5:4", 3990, 729},
                  {"GloForexRate", 4146, 729, kAny, R},
                  {"String9", 6000, 729},
                  {"VarTodayDate", 6302, 729, kAny, R},
                  kDetailedPageNumber};
}

Places detailedByAssetNoOneGroup() {
    return withPlaces(detailedByAssetNo(),
                      Places{{"String45", 2292, 479},
                             {"VarNextFYStartDate", 3125, 479, 698},
                             {"String46", 3813, 479, 198},
                             {"VarNextFYEndDate", 3990, 479, 698},
                             {"String5", 31, 729},
                             {"MainStartNo", 604, 729, kAny, C},
                             {"String7", 1677, 729},
                             {"MainEndNo", 1823, 729, kAny, C},
                             {"String5:2", 2927, 729},
                             {"AssetGrp", 3531, 729, kAny, C},
                             {"String5:3", 3771, 729},
                             {"GloForexCode", 4240, 729, kAny, C},
                             {"String5:4", 4479, 729},
                             {"GloForexRate", 4625, 729, kAny, R},
                             {"String9", 6021, 729},
                             {"VarTodayDate", 6313, 729, kAny, R},
                             {"String39", 5208, 917},
                             {"String42", 6292, 917},
                             {"String40", 5313, 1052}} +
                          framedTotal(6260, 646, 5542, 1365, 5458, 1448));
}

// The selection line of a grouped detailed page at 698: the range, then
// the group and currency items, the date.
struct Range {
    const char *from, *to;
    Thou fromX, toLabel, toX;
};
Places rangeAt(const Range& r, Thou y = 698, std::optional<Align> values = L) {
    return {{"String5", 42, y}, {r.from, r.fromX, y, kAny, values}, {"String7", r.toLabel, y}, {r.to, r.toX, y, kAny, values}};
}
// The detailed pages in the chosen currency centre their range values.
Places centredRangeAt(const Range& r) { return rangeAt(r, 698, C); }
Places chosenCurrencyAt698(bool oneGroup, Thou currency = 2281, Thou code = 2833) {
    if (oneGroup)
        return {{"String5:2", 1927, 698},      {"AssetGrp", 2635, 698, kAny, C},     {"String5:3", 3094, 698},
                {"GloForexCode", 3677, 698, kAny, C}, {"String5:4", 3938, 698}, {"GloForexRate", 4125, 698, kAny, R},
                {"String9", 5917, 698},        {"VarTodayDate", 6302, 698, kAny, R}};
    return {{"String5:2", currency, 698}, {"GloForexCode", code, 698, kAny, C}, {"String5:3", 3094, 698},
            {"GloForexRate", 3281, 698, kAny, R}, {"String9", 5896, 698}, {"VarTodayDate", 6302, 698, kAny, R}};
}
Places originalCurrencyAt698(bool oneGroup) {
    if (oneGroup)
        return {{"String5:2", 3104, 698}, {"AssetGrp", 3813, 698}, {"String5:3", 4333, 698},
                {"GLO:OrigCurrency", 5302, 698}, {"String9", 5917, 698}, {"VarTodayDate", 6302, 698}};
    return {{"String5:3", 2990, 698}, {"GLO:OrigCurrency", 3844, 698}, {"String9", 5896, 698},
            {"VarTodayDate", 6302, 698}};
}

// A one-level group: its header's code at 10 and description; its footer
// and the grand total.
Places oneLevel(const char* code, const char* desc, Thou descX, Thou descW) {
    return {{code, 10, 10, kAny, L},
            {desc, descX, 10, descW, L},
            {"String47", 1542, 94},
            {"FOR:AssetNo:2", 2906, 94, kAny, L},
            {"String49", 3469, 94},
            {"FRXPurPrice:2", 4750, 94, 1083, Open},
            {"FRXDepProjn:2", 5896, 94, 1083, Open},
            {"LINE2", 1552, 292, 5427},
            {"String53", 1542, 104},
            {"FOR:AssetNo:4", 2906, 104, kAny, L},
            {"String49:3", 3479, 104},
            {"FRXPurPrice:3", 4750, 104, 1083, Open},
            {"FRXDepProjn:3", 5896, 104, 1083, Open},
            {"LINE2:3", 1542, 313, 5427}};
}
// Type and category.
const Places kTwoLevels = {
    {"FOR:Type:2", 10, 10, kAny, L},
    {"TYP:Description", 448, 10, 2563, L},
    {"FOR:Category:2", 448, 10, kAny, L},
    {"CAT:Description", 854, 10, 2531, L},
    {"LINE1", 448, 198, 6542},
    {"String47", 1542, 94},
    {"FOR:AssetNo:2", 3021, 94, kAny, L},
    {"String49", 3635, 94},
    {"FRXPurPrice:2", 4750, 94, 1083, Open},
    {"FRXDepProjn:2", 5896, 94, 1083, Open},
    {"LINE2", 1552, 292, 5427},
    {"String50", 1542, 115},
    {"FOR:AssetNo:3", 3021, 115, kAny, L},
    {"String49:2", 3635, 115},
    {"FRXPurPrice:3", 4750, 115, 1083, Open},
    {"FRXDepProjn:3", 5896, 115, 1083, Open},
    {"LINE2:2", 1542, 313, 5427},
    {"String53", 1542, 104},
    {"FOR:AssetNo:4", 3021, 104, kAny, L},
    {"String49:3", 3646, 104},
    {"FRXPurPrice:4", 4750, 104, 1083, Open},
    {"FRXDepProjn:4", 5896, 104, 1083, Open},
    {"LINE2:3", 1542, 313, 5427},
};
Places groupedPage(const Places& selection, const Places& groups) {
    return kFrameTop + kFrameHeadings + kBlock + selection + groups + Places{kDetailedPageNumber};
}
Places leftValuesPage(const Places& selection, const Places& groups) {
    return withPlaces(groupedPage(selection, groups), kLeftValues);
}

const Range kTypeRange{"MainStartType", "MainEndType", 656, 979, 1146};
const Places kCategory = oneLevel("FOR:Category:2", "CAT:Description", 448, 2563);
const Places kBranch = oneLevel("FOR:Branch:2", "BRA:Desc", 1042, 1625);
const Places kLocation = oneLevel("FOR:Location:2", "LOC:Desctription", 510, 1823);
const Places kCostCentre = oneLevel("FOR:CostCtr:2", "COS:Description", 1031, 2010);

// ------------------------------------------------- the summaries

// The grand total of the summaries by asset number, which the detailed
// pages in original currency by asset number hold too.
const Places kSummaryGrandTotal = {
    {"String48", 4500, 281},          {"ASS:AssetNo:2", 6260, 281, kAny, Open},
    {"String49", 4510, 458},          {"FRXPurPrice:2", 5531, 458, kAny, Open},
    {"String50", 4625, 635},          {"FRXScrapVal:2", 5573, 635, kAny, Open},
    {"String51", 4448, 813},          {"FRXDepProjn:2", 5490, 813, kAny, Open}};
// The one-group summaries by asset number move two headings and the sums.
const Places kSummaryOneGroupMoves = {
    {"String39", 4344, 917},          {"String42", 6281, 917},
    {"FRXPurPrice:2", 5656, 458, kAny, Open}, {"FRXScrapVal:2", 5656, 635, kAny, Open},
    {"FRXDepProjn:2", 5469, 813, kAny, Open}};

// By asset number: the page of every group in the chosen currency, and the
// changes of its three twins.
Places summaryByAssetNo() {
    return Places{{"VarCoName", 10, 10, kAny, Open},
            {"String4", 10, 240, kAny, Open},
            {"String45", 2229, 469},
            {"VarNextFYStartDate", 3208, 469, kAny, Open},
            {"String46", 3917, 469},
            {"VarNextFYEndDate", 4125, 469, kAny, Open},
            {"String5", 42, 698},
            {"MainStartNo", 656, 698, kAny, Open},
            {"String7", 1708, 698},
            {"MainEndNo", 1854, 698, kAny, Open},
            {"String5:2", 3156, 698},
            {"GloForexCode", 3698, 698, kAny, Open},
            {"String5:3", 3948, 698},
            {"GloForexRate", 4125, 698, kAny, Open},
            {"String9", 5896, 698},
            {"VarTodayDate", 6302, 698, kAny, Open},
            {"BOX1", 0, 865, 7000, L, 302},
            {"String27", 31, 917},
            {"String28", 792, 917},
            {"String36", 2240, 917},
            {"String44", 2813, 917},
            {"String44:2", 3146, 917},
            {"String37", 3552, 917},
            {"String39", 4250, 917},
            {"String40", 5396, 917},
            {"String42", 6188, 917},
            {"FOR:AssetNo", 10, 10, kAny, Open},
            {"ASS:Description", 781, 10, kAny, Open},
            {"VarDepStartDate", 2229, 10, kAny, Open},
            {"ASS:DepMtd", 2865, 10, kAny, Open},
            {"ASS:FRSGroup", 3188, 10, kAny, Open},
            {"ASS:DepRate", 3417, 10, kAny, Open},
            {"FRXPurPrice", 3990, 10, kAny, Open},
            {"FRXScrapVal", 4990, 10, kAny, Open},
            {"FRXDepProjn", 5990, 10, kAny, Open},
            {"ReportPageNumber", 6646, 42, kAny, Open}} +
           kSummaryGrandTotal;
}
const Places kSummaryOneGroupRange = {
    {"String5", 31, 698},  {"MainStartNo", 573, 698, kAny, Open}, {"String7", 1635, 698},
    {"MainEndNo", 1781, 698, kAny, Open}, {"String45", 2292, 469}, {"VarNextFYStartDate", 3146, 469, kAny, Open},
    {"String46", 3823, 469}, {"VarNextFYEndDate", 4000, 469, kAny, Open}};

// By one code: the page of the chosen currency for every group; each
// order's range and group line.
struct CodeOrder {
    const char* word;
    Range range, oneGroupRange;
    const char *code, *desc;
    Thou descWidth, oneGroupDescWidth;
};
const CodeOrder kCodeOrders[] = {
    {"Cat", {"MainStartCat", "MainEndCat", 656, 979, 1146}, {"MainStartCat", "MainEndCat", 656, 979, 1146},
     "FOR:Category:2", "CAT:Description", 1750, 2042},
    {"Loc", {"MainStartLoc", "MainEndLoc", 656, 1115, 1292}, {"MainStartLoc", "MainEndLoc", 656, 1115, 1281},
     "FOR:Location", "LOC:Desctription", 1542, 1542},
    {"Cos", {"MainStartCos", "MainEndCos", 656, 1042, 1198}, {"MainStartCos", "MainEndCos", 656, 1031, 1177},
     "FOR:CostCtr", "COS:Description", 1542, 1542},
    {"Bra", {"MainStartBra", "MainEndBra", 656, 1115, 1292}, {"MainStartBra", "MainEndBra", 656, 1115, 1292},
     "FOR:Branch", "BRA:Desc", 1479, 1479},
};
Places openValues(Places p) {
    for (ControlPlace& c : p)
        if (c.label.find("String") != 0) c.align = std::nullopt;
    return p;
}
Places summaryByCode(const CodeOrder& o, bool original, bool oneGroup, bool showsGroup) {
    Places p = {{"VarCoName", 21, 10, 6969, Open},
                {"String4", 10, 229, 7000, Open},
                {"String45", 2229, 458},
                {"VarNextFYStartDate", 3208, 458, kAny, Open},
                {"String46", 3906, 458},
                {"VarNextFYEndDate", 4125, 458, kAny, Open},
                {"String9", 5896, 698},
                {"VarTodayDate", 6302, 698, kAny, Open},
                {"BOX1", 0, 875, 7000, L, 385},
                {"String27", 448, 979},
                {"String28", 1052, 979},
                {"String34", 3177, 979},
                {"String37", 3875, 979},
                {"String39", 4938, 979},
                {"String42", oneGroup ? 6188 : 6198, 979},
                {o.code, 438, 10, kAny, Open},
                {o.desc, 1052, 10, oneGroup ? o.oneGroupDescWidth : o.descWidth, Open},
                {"ASS:DepMtd", 3208, 10, kAny, Open},
                {"ASS:DepRate", 3906, 10, kAny, Open},
                {"FRXPurPrice", 4531, 10, 1135, Open},
                {"FRXDepProjn", 5854, 10, 1135, Open},
                {"String53", 1052, 104},
                {"FOR:AssetNo:4", 3042, 104, kAny, Open},
                {"String49:3", 3677, 104},
                {"FRXPurPrice:2", 4479, 104, kAny, Open},
                {"FRXDepProjn:2", 5844, 104, kAny, Open},
                {"LINE2:3", 1063, 313, 5906},
                {"ReportPageNumber", 6552, 42, kAny, Open}};
    p = p + openValues(rangeAt(oneGroup ? o.oneGroupRange : o.range));
    if (original && showsGroup)
        p = p + Places{{"String5:2", 3104, 698}, {"AssetGrp", 3813, 698, kAny, Open}, {"String5:3", 4333, 698},
                       {"GLO:OrigCurrency", 5302, 698, kAny, Open}};
    else if (original)
        p = p + Places{{"String5:3", 2990, 698}, {"GLO:OrigCurrency", 3844, 698, kAny, Open}};
    else if (oneGroup)
        p = p + Places{{"String5:2", 1906, 698}, {"AssetGrp", 2646, 698, kAny, Open}, {"String5:3", 3135, 698},
                       {"GloForexCode", 3677, 698, kAny, Open}, {"String5:4", 3927, 698},
                       {"GloForexRate", 4125, 698, kAny, Open}};
    else
        p = p + Places{{"String5:2", 2271, 698}, {"GloForexCode", 2823, 698, kAny, Open}, {"String5:3", 3083, 698},
                       {"GloForexRate", 3281, 698, kAny, Open}};
    return p;
}

// ------------------------------------------------- the members

std::map<std::string, Places> allPlaces() {
    std::map<std::string, Places> m;
    // Chosen currency, detailed.
    m["DetThornwellAssetNoRpt"] = detailedByAssetNo();
    m["DetThornwellAssetNoRptGrp"] = detailedByAssetNoOneGroup();
    m["DetThornwellTypeRpt"] =
        groupedPage(centredRangeAt(kTypeRange) + withPlaces(chosenCurrencyAt698(false, 2271, 2844),
                                                     {{"GloForexRate", 3271, 698, 1521, R}}),
                    kTwoLevels);
    m["DetThornwellTypeRptGrp"] = groupedPage(centredRangeAt(kTypeRange) + chosenCurrencyAt698(true), kTwoLevels);
    m["DetThornwellCatRpt"] =
        groupedPage(centredRangeAt({"MainStartCat", "MainEndCat", 656, 979, 1146}) + chosenCurrencyAt698(false), kCategory);
    m["DetThornwellBraRpt"] =
        groupedPage(centredRangeAt({"MainStartBra", "MainEndBra", 646, 1094, 1271}) + chosenCurrencyAt698(false), kBranch);
    m["DetThornwellCatRptGrp"] =
        groupedPage(centredRangeAt({"MainStartCat", "MainEndCat", 656, 969, 1115}) + chosenCurrencyAt698(true), kCategory);
    m["DetThornwellBraRptGrp"] =
        groupedPage(centredRangeAt({"MainStartBra", "MainEndBra", 656, 1094, 1250}) + chosenCurrencyAt698(true), kBranch);
    m["DetThornwellLocRpt"] =
        groupedPage(centredRangeAt({"MainStartLoc", "MainEndLoc", 646, 1094, 1271}) + chosenCurrencyAt698(false), kLocation);
    m["DetThornwellCosRpt"] = groupedPage(
        centredRangeAt({"MainStartCos", "MainEndCos", 646, 1031, 1198}) + chosenCurrencyAt698(false), kCostCentre);
    m["DetThornwellLocRptGrp"] =
        groupedPage(centredRangeAt({"MainStartLoc", "MainEndLoc", 656, 1094, 1250}) + chosenCurrencyAt698(true), kLocation);
    m["DetThornwellCosRptGrp"] = groupedPage(
        centredRangeAt({"MainStartCos", "MainEndCos", 656, 1021, 1167}) + chosenCurrencyAt698(true), kCostCentre);

    // Original currency, detailed: by asset number the frame's page with
    // its own currency items and the grand total of the summaries.
    Places byNo = kFrameTop + kFrameHeadings + kBlock + kSummaryGrandTotal +
                  Places{{"Group1", 4240, 83, 2750}, kDetailedPageNumber};
    m["DetThornwellAssetNoOCRpt"] = byNo + Places{{"String5:3", 3948, 729}};
    m["DetThornwellAssetNoOCRptGrp"] = byNo + Places{{"String5:2", 3365, 729}, {"String5:3", 4427, 729}};
    m["DetThornwellBraOCRpt"] = groupedPage(
        rangeAt({"MainStartBra", "MainEndBra", 646, 1094, 1271}) + originalCurrencyAt698(false), kBranch);
    m["DetThornwellBraOCRptGrp"] = groupedPage(
        rangeAt({"MainStartBra", "MainEndBra", 656, 1094, 1250}) + originalCurrencyAt698(true), kBranch);
    m["DetThornwellCatOCRpt"] = groupedPage(
        rangeAt({"MainStartCat", "MainEndCat", 656, 979, 1146}) + originalCurrencyAt698(false), kCategory);
    m["DetThornwellCatOCRptGrp"] = groupedPage(
        rangeAt({"MainStartCat", "MainEndCat", 656, 969, 1115}) + originalCurrencyAt698(true), kCategory);
    m["DetThornwellCosOCRpt"] = leftValuesPage(
        rangeAt({"MainStartCos", "MainEndCos", 646, 1031, 1198}) + originalCurrencyAt698(false), kCostCentre);
    m["DetThornwellCosOCRptGrp"] = leftValuesPage(
        rangeAt({"MainStartCos", "MainEndCos", 656, 1021, 1167}) + originalCurrencyAt698(true), kCostCentre);
    m["DetThornwellLocOCRpt"] = leftValuesPage(
        rangeAt({"MainStartLoc", "MainEndLoc", 646, 1094, 1271}) + originalCurrencyAt698(false), kLocation);
    m["DetThornwellLocOCRptGrp"] = leftValuesPage(
        rangeAt({"MainStartLoc", "MainEndLoc", 656, 1094, 1250}) + originalCurrencyAt698(true), kLocation);
    m["DetThornwellTypeOCRpt"] = leftValuesPage(rangeAt(kTypeRange) + originalCurrencyAt698(false), kTwoLevels);
    m["DetThornwellTypeOCRptGrp"] = leftValuesPage(rangeAt(kTypeRange) + originalCurrencyAt698(true), kTwoLevels);

    // The summaries by asset number.
    m["SumThornwellAssetNoRpt"] = summaryByAssetNo();
    m["SumThornwellAssetNoRptGrp"] = withPlaces(
        summaryByAssetNo(), kSummaryOneGroupRange + kSummaryOneGroupMoves + Places{{"String5:2", 2938, 698},
                                                           {"AssetGrp", 3552, 698, kAny, Open},
                                                           {"String5:3", 3750, 698},
                                                           {"GloForexCode", 4219, 698, kAny, Open},
                                                           {"String5:4", 4458, 698},
                                                           {"GloForexRate", 4604, 698, kAny, Open},
                                                           {"String9", 6010, 698}});
    Places noRate = summaryByAssetNo();
    std::erase_if(noRate, [](const ControlPlace& c) {
        return c.label == "GloForexCode" || c.label == "GloForexRate" || c.label == "String5:2" ||
               c.label == "String5:3";
    });
    m["SumThornwellAssetNoOCRpt"] =
        noRate + Places{{"String5:3", 3896, 698}, {"GLO:OrigCurrency", 4750, 698, kAny, Open}};
    m["SumThornwellAssetNoOCRptGrp"] = withPlaces(noRate, kSummaryOneGroupRange + kSummaryOneGroupMoves +
                                                                    Places{{"String9", 6010, 698}}) +
                                       Places{{"String5:2", 3104, 698},
                                              {"AssetGrp", 3719, 698, kAny, Open},
                                              {"String5:3", 4333, 698},
                                              {"GLO:OrigCurrency", 5198, 698, kAny, Open}};

    // The summaries by one code; the branch order has no one-group members,
    // the location summary in original currency for one group shows no
    // group.
    for (const CodeOrder& o : kCodeOrders)
        for (bool original : {false, true})
            for (bool oneGroup : {false, true}) {
                if (oneGroup && std::string(o.word) == "Bra") continue;
                const bool shows = oneGroup && !(original && std::string(o.word) == "Loc");
                m[std::string("SumThornwell") + o.word + (original ? "OC" : "") + "Rpt" + (oneGroup ? "Grp" : "")] =
                    summaryByCode(o, original, oneGroup, shows);
            }
    return m;
}

TEST(ProjectionPlaces, EveryMemberWithGivenPositionsPlacesEachControlThere) {
    // Only the summaries by type leave their places to the layout.
    auto leavesOpen = [](const ProjectionMember& m) { return m.kind == Kind::Summary && m.order->tab == Tab::Type; };
    EXPECT_EQ(common::test::familyPlaceMismatches(reports(), allPlaces(), reportLayout, leavesOpen),
              std::vector<std::string>{});
}

// The page header stands 700 down the page, 698 on the one-group pages by
// asset number; 1333 high, 1250 on the summaries by asset number. The
// header, the printing area (from 2000, 9000 high) and the footer (at
// 11000) are 7000 wide from 1000.
TEST(ProjectionPlaces, EveryMemberSetsItsPageHeaderWhereItsPageGives) {
    for (const ProjectionMember& m : reports()) {
        SCOPED_TRACE(m.procedure);
        const bool byNumber = m.order->tab == Tab::AssetNo;
        const report::Layout l = reportLayout(m);
        EXPECT_EQ(common::test::bandMismatches(
                      l, pageBands({.x = 1000, .width = 7000, .headerY = byNumber && m.oneGroup ? 698 : 700,
                                    .headerHeight = byNumber && m.kind == Kind::Summary ? 1250 : 1333, .bodyY = 2000,
                                    .bodyHeight = 9000, .footerY = 11000})),
                  std::vector<std::string>{});
    }
}

// The group headers of the detailed pages by one code are as high as their
// pages give: the category's 208 (281 for one group), the location's 208,
// the branch's and the cost centre's 219; by type the type's 260 and the
// category's 281.
TEST(ProjectionPlaces, EveryDetailedMemberGivesItsGroupHeadersTheirHeights) {
    const std::map<Tab, std::pair<Thou, Thou>> heights = {  // outer or only level (all groups, one group); inner
        {Tab::Category, {208, 281}}, {Tab::Location, {208, 208}}, {Tab::Branch, {219, 219}},
        {Tab::CostCenter, {219, 219}}, {Tab::Type, {260, 260}}};
    for (const ProjectionMember& m : reports()) {
        if (m.kind != Kind::Detailed || m.order->tab == Tab::AssetNo) continue;
        SCOPED_TRACE(m.procedure);
        std::vector<Thou> got;
        for (const report::Band& b : reportLayout(m).bands)
            if (b.kind == report::BandKind::GroupHeader) got.push_back(b.height);
        const auto [all, one] = heights.at(m.order->tab);
        std::vector<Thou> want = {m.oneGroup ? one : all};
        if (m.order->tab == Tab::Type) want.push_back(281);
        EXPECT_EQ(got, want);
    }
}

}  // namespace
}  // namespace qm::projection::test
