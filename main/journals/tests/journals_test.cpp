// The posting journals, the disposal posting journal and the asset disposal
// reports: each family's members over one small fixture (lines, group
// totals, grand totals, debits equal to credits), the worked figures, the
// empty selection, one member of each family to PDF and XML, and the
// by-branch windows and asset lookups.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "qm/common/reportfamily.h"
#include "qm/common/test/reportfixture.h"
#include "qm/common/test/widestcodes.h"
#include "qm/dep/globals.h"
#include "qm/dep/launchwindows.h"
#include "qm/dict/handdown.h"
#include "qm/frame/globals.h"
#include "qm/frame/procedures.h"
#include "qm/jrn/journals.h"
#include "qm/mer/depnreports.h"
#include "qm/settings.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"

using namespace qm;
using namespace qm::common::test;
using qm::report::Response;
using Lines = std::vector<std::string>;

namespace {

const int32_t kMonth = dayNumber(2024, 3, 31);
std::string day(int y, int m, int d) { return std::to_string(dayNumber(y, m, d)); }

class JournalTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        jrn::registerJournals();
        dep::resetDepGlobals();
        dep::depGlobals().MainMonthEndDate = kMonth;
        dep::depGlobals().StartDate = dayNumber(2024, 3, 1);
        dep::depGlobals().EndDate = dayNumber(2024, 3, 31);
        frame::globals().GLO_OrigCurrency = "USD";
        Adder assets("Asset");
        auto asset = [&](const char* no, const char* desc, const char* cc, const char* branch, const char* rate,
                         const char* acctCost) {
            assets.add({{"ASS:AssetNo", no}, {"ASS:Description", desc}, {"ASS:Type", "FURN"},
                        {"ASS:Category", "OFF"}, {"ASS:CostCtr", cc}, {"ASS:Branch", branch},
                        {"ASS:Quantity", "2"}, {"ASS:PurDate", day(2020, 1, 15)}, {"ASS:EXRATE", rate},
                        {"ASS:AcctRcpt", "1000"}, {"ASS:AcctCost", acctCost}, {"ASS:AcctAdep", "1510"},
                        {"ASS:AcctPnl", "8000"}});
        };
        asset("A1", "Asset A1", "CC9", "BR1", "3", "");
        asset("A2", "Asset A2", "CC1", "BR1", "3", "");
        asset("A3", "Asset A3", "CC1", "BR2", "3", "");
        asset("B1", "Asset B1", "CC1", "", "4.25", "");
        asset("D1", "Delivery Van Number One Long", "CC1", "BR1", "3.3333333333", "1500");
        asset("D2", "Desktop Computer", "CC1", "BR2", "1", "1600");
        asset("D3", "Printer", "CC1", "BR1", "1", "1600");
        asset("D5", "Chair", "CC1", "BR1", "3", "1600");
        Adder depn("Depn");
        auto posting = [&](const char* no, const char* acct, const char* adep, const char* cc, const char* br,
                           const char* amount, int32_t date = kMonth) {
            depn.add({{"DEP:AssetNo", no}, {"DEP:AcctCode", acct}, {"DEP:AcctAdep", adep}, {"DEP:CostCtr", cc},
                      {"DEP:Branch", br}, {"DEP:Date", std::to_string(date)}, {"DEP:Amount", amount}});
        };
        posting("Z9", "6300", "1630", "CC1", "BR1", "50.00");
        posting("B1", "6200", "1610", "CC1", "", "1250.00");
        posting("A3", "6100", "1620", "CC1", "BR2", "100.00");
        posting("A1", "6100", "1610", "CC2", "BR1", "100.00");
        posting("A2", "6100", "1610", "CC1", "BR1", "100.00");
        posting("A2", "6100", "1610", "CC1", "BR1", "777.00", dayNumber(2024, 2, 29));
        add("Chart", {{"CHA:AcctCode", "6100"}, {"CHA:Description", "Furniture"}, {"CHA:Type", "E"}});
        add("Chart", {{"CHA:AcctCode", "6200"}, {"CHA:Description", "Motor Vehicles Fleet"}, {"CHA:Type", "E"}});
        add("Chart", {{"CHA:AcctCode", "1500"}, {"CHA:Description", "Motor Vehicles"}, {"CHA:Type", "A"}});
        add("Chart", {{"CHA:AcctCode", "1600"}, {"CHA:Description", "Computer Equipment X"}, {"CHA:Type", "A"}});
        add("DispType", {{"DPT:CODE", "SO"}, {"DPT:Desc", "Sold"}});
        Adder dis("Disposal");
        auto disposal = [&](const char* no, const std::string& date, const char* price, const char* cost,
                            const char* accDepn, const char* tax, const char* accCA) {
            dis.add({{"DIS:AssetNo", no}, {"DIS:Date", date}, {"DIS:Price", price}, {"DIS:Cost", cost},
                     {"DIS:AccDepn", accDepn}, {"DIS:TaxValue", tax}, {"DIS:AccCA", accCA},
                     {"DIS:DISPOSAL", "SO"}, {"DIS:Reference", std::string("REF-") + no}});
        };
        disposal("D2", day(2024, 3, 31), "500.00", "1000.00", "600.00", "1000.00", "700.00");  // profit
        disposal("D1", day(2024, 3, 1), "300.00", "1000.00", "600.00", "1000.00", "800.00");   // loss
        disposal("D3", day(2024, 4, 1), "10.00", "10.00", "0.00", "10.00", "0.00");            // a day late
        disposal("D4", day(2024, 3, 15), "0.00", "200.00", "200.00", "200.00", "200.00");      // no asset
        disposal("D5", day(2024, 3, 20), "1.00", "2.00", "1.00", "2.00", "1.00");
    }

    // The lines that start with one of `firsts`, whole.
    Lines linesStarting(const std::set<std::string>& firsts) const {
        Lines out;
        for (const std::string& l : allLines())
            if (firsts.count(l.substr(0, l.find(' ')))) out.push_back(l);
        return out;
    }
    // Lines of amounts only (totals).
    Lines amountLines() const {
        static const std::regex amounts(R"(^-?[0-9,]+\.[0-9]{2}( -?[0-9,]+\.[0-9]{2})+$)");
        Lines out;
        for (const std::string& l : allLines())
            if (std::regex_match(l, amounts)) out.push_back(l);
        return out;
    }
    std::string lineStarting(std::string_view prefix) const {
        for (const std::string& l : allLines())
            if (l.rfind(prefix, 0) == 0) return l;
        return "";
    }
    Response run(std::string_view name) {
        useServices();
        return common::reportCatalog().run(name);
    }
};

