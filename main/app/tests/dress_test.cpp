// How the main program's windows are dressed, as the Qt backend draws them
// on a (virtual) display: each window's title and title-bar icon, the
// picture painted behind its controls while the company names no
// wallpaper, its list's column widths and heading alignment as the header
// lays them out, the cells' and headings' indents where their texts are
// painted, a form's mode caption as its line shows it, and the controls'
// tips, with the buttons a window carries hidden. One table of windows per
// family; each window is opened as its callers open it.
//
// With QM_DRESS_SHOTS naming a folder, the test saves what the screen shows
// there as each window stands open.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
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

// The lists whose windows draw their headings underlined: every heading
// but those of the columns named (from 0). Every other list's headings are
// plain.
struct Underlined {
    const char* procedure;
    const char* list = "?BROWSE:1";
    std::vector<int> plain = {};
};
const std::vector<Underlined> kUnderlinedHeadings = {
    {"ViewLocationStart"}, {"ViewLocationEnd"}, {"ViewAssetNoStart"}, {"ViewAssetNoEnd"}, {"SelectAsset"},
    {"SelectAssetDisp"},
    {"ViewAddValue"}, {"ViewDisposal"}, {"ViewMaintenance"}, {"ViewRepairs"}, {"BrowseAssets"},
    {"InqAssetNo"}, {"InqAssetName"}, {"InqAssetCat"}, {"InqDepAssetNo"},
    // By name, "Cost Centre" alone is plain.
    {"InqDepName", "?BROWSE:1", {4}},
    {"ViewHistoryLogon"}, {"BrowsePhysicalInventory"},
};

bool underlinedHeading(std::string_view procedure, std::string_view list, int column) {
    for (const Underlined& u : kUnderlinedHeadings)
        if (procedure == u.procedure && list == u.list)
            return std::find(u.plain.begin(), u.plain.end(), column) == u.plain.end();
    return false;
}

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
    const char* exit = "?CLOSE";  // "" for a window closed from its title bar
    bool tiled = false;  // the picture repeats across the window, as a company's wallpaper does
    // The list opens empty (it waits for an asset to be entered): the cells'
    // indents are held against the window's declaration.
    bool emptyList = false;
    Request request = Request::None;  // a form's request, when it is not a look-up
    const char* caption = nullptr;    // what the form's mode line shows, from its left
    std::vector<Pictured> parts = {};
    // Buttons and the icons they paint, shown or on another tab.
    std::vector<Pictured> buttonIcons = {};
    bool iconOnly = false;  // those buttons show their icons and no text
};

// The windows of their own (drawn outside the frame) that no size is given
// for: under a window manager each title bar shows the whole title.
const std::set<std::string_view> kOwnTitleBars = {"AboutQMK",       "DataCheck",    "ProcessPhyInvRecs", "ImportData",
                                                  "BrowseEditDepn", "BrowseEditCA", "BrowseFACA"};

// An update form opened to add a record: the mode line reads "Record will be
// Added" from its left, and Exit leaves the unchanged record.
Dressed addForm(const char* procedure, const char* title, std::vector<Tipped> tips, const char* picture = "") {
    return Dressed{procedure, false, title, picture, {}, std::move(tips), "", "?CANCEL", false, false, Request::Insert,
                   "Record will be Added"};
}

// A window without lists or pictures of its own, held for its tips.
Dressed tipped(const char* procedure, const char* title, const char* exit, std::vector<Tipped> tips,
               const char* picture = "", const char* icon = "") {
    return Dressed{procedure, false, title, picture, {}, std::move(tips), icon, exit};
}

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
            std::optional<qm::test::TitleBar> bar;
            if (kOwnTitleBars.contains(d.procedure)) bar.emplace(d.title);
            std::vector<Step> steps = {
                {"the window on the display",
                 [&] {
                     Window* w = openWindow(d.title);
                     const bool shown = *d.exit ? readyControl(be, d.title, d.exit) != nullptr
                                                : w && onScreen(be.windowWidget(*w));
                     return shown && (!bar || qm::test::titleBarDrawn(*bar, be.windowWidget(*w)));
                 },
                 [&] {
                     Window& w = *openWindow(d.title);
                     shot(d.procedure, "QM_DRESS_SHOTS");
                     if (bar) {
                         EXPECT_TRUE(be.windowWidget(w)->isWindow()) << "drawn in the frame";
                         qm::test::expectWholeTitle(*bar);
                     }
                     expectDrawn(be, w, d);
                     if (*d.exit) clickControl(be, d.title, d.exit);
                     else be.windowWidget(w)->close();
                 }},
            };
            qm::test::drive(be, std::move(steps), [&] {
                WindowRequest() = d.select ? Request::Select : d.request;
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

        if (d.caption) {
            auto* line = qobject_cast<QLabel*>(be.widget(w, "?ACTIONMESSAGE"));
            ASSERT_NE(line, nullptr) << "the form has no mode line";
            EXPECT_EQ(line->text().trimmed().toStdString(), d.caption);
            EXPECT_EQ(int(line->alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignLeft));
        }

        // The canvas the controls stand on, painted without them.
        QWidget* canvas = be.clientWidget(w);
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
            if (d.iconOnly) {
                auto* button = qobject_cast<QAbstractButton*>(be.widget(w, b.id));
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->text().toStdString(), "");
            }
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
            {
                // Every heading, underlined or plain as drawn; one out of sight
                // where the list scrolls to show it.
                QScrollBar* across = view->horizontalScrollBar();
                const int was = across->value();
                if (!inSight) across->setValue(h->sectionPosition(i));
                const qm::test::DrawnText heading = drawn.headingText("?BROWSE:1", i);
                across->setValue(was);
                ASSERT_TRUE(heading.found()) << "no heading drawn";
                EXPECT_EQ(heading.underlined, underlinedHeading(d.procedure, "?BROWSE:1", i))
                    << "the heading as drawn, underlined or plain";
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
        {"ViewAssetNoStart", true, "Browse Records", "", {{50, Qt::AlignLeft, 1, 1}, {140, Qt::AlignLeft, 1, 1}},
         assetRange},
        {"ViewAssetNoEnd", true, "Browse Records", "", {{50, Qt::AlignLeft, 1, 1}, {140, Qt::AlignLeft, 1, 1}},
         assetRange},
        {"ViewAssetNo", true, "Browse Records", "OldiesWheat.jpg", {{50}, {140}}, assetEdits},
    });
    // The disposal form's picker is the same window.
    std::vector<Dressed> pickers;
    for (const char* procedure : {"SelectAsset", "SelectAssetDisp"})
        pickers.push_back(
            {procedure, true, "Browse Asset Records", "",
             {{50, Qt::AlignLeft, 1}, {80, Qt::AlignLeft, 1}, {22, Qt::AlignHCenter, 1}, {36, Qt::AlignLeft, 1, 2}},
             {{"?LOCATOR", "Enter up to 16 alpha-numeric \ncharacters and press Tab key", false},
              {"?SELECT:2", "Select the highlighted record", false},
              {"?CLOSE", "Cancel & Exit", false}}});
    expectDressed(pickers);
}

