// The software inquiry: each browse's order and range, the selection field
// with the software browse as its lookup, the panel in the company's
// formats, the value carried between the browses of one chooser, and that
// nothing in them writes.
#include "fixture.h"

using namespace swtest;

namespace {

class InquiryTest : public SoftwareTest {
protected:
    void SetUp() override {
        SoftwareTest::SetUp();
        // title, asset, category, vendor
        software("Ledger", "PC1", "ACC", "V1");
        software("Antivirus", "PC1", "SEC", "V2");
        software("Word", "PC2", "ACC", "V1");
        software("Firewall", "", "SEC", "");
        software("Orphan", "GONE", "", "V9");  // none of its parents exists
        add("Asset", {{"ASS:AssetNo", "PC1"}, {"ASS:Description", "Laptop"}, {"ASS:Status", "O"}});
        add("Asset", {{"ASS:AssetNo", "PC2"}, {"ASS:Description", "Desktop"}, {"ASS:Status", "O"}});
        add("Category", {{"CAT:Code", "ACC"}, {"CAT:Description", "Accounting"}});
        add("Category", {{"CAT:Code", "SEC"}, {"CAT:Description", "Security"}});
        add("Vendor", {{"VEN:VendNo", "V1"},
                       {"VEN:Name", "Soft Supplies Ltd"},
                       {"VEN:Tel", "5551234567"},
                       {"VEN:Fax", "5557654321"},
                       {"VEN:HdPhone", "12345678901"}});
        add("Vendor", {{"VEN:VendNo", "V2"}, {"VEN:Name", "Shield Co"}});
    }
};

}  // namespace

