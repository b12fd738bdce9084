#pragma once
// The Qt 6 Widgets backend of the window runtime.
//
// One QApplication::exec() runs the whole program: the backend pumps the
// runtime's threads from queued calls of that loop, arms one single-shot
// timer for the runtime's next deadline, and turns what the user does into
// the runtime's input calls. Nothing ever runs a nested event loop: message
// boxes are opened with open() and their answer is reported back when they
// finish; drag and drop between controls is tracked by the backend itself.
//
// The program's frame is a QMainWindow with a QMdiArea. MDI windows become
// QMdiSubWindows in that area; every other window is a top-level QDialog
// over the frame, shown with show(). Controls are placed on a canvas at
// their dialog-unit positions, converted through the window font's metrics
// (a quarter of the average character width across, an eighth of the
// character height down). Font names the windows use map to installed
// fonts: Tahoma to DejaVu Sans Condensed, Verdana to DejaVu Sans, Arial and
// MS Sans Serif to Liberation Sans, serif faces to Liberation Serif,
// fixed-pitch faces to Liberation Mono.
//
// A window that is not an MDI child, not modal, and declares a menu bar
// (a menu with no parent) is the program's frame window: its menus,
// toolbar, status bar, title, icon and wallpaper are drawn on the frame
// itself rather than in a window of their own.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "qm/ui/backend.h"

class QMainWindow;
class QWidget;

namespace qm::ui {

struct QtOptions {
    std::string appTitle = "Quillmark";  // the frame's title until a frame window sets one
};

class QtBackend : public Backend {
public:
    // Uses the program's QApplication, or makes one when there is none.
    explicit QtBackend(QtOptions options = {});
    ~QtBackend() override;
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;

    void exec(Runtime& rt) override;
    std::int64_t nowMs() override;
    void wake() override;

    void openWindow(Window& w) override;
    void closeWindow(Window& w) override;
    void windowChanged(Window& w, WindowChange what) override;
    void controlChanged(Window& w, const Control& c, Change what) override;
    void focusChanged(Window& w, const Control& c) override;
    void activateWindow(Window& w) override;
    bool userElsewhere() override;

    void showMessage(const MessageBox& box) override;
    void showHelp(const std::string& topic) override;
    // QApplication's override cursor: the wait cursor while busy.
    void showWaitCursor(bool busy) override;

    int visibleRows(const Window& w, const Control& list) override;
    int textWidth(const Window& w, const Font& font, std::string_view text) override;
    int columnWidthFor(const Window& w, const Control& list, int column, std::string_view text, bool heading) override;

    // ---- for tools and tests ----
    // Ends the event loop; run() then ends every thread.
    void quit();
    QMainWindow* frame() const;
    // Nothing the user has done is still on its way to the threads (no key
    // held, no pump to come, no window waiting to be activated) and the
    // threads wait for the user: the program does nothing more on its own.
    bool waitsForUser() const;
    // Nothing the user has done is still on its way to the threads (as for
    // waitsForUser; keys held for the answer to a message box wait for the
    // user) and the threads have handled all they were given; a timer of
    // theirs may still be due.
    bool tookInput() const;
    // The window is activated while a window shown after it still waits for
    // the window manager to activate it (a second at most): the window
    // manager's passing step as it maps them in turn, not the user's choice,
    // and no activation to tell the runtime of.
    bool passingActivation(const Window& w) const;
    // How many keys have waited, since the backend was made, for a click the
    // X server had made and the program not yet got.
    int keysWaitedForClicks() const;
    // The window's own widget (a QMdiSubWindow or a QDialog; the frame for
    // the frame window); nullptr when the window is not open.
    QWidget* windowWidget(const Window& w) const;
    // The widget that shows a control (for a list, its QTreeView; for a
    // sheet, its QTabWidget); nullptr for menu items and unknown controls.
    QWidget* widget(const Window& w, std::string_view id) const;
    // The widget the window's controls stand on (its client area); nullptr
    // when the window is not open or is the frame.
    QWidget* clientWidget(const Window& w) const;
    // Pixels per dialog unit of the window's font, across and down; 0 when
    // the window is not open.
    double unitWidth(const Window& w) const;
    double unitHeight(const Window& w) const;

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

// The installed font family that stands in for a face a window names.
std::string mappedFontFamily(std::string_view face);

}  // namespace qm::ui