// The code-table browses as the asset form's look-ups, their list's tip
// shown, and the month-end dates as the launch windows' look-up.
TEST_F(DressQtTest, TheCodeTableAndMonthEndBrowses) {
    const std::vector<Tipped> list = {{"?BROWSE:1", "Browsing Records", false}};
    expectDressed({
        {"ViewLocation", true, "Browse Location", "", {{31}, {80}}, list},
        {"ViewCostCentre", true, "Browse Cost Center", "", {{25, Qt::AlignHCenter}, {80}}, list},
        {"ViewType", true, "Browse Asset Type", "", {{24}, {80}}, list},
        {"ViewBranch", true, "Browse Branch", "", {{31}, {80}}, list},
        {"ViewMonthEnd", true, "Browse Month End Dates", "OldiesWheat.jpg",
         {{45, Qt::AlignHCenter, 2}, {27, Qt::AlignHCenter}, {20, Qt::AlignLeft, 2, 1}},
         {{"?INSERT:3", "Add a record"}, {"?DELETE:3", "Delete the highlighted record"}}},
    });
}

// The browses of the transactions, of the depreciation records and of the
// register, opened from the menu.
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
        // The register, its columns beyond the list's right edge unseen; the
        // cells' indents read where the asset fills them.
        {"BrowseAssets", false, "Browse Asset Records", "",
         {{60, L, 2}, {100, L, 2}, {22, L, 2}, {22, L, 2}, {28}, {28}, {24}, {38}, {44}, {24, C}, {64, C}, {26}, {26},
          {30, C}, {26}, {26}, {30, C}, {30, C}},
         {}},
    });
}

// The custody browses, the budget editor and the per-asset record editors:
// the tips of their buttons, the custody browses' editing buttons shown.
TEST_F(DressQtTest, TheCustodyBudgetAndRecordEditors) {
    auto buttons = [](const char* exit, bool selectShown) {
        return std::vector<Tipped>{{"?SELECT:2", "Select the highlighted record", !selectShown},
                                   {"?INSERT:3", "Add a record", false},
                                   {"?CHANGE:3", "Change the highlighted record", false},
                                   {"?DELETE:3", "Delete the highlighted record", false},
                                   {"?CLOSE", exit, false}};
    };
    std::vector<Tipped> budget = {{"?SELECT:2", "Select the highlighted record"},
                                  {"?INSERT:3", "Add a record", false},
                                  {"?CHANGE:3", "Change the highlighted record", false},
                                  {"?CLOSE", "Cancel or Exit", false}};
    const std::vector<Tipped> edit = {{"?SELECT:2", "Select the highlighted record"},
                                      {"?CLOSE", "Cancel & Exit", false}};
    expectDressed({
        tipped("ViewCustodian", "Browse Custodian", "?CLOSE", buttons("Cancel or Exit", false)),
        tipped("ViewAssignment", "Browse Equipment On Assignment", "?CLOSE", buttons("Cancel and exit", false)),
        tipped("ViewCapExBudget", "Browse/Edit Capital Expenditure Budget", "?CLOSE", budget),
        tipped("BrowseEditDepn", "Edit Depreciation", "?CLOSE", edit),
        tipped("BrowseEditCA", "Edit Capital Allowance", "?CLOSE", edit),
    });
}

