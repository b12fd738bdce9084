// Every spin box of the system's programs, and the query form's value for a
// number and a date item, worked through the X server (qm/test/xinput.h) as
// a clerk works an entry with the same picture: a click into its text at
// its left, middle and right from another field, then what is typed and
// Tab; Tab into it from another field; a text its picture refuses, Tab,
// the message answered, Tab again; text and Tab typed on at once behind a
// click out of it, which a window manager holds back; and the widest text
// its picture gives, drawn whole at the control's size. The query's dates are typed as the
// company's date format shows them (A, month first), and a date typed finds
// the asset the register's browse shows with it.
//
// With QM_SPINS_SHOTS naming a folder, the test saves what the screen shows
// there as each widest text is checked.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QTreeView>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framefixture.h"
#include "qm/backup/backup.h"
#include "qm/common/program.h"
#include "qm/datetime.h"
#include "qm/deferredtax/deferredtax.h"
#include "qm/dep/calendarwindow.h"
#include "qm/dialogs/queryform.h"
#include "qm/reg/windows.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/test/xinput.h"
#include "qm/ui/qt.h"
#include "qm/ui/windowmanager.h"
#include "qtsteps.h"

using namespace qm;
using namespace qm::frame::test;
using namespace qm::ui;
using namespace std::chrono_literals;
using dict::Program;
using qm::test::At;
using qm::test::Key;
using qm::test::Step;
using qm::test::XInput;

namespace {

std::string misplaced(const char* name, const char* shown) {
    return std::string(name) + ": The number \"" + shown +
           "\" has a \",\" out of place: \",\" fits only between groups of three digits left of the point";
}

// Text typed, and what the program holds for it.
struct Typed {
    const char* text;
    const char* taken;
};

// A control a number or a date is typed into, in the window that shows it.
struct Field {
    const char* what;
    Program program;
    const char* name;   // the program's
    const char* id;     // the control
    const char* from;   // the field the clicks and Tab come from
    Key toward;         // the key that goes from there to the control
    std::vector<Typed> clicked;  // after a click at its left, middle, right
    Typed tabbedIn;
    const char* refused;
    std::string title, message;  // of the refusal's box
    Typed then;                   // typed once it is refused
    const char* forFrom;          // typed into the other field behind a click out of it
    std::vector<const char*> widest;
    const char* item = "";  // the query's item, for its value
};

const char* kQueryBrowse = "Browse Asset Records";

std::string rowValue(const Window& form, const char* item) {
    for (const ListRow& r : form.control(dialogs::kQbeList).rows)
        if (!r.cells.empty() && r.cells[0] == item) return r.cells.size() > 2 ? r.cells[2] : std::string();
    return "?";
}

const std::vector<Field> kFields = {
    {"dunmarra's tax rate", Program::Dunmarra, "dunmarra", "?TAXRATE", "?MAINSTARTNO", Key::Tab,
     {{"7", "7.00"}, {"12.5", "12.50"}, {"3", "3.00"}}, {"28", "28.00"}, "2,5", std::string(kEntryRefusedTitle),
     misplaced("Tax Rate", "2,5"), {"9", "9.00"}, "A-JAN", {"999.99", "-99.99"}},
    {"nevadrin's compression level", Program::Nevadrin, "nevadrin", "?COMPRESSIONLEVEL", "?FILENAME", Key::Tab,
     {{"7", "7"}, {"3", "3"}, {"9", "9"}}, {"4", "4"}, "2,5", std::string(kEntryRefusedTitle),
     misplaced("Compression Level", "2,5"), {"6", "6"}, "x.zip", {"999", "-99"}},
    {"the calendar's month", Program::Tarnwick, "tarnwick", "?MONTH", "?YEAR", Key::BackTab,
     {{"7", "7"}, {"3", "3"}, {"11", "11"}}, {"5", "5"}, "2,5", std::string(kEntryRefusedTitle),
     misplaced("Month", "2,5"), {"8", "8"}, "2027", {"99,999", "-9,999"}},
    {"the calendar's year", Program::Tarnwick, "tarnwick", "?YEAR", "?MONTH", Key::Tab,
     {{"2031", "2031"}, {"1999", "1999"}, {"2045", "2045"}}, {"2026", "2026"}, "2,5",
     std::string(kEntryRefusedTitle), misplaced("Year", "2,5"), {"2030", "2030"}, "4", {"99,999", "-9,999"}},
    {"the query's value for a number", Program::Tarnwick, "tarnwick", "?QBE:VALUE", "?QBE:NAME", Key::BackTab,
     {{"7", "7"}, {"21", "21"}, {"350", "350"}}, {"1500", "1,500"}, "2,5", std::string(dialogs::kQueryTitle),
     misplaced("Quantity", "2,5"), {"4", "4"}, "mine", {"9,999", "-999"}, "Quantity"},
    {"the query's value for a date", Program::Tarnwick, "tarnwick", "?QBE:VALUE", "?QBE:NAME", Key::BackTab,
     {{"01/06/2026", "01/06/2026"}, {"12/25/2026", "12/25/2026"}, {"02/14/2026", "02/14/2026"}},
     {"3/7/2026", "03/07/2026"}, "13/01/2026", std::string(dialogs::kQueryTitle),
     "Purchase Date: Invalid date \"13/01/2026\": there is no month 13", {"06/01/2026", "06/01/2026"}, "mine", {"12/28/2026"},
     "Purchase Date"},
};

class SpinsQt : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The company shows its dates month first.
        Direct com("Company");
        ASSERT_TRUE(com.t.setPhysical().ok());
        ASSERT_TRUE(com.t.next().ok());
        com.rec()["COM:DateFormat"] = "A";
        ASSERT_TRUE(com.t.put().ok());
        add("Forex", {{"FRX:CODE", "GBP"}, {"FRX:DESC", "Pound Sterling"}, {"FRX:RATE", "1"}});
        add("Asset", {{"ASS:AssetNo", "A-JAN"}, {"ASS:Description", "Bought in January"},
                      {"ASS:PurDate", std::to_string(dayNumber(2026, 1, 6))}});
        add("Asset", {{"ASS:AssetNo", "A-JUN"}, {"ASS:Description", "Bought in June"},
                      {"ASS:PurDate", std::to_string(dayNumber(2026, 6, 1))}});
        backup::resetGlobals();
        deferredtax::globals() = deferredtax::DeferredTaxGlobals{};
    }
    static void add(const char* label, std::initializer_list<std::pair<const char*, std::string>> fields) {
        Direct d(label);
        d.rec().clear();
        for (const auto& [name, value] : fields) d.rec().fromText(d.rec().field(name), value);
        ASSERT_TRUE(d.t.add().ok()) << label;
    }

    QtBackend be;
    XInput x{&be};
};

