#pragma once
// A window's declared size, icon and background picture, and its controls'
// places, sizes, icons and fonts, held against a table transcribed for the
// window.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"
#include "qm/ui/window.h"

namespace qm::ui {
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.x << "," << r.y << ") " << r.w << " by " << r.h;
}
}  // namespace qm::ui

namespace qm::common::test {

struct PlacedControl {
    std::string id;
    // With no size only the place is checked; with neither, nothing of it.
    ui::Rect at;
    std::optional<std::string> image{};  // not checked when absent
    std::optional<std::string> face{};   // the control's font face; not checked when absent
};

struct WindowPlaces {
    int width = 0, height = 0;
    std::optional<std::string> icon, wallpaper;  // not checked when absent
    std::vector<PlacedControl> controls;
};

inline void expectPlaces(const ui::Window& w, const WindowPlaces& want) {
    EXPECT_EQ(w.def().at.w, want.width);
    EXPECT_EQ(w.def().at.h, want.height);
    if (want.icon) {
        EXPECT_EQ(w.def().icon, *want.icon);
    }
    if (want.wallpaper) {
        EXPECT_EQ(w.def().wallpaper, *want.wallpaper);
    }
    for (const PlacedControl& c : want.controls) {
        SCOPED_TRACE(c.id);
        const ui::Control* got = w.find(c.id);
        if (!got) {
            ADD_FAILURE() << "the window has no control " << c.id;
            continue;
        }
        if (c.at.w != 0 || c.at.h != 0) {
            EXPECT_EQ(got->at, c.at);
        } else if (c.at.x != 0 || c.at.y != 0) {
            EXPECT_EQ((ui::Rect{got->at.x, got->at.y, 0, 0}), c.at);
        }
        if (c.image) {
            EXPECT_EQ(got->image, *c.image);
        }
        if (c.face) {
            EXPECT_EQ(got->font.face, *c.face);
        }
    }
}

// Runs `main`, holds its window `title` against `want` and closes it.
inline void expectWindowPlaces(const std::string& title, ui::Procedure main, const WindowPlaces& want) {
    ui::Script s;
    s.window(title).check([&](ui::Window& w) { expectPlaces(w, want); });
    s.close().closed();
    EXPECT_EQ(ui::runScript(s, std::move(main)), "");
}

// Runs `main` and gives the buttons of its window `title` whose tip is the
// five lines of the date formats; any other tip that names them counts as
// a fault of its own.
inline std::vector<std::string> dateFormatTipped(const std::string& title, ui::Procedure main) {
    const std::string formats = "Date Format:\n A = mm/dd/yyyy\n B = mm/dd/yy\n C = dd/mm/yyyy\n D = dd/mm/yy";
    std::vector<std::string> ids;
    ui::Script s;
    s.window(title).check([&](ui::Window& w) {
        for (const ui::Control& c : w.controls()) {
            if (c.kind != ui::ControlKind::Button) continue;
            if (c.tip == formats) ids.push_back(c.id);
            else EXPECT_EQ(c.tip.find("Date Format"), std::string::npos) << c.id << ": " << c.tip;
        }
    });
    s.close().closed();
    EXPECT_EQ(ui::runScript(s, std::move(main)), "");
    return ids;
}

}  // namespace qm::common::test