const std::set<std::string> kJournalFirsts{"A1", "A2", "A3", "B1", "Z9", "1610", "1620", "1630", "6100", "6200", "6300"};

}  // namespace

// Each member over the month: its lines in key order (accumulated-depreciation
// account, then cost centre, then asset number within an account), the credit
// text from the depreciation account's chart record, and equal grand totals.
TEST_F(JournalTest, PostingJournalMembers) {
    struct Case {
        const char* name;
        const char* branch;
        Lines lines;
        const char* grand;
    } cases[] = {
        {"DetJournalRpt", "", {"6100 Furniture E", "A2 Asset A2 FURN OFF CC1 BR1 100.00",
          "A1 Asset A1 FURN OFF CC9 BR1 100.00", "1610 Accumulated Depn - Furniture 200.00",
          "A3 Asset A3 FURN OFF CC1 BR2 100.00", "1620 Accumulated Depn - Furniture 100.00",
          "6200 Motor Vehicles Fleet E", "B1 Asset B1 FURN OFF CC1 1,250.00",
          "1610 Accumulated Depn - Motor Vehicles Fleet 1,250.00", "6300", "Z9 BR1 50.00", "1630 Accumulated Depn - 50.00"},
         "1,600.00 1,600.00"},
        {"DetJournalOCRpt", "", {"6100 Furniture E", "A2 Asset A2 FURN OFF CC1 BR1 33.33",
          "A1 Asset A1 FURN OFF CC9 BR1 33.33", "1610 Accumulated Depn - Furniture 66.66",
          "A3 Asset A3 FURN OFF CC1 BR2 33.33", "1620 Accumulated Depn - Furniture 33.33",
          "6200 Motor Vehicles Fleet E", "B1 Asset B1 FURN OFF CC1 294.12",
          "1610 Accumulated Depn - Motor Vehicles Fleet 294.12", "6300", "Z9 BR1 0.00", "1630 Accumulated Depn - 0.00"},
         "394.11 394.11"},
        {"DetJournalRptBr", "BR1", {"6100 Furniture E", "A2 Asset A2 FURN OFF CC1 BR1 100.00",
          "A1 Asset A1 FURN OFF CC9 BR1 100.00", "1610 Accumulated Depn - Furniture 200.00", "6300",
          "Z9 BR1 50.00", "1630 Accumulated Depn - 50.00"},
         "250.00 250.00"},
        {"DetJournalRptOCBr", "", {"6200 Motor Vehicles Fleet E", "B1 Asset B1 FURN OFF CC1 294.12",
          "1610 Accumulated Depn - Motor Vehicles Fleet 294.12"},
         "294.12 294.12"},
        {"SumJournalRpt", "", {"1610 Accumulated Depn - Furniture 200.00", "1620 Accumulated Depn - Furniture 100.00",
          "6100 Furniture E 300.00", "1610 Accumulated Depn - Motor Vehicles Fleet 1,250.00",
          "6200 Motor Vehicles Fleet E 1,250.00", "1630 Accumulated Depn - 50.00", "6300 50.00"},
         "1,600.00 1,600.00"},
        {"SumJournalOCRpt", "", {"1610 Accumulated Depn - Furniture 66.66", "1620 Accumulated Depn - Furniture 33.33",
          "6100 Furniture E 99.99", "1610 Accumulated Depn - Motor Vehicles Fleet 294.12",
          "6200 Motor Vehicles Fleet E 294.12", "1630 Accumulated Depn - 0.00", "6300 0.00"},
         "394.11 394.11"},
        {"SumJournalRptBr", "BR2", {"1620 Accumulated Depn - Furniture 100.00", "6100 Furniture E 100.00"},
         "100.00 100.00"},
        {"SumJournalRptOCBr", "BR1", {"1610 Accumulated Depn - Furniture 66.66", "6100 Furniture E 66.66",
          "1630 Accumulated Depn - 0.00", "6300 0.00"},
         "66.66 66.66"},
    };
    ASSERT_EQ(jrn::postingJournals().size(), 8u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dep::depGlobals().Start6 = c.branch;
        ASSERT_EQ(run(c.name), Response::Completed);
        const std::string name = c.name;
        EXPECT_EQ(pages().at(0).at(1), name.rfind("Det", 0) == 0 ? "Detailed Posting Journal" : "Summary Posting Journal");
        EXPECT_EQ(linesStarting(kJournalFirsts), c.lines);
        EXPECT_EQ(amountLines(), Lines{c.grand});
        const std::string heading = lineStarting("For Month Ended:");
        EXPECT_EQ(heading.find("Original Currency : USD") != std::string::npos, name.find("OC") != std::string::npos)
            << heading;
        EXPECT_EQ(heading.find("Branch :") != std::string::npos, name.find("Br") != std::string::npos) << heading;
        if (*c.branch) {
            EXPECT_NE(heading.find(std::string("Branch : ") + c.branch), std::string::npos) << heading;
        }
    }
}

