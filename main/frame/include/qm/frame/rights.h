#pragma once
// What the frame does when it opens and closes, apart from its window: the
// rights pass over the user's level, the title, the currency values, the
// status-bar date, and the logout.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "qm/db/record.h"
#include "qm/frame/commands.h"

namespace qm::frame {

// Which commands of the menu and the toolbar are enabled.
class Rights {
public:
    // The control itself is enabled (menus above it aside).
    bool ownEnabled(std::string_view useName) const;
    // The command can be used: it is enabled and so is every menu above it.
    // False for unknown use names.
    bool enabled(std::string_view useName) const;
    // Whether the pass found a level record to read its flags from.
    bool levelFound() const { return levelFound_; }
    // Use names of the controls the pass disabled, with those disabled in
    // the design.
    const std::set<std::string, std::less<>>& disabled() const { return disabled_; }

private:
    friend Rights rightsPass(const db::Record* level);
    bool levelFound_ = false;
    std::set<std::string, std::less<>> disabled_;
};

// The rights pass over a level record: every control whose flag is 0 is
// disabled; nothing disabled in the design is enabled. Without a record
// (`level` null) the six application menus and every toolbar button but
// "Exit Program", "Calculator" and "On line help" are disabled.
Rights rightsPass(const db::Record* level);

// The rights of this run's logon: the pass over the level record of
// `UserLevel` when the logon succeeded; after a failed or refused logon, and
// when the level has no record, the pass without a record. Reads `Pwlevel`
// through the calling thread's table objects.
Rights logonRights();

// The frame's title from the company record: "Quillmark - " and the company
// name as stored (40 characters) when the sub-company is blank; otherwise
// "Quillmark - <name> ( <sub-company> )" without trailing blanks.
std::string frameTitle(const db::Record& company);

// The frame's opening, after its window has opened: the rights pass, the
// title from the company record (a blank record when there is none), and the
// currency values: `GLO_OrigCurrency` from the company record and
// `GLO_HOMECURRENCY` from the first currency in code order marked home
// (unchanged when none is).
struct FrameOpening {
    Rights rights;
    std::string title;
};
FrameOpening openFrame();

// The status bar's date: "Friday, January 5, 2024".
std::string statusBarDate(int32_t day);

// The logout, when the frame closes. Only after this run's logon succeeded:
// the user's active-user record is read; when it is the one this logon wrote
// (same logon date and time), the logout date and time are stamped on the
// history record of the logon and the active-user record is deleted. After a
// failed or refused logon, or when a read fails, nothing is written or
// deleted. Returns true when the logout was stamped.
bool logout();

// The program is asked to end from outside (a termination signal). Until
// this run's logon is recorded it has nothing to write before it ends: a
// logon under way records nothing (one whose "Password confirmed" box is up
// included), and from then on no busy table is waited for (a wait of its
// start under way ends too), so that it ends at once. Once the logon is
// recorded, its writes and the logout's keep their waits.
void stopWaitingUnlessLoggedOn();

}  // namespace qm::frame
