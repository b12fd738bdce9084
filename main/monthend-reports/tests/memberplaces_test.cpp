// Every month-end depreciation report, home and original currency, places
// its heading line, column headings, detail line, group bands and grand
// totals where its own pages give them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "qm/common/test/controlplaces.h"
#include "qm/mer/depnreports.h"

namespace qm::mer {
namespace {

using namespace common::test::places;

// One report's places as its page gives them: title y and print date x;
// the column headings' x (Asset No or Code, Description, Type, Cat, CCtr,
// Branch, PurDate, Qty, Cost, Depn Amount; 0 where the report has none)
// and the y of the Depn Amount heading; the detail line's x (none for the
// grouped summaries), the description's width and the amounts' width; the
// group heading's (detailed) or group line's (summary) description x and
// width (kAny: none given); "Grand Total" x, the grand totals' x and width.
struct DepnPlaces {
    const char* procedure;
    Thou titleY, printX;
    Thou head[10];
    Thou depnHeadY;
    Thou line[10];
    Thou descW, lineAmountW;
    Thou groupDescX, groupDescW;
    Thou grandLabelX, grandCostX, grandDepnX, grandW;
    Thou grandRuleX, grandRuleW, footRuleX, footRuleW;
    // Where the grand-total rule ends: level with its start at 313 but in
    // the summary by asset number, which draws it to 7490, 303.
    Thou grandRuleEndY = 313;
};

// clang-format off
const DepnPlaces kHomePlaces[] = {
    {"DetDepreciationByAssetNoRpt", 281, 6750, {10, 1115, 2844, 3177, 3510, 0, 3927, 4813, 6094, 6823}, 781,
     {10, 1083, 2844, 3177, 3510, 0, 3927, 4635, 5135, 6313}, 1719, 1188, 0, 0, 2875, 5135, 6313, 1188, 5094, 2400, 0, 0},
    {"SumDepreciationByAssetNoRpt", 302, 6813, {10, 1115, 2885, 3208, 3531, 0, 3938, 4802, 6073, 6813}, 781,
     {10, 1094, 2885, 3208, 3531, 0, 3938, 4625, 5146, 6333}, 1677, 1156, 0, 0, 2885, 5146, 6333, 1156, 5188, 2302, 0, 0, 303},
    {"DetDepreciationByAccountRpt", 281, 6750, {10, 1083, 2854, 3198, 3542, 0, 3948, 4813, 6094, 6823}, 781,
     {10, 1083, 2854, 3198, 3542, 0, 3948, 4635, 5135, 6313}, 1719, 1188, 1354, 1573, 2875, 5135, 6313, 1188, 5094, 2400, 5104, 2396},
    {"SumDepreciationByAccountRpt", 271, 6813, {10, 1094, 2885, 3208, 3531, 0, 3938, 4802, 6073, 6813}, 781,
     {}, 0, 0, 1094, 1365, 1094, 5146, 6333, 1156, 5167, 2323, 0, 0},
    {"DetDepreciationByTypeRpt", 271, 6750, {10, 1125, 2875, 3198, 3521, 0, 3927, 4813, 6094, 6823}, 771,
     {10, 1083, 2875, 3198, 3521, 0, 3927, 4635, 5135, 6313}, 1719, 1188, 1125, 1708, 2875, 5135, 6313, 1188, 5094, 2400, 5094, 2400},
    {"SumDepreciationByTypeRpt", 292, 6813, {10, 1115, 2885, 3208, 3531, 0, 3938, 4802, 6073, 6813}, 781,
     {}, 0, 0, 1094, 1365, 1094, 5146, 6333, 1156, 5094, 2400, 0, 0},
    {"DetDepreciationByCategoryRpt", 281, 6750, {10, 1115, 2875, 3198, 3521, 0, 3927, 4813, 6094, 6823}, 781,
     {10, 1083, 2875, 3198, 3521, 0, 3927, 4635, 5135, 6313}, 1719, 1188, 1083, 1771, 2875, 5135, 6313, 1188, 5094, 2400, 5104, 2400},
    {"SumDepreciationByCategoryRpt", 281, 6813, {10, 1104, 2885, 3208, 3531, 0, 3938, 4802, 6073, 6813}, 781,
     {}, 0, 0, 1104, kAny, 1104, 5146, 6333, 1156, 5177, 2313, 0, 0},
    {"DetDepreciationByCostRpt", 271, 6750, {10, 1115, 2875, 3198, 3521, 0, 3927, 4813, 6094, 6823}, 781,
     {10, 1083, 2875, 3198, 3521, 0, 3927, 4635, 5135, 6313}, 1719, 1188, 1115, 1729, 2875, 5135, 6313, 1188, 5302, 2156, 5271, 2188},
    {"SumDepreciationByCostRpt", 281, 6813, {10, 1125, 2885, 3208, 3531, 0, 3938, 4802, 6073, 6813}, 781,
     {}, 0, 0, 1125, kAny, 1125, 5146, 6333, 1156, 5104, 2400, 0, 0},
    {"DetDepreciationByBrRpt", 271, 6750, {10, 1115, 2667, 2969, 3271, 3635, 4073, 4813, 6094, 6823}, 781,
     {10, 1083, 2667, 2969, 3271, 3635, 4073, 4750, 5135, 6313}, 1563, 1188, 1115, 1729, 2875, 5135, 6313, 1188, 5302, 2156, 5271, 2188},
    {"SumDepreciationByBrRpt", 281, 6813, {10, 1125, 2885, 3208, 3531, 0, 3938, 4802, 6073, 6813}, 781,
     {}, 0, 0, 1125, kAny, 1125, 5146, 6333, 1156, 5104, 2400, 0, 0},
};

// The original-currency twins: the currency caption's and code's x, and the
// title's y where it differs from the twin's (0: the twin's).
struct OcPlaces {
    const char* procedure;
    Thou captionX, codeX, titleY;
};
const OcPlaces kOcPlaces[] = {
    {"DetDepreciationByAssetNoOCRpt", 3104, 4104, 0}, {"SumDepreciationByAssetNoOCRpt", 3104, 4104, 0},
    {"DetDepreciationByAccountOCRpt", 3031, 4031, 0}, {"SumDepreciationByAccountOCRpt", 3094, 4073, 0},
    {"DetDepreciationByTypeOCRpt", 3135, 4125, 0},    {"SumDepreciationByTypeOCRpt", 3021, 4010, 0},
    {"DetDepreciationByCategoryOCRpt", 3083, 4063, 250}, {"SumDepreciationByCategoryOCRpt", 3000, 3990, 0},
    {"DetDepreciationByCostOCRpt", 3104, 4104, 0},    {"SumDepreciationByCostOCRpt", 3104, 4104, 0},
    {"DetDepreciationByBrOCRpt", 3104, 4104, 0},      {"SumDepreciationByBrOCRpt", 3104, 4104, 0},
};
// clang-format on

const DepnPlaces* homePlaces(const std::string& procedure) {
    for (const DepnPlaces& p : kHomePlaces)
        if (procedure == p.procedure) return &p;
    return nullptr;
}

struct Head {
    const char* label;
    const char* text;
};
// The column headings of the detailed reports (and of both reports by
// asset number), of the summary by account and of the other summaries.
const Head kDetailedHeads[10] = {{"String43", "Asset No"}, {"String28", "Description"}, {"String39", "Type"},
                                 {"String40", "Cat"},      {"String39:3", "CCtr"},      {"String27:2", "Branch"},
                                 {"String27", "PurDate"},  {"String38:2", "Qty"},       {"String38", "Cost"},
                                 {"String41", "Depn Amount"}};
const Head kByAccountHeads[10] = {{"String43", "Code"},    {"String28", "Description"}, {"String39", "Type"},
                                  {"String30", "Cat"},     {"String31", "C.Ctr"},       {"", ""},
                                  {"String32", "PurDate"}, {"String33", "Qty"},         {"String38", "Cost"},
                                  {"String41", "Depn Amount"}};
const Head kByGroupHeads[10] = {{"String43", "Code"},    {"String28", "Description"}, {"String30", "Type"},
                                {"String31", "Cat"},     {"String32", "C.Ctr"},       {"", ""},
                                {"String33", "PurDate"}, {"String34", "Qty"},         {"String38", "Cost"},
                                {"String41", "Depn Amount"}};

// A member's places: its home twin's (the summary by asset number in
// original currency takes every place of the detailed one), with the
// currency line and the original-currency amounts.
Places depnPlaces(const DepnMember& m) {
    const std::string proc(m.procedure);
    std::string home = proc;
    if (m.original) home.replace(home.find("OCRpt"), 5, "Rpt");
    if (m.original && home == "SumDepreciationByAssetNoRpt") home = "DetDepreciationByAssetNoRpt";
    const DepnPlaces* found = homePlaces(home);
    if (!found) return {{"no places transcribed for " + proc}};
    const DepnPlaces& p = *found;
    const bool groupLine = m.summary;  // one line per group, no detail lines
    const bool grouped = m.grouping != Grouping::AssetNo;
    const OcPlaces* oc = nullptr;
    for (const OcPlaces& o : kOcPlaces)
        if (m.original && proc == o.procedure) oc = &o;

    Places want = {{"VarCoName", 10, 10, 7479, C, 208},
                   {"Box1", 0, 729, 7500, L, 271},
                   {"String4", kAny, oc && oc->titleY ? oc->titleY : p.titleY, kAny, C},
                   {"String5", 10, 552, kAny, L, kAny, "For Month Ended:"},
                   {"VarMonthEndDate", 958, 552},
                   {"String9", 6385, 552, kAny, L, kAny, "Date :"},
                   {"VarTodayDate", p.printX, 552, kAny, R}};
    if (m.original) {
        if (!oc) return {{"no currency line transcribed for " + proc}};
        want.insert(want.end(), {{"String5:2", oc->captionX, 552}, {"GLO:OrigCurrency", oc->codeX, 552}});
    }

    const Head* heads = !groupLine ? kDetailedHeads : m.grouping == Grouping::Account ? kByAccountHeads : kByGroupHeads;
    for (int i = 0; i < 10; ++i) {
        if (p.head[i] == 0) continue;
        const Thou y = i == 9 ? p.depnHeadY : (i == 8 && !groupLine) ? 792 : 781;
        want.push_back({heads[i].label, p.head[i], y, kAny, L, kAny, heads[i].text});
    }

    const char* costLine = m.original ? "ASS:PurPriceOC" : "ASS:PurPrice";
    const char* depnLine = m.original ? "DepAmtOC" : "DEP:Amount";
    const char* costSub = m.original ? "ASS:PurPriceOC:2" : "ASS:PurPrice:3";
    const char* depnSub = m.original ? "DepAmtOC:2" : "DEP:Amount:2";
    const char* costGrand = !m.original ? "ASS:PurPrice:2" : grouped ? "ASS:PurPriceOC:3" : "ASS:PurPriceOC:2";
    const char* depnGrand = !m.original ? "DEP:Amount:4" : grouped ? "DepAmtOC:3" : "DepAmtOC:2";

    if (!groupLine) {
        const Thou* x = p.line;
        want.insert(want.end(), {{"DEP:AssetNo", x[0], 10},
                                 {"ASS:Description", x[1], 10, p.descW},
                                 {"DEP:Type", x[2], 10},
                                 {"DEP:Category", x[3], 10},
                                 {"DEP:CostCtr", x[4], 10},
                                 {"VarPurDate", x[6], 10},
                                 {"ASS:Quantity", x[7], 10, kAny, R},
                                 {costLine, x[8], 10, p.lineAmountW, R},
                                 {depnLine, x[9], 10, p.lineAmountW, R}});
        if (x[5]) want.push_back({"DEP:Branch:2", x[5], 10});
    }
    const char* code = "";
    const char* desc = "";
    switch (m.grouping) {
        case Grouping::AssetNo: break;
        case Grouping::Account: code = "DEP:AcctCode", desc = "CHA:Description"; break;
        case Grouping::Type: code = "DEP:Type:2", desc = "TYP:Description"; break;
        case Grouping::Category: code = "DEP:Category:2", desc = "CAT:Description"; break;
        case Grouping::CostCtr: code = "DEP:CostCtr:2", desc = "COS:Description"; break;
        case Grouping::Branch: code = "DEP:Branch", desc = "BRA:Desc"; break;
    }
    if (grouped && !groupLine)
        want.insert(want.end(), {{code, 10, 10},
                                 {desc, p.groupDescX, 10, p.groupDescW},
                                 {"String33", 2875, 63, kAny, L, kAny, "Sub-Total"},
                                 {costSub, 5135, 63, 1188, R},
                                 {depnSub, 6313, 63, 1188, R},
                                 {"Line2", p.footRuleX, 281, p.footRuleW}});
    if (groupLine) {
        want.insert(want.end(), {{code, 10, 10},
                                 {desc, p.groupDescX, 10, p.groupDescW},
                                 {costSub, 5146, 10, 1156, R},
                                 {depnSub, 6333, 10, 1156, R}});
        if (m.grouping == Grouping::Account) want.push_back({"CHA:Type", 2583, 10});
    }
    want.insert(want.end(), {{"String29", p.grandLabelX, 104, kAny, L, kAny, "Grand Total"},
                             {costGrand, p.grandCostX, 104, p.grandW, R},
                             {depnGrand, p.grandDepnX, 104, p.grandW, R},
                             {"Line1", p.grandRuleX, 313, p.grandRuleW, L, p.grandRuleEndY - 313}});
    return want;
}

TEST(DepreciationReportPlaces, EveryMemberPlacesItsControlsWhereItsPagesGiveThem) {
    std::map<std::string, Places> held;
    for (const DepnMember& m : depreciationReports()) held[std::string(m.procedure)] = depnPlaces(m);
    EXPECT_EQ(held.size(), 24u);
    const std::vector<std::string> wrong = common::test::familyPlaceMismatches(
        depreciationReports(), held, [](const DepnMember& m) { return depreciationReportLayout(m); },
        [](const DepnMember&) { return false; });
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << common::test::oneToALine(wrong);
}

}  // namespace
}  // namespace qm::mer
