// The transaction windows in the running program under the Qt backend: a
// disposal entered and posted from the toolbar's button, a unit transfer
// posted the same way, the register showing both, and every other window of
// the Assets menu opened from the frame.
//
// With QM_TRANSACTIONS_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>

#include <filesystem>
#include <memory>

#include "framefixture.h"
#include "qm/test/drawn.h"
#include "qm/test/xinput.h"
#include "qtframe.h"
#include "qtsteps.h"

using namespace qm;
using namespace qm::frame;
using namespace qm::frame::test;
using namespace qm::ui;
using qm::test::At;
using qm::test::Key;
using qm::test::XInput;

namespace {

// Passes the name on to shot together with the environment variable named in the opening comment,
// so the steps give only a picture name.
void look(const char* name) { shot(name, "QM_TRANSACTIONS_SHOTS"); }

// A command of the Assets menu: "&Disposal", or "&Transfer/&Location" for
// one of a submenu.
QAction* menuAction(QtBackend& be, const QString& path) {
    // Action texts are compared with their ampersands, so a path must spell each mnemonic exactly
    // as the menu does.
    QAction* assets = findAction(be.frame()->menuBar(), "&Assets");
    QList<QAction*> actions = assets->menu()->actions();
    QAction* found = nullptr;
    // Goes down one menu level per part of the path. For "&Transfer/&Location" the first pass
    // finds "&Transfer" and replaces the list with its submenu's actions, and the second pass
    // finds "&Location" among those. A path without a slash takes one pass.
    for (const QString& part : path.split('/')) {
        found = nullptr;
        for (QAction* a : actions)
            if (a->text() == part) found = a;
        // A part that matches nothing ends the search with null, so a later part is not looked up
        // in the wrong menu.
        if (!found) return nullptr;
        if (found->menu()) actions = found->menu()->actions();
    }
    return found;
}

// The window title is the key by which openWindow and readyControl find the browse, so it must
// match the title exactly.
const char* kDisposals = "Browse Asset Disposal Records";

// The clerk logs on and, through the X server, presses Add on the disposal
// browse: the steps up to the form for a new disposal.
std::vector<Step> toNewDisposal(QtBackend& be, Window*& frame, std::unique_ptr<XInput>& xp) {
    // Holds the caller's xp by reference, because the pointer is still empty when the steps are
    // built and is filled by one of them. Until then the condition is simply false. The steps copy
    // this lambda, so it may outlive the function, but the caller's be, frame and xp must last
    // until the steps have run.
    auto settled = [&xp] { return xp && xp->settled(); };
    std::vector<Step> steps = logOn(be, "clerk", "Secret1", frame);
    steps.insert(steps.end(), {
        {"the splash window closes", [] { return openWindow(kSplashTitle) == nullptr; },
         [&be, &xp] {
             // The X input is created only once the splash window has gone. The menu command
             // itself is triggered on its action, and input through the X server starts with the
             // click on Add.
             xp = std::make_unique<XInput>(&be);
             menuAction(be, "&Disposal")->trigger();
         }},
        {"the disposal browse", [&be, settled] { return settled() && readyControl(be, kDisposals, "?INSERT:3"); },
         [&be, &xp] { xp->click(readyControl(be, kDisposals, "?INSERT:3"), At::Middle); }},
    });
    // The last step only presses Add, so the caller's first step has to wait for the form itself.
    return steps;
}

// Seeds the same small set of tables for each test: one user level and account, two assets, one
// disposal type and twelve periods. The record counts and row counts the tests expect follow from
// these, so an asset added here changes the three rows the first test waits for in the register.
class TransactionsQtTest : public FrameTest {
protected:
    void SetUp() override {
        // The base set-up goes first, before any of its helpers or its folder is used.
        FrameTest::SetUp();
        // Level "1" is what ties the account below to these rights. The tests reach the Assets
        // menu's windows and the toolbar's buttons as this clerk.
        addLevel("1", {"PWL:ASSETUPDATE", "PWL:ASSETTRANSFER", "PWL:ASSETADDVALUE", "PWL:ASSETDISPOSAL",
                       "PWL:EQUIPMENTASSIGNMENT", "PWL:MAINTENANCECONTRACT", "PWL:REPAIRANDMAINTENANCE",
                       "PWL:CAPEXBUDGET", "PWL:ICONADDDISPOSAL", "PWL:ICONADDTRANSFER"});
        addAccount("clerk", "1", "Secret1");
        Direct asset("Asset");
        // The fields are all given as text, so quantity and price are parsed below. DESK-7 holds
        // three units, which lets the first test transfer one of them to a new number, while
        // PC-0042 is the single item that gets disposed.
        for (auto [no, desc, qty, price] : {std::tuple{"PC-0042", "Accounts office laptop", "1", "1450.00"},
                                           {"DESK-7", "Reception desks", "3", "2400.00"}}) {
            // The record buffer is reused for both assets, and clearing it keeps values of the
            // first out of the second.
            asset.rec().clear();
            asset.rec()["ASS:AssetNo"] = no;
            asset.rec()["ASS:Description"] = desc;
            asset.rec()["ASS:Quantity"] = std::stoi(qty);
            asset.rec()["ASS:PurPrice"] = Decimal::parse(price);
            asset.rec()["ASS:TaxValue"] = Decimal::parse(price);
            asset.rec()["ASS:DepPrior"] = Decimal::parse("300");
            asset.rec()["ASS:Category"] = "COMP";
            asset.rec()["ASS:Type"] = "IT";
            asset.rec()["ASS:Status"] = "O";
            // A failed assertion in SetUp is fatal, and GoogleTest then skips the test's body, so
            // no test runs on half-seeded tables.
            ASSERT_TRUE(asset.t.add().ok());
        }
        // The tests enter the code "SO" and wait for the description "Sold" as proof that the form
        // has looked the code up.
        Direct type("DispType");
        type.rec().clear();
        type.rec()["DPT:CODE"] = "SO";
        type.rec()["DPT:Desc"] = "Sold";
        ASSERT_TRUE(type.t.add().ok());
        Direct per("Period");
        // One period for each month of 2026, which covers the dates the tests enter, 15/07/2026
        // and 01/08/2026.
        for (int m = 1; m <= 12; ++m) {
            per.rec().clear();
            per.rec()["PER:PERIOD"] = m;
            // The date is given as day 0 of the following month: month 8, day 0 for July, and
            // month 13, day 0 for December.
            per.rec()["PER:MONTH"] = dayNumber(2026, m + 1, 0);
            per.rec()["PER:STATUS"] = "O";
            ASSERT_TRUE(per.t.add().ok());
        }
        linkPictures(QM_PICTURES, dir.path());
        registerProcedures();
    }
};

}  // namespace

