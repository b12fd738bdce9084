// The register reports run member by member on a small register: the
// figures of a block, the blocks left out, two blocks to a page, the choice
// of member by the print buttons, and the files written from the preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "qm/assetregister/register.h"
#include "qm/common/periods.h"
#include "qm/common/reportfamily.h"
#include "qm/common/test/reportfixture.h"
#include "qm/common/test/xmlelements.h"
#include "registerfixture.h"
#include "qm/datetime.h"
#include "qm/dict/handdown.h"
#include "qm/dict/setup.h"
#include "qm/report/headless.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"
#include "qm/common/test/widestcodes.h"

namespace qm::assetregister::test {
namespace {

using common::SortTab;
using common::test::runTool;
using common::test::words;

int countOf(const std::vector<std::string>& lines, const std::string& line) {
    return int(std::count(lines.begin(), lines.end(), line));
}
int countContaining(const std::vector<std::string>& lines, const std::string& part) {
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; }));
}

TEST_F(RegisterTest, TheBlockShowsRoundedAmountsTheirSumsAndTheRemainingLife) {
    ASSERT_EQ(common::reportCatalog().run("DetAssetRegisterAssetNoRpt"), report::Response::Completed);
    const auto p = pages();
    // Six open, undisposed assets: two blocks to a page, each page numbered.
    ASSERT_EQ(p.size(), 3u);
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(countContaining(p[i], "Useful Life :"), 2) << i;
        EXPECT_EQ(p[i].back(), std::to_string(i + 1));
    }
    const auto lines = allLines();
    EXPECT_EQ(countOf(lines, "Pur. Price : 3.33 YTD Depn : 0.67 YTD CA: 0.33"), 6);
    EXPECT_EQ(countOf(lines, "Tax Value : 3.00 Prior Year : 0.67 Prior Year CA : 0.33"), 6);
    EXPECT_EQ(countOf(lines, "Insured Value : 0.00 Accum. Depn : 1.34 Accum. CA : 0.66"), 6);
    EXPECT_EQ(countOf(lines, "Scrap Value : 0.00 Net Book Value : 1.99 W. D. Value : 2.34"), 6);
    EXPECT_EQ(countOf(lines, "Status : Open Disposal : None Date : Amount : 0.00"), 6);
    const std::pair<const char*, const char*> life[] = {
        {"Asset A01 A01", "Exp Date : 01/01/2006 Useful Life : 1 months Asset Group : N"},
        {"Asset A02 A02", "Exp Date : 31/01/2006 Useful Life : 1 months Asset Group : N"},
        {"Asset A03 A03", "Exp Date : 01/12/2006 Useful Life : 12 months Asset Group : P"},
        {"Asset A04 A04", "Exp Date : 15/12/2005 Useful Life : 0 months Asset Group : N"},
        {"Asset A05 A05", "Exp Date : 31/12/2005 Useful Life : 0 months Asset Group : N"},
        {"Asset A06 A06", "Exp Date : Useful Life : 0 months Asset Group : N"},
    };
    // No as-at date: nothing to count from.
    EXPECT_EQ(common::remainingMonths(dayNumber(2006, 1, 1), 0), 0);
    for (const auto& [title, line] : life) {
        auto at = std::find(lines.begin(), lines.end(), title);
        ASSERT_NE(at, lines.end()) << title;
        EXPECT_NE(std::find(at, lines.end(), line), lines.end()) << title << ": " << line;
    }
    for (const std::string& l : lines) EXPECT_TRUE(l.find("A07") == l.npos && l.find("A08") == l.npos) << l;
    // The identification grid: descriptions cut at 20, the vendor as stored
    // in the free-form telephone format, the as-at date twice.
    EXPECT_EQ(countOf(lines, "Type : Office Furniture and Sub Object : S1 Vendor : V1"), 6);
    EXPECT_EQ(countOf(lines, "Branch : Head Office PO Number : Telephone : 0312345678"), 6);
    EXPECT_EQ(countOf(lines, "Purchase Details Depreciation as at 31/12/2005 Capital Allowance as at 31/12/2005"), 6);
    EXPECT_EQ(p[0][0], "Test Company");
    EXPECT_EQ(p[0][1], "Fixed Asset Register");
}

