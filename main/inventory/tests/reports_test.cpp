// The worksheet and discrepancy families: every member run headless on one
// small fixture, its lines and totals read from the text dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <fstream>
#include <sstream>

#include "invtest.h"
#include "qm/common/test/widestcodes.h"
#include "qm/datetime.h"
#include "qm/dep/globals.h"
#include "qm/inv/globals.h"
#include "qm/common/reportfamily.h"
#include "qm/common/reportsupport.h"
#include "qm/common/test/layoutfonts.h"
#include "qm/common/test/reportfixture.h"
#include "qm/inv/reports.h"
#include "qm/report/headless.h"
#include "qm/report/outputs.h"

using namespace qm;
using namespace qm::inv;
using namespace qm::report;
using inv::test::addRecord;

namespace {

struct Hooks {
    PresetChooser chooser{Output::Print};
    RecordingProgress progress;
    ScriptedPreviewer previewer;
    RecordingPrinter printer;
    PresetSaveDialog dialog{{}};
    Hooks() = default;
    Hooks(std::vector<ScriptedPreviewer::Action> actions, std::vector<std::filesystem::path> files)
        : previewer(std::move(actions)), dialog(std::move(files)) {}
    RunServices services() {
        RunServices s;
        s.chooser = &chooser;
        s.progress = &progress;
        s.previewer = &previewer;
        s.printer = &printer;
        s.saveDialog = &dialog;
        s.clock = [] { return 0; };
        return s;
    }
    // The lines of every page, runs of blanks made one.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        if (!previewer.pages) return out;
        for (const auto& p : previewer.pages->pages)
            for (const auto& l : textDump(p)) {
                std::istringstream in(l);
                std::string w, s;
                while (in >> w) s += (s.empty() ? "" : " ") + w;
                if (!s.empty()) out.push_back(s);
            }
        return out;
    }
};

