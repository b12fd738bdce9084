#pragma once
// The settings-file manager: one INI file per program (for example
// "<program>.INI" in the current folder) holding values under one section per
// procedure name.
//
// The file is read once into memory; get/set work on that copy and save()
// writes it back. Section and key names compare case-insensitively (ASCII).
// Lines the manager does not change (comments, blank lines, lines it does not
// understand, other sections) are written back as they were read; line ends
// are written as LF.
//
// Line format: "[Section]", "key=value", comments start with ';' or '#'.
// Blanks around keys and values are ignored on reading. A value that starts or
// ends with a blank, or that starts and ends with a double quote, is written in
// double quotes, which reading removes again, so every value reads back as it
// was set. Values are plain text: the manager never interprets them.
//
// Only a regular file (a link may lead to one) of at most kMaxSettingsBytes
// is read, without waiting: anything else at the name (a FIFO, a device, a
// folder) fails the load, and a file that failed to load is never
// overwritten.
//
// save() is atomic: the new contents go to a temporary file in the same folder,
// which is flushed to disk and then renamed over the old file. When any step
// fails the old file stays as it was and the temporary file is removed.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

inline constexpr std::size_t kMaxSettingsBytes = 1024 * 1024;
// A settings file lies in the data folder beside the tables and is made with
// their mode: for its owner and the owner's group, never for others. A file
// that grants others more loses that when it is read, and when it is saved.
inline constexpr unsigned kSettingsFileMode = 0640;

class IniFile {
public:
    // What reading a file does to the access it grants others: a program's
    // settings file loses it; a file the programs only read and someone
    // else keeps (the installation settings) stays as it is.
    enum class OthersAccess { Remove, Leave };

    IniFile() = default;
    // Same as init(path, others).
    explicit IniFile(const std::filesystem::path& path, OthersAccess others = OthersAccess::Remove);
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Binds the manager to a file and reads it. A relative name is taken in the
    // current folder at the time of the call. A missing file counts as empty.
    // Returns false when the file exists but cannot be read; the manager is
    // then empty and save() refuses to overwrite the file. With Remove, a
    // file read whose name is no link, and that this program may change,
    // keeps its mode but for what it grants others.
    bool init(const std::filesystem::path& path, OthersAccess others = OthersAccess::Remove);
    std::filesystem::path path() const;

    // The settings file of a program: "<program>.INI" in the current folder.
    static std::filesystem::path programFile(std::string_view program);

    bool has(std::string_view section, std::string_view key) const;
    bool hasSection(std::string_view section) const;
    std::string getString(std::string_view section, std::string_view key,
                          std::string_view def = {}) const;
    // The value as a whole number (optional sign, digits, nothing else);
    // `def` when the key is missing or its value is not such a number.
    long long getInt(std::string_view section, std::string_view key, long long def = 0) const;

    // Sets a value, adding the section and key when missing. Throws
    // std::invalid_argument for a section or key name that cannot be written
    // (empty, line breaks, ']' in a section, '=' in a key, leading ';', '#' or
    // '[' in a key) and for a value with a line break or NUL.
    void setString(std::string_view section, std::string_view key, std::string_view value);
    void setInt(std::string_view section, std::string_view key, long long value);

    // Remove every occurrence; return whether anything was removed.
    bool deleteKey(std::string_view section, std::string_view key);
    bool deleteSection(std::string_view section);

    // Writes the file atomically when something changed since it was read or
    // last saved. Returns false on failure; lastError() then says why.
    bool save();
    bool modified() const;
    std::string lastError() const;

private:
    enum class Kind { Other, Section, Entry };
    struct Line {
        Kind kind = Kind::Other;
        std::string text;   // the line as read or written
        std::string name;   // section name or key, trimmed
        std::string value;  // entry value, decoded
    };

    // The value of the first entry `key` in any section named `section`.
    const std::string* findValue(std::string_view section, std::string_view key) const;
    // Index of the first section header with that name, or npos.
    std::size_t findSection(std::string_view section) const;
    // Index just past the last line of the section whose header is at `header`.
    std::size_t sectionEnd(std::size_t header) const;
    bool loadLocked(OthersAccess others);
    // Removes the lines of `section` (its header included) for which `which`
    // holds; true when any went.
    bool removeInSectionLocked(std::string_view section, const std::function<bool(const Line&)>& which);
    std::string contentsLocked() const;

    mutable std::mutex mu_;
    std::filesystem::path path_;
    std::vector<Line> lines_;
    bool modified_ = false;
    bool readFailed_ = false;
    std::string lastError_;
};

// The program-wide settings-file manager; the program's start-up calls
// AppIni().init(IniFile::programFile("<program>")).
IniFile& AppIni();

}  // namespace qm
