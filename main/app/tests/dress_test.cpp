// How the main program's windows are dressed, as the Qt backend draws them
// on a (virtual) display: each window's title and title-bar icon, the
// picture painted behind its controls while the company names no
// wallpaper, its list's column
// widths and heading alignment as the header lays them out, the cells' and
// headings' indents where their texts are painted, and the buttons
// a window carries hidden, with their tips. One table of windows per
// family; each window is opened as its callers open it.
//
// With QM_DRESS_SHOTS naming a folder, the test saves what the screen shows
// there as each window stands open.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QTreeView>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framefixture.h"
#include "qm/dep/globals.h"
#include "qm/dict/fields.h"
#include "qm/dict/handdown.h"
#include "qm/frame/app.h"
#include "qm/frame/procedures.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtsteps.h"

using namespace qm;
using namespace qm::frame;
using namespace qm::frame::test;
using namespace qm::ui;
using namespace qm::dict::fields;

namespace {

// A list column as the window's Part gives it: its width in dialog units
// and how its heading stands.
struct Column {
    int width;
    Qt::AlignmentFlag heading = Qt::AlignLeft;
    // The cells' indent in dialog units, where the Part gives it, read
    // where the first row's text is drawn.
    int indent = -1;
    // The heading's indent from its side, read where it is drawn (none
    // when the Part gives none).
    int headingIndent = 0;
};

// A control's tip, and whether the window carries the control without
// showing it.
struct Tipped {
    const char* id;
    const char* tip;
    bool hidden = true;
};

// A picture a window draws over a part of itself: a tab's page background
// (tiled) or an image control's picture (scaled to the control); "" for a
// tab that shows none.
struct Pictured {
    const char* id;
    const char* picture;
};

struct Dressed {
    const char* procedure;
    bool select;  // opened as a lookup, with the select request
    const char* title;
    const char* picture;  // painted behind the controls; "" when the Part names none
    std::vector<Column> columns;
    std::vector<Tipped> tips;
    const char* icon = "";  // in the title bar; "" when the Part names none
    const char* exit = "?CLOSE";
    bool tiled = false;  // the picture repeats across the window, as a company's wallpaper does
    // The list opens empty (it waits for an asset to be entered): the cells'
    // indents are held against the window's declaration.
    bool emptyList = false;
    std::vector<Pictured> parts = {};
    // Buttons and the icons they paint, shown or on another tab.
    std::vector<Pictured> buttonIcons = {};
};

class DressQtTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // Short codes, which every code column shows whole at its own width.
        for (auto [table, code, desc, codeField, descField] : {
                 std::tuple{"Location", "L1", "Head office", "LOC:Code", "LOC:Desctription"},
                 std::tuple{"Location", "L2", "Store room", "LOC:Code", "LOC:Desctription"},
                 std::tuple{"Branch", "B1", "North", "BRA:Code", "BRA:Desc"},
                 std::tuple{"CostCtr", "C1", "Admin", "COS:Code", "COS:Description"},
                 std::tuple{"Type", "T1", "Furniture", "TYP:Code", "TYP:Description"},
             }) {
            Direct t(table);
            t.rec().clear();
            t.rec()[codeField] = code;
            t.rec()[descField] = desc;
            ASSERT_TRUE(t.t.add().ok());
        }
        // An asset, and one record of each transaction browse for it, every
        // shown field filled, so each column draws a text whose indent is read.
        const std::vector<std::pair<db::TableId, std::vector<std::pair<db::AnyField, const char*>>>> records = {
            {ASS::Table, {{ASS::AssetNo, "A1"}, {ASS::Description, "Oak desk"}, {ASS::Type, "T1"}, {ASS::Category, "K1"}}},
            {AVD::Table, {{AVD::AssetNo, "A1"}, {AVD::AddValDate, "80000"}, {AVD::BookVal, "12.50"},
                          {AVD::TaxValue, "10.00"}, {AVD::POSTED, "1"}, {AVD::Reference, "R1"},
                          {AVD::Remarks, "Extra drawer"}}},
            {DIS::Table, {{DIS::AssetNo, "A1"}, {DIS::Date, "80000"}, {DIS::Price, "5.00"}, {DIS::DISPOSAL, "S"},
                          {DIS::POSTED, "1"}, {DIS::Reference, "R1"}, {DIS::REMARKS, "Sold"}}},
            {CON::Table, {{CON::AssetNo, "A1"}, {CON::ContNo, "K1"}, {CON::VendNo, "V1"}, {CON::StartDd, "80000"},
                          {CON::ENDDD, "80365"}, {CON::Amount, "99.00"}, {CON::Remarks, "Yearly"}}},
            {REP::Table, {{REP::AssetNo, "A1"}, {REP::Date, "80000"}, {REP::Type, "RT"}, {REP::Reference, "R1"},
                          {REP::VendNo, "V1"}, {REP::Amount, "20.00"}, {REP::Remarks, "New leg"}}},
            {PER::Table, {{PER::MONTH, "80000"}, {PER::PERIOD, "1"}, {PER::STATUS, "O"}}},
        };
        for (const auto& [table, fields] : records) {
            Direct t(std::string(table.label()).c_str());
            t.rec().clear();
            for (const auto& [field, text] : fields) t.rec().fromText(field, text);
            ASSERT_TRUE(t.t.add().ok()) << table.label();
        }
        linkPictures(QM_PICTURES, dir.path());
        registerProcedures();
        dict::setProgram(dict::Program::Tarnwick);
        dict::handDownToRuntime();
    }

    // Opens each window as its callers do, checks it as drawn and leaves it
    // with its Exit button.
    void expectDressed(const std::vector<Dressed>& windows) {
        for (const Dressed& d : windows) {
            SCOPED_TRACE(d.procedure);
            const ProcedureFn fn = procedures().get(d.procedure);
            ASSERT_TRUE(fn) << "no procedure " << d.procedure;
            QtBackend be;
            std::vector<Step> steps = {
                {"the window on the display", [&] { return readyControl(be, d.title, d.exit) != nullptr; },
                 [&] {
                     Window& w = *openWindow(d.title);
                     shot(d.procedure, "QM_DRESS_SHOTS");
                     expectDrawn(be, w, d);
                     clickControl(be, d.title, d.exit);
                 }},
            };
            qm::test::drive(be, std::move(steps), [&] {
                if (d.select) WindowRequest() = Request::Select;
                // The asset the balance browses open on, as the asset form
                // leaves it for them.
                dep::depGlobals().MainStartNo = "A1";
                dep::depGlobals().RegisterAssetNo = "A1";
                fn();
            });
        }
    }

