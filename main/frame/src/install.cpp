/*
 * Prepares an installation for its first logon. One function fills in the default logon keys of
 * the settings file and narrows the file to its owner; the other sees to it that the master level
 * has its record and that an account on that level exists. Both may be run again, since they keep
 * what they find. Failures go back to the caller as text and no message box is shown.
 */
#include "qm/frame/install.h"

#include <sys/stat.h>

#include "qm/db/table.h"
#include "qm/dict/tables.h"
#include "qm/fixedstring.h"
#include "qm/frame/globals.h"
#include "qm/frame/logon.h"
#include "qm/frame/password.h"
#include "qm/settings.h"
#include "qm/dict/fields.h"

namespace qm::frame {

using namespace qm::dict::fields;

bool ensureDefaultLogonSettings(const std::filesystem::path& file, std::string& error) {
    // Owner only, before and after: the file holds the owner password too.
    ::chmod(file.c_str(), 0600);
    IniFile ini;
    if (!ini.init(file)) {
        error = "cannot read " + file.string();
        return false;
    }
    // The two keys are tested one by one: a file that has only the user ID keeps it and gains the
    // password.
    if (!ini.has(kLogonSection, kDefaultUserIdKey)) ini.setString(kLogonSection, kDefaultUserIdKey, kShippedCredential);
    if (!ini.has(kLogonSection, kDefaultPasswordKey))
        ini.setString(kLogonSection, kDefaultPasswordKey, kShippedCredential);
    // A file created by the save gets no group or other bits under this mask. The old mask is put
    // back before the result is tested, so a failed save does not leave it changed for the whole
    // process.
    const mode_t old = ::umask(077);
    const bool saved = ini.save();
    ::umask(old);
    if (!saved) {
        error = ini.lastError();
        return false;
    }
    // The mask has no effect on a file that already exists, so the mode is set once more after the
    // save, and this time a failure counts.
    if (::chmod(file.c_str(), 0600) != 0) {
        error = "cannot restrict the permissions of " + file.string();
        return false;
    }
    return true;
}

MasterSetup ensureMasterAccount(std::string_view userId, std::string_view password) {
    MasterSetup out;
    db::Table pwl(dict::findTable(PWL::Table)->def);
    db::Table pas(dict::findTable(PAS::Table)->def);
    // Returns a copy of out, so a levelAdded set earlier travels with the error.
    auto failed = [&](std::string_view what, const db::Status& st) {
        out.error = std::string(what) + ": " + st.text;
        return out;
    };
    if (db::Status st = pwl.open(); !st) return failed(PWL::Table, st);
    if (db::Status st = pas.open(); !st) return failed(PAS::Table, st);

    pwl.rec().clear();
    pwl.rec()[PWL::LevelCode] = kMasterLevel;
    db::Status st = pwl.get(PWL::LevelCodeKey);
    if (st.code == db::Err::NotFound) {
        db::Record& r = pwl.rec();
        r.clear();
        r[PWL::LevelCode] = kMasterLevel;
        r[PWL::DESCRIPTION] = "Master";
        // Sets every field from EDITTYPE to the end of the record to 1, so a field placed after
        // EDITTYPE in the table is granted to the master level too.
        for (int f = PWL::EDITTYPE; f < r.fieldCount(); ++f) r.setNum(f, 1);
        if (st = pwl.add(); !st) return failed(PWL::Table, st);
        out.levelAdded = true;
    } else if (!st) {
        return failed(PWL::Table, st);
    }

    pas.rec().clear();
    pas.rec()[PAS::Level] = kMasterLevel;
    st = pas.get(PAS::LevelCodeKey);
    if (st) return out;  // a master account exists
    if (st.code != db::Err::NotFound) return failed(PAS::Table, st);
    // The arguments are looked at only when an account has to be made. An error from here on can
    // come with levelAdded true, as the level record stays.
    if (isBlank(userId) || charCount(userId) > size_t(kUserIdWidth)) {
        out.error = "the master user ID must have 1 to 15 characters";
        return out;
    }
    if (std::string why = userIdRefusal(userId); !why.empty()) {
        out.error = why;
        return out;
    }
    if (normalisePassword(password).size() > size_t(kPasswordWidth)) {
        out.error = "the master password must have at most 15 characters";
        return out;
    }
    db::Record& r = pas.rec();
    r.clear();
    r[PAS::USERID] = userId;
    r[PAS::Level] = kMasterLevel;
    r[PAS::PASSWORD] = hashPassword(password);
    if (st = pas.add(); !st) {
        // The lookup above went by level, so a user ID held on another level shows up only here,
        // as a duplicate.
        if (st.code == db::Err::DuplicateKey) {
            out.error = "the user ID " + std::string(userId) + " already has an account on another level";
            return out;
        }
        return failed(PAS::Table, st);
    }
    out.accountAdded = true;
    return out;
}

}  // namespace qm::frame
