// The custody windows and the budget list as a clerk works them through the
// X server (qm/test/xinput.h): every field of a new custodian and of a new
// assignment typed, the custodian chosen from the assignment form's look-up,
// and each stored as typed, the date returned too; the budget's totals
// following the table when another station has changed it and a tab is
// clicked, and after a row stored by Down; the unit-transfer browse's tabs
// each showing the highlighted transfer's key field in an entry.
//
// With QM_CUSTODY_SHOTS naming a folder, the tests save what the screen
// shows there at their main steps.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>

#include <memory>
#include <string>
#include <vector>

#include "formsqt.h"
#include "qm/dialogs/resizer.h"
#include "qm/test/drawn.h"
#include "qm/test/windowrows.h"
#include "qm/test/xinput.h"
#include "qtframe.h"

using namespace qm;
using namespace qm::frame;
using namespace qm::frame::test;
using namespace qm::ui;
using qm::test::At;
using qm::test::Key;
using qm::test::XInput;

namespace {

class CustodyQtTest : public FormsQtTest {
protected:
    void SetUp() override {
        FormsQtTest::SetUp();
        addLevel("2", {"PWL:EQUIPMENTASSIGNMENT", "PWL:CAPEXBUDGET", "PWL:ASSETTRANSFER"});
        addAccount("keeper", "2", "Secret2");
    }
};

// A window of the run by its title, its entry on the screen and enabled.
QLineEdit* lineIn(QtBackend& be, std::string_view title, const char* id) {
    Window* w = openWindow(title);
    auto* e = w ? qobject_cast<QLineEdit*>(be.widget(*w, id)) : nullptr;
    return onScreen(e) && e->isEnabled() ? e : nullptr;
}

// The tab bar of a window's sheet of tabs, on the screen; null while there is none.
QTabBar* tabsOf(QtBackend& be, std::string_view title) {
    Window* w = openWindow(title);
    auto* sheet = w ? qobject_cast<QTabWidget*>(be.widget(*w, "?CURRENTTAB")) : nullptr;
    return sheet && onScreen(sheet) ? sheet->tabBar() : nullptr;
}

std::string labelText(QtBackend& be, std::string_view title, const char* id) {
    Window* w = openWindow(title);
    auto* l = w ? qobject_cast<QLabel*>(be.widget(*w, id)) : nullptr;
    return l ? l->text().trimmed().toStdString() : std::string("(none)");
}

// A field of a form typed by the clerk: a click into its entry and the text,
// or a click on a radio button (no text).
struct Typed {
    const char* id;
    const char* text;
};

// The record stored last in a table, each typed field against it through
// the picture of the entry that showed it.
void expectStoredAsTyped(const char* table, const std::vector<Control>& controls, const std::vector<Typed>& typed) {
    Direct d(table);
    const std::vector<db::Record> all = d.all();
    ASSERT_FALSE(all.empty()) << "nothing stored in " << table;
    const db::Record& r = all.back();
    for (const Typed& t : typed) {
        if (!*t.text) continue;
        const Control* c = nullptr;
        for (const Control& k : controls)
            if (k.id == t.id) c = &k;
        ASSERT_NE(c, nullptr) << t.id;
        EXPECT_EQ(storedAs(r, *c), typedAs(*c, t.text)) << table << " " << t.id;
    }
}

}  // namespace

