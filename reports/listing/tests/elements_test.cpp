// The elements each detailed listing writes to XML, band by band, with the
// captions' texts: in the original currencies in the order the report
// declares its controls, in the chosen currency by name. One asset is listed,
// so that each band's elements stand once in the document.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "listingfixture.h"

namespace qm::listing::test {
namespace {

using common::test::expectedXmlElements;
using common::test::sortedLines;
using common::test::xmlElementLines;
using Names = std::vector<std::string>;
using Parents = std::vector<std::pair<std::string, std::string>>;

Names operator+(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What differs between the orders: the range's two elements and the group
// header's, in the original currencies' order.
struct OrderElements {
    Tab tab;
    const char *from, *to;
    Names groupHeader;
    const char* summaryFrom;
    Names summaryGroupHeader;
};
const OrderElements kOrders[] = {
    {Tab::AssetNo, "MainStartNo", "MainEndNo", {}, "MainStartNo", {}},
    {Tab::Type, "MainStartType", "MainEndType", {"String52=Type :", "TYP:Description:2"}, "MainStartType",
     {"ASS:Type:2", "TYP:Description"}},
    {Tab::Category, "MainStartCat", "MainEndCat", {"ASS:Category:2", "CAT:Description"}, "MainStartCat",
     {"ASS:Category:2", "CAT:Description"}},
    {Tab::Branch, "MainStartBra", "MainEndBra", {"ASS:Branch:2", "BRA:Desc"}, "MainStartBra", {"ASS:Branch", "BRA:Desc"}},
    {Tab::Location, "MainStartLoc", "MainEndLoc", {"ASS:Location:2", "LOC:Desctription"}, "MainStartLoc",
     {"ASS:Location:2", "LOC:Desctription"}},
    {Tab::CostCenter, "MainStartCos", "MainEndCos", {"ASS:CostCtr:2", "COS:Description"}, "MainStartCos",
     {"ASS:CostCtr", "COS:Description"}},
    {Tab::PurDate, "VarStartDate", "VarEndDate", {"VarPurDate:2", "String65=Date :"}, "VarStartDate:2",
     {"VarPurDate:2", "String50=Date :"}},
    {Tab::IndexCode, "MainStartInd", "MainEndInd", {"ASS:IndexCode:2", "String67=Index Code :"}, "MainStartInd",
     {"ASS:IndexCode", "String50=Index Code :"}},
    {Tab::SubObject, "MainStartSub", "MainEndSub", {"ASS:SubObject:2", "String67=Sub Object :"}, "MainStartSub",
     {"ASS:SubObject", "String50=Sub Object :"}},
};
const OrderElements& elementsOf(Tab tab) {
    return *std::find_if(std::begin(kOrders), std::end(kOrders), [&](const auto& e) { return e.tab == tab; });
}

// The column headings in the original-currency listings' order.
const Names kHeadings = {
    "String28=Description",     "String32=Cat /",     "String35=Model /",       "String38=Quantity /",
    "String41=Purchase Price /", "String36=Serial # /", "String29=Type",         "String33=Loc /",
    "String31=Sub Object",       "String42=Insured Value /", "String30=Index Code", "String39=PurDate /",
    "String40=DepnRate",         "String43=Scrap Value", "String27=Asset #",       "String37=Branch",
    "String34=CCtr",             "String39:3=Group",    "String39:2=ExpDate /",
};

// The totals' elements and the page number: the grand total alone by asset
// number, otherwise the sub-total and the grand total, whose first two
// captions stand in the last sub-total. The amounts are named after `price`,
// `insured` and `scrap`; `subTotalPrice`: the sub-total writes its "Purchase
// Price :" caption.
Names totals(bool byNumber, const std::array<std::string, 3>& amount, bool subTotalPrice, Parents& parents) {
    const auto& [price, insured, scrap] = amount;
    if (byNumber) {
        parents = {{"ASS:AssetNo:2", "Grand Total"}, {price + ":2", "Grand Total"}, {insured + ":2", "Grand Total"},
                   {scrap + ":2", "Grand Total"}};
        return {"Grand Total",    "ASS:AssetNo:2", "String48=No. of Records :", price + ":2",
                "String49=Purchase Price :", insured + ":2", "String50=Insured Value :", scrap + ":2",
                "String51=Scrap Value :", "ReportPageNumber"};
    }
    parents = {{"String48", "Sub-Total"},
               {"String49", "Sub-Total"},
               {price + ":3", "Grand Total"},
               {insured + ":3", "Grand Total"},
               {scrap + ":3", "Grand Total"}};
    Names subTotal = {"Sub-Total", "String50:2=No. of Records :", "ASS:AssetNo:3", price + ":2"};
    if (subTotalPrice) subTotal.push_back("String51=Purchase Price :");
    return subTotal + Names{insured + ":2", "String53=Insured Value :", "String54=Scrap Value :", scrap + ":2",
                            "Grand Total", "ASS:AssetNo:2", "String48=No. of Records :",
                            "String49=Purchase Price :", price + ":3", "String50=Insured Value :", insured + ":3",
                            scrap + ":3", "String51=Scrap Value :", "ReportPageNumber"};
}

Names originalCurrencyElements(const ListingMember& m, const OrderElements& o, Parents& parents) {
    const bool byNumber = o.tab == Tab::AssetNo, typeOrCategory = o.tab == Tab::Type || o.tab == Tab::Category;
    Names header;
    if (m.oneGroup) header = {"AssetGrp", byNumber ? "String9:2=Asset Grp :" : "String5:4=Asset Grp :"};
    const Names dateAndCurrency = {"String9=Date :", "VarTodayDate"};
    const Names range = {"String5=Print From :", o.from, "String7=to ", o.to};
    if (byNumber || typeOrCategory)
        header = header + Names{"String5:2=Original Currency :", "VarCoName", "String4", "GLO:OrigCurrency"} +
                 dateAndCurrency + kHeadings + range;
    else if (o.tab == Tab::PurDate)
        header = header + Names{o.to, o.from, "VarCoName", "String4", "String5:2=Original Currency :",
                                "GLO:OrigCurrency"} +
                 dateAndCurrency + kHeadings + Names{"String5=Print From :", "String7=to "};
    else
        header = header + Names{"VarCoName", "String4", "String5:2=Original Currency :", "GLO:OrigCurrency"} +
                 dateAndCurrency + kHeadings + range;

    const Names detail =
        byNumber || typeOrCategory
            ? Names{"GLO:ASSInsValueOC", "ASS:FRSGroup",  "VarExpDate",     "TYP:Description", "ASS:SubObject",
                    "ASS:IndexCode",     "ASS:DepRate",   "GLO:ASSScrapValOC", "ASS:Category", "ASS:Location",
                    "ASS:CostCtr",       "ASS:Branch",    "VarPurDate",     "ASS:Model",       "ASS:Serial",
                    "ASS:Quantity",      "ASS:PurPriceOC", "ASS:AssetNo",   "ASS:Description"}
            : Names{"ASS:FRSGroup",  "VarExpDate",    "TYP:Description", "GLO:ASSScrapValOC", "ASS:SubObject",
                    "ASS:IndexCode", "ASS:DepRate",   "ASS:Category",    "ASS:Location",      "ASS:CostCtr",
                    "ASS:Branch",    "VarPurDate",    "ASS:Model",       "ASS:Serial",        "GLO:ASSInsValueOC",
                    "ASS:Quantity",  "ASS:PurPriceOC", "ASS:AssetNo",    "ASS:Description"};
    return header + o.groupHeader + detail +
           totals(byNumber, {"ASS:PurPriceOC", "GLO:ASSInsValueOC", "GLO:ASSScrapValOC"}, true, parents);
}

// The chosen currency's listings name their elements by band, in no order
// of their own; the sub-total's "Purchase Price :" is not written.
Names chosenCurrencyElements(const ListingMember& m, const OrderElements& o, Parents& parents) {
    const bool byNumber = o.tab == Tab::AssetNo;
    Names header = {"VarCoName",     "String4",           "String5=Print From :", o.from, "String7=to ",
                    o.to,            "String5:2=Currency :", "GloForexCode",       "String5:3= @ ",
                    "GloForexRate",  "String9=Date :",    "VarTodayDate"};
    header = header + kHeadings;
    if (m.oneGroup) header = header + Names{"AssetGrp", byNumber ? "String9:2=Asset Grp :" : "String5:4=Asset Grp :"};
    const Names detail = {"ASS:AssetNo",  "ASS:Description", "TYP:Description", "ASS:Category",  "ASS:Location",
                          "ASS:CostCtr",  "ASS:Model",       "ASS:Serial",      "ASS:Branch",    "ASS:IndexCode",
                          "ASS:SubObject", "VarPurDate",     "VarExpDate",      "ASS:FRSGroup",  "ASS:Quantity",
                          "ASS:DepRate",  "FRXPurPrice",     "FRXInsValue",     "FRXScrapVal"};
    return header + o.groupHeader + detail + totals(byNumber, {"FRXPurPrice", "FRXInsValue", "FRXScrapVal"}, false, parents);
}

class ListingElementsTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        // Only A001 stays open: each band prints once.
        common::test::Adder assets("Asset");
        db::Table& t = assets.table();
        ASSERT_TRUE(t.setPhysical());
        std::vector<std::int64_t> rows;
        while (t.next())
            if (words(t.rec().toText(t.rec().field("ASS:AssetNo"))) == "A002") rows.push_back(t.position());
        ASSERT_EQ(rows.size(), 1u);
        ASSERT_TRUE(t.reget(rows[0]));
        t.rec().fromText(t.rec().field("ASS:Status"), "C");
        ASSERT_TRUE(t.put());
    }
    static std::string words(const std::string& s) { return common::test::words(s); }
};

TEST_F(ListingElementsTest, EveryDetailedMemberWritesTheElementsOfItsBandsWithTheirCaptions) {
    int members = 0;
    for (const ListingMember& m : listings()) {
        if (m.kind != Kind::Detailed) continue;
        SCOPED_TRACE(m.procedure);
        ++members;
        const OrderElements& o = elementsOf(m.order->tab);
        Parents parents;
        const Names labels = m.original ? originalCurrencyElements(m, o, parents) : chosenCurrencyElements(m, o, parents);
        globals().AssetGrp = m.oneGroup ? "N" : "A";
        const Saved saved = savedAsPdfAndXml(m.procedure, m.pdfName, "pelmora", "QM_PELMORA_SHOTS");
        ASSERT_TRUE(saved.completed);
        const std::string expected = expectedXmlElements(labels, parents);
        if (m.original)
            EXPECT_EQ(xmlElementLines(saved.xml, expected), expected);
        else
            EXPECT_EQ(sortedLines(xmlElementLines(saved.xml, expected)), sortedLines(expected));
    }
    EXPECT_EQ(members, 36);
}

// The summary listings, in the order their controls stand: in the chosen
// currency the listing by type as told, every other listing with its own
// range, group header and amounts' names, by asset number the page header in
// its own order and no groups; in the original currencies the listings by
// asset number, type, category, branch, location and (of all groups) cost
// centre as their own tables give them.
Names summaryElements(const ListingMember& m, const OrderElements& o, Parents& parents) {
    const bool byNumber = o.tab == Tab::AssetNo, chosenByBranch = o.tab == Tab::Branch && !m.original;
    const Names headingsFirst = {"String39:2=Grp", "String28=Description", "String32=Cat", "String38=Qty",
                                 "String41=Purchase Price"};
    const Names headingsLast = {"String29=Type", "String33=Loc", "String39=PurDate", "String40=DepnRate",
                                "String43=Scrap Value", "String27=Asset #"};
    const Names group = m.oneGroup ? Names{"AssetGrp:2", "String5:4=Asset Grp :"} : Names{};
    const Names title = {"VarCoName", "String4"}, date = {"String9=Date :", "VarTodayDate"};
    const Names range = {"String5=Print From :", o.summaryFrom, "String7=to ", o.to};
    Names header;
    if (byNumber && !m.original)
        header = Names{"String5:3= @ ", "String5:2=Currency :"} + title + date + headingsFirst + group +
                 Names{"GloForexCode", "GloForexRate"} + headingsLast + range;
    else if (byNumber)
        header = Names{"String5:2=Original Currency :"} + title + date + headingsFirst + group +
                 Names{"GloForexCode"} + headingsLast + range;
    else if (!m.original)
        header = group + Names{"GloForexRate", "String5:3= @ ", "GloForexCode", "String5:2=Currency :"} + title +
                 date + headingsFirst + headingsLast + range;
    else
        header = group + title + Names{"String5:2=Original Currency :", "GLO:OrigCurrency"} + date +
                 headingsFirst + headingsLast + range;
    const std::string price = m.original ? "ASS:PurPriceOC" : "FRXPurPrice",
                      scrap = m.original ? "GLO:ASSScrapValOC" : "FRXScrapVal";
    const std::string line = chosenByBranch ? ":3" : "", sub = chosenByBranch ? "" : ":2",
                      grand = byNumber || chosenByBranch ? ":2" : ":3";
    // The group column: the asset's own group (A001's is N) in the chosen
    // currency, the chosen one in the original currencies.
    const std::string grp = m.original ? std::string("AssetGrp=") + (m.oneGroup ? "N" : "A") : "AssetGrp";
    const Names detail = {scrap + line,   "ASS:DepRate",  "VarPurDate",   grp,
                          "ASS:Location", "ASS:Category", "ASS:Type",     "ASS:Quantity",
                          price + line,   "String36=%",   "ASS:AssetNo",  "ASS:Description"};
    const Names subTotal = byNumber ? Names{}
                                    : Names{"Sub Total",     "String42=No. of Records :", "TotRecords",
                                            scrap + sub,     "String45=Scrap Value :",    price + sub,
                                            "String44=Purchase Price :"};
    parents = {{price + grand, "Grand Total"}, {scrap + grand, "Grand Total"}};
    return header + o.summaryGroupHeader + detail + subTotal +
           Names{"Grand Total", "ASS:AssetNo:2", "String48=No. of Records :", "String49=Purchase Price :",
                 price + grand, scrap + grand, "String51=Scrap Value :", "ReportPageNumber"};
}

// Every summary listing whose tables give its elements in order: the
// eighteen in the chosen currency and eleven of the original currencies'
// (the listings by purchase date, index code and sub object, and the one by
// cost centre of one asset group, name theirs in no order: below).
TEST_F(ListingElementsTest, EverySummaryMemberWritesItsElementsInOrder) {
    int members = 0;
    for (const ListingMember& m : listings()) {
        const Tab tab = m.order->tab;
        if (m.kind != Kind::Summary ||
            (m.original && (tab == Tab::PurDate || tab == Tab::IndexCode || tab == Tab::SubObject ||
                            (tab == Tab::CostCenter && m.oneGroup))))
            continue;
        SCOPED_TRACE(m.procedure);
        ++members;
        Parents parents;
        const Names labels = summaryElements(m, elementsOf(tab), parents);
        globals().AssetGrp = m.oneGroup ? "N" : "A";
        const Saved saved = savedAsPdfAndXml(m.procedure, m.pdfName, "pelmora", "QM_PELMORA_SHOTS");
        ASSERT_TRUE(saved.completed);
        const std::string expected = expectedXmlElements(labels, parents);
        EXPECT_EQ(xmlElementLines(saved.xml, expected), expected);
    }
    EXPECT_EQ(members, 29);
}

// The summary listings in the original currencies by purchase date, by index
// code and by sub object, and the one by cost centre of one asset group:
// their tables name the label of every text control; the sub-total box is
// no element of its own, and the two grand-total amounts stand inside the
// "Grand Total" element. No order is given: the elements compare by name.
// Their PDFs all name the summary by type as subject and producer.
TEST_F(ListingElementsTest, TheOtherOriginalCurrencySummariesWriteTheElementsTheirTablesName) {
    struct Case {
        const char *procedure, *title, *from, *to;
        Names groupHeader;
    } cases[] = {
        {"SumAssetListingPurDateOCRpt", "Summary Asset Listing By Purchase Date", "VarStartDate:2", "VarEndDate",
         {"String50=Date :", "VarPurDate:2"}},
        {"SumAssetListingPurDateOCRptGrp", "Summary Asset Listing By Purchase Date", "VarStartDate:2", "VarEndDate",
         {"String50=Date :", "VarPurDate:2"}},
        {"SumAssetListingAssetCostOCRptGrp", "Summary Asset Listing By Cost Center", "MainStartCos", "MainEndCos",
         {"ASS:CostCtr", "COS:Description"}},
        {"SumAssetListingIndexOCRpt", "Summary Asset Listing By Index Code", "MainStartInd", "MainEndInd",
         {"String50=Index Code :", "ASS:IndexCode"}},
        {"SumAssetListingIndexOCRptGrp", "Summary Asset Listing By Index Code", "MainStartInd", "MainEndInd",
         {"String50=Index Code :", "ASS:IndexCode"}},
        {"SumAssetListingSubObjOCRpt", "Summary Asset Listing By Sub Object", "MainStartSub", "MainEndSub",
         {"String50=Sub Object :", "ASS:SubObject"}},
        {"SumAssetListingSubObjOCRptGrp", "Summary Asset Listing By Sub Object", "MainStartSub", "MainEndSub",
         {"String50=Sub Object :", "ASS:SubObject"}},
    };
    const Names headings = {"String27=Asset #", "String28=Description", "String29=Type",       "String32=Cat",
                            "String33=Loc",     "String39=PurDate",     "String39:2=Grp",      "String38=Qty",
                            "String40=DepnRate", "String43=Scrap Value", "String41=Purchase Price"};
    const Names detail = {"ASS:AssetNo", "ASS:Description", "ASS:Type",    "ASS:Category", "ASS:Location",
                          "VarPurDate",  "ASS:Quantity", "ASS:DepRate",  "String36=%",
                          "GLO:ASSScrapValOC", "ASS:PurPriceOC"};
    const Names totals = {"String42=No. of Records :", "TotRecords", "String44=Purchase Price :",
                          "ASS:PurPriceOC:2", "String45=Scrap Value :", "GLO:ASSScrapValOC:2", "Grand Total",
                          "String48=No. of Records :", "ASS:AssetNo:2", "String49=Purchase Price :",
                          "ASS:PurPriceOC:3", "String51=Scrap Value :", "GLO:ASSScrapValOC:3", "ReportPageNumber"};
    const Parents parents = {{"ASS:PurPriceOC:3", "Grand Total"}, {"GLO:ASSScrapValOC:3", "Grand Total"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const ListingMember* m = findListing(c.procedure);
        ASSERT_NE(m, nullptr);
        // The group column shows the group chosen, "A" for all (A001's own is N).
        Names labels = Names{"VarCoName", std::string("String4=") + c.title, "String5=Print From :", c.from,
                             "String7=to ", c.to, "String5:2=Original Currency :", "GLO:OrigCurrency",
                             "String9=Date :", "VarTodayDate"} +
                       headings + c.groupHeader + detail + totals +
                       Names{std::string("AssetGrp=") + (m->oneGroup ? "N" : "A")};
        if (m->oneGroup) labels = labels + Names{"String5:4=Asset Grp :", "AssetGrp:2"};
        globals().AssetGrp = m->oneGroup ? "N" : "A";
        const Saved saved =
            savedAsPdfAndXml(m->procedure, "SumAssetListingAssetTypeRpt", "pelmora", "QM_PELMORA_SHOTS");
        ASSERT_TRUE(saved.completed);
        const std::string expected = expectedXmlElements(labels, parents);
        EXPECT_EQ(sortedLines(xmlElementLines(saved.xml, expected)), sortedLines(expected));
    }
}

}  // namespace
}  // namespace qm::listing::test