// No record of the month (or of the branch): "No Records" and no preview.
TEST_F(JournalTest, AnEmptySelectionSaysNoRecords) {
    dep::depGlobals().Start6 = "NONE";
    for (const char* name : {"DetJournalRptBr", "SumJournalRptOCBr"}) {
        SCOPED_TRACE(name);
        shown.clear();
        EXPECT_EQ(run(name), Response::Cancelled);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, "No Records");
        EXPECT_EQ(previewer->shown, 0);
    }
}

// The disposal journal books each disposal of the range: a loss on the
// debit side, a profit on the credit side, nothing at break-even; every entry
// and the journal balance; in original currency the entry comes from the
// three amounts each rounded on its own.
TEST_F(JournalTest, DisposalPostingJournalMembers) {
    struct Case {
        const char* name;
        const char* branch;
        Lines entries;  // heading lines
        Lines totals;   // each entry's totals, then the grand totals
    } cases[] = {
        {"DisposalPostingJournalRpt", "",
         {"D1 Delivery Van Number One 01/03/2024 REF-D1", "D2 Desktop Computer 31/03/2024 REF-D2",
          "D4 15/03/2024 REF-D4", "D5 Chair 20/03/2024 REF-D5"},
         {"1,000.00 1,000.00", "1,100.00 1,100.00", "200.00 200.00", "2.00 2.00", "2,302.00 2,302.00"}},
        {"DisposalPostingJournalOCRpt", "",
         {"D1 Delivery Van Number One 01/03/2024 REF-D1", "D2 Desktop Computer 31/03/2024 REF-D2",
          "D4 15/03/2024 REF-D4", "D5 Chair 20/03/2024 REF-D5"},
         {"300.00 300.00", "1,100.00 1,100.00", "0.00 0.00", "0.67 0.67", "1,400.67 1,400.67"}},
        {"DisposalPostingJournalBrRpt", "BR2", {"D2 Desktop Computer 31/03/2024 REF-D2 BR2"},
         {"1,100.00 1,100.00", "1,100.00 1,100.00"}},
        {"DisposalPostingJournalBrOCRpt", "BR1",
         {"D1 Delivery Van Number One 01/03/2024 REF-D1 BR1", "D5 Chair 20/03/2024 REF-D5 BR1"},
         {"300.00 300.00", "0.67 0.67", "300.67 300.67"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dep::depGlobals().Start6 = c.branch;
        ASSERT_EQ(run(c.name), Response::Completed);
        EXPECT_EQ(linesStarting({"D1", "D2", "D3", "D4", "D5"}), c.entries);
        EXPECT_EQ(amountLines(), c.totals);
    }
    // The entry of the loss, line by line; the cost account's description on
    // the cost line, the same cut to 38 on the accumulated-depreciation line.
    run("DisposalPostingJournalRpt");
    // D4 has no asset record: its lines show no accounts.
    EXPECT_EQ(linesStarting({"1000", "1500", "1510", "1600", "8000"}),
              (Lines{"1000 Bank - Proceeds on Disposal 300.00", "1500 Motor Vehicles 1,000.00",
                     "1510 Accumulated Depn - Motor Vehicles 600.00", "8000 Profit / (Loss) On Disposal 100.00",
                     "1000 Bank - Proceeds on Disposal 500.00", "1600 Computer Equipment X 1,000.00",
                     "1510 Accumulated Depn - Computer Equipment 600.00", "8000 Profit / (Loss) On Disposal 100.00",
                     "1000 Bank - Proceeds on Disposal 1.00",
                     "1600 Computer Equipment X 2.00", "1510 Accumulated Depn - Computer Equipment 1.00",
                     "8000 Profit / (Loss) On Disposal"}));
    EXPECT_NE(lineStarting("For Period:").find("For Period: 01/03/2024 to 31/03/2024"), std::string::npos);
}

// By asset number within the asset range and the dates, or by date within
// the dates; profit or loss and balancing charge or allowance; in original
// currency from the rounded amounts (0.33 - (0.67 - 0.33) = -0.01).
TEST_F(JournalTest, AssetDisposalReportMembers) {
    dep::depGlobals().MainStartNo = "D1";
    dep::depGlobals().MainEndNo = "D4";
    struct Case {
        const char* name;
        Lines first;   // first detail lines
        Lines second;  // second detail lines (by their first word)
    } cases[] = {
        {"AssetDisposalByAssetNoRpt",
         {"D1 Delivery Van Number On 2 15/01/2020 1,000.00 600.00 300.00 -100.00",
          "D2 Desktop Computer 2 15/01/2020 1,000.00 600.00 500.00 100.00", "D4 0 200.00 200.00 0.00 0.00"},
         {}},
        {"AssetDisposalByAssetNoOCRpt",
         {"D1 Delivery Van Number On 2 15/01/2020 300.00 180.00 90.00 -30.00",
          "D2 Desktop Computer 2 15/01/2020 1,000.00 600.00 500.00 100.00", "D4 0 0.00 0.00 0.00 0.00"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(run(c.name), Response::Completed);
        EXPECT_EQ(linesStarting({"D1", "D2", "D3", "D4", "D5"}), c.first);
    }
    // The second line of D1: type, disposal date, tax value, accumulated
    // allowance, price and the balancing charge.
    run("AssetDisposalByAssetNoRpt");
    EXPECT_EQ(linesStarting({"Sold"}).at(0), "Sold 01/03/2024 1,000.00 800.00 300.00 100.00");
    EXPECT_NE(lineStarting("Print From :").find("Print From : D1 to D4 Period 01/03/2024 to 31/03/2024"),
              std::string::npos);

    ASSERT_EQ(run("AssetDisposalByDateRpt"), Response::Completed);
    EXPECT_EQ(linesStarting({"01/03/2024", "15/03/2024", "20/03/2024", "31/03/2024"}),
              (Lines{"01/03/2024 D1 15/01/2020 1,000.00 600.00 300.00 -100.00",
                     "15/03/2024 D4 200.00 200.00 0.00 0.00", "20/03/2024 D5 15/01/2020 2.00 1.00 1.00 0.00",
                     "31/03/2024 D2 15/01/2020 1,000.00 600.00 500.00 100.00"}));
    ASSERT_EQ(run("AssetDisposalByDateOCRpt"), Response::Completed);
    EXPECT_EQ(lineStarting("20/03/2024"), "20/03/2024 D5 15/01/2020 0.67 0.33 0.33 -0.01");
    EXPECT_EQ(lineStarting("Chair"), "Chair 2 0.67 0.33 0.33 -0.01");

    // Inverted ranges select nothing.
    dep::depGlobals().MainStartNo = "D9";
    shown.clear();
    EXPECT_EQ(run("AssetDisposalByAssetNoRpt"), Response::Cancelled);
    dep::depGlobals().StartDate = dayNumber(2024, 4, 1);
    EXPECT_EQ(run("AssetDisposalByDateRpt"), Response::Cancelled);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].title, "No Records");
}

// One member of each family to PDF (qpdf checks it, pdftotext reads the
// figures back) and to XML (xmllint parses it).
TEST_F(JournalTest, OneMemberOfEachFamilyToPdfAndXml) {
    struct Case {
        const char* name;
        std::vector<std::string> figures;
        const char* element;
        const char* value;
    } cases[] = {
        {"DetJournalOCRpt", {"Detailed Posting Journal", "66.66", "394.11"}, "DepAmtOC_4", "394.11"},
        {"SumJournalRpt", {"Summary Posting Journal", "1,250.00", "1,600.00"}, "DEP_Amount_3", "1,600.00"},
        {"DisposalPostingJournalRpt", {"Asset Disposal Posting Journal", "2,302.00"}, "TotalDebit_2", "2,302.00"},
        {"AssetDisposalByDateOCRpt", {"Asset Disposal Report By Disposal Date", "-0.01"}, "GLO_OrigCurrency", "USD"},
    };
    dep::depGlobals().MainStartNo = "A";
    dep::depGlobals().MainEndNo = "Z";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pdf = dir.path() / (std::string(c.name) + ".pdf"), xml = dir.path() / (std::string(c.name) + ".xml");
        useServices({{report::ScriptedPreviewer::Action::SaveAs, report::Generator::Pdf},
                     {report::ScriptedPreviewer::Action::SaveAs, report::Generator::Xml}},
                    {pdf, xml});
        ASSERT_EQ(common::reportCatalog().run(c.name), Response::Completed);
        EXPECT_EQ(runTool("qpdf --check '" + pdf.string() + "'").status, 0);
        const Ran text = runTool("pdftotext -layout '" + pdf.string() + "' -");
        for (const std::string& f : c.figures) EXPECT_NE(text.out.find(f), std::string::npos) << f;
        EXPECT_EQ(runTool("xmllint --noout '" + xml.string() + "'").status, 0);
        const Ran v = runTool("xmllint --xpath 'string(//" + std::string(c.element) + ")' '" + xml.string() + "'");
        EXPECT_EQ(words(v.out), c.value);
    }
}

// The detailed posting journals write their elements in the order their
// controls stand: the branch first, the currency after the title, "For Month
// Ended:" after the column headings; captions with their texts. February
// holds one posting, so each band prints once.
TEST_F(JournalTest, DetailedPostingJournalsWriteTheirElementsInControlOrder) {
    using Names = std::vector<std::string>;
    dep::depGlobals().MainMonthEndDate = dayNumber(2024, 2, 29);
    dep::depGlobals().Start6 = "BR1";
    const Names heading = {"VarMonthEndDate",     "String9=Date :",  "VarTodayDate",      "String28=Description",
                           "String38=Debit",      "String41=Credit", "String31=Branch",   "String39=Type",
                           "String40=Cat",        "String39:3=CCtr", "String43=Asset No", "String27=Account Code",
                           "String5=For Month Ended:"};
    const Names lines = {"DEP:AcctCode", "CHA:Description", "CHA:Type",    "DEP:AssetNo", "ASS:Description",
                         "ASS:Type",     "ASS:Category",    "ASS:CostCtr", "DEP:Branch"};
    struct Case {
        const char* procedure;
        Names branch, currency;
        const char *debit, *credit, *grandDebit, *grandCredit;
    } cases[] = {
        {"DetJournalRpt", {}, {}, "DEP:Amount", "DEP:Amount:2", "DEP:Amount:3", "DEP:Amount:4"},
        {"DetJournalRptBr", {"String5:2=Branch :", "Start6"}, {}, "DEP:Amount", "DEP:Amount:2", "DEP:Amount:3",
         "DEP:Amount:4"},
        {"DetJournalOCRpt", {}, {"String5:2=Original Currency :", "GLO:OrigCurrency"}, "DepAmtOC", "DepAmtOC:3",
         "DepAmtOC:2", "DepAmtOC:4"},
        {"DetJournalRptOCBr", {"String5:2=Branch :", "Start6"}, {"String5:3=Original Currency :", "GLO:OrigCurrency"},
         "DepAmtOC", "DepAmtOC:2", "DepAmtOC:3", "DepAmtOC:4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        Names labels = c.branch;
        labels.insert(labels.end(), {"VarCoName", "String4"});
        labels.insert(labels.end(), c.currency.begin(), c.currency.end());
        labels.insert(labels.end(), heading.begin(), heading.end());
        labels.insert(labels.end(), lines.begin(), lines.end());
        labels.insert(labels.end(),
                      {c.debit, "DEP:AcctAdep", "VarAssetDesc", c.credit, c.grandDebit, c.grandCredit, "ReportPageNumber"});
        const Saved saved = savedAsPdfAndXml(c.procedure, "DetJournalRpt", "tarnwick", "QM_REPORT_SHOTS");
        ASSERT_TRUE(saved.completed);
        const std::string expected = expectedXmlElements(labels);
        EXPECT_EQ(xmlElementLines(saved.xml, expected), expected);
    }
}

// The summary posting journals write an element for each control their
// output tags name, the fixed texts with their own texts; no order is given,
// so the elements compare by name. February holds one posting.
TEST_F(JournalTest, SummaryPostingJournalsWriteTheElementsOfTheirControls) {
    using Names = std::vector<std::string>;
    dep::depGlobals().MainMonthEndDate = dayNumber(2024, 2, 29);
    dep::depGlobals().Start6 = "BR1";
    struct Case {
        const char* procedure;
        Names selection;
        const char *credit, *debit, *grandDebit, *grandCredit;
    } cases[] = {
        {"SumJournalRpt", {}, "DEP:Amount:5", "DEP:Amount:2", "DEP:Amount:3", "DEP:Amount:4"},
        {"SumJournalRptBr", {"String5:2=Branch :", "Start6"}, "DEP:Amount:5", "DEP:Amount:2", "DEP:Amount:3",
         "DEP:Amount:4"},
        {"SumJournalOCRpt", {"String5:2=Original Currency :", "GLO:OrigCurrency"}, "DepAmtOC", "DepAmtOC:3",
         "DepAmtOC:4", "DepAmtOC:2"},
        {"SumJournalRptOCBr",
         {"String5:3=Branch :", "Start6", "String5:2=Original Currency :", "GLO:OrigCurrency"}, "DepAmtOC",
         "DepAmtOC:2", "DepAmtOC:3", "DepAmtOC:4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        Names labels = {"VarCoName",       "VarMonthEndDate",      "VarTodayDate",   "String4",
                        "String9=Date :",  "String5=For Month Ended:", "String27=Account Code",
                        "String28=Description", "String38=Debit", "String41=Credit", "DEP:AcctAdep", "VarDescription",
                        c.credit,          "DEP:AcctCode:2",       "CHA:Description:2", "CHA:Type", c.debit,
                        c.grandDebit,      c.grandCredit,          "ReportPageNumber"};
        labels.insert(labels.end(), c.selection.begin(), c.selection.end());
        const Saved saved = savedAsPdfAndXml(c.procedure, "SumJournalRpt", "tarnwick", "QM_REPORT_SHOTS");
        ASSERT_TRUE(saved.completed);
        const std::string expected = expectedXmlElements(labels);
        EXPECT_EQ(sortedLines(xmlElementLines(saved.xml, expected)), sortedLines(expected));
    }
}

// The asset disposal reports write an element for each control they name,
// the fixed texts with their own texts; they give no order, so the elements
// compare by name. One disposal (D2's) is selected.
TEST_F(JournalTest, AssetDisposalReportsWriteTheElementsOfTheirControls) {
    using Names = std::vector<std::string>;
    dep::DepGlobals& g = dep::depGlobals();
    g.StartDate = g.EndDate = dayNumber(2024, 3, 31);
    g.MainStartNo = g.MainEndNo = "D2";
    const Names amounts = {"String33=PurPrice /", "String34=Tax Value", "String35=AccumDepn /", "String36=AccumCA",
                           "String37=Selling",    "String40=Price",     "String41=P/(L) /",    "String42=Chg/Allow."};
    const Names byNumber = {"String5=Print From :", "MainStartNo", "String7=to ", "MainEndNo", "String31=Period ",
                            "VarStartDate", "String32=to ", "VarEndDate", "String28=AssetNo",
                            "String39=Description /", "String43=Type of Disposal", "String26=Qty", "String38=PurDate/",
                            "String29=DisposalDd", "DIS:AssetNo", "ASS:Description", "DPT:Desc", "ASS:Quantity",
                            "VarPurDate", "VarDisposalDate"};
    const Names byDate = {"String5=Print From :", "VarStartDate", "String32=to ", "VarEndDate",
                          "String29=DisposalDd", "String28=AssetNo", "String39=Description", "String38=PurDate/",
                          "String26=Qty", "VarDisposalDate", "DIS:AssetNo", "ASS:Description", "VarPurDate",
                          "ASS:Quantity"};
    const Names home = {"DIS:Cost", "DIS:TaxValue", "DIS:AccDepn", "DIS:AccCA", "DIS:Price", "DIS:Price:2"};
    const Names original = {"String5:2=Original Currency :", "GLO:OrigCurrency", "DisCostOC", "DisTaxValueOC",
                            "DisAccDepnOC", "DisAccCaOC", "DisPriceOC", "DisPriceOC:2"};
    struct Case {
        const char *procedure, *subject;
        const Names *selection, *amounts;
    } cases[] = {
        {"AssetDisposalByAssetNoRpt", "AssetDisposalByAssetNoRpt", &byNumber, &home},
        {"AssetDisposalByDateRpt", "AssetDisposalByDateRpt", &byDate, &home},
        {"AssetDisposalByAssetNoOCRpt", "AssetDisposalByAssetNoRpt", &byNumber, &original},
        {"AssetDisposalByDateOCRpt", "AssetDisposalByDateRpt", &byDate, &original},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        Names labels = {"VarCoName", "String4", "String9=Date :", "VarTodayDate", "ProfitLoss", "ChargeAllowance",
                        "ReportPageNumber"};
        for (const Names* part : {c.selection, c.amounts, &amounts}) labels.insert(labels.end(), part->begin(), part->end());
        const Saved saved = savedAsPdfAndXml(c.procedure, c.subject, "tarnwick", "QM_REPORT_SHOTS");
        ASSERT_TRUE(saved.completed);
        const std::string expected = expectedXmlElements(labels);
        EXPECT_EQ(sortedLines(xmlElementLines(saved.xml, expected)), sortedLines(expected));
    }
}

// The disposal posting journals write an element for each field their lists
// name, under its own name (the heading's description as
// ASS:Description:2, the grand totals as TotalDebit:2 and TotalCredit:2),
// and the headings and fixed texts under the names the detailed posting
// journal gives them: the title String4, "For Period:" in the place of "For
// Month Ended:" as String5, "Date :" String9, the column headings String43,
// String27 ("Account No" in the place of "Account Code"), String28, String38
// and String41, and "Branch :" and "Original Currency :" as String5:2 and
// String5:3 in turn. The texts that no list names ("to " and the two posting
// texts) are elements with their texts, whatever their names. No order is
// given, so the elements compare by name.
TEST_F(JournalTest, DisposalPostingJournalsWriteTheElementsOfTheirFields) {
    using Names = std::vector<std::string>;
    dep::depGlobals().Start6 = "BR1";
    // In their order of text, blanks at the ends dropped as the elements read.
    const Names unnamed = {"Bank - Proceeds on Disposal", "Profit / (Loss) On Disposal", "to"};
    const Names home = {"DIS:Price", "DIS:Cost", "DIS:AccDepn"}, original = {"DisPriceOC", "DisCostOC", "DisAccDepOC"};
    struct Case {
        const char *procedure, *title;
        Names selection;
        const Names* amounts;
    } cases[] = {
        {"DisposalPostingJournalRpt", "Asset Disposal Posting Journal", {}, &home},
        {"DisposalPostingJournalBrRpt", "Asset Disposal Posting Journal By Branch",
         {"String5:2=Branch :", "Start6", "ASS:Branch"}, &home},
        {"DisposalPostingJournalOCRpt", "Asset Disposal Posting Journal",
         {"String5:2=Original Currency :", "GLO:OrigCurrency"}, &original},
        {"DisposalPostingJournalBrOCRpt", "Asset Disposal Posting Journal By Branch",
         {"String5:2=Branch :", "Start6", "ASS:Branch", "String5:3=Original Currency :", "GLO:OrigCurrency"},
         &original},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        Names labels = {"VarCoName", std::string("String4=") + c.title, "String5=For Period:", "VarStartDate",
                        "VarEndDate", "String9=Date :", "VarTodayDate", "String43=Asset No", "String27=Account No",
                        "String28=Description", "String38=Debit", "String41=Credit", "DIS:AssetNo",
                        "ASS:Description:2", "VarDisposalDate", "DIS:Reference", "ASS:AcctRcpt", "ASS:AcctCost",
                        "CHA:Description", "ASS:AcctAdep", "VarDescription", "ASS:AcctPnl", "Debit", "Credit",
                        "TotalDebit", "TotalCredit", "TotalDebit:2", "TotalCredit:2", "ReportPageNumber"};
        labels.insert(labels.end(), c.selection.begin(), c.selection.end());
        labels.insert(labels.end(), c.amounts->begin(), c.amounts->end());
        const Saved saved = savedAsPdfAndXml(c.procedure, "DisposalPostingJournalRpt", "tarnwick", "QM_REPORT_SHOTS");
        ASSERT_TRUE(saved.completed);
        const std::vector<XmlElement> got = readXmlElements(saved.xml);
        Names names, found, other;
        for (const std::string& l : labels) {
            const std::size_t eq = l.find('=');
            names.push_back(l.substr(0, eq));
            if (eq != l.npos) {
                EXPECT_EQ(words(elementText(got, names.back())), l.substr(eq + 1)) << names.back();
            }
        }
        // An element the list does not name must be one of the unnamed texts.
        for (const std::string& d : elementNameDifferences(got, names)) {
            const std::string extra = d.rfind("extra ", 0) == 0 ? d.substr(6) : "";
            const std::string text = extra.empty() ? "" : words(elementText(got, extra));
            if (std::find(unnamed.begin(), unnamed.end(), text) != unnamed.end()) found.push_back(text);
            else other.push_back(d);
        }
        EXPECT_EQ(other, Names{});
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, unnamed);
    }
}

namespace {

class JournalWindowTest : public JournalTest {
protected:
    void SetUp() override {
        JournalTest::SetUp();
        AppIni().init(dir.path() / "tarnwick.INI");
        dict::handDownToRuntime();
        add("Branch", {{"BRA:Code", "BR1"}, {"BRA:Desc", "Northern"}});
        add("Branch", {{"BRA:Code", "BR2"}, {"BRA:Desc", "Southern"}});
        // The branch list stands in: it notes where it opened and picks BR2.
        frame::procedures().add("ViewBranch", [this] {
            fw::FileManager& bra = fw::Access("Branch");
            branchList.push_back(std::string(bra["BRA:Code"].text()));
            ui::WindowRequest() = ui::Request::None;
            bra["BRA:Code"] = "BR2";
            ui::WindowResponse() = pickBranch ? ui::Response::Completed : ui::Response::Cancelled;
        });
    }
    void TearDown() override {
        frame::procedures().add("ViewBranch", {});
        ui::setThreadHooks({}, {});
        JournalTest::TearDown();
    }
    std::vector<std::string> branchList;
    bool pickBranch = true;
};

}  // namespace

// The posting journal by branch: a branch without a record opens the branch
// list (cancelled: the focus goes back, the code stays); the box picks the
// original-currency member; each button runs its member for the branch.
TEST_F(JournalWindowTest, PostingJournalByBranchRunsItsReports) {
    pickBranch = false;
    ui::Script s;
    s.window(std::string(jrn::kPostJournalBrTitle))
        .check([](ui::Window& w) {
            EXPECT_EQ(dep::depGlobals().GLO_OC, "N");
            EXPECT_TRUE(w.enabledNow("?GLO:OC"));
            EXPECT_TRUE(w.enabledNow("?BUTTON3"));
            EXPECT_TRUE(w.enabledNow("?BUTTON3:2"));
        })
        .type("?START6", "XX")
        .check([](ui::Window& w) {
            EXPECT_EQ(w.focus(), "?START6");
            EXPECT_EQ(w.text("?START6"), "XX");
        })
        .type("?START6", "BR1")
        .press("?BUTTON3:2")
        .press("?GLO:OC")
        .press("?BUTTON3")
        .press("?CANCELBUTTON")
        .closed();
    EXPECT_EQ(ui::runScript(s, jrn::PrnPostJournalBr), "");
    EXPECT_EQ(branchList, Lines{"XX"});
    EXPECT_EQ(progress.openedAs, (Lines{"SumJournalRptBr", "DetJournalRptOCBr"}));
    // The last run: the detailed journal of BR1 in original currency.
    EXPECT_EQ(amountLines(), Lines{"66.66 66.66"});
}

// The disposal journal by branch: the branch list picks a branch, FROM after
// TO is refused, and "&Print" runs the member for the branch.
TEST_F(JournalWindowTest, DisposalJournalByBranchRunsItsReports) {
    ui::Script s;
    s.window(std::string(jrn::kDisposalJournalBrTitle))
        .press("?BRANCHLOOKUP")
        .check([](ui::Window& w) { EXPECT_EQ(w.text("?START6"), "BR2"); })
        .type("?STARTDATE", "01/04/2024")
        .press("?BUTTON3")
        .message("", "Invalid selection.  FROM: field cannot be greater than TO: field ", qm::Button::Ok)
        .type("?STARTDATE", "01/03/2024")
        .press("?BUTTON3")
        .press("?CANCELBUTTON")
        .closed();
    EXPECT_EQ(ui::runScript(s, jrn::PrnDisposalJournalBr), "");
    EXPECT_EQ(progress.openedAs, Lines{"DisposalPostingJournalBrRpt"});
    EXPECT_EQ(amountLines(), (Lines{"1,100.00 1,100.00", "1,100.00 1,100.00"}));
}

// The asset lookups list every asset; the FROM list opens on the first, the
// TO list on the last, whatever the caller left in the buffer; "&Select"
// completes with the highlighted asset, "E&xit" cancels.
TEST_F(JournalWindowTest, AssetNumberLookups) {
    struct Case {
        void (*lookup)();
        const char* procedure;
        const char* button;
        ui::Response response;
        const char* chosen;
    } cases[] = {
        {jrn::ViewAssetNoStart, "ViewAssetNoStart", "?SELECT:2", ui::Response::Completed, "A1"},
        {jrn::ViewAssetNoEnd, "ViewAssetNoEnd", "?SELECT:2", ui::Response::Completed, "D5"},
        {jrn::ViewAssetNoEnd, "ViewAssetNoEnd", "?CLOSE", ui::Response::Cancelled, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.procedure) + " " + c.button);
        ui::Response response = ui::Response::None;
        std::string chosen;
        ui::Script s;
        s.window(std::string(jrn::kAssetLookupTitle))
            .check([](ui::Window& w) { EXPECT_TRUE(w.control("?INSERT:3").hidden); })
            .press(c.button)
            .closed();
        EXPECT_EQ(ui::runScript(s,
                                [&] {
                                    fw::Access("Asset")["ASS:AssetNo"] = "B1";
                                    ui::WindowRequest() = ui::Request::Select;
                                    c.lookup();
                                    response = ui::WindowResponse();
                                    if (response == ui::Response::Completed)
                                        chosen = std::string(fw::Access("Asset")["ASS:AssetNo"].text());
                                }),
                  "");
        EXPECT_EQ(response, c.response);
        EXPECT_EQ(chosen, c.chosen);
    }
}