// A new assignment whose custodian is added from the form's look-up: every
// field of both forms is stored as typed. The date returned typed after the
// asset number was left stays (the asset number's check, run again by
// Exit, clears it only in the record, not on the screen the pass takes it
// from). The custodian browse's Select button reads "Select".
TEST_F(CustodyQtTest, EveryFieldTypedOnTheCustodyFormsIsStoredAsTyped) {
    const char* kBrowse = "Browse Equipment On Assignment";
    const char* kForm = "Record will be Added";
    const char* kCustodians = "Browse Custodian";
    const char* kCustodian = "Update Custodian";
    const std::vector<Typed> custodian = {
        {"?CUS:CUSTODIANID", "E9"},        {"?CUS:NAME", "Maintenance Team"},
        {"?CUS:DESIGNATION", "Facilities"}, {"?CUS:COMPANY", "Tarnwick Holdings"},
        {"?CUS:ADDR1", "1 High Street"},    {"?CUS:ADDR2", "Floor 2"},
        {"?CUS:ADDR3", "Westgate"},         {"?CUS:ADDR4", "Leeds"},
        {"?CUS:TEL", "0113 496 0000"},      {"?CUS:HDPHONE", "07700 900123"},
        {"?CUS:FAX", "0113 496 0001"},      {"?CUS:TYPE:2", ""},
        {"?CUS:EMAIL", "team@example.org"}};
    const std::vector<Typed> assignment = {{"?ASM:ASSETNO", "PC-2"},
                                           {"?ASM:STARTDATE", "01/12/2026"},
                                           {"?ASM:ENDDATE", "15/12/2026"},
                                           {"?ASM:REMARKS", "Loaned for the audit"}};
    QtBackend be;
    QtFrameServices services(be);
    std::unique_ptr<XInput> xp;
    Window* frame = nullptr;
    auto settled = [&] { return xp && xp->settled(); };
    auto fill = [&](const char* title, const std::vector<Typed>& fields) {
        for (const Typed& t : fields) {
            QWidget* w = be.widget(*openWindow(title), t.id);
            ASSERT_NE(w, nullptr) << t.id;
            xp->click(w, At::Middle);
            if (*t.text) xp->type(t.text, pace());
        }
    };
    auto custodianControls = std::make_shared<std::vector<Control>>();
    auto assignmentControls = std::make_shared<std::vector<Control>>();
    std::vector<Step> steps = logOn(be, "keeper", "Secret2", frame);
    steps.insert(steps.end(), {
        {"the splash window closes", [] { return openWindow(kSplashTitle) == nullptr; },
         [&] {
             xp = std::make_unique<XInput>(&be);
             findAction(be.frame()->menuBar(), "&Equipment Assignment")->trigger();
         }},
        {"the browse", [&] { return settled() && readyControl(be, kBrowse, "?INSERT:3"); },
         [&] { xp->click(readyControl(be, kBrowse, "?INSERT:3"), At::Middle); }},
        {"the new assignment", [&] { return settled() && lineIn(be, kForm, "?ASM:CUSTODIANID"); },
         [&] {
             xp->click(lineIn(be, kForm, "?ASM:CUSTODIANID"), At::Middle);
             xp->type("E9", pace());
             xp->key(Key::Tab);
         }},
        {"the custodian look-up", [&] { return settled() && readyControl(be, kCustodians, "?INSERT:3"); },
         [&] {
             auto* select = qobject_cast<QAbstractButton*>(be.widget(*openWindow(kCustodians), "?SELECT:2"));
             ASSERT_NE(select, nullptr);
             EXPECT_EQ(select->text().toStdString(), "Select");
             xp->click(readyControl(be, kCustodians, "?INSERT:3"), At::Middle);
         }},
        {"the new custodian", [&] { return settled() && lineIn(be, kCustodian, "?CUS:CUSTODIANID"); },
         // Typed at once, the type's radio clicked between the numbers and
         // the e-mail address, as a clerk goes through the form.
         [&] { fill(kCustodian, custodian); }},
        {"the custodian typed", [&] { return settled(); },
         [&] {
             *custodianControls = openWindow(kCustodian)->controls();
             EXPECT_EQ(labelText(be, kCustodian, "?CUS:ABBREV"), "Maint");
             xp->click(readyControl(be, kCustodian, "?OK"), At::Middle);
         }},
        {"the custodian stored", [&] { return settled() && !openWindow(kCustodian) && readyControl(be, kCustodians, "?SELECT:2"); },
         [&] { xp->click(readyControl(be, kCustodians, "?SELECT:2"), At::Middle); }},
        {"back in the assignment", [&] { return settled() && !openWindow(kCustodians) && lineIn(be, kForm, "?ASM:ASSETNO"); },
         [&] {
             EXPECT_EQ(lineIn(be, kForm, "?ASM:CUSTODIANID")->text().toStdString(), "E9");
             EXPECT_EQ(labelText(be, kForm, "?ASM:CUSTODIANID:DESC"), "Maintenance Team");
             fill(kForm, assignment);
         }},
        {"the assignment typed", [&] { return settled(); },
         [&] {
             Window* w = openWindow(kForm);
             *assignmentControls = w->controls();
             shot("assignment", "QM_CUSTODY_SHOTS");
             // The asset's description stands below its entry, at its left.
             const qm::test::Drawn d(be, *w);
             EXPECT_EQ(labelText(be, kForm, "?ASS:DESCRIPTION"), "Laptop");
             EXPECT_GT(d.geometry("?ASS:DESCRIPTION").y, d.geometry("?ASM:ASSETNO").y);
             EXPECT_EQ(d.geometry("?ASS:DESCRIPTION").x, d.geometry("?ASM:ASSETNO").x);
             xp->click(readyControl(be, kForm, "?CANCEL"), At::Middle);
         }},
        {"the assignment stored", [&] { return settled() && !openWindow(kForm) && readyControl(be, kBrowse, "?CLOSE"); },
         [&] { xp->click(readyControl(be, kBrowse, "?CLOSE"), At::Middle); }},
        {"the frame alone", [&] { return settled() && !openWindow(kBrowse); },
         [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }},
    });
    sayWhatTheScreenShowsWhenStuck(be, steps, [&] { return xp ? xp->waitingFor() : std::string(); });
    runThrough(be, std::move(steps));
    expectStoredAsTyped("Custody", *custodianControls, custodian);
    expectStoredAsTyped("Assignm", *assignmentControls, assignment);
    using qm::test::Lines;
    EXPECT_EQ(qm::test::stored("Custody", {"CUS:CUSTODIANID", "CUS:ABBREV", "CUS:Type"}), (Lines{"E9|Maint|O"}));
    EXPECT_EQ(qm::test::stored("Assignm", {"ASM:CustodianID", "ASM:Name", "ASM:ABBREV", "ASM:Type", "ASM:Category"}),
              (Lines{"E9|Maintenance Team|Maint|IT|COMP"}));
}

