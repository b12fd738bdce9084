// The currency browse of the selection window as a user drives it: browsing
// and picking need no logon; adding, changing and deleting ask the user ID
// and password and go on only for a level that may edit foreign currencies;
// a rate of zero is stored like any other.
#include "framefixture.h"
#include "qm/codetables/codetables.h"
#include "qm/depnschedule/schedule.h"
#include "qm/dict/handdown.h"
#include "qm/frame/messages.h"
#include "qm/ui/headless.h"

namespace qm::depnschedule::test {
namespace {

using namespace qm::ui;
using namespace qm::frame::test;

const char* kConfirmed = "Password confirmed, press OK to proceed";

class CurrencyTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        addLevel("1", {"PWL:EDITFOREIGNCURRENCY"});
        addLevel("2", {});
        addAccount("admin", "1", "Secret1");
        addAccount("clerk", "2", "Secret2");
        Direct("Activity");
        Direct("HistAct");
        Direct frx("Forex");
        for (auto [code, rate, home] : {std::tuple{"GBP", "1", "Y"}, std::tuple{"USD", "0.8", "N"}}) {
            frx.rec().clear();
            frx.rec()["FRX:CODE"] = code;
            frx.rec()["FRX:DESC"] = code;
            frx.rec()["FRX:RATE"] = Decimal::parse(rate);
            frx.rec()["FRX:HOME"] = home;
            ASSERT_TRUE(frx.t.add().ok());
        }
        dict::setProgram(dict::Program::Corvelle);
        dict::handDownToRuntime();
        installCurrencyMaintenance();
    }
    void TearDown() override {
        codetables::checkEachUpdate({});
        codetables::currencyExitCancels(false);
        setThreadHooks({}, {});
        dict::setProgram(dict::Program::Tarnwick);
        FrameTest::TearDown();
    }
    static Script& logOn(Script& s, const char* user, const char* password) {
        return s.window("Verifying Password")
            .type("?USERID", user)
            .type("?PWORD1", password)
            .press("?OKBUTTON")
            .message("", kConfirmed, Button::Ok);
    }
    static std::vector<std::string> stored() {
        std::vector<std::string> out;
        for (const db::Record& r : Direct("Forex").all())
            out.push_back(std::string(r.text(r.field("FRX:CODE"))) + " " + r.dec(r.field("FRX:RATE")).toString(10));
        return out;
    }
    // The browse opened as the window's currency lookup opens it.
    static void lookup() {
        WindowRequest() = Request::Select;
        ViewForex();
    }
};