TEST(RegisterAmounts, RoundEachAmountBeforeTheSumsInEveryCurrencyMode) {
    const StoredAmounts s{Decimal::parse("1.00"), Decimal::parse("10.00"), Decimal::parse("7.00"),
                          Decimal::parse("10.00"), Decimal::parse("5.00"), Decimal::parse("1.00"),
                          Decimal::parse("2.00"), Decimal::parse("2.00"), Decimal::parse("0.50"),
                          Decimal::parse("0.50"), Decimal::parse("3")};
    struct Case {
        Money money;
        const char* rate;
        const char *price, *accum, *nbv, *accumCA, *wd;
    } cases[] = {
        {Money::Chosen, "3", "3.33", "1.34", "1.99", "0.34", "2.99"},
        {Money::Chosen, "1", "10.00", "4.00", "6.00", "1.00", "9.00"},
        {Money::Chosen, "0", "0.00", "0.00", "0.00", "0.00", "0.00"},
        {Money::Original, "5", "7.00", "1.34", "5.66", "0.34", "2.99"},  // the price as entered, the rest / 3
        {Money::Stored, "3", "10.00", "4.00", "6.00", "1.00", "9.00"},
    };
    for (const Case& c : cases) {
        const BlockAmounts b = blockAmounts(c.money, s, Decimal::parse(c.rate));
        SCOPED_TRACE(std::to_string(int(c.money)) + " at " + c.rate);
        EXPECT_EQ(b.purPrice.toString(2), c.price);
        EXPECT_EQ(b.accumDepn.toString(2), c.accum);
        EXPECT_EQ(b.netBookValue.toString(2), c.nbv);
        EXPECT_EQ(b.accumCA.toString(2), c.accumCA);
        EXPECT_EQ(b.wdValue.toString(2), c.wd);
    }
    StoredAmounts zero = s;
    zero.exRate = Decimal::parse("0");
    EXPECT_EQ(blockAmounts(Money::Original, zero, {}).depYtd.toString(2), "0.00");
}

TEST_F(RegisterTest, EveryMemberPrintsItsHeadingAndTheBlocksOfItsSelection) {
    ASSERT_EQ(registers().size(), 36u);
    for (const RegisterMember& m : registers()) {
        SCOPED_TRACE(m.procedure);
        globals().AssetGrp = m.oneGroup ? "N" : "A";
        useServices();
        ASSERT_EQ(common::reportCatalog().run(m.procedure), report::Response::Completed);
        const auto p = pages();
        ASSERT_FALSE(p.empty());
        const std::string& bar = p[0][2];
        EXPECT_EQ(p[0][1], "Fixed Asset Register");
        EXPECT_EQ(bar.find("Print From :"), 0u) << bar;
        EXPECT_EQ(bar.find("AssetGrp : N") != bar.npos, m.oneGroup && m.money != Money::Stored) << bar;
        const auto lines = allLines();
        // Group P holds A03 only.
        EXPECT_EQ(countContaining(lines, "Useful Life :"), m.oneGroup ? 5 : 6);
        switch (m.money) {
            case Money::Chosen:
                EXPECT_NE(bar.find("Currency : USD @ 3.0000000000"), bar.npos) << bar;
                EXPECT_EQ(countContaining(lines, "Pur. Price : 3.33 YTD Depn : 0.67"), m.oneGroup ? 5 : 6);
                break;
            case Money::Stored:
                EXPECT_EQ(bar.find("Currency"), bar.npos) << bar;
                EXPECT_EQ(countContaining(lines, "Pur. Price : 10.00 YTD Depn : 2.00"), 5);
                EXPECT_EQ(countContaining(lines, "Net Book Value : 6.00"), 5);
                break;
            case Money::Original:
                EXPECT_NE(bar.find("Original Currency : MYR"), bar.npos) << bar;
                EXPECT_EQ(bar.find("@"), bar.npos) << bar;
                EXPECT_EQ(countContaining(lines, "Pur. Price : 12.00 YTD Depn : 1.00"), m.oneGroup ? 5 : 6);
                EXPECT_EQ(countContaining(lines, "Net Book Value : 10.00"), m.oneGroup ? 5 : 6);
                break;
        }
    }
}

