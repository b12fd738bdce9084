// The common window set-up: the company's wallpaper codes, date and
// telephone pictures, list columns that follow the company's formats, and
// the stop when the company record cannot be read.
#include "fixture.h"
#include "qm/datetime.h"

using namespace wtest;

// Among these codes, F with two digits from 01 to 35 names an image: "F07" gives "wformf07.jpg",
// with a small f. A number outside that range, a small letter or another length, such as "F7" or
// "F071", gives an empty name.
TEST(CommonSetup, WallpaperCodesSelectTheirImageFiles) {
    struct Case {
        const char* code;
        const char* file;
    } cases[] = {{"F01", "wformf01.jpg"}, {"F07", "wformf07.jpg"}, {"F35", "wformf35.jpg"}, {"F36", ""},
                 {"F00", ""},             {"W01", ""},             {"F1 ", ""},             {"f07", ""},
                 {"", ""},                {"F071", ""},            {"F7", ""}};
    for (const auto& c : cases) EXPECT_EQ(wallpaperFile(c.code), c.file) << "'" << c.code << "'";
}

// The blank variant adds a B only where the format has a picture: "C" gives "@d06" and "@d06B",
// while an unknown "E" gives two empty strings.
TEST(CommonSetup, DateAndTelephonePicturesFollowTheCompanysFormats) {
    struct DateCase {
        const char* format;
        const char* picture;
        const char* blankPicture;
    } dates[] = {{"A", "@d02", "@d02B"}, {"B", "@d01", "@d01B"}, {"C", "@d06", "@d06B"},
                 {"D", "@d05", "@d05B"}, {"", "", ""},           {"E", "", ""}};
    for (const auto& c : dates) {
        EXPECT_EQ(datePicture(c.format), c.picture) << c.format;
        EXPECT_EQ(datePicture(c.format, true), c.blankPicture) << c.format;
    }
    // A blank telephone format is not left without a picture: it falls back to "@s15", which shows
    // the stored characters unchanged. Under "L" the picture has eleven digit places for ten
    // digits, so the first place shows a zero: 0123456789 becomes 001-23456789.
    struct TelCase {
        const char* format;
        const char* picture;
        const char* listText;  // of the stored number "0123456789"
    } tels[] = {{"I", "@P###-###-####P", "012-345-6789"},
                {"L", "@P###-<#######P", "001-23456789"},
                {"F", "@s15", "0123456789"},
                {"", "@s15", "0123456789"}};
    for (const auto& c : tels) {
        EXPECT_EQ(telPicture(c.format), c.picture) << c.format;
        EXPECT_EQ(telText(c.format, "0123456789"), c.listText) << c.format;
    }
}

namespace {

// A window of another kind (neither browse nor form) with a date entry and a
// telephone entry, taking the common set-up.
struct Other {
    // Day 0 is the empty date, shown as empty text under a picture ending in B.
    int32_t day = 0;
    std::string tel = "0123456789";
    void run(WindowKind kind) {
        // The checks expect own.jpg and "@d2" back when the company record offers nothing usable,
        // so a change here needs a change there.
        WindowManager wm("PrnSomething",
                         WindowDef{.title = "Other",
                                   .wallpaper = "own.jpg",
                                   .controls = {entry("?DATE", "@d2", {}, Var::date(day)),
                                                entry("?TEL", "@s20", {}, Var(tel)), button("?CLOSE", "Close", {})}});
        wm.cancelControl = "?CLOSE";
        CommonSetup common(wm, kind);
        common.dateEntries = {"?DATE"};
        common.telEntries = {"?TEL"};
        wm.Init();
        wm.Open();
        // Apply follows Open and comes before Ask, so the company's look is in place when Ask
        // starts handling the window. The entry lists are filled before it runs.
        common.Apply();
        wm.Ask();
        wm.Kill();
    }
};

}  // namespace

TEST_F(WindowsTest, EveryKindOfWindowTakesTheWallpaperOfItsOwnCode) {
    // Each kind has its own field: the browse finds a blank, the form finds F07 from makeCompany
    // and the other window finds F12. WindowKind::None keeps own.jpg although F12 is still set.
    setCompany("FIRM:ListWall", "");
    setCompany("FIRM:OtherWall", "F12");
    // The file name is moved into the returned check because the script runs it later, after the
    // call that built it has ended.
    auto wallpaper = [](std::string file) {
        return [file = std::move(file)](Window& w) {
            EXPECT_EQ(w.def().wallpaper, file) << w.title();
            if (file.rfind("wformf", 0) == 0) {
                EXPECT_TRUE(w.def().tiled) << w.title();
            }
        };
    };
    addCodes({{"L1", "Head office"}});
    Script s;
    s.window("Browse Code")
        .check(wallpaper(""))  // a blank browse code keeps the window's own
        .press("?CHANGE:3")
        .window("Update Code")
        .check(wallpaper("wformf07.jpg"))
        .press("?CANCEL")
        .closed()
        .press("?CLOSE")  // the next window opens at once
        .window("Other")
        .check(wallpaper("wformf12.jpg"))
        .press("?CLOSE")
        .window("Other")
        .check(wallpaper("own.jpg"))  // no company wallpaper for this kind
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, [] {
        ViewCode();
        Other().run(WindowKind::Other);
        Other().run(WindowKind::None);
    });

    setCompany("FIRM:OtherWall", "W01");
    Script other;
    other.window("Other").check(wallpaper("own.jpg")).press("?CLOSE").closed();
    EXPECT_SCRIPT_OK(other, [] { Other().run(WindowKind::Other); });
}

