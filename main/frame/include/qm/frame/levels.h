#pragma once
// Access levels and user accounts, without their windows: the rules on level
// codes, the check boxes of the level form, the level an account may be
// given, storing an account's password as a hash, and the master password
// change.
#include <string>
#include <string_view>
#include <vector>

#include "qm/db/record.h"
#include "qm/dict/fields.h"

namespace qm::frame {

// ---------------------------------------------------------------- levels

// "0", the master level.
bool isMasterLevel(std::string_view code);
// Codes no level may carry: "XXX" in any letter case (the level a refused
// logon leaves) and the blank code (the level a failed logon leaves).
bool isReservedLevelCode(std::string_view code);
// The level form's check of its level code, when the entry is accepted and
// again before the record is stored: a reserved code shows "This code is
// reserved by system. Please use another code" and returns false; the form
// then blanks the code and closes without storing.
bool checkLevelCode(std::string_view code);

// One check box of the level form, in the form's order.
struct LevelBox {
    db::FieldId<dict::fields::PwlevelTable> flag;  // PWL::EDITTYPE
    std::string_view text;     // " Edit Type" (leading blanks are part of the text)
    std::string_view tab;      // "File " ... "Toolbar"
    int column = 1;
    std::string_view caption;  // heading of the column, on its first box; "" for none
};
// The 70 boxes; PWL:BACKUPDATA and PWL:RESTOREDATA have none.
const std::vector<LevelBox>& levelFormBoxes();
// The sheet's tabs, in order.
const std::vector<std::string_view>& levelFormTabs();

// ---------------------------------------------------------------- accounts

enum class AccountLevel {
    Accepted,       // a level with that code exists
    Blank,          // blank and not required: nothing is looked up
    Lookup,         // no such level: the form opens the level lookup
    MasterRefused,  // "0" from a user who is not on the master level; the
                    // message was shown and the form opens the level lookup
};
// The account form's level entry, accepted: looks the code up in `Pwlevel`
// on the calling thread. Only a user logged on with the master level may
// give an account the master level. When the level exists, `stored` (when
// given) receives its code as the level record spells it.
AccountLevel checkAccountLevel(std::string_view code, bool required = false, std::string* stored = nullptr);

// Makes the account in `pas` (a `Password` record buffer) ready to be stored
// by the account form. The master level from a user not on it is refused
// with its message (false). Otherwise the typed password goes into
// PAS:PASSWORD as a hash; when changing an account, a blank entry keeps the
// stored hash. The entry is wiped in every case.
bool prepareAccount(db::Record& pas, std::string& passwordEntry, bool changing);

// ---------------------------------------------------------------- master password

enum class MasterFocus { None, Current, New };

// The master password change of the logged-on account (`USERID`): the
// current password is checked against the account's stored hash, the new one
// is stored as a hash. The entries are wiped when the object ends.
class MasterPasswordChange {
public:
    MasterPasswordChange() = default;
    ~MasterPasswordChange();
    MasterPasswordChange(const MasterPasswordChange&) = delete;
    MasterPasswordChange& operator=(const MasterPasswordChange&) = delete;

    // Characters each entry takes.
    static constexpr int kCurrentWidth = 15;
    static constexpr int kNewWidth = 12;

    std::string current;      // "&Current Password "
    std::string newPassword;  // "&New Master Password"
    std::string again;        // "&Re-enter New Password"

    // The user left the current-password entry after changing it: confirms
    // it (or, from a user not on the master level, a master account's
    // password as such, kept for "Change Master Level Attribute"), or shows
    // "Invalid Password, please try again." and clears it. An
    // account that cannot be read is reported as such, and the entry stays.
    MasterFocus acceptCurrent();
    // "&Save": the checks in order, each with its message; a new password is
    // stored only when the current one is right and the two new ones are
    // equal and not blank, and "Password changed successfully, ..." is shown
    // only when the account was read and written. An account that cannot be
    // read is reported as such instead of the checks: nothing is stored and
    // the entries stay as typed. Returns where the cursor ends (the window
    // stays open); `changed()` tells whether it was stored.
    MasterFocus save();
    bool changed() const { return changed_; }
    // "Change Master Level Attribute": the master level's flags are opened
    // to a user on the master level, or to one who has typed the password
    // of a master account as the current password; anyone else is told so
    // (false).
    bool mayChangeMasterLevel() const;

private:
    enum class Current { Right, Wrong, Unread };
    // The current-password entry against the logged-on account as stored;
    // Unread when the account could not be read (already reported).
    Current checkCurrent();
    // The current-password entry holds the password of a master account.
    bool typedMasterPassword() const;
    bool changed_ = false;
};

}  // namespace qm::frame
