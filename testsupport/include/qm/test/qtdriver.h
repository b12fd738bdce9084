#pragma once
// Drives a test through the Qt backend's one event loop: each step acts once
// its condition holds; a step that waits longer than 20 s ends the run and is
// named by stuck(). After the last step the procedure is to end on its own:
// once it only waits for the user (what the last step did has been taken and
// no timer of its own is due) the run ends at once, stuck() saying what the
// threads wait for; a procedure still busy ends the run 20 s after the last
// step acted. Input the last step made through the window system (a click
// still in the X server's queue, or held back by the window manager) is on
// its way meanwhile: the procedure is not taken as waiting for the user
// before it has arrived.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"

namespace qm::test {

struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void()> act;
};

// True while input the steps made has not yet reached the program.
using InputOnItsWay = std::function<bool()>;

class Driver {
public:
    Driver(ui::QtBackend& be, std::vector<Step> steps, InputOnItsWay onItsWay = {})
        : be_(be), steps_(std::move(steps)), onItsWay_(std::move(onItsWay)) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        clock_.start();
        timer_.start();
    }
    std::size_t done() const { return next_; }
    const std::string& stuck() const { return stuck_; }

private:
    void tick() {
        if (next_ >= steps_.size()) {
            if (!stuck_.empty()) return;
            const bool coming = onItsWay_ && onItsWay_();
            if (!coming && be_.waitsForUser()) {
                const ui::Runtime* rt = ui::currentRuntime();
                stuck_ = "the program to end after the last step, but it waits for the user (" +
                         (rt ? rt->describeWaiting() : std::string("no run")) + ")";
            } else if (clock_.elapsed() > 20000) {
                stuck_ = coming ? "the input of the last step to reach the program"
                                : "the program to end after the last step";
            } else {
                return;
            }
            be_.quit();
            return;
        }
        Step& s = steps_[next_];
        if (s.ready()) {
            s.act();
            ++next_;
            clock_.restart();
            if (::testing::Test::HasFatalFailure()) be_.quit();
        } else if (clock_.elapsed() > 20000) {
            stuck_ = s.what;
            be_.quit();
        }
    }

    ui::QtBackend& be_;
    std::vector<Step> steps_;
    InputOnItsWay onItsWay_;
    std::size_t next_ = 0;
    QTimer timer_;
    QElapsedTimer clock_;
    std::string stuck_;
};

// A part of a group box (its frame's contents, its caption) as the style
// draws it, in the box's own coordinates.
inline QRect groupBoxPart(QGroupBox* box, QStyle::SubControl part) {
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.textAlignment = box->alignment();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &opt, part, box);
}

// The room inside a group box's frame, below its caption, as the style
// draws them, in the coordinates of the box's window.
inline QRect groupBoxRoom(QGroupBox* box) {
    const QRect inside = groupBoxPart(box, QStyle::SC_GroupBoxContents);
    return QRect(box->mapTo(box->window(), inside.topLeft()), inside.size());
}

// An open window of the run by its title; null when none is open.
// Whether the button paints `icon`: what it paints now is what it paints
// with that icon, and not what it paints with none (so the icon is shown,
// at whatever size and place the button gives it). A button without an
// icon, with another one, or set to show its text only is caught.
inline bool showsIcon(QWidget* w, const QIcon& icon) {
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (!b || icon.isNull()) return false;
    const QIcon own = b->icon();
    const QImage drawn = b->grab().toImage();
    b->setIcon(icon);
    const QImage with = b->grab().toImage();
    b->setIcon(QIcon());
    const QImage without = b->grab().toImage();
    b->setIcon(own);
    return drawn == with && drawn != without;
}

inline ui::Window* openWindow(std::string_view title) {
    if (ui::Runtime* rt = ui::currentRuntime())
        for (ui::Window* w : rt->windows())
            if (w->title() == title) return w;
    return nullptr;
}

// The widget is shown on the display.
inline bool onScreen(QWidget* w) {
    return w && w->isVisible() && w->window()->windowHandle() && w->window()->windowHandle()->isExposed();
}

// The message box on the display; null when none. A box counts once the
// display shows it (a window manager maps it, and may move it, a moment
// after it is shown): a click sent before would miss its button.
inline QMessageBox* visibleBox() {
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* mb = qobject_cast<QMessageBox*>(t); mb && onScreen(mb)) return mb;
    return nullptr;
}

// With the environment variable `shotsVar` naming a folder, saves what the
// screen shows there as <name>.png.
inline void shot(const char* name, const char* shotsVar = "QM_FRAME_SHOTS") {
    const char* dir = std::getenv(shotsVar);
    if (!dir || !*dir) return;
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// What the windows show: for a step that waits too long.
inline std::string screenOf(ui::QtBackend& be) {
    ui::Runtime* rt = ui::currentRuntime();
    if (!rt) return "no run\n";
    std::string out = rt->describeWaiting() + "\n";
    for (ui::Window* w : rt->windows()) {
        out += "\"" + w->title() + "\", the focus on " + w->focus() + ":";
        for (const ui::Control& c : w->controls())
            if (auto* e = qobject_cast<QLineEdit*>(be.widget(*w, c.id)))
                out += " " + c.id + "=\"" + e->text().toStdString() + "\"" + (e->hasFocus() ? "*" : "");
        out += "\n";
    }
    if (QMessageBox* b = visibleBox()) out += "a message box: " + b->text().toStdString() + "\n";
    return out;
}

// A step that has waited 15 s (the run gives up at 20) says what it waits
// for, what the input waits for and what the screen shows (with a picture
// of it in QM_XMATRIX_SHOTS when that is set).
inline void sayWhatTheScreenShowsWhenStuck(ui::QtBackend& be, std::vector<Step>& steps,
                                           std::function<std::string()> input) {
    using Clock = std::chrono::steady_clock;
    for (Step& s : steps)
        s.ready = [&be, input, ready = std::move(s.ready), what = s.what, since = std::optional<Clock::time_point>(),
                   said = false]() mutable {
            if (!since) since = Clock::now();
            if (!said && Clock::now() - *since > std::chrono::seconds(15)) {
                said = true;
                const std::string waits = input ? input() : std::string();
                std::printf("[ WAITING  ] for %s%s%s; the screen:\n%s", what.c_str(),
                            waits.empty() ? "" : ", the input for ", waits.c_str(), screenOf(be).c_str());
                shot(("waiting-" + what).c_str(), "QM_XMATRIX_SHOTS");
            }
            return ready();
        };
}

// Runs the procedure under the backend while the steps act as the user,
// and checks that every step came and the procedure ended on its own.
inline void drive(ui::QtBackend& be, std::vector<Step> steps, const std::function<void()>& procedure,
                  InputOnItsWay onItsWay = {}) {
    const std::size_t count = steps.size();
    Driver driver(be, std::move(steps), std::move(onItsWay));
    try {
        ui::run(be, procedure);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the program failed: " << e.what();
    }
    EXPECT_EQ(driver.stuck(), "") << "waited too long for: " << driver.stuck();
    EXPECT_EQ(driver.done(), count);
}

}  // namespace qm::test
