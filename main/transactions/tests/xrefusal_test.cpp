// A value refused, and the keys after it typed on at once, through the X
// server (qm/test/xinput.h), in the forms whose entries take defaults as
// they are reached or check what is accepted: the refusal's Tab, the Return
// that answers its message, the value typed again and the Tab after it go
// out together, at the pace the test is run with, before the message has
// shown. The entry after the refused one is reached only once the refused
// entry has taken a value; its default comes from that value, and an entry
// never reached keeps what it held. The stored record is read back from its
// table.
//
// QM_XMATRIX_PACE (milliseconds a key, default 5) sets the pace.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "formsqt.h"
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

// What the clerk does, one step at a time.
enum class Do {
    Tab,     // Tab until the entry has the focus
    BackTab, // Shift+Tab until it has
    Click,   // a click into the entry (on its tab of the sheet first), at `at`
    Type,    // the text typed at the focus
    Leave,   // Tab
    // The text typed into the entry with the focus and, at once, Tab, the
    // Return that answers the refusal, the value `then` and, when `tab`, Tab.
    Refuse,
};
struct Act {
    Do what;
    const char* id = "";  // Tab, BackTab, Click
    const char* text = "";  // Type, Refuse
    const char* then = "";  // Refuse
    bool tab = true;        // Refuse: Tab after the value typed again
    At at = At::Middle;     // Click
};

struct Record {
    std::string what;
    std::vector<Act> acts;
    std::string message;  // the refusal's
    // What the record stores (the entry's identifier without its "?": its
    // field), as the entry's picture shows it.
    std::vector<std::pair<const char*, const char*>> stored;
};

struct RefusalForm {
    const char* name;
    const char* menu;
    const char* browse;
    const char* table;
    std::vector<Record> records;
};

// A new asset's compulsory fields, reached by Tab from the asset number.
std::vector<Act> newAsset(const char* number, std::vector<Act> then) {
    std::vector<Act> acts = {{Do::Type, "", number},           {Do::Tab, "?ASS:Description"}, {Do::Type, "", "Oak desk"},
                             {Do::Tab, "?ASS:Type"},           {Do::Type, "", "IT"},          {Do::Tab, "?ASS:Category"},
                             {Do::Type, "", "COMP"},           {Do::Tab, "?ASS:AcqMtd"},      {Do::Type, "", "P"},
                             {Do::Tab, "?ASS:PurDate"},        {Do::Type, "", "15/03/2026"},  {Do::Tab, "?ASS:Quantity"},
                             {Do::Type, "", "1"}};
    acts.insert(acts.end(), then.begin(), then.end());
    return acts;
}

// The refusal of "1.1.1" in a number entry of that name.
std::string pointOutOfPlace(const char* name) {
    return std::string(name) +
           ": The number \"1.1.1\" has a \".\" out of place: only one \".\" fits, between the whole number and its decimals";
}