// The launch windows of the by-branch journals and of the physical
// inventory, and the windows of the integrity check, the count check and
// the count import.
TEST_F(DressQtTest, TheBranchJournalInventoryAndCheckWindows) {
    const char* const date =
        "Enter date in format selected in\n'Edit Company / Set Preference ...'\nor click the right button to open\na calender.";
    const Tipped oc = {"?GLO:OC", "Original Currency Flag", false};
    const Tipped exit = {"?CANCELBUTTON", "Cancel & Exit", false};
    auto range = [](const char* procedure, const char* title) {
        const char* const number =
            "Enter up to a maximum of 16 alpha-numeric\ncharacters or click the right button to open\na list for selection";
        const char* const location =
            "Enter up to a maximum of 6 alpha-numeric\ncharacters or click the right button to open\na list for selection";
        Dressed d = tipped(procedure, title, "?EXIT",
                           {{"?MAINSTARTNO", number, false},
                            {"?MAINENDNO", number, false},
                            {"?MAINSTARTLOC", location},
                            {"?MAINENDLOC", location},
                            {"?EXIT", "Cancel & Exit", false}});
        // The look-up buttons show the open folder and no text.
        for (const char* id : {"?MAINSTARTNO:LOOKUP", "?MAINENDNO:LOOKUP", "?MAINSTARTLOC:LOOKUP", "?MAINENDLOC:LOOKUP"})
            d.buttonIcons.push_back({id, "JOpenFolder32.ico"});
        d.iconOnly = true;
        return d;
    };
    auto withIcons = [](Dressed d, std::vector<Pictured> icons) {
        d.buttonIcons = std::move(icons);
        d.iconOnly = true;
        return d;
    };
    expectDressed({
        // The posting journal's controls stand on a panel.
        // The look-up and calendar buttons show only their icons.
        withIcons(tipped("PrnPostJournalBr", "Print Posting Journal Report By Branch", "?CANCELBUTTON",
                         {{"?PANEL1", "", false}, {"?MAINMONTHENDDATE", date, false}, {"?START6", "", false}, oc, exit}),
                  {{"?CALLLOOKUP", "JOpenFolder32.ico"}, {"?BRANCHLOOKUP", "JOpenFolder32.ico"}}),
        withIcons(tipped("PrnDisposalJournalBr", "Print Asset Disposal Posting Journal By Branch", "?CANCELBUTTON",
                         {{"?STARTDATE", date, false}, {"?ENDDATE", date, false}, {"?START6", "", false}, oc, exit}),
                  {{"?CALENDAR", "CalenderXpFinal.ico"},
                   {"?CALENDAR:2", "CalenderXpFinal.ico"},
                   {"?BRANCHLOOKUP", "JOpenFolder32.ico"}}),
        range("PrnPhysicalInventory", "Print Physical Inventory Worksheet"),
        range("PrnDiscrepancyReport", "Print Discrepancy Report"),
        tipped("DataCheck", "Data Integrity Check", "?EXIT", {}),
        tipped("ProcessPhyInvRecs", "Processing Physical Inventory Records", "?EXIT", {}),
        tipped("ImportData", "Select Import Type", "?EXIT", {}),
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
    // The account form's level look-up is an open folder without text; the
    // master password's level button shows its icon beside its caption.
    Dressed account = addForm("UpdPassword", "Update Password", {{"?OK", "Save record", false}});
    account.buttonIcons = {{"?CALLLOOKUP", "JOpenFolder32.ico"}};
    account.iconOnly = true;
    Dressed master = tipped("ChangeMasterPassword", "Change Master Password", "?CANCEL",
                            {{"?BUTTON3", "Change Master Level \nCode Attribute", false}});
    master.buttonIcons = {{"?BUTTON3", "JTools.ico"}};
    expectDressed({account, master});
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
        // The choosers of the depreciation and software inquiries, closed from
        // their title bars, and the depreciation inquiry's two browses.
        tipped("InqDep", "View Depreciation Records", "",
               {{"?BUTTON:ASSET", "View Depreciation By Asset No", false},
                {"?BUTTON:DESC", "View Depreciation By Asset Name", false}},
               "wformf32.jpg"),
        tipped("InqSoftware", "View Software Records", "",
               {{"?BUTTON1", "View Software By Asset No", false},
                {"?BUTTON2", "View Software By Asset Category", false},
                {"?BUTTON5:2", "View Software By Vendor Code", false},
                {"?BUTTON3", "View Software By Software Title", false}},
               "wformf32.jpg"),
        Dressed{"InqDepAssetNo", false, "Browse Asset Records By Asset No", "OldiesWheat.jpg",
                {{40}, {86}, {67}, {68}, {69}, {67}, {60}, {60}},
                {{"?BROWSE:1", "Asset listing by Asset No", false},
                 {"?ASS:ASSETNO:3", "Asset Number:\nEnter up to 16 alpha-numeric characters\nand press Tab key", false}}},
        Dressed{"InqDepName", false, "Browse Asset Records By Asset Description", "OldiesWheat.jpg",
                {{50}, {40}, {67}, {68}, {69}, {67}, {60}, {60}},
                {{"?BROWSE:1", "Asset listing by Asset Name", false},
                 {"?ASS:ABBREV", "Abbreviation of Asset Description:\nEnter up to 5 alpha-numeric characters\nand press Tab key",
                  false}}},
    });
}

// The capital-allowance list of the depreciation inquiry, on its tab with
// the selected asset's record: the "Date" column is given 30 units, but a
// date of the company's format (ten characters, "dd/mm/yyyy") needs more
// beside its indent, so the list widens it, as it does any code column
// whose value would be cut, to 40 units, and the date shows whole.
TEST_F(DressQtTest, TheAllowanceListShowsAWholeDateInItsDateColumn) {
    {
        Direct cap("CapAll");
        cap.rec().clear();
        cap.rec().fromText(CAP::AssetNo, "A1");
        cap.rec().fromText(CAP::DATE, "80000");
        cap.rec().fromText(CAP::ANNUAL, "1234.50");
        cap.rec().fromText(CAP::INITIAL, "99.00");
        ASSERT_TRUE(cap.t.add().ok());
    }
    const char* kTitle = "Browse Asset Records By Asset No";
    const char* kList = "?BROWSE:3";
    QtBackend be;
    std::vector<Step> steps = {
        {"the inquiry", [&] { return readyControl(be, kTitle, "?CLOSE") != nullptr; },
         [&] {
             auto* sheet = qobject_cast<QTabWidget*>(be.widget(*openWindow(kTitle), "?SHEET1"));
             ASSERT_NE(sheet, nullptr);
             for (int i = 0; i < sheet->count(); ++i)
                 if (sheet->tabText(i) == "Capital Allowances") sheet->setCurrentIndex(i);
         }},
        {"the allowance tab with its row",
         [&] {
             auto* view = qobject_cast<QTreeView*>(be.widget(*openWindow(kTitle), kList));
             return view && onScreen(view) && view->model()->rowCount() > 0;
         },
         [&] {
             QTest::qWait(100);
             shot("InqDepAssetNo-allowances", "QM_DRESS_SHOTS");
             Window& w = *openWindow(kTitle);
             const qm::test::Drawn d(be, w);
             auto* view = qobject_cast<QTreeView*>(d.widget(kList));
             const QString date = view->model()->index(0, 0).data().toString().trimmed();
             EXPECT_EQ(date.size(), 10) << date.toStdString();
             EXPECT_EQ(d.columnWidths(kList).at(0), 40);
             const qm::test::DrawnText cell = d.cellText(kList, 0, 0);
             ASSERT_TRUE(cell.found());
             EXPECT_EQ(cell.indent, 2);
             // The text's pixels span the whole date, not a shortened one.
             const int drawn = view->header()->sectionSize(0) - cell.left - cell.right;
             EXPECT_GE(drawn, QFontMetrics(view->font()).tightBoundingRect(date).width() - 1) << "the date is cut";
             clickControl(be, kTitle, "?CLOSE");
         }},
    };
    qm::test::drive(be, std::move(steps), [] {
        dep::depGlobals().MainStartNo = "A1";
        procedures().get("InqDepAssetNo")();
    });
}