// What the first page draws round the remarks and behind the heading bar's
// items: the registers for one group in the chosen currency and the four
// original-currency registers by asset number, branch, category and cost
// centre for every group frame each block's remarks (6594 x 333) in a thin
// black line; the other original-currency registers set each white item
// of the bar on a grey ground of its own; no other page does either.
TEST_F(RegisterTest, EachPageFramesItsRemarksAndGroundsItsBarAsItsLayoutSays) {
    const std::set<std::string> framedInOriginal = {"DetAssetRegisterAssetNoOCRpt", "DetAssetRegisterBranchOCRpt",
                                                    "DetAssetRegisterCatOCRpt", "DetAssetRegisterCostOCRpt"};
    int framedPages = 0, groundedPages = 0;
    for (const RegisterMember& m : registers()) {
        SCOPED_TRACE(m.procedure);
        const bool original = m.procedure.find("OC") != std::string::npos;
        const bool framed = original ? framedInOriginal.contains(m.procedure) : m.procedure.ends_with("Grp");
        const bool grounded = original && !framed;
        globals().AssetGrp = m.oneGroup ? "N" : "A";
        useServices();
        ASSERT_EQ(common::reportCatalog().run(m.procedure), report::Response::Completed);
        ASSERT_TRUE(previewer->pages);
        const report::Document& doc = *previewer->pages;
        const report::Page& page = doc.pages.front();
        int frames = 0, whiteItems = 0;
        for (const report::Item& item : page.items) {
            if (const auto* b = std::get_if<report::BoxItem>(&item)) {
                if (b->width != 6594 || b->height != 333) continue;
                ++frames;
                EXPECT_EQ(b->x, 500 + 792);
                EXPECT_TRUE(b->border == report::colors::black);
                EXPECT_FALSE(b->fill);
                EXPECT_EQ(b->lineWidth, 10);
            } else if (const auto* t = std::get_if<report::TextItem>(&item)) {
                if (doc.fonts.at(t->font).font.color != report::colors::white) continue;
                ++whiteItems;
                EXPECT_TRUE(t->background == (grounded ? std::optional(report::colors::gray) : std::nullopt))
                    << page.textOf(*t);
            }
        }
        EXPECT_EQ(frames, framed ? 2 : 0) << "a frame round each of the two blocks' remarks";
        EXPECT_GE(whiteItems, 6);  // the bar: the range, the date and what the page shows between
        framedPages += framed, groundedPages += grounded;
    }
    EXPECT_EQ(framedPages, 13);
    EXPECT_EQ(groundedPages, 14);
}

TEST_F(RegisterTest, TheRangeBoundsTheRegisterAndAnEmptyOneSaysNoRecords) {
    globals().MainStartNo = "A03";
    globals().MainEndNo = "A03";
    ASSERT_EQ(common::reportCatalog().run("DetAssetRegisterAssetNoRpt"), report::Response::Completed);
    EXPECT_EQ(countContaining(allLines(), "Useful Life :"), 1);
    EXPECT_NE(pages()[0][2].find("Print From : A03 to A03"), std::string::npos) << pages()[0][2];

    globals().StartDate = dayNumber(2010, 1, 1);
    useServices();
    shown.clear();
    common::reportCatalog().run("DetAssetRegisterPurDateOCRptGrp");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "No Records");
    EXPECT_EQ(previewer->shown, 0);
}

// The company table emptied after the selection window read its record:
// the register reads it again as its progress window opens, and that read
// stops the program; a selection without assets ends before the read.
TEST_F(RegisterTest, AnEmptiedCompanyTableStopsTheRunAndEndsTheProgram) {
    expectTheCompanyStopEndsTheProgram(dict::Program::Brisdane, "brisdane", "DetAssetRegisterAssetNoRpt");
    globals().AssetGrp = "N";
    expectTheCompanyStopEndsTheProgram(dict::Program::Brisdane, "brisdane", "DetAssetRegisterPurDateOCRptGrp");
    globals().MainStartNo = globals().MainEndNo = "ZZZ";
    expectNoCompanyReadBefore(Before::NoRecords, dict::Program::Brisdane, "brisdane", "DetAssetRegisterAssetNoRpt");
}

// Every register holds the company table open from its start and reads the
// record, at the name the selection window read, when its progress window
// opens, after the output question.
TEST_F(RegisterTest, EveryRegisterOpensTheCompanyTableAndReadsItWhenTheProgressWindowOpens) {
    globals().AssetGrp = "N";
    constexpr common::test::StopMoment kOnOpen{true, true, true};
    common::test::expectTheCompanyReadWhereEachRunSays(dict::Program::Brisdane, "brisdane", {
        {"DetAssetRegisterAssetNoRpt", kOnOpen, common::CompanyFrom::Held},
        {"DetAssetRegisterCatRptGrp", kOnOpen},
        {"DetAssetRegisterBranchOCRpt", kOnOpen},
        {"DetAssetRegisterPurDateOCRptGrp", kOnOpen, common::CompanyFrom::Held},
    });
}