// The window that holds a control.
Window* windowWith(const char* id) {
    if (Runtime* rt = currentRuntime())
        for (Window* w : rt->windows())
            if (w->has(id)) return w;
    return nullptr;
}

// The steps that open the register's query form and highlight `item`.
std::vector<Step> queryFormOn(QtBackend& be, XInput& x, const char* item) {
    auto items = [&be]() -> QTreeView* {
        Window* f = windowWith(dialogs::kQbeList.data());
        return f ? qobject_cast<QTreeView*>(be.widget(*f, dialogs::kQbeList)) : nullptr;
    };
    return {
        {"the register's query browse",
         [&be, &x] {
             Window* b = qm::test::openWindow(kQueryBrowse);
             return x.settled() && b && onScreen(be.widget(*b, "?QUERY"));
         },
         [&be, &x] { x.click(be.widget(*qm::test::openWindow(kQueryBrowse), "?QUERY"), At::Middle); }},
        {"the query form", [&x, items] { return x.settled() && items() && onScreen(items()); },
         [&x, items] { x.clickAt(items()->viewport(), items()->visualRect(items()->model()->index(0, 0)).center()); }},
        repeatUntil(
            std::string(item) + " highlighted", [&x] { return x.settled(); },
            [items, item] { return items()->currentIndex().siblingAtColumn(0).data().toString() == item; },
            [&x] { x.key(Key::Down); }),
    };
}

}  // namespace