// Every report a launch window's button can call, and every list and window
// the launch windows and the frame start, is part of the program.
TEST_F(JournalTest, EveryLaunchButtonFindsItsReport) {
    mer::registerMonthEndReports();
    for (const dep::ReportChoice& c : dep::reportChoices())
        for (std::string_view name : {c.home, c.original}) EXPECT_TRUE(frame::procedures().get(name)) << name;
    for (const char* name : {"ViewAssetNoStart", "ViewAssetNoEnd", "PrnPostJournalBr", "PrnDisposalJournalBr"})
        EXPECT_TRUE(frame::procedures().get(name)) << name;
}

// The three families with the data's texts widened: the selection's branch
// and asset numbers widened as their codes are, so that it still selects.
// Every quantity has its five digits, more than its picture holds with its
// separator: its marks stay clear of the description.
TEST_F(JournalTest, EveryMemberHoldsEachTextInsideItsBoxWithTextsAsWideAsTheirFields) {
    {
        Adder assets("Asset");
        db::Table& t = assets.table();
        ASSERT_TRUE(t.setPhysical());
        std::vector<std::int64_t> rows;
        while (t.next()) rows.push_back(t.position());
        for (std::int64_t row : rows) {
            ASSERT_TRUE(t.reget(row));
            t.rec().fromText(t.rec().field("ASS:Quantity"), "99999");
            ASSERT_TRUE(t.put());
        }
    }
    dep::DepGlobals& g = dep::depGlobals();
    g.Start6 = "BR1WWW";
    g.MainStartNo = "D1WWWWWWWWWWWWWW";
    g.MainEndNo = "D5WWWWWWWWWWWWWW";
    expectEveryTextInsideItsBox(jrn::postingJournals());
    expectEveryTextInsideItsBox(jrn::disposalJournals());
    expectEveryTextInsideItsBox(jrn::disposalReports());
}

