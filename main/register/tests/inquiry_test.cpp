// The orders and ranges of the register's inquiry browses, walked over a
// small register, and the lists of one asset's records.
#include "qm/reg/inquiry.h"

#include "qm/fw/view.h"
#include "regtest.h"

using namespace qm;
using namespace qm::reg;
using namespace qm::reg::test;

namespace {

// Adds five assets before each test, runs views set up by applyTo over them, and compares the keys
// or amounts read, joined into one string, with the expected order. For a ranged browse the code
// comes from a record buffer that the thread shares, so a test sets that buffer before it walks
// the view. The last test does the same with the depreciation records of a single asset.
class InquiryTest : public RegisterTest {
protected:
    void SetUp() override {
        // The base set-up must come first, because the records below go into the data folder it
        // prepares. A3 is added before A1, so a list in order of entry would fail the number
        // order.
        RegisterTest::SetUp();
        // number: category, location, branch, cost centre, abbreviation
        add("A3", "C1", "L2", "B1", "K1", "bbb");
        add("A1", "C1", "L1", "B1", "K2", "CCC");
        add("A2", "C2", "L1", "B1", "K1", "AAA");
        add("A4", "C1", "L1", "B2", "K1", "");
        add("A5", "C1", "L0", "B1", "K1", "ZZZ");
    }
    static void add(const char* no, const char* cat, const char* loc, const char* bra, const char* cost,
                    const char* abbrev) {
        addRecord("Asset", {{"ASS:AssetNo", no},
                            {"ASS:Category", cat},
                            {"ASS:Location", loc},
                            {"ASS:Branch", bra},
                            {"ASS:CostCtr", cost},
                            {"ASS:ABBREV", abbrev}});
    }
    // The asset numbers a browse lists, with `code` in its code table's buffer.
    static std::string walk(const InquiryBrowse& b, const char* code = "") {
        // A browse without a range still needs a record to pass to applyTo, so the asset buffer
        // stands in and `code` is ignored.
        db::Record* codeRec = &buffer();
        if (b.ranged()) {
            codeRec = &fw::Access(b.codeTable).rec();
            codeRec->setText(codeRec->field(b.codeField), code);
        }
        db::Table& t = fw::Access("Asset").table();
        fw::View v(t);
        applyTo(v, b, *codeRec);
        std::string out;
        EXPECT_TRUE(v.top());
        while (v.next()) out += std::string(t.rec().text(t.rec().field("ASS:AssetNo"))) + " ";
        return out;
    }
};

TEST_F(InquiryTest, EachBrowseListsItsAssetsInItsOrder) {
    struct Case {
        const char* procedure;
        const char* code;
        const char* expected;
    };
    // Each number is followed by a blank, the last one too. In the name order, ignoring case puts
    // bbb (A3) before CCC (A1). For branch B1, L0 gives A5, L1 gives A1 and A2, L2 gives A3, and
    // A4 is left out as B2.
    const Case cases[] = {
        {"InqAssetNo", "", "A1 A2 A3 A4 A5 "},
        {"InqAssetName", "", "A4 A2 A3 A1 A5 "},  // blank abbreviation first, letter case ignored
        {"InqAssetCat", "C1", "A1 A3 A4 A5 "},
        {"InqAssetLoc", "L1", "A1 A2 A4 "},
        {"InqAssetCost", "K1", "A2 A3 A4 A5 "},
        {"InqAssetBra", "B1", "A5 A1 A2 A3 "},  // by location, then number
        {"InqAssetCat", "C9", ""},
        {"InqDepAssetNo", "", "A1 A2 A3 A4 A5 "},
        {"InqDepName", "", "A4 A2 A3 A1 A5 "},
    };
    for (const auto& c : cases) {
        const InquiryBrowse* b = inquiryBrowse(c.procedure);
        // Stops the test before a null browse is dereferenced below.
        ASSERT_NE(b, nullptr) << c.procedure;
        EXPECT_EQ(walk(*b, c.code), c.expected) << c.procedure << " " << c.code;
    }
    EXPECT_EQ(inquiryBrowse("InqNothing"), nullptr);
    // The cases above name these six and two procedures, so a browse added to either list fails
    // here until the count is raised.
    EXPECT_EQ(assetInquiryBrowses().size(), 6u);
    EXPECT_EQ(depreciationInquiryBrowses().size(), 2u);
}

TEST_F(InquiryTest, ARangedListFollowsTheCodeInItsBuffer) {
    const InquiryBrowse& b = *inquiryBrowse("InqAssetCat");
    db::Record& cat = fw::Access("Category").rec();
    cat.setText(cat.field("CAT:Code"), "C2");
    db::Table& t = fw::Access("Asset").table();
    fw::View v(t);
    applyTo(v, b, cat);
    // Goes back to the top on each call without a new applyTo, so a changed result can only come
    // from the buffer.
    auto list = [&] {
        std::string out;
        EXPECT_TRUE(v.top());
        while (v.next()) out += std::string(t.rec().text(t.rec().field("ASS:AssetNo"))) + " ";
        return out;
    };
    EXPECT_EQ(list(), "A2 ");
    // A lookup leaves another code in the buffer: the next walk follows it.
    cat.setText(cat.field("CAT:Code"), "C1");
    EXPECT_EQ(list(), "A1 A3 A4 A5 ");
}

TEST_F(InquiryTest, AnAssetsRecordsAreListedOldestFirst) {
    // A1's months are entered as 3, 1, 2 and its amounts equal the month, so the amounts show the
    // date order. The 9.00 of A2 would show up if the range let another asset in.
    for (auto [no, date, amount] :
         {std::tuple{"A1", monthEnd(2024, 3), "3.00"}, std::tuple{"A2", monthEnd(2024, 1), "9.00"},
          std::tuple{"A1", monthEnd(2024, 1), "1.00"}, std::tuple{"A1", monthEnd(2024, 2), "2.00"}})
        addRecord("Depn", {{"DEP:AssetNo", no}, {"DEP:Date", std::to_string(date)}, {"DEP:Amount", amount}});
    // The fixture opens only Asset, so this test opens Depn and closes it itself.
    ASSERT_EQ(fw::Access("Depn").Open(), Level::Benign);
    db::Record& asset = buffer();
    asset["ASS:AssetNo"] = "A1";
    db::Table& t = fw::Access("Depn").table();
    fw::View v(t);
    applyTo(v, kDepnList, asset);
    std::string out;
    EXPECT_TRUE(v.top());
    while (v.next()) out += t.rec().dec(t.rec().field("DEP:Amount")).toString() + " ";
    EXPECT_EQ(out, "1.00 2.00 3.00 ");
    fw::Access("Depn").Close();
}

}  // namespace