// Each step is a name, a condition and an action, and the condition looks for what the previous
// action should have brought about. A step that is moved or removed therefore also breaks the one
// after it. The disposal comes first, then the transfer, the register and the remaining menu
// windows, with each window closed before the next is opened.
TEST_F(TransactionsQtTest, ADisposalAndAUnitTransferArePostedAndTheRegisterShowsThem) {
    QtBackend be;
    QtFrameServices services(be);
    Window* frame = nullptr;
    auto ready = [&](const char* title, const char* id) { return readyControl(be, title, id); };
    auto click = [&](const char* title, const char* id) { clickControl(be, title, id); };
    auto enter = [&](const char* title, const char* id, const char* text) { enterText(be, title, id, text); };
    // Reads frame when the step runs, not when the lambda is made; the pointer is null until the
    // log-on steps have filled it.
    auto toolbar = [&](const char* id) { QTest::mouseClick(be.widget(*frame, id), Qt::LeftButton); };
    // The disposal form and the transfer form share this title, so the steps tell them apart by
    // control: "?DIS:ASSETNO" on one, "?TRA:OLDASSETNO" on the other.
    const char* kAdded = "Record will be Added";
    const char* kDisposals = "Browse Asset Disposal Records";
    const char* kTransfers = "Browse Asset Transfer Records";

    std::vector<Step> steps = logOn(be, "clerk", "Secret1", frame);
    steps.insert(steps.end(), {
        {"the splash window closes", [&] { return openWindow(kSplashTitle) == nullptr; },
         [&] { toolbar("?BUTTON12"); }},
        {"the disposal form, opened at once", [&] { return ready(kAdded, "?DIS:ASSETNO"); },
         [&] {
             enter(kAdded, "?DIS:ASSETNO", "PC-0042");
             enter(kAdded, "?DIS:DATE", "15/07/2026");
             enter(kAdded, "?DIS:PRICE", "900");
             enter(kAdded, "?DIS:DISPOSAL", "SO");
         }},
        {"the disposal's figures",
         [&] {
             // A find result of 0 means the text starts with "Sold", so whatever follows it does
             // not matter. The description appearing shows the type was accepted before Post is
             // pressed.
             Window* w = openWindow(kAdded);
             return w && w->text("?DIS:DISPOSAL:DESC").find("Sold") == 0 && ready(kAdded, "?POST");
         },
         [&] {
             look("disposal-entered");
             click(kAdded, "?POST");
         }},
        {"the disposal posted",
         [&] {
             // Posting leaves the form open with its result in a message line, so the step waits
             // for the text and not for the window to close.
             Window* w = openWindow(kAdded);
             return w && w->text("?MSG1").find("Update complete") == 0;
         },
         [&] {
             look("disposal-posted");
             click(kAdded, "?CANCEL");
         }},
        {"the disposal browse with the record",
         [&] {
             // The form must be gone as well as the row present, so that the browse is free to
             // take the click on its Close button.
             Window* w = openWindow(kDisposals);
             return w && !openWindow(kAdded) && w->control("?BROWSE:1").rows.size() == 1;
         },
         [&] {
             look("disposal-browse");
             click(kDisposals, "?CLOSE");
         }},
        {"the disposal browse closes", [&] { return openWindow(kDisposals) == nullptr; },
         [&] { toolbar("?BUTTON11"); }},
        {"the transfer form, opened at once", [&] { return ready(kAdded, "?TRA:OLDASSETNO"); },
         [&] {
             // Moves one of the three units of DESK-7 to DESK-8, a number not among the seeded
             // assets. That is what makes the third asset counted later.
             enter(kAdded, "?TRA:OLDASSETNO", "DESK-7");
             enter(kAdded, "?TRA:NEWASSETNO", "DESK-8");
             enter(kAdded, "?TRA:DATE", "01/08/2026");
             enter(kAdded, "?TRA:UNIT", "1");
         }},
        {"the transfer entered", [&] { return ready(kAdded, "?POST"); },
         [&] {
             look("transfer-entered");
             click(kAdded, "?POST");
         }},
        {"the transfer posted",
         [&] {
             Window* w = openWindow(kAdded);
             return w && w->text("?MSG1").find("Process complete") == 0;
         },
         [&] {
             look("transfer-posted");
             click(kAdded, "?CANCEL");
         }},
        {"the transfer browse with the record",
         [&] {
             Window* w = openWindow(kTransfers);
             return w && !openWindow(kAdded) && w->control("?BROWSE:1").rows.size() == 1;
         },
         [&] {
             look("transfer-browse");
             click(kTransfers, "?CLOSE");
         }},
        {"the transfer browse closes", [&] { return openWindow(kTransfers) == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "&Update Asset")->trigger(); }},
        {"the register with three assets",
         [&] {
             // The register is recognised by content, not title: a window with this list holding
             // three rows, the two seeded assets and DESK-8. Testing has first means control is
             // asked only of windows that own such a list.
             Window* w = openWindow([](const Window& x) { return x.has("?BROWSE:1") && x.control("?BROWSE:1").rows.size() == 3; });
             return w != nullptr;
         },
         [&] {
             look("register");
             Window* w = openWindow([](const Window& x) { return x.has("?BROWSE:1"); });
             // Closed through its window widget, with no need for a Close button's id.
             be.windowWidget(*w)->close();
         }},
    });
    // Every other window of the Assets menu, opened and closed.
    struct Menu {
        // A path in the form menuAction takes, with a slash for a submenu.
        const char* action;
        // Serves both to find the window and, with its punctuation replaced, to name its picture.
        const char* title;
    };
    static const Menu menus[] = {
        {"&Add Value", "Browse Add Value Records"},
        {"&Transfer/&Location", "Browse Asset Location Transfer Records"},
        {"&Equipment Assignment", "Browse Equipment On Assignment"},
        {"&Maintenance Contract", "Browse the Maintenance Contract Records"},
        {"&Repairs And Maintenance", "Browse Asset Repair Records"},
        {"&Capital Expenditures Budget", "Browse/Edit Capital Expenditure Budget"},
    };
    // Title of the window opened by the turn before; null on the first turn, when the register is
    // what has to close.
    const char* previous = nullptr;
    for (const Menu& m : menus) {
        // Each window gets two steps: one waits for the preceding window to go and triggers the
        // command, the other waits for the new window and closes it. On the first turn the wait is
        // for no window with a "?BROWSE:1" list to be left, which means the register has closed.
        steps.push_back({std::string("before ") + m.title,
                         [&, previous] {
                             return previous ? openWindow(previous) == nullptr
                                             : openWindow([](const Window& x) { return x.has("?BROWSE:1"); }) ==
                                                   nullptr;
                         },
                         [&, m] { menuAction(be, m.action)->trigger(); }});
        steps.push_back({m.title, [&, m] { return ready(m.title, "?CLOSE"); },
                         [&, m] {
                             std::string name = m.title;
                             // Makes the title fit for a file name: "Browse/Edit Capital
                             // Expenditure Budget" becomes
                             // "Browse-Edit-Capital-Expenditure-Budget". The cast is needed
                             // because isalnum is undefined for negative char values.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
                             look(name.c_str());
                             click(m.title, "?CLOSE");
                         }});
        previous = m.title;
    }
    // Here previous is captured by reference on purpose or not to equal effect: the loop is over,
    // so it stays at the last title in the table.
    steps.push_back({"the last window closes", [&] { return openWindow(previous) == nullptr; },
                     [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }});
    runThrough(be, std::move(steps));
    // One disposal was posted, and the transfer added an asset, not a disposal.
    EXPECT_EQ(Direct("Disposal").count(), 1);
    EXPECT_EQ(Direct("Asset").count(), 3);
}