TEST(RegisterDispatch, TheTabTheBoxAndTheGroupChooseTheMember) {
    struct Case {
        SortTab tab;
        const char *oc, *group, *procedure;
    } cases[] = {
        {SortTab::Location, "Y", "A", "DetAssetRegisterLocOCRpt"},
        {SortTab::Location, "Y", "P", "DetAssetRegisterLocOCRptGrp"},
        {SortTab::Location, "N", "P", "DetAssetRegisterLocRptGrp"},
        {SortTab::Location, "N", "A", "DetAssetRegisterLocRpt"},
        {SortTab::CostCenter, "N", "A", "DetAssetRegisterCostRpt"},
        {SortTab::PurDate, "Y", "M", "DetAssetRegisterPurDateOCRptGrp"},
        {SortTab::IndexCode, "N", "I", "DetAssetRegisterIndexRptGrp"},
        {SortTab::SubObject, "Y", "A", "DetAssetRegisterSubOCRpt"},
        {SortTab::Category, "N", "A", "DetAssetRegisterCatRpt"},
    };
    for (const Case& c : cases) EXPECT_EQ(registerFor(c.tab, c.oc, c.group), c.procedure);
    std::set<std::string> reached;
    for (const common::SortOrder& o : common::sortOrders())
        for (const char* oc : {"Y", "N"})
            for (const char* g : {"A", "N"}) {
                const std::string name = registerFor(o.tab, oc, g);
                EXPECT_NE(findRegister(name), nullptr) << name;
                reached.insert(name);
            }
    EXPECT_EQ(reached.size(), 36u);
}

TEST(RegisterTelephone, FollowsTheCompanysFormat) {
    EXPECT_EQ(registerTelephone("F", "03 1234 5678"), "03 1234 5678");
    EXPECT_EQ(registerTelephone("", "0312345678"), "0312345678");
    EXPECT_EQ(registerTelephone("L", "03112345678"), "031-12345678");
    EXPECT_EQ(registerTelephone("I", "6031234567"), "603-123-4567");
}

TEST_F(RegisterTest, PdfAndXmlWrittenFromThePreviewAreWellFormed) {
    {
        // An asset whose remarks hold what XML must not take as markup.
        common::test::Adder a("Asset");
        db::Record& r = a.table().rec();
        r.clear();
        for (const auto& [f, v] : {std::pair<const char*, std::string>{"ASS:AssetNo", "A00"}, {"ASS:Status", "O"},
                                   {"ASS:FRSGroup", "N"}, {"ASS:VendNo", "V1"}, {"ASS:Type", "TY"},
                                   {"ASS:Branch", "BR1"}, {"ASS:Location", "L1"}, {"ASS:Category", "CAT"},
                                   {"ASS:CostCtr", "CC1"}, {"ASS:IndexCode", "IX1"}, {"ASS:SubObject", "S1"},
                                   {"ASS:PurDate", std::to_string(dayNumber(2004, 1, 5))}})
            r.fromText(r.field(f), v);
        r.setMemo("Check ]]> & <done>\nsecond line");
        ASSERT_TRUE(a.table().add());
    }
    struct Case {
        const char *procedure, *subject;
    } cases[] = {
        {"DetAssetRegisterAssetNoRpt", "DetAssetRegisterAssetNoRpt"},
        {"DetAssetRegisterLocRptGrp", "DetAssetRegisterLocRptGrp"},
        {"DetAssetRegisterBranchOCRpt", "DetAssetRegisterBranchOCRpt"},
        {"DetAssetRegisterSubOCRptGrp", "DetAssetRegisterTypeRpt"},
    };
    globals().AssetGrp = "N";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const Saved saved = savedAsPdfAndXml(c.procedure, c.subject, "brisdane", "QM_BRISDANE_SHOTS");
        ASSERT_TRUE(saved.completed);
        const std::filesystem::path& xml = saved.xml;
        EXPECT_NE(saved.text.find("Fixed Asset Register"), std::string::npos) << saved.text;
        EXPECT_NE(saved.text.find("Remarks : Check ]]> & <done> second line"), std::string::npos) << saved.text;

        // An element holds its printed text alone: the remarks their lines,
        // each ended by a line break (CR LF, read back as one); the vendor's
        // name nothing around it.
        const auto remarks = runTool("xmllint --xpath 'string(//ASS_Remarks[1])' '" + xml.string() + "'");
        EXPECT_EQ(remarks.out, "Check ]]> & <done>\nsecond line\n\n");
        const auto vendor = runTool("xmllint --xpath 'string(//VEN_Name[1])' '" + xml.string() + "'");
        EXPECT_EQ(vendor.out, "Smith & Sons\n");
        // Each text without its trailing blanks: "to " is written "to".
        EXPECT_EQ(common::test::xpathText(xml, "string((//String7)[1])"), "to");
        const auto second = runTool("xmllint --xpath 'count(//VarClosingDate_2)' '" + xml.string() + "'");
        // One per block: group N leaves out A03.
        EXPECT_EQ(words(second.out), findRegister(c.procedure)->oneGroup ? "6" : "7") << second.out;
    }
}