class InventoryReportTest : public inv::test::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        resetInvGlobals();
        registerInventoryReports();
        addRecord("Location", {{"LOC:Code", "L1"}, {"LOC:Desctription", "Head office"}});
        asset("A1", "L1", "5", "", "Oak desk");
        asset("A2", "L2", "1", "", "Laptop");
        asset("A3", "L1", "2", "", "Chair");
        auto entry = [](const char* no, const char* loc, const char* inv, const char* qty, const char* invQty,
                        const char* flags, int32_t date) {
            addRecord("InvDisc", {{"IDC:AssetNo", no},
                                  {"IDC:Location", loc},
                                  {"IDC:InvLoc", inv},
                                  {"IDC:Quantity", qty},
                                  {"IDC:InvQty", invQty},
                                  {"IDC:L", flags[0] == '1' ? "1" : "0"},
                                  {"IDC:Q", flags[1] == '1' ? "1" : "0"},
                                  {"IDC:M", flags[2] == '1' ? "1" : "0"},
                                  {"IDC:R", flags[3] == '1' ? "1" : "0"},
                                  {"IDC:DATE", std::to_string(date)}});
        };
        const int32_t d = dayNumber(2026, 10, 31);
        entry("A1", "L1", "L1", "5", "3", "0100", d);   // quantity
        entry("A2", "L2", "L9", "1", "4", "1100", d);   // location and quantity
        entry("A3", "L1", "", "2", "0", "0010", 0);     // missing
        entry("X9", "", "L1", "0", "7", "0001", d);     // not in the register
        entry("A0", "L1", "L1", "1", "1", "0000", d);   // no flag
    }
    void TearDown() override {
        common::setReportServices({});
        InventoryTest::TearDown();
    }
    std::vector<std::string> run(std::string_view name, Hooks& h) {
        common::setReportServices(h.services());
        EXPECT_EQ(common::reportCatalog().run(name), Response::Completed) << name;
        return h.lines();
    }
    static std::vector<std::string> detail(const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.size() > 2 && (l.starts_with("A") || l.starts_with("X")) && l[1] >= '0' && l[1] <= '9')
                out.push_back(l);
        return out;
    }
    // The asset "A1" and the location "L1" named "W", so that widening the
    // data makes them all "W", and its entry with every kind of discrepancy,
    // so that each filtered member prints it.
    static void widestAssetAndLocation() {
        common::test::renameCode("A1", "W");
        common::test::renameCode("L1", "W");
        common::test::changeEveryRecord([](db::Record& rec, const db::FieldDef& fd, int f) {
            const bool flag = fd.name == "IDC:L" || fd.name == "IDC:M" || fd.name == "IDC:R";
            if (!flag || common::test::trimmedText(rec, rec.field("IDC:AssetNo")) != "W") return false;
            rec.fromText(f, "1");
            return true;
        });
    }
    // Both ranges from the widest value to the widest (all "W") and the
    // kind "W" (every discrepancy); the two values.
    static std::vector<std::string> selectTheWidest() {
        dep::depGlobals().MainStartNo = dep::depGlobals().MainEndNo = std::string(16, 'W');
        invGlobals().MainStartLoc = invGlobals().MainEndLoc = std::string(6, 'W');
        invGlobals().RptType = "W";
        return {std::string(16, 'W'), std::string(6, 'W')};
    }
    // A selection of every entry and asset once the data's texts are
    // widened (common::test::widenData): the bounds widened as the codes are.
    static void selectWidened() {
        dep::depGlobals().MainStartNo = "A0WWWWWWWWWWWWWW";
        dep::depGlobals().MainEndNo = "X9WWWWWWWWWWWWWW";
        invGlobals().MainStartLoc = "";
        invGlobals().MainEndLoc = "L9WWWW";
        invGlobals().RptType = "Q";
    }
    // The kinds whose check box is ticked, for each row of four boxes in
    // print order: a tick is a stroke inside its box.
    static std::vector<std::string> ticked(const Document& doc) {
        std::vector<std::string> rows;
        for (const auto& page : doc.pages) {
            std::vector<const BoxItem*> boxes;
            for (const auto& item : page.items)
                if (const auto* b = std::get_if<BoxItem>(&item); b && b->width == b->height && b->width < 200)
                    boxes.push_back(b);
            for (std::size_t row = 0; row + 4 <= boxes.size(); row += 4) {
                std::string kinds;
                for (std::size_t i = 0; i < 4; ++i) {
                    const BoxItem& b = *boxes[row + i];
                    const bool tick = std::any_of(page.items.begin(), page.items.end(), [&](const auto& item) {
                        const auto* l = std::get_if<LineItem>(&item);
                        return l && l->x1 > b.x && l->x2 < b.x + b.width && l->y1 > b.y && l->y1 < b.y + b.height;
                    });
                    if (tick) kinds += "LQMR"[i];
                }
                rows.push_back(kinds);
            }
        }
        return rows;
    }
    // A member's run with fresh services: the pages it showed, or what it
    // said instead.
    common::test::MemberPages pagesOf(std::string_view procedure) {
        lastRun.emplace();
        common::setReportServices(lastRun->services());
        common::test::MemberPages got;
        if (common::reportCatalog().run(procedure) == Response::Completed && lastRun->previewer.pages)
            got.pages = &*lastRun->previewer.pages;
        for (const auto& p : shown) got.said.push_back(p.title + ": " + p.text);
        shown.clear();
        return got;
    }
    std::optional<Hooks> lastRun;
    static bool has(const std::vector<std::string>& lines, std::string_view text) {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(InventoryReportTest, EveryDiscrepancyMemberPrintsItsEntriesAndTotals) {
    dep::depGlobals().MainStartNo = "";
    dep::depGlobals().MainEndNo = "ZZ";
    invGlobals().MainStartLoc = "";
    invGlobals().MainEndLoc = "L9";
    struct Case {
        const char* name;
        const char* rptType;
        std::vector<std::string> assets;  // in print order
    } cases[] = {
        {"DiscrepancyByAssetNoRpt", "A", {"A0", "A1", "A2", "A3", "X9"}},
        {"DiscrepancyByAssetNoRptL", "L", {"A2"}},
        {"DiscrepancyByAssetNoRptQ", "Q", {"A1", "A2"}},
        {"DiscrepancyByAssetNoRptM", "M", {"A3"}},
        {"DiscrepancyByAssetNoRptR", "R", {"X9"}},
        {"DiscrepancyByLocRpt", "A", {"X9", "A0", "A1", "A3", "A2"}},
        {"DiscrepancyByLocRptQ", "Q", {"A1", "A2"}},
        {"DiscrepancyByLocRptR", "R", {"X9"}},
    };
    for (const Case& c : cases) {
        invGlobals().RptType = c.rptType;
        Hooks h;
        const auto lines = run(c.name, h);
        std::vector<std::string> printed;
        for (const auto& l : detail(lines)) printed.push_back(l.substr(0, 2));
        EXPECT_EQ(printed, c.assets) << c.name;
        EXPECT_TRUE(has(lines, "Total number of records : " + std::to_string(c.assets.size()))) << c.name;
        EXPECT_EQ(has(lines, "Record Filter : " + std::string(c.rptType)), std::string(c.rptType) != "A") << c.name;
        EXPECT_TRUE(has(lines, "R = Item not in asset register")) << c.name;
    }
}

TEST_F(InventoryReportTest, ABlankBoundIsABlankValueNotAnOpenEnd) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        std::vector<std::string> assets;  // in print order; none: "No Records"
    } cases[] = {
        {"DiscrepancyByAssetNoRpt", "", "", {}},
        {"DiscrepancyByAssetNoRpt", "A2", "", {}},
        {"DiscrepancyByAssetNoRpt", "", "A1", {"A0", "A1"}},
        {"DiscrepancyByAssetNoRptQ", "", "", {}},
        // The one entry with a blank register location.
        {"DiscrepancyByLocRpt", "", "", {"X9"}},
        {"DiscrepancyByLocRpt", "L2", "", {}},
        {"PhyInvByAssetNoRpt", "", "", {}},
        {"PhyInvByAssetNoRpt", "A2", "", {}},
        {"PhyInvByAssetNoRpt", "", "A2", {"A1", "A2"}},
        {"PhyInvByLocRpt", "", "", {}},
        {"PhyInvByLocRpt", "L1", "", {}},
    };
    for (const Case& c : cases) {
        invGlobals().RptType = c.name[std::string_view(c.name).size() - 1] == 'Q' ? "Q" : "A";
        dep::depGlobals().MainStartNo = invGlobals().MainStartLoc = c.from;
        dep::depGlobals().MainEndNo = invGlobals().MainEndLoc = c.to;
        shown.clear();
        Hooks h;
        common::setReportServices(h.services());
        const Response r = common::reportCatalog().run(c.name);
        std::vector<std::string> printed;
        for (const auto& l : detail(h.lines())) printed.push_back(l.substr(0, 2));
        EXPECT_EQ(printed, c.assets) << c.name << " '" << c.from << "' to '" << c.to << "'";
        if (c.assets.empty()) {
            EXPECT_EQ(r, Response::Cancelled) << c.name << " '" << c.from << "' to '" << c.to << "'";
            ASSERT_FALSE(shown.empty()) << c.name;
            EXPECT_EQ(shown.back().text, "There are no records available to process.") << c.name;
        } else {
            EXPECT_EQ(r, Response::Completed) << c.name << " '" << c.from << "' to '" << c.to << "'";
        }
    }
}

