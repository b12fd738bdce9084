#pragma once
// Desktop services a procedure may call: help pages, starting the system's
// other programs and outside tools, and the desktop's window-dragging setting.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm/result.h"

namespace qm::ui {

// The page of a help topic ("~MainMenu", "SelectAsset") in the help folder
// named by the installation setting [Help] Folder (by default the "help"
// folder beside the program), when that page exists. Topic characters other than letters, digits, '-' and '_' become '_'.
std::optional<std::string> helpPage(std::string_view topic);
// What to tell the user when a topic has no page.
std::string noHelpText(std::string_view topic);

// The names of the system's own programs (lower case, without ".exe"), which
// resolveProgram() takes from the running program's folder. The runtime
// knows none: each program hands them down when it starts.
void setOwnPrograms(std::vector<std::string> names);

// The program file for a name as procedures write it ("Report.exe ",
// "Calc.exe "): the system's own programs (setOwnPrograms) come from the
// folder of the running program; any other tool from its absolute path in
// the installation settings, section [Programs], key = the name without
// ".exe" in lower case. Never from the current (data) folder or the search
// path.
Result<std::string> resolveProgram(std::string_view name);

// Starts a program without waiting, with no shell and no arguments, in the
// current folder (the data folder). The error says why it did not start.
Result<bool> runProgram(std::string_view name);

// What starting a program hands to the operating system: the program file,
// its argument vector (the file first) and the folder it works in.
struct ProgramStart {
    std::string path;
    std::vector<std::string> argv;
    std::string folder;
};
using ProgramStarter = std::function<Result<bool>(const ProgramStart&)>;
// Puts another starter in place of the real one (tests); empty restores it.
void setProgramStarter(ProgramStarter starter);
// The folder the system's own programs are taken from: the running
// program's folder, unless another is set (tests); "" restores it.
void setProgramFolder(std::string folder);

// Shows the wait cursor over the program's windows (`busy`) or the normal
// cursor again, through the backend of the current run; nothing outside a
// run. The class library's WaitCursor calls it.
void showWaitCursor(bool busy);

// The desktop's "show window contents while dragging" setting, which the
// programs switch off while they run and restore at the end. Linux desktops
// keep it per window manager, so these do nothing here.
bool dragFullWindows();
void setDragFullWindows(bool on);

}  // namespace qm::ui