const std::vector<RefusalForm> kRefusalForms = {
    {"asset",
     "&Update Asset",
     "Browse Asset Records",
     "Asset",
     {{"the exchange rate refused: the purchase price from the rate typed again",
       newAsset("N-1", {{Do::Tab, "?ASS:PurPriceOC"}, {Do::Type, "", "3000"}, {Do::Leave},
                        {Do::Refuse, "", "1.1.1", "1.2"}}),
       pointOutOfPlace("Exchange Rate"),
       {{"ASS:AssetNo", "N-1"}, {"ASS:EXRATE", "1.2000000000"}, {"ASS:PurPrice", "3,600.00"}}},
      // The price left by a click, so that the tax value was not reached.
      {"the purchase price refused: the tax and insured values from the price typed again",
       newAsset("N-2", {{Do::Tab, "?ASS:PurPrice"}, {Do::Type, "", "1200"}, {Do::Click, "?ASS:Quantity"},
                        {Do::Tab, "?ASS:PurPrice"}, {Do::Refuse, "", "1.1.1", "1500"}, {Do::Leave}}),
       pointOutOfPlace("Purchase Price"),
       {{"ASS:AssetNo", "N-2"}, {"ASS:PurPrice", "1,500.00"}, {"ASS:TaxValue", "1,500.00"},
        {"ASS:InsValue", "1,500.00"}}},
      // Tab brings the insured value its default, selected; a click at its
      // left puts the caret in front of it, and what is typed there makes no
      // number the entry shows.
      {"the insured value typed in front of its default refused: the value typed again",
       newAsset("N-3", {{Do::Tab, "?ASS:PurPrice"}, {Do::Type, "", "3600"}, {Do::Tab, "?ASS:InsValue"},
                        {.what = Do::Click, .id = "?ASS:InsValue", .at = At::Left},
                        {Do::Refuse, "", "3000", "3000"}}),
       "Insured Value: The number \"30003,600.00\" has a \",\" out of place: \",\" fits only between groups of "
       "three digits left of the point",
       {{"ASS:AssetNo", "N-3"}, {"ASS:PurPrice", "3,600.00"}, {"ASS:TaxValue", "3,600.00"},
        {"ASS:InsValue", "3,000.00"}}}}},
    {"add value",
     "&Add Value",
     "Browse Add Value Records",
     "Value",
     {{"the book value refused: the tax value from the book value typed again",
       {{Do::Type, "", "PC-1"},
        {Do::Leave},
        {Do::Click, "?AVD:BOOKVAL"},
        {Do::Type, "", "500"},
        {Do::Click, "?AVD:ADDVALDATE"},
        {Do::Type, "", "15/07/2026"},
        {Do::Leave},
        {Do::Refuse, "", "1.1.1", "700"}},
       pointOutOfPlace("Book Value"),
       {{"AVD:ASSETNO", "PC-1"}, {"AVD:BOOKVAL", "700.00"}, {"AVD:TAXVALUE", "700.00"}}}}},
    {"vendor",
     "&Vendor",
     "Browse Vendor",
     "Vendor",
     {{"the name refused: the abbreviation typed before stays",
       {{Do::Type, "", "V1"},
        {Do::Leave},
        {Do::Type, "", "Northwind Supplies"},
        {Do::Leave},
        {Do::Type, "", "NWS"},
        {Do::BackTab, "?VEN:NAME"},
        {Do::Refuse, "", "Northwind Supplies and Office Furniture", "Northwind Trading", false}},
       "Name: The text \"Northwind Supplies and Office Furniture\" is too long: at most 35 characters fit",
       {{"VEN:VENDNO", "V1"}, {"VEN:NAME", "Northwind Trading"}, {"VEN:ABBREV", "NWS"}}}}},
};

std::string trimmed(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The messages the program shows, as they show.
struct Shown : QObject {
    std::vector<std::string> texts;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* b = qobject_cast<QMessageBox*>(o)) texts.push_back(b->text().toStdString());
        return QObject::eventFilter(o, e);
    }
};

class XRefusalTest : public FormsQtTest, public ::testing::WithParamInterface<RefusalForm> {
protected:
    void SetUp() override {
        FormsQtTest::SetUp();
        addLevel("2", {"PWL:EDITVENDOR"});
        addAccount("buyer", "2", "Secret2");
    }
};