// Every member's XML holds the elements of its tag table, each named
// by its control's label, the captions with their texts, in the order the
// page declares its controls: the order of the tag table's control numbers.
TEST_F(RegisterTest, EveryMemberWritesTheElementsOfItsTagTable) {
    using common::test::ExpectedElement;
    using List = common::test::ElementList;
    // The block of the one-group page in the chosen currency, with its
    // chosen-currency amounts.
    const List block = {
        {"ASS:FRSGroup"}, {"String16:3", "Asset Group :"}, {"String28:2", "Useful Life :"}, {"TotMonths"},
        {"String28:3", "months"}, {"String16:2", "Exp Date :"}, {"VarExpDate"}, {"ASS:AssetNo"},
        {"ASS:Description"}, {"String11", "Type :"}, {"String29", "Vendor :"}, {"TYP:Description"},
        {"String23", "Sub Object :"}, {"ASS:VendNo"}, {"ASS:SubObject"}, {"String12", "Category :"},
        {"CAT:Description"}, {"VEN:Name"}, {"String24", "CER No :"}, {"ASS:CERNo"}, {"String90", "Name :"},
        {"String13", "Branch :"}, {"BRA:Desc"}, {"String25", "PO Number :"}, {"ASS:PONo"},
        {"String14", "Location :"}, {"String30", "Telephone :"}, {"VarTel"}, {"LOC:Desctription"},
        {"String16", "Index # :"}, {"ASS:IndexCode"}, {"ASS:Model"}, {"String27", "Model :"},
        {"String32", "Mobile :"}, {"VarMobile"}, {"String28", "Serial # :"}, {"ASS:Serial"},
        {"String33", "PV Number :"}, {"ASS:PVNo:2"}, {"FRXDispAmt"}, {"String91", "Purchase Details"},
        {"String92", "Depreciation as at"}, {"VarClosingDate"}, {"String93", "Capital Allowance as at"},
        {"VarClosingDate:2"}, {"String65", "Status :"}, {"String66", "Disposal :"}, {"String67", "Date :"},
        {"String68", "Amount :"}, {"OpenStatus"}, {"VarDispDate"}, {"DisposalStatus"},
        {"String58", "Initial Allowance :"}, {"ASS:InitRate"}, {"String96", "%"}, {"VarMethod"}, {"VarPurDate"},
        {"String46", "Purchase Date :"}, {"String52", "Method :"}, {"String51", "Scrap Value :"},
        {"String63", "Accum. CA :"}, {"AccumCA"}, {"FRXInsValue"}, {"String56", "Accum. Depn :"},
        {"String62", "Prior Year CA :"}, {"FRXCAPrior"}, {"AccumDepn"}, {"FRXTaxValue"},
        {"String57", "Net Book Value :"}, {"NetBookValue"}, {"String64", "W. D. Value :"}, {"WDValue"},
        {"String94", "Remarks :"}, {"ASS:Remarks"}, {"FRXScrapVal"}, {"String47", "Quantity :"},
        {"String53", "Rate :"}, {"ASS:DepRate"}, {"String95", "%"}, {"String59", "Annual Allowance :"},
        {"ASS:CARate"}, {"String97", "%"}, {"ASS:Quantity"}, {"String48", "Pur. Price :"},
        {"String50", "Insured Value :"}, {"String55", "Prior Year :"}, {"FRXDepPrior"}, {"String49", "Tax Value :"},
        {"String54", "YTD Depn :"}, {"String60", "YTD CA:"}, {"FRXCAYtd"}, {"FRXDepYtd"}, {"FRXPurPrice"},
        {"String15", "Cost Ctr :"}, {"ASS:POVP"}, {"String26", "PO/VP :"}, {"COS:Description"},
        {"String31", "Fax :"}, {"VarFax"},
    };
    // The amounts the other pages name otherwise: the location page for one
    // group its stored fields, the original-currency pages their own.
    struct Amount {
        const char *chosen, *stored, *original;
    };
    const Amount amounts[] = {
        {"FRXDispAmt", "ASS:DispAmt", "GLO:ASSDispAmtlOC"},   {"FRXInsValue", "ASS:InsValue", "GLO:ASSInsValueOC"},
        {"FRXCAPrior", "ASS:CAPrior", "GLO:ASSCAPriorOC"},   {"FRXTaxValue", "ASS:TaxValue", "GLO:ASSTaxValueOC"},
        {"FRXScrapVal", "ASS:ScrapVal", "GLO:ASSScrapValOC"}, {"FRXDepPrior", "ASS:DepPrior", "GLO:ASSDepPriorOC"},
        {"FRXCAYtd", "ASS:CAYtd", "GLO:ASSCAYtdOC"},         {"FRXDepYtd", "ASS:DepYtd", "GLO:ASSDepYtdOC"},
        {"FRXPurPrice", "ASS:PurPrice", "ASS:PurPriceOC"},
    };
    // The range's two controls by the order's word in the procedure names.
    struct Range {
        const char *word, *from, *to;
    };
    const Range ranges[] = {
        {"AssetNo", "MainStartNo", "MainEndNo"},   {"Type", "MainStartType", "MainEndType"},
        {"Branch", "MainStartBra", "MainEndBra"},  {"Cat", "MainStartCat", "MainEndCat"},
        {"Loc", "MainStartLoc", "MainEndLoc"},     {"Cost", "MainStartCos", "MainEndCos"},
        {"PurDate", "VarStartDate", "VarEndDate"}, {"Index", "MainStartInd", "MainEndInd"},
        {"Sub", "MainStartSub", "MainEndSub"},
    };
    int checked = 0;
    for (const Range& r : ranges)
        for (bool original : {false, true})
            for (bool oneGroup : {false, true}) {
                const std::string procedure =
                    std::string("DetAssetRegister") + r.word + (original ? "OC" : "") + "Rpt" + (oneGroup ? "Grp" : "");
                SCOPED_TRACE(procedure);
                const bool stored = !original && oneGroup && std::string_view(r.word) == "Loc";
                const bool byNumberOrDate =
                    std::string_view(r.word) == "AssetNo" || std::string_view(r.word) == "PurDate";
                // The heading: what stands before the title and what follows the range.
                List lead, tail;
                if (original) {
                    if (oneGroup) lead = {{"AssetGrp"}, {"String5:3", "AssetGrp :"}};
                    tail = {{"String5:2", "Original Currency :"}, {"GLO:OrigCurrency"}};
                } else if (!stored)
                    tail = {{"String5:2", "Currency :"}, {"GloForexCode"}, {"String5:3", " @ "}, {"GloForexRate"}};
                const List date = {{"String9", "Date :"}, {"VarTodayDate"}};
                if (!original && oneGroup && !stored) {
                    tail.push_back({"String5:4", "AssetGrp :"});
                    if (byNumberOrDate) tail.push_back({"AssetGrp"});
                    tail.insert(tail.end(), date.begin(), date.end());
                    if (!byNumberOrDate) tail.push_back({"AssetGrp"});
                } else
                    tail.insert(tail.end(), date.begin(), date.end());
                List part = {{"VarCoName"}};
                part.insert(part.end(), lead.begin(), lead.end());
                part.insert(part.end(),
                            {{"String4", "Fixed Asset Register"}, {"String5", "Print From :"}, {r.from}, {"String7", "to "}, {r.to}});
                part.insert(part.end(), tail.begin(), tail.end());
                for (ExpectedElement e : block) {
                    for (const Amount& a : amounts)
                        if (e.label == a.chosen) e.label = original ? a.original : stored ? a.stored : a.chosen;
                    // The chosen-currency register of every group names the PV number without a suffix.
                    if (e.label == "ASS:PVNo:2" && !original && !oneGroup) e.label = "ASS:PVNo";
                    part.push_back(e);
                }
                part.push_back({"ReportPageNumber"});
                const std::size_t tags = stored ? 108 : original ? (oneGroup ? 112 : 110) : oneGroup ? 114 : 112;
                EXPECT_EQ(part.size(), tags);
                globals().AssetGrp = oneGroup ? "N" : "A";
                const std::filesystem::path xml = savedAsXml(procedure);
                ASSERT_FALSE(xml.empty());
                EXPECT_EQ(common::test::elementListMismatches(xml, part), std::vector<std::string>{});
                ++checked;
            }
    EXPECT_EQ(checked, 36);
}

class RegisterSelectionTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        globals() = common::SelectionGlobals{};
        // The company keeps its books in MYR: the original-currency box is on.
        common::test::Adder company("Company");
        db::Table& t = company.table();
        ASSERT_TRUE(t.setPhysical());
        ASSERT_TRUE(t.next());
        t.rec()["COM:ORIGCURRENCY"] = "MYR";
        ASSERT_TRUE(t.put());
        // Periods 1 to 4 closed, 5 open: the as-at date is period 4's month end.
        for (int p = 1; p <= 12; ++p)
            add("Period", {{"PER:PERIOD", std::to_string(p)},
                           {"PER:MONTH", std::to_string(dayNumber(2006, p + 1, 0))},
                           {"PER:STATUS", p < 5 ? "C" : "O"}});
        dict::handDownToRuntime();
    }
    void TearDown() override {
        ui::setThreadHooks({}, {});
        RegisterTest::TearDown();
    }
};

// Below the sheet the asset group, then the original-currency box; on the
// currency line the description and after it the currency's status.
TEST_F(RegisterSelectionTest, TheAssetGroupComesBeforeTheBoxAndTheStatusEndsTheCurrencyLine) {
    ui::Script s;
    s.window("Print Asset Register Report").check([](ui::Window& w) {
        const ui::Rect sheet = w.control("?SHEET1").at, group = w.control("?ASSETGRP").at,
                       oc = w.control("?GLO:OC").at, desc = w.control("?FRX:DESC").at,
                       status = w.control("?STRINGCURRENCY").at, currency = w.control("?VARFOREX").at;
        EXPECT_GE(group.y, sheet.y + sheet.h) << "the asset group not below the sheet";
        EXPECT_GE(oc.y, group.y + group.h) << "the check box not after the asset group";
        EXPECT_GE(currency.y, oc.y + oc.h) << "the currency line not after the check box";
        EXPECT_GE(status.x, desc.x + desc.w) << "the status not after the description";
        EXPECT_EQ(status.y, desc.y) << "the status not on the currency line";
        EXPECT_LE(status.x + status.w, w.def().at.w) << "the status beyond the window's edge";
    });
    s.close().closed();
    EXPECT_EQ(ui::runScript(s, Main), "");
}

