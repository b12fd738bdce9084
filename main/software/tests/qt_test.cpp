// The software organiser in the running program under the Qt backend: a
// software record added through the menu's browse and form against a
// computer asset picked in the asset picker, then found through each of the
// four inquiry browses of the chooser.
//
// With QM_SOFTWARE_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <memory>

#include "framefixture.h"
#include "qm/test/xinput.h"
#include "qtframe.h"
#include "qtsteps.h"

using namespace qm;
using namespace qm::frame;
using namespace qm::frame::test;
using namespace qm::ui;

namespace {

void look(const char* name) { shot(name, "QM_SOFTWARE_SHOTS"); }

// Both tests start from the records added here: one account, one asset, one category and one
// vendor, and no software. The values PC-0042, ACC and V100 are typed again in the tests, and the
// asset picker step counts on a single asset, so a change here has to be carried through to them.
class SoftwareQtTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The account added next is put on this level by its code "1", and both tests log on as
        // that account with the same password.
        addLevel("1", {"PWL:SOFTWARE", "PWL:SOFTWAREINQUIRY", "PWL:ICONADDSOFTWARE"});
        addAccount("clerk", "1", "Secret1");
        {
            // Changes the company record already in the folder instead of adding one, so it reads
            // to the first record before the put. The block ends the table object's life before
            // the other tables are opened.
            Direct com("Company");
            EXPECT_TRUE(com.t.setPhysical().ok());
            ASSERT_TRUE(com.t.next().ok());
            com.rec()["COM:TelFormat"] = "I";
            ASSERT_TRUE(com.t.put().ok());
        }
        Direct asset("Asset");
        asset.rec().clear();
        asset.rec()["ASS:AssetNo"] = "PC-0042";
        asset.rec()["ASS:Description"] = "Accounts office laptop";
        asset.rec()["ASS:Category"] = "COMP";
        ASSERT_TRUE(asset.t.add().ok());
        Direct cat("Category");
        cat.rec().clear();
        cat.rec()["CAT:Code"] = "ACC";
        cat.rec()["CAT:Description"] = "Accounting software";
        ASSERT_TRUE(cat.t.add().ok());
        Direct ven("Vendor");
        ven.rec().clear();
        ven.rec()["VEN:VendNo"] = "V100";
        ven.rec()["VEN:Name"] = "Ledgerline Software Ltd";
        // Stored as bare digits. The inquiries are expected to show it as 202-555-0143 under the
        // telephone format set above.
        ven.rec()["VEN:Tel"] = "2025550143";
        ASSERT_TRUE(ven.t.add().ok());
        linkPictures(QM_PICTURES, dir.path());
        registerProcedures();
    }
};

}  // namespace

