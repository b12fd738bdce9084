// The software browse, its form and the asset picker: the orders and the
// locator, a record added and changed through the form with its code
// look-ups, delete, the picker's order, and the rights rule on every path.
#include "fixture.h"
#include "qm/wnd/popup.h"

using namespace swtest;

namespace {

const std::string kNoAddRight = "You have no right to perform Add Record function.";
const std::string kNoDeleteRight = "You have no right to perform Delete Record function.";

void expectEditButtons(Window& w, bool shown, const char* why) {
    for (const char* id : {"?INSERT:3", "?CHANGE:3", "?DELETE:3"})
        EXPECT_EQ(w.visibleNow(id), shown) << id << ", " << why;
}

class SoftwareBrowseTest : public SoftwareTest {
protected:
    void SetUp() override {
        SoftwareTest::SetUp();
        for (auto [no, desc, cat, type] : {std::tuple{"PC2", "Desktop computer", "C1", "T1"},
                                          {"PC1", "Laptop computer with a very long description text", "C1", "T1"},
                                          {"CAR1", "Company car", "C3", "T2"},
                                          {"SRV", "Server", "A0", "T1"}})
            add("Asset", {{"ASS:AssetNo", no}, {"ASS:Description", desc}, {"ASS:Category", cat}, {"ASS:Type", type},
                          {"ASS:Status", "O"}});
        add("Category", {{"CAT:Code", "SW"}, {"CAT:Description", "Office software"}});
        add("Vendor", {{"VEN:VendNo", "V1"}, {"VEN:Name", "Soft Supplies Ltd"}});
    }
};

}  // namespace

TEST_F(SoftwareBrowseTest, EachTabOrdersTheListAndItsLocatorIgnoresCase) {
    software("Word processor", "PC2", "SW", "V2", {{"SOF:SoftCo", "Typewriters Incorporated"}});
    software("Microscope viewer", "GONE", "AB", "V1");  // its asset does not exist
    software("macro recorder", "PC1", "ZZ", "");
    Script s;
    s.window("Browse Software")
        .check([](Window& w) {
            EXPECT_EQ(firstCells(w), (Lines{"macro recorder", "Microscope viewer", "Word processor"}));
            // The software company shows its first 9 characters.
            EXPECT_EQ(rowsOf(w)[2], "Word processor||SW|PC2|Typewrite|V2|||||");
            EXPECT_FALSE(w.visibleNow("?SELECT:2"));
        })
        .type("?SOF:TITLE", "micro")
        .check([](Window& w) { EXPECT_EQ(w.control("?BROWSE:1").choice, 2); })
        .choose("?CURRENTTAB", 2)
        .check([](Window& w) {
            EXPECT_EQ(firstCells(w), (Lines{"Microscope viewer", "Word processor", "macro recorder"}));
        })
        .choose("?CURRENTTAB", 3)
        .check([](Window& w) {
            EXPECT_EQ(firstCells(w), (Lines{"macro recorder", "Microscope viewer", "Word processor"}));
        })
        .choose("?CURRENTTAB", 4)
        .check([](Window& w) {
            EXPECT_EQ(firstCells(w), (Lines{"Microscope viewer", "macro recorder", "Word processor"}));
        })
        .type("?SOF:ASSETNO", "pc2")
        .check([](Window& w) { EXPECT_EQ(w.control("?BROWSE:1").choice, 3); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewSoftware);
}

TEST_F(SoftwareBrowseTest, ARecordIsAddedAndChangedThroughTheFormWithItsCodesLookedUp) {
    Script s;
    s.window("Browse Software")
        .key(key::Insert)
        .window("Update Software")
        .check([](Window& w) {
            EXPECT_EQ(w.title(), "Record will be Added  (New)");
            EXPECT_EQ(shown(w, "?ACTIONMESSAGE"), "Record will be Added");
        })
        .type("?SOF:TITLE", "Office")
        // A category that exists shows its description at once, and its
        // code as the category table spells it.
        .type("?SOF:CATEGORY", "sw")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?CAT:Description"), "Office software");
            EXPECT_EQ(shown(w, "?SOF:CATEGORY"), "SW");
        })
        // A vendor without a record opens the vendor browse; leaving it
        // keeps the typed number with the focus on it.
        .choose("?SHEET1", 2)
        .type("?SOF:VENDORNO", "V9")
        .window("Browse Vendor")
        .check([](Window& w) { EXPECT_TRUE(w.visibleNow("?SELECT:2")); })
        .press("?CLOSE")
        .closed()
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?SOF:VENDORNO"), "V9");
            EXPECT_EQ(w.focus(), "?SOF:VENDORNO");
            EXPECT_EQ(shown(w, "?VEN:Name"), "");
        })
        // The asset picker: every asset by category, then number.
        .choose("?SHEET1", 1)
        .press("?CALLLOOKUP:4")
        .window("Browse Asset Records")
        .check([](Window& w) {
            EXPECT_EQ(rowsOf(w), (Lines{"A0|Server|SRV|T1",
                                        "C1|Laptop computer with a very long de|PC1|T1",
                                        "C1|Desktop computer|PC2|T1", "C3|Company car|CAR1|T2"}));
        })
        // A category no asset has goes to the next one.
        .type("?ASS:CATEGORY", "c2")
        .check([](Window& w) { EXPECT_EQ(w.control("?BROWSE:1").choice, 4); })
        .choose("?BROWSE:1", 3)
        .press("?SELECT:2")
        .closed()
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?SOF:ASSETNO"), "PC2");
            EXPECT_EQ(shown(w, "?ASS:Description"), "Desktop computer");
        })
        .type("?SOF:PRICE", "1234.5")
        .press("?OK")
        .closed()
        .check([](Window& w) { EXPECT_EQ(firstCells(w), Lines{"Office"}); })
        // Change: the title names the record; leaving unchanged asks nothing.
        .key(key::CtrlEnter)
        .window("Update Software")
        .check([](Window& w) {
            EXPECT_EQ(w.title(), "Record will be Changed  (Office)");
            EXPECT_EQ(shown(w, "?SOF:RECNO"), "0001");
            EXPECT_EQ(shown(w, "?CAT:Description"), "Office software");
            EXPECT_EQ(shown(w, "?ASS:Description"), "Desktop computer");
        })
        .press("?CANCEL")
        .closed()
        // Leaving after an edit asks; No keeps the table as it was.
        .key(key::CtrlEnter)
        .window("Update Software")
        .type("?SOF:MEDIA", "DVD")
        .check([](Window& w) { EXPECT_EQ(w.title(), "Record will be Changed  (Office)"); })
        .press("?CANCEL")
        .message("Save Record", "Do you want to save the changes to this record?", Button::No)
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewSoftware);
    EXPECT_EQ(stored("Software", {"SOF:RecNo", "SOF:Title", "SOF:CATEGORY", "SOF:AssetNo", "SOF:VendorNo",
                                  "SOF:Price", "SOF:Media"}),
              Lines{"1|Office|SW|PC2|V9|1234.50|"});
}

