// A code or title typed on a list whose tab has an entry locator, as a
// clerk types it, through the X server: the first character moves the
// focus into the locator entry and stands there with the caret after it, so
// that the rest goes on after it; Tab then moves the list to the first row at
// or after the whole text, letter case ignored.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenuBar>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "formsqt.h"
#include "framefixture.h"
#include "qm/test/xinput.h"
#include "qtframe.h"
#include "qtsteps.h"

using namespace qm;
using namespace qm::frame;
using namespace qm::frame::test;
using namespace qm::ui;
using qm::test::Key;
using qm::test::XInput;

namespace {

struct LocatorCase {
    const char* name;
    const char* menu;     // the frame's menu command
    const char* chooser;  // the window the command opens first, and its button ("": none)
    const char* button;
    const char* browse;
    const char* locator;  // the entry locator of the tab the list opens on
    const char* typed;    // typed on the list, then Tab
    const char* shows;    // the locator entry after Tab
    const char* lands;    // the highlighted row's first cell
};
void PrintTo(const LocatorCase& c, std::ostream* os) { *os << c.name; }

const LocatorCase kLocators[] = {
    {"vendor", "&Vendor", "", "", "Browse Vendor", "?VEN:VENDNO", "v1003", "v1003", "V1003"},
    {"softwaretitle", "&Software", "View Software Records", "?BUTTON3", "Browse Software By Software Title", "?CODE",
     "mic", "mic", "Microsoft Office"},
    {"softwaretitlewithshift", "&Software", "View Software Records", "?BUTTON3",
     "Browse Software By Software Title", "?CODE", "Zip", "Zip", "Zip Tools"},
};

class LocatorQtTest : public FormsQtTest, public ::testing::WithParamInterface<LocatorCase> {
protected:
    void SetUp() override {
        FormsQtTest::SetUp();
        addLevel("2", {"PWL:EDITVENDOR", "PWL:SOFTWAREINQUIRY"});
        addAccount("buyer", "2", "Secret2");
        // Rows that a text cut to its last characters ("1003", "ic") or
        // to its first ("V") would land on instead.
        for (const char* no : {"V1001", "V1002", "V1003", "V1004"})
            add("Vendor", {{"VEN:VendNo", no}, {"VEN:Name", std::string("Vendor ") + no}});
        int recNo = 0;
        for (const char* title : {"Accounts Plus", "Icon Studio", "Mail Client", "Microsoft Office", "Zip Tools"})
            add("Software", {{"SOF:RecNo", std::to_string(++recNo)}, {"SOF:Title", title}});
    }
};

TEST_P(LocatorQtTest, WhatIsTypedOnTheListStandsWholeInItsLocatorAndTabMovesTheListThere) {
    const LocatorCase& c = GetParam();
    QtBackend be;
    QtFrameServices services(be);
    std::unique_ptr<XInput> xp;
    Window* frame = nullptr;
    auto settled = [&] { return xp && xp->settled(); };
    auto list = [&] { return readyControl(be, c.browse, "?BROWSE:1"); };

    std::vector<Step> steps = logOn(be, "buyer", "Secret2", frame);
    steps.push_back({"the splash window closes", [] { return openWindow(kSplashTitle) == nullptr; },
                     [&] {
                         xp = std::make_unique<XInput>(&be);
                         findAction(be.frame()->menuBar(), c.menu)->trigger();
                     }});
    if (*c.chooser)
        steps.push_back({"the chooser", [&] { return settled() && readyControl(be, c.chooser, c.button); },
                         [&] { clickControl(be, c.chooser, c.button); }});
    steps.push_back({"the list with the focus",
                     [&] { return settled() && list() && openWindow(c.browse)->focus() == "?BROWSE:1"; },
                     [&] {
                         xp->type(c.typed, pace());
                         xp->key(Key::Tab);
                     }});
    steps.push_back({"the list moved", [&] { return settled() && openWindow(c.browse)->focus() == "?BROWSE:1"; },
                     [&] {
                         Window* w = openWindow(c.browse);
                         auto* entry = qobject_cast<QLineEdit*>(be.widget(*w, c.locator));
                         ASSERT_NE(entry, nullptr);
                         EXPECT_EQ(entry->text().trimmed().toStdString(), c.shows);
                         const Control& l = w->control("?BROWSE:1");
                         ASSERT_GE(l.choice, 1);
                         EXPECT_EQ(l.rows.at(std::size_t(l.choice - 1)).cells.at(0), c.lands);
                         be.windowWidget(*w)->close();
                     }});
    if (*c.chooser)
        steps.push_back({"back at the chooser", [&] { return settled() && !openWindow(c.browse) && openWindow(c.chooser); },
                         [&] { be.windowWidget(*openWindow(c.chooser))->close(); }});
    steps.push_back({"the frame alone", [&] { return settled() && !openWindow(c.browse) && !(*c.chooser && openWindow(c.chooser)); },
                     [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }});
    sayWhatTheScreenShowsWhenStuck(be, steps, [&] { return xp ? xp->waitingFor() : std::string(); });
    runThrough(be, std::move(steps));
}

INSTANTIATE_TEST_SUITE_P(Locators, LocatorQtTest, ::testing::ValuesIn(kLocators), formCaseName<LocatorCase>);

}  // namespace
