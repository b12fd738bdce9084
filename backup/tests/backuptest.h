#pragma once
// Shared by the backup program's tests: table files with known bytes, the
// installation settings pointing at an archiver, a small ZIP writer for
// archives the archiver would not make (entries with folders, "..", links),
// and reading files back.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "qm/db/config.h"

namespace bktest {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
inline void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every regular file of a folder with its bytes.
inline std::map<std::string, std::string> contents(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& f : fs::directory_iterator(folder))
        if (f.is_regular_file()) out[f.path().filename().string()] = readFile(f.path());
    return out;
}

// A real table file (an SQLite database with a "data" table) holding `rows`.
inline void makeTable(const fs::path& file, int rows) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE; CREATE TABLE data(x INTEGER, t TEXT)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    for (int i = 0; i < rows; ++i) {
        const std::string sql = "INSERT INTO data VALUES(" + std::to_string(i) + ", 'row " + std::to_string(i) + "')";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);
}

// A stored (uncompressed) ZIP archive; an entry's mode marks a Unix link
// (0120777) or file (0100644); `listed`, when set, is the size the archive
// claims for the entry (in a ZIP64 field) whatever its data.
struct ZipEntry {
    std::string name, data;
    unsigned mode = 0100644;
    uint64_t listed = 0;
};
inline void writeZip(const fs::path& file, const std::vector<ZipEntry>& entries) {
    std::string out, central;
    auto u16 = [](std::string& s, unsigned v) { s += char(v & 0xff), s += char((v >> 8) & 0xff); };
    auto u32 = [&](std::string& s, uint32_t v) { u16(s, v & 0xffff), u16(s, v >> 16); };
    auto u64 = [&](std::string& s, uint64_t v) { u32(s, uint32_t(v)), u32(s, uint32_t(v >> 32)); };
    for (const ZipEntry& e : entries) {
        const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), uInt(e.data.size()));
        const uint32_t offset = uint32_t(out.size());
        const uint32_t size = uint32_t(e.data.size());
        const uint32_t usize = e.listed ? 0xffffffffu : size;
        std::string extra;
        if (e.listed) u16(extra, 1), u16(extra, 8), u64(extra, e.listed);
        u32(out, 0x04034b50), u16(out, 45), u16(out, 0), u16(out, 0), u16(out, 0), u16(out, 0x21);
        u32(out, crc), u32(out, size), u32(out, usize);
        u16(out, unsigned(e.name.size())), u16(out, unsigned(extra.size()));
        out += e.name + extra + e.data;
        u32(central, 0x02014b50), u16(central, 0x031e), u16(central, 45), u16(central, 0), u16(central, 0);
        u16(central, 0), u16(central, 0x21), u32(central, crc), u32(central, size);
        u32(central, usize), u16(central, unsigned(e.name.size())), u16(central, unsigned(extra.size()));
        u16(central, 0), u16(central, 0), u16(central, 0), u32(central, uint32_t(e.mode) << 16), u32(central, offset);
        central += e.name + extra;
    }
    const uint32_t start = uint32_t(out.size());
    out += central;
    u32(out, 0x06054b50), u16(out, 0), u16(out, 0), u16(out, unsigned(entries.size())),
        u16(out, unsigned(entries.size())), u32(out, uint32_t(central.size())), u32(out, start), u16(out, 0);
    writeFile(file, out);
}

// The installation settings of a test: the owner password and, when given,
// the archiver's path.
class InstallSettings {
public:
    explicit InstallSettings(const fs::path& home, const std::string& archiver = {}) {
        old_ = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
        fs::create_directories(home / "quillmark");
        std::string ini = "[Security]\nOwnerPassword=abcdefgh\n";
        if (!archiver.empty()) ini += "[Programs]\narchiver=" + archiver + "\n";
        writeFile(home / "quillmark" / "install.ini", ini);
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        qm::db::loadInstallSettings();
    }
    ~InstallSettings() {
        if (old_.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
        qm::db::loadInstallSettings();
    }

private:
    std::string old_;
};

// The names `unzip -l` lists for an archive.
inline std::vector<std::string> unzipListing(const fs::path& archive) {
    std::vector<std::string> names;
    const std::string cmd = "unzip -Z1 '" + archive.string() + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return names;
    char line[512];
    while (fgets(line, sizeof line, p)) {
        std::string s(line);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        names.push_back(s);
    }
    pclose(p);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace bktest
