// The schedules' XML against the names, the captions and, where they are
// numbered, the order their descriptions give each member's controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "qm/common/test/xmlelements.h"
#include "schedulefixture.h"

namespace qm::depnschedule::test {
namespace {

using Names = std::vector<std::string>;

// The left operand comes in by value, so the caller's list stays as it was and the result is a new
// one. Nothing is sorted and duplicates stay, so the right operand's names stand after the left's.
// The detailed test below uses it to add a member's own names to those of the page by type.
Names operator+(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The members whose controls the description lists one by one, each name
// in control order.
const std::vector<std::pair<std::string, Names>>& listed() {
    // A static local is built at the first call and lives until the program ends, so the
    // references that listOf() hands out into it stay valid. The eleven lists are in control
    // order, and that order is part of what is tested: the test at the end compares with order on,
    // so moving a name here changes the expectation.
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
    // Both are procedure names. "from" must be an entry of listed(), because elementsOf() looks it
    // up there and not among the derived members, so one derived member cannot be built on
    // another. An unknown name gives an empty list, which drops the member from the last test and
    // breaks its count of 24.
    const char *procedure, *from;
    // Pairs of old and new name, applied one after the other to the same string. A new name that
    // equals the old name of a later pair would be replaced again; no pairs below chain in this
    // way. Names are compared whole, so "FRXDepYtd" does not touch "FRXDepYtd:2".
    std::vector<std::pair<const char*, const char*>> replaced;
};
// The thirteen members here and the eleven in listed() make up the 24 that the last test expects.
// A member belongs in one of the two tables; if it were in both, elementsOf() would throw its
// listed names away and use the derived ones.
const std::vector<Derived>& derived() {
    using R = std::vector<std::pair<const char*, const char*>>;
    // Used for the branch summary over all groups alone. Its one-group member has a list of its
    // own in listed(), because there "AssetGrp" and "String5:2" come after the range and not
    // before the print date as in the location member, and replacing names cannot move them.
    const R branch = {{"MainStartLoc", "MainStartBra"}, {"MainEndLoc", "MainEndBra"}};
    // In the range names only the ending differs between these orders: "MainStartLoc" becomes
    // "MainStartCat" at the same position. The code and description cells are not replaced here,
    // since elementsOf() exchanges them for the summaries through kGroupLines.
    const R category = {{"MainStartLoc", "MainStartCat"}, {"MainEndLoc", "MainEndCat"}};
    // Serves both the member over all groups and the one-group member; the two start from
    // different location lists, but the range names to be replaced are the same in both.
    const R cost = {{"MainStartLoc", "MainStartCos"}, {"MainEndLoc", "MainEndCos"}};
    // The opposite direction of the replacement in the detailed rows below, where the index code
    // member is the listed one and the location member is derived from it.
    const R index = {{"MainStartLoc", "MainStartInd"}, {"MainEndLoc", "MainEndInd"}};
    // Like the index code, the sub object has no description cell in a summary. That is not said
    // here but by the empty description in kGroupLines.
    const R subObject = {{"MainStartLoc", "MainStartSub"}, {"MainEndLoc", "MainEndSub"}};
    // The replacement lists above are copied into the table when it is first built, so the entries
    // do not depend on the locals that go out of scope at the return.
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
    // The key that elementsOf() matches with the member's order. There is no row for Tab::AssetNo,
    // since the summaries by asset number keep their asset line and never reach the lookup.
    Tab tab;
    // An empty description means that the cell does not exist: the name is first turned into an
    // empty string and then erased from the list.
    const char *code, *description;
};
// The location row replaces each name by itself, so that order needs no special case. The type row
// equals the category row because the line a type summary prints per group is that of the category
// within the type.
constexpr GroupLine kGroupLines[] = {
    {Tab::Location, "ASS:Location", "LOC:Desctription"}, {Tab::Branch, "ASS:Branch", "BRA:Desc"},
    {Tab::Category, "ASS:Category", "CAT:Description"},  {Tab::CostCenter, "ASS:CostCtr", "COS:Description"},
    {Tab::IndexCode, "ASS:IndexCode", ""},               {Tab::SubObject, "ASS:SubObject", ""},
    {Tab::Type, "ASS:Category", "CAT:Description"},
};

// Gives a reference into the static table, so a caller that wants to change names must copy them
// first, as elementsOf() does. An empty result means that the procedure is not listed, which is
// not an error here.
const Names& listOf(const std::string& procedure) {
    for (const auto& [name, names] : listed())
        if (name == procedure) return names;
    // Static because the function returns a reference; a plain local would be gone by the time the
    // caller reads it.
    static const Names none;
    return none;
}

// The names a member's XML bears: its list, without the line of the asset
// that a grouped summary never prints.
Names elementsOf(const ScheduleMember& m) {
    // A copy, since the names are changed below. For a derived or unlisted member it is empty at
    // this point; an unlisted one stays empty to the end, and the last test takes that as the sign
    // to leave the member out.
    Names names = listOf(m.procedure);
    for (const Derived& d : derived()) {
        // The left side is a C string and the right side a string object, so this compares the
        // text and not the addresses.
        if (d.procedure != m.procedure) continue;
        // The derived list takes the place of whatever was found directly; without this a member
        // standing in both tables would get its names twice.
        names.clear();
        // Each name is taken by value so that the replacements change the copy and not the shared
        // list, which other derived members still read.
        for (std::string n : listOf(d.from)) {
            for (const auto& [from, to] : d.replaced)
                if (n == from) n = to;
            // Appended whether replaced or not, so a derived list has the length and order of its
            // source. "MainStartInd" of the detailed index member, for example, turns up as
            // "MainStartLoc" at the same position in the location member.
            names.push_back(n);
        }
    }
    // The summaries by asset number print a line for each asset and so keep these names. For the
    // other summaries the asset line goes and the group line is renamed to the member's own order;
    // detailed members pass through untouched.
    if (m.kind == Kind::Summary && m.order->tab != Tab::AssetNo) {
        // Only the bare names go; "FRXPurPrice:2" and its like are the totals and stay.
        // "FRXDepMth" is deliberately not among them: in these layouts the bare name is the group
        // footer's figure for the month. The location list over all groups shrinks from 40 names
        // to 35.
        std::erase_if(names, [](const std::string& n) {
            return n == "ASS:AssetNo" || n == "FRXPurPrice" || n == "FRXDepYtd" || n == "FRXDepPrior" ||
                   n == "NetBookValue";
        });
        // Turns the location names into those of the member's order. This has to come after the
        // erasing and before the empty names are removed. By branch, "ASS:Location" becomes
        // "ASS:Branch" and "LOC:Desctription" becomes "BRA:Desc", each keeping its place in the
        // order.
        for (const GroupLine& g : kGroupLines)
            if (g.tab == m.order->tab)
                for (std::string& n : names)
                    n = n == "ASS:Location" ? g.code : n == "LOC:Desctription" ? g.description : n;
        // Drops the description cell of the orders that have none. For the index code over all
        // groups the 35 names left above become 34. For an order with a description nothing is
        // empty and nothing is removed.
        std::erase(names, "");
    }
    return names;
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
// Each entry holds only what the member adds to kDetailedByType; names of the page by type that
// the member lacks are not recorded, and the test tolerates their absence. The one-group members
// all add "AssetGrp" and "String5:4", and those by type and asset number add no "String64:3" and
// "String66".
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

// Runs each member, reads the element names of its preview pages and compares them with the page
// by type plus the member's own names. Order plays no part here; the two tests of the numbered
// controls further down check it for the members in the chosen currency.
TEST_F(DepnScheduleTest, EveryListedDetailedScheduleNamesItsElementsFromThePageByTypeAndItsOwn) {
    // The page by type goes first with no names of its own, so it is held to kDetailedByType
    // alone. With the eleven others this makes twelve runs.
    const std::vector<std::pair<std::string, Names>> cases = [] {
        std::vector<std::pair<std::string, Names>> all = {{"DetDepnScheTypeRpt", {}}};
        all.insert(all.end(), detailedOthers().begin(), detailedOthers().end());
        return all;
    }();
    // One test covers all members. A failed EXPECT lets the loop go on to the next member, while
    // the ASSERT inside ends the test at once.
    for (const auto& [procedure, own] : cases) {
        SCOPED_TRACE(procedure);
        // The asset group is shared state that the schedule reads, so it has to be set before each
        // run; a value left by the previous member would otherwise carry over. Procedures whose
        // name ends in "Grp" get the group "N", the others "A".
        globals().AssetGrp = procedure.ends_with("Grp") ? "N" : "A";
        run(procedure);
        // The next line dereferences the pages, so a run that produced none must stop here.
        ASSERT_TRUE(previewer->pages);
        const auto got = common::test::xmlElements(*previewer->pages);
        // The result is a list of texts, one per difference, and those for an expected name that
        // is absent begin with "missing ". The filter below relies on that wording.
        std::vector<std::string> differences = common::test::elementNameDifferences(got, kDetailedByType + own);
        // The page by type is listed whole; the others may lack some of
        // its names, never their own.
        if (procedure != "DetDepnScheTypeRpt")
            std::erase_if(differences, [&](const std::string& d) {
                // True, and so erased, for a missing name that is not one of the member's own. By
                // category, a missing "MainStartType" is forgiven because that page has
                // "MainStartCat" instead, while a missing "MainStartCat" stays and fails the test.
                // The names go through xmlElementName() first because the messages carry the
                // element's name as written in the XML. Differences of another kind are never
                // erased.
                return d.starts_with("missing ") && std::none_of(own.begin(), own.end(), [&](const std::string& n) {
                           return "missing " + report::xmlElementName(n) == d;
                       });
            });
        // Compared with an empty list, and not by its size, so that a failure prints the
        // differences left over.
        EXPECT_EQ(differences, Names{});
    }
}

// ---- The families whose descriptions number their controls or list them
// band by band: each list is written as the description gives it, and the
// XML's first element of each name is compared with it, captions by their
// words, in the order of the control numbers where the description numbers
// them.

using common::test::ElementList;
using common::test::ExpectedElement;
using common::test::joined;

// What a member puts in its lists' places ("{title}", "{from}", ...): the
// label (none: the member has no such control) and the caption, if any.
struct Put {
    // The place is written with its braces, just as in the lists. An empty label takes the control
    // out of the list, which is how the index code and the sub object lose their description cell.
    std::string place, label;
    // Left null, the caption written in the list itself stands; given, it takes precedence over
    // the list's.
    const char* text = nullptr;
};
using Puts = std::vector<Put>;

// Resolves the places of a list for one member and keeps the order of the rest. The input is not
// changed, so the constant lists can be used again for the next member.
ElementList put(const ElementList& list, const Puts& puts) {
    ElementList out;
    for (const ExpectedElement& e : list) {
        // An ordinary label passes through with its caption. Only a label that begins with a brace
        // is looked up, and then as a whole.
        if (!e.label.starts_with("{")) {
            out.push_back(e);
            continue;
        }
        // The first entry for a place wins, so adding a second one for the same place to the end
        // of the list has no effect.
        const auto p = std::find_if(puts.begin(), puts.end(), [&](const Put& q) { return q.place == e.label; });
        // A place without an entry is left out in the same way as one with an empty label. A
        // misspelt place therefore shortens the expected list silently and does not fail here.
        // With {"{title}", "String4", o.title} the control "String4" is expected with the order's
        // title as its text.
        if (p != puts.end() && !p->label.empty()) out.push_back({p->label, p->text ? p->text : e.text});
    }
    return out;
}

// A control of a numbered band: its label or place, its caption, and its
// number over all groups and over one group (0: not in that variant).
struct Numbered {
    // The same label can stand in two rows of a band when its meaning depends on the variant. In
    // the summary heading "String5:3" is " @ " with the numbers 13 and 0, and "Currency :" with 0
    // and 22, so each variant sees just one of them.
    const char* label;
    // Null means that no caption is given for the control, as with the data fields.
    const char* text;
    // Only their order within a band matters, so gaps are harmless. In the summary bands below the
    // heading, the number over one group is 2 higher than the number over all groups.
    int all, one;
};

// A band's controls in the order of their numbers in the variant.
ElementList inNumberOrder(std::vector<Numbered> rows, bool oneGroup, const Puts& puts) {
    // Picks the variant's number, so that the erasing and the sorting below are sure to use the
    // same one.
    const auto no = [&](const Numbered& r) { return oneGroup ? r.one : r.all; };
    // Has to come before the sorting: the zeros would otherwise move to the front as if they were
    // the first controls. The rows are the function's own copy, so the table itself keeps them.
    std::erase_if(rows, [&](const Numbered& r) { return no(r) == 0; });
    // Stable, so rows with equal numbers would keep the order in which the table has them.
    std::stable_sort(rows.begin(), rows.end(), [&](const Numbered& x, const Numbered& y) { return no(x) < no(y); });
    ElementList out;
    for (const Numbered& r : rows) out.push_back({r.label, r.text});
    // The places are filled last because sorting needs the numbers, which the finished elements no
    // longer carry.
    return put(out, puts);
}

// The link between the tables and the check: a procedure to run and the elements its XML should
// hold, with all places already resolved.
struct ListedMember {
    std::string procedure;
    ElementList list;
};

// The tests derived from it only build lists; running the schedules, choosing the asset group and
// comparing are done here in one place.
class DepnScheduleListTest : public DepnScheduleTest {
protected:
    // Saves each member's XML (a one-group member for the group of most
    // assets) and compares it with the member's list.
    void expectEachWritesItsList(const std::vector<ListedMember>& members, bool ordered) {
        // "ordered" tells whether the sequence counts too. It is false for the members whose
        // description gives no control numbers.
        for (const ListedMember& m : members) {
            SCOPED_TRACE(m.procedure);
            // Must be set before the member is saved, for the same reason as in the test above:
            // the value stays from one member to the next.
            globals().AssetGrp = m.procedure.ends_with("Grp") ? "N" : "A";
            const std::filesystem::path xml = savedAsXml(m.procedure);
            // An ASSERT leaves only this function and not the calling test, and the remaining
            // members are then not checked. Both need no extra care as long as the call is the
            // test's last statement.
            ASSERT_FALSE(xml.empty());
            // Mismatches come back as texts, so a failure shows what differs, and the next member
            // is still compared.
            EXPECT_EQ(common::test::elementListMismatches(xml, m.list, ordered), Names{});
        }
    }
};

// The summaries in the chosen currency, by their control numbers over all
// groups and over one group. The page heading of the layouts with group
// breaks, and its column headings:
const std::vector<Numbered> kSummaryHeading = {
    {"VarCoName:2", nullptr, 1, 1},     {"{title}", nullptr, 2, 2},
    {"VarClosingDate", nullptr, 3, 3},  {"String46", "Report As At :", 4, 4},
    {"String9", "Date Printed :", 5, 5}, {"VarTodayDate", nullptr, 6, 6},
    {"String5", "Print From :", 7, 7},  {"{from}", nullptr, 8, 8},
    {"String7", "to ", 9, 9},           {"{to}", nullptr, 10, 10},
    {"AssetGrp", nullptr, 0, 12},       {"String5:2", "Asset Group :", 0, 13},
    {"GloForexRate1", nullptr, 12, 19}, {"String5:3", " @ ", 13, 0},
    {"String5:4", " @ ", 0, 20},        {"GloForexCode", nullptr, 14, 21},
    {"String5:2", "Currency :", 15, 0}, {"String5:3", "Currency :", 0, 22},
    {"String27", "Code", 23, 25},       {"String28", "Description", 18, 16},
    {"String29", "Type", 22, 24},       {"String41", "Cost", 16, 14},
    {"String47", "CurrMthDepn", 21, 23}, {"String43", "YtdDepn", 17, 15},
    {"String44", "PriorYrDepn", 19, 17}, {"String45", "NetBookValue", 20, 18},
};
// The group layouts: the group footer, the grand total, the page footer.
const std::vector<Numbered> kSummaryGroupFooter = {
    {"{code}", nullptr, 31, 33},        {"{description}", nullptr, 32, 34}, {"ASS:Type:3", nullptr, 38, 40},
    {"FRXPurPrice:2", nullptr, 33, 35}, {"FRXDepMth", nullptr, 37, 39},     {"FRXDepYtd:2", nullptr, 35, 37},
    {"FRXDepPrior:2", nullptr, 34, 36}, {"NetBookValue:2", nullptr, 36, 38},
};
// The rows are written in reading order and not by number. Sorted, the month's total "FRXDepMth:2"
// with 40 comes before the caption "String38" with 41, and the page number with 47 comes last.
const std::vector<Numbered> kSummaryGroupGrandTotal = {
    {"String38", "Grand Total As At:", 41, 43}, {"FRXPurPrice:3", nullptr, 42, 44}, {"FRXDepMth:2", nullptr, 40, 42},
    {"FRXDepYtd:3", nullptr, 43, 45},           {"FRXDepPrior:3", nullptr, 44, 46}, {"NetBookValue:4", nullptr, 45, 47},
    {"ReportPageNumber", nullptr, 47, 49},
};
// The type layouts: the type header, the category footer, the type
// footer, the grand total and the page footer.
const std::vector<Numbered> kSummaryTypeHeader = {{"ASS:Type:2", nullptr, 24, 26}, {"TYP:Description", nullptr, 25, 27}};
// The category cells are named outright and not by place, since only the type layout has this
// band. Its numbers start at 33 over all groups, two later than the footer of the group layouts,
// because the type header comes before it.
const std::vector<Numbered> kSummaryCategoryFooter = {
    {"ASS:Category", nullptr, 33, 35},  {"CAT:Description", nullptr, 34, 36}, {"FRXPurPrice:2", nullptr, 35, 37},
    {"FRXDepPrior:2", nullptr, 36, 38}, {"FRXDepYtd:2", nullptr, 37, 39},     {"NetBookValue:2", nullptr, 38, 40},
    {"FRXDepMth", nullptr, 39, 41},     {"ASS:Type:3", nullptr, 40, 42},
};
// The type's own sums take the suffix above the category's: ":3" for the cost where the category
// has ":2". The caption stands first here but has the highest number, 47, so it is expected after
// the sums.
const std::vector<Numbered> kSummaryTypeFooter = {
    {"String53", "Sub-Total", 47, 49},  {"FRXPurPrice:3", nullptr, 41, 43}, {"FRXDepMth:2", nullptr, 46, 48},
    {"FRXDepYtd:3", nullptr, 43, 45},   {"FRXDepPrior:3", nullptr, 42, 44}, {"NetBookValue:3", nullptr, 44, 46},
};
// One level deeper than in the group layouts, so the totals go up to ":4". "NetBookValue:4" has
// that suffix in both layouts.
const std::vector<Numbered> kSummaryTypeGrandTotal = {
    {"String38", "Grand Total As At:", 50, 52}, {"FRXPurPrice:4", nullptr, 51, 53}, {"FRXDepMth:3", nullptr, 49, 51},
    {"FRXDepYtd:4", nullptr, 52, 54},           {"FRXDepPrior:4", nullptr, 53, 55}, {"NetBookValue:4", nullptr, 54, 56},
    {"ReportPageNumber", nullptr, 56, 58},
};
// The asset-number layouts: the page heading with its two rows of
// headings, the asset entry, the grand total and the page footer.
const std::vector<Numbered> kSummaryAssetNoHeading = {
    {"{title}", nullptr, 1, 1},            {"String51", "Report As At :", 2, 2},
    {"VarClosingDate", nullptr, 3, 3},     {"String9", "Date Printed :", 4, 4},
    {"VarTodayDate", nullptr, 5, 5},       {"AssetGrp", nullptr, 0, 13},
    {"String5:4", "Asset Group :", 0, 14}, {"GloForexRate1", nullptr, 14, 16},
    {"String5:3", " @ ", 15, 17},          {"GloForexCode", nullptr, 16, 18},
    {"String5:2", "Currency :", 17, 19},   {"VarCoName:2", nullptr, 22, 24},
    {"String5", "Print From :", 27, 29},   {"MainStartNo", nullptr, 28, 30},
    {"String7", "to ", 29, 31},            {"MainEndNo", nullptr, 30, 32},
    {"String27", "Asset #", 26, 28},       {"String28", "Description /", 9, 9},
    {"String40", "Rate%", 24, 26},         {"String47", "Mtd", 25, 27},
    {"String38", "Qty", 10, 10},           {"String47:2", "Cost", 7, 7},
    {"String39:3", "PurDate /", 19, 21},   {"String39:2", "CurrMthDepn", 21, 23},
    {"String39:5", "AssetGrp /", 18, 20},  {"String43", "YtdDepn", 8, 8},
    {"String44", "PriorYrDepn", 11, 11},   {"String45", "NetBookValue", 12, 12},
};
// The line that the other summaries do not print. Its bare names are the reason why the totals by
// asset number begin at ":2".
const std::vector<Numbered> kSummaryAssetEntry = {
    {"ASS:AssetNo", nullptr, 31, 33}, {"ASS:Description", nullptr, 32, 34}, {"ASS:DepRate", nullptr, 33, 35},
    {"ASS:DepMtd", nullptr, 36, 38},  {"ASS:Quantity", nullptr, 37, 39},    {"VarPurDate", nullptr, 34, 36},
    {"ASS:FRSGroup", nullptr, 35, 37}, {"FRXPurPrice", nullptr, 38, 40},    {"FRXDepMth", nullptr, 42, 44},
    {"FRXDepYtd", nullptr, 39, 41},   {"FRXDepPrior", nullptr, 40, 42},     {"NetBookValue", nullptr, 41, 43},
};
// "ASS:AssetNo:2" and "String42" stand together as the count and its word. They have the numbers
// 49 and 50 over all groups, so they come between the prior years' depreciation and the net book
// value.
const std::vector<Numbered> kSummaryAssetNoGrandTotal = {
    {"String46", "Grand Total :", 44, 46}, {"ASS:AssetNo:2", nullptr, 49, 51}, {"String42", "records", 50, 52},
    {"FRXPurPrice:2", nullptr, 45, 47},    {"FRXDepMth:2", nullptr, 46, 48},   {"FRXDepYtd:2", nullptr, 47, 49},
    {"FRXDepPrior:2", nullptr, 48, 50},    {"NetBookValue:2", nullptr, 51, 53}, {"ReportPageNumber", nullptr, 53, 55},
};

// Each order's members: its word in the procedure names, its shape, title,
// range and footer code and description ("" none).
enum class Shape { Group, Type, AssetNo };
// One row yields two members, over all groups and over one group, with the same title and range;
// the variants differ only in the numbers of the controls.
struct SummaryOrder {
    const char* word;
    // Decides which bands are joined, and so must agree with the layout the procedure prints.
    Shape shape;
    // The title goes into "String4" as its caption; the others are labels. An empty description
    // leaves the cell out of the group footer, as for the index code and the sub object.
    const char *title, *from, *to, *code, *description;
};
// The words are those in the procedure names, such as "SubObj" and "Cat", and not those of the
// titles. A wrong word would ask for a procedure of another name.
constexpr SummaryOrder kSummaryOrders[] = {
    {"Loc", Shape::Group, "Summary Depreciation Schedule By Location", "MainStartLoc", "MainEndLoc", "ASS:Location",
     "LOC:Desctription"},
    {"Cost", Shape::Group, "Summary Depreciation Schedule By Cost Center", "MainStartCos", "MainEndCos", "ASS:CostCtr",
     "COS:Description"},
    {"Index", Shape::Group, "Summary Depreciation Schedule By Index Code", "MainStartInd", "MainEndInd", "ASS:IndexCode", ""},
    {"SubObj", Shape::Group, "Summary Depreciation Schedule By Sub Object", "MainStartSub", "MainEndSub", "ASS:SubObject", ""},
    {"AssetNo", Shape::AssetNo, "Summary Depreciation Schedule By Asset No", "MainStartNo", "MainEndNo", "", ""},
    {"Type", Shape::Type, "Summary Depreciation Schedule By Type", "MainStartType", "MainEndType", "ASS:Category",
     "CAT:Description"},
    {"Cat", Shape::Group, "Summary Depreciation Schedule By Category", "MainStartCat", "MainEndCat", "ASS:Category",
     "CAT:Description"},
    {"Branch", Shape::Group, "Summary Depreciation Schedule By Branch", "MainStartBra", "MainEndBra", "ASS:Branch",
     "BRA:Desc"},
};

// Builds the sixteen lists first and checks them together at the end. A list is made of bands,
// each sorted by itself; since the numbers rise from one band to the next, the joined list is in
// number order as a whole. In the group layouts over all groups the heading ends at 23, the footer
// has 31 to 38 and the totals 40 to 47.
TEST_F(DepnScheduleListTest, EverySummaryInTheChosenCurrencyWritesItsControlsInTheOrderOfTheirNumbers) {
    std::vector<ListedMember> members;
    for (const SummaryOrder& o : kSummaryOrders)
        for (bool one : {false, true}) {
            // The range labels have no caption because they show data. Entries for places that a
            // layout does not use are simply never looked up.
            const Puts puts = {{"{title}", "String4", o.title}, {"{from}", o.from}, {"{to}", o.to},
                               {"{code}", o.code},              {"{description}", o.description}};
            // Holds the variant and the entries by reference and must not outlive this round of
            // the loop.
            auto band = [&](const std::vector<Numbered>& rows) { return inNumberOrder(rows, one, puts); };
            ElementList list;
            // There is no default, so a new shape without a case would leave the list empty.
            switch (o.shape) {
                case Shape::Group:
                    // The order of the bands is the order in the XML: the first group footer is
                    // written before the grand total.
                    list = joined({band(kSummaryHeading), band(kSummaryGroupFooter), band(kSummaryGroupGrandTotal)});
                    break;
                case Shape::Type:
                    // The category is the inner group, so its footer comes before that of the
                    // type. The type header stands ahead of both.
                    list = joined({band(kSummaryHeading), band(kSummaryTypeHeader), band(kSummaryCategoryFooter),
                                   band(kSummaryTypeFooter), band(kSummaryTypeGrandTotal)});
                    break;
                case Shape::AssetNo:
                    // No group is broken here, so an asset entry stands where the others have
                    // their footers. The heading is a different one as well, with two rows of
                    // column headings.
                    list = joined({band(kSummaryAssetNoHeading), band(kSummaryAssetEntry), band(kSummaryAssetNoGrandTotal)});
                    break;
            }
            // Puts the procedure name together, for example "SumDepnScheLocRpt" over all groups
            // and "SumDepnScheLocRptGrp" over one group. The ending also decides which asset group
            // is set before the run.
            members.push_back({std::string("SumDepnSche") + o.word + "Rpt" + (one ? "Grp" : ""), list});
        }
    // Eight orders in two variants. The count guards against a row that is lost from the table,
    // which would otherwise just test less.
    ASSERT_EQ(members.size(), 16u);
    expectEachWritesItsList(members, true);
}

// The detailed schedules in the chosen currency: the page heading by its
// control numbers over all groups and over one group, the other bands'
// controls in the order of their numbers, which the members by asset
// number, cost centre, index code and sub object over all groups share.
const std::vector<Numbered> kDetailedHeading = {
    {"VarCoName:2", nullptr, 17, 19},      {"{title}", nullptr, 3, 3},
    {"String5", "Print From :", 28, 30},   {"{from}", nullptr, 29, 31},
    {"String7", "to ", 30, 32},            {"{to}", nullptr, 31, 33},
    {"String52", "Report As At :", 18, 20}, {"VarClosingDate", nullptr, 19, 21},
    {"String5:2", "Currency :", 2, 0},     {"String5:3", "Currency :", 0, 17},
    {"GloForexCode", nullptr, 15, 1},      {"String5:3", " @ ", 1, 0},
    {"String5:4", " @ ", 0, 16},           {"GloForexRate1", nullptr, 7, 15},
    {"String5:2", "Asset Group :", 0, 2},  {"AssetGrp", nullptr, 0, 7},
    {"String9", "Date Printed:", 4, 4},    {"VarTodayDate", nullptr, 5, 5},
    {"String27", "Asset #", 27, 29},       {"String28", "Description", 10, 10},
    {"String29", "Type", 20, 22},          {"String32", "Cat", 11, 11},
    {"String33", "CCtr", 21, 23},          {"String39", "PurDate", 22, 24},
    {"String40", "Rate%", 23, 25},         {"String47", "Mtd", 24, 26},
    {"String38", "Qty", 12, 12},           {"String38:2", "Grp", 26, 28},
    {"String38:3", "RLife(mths)", 25, 27}, {"String41", "Cost", 16, 18},
    {"String41:2", "CurrMthDepn", 8, 8},   {"String43", "YtdDepn", 9, 9},
    {"String44", "PriorYrDepn", 13, 13},   {"String45", "NetBookValue", 14, 14},
};
// Already in control order, so these lists are filled by put() and not sorted. Only the year to
// date needs a place, because the type member over all groups calls it "FRXDepYtd:4" and the
// others "FRXDepYtd".
const ElementList kDetailedLine = {
    {"ASS:AssetNo"}, {"ASS:Description"}, {"ASS:DepRate"}, {"VarPurDate"}, {"ASS:CostCtr"}, {"ASS:Category"},
    {"ASS:Type"},    {"ASS:Quantity"},    {"FRXPurPrice"}, {"FRXDepMth"},  {"{lineYtd}"},   {"FRXDepPrior"},
    {"ASS:DepMtd"},  {"NetBookValue"},    {"ASS:FRSGroup"}, {"TotMonths"},
};
// The sub-total of the innermost group. The caption changes with the order, and the net book value
// is ":4" by type but ":2" in the other grouped members, hence the places.
const ElementList kDetailedGroupFooter = {
    {"FRXPurPrice:2"}, {"{caption}"},  {"FRXDepPrior:2"}, {"ASS:AssetNo:4"},
    {"{groupYtd}"},    {"{groupNbv}"}, {"FRXDepMth:2"},   {"String64", "records"},
};
// Used by the type member alone as an expected band. withCaptions() reads it too, but only for the
// captions of "String64:2" and "String53"; the place in it has no caption and matches nothing
// there.
const ElementList kDetailedTypeFooter = {
    {"String64:2", "records"}, {"FRXPurPrice:3"}, {"FRXDepPrior:3"}, {"ASS:AssetNo:3"},
    {"{typeYtd}"},             {"NetBookValue:3"}, {"FRXDepMth:3"},  {"String53", "Sub-Total (Type)"},
};
// The grand totals of the members by type and by asset number, and of the
// others; each with the page footer.
const ElementList kDetailedGrandTotalA = {
    {"{totalMth}"},     {"String46", "Grand Total :"}, {"{totalCost}"},        {"{totalPrior}"},
    {"{totalYtd}"},     {"NetBookValue:2"},            {"String50", " "},      {"String49", "records"},
    {"ASS:AssetNo:2"},  {"ReportPageNumber"},
};
// Without places, so it is joined as it stands and does not go through put(). The members that use
// it have a single group level, whose sub-total takes ":2" and leaves ":3" to the totals.
const ElementList kDetailedGrandTotalB = {
    {"FRXDepMth:3"},   {"String64:3", "records"}, {"FRXPurPrice:3"},  {"FRXDepYtd:3"},       {"FRXDepPrior:3"},
    {"ASS:AssetNo:2"}, {"NetBookValue:4"},        {"String66", "Grand Total :"}, {"ReportPageNumber"},
};

// The detailed counterpart of SummaryOrder. It has no shape; the test tells the layouts apart by
// the word.
struct DetailedOrder {
    const char *word, *title, *from, *to;
    // Empty for the asset number. By type there are four, the type's code and description and then
    // the category's; the others have two.
    ElementList headers;  // the group headers' controls, outer first
    // Null for the asset number, whose layout has no sub-total, so the place is never looked up.
    // By type it is the category's caption; the type's own stands in kDetailedTypeFooter.
    const char* caption;  // of the innermost group's sub-total
};

// Only the heading is numbered separately for the two variants and gets sorted. The other bands
// have one order for both, and where the variants differ it is in the suffixes, which the entries
// below supply.
TEST_F(DepnScheduleListTest, EveryDetailedScheduleInTheChosenCurrencyWritesItsControlsInTheOrderOfTheirNumbers) {
    const DetailedOrder orders[] = {
        {"AssetNo", "Detailed Depreciation Schedule By Asset No", "MainStartNo", "MainEndNo", {}, nullptr},
        {"Type", "Detailed Depreciation Schedule By Type", "MainStartType", "MainEndType",
         {{"ASS:Type:2"}, {"TYP:Description"}, {"ASS:Category:2"}, {"CAT:Description"}}, "Sub-Total (Category)"},
        {"Cat", "Detailed Depreciation Schedule By Category", "MainStartCat", "MainEndCat",
         {{"ASS:Category:2"}, {"CAT:Description"}}, "Sub-Total (Category)"},
        {"Branch", "Detailed Depreciation Schedule By Branch", "MainStartBra", "MainEndBra",
         {{"ASS:Branch"}, {"BRA:Desc"}}, "Sub-Total (Branch)"},
        {"Loc", "Detailed Depreciation Schedule By Location", "MainStartLoc", "MainEndLoc",
         {{"ASS:Location:2"}, {"LOC:Desctription"}}, "Sub-Total (Location)"},
        {"Cost", "Detailed Depreciation Schedule By Cost Center", "MainStartCos", "MainEndCos",
         {{"ASS:CostCtr:2"}, {"COS:Description"}}, "Sub-Total (Cost Center)"},
        {"Index", "Detailed Depreciation Schedule By Index Code", "MainStartInd", "MainEndInd",
         {{"ASS:IndexCode"}, {"String60", "Index Code :"}}, "Sub-Total (Index Code)"},
        {"SubObj", "Detailed Depreciation Schedule By Sub Object", "MainStartSub", "MainEndSub",
         {{"ASS:SubObject"}, {"String60", "Sub Object :"}}, "Sub-Total (Sub Object)"},
    };
    std::vector<ListedMember> members;
    for (const DetailedOrder& o : orders)
        for (bool one : {false, true}) {
            // A string object, so that the comparisons below look at the text and not at the
            // addresses of two literals.
            const std::string word = o.word;
            Puts puts = {{"{title}", "String4", o.title}, {"{from}", o.from}, {"{to}", o.to},
                         {"{caption}", "String52:2", o.caption}};
            // Resolved before the entries for the line and the totals are added, which is fine
            // because the heading uses only the title and the range.
            ElementList list = inNumberOrder(kDetailedHeading, one, puts);
            if (word == "AssetNo") {
                // With no sub-totals, the sums of the grand total take the first suffix, ":2",
                // directly after the bare names of the line.
                puts.insert(puts.end(), {{"{lineYtd}", "FRXDepYtd"}, {"{totalMth}", "FRXDepMth:2"},
                                         {"{totalCost}", "FRXPurPrice:2"}, {"{totalPrior}", "FRXDepPrior:2"},
                                         {"{totalYtd}", "FRXDepYtd:2"}});
                // The group headers are empty for this order and there is no group footer, so the
                // line is followed at once by the grand total.
                list = joined({list, put(kDetailedLine, puts), put(kDetailedGrandTotalA, puts)});
            } else if (word == "Type") {
                // Over all groups the line's year to date takes ":4" and the
                // category's sub-total the bare name.
                puts.insert(puts.end(), {{"{lineYtd}", one ? "FRXDepYtd" : "FRXDepYtd:4"},
                                         {"{groupYtd}", one ? "FRXDepYtd:2" : "FRXDepYtd"},
                                         {"{groupNbv}", "NetBookValue:4"},
                                         {"{typeYtd}", one ? "FRXDepYtd:3" : "FRXDepYtd:2"},
                                         {"{totalMth}", "FRXDepMth:4"},
                                         {"{totalCost}", "FRXPurPrice:4"},
                                         {"{totalPrior}", "FRXDepPrior:4"},
                                         {"{totalYtd}", one ? "FRXDepYtd:4" : "FRXDepYtd:3"}});
                // Over one group the year to date counts up from line to total: bare, ":2", ":3",
                // ":4". Over all groups the same four controls are ":4", bare, ":2" and ":3". The
                // expected positions are equal in both variants and only these labels change.
                list = joined({list, o.headers, put(kDetailedLine, puts), put(kDetailedGroupFooter, puts),
                               put(kDetailedTypeFooter, puts), put(kDetailedGrandTotalA, puts)});
            } else {
                // No entries for the totals: the grand total joined below has fixed labels.
                puts.insert(puts.end(),
                            {{"{lineYtd}", "FRXDepYtd"}, {"{groupYtd}", "FRXDepYtd:2"}, {"{groupNbv}", "NetBookValue:2"}});
                list = joined({list, o.headers, put(kDetailedLine, puts), put(kDetailedGroupFooter, puts),
                               kDetailedGrandTotalB});
            }
            // The same naming scheme as for the summaries, with "Det" in front:
            // "DetDepnScheCostRptGrp" is the cost centre over one group.
            members.push_back({"DetDepnSche" + word + "Rpt" + (one ? "Grp" : ""), list});
        }
    // Eight orders in two variants, as with the summaries; checked before the slow part, the runs.
    ASSERT_EQ(members.size(), 16u);
    expectEachWritesItsList(members, true);
}

// The detailed schedules in the assets' own currencies by asset number,
// branch, category and cost centre: their controls band by band, which
// their description does not number, so the names compare as a set.
struct OriginalOrder {
    // The title is the caption of "String4", and the range labels go into the heading as they are.
    const char *word, *title, *from, *to;
    // For the asset number all three are empty, and the test takes the empty code as the sign that
    // there is no group. The caption is that of the group's sub-total.
    const char *code, *description, *caption;  // of the group header and sub-total ("" none)
};

// Takes the variant because a label changes its meaning: over one group "String5:2" is the caption
// of the asset group, and the currency's caption moves on to "String5:3". withCaptions() uses the
// same list as a source of texts, where this difference counts as well.
ElementList originalDetailedHeading(bool oneGroup, const OriginalOrder& o) {
    ElementList l = {{"VarCoName:2"},
                     {"String4", o.title},
                     {"String5", "Print From :"},
                     {o.from},
                     {"String7", "to "},
                     {o.to},
                     {"String52", "Report As At :"},
                     {"VarClosingDate"},
                     {oneGroup ? "String5:3" : "String5:2", "Original Currency :"},
                     {"GLO:OrigCurrency"},
                     {"String9", "Date Printed:"},
                     {"VarTodayDate"},
                     {"String27", "Asset #"},
                     {"String28", "Description"},
                     {"String29", "Type"},
                     {"String32", "Cat"},
                     {"String33", "CCtr"},
                     {"String39", "PurDate"},
                     {"String40", "Rate%"},
                     {"String47", "Mtd"},
                     {"String38", "Qty"},
                     {"String38:2", "Grp"},
                     {"String38:3", "RLife(mths)"},
                     {"String41", "Cost"},
                     {"String41:2", "CurrMthDepn"},
                     {"String43", "YtdDepn"},
                     {"String44", "PriorYrDepn"},
                     {"String45", "NetBookValue"}};
    // Appended at the end, not at their place on the page. That is enough because the test
    // compares without order and withCaptions() searches by label.
    if (oneGroup) l.insert(l.end(), {{"String5:2", "Asset Group :"}, {"AssetGrp"}});
    return l;
}
// Here the year to date needs no place; none of the members that use this list has the type
// member's odd label.
const ElementList kOriginalDetailedLine = {
    {"ASS:AssetNo"}, {"ASS:Description"}, {"ASS:Type"},     {"ASS:Category"}, {"ASS:CostCtr"}, {"VarPurDate"},
    {"ASS:DepRate"}, {"ASS:DepMtd"},      {"ASS:Quantity"}, {"ASS:FRSGroup"}, {"TotMonths"},   {"FRXPurPrice"},
    {"FRXDepMth"},   {"FRXDepYtd"},       {"FRXDepPrior"},  {"NetBookValue"},
};
// The totals take ":2" because the asset line has the bare names and there is no sub-total between
// them. The page footer's number is included so that the list ends the page.
const ElementList kOriginalDetailedByNumberTotal = {
    {"String46", "Grand Total :"}, {"ASS:AssetNo:2"}, {"String49", "records"}, {"FRXPurPrice:2"}, {"FRXDepMth:2"},
    {"FRXDepYtd:2"},               {"FRXDepPrior:2"}, {"NetBookValue:2"},      {"String50", " "}, {"ReportPageNumber"},
};
// Sub-total, grand total and page footer in one list, since each grouped member has all three. The
// sub-total takes ":2" and the grand total ":3", except for the net book value, which goes from
// ":2" to ":4".
ElementList originalDetailedGroupTotals(const char* caption) {
    return {{"String52:2", caption},         {"ASS:AssetNo:4"}, {"String64", "records"},   {"FRXPurPrice:2"},
            {"FRXDepMth:2"},                 {"FRXDepYtd:2"},   {"FRXDepPrior:2"},         {"NetBookValue:2"},
            {"String66", "Grand Total :"}, {"ASS:AssetNo:2"}, {"String64:3", "records"}, {"FRXPurPrice:3"},
            {"FRXDepMth:3"},                 {"FRXDepYtd:3"},   {"FRXDepPrior:3"},         {"NetBookValue:4"},
            {"ReportPageNumber"}};
}

// Covers the detailed members in the original currency that elementsOf() knows nothing about; the
// test at the end takes the others, by index code, location, sub object and type.
TEST_F(DepnScheduleListTest, TheDetailedOriginalCurrencySchedulesByNumberBranchCategoryAndCostCentreWriteTheirControls) {
    const OriginalOrder orders[] = {
        {"AssetNo", "Detailed Depreciation Schedule By Asset No", "MainStartNo", "MainEndNo", "", "", ""},
        {"Branch", "Detailed Depreciation Schedule By Branch", "MainStartBra", "MainEndBra", "ASS:Branch", "BRA:Desc",
         "Sub-Total (Branch)"},
        {"Cat", "Detailed Depreciation Schedule By Category", "MainStartCat", "MainEndCat", "ASS:Category:2",
         "CAT:Description", "Sub-Total (Category)"},
        {"Cost", "Detailed Depreciation Schedule By Cost Center", "MainStartCos", "MainEndCos", "ASS:CostCtr:2",
         "COS:Description", "Sub-Total (Cost Center)"},
    };
    std::vector<ListedMember> members;
    for (const OriginalOrder& o : orders)
        for (bool one : {false, true}) {
            // Looks at the first character of the code, which is the terminating zero for the
            // empty string of the asset number.
            const bool grouped = *o.code != 0;
            // The code and description cells of the group header. Without a group the list must be
            // empty, as a cell with an empty label would be expected in the XML.
            const ElementList header = grouped ? ElementList{{o.code}, {o.description}} : ElementList{};
            members.push_back({std::string("DetDepnSche") + o.word + "OCRpt" + (one ? "Grp" : ""),
                               joined({originalDetailedHeading(one, o), header, kOriginalDetailedLine,
                                       grouped ? originalDetailedGroupTotals(o.caption) : kOriginalDetailedByNumberTotal})});
        }
    // Four orders in two variants.
    ASSERT_EQ(members.size(), 8u);
    // Without order, because the bands above are written for reading and give no sequence of
    // controls.
    expectEachWritesItsList(members, false);
}

// ---- The original-currency members whose description lists their
// controls in control order: the first element of each name in the XML
// stands in that order, each caption with its text. The captions of the
// summaries by a group and by asset number, by label, in the variants that
// print them; the detailed ones' are those of the detailed members above.
enum Variants { AllGroups = 1, OneGroup = 2, Both = 3 };
// A caption and the variants it is valid in. A label may appear twice with different texts as long
// as the variants do not overlap; otherwise withCaptions() would take the first one.
struct Caption {
    const char *label, *text;
    // A set of bits: 1 for all groups, 2 for one group, 3 for both, which is the default when a
    // row names none.
    int variants = Both;
};
using Captions = std::vector<Caption>;
// "String5:2" shows why the variants are needed: it is "Original Currency :" over all groups and
// "Asset Group :" over one group. A caption whose label a member does not list has no effect, as
// with "String53", which only the lists by type contain.
const Captions kOriginalSummaryGroupCaptions = {
    {"String5", "Print From :"},           {"String7", "to "},
    {"String51", "Report As At :", AllGroups}, {"String46", "Report As At :", OneGroup},
    {"String5:2", "Original Currency :", AllGroups}, {"String5:3", "Original Currency :", OneGroup},
    {"String5:2", "Asset Group :", OneGroup}, {"String9", "Date Printed :"},
    {"String27", "Code"},                  {"String28", "Description"},
    {"String29", "Type"},                  {"String41", "Cost"},
    {"String47", "CurrMthDepn"},           {"String43", "YtdDepn"},
    {"String44", "PriorYrDepn"},           {"String45", "NetBookValue"},
    {"String53", "Sub-Total"},             {"String38", "Grand Total As At:"},
};
// Here "String5:2" is the currency in both variants, because the caption of the asset group has a
// label of its own, "String5:4". So only that one row is limited to one group.
const Captions kOriginalSummaryAssetNoCaptions = {
    {"String5", "Print From :"},       {"String7", "to "},
    {"String51", "Report As At :"},    {"String5:2", "Original Currency :"},
    {"String5:4", "Asset Group :", OneGroup}, {"String9", "Date Printed :"},
    {"String27", "Asset #"},           {"String28", "Description /"},
    {"String40", "Rate%"},             {"String47", "Mtd"},
    {"String38", "Qty"},               {"String39:3", "PurDate /"},
    {"String39:5", "AssetGrp /"},      {"String39:4", "Tax Value /"},
    {"String41", "Cost / "},           {"String39", "PurDate "},
    {"String47:2", "Cost"},            {"String39:2", "CurrMthDepn"},
    {"String43", "YtdDepn"},           {"String44", "PriorYrDepn"},
    {"String45", "NetBookValue"},      {"String46", "Grand Total :"},
    {"String42", "records"},
};
// By order: its word in the procedure names, the titles of its summaries
// and detailed members, and the detailed members' group caption and
// sub-total caption ("" none).
struct OriginalTitle {
    // The group caption is the text of "String60", which only the index code and the sub object
    // print; the word must be the one between "DepnSche" and "OC" in the procedure name.
    const char *word, *summary, *detailed, *groupCaption, *subTotal;
};
// The detailed texts are empty for the asset number, branch, category and cost centre, since their
// detailed members have no list in elementsOf() and are tested band by band above. By type the
// sub-total is that of the category, the inner group.
constexpr OriginalTitle kOriginalTitles[] = {
    {"AssetNo", "Summary Depreciation Schedule By Asset No", "", "", ""},
    {"Branch", "Summary Depreciation Schedule By Branch", "", "", ""},
    {"Cat", "Summary Depreciation Schedule By Category", "", "", ""},
    {"Cost", "Summary Depreciation Schedule By Cost Center", "", "", ""},
    {"Index", "Summary Depreciation Schedule By Index Code", "Detailed Depreciation Schedule By Index Code",
     "Index Code :", "Sub-Total (Index Code)"},
    {"Loc", "Summary Depreciation Schedule By Location", "Detailed Depreciation Schedule By Location", "",
     "Sub-Total (Location)"},
    {"SubObj", "Summary Depreciation Schedule By Sub Object", "Detailed Depreciation Schedule By Sub Object",
     "Sub Object :", "Sub-Total (Sub Object)"},
    {"Type", "Summary Depreciation Schedule By Type", "Detailed Depreciation Schedule By Type", "",
     "Sub-Total (Category)"},
};

// A listed original-currency member's names, each caption with its text.
ElementList withCaptions(const ScheduleMember& m, const Names& names) {
    // The word is searched for together with "DepnSche" before it and "OC" after it, so it has to
    // fill the whole gap between them. "SumDepnScheCatOCRptGrp" finds the row "Cat". A match is a
    // precondition: the result is read straight away.
    const OriginalTitle* t = std::find_if(std::begin(kOriginalTitles), std::end(kOriginalTitles), [&](const OriginalTitle& o) {
        return m.procedure.find(std::string("DepnSche") + o.word + "OC") != std::string::npos;
    });
    // A pool of texts to search, not the expected list. It may hold more than the member prints,
    // and its order matters only if a label occurs twice.
    ElementList captions;
    if (m.kind == Kind::Detailed) {
        // Only the title and the sub-total caption are filled in. The empty range labels end up in
        // the heading without a text, and the lookup below passes over entries that have none.
        const OriginalOrder o{t->word, t->detailed, "", "", "", "", t->subTotal};
        // Type footer and grand total are added for each detailed member, also for those that are
        // not by type. This does no harm, because a caption is used only if its label is among the
        // member's names.
        captions = joined({originalDetailedHeading(m.oneGroup, o), originalDetailedGroupTotals(t->subTotal),
                           kDetailedTypeFooter, kDetailedGrandTotalA, {{"String60", t->groupCaption}}});
    } else {
        // The title is set by hand because it changes with the order, while the captions in the
        // two tables below are shared.
        captions.push_back({"String4", t->summary});
        // The layouts by asset number use the same labels for other texts: "String27" is "Asset #"
        // there and "Code" in the rest. The bit test then keeps only the captions of the member's
        // variant.
        for (const Caption& c : m.order->tab == Tab::AssetNo ? kOriginalSummaryAssetNoCaptions : kOriginalSummaryGroupCaptions)
            if ((c.variants & (m.oneGroup ? OneGroup : AllGroups)) != 0) captions.push_back({c.label, c.text});
    }
    ElementList list;
    // The names decide the length and the order of the result, and the captions are only attached
    // to them.
    for (const std::string& n : names) {
        // Asks for a text as well as for the label, so that an entry without one does not hide a
        // later entry that has it.
        const auto c = std::find_if(captions.begin(), captions.end(),
                                    [&](const ExpectedElement& c) { return c.label == n && c.text; });
        // A null text leaves the control's content unchecked by this list, as is right for the
        // data fields.
        list.push_back({n, c == captions.end() ? nullptr : c->text});
    }
    return list;
}

// Takes its members from the schedules themselves and not from a table of words, and keeps those
// that elementsOf() has names for. The XML is then compared name by name in order, with the
// captions attached.
TEST_F(DepnScheduleListTest, EveryOriginalCurrencyScheduleWritesItsElementsInTheOrderItsDescriptionListsThem) {
    // The other eight detailed ones list their controls band by band (above).
    std::vector<ListedMember> members;
    for (const ScheduleMember& m : schedules()) {
        // Empty for a member that is neither listed nor derived, such as "DetDepnScheCatOCRpt",
        // which the band test above covers.
        const Names want = elementsOf(m);
        if (m.original && !want.empty()) members.push_back({m.procedure, withCaptions(m, want)});
    }
    // Sixteen summaries and eight detailed members. A procedure name misspelt in listed() or
    // derived() matches no schedule and would quietly leave one out; the count turns that into a
    // failure.
    ASSERT_EQ(members.size(), 24u);
    expectEachWritesItsList(members, true);
}

}  // namespace
}  // namespace qm::depnschedule::test
