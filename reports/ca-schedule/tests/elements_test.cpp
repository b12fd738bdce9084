// The detailed schedules' XML against the names, the captions and the
// orders their descriptions give each member.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "qm/common/test/xmlelements.h"
#include "schedulefixture.h"

namespace qm::caschedule::test {
namespace {

using common::test::XmlElement;
using Names = std::vector<std::string>;

// Appends b to a copy of a, keeping order and repeats, so the page parts below chain with + and
// leave the constants they start from unchanged. The first operand of a chain has to be a Names
// already, hence the spelled-out Names{...} at the head of many expressions: a bare brace list
// cannot stand beside +.
Names operator+(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What every detailed page holds, by asset number or by a group level, in
// the chosen currency or in the assets' own.
const Names kCompany = {"VarCoName:2", "String5", "String7", "VarClosingDate", "String9", "VarTodayDate",
                        "ReportPageNumber"};
// The fixed headings that namesOf adds for every detailed page. Headings that vary, such as the
// life captions and String54 or String63, come from the member's own list, byNumber or grouped
// instead.
const Names kHeads = {"String27", "String28", "String29", "String32", "String39", "String40",
                      "String47", "String38", "String41", "String43", "String44", "String45"};
// The fields of one asset line under their bare names. Where a page shows the same variable again
// in a header, a footer or a total, that use carries a number, as "ASS:AssetNo:2" does.
const Names kLine = {"ASS:AssetNo", "ASS:Description", "ASS:Type", "ASS:Category", "ASS:CostCtr", "VarPurDate",
                     "ASS:InitRate", "String36", "ASS:CARate", "ASS:Quantity", "ASS:FRSGroup", "TotMonths"};
// The amounts of the line, by their variables.
const Names kChosen = {"FRXTaxValue", "FRXCAYtd", "FRXCAPrior"};
// Stands in for kChosen when the schedule is marked original. Both lists hold tax value, year to
// date and prior in the same order, so numbered() serves either one.
const Names kOriginal = {"GLO:ASSTaxValueOC", "GLO:ASSCAYtdOC", "GLO:ASSCAPriorOC"};
// Gives each variable the same suffix, colon included: numbered(kChosen, ":2") yields
// "FRXTaxValue:2", "FRXCAYtd:2" and "FRXCAPrior:2". An empty list gives an empty list.
Names numbered(const Names& vars, const std::string& n) {
    Names out;
    for (const std::string& v : vars) out.push_back(v + n);
    return out;
}

// The by-number page: "CostCtr", "W.D.V.", the "%" String52, the grand
// total "Grand Total ( n records )".
Names byNumber(const Names& amounts) {
    // There are two sets of amounts here, bare on the asset line and ":2" in the grand total,
    // because this order has no group footers in between. The written-down value follows the same
    // pattern under NetWrittenDownValue, a name the grouped pages do not use.
    return Names{"String54", "String52", "NetWrittenDownValue", "NetWrittenDownValue:2", "String46", "String51",
                 "ASS:AssetNo:2", "String50", "String49"} +
           amounts + numbered(amounts, ":2");
}

// A grouped page: "CCtr", the "%" String52:2, the innermost footer, the
// outer footer of two levels and the grand total.
Names grouped(const Names& amounts, bool twoLevels) {
    // The parts that hold for one level and for two. The grand total's count, caption and
    // written-down value are "ASS:AssetNo:4", "String64:3" and "WrittenDownValue:4" in both cases;
    // with one level the numbers of the outer footer are simply left out, so these do not move
    // down.
    Names n = Names{"String63", "String52:2", "WrittenDownValue", "String52", "ASS:AssetNo:2", "String64",
                    "WrittenDownValue:2", "String66", "ASS:AssetNo:4", "String64:3", "WrittenDownValue:4"} +
              amounts + numbered(amounts, ":2");
    // With two levels the outer footer takes the amounts ":3" and pushes the grand total's to
    // ":4". String53 here is the outer footer's sub-total caption.
    if (twoLevels)
        return n + Names{"String53", "ASS:AssetNo:3", "String64:2", "WrittenDownValue:3"} + numbered(amounts, ":3") +
               numbered(amounts, ":4");
    // With one level the grand total's amounts are ":3" although its written-down value is still
    // ":4", so the two numberings differ by one: FRXTaxValue:3 stands beside WrittenDownValue:4.
    return n + numbered(amounts, ":3");
}

// The heading line's currency: the chosen one with its rate ("Currency :"
// and " @ " named by the member), or the original currency's caption.
const Names kChosenAllGroups = {"String5:2", "GloForexCode", "String5:3", "GloForexRate"};
// Over one group String5:2 is the "Asset Group :" caption, which moves the currency caption to
// String5:3 and the rate's sign to String5:4. Over all groups the same two are String5:2 and
// String5:3.
const Names kChosenOneGroup = {"String5:3", "GloForexCode", "String5:4", "GloForexRate", "String5:2", "AssetGrp"};

// One detailed schedule with only what sets it apart from the others; namesOf adds the names it
// shares with them. Captions are listed separately because their texts are checked as well as
// their names.
struct Member {
    // The key for both findSchedule and run. Its ending matters too: the tests choose the asset
    // group setting by whether it ends in "Grp".
    const char* procedure;
    Names own;  // the title, the range, the as-at caption, the life headings, the group headers
    // The captions' texts by name.
    std::vector<std::pair<const char*, const char*>> captions;
};

// Builds the full list of names expected for a member: the common parts, the member's own, the
// part set by its order, and last the currency and group part of the heading line.
Names namesOf(const Member& m) {
    // The result is used without a null check, so each procedure in the table must be one that
    // findSchedule knows.
    const ScheduleMember* s = findSchedule(m.procedure);
    const Names amounts = s->original ? kOriginal : kChosen;
    Names n = kCompany + kHeads + kLine + amounts + m.own;
    // The tab decides the family of page: by asset number there are no groups, any other order is
    // grouped, and exactly two break levels bring in the outer footer's names.
    n = n + (s->order->tab == Tab::AssetNo ? byNumber(amounts) : grouped(amounts, s->order->levels.size() == 2));
    // Only the currency variable and the group's names are added here. The currency caption is
    // String5:2 on some of these pages and String5:3 on others, so it stands in the member's own
    // list; the rate and its code do not appear at all.
    if (s->original) return n + Names{"GLO:OrigCurrency"} + (s->oneGroup ? Names{"String5:2", "AssetGrp"} : Names{});
    return n + (s->oneGroup ? kChosenOneGroup : kChosenAllGroups);
}

// The table is a function-local static, filled at the first call and then shared by reference. The
// lists above it are ordinary locals whose contents are copied into the rows.
const std::vector<Member>& members() {
    // The life headings come in three forms: both String38:2 and String38:3, String39:2 alone, or
    // neither name, as by branch and by sub object over all groups. Each row adds the form its
    // page has, so the choice cannot be derived from the order alone.
    const Names both = {"String38:2", "String38:3"};
    const Names lifeOnly = {"String39:2"};
    // The group header's names, outer level first where there are two. ASS:Type, ASS:Category and
    // ASS:CostCtr carry ":2" in these lists, since kLine already holds their bare names.
    const Names byType = {"ASS:Type:2", "TYP:Description", "ASS:Category:2", "CAT:Description"};
    const Names byCategory = {"ASS:Category:2", "CAT:Description"};
    const Names byTaxCat = {"ASS:TaxCat", "TAX:Desc", "ASS:Category:2", "CAT:Description"};
    // From here on the lists also hold the two range variables of the heading. By type, category
    // and tax category the rows name the range themselves. The numbering is not uniform:
    // MainStartBra carries ":2" while MainEndBra is bare.
    const Names byBranch = {"ASS:Branch", "BRA:Desc", "MainStartBra:2", "MainEndBra"};
    const Names byLocation = {"ASS:Location:2", "LOC:Desctription", "MainStartLoc", "MainEndLoc"};
    // By index code and by sub object the header pairs the code with String61 where the other
    // orders have a description variable such as LOC:Desctription.
    const Names byIndex = {"ASS:IndexCode", "String61", "MainStartInd", "MainEndInd"};
    const Names bySubObject = {"ASS:SubObject", "String61", "MainStartSub", "MainEndSub"};
    const Names byCostCentre = {"ASS:CostCtr:2", "COS:Description", "MainStartCos", "MainEndCos"};
    // By asset number there is no group header, so this holds the range, the as-at caption and the
    // two String33 headings that these pages have in place of the String38:2 and String39:2 forms.
    const Names byNumberHeads = {"String4", "String33", "String33:2", "MainStartNo", "MainEndNo", "String53"};
    using C = std::vector<std::pair<const char*, const char*>>;
    // The texts are compared exactly once words() has been applied, so the space before a colon
    // counts: String53 reads "Report As At:" here and "Report As At :" in other lists.
    const C allGroups = {{"String53", "Report As At:"}, {"String5:2", "Currency :"}, {"String5:3", "@"}};
    // In the chosen currency most one-group pages name the as-at caption String58 instead of
    // String53. DetCAAssetNoRptGrp keeps String53 and therefore spells out its own captions.
    const C oneGroup = {{"String58", "Report As At :"}, {"String5:3", "Currency :"}, {"String5:4", "@"},
                        {"String5:2", "Asset Group :"}};
    // In the original currency the as-at caption is String53 for all groups and for one. By type
    // and by tax category the rows do not list that name themselves, because grouped() already
    // adds String53 for two levels.
    const C originalAll = {{"String53", "Report As At :"}, {"String5:3", "Original Currency :"}};
    const C originalOne = {{"String53", "Report As At :"}, {"String5:3", "Original Currency :"},
                           {"String5:2", "Asset Group :"}};
    // Nine orders, each in the chosen and the original currency, each over all groups and over
    // one: 9 x 2 x 2 = 36 rows. A new detailed schedule needs a row here, otherwise the count
    // comparison in the test below stops it.
    static const std::vector<Member> table = {
        // In the chosen currency.
        {"DetCAAssetNoRpt", byNumberHeads, allGroups},
        {"DetCAAssetNoRptGrp", byNumberHeads,
         {{"String53", "Report As At :"}, {"String5:3", "Currency :"}, {"String5:4", "@"}, {"String5:2", "Asset Group :"}}},
        {"DetCAScheTypeRpt", Names{"String4", "MainStartType", "MainEndType", "String53:2"} + both + byType,
         {{"String53:2", "Report As At:"}, {"String53", "Sub-Total (Type)"}, {"String5:2", "Currency :"}}},
        {"DetCAScheTypeRptGrp", Names{"String4", "MainStartType", "MainEndType", "String58"} + both + byType, oneGroup},
        {"DetCAScheCatRpt", Names{"String4", "MainStartCat", "MainEndCat", "String53"} + both + byCategory, allGroups},
        {"DetCAScheCatRptGrp", Names{"String4", "MainStartCat", "MainEndCat", "String58"} + both + byCategory, oneGroup},
        // Over all groups by tax category the as-at caption has no name.
        {"DetCAScheTaxCatRpt", Names{"String4", "MainStartTaxCat", "MainEndTaxCat", "String39:2"} + byTaxCat,
         {{"String53", "Sub-Total (Tax Category)"}, {"String5:2", "Currency :"}, {"String39:2", "RLife(Mths)"}}},
        {"DetCAScheTaxCatRptGrp", Names{"String4", "MainStartTaxCat", "MainEndTaxCat", "String58"} + both + byTaxCat,
         oneGroup},
        {"DetCAScheBranchRpt", Names{"String4", "String53"} + byBranch, allGroups},
        {"DetCAScheBranchRptGrp", Names{"String4", "String58"} + both + byBranch, oneGroup},
        {"DetCAScheLocRpt", Names{"String4", "String53"} + both + byLocation, allGroups},
        {"DetCAScheLocRptGrp", Names{"String4", "String58"} + both + byLocation, oneGroup},
        {"DetCAScheIndexRpt", Names{"String4:2", "String53"} + both + byIndex, allGroups},
        {"DetCAScheIndexRptGrp", Names{"String4", "String58"} + both + byIndex, oneGroup},
        {"DetCAScheSubObjRpt", Names{"String4", "String53"} + bySubObject, allGroups},
        {"DetCAScheSubObjRptGrp", Names{"String4", "String58"} + both + bySubObject, oneGroup},
        {"DetCAScheCostRpt", Names{"String4", "String53"} + lifeOnly + byCostCentre, allGroups},
        {"DetCAScheCostRptGrp", Names{"String4", "String58"} + both + byCostCentre, oneGroup},
        // In the assets' own currencies.
        {"DetCAAssetNoOCRpt", byNumberHeads + Names{"String5:2"},
         {{"String53", "Report As At:"}, {"String5:2", "Original Currency :"}}},
        {"DetCAAssetNoOCRptGrp", byNumberHeads + Names{"String5:3"}, originalOne},
        {"DetCAScheTypeOCRpt", Names{"String4", "MainStartType", "MainEndType", "String5:3"} + both + byType,
         originalAll},
        {"DetCAScheTypeOCRptGrp", Names{"String4", "MainStartType", "MainEndType", "String5:3"} + both + byType,
         originalOne},
        {"DetCAScheCatOCRpt", Names{"String4", "MainStartCat", "MainEndCat", "String53", "String5:3"} + both +
                                  byCategory, originalAll},
        {"DetCAScheCatOCRptGrp", Names{"String4", "MainStartCat", "MainEndCat", "String53", "String5:3"} + both +
                                     byCategory, originalOne},
        {"DetCAScheTaxCatOCRpt", Names{"String4", "MainStartTaxCat", "MainEndTaxCat", "String5:3"} + lifeOnly +
                                     byTaxCat, originalAll},
        {"DetCAScheTaxCatOCRptGrp", Names{"String4", "MainStartTaxCat", "MainEndTaxCat", "String5:3"} + both +
                                        byTaxCat, originalOne},
        {"DetCAScheBranchOCRpt", Names{"String4", "String53", "String5:2"} + byBranch,
         {{"String53", "Report As At:"}, {"String5:2", "Original Currency :"}}},
        {"DetCAScheBranchOCRptGrp", Names{"String4", "String53", "String5:3"} + both + byBranch, originalOne},
        {"DetCAScheLocOCRpt", Names{"String4", "String53", "String5:3"} + both + byLocation, originalAll},
        {"DetCAScheLocOCRptGrp", Names{"String4", "String53", "String5:3"} + both + byLocation, originalOne},
        {"DetCAScheIndexOCRpt", Names{"String4:2", "String53", "String5:3"} + both + byIndex, originalAll},
        {"DetCAScheIndexOCRptGrp", Names{"String4", "String53", "String5:3"} + both + byIndex, originalOne},
        {"DetCAScheSubObjOCRpt", Names{"String4", "String53", "String5:3"} + bySubObject, originalAll},
        {"DetCAScheSubObjOCRptGrp", Names{"String4", "String53", "String5:3"} + both + bySubObject, originalOne},
        {"DetCAScheCostOCRpt", Names{"String4", "String53", "String5:3"} + lifeOnly + byCostCentre, originalAll},
        {"DetCAScheCostOCRptGrp", Names{"String4", "String53", "String5:3"} + both + byCostCentre, originalOne},
    };
    return table;
}

// Runs each member once and checks the finished pages twice: the set-up of names against namesOf,
// then the caption texts of that row.
TEST_F(ScheduleTest, EveryDetailedScheduleNamesItsElementsAndCaptionsAsItsDescriptionDoes) {
    std::size_t detailed = 0;
    // The comparison yields 0 or 1, so the sum is the number of schedules of the detailed kind.
    for (const ScheduleMember& s : schedules()) detailed += s.kind == Kind::Detailed;
    // Ties the hand-written table to the program's own list. A mismatch ends the test here, before
    // a page is run.
    ASSERT_EQ(members().size(), detailed);
    for (const Member& m : members()) {
        // Puts the procedure's name into each failure message of this pass; without it a failure
        // inside the loop would not tell which schedule it belongs to.
        SCOPED_TRACE(m.procedure);
        // The setting has to be in place before run(). It is assigned on every pass, so a
        // one-group member's "N" is not left standing for an all-groups member after it:
        // DetCAScheTypeRptGrp gets "N", DetCAScheCatRpt next gets "A".
        globals().AssetGrp = std::string(m.procedure).ends_with("Grp") ? "N" : "A";
        run(m.procedure);
        // The pages are dereferenced on the next line, so a run that left none must end the test
        // here.
        ASSERT_TRUE(previewer->pages);
        const std::vector<XmlElement> got = common::test::xmlElements(*previewer->pages);
        // Comparing the differences with an empty list, rather than testing a flag, makes a
        // failure print the very names that do not match.
        EXPECT_EQ(common::test::elementNameDifferences(got, namesOf(m)), Names{});
        // The caption's name is added to the message because one page has several captions to
        // compare.
        for (const auto& [name, text] : m.captions)
            EXPECT_EQ(common::test::words(common::test::elementText(got, name)), text) << name;
    }
}


// The summaries in the chosen currency: the heading line over all groups or
// one, the column headings, each order's lines and the grand total.
Names summaryHeading(bool oneGroup, const Names& range) {
    // The ten names common to both forms. With a range of two names the heading comes to 10 + 2 +
    // 3 = 15 over all groups and 10 + 2 + 5 = 17 over one.
    const Names all = {"VarCoName:2", "String4", "String5", "String7", "VarClosingDate", "GloForexCode",
                       "GloForexRate", "String9", "VarTodayDate", "ReportPageNumber"};
    // Over one group String48 takes the place of String35, and String5:4 and AssetGrp join the
    // list, in step with the shift of the String5 numbers on the detailed pages.
    return all + range +
           (oneGroup ? Names{"String48", "String5:3", "String5:4", "String5:2", "AssetGrp"}
                     : Names{"String35", "String5:2", "String5:3"});
}
// Shared by the summaries in the chosen currency other than those by asset number, whose headings
// are listed with their lines.
const Names kSummaryHeads = {"String27", "String28", "String41", "String43", "String44", "String47", "String45"};
// The sums of a group's line start at ":2": these pages print no asset lines, and the bare amounts
// are not among their expected names.
const Names kSums2 = {"FRXTaxValue:2", "FRXCAYtd:2", "FRXCAPrior:2", "AccumCA:2", "WrittenDownValue:2"};
// The grand total after a single level. Its amounts and accumulated allowance are ":3" while the
// written-down value is ":4", the same gap as on the grouped detailed pages.
const Names kGrand3 = {"String38", "FRXTaxValue:3", "FRXCAYtd:3", "FRXCAPrior:3", "AccumCA:3", "WrittenDownValue:4"};
// Two levels: the category line with its type, the outer level's
// sub-total, the grand total.
const Names kTwoLevels = {"ASS:Category:2", "CAT:Description", "ASS:Type:3", "FRXTaxValue:2", "FRXCAYtd:2",
                          "FRXCAPrior:2", "AccumCA:2", "WrittenDownValue:2", "String53", "FRXTaxValue:3",
                          "FRXCAYtd:3", "FRXCAPrior:3", "AccumCA", "WrittenDownValue:3", "String38", "FRXTaxValue:4",
                          "FRXCAYtd:4", "FRXCAPrior:4", "AccumCA:3", "WrittenDownValue:4"};

// Each expected list is put together from the heading, the order's header and the sums. The three
// blocks are kept apart because orders share the sums but not the header, and one and all groups
// share everything but the heading.
TEST_F(ScheduleTest, EverySummaryInTheChosenCurrencyNamesItsElementsAsItsDescriptionDoes) {
    // Asset lines have bare amounts and the total ":2". Unlike the detailed page by asset number,
    // the written-down value is WrittenDownValue here, and there is no accumulated allowance
    // column.
    const Names byNumberLines = {"String27", "String28", "String39", "String40", "String50", "String38", "String38:2",
                                 "String41", "String43", "String44", "String45", "ASS:AssetNo", "ASS:Description",
                                 "VarPurDate", "ASS:InitRate", "ASS:CARate", "ASS:Quantity", "ASS:FRSGroup",
                                 "FRXTaxValue", "FRXCAYtd", "FRXCAPrior", "WrittenDownValue", "String46",
                                 "ASS:AssetNo:2", "String42", "FRXTaxValue:2", "FRXCAYtd:2", "FRXCAPrior:2",
                                 "WrittenDownValue:2"};
    // Within this test the name hides the function byNumber() above; here it is just the two range
    // variables.
    const Names byNumber = {"MainStartNo", "MainEndNo"};
    const Names location = Names{"ASS:Location", "LOC:Desctription"} + kSummaryHeads + kSums2 + kGrand3;
    const Names costCentre = Names{"ASS:CostCtr", "COS:Description"} + kSummaryHeads + kSums2 + kGrand3;
    // By index code the line has the code alone, without a description variable; the sub object
    // rows do likewise.
    const Names index = Names{"ASS:IndexCode"} + kSummaryHeads + kSums2 + kGrand3;
    // By category there is one level, so it takes the single-level sums, yet its line also shows
    // the type as ASS:Type:3.
    const Names category = Names{"ASS:Category:2", "CAT:Description", "ASS:Type:3"} + kSummaryHeads + kSums2 + kGrand3;
    // The two-level orders take kTwoLevels in place of kSums2 and kGrand3. There the category line
    // is ":2", the sub-total ":3" and the grand total ":4", but the accumulated allowance runs
    // AccumCA:2, AccumCA, AccumCA:3 over the same three.
    const Names type = Names{"ASS:Type:2", "TYP:Description"} + kSummaryHeads + kTwoLevels;
    const Names taxCategory = Names{"ASS:TaxCat", "TAX:Desc"} + kSummaryHeads + kTwoLevels;
    // By branch over all groups the accumulated allowance is bare, over one ":2".
    const Names branch = Names{"ASS:Branch", "BRA:Desc", "FRXTaxValue:2", "FRXCAYtd:2", "FRXCAPrior:2",
                              "WrittenDownValue:2"} + kSummaryHeads + kGrand3;
    // Each row carries its complete list, not just the differences as Member does. A summary is
    // run by this test only if it has a row.
    struct Case {
        const char* procedure;
        Names names;
    } cases[] = {
        // The summary by asset number over all groups names its as-at
        // caption String48 and its currency as the other summaries do.
        {"SumCAScheAssetNoRpt",
         Names{"VarCoName:2", "String4", "String5", "String7", "String48", "VarClosingDate", "String5:2",
               "GloForexCode", "String5:3", "GloForexRate", "String9", "VarTodayDate", "ReportPageNumber"} +
             byNumber + byNumberLines},
        {"SumCAScheAssetNoRptGrp", summaryHeading(true, byNumber) + byNumberLines},
        {"SumCAScheLocRpt", summaryHeading(false, {"MainStartLoc", "MainEndLoc"}) + location},
        {"SumCAScheLocRptGrp", summaryHeading(true, {"MainStartLoc", "MainEndLoc"}) + location},
        {"SumCAScheSubObjRpt",
         summaryHeading(false, {"MainStartSub", "MainEndSub"}) + Names{"ASS:SubObject"} + kSummaryHeads + kSums2 +
             kGrand3},
        {"SumCAScheCostRpt", summaryHeading(false, {"MainStartCos", "MainEndCos"}) + costCentre},
        {"SumCAScheCostRptGrp", summaryHeading(true, {"MainStartCos", "MainEndCos"}) + costCentre},
        {"SumCAScheTypeRpt", summaryHeading(false, {"MainStartType", "MainEndType"}) + type},
        {"SumCAScheTypeRptGrp", summaryHeading(true, {"MainStartType", "MainEndType"}) + type},
        {"SumCAScheCatRpt", summaryHeading(false, {"MainStartCat", "MainEndCat"}) + category},
        {"SumCAScheCatRptGrp", summaryHeading(true, {"MainStartCat", "MainEndCat"}) + category},
        {"SumCAScheTaxCatRpt", summaryHeading(false, {"MainStartTaxCat", "MainEndTaxCat"}) + taxCategory},
        {"SumCAScheTaxCatRptGrp", summaryHeading(true, {"MainStartTaxCat", "MainEndTaxCat"}) + taxCategory},
        {"SumCAScheIndexRpt", summaryHeading(false, {"MainStartInd", "MainEndInd"}) + index},
        {"SumCAScheIndexRptGrp", summaryHeading(true, {"MainStartInd", "MainEndInd"}) + index},
        {"SumCAScheBranchRpt", summaryHeading(false, {"MainStartBra", "MainEndBra"}) + branch + Names{"AccumCA"}},
        {"SumCAScheBranchRptGrp", summaryHeading(true, {"MainStartBra", "MainEndBra"}) + branch + Names{"AccumCA:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        // Same rule as for the detailed pages: the ending of the procedure's name decides between
        // one group and all, and must agree with the flag given to summaryHeading in the row.
        globals().AssetGrp = std::string(c.procedure).ends_with("Grp") ? "N" : "A";
        run(c.procedure);
        ASSERT_TRUE(previewer->pages);
        EXPECT_EQ(common::test::elementNameDifferences(common::test::xmlElements(*previewer->pages), c.names), Names{});
    }
}

// The summaries in the assets' own currencies: the heading line over all
// groups or one (the as-at caption String48 in both), the amounts under
// their original-currency names, each order's lines and the grand total;
// over one group the caption "AccumCA" is String44:2 where the order's
// page takes the one-group page by branch for it, String47 by category and
// by index code.
Names originalHeading(bool oneGroup, const Names& range) {
    // GLO:OrigCurrency replaces both GloForexCode and GloForexRate, so no caption for a rate is
    // needed: the heading has 10 + 2 + 1 = 13 names over all groups and 10 + 2 + 3 = 15 over one.
    const Names all = {"VarCoName:2", "String4", "String5", "String7", "String48", "VarClosingDate",
                       "GLO:OrigCurrency", "String9", "VarTodayDate", "ReportPageNumber"};
    return all + range + (oneGroup ? Names{"String5:3", "String5:2", "AssetGrp"} : Names{"String5:2"});
}
// One fewer than kSummaryHeads: String47 is missing because its name varies between these pages.
// Each row adds caption47 or caption44 for it.
const Names kOriginalHeads = {"String27", "String28", "String41", "String43", "String44", "String45"};
// AccumCA is left out here, unlike in kSums2, since by branch over all groups it is bare and
// elsewhere ":2". The rows that use this list add the right one themselves.
const Names kOriginalSums2 = {"GLO:ASSTaxValueOC:2", "GLO:ASSCAYtdOC:2", "GLO:ASSCAPriorOC:2", "WrittenDownValue:2"};
// The accumulated allowance keeps the name AccumCA:3 in either currency; only the three amounts
// change to their GLO names.
const Names kOriginalGrand3 = {"String38", "GLO:ASSTaxValueOC:3", "GLO:ASSCAYtdOC:3", "GLO:ASSCAPriorOC:3",
                               "AccumCA:3", "WrittenDownValue:4"};
// Holds its own AccumCA names for all three places, so the rows by type and by tax category add
// only the caption and no further AccumCA.
const Names kOriginalTwoLevels = {
    "ASS:Category:2", "CAT:Description", "ASS:Type:3", "GLO:ASSTaxValueOC:2", "GLO:ASSCAYtdOC:2", "GLO:ASSCAPriorOC:2",
    "AccumCA:2", "WrittenDownValue:2", "String53", "GLO:ASSTaxValueOC:3", "GLO:ASSCAYtdOC:3", "GLO:ASSCAPriorOC:3",
    "AccumCA", "WrittenDownValue:3", "String38", "GLO:ASSTaxValueOC:4", "GLO:ASSCAYtdOC:4", "GLO:ASSCAPriorOC:4",
    "AccumCA:3", "WrittenDownValue:4"};

// Builds its lists as the test of the chosen currency does, but with two more parts per row, the
// AccumCA caption and the AccumCA variable, because neither follows from the order or the group
// setting alone.
TEST_F(ScheduleTest, EverySummaryInTheOriginalCurrencyNamesItsElementsAsItsDescriptionDoes) {
    // The same names as in the chosen currency with the three FRX amounts replaced by their GLO
    // counterparts, on the line and, with ":2", in the total.
    const Names byNumberLines = {"String27", "String28", "String39", "String40", "String50", "String38", "String38:2",
                                 "String41", "String43", "String44", "String45", "ASS:AssetNo", "ASS:Description",
                                 "VarPurDate", "ASS:InitRate", "ASS:CARate", "ASS:Quantity", "ASS:FRSGroup",
                                 "GLO:ASSTaxValueOC", "GLO:ASSCAYtdOC", "GLO:ASSCAPriorOC", "WrittenDownValue",
                                 "String46", "ASS:AssetNo:2", "String42", "GLO:ASSTaxValueOC:2", "GLO:ASSCAYtdOC:2",
                                 "GLO:ASSCAPriorOC:2", "WrittenDownValue:2"};
    const Names byNumber = {"MainStartNo", "MainEndNo"};
    // The part shared by the single-level orders. By type and by tax category the lists are built
    // separately below, since they need the two-level sums.
    const Names lines = kOriginalHeads + kOriginalSums2 + kOriginalGrand3;
    const Names branch = {"ASS:Branch", "BRA:Desc"};
    const Names location = {"ASS:Location", "LOC:Desctription"};
    const Names costCentre = {"ASS:CostCtr", "COS:Description"};
    const Names category = {"ASS:Category:2", "CAT:Description", "ASS:Type:3"};
    const Names type = Names{"ASS:Type:2", "TYP:Description"} + kOriginalHeads + kOriginalTwoLevels;
    const Names taxCategory = Names{"ASS:TaxCat", "TAX:Desc"} + kOriginalHeads + kOriginalTwoLevels;
    // Kept as one-name lists so that they can be chained with + in the rows. Over one group,
    // branch, location, tax category, type and cost centre take String44:2, category and index
    // code String47.
    const Names caption47 = {"String47"}, caption44 = {"String44:2"};
    // The flag passed to originalHeading, the caption and the "Grp" ending have to be changed
    // together when a row is added or copied.
    struct Case {
        const char* procedure;
        Names names;
    } cases[] = {
        {"SumCAScheAssetNoOCRpt", originalHeading(false, byNumber) + byNumberLines},
        {"SumCAScheAssetNoOCRptGrp", originalHeading(true, byNumber) + byNumberLines},
        {"SumCAScheBranchOCRpt",
         originalHeading(false, {"MainStartBra", "MainEndBra"}) + branch + lines + caption47 + Names{"AccumCA"}},
        {"SumCAScheBranchOCRptGrp",
         originalHeading(true, {"MainStartBra", "MainEndBra"}) + branch + lines + caption44 + Names{"AccumCA:2"}},
        {"SumCAScheCatOCRpt",
         originalHeading(false, {"MainStartCat", "MainEndCat"}) + category + lines + caption47 + Names{"AccumCA:2"}},
        {"SumCAScheCatOCRptGrp",
         originalHeading(true, {"MainStartCat", "MainEndCat"}) + category + lines + caption47 + Names{"AccumCA:2"}},
        {"SumCAScheIndexOCRpt",
         originalHeading(false, {"MainStartInd", "MainEndInd"}) + Names{"ASS:IndexCode"} + lines + caption47 +
             Names{"AccumCA:2"}},
        {"SumCAScheIndexOCRptGrp",
         originalHeading(true, {"MainStartInd", "MainEndInd"}) + Names{"ASS:IndexCode"} + lines + caption47 +
             Names{"AccumCA:2"}},
        {"SumCAScheLocOCRpt",
         originalHeading(false, {"MainStartLoc", "MainEndLoc"}) + location + lines + caption47 + Names{"AccumCA:2"}},
        {"SumCAScheLocOCRptGrp",
         originalHeading(true, {"MainStartLoc", "MainEndLoc"}) + location + lines + caption44 + Names{"AccumCA:2"}},
        {"SumCAScheSubObjOCRpt",
         originalHeading(false, {"MainStartSub", "MainEndSub"}) + Names{"ASS:SubObject"} + lines + caption47 +
             Names{"AccumCA:2"}},
        {"SumCAScheTaxCatOCRpt", originalHeading(false, {"MainStartTaxCat", "MainEndTaxCat"}) + taxCategory + caption47},
        {"SumCAScheTaxCatOCRptGrp", originalHeading(true, {"MainStartTaxCat", "MainEndTaxCat"}) + taxCategory + caption44},
        {"SumCAScheTypeOCRpt", originalHeading(false, {"MainStartType", "MainEndType"}) + type + caption47},
        {"SumCAScheTypeOCRptGrp", originalHeading(true, {"MainStartType", "MainEndType"}) + type + caption44},
        {"SumCAScheCostOCRpt",
         originalHeading(false, {"MainStartCos", "MainEndCos"}) + costCentre + lines + caption47 + Names{"AccumCA:2"}},
        {"SumCAScheCostOCRptGrp",
         originalHeading(true, {"MainStartCos", "MainEndCos"}) + costCentre + lines + caption44 + Names{"AccumCA:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        // Chooses the group setting before the run, for the same reason as in the tests above.
        globals().AssetGrp = std::string(c.procedure).ends_with("Grp") ? "N" : "A";
        run(c.procedure);
        ASSERT_TRUE(previewer->pages);
        EXPECT_EQ(common::test::elementNameDifferences(common::test::xmlElements(*previewer->pages), c.names), Names{});
    }
}

// Within each band the controls stand, and their elements follow, in the
// order the pages by asset number, by tax category, by index code and by
// sub object list them.
TEST_F(ScheduleTest, TheDetailedBandsWriteTheirElementsInTheirPagesOrder) {
    // Here the order of the names counts, not just their presence. A row covers one band, so a
    // page with several bands to check has several rows.
    struct Case {
        const char* procedure;
        // The names in the order the page writes them, which cannot be guessed from the numbers:
        // by tax category both footers put FRXCAPrior before FRXCAYtd, while the grand total has
        // FRXCAYtd:4 before FRXCAPrior:4.
        Names run;
    } cases[] = {
        {"DetCAScheTaxCatRpt",
         {"FRXTaxValue:2", "String52", "FRXCAPrior:2", "ASS:AssetNo:2", "FRXCAYtd:2", "WrittenDownValue:2", "String64"}},
        {"DetCAScheTaxCatRpt",
         {"String64:2", "FRXTaxValue:3", "FRXCAPrior:3", "ASS:AssetNo:3", "FRXCAYtd:3", "WrittenDownValue:3", "String53"}},
        {"DetCAScheTaxCatRpt",
         {"String64:3", "FRXTaxValue:4", "FRXCAYtd:4", "FRXCAPrior:4", "ASS:AssetNo:4", "WrittenDownValue:4", "String66"}},
        {"DetCAScheIndexRpt", {"ASS:IndexCode", "String61"}},
        {"DetCAScheIndexRpt",
         {"FRXTaxValue:2", "String52", "FRXCAPrior:2", "ASS:AssetNo:2", "FRXCAYtd:2", "WrittenDownValue:2", "String64"}},
        {"DetCAScheIndexRpt",
         {"String64:3", "FRXTaxValue:3", "FRXCAYtd:3", "FRXCAPrior:3", "ASS:AssetNo:4", "WrittenDownValue:4", "String66"}},
        {"DetCAScheSubObjRptGrp", {"ASS:SubObject", "String61"}},
        // The headings (the box has no element), the line and the grand
        // total by asset number; the headings by index code and by sub
        // object over all groups and over one.
        {"DetCAAssetNoRpt",
         {"String4", "String5", "MainStartNo", "String7", "MainEndNo", "String53", "VarClosingDate", "String5:2",
          "GloForexCode", "String5:3", "GloForexRate", "String9", "VarTodayDate", "String43", "String28", "String32",
          "String38", "String44", "String45", "String54", "String41", "VarCoName:2", "String29", "String33",
          "String33:2", "String39", "String40", "String47", "String27"}},
        {"DetCAAssetNoRpt",
         {"ASS:AssetNo", "ASS:Description", "ASS:InitRate", "ASS:CARate", "String52", "VarPurDate", "ASS:Category",
          "ASS:Type", "ASS:Quantity", "FRXTaxValue", "FRXCAYtd", "FRXCAPrior", "String36", "NetWrittenDownValue",
          "ASS:FRSGroup", "TotMonths", "ASS:CostCtr"}},
        {"DetCAAssetNoRpt",
         {"String51", "String46", "FRXTaxValue:2", "FRXCAPrior:2", "FRXCAYtd:2", "NetWrittenDownValue:2", "String50",
          "String49", "ASS:AssetNo:2"}},
        {"DetCAScheIndexRpt",
         {"String53", "VarClosingDate", "String5:2", "GloForexCode", "String5:3", "GloForexRate", "String9",
          "VarTodayDate", "String38:2", "String41", "VarCoName:2", "String29", "String39", "String40", "String47",
          "String63", "String27", "String43", "String28", "String32", "String38", "String38:3", "String4:2",
          "String44", "String45", "String5", "MainStartInd", "String7", "MainEndInd"}},
        {"DetCAScheIndexRpt",
         {"ASS:AssetNo", "ASS:Description", "ASS:InitRate", "ASS:CARate", "String52:2", "VarPurDate", "ASS:Category",
          "ASS:Type", "ASS:Quantity", "FRXTaxValue", "FRXCAYtd", "FRXCAPrior", "String36", "WrittenDownValue",
          "ASS:FRSGroup", "TotMonths", "ASS:CostCtr"}},
        {"DetCAScheSubObjRpt",
         {"String4", "String53", "VarClosingDate", "String5:2", "GloForexCode", "String5:3", "GloForexRate", "String9",
          "VarTodayDate", "String41", "VarCoName:2", "String29", "String39", "String40", "String47", "String63",
          "String27", "String43", "String28", "String32", "String38", "String44", "String45", "String5", "MainStartSub",
          "String7", "MainEndSub"}},
        {"DetCAScheIndexRptGrp",
         {"GloForexRate", "String5:4", "AssetGrp", "String5:2", "String38:3", "String38:2", "String4", "String9",
          "VarTodayDate", "String41", "VarCoName:2", "String58", "VarClosingDate", "String29", "String39", "String40",
          "String47", "String63", "String27", "String43", "String28", "String32", "String38", "String44", "String45",
          "GloForexCode", "String5:3", "String5", "MainStartInd", "String7", "MainEndInd"}},
        {"DetCAScheSubObjRptGrp",
         {"String64:3", "FRXTaxValue:3", "FRXCAYtd:3", "FRXCAPrior:3", "ASS:AssetNo:4", "WrittenDownValue:4", "String66"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        globals().AssetGrp = std::string(c.procedure).ends_with("Grp") ? "N" : "A";
        // The schedule is run again for each row, so DetCAScheTaxCatRpt runs three times, once for
        // each of its footers and once for its grand total.
        run(c.procedure);
        ASSERT_TRUE(previewer->pages);
        // The rows spell the names as the controls' labels do, with a colon before the number;
        // asElementNames converts them before they are compared with what the XML holds.
        EXPECT_EQ(common::test::runStartingAs(common::test::xmlElements(*previewer->pages), c.run),
                  common::test::asElementNames(c.run));
    }
}

// A layout's first control of a label.
const report::Control* find(const report::Layout& l, const std::string& label) {
    // Searches the bands in layout order and the controls in band order, so with a repeated label
    // the first one wins. The pointer refers into l and is good only while that layout lives,
    // which is why callers keep the layout in a local variable.
    for (const report::Band& b : l.bands)
        for (const report::Control& c : b.controls)
            if (c.label == label) return &c;
    // A label that is not there gives null; callers assert on the result before they use it.
    return nullptr;
}
// Applied to both sides of a picture comparison, so "N-19.2" and "n-19.2" count as equal while
// "N18.2" and "n-19.2" do not. The cast is needed because std::tolower is undefined for negative
// values other than EOF, which a plain char may hold.
std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The grouped pages box their headings from 708, 323 high (by asset number
// from 729, 292 high); the outer footer of two levels is 292 high with its
// line at 31; the written-down value reserves a sign on the line and in the
// sums as each page gives it (the case of a picture's letter means nothing).
TEST(ScheduleLayouts, TheDetailedPagesBoxTheirHeadingsAndPictureTheWrittenDownValueAsTheirPagesSay) {
    // These checks read the layout alone, with no run and no fixture, since positions and pictures
    // are settled before any data is printed.
    struct Case {
        const char* procedure;
        report::Thou boxY, boxHeight;
        const char* line;         // the written-down value's picture on the asset line
        // Two-level pages list ":2", ":3" and ":4"; pages with one level have no ":3", the number
        // that belongs to the outer footer.
        Names sums;               // its sums, by name
        // One picture for all the sums of the page, which may differ from the line's: by category
        // the line has N18.2 and the sums N-19.2.
        const char* sumPicture;   // their picture
    } cases[] = {
        {"DetCAAssetNoRpt", 729, 292, "n-19.2", {"NetWrittenDownValue:2"}, "n-19.2"},
        {"DetCAAssetNoRptGrp", 729, 292, "N18.2", {"NetWrittenDownValue:2"}, "N18.2"},
        {"DetCAAssetNoOCRptGrp", 729, 292, "N18.2", {"NetWrittenDownValue:2"}, "N18.2"},
        {"DetCAScheTypeRpt", 708, 323, "N18.2", {"WrittenDownValue:2", "WrittenDownValue:3", "WrittenDownValue:4"}, "N18.2"},
        {"DetCAScheTypeOCRptGrp", 708, 323, "N18.2", {"WrittenDownValue:2", "WrittenDownValue:3", "WrittenDownValue:4"},
         "N18.2"},
        {"DetCAScheCatRpt", 708, 323, "N18.2", {"WrittenDownValue:2", "WrittenDownValue:4"}, "N-19.2"},
        {"DetCAScheTaxCatRpt", 708, 323, "N18.2", {"WrittenDownValue:2", "WrittenDownValue:3", "WrittenDownValue:4"},
         "n-19.2"},
        {"DetCAScheBranchRpt", 708, 323, "n-19.2", {"WrittenDownValue:2", "WrittenDownValue:4"}, "n-19.2"},
        {"DetCAScheBranchRptGrp", 708, 323, "N18.2", {"WrittenDownValue:2", "WrittenDownValue:4"}, "N-19.2"},
        {"DetCAScheBranchOCRpt", 708, 323, "n-19.2", {"WrittenDownValue:2", "WrittenDownValue:4"}, "n-19.2"},
        {"DetCAScheLocRpt", 708, 323, "N18.2", {"WrittenDownValue:2", "WrittenDownValue:4"}, "n-19.2"},
        {"DetCAScheIndexOCRpt", 708, 323, "N18.2", {"WrittenDownValue:2", "WrittenDownValue:4"}, "n-19.2"},
        {"DetCAScheCostRptGrp", 708, 323, "N18.2", {"WrittenDownValue:2", "WrittenDownValue:4"}, "n-19.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        // Looked up and asserted first, because scheduleLayout takes the member by dereferencing
        // this pointer.
        const ScheduleMember* m = findSchedule(c.procedure);
        ASSERT_NE(m, nullptr);
        const report::Layout l = scheduleLayout(*m);
        const report::Control* box = find(l, "Box1");
        ASSERT_TRUE(box);
        EXPECT_EQ(box->y, c.boxY);
        EXPECT_EQ(box->height, c.boxHeight);
        // The asset line's written-down value has a different name by asset number, so the tab
        // chooses the label, just as it chooses between byNumber and grouped in namesOf.
        const report::Control* line =
            find(l, m->order->tab == Tab::AssetNo ? "NetWrittenDownValue" : "WrittenDownValue");
        ASSERT_TRUE(line);
        EXPECT_EQ(lower(line->picture), lower(c.line));
        for (const std::string& sum : c.sums) {
            const report::Control* p = find(l, sum);
            ASSERT_TRUE(p) << sum;
            EXPECT_EQ(lower(p->picture), lower(c.sumPicture)) << sum;
        }
        // The remaining checks concern the outer footer, which exists only with two levels; other
        // pages are finished here.
        if (m->order->levels.size() < 2) continue;
        // The outer footer: "Sub-Total (Type)" or "Sub-Total (Tax Category)".
        const report::Band* outer = nullptr;
        const report::Control* caption = nullptr;
        // find() will not do here: String53 can also be the as-at caption in the heading, as on
        // the original-currency pages. Asking for a group footer as well picks the sub-total
        // caption. Both pointers are set together, so the assertion on outer covers caption too.
        for (const report::Band& b : l.bands)
            for (const report::Control& k : b.controls)
                if (b.kind == report::BandKind::GroupFooter && k.label == "String53") outer = &b, caption = &k;
        ASSERT_TRUE(outer);
        EXPECT_EQ(outer->height, 292);
        EXPECT_EQ(caption->y, 31);
    }
}

// A rule from x at y, w long (none: all 0).
struct Rule {
    // The zeros are the value for "no rule", so an empty {} in a row states that the band must
    // have none.
    report::Thou x = 0, y = 0, w = 0;
    // Compares all three members, so a rule at the right place but of another length still
    // differs.
    bool operator==(const Rule&) const = default;
    // Lets GoogleTest print a rule in words when a comparison fails, instead of the bytes of the
    // struct.
    friend std::ostream& operator<<(std::ostream& os, const Rule& r) {
        return os << "from " << r.x << "," << r.y << ", " << r.w << " long";
    }
};

// The rules under the detailed pages' sums stand where each page puts them:
// under the innermost footer's, under the outer footer's of two levels and
// under the grand total's, from x at y, w long (the original-currency pages
// where their twins do); so do the footers' and the grand total's counts and
// their "records", the grand total's count at its own height (by category
// 10 lower than the rest of its line). By asset number the TO number has a
// box 1052 wide, the as-at date one 677 wide, the rate one 1469 wide.
TEST(ScheduleLayouts, TheDetailedPagesRuleTheirSumsPlaceTheirCountsAndBoxTheirRangeWhereTheirPagesSay) {
    // Expected places of one page. For instance DetCAScheCatRpt has its innermost rule from 6344
    // to 6344 + 4396 = 10740 and its grand total's to 6344 + 4400 = 10744, so the two lengths are
    // listed separately.
    struct Case {
        const char* procedure;
        // The outer rule is {} on pages with one level, and by asset number the inner one is too,
        // as that page has only a grand total.
        Rule inner, outer, grand;
        // A zero in count or records turns that check off. The grand total's height is checked
        // only together with count, so the row by asset number, with zeros throughout, tests its
        // rules alone.
        report::Thou count, records, grandCountY;
    } cases[] = {
        {"DetCAScheTypeRpt", {6438, 344, 4240}, {6438, 219, 4240}, {6458, 271, 4240}, 3323, 3927, 73},
        {"DetCAScheTypeOCRptGrp", {6438, 344, 4240}, {6438, 219, 4240}, {6458, 271, 4240}, 3323, 3927, 73},
        {"DetCAScheCatRpt", {6344, 344, 4396}, {}, {6344, 271, 4400}, 3323, 3927, 83},
        {"DetCAScheCatOCRptGrp", {6344, 344, 4396}, {}, {6344, 271, 4400}, 3323, 3927, 83},
        {"DetCAScheTaxCatRpt", {6344, 344, 4400}, {6344, 219, 4400}, {6344, 271, 4400}, 3323, 3927, 73},
        {"DetCAScheBranchRpt", {6344, 344, 4400}, {}, {6344, 271, 4400}, 2719, 3313, 73},
        {"DetCAScheLocRptGrp", {6344, 344, 4400}, {}, {6344, 271, 4400}, 3313, 3927, 73},
        {"DetCAScheIndexRpt", {6354, 344, 4396}, {}, {6344, 271, 4400}, 3313, 3927, 73},
        {"DetCAScheSubObjOCRpt", {6354, 344, 4396}, {}, {6344, 271, 4400}, 3313, 3927, 73},
        {"DetCAScheCostRpt", {6354, 344, 4400}, {}, {6344, 271, 4400}, 3313, 3927, 73},
        {"DetCAAssetNoRpt", {}, {}, {6344, 354, 4400}, 0, 0, 0},
    };
    // Takes the first line control of a band and returns the default Rule when there is none,
    // which then compares equal to {}.
    auto ruleOf = [](const report::Band& b) {
        for (const report::Control& c : b.controls)
            if (c.kind == report::ControlKind::Line) return Rule{c.x, c.y, c.width};
        return Rule{};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const ScheduleMember* m = findSchedule(c.procedure);
        ASSERT_NE(m, nullptr);
        const report::Layout l = scheduleLayout(*m);
        // Start as "no rule" for each page, so a band that is absent leaves zeros and shows up as
        // a difference if the row expects a rule there.
        Rule inner, outer, grand;
        for (const report::Band& b : l.bands) {
            const bool footer = b.kind == report::BandKind::GroupFooter;
            // The grand total is recognised by its name before the footers are told apart. The
            // last break is the innermost group, so a footer of that group is the inner one and
            // any other the outer. breaks.back() is reached only for a group footer, so a page
            // without such footers never asks for the last of its breaks.
            if (b.name == "?GRANDTOTAL") grand = ruleOf(b);
            else if (footer && b.group == l.breaks.back().name) inner = ruleOf(b);
            else if (footer) outer = ruleOf(b);
            // Other bands are passed over, so the counts and "records" are looked for only in the
            // footers and the grand total.
            if (!footer && b.name != "?GRANDTOTAL") continue;
            for (const report::Control& k : b.controls) {
                // The colon at the end of the prefix matters: it matches the numbered counts such
                // as "ASS:AssetNo:2" but not the bare asset number.
                if (k.label.starts_with("ASS:AssetNo:") && c.count) {
                    EXPECT_EQ(k.x, c.count) << k.label;
                    // Only the grand total's count has its height checked; it is 83 by category
                    // and 73 in the other grouped rows.
                    if (b.name == "?GRANDTOTAL") {
                        EXPECT_EQ(k.y, c.grandCountY) << k.label;
                    }
                }
                // Found by its text and not by a label, because the word appears in several bands
                // under different names, one control in each place where a count is shown.
                if (k.text == "records" && c.records) {
                    EXPECT_EQ(k.x, c.records) << k.label;
                }
            }
        }
        // Compared after the whole layout has been read, as the three bands may come in any order
        // within it.
        EXPECT_EQ(inner, c.inner);
        EXPECT_EQ(outer, c.outer);
        EXPECT_EQ(grand, c.grand);
    }
    // The member can be dereferenced at once: the loop above has already asserted that this
    // procedure is found, and a failure there would have ended the test. The layout is kept in a
    // variable because the pointers below refer into it.
    const report::Layout byNumber = scheduleLayout(*findSchedule("DetCAAssetNoRpt"));
    const report::Control *to = find(byNumber, "MainEndNo"), *rate = find(byNumber, "GloForexRate"),
                          *asAt = find(byNumber, "VarClosingDate");
    ASSERT_TRUE(to && rate && asAt);
    // With x as the left edge, the TO number takes 1896 to 2948, the date 4469 to 5146 and the
    // rate 6958 to 8427. A change to one box's width or place has to be made here as well.
    EXPECT_EQ(to->x, 1896);
    EXPECT_EQ(to->width, 1052);
    EXPECT_EQ(asAt->x, 4469);
    EXPECT_EQ(asAt->width, 677);
    EXPECT_EQ(rate->x, 6958);
    EXPECT_EQ(rate->width, 1469);
}

}  // namespace
}  // namespace qm::caschedule::test