TEST_F(InventoryReportTest, TheLinesShowDifferenceDateFlagsAndLocationCounts) {
    invGlobals().MainStartLoc = "";
    invGlobals().MainEndLoc = "L2";
    Hooks h;
    const auto lines = run("DiscrepancyByLocRpt", h);
    const auto d = detail(lines);
    ASSERT_EQ(d.size(), 5u);
    // Register minus counted; the date in the company's format (C); an
    // asset not in the register without a description; the kinds are
    // check boxes, no text.
    EXPECT_EQ(d[0], "X9 31/10/2026 L1 0 7 -7");
    EXPECT_EQ(d[3], "A3 Chair L1 2 0 2") << "no date for an item not counted";
    EXPECT_EQ(d[2], "A1 Oak desk 31/10/2026 L1 L1 5 3 2");
    EXPECT_EQ(d[4], "A2 Laptop 31/10/2026 L2 L9 1 4 -3");
    // The boxes ticked on each line: X9 (R), A0 (none), A1 (Q), A3 (M) and
    // A2 (L and Q).
    EXPECT_EQ(ticked(*h.previewer.pages), (std::vector<std::string>{"R", "", "Q", "M", "LQ"}));
    EXPECT_TRUE(has(lines, "L1 Head office"));
    // Three groups: the blank location, L1 and L2, each with its count.
    std::vector<std::string> counts;
    for (const auto& l : lines)
        if (l.starts_with("No. of records (Location) :")) counts.push_back(l);
    EXPECT_EQ(counts, (std::vector<std::string>{"No. of records (Location) : 1", "No. of records (Location) : 3",
                                                "No. of records (Location) : 1"}));
}