TEST_F(SpinsQt, EverySpinBoxAndTheQueryValueTakeClicksTabAndARefusalAsAnEntryAndShowTheirWidestNumber) {
    for (const Field& f : kFields) {
        SCOPED_TRACE(f.what);
        const bool query = *f.item != 0;
        Window* win = nullptr;
        std::unique_ptr<dep::MonthCalendarWindow> calendar;
        auto line = [&]() -> QLineEdit* {
            QWidget* w = win ? be.widget(*win, f.id) : nullptr;
            auto* e = qobject_cast<QLineEdit*>(w);
            return e ? e : w ? w->findChild<QLineEdit*>() : nullptr;
        };
        auto on = [&](const char* id) { return win && win->focus() == id; };
        // The field left, or a message about it on the screen (a message
        // asked for counts once the display shows it).
        auto leftOrSaid = [&] {
            const bool asked = !currentRuntime()->pendingMessages().empty();
            return x.settled() && (visibleBox() || (!asked && !on(f.id)));
        };
        auto boxSays = [](const std::string& title, const std::string& text) {
            QMessageBox* b = visibleBox();
            return b && b->windowTitle().toStdString() == title && b->text().toStdString() == text;
        };
        // What the program holds for the control now.
        auto held = [&]() -> std::string {
            switch (f.program) {
                case Program::Dunmarra: return deferredtax::globals().TaxRateText;
                case Program::Nevadrin: return std::to_string(backup::globals().COMPRESSIONLEVEL);
                default:
                    if (query) return win ? rowValue(*win, f.item) : "?";
                    return std::to_string(std::string(f.id) == "?MONTH" ? calendar->month() : calendar->year());
            }
        };
        auto procedure = [&] {
            switch (f.program) {
                case Program::Dunmarra: deferredtax::Main(); break;
                case Program::Nevadrin: backup::BackupData(); break;
                default:
                    if (query) {
                        reg::QueryBrowse();
                    } else {
                        calendar = std::make_unique<dep::MonthCalendarWindow>(dayNumber(2026, 1, 31));
                        calendar->Run();
                    }
            }
        };

        std::vector<Step> steps;
        if (query) steps = queryFormOn(be, x, f.item);
        steps.push_back({"the field on the screen",
                         [&] {
                             win = windowWith(f.id);
                             return x.settled() && line() && onScreen(line()) && line()->window()->isActiveWindow() &&
                                    win->enabledNow(f.id);
                         },
                         [] {}});
        // From the other field, which the click or key then leaves.
        auto fromOther = [&](std::string what) {
            steps.push_back({what + ": a click into " + f.from, [&] { return x.settled() && !visibleBox(); },
                             [&] { x.click(be.widget(*win, f.from), At::Middle); }});
        };
        auto takenAs = [&](std::string what, const char* taken) {
            steps.push_back({what + " taken", leftOrSaid,
                             [&, what, taken] {
                                 EXPECT_EQ(visibleBox(), nullptr) << what << ": " << visibleBox()->text().toStdString();
                                 EXPECT_EQ(held(), taken) << what;
                                 if (visibleBox()) x.key(Key::Return);
                             }});
        };
        const At ats[] = {At::Left, At::Middle, At::Right};
        for (std::size_t i = 0; i < f.clicked.size(); ++i) {
            const std::string what = std::string("a click at its ") + qm::test::nameOf(ats[i]);
            fromOther(what);
            steps.push_back({what, [&] { return x.settled() && on(f.from); },
                             [&, i] {
                                 x.clickText(line(), ats[i]);
                                 x.type(f.clicked[i].text, 5ms);
                                 x.key(Key::Tab);
                             }});
            takenAs(what, f.clicked[i].taken);
        }
        fromOther("Tab into it");
        steps.push_back(repeatUntil(
            "Tab into it", [&] { return x.settled() && !visibleBox(); }, [&] { return on(f.id); },
            [&] { x.key(f.toward); }));
        steps.push_back({"its text selected", [&] { return x.settled(); },
                         [&] {
                             EXPECT_EQ(line()->selectedText(), line()->text()) << "reached by Tab";
                             x.type(f.tabbedIn.text, 5ms);
                             x.key(Key::Tab);
                         }});
        takenAs("Tab into it", f.tabbedIn.taken);

        fromOther("a refusal");
        steps.push_back({"a refusal", [&] { return x.settled() && on(f.from); },
                         [&] {
                             x.clickText(line(), At::Middle);
                             x.type(f.refused, 5ms);
                             x.key(Key::Tab);
                         }});
        for (const char* time : {"refused", "left again, refused again"}) {
            steps.push_back({time, leftOrSaid,
                             [&, time] {
                                 EXPECT_TRUE(boxSays(f.title, f.message))
                                     << time << ": " << (visibleBox() ? visibleBox()->text().toStdString() : "no box");
                                 if (visibleBox()) x.key(Key::Return);
                             }});
            steps.push_back({std::string(time) + ": answered", [&] { return x.settled() && !visibleBox(); },
                             [&, time] {
                                 EXPECT_TRUE(on(f.id)) << time << ": the focus on " << win->focus();
                                 EXPECT_EQ(line()->text().toStdString(), f.refused) << time;
                                 EXPECT_EQ(line()->selectedText(), line()->text()) << time;
                                 if (std::string(time) == "refused")
                                     x.key(Key::Tab);
                                 else {
                                     x.type(f.then.text, 5ms);
                                     x.key(Key::Tab);
                                 }
                             }});
        }
        takenAs("typed over the refused text", f.then.taken);

        // From the control to another field, and text and Tab typed on at
        // once: under a window manager that holds the click back, the keys
        // come to the control first, and the Tab hands them on from it. They
        // are the other field's: the control keeps what it held.
        steps.push_back({"a click out of it", [&] { return x.settled() && !visibleBox(); },
                         [&] { x.clickText(line(), At::Middle); }});
        steps.push_back({"a click out of it, the keys typed on", [&] { return x.settled() && on(f.id); },
                         [&] {
                             x.grabServer();
                             x.click(be.widget(*win, f.from), At::Middle);
                             x.type(f.forFrom);
                             x.key(Key::Tab);
                             x.ungrabServer();
                         }});
        steps.push_back({"the keys typed on taken",
                         [&] {
                             const bool asked = !currentRuntime()->pendingMessages().empty();
                             return x.settled() && (visibleBox() || !asked);
                         },
                         [&] {
                             EXPECT_EQ(visibleBox(), nullptr) << visibleBox()->text().toStdString();
                             EXPECT_FALSE(on(f.from)) << "Tab left the other field";
                             EXPECT_EQ(held(), f.then.taken) << "the control keeps what it held";
                             EXPECT_EQ(line()->text().trimmed().toStdString(),
                                       QString::fromStdString(win->control(f.id).screen).trimmed().toStdString())
                                 << "it shows what the program holds";
                             if (visibleBox()) x.key(Key::Return);
                         }});

        // Each typed over the one before, and never left: a calendar takes
        // no year it cannot show.
        fromOther("the widest texts");
        steps.push_back({"the widest texts", [&] { return x.settled() && on(f.from); },
                         [&] { x.clickText(line(), At::Middle); }});
        for (std::size_t i = 0; i < f.widest.size(); ++i) {
            const char* widest = f.widest[i];
            const std::string what = std::string("\"") + widest + "\"";
            steps.push_back({what, [&] { return x.settled() && on(f.id); },
                             [&, i, widest] {
                                 for (std::size_t n = i == 0 ? 0 : std::string(f.widest[i - 1]).size(); n > 0; --n)
                                     x.key(Key::BackSpace);
                                 x.type(widest, 5ms);
                             }});
            steps.push_back({what + " typed", [&, widest] { return x.settled() && line()->text() == widest; },
                             [&, what, i] {
                                 shot((std::string(f.what) + " " + std::to_string(i)).c_str(), "QM_SPINS_SHOTS");
                                 const qm::test::DrawnText t = qm::test::Drawn(be, *win).entryText(f.id);
                                 EXPECT_TRUE(t.whole()) << what << " drawn " << t.span << " pixels of "
                                                        << t.wholeSpan << ", from " << t.left << " to "
                                                        << t.right << " of the edge";
                             }});
        }
        // Leaving: Esc, and for the query the browse after it.
        steps.push_back({"leaving", [&] { return x.settled(); }, [&] { x.key(Key::Escape); }});
        if (query)
            steps.push_back({"the browse left",
                             [&] {
                                 Window* b = qm::test::openWindow(kQueryBrowse);
                                 return x.settled() && b && currentRuntime()->activeWindow() == b;
                             },
                             [&] { x.key(Key::Escape); }});
        const std::size_t count = steps.size();
        qm::test::Driver driver(be, std::move(steps), x.onItsWay());
        EXPECT_EQ(common::runReportProgram(be, f.program, f.name, procedure), 0);
        EXPECT_EQ(driver.stuck(), "") << "waited too long for: " << driver.stuck();
        EXPECT_EQ(driver.done(), count);
    }
}

