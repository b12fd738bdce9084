#include "qm/frame/install.h"

#include <sys/stat.h>

#include <cstdio>

#include "qm/db/table.h"
#include "qm/dict/tables.h"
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
    if (!ini.has(kLogonSection, kDefaultUserIdKey)) ini.setString(kLogonSection, kDefaultUserIdKey, kShippedCredential);
    if (!ini.has(kLogonSection, kDefaultPasswordKey))
        ini.setString(kLogonSection, kDefaultPasswordKey, kShippedCredential);
    const mode_t old = ::umask(077);
    const bool saved = ini.save();
    ::umask(old);
    if (!saved) {
        error = ini.lastError();
        return false;
    }
    if (::chmod(file.c_str(), 0600) != 0) {
        error = "cannot restrict the permissions of " + file.string();
        return false;
    }
    return true;
}

namespace {

// The first character of `id` that a user ID may not hold, written as
// "U+XXXX" (or "a byte that is no UTF-8 text"); empty when there is none.
// Control characters (C0, DEL, C1), the invisible format characters and the
// direction marks and overrides, and the line and paragraph separators: an
// ID that holds them cannot be typed, or shows as another ID.
std::string forbiddenInUserId(std::string_view id) {
    for (std::size_t i = 0; i < id.size();) {
        const auto b = static_cast<unsigned char>(id[i]);
        const int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + std::size_t(len) > id.size()) return "a byte that is no UTF-8 text";
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < len; ++k) {
            const auto n = static_cast<unsigned char>(id[i + std::size_t(k)]);
            if ((n >> 6) != 0x2) return "a byte that is no UTF-8 text";
            c = (c << 6) | (n & 0x3F);
        }
        i += std::size_t(len);
        const bool forbidden = c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x61C ||
                               (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
                               (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
        if (forbidden) {
            char text[16];
            std::snprintf(text, sizeof text, "U+%04X", unsigned(c));
            return text;
        }
    }
    return {};
}

}  // namespace

MasterSetup ensureMasterAccount(std::string_view userId, std::string_view password) {
    MasterSetup out;
    db::Table pwl(dict::findTable(PWL::Table)->def);
    db::Table pas(dict::findTable(PAS::Table)->def);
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
    if (const std::string bad = forbiddenInUserId(userId); !bad.empty()) {
        out.error = "the master user ID holds " + bad +
                    ", a control, format or separator character: give letters, digits and signs only";
        return out;
    }
    if (userId.empty() || userId.size() > size_t(kUserIdWidth)) {
        out.error = "the master user ID must have 1 to 15 characters";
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