TEST_P(XRefusalTest, KeysTypedOnBehindARefusalReachNoEntryAfterIt) {
    const RefusalForm& fc = GetParam();
    const bool vendor = std::string(fc.table) == "Vendor";
    QtBackend be;
    QtFrameServices services(be);
    std::unique_ptr<XInput> xp;
    Window* frame = nullptr;
    Shown shown;
    qApp->installEventFilter(&shown);
    const auto perKey = pace();
    auto line = [&](const char* id) -> QLineEdit* {
        Window* w = theForm();
        auto* e = w ? qobject_cast<QLineEdit*>(be.widget(*w, id)) : nullptr;
        return onScreen(e) && e->isEnabled() ? e : nullptr;
    };
    auto settled = [&] { return xp && xp->settled(); };

    std::vector<Step> steps = vendor ? logOn(be, "buyer", "Secret2", frame) : logOn(be, "clerk", "Secret1", frame);
    steps.push_back({"the splash window closes", [] { return openWindow(kSplashTitle) == nullptr; },
                     [&] {
                         xp = std::make_unique<XInput>(&be);
                         findAction(be.frame()->menuBar(), fc.menu)->trigger();
                     }});
    for (const Record& r : fc.records) {
        steps.push_back({"the browse for " + r.what,
                         [&] { return !theForm() && readyControl(be, fc.browse, "?INSERT:3") && settled(); },
                         [&] { xp->click(readyControl(be, fc.browse, "?INSERT:3"), At::Middle); }});
        auto controls = std::make_shared<std::vector<Control>>();
        steps.push_back({"the new form for " + r.what,
                         [&] { return theForm() && settled() && !theForm()->focus().empty(); },
                         [&, controls] {
                             for (const Control& c : theForm()->controls()) controls->push_back(c);
                         }});
        for (const Act& a : r.acts) {
            const std::string what = r.what + ": " + a.id + a.text;
            switch (a.what) {
                case Do::Tab:
                case Do::BackTab:
                    steps.push_back(repeatUntil(
                        "towards " + what, [&] { return settled() && theForm(); },
                        [&, a] { return theForm()->focus() == a.id; },
                        [&, a] { xp->key(a.what == Do::Tab ? Key::Tab : Key::BackTab); }));
                    break;
                case Do::Click:
                    steps.push_back({"the tab of " + what, [&] { return settled() && theForm(); },
                                     [&, a] {
                                         const int tab = tabOf(*theForm(), a.id);
                                         if (tab < 0 || line(a.id)) return;
                                         auto* sheet = qobject_cast<QTabWidget*>(be.widget(*theForm(), "?SHEET1"));
                                         xp->clickAt(sheet->tabBar(), sheet->tabBar()->tabRect(tab).center());
                                     }});
                    steps.push_back({"a click into " + what, [&, a] { return settled() && line(a.id); },
                                     [&, a] { xp->clickText(line(a.id), a.at); }});
                    break;
                case Do::Type:
                    steps.push_back({"typing " + what, settled, [&, a, perKey] { xp->type(a.text, perKey); }});
                    break;
                case Do::Leave: steps.push_back({"Tab after " + what, settled, [&] { xp->key(Key::Tab); }}); break;
                case Do::Refuse:
                    steps.push_back({"the refusal of " + what, settled, [&, a, perKey] {
                                         shown.texts.clear();
                                         xp->type(a.text, perKey);
                                         xp->key(Key::Tab);
                                         xp->key(Key::Return);
                                         xp->type(a.then, perKey);
                                         if (a.tab) xp->key(Key::Tab);
                                     }});
                    break;
            }
        }
        steps.push_back({"Save for " + r.what, [&] { return settled() && !visibleBox(); },
                         [&, r] {
                             EXPECT_EQ(shown.texts, std::vector<std::string>{r.message}) << r.what;
                             if (Window* form = theForm())
                                 xp->click(be.widget(*form, "?OK"), At::Middle);
                             else
                                 ADD_FAILURE() << r.what << ": the form closed before its Save";
                         }});
        // A transaction form asks before its Save leaves.
        steps.push_back({"stored or asking, " + r.what,
                         [&] { return settled() && (theForm() == nullptr || visibleBox() != nullptr); },
                         [&] {
                             if (QMessageBox* box = visibleBox()) {
                                 EXPECT_EQ(box->text().toStdString(), "Do you want to save the changes to this record?");
                                 xp->click(box->button(QMessageBox::Yes), At::Middle);
                             }
                         }});
        steps.push_back({"stored: " + r.what, [&] { return settled() && theForm() == nullptr; },
                         [&, r, controls] {
                             auto control = [&](const std::string& field) -> const Control* {
                                 for (const Control& c : *controls)
                                     if (c.id == "?" + field) return &c;
                                 return nullptr;
                             };
                             db::Table t(dict::findTable(fc.table)->def);
                             ASSERT_TRUE(t.open().ok());
                             ASSERT_TRUE(t.setPhysical().ok());
                             const Control* key = control(r.stored.front().first);
                             ASSERT_NE(key, nullptr) << r.stored.front().first;
                             bool found = false;
                             while (t.next()) {
                                 if (trimmed(storedAs(t.rec(), *key)) != r.stored.front().second) continue;
                                 found = true;
                                 for (const auto& [field, want] : r.stored) {
                                     const Control* c = control(field);
                                     ASSERT_NE(c, nullptr) << field;
                                     EXPECT_EQ(trimmed(storedAs(t.rec(), *c)), want) << r.what << ": " << field;
                                 }
                             }
                             EXPECT_TRUE(found) << r.what << ": no record stored";
                         }});
    }
    steps.push_back({"the browse closes", [&] { return settled() && readyControl(be, fc.browse, "?CLOSE"); },
                     [&] { xp->click(readyControl(be, fc.browse, "?CLOSE"), At::Middle); }});
    steps.push_back({"the frame alone", [&] { return settled() && openWindow(fc.browse) == nullptr; },
                     [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }});
    sayWhatTheScreenShowsWhenStuck(be, steps, [&] { return xp ? xp->waitingFor() : std::string(); });
    runThrough(be, std::move(steps));
    qApp->removeEventFilter(&shown);
}

INSTANTIATE_TEST_SUITE_P(Forms, XRefusalTest, ::testing::ValuesIn(kRefusalForms), formCaseName<RefusalForm>);

}  // namespace