// The selected asset's depreciation and allowance records as their lists
// draw them: in the depreciation inquiry (on its two tabs) and in the two
// record windows, where the clerk types the asset's number. Each column is
// read where it is painted: its heading and how it stands, its width as the
// header lays it out, each cell's text whole with its picture and how it
// stands in its cell, the rows oldest first, and the cells' colours where
// the window gives them.
namespace {

// A column of a record list, as drawn.
struct RecordColumn {
    const char* heading;
    int width;  // dialog units; the last column runs on to the list's edge
    Qt::AlignmentFlag headingAlign;
    int headingIndent;
    Qt::AlignmentFlag align;  // the cells'
    int indent;
    // The cells' colours, unselected and selected; all 0 where the window gives none.
    Colors colors = {};
};

struct RecordList {
    const char* procedure;
    const char* title;
    const char* tab;     // the sheet's tab the list stands on; "" for none
    const char* list;
    bool typeAsset;      // the asset's number is typed into the window's entry
    std::vector<RecordColumn> columns;
    std::vector<std::vector<const char*>> rows;  // as painted, top to bottom
    const char* msg = "";  // the status bar's text while the list has the focus, where the window gives one
    // Every column can be resized by the user and ends in a divider line.
    bool dividedAndResizable = false;
    const char* tip = "";  // the list's, where the window gives one
    // Figures beside the list, as their displays show them: control, text.
    std::vector<std::pair<const char*, const char*>> figures = {};
};

QColor rgb(Rgb c) { return c ? QColor(int((*c >> 16) & 0xff), int((*c >> 8) & 0xff), int(*c & 0xff)) : QColor(); }

int distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The face of a picture of a cell, its commonest colour, and the text's
// colour on it, the one that stands furthest from the face (no glyph
// covers a pixel whole, so the text's own colour shows only blended).
std::pair<QRgb, QRgb> faceAndInk(const QImage& img) {
    std::map<QRgb, int> count;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 1; x < img.width() - 2; ++x) ++count[img.pixel(x, y)];
    QRgb face = 0, ink = 0;
    int most = -1, far = -1;
    for (const auto& [c, n] : count)
        if (n > most) face = c, most = n;
    for (const auto& [c, n] : count)
        if (distance(c, face) > far) ink = c, far = distance(c, face);
    return {face, ink};
}

// A cell's colours as painted against the colours it should have: its face,
// and its text's colour against the same text painted by the style in those
// colours, so both blend alike.
void expectCellColors(QTreeView* view, const QModelIndex& i, Rgb fg, Rgb bg) {
    const QRect cell = view->visualRect(i);
    const auto [face, ink] = faceAndInk(view->viewport()->grab(cell).toImage().convertToFormat(QImage::Format_RGB32));
    QImage plain(cell.size(), QImage::Format_RGB32);
    plain.fill(rgb(bg));
    QStyleOptionViewItem o;
    o.initFrom(view);
    o.rect = plain.rect();
    o.font = view->font();
    o.fontMetrics = QFontMetrics(o.font);
    o.text = i.data().toString();
    o.features = QStyleOptionViewItem::HasDisplay;
    o.displayAlignment = Qt::Alignment(i.data(Qt::TextAlignmentRole).toInt());
    o.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
    o.palette.setColor(QPalette::Text, rgb(fg));
    {
        QPainter p(&plain);
        view->style()->drawControl(QStyle::CE_ItemViewItem, &o, &p, view);
    }
    EXPECT_EQ(QColor(face), rgb(bg)) << "the cell's face";
    EXPECT_EQ(QColor(ink), QColor(faceAndInk(plain).second)) << "the text's colour";
}

void expectRecordList(QtBackend& be, Window& w, const RecordList& l) {
    const qm::test::Drawn d(be, w);
    auto* view = qobject_cast<QTreeView*>(d.widget(l.list));
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* m = view->model();
    QHeaderView* h = view->header();
    ASSERT_EQ(h->count(), int(l.columns.size()));
    ASSERT_EQ(m->rowCount(), int(l.rows.size()));
    if (*l.msg) {
        EXPECT_EQ(w.control(l.list).msg, l.msg);
    }
    if (*l.tip) {
        EXPECT_EQ(view->toolTip().toStdString(), l.tip) << "the list's tip";
    }
    for (const auto& [id, text] : l.figures) {
        auto* shown = qobject_cast<QLabel*>(d.widget(id));
        ASSERT_NE(shown, nullptr) << id;
        EXPECT_TRUE(shown->isVisible()) << id;
        EXPECT_EQ(shown->text().trimmed().toStdString(), text) << id;
    }
    const double unit = be.unitWidth(w);
    for (int c = 0; c < h->count(); ++c) {
        const RecordColumn& want = l.columns[std::size_t(c)];
        SCOPED_TRACE(want.heading);
        // The column in the list's sight, as the clerk scrolls to it.
        view->scrollTo(m->index(0, c));
        EXPECT_EQ(m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(), want.heading);
        const auto headingAlign = m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
        EXPECT_EQ(int(headingAlign & Qt::AlignHorizontal_Mask), int(want.headingAlign));
        const qm::test::DrawnText heading = d.headingText(l.list, c);
        ASSERT_TRUE(heading.found()) << "no heading drawn";
        EXPECT_EQ(heading.indent, want.headingIndent) << "the heading's indent as drawn";
        EXPECT_EQ(heading.underlined, underlinedHeading(l.procedure, l.list, c))
            << "the heading as drawn, underlined or plain";
        const int width = int(std::lround(want.width * unit));
        if (c + 1 < h->count()) EXPECT_EQ(h->sectionSize(c), width);
        else EXPECT_GE(h->sectionSize(c), width);
        if (l.dividedAndResizable) {
            EXPECT_EQ(h->sectionResizeMode(c), QHeaderView::Interactive) << "the column cannot be resized";
            EXPECT_TRUE(d.dividedAfter(l.list, 0, c)) << "no divider at the column's right";
        }

        for (int r = 0; r < m->rowCount(); ++r) {
            SCOPED_TRACE("row " + std::to_string(r + 1));
            const QModelIndex i = m->index(r, c);
            const QString text = i.data().toString().trimmed();
            EXPECT_EQ(text.toStdString(), l.rows[std::size_t(r)][std::size_t(c)]);
            const auto align = i.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
            EXPECT_EQ(int(align & Qt::AlignHorizontal_Mask), int(want.align));
            const qm::test::DrawnText cell = d.cellText(l.list, r, c);
            ASSERT_TRUE(cell.found()) << "the cell shows no text";
            EXPECT_EQ(cell.indent, want.indent) << "the cell's indent as drawn";
            EXPECT_TRUE(cell.whole()) << "the value is cut";
            if (!want.colors.bg) continue;
            const bool selected = view->selectionModel()->isSelected(i);
            SCOPED_TRACE(selected ? "selected" : "not selected");
            expectCellColors(view, i, selected ? want.colors.selectedFg : want.colors.fg,
                             selected ? want.colors.selectedBg : want.colors.bg);
        }
    }
    // One row selected, and one not, so both colourings were read.
    if (l.columns.front().colors.bg) {
        int selected = 0;
        for (int r = 0; r < m->rowCount(); ++r) selected += view->selectionModel()->isSelected(m->index(r, 0));
        EXPECT_EQ(selected, 1);
    }
}

}  // namespace