// The selection field stands in a panel: a range member's above the list,
// with its lookup button and the description beside it on its row; the
// title's below the list, with its icon before the entry.
TEST_F(InquiryTest, EachSelectionFieldStandsInItsPanel) {
    auto inside = [](Rect outer, Rect r) {
        return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w && r.y + r.h <= outer.y + outer.h;
    };
    struct Case {
        void (*procedure)();
        const char* title;
        std::vector<const char*> row;  // left to right in the panel
        bool listAbove;
    };
    const Case cases[] = {
        {InqSoftAssetNo, "Browse Software By Asset No", {"?CODE", "?LOOKUP", "?CODE:DESCRIPTION"}, false},
        {InqSoftCat, "Browse Software By Category", {"?CODE", "?LOOKUP", "?CODE:DESCRIPTION"}, false},
        {InqSoftVendor, "Browse Software By Vendor / Supplier", {"?CODE", "?LOOKUP", "?CODE:DESCRIPTION"}, false},
        {InqSoftTitle, "Browse Software By Software Title", {"?SEARCHICON", "?CODE"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Script s;
        s.window(c.title)
            .check([&](Window& w) {
                const Control& panel = w.control("?PANEL1");
                EXPECT_EQ(panel.kind, ControlKind::Panel);
                const Rect list = w.control("?BROWSE:1").at;
                if (c.listAbove) EXPECT_LE(list.y + list.h, panel.at.y) << "the list above the panel";
                else EXPECT_GE(list.y, panel.at.y + panel.at.h) << "the list below the panel";
                for (std::size_t i = 0; i < c.row.size(); ++i) {
                    SCOPED_TRACE(c.row[i]);
                    const Rect r = w.control(c.row[i]).at;
                    EXPECT_TRUE(inside(panel.at, r)) << "outside the panel";
                    if (i == 0) continue;
                    const Rect before = w.control(c.row[i - 1]).at;
                    EXPECT_GE(r.x, before.x + before.w) << "not beside " << c.row[i - 1];
                    EXPECT_LT(r.y, before.y + before.h) << "not on the row of " << c.row[i - 1];
                    EXPECT_LT(before.y, r.y + r.h) << "not on the row of " << c.row[i - 1];
                }
            })
            .press("?CLOSE")
            .closed();
        EXPECT_SCRIPT_OK(s, c.procedure);
    }
}

TEST_F(InquiryTest, EachBrowseListsItsRangeInItsOrder) {
    struct Case {
        void (*procedure)();
        const char* title;
        const char* value;   // typed into the selection field ("" = none typed)
        Lines blank, typed;  // titles on opening, and after typing
    };
    const Case cases[] = {
        {InqSoftAssetNo, "Browse Software By Asset No", "pc1", {"Firewall"}, {"Antivirus", "Ledger"}},
        {InqSoftCat, "Browse Software By Category", "SEC", {"Orphan"}, {"Antivirus", "Firewall"}},
        {InqSoftVendor, "Browse Software By Vendor / Supplier", "V1", {"Firewall"}, {"Ledger", "Word"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Script s;
        // A new thread starts blank: the software without that value. The
        // panel holds the field, its button and its description, no prompt.
        s.window(c.title)
            .check([&](Window& w) {
                EXPECT_EQ(shown(w, "?CODE"), "");
                EXPECT_FALSE(w.has("?CODE:PROMPT"));
                EXPECT_EQ(firstCells(w), c.blank);
            })
            .type("?CODE", c.value)
            .check([&](Window& w) { EXPECT_EQ(firstCells(w), c.typed); })
            // Leaving the field blank opens nothing.
            .type("?CODE", "")
            .check([&](Window& w) { EXPECT_EQ(firstCells(w), c.blank); })
            .press("?CLOSE")
            .closed();
        EXPECT_SCRIPT_OK(s, c.procedure);
    }
    Script title;
    title.window("Browse Software By Software Title")
        .check([](Window& w) {
            EXPECT_EQ(rowsOf(w), (Lines{"Antivirus||PC1|Laptop", "Firewall|||", "Ledger||PC1|Laptop",
                                        "Orphan||GONE|", "Word||PC2|Desktop"}));
        })
        .type("?CODE", "l")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?LINE:TITLE"), "Ledger"); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(title, InqSoftTitle);
}

TEST_F(InquiryTest, AValueNoRecordCarriesOpensTheSoftwareBrowseToSelect) {
    Script s;
    s.window("Browse Software By Asset No")
        .type("?CODE", "PC1")
        // Left without a choice: the typed value stays, the list as it was.
        .type("?CODE", "PC9")
        .window("Browse Software")
        .check([](Window& w) { EXPECT_TRUE(w.visibleNow("?SELECT:2")); })
        .press("?CLOSE")
        .closed()
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?CODE"), "PC9");
            EXPECT_EQ(w.focus(), "?CODE");
            EXPECT_EQ(firstCells(w), (Lines{"Antivirus", "Ledger"}));
        })
        // A chosen record brings its asset.
        .type("?CODE", "PC8")
        .window("Browse Software")
        .choose("?BROWSE:1", 5)  // Word, on PC2
        .press("?SELECT:2")
        .closed()
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?CODE"), "PC2");
            EXPECT_EQ(shown(w, "?CODE:DESCRIPTION"), "Desktop");
            EXPECT_EQ(firstCells(w), Lines{"Word"});
        })
        // The button always opens it; cancelled on a value without software
        // the list is refilled empty and the row fields go blank.
        .type("?CODE", "PC7")
        .window("Browse Software")
        .press("?CLOSE")
        .closed()
        .press("?LOOKUP")
        .window("Browse Software")
        .press("?CLOSE")
        .closed()
        .check([](Window& w) {
            EXPECT_TRUE(firstCells(w).empty());
            EXPECT_EQ(shown(w, "?CODE"), "");
            EXPECT_EQ(shown(w, "?CODE:DESCRIPTION"), "");
            EXPECT_EQ(shown(w, "?LINE:TITLE"), "");
        })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, InqSoftAssetNo);
}

TEST_F(InquiryTest, ThePanelShowsTheRowInTheCompanysFormatsAndMissingParentsBlank) {
    {
        db::Table t(dict::findTable("Software")->def);
        ASSERT_TRUE(t.open().ok());
        EXPECT_TRUE(t.setPhysical().ok());
        while (t.next()) {
            if (trim(std::string(t.rec()["SOF:Title"].text())) != "Ledger") continue;
            t.rec()["SOF:PURDATE"] = dayNumber(2024, 3, 5);
            t.rec()["SOF:Price"] = Decimal::parse("1234.50");
            t.rec().memo = "Site licence";
            ASSERT_TRUE(t.put().ok());
        }
    }
    Script s;
    s.window("Browse Software By Software Title")
        .choose("?BROWSE:1", 3)
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?LINE:TITLE"), "Ledger");
            EXPECT_EQ(shown(w, "?LINE:DESCRIPTION"), "Laptop");
            EXPECT_EQ(shown(w, "?CAT:DESCRIPTION"), "Accounting");
            EXPECT_EQ(shown(w, "?VARDATEPUR"), "05/03/2024");
            EXPECT_EQ(shown(w, "?VARDATEVERSION"), "");
            EXPECT_EQ(shown(w, "?SOF:PRICE"), "1,234.50");
            EXPECT_EQ(w.text("?SOF:REMARKS"), "Site licence");
            EXPECT_EQ(shown(w, "?VEN:NAME"), "Soft Supplies Ltd");
            EXPECT_EQ(shown(w, "?VARTEL"), "555-123-4567");
            EXPECT_EQ(shown(w, "?VARFAX"), "555-765-4321");
            EXPECT_EQ(shown(w, "?VARHP"), "123-456-78901");
        })
        .choose("?BROWSE:1", 4)  // Orphan
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?LINE:TITLE"), "Orphan");
            EXPECT_EQ(shown(w, "?LINE:DESCRIPTION"), "");
            EXPECT_EQ(shown(w, "?CAT:DESCRIPTION"), "");
            EXPECT_EQ(shown(w, "?VEN:NAME"), "");
            EXPECT_EQ(shown(w, "?VARTEL"), "");
            EXPECT_EQ(w.text("?SOF:REMARKS"), "");
        })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, InqSoftTitle);
}

