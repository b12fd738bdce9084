// Text pasted through the X server (Ctrl+V) into a line entry and into a
// memo: the entry refuses a character that would turn its text around, and
// says so with the character written out, never as it is; the memo takes no
// more characters than its field holds.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <chrono>

#include "qm/fixedstring.h"
#include "qm/test/qtdriver.h"
#include "qm/test/tempdir.h"
#include "qm/test/xinput.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"

using namespace qm;
using namespace qm::ui;
using namespace std::chrono_literals;
using qm::test::At;
using qm::test::drive;
using qm::test::Key;
using qm::test::onScreen;
using qm::test::openWindow;
using qm::test::Step;
using qm::test::XInput;

namespace {

// Far below the 5000 characters pasted, so the field's limit is what cuts the text; the window and
// both memo checks share this one number.
constexpr int kMemoChars = 20;

// The controls are bound to these members through Var, so the test can read what was stored after
// run() has returned and the window is gone.
struct PasteForm {
    std::string description = "Desk", memo;
    std::vector<std::string> refusals;

    void run() {
        Window w(WindowDef{.title = "Pasted",
                           .at = {0, 0, 200, 100},
                           .controls = {
                               prompt("?PROMPT:DESC", "&Description", {4, 4, 40, 10}),
                               entry("?DESC", "@s40", {48, 4, 140, 10}, Var(description)),
                               textBox("?REMARKS", {4, 20, 184, 40}, Var(memo)).holding(kMemoChars),
                               button("?OK", "&OK", {4, 70, 40, 14}),
                           }});
        w.open();
        // Only CloseDown or the first refusal ends the loop; an accepted ?OK is passed over. So
        // refusals never holds more than one message.
        for (Event e = w.waitEvent(); e.kind != EventKind::CloseDown; e = w.waitEvent()) {
            if (e.kind == EventKind::Rejected) {
                refusals.push_back(e.text);
                return;
            }
        }
    }
};

}  // namespace

TEST(QtPasted, AnEntryRefusesADirectionOverrideAndAMemoTakesWhatItsFieldHolds) {
    test::TempDataDir dir;
    QtBackend be;
    XInput x{&be};
    PasteForm f;
    // Set by the first step; edit() and memo() dereference it, so nothing may call them before
    // openWindow has found the window.
    Window* win = nullptr;
    auto edit = [&] { return qobject_cast<QLineEdit*>(be.widget(*win, "?DESC")); };
    auto memo = [&] { return qobject_cast<QPlainTextEdit*>(be.widget(*win, "?REMARKS")); };
    // Ctrl+V carries no target: the text goes to whichever control has the focus, so the steps
    // wait for win->focus() before they paste.
    auto paste = [&](const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        x.ctrl('v');
    };
    const QString longText(5000, QChar('m'));
    // "Desk" then a right-to-left override and "lirouQ": shown, it reads "DeskQuoril".
    const QString reversing = QStringLiteral("Desk") + QChar(0x202E) + QStringLiteral("lirouQ");
    std::vector<Step> steps = {
        {"the form on the screen",
         [&] {
             win = openWindow("Pasted");
             return win && onScreen(edit()) && onScreen(memo());
         },
         [&] { edit()->window()->activateWindow(); }},
        {"the form active", [&] { return edit()->window()->isActiveWindow() && win->focus() == "?DESC"; },
         [&] { x.click(memo(), At::Middle); }},
        {"the memo clicked into", [&] { return x.settled() && win->focus() == "?REMARKS"; },
         [&] { paste(longText); }},
        {"the long text pasted", [&] { return x.settled(); },
         [&] {
             // Checks the widget itself while the memo still has the focus; the stored string is
             // compared after the run.
             EXPECT_EQ(memo()->toPlainText().size(), kMemoChars);
             x.click(edit(), At::Right);
         }},
        {"the description clicked into", [&] { return x.settled() && win->focus() == "?DESC"; },
         [&] {
             // The click may leave the caret anywhere in the text; End puts it after "Desk", so
             // the paste is appended.
             x.key(Key::End);
             // mid(4) drops the four letters of "Desk", which the entry already holds, leaving the
             // override and "lirouQ".
             paste(reversing.mid(4));
             // Tab leaves the entry. No step follows, so the run ends by the Rejected event that
             // makes run() return.
             x.key(Key::Tab);
         }},
    };
    drive(be, std::move(steps), [&] { f.run(); }, x.onItsWay());
    EXPECT_EQ(f.memo, std::string(kMemoChars, 'm')) << "the memo stores what it shows";
    // ASSERT, not EXPECT: front() on an empty vector is undefined.
    ASSERT_EQ(f.refusals.size(), 1u);
    const std::string& why = f.refusals.front();
    EXPECT_NE(why.find("U+202E"), std::string::npos) << why;
    // The doubled backslash looks for the escape spelled out, a backslash and then u202E; the
    // single one in the next check is the override character itself.
    EXPECT_NE(why.find("\"Desk\\u202ElirouQ\""), std::string::npos) << why;
    EXPECT_EQ(why.find("\u202E"), std::string::npos) << "the override itself is never in the message";
    EXPECT_EQ(f.description, "Desk") << "nothing refused is stored";
}