// The three families with one branch and one asset number at their widest
// ("BR1" and "D1" become all "W" before the data is widened), selected by
// those values: the heading's branch and asset-number range and every code
// of the lines print whole where their pages give them room, and nothing
// prints over anything.
TEST_F(JournalTest, EveryMemberPrintsTheWidestBranchAndAssetNumbersWhole) {
    renameCode("BR1", "W");
    renameCode("D1", "W");
    auto select = [] {
        dep::DepGlobals& g = dep::depGlobals();
        g.Start6 = std::string(6, 'W');
        g.MainStartNo = g.MainEndNo = std::string(16, 'W');
        return std::vector<std::string>{g.Start6, g.MainStartNo};
    };
    auto run = [](const auto& m) { return common::reportCatalog().run(std::string(m.procedure)); };
    // The pages give these codes less room than their widest values need:
    // 16 wide letters take 1403 in 7 point, 1599 in 7-point bold and 1603 in
    // 8 point, 6 of them 526 in 7 point. The detailed journals' account from
    // 21 to its description at 1229 (bold), the asset number from 1083 to
    // 2135 and the branch from 4688 to the debit at 5042; the summary's
    // account from 31 to 1156 (bold); the disposal journals' asset number
    // from 10 to 1271 (bold); the disposal reports' FROM asset number from 688
    // to "to " at 1719, the TO from 1896 to "Period " at 3177 (3021 in
    // original currency), the line's asset number from 10 to 1052.
    expectTheWidestCodesWhole(jrn::postingJournals(), run, select,
                              {{"", "DEP:AcctCode"}, {"", "DEP:AssetNo"}, {"", "DEP:Branch"}, {"", "DEP:AcctCode:2"}});
    expectTheWidestCodesWhole(jrn::disposalJournals(), run, select, {{"", "DIS:AssetNo"}});
    expectTheWidestCodesWhole(jrn::disposalReports(), run, select,
                              {{"", "MainStartNo"}, {"", "MainEndNo"}, {"", "DIS:AssetNo"}});
}

