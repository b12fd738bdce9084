// The print-menu wallpaper windows: a typed code the picture table holds is
// saved as typed, another opens the list of print-menu pictures, the list
// offers only those, and a picture name from the table never reaches
// outside the pictures.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "qm/common/test/reportfixture.h"
#include "qm/printmenu/menu.h"
#include "qm/printmenu/wallpaper.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"
#include "qm/wnd/common.h"

namespace qm::printmenu::test {
namespace {

using namespace qm::ui;

class WallpaperTest : public common::test::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        tablesPerThread();
        for (auto [code, desc, file] : {std::tuple{"F01", "Form One", "wformf01.jpg"},
                                        std::tuple{"P03", "Print Three", "wwprn03.jpg"},
                                        std::tuple{"P05", "Print Five", "../../etc/passwd"},
                                        std::tuple{"W01", "Frame One", "wframe01.jpg"}})
            add("ColorSch", {{"COL:Code", code}, {"COL:DESC", desc}, {"COL:IMAGEFILE", file}});
    }
    static std::string stored() {
        common::test::Adder company("Company");
        db::Table& t = company.table();
        EXPECT_TRUE(t.setPhysical());
        EXPECT_TRUE(t.next());
        return std::string(t.rec().text(t.rec().field("COM:WALLPRINT")));
    }
    static std::vector<std::string> codes(const Window& w) {
        std::vector<std::string> out;
        for (const ListRow& r : w.control("?BROWSE:1").rows) out.push_back(r.cells.at(0));
        return out;
    }
};

TEST_F(WallpaperTest, ATypedCodeOfTheTableIsSavedAsTyped) {
    for (const char* code : {"P05", "W01"}) {  // W01 is not offered by the list, but the table holds it
        SCOPED_TRACE(code);
        Script s;
        s.window("Current Wallpaper")
            .press("?CHANGE")
            .window("Update Print Menu Wallpaper")
            .type("?COM:WALLPRINT", code)
            .press("?OK")
            .in("Current Wallpaper")
            .press("?CLOSE")
            .closed();
        EXPECT_EQ(runScript(s, ViewPrintWallpaper), "");
        EXPECT_EQ(stored(), code);
    }
}

// The widths, cell indents and heading indents of a list's columns, and
// whether each heading is underlined.
std::vector<std::tuple<int, int, int, bool>> columnFormats(Window& w) {
    std::vector<std::tuple<int, int, int, bool>> out;
    for (const ListColumn& c : w.control("?BROWSE:1").columns)
        out.emplace_back(c.width, c.indent, c.headerIndent, c.underlined);
    return out;
}

// Both lists show their columns at their widths and indents, the pictures'
// list with underlined headings.
TEST_F(WallpaperTest, AnUnknownCodeOpensTheListOfPrintMenuPicturesWithTheirPreview) {
    using Formats = std::vector<std::tuple<int, int, int, bool>>;
    Script s;
    s.window("Current Wallpaper")
        .check([](Window& w) { EXPECT_EQ(columnFormats(w), (Formats{{12, 5, 2, false}})); })
        .press("?CHANGE")
        .window("Update Print Menu Wallpaper")
        .type("?COM:WALLPRINT", "Z99")
        .window("Browse Color Scheme")
        .check([](Window& w) {
            EXPECT_EQ(columnFormats(w), (Formats{{23, 4, 1, true}, {101, 1, 0, true}, {80, 1, 0, true}}));
            EXPECT_EQ(codes(w), (std::vector<std::string>{"P03", "P05"}));
            // Opened on the row nearest the code: P05, whose picture name
            // is a path and so shows nothing.
            EXPECT_EQ(w.control("?IMAGE").image, "");
        })
        .choose("?BROWSE:1", 1)
        .check([](Window& w) { EXPECT_EQ(w.control("?IMAGE").image, "wwprn03.jpg"); })
        .press("?SELECT:2")
        .in("Update Print Menu Wallpaper")
        .check([](Window& w) { EXPECT_EQ(w.text("?COM:WALLPRINT"), "P03"); })
        // Left without a choice: the typed code stays, the entry has the focus.
        .type("?COM:WALLPRINT", "Z98")
        .window("Browse Color Scheme")
        .press("?CLOSE")
        .in("Update Print Menu Wallpaper")
        .check([](Window& w) {
            EXPECT_EQ(w.text("?COM:WALLPRINT"), "Z98");
            EXPECT_EQ(w.focus(), "?COM:WALLPRINT");
        })
        .press("?OK")
        .in("Current Wallpaper")
        .press("?CLOSE")
        .closed();
    EXPECT_EQ(runScript(s, ViewPrintWallpaper), "");
    EXPECT_EQ(stored(), "Z98");
}

TEST_F(WallpaperTest, APictureNameIsABareFileNameOrNothing) {
    for (const char* bad : {"../../etc/passwd", "/etc/passwd", "sub/pic.jpg", "..\\pic.jpg", "C:pic.jpg", "a..jpg"})
        EXPECT_EQ(wnd::pictureFileName(bad), "") << bad;
    EXPECT_EQ(wnd::pictureFileName("wwprn03.jpg   "), "wwprn03.jpg");
    for (const char* code : {"P01", "P12", "G00", "V99"}) EXPECT_TRUE(isPrintMenuCode(code)) << code;
    for (const char* code : {"F99", "F01", "W00", "W01", ""}) EXPECT_FALSE(isPrintMenuCode(code)) << code;
}

}  // namespace
}  // namespace qm::printmenu::test