// The test is a list of steps, each with a name, a condition to wait for and an action to take
// once it holds. An action normally brings about the next step's condition, so the order of the
// list is the order of the run. The lambdas refer to the locals below, which therefore have to
// live until runThrough returns.
TEST_F(SoftwareQtTest, ARecordAddedAgainstAComputerAssetIsFoundThroughEachInquiry) {
    QtBackend be;
    QtFrameServices services(be);
    Window* frame = nullptr;
    auto ready = [&](const char* title, const char* id) { return readyControl(be, title, id); };
    auto click = [&](const char* title, const char* id) { clickControl(be, title, id); };
    // Gives -1 when no window has that title, so a step waiting for one row keeps waiting, and a
    // missing window is not mistaken for an empty list, which gives 0.
    auto rows = [&](const char* title) {
        Window* w = openWindow(title);
        return w ? int(w->control("?BROWSE:1").rows.size()) : -1;
    };
    auto enter = [&](const char* title, const char* id, const char* text) { enterText(be, title, id, text); };
    const char* kBrowse = "Browse Software";
    const char* kChooser = "View Software Records";

    std::vector<Step> steps = logOn(be, "clerk", "Secret1", frame);
    steps.insert(steps.end(), {
        {"the splash window closes", [&] { return openWindow(kSplashTitle) == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "&Software Organizer")->trigger(); }},
        {"the software browse", [&] { return ready(kBrowse, "?INSERT:3"); },
         [&] {
             look("browse-empty");
             click(kBrowse, "?INSERT:3");
         }},
        {"the form", [&] { return ready("Record will be Added  (New)", "?CALLLOOKUP:4"); },
         [&] {
             const char* form = "Record will be Added  (New)";
             enter(form, "?SOF:TITLE", "Ledger Pro");
             enter(form, "?SOF:CATEGORY", "ACC");
             enter(form, "?SOF:VERSIONNO", "7.2");
             click(form, "?CALLLOOKUP:4");
         }},
        {"the asset picker", [&] { return ready("Browse Asset Records", "?SELECT:2") && rows("Browse Asset Records") == 1; },
         [&] {
             // The step waited for exactly one row, the asset from SetUp, so Select is pressed
             // without choosing a row first.
             look("picker");
             click("Browse Asset Records", "?SELECT:2");
         }},
        {"the form with the asset",
         [&] {
             // The window is tested before its widget is asked for, since the condition can run
             // while the form is not open. It holds once the picker is gone, the asset's
             // description ("Accounts office laptop") has reached the form and the form's window
             // is active.
             Window* w = openWindow("Record will be Added  (New)");
             // Active again: the keys go to it.
             QWidget* os = w ? be.widget(*w, "?SOF:OS") : nullptr;
             return w && !openWindow("Browse Asset Records") &&
                    w->text("?ASS:Description").find("laptop") != std::string::npos && os &&
                    os->window()->isActiveWindow();
         },
         [&] {
             look("form-general");
             // Tab out of the page's last entry goes on to the next control the window shows.
             click("Record will be Added  (New)", "?SOF:OS");
             // The key goes to whichever widget has Qt's focus, not to a named control, which is
             // why the step first waits for an active window and then clicks the entry.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
         }},
        {"Tab out of Op. System",
         [&] { return openWindow("Record will be Added  (New)")->focus() != "?SOF:OS"; },
         [&] {
             // The condition only asks that the focus has left ?SOF:OS. Where it went is checked
             // here, so a wrong target fails by name instead of leaving the step waiting. The
             // window's own focus and Qt's are compared separately, as both have to agree.
             Window* w = openWindow("Record will be Added  (New)");
             EXPECT_EQ(w->focus(), "?OK");
             EXPECT_EQ(QApplication::focusWidget(), be.widget(*w, "?OK"));
             // "Soft&ware Co" on the Registration tab, not the frame's "&Window" menu.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
         }},
        {"Alt+W",
         [&] { return openWindow("Record will be Added  (New)")->focus() != "?OK"; },
         [&] {
             Window* w = openWindow("Record will be Added  (New)");
             EXPECT_EQ(w->focus(), "?SOF:SOFTCO");
             // The entry reached by Alt+W is on another tab, so the sheet must have turned along
             // with the focus.
             EXPECT_EQ(w->control("?SHEET1").choice, 2);
             EXPECT_EQ(QApplication::focusWidget(), be.widget(*w, "?SOF:SOFTCO"));
             EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opened";
         }},
        {"the registration tab", [&] { return ready("Record will be Added  (New)", "?SOF:VENDORNO"); },
         [&] {
             const char* form = "Record will be Added  (New)";
             enter(form, "?SOF:VENDORNO", "V100");
             enter(form, "?SOF:SERIALNO", "LP-7731-XK");
             look("form-registration");
             click(form, "?OK");
         }},
        {"the browse with the record", [&] { return !openWindow("Record will be Added  (New)") && rows(kBrowse) == 1; },
         [&] {
             look("browse");
             click(kBrowse, "?CLOSE");
         }},
        {"the browse closes", [&] { return openWindow(kBrowse) == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "&Software")->trigger(); }},
    });
    // Each inquiry: its button, the value typed, and the record found.
    struct Inquiry {
        const char* button;
        const char* title;
        // Empty means nothing is typed, and the browse is checked as it opens.
        const char* value;
        const char* shotName;
    };
    // In the order the chooser's buttons are pressed. The chooser step below presses the first one
    // itself, so the first entry has to stay ?BUTTON1.
    static const Inquiry inquiries[] = {
        {"?BUTTON1", "Browse Software By Asset No", "PC-0042", "inquiry-asset"},
        {"?BUTTON2", "Browse Software By Category", "ACC", "inquiry-category"},
        {"?BUTTON5:2", "Browse Software By Vendor / Supplier", "V100", "inquiry-vendor"},
        {"?BUTTON3", "Browse Software By Software Title", "", "inquiry-title"},
    };
    steps.push_back({"the chooser", [&] { return ready(kChooser, "?BUTTON1"); },
                     [&] {
                         look("chooser");
                         click(kChooser, "?BUTTON1");
                     }});
    // Adds four steps for each inquiry and a fifth for the vendor's extra tab, 17 in all. The
    // lambdas run after the loop has ended, so they copy q and next and must not refer to i.
    for (std::size_t i = 0; i < std::size(inquiries); ++i) {
        const Inquiry& q = inquiries[i];
        // The entry takes the focus first, so that the window has seen it
        // before the typing starts.
        steps.push_back({std::string("the inquiry ") + q.title, [&, q] { return ready(q.title, "?CODE"); },
                         [&, q] { ready(q.title, "?CODE")->setFocus(); }});
        // With a value to type, this waits until the window itself reports the focus on ?CODE.
        // With none, the condition holds at once and the action does nothing.
        steps.push_back({std::string("the selection field of ") + q.title,
                         [&, q] { return !*q.value || openWindow(q.title)->focus() == "?CODE"; },
                         [&, q] {
                             if (!*q.value) return;
                             typeInto(be, *openWindow(q.title), "?CODE", q.value);
                             QTest::keyClick(ready(q.title, "?CODE"), Qt::Key_Return);
                         }});
        steps.push_back({std::string("the record in ") + q.title,
                         [&, q] {
                             // The title has to begin with "Ledger Pro" instead of equalling it,
                             // so anything following it in the field does not matter.
                             Window* w = openWindow(q.title);
                             return w && rows(q.title) == 1 && w->text("?LINE:TITLE").find("Ledger Pro") == 0;
                         },
                         [&, q] {
                             Window* w = openWindow(q.title);
                             // Reads the control's text, not the screen, so it does not depend on
                             // the tab in front. Whether the vendor's telephone is really visible
                             // is left to the extra step.
                             EXPECT_NE(w->text("?VARTEL").find("202-555-0143"), std::string::npos);
                             look(q.shotName);
                             // The vendor inquiry shows its other tabs too.
                             if (std::string_view(q.button) == "?BUTTON5:2")
                                 qobject_cast<QTabWidget*>(be.widget(*w, "?SHEET1"))->setCurrentIndex(2);
                             else
                                 click(q.title, "?CLOSE");
                         }});
        // The previous action turned to the third tab (Qt counts from 0) and left the window open,
        // so this step takes the picture and does the closing.
        if (std::string_view(q.button) == "?BUTTON5:2")
            steps.push_back({"the vendor tab", [&, q] { return onScreen(be.widget(*openWindow(q.title), "?VARTEL")); },
                             [&, q] {
                                 look("inquiry-vendor-tab");
                                 click(q.title, "?CLOSE");
                             }});
        // Null after the last inquiry. With four entries, i = 2 gives ?BUTTON3 and i = 3 gives
        // null, which makes the step below close the chooser instead of opening another browse.
        const char* next = i + 1 < std::size(inquiries) ? inquiries[i + 1].button : nullptr;
        steps.push_back({std::string("back at the chooser after ") + q.title,
                         [&, q, next] { return !openWindow(q.title) && ready(kChooser, next ? next : "?BUTTON1"); },
                         [&, next] {
                             if (next)
                                 click(kChooser, next);
                             else
                                 be.windowWidget(*openWindow(kChooser))->close();
                         }});
    }
    steps.push_back({"the chooser closes", [&] { return openWindow(kChooser) == nullptr; },
                     [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }});
    runThrough(be, std::move(steps));
    // One record was added through the form, and going through the inquiries must leave it at
    // that.
    EXPECT_EQ(Direct("Software").count(), 1);
}