TEST_F(CurrencyTest, PickingNeedsNoLogonAndEachChangeAsksWhoIsActing) {
    const auto before = stored();
    struct Case {
        const char* name;
        std::function<void(Script&)> act;
        bool changed;
    } cases[] = {
        {"a pick asks nothing", [](Script& s) { s.choose("?BROWSE:1", 2).press("?SELECT:2").closed(); }, false},
        // A logon that ends without a success refuses the change and
        // corvelle goes on: nothing about a disabled program or a shutdown.
        {"add, logon left by Exit",
         [](Script& s) {
             s.press("?INSERT:3")
                 .window("Verifying Password")
                 .press("?CANCELBUTTON")
                 .message("Foreign Currencies", "No user ID and password were confirmed: the foreign currencies were not changed.", Button::Ok)
                 .press("?CLOSE")
                 .closed();
         },
         false},
        {"change, logon window closed",
         [](Script& s) {
             s.choose("?BROWSE:1", 2)
                 .press("?CHANGE:3")
                 .window("Verifying Password")
                 .close()
                 .message("Foreign Currencies", "No user ID and password were confirmed: the foreign currencies were not changed.", Button::Ok)
                 .press("?CLOSE")
                 .closed();
         },
         false},
        {"delete, the password wrong three times",
         [](Script& s) {
             s.choose("?BROWSE:1", 2).press("?DELETE:3").window("Verifying Password").type("?USERID", "admin");
             for (int attempt = 1; attempt <= 2; ++attempt)
                 s.type("?PWORD1", "wrong")
                     .press("?OKBUTTON")
                     .message("", "     Incorrect User ID or password, try again!", Button::Ok);
             s.type("?PWORD1", "wrong")
                 .press("?OKBUTTON")
                 .message("Foreign Currencies", "No user ID and password were confirmed: the foreign currencies were not changed.", Button::Ok)
                 .press("?CLOSE")
                 .closed();
         },
         false},
        {"add by a level without the right",
         [](Script& s) {
             s.press("?INSERT:3");
             logOn(s, "clerk", "Secret2")
                 .message("Foreign Currencies", "You have no right to add, change or delete foreign currencies.", Button::Ok)
                 .press("?CLOSE")
                 .closed();
         },
         false},
        {"change by a level without the right",
         [](Script& s) {
             s.choose("?BROWSE:1", 2).press("?CHANGE:3");
             logOn(s, "clerk", "Secret2")
                 .message("Foreign Currencies", "You have no right to add, change or delete foreign currencies.", Button::Ok)
                 .press("?CLOSE")
                 .closed();
         },
         false},
        {"delete by a level without the right",
         [](Script& s) {
             s.choose("?BROWSE:1", 2).press("?DELETE:3");
             logOn(s, "clerk", "Secret2")
                 .message("Foreign Currencies", "You have no right to add, change or delete foreign currencies.", Button::Ok)
                 .press("?CLOSE")
                 .closed();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Script s;
        s.window("Browse Foreign Currencies");
        c.act(s);
        EXPECT_EQ(runScript(s, lookup), "");
        EXPECT_EQ(stored(), before);
    }
}

// A rate of 0 is saved as entered; the print buttons refuse it later.
TEST_F(CurrencyTest, ARightfulUserAddsChangesAndDeletesAndARateOfZeroIsAccepted) {
    Script s;
    s.window("Browse Foreign Currencies").press("?INSERT:3");
    logOn(s, "admin", "Secret1")
        .window("Update Foreign Currencies")
        .type("?FRX:CODE", "EUR")
        .type("?FRX:DESC", "Euro")
        .type("?FRX:RATE", "0")
        .press("?OK")
        .closed()
        .choose("?BROWSE:1", 3)  // EUR, GBP, USD
        .press("?DELETE:3");
    logOn(s, "admin", "Secret1")
        .message("Confirm Delete", "Are you sure you want to delete the highlighted record?", Button::Yes)
        .press("?CLOSE")
        .closed();
    EXPECT_EQ(runScript(s, lookup), "");
    EXPECT_EQ(stored(), (std::vector<std::string>{"GBP 1.0000000000", "EUR 0.0000000000"}));
}

// corvelle's currency form: Exit closes it cancelled and writes nothing,
// without asking to save, a new currency or a changed one.
TEST_F(CurrencyTest, ExitLeavesTheFormWithoutAskingAndWritesNothing) {
    const auto before = stored();
    Script s;
    s.window("Browse Foreign Currencies").press("?INSERT:3");
    logOn(s, "admin", "Secret1")
        .window("Update Foreign Currencies")
        .type("?FRX:CODE", "EUR")
        .type("?FRX:RATE", "1.16")
        .press("?CANCEL")
        .closed()
        .choose("?BROWSE:1", 2)
        .press("?CHANGE:3");
    logOn(s, "admin", "Secret1")
        .window("Update Foreign Currencies")
        .check([](Window& w) { EXPECT_EQ(w.text("?FRX:CODE"), "USD"); })
        .type("?FRX:RATE", "0.9")
        .press("?CANCEL")
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_EQ(runScript(s, lookup), "");
    EXPECT_EQ(stored(), before);
}

// corvelle's form keeps one home currency: a currency added as home while
// GBP is home is refused with the message, once for every stored home
// currency, the form keeping what was entered; unmarked it is stored. A
// stored currency's home flag cannot be changed here. The mode caption is
// centred.
TEST_F(CurrencyTest, AddingASecondHomeCurrencyIsRefusedOnceForEveryStoredHome) {
    const std::string oneHome = "Only one currency can be designated as home currency.  Please ensure strict compliance. ";
    for (int homes : {1, 2}) {
        SCOPED_TRACE(homes);
        if (homes == 2) {
            Direct frx("Forex");
            ASSERT_TRUE(frx.t.setPhysical());
            while (frx.t.next())
                if (std::string(frx.rec().text(frx.rec().field("FRX:CODE"))) == "USD") {
                    frx.rec()["FRX:HOME"] = "Y";
                    ASSERT_TRUE(frx.t.put().ok());
                }
        }
        Script s;
        s.window("Browse Foreign Currencies").press("?INSERT:3");
        logOn(s, "admin", "Secret1")
            .window("Update Foreign Currencies")
            .check([](Window& w) {
                EXPECT_EQ(w.text("?ACTIONMESSAGE"), "Record will be Added");
                EXPECT_TRUE(w.control("?ACTIONMESSAGE").centred);
            })
            .type("?FRX:CODE", "EUR")
            .type("?FRX:DESC", "Euro")
            .type("?FRX:RATE", "1.16")
            .press("?FRX:HOME")
            .press("?OK");
        for (int i = 0; i < homes; ++i) s.message("", oneHome, Button::Ok);
        s.check([](Window& w) {
             EXPECT_EQ(w.text("?FRX:CODE"), "EUR");
             EXPECT_EQ(w.text("?FRX:DESC"), "Euro");
             EXPECT_TRUE(w.control("?FRX:HOME").on);
             EXPECT_EQ(w.focus(), "?OK");
         })
            .check([](Window&) { EXPECT_EQ(stored().size(), 2u) << "nothing stored"; })
            .press("?FRX:HOME")
            .press("?OK")
            .closed()
            // A change leaves the home flag as stored.
            .choose("?BROWSE:1", 1)
            .press("?CHANGE:3");
        logOn(s, "admin", "Secret1")
            .window("Update Foreign Currencies")
            .check([](Window& w) {
                EXPECT_EQ(w.text("?FRX:CODE"), "EUR");
                EXPECT_FALSE(w.enabledNow("?FRX:HOME"));
            })
            .press("?CANCEL")
            .closed()
            .press("?CLOSE")
            .closed();
        EXPECT_EQ(runScript(s, lookup), "");
        std::vector<std::string> homeFlags;
        for (const db::Record& r : Direct("Forex").all())
            homeFlags.push_back(std::string(r.text(r.field("FRX:CODE"))) + std::string(r.text(r.field("FRX:HOME"))));
        EXPECT_EQ(homeFlags, (std::vector<std::string>{"GBPY", homes == 2 ? "USDY" : "USDN", "EURN"}));
        // Start the next round without the euro.
        Direct frx("Forex");
        ASSERT_TRUE(frx.t.setPhysical());
        while (frx.t.next())
            if (std::string(frx.rec().text(frx.rec().field("FRX:CODE"))) == "EUR") {
                ASSERT_TRUE(frx.t.erase().ok());
            }
    }
}

// The form opened from the selection window shows the home currency after
// the rate: the selection window takes it when it opens.
TEST_F(CurrencyTest, TheFormShowsTheHomeCurrencyAfterTheRate) {
    for (const char* label : {"Asset", "Branch", "Category", "CostCtr", "Location", "Period", "TaxCat", "Type"})
        Direct{label};
    frame::globals().GLO_HOMECURRENCY.clear();
    Script s;
    s.window("Print Depreciatin Schedule").press("?LOOKUPFOREX").window("Browse Foreign Currencies").press("?INSERT:3");
    logOn(s, "admin", "Secret1")
        .window("Update Foreign Currencies")
        .check([](Window& w) { EXPECT_EQ(w.text("?GLO:HOMECURRENCY"), "GBP"); })
        .press("?CANCEL")
        .closed()
        .press("?CLOSE")
        .closed()
        .press("?EXIT")
        .closed();
    EXPECT_EQ(runScript(s, Main), "");
}

}  // namespace
}  // namespace qm::depnschedule::test
