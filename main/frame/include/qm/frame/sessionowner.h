#pragma once
// Who holds a logon: beside the active-user record of a logon, a small file
// in the data folder belongs to the program that made it. That program
// holds a lock on the file for as long as it runs (the system ends the lock
// with the program, however it ends). A later logon of the same user ID
// that finds the active-user record asks whether the lock can be taken: a
// record whose file nobody holds was left by a program that no longer runs
// (ended by a crash or a power cut before its logout) and no longer locks
// the user out; a record whose file is held, or that has no such file,
// still refuses the logon. What the file says (the host, the process, the
// logon's date and time) is for the administrator to read; the decision
// rests on the lock alone, so a file rewritten by someone else neither lets
// a second session in nor locks the user out. The file is readable by the
// owner's group and writable by the owner only.
#include <cstdint>
#include <string>
#include <string_view>

namespace qm::frame {

// The file that names the owner of the logon of `userId`, in the data folder.
std::string sessionOwnerPath(std::string_view userId);

// This program now holds the logon of `userId` made at `date` and `time`:
// its file is made and held. False when that fails; no earlier file is then
// left to make the logon look left behind (it holds, only it cannot be
// recognised as left behind later).
bool recordSessionOwner(std::string_view userId, int32_t date, int32_t time);
// The logon of `userId` that this program holds has ended: its file goes
// and is no longer held.
void forgetSessionOwner(std::string_view userId);

// The program that made the logon of `userId` no longer runs: its file is
// there and nobody holds it.
bool sessionOwnerGone(std::string_view userId);

}  // namespace qm::frame
