#pragma once
// The program tarnwick: its start-up and shutdown, the application frame
// `Main` with its menu and toolbar, the logon window, the splash window, the
// about box and the command shell.
//
// The start-up (runTarnwick) names the program's settings file, gives every
// thread its table objects through the thread hooks and runs `Main` as the
// first thread. `Main` runs the logon before its window opens, opens the
// frame, disables what the user's level does not allow, and from then on
// starts the procedure of each command on a new thread, runs outside
// programs by name, and at its close writes the logout.
#include <functional>
#include <string>
#include <string_view>

#include "qm/frame/pictures.h"
#include "qm/ui/backend.h"

namespace qm::frame {

// ---- start-up and shutdown ----

// Registers the main program's procedures by name (procedures()): the ones
// of this library (AboutQMK, DosShell) and those of the frame's windows
// library. The program calls it once before runTarnwick().
void registerProcedures();

// The whole run of the program on a backend: the settings file
// "tarnwick.INI" in the current (data) folder, the thread hooks, the desktop's
// drag setting switched off for the run, `Main` on the first thread, then
// everything put back. The installation settings (owner password) must be
// loaded before. Returns the exit code: 0, or 1 when the program was stopped
// after a failure it had already reported (a table that cannot be opened, no
// company record). Other exceptions of the run pass through.
int runTarnwick(ui::Backend& backend);

// ---- procedures ----

// The application frame; returns when the frame window has closed.
void Main();
// The logon window "Verifying Password"; leaves its outcome in globals().
void VerifyPassword();
// The same window with the same checks for a program that only asks who is
// using it (the backup program): a success writes no active-user or
// logon-history record, and `logonSucceeded` stays false. True when the user
// ID and password were right; `UserLevel` is then the user's level.
bool CheckPassword();
// The same window before a single change made only for a user with the
// right to it: nothing is recorded, and a logon left without a success shows
// no message of its own (the caller says the change was not made). True
// when the user ID and password were right; `UserLevel` is then the user's
// level.
bool ConfirmUser();
// The picture window shown for a few seconds when the frame has opened.
void SplashWindow1();
// Opens a terminal with the user's login shell, without waiting.
void DosShell();
// The about box "About Quillmark".
void AboutQMK();

// ---- what the frame asks of the desktop ----

// Arranging the frame's child windows belongs to the backend that draws the
// frame; the program installs these before the run. Unset ones do nothing.
struct FrameServices {
    std::function<void()> tile;
    std::function<void()> cascade;
    std::function<void()> arrangeIcons;
    // File > Print Setup: the printer and page set-up of the platform.
    std::function<void()> printSetup;
};
void setFrameServices(FrameServices services);
const FrameServices& frameServices();

// ---- names the windows use ----

inline constexpr std::string_view kFrameDesignTitle = "Quillmark ";
inline constexpr std::string_view kLogonTitle = "Verifying Password";
inline constexpr std::string_view kSplashTitle = "Quillmark";
inline constexpr std::string_view kAboutTitle = "About Quillmark";

// The frame's wallpaper file for a company code COM:WALLAPPN: "wwmain07.jpg"
// for "W07" ("W01" to "W20", all three characters); "" for anything else.
std::string frameWallpaperFile(std::string_view code);

// The installation setting (section [Programs]) naming the terminal program
// that the command shell opens, by its absolute path.
inline constexpr const char* kTerminalSetting = "terminal";

}  // namespace qm::frame
