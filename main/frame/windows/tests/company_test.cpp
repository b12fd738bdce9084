// The company windows: the record can only be changed, "E&xit" stores the
// date format and a browse opened afterwards shows dates in it, "&Save"
// answered No stores nothing but sets the home currency of the run, and the
// wallpaper rows look their codes up in the pickers.
#include "fixture.h"

using namespace fwtest;

namespace {

class CompanyWindowsTest : public FrameWindowsTest {
protected:
    void SetUp() override {
        FrameWindowsTest::SetUp();
        for (int i = 1; i <= 3; ++i) {
            const std::string n = "0" + std::to_string(i);
            addWallpaper("F" + n, "Form background number " + n + " blue", "wformf" + n + ".jpg");
            addWallpaper("W" + n, "Frame wallpaper " + n, "wallp" + n + ".jpg");
        }
        addWallpaper("P50", "Printing", "p50.jpg");
        {
            Direct frx("Forex");
            frx.rec().clear();
            frx.rec()["FRX:CODE"] = "USD";
            frx.rec()["FRX:DESC"] = "US Dollar";
            ASSERT_TRUE(frx.t.add().ok());
        }
        globals().GLO_OrigCurrency = "GBP";
    }
    static db::Record company() { return Direct("Company").all().at(0); }
};

const std::string kCompanyBrowse = "Edit Company/Set Preference....";
const std::string kCompanyForm = "Update Company Details";

}  // namespace

TEST_F(CompanyWindowsTest, ExitStoresTheDateFormatAndABrowseOpenedAfterwardsShowsIt) {
    addActivity("clerk", "1", dayNumber(2024, 3, 5), timeOf(8, 4, 5));
    loggedOnAs("clerk", "1");
    Script s;
    s.window(kCompanyBrowse)
        .check([](Window& w) {
            EXPECT_EQ(firstCells(w), Lines{"Tarnwick Holdings Ltd"});
            EXPECT_FALSE(w.enabledNow("?DELETE:3"));
            EXPECT_TRUE(w.control("?DATEFORMAT:C").on);
        })
        .press("?INSERT:3")
        .message("Invalid Request", "This form cannot be used to insert a record", Button::Ok)
        .press("?CHANGE:3")
        .window(kCompanyForm)
        .check([](Window& w) {
            EXPECT_EQ(w.title(), "Record Will Be Changed  (Tarnwick Holdings Ltd                   )");
        })
        .choose("?SHEET1", 2)
        .press("?DATEFORMAT:A")
        .press("?CANCEL")
        .closed()
        .check([](Window& w) { EXPECT_TRUE(w.control("?DATEFORMAT:A").on); })
        .press("?CLOSE")
        .window("Browse Active Users")
        .check([](Window& w) {
            EXPECT_EQ(rowsOf(w), Lines{"clerk|1|03/05/2024|08:04:05"});
            EXPECT_EQ(w.text("?USERID"), "clerk");
        })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, [] {
        BrowseCompany();
        ViewActive();
    });
    EXPECT_EQ(text(company(), "COM:DateFormat"), "A");
    EXPECT_EQ(globals().GLO_OrigCurrency, "GBP");
}

TEST_F(CompanyWindowsTest, SaveAnsweredNoStoresNothingButSetsTheHomeCurrency) {
    Script s;
    s.window(kCompanyBrowse)
        // Unchanged: "&Save" closes without a question and stores nothing.
        .press("?CHANGE:3")
        .window(kCompanyForm)
        .press("?OK")
        .closed()
        .press("?CHANGE:3")
        .window(kCompanyForm)
        .type("?COM:ORIGCURRENCY", "USD")
        .check([](Window& w) { EXPECT_EQ(w.text("?FRX:DESC"), "US Dollar"); })
        .press("?OK")
        .message("Save Record", "Do you want to save the changes to this record?", Button::No)
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, BrowseCompany);
    EXPECT_EQ(text(company(), "COM:ORIGCURRENCY"), "GBP");
    EXPECT_EQ(globals().GLO_OrigCurrency, "USD");
}

// After a change saved with "&Save", the browse and the form opened again
// show the saved record, and Delete stays off.
TEST_F(CompanyWindowsTest, ASavedChangeIsWhatTheBrowseAndTheFormShowNext) {
    auto deleteOff = [](Window& w) {
        EXPECT_FALSE(w.enabledNow("?DELETE:3"));
    };
    Script s;
    s.window(kCompanyBrowse)
        .check(deleteOff)
        .press("?CHANGE:3")
        .window(kCompanyForm)
        .choose("?SHEET1", 2)
        .press("?DATEFORMAT:D")
        .press("?OK")
        .message("Save Record", "Do you want to save the changes to this record?", Button::Yes)
        .closed()
        .check([&](Window& w) {
            EXPECT_TRUE(w.control("?DATEFORMAT:D").on);
            deleteOff(w);
        })
        .press("?CHANGE:3")
        .window(kCompanyForm)
        .check([](Window& w) { EXPECT_TRUE(w.control("?DATEFORMAT:D").on); })
        .press("?CANCEL")
        .closed()
        .check(deleteOff)
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, BrowseCompany);
    EXPECT_EQ(text(company(), "COM:DateFormat"), "D");
}

TEST_F(CompanyWindowsTest, WallpaperCodesAreLookedUpInTheirPickers) {
    Script s;
    s.window(kCompanyBrowse)
        .press("?CHANGE:3")
        .window(kCompanyForm)
        .choose("?SHEET1", 3)
        // A forms code not in the table opens the background picker, which
        // offers only the codes before P01.
        .type("?COM:WALLFORM", "F99")
        .window("Select Background")
        .check([](Window& w) {
            EXPECT_EQ(firstCells(w), (Lines{"F01", "F02", "F03"}));
            EXPECT_EQ(w.control("?IMAGE").image, "wformf03.jpg");  // opened on the row nearest the code
        })
        .doubleClick("?BROWSE:1", 2)
        .closed()
        .check([](Window& w) {
            EXPECT_EQ(w.text("?COM:WALLFORM"), "F02");
            EXPECT_EQ(w.text("?COM:WALLFORMDESC"), "Form background numb");
        })
        // Cancelling the picker clears the row's description.
        .type("?COM:WALLBROWSE", "X")
        .window("Select Background")
        .press("?CLOSE")
        .closed()
        .check([](Window& w) {
            EXPECT_EQ(w.text("?COM:WALLBROWSEDESC"), "");
            EXPECT_EQ(w.focus(), "?COM:WALLBROWSE");
        })
        .type("?COM:WALLBROWSE", "")
        .check([](Window& w) { EXPECT_EQ(w.text("?COM:WALLFORM"), "F02"); })  // kept while the pickers opened
        // The frame's row: its picker offers only the codes after P99.
        .press("?LOOKUP:WALLAPPN")
        .window("Browse Wallpapers")
        .check([](Window& w) { EXPECT_EQ(firstCells(w), (Lines{"W01", "W02", "W03"})); })
        .choose("?BROWSE:1", 3)
        .press("?SELECT:2")
        .closed()
        .press("?CANCEL")
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, BrowseCompany);
    const db::Record com = company();
    EXPECT_EQ(text(com, "COM:WALLFORM"), "F02");
    EXPECT_EQ(text(com, "COM:WALLFORMDESC"), "Form background numb");
    EXPECT_EQ(text(com, "COM:WALLAPPN"), "W03");
    EXPECT_EQ(text(com, "COM:WALLBROWSE"), "");
}