// The totals under the budget list follow the table as stored: after
// another station has changed a category, a click on another tab shows its
// figure in the list and in the totals, read with the wait cursor showing;
// a row stored by Down moves the totals at once, while the next row is
// being edited.
TEST_F(CustodyQtTest, TheBudgetTotalsFollowTheTableOnATabClickAndAfterARowStoredByDown) {
    add("Category", {{"CAT:Code", "DESK"}, {"CAT:Description", "Desks"}, {"CAT:BUDGETBF", "1500"}});
    const char* kBudget = "Browse/Edit Capital Expenditure Budget";
    QtBackend be;
    QtFrameServices services(be);
    std::unique_ptr<XInput> xp;
    Window* frame = nullptr;
    int busy = 0;
    qm::dialogs::setWaitCursorHook([&busy](bool on) { busy += on ? 1 : 0; });
    auto settled = [&] { return xp && xp->settled(); };
    auto totals = [&] {
        return labelText(be, kBudget, "?TOTBUDETBF") + " " + labelText(be, kBudget, "?TOTALCURRBUDGET") + " " +
               labelText(be, kBudget, "?GRANDTOTBUDGET");
    };
    auto tabBar = [&] { return tabsOf(be, kBudget); };
    std::vector<Step> steps = logOn(be, "keeper", "Secret2", frame);
    steps.insert(steps.end(), {
        {"the splash window closes", [] { return openWindow(kSplashTitle) == nullptr; },
         [&] {
             xp = std::make_unique<XInput>(&be);
             findAction(be.frame()->menuBar(), "&Capital Expenditures Budget")->trigger();
         }},
        {"the budget list", [&] { return settled() && tabBar() && readyControl(be, kBudget, "?CHANGE:3"); },
         [&] {
             EXPECT_EQ(totals(), "1,500.00 0.00 1,500.00");
             // Another station sets the desks' budget brought forward.
             Direct cat("Category");
             cat.rec()["CAT:Code"] = "DESK";
             ASSERT_TRUE(cat.t.get("CAT:CodeKey").ok());
             cat.rec()["CAT:BUDGETBF"] = Decimal::parse("3000");
             ASSERT_TRUE(cat.t.put().ok());
             busy = 0;
             QTabBar* bar = tabBar();
             xp->clickAt(bar, bar->tabRect(1).center());
         }},
        {"the tab clicked", [&] { return settled() && totals() != "1,500.00 0.00 1,500.00"; },
         [&] {
             EXPECT_EQ(totals(), "3,000.00 0.00 3,000.00");
             EXPECT_GT(busy, 0) << "no wait cursor while the totals were read";
             // The first row by code is COMP: its figure edited, then Down.
             xp->click(readyControl(be, kBudget, "?CHANGE:3"), At::Middle);
         }},
        {"the first row edited", [&] { return settled() && lineIn(be, kBudget, "?EDIT:1"); },
         [&] {
             xp->key(Key::End);
             for (int i = 0; i < 12; ++i) xp->key(Key::BackSpace);
             xp->type("250", pace());
             xp->key(Key::Down);
         }},
        {"the next row edited", [&] { return settled() && lineIn(be, kBudget, "?EDIT:1"); },
         [&] {
             EXPECT_EQ(totals(), "3,250.00 0.00 3,250.00") << "the totals after the row stored by Down";
             shot("budget", "QM_CUSTODY_SHOTS");
             xp->key(Key::Escape);
         }},
        {"the editing ended", [&] { return settled() && !lineIn(be, kBudget, "?EDIT:1"); },
         [&] {
             EXPECT_EQ(totals(), "3,250.00 0.00 3,250.00");
             xp->click(readyControl(be, kBudget, "?CLOSE"), At::Middle);
         }},
        {"the frame alone", [&] { return settled() && !openWindow(kBudget); },
         [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }},
    });
    sayWhatTheScreenShowsWhenStuck(be, steps, [&] { return xp ? xp->waitingFor() : std::string(); });
    runThrough(be, std::move(steps));
    qm::dialogs::setWaitCursorHook({});
    using qm::test::Lines;
    EXPECT_EQ(qm::test::stored("Category", {"CAT:Code", "CAT:BUDGETBF"}), (Lines{"COMP|250.00", "DESK|3000.00"}));
}