private:
    static void expectDrawn(QtBackend& be, Window& w, const Dressed& d) {
        QWidget* top = be.windowWidget(w);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->windowTitle().toStdString(), d.title);

        if (*d.icon) {
            const QIcon file(picture(d.icon));
            ASSERT_FALSE(file.isNull()) << d.icon;
            EXPECT_TRUE(top->windowIcon().pixmap(16).toImage() == file.pixmap(16).toImage())
                << "the title bar does not show " << d.icon;
        }

        // The canvas the Exit button stands on, painted without its controls.
        QWidget* canvas = be.widget(w, d.exit)->parentWidget();
        if (*d.picture) {
            QImage drawn(canvas->size(), QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            canvas->render(&drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground);
            const QPixmap file(picture(d.picture));
            ASSERT_FALSE(file.isNull()) << d.picture;
            QImage expected(canvas->size(), QImage::Format_ARGB32_Premultiplied);
            expected.fill(Qt::transparent);
            QPainter painter(&expected);
            if (d.tiled) painter.drawTiledPixmap(expected.rect(), file);
            else painter.drawPixmap(expected.rect(), file);
            painter.end();
            EXPECT_TRUE(drawn == expected) << "the window does not show " << d.picture;
        }

        if (!d.columns.empty()) expectColumns(be, w, d);
        for (const Pictured& p : d.parts) expectPart(be, w, p);
        for (const Pictured& b : d.buttonIcons) {
            SCOPED_TRACE(b.id);
            EXPECT_TRUE(qm::test::showsIcon(be.widget(w, b.id), QIcon(picture(b.picture)))) << "does not show " << b.picture;
        }

        // Each button on show paints the icon the window gives it.
        for (const Control& b : w.controls()) {
            if (b.kind != ControlKind::Button || b.image.empty()) continue;
            QWidget* shown = be.widget(w, b.id);
            if (!shown || !shown->isVisible()) continue;
            EXPECT_TRUE(qm::test::showsIcon(shown, QIcon(picture(b.image.c_str())))) << b.id << " does not show " << b.image;
        }

        for (const Tipped& t : d.tips) {
            SCOPED_TRACE(t.id);
            QWidget* c = be.widget(w, t.id);
            ASSERT_NE(c, nullptr) << "the window has no " << t.id;
            EXPECT_EQ(c->isVisible(), !t.hidden);
            EXPECT_EQ(c->toolTip().toStdString(), t.tip);
        }
    }

    // A tab's page as it paints its background (each page, shown or not),
    // or an image control as it paints itself.
    static void expectPart(QtBackend& be, Window& w, const Pictured& p) {
        SCOPED_TRACE(p.id);
        const Control& c = w.control(p.id);
        QWidget* part = nullptr;
        bool tiled = false;
        if (c.kind == ControlKind::Tab) {
            auto* tabs = qobject_cast<QTabWidget*>(be.widget(w, c.parent));
            ASSERT_NE(tabs, nullptr) << "no sheet " << c.parent;
            for (int i = 0; i < tabs->count() && !part; ++i)
                if (tabs->tabText(i).toStdString() == c.text) part = tabs->widget(i);
            tiled = true;
        } else {
            part = be.widget(w, p.id);
        }
        ASSERT_NE(part, nullptr);
        QImage drawn(part->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        part->render(&drawn, QPoint(), QRegion(), tiled ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
        // Without a picture the page shows the plain colour of its background.
        QImage expected(part->size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(tiled && !*p.picture ? part->palette().color(part->backgroundRole()) : QColor(Qt::transparent));
        if (*p.picture) {
            const QPixmap file(picture(p.picture));
            ASSERT_FALSE(file.isNull()) << p.picture;
            QPainter painter(&expected);
            if (tiled) painter.drawTiledPixmap(expected.rect(), file);
            else painter.drawPixmap(part->contentsRect(), file.scaled(part->contentsRect().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        EXPECT_TRUE(drawn == expected) << "does not show " << (*p.picture ? p.picture : "its bare background");
    }

    // A picture of the data folder, where the windows find theirs.
    static QString picture(const char* name) {
        return QString::fromStdString((std::filesystem::current_path() / name).string());
    }

    static void expectColumns(QtBackend& be, Window& w, const Dressed& d) {
        auto* view = qobject_cast<QTreeView*>(be.widget(w, "?BROWSE:1"));
        ASSERT_NE(view, nullptr);
        QHeaderView* h = view->header();
        ASSERT_EQ(h->count(), int(d.columns.size()));
        // A dialog unit across is a quarter of the list font's average
        // character width.
        const double unit = QFontMetricsF(h->font())
                                .horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) /
                            52.0 / 4.0;
        for (int i = 0; i < h->count(); ++i) {
            SCOPED_TRACE("column " + std::to_string(i + 1));
            const int width = int(std::lround(d.columns[std::size_t(i)].width * unit));
            // The last column runs on to the list's right-hand edge.
            if (i + 1 < h->count()) EXPECT_EQ(h->sectionSize(i), width);
            else EXPECT_GE(h->sectionSize(i), width);
            const auto align = view->model()->headerData(i, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
            EXPECT_EQ(int(align & Qt::AlignHorizontal_Mask), int(d.columns[std::size_t(i)].heading));
            const Column& want = d.columns[std::size_t(i)];
            const qm::test::Drawn drawn(be, w);
            // A column scrolled out of the list's sight is not drawn.
            const bool inSight = h->sectionViewportPosition(i) + h->sectionSize(i) <= h->viewport()->width();
            if (inSight || want.headingIndent) {
                const qm::test::DrawnText heading = drawn.headingText("?BROWSE:1", i);
                ASSERT_TRUE(heading.found()) << "no heading drawn";
                EXPECT_EQ(heading.indent, want.headingIndent) << "the heading's indent as drawn";
            }
            if (want.indent >= 0 && d.emptyList) {
                EXPECT_EQ(w.control("?BROWSE:1").columns.at(std::size_t(i)).indent, want.indent);
            } else if (want.indent >= 0 && inSight) {
                ASSERT_GT(view->model()->rowCount(), 0) << "no row to read the cells' indent from";
                const qm::test::DrawnText cell = drawn.cellText("?BROWSE:1", 0, i);
                ASSERT_TRUE(cell.found()) << "the first row shows no text in the column";
                EXPECT_EQ(cell.indent, want.indent) << "the cells' indent as drawn";
            }
        }
    }
};

}  // namespace

// The select-only look-ups of the main program's range windows, which carry
// the browse's editing buttons, always hidden, and change nothing; and the
// asset pickers of the transaction forms.
TEST_F(DressQtTest, TheRangeLookUps) {
    const std::vector<Tipped> locationEdits = {{"?BROWSE:1", "Browsing Records", false},
                                               {"?INSERT:3", "Add a record"},
                                               {"?CHANGE:3", "Change the highlighted record"},
                                               {"?DELETE:3", "Delete the highlighted record"}};
    const std::vector<Tipped> assetEdits = {{"?INSERT:3", ""}, {"?CHANGE:3", ""}, {"?DELETE:3", ""}};
    // The asset-number look-ups say what their list is in the status bar.
    std::vector<Tipped> assetRange = assetEdits;
    assetRange.push_back({"?BROWSE:1", "", false});
    expectDressed({
        {"ViewLocationStart", true, "Browse Location", "", {{31, Qt::AlignLeft, 2, 3}, {80, Qt::AlignLeft, 1}},
         locationEdits},
        {"ViewLocationEnd", true, "Browse Location", "", {{31, Qt::AlignLeft, 2, 3}, {80, Qt::AlignLeft, 1}},
         locationEdits},
        {"ViewAssetNoStart", true, "Browse Records", "", {{50}, {140}}, assetRange},
        {"ViewAssetNoEnd", true, "Browse Records", "", {{50}, {140}}, assetRange},
        {"ViewAssetNo", true, "Browse Records", "OldiesWheat.jpg", {{50}, {140}}, assetEdits},
        {"SelectAsset", true, "Browse Asset Records", "",
         {{50, Qt::AlignLeft, 1}, {80, Qt::AlignLeft, 1}, {22, Qt::AlignHCenter, 1}, {36, Qt::AlignLeft, 1, 2}},
         {{"?LOCATOR", "Enter up to 16 alpha-numeric \ncharacters and press Tab key", false},
          {"?SELECT:2", "Select the highlighted record", false},
          {"?CLOSE", "Cancel & Exit", false}}},
    });
}

// The code-table browses as the asset form's look-ups, and the month-end
// dates as the launch windows' look-up.
TEST_F(DressQtTest, TheCodeTableAndMonthEndBrowses) {
    expectDressed({
        {"ViewLocation", true, "Browse Location", "", {{31}, {80}}, {}},
        {"ViewCostCentre", true, "Browse Cost Center", "", {{25, Qt::AlignHCenter}, {80}}, {}},
        {"ViewType", true, "Browse Asset Type", "", {{24}, {80}}, {}},
        {"ViewBranch", true, "Browse Branch", "", {{31}, {80}}, {}},
        {"ViewMonthEnd", true, "Browse Month End Dates", "OldiesWheat.jpg",
         {{45, Qt::AlignHCenter, 2}, {27, Qt::AlignHCenter}, {20, Qt::AlignLeft, 2, 1}},
         {{"?INSERT:3", "Add a record"}, {"?DELETE:3", "Delete the highlighted record"}}},
    });
}

// The browses of the transactions and of the depreciation records, opened
// from the menu.
TEST_F(DressQtTest, TheTransactionAndRecordBrowses) {
    constexpr auto L = Qt::AlignLeft, C = Qt::AlignHCenter;
    expectDressed({
        {"ViewAddValue", false, "Browse Add Value Records", "",
         {{60, L, 1}, {105, C, 2}, {42, C, 1}, {58, C, 1}, {58, C, 1}, {28, C}, {80, L, 2}, {160, L, 1}}, {}},
        {"ViewDisposal", false, "Browse Asset Disposal Records", "",
         {{60, L, 1}, {102, L, 1}, {46, C, 2}, {65, C, 1}, {25, C}, {28, C}, {80, L, 2}, {160, L, 1}}, {}},
        {"ViewTransfer", false, "Browse Asset Transfer Records", "",
         {{50}, {105}, {50}, {32, C}, {45, C}, {28, C}, {80}, {160}}, {}},
        {"ViewTransferLocation", false, "Browse Asset Location Transfer Records", "",
         {{50}, {95}, {45, C}, {32, C}, {32, C}, {80}, {160}}, {}},
        {"ViewMaintenance", false, "Browse the Maintenance Contract Records", "",
         {{55, L, 1}, {83, L, 2}, {64, L, 2}, {41, C, 2}, {42, C, 2}, {42, C, 2}, {60, C, 1}, {140, L, 1}}, {}},
        {"ViewRepairs", false, "Browse Asset Repair Records", "",
         {{55, L, 1}, {106, L, 1}, {45, L, 1}, {60, L, 1}, {87, L, 1}, {32, L, 5, 1}, {65, C, 1}, {140, L, 1}}, {}},
        {"ViewDepn", false, "Browse Depreciation Records", "OldiesWheat.jpg",
         {{47, C, 2}, {60, C, 2}, {28, L, 2, 7}}, {}, "", "?CLOSE", false, true},
        {"ViewCapAll", false, "Browse Capital Allowance Records", "OldiesWheat.jpg",
         {{50, C, 1}, {50, C, 1}, {50, L, 1, 2}}, {}, "", "?CLOSE", false, true},
        {"browseFADep", false, "Edit Asset Register - Depreciation", "OldiesWheat.jpg",
         {{50, L, 2, 7}, {50, L, 2, 5}, {56, L, 2, 5}, {34, L, 2, 5}}, {}},
        {"BrowseFACA", false, "Edit Asset Register - Capital Allowance", "OldiesWheat.jpg",
         {{52, L, 2, 6}, {52, L, 2, 12}, {52, L, 2, 6}, {32, L, 2, 3}}, {}},
    });
}

// The software organiser's browse and computer picker, the level codes, the
// active users and the logon history, and the physical inventory's count
// table.
TEST_F(DressQtTest, TheSecuritySoftwareAndCountBrowses) {
    constexpr auto C = Qt::AlignHCenter;
    expectDressed({
        {"ViewSoftware", false, "Browse Software", "",
         {{150}, {50, C}, {21}, {50}, {43, C}, {40, C}, {60}, {60}, {100}, {100}, {100}}, {}},
        {"SelectAssetComputer", true, "Browse Asset Records", "",
         {{19, Qt::AlignLeft, 1}, {80, Qt::AlignLeft, 1}, {50, Qt::AlignLeft, 1}, {22, Qt::AlignLeft, 4, 1}},
         {{"?SELECT:2", "Select the highlighted record", false}, {"?CLOSE", "Cancel & Exit", false}}},
        {"ViewLevel", false, "Browse Password Level Codes", "", {{25, C}, {80}},
         {{"?INSERT:3", "Add a record", false}, {"?CLOSE", "Cancel or Exit", false}}},
        {"ViewActive", false, "Browse Active Users", "", {{65}, {23}, {50}, {37}},
         {{"?CLOSE", "Cancel or Exit", false}}},
        {"ViewHistoryLogon", false, "Browse User Logon History", "", {{60}, {23}, {54}, {41}, {54}, {45}}, {}},
        {"BrowsePhysicalInventory", false, "Browse Physical Inventory Sheet", "", {{64}, {120}, {33, C}, {47, C}, {32}},
         {{"?CLOSE", "Cancel and exit", false}}},
    });
}

// The launch windows of the period reports: the printer in the title bar and
// a picture of their own behind the controls.
TEST_F(DressQtTest, ThePeriodReportLaunchWindows) {
    const std::vector<Tipped> exit = {{"?CANCELBUTTON", "Cancel & Exit", false}};
    auto launch = [&](const char* procedure, const char* title, const char* picture, std::vector<Pictured> icons) {
        Dressed d{procedure, false, title, picture, {}, exit, "WPrintera32.ico", "?CANCELBUTTON"};
        icons.push_back({"?CANCELBUTTON", "XCrossXp.ico"});
        d.buttonIcons = std::move(icons);
        return d;
    };
    // "&Detailed Rpt" and "&Summary Rpt" on each of the month-end report's six tabs.
    const std::vector<Pictured> monthEnd = {
        {"?CALLLOOKUP", "JOpenFolder32.ico"}, {"?BUTTON3", "XPrinter8.ico"},    {"?BUTTON3:2", "XPrinter5.ico"},
        {"?BUTTON3:3", "XPrinter8.ico"},      {"?BUTTON3:4", "XPrinter5.ico"},  {"?BUTTON3:5", "XPrinter8.ico"},
        {"?BUTTON3:6", "XPrinter5.ico"},      {"?BUTTON3:7", "XPrinter8.ico"},  {"?BUTTON3:8", "XPrinter5.ico"},
        {"?BUTTON3:9", "XPrinter8.ico"},      {"?BUTTON3:10", "XPrinter5.ico"}, {"?BUTTON3:11", "XPrinter8.ico"},
        {"?BUTTON3:12", "XPrinter5.ico"}};
    expectDressed({
        launch("PrnPostJournal", "Print Posting Journal Report", "OldiesWheat.jpg",
               {{"?CALLLOOKUP", "JOpenFolder32.ico"}, {"?BUTTON3", "XPrinter8.ico"}, {"?BUTTON3:2", "XPrinter5.ico"}}),
        launch("PrnMthEndDepn", "Print Month End Depreciation Report", "OldiesWheat.jpg", monthEnd),
        launch("YEAssetDisposal", "Print Asset Disposal Report", "Gradient8.jpg",
               {{"?CALENDAR", "CalenderXpFinal.ico"}, {"?CALENDAR:2", "CalenderXpFinal.ico"},
                {"?CALLLOOKUP", "JOpenFolder32.ico"}, {"?CALLLOOKUP:2", "JOpenFolder32.ico"},
                {"?BUTTON3:2", "XPrinter7.ico"}, {"?BUTTON3:3", "XPrinter7.ico"}}),
        launch("PrnDisposalJournal", "Print Asset Disposal Posting Journal", "OldiesWheat.jpg",
               {{"?CALENDAR", "CalenderXpFinal.ico"}, {"?CALENDAR:2", "CalenderXpFinal.ico"},
                {"?BUTTON3", "XPrinter7.ico"}}),
    });
}

// The asset and software inquiry browses: the wheat behind the controls, the
// stripes behind the detail tabs, the software browses' magnifier in the
// title bar.
TEST_F(DressQtTest, TheInquiryBrowses) {
    // The asset browses' first four tabs stand on the stripes, the photo's on none; the software
    // browses show the stripes behind their right side.
    const std::vector<Pictured> assetTabs = {{"?TAB:GENERAL", "StripesCream.gif"},
                                             {"?TAB:DEPRECIATION", "StripesCream.gif"},
                                             {"?TAB:REMARKS", "StripesCream.gif"},
                                             {"?TAB:VENDOR", "StripesCream.gif"},
                                             {"?TAB:PHOTO", ""}};
    auto asset = [&](const char* procedure, const char* title, std::vector<Column> columns) {
        Dressed d{procedure, false, title, "OldiesWheat.jpg", std::move(columns), {}};
        d.parts = assetTabs;
        return d;
    };
    auto software = [](const char* procedure, const char* title, std::vector<Column> columns) {
        Dressed d{procedure, false, title, "OldiesWheat.jpg", std::move(columns), {}, "VMagnify20.ico"};
        d.parts = {{"?STRIPES", "StripesCream.gif"}};
        return d;
    };
    const std::vector<Column> byTitle = {{123}, {51}};
    expectDressed({
        asset("InqAssetNo", "Browse Asset Records By Asset No",
              {{40}, {90}, {60}, {60}, {40}, {20, Qt::AlignHCenter}}),
        asset("InqAssetName", "Browse Asset Records By Asset Description",
              {{50}, {40}, {60}, {60}, {40}, {20, Qt::AlignHCenter}}),
        asset("InqAssetCat", "Browse Asset Records By Category",
              {{40}, {140}, {60}, {60}, {40}, {20, Qt::AlignHCenter}}),
        software("InqSoftAssetNo", "Browse Software By Asset No", byTitle),
        software("InqSoftCat", "Browse Software By Category", byTitle),
        software("InqSoftVendor", "Browse Software By Vendor / Supplier", byTitle),
        software("InqSoftTitle", "Browse Software By Software Title", {{123}, {41}, {34}, {200}}),
    });
}

// A company's wallpaper codes: the browses take the browse code's picture,
// the launch windows and the about box the window code's, repeated across
// the window.
TEST_F(DressQtTest, TheCompanysWallpaperCodesAreDrawnTiled) {
    {
        Direct com("Company");
        ASSERT_TRUE(com.t.setPhysical().ok());
        ASSERT_TRUE(com.t.next().ok());
        com.rec()["COM:WALLBROWSE"] = "F05";
        com.rec()["COM:WALLWINDOW"] = "F09";
        ASSERT_TRUE(com.t.put().ok());
    }
    auto papered = [](const char* procedure, bool select, const char* title, const char* picture,
                      const char* exit = "?CLOSE") {
        return Dressed{procedure, select, title, picture, {}, {}, "", exit, true};
    };
    expectDressed({
        papered("ViewLocation", true, "Browse Location", "wformf05.jpg"),
        papered("ViewMonthEnd", true, "Browse Month End Dates", "wformf05.jpg"),
        papered("ViewLocationStart", true, "Browse Location", "wformf05.jpg"),
        papered("PrnPostJournal", false, "Print Posting Journal Report", "wformf09.jpg", "?CANCELBUTTON"),
        papered("AboutQMK", false, "About Quillmark", "wformf09.jpg", "?CANCELBUTTON"),
    });
}