namespace {

// A new record "Office" on the browse, at its remarks.
Script& newOfficeOnItsRemarks(Script& s) {
    return s.window("Browse Software")
        .key(key::Insert)
        .window("Update Software")
        .type("?SOF:TITLE", "Office")
        .choose("?SHEET1", 2);
}

}  // namespace

// The history key in the remarks puts back the remarks of the record last
// saved, as it does in every other field of the form.
TEST_F(SoftwareBrowseTest, TheHistoryKeyRecallsTheRemarksOfTheRecordLastSaved) {
    Script s;
    newOfficeOnItsRemarks(s)
        .type("?SOF:REMARKS", "Site licence, renew in May")
        .press("?OK")
        .closed()
        .key(key::Insert)
        .window("Update Software")
        .choose("?SHEET1", 2)
        .focus("?SOF:REMARKS")
        .check([](Window& w) { EXPECT_EQ(w.text("?SOF:REMARKS"), ""); })
        .key(key::CtrlApostrophe)
        .check([](Window& w) { EXPECT_EQ(w.text("?SOF:REMARKS"), "Site licence, renew in May"); })
        .choose("?SHEET1", 1)
        .focus("?SOF:TITLE")
        .key(key::CtrlApostrophe)
        .check([](Window& w) { EXPECT_EQ(shown(w, "?SOF:TITLE"), "Office"); })
        .type("?SOF:TITLE", "Office 2")
        .press("?OK")
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewSoftware);
    EXPECT_EQ(stored("Software", {"SOF:Title"}), (Lines{"Office", "Office 2"}));
    db::Table sof(dict::findTable("Software")->def);
    ASSERT_TRUE(sof.open().ok());
    ASSERT_TRUE(sof.setPhysical().ok());
    int read = 0;
    for (db::Status st; (st = sof.next());) {
        ++read;
        EXPECT_EQ(sof.rec().memo, "Site licence, renew in May");
    }
    EXPECT_EQ(read, 2);
}

