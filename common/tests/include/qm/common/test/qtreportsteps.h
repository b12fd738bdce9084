#pragma once
// The steps a user takes through a report program's windows, for the test
// driver: a report started from its window, the output question answered,
// the preview looked at and closed, and the window the user comes back to;
// and the run of the program with the driver taking them.
#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qm/common/program.h"
#include "qm/common/test/qtscreen.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/report/rules.h"
#include "qm/test/qtdriver.h"

namespace qm::common::test {

// The steps on one screen; the screens looked at are saved in the folder the
// environment variable `shotsEnv` names.
class ReportSteps {
public:
    using Step = qm::test::Step;

    ReportSteps(const Screen& screen, const char* shotsEnv) : screen_(&screen), shotsEnv_(shotsEnv) {}

    void look(const char* name) const { lookAt(shotsEnv_, name); }

    using Entries = std::vector<std::pair<std::string, std::string>>;

    // The window `title` with the first of `entries` ready: each entry typed
    // in turn as the user does it.
    Step typing(std::string what, const std::string& title, Entries entries) const {
        const Screen* s = screen_;
        const std::string first = entries.empty() ? std::string() : entries.front().first;
        return {std::move(what), [s, title, first] { return s->ready(title, first) != nullptr; },
                [s, title, entries = std::move(entries)] {
                    for (const auto& [id, text] : entries) EXPECT_TRUE(s->typeInto(title, id, text.c_str())) << id;
                }};
    }

    // The output question answered with OK, saved as `shot` first when one
    // is named.
    Step outputQuestion(std::string shot = {}) const {
        const Screen* s = screen_;
        const char* env = shotsEnv_;
        const std::string title(report::kChooserTitle), ok(dialogs::kOutputOk);
        return {"the output question", [s, title, ok] { return s->ready(title, ok) != nullptr; },
                [s, env, title, ok, shot = std::move(shot)] {
                    if (!shot.empty()) lookAt(env, shot.c_str());
                    s->click(title, ok);
                }};
    }

    // The preview, saved as `shot` once drawn and closed by its exit button;
    // `seen` runs before it closes.
    Step preview(std::string shot, std::function<void()> seen = {}) const {
        const Screen* s = screen_;
        const char* env = shotsEnv_;
        const std::string title(report::kPreviewTitle), exit(dialogs::kPreviewExit);
        return {"the preview", [s, title, exit] { return s->ready(title, exit) != nullptr; },
                [s, env, title, exit, shot = std::move(shot), seen = std::move(seen)] {
                    QTest::qWait(300);
                    lookAt(env, shot.c_str());
                    if (seen) seen();
                    s->click(title, exit);
                }};
    }

    // `button` clicked in the window `title`, the output question when the
    // report asks it, and the preview.
    std::vector<Step> report(const std::string& title, const std::string& button, std::string shot,
                             bool asks = true, std::function<void()> seen = {}) const {
        const Screen* s = screen_;
        std::vector<Step> out{{"the button " + button, [s, title, button] { return s->ready(title, button) != nullptr; },
                               [s, title, button] { s->click(title, button); }}};
        if (asks) out.push_back(outputQuestion());
        out.push_back(preview(std::move(shot), std::move(seen)));
        return out;
    }

    // Back in the window `title` with the preview gone and `id` ready; `act`
    // runs then, clicking `id` when none is given.
    Step backIn(std::string what, const std::string& title, const std::string& id,
                std::function<void()> act = {}) const {
        const Screen* s = screen_;
        const std::string preview(report::kPreviewTitle);
        if (!act) act = [s, title, id] { s->click(title, id); };
        return {std::move(what), [s, preview, title, id] { return !openWindow(preview) && s->ready(title, id); },
                std::move(act)};
    }

    // Closes the window `title` the way its title bar does, found by its
    // control `id`.
    std::function<void()> closeWindow(const std::string& title, const std::string& id) const {
        const Screen* s = screen_;
        return [s, title, id] { s->ready(title, id)->window()->close(); };
    }

private:
    const Screen* screen_;
    const char* shotsEnv_;
};

inline void append(std::vector<qm::test::Step>& steps, std::vector<qm::test::Step> more) {
    for (auto& s : more) steps.push_back(std::move(s));
}

// Runs the program `name` with the driver taking `steps`: every step is
// taken, none waited on too long, and the program ends with 0.
inline void runThrough(ui::QtBackend& be, const std::vector<qm::test::Step>& steps, dict::Program program,
                       std::string_view name, std::function<void()> main) {
    qm::test::Driver d(be, steps);
    const int rc = runReportProgram(be, program, name, std::move(main));
    EXPECT_EQ(d.stuck(), "") << name << " waited too long";
    EXPECT_EQ(d.done(), steps.size()) << name;
    EXPECT_EQ(rc, 0) << name;
}

}  // namespace qm::common::test