// The add-value form takes the book value as the tax value as Tab leaves
// the book value for it: what the clerk types there replaces it.
TEST_F(TransactionsQtTest, ATaxValueTypedOverItsDefaultIsTheValueTaken) {
    QtBackend be;
    QtFrameServices services(be);
    Window* frame = nullptr;
    const char* kAdded = "Record will be Added";
    const char* kValues = "Browse Add Value Records";
    // Null while the control is not ready, since qobject_cast passes null through, and also when
    // it is not a line edit. The conditions use that as "not yet".
    auto entry = [&](const char* id) { return qobject_cast<QLineEdit*>(readyControl(be, kAdded, id)); };
    std::vector<Step> steps = logOn(be, "clerk", "Secret1", frame);
    steps.insert(steps.end(), {
        {"the splash window closes", [&] { return openWindow(kSplashTitle) == nullptr; },
         [&] { menuAction(be, "&Add Value")->trigger(); }},
        {"the add-value browse", [&] { return readyControl(be, kValues, "?BROWSE:1"); },
         [&] {
             QWidget* list = readyControl(be, kValues, "?BROWSE:1");
             // Key events need the list to hold the focus, which it gets only in an active window.
             // On failure the assertion leaves just this lambda, not the test.
             ASSERT_TRUE(QTest::qWaitForWindowActive(list->window(), 10000));
             list->setFocus();
             QTest::keyClick(list, Qt::Key_Insert);
         }},
        {"its form for a new record", [&] { return entry("?AVD:ASSETNO") != nullptr; },
         [&] {
             enterText(be, kAdded, "?AVD:ASSETNO", "PC-0042");
             enterText(be, kAdded, "?AVD:BOOKVAL", "1000");
         }},
        {"Tab reaches the tax value, which takes the book value",
         [&] { return entry("?AVD:TAXVALUE")->hasFocus() && entry("?AVD:TAXVALUE")->text() == "1,000.00"; },
         [&] {
             // Nothing is cleared or selected before typing, so the test also covers that the
             // default is replaced and not added to.
             QTest::keyClicks(entry("?AVD:TAXVALUE"), "800");
             QTest::keyClick(entry("?AVD:TAXVALUE"), Qt::Key_Tab);
         }},
        {"the tax value typed is the value taken", [&] { return !entry("?AVD:TAXVALUE")->hasFocus(); },
         [&] {
             // The form formats 800 as 800.00. A default applied again on leaving the field would
             // show 1,000.00 here.
             EXPECT_EQ(entry("?AVD:TAXVALUE")->text().toStdString(), "800.00");
             look("addvalue-overtyped");
             // Closing the window with entries in it brings up the question that the next step
             // answers with No.
             be.windowWidget(*openWindow(kAdded))->close();
         }},
        {"the question to save", [&] { return visibleBox() != nullptr; },
         [&] { QTest::mouseClick(visibleBox()->button(QMessageBox::No), Qt::LeftButton); }},
        {"back at the browse", [&] { return !openWindow(kAdded) && readyControl(be, kValues, "?CLOSE"); },
         [&] { clickControl(be, kValues, "?CLOSE"); }},
        {"the browse closes", [&] { return openWindow(kValues) == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }},
    });
    runThrough(be, std::move(steps));
}