TEST_F(RegisterSelectionTest, AFromAfterItsToIsRefusedBeforeABlankRangeBothInPlainBoxes) {
    const char* blank = "Please complete all fields before clicking the Print Report button ";
    const char* order = "Invalid selection.  FROM: field cannot be greater than TO: field ";
    ui::Script s;
    s.window("Print Asset Register Report")
        .type("?MAINSTARTNO", "A01")
        .press("?PRINT:1")
        .message("", order, Button::Ok)
        .type("?MAINSTARTNO", "")
        .type("?MAINENDNO", "A02")
        .press("?PRINT:1")
        .message("", blank, Button::Ok)
        .choose("?SHEET1", 7)
        .type("?ENDDATE", "05/01/2004")
        .press("?PRINT:7")
        .message("", blank, Button::Ok)
        .press("?EXIT")
        .closed();
    EXPECT_EQ(ui::runScript(s, Main), "");
    EXPECT_EQ(previewer->shown, 0);
    for (const MessagePrompt& m : shown) EXPECT_EQ(m.icon, Icon::None) << m.text;
}

TEST_F(RegisterSelectionTest, ThePrintButtonRunsTheMemberOfTheBoxAndGroupAtTheAsAtDate) {
    struct Case {
        bool original;
        int group;  // drop-list entry: 1 All, 2 Normal
        const char* procedure;
        const char* amounts;
    } cases[] = {
        {false, 1, "DetAssetRegisterAssetNoRpt", "Pur. Price : 3.33 YTD Depn : 0.67 YTD CA: 0.33"},
        {true, 2, "DetAssetRegisterAssetNoOCRptGrp", "Pur. Price : 12.00 YTD Depn : 1.00 YTD CA: 0.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        useServices();
        ui::Script s;
        s.window("Print Asset Register Report").type("?VARFOREX", "USD").type("?MAINSTARTNO", "A01").type(
            "?MAINENDNO", "A02");
        if (c.original) s.press("?GLO:OC");
        s.choose("?ASSETGRP", c.group).press("?PRINT:1").press("?EXIT").closed();
        globals() = common::SelectionGlobals{};
        EXPECT_EQ(ui::runScript(s, Main), "");
        ASSERT_EQ(previewer->shown, 1);
        EXPECT_EQ(previewer->settingsSection, c.procedure);
        const auto lines = allLines();
        EXPECT_EQ(countOf(lines, c.amounts), 2);
        EXPECT_EQ(countOf(lines, "Purchase Details Depreciation as at 30/04/2006 Capital Allowance as at 30/04/2006"),
                  2);
    }
}

// The range values too as wide as their fields, FROM and TO: the heading
// prints them beside their captions with nothing over anything, and whole
// but where the page's box is narrower than the field's widest value: the
// values are centred in the widths the page gives each member (an asset
// number 1073 for 1403 in 7 point; the codes 323-708 for 351-789), so the
// asset numbers and the TO values of the codes are cut at them, and the
// FROM location and index code of some twins.
TEST_F(RegisterTest, EveryMemberHoldsEachTextInsideItsBoxWithTextsAsWideAsTheirFields) {
    expectEveryTextInsideItsBoxOverTheWidestRanges(registers(), globals(),
                                                   {{"", "MainStartNo"}, {"", "MainEndNo"}, {"", "MainEndType"}, {"", "MainEndBra"},
                                                                    {"", "MainEndLoc"}, {"", "MainEndCos"}, {"", "MainEndInd"},
                                                                    {"", "MainEndSub"}, {"", "MainStartLoc"},
                                                                    {"DetAssetRegisterIndexOCRptGrp", "MainStartInd"}});
}

// With the lowest code of each field all "W" at its field's width, every
// member prints each code and date of its blocks whole, but the asset
// number of the block's first line: from 5135 to the band's edge at 7500
// (2365), where sixteen wide letters in 11-point bold take 2512. The
// heading's range values too, centred in the widths each member's page
// gives them, narrower than the widest value (7 point): the asset numbers
// 1073 (16 wide letters: 1403), the types 344, 333 and 323 (351), the
// branches 469, 458 and 490 and the locations 469, 375 and 458 (526), the
// cost centres and sub objects 375, 385 and 396 (438), the index codes 688,
// 708 and 656 (789); on the location page of one group (8-point bold:
// 685) the FROM location from 781 to "to " at 1333 (552) and the TO
// location 500.
TEST_F(RegisterTest, EveryMemberPrintsTheWidestCodesOfEachFieldWhole) {
    std::vector<common::test::PartRoom> rooms = {{"", "ASS:AssetNo", 2365},
                                                 {"DetAssetRegisterLocRptGrp", "MainStartLoc", 552},
                                                 {"DetAssetRegisterLocRptGrp", "MainEndLoc", 500}};
    // FROM and TO are centred in boxes of one width.
    const struct {
        std::string_view from, to;
        report::Thou width;
    } centred[] = {{"MainStartNo", "MainEndNo", 1073},  {"MainStartType", "MainEndType", 344},
                   {"MainStartType", "MainEndType", 333}, {"MainStartType", "MainEndType", 323},
                   {"MainStartBra", "MainEndBra", 469},   {"MainStartBra", "MainEndBra", 458},
                   {"MainStartBra", "MainEndBra", 490},   {"MainStartLoc", "MainEndLoc", 469},
                   {"MainStartLoc", "MainEndLoc", 375},   {"MainStartLoc", "MainEndLoc", 458},
                   {"MainStartCos", "MainEndCos", 375},   {"MainStartCos", "MainEndCos", 385},
                   {"MainStartSub", "MainEndSub", 375},   {"MainStartSub", "MainEndSub", 396},
                   {"MainStartInd", "MainEndInd", 688},   {"MainStartInd", "MainEndInd", 708},
                   {"MainStartInd", "MainEndInd", 656}};
    for (const auto& c : centred) rooms.insert(rooms.end(), {{"", c.from, c.width}, {"", c.to, c.width}});
    common::test::expectEveryMemberPrintsTheWidestCodesWhole(registers(), globals(),
                                                             [&](auto run) { return pagesOf(run); }, rooms,
                                                             common::test::RangeValues::HeldInTheirRooms);
}

TEST_F(RegisterTest, EveryMemberPrintsEveryValueWholeOnTheSampleRegister) {
    expectEveryMemberPrintsEveryValueWhole(registers(), globals());
}

}  // namespace
}  // namespace qm::assetregister::test
