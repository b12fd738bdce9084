// The original-currency schedules' XML against the names their description
// lists for each member's controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "qm/common/test/xmlelements.h"
#include "schedulefixture.h"

namespace qm::depnschedule::test {
namespace {

using Names = std::vector<std::string>;

Names operator+(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The members whose controls the description lists one by one, each name
// in control order.
const std::vector<std::pair<std::string, Names>>& listed() {
    static const std::vector<std::pair<std::string, Names>> table = {
        {"SumDepnScheLocOCRpt",
         {"VarCoName:2", "String4", "String51", "VarClosingDate", "String5:2", "GLO:OrigCurrency", "String9",
          "VarTodayDate", "String5", "MainStartLoc", "String7", "MainEndLoc", "String41", "String43",
          "String28", "String44", "String45", "String47", "String29", "String27", "ASS:AssetNo",
          "FRXPurPrice", "FRXDepYtd", "FRXDepPrior", "NetBookValue", "ASS:Location", "LOC:Desctription",
          "FRXPurPrice:2", "FRXDepPrior:2", "FRXDepYtd:2", "NetBookValue:2", "FRXDepMth", "ASS:Type:3",
          "FRXDepMth:2", "String38", "FRXPurPrice:3", "FRXDepYtd:3", "FRXDepPrior:3", "NetBookValue:4",
          "ReportPageNumber"}},
        {"SumDepnScheLocOCRptGrp",
         {"VarCoName:2", "String4", "String46", "VarClosingDate", "String5:3", "GLO:OrigCurrency",
          "String5:2", "AssetGrp", "String9", "VarTodayDate", "String5", "MainStartLoc", "String7",
          "MainEndLoc", "String41", "String43", "String28", "String44", "String45", "String47", "String29",
          "String27", "ASS:AssetNo", "FRXPurPrice", "FRXDepYtd", "FRXDepPrior", "NetBookValue",
          "ASS:Location", "LOC:Desctription", "FRXPurPrice:2", "FRXDepPrior:2", "FRXDepYtd:2",
          "NetBookValue:2", "FRXDepMth", "ASS:Type:3", "FRXDepMth:2", "String38", "FRXPurPrice:3",
          "FRXDepYtd:3", "FRXDepPrior:3", "NetBookValue:4", "ReportPageNumber"}},
        {"SumDepnScheBranchOCRptGrp",
         {"VarCoName:2", "String4", "String46", "VarClosingDate", "String5:3", "GLO:OrigCurrency", "String9",
          "VarTodayDate", "String5", "MainStartBra", "String7", "MainEndBra", "AssetGrp", "String5:2",
          "String41", "String43", "String28", "String44", "String45", "String47", "String29", "String27",
          "ASS:AssetNo", "FRXPurPrice", "FRXDepYtd", "FRXDepPrior", "NetBookValue", "ASS:Location",
          "LOC:Desctription", "FRXPurPrice:2", "FRXDepPrior:2", "FRXDepYtd:2", "NetBookValue:2", "FRXDepMth",
          "ASS:Type:3", "FRXDepMth:2", "String38", "FRXPurPrice:3", "FRXDepYtd:3", "FRXDepPrior:3",
          "NetBookValue:4", "ReportPageNumber"}},
        {"SumDepnScheAssetNoOCRpt",
         {"String4", "String51", "VarClosingDate", "String5:2", "GLO:OrigCurrency", "String9",
          "VarTodayDate", "String47:2", "String43", "String28", "String38", "String44", "String45",
          "String41", "String39:5", "String39:3", "String39:4", "String39:2", "VarCoName:2", "String39",
          "String40", "String47", "String27", "String5", "MainStartNo", "String7", "MainEndNo",
          "ASS:AssetNo", "ASS:Description", "ASS:DepRate", "VarPurDate", "ASS:FRSGroup", "ASS:DepMtd",
          "ASS:Quantity", "FRXPurPrice", "FRXDepYtd", "FRXDepPrior", "NetBookValue", "FRXDepMth", "String46",
          "FRXPurPrice:2", "FRXDepMth:2", "FRXDepYtd:2", "FRXDepPrior:2", "ASS:AssetNo:2", "String42",
          "NetBookValue:2", "ReportPageNumber"}},
        {"SumDepnScheAssetNoOCRptGrp",
         {"String4", "String51", "VarClosingDate", "String5:2", "GLO:OrigCurrency", "String9",
          "VarTodayDate", "String47:2", "String43", "String28", "String38", "String44", "String45",
          "AssetGrp", "String5:4", "String41", "String39:5", "String39:3", "String39:4", "String39:2",
          "VarCoName:2", "String39", "String40", "String47", "String27", "String5", "MainStartNo", "String7",
          "MainEndNo", "ASS:AssetNo", "ASS:Description", "ASS:DepRate", "VarPurDate", "ASS:FRSGroup",
          "ASS:DepMtd", "ASS:Quantity", "FRXPurPrice", "FRXDepYtd", "FRXDepPrior", "NetBookValue",
          "FRXDepMth", "String46", "FRXPurPrice:2", "FRXDepMth:2", "FRXDepYtd:2", "FRXDepPrior:2",
          "ASS:AssetNo:2", "String42", "NetBookValue:2", "ReportPageNumber"}},
        {"SumDepnScheTypeOCRpt",
         {"VarCoName:2", "String4", "String51", "VarClosingDate", "String5:2", "GLO:OrigCurrency", "String9",
          "VarTodayDate", "String5", "MainStartType", "String7", "MainEndType", "String41", "String43",
          "String28", "String44", "String45", "String47", "String29", "String27", "ASS:Type:2",
          "TYP:Description", "ASS:AssetNo", "FRXPurPrice", "FRXDepYtd", "FRXDepPrior", "NetBookValue",
          "ASS:Location", "LOC:Desctription", "FRXPurPrice:2", "FRXDepPrior:2", "FRXDepYtd:2",
          "NetBookValue:2", "FRXDepMth", "ASS:Type:3", "FRXPurPrice:3", "FRXDepPrior:3", "FRXDepYtd:3",
          "NetBookValue:3", "FRXDepMth:2", "String53", "FRXDepMth:3", "String38", "FRXPurPrice:4",
          "FRXDepYtd:4", "FRXDepPrior:4", "NetBookValue:4", "ReportPageNumber"}},
        {"SumDepnScheTypeOCRptGrp",
         {"VarCoName:2", "String4", "String46", "VarClosingDate", "String5:3", "GLO:OrigCurrency",
          "String5:2", "AssetGrp", "String9", "VarTodayDate", "String5", "MainStartType", "String7",
          "MainEndType", "String41", "String43", "String28", "String44", "String45", "String47", "String29",
          "String27", "ASS:Type:2", "TYP:Description", "ASS:AssetNo", "FRXPurPrice", "FRXDepYtd",
          "FRXDepPrior", "NetBookValue", "ASS:Location", "LOC:Desctription", "FRXPurPrice:2",
          "FRXDepPrior:2", "FRXDepYtd:2", "NetBookValue:2", "FRXDepMth", "ASS:Type:3", "FRXPurPrice:3",
          "FRXDepPrior:3", "FRXDepYtd:3", "NetBookValue:3", "FRXDepMth:2", "String53", "FRXDepMth:3",
          "String38", "FRXPurPrice:4", "FRXDepYtd:4", "FRXDepPrior:4", "NetBookValue:4", "ReportPageNumber"}},
        {"DetDepnScheIndexOCRpt",
         {"String4", "String52", "VarClosingDate", "String5:2", "GLO:OrigCurrency", "String9",
          "VarTodayDate", "String41:2", "String43", "String28", "String32", "String38", "String44",
          "String45", "String41", "VarCoName:2", "String29", "String33", "String39", "String40", "String47",
          "String38:3", "String38:2", "String27", "String5", "MainStartInd", "String7", "MainEndInd",
          "ASS:IndexCode", "String60", "ASS:AssetNo", "ASS:Description", "ASS:DepRate", "VarPurDate",
          "ASS:CostCtr", "ASS:Category", "ASS:Type", "ASS:Quantity", "FRXPurPrice", "FRXDepMth", "FRXDepYtd",
          "FRXDepPrior", "ASS:DepMtd", "NetBookValue", "ASS:FRSGroup", "TotMonths", "FRXPurPrice:2",
          "String52:2", "FRXDepPrior:2", "ASS:AssetNo:4", "FRXDepYtd:2", "NetBookValue:2", "FRXDepMth:2",
          "String64", "FRXDepMth:3", "String64:3", "FRXPurPrice:3", "FRXDepYtd:3", "FRXDepPrior:3",
          "ASS:AssetNo:2", "NetBookValue:4", "String66", "ReportPageNumber"}},
        {"DetDepnScheIndexOCRptGrp",
         {"String5:3", "GLO:OrigCurrency", "String5:2", "String4", "String9", "VarTodayDate", "AssetGrp",
          "String41:2", "String43", "String28", "String32", "String38", "String44", "String45", "String41",
          "VarCoName:2", "String52", "VarClosingDate", "String29", "String33", "String39", "String40",
          "String47", "String38:3", "String38:2", "String27", "String5", "MainStartInd", "String7",
          "MainEndInd", "ASS:IndexCode", "String60", "ASS:AssetNo", "ASS:Description", "ASS:DepRate",
          "VarPurDate", "ASS:CostCtr", "ASS:Category", "ASS:Type", "ASS:Quantity", "FRXPurPrice",
          "FRXDepMth", "FRXDepYtd", "FRXDepPrior", "ASS:DepMtd", "NetBookValue", "ASS:FRSGroup", "TotMonths",
          "FRXPurPrice:2", "String52:2", "FRXDepPrior:2", "ASS:AssetNo:4", "FRXDepYtd:2", "NetBookValue:2",
          "FRXDepMth:2", "String64", "FRXDepMth:3", "String64:3", "FRXPurPrice:3", "FRXDepYtd:3",
          "FRXDepPrior:3", "ASS:AssetNo:2", "NetBookValue:4", "String66", "ReportPageNumber"}},
        {"DetDepnScheTypeOCRpt",
         {"String4", "String52", "VarClosingDate", "String5:2", "GLO:OrigCurrency", "String9",
          "VarTodayDate", "String41:2", "String43", "String28", "String32", "String38", "String44",
          "String45", "String41", "VarCoName:2", "String29", "String33", "String39", "String40", "String47",
          "String38:3", "String38:2", "String27", "String5", "MainStartType", "String7", "MainEndType",
          "ASS:Type:2", "TYP:Description", "ASS:Category:2", "CAT:Description", "ASS:AssetNo",
          "ASS:Description", "ASS:DepRate", "VarPurDate", "ASS:CostCtr", "ASS:Category", "ASS:Type",
          "ASS:Quantity", "FRXPurPrice", "FRXDepMth", "FRXDepYtd:4", "FRXDepPrior", "ASS:DepMtd",
          "NetBookValue", "ASS:FRSGroup", "TotMonths", "FRXPurPrice:2", "String52:2", "FRXDepPrior:2",
          "ASS:AssetNo:4", "FRXDepYtd", "NetBookValue:4", "FRXDepMth:2", "String64", "String64:2",
          "FRXPurPrice:3", "FRXDepPrior:3", "ASS:AssetNo:3", "FRXDepYtd:2", "NetBookValue:3", "FRXDepMth:3",
          "String53", "FRXDepMth:4", "String46", "FRXPurPrice:4", "FRXDepPrior:4", "FRXDepYtd:3",
          "NetBookValue:2", "String50", "String49", "ASS:AssetNo:2", "ReportPageNumber"}},
        {"DetDepnScheTypeOCRptGrp",
         {"String5:3", "GLO:OrigCurrency", "String5:2", "String4", "String9", "VarTodayDate", "AssetGrp",
          "String41:2", "String43", "String28", "String32", "String38", "String44", "String45", "String41",
          "VarCoName:2", "String52", "VarClosingDate", "String29", "String33", "String39", "String40",
          "String47", "String38:3", "String38:2", "String27", "String5", "MainStartType", "String7",
          "MainEndType", "ASS:Type:2", "TYP:Description", "ASS:Category:2", "CAT:Description", "ASS:AssetNo",
          "ASS:Description", "ASS:DepRate", "VarPurDate", "ASS:CostCtr", "ASS:Category", "ASS:Type",
          "ASS:Quantity", "FRXPurPrice", "FRXDepMth", "FRXDepYtd", "FRXDepPrior", "ASS:DepMtd",
          "NetBookValue", "ASS:FRSGroup", "TotMonths", "FRXPurPrice:2", "String52:2", "FRXDepPrior:2",
          "ASS:AssetNo:4", "FRXDepYtd:2", "NetBookValue:4", "FRXDepMth:2", "String64", "String64:2",
          "FRXPurPrice:3", "FRXDepPrior:3", "ASS:AssetNo:3", "FRXDepYtd:3", "NetBookValue:3", "FRXDepMth:3",
          "String53", "FRXDepMth:4", "String46", "FRXPurPrice:4", "FRXDepPrior:4", "FRXDepYtd:4",
          "NetBookValue:2", "String50", "String49", "ASS:AssetNo:2", "ReportPageNumber"}},
    };
    return table;
}

// The members listed as another's with names replaced: the listed member,
// then each name and the one that takes its place.
struct Derived {
    const char *procedure, *from;
    std::vector<std::pair<const char*, const char*>> replaced;
};
const std::vector<Derived>& derived() {
    using R = std::vector<std::pair<const char*, const char*>>;
    const R branch = {{"MainStartLoc", "MainStartBra"}, {"MainEndLoc", "MainEndBra"}};
    const R category = {{"MainStartLoc", "MainStartCat"}, {"MainEndLoc", "MainEndCat"}};
    const R cost = {{"MainStartLoc", "MainStartCos"}, {"MainEndLoc", "MainEndCos"}};
    const R index = {{"MainStartLoc", "MainStartInd"}, {"MainEndLoc", "MainEndInd"}};
    const R subObject = {{"MainStartLoc", "MainStartSub"}, {"MainEndLoc", "MainEndSub"}};
    static const std::vector<Derived> table = {
        {"SumDepnScheBranchOCRpt", "SumDepnScheLocOCRpt", branch},
        {"SumDepnScheCatOCRpt", "SumDepnScheLocOCRpt", category},
        {"SumDepnScheCostOCRpt", "SumDepnScheLocOCRpt", cost},
        {"SumDepnScheIndexOCRpt", "SumDepnScheLocOCRpt", index},
        {"SumDepnScheSubObjOCRpt", "SumDepnScheLocOCRpt", subObject},
        {"SumDepnScheCatOCRptGrp", "SumDepnScheLocOCRptGrp", category},
        {"SumDepnScheCostOCRptGrp", "SumDepnScheLocOCRptGrp", cost},
        {"SumDepnScheIndexOCRptGrp", "SumDepnScheLocOCRptGrp", index},
        {"SumDepnScheSubObjOCRptGrp", "SumDepnScheLocOCRptGrp", subObject},
        {"DetDepnScheLocOCRpt", "DetDepnScheIndexOCRpt",
         {{"MainStartInd", "MainStartLoc"}, {"MainEndInd", "MainEndLoc"}, {"ASS:IndexCode", "ASS:Location:2"},
          {"String60", "LOC:Desctription"}}},
        {"DetDepnScheSubObjOCRpt", "DetDepnScheIndexOCRpt",
         {{"MainStartInd", "MainStartSub"}, {"MainEndInd", "MainEndSub"}, {"ASS:IndexCode", "ASS:SubObject"}}},
        {"DetDepnScheLocOCRptGrp", "DetDepnScheIndexOCRptGrp",
         {{"MainStartInd", "MainStartLoc"}, {"MainEndInd", "MainEndLoc"}, {"ASS:IndexCode", "ASS:Location:2"},
          {"String60", "LOC:Desctription"}}},
        {"DetDepnScheSubObjOCRptGrp", "DetDepnScheIndexOCRptGrp",
         {{"MainStartInd", "MainStartSub"}, {"MainEndInd", "MainEndSub"}, {"ASS:IndexCode", "ASS:SubObject"}}},
    };
    return table;
}

// The names of a grouped summary's group line, listed under the location
// members' names: its code cell and its description cell ("" none); by
// type the category line.
struct GroupLine {
    Tab tab;
    const char *code, *description;
};
constexpr GroupLine kGroupLines[] = {
    {Tab::Location, "ASS:Location", "LOC:Desctription"}, {Tab::Branch, "ASS:Branch", "BRA:Desc"},
    {Tab::Category, "ASS:Category", "CAT:Description"},  {Tab::CostCenter, "ASS:CostCtr", "COS:Description"},
    {Tab::IndexCode, "ASS:IndexCode", ""},               {Tab::SubObject, "ASS:SubObject", ""},
    {Tab::Type, "ASS:Category", "CAT:Description"},
};

const Names& listOf(const std::string& procedure) {
    for (const auto& [name, names] : listed())
        if (name == procedure) return names;
    static const Names none;
    return none;
}

// The names a member's XML bears: its list, without the line of the asset
// that a grouped summary never prints.
Names elementsOf(const ScheduleMember& m) {
    Names names = listOf(m.procedure);
    for (const Derived& d : derived()) {
        if (d.procedure != m.procedure) continue;
        names.clear();
        for (std::string n : listOf(d.from)) {
            for (const auto& [from, to] : d.replaced)
                if (n == from) n = to;
            names.push_back(n);
        }
    }
    if (m.kind == Kind::Summary && m.order->tab != Tab::AssetNo) {
        std::erase_if(names, [](const std::string& n) {
            return n == "ASS:AssetNo" || n == "FRXPurPrice" || n == "FRXDepYtd" || n == "FRXDepPrior" ||
                   n == "NetBookValue";
        });
        for (const GroupLine& g : kGroupLines)
            if (g.tab == m.order->tab)
                for (std::string& n : names)
                    n = n == "ASS:Location" ? g.code : n == "LOC:Desctription" ? g.description : n;
        std::erase(names, "");
    }
    return names;
}

TEST_F(DepnScheduleTest, EveryOriginalCurrencyScheduleNamesItsElementsAsItsDescriptionListsThem) {
    // The other eight detailed ones are described with the chosen-currency
    // detailed schedules.
    int checked = 0;
    for (const ScheduleMember& m : schedules()) {
        const Names want = elementsOf(m);
        if (!m.original || want.empty()) continue;
        SCOPED_TRACE(m.procedure);
        globals().AssetGrp = m.oneGroup ? "N" : "A";
        run(m.procedure);
        ASSERT_TRUE(previewer->pages);
        EXPECT_EQ(common::test::elementNameDifferences(common::test::xmlElements(*previewer->pages), want), Names{});
        ++checked;
    }
    EXPECT_EQ(checked, 24);
}

// The detailed schedules in the chosen currency: the controls of the page by
// type, in control order, and of the others the labels that the page by
// type has not.
const Names kDetailedByType = {
    "String5:3", "String5:2", "String4", "String9", "VarTodayDate", "GloForexRate1", "String41:2",
    "String43", "String28", "String32", "String38", "String44", "String45", "GloForexCode", "String41",
    "VarCoName:2", "String52", "VarClosingDate", "String29", "String33", "String39", "String40",
    "String47", "String38:3", "String38:2", "String27", "String5", "MainStartType", "String7",
    "MainEndType", "ASS:Type:2", "TYP:Description", "ASS:Category:2", "CAT:Description", "ASS:AssetNo",
    "ASS:Description", "ASS:DepRate", "VarPurDate", "ASS:CostCtr", "ASS:Category", "ASS:Type",
    "ASS:Quantity", "FRXPurPrice", "FRXDepMth", "FRXDepYtd:4", "FRXDepPrior", "ASS:DepMtd",
    "NetBookValue", "ASS:FRSGroup", "TotMonths", "FRXPurPrice:2", "String52:2", "FRXDepPrior:2",
    "ASS:AssetNo:4", "FRXDepYtd", "NetBookValue:4", "FRXDepMth:2", "String64", "String64:2",
    "FRXPurPrice:3", "FRXDepPrior:3", "ASS:AssetNo:3", "FRXDepYtd:2", "NetBookValue:3", "FRXDepMth:3",
    "String53", "FRXDepMth:4", "String46", "FRXPurPrice:4", "FRXDepPrior:4", "FRXDepYtd:3",
    "NetBookValue:2", "String50", "String49", "ASS:AssetNo:2", "ReportPageNumber"};
const std::vector<std::pair<std::string, Names>>& detailedOthers() {
    static const std::vector<std::pair<std::string, Names>> table = {
        {"DetDepnScheCatRpt", {"MainStartCat", "MainEndCat", "String64:3", "String66"}},
        {"DetDepnScheBranchRpt", {"MainStartBra", "MainEndBra", "ASS:Branch", "BRA:Desc", "String64:3", "String66"}},
        {"DetDepnScheLocRpt", {"MainStartLoc", "MainEndLoc", "ASS:Location:2", "LOC:Desctription", "String64:3", "String66"}},
        {"DetDepnScheAssetNoRptGrp", {"AssetGrp", "String5:4", "MainStartNo", "MainEndNo"}},
        {"DetDepnScheTypeRptGrp", {"AssetGrp", "String5:4"}},
        {"DetDepnScheCatRptGrp", {"AssetGrp", "String5:4", "MainStartCat", "MainEndCat", "String64:3", "String66"}},
        {"DetDepnScheBranchRptGrp", {"AssetGrp", "String5:4", "MainStartBra", "MainEndBra", "ASS:Branch", "BRA:Desc", "String64:3", "String66"}},
        {"DetDepnScheLocRptGrp", {"AssetGrp", "String5:4", "MainStartLoc", "MainEndLoc", "ASS:Location:2", "LOC:Desctription", "String64:3", "String66"}},
        {"DetDepnScheCostRptGrp", {"AssetGrp", "String5:4", "MainStartCos", "MainEndCos", "ASS:CostCtr:2", "COS:Description", "String64:3", "String66"}},
        {"DetDepnScheIndexRptGrp", {"AssetGrp", "String5:4", "MainStartInd", "MainEndInd", "ASS:IndexCode", "String60", "String64:3", "String66"}},
        {"DetDepnScheSubObjRptGrp", {"AssetGrp", "String5:4", "MainStartSub", "MainEndSub", "ASS:SubObject", "String60", "String64:3", "String66"}},
    };
    return table;
}

TEST_F(DepnScheduleTest, EveryListedDetailedScheduleNamesItsElementsFromThePageByTypeAndItsOwn) {
    const std::vector<std::pair<std::string, Names>> cases = [] {
        std::vector<std::pair<std::string, Names>> all = {{"DetDepnScheTypeRpt", {}}};
        all.insert(all.end(), detailedOthers().begin(), detailedOthers().end());
        return all;
    }();
    for (const auto& [procedure, own] : cases) {
        SCOPED_TRACE(procedure);
        globals().AssetGrp = procedure.ends_with("Grp") ? "N" : "A";
        run(procedure);
        ASSERT_TRUE(previewer->pages);
        const auto got = common::test::xmlElements(*previewer->pages);
        std::vector<std::string> differences = common::test::elementNameDifferences(got, kDetailedByType + own);
        // The page by type is listed whole; the others may lack some of
        // its names, never their own.
        if (procedure != "DetDepnScheTypeRpt")
            std::erase_if(differences, [&](const std::string& d) {
                return d.starts_with("missing ") && std::none_of(own.begin(), own.end(), [&](const std::string& n) {
                           return "missing " + report::xmlElementName(n) == d;
                       });
            });
        EXPECT_EQ(differences, Names{});
    }
}

}  // namespace
}  // namespace qm::depnschedule::test