// The three families with the branch "BR1", the disposed asset "D1" and the
// lowest code of each other field at their widest (all "W" before the data
// is widened), selected by those values: every code and date of the lines
// prints whole, and nothing over anything, but where its page gives it less
// room than the code takes in 7 point (sixteen wide letters 1403, in bold
// 1599; six 526): the detailed journals' account (bold) from 21 to its
// description at 1229 (1208), their asset number from 1083 to 2135 (1052)
// and branch from 4688 to the debit at 5042 (354), and the asset's type,
// category and cost centre each to the next column under its heading (3677
// to 3990, 313; to 4302, 312; to 4688, 386; four wide letters 351, five
// 438); the summaries' account (bold) from 31 to 1156 (1125); the disposal
// journals' asset number (bold) from 10 to 1271 (1261); the disposal
// reports' from 10 to 1052 (1042).
TEST_F(JournalTest, EveryMemberPrintsTheWidestCodesOfEachFieldWhole) {
    renameCode("BR1", "W");
    renameCode("D1", "W");
    widenToTheWidestCodes();
    dep::DepGlobals& g = dep::depGlobals();
    g.Start6 = std::string(6, 'W');
    g.MainStartNo = g.MainEndNo = std::string(16, 'W');
    std::set<std::string> codes = codesOfTheData();
    codes.insert({g.Start6, g.MainStartNo});
    auto run = [&](const auto& m) {
        return pagesOf([&] { return common::reportCatalog().run(std::string(m.procedure)); });
    };
    const std::vector<PartRoom> rooms = {{"", "DEP:AcctCode", 1208}, {"", "DEP:AssetNo", 1052}, {"", "DEP:Branch", 354},
                                         {"", "ASS:Type", 313},         {"", "ASS:Category", 312},
                                         {"", "ASS:CostCtr", 386},      {"", "DEP:AcctCode:2", 1125}, {"", "DIS:AssetNo", 1261}, {"", "DIS:AssetNo", 1042}};
    expectMembersPrintCodesWholeInTheirRooms(jrn::postingJournals(), run, codes, rooms);
    expectMembersPrintCodesWholeInTheirRooms(jrn::disposalJournals(), run, codes, rooms);
    expectMembersPrintCodesWholeInTheirRooms(jrn::disposalReports(), run, codes, rooms);
}