// A disposal entered and posted through the X server: a second Post says
// the disposal is posted already and writes nothing. Opened again for
// change, the posted disposal draws its prompts greyed with their entries:
// every pixel where the prompt differs from the one on the form for a new
// record is lighter.
TEST_F(TransactionsQtTest, ASecondPostSaysSoAndThePostedDisposalDrawsItsPromptsGreyed) {
    QtBackend be;
    QtFrameServices services(be);
    // Declared after be, so it is destroyed before the backend it was given a pointer to.
    std::unique_ptr<XInput> xp;
    Window* frame = nullptr;
    const char* kAdded = "Record will be Added";
    const char* kChanged = "Record will be Changed";
    const char* kPrompts[] = {"?DIS:ASSETNO:PROMPT", "?DIS:PRICE:PROMPT", "?DIS:REMARKS:PROMPT"};
    auto settled = [&] { return xp && xp->settled(); };
    auto entry = [&](const char* title, const char* id) {
        return qobject_cast<QLineEdit*>(readyControl(be, title, id));
    };
    // Gives an empty string when the window is not open, so a condition using it is false instead
    // of failing.
    auto message = [&](const char* title) {
        Window* w = openWindow(title);
        return w ? w->text("?MSG1") : std::string();
    };
    // Gives a null image when the window is not open; the comparison checks for that before
    // reading pixels.
    auto pixels = [&](const char* title, const char* id) {
        Window* w = openWindow(title);
        return w ? qm::test::shownPixels(be.widget(*w, id)) : QImage();
    };
    // Filled on the form for a new record and read on the form for change, many steps later. The
    // images stand in the order of kPrompts, which the comparison relies on when it indexes both
    // alike.
    auto enabledPrompts = std::make_shared<std::vector<QImage>>();
    std::vector<Step> steps = toNewDisposal(be, frame, xp);
    steps.insert(steps.end(), {
        {"the form for a new disposal",
         [&] {
             // The window must really be on the screen before its pixels are taken, not merely
             // exist.
             return settled() && entry(kAdded, "?DIS:ASSETNO") &&
                    qm::test::screenShows(be.windowWidget(*openWindow(kAdded)));
         },
         [&] {
             // Taken before anything is typed, as the reference for the prompts in their enabled
             // look.
             for (const char* id : kPrompts) enabledPrompts->push_back(pixels(kAdded, id));
             xp->clickText(entry(kAdded, "?DIS:ASSETNO"), At::Middle);
             xp->type("PC-0042");
             xp->key(Key::Tab);
         }},
        {"the asset taken", [&] { return settled() && entry(kAdded, "?DIS:DATE") && entry(kAdded, "?DIS:DATE")->hasFocus(); },
         [&] {
             // The X server sends keys to whatever has the focus, so the step waits for the date
             // entry to hold it before typing.
             xp->type("15/07/2026");
             xp->key(Key::Tab);
             xp->type("900");
             xp->key(Key::Tab);
         }},
        {"the price taken", [&] { return settled() && entry(kAdded, "?DIS:DISPOSAL") && openWindow(kAdded)->focus() != "?DIS:PRICE"; },
         [&] {
             // The entry is clicked and not reached by Tab, so the step does not depend on which
             // control follows the price.
             xp->clickText(entry(kAdded, "?DIS:DISPOSAL"), At::Middle);
             xp->type("SO");
             xp->key(Key::Tab);
         }},
        {"the disposal type taken",
         [&] { return settled() && openWindow(kAdded)->text("?DIS:DISPOSAL:DESC").find("Sold") == 0; },
         [&] { xp->click(readyControl(be, kAdded, "?POST"), At::Middle); }},
        {"posted", [&] { return settled() && message(kAdded).find("Update complete") == 0; },
         [&] {
             // Post has to remain usable after a successful posting, otherwise the second press
             // could not be tested.
             ASSERT_NE(readyControl(be, kAdded, "?POST"), nullptr) << "Post left to press";
             xp->click(readyControl(be, kAdded, "?POST"), At::Middle);
         }},
        {"posted again", [&] { return settled() && message(kAdded) == "This item has already been disposed"; },
         [&] {
             look("disposal-posted-again");
             xp->click(readyControl(be, kAdded, "?CANCEL"), At::Middle);
         }},
        {"the browse with the posted disposal",
         [&] { return settled() && !openWindow(kAdded) && readyControl(be, kDisposals, "?CHANGE:3"); },
         [&] { xp->click(readyControl(be, kDisposals, "?CHANGE:3"), At::Middle); }},
        {"the posted disposal opened for change",
         [&] {
             Window* w = openWindow(kChanged);
             return settled() && w && readyControl(be, kChanged, "?CANCEL") &&
                    qm::test::screenShows(be.windowWidget(*w));
         },
         [&] {
             look("disposal-posted-changed");
             for (std::size_t i = 0; i < std::size(kPrompts); ++i) {
                 SCOPED_TRACE(kPrompts[i]);
                 const QImage enabled = (*enabledPrompts)[i], now = pixels(kChanged, kPrompts[i]);
                 // Unequal sizes would make the pixel by pixel comparison below meaningless.
                 ASSERT_FALSE(enabled.isNull() || now.isNull());
                 ASSERT_EQ(enabled.size(), now.size());
                 int lighter = 0, darker = 0;
                 for (int y = 0; y < now.height(); ++y)
                     for (int x = 0; x < now.width(); ++x) {
                         const QColor a = enabled.pixelColor(x, y), b = now.pixelColor(x, y);
                         // The background and other unchanged pixels count for neither side.
                         if (a == b) continue;
                         // A pixel going from lightness 0 to 128 counts as lighter. One that
                         // changes colour at equal or lower lightness counts as darker, so a mere
                         // change of hue fails the test too.
                         ++(b.lightness() > a.lightness() ? lighter : darker);
                     }
                 // At least one lighter pixel is required, since two identical images would
                 // otherwise pass with both counts at 0.
                 EXPECT_GT(lighter, 0) << "the prompt drawn as on the new form";
                 EXPECT_EQ(darker, 0) << "the prompt drawn darker";
             }
             xp->click(readyControl(be, kChanged, "?CANCEL"), At::Middle);
         }},
        {"the browse again", [&] { return settled() && !openWindow(kChanged) && readyControl(be, kDisposals, "?CLOSE"); },
         [&] { xp->click(readyControl(be, kDisposals, "?CLOSE"), At::Middle); }},
        {"the frame alone", [&] { return settled() && openWindow(kDisposals) == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }},
    });
    runThrough(be, std::move(steps));
    // Post was pressed twice, yet one record is there.
    EXPECT_EQ(Direct("Disposal").count(), 1);
    Direct asset("Asset");
    // The key field is set in the record before get, which looks the asset up by it.
    asset.rec()["ASS:AssetNo"] = "PC-0042";
    ASSERT_TRUE(asset.t.get("ASS:AssetNoKey").ok());
    // Posting has also written the disposal type to the asset itself.
    EXPECT_EQ(std::string(asset.rec()["ASS:Disposal"].text()), "SO");
}