TEST_F(InventoryReportTest, WorksheetsListTheRangeWithACountLine) {
    dep::depGlobals().MainStartNo = "A2";
    dep::depGlobals().MainEndNo = "A3";
    Hooks h;
    auto lines = run("PhyInvByAssetNoRpt", h);
    EXPECT_EQ(detail(lines), (std::vector<std::string>{"A2 Laptop L2 __________________",
                                                       "A3 Chair L1 __________________"}));
    EXPECT_TRUE(has(lines, "Physical Inventory Worksheet By Asset No"));

    invGlobals().MainStartLoc = "L1";
    invGlobals().MainEndLoc = "L1";
    Hooks h2;
    lines = run("PhyInvByLocRpt", h2);
    EXPECT_EQ(detail(lines), (std::vector<std::string>{"A1 Oak desk L1 __________________",
                                                       "A3 Chair L1 __________________"}));
    EXPECT_TRUE(has(lines, "L1 Head office"));

    // A blank FROM and TO select the assets with a blank number: none.
    dep::depGlobals().MainStartNo = dep::depGlobals().MainEndNo = "";
    Hooks h3;
    common::setReportServices(h3.services());
    EXPECT_EQ(common::reportCatalog().run("PhyInvByAssetNoRpt"), Response::Cancelled);
    EXPECT_EQ(shown.back().text, "There are no records available to process.");
}