TEST_F(InquiryTest, TheChooserCarriesTheHighlightedValuesAndNothingWrites) {
    Script s;
    s.window("View Software Records")
        .press("?BUTTON2")
        .window("Browse Software By Category")
        .type("?CODE", "ACC")
        .choose("?BROWSE:1", 2)  // Word, on PC2 from V1
        // No key or mouse action adds, changes, deletes or selects.
        .key(key::Insert)
        .key(key::Delete)
        .doubleClick("?BROWSE:1", 2)
        .press("?CLOSE")
        .closed()
        .press("?BUTTON1")
        .window("Browse Software By Asset No")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?CODE"), "PC2");
            EXPECT_EQ(firstCells(w), Lines{"Word"});
        })
        .press("?CLOSE")
        .closed()
        .press("?BUTTON5:2")
        .window("Browse Software By Vendor / Supplier")
        .check([](Window& w) { EXPECT_EQ(firstCells(w), (Lines{"Ledger", "Word"})); })
        .press("?CLOSE")
        .closed()
        .press("?BUTTON3")
        .window("Browse Software By Software Title")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?CODE"), ""); })
        .press("?CLOSE")
        .closed()
        .close()
        .closed();
    EXPECT_SCRIPT_OK(s, InqSoftware);
    EXPECT_EQ(stored("Software", {"SOF:Title"}), (Lines{"Ledger", "Antivirus", "Word", "Firewall", "Orphan"}));
}

// In the browses of one asset, category or vendor each letter typed on the
// list steps one row while the next title begins with it, so that a letter
// typed again goes through the titles it begins; past them it goes back to
// the first such title, and another letter moves to the first title at or
// after it.
TEST_F(InquiryTest, ALetterTypedAgainStepsThroughTheTitlesItBegins) {
    for (const char* title : {"Access", "Sage", "Scanner", "Spreadsheet", "Word"}) software(title, "PC3", "OFF", "V3");
    add("Asset", {{"ASS:AssetNo", "PC3"}, {"ASS:Description", "Office"}, {"ASS:Status", "O"}});
    add("Category", {{"CAT:Code", "OFF"}, {"CAT:Description", "Office"}});
    add("Vendor", {{"VEN:VendNo", "V3"}, {"VEN:Name", "Office Supplies"}});
    struct Case {
        void (*procedure)();
        const char *title, *value;
    };
    const Case cases[] = {
        {InqSoftAssetNo, "Browse Software By Asset No", "PC3"},
        {InqSoftCat, "Browse Software By Category", "OFF"},
        {InqSoftVendor, "Browse Software By Vendor / Supplier", "V3"},
    };
    auto highlightedTitle = [](Window& w) {
        const Control& c = w.control("?BROWSE:1");
        return c.choice >= 1 ? c.rows.at(std::size_t(c.choice - 1)).cells.at(0) : std::string();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Script s;
        s.window(c.title).type("?CODE", c.value).focus("?BROWSE:1");
        for (const char* then : {"Sage", "Scanner", "Spreadsheet", "Sage"})
            s.key('S').check([&, then](Window& w) { EXPECT_EQ(highlightedTitle(w), then); });
        s.key('W').check([&](Window& w) { EXPECT_EQ(highlightedTitle(w), "Word"); });
        s.key('A').check([&](Window& w) { EXPECT_EQ(highlightedTitle(w), "Access"); });
        s.press("?CLOSE").closed();
        EXPECT_SCRIPT_OK(s, c.procedure);
    }
}