TEST_F(DressQtTest, TheAssetsDepreciationAndAllowanceRecordsAsTheirListsDrawThem) {
    // Two assets, each column filled, and two records of each kind for
    // the first, the later one written first.
    {
        Direct cat("Category");
        cat.rec().clear();
        cat.rec().fromText(CAT::Code, "K1");
        cat.rec().fromText(CAT::Description, "Desks");
        ASSERT_TRUE(cat.t.add().ok());
        Direct a("Asset");
        ASSERT_TRUE(a.t.setPhysical().ok());
        ASSERT_TRUE(a.t.next().ok());
        for (auto [field, text] : {std::pair{ASS::Location, "L1"}, {ASS::CostCtr, "C1"}, {ASS::Model, "M-100"},
                                   {ASS::Serial, "S-1"}})
            a.rec().fromText(field, text);
        ASSERT_TRUE(a.t.put().ok());
        a.rec().fromText(ASS::AssetNo, "A2");
        a.rec().fromText(ASS::Description, "Pine shelf");
        a.rec().fromText(ASS::Location, "L2");
        a.rec().fromText(ASS::Model, "M-200");
        a.rec().fromText(ASS::Serial, "S-2");
        ASSERT_TRUE(a.t.add().ok());
    }
    for (auto [day, amount, initial, annual] : {std::tuple{"80031", "12345.67", "0.00", "500.00"},
                                                std::tuple{"80000", "1234.50", "12345.60", "1500.25"}}) {
        Direct dep("Depn");
        dep.rec().clear();
        dep.rec().fromText(DEP::AssetNo, "A1");
        dep.rec().fromText(DEP::Date, day);
        dep.rec().fromText(DEP::Amount, amount);
        ASSERT_TRUE(dep.t.add().ok());
        Direct cap("CapAll");
        cap.rec().clear();
        cap.rec().fromText(CAP::AssetNo, "A1");
        cap.rec().fromText(CAP::DATE, day);
        cap.rec().fromText(CAP::INITIAL, initial);
        cap.rec().fromText(CAP::ANNUAL, annual);
        ASSERT_TRUE(cap.t.add().ok());
    }
    constexpr auto L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight;
    // Navy on light yellow; the selected row yellow on dark teal, in the
    // allowance list yellow on grey but white in its "Initial All." column.
    const Colors depn{.fg = 0x000080, .bg = 0xFFFFD9, .selectedFg = 0xFFFF00, .selectedBg = 0x408080};
    const Colors cap{.fg = 0x000080, .bg = 0xFFFFD9, .selectedFg = 0xFFFF00, .selectedBg = 0x808080};
    const Colors capInitial{.fg = 0x000080, .bg = 0xFFFFD9, .selectedFg = 0xFFFFFF, .selectedBg = 0x808080};
    const Colors assets{.fg = 0x000080, .bg = 0xFFFFFF, .selectedFg = 0xFFFF00, .selectedBg = 0x000000};
    // The depreciation inquiry's two browses, one design: by name the first
    // two columns change places and "Description" narrows, the list's tip
    // differs, and "Cost Centre" is plain (kUnderlinedHeadings). Their
    // totals hold 9 or 11 digits and their net book values 15 or 11; the
    // fixture's figures fit both, and a figure beyond its digits would show
    // whole in either.
    struct Inquiry {
        const char* procedure;
        const char* title;
        RecordColumn first, second;
        bool swapped;  // the asset's description before its number
        const char* tip;
    };
    const Inquiry inquiries[] = {
        {"InqDepAssetNo", "Browse Asset Records By Asset No", {"Asset No", 40, L, 0, L, 2, assets},
         {"Description", 86, L, 0, L, 2, assets}, false, "Asset listing by Asset No"},
        {"InqDepName", "Browse Asset Records By Asset Description", {"Description", 50, L, 0, L, 2, assets},
         {"Asset No", 40, L, 0, L, 2, assets}, true, "Asset listing by Asset Name"},
    };
    std::vector<RecordList> lists;
    for (const Inquiry& q : inquiries) {
        auto assetRow = [&q](std::vector<const char*> row) {
            if (q.swapped) std::swap(row[0], row[1]);
            return row;
        };
        lists.push_back({q.procedure, q.title, "", "?BROWSE:1", false,
                         {q.first, q.second, {"Category", 67, L, 0, L, 2, assets}, {"Location", 68, L, 0, L, 2, assets},
                          {"Cost Centre", 69, L, 0, L, 2, assets}, {"Type", 67, L, 0, L, 2, assets},
                          {"Model", 60, L, 0, L, 2, assets}, {"Serial", 60, L, 0, L, 2, assets}},
                         {assetRow({"A1", "Oak desk", "Desks", "Head office", "Admin", "Furniture", "M-100", "S-1"}),
                          assetRow({"A2", "Pine shelf", "Desks", "Store room", "Admin", "Furniture", "M-200", "S-2"})},
                         "Browsing Records", true, q.tip});
        // The "Date" of the allowances is drawn 40, the room a whole date
        // needs (the window gives 30); the depreciation list's widths are
        // its own. The tabs' figures follow the records of A1, bought for
        // nothing.
        lists.push_back({q.procedure, q.title, "Depreciation", "?BROWSE:2", false,
                         {{"Date", 56, C, 0, L, 2, depn}, {"Amount", 64, C, 0, R, 1, depn}},
                         {{"09/01/2020", "1,234.50"}, {"09/02/2020", "12,345.67"}},
                         "Browsing Records", false, "",
                         {{"?TOTALDEP", "13,580.17"}, {"?NBVDEP", "-13,580.17"}}});
        lists.push_back({q.procedure, q.title, "Capital Allowances", "?BROWSE:3", false,
                         {{"Date", 40, C, 0, L, 2, cap}, {"Annual All.", 40, C, 0, R, 1, cap},
                          {"Initial All.", 40, C, 0, R, 1, capInitial}},
                         {{"09/01/2020", "1500.25", "12345.60"}, {"09/02/2020", "500.00", "0.00"}},
                         "Browsing Records", false, "",
                         {{"?TOTIA", "12,345.60"}, {"?TOTAA", "2,000.25"}, {"?ACCUMCA", "14,345.85"},
                          {"?NBVCA", "-14,345.85"}}});
    }
    // The record windows, where the clerk types the asset's number.
    const std::vector<RecordList> records = {
        {"ViewDepn", "Browse Depreciation Records", "", "?BROWSE:1", true,
         {{"Date", 47, C, 0, L, 2}, {"Amount", 60, C, 0, R, 2}, {"Asset No", 28, L, 7, L, 2}},
         {{"09/01/2020", "1,234.50", "A1"}, {"09/02/2020", "12,345.67", "A1"}}},
        {"ViewCapAll", "Browse Capital Allowance Records", "", "?BROWSE:1", true,
         {{"Date", 50, C, 0, L, 1}, {"Initial All", 50, C, 0, R, 1}, {"Annual All", 50, L, 2, R, 1}},
         {{"09/01/2020", "12,345.60", "1,500.25"}, {"09/02/2020", "0.00", "500.00"}}},
    };
    lists.insert(lists.end(), records.begin(), records.end());
    for (const RecordList& l : lists) {
        SCOPED_TRACE(std::string(l.procedure) + " " + l.list);
        QtBackend be;
        auto list = [&]() -> QTreeView* {
            Window* w = openWindow(l.title);
            return w ? qobject_cast<QTreeView*>(be.widget(*w, l.list)) : nullptr;
        };
        std::vector<Step> steps = {
            {"the window", [&] { return readyControl(be, l.title, "?CLOSE") != nullptr; },
             [&] {
                 Window& w = *openWindow(l.title);
                 if (l.typeAsset) enterText(be, l.title, "?ASS:ASSETNO", "A1");
                 if (!*l.tab) return;
                 auto* sheet = qobject_cast<QTabWidget*>(be.widget(w, "?SHEET1"));
                 ASSERT_NE(sheet, nullptr);
                 for (int i = 0; i < sheet->count(); ++i)
                     if (sheet->tabText(i) == l.tab) sheet->setCurrentIndex(i);
             }},
            {"the list with the asset's rows",
             [&] { return list() && onScreen(list()) && list()->model()->rowCount() == int(l.rows.size()); },
             [&] {
                 shot((std::string(l.procedure) + "-" + (*l.tab ? l.tab : "list")).c_str(), "QM_DRESS_SHOTS");
                 expectRecordList(be, *openWindow(l.title), l);
                 clickControl(be, l.title, "?CLOSE");
             }},
        };
        qm::test::drive(be, std::move(steps), [&] {
            dep::depGlobals().MainStartNo = "";
            procedures().get(l.procedure)();
        });
    }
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

// The code tables' browses, the company browse and the wallpaper pickers:
// their lists and the tips of their lists, locators and buttons (the chart
// of accounts names its list in the status bar only).
TEST_F(DressQtTest, TheCodeTableBrowses) {
    constexpr auto L = Qt::AlignLeft, C = Qt::AlignHCenter;
    const std::vector<Tipped> editing = {{"?BROWSE:1", "Browsing Records", false},
                                         {"?SELECT:2", "Select the highlighted record", false},
                                         {"?INSERT:3", "Add a record"},
                                         {"?CHANGE:3", "Change the highlighted record"},
                                         {"?DELETE:3", "Delete the highlighted record"},
                                         {"?CLOSE", "Cancel or Exit", false}};
    std::vector<Tipped> chart = editing;
    chart.front().tip = "";
    // The acquisition methods and disposal types have no level guard: their
    // editing buttons show for every user.
    std::vector<Tipped> unguarded = editing;
    for (Tipped& t : unguarded) t.hidden = false;
    std::vector<Tipped> vendor = editing;
    vendor.back().tip = "Cancel and exit";
    vendor.push_back({"?VEN:VENDNO", "Enter up to 9 alpha-numeric\ncharacters press Tab key", false});
    vendor.push_back({"?VEN:ABBREV", "Enter first 5 characters of vendor's name\nand press Tab key"});
    expectDressed({
        {"ViewVendor", true, "Browse Vendor", "", {{43}, {127}, {60}, {60}, {60}, {160}, {160}}, vendor},
        {"ViewCategory", true, "Browse Asset Category", "",
         {{25}, {85}, {24}, {48}, {30}, {64}, {64}, {64}, {64}, {64}}, editing},
        {"ViewChart", true, "Browse Chart of Accounts", "", {{69}, {87}, {4}}, chart},
        {"ViewTaxCategory", true, "Browse Tax Category", "", {{22}, {80}, {30}, {28}, {22}}, editing},
        {"ViewAcquisition", true, "Browse Acquisition", "", {{25}, {120}}, unguarded},
        {"ViewDisposalType", true, "Browse Disposal Type", "", {{25}, {120}}, unguarded},
        {"ViewForex", true, "Browse Foreign Currencies", "", {{23, C}, {80, L}, {72, C}, {26, L}}, editing},
        {"SelectWallpaper", true, "Browse Wallpapers", "", {{24}, {100}, {70}}, {}},
        {"SelectBackground", true, "Select Background", "", {{24}, {100}, {70}}, {}},
        {"BrowseCompany", false, "Edit Company/Set Preference....", "", {}, {{"?SELECT:2", ""}}},
    });
}

// The update forms, each opened to add a record as its browse opens it: the
// title, the mode caption and the entries' and buttons' tips.
TEST_F(DressQtTest, TheUpdateForms) {
    const Tipped save = {"?OK", "Save record", false}, leave = {"?CANCEL", "Exit without saving", false};
    auto tips = [&](std::vector<Tipped> own) {
        for (Tipped& t : own) t.hidden = false;
        own.push_back(save);
        own.push_back(leave);
        return own;
    };
    const char* const date =
        "Enter date in format selected in\n'Edit Company / Set Preference ...'\nor click the right button to open\na calender.";
    const char* const account =
        "Maximum 16 alpha-numeric\ncharacters or click the\nright button to display a list\nfor selection";
    expectDressed({
        addForm("UpdLocation", "Update Location",
                tips({{"?LOC:CODE", "Location Code\nMaximum 6 alpha-numeric characters"},
                      {"?LOC:DESCTRIPTION", "20 alpha-numeric characters"}})),
        // The cost-centre and branch forms stand on a panel.
        addForm("UpdCostCentre", "Update Cost Center",
                tips({{"?PANEL1", ""},
                      {"?COS:CODE", "Enter up to a maximum \n5 alpha-numeric characters"},
                      {"?COS:DESCRIPTION", "20 alpha-numeric characters"}})),
        addForm("UpdType", "Update Asset Type",
                tips({{"?TYP:CODE", "Up to 4 alpha-numeric characters"},
                      {"?TYP:DESCRIPTION", "25 alpha-numeric characters"}})),
        addForm("UpdBranch", "Update Branch",
                tips({{"?PANEL1", ""},
                      {"?BRA:CODE", "Branch Code\nMaximum 6 alpha-numeric characters"},
                      {"?BRA:DESC", "20 alpha-numeric characters"}})),
        addForm("UpdVendor", "Update Vendor",
                tips({{"?VEN:VENDNO", "Enter up to 9 alpha-numeric characters\n"},
                      {"?VEN:NAME", "35 alpha-numeric characters"},
                      {"?VEN:ABBREV", "Abbreviation for Name"},
                      {"?VEN:CONTACT", "35 alpha-numeric characters"},
                      {"?VEN:ADDR4", "35 alpha-numeric characters"},
                      {"?VEN:TEL", "Telephone number"},
                      {"?VEN:FAX", "Fax Number"},
                      {"?VEN:HDPHONE", "Hand Phone Number"},
                      {"?VEN:WEBSITE", ""}})),
        addForm("UpdCategory", "Update Category",
                tips({{"?CAT:CODE", "Maximum 4 alpha-numeric characters"},
                      {"?CAT:DESCRIPTION", "25 alpha-numeric characters"},
                      {"?CAT:TYPE", "Maximum 4 characters or\nclick the right button to \ndisplay a list for selection"},
                      {"?CAT:DEPRATE", "Range 0.00 to 100.00"},
                      {"?CAT:ACCTRCPT", account},
                      {"?CAT:ACCTPNL", account}})),
        addForm("UpdChart", "Update Chart of Accounts",
                tips({{"?CHA:ACCTCODE", "Maximum 16 alpha- numeric\ncharacters"},
                      {"?CHA:DESCRIPTION", "20 alpha-numeric characters"},
                      {"?CHA:TYPE", "1 alpha-numeric character"}})),
        addForm("UpdTaxCategory", "Update Tax Category",
                tips({{"?TAX:CODE", "Enter up to 3 alpha-numeric characters"},
                      {"?TAX:DESC", "20 alpha-numeric characters"},
                      {"?TAX:INITRATE", "Range: 0.00 - 100.00"},
                      {"?TAX:AARATE", "Range 0.00 - 100.00"},
                      {"?TAX:CAMTD", "Capital Allowance Method"}})),
        addForm("UpdAcquisition", "Update Acquisition",
                tips({{"?ACQ:CODE", "2 alpha-numeric characters"}, {"?ACQ:DESC", "30 alpha-numeric characters"}})),
        addForm("UpdDisposalType", "Update Disposal Type",
                tips({{"?DPT:CODE", "Enter up to 2 alpha-numeric characters"},
                      {"?DPT:DESC", "30 alpha-numeric characters"}})),
        addForm("UpdForex", "Update Foreign Currencies",
                tips({{"?FRX:CODE", "3 alpha characters"},
                      {"?FRX:DESC", "20 alpha-numeric characters"},
                      {"?FRX:RATE", "Rate for home currency must always \nbe 1.0000000000"},
                      {"?FRX:HOME", "Only 1 currency can be designated as home currency"}})),
        addForm("UpdCustodian", "Update Custodian",
                tips({{"?CUS:CUSTODIANID", "Up to 9 Alpha-numeric characters"},
                      {"?CUS:NAME", "35 alpha-numeric characters"},
                      {"?CUS:DESIGNATION", "35 alpha-numeric characters"},
                      {"?CUS:COMPANY", ""},
                      {"?CUS:ADDR1", "35 alpha-numeric characters"},
                      {"?CUS:TEL", "Up to 15 Alpha-numeric characters"},
                      {"?CUS:HDPHONE", "Up to 15 Alpha-numeric characters"},
                      {"?CUS:FAX", "Up to 15 Alpha-numeric characters"},
                      {"?CUS:EMAIL", "Up to 40 Alpha-numeric characters"}})),
        // The assignment form shows its mode as its title alone; the asset
        // and software forms in their title too.
        [&] {
            Dressed d = addForm("UpdAssignment", "Record will be Added", tips({}));
            d.caption = nullptr;
            return d;
        }(),
        addForm("UpdAsset", "Record will be Added",
                tips({{"?ASS:ABBREV", "5 alpha-numeric characters. Compulsory field. Default at first 5 characters "
                                      "of description field.\nRight click to display the last saved entry"},
                      {"?ASS:Quantity", "Enter value from 1 to 9,999. Compulsory field.\nRight click to display the "
                                        "last saved entry"},
                      {"?ASS:PurPrice", "Calculated field: PurPrice  x  Exchange Rate\nRight click to display the "
                                        "last saved entry"}})),
        addForm("UpdSoftware", "Record will be Added  (New)",
                tips({{"?SOF:RECNO", "4 digit auto number field"},
                      {"?SOF:TITLE", "50 alpha-numeric characters"},
                      {"?SOF:CATEGORY", "Enter up to 4 alphanumeric\nor click the button on the \nright to open a list "
                                        "for selection"},
                      {"?SOF:ASSETNO", "Maximum 16 alpha numeric\ncharacters or click the right \nbutton to display a "
                                       "list for \nselection"},
                      {"?SOF:VERSIONNO", "Enter up to a maximum\n20 alphanumeric characters"},
                      {"?SOF:VERSIONDATE", date},
                      {"?SOF:PURDATE", date},
                      {"?SOF:PRICE", "Range 0.00 - 999,999.99"},
                      {"?SOF:OS", "Enter up to a maximum\n15 alphanumeric characters"}}),
                "OldiesWheat.jpg"),
    });
}

// The company form, opened from its browse to change the record: the name
// in its title and the telephone entries' tips.
TEST_F(DressQtTest, TheCompanyForm) {
    std::string name;
    {
        Direct com("Company");
        ASSERT_TRUE(com.t.setPhysical().ok());
        ASSERT_TRUE(com.t.next().ok());
        name = std::string(com.rec()["COM:Name"].text());
        while (!name.empty() && name.back() == ' ') name.pop_back();
    }
    name.resize(40, ' ');
    const std::string title = "Record Will Be Changed  (" + name + ")";
    Dressed form = tipped("UpdateCompany", title.c_str(), "?CANCEL",
                          {{"?COM:TELEPHONE", "In '123-12345678' format", false},
                           {"?COM:FAX", "In '123-12345678' format", false},
                           {"?OK", "Save record", false},
                           {"?CANCEL", "Exit without saving", false}});
    form.request = Request::Change;
    expectDressed({form});
}

// The message boxes of the main program's own windows as the display shows
// them: the caption the window manager is given (none where the box has
// none), the icon, the buttons and the text, one line per "|".
TEST_F(DressQtTest, TheMessageBoxesShowTheirCaptionIconAndButtons) {
    {
        // A count of an asset that the register lacks: the count check finds
        // an error.
        Direct count("PhyInven");
        count.rec().clear();
        count.rec()["PHY:AssetNo"] = "ZZ";
        count.rec()["PHY:Quantity"] = 1;
        ASSERT_TRUE(count.t.add().ok());
    }
    struct Boxed {
        const char* procedure;
        Request request;
        const char* title;  // of the window that shows the box
        std::function<void(QtBackend&, Window&)> act;
        const char* caption;
        QMessageBox::Icon icon;
        const char* text;
        const char* exit;
    };
    auto click = [](const char* id) {
        return [id](QtBackend& be, Window& w) { QTest::mouseClick(be.widget(w, id), Qt::LeftButton); };
    };
    const std::vector<Boxed> boxes = {
        {"ImportData", Request::None, "Select Import Type", click("?START"), "Fields Entry Error",
         QMessageBox::Warning, "Please make your selection by checking. one of the boxes.", "?EXIT"},
        {"UpdTaxCategory", Request::Insert, "Update Tax Category",
         [](QtBackend& be, Window& w) {
             typeInto(be, w, "?TAX:INITRATE", "100.01");
             QTest::keyClick(be.widget(w, "?TAX:INITRATE"), Qt::Key_Tab);
         },
         "", QMessageBox::NoIcon, "Initial Allowance Rate cannot be more that 100.00%", "?CANCEL"},
        // The company writes dates dd/mm/yyyy.
        {"PrnDisposalJournalBr", Request::None, "Print Asset Disposal Posting Journal By Branch",
         [](QtBackend& be, Window& w) {
             typeInto(be, w, "?STARTDATE", "31/12/2006");
             QTest::keyClick(be.widget(w, "?STARTDATE"), Qt::Key_Tab);
             typeInto(be, w, "?ENDDATE", "01/01/2006");
             QTest::keyClick(be.widget(w, "?ENDDATE"), Qt::Key_Tab);
             QTest::mouseClick(be.widget(w, "?BUTTON3"), Qt::LeftButton);
         },
         "", QMessageBox::NoIcon, "Invalid selection.  FROM: field cannot be greater than TO: field ", "?CANCELBUTTON"},
        {"DataCheck", Request::None, "Data Integrity Check", click("?PROCEED"), "", QMessageBox::NoIcon,
         "Data integrity check completed. \nThere were no errors recorded in the process.", "?EXIT"},
        {"ProcessPhyInvRecs", Request::None, "Processing Physical Inventory Records", click("?PROCEED"), "Warning",
         QMessageBox::Warning, "There were errors detected during the process. \n\nPlease print the Discrepancy Reports "
         "for details.\n", "?EXIT"},
    };
    for (const Boxed& b : boxes) {
        SCOPED_TRACE(b.procedure);
        const ProcedureFn fn = procedures().get(b.procedure);
        ASSERT_TRUE(fn) << "no procedure " << b.procedure;
        QtBackend be;
        std::vector<Step> steps = {
            {"the window on the display", [&] { return readyControl(be, b.title, b.exit) != nullptr; },
             [&] { b.act(be, *openWindow(b.title)); }},
            {"the box", [] { return visibleBox() != nullptr; },
             [&] {
                 QMessageBox* mb = visibleBox();
                 shot((std::string(b.procedure) + "-box").c_str(), "QM_DRESS_SHOTS");
                 EXPECT_EQ(qm::test::Drawn::titleOf(mb), b.caption);
                 EXPECT_EQ(mb->icon(), b.icon);
                 EXPECT_EQ(mb->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
                 EXPECT_EQ(mb->text().toStdString(), b.text);
                 QTest::mouseClick(mb->button(QMessageBox::Ok), Qt::LeftButton);
             }},
            {"the window again", [&] { return !visibleBox() && readyControl(be, b.title, b.exit) != nullptr; },
             [&] { clickControl(be, b.title, b.exit); }},
        };
        qm::test::drive(be, std::move(steps), [&] {
            WindowRequest() = b.request;
            fn();
        });
    }
}