// Entries take the blank variant of the picture, "@d06B" for format "C", so day 0 reads as empty
// text instead of a date.
TEST_F(WindowsTest, DateAndTelephoneEntriesTakeTheCompanysPictures) {
    struct Case {
        const char* dateFormat;
        const char* telFormat;
        int32_t day;
        const char* datePicture;
        const char* dateText;
        const char* telPicture;
        const char* telText;
    } cases[] = {
        {"C", "I", dayNumber(2024, 3, 5), "@d06B", "05/03/2024", "@P###-###-####P", "012-345-6789"},
        {"C", "I", 0, "@d06B", "", "@P###-###-####P", "012-345-6789"},
        {"A", "F", dayNumber(2024, 3, 5), "@d02B", "03/05/2024", "@s15", "0123456789"},
        // Another date format: the entry keeps its designed picture.
        {"", "L", dayNumber(2024, 3, 5), "@d2", "3/05/2024", "@P###-<#######P", "001-23456789"},
    };
    for (const auto& c : cases) {
        setCompany("FIRM:DateFormat", c.dateFormat);
        setCompany("FIRM:TelFormat", c.telFormat);
        Script s;
        s.window("Other")
            .check([&](Window& w) {
                EXPECT_EQ(w.control("?DATE").picture, c.datePicture) << c.dateFormat;
                EXPECT_EQ(w.text("?DATE"), c.dateText) << c.dateFormat;
                EXPECT_EQ(w.control("?TEL").picture, c.telPicture) << c.telFormat;
                EXPECT_EQ(w.text("?TEL"), c.telText) << c.telFormat;
            })
            .press("?CLOSE")
            .closed();
        EXPECT_SCRIPT_OK(s, [&] {
            Other o;
            o.day = c.day;
            o.run(WindowKind::Other);
        });
    }
}

TEST_F(WindowsTest, ListColumnsFollowTheCompanysFormatsWhenTheRowsAreLoadedAgain) {
    {
        db::Table t(codeSpec().def);
        ASSERT_TRUE(t.open().ok());
        t.rec().clear();
        // The description stays blank after clear(), and listed() joins the cells with single
        // spaces, so the expected row has two spaces between V1 and the date.
        t.rec()["CODE:Code"] = "V1";
        t.rec()["CODE:Since"] = dayNumber(2024, 3, 5);
        t.rec()["CODE:Tel"] = "0123456789";
        ASSERT_TRUE(t.add().ok());
    }
    // ViewCode calls this after adding its own two columns and before Run, so the date and
    // telephone become the third and fourth cells.
    pairOptions().browse = [](BrowseWindow& w) {
        auto& rec = fw::Access("Code").rec();
        w.browse.addColumn(companyDateColumn(rec, "CODE:Since"));
        w.browse.addColumn(companyTelColumn(rec, "CODE:Tel"));
    };
    Script s;
    // The last round sets a date format other than A to D: the refilled row still shows
    // 03/05/2024, the text of format A, rather than an empty cell.
    s.window("Browse Code")
        .check([](Window& w) { EXPECT_EQ(listed(w), Rows{"V1  05/03/2024 012-345-6789"}); })
        .check([&](Window&) {
            setCompany("FIRM:DateFormat", "A");
            setCompany("FIRM:TelFormat", "F");
        })
        .press("?INSERT:3")  // the list is filled again when the form returns
        .window("Update Code")
        .press("?CANCEL")
        .closed()
        .check([](Window& w) { EXPECT_EQ(listed(w), Rows{"V1  03/05/2024 0123456789"}); })
        .check([&](Window&) { setCompany("FIRM:DateFormat", "X"); })
        .press("?INSERT:3")
        .window("Update Code")
        .press("?CANCEL")
        .closed()
        .check([](Window& w) { EXPECT_EQ(listed(w), Rows{"V1  03/05/2024 0123456789"}) << "kept its text"; })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewCode);
}

TEST_F(WindowsTest, AWindowStopsTheProgramWhenTheCompanyRecordCannotBeRead) {
    // SetUp has already written a company record. Removing the file and making it again without
    // one leaves a file that exists but holds no record, which is the failure wanted here.
    std::filesystem::remove(dir.path() / "FIRM.TPS");
    makeCompany(false);
    Script s;
    s.window("Browse Code")
        .message("Error", "Firm: No Further Record  Press OK to end this application", Button::Ok);
    // The stop is the expected end, so the test searches the text from runScript instead of using
    // EXPECT_SCRIPT_OK.
    std::string why = runScript(s, ViewCode);
    EXPECT_NE(why.find("the program stopped: Firm: No Further Record"), std::string::npos) << why;
}