// The disposal form's asset picker through the X server: the locator entry
// takes letters in upper case, and Tab moves the list to the asset.
TEST_F(TransactionsQtTest, ThePickersLocatorTakesLettersInUpperCase) {
    QtBackend be;
    QtFrameServices services(be);
    std::unique_ptr<XInput> xp;
    Window* frame = nullptr;
    const char* kAdded = "Record will be Added";
    const char* kPicker = "Browse Asset Records";
    auto settled = [&] { return xp && xp->settled(); };
    auto locator = [&] { return qobject_cast<QLineEdit*>(readyControl(be, kPicker, "?LOCATOR")); };
    auto highlighted = [&] { return highlightedCell(kPicker); };
    std::vector<Step> steps = toNewDisposal(be, frame, xp);
    steps.insert(steps.end(), {
        {"the form", [&] { return settled() && readyControl(be, kAdded, "?DIS:ASSETNO:LOOKUP"); },
         [&] { xp->click(readyControl(be, kAdded, "?DIS:ASSETNO:LOOKUP"), At::Middle); }},
        {"the picker on the first asset", [&] { return settled() && locator() && highlighted() == "DESK-7"; },
         [&] {
             xp->clickText(locator(), At::Middle);
             // Typed in lower case so that the "PC" checked in the next step can come only from
             // the entry's conversion.
             xp->type("pc");
             xp->key(Key::Tab);
         }},
        {"the list on the asset", [&] { return settled() && highlighted() == "PC-0042"; },
         [&] {
             EXPECT_EQ(locator()->text().toStdString(), "PC");
             look("picker-located");
             // The picker is left by Close, without choosing the asset.
             xp->click(readyControl(be, kPicker, "?CLOSE"), At::Middle);
         }},
        {"back at the form", [&] { return settled() && !openWindow(kPicker) && readyControl(be, kAdded, "?CANCEL"); },
         [&] { be.windowWidget(*openWindow(kAdded))->close(); }},
        {"the browse", [&] { return settled() && !openWindow(kAdded) && readyControl(be, kDisposals, "?CLOSE"); },
         [&] { xp->click(readyControl(be, kDisposals, "?CLOSE"), At::Middle); }},
        {"the frame alone", [&] { return settled() && openWindow(kDisposals) == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }},
    });
    runThrough(be, std::move(steps));
    // Looking up an asset and leaving the form must not create a disposal.
    EXPECT_EQ(Direct("Disposal").count(), 0);
}
