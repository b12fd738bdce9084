#pragma once
// What the report programs' tests under the Qt backend share: the windows
// and widgets on the virtual display by title and control id, a mouse click
// and typing as a user does them, the pictures of the windows in the data
// folder, and the screen saved to be looked at.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "qm/test/qtdriver.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"

namespace qm::test {
class TitleBar;
bool titleBarDrawn(TitleBar& bar, QWidget* top);  // qm/test/drawn.h
}  // namespace qm::test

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
        std::string ext = f.path().extension().string();  // "FOLDER.ICO" as "folder.ico"
        for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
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
    // The same once the window manager has drawn the window's title bar
    // too (qm::test::titleBarDrawn; the test links qm_testsupport_drawn).
    QWidget* ready(std::string_view title, std::string_view id, qm::test::TitleBar& bar) const {
        QWidget* b = ready(title, id);
        return b && qm::test::titleBarDrawn(bar, b->window()) ? b : nullptr;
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

// What a window shows of itself, beside its controls: the title bar's text,
// the icon and the picture behind the controls, each a file of the programs'
// pictures ("" for none).
struct Dress {
    std::string title;
    std::string icon;
    std::string picture;
    bool tiled = false;  // the picture repeats across the area, as a company's wallpaper does
};

// The window `title`, found by its control `id`, as drawn: its title, its
// icon (the file's, or a blank one) and, at the corners of its client area
// that no control covers, the picture scaled to the area as the window
// paints it, or repeated across it (or the bare background); and every
// button on show painting the icon the window gives it.
inline void expectDressed(const Screen& screen, std::string_view title, std::string_view id,
                          const std::filesystem::path& pictures, const Dress& want) {
    SCOPED_TRACE(std::string(title));
    QWidget* c = screen.ready(title, id);
    ASSERT_NE(c, nullptr) << id;
    QWidget* top = c->window();
    EXPECT_EQ(top->windowTitle().toStdString(), want.title);
    const auto file = [&](const std::string& name) { return QString::fromStdString((pictures / name).string()); };
    const auto iconImage = [](const QIcon& i) { return i.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32); };
    const QImage icon = iconImage(top->windowIcon());
    if (want.icon.empty()) {
        bool blank = true;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x) blank = blank && qAlpha(icon.pixel(x, y)) == 0;
        EXPECT_TRUE(blank) << "the window shows an icon";
    } else {
        ASSERT_TRUE(std::filesystem::exists(pictures / want.icon)) << want.icon;
        EXPECT_TRUE(icon == iconImage(QIcon(file(want.icon)))) << "the window does not show " << want.icon;
    }
    ui::Window* window = openWindow(title);
    QWidget* area = window ? screen.be.clientWidget(*window) : nullptr;
    ASSERT_NE(area, nullptr) << "the window has no client area";
    const QImage drawn = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage expected(area->size(), QImage::Format_RGB32);
    expected.fill(area->palette().color(area->backgroundRole()));
    if (!want.picture.empty()) {
        ASSERT_TRUE(std::filesystem::exists(pictures / want.picture)) << want.picture;
        QPainter p(&expected);
        if (want.tiled) p.drawTiledPixmap(expected.rect(), QPixmap(file(want.picture)));
        else p.drawPixmap(expected.rect(), QPixmap(file(want.picture)));
    }
    ASSERT_EQ(drawn.size(), expected.size());
    int looked = 0;
    for (const QPoint at : {QPoint(1, 1), QPoint(area->width() - 2, 1), QPoint(1, area->height() - 2),
                            QPoint(area->width() - 2, area->height() - 2)}) {
        if (area->childAt(at)) continue;
        ++looked;
        EXPECT_EQ(drawn.pixel(at), expected.pixel(at))
            << "at (" << at.x() << "," << at.y() << ") the window does not paint "
            << (want.picture.empty() ? "its bare background" : want.picture);
    }
    EXPECT_GT(looked, 0) << "controls cover every corner of the window";
    // Each button on show paints the icon the window gives it.
    for (const ui::Control& b : window->controls()) {
        if (b.kind != ui::ControlKind::Button || b.image.empty()) continue;
        QWidget* w = screen.be.widget(*window, b.id);
        if (!w || !w->isVisible()) continue;
        ASSERT_TRUE(std::filesystem::exists(pictures / b.image)) << b.image;
        EXPECT_TRUE(qm::test::showsIcon(w, QIcon(file(b.image)))) << b.id << " does not show " << b.image;
    }
}

}  // namespace qm::common::test