// The posting journals of the last month of the register's history, over
// its lowest branch and all its assets (it holds no disposals).
TEST_F(JournalTest, EveryPostingJournalPrintsEveryValueWholeOnTheSampleRegister) {
    expectEveryValueWhole(jrn::postingJournals(), [](const auto& m) {
        dep::DepGlobals& g = dep::depGlobals();
        g.MainMonthEndDate = g.EndDate = dayNumber(2025, 12, 31);
        g.StartDate = dayNumber(2025, 12, 1);
        g.Start6 = common::test::assetRange("ASS:Branch").first;
        std::tie(g.MainStartNo, g.MainEndNo) = common::test::assetRange("ASS:AssetNo");
        frame::globals().GLO_OrigCurrency = "EUR";
        return common::reportCatalog().run(std::string(m.procedure));
    });
}

// The company table emptied after the launch window read its record:
// the run's own read of it stops the program, which ends; nothing is
// printed.
TEST_F(JournalTest, AnEmptiedCompanyTableStopsTheRunAndEndsTheProgram) {
    for (const char* procedure : {"DisposalPostingJournalRpt", "AssetDisposalByAssetNoRpt"})
        expectTheCompanyStopEndsTheProgram(dict::Program::Tarnwick, "tarnwick", procedure);
}

// Every family has opened its tables, the company table among them, when
// its progress window opens, and reads the company record right after; the
// journals and disposal reports ask no output question.
TEST_F(JournalTest, EachFamilyReadsTheCompanyRecordRightAfterItsProgressWindowOpens) {
    expectTheCompanyReadWhereEachRunSays(dict::Program::Tarnwick, "tarnwick", {
        {"DetJournalRpt", {true, false, true}},
        {"SumJournalRptOCBr", {true, false, true}},
        {"DisposalPostingJournalBrRpt", {true, false, true}},
        {"AssetDisposalByDateOCRpt", {true, false, true}},
    });
}
