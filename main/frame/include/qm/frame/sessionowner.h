#pragma once
// Who holds a logon: beside the active-user record of a logon, a small file
// in the data folder names the program that wrote it (the host, the process
// and the process's start time) and the logon's date and time. A later logon
// of the same user ID that finds the active-user record asks whether that
// program still runs: a record left by a program of this host whose process
// is gone (ended by a crash or a power cut before its logout) no longer
// locks the user out; a record of a program that still runs, of another
// host, or without such a file still refuses the logon.
#include <cstdint>
#include <string>
#include <string_view>

namespace qm::frame {

// The file that names the owner of the logon of `userId`, in the data folder.
std::string sessionOwnerPath(std::string_view userId);

// This program now holds the logon of `userId` made at `date` and `time`.
// False when the file cannot be written (the logon holds without it, only
// it cannot be recognised as left behind later).
bool recordSessionOwner(std::string_view userId, int32_t date, int32_t time);
// The logon of `userId` has ended: its file goes.
void forgetSessionOwner(std::string_view userId);

// The program that made the logon of `userId` at `date` and `time` ran on
// this host and no longer runs. False whenever that cannot be told for sure.
bool sessionOwnerGone(std::string_view userId, int32_t date, int32_t time);

}  // namespace qm::frame
