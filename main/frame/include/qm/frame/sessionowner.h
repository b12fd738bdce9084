#pragma once
// Who holds a logon: the program that logs a user on claims the user ID in
// the data folder (a write lock on the user ID's own byte of the folder's
// lock file), before the active-user record is there for others to find,
// and holds the claim for as long as it runs. The system ends the claim with
// the program, however it ends (a crash, a kill, a power cut), and nothing
// else ends it: no file in the folder, made, copied, deleted or forged,
// counts for a logon. A later logon of the same user ID that finds the
// active-user record takes it for one left behind exactly when nobody holds
// the claim, whoever else works in the folder. The claim is made and looked
// at only in the lock file that the programs in the folder hold: where the
// file at its name is another, no claim is made and none counts as free; and
// none counts as free while a program runs in the folder that the lock file
// at the name does not show.
#include <string>
#include <string_view>

#include "qm/db/status.h"

namespace qm::frame {

// This program now holds the logon of `userId`. Fails with Locked when
// another program (or another logon of this one) holds it, otherwise with
// what keeps the claim from being made.
db::Status holdSession(std::string_view userId);
// The logon of `userId` that this program holds has ended.
void releaseSession(std::string_view userId);
// No program holds the logon of `userId`: an active-user record of it was
// left by a program that no longer runs. Fails with Locked when a program
// holds it, with AccessDenied and what to do when a program may hold it
// where it cannot be looked at (one whose lock files were removed or
// replaced while it ran), otherwise with what keeps it from being told.
db::Status sessionGone(std::string_view userId);

}  // namespace qm::frame
