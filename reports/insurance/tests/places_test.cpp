// Where every insurance report places its controls: the heading's selection
// line member by member, the column headings, the detail line, the group
// bands, the grand total and the page number, as the reports' pages give
// them (x and y from the band's top-left corner, the width where one is
// given, the alignment).
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "qm/common/test/controlplaces.h"
#include "qm/insurance/insurance.h"

namespace qm::insurance::test {
namespace {

using common::SortTab;
using common::test::ControlPlace;
using common::test::kFromContent;
using report::Align;
using report::BandKind;
using report::Thou;

// The selection line of a member: the range, the currency items (the rate
// and " @ " only in the chosen currency) and the asset group (0: none).
struct Line {
    Thou fromX, toCaptionX, toX;
    Thou currencyX, codeX, atX, rateX;
    Thou groupCaptionX, groupX;
};

const std::map<std::string, Line>& lines() {
    static const std::map<std::string, Line> l = {
        {"InsuranceByAssetNoRpt", {646, 1750, 1927, 3677, 4260, 4500, 4677, 0, 0}},
        {"InsuranceByAssetNoRptGrp", {656, 1750, 1927, 3177, 3750, 3979, 4125, 5656, 6354}},
        {"InsuranceByTypeRpt", {677, 1010, 1177, 2646, 3229, 3469, 3646, 0, 0}},
        {"InsuranceByTypeRptGrp", {656, 990, 1177, 2677, 3250, 3479, 3625, 5458, 6156}},
        {"InsuranceByCategoryRpt", {677, 1010, 1167, 2646, 3229, 3469, 3646, 0, 0}},
        {"InsuranceByCategoryRptGrp", {656, 990, 1167, 2677, 3250, 3479, 3625, 5458, 6156}},
        {"InsuranceByBranchRpt", {677, 1146, 1333, 2646, 3229, 3469, 3646, 0, 0}},
        {"InsuranceByBranchRptGrp", {656, 1125, 1313, 2677, 3250, 3479, 3625, 5458, 6156}},
        {"InsuranceByLocationRpt", {677, 1146, 1333, 2646, 3229, 3469, 3646, 0, 0}},
        {"InsuranceByLocationRptGrp", {656, 1125, 1313, 2677, 3250, 3479, 3625, 5458, 6156}},
        {"InsuranceByCostRpt", {677, 1104, 1302, 2646, 3229, 3469, 3646, 0, 0}},
        {"InsuranceByCostRptGrp", {656, 1031, 1188, 2677, 3250, 3479, 3625, 5458, 6156}},
        {"InsuranceByIndexRpt", {677, 1344, 1531, 2646, 3229, 3469, 3646, 0, 0}},
        {"InsuranceByIndexRptGrp", {656, 1354, 1573, 2677, 3250, 3479, 3625, 5458, 6156}},
        {"InsuranceBySubObjRpt", {677, 1094, 1292, 2646, 3229, 3469, 3646, 0, 0}},
        {"InsuranceBySubObjRptGrp", {656, 1052, 1229, 2677, 3250, 3479, 3625, 5458, 6156}},
        {"InsuranceByAssetNoOCRpt", {646, 1750, 1927, 3281, 4271, 0, 0, 0, 0}},
        {"InsuranceByAssetNoOCRptGrp", {656, 1750, 1927, 3240, 4219, 0, 0, 5177, 5875}},
        {"InsuranceByBranchOCRpt", {677, 1146, 1333, 3281, 4271, 0, 0, 0, 0}},
        {"InsuranceByBranchOCRptGrp", {656, 1125, 1313, 3240, 4219, 0, 0, 5177, 5875}},
        {"InsuranceByCategoryOCRpt", {677, 1010, 1167, 3281, 4271, 0, 0, 0, 0}},
        {"InsuranceByCategoryOCRptGrp", {656, 990, 1167, 3240, 4219, 0, 0, 5177, 5875}},
        {"InsuranceByCostOCRpt", {677, 1104, 1302, 3281, 4271, 0, 0, 0, 0}},
        {"InsuranceByCostOCRptGrp", {656, 1031, 1188, 3240, 4219, 0, 0, 5177, 5875}},
        {"InsuranceByIndexOCRpt", {677, 1344, 1531, 3281, 4271, 0, 0, 0, 0}},
        {"InsuranceByIndexOCRptGrp", {656, 1354, 1573, 3240, 4219, 0, 0, 5177, 5875}},
        {"InsuranceByLocationOCRpt", {677, 1146, 1333, 3281, 4271, 0, 0, 0, 0}},
        {"InsuranceByLocationOCRptGrp", {656, 1125, 1313, 3240, 4219, 0, 0, 5177, 5875}},
        {"InsuranceBySubObjOCRpt", {677, 1094, 1292, 3281, 4271, 0, 0, 0, 0}},
        {"InsuranceBySubObjOCRptGrp", {656, 1052, 1229, 3240, 4219, 0, 0, 5177, 5875}},
        {"InsuranceByTypeOCRpt", {677, 1010, 1177, 3281, 4271, 0, 0, 0, 0}},
        {"InsuranceByTypeOCRptGrp", {656, 990, 1177, 3240, 4219, 0, 0, 5177, 5875}},
    };
    return l;
}

// The seven original-currency reports by index code for one group, by
// location, by sub object and by type have a page of their own: their
// range and group letter centred, their column headings and the word
// "records" of the grand total given widths.
const std::set<std::string> kSecondPage = {
    "InsuranceByIndexOCRptGrp", "InsuranceByLocationOCRpt", "InsuranceByLocationOCRptGrp", "InsuranceBySubObjOCRpt",
    "InsuranceBySubObjOCRptGrp", "InsuranceByTypeOCRpt",    "InsuranceByTypeOCRptGrp",
};

std::vector<ControlPlace> headingPlaces(const InsuranceMember& m, const Line& s) {
    const bool second = kSecondPage.contains(m.procedure);
    const Align centredThere = second ? Align::Center : Align::Left;
    const Thou F = kFromContent;
    auto given = [&](Thou w) { return second ? w : F; };
    std::vector<ControlPlace> p = {
        {"VarCoName:2", 10, 10, 7729, Align::Center},
        {"String4", 0, 271, 7740, Align::Center},
        {"String5", 42, 563, F},
        {std::string(m.order->fromName), s.fromX, 563, F, centredThere},
        {"String7", s.toCaptionX, 563, F},
        {std::string(m.order->toName), s.toX, 563, F, centredThere},
        {"String9", 6688, 563, F},
        {"VarTodayDate", 7021, 563, F, Align::Right},
        {"Box1", 0, 729, 7750},
        {"String27", 31, 792, F},
        {"String28", 1042, 792, given(552)},
        {"String40", 2292, 792, given(250)},
        {"String47", 2615, 792, given(177)},
        {"String43", 2938, 792, given(344)},
        {"String43:2", 3385, 792, given(167)},
        // By cost centre in the original currency for one group "Cost" stands further right.
        {"String41", m.procedure == "InsuranceByCostOCRptGrp" ? 3833 : 3792, 792, given(229)},
        {"String39", 4156, 792, given(406)},
        {"String27:2", 4854, 792, given(177)},
        {"String38", 5115, 792, given(188)},
        {"String44", 5760, 792, given(729)},
        {"String45", 7115, 792, given(615)},
    };
    const std::string currencyLabel = m.oneGroup ? "String5:3" : "String5:2";
    if (m.original) {
        p.push_back({currencyLabel, s.currencyX, 563, F});
        p.push_back({"GLO:OrigCurrency", s.codeX, 563, F});
    } else {
        p.push_back({currencyLabel, s.currencyX, 563, F});
        p.push_back({"GloForexCode", s.codeX, 563, F});
        p.push_back({"String6", s.atX, 563, F});
        p.push_back({"GloForexRate", s.rateX, 563, F});
    }
    if (s.groupX) {
        p.push_back({"String5:2", s.groupCaptionX, 563, F});
        p.push_back({"AssetGrp", s.groupX, 563, F, centredThere});
    }
    return p;
}

// The detail line. The original-currency reports by asset number, branch,
// category and cost centre give no widths; the chosen-currency reports over
// all groups by asset number, branch and location give the cost centre 310,
// every other 320.
std::vector<ControlPlace> detailPlaces(const InsuranceMember& m) {
    const bool widths = !m.original || kSecondPage.contains(m.procedure);
    const SortTab tab = m.order->tab;
    const bool narrowCost =
        !m.original && !m.oneGroup && (tab == SortTab::AssetNo || tab == SortTab::Branch || tab == SortTab::Location);
    auto w = [&](Thou given) { return widths ? given : kFromContent; };
    const Align R = Align::Right;
    return {
        {"ASS:AssetNo", 10, 10, kFromContent},  {"ASS:Description", 1042, 10, w(1177)},
        {"ASS:Type", 2292, 10, w(292)},         {"ASS:Category", 2604, 10, w(292)},
        {"ASS:Branch", 2917, 10, w(417)},       {"ASS:Location", 3354, 10, w(417)},
        {"ASS:CostCtr", 3792, 10, w(narrowCost ? 310 : 320)},
        {"VarPurDate", 4156, 10, w(667)},       {"ASS:FRSGroup", 4854, 10, w(125), Align::Center},
        {"ASS:Quantity", 5010, 10, w(292), R},  {"FRXPurPrice", 5333, 10, w(1156), R},
        {"FRXInsValue", 6573, 10, w(1156), R},
    };
}

// The group header by the order's code: the code's label and, for a code
// table, the description.
struct GroupHeader {
    SortTab tab;
    const char *code, *description;
};
const GroupHeader kGroupHeaders[] = {
    {SortTab::Type, "ASS:Type:2", "TYP:Description"},       {SortTab::Category, "ASS:Category:2", "CAT:Description"},
    {SortTab::Branch, "ASS:Branch:2", "BRA:Desc"},          {SortTab::Location, "ASS:Location:2", "LOC:Desctription"},
    {SortTab::CostCenter, "ASS:CostCtr:2", "COS:Description"}, {SortTab::IndexCode, "ASS:IndexCode", nullptr},
    {SortTab::SubObject, "ASS:SubObject", nullptr},
};

const std::vector<ControlPlace> kGroupFooter = {
    {"String46:2", 1042, 94, kFromContent},
    {"ASS:AssetNo:3", 3323, 94, 552, Align::Right},
    {"String42:2", 3927, 94, 365},
    {"FRXPurPrice:2", 5333, 94, 1156, Align::Right},
    {"FRXInsValue:2", 6573, 94, 1156, Align::Right},
    {"Line1", 5375, 260, 2333},
};

std::vector<ControlPlace> grandTotalPlaces(const InsuranceMember& m, bool grouped) {
    const std::string sums = grouped ? ":3" : ":2";
    return {
        {"ASS:LASTUPDATE", 42, 73, kFromContent},
        {"String46", 1042, 135, kFromContent},
        {"MaxLastUpDate", 2281, 135, 781},
        {"ASS:AssetNo:2", 3323, 135, 552, Align::Right},
        {"String42", 3927, 135, kSecondPage.contains(m.procedure) ? 302 : kFromContent},
        {"FRXPurPrice" + sums, 5333, 135, 1156, Align::Right},
        {"FRXInsValue" + sums, 6573, 135, 1156, Align::Right},
        {"Line2", 5375, 313, 2333},
    };
}

// The page number's box starts at its place; the number stands right in it.
const std::vector<ControlPlace> kFooter = {{"ReportPageNumber", 7365, 63, kFromContent, Align::Right}};

TEST(InsurancePlaces, EveryMemberPlacesEachControlWhereItsPageGivesIt) {
    ASSERT_EQ(insuranceReports().size(), lines().size());
    std::vector<std::string> wrong;
    const auto add = [&](std::vector<std::string> more) { wrong.insert(wrong.end(), more.begin(), more.end()); };
    for (const InsuranceMember& m : insuranceReports()) {
        const report::Layout l = insuranceLayout(m);
        const auto line = lines().find(m.procedure);
        if (line == lines().end()) {
            wrong.push_back(m.procedure + ": no places held");
            continue;
        }
        using common::test::bandOf;
        using common::test::placeMismatches;
        add(placeMismatches(bandOf(l, BandKind::PageHeader), headingPlaces(m, line->second), m.procedure + " heading"));
        add(placeMismatches(bandOf(l, BandKind::Detail, 0), detailPlaces(m), m.procedure + " detail"));
        const GroupHeader* group = nullptr;
        for (const GroupHeader& g : kGroupHeaders)
            if (g.tab == m.order->tab) group = &g;
        if (group) {
            std::vector<ControlPlace> header = {{group->code, 10, 10, kFromContent}};
            if (group->description) header.push_back({group->description, 1042, 10, 1719});
            add(placeMismatches(bandOf(l, BandKind::GroupHeader), header, m.procedure + " group header"));
            add(placeMismatches(bandOf(l, BandKind::GroupFooter), kGroupFooter, m.procedure + " group footer"));
        } else {
            EXPECT_EQ(bandOf(l, BandKind::GroupHeader), nullptr) << m.procedure;
        }
        add(placeMismatches(bandOf(l, BandKind::Detail, 1), grandTotalPlaces(m, group != nullptr),
                            m.procedure + " grand total"));
        add(placeMismatches(bandOf(l, BandKind::PageFooter), kFooter, m.procedure + " footer"));
        // The page header 7750 wide and 1115 high at 250, 500; the footer
        // 302 high at 11000.
        add(common::test::bandMismatches(l, {{BandKind::PageHeader, 0, "page header", 250, 500, 7750, 1115},
                                             {BandKind::PageFooter, 0, "page footer", common::test::kAny, 11000,
                                              common::test::kAny, 302}}));
    }
    EXPECT_TRUE(wrong.empty()) << common::test::oneToALine(wrong);
}

}  // namespace
}  // namespace qm::insurance::test