TEST_F(SoftwareBrowseTest, DeleteAsksAndNeverShowsTheForm) {
    software("Office", "PC1", "", "");
    software("Ledger", "PC1", "", "");
    Script s;
    s.window("Browse Software")
        .key(key::Delete)
        .message("Confirm Delete", "Are you sure you want to delete the highlighted record?", Button::No)
        .key(key::Delete)
        .message("Confirm Delete", "Are you sure you want to delete the highlighted record?", Button::Yes)
        .check([](Window& w) { EXPECT_EQ(firstCells(w), Lines{"Office"}); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewSoftware);
    EXPECT_EQ(stored("Software", {"SOF:Title"}), Lines{"Office"});
}

TEST_F(SoftwareBrowseTest, ThePickerEndsCompletedWithTheAssetOrCancelled) {
    for (bool choose : {true, false}) {
        Response response = Response::None;
        std::string asset;
        Script s;
        // The picker opens on the first asset by category, not on the
        // form's own.
        s.window("Browse Asset Records").check([](Window& w) {
            EXPECT_TRUE(w.visibleNow("?SELECT:2"));
            EXPECT_EQ(w.control("?BROWSE:1").choice, 1);
            EXPECT_EQ(firstCells(w), (Lines{"A0", "C1", "C1", "C3"}));
        });
        if (choose)
            s.doubleClick("?BROWSE:1", 4).closed();
        else
            s.press("?CLOSE").closed();
        EXPECT_SCRIPT_OK(s, [&] {
            fw::Access("Asset").UseFile(fw::UseRequest::Initialise);
            fw::Access("Asset").rec()["ASS:AssetNo"] = "KEPT";
            fw::Access("Asset").rec()["ASS:Category"] = "C3";
            WindowRequest() = Request::Select;
            SelectAssetComputer();
            response = WindowResponse();
            asset = trim(std::string(fw::Access("Asset").rec()["ASS:AssetNo"].text()));
        });
        EXPECT_EQ(response, choose ? Response::Completed : Response::Cancelled);
        EXPECT_EQ(asset, choose ? "CAR1" : "KEPT");
    }
}

TEST_F(SoftwareBrowseTest, WithoutTheSoftwareFlagOrOpenedToSelectNothingIsWrittenByAnyWay) {
    software("Office", "PC1", "", "");
    // With the flag, the buttons are there.
    Script with;
    with.window("Browse Software").check([](Window& w) { expectEditButtons(w, true, "flag on"); }).press("?CLOSE").closed();
    EXPECT_SCRIPT_OK(with, ViewSoftware);

    // The popup menu lists Select first in a browse opened to select.
    auto everyWay = [](Script& s, int first) {
        s.check([](Window& w) { expectEditButtons(w, false, "flag off"); })
            .focus("?BROWSE:1")
            .key(key::Insert)
            .message("", kNoAddRight, Button::Ok)
            .key(key::Delete)
            .message("", kNoDeleteRight, Button::Ok)
            .key(key::CtrlEnter)
            .key(key::MouseRight)
            .window("")
            .check([first](Window& w) {
                for (int i = first; i < first + 3; ++i) EXPECT_FALSE(w.enabledNow(wnd::PopupMenu::entryId(i))) << i;
            })
            .close()
            .closed();
    };
    // Opened to select from an inquiry browse the browse only picks, also
    // for a user whose level has the flag.
    Script masterFromInquiry;
    masterFromInquiry.window("Browse Software By Asset No").press("?LOOKUP").window("Browse Software");
    everyWay(masterFromInquiry, 2);
    masterFromInquiry.press("?CLOSE").closed().press("?CLOSE").closed();
    EXPECT_SCRIPT_OK(masterFromInquiry, InqSoftAssetNo);

    // An inquiry user: the browse from the menu, and the same browse opened
    // to select from an inquiry browse.
    loggedOnWith({"PWL:SOFTWAREINQUIRY", "PWL:ICONADDSOFTWARE"});
    Script plain;
    plain.window("Browse Software");
    everyWay(plain, 1);
    plain.doubleClick("?BROWSE:1", 1).press("?CLOSE").closed();
    EXPECT_SCRIPT_OK(plain, ViewSoftware);

    Script fromInquiry;
    fromInquiry.window("Browse Software By Asset No").press("?LOOKUP").window("Browse Software");
    everyWay(fromInquiry, 2);
    fromInquiry.press("?CLOSE").closed().press("?CLOSE").closed();
    EXPECT_SCRIPT_OK(fromInquiry, InqSoftAssetNo);

    // No logon at all counts as every flag off.
    loggedOnWith({std::string(kSoftwareFlag)});
    frame::globals().logonSucceeded = false;
    Script noLogon;
    noLogon.window("Browse Software")
        .check([](Window& w) { expectEditButtons(w, false, "no logon"); })
        .key(key::Insert)
        .message("", kNoAddRight, Button::Ok)
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(noLogon, ViewSoftware);
    EXPECT_EQ(stored("Software", {"SOF:Title"}), Lines{"Office"}) << "nothing added, changed or deleted";
}

// The remarks take no more than the memo field holds: a longer paste is
// cut where the field ends, on the form as in the table.
TEST_F(SoftwareBrowseTest, TheRemarksTakeNoMoreThanTheirFieldHolds) {
    const int holds = dict::findTable("Software")->def.memo->size;
    Script s;
    newOfficeOnItsRemarks(s)
        .type("?SOF:REMARKS", std::string(std::size_t(holds) + 500, 'r'))
        .check([&](Window& w) { EXPECT_EQ(w.text("?SOF:REMARKS"), std::string(std::size_t(holds), 'r')); })
        .press("?OK")
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewSoftware);
    db::Table sof(dict::findTable("Software")->def);
    ASSERT_TRUE(sof.open().ok());
    ASSERT_TRUE(sof.setPhysical().ok());
    ASSERT_TRUE(sof.next().ok());
    EXPECT_EQ(sof.rec().memo, std::string(std::size_t(holds), 'r'));
}