// Letters typed on the asset inquiry's list through the X server: each steps
// one row while the next title begins with it, so that "s" typed again goes
// through the titles it begins, and past them back to the first.
TEST_F(SoftwareQtTest, ALetterTypedAgainOnTheInquiryListStepsThroughTheTitlesItBegins) {
    {
        // The block closes the table object before the program's windows start. Only "Access" and
        // "Word" do not begin with "s", and they stand at either end of the title order.
        Direct sof("Software");
        for (const char* title : {"Access", "Sage", "Scanner", "Spreadsheet", "Word"}) {
            // The same record buffer serves all five adds, so it is emptied before each.
            sof.rec().clear();
            sof.rec()["SOF:Title"] = title;
            sof.rec()["SOF:AssetNo"] = "PC-0042";
            ASSERT_TRUE(sof.t.add().ok());
        }
    }
    using qm::test::At;
    using qm::test::Key;
    QtBackend be;
    QtFrameServices services(be);
    // Filled in by the first step after the splash window. It is declared after the backend it
    // points to, so it is destroyed first.
    std::unique_ptr<qm::test::XInput> xp;
    Window* frame = nullptr;
    const char* kChooser = "View Software Records";
    const char* kInquiry = "Browse Software By Asset No";
    // False until the X input exists. Conditions ask this first, so that a window is not judged
    // while input sent to it is still on its way.
    auto settled = [&] { return xp && xp->settled(); };
    auto highlighted = [&] { return highlightedCell(kInquiry); };
    std::vector<Step> steps = logOn(be, "clerk", "Secret1", frame);
    steps.insert(steps.end(), {
        {"the splash window closes", [&] { return openWindow(kSplashTitle) == nullptr; },
         [&] {
             xp = std::make_unique<qm::test::XInput>(&be);
             findAction(be.frame()->menuBar(), "&Software")->trigger();
         }},
        {"the chooser", [&] { return settled() && readyControl(be, kChooser, "?BUTTON1"); },
         [&] { xp->click(readyControl(be, kChooser, "?BUTTON1"), At::Middle); }},
        {"the inquiry", [&] { return settled() && readyControl(be, kInquiry, "?CODE") && openWindow(kInquiry)->focus() == "?CODE"; },
         [&] {
             // type and key name no control, so the text lands wherever the focus is. The
             // condition therefore waits for ?CODE to have it.
             xp->type("PC-0042");
             xp->key(Key::Return);
         }},
        {"the asset's software", [&] { Window* w = openWindow(kInquiry); return settled() && w && w->control("?BROWSE:1").rows.size() == 5; },
         [&] {
             // visualRect is in the viewport's coordinates, so the click is aimed at the viewport
             // and not at the list. Clicking the first row both highlights "Access" and gives the
             // list the focus the letters need.
             auto* list = qobject_cast<QTreeView*>(readyControl(be, kInquiry, "?BROWSE:1"));
             ASSERT_NE(list, nullptr);
             xp->clickAt(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
         }},
        {"the first title highlighted", [&] { return settled() && highlighted() == "Access" && openWindow(kInquiry)->focus() == "?BROWSE:1"; },
         [&] { xp->type("s"); }},
    });
    // The title expected after each "s". After "Spreadsheet" comes "Word", which does not begin
    // with the letter, so the fourth goes back to "Sage".
    const char* then[] = {"Sage", "Scanner", "Spreadsheet", "Sage"};
    // Each step checks the letter typed by the step before it and then types the next. The first
    // "s" came from the step above, so only three are typed here, and the last step closes the
    // inquiry.
    for (std::size_t i = 0; i < std::size(then); ++i)
        steps.push_back({std::string("\"s\" typed, ") + then[i], [&, i] { return settled() && highlighted() == then[i]; },
                         [&, i] {
                             if (i + 1 < std::size(then)) xp->type("s");
                             else xp->click(readyControl(be, kInquiry, "?CLOSE"), At::Middle);
                         }});
    steps.push_back({"back at the chooser", [&] { return settled() && !openWindow(kInquiry) && openWindow(kChooser); },
                     [&] { be.windowWidget(*openWindow(kChooser))->close(); }});
    steps.push_back({"the chooser closes", [&] { return openWindow(kChooser) == nullptr; },
                     [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }});
    runThrough(be, std::move(steps));
}
