#pragma once
// What the report programs' tests under the Qt backend share: the windows
// and widgets on the virtual display by title and control id, a mouse click
// and typing as a user does them, the pictures of the windows in the data
// folder, and the screen saved to be looked at.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"

namespace qm::common::test {

// With the environment variable `env` naming a folder, the screen is saved
// there as <name>.png.
inline void lookAt(const char* env, const char* name) {
    const char* dir = std::getenv(env);
    if (!dir || !*dir) return;
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(dir) + "/" + name + ".png");
}

inline ui::Window* openWindow(std::string_view title) {
    if (ui::Runtime* rt = ui::currentRuntime())
        for (ui::Window* w : rt->windows())
            if (w->title() == title) return w;
    return nullptr;
}

// Links the pictures the windows name (drawn beside the main program) into
// the data folder.
inline void linkPictures(const std::filesystem::path& pictures, const std::filesystem::path& dataFolder) {
    for (const auto& f : std::filesystem::directory_iterator(pictures)) {
        const auto ext = f.path().extension();
        if (ext == ".png" || ext == ".jpg" || ext == ".ico")
            std::filesystem::create_symlink(f.path(), dataFolder / f.path().filename());
    }
}

// The controls of the open windows as the user reaches them.
struct Screen {
    ui::QtBackend& be;
    static bool activate(QWidget* window) {
        if (window->isActiveWindow()) return true;
        window->activateWindow();
        return QTest::qWaitForWindowActive(window, 10000);
    }
    // The control when it is shown on the display and enabled, else null.
    QWidget* ready(std::string_view title, std::string_view id) const {
        ui::Window* w = openWindow(title);
        QWidget* b = w ? be.widget(*w, std::string(id)) : nullptr;
        const bool shown = b && b->isVisible() && b->window()->windowHandle() &&
                           b->window()->windowHandle()->isExposed();
        return shown && b->isEnabled() ? b : nullptr;
    }
    void click(std::string_view title, std::string_view id) const {
        QWidget* c = ready(title, id);
        ASSERT_NE(c, nullptr) << id;
        QTest::mouseClick(c, Qt::LeftButton);
    }
    // The text an entry shows; none when it is not there.
    std::optional<std::string> entryText(std::string_view title, std::string_view id) const {
        auto* e = qobject_cast<QLineEdit*>(ready(title, id));
        if (!e) return std::nullopt;
        return e->text().toStdString();
    }
    // Types into an entry or a spin box and leaves it with Tab; false when it
    // is not there or its window never takes the keyboard. The entry hands
    // its text to the window when it loses the focus, which only happens in
    // the active window, and a window can be on the display a moment before
    // it is active.
    bool typeInto(std::string_view title, std::string_view id, const char* text) const {
        QWidget* w = ready(title, id);
        auto* e = qobject_cast<QLineEdit*>(w);
        auto* spin = qobject_cast<QAbstractSpinBox*>(w);
        if (!(e || spin) || !activate(w->window())) return false;
        w->setFocus();
        // The window handles the entry's arrival (its defaults) before the
        // keys come, as it does for keys that go through the event queue.
        QTest::qWait(20);
        if (e) e->selectAll();
        else spin->selectAll();
        QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Tab);
        return true;
    }
};

}  // namespace qm::common::test