// A purchase date typed into the query as the browse shows it, month first,
// finds the asset bought on that day.
TEST_F(SpinsQt, AQueryDateTypedAsTheBrowseShowsItFindsThatDay) {
    Window* form = nullptr;
    std::vector<Step> steps = queryFormOn(be, x, "Purchase Date");
    steps.push_back({"the value", [&] { return x.settled() && (form = windowWith(dialogs::kQbeValue.data())); },
                     [&] {
                         x.click(be.widget(*form, dialogs::kQbeValue), At::Middle);
                         x.type("01/06/2026", 5ms);
                         x.key(Key::Tab);
                     }});
    steps.push_back({"the condition",
                     [&] { return x.settled() && !visibleBox() && rowValue(*form, "Purchase Date") != ""; },
                     [&] { x.click(be.widget(*form, dialogs::kQbeOk), At::Middle); }});
    steps.push_back({"the assets found",
                     [&] { return x.settled() && !windowWith(dialogs::kQbeList.data()); },
                     [&] {
                         Window* b = qm::test::openWindow(kQueryBrowse);
                         const qm::test::Drawn d(be, *b);
                         ASSERT_GE(b->control("?BROWSE:1").rows.size(), 1u);
                         EXPECT_EQ(b->control("?BROWSE:1").rows[0].cells[0], "A-JAN");
                         EXPECT_TRUE(d.cellText("?BROWSE:1", 0, 0).found());
                         EXPECT_FALSE(d.cellText("?BROWSE:1", 1, 0).found()) << "one asset found";
                         x.key(Key::Escape);
                     }});
    const std::size_t count = steps.size();
    qm::test::Driver driver(be, std::move(steps), x.onItsWay());
    EXPECT_EQ(common::runReportProgram(be, Program::Tarnwick, "tarnwick", reg::QueryBrowse), 0);
    EXPECT_EQ(driver.stuck(), "") << "waited too long for: " << driver.stuck();
    EXPECT_EQ(driver.done(), count);
}