TEST_F(InventoryReportTest, AMemberWritesAValidPdfAndTaggedXml) {
    invGlobals().MainStartLoc = "";
    invGlobals().MainEndLoc = "L2";
    const std::filesystem::path pdf = dir.path() / "disc.pdf", xml = dir.path() / "disc.xml";
    Hooks h({{ScriptedPreviewer::Action::SaveAs, Generator::Pdf}, {ScriptedPreviewer::Action::SaveAs, Generator::Xml}},
            {pdf, xml});
    run("DiscrepancyByLocRpt", h);
    ASSERT_EQ(h.previewer.results, (std::vector<bool>{true, true}));
    if (const char* shots = std::getenv("QM_INVENTORY_SHOTS"))
        std::filesystem::copy_file(pdf, std::filesystem::path(shots) / "DiscrepancyByLocRpt.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
    if (std::system("command -v qpdf >/dev/null 2>&1") == 0) {
        const std::string cmd = "qpdf --check '" + pdf.string() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
        const std::string cmd = "xmllint --noout '" + xml.string() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    std::ifstream in(xml);
    std::stringstream text;
    text << in.rdbuf();
    for (const char* tag : {"<IDC_AssetNo>", "<VarQty>", "<IDC_Location_2>", "<LOC_Desctription>"})
        EXPECT_NE(text.str().find(tag), std::string::npos) << tag;
}

// The worksheets write an element for each control their tags name, the
// fixed texts with their own texts; they give no order, so the elements
// compare by name. Each selects one asset (A2, of location L2).
TEST_F(InventoryReportTest, WorksheetsWriteTheElementsOfTheirControls) {
    using Names = std::vector<std::string>;
    dep::depGlobals().MainStartNo = dep::depGlobals().MainEndNo = "A2";
    invGlobals().MainStartLoc = invGlobals().MainEndLoc = "L2";
    const Names common = {"VarCoName",           "String4",         "String5:2=to",        "String9=Date :",
                          "VarTodayDate",        "String43=Asset No", "String28=Description", "String39=Type",
                          "String40=Cat",        "String39:3=CCtr", "String27=Branch",     "String39:2=Location",
                          "String38:2=Quantity", "ASS:AssetNo",     "ASS:Description",     "ASS:Type",
                          "ASS:Category",        "ASS:CostCtr",     "ASS:Branch",          "ASS:Location",
                          "String20=__________________", "ReportPageNumber"};
    const std::pair<const char*, Names> cases[] = {
        {"PhyInvByAssetNoRpt", {"String5=Print Asset No :", "MainStartNo", "MainEndNo"}},
        {"PhyInvByLocRpt", {"String5", "MainStartLoc", "MainEndLoc", "ASS:Location:2", "LOC:Desctription"}},
    };
    for (const auto& [procedure, own] : cases) {
        SCOPED_TRACE(procedure);
        const std::filesystem::path pdf = dir.path() / (std::string(procedure) + ".pdf"),
                                    xml = dir.path() / (std::string(procedure) + ".xml");
        Hooks h({{ScriptedPreviewer::Action::SaveAs, Generator::Pdf}, {ScriptedPreviewer::Action::SaveAs, Generator::Xml}},
                {pdf, xml});
        run(procedure, h);
        ASSERT_EQ(h.previewer.results, (std::vector<bool>{true, true}));
        Names labels = common;
        labels.insert(labels.end(), own.begin(), own.end());
        const std::string expected = common::test::expectedXmlElements(labels);
        EXPECT_EQ(common::test::sortedLines(common::test::xmlElementLines(xml, expected)),
                  common::test::sortedLines(expected));
    }
}

// The discrepancy reports write their elements in print order: the heading
// line as each member's selection gives it, the column headings and the
// detail's columns in their order, the four kinds as check boxes without a
// caption (so named "_") holding the flag's value, the location group, the
// count and the notes; captions with their texts. Each member selects one
// entry: A2 (location and quantity), A3 (missing) or X9 (not in the register).
TEST_F(InventoryReportTest, DiscrepancyReportsWriteTheirElementsInPrintOrder) {
    using Names = std::vector<std::string>;
    const Names headings = {"String43=Asset No", "String28=Description", "String39=Date", "String40=RegLoc",
                            "String39:3=PhyLoc", "String27=RegQty",      "String39:2=PhyQty", "String38:2=Diff",
                            "String38:3=L",      "String38:4=Q",         "String38:5=M",      "String38:6=R"};
    const Names detail = {"IDC:AssetNo", "ASS:Description", "VarPhyDate", "IDC:Location",
                          "IDC:InvLoc",  "IDC:Quantity",    "IDC:InvQty", "VarQty"};
    const Names totals = {"String29=Total number of records :", "IDC:AssetNo:2", "String29:6=Notes:",
                          "String29:2=L = Discrepancy in location", "String29:3=Q = Discrepancy in quantity",
                          "String29:4=M = Missing or lost item", "String29:5=R = Item not in asset register",
                          "ReportPageNumber"};
    struct Case {
        const char* procedure;
        bool byLocation;
        const char *from, *to, *flags;  // the selection; the entry's four flags
    } cases[] = {
        {"DiscrepancyByAssetNoRpt", false, "A2", "A2", "1100"},  {"DiscrepancyByAssetNoRptL", false, "A2", "A2", "1100"},
        {"DiscrepancyByAssetNoRptQ", false, "A2", "A2", "1100"}, {"DiscrepancyByAssetNoRptM", false, "A3", "A3", "0010"},
        {"DiscrepancyByAssetNoRptR", false, "X9", "X9", "0001"}, {"DiscrepancyByLocRpt", true, "L2", "L2", "1100"},
        {"DiscrepancyByLocRptL", true, "L2", "L2", "1100"},      {"DiscrepancyByLocRptQ", true, "L2", "L2", "1100"},
        {"DiscrepancyByLocRptM", true, "L1", "L1", "0010"},      {"DiscrepancyByLocRptR", true, "", "", "0001"},
    };
    invGlobals().RptType = "Q";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const bool filtered = std::string_view(c.procedure).back() != 't';
        Names labels = {"VarCoName", "String4"};
        if (c.byLocation) {
            invGlobals().MainStartLoc = c.from;
            invGlobals().MainEndLoc = c.to;
            labels.insert(labels.end(), {"String5=Print Location :", "MainStartLoc", "String5:2=to", "MainEndLoc"});
            if (filtered) labels.insert(labels.end(), {"String5:3=Record Filter :", "RptType"});
        } else {
            dep::depGlobals().MainStartNo = c.from;
            dep::depGlobals().MainEndNo = c.to;
            labels.insert(labels.end(), {filtered ? "String5:3=Print Asset No :" : "String5=Print Asset No :",
                                         "MainStartNo", "String5:2=to", "MainEndNo"});
            if (filtered) labels.insert(labels.end(), {"String5=Record Filter :", "RptType"});
        }
        labels.insert(labels.end(), {"String9=Date :", "VarTodayDate"});
        labels.insert(labels.end(), headings.begin(), headings.end());
        if (c.byLocation) labels.insert(labels.end(), {"IDC:Location:2", "LOC:Desctription"});
        labels.insert(labels.end(), detail.begin(), detail.end());
        for (const char* f = c.flags; *f; ++f) labels.push_back(std::string("=") + *f);
        if (c.byLocation) labels.insert(labels.end(), {"String29:7=No. of records (Location) :", "IDC:AssetNo:3"});
        labels.insert(labels.end(), totals.begin(), totals.end());

        const std::filesystem::path xml = dir.path() / (std::string(c.procedure) + ".xml");
        Hooks h({{ScriptedPreviewer::Action::SaveAs, Generator::Xml}}, {xml});
        run(c.procedure, h);
        ASSERT_EQ(h.previewer.results, (std::vector<bool>{true}));
        const std::string expected = common::test::expectedXmlElements(labels);
        EXPECT_EQ(common::test::xmlElementLines(xml, expected), expected);
    }
}

// Both families with the data's texts widened: the selection's bounds
// widened as the codes are, so that it still selects them.
TEST_F(InventoryReportTest, EveryMemberHoldsEachTextInsideItsBoxWithTextsAsWideAsTheirFields) {
    selectWidened();
    auto run = [&](const auto& m) { return pagesOf(m.procedure); };
    common::test::expectMembersHoldTextsInsideTheirBoxes(worksheetMembers(), run);
    common::test::expectMembersHoldTextsInsideTheirBoxes(discrepancyMembers(), run);
}

// Both families with one asset number and one location at their widest
// ("A1" and "L1" become all "W" before the data is widened), selected by
// those values on both sides: the heading's range and every code of the
// lines print whole where their boxes hold them, and nothing prints over
// anything.
TEST_F(InventoryReportTest, EveryMemberPrintsTheWidestAssetNumberAndLocationWhole) {
    widestAssetAndLocation();
    auto select = [] { return selectTheWidest(); };
    auto run = [&](const auto& m) { return pagesOf(m.procedure); };
    // The worksheets' pages give boxes too narrow for 16 wide letters in 8
    // point (1603): the FROM asset number from 854 to "to" at 1948, the asset
    // number of the line from 21 to the description at 1219; nor for 6 (601):
    // the FROM location from 854 to "to" at 1323.
    const std::vector<common::test::OwnNarrowBox> narrow = {
        {"PhyInvByAssetNoRpt", "MainStartNo"}, {"", "ASS:AssetNo"}, {"PhyInvByLocRpt", "MainStartLoc"}};
    common::test::expectMembersPrintTheWidestCodesWhole(worksheetMembers(), run, select, narrow);
    common::test::expectMembersPrintTheWidestCodesWhole(discrepancyMembers(), run, select);
}

// Both families with the asset "A1", the location "L1" and the lowest code
// of each other field at their widest (all "W" before the data is
// widened), selected by those values: every code and date of the lines
// prints whole, and nothing over anything, but the worksheets' asset number,
// from 21 to the description at 1219 (1198), where sixteen wide letters in
// 8 point take 1603.
TEST_F(InventoryReportTest, EveryMemberPrintsTheWidestCodesOfEachFieldWhole) {
    widestAssetAndLocation();
    common::test::widenToTheWidestCodes();
    std::set<std::string> codes = common::test::codesOfTheData();
    for (const std::string& v : selectTheWidest()) codes.insert(v);
    auto run = [&](const auto& m) { return pagesOf(m.procedure); };
    const std::vector<common::test::PartRoom> rooms = {{"", "ASS:AssetNo", 1198}};
    common::test::expectMembersPrintCodesWholeInTheirRooms(worksheetMembers(), run, codes, rooms);
    common::test::expectMembersPrintCodesWholeInTheirRooms(discrepancyMembers(), run, codes, rooms);
}

// With every text as wide as its field, a discrepancy line shows the whole
// asset number and keeps it, the date and the two locations apart: each is
// a word of its own in the PDF, not run into its neighbour.
TEST_F(InventoryReportTest, WithWidenedDataTheDiscrepancyColumnsStandApart) {
    common::test::widenData();
    selectWidened();
    for (const char* name : {"DiscrepancyByAssetNoRpt", "DiscrepancyByLocRpt"}) {
        SCOPED_TRACE(name);
        Hooks h;
        run(name, h);
        ASSERT_TRUE(h.previewer.pages);
        const std::filesystem::path pdf = dir.path() / (std::string(name) + ".pdf");
        report::writePdf(*h.previewer.pages, pdf);
        const std::vector<common::test::PdfWord> words = common::test::pdfWords(pdf);
        // The line of A1, its words from left to right.
        auto first = std::find_if(words.begin(), words.end(), [](const auto& w) { return w.text.starts_with("A1"); });
        ASSERT_NE(first, words.end());
        std::vector<common::test::PdfWord> line;
        for (const auto& w : words)
            if (std::abs(w.yMin - first->yMin) < 1) line.push_back(w);
        std::sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
        std::vector<std::string> texts;
        for (const auto& w : line) texts.push_back(w.text);
        std::string printed;
        for (const auto& t : texts) printed += t + " ";
        ASSERT_GE(texts.size(), 8u) << printed;
        EXPECT_EQ(texts.front(), "A1WWWWWWWWWWWWWW");
        EXPECT_EQ(std::vector<std::string>(texts.end() - 6, texts.end()),
                  (std::vector<std::string>{"31/10/2026", "L1WWWW", "L1WWWW", "5", "3", "2"}));
    }
}

}  // namespace

