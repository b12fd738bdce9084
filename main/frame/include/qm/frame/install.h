#pragma once
// What the installation tool gives a data folder and the installation
// settings for the logon: the default logon settings, the master level and a
// master account.
#include <filesystem>
#include <string>
#include <string_view>

namespace qm::frame {

// Adds the default logon settings ([Logon] DefaultUserID and DefaultPassword,
// the shipped credential) to the installation settings file when they are
// missing, and leaves the file readable and writable by its owner only.
// False with `error` set when the file cannot be read or written.
bool ensureDefaultLogonSettings(const std::filesystem::path& file, std::string& error);

struct MasterSetup {
    bool levelAdded = false;    // the master level "0" was added
    bool accountAdded = false;  // a master account was added
    std::string error;          // why it failed; empty on success
    bool ok() const { return error.empty(); }
};

// In the current data folder (db::dataFolder()): adds the master level "0",
// with every flag on, when there is none, and, when no account is on the
// master level, the master account `userId` with the password stored as a
// hash. Works on the table files directly (no thread's table objects).
MasterSetup ensureMasterAccount(std::string_view userId, std::string_view password);

}  // namespace qm::frame
