/*
 * Moves the whole process into a new folder and back again, so objects whose lifetimes overlap
 * must be destroyed in reverse order.
 */
#pragma once
// A fresh temporary data folder per test, made current for its duration.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "qm/db/config.h"

namespace qm::test {

class TempDataDir {
public:
    TempDataDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qmtest-XXXXXX").string();
        // mkdtemp writes the unique name over the X's, hence the writable buffer.
        path_ = mkdtemp(tmpl.data());
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
        db::setDataFolder("");
    }
    ~TempDataDir() {
        std::filesystem::current_path(old_);
        // Taking ec keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_, old_;
};

}  // namespace qm::test