// Each tab of the unit-transfer browse shows the highlighted transfer's key
// field in an entry, whole: the old and the new asset number, and the date
// in the company's date picture (dd/mm/yyyy here).
TEST_F(CustodyQtTest, EachTabOfTheUnitTransferBrowseShowsItsKeyFieldInAnEntry) {
    add("Transfer", {{"TRA:OldAssetNo", "PC-1"}, {"TRA:NewAssetNo", "PC-1A"},
                     {"TRA:Date", std::to_string(dayNumber(2026, 8, 1))}, {"TRA:Unit", "1"}});
    const char* kBrowse = "Browse Asset Transfer Records";
    const char* shows[] = {"PC-1", "PC-1A", "01/08/2026"};
    QtBackend be;
    QtFrameServices services(be);
    std::unique_ptr<XInput> xp;
    Window* frame = nullptr;
    auto settled = [&] { return xp && xp->settled(); };
    auto tabBar = [&] { return tabsOf(be, kBrowse); };
    std::vector<Step> steps = logOn(be, "keeper", "Secret2", frame);
    steps.push_back({"the splash window closes", [] { return openWindow(kSplashTitle) == nullptr; }, [&] {
                         xp = std::make_unique<XInput>(&be);
                         QAction* transfer = findAction(be.frame()->menuBar(), "&Transfer");
                         ASSERT_NE(transfer, nullptr);
                         for (QAction* a : transfer->menu()->actions())
                             if (a->text() == "&Asset Units") a->trigger();
                     }});
    for (int tab = 0; tab < 3; ++tab) {
        const std::string id = "?LOCATOR:" + std::to_string(tab + 1);
        steps.push_back({"tab " + std::to_string(tab + 1), [&] { return settled() && tabBar(); },
                         [&, tab] { xp->clickAt(tabBar(), tabBar()->tabRect(tab).center()); }});
        steps.push_back({"the entry of tab " + std::to_string(tab + 1),
                         [&, id] { return settled() && lineIn(be, kBrowse, id.c_str()); },
                         [&, id, tab] {
                             EXPECT_EQ(lineIn(be, kBrowse, id.c_str())->text().toStdString(), shows[tab]);
                             shot(("transfer-" + std::to_string(tab + 1)).c_str(), "QM_CUSTODY_SHOTS");
                             const qm::test::Drawn d(be, *openWindow(kBrowse));
                             EXPECT_TRUE(d.entryText(id).whole()) << id;
                             EXPECT_TRUE(d.caption(id + ":PROMPT").whole()) << id;
                         }});
    }
    steps.push_back({"the browse closes", [&] { return settled() && readyControl(be, kBrowse, "?CLOSE"); },
                     [&] { xp->click(readyControl(be, kBrowse, "?CLOSE"), At::Middle); }});
    steps.push_back({"the frame alone", [&] { return settled() && !openWindow(kBrowse); },
                     [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }});
    sayWhatTheScreenShowsWhenStuck(be, steps, [&] { return xp ? xp->waitingFor() : std::string(); });
    runThrough(be, std::move(steps));
}
