#pragma once
// Who holds a logon: beside the active-user record of a logon, a small file
// in the data folder belongs to the program that made it. That program
// holds a lock on the file for as long as it runs (the system ends the lock
// with the program, however it ends), and writes into it, beside the host,
// the process and the logon's date and time, the device and inode the file
// was made with. A later logon of the same user ID that finds the
// active-user record looks at the file:
//   - a regular file (not followed through a link) of the device and inode
//     it names, whose lock can be taken, was left by a program that no
//     longer runs (ended by a crash or a power cut before its logout): the
//     record no longer locks the user out;
//   - a file held still refuses the logon;
//   - a file held by nobody that does not name itself (one put in place of
//     the owner's file: a new file, a copy), no file, or something that is no
//     regular file (a link, a folder, a FIFO) can belong to a running program
//     only while another program has the data folder open: the record is
//     left over when this program has the folder alone, and still refuses
//     the logon otherwise.
// The file is never opened before it is known to be a regular file, and
// only a little of it is read. It is readable by the owner's group and
// writable by the owner only.
#include <cstdint>
#include <string>
#include <string_view>

namespace qm::frame {

// The file that names the owner of the logon of `userId`, in the data folder.
std::string sessionOwnerPath(std::string_view userId);

// This program now holds the logon of `userId` made at `date` and `time`:
// its file is made and held, in place of whatever stood at its name. The
// reason when that fails ("" on success); no earlier file is then left to
// make the logon look left behind.
std::string recordSessionOwner(std::string_view userId, int32_t date, int32_t time);
// The logon of `userId` that this program holds has ended: its file goes
// and is no longer held.
void forgetSessionOwner(std::string_view userId);

// What the owner file of a logon of `userId` says of its program.
enum class SessionOwner {
    Running,     // held: the program may run
    Gone,        // the file its program made, held by nobody
    Foreign,     // held by nobody, but not the file its program made (a copy)
    Missing,     // no file at the name
    NotRegular,  // a link, a folder, a FIFO, a device at the name
};
SessionOwner sessionOwner(std::string_view userId);

// The active-user record of `userId` was left by a program that no longer
// runs, by what its owner file says and by whether this program has the
// data folder alone.
bool sessionOwnerGone(std::string_view userId);

}  // namespace qm::frame
