// moltrake's schedules' XML against the element names their descriptions
// list, band by band.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fadepnfixture.h"
#include "qm/common/test/xmlelements.h"

namespace qm::fadepn::test {
namespace {

using Names = std::vector<std::string>;

// The left list is taken by value and grown, so a chain such as kDetailedHeader + kDetailedBands +
// Names{"AssetGrp"} builds one new list and leaves the shared constants as they were. Nothing is
// sorted or merged: a name present on both sides stands twice in the result.
Names operator+(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each band's names; the page footer holds the page number.
const Names kDetailedHeader = {"String4", "String9", "VarTodayDate", "VarCoName:2", "String85", "VarClosingDate",
                               "String5:2", "GLO:OrigCurrency", "String5", "MainStartType", "String7", "MainEndType",
                               "String27", "String28", "String38", "String47", "String39", "String40", "String40:2",
                               "String40:3", "String39:2", "String39:3", "String39:4", "String39:5", "String39:6",
                               "String41", "String43", "String44", "String45"};
// The number after a name belongs to the control, not to the band's place on the page. CostCF has
// no :2 here: the first footer pairs CostBF:2 with CostCF:3, the next CostBF:3 with CostCF:4, the
// grand total CostBF:4 with CostCF:5. Evening these numbers out would make the comparison fail.
const Names kDetailedBands = {
    // group headers
    "ASS:Type:2", "TYP:Description", "ASS:Category:2", "CAT:Description",
    // the asset
    "ASS:AssetNo", "ASS:Description", "VarPurDate", "ASS:DepMtd", "ASS:Quantity", "ASS:DepRate", "ASS:FRSGroup",
    "TotMonths", "CostBF", "CostAdd", "CostMinus", "CostCF", "DepnBF", "DepnADD", "DepnMinus", "DepnCF",
    "NetBookValue",
    // category, type, grand total
    "String52", "ASS:AssetNo:2", "String64", "CostBF:2", "CostAdd:2", "CostMinus:2", "CostCF:3", "DepnBF:2",
    "DepnADD:2", "DepnMinus:2", "DepnCF:2", "NetBookValue:2", "String53", "ASS:AssetNo:3", "String64:2", "CostBF:3",
    "CostAdd:3", "CostMinus:3", "CostCF:4", "DepnBF:3", "DepnADD:3", "DepnMinus:3", "DepnCF:3", "NetBookValue:3",
    "String66", "ASS:AssetNo:4", "String64:3", "CostBF:4", "CostAdd:4", "CostMinus:4", "CostCF:5", "DepnBF:4",
    "DepnADD:4", "DepnMinus:4", "DepnCF:4", "NetBookValue:4", "ReportPageNumber"};
// String5:2 is left out on purpose and added by each summary in its own list, because its caption
// differs between members: it reads "Original Currency :" in SumFAScheDepnOCRpt but "Asset Group
// :" in SumFAScheDepnOCRptGrp, where the currency caption sits in String5:3. GLO:OrigCurrency must
// stay, as inChosenCurrency swaps it out.
const Names kSummaryHeader = {"String4", "String9", "VarTodayDate", "VarCoName:2", "String71", "VarClosingDate",
                              "GLO:OrigCurrency", "String5", "MainStartType", "String7", "MainEndType", "String28",
                              "String28:2", "String39:2", "String39:3", "String39:4", "String39:5", "String39:6",
                              "String41", "String43", "String44", "String45"};
// The summaries never print the asset's band.
const Names kSummaryBands = {
    "ASS:Type:2", "TYP:Description",
    // the category line, type and grand total
    "ASS:Category", "CAT:Description:2", "CostBF:2", "CostAdd:2", "CostMinus:2", "CostCF:3", "DepnBF:2", "DepnADD:2",
    "DepnMinus:2", "DepnCF:2", "NetBookValue:2", "String53", "CostBF:3", "CostAdd:3", "CostMinus:3", "CostCF:4",
    "DepnBF:3", "DepnADD:3", "DepnMinus:3", "DepnCF:3", "NetBookValue:3", "String66", "CostBF:4", "CostAdd:4",
    "CostMinus:4", "CostCF:5", "DepnBF:4", "DepnADD:4", "DepnMinus:4", "DepnCF:4", "NetBookValue:4",
    "ReportPageNumber"};

// A member, the names its XML bears and some captions' texts.
struct Listed {
    // Used for more than the run: an ending of "Grp" makes expectListed choose one asset group,
    // and the name marks a failure in the trace.
    const char* procedure;
    Names names;
    std::vector<std::pair<const char*, const char*>> captions;
};

// Adds the listed-names check to the register that FixedAssetTest sets up. It serves the members
// whose element names are all known; lumbrel's summaries, known only in part, are checked by their
// own loop in the last test.
class ElementsTest : public FixedAssetTest {
protected:
    // Each member of the program run over the register: its elements bear
    // the names listed, and the captions named read as listed.
    void expectListed(dict::Program program, const std::vector<Listed>& members) {
        // Must come before the first run. Both programs have members of the same name,
        // DetFAScheDepnRpt for one, so the program registered here decides whose layout a name
        // stands for.
        registerSchedules(program);
        for (const Listed& c : members) {
            SCOPED_TRACE(c.procedure);
            // Set anew for each member, since the globals outlast a run and the "N" of a group
            // member would otherwise reach the next one. DetFAScheDepnOCRptGrp runs with "N",
            // DetFAScheDepnOCRpt with "A".
            globals().AssetGrp = std::string(c.procedure).ends_with("Grp") ? "N" : "A";
            run(c.procedure);
            // The pages are dereferenced on the next line, so a run that showed none has to stop
            // here. The assertion returns from expectListed, which skips the remaining members too
            // and requires the function to return void.
            ASSERT_TRUE(previewer->pages);
            const auto got = common::test::xmlElements(*previewer->pages);
            // Comparing the differences with an empty list, rather than asserting a plain true or
            // false, makes a failure print the names that differ.
            EXPECT_EQ(common::test::elementNameDifferences(got, c.names), Names{});
            for (const auto& [name, text] : c.captions)
                EXPECT_EQ(common::test::words(common::test::elementText(got, name)), text) << name;
        }
    }
};

// The chosen currency's code, " @ " and rate where the original currency's
// code stands.
Names inChosenCurrency(Names names) {
    // Works on its own copy, so the header constant can serve both currencies. kDetailedHeader's
    // 29 names lose one and gain three, giving 31. String5:2 is untouched: it bears a caption in
    // either currency, and only its text changes.
    std::erase(names, "GLO:OrigCurrency");
    return names + Names{"GloForexCode", "String5:3", "GloForexRate"};
}

// The eight members are the combinations of detailed or summary, original or chosen currency, and
// whole register or one asset group. The group caption is String85:2 on a detailed page but
// String5:2 on a summary, so a list can't be carried from one kind to the other by swapping the
// bands alone.
TEST_F(ElementsTest, MoltrakesSchedulesNameTheirElementsAndCaptionsAsListed) {
    expectListed(dict::Program::Moltrake, {
        {"DetFAScheDepnOCRpt", kDetailedHeader + kDetailedBands, {{"String5:2", "Original Currency :"}}},
        {"DetFAScheDepnOCRptGrp", kDetailedHeader + kDetailedBands + Names{"AssetGrp", "String85:2"},
         {{"String5:2", "Original Currency :"}, {"String85:2", "Asset Group :"}}},
        {"SumFAScheDepnOCRpt", kSummaryHeader + kSummaryBands + Names{"String5:2"},
         {{"String5:2", "Original Currency :"}}},
        {"SumFAScheDepnOCRptGrp", kSummaryHeader + kSummaryBands + Names{"AssetGrp", "String5:3", "String5:2"},
         {{"String5:3", "Original Currency :"}, {"String5:2", "Asset Group :"}}},
        // In the chosen currency; the one-group summary moves "Currency :"
        // and " @ " on to String5:3 and String5:4.
        {"DetFAScheDepnRpt", inChosenCurrency(kDetailedHeader) + kDetailedBands,
         {{"String5:2", "Currency :"}, {"String85", "Report As At:"}}},
        {"DetFAScheDepnRptGrp", inChosenCurrency(kDetailedHeader) + kDetailedBands + Names{"AssetGrp", "String85:2"},
         {{"String5:2", "Currency :"}, {"String85:2", "Asset Group :"}}},
        {"SumFAScheDepnRpt", inChosenCurrency(kSummaryHeader) + kSummaryBands + Names{"String5:2"},
         {{"String5:2", "Currency :"}, {"String71", "Report As At:"}}},
        {"SumFAScheDepnRptGrp",
         inChosenCurrency(kSummaryHeader) + kSummaryBands + Names{"AssetGrp", "String5:2", "String5:4"},
         {{"String5:3", "Currency :"}, {"String5:2", "Asset Group :"}}},
    });
}

// lumbrel's detailed page, band by band: the heading line in the chosen
// currency, the headings, the branch, type and category headers, the line,
// and each footer's caption, " ( ", count, "records )" and sums.
const Names kBranchHeader = {"VarCoName:2", "String4", "String5", "MainStartBra", "String7", "MainEndBra", "String85",
                             "VarClosingDate", "String5:2", "GloForexCode", "String5:3", "GloForexRate", "String9",
                             "VarTodayDate", "String27", "String28", "String39", "String38", "String40", "String40:3",
                             "String39:2", "String39:3", "String39:4", "String39:5", "String39:6", "String41",
                             "String43", "String44", "String45"};
// The footers run category, type, branch, grand total, but their numbers don't: the branch footer
// has ASS:AssetNo:5, CostBF:5 and CostCF:6, while the grand total after it has ASS:AssetNo:4,
// CostBF:4 and CostCF:5. Unlike moltrake's, the asset's line has no ASS:DepMtd or ASS:FRSGroup.
const Names kBranchBands = {
    "ASS:Branch", "BRA:Desc", "ASS:Type:2", "TYP:Description", "CAT:Description", "ASS:Category:2",
    "ASS:AssetNo", "ASS:Description", "VarPurDate", "ASS:Quantity", "ASS:DepRate", "TotMonths", "CostBF", "CostAdd",
    "CostMinus", "CostCF", "DepnBF", "DepnADD", "DepnMinus", "DepnCF", "NetBookValue",
    "String52", "String68", "ASS:AssetNo:2", "String64", "CostBF:2", "CostAdd:2", "CostMinus:2", "CostCF:3",
    "DepnBF:2", "DepnADD:2", "DepnMinus:2", "DepnCF:2", "NetBookValue:2",
    "String53", "String69", "ASS:AssetNo:3", "String64:2", "CostBF:3", "CostAdd:3", "CostMinus:3", "CostCF:4",
    "DepnBF:3", "DepnADD:3", "DepnMinus:3", "DepnCF:3", "NetBookValue:3",
    "String53:2", "String69:2", "ASS:AssetNo:5", "String64:4", "CostBF:5", "CostAdd:5", "CostMinus:5", "CostCF:6",
    "DepnBF:5", "DepnADD:5", "DepnMinus:5", "DepnCF:5", "NetBookValue:5",
    "String66", "String70", "ASS:AssetNo:4", "String64:3", "CostBF:4", "CostAdd:4", "CostMinus:4", "CostCF:5",
    "DepnBF:4", "DepnADD:4", "DepnMinus:4", "DepnCF:4", "NetBookValue:4", "ReportPageNumber"};

// The reverse of inChosenCurrency, because lumbrel's header is written down in the chosen
// currency: 29 names lose three and gain one, giving 27. It drops String5:3 as the " @ " before
// the rate, so it doesn't suit a list where that name bears a caption, as in moltrake's one-group
// summaries.
Names inOriginalCurrency(Names names) {
    std::erase_if(names, [](const std::string& n) { return n == "GloForexCode" || n == "String5:3" || n == "GloForexRate"; });
    return names + Names{"GLO:OrigCurrency"};
}

TEST_F(ElementsTest, LumbrelsDetailedSchedulesNameTheirElementsAndCaptionsAsListed) {
    // String5:4 is the group caption in both currencies. In original currency String5:3 is gone,
    // yet the caption keeps its number.
    const Names group = {"AssetGrp", "String5:4"};
    // The captions are compared with their inner spacing: only the plain chosen-currency member
    // reads "Report As At:", the other three have a space before the colon.
    expectListed(dict::Program::Lumbrel, {
        {"DetFAScheDepnRpt", kBranchHeader + kBranchBands, {{"String85", "Report As At:"}, {"String5:2", "Currency :"}}},
        {"DetFAScheDepnRptGrp", kBranchHeader + kBranchBands + group,
         {{"String85", "Report As At :"}, {"String5:4", "Asset Group :"}}},
        {"DetFAScheDepnOCRpt", inOriginalCurrency(kBranchHeader) + kBranchBands,
         {{"String85", "Report As At :"}, {"String5:2", "Original Currency :"}}},
        {"DetFAScheDepnOCRptGrp", inOriginalCurrency(kBranchHeader) + kBranchBands + group,
         {{"String85", "Report As At :"}, {"String5:2", "Original Currency :"}}},
    });
}

// lumbrel's summaries: their description names their data controls and
// the currency and group tags, not every caption's control; what it names
// each member bears, what it leaves out (the asset's line, the counts and,
// in original currency, the chosen currency and rate) none bears, and the
// captions read as described. The branch and type headers are the
// detailed page's; the category line, new on this page, names no control.
struct Named {
    // As in Listed, the ending "Grp" decides the asset group the member is run with.
    const char* procedure;
    // A name in neither list goes unchecked, so an unexpected control fails the test only if it is
    // listed as absent. Listed, by contrast, compares the whole set.
    Names present, absent;
    std::vector<std::pair<const char*, const char*>> captions;
    // Texts looked for in whichever element prints them, for captions whose control has no known
    // name.
    std::vector<std::string> textsPresent, textsAbsent;
};

// Runs the four summaries through a loop of its own instead of expectListed, which would report
// each control the description doesn't name as a difference.
TEST_F(ElementsTest, LumbrelsSummariesBearTheNamesAndCaptionsTheirDescriptionsGive) {
    const Names data = {"String4", "MainStartBra", "MainEndBra", "VarClosingDate", "VarTodayDate", "ASS:Branch",
                        "BRA:Desc", "TYP:Description", "ReportPageNumber"};
    const Names chosen = {"String5:2", "GloForexCode", "String5:3", "GloForexRate"};
    const Names original = {"String5:2", "GLO:OrigCurrency"};
    const Names group = {"AssetGrp", "String5:4"};
    // The detailed line's controls and the count's, none in a summary.
    const Names detailOnly = {"ASS:AssetNo", "ASS:Description", "VarPurDate", "ASS:Quantity", "ASS:DepRate",
                              "TotMonths", "ASS:AssetNo:2", "ASS:AssetNo:3", "ASS:AssetNo:4", "ASS:AssetNo:5"};
    // The chosen currency's names without String5:2. The original-currency members bear String5:2
    // as their own caption, so `chosen` can't serve as their list of absent names.
    const Names rate = {"GloForexCode", "String5:3", "GloForexRate"};
    const std::vector<std::string> lines = {"Summary Fixed Asset Schedule By Branch", "Sub-Total (Type)",
                                            "Total (Branch)", "Grand Total", "Date Printed:"};
    // These are near misses of the wanted texts and leftovers of the detailed page's footers. A
    // text matches only a whole element, so "Grand Total" in `lines` and "Grand Total :" here
    // don't clash.
    const std::vector<std::string> notLines = {"Sub-Total (Category)", "Grand Total :", "records )", "(",
                                               "Date Printed :"};
    // Only SumFAScheDepnOCRptGrp has the space in "Report As At :"; for the two members before it
    // the spaced form is listed as absent. "MYR" is the original currency the fixture selects, and
    // "N" the group the loop below sets.
    const std::vector<Named> members = {
        {"SumFAScheDepnRpt", data + chosen, detailOnly + Names{"GLO:OrigCurrency", "AssetGrp"},
         {{"String4", "Summary Fixed Asset Schedule By Branch"}, {"String5:2", "Currency :"}, {"String5:3", "@"}},
         lines + std::vector<std::string>{"Report As At:"}, notLines + std::vector<std::string>{"Asset Group :"}},
        {"SumFAScheDepnRptGrp", data + chosen + group, detailOnly + Names{"GLO:OrigCurrency"},
         {{"String4", "Summary Fixed Asset Schedule By Branch"}, {"String5:2", "Currency :"},
          {"String5:4", "Asset Group :"}, {"AssetGrp", "N"}},
         lines + std::vector<std::string>{"Report As At:"}, notLines + std::vector<std::string>{"Report As At :"}},
        {"SumFAScheDepnOCRpt", data + original, detailOnly + rate + Names{"AssetGrp"},
         {{"String4", "Summary Fixed Asset Schedule By Branch"}, {"String5:2", "Original Currency :"},
          {"GLO:OrigCurrency", "MYR"}},
         lines + std::vector<std::string>{"Report As At:"}, notLines + std::vector<std::string>{"Report As At :"}},
        {"SumFAScheDepnOCRptGrp", data + original + group, detailOnly + rate,
         {{"String4", "Summary Fixed Asset Schedule By Branch"}, {"String5:2", "Original Currency :"},
          {"GLO:OrigCurrency", "MYR"}, {"String5:4", "Asset Group :"}, {"AssetGrp", "N"}},
         lines + std::vector<std::string>{"Report As At :"}, notLines + std::vector<std::string>{"Report As At:"}},
    };
    registerSchedules(dict::Program::Lumbrel);
    for (const Named& c : members) {
        SCOPED_TRACE(c.procedure);
        globals().AssetGrp = std::string(c.procedure).ends_with("Grp") ? "N" : "A";
        run(c.procedure);
        ASSERT_TRUE(previewer->pages);
        const auto got = common::test::xmlElements(*previewer->pages);
        // The listed names are written as the controls are, colons and numbers included, so each
        // goes through asElementNames before it is compared with an element's name. The helper
        // takes and returns a list, hence the one-name list and front().
        const auto bears = [&got](const std::string& name) {
            const std::string tag = common::test::asElementNames({name}).front();
            return std::any_of(got.begin(), got.end(), [&](const auto& e) { return e.name == tag; });
        };
        // Passes the element's text through words() before comparing, which is why the wanted
        // texts have no outer spaces: the detailed footer's " ( " is looked for as "(".
        const auto reads = [&got](const std::string& text) {
            return std::any_of(got.begin(), got.end(),
                               [&](const auto& e) { return common::test::words(e.text) == text; });
        };
        for (const std::string& n : c.present) EXPECT_TRUE(bears(n)) << "missing " << n;
        // Each name has its own expectation, so one run reports all the missing and extra names of
        // a member and not just the first.
        for (const std::string& n : c.absent) EXPECT_FALSE(bears(n)) << "extra " << n;
        for (const auto& [name, text] : c.captions)
            EXPECT_EQ(common::test::words(common::test::elementText(got, name)), text) << name;
        for (const std::string& t : c.textsPresent) EXPECT_TRUE(reads(t)) << "no \"" << t << "\"";
        for (const std::string& t : c.textsAbsent) EXPECT_FALSE(reads(t)) << "printed \"" << t << "\"";
    }
}

}  // namespace
}  // namespace qm::fadepn::test