// nevadrin's Backup Manager puts its defaults into the prefix and the file
// name as a click reaches them ("qmk"; the prefix and the day with ".zip",
// or "-.zip" while the prefix has not been reached): each stands selected
// whole, and what is typed replaces it, typed once the default shows or at
// once behind the click, a click at the entry's left (where the default's
// text comes), its middle or its right.
TEST_F(SpinsQt, TheBackupsDefaultsPutInAsAClickReachesThemAreTypedOver) {
    struct Case {
        At at;
        bool atOnce;
        bool fileNameFirst;
    };
    for (const Case& k : {Case{At::Left, false, false}, Case{At::Middle, false, false}, Case{At::Left, true, false},
                          Case{At::Middle, true, false}, Case{At::Right, false, true}, Case{At::Right, true, true}}) {
        SCOPED_TRACE(std::string(k.atOnce ? "typed at once behind the click" : "typed once the default shows") +
                     ", the click at the " + qm::test::nameOf(k.at) +
                     (k.fileNameFirst ? ", the file name first" : ", the prefix first"));
        backup::resetGlobals();
        Window* win = nullptr;
        auto line = [&](const char* id) { return qobject_cast<QLineEdit*>(be.widget(*win, id)); };
        auto reached = [&](const char* id) {
            return [&, id] { return x.settled() && win && win->focus() == id && !line(id)->text().isEmpty(); };
        };
        auto clickAndType = [&](const char* id, const char* text) {
            return [&, id, text] {
                x.click(line(id), k.at);
                if (k.atOnce) x.type(text, 5ms);
            };
        };
        std::vector<std::string> defaults;
        auto typeOver = [&](const char* id, const char* text) {
            return [&, id, text] {
                if (k.atOnce) return;
                defaults.push_back(line(id)->text().toStdString());
                EXPECT_EQ(line(id)->selectedText(), line(id)->text()) << id << " selected whole as it took its default";
                x.type(text, 5ms);
            };
        };
        struct Field {
            const char* id;
            const char* typed;
        };
        const Field prefix{"?PREFIX", "qm"}, fileName{"?FILENAME", "bk1.zip"};
        const Field first = k.fileNameFirst ? fileName : prefix, second = k.fileNameFirst ? prefix : fileName;
        std::vector<Step> steps = {
            {"the Backup Manager",
             [&] {
                 win = windowWith("?PREFIX");
                 return x.settled() && win && line("?PREFIX") && onScreen(line("?PREFIX")) &&
                        line("?PREFIX")->window()->isActiveWindow();
             },
             clickAndType(first.id, first.typed)},
            {"the first field clicked into", reached(first.id), typeOver(first.id, first.typed)},
            {"the first field typed over", [&] { return x.settled(); }, clickAndType(second.id, second.typed)},
            {"the second field clicked into", reached(second.id), typeOver(second.id, second.typed)},
            {"the second field typed over", [&] { return x.settled(); },
             [&] {
                 // Tab from the prefix would enter the file name again,
                 // which takes its default again, whatever it held.
                 if (!k.fileNameFirst) x.key(Key::Tab);
                 x.click(be.widget(*win, "?CANCELBUTTON"), At::Middle);
             }},
        };
        drive(be, std::move(steps), [] { backup::BackupData(); }, x.onItsWay());
        EXPECT_EQ(backup::globals().PREFIX, "qm");
        EXPECT_EQ(backup::globals().FILENAME, "bk1.zip");
        if (!k.atOnce) {
            const std::string fileNameDefault = k.fileNameFirst ? "-.zip" : "qm-" + backup::globals().dateText + ".zip";
            EXPECT_EQ(defaults, (k.fileNameFirst ? std::vector<std::string>{fileNameDefault, "qmk"}
                                                 : std::vector<std::string>{"qmk", fileNameDefault}));
        }
    }
}