namespace {

// The worksheets and the discrepancy reports in their fonts: the heading in
// 8 point under the 12-point company name and the 11-point title, the white
// captions, the lines and the location groups (8 point on the worksheets, 7
// on the discrepancy reports), and the page number in italic, 7 point on the
// worksheets and the discrepancy reports by location, 8 by asset number.
TEST(InventoryReportFonts, EveryMemberPrintsEachControlInItsFont) {
    using common::test::ControlFont;
    const std::vector<ControlFont> heading = {
        {"VarCoName", "Tahoma 12 bold"}, {"String4", "Tahoma 11 bold"},
        {"String9", "Tahoma 8"},          {"VarTodayDate", "Tahoma 8"},
        {"String43", "Tahoma 8 white"},   {"String28", "Tahoma 8 white"},
    };
    const struct {
        const char* procedure;
        std::vector<ControlFont> fonts;
    } cases[] = {
        {"PhyInvByAssetNoRpt", {{"ASS:AssetNo", "Tahoma 8"}, {"String20", "Tahoma 8"}, {"ReportPageNumber", "Tahoma 7 italic"}}},
        {"PhyInvByLocRpt",
         {{"LOC:Desctription", "Tahoma 8 bold"}, {"ASS:AssetNo", "Tahoma 8"}, {"ReportPageNumber", "Tahoma 7 italic"}}},
        {"DiscrepancyByAssetNoRpt",
         {{"IDC:AssetNo", "Tahoma 7"}, {"IDC:AssetNo:2", "Tahoma 7 bold"}, {"ReportPageNumber", "Tahoma 8 italic"}}},
        {"DiscrepancyByAssetNoRptQ", {{"RptType", "Tahoma 8"}, {"ReportPageNumber", "Tahoma 8 italic"}}},
        {"DiscrepancyByLocRpt",
         {{"LOC:Desctription", "Tahoma 7 bold"}, {"IDC:AssetNo", "Tahoma 7"}, {"IDC:AssetNo:3", "Tahoma 7 bold"},
          {"String29:2", "Tahoma 7"}, {"ReportPageNumber", "Tahoma 7 italic"}}},
        {"DiscrepancyByLocRptM", {{"RptType", "Tahoma 8"}, {"ReportPageNumber", "Tahoma 7 italic"}}},
    };
    std::vector<std::string> wrong;
    for (const auto& c : cases) {
        std::optional<Layout> l;
        for (const WorksheetMember& m : worksheetMembers())
            if (m.procedure == c.procedure) l = worksheetLayout(m);
        for (const DiscrepancyMember& m : discrepancyMembers())
            if (m.procedure == c.procedure) l = discrepancyLayout(m);
        ASSERT_TRUE(l) << c.procedure;
        std::vector<ControlFont> fonts = heading;
        fonts.insert(fonts.end(), c.fonts.begin(), c.fonts.end());
        for (std::string& w : common::test::fontMismatches(*l, fonts)) wrong.push_back(std::move(w));
    }
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

}  // namespace

// The company table emptied after the window read its record: the report's
// own read of it stops the program, which ends; nothing is printed.
TEST_F(InventoryReportTest, AnEmptiedCompanyTableStopsTheRunAndEndsTheProgram) {
    dep::depGlobals().MainStartNo = "A1";
    dep::depGlobals().MainEndNo = "A3";
    for (const char* procedure : {"PhyInvByAssetNoRpt", "DiscrepancyByAssetNoRpt"}) {
        SCOPED_TRACE(procedure);
        Hooks h;
        common::setReportServices(h.services());
        bool wentOn = false;
        const int rc = common::test::runWithCompanyEmptied(dict::Program::Tarnwick, "tarnwick",
                                                           common::test::companyStop(), [&] {
                                                               common::reportCatalog().run(procedure);
                                                               wentOn = true;
                                                           });
        EXPECT_EQ(rc, 1);
        EXPECT_FALSE(wentOn);
        EXPECT_EQ(h.previewer.shown, 0);
    }
}

// Every report has opened its tables, the company table among them, when
// its progress window opens, and reads the company record right after,
// before its output question.
TEST_F(InventoryReportTest, EveryReportReadsTheCompanyRecordBeforeTheOutputQuestion) {
    Hooks h;
    common::setReportServices(h.services());
    common::test::expectTheCompanyReadWhereEachRunSays(dict::Program::Tarnwick, "tarnwick", {
        {"PhyInvByAssetNoRpt", {true, false, true}},
        {"PhyInvByLocRpt", {true, false, true}},
        {"DiscrepancyByAssetNoRpt", {true, false, true}},
        {"DiscrepancyByLocRptQ", {true, false, true}},
    });
}
