#pragma once
// Table definitions: the fields, keys, memo and file attributes of one table.
// A definition is plain data; the driver maps it to one database file
// <LABEL>.TPS in the current folder.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::db {

enum class FieldType {
    String,   // STRING(n): n characters, blank-padded; size = n
    Decimal,  // DECIMAL(d,p): size = d digits, places = p
    Date,     // day number, 0 = no date
    Time,     // hundredths of a second since midnight + 1, 0 = no time
    Byte,     // 0..255
    Short,    // 16-bit signed
    Long,     // 32-bit signed
};

struct FieldDef {
    std::string name;  // "ASS:AssetNo"
    FieldType type = FieldType::String;
    int size = 0;      // characters (String) or digits (Decimal)
    int places = 0;    // Decimal only

    bool isText() const { return type == FieldType::String; }
};

// One component of a key; a leading '-' in the text form marks it descending:
// KeyPart("-HIS:LogonDate").
struct KeyPart {
    std::string field;
    bool descending = false;
    KeyPart(const char* text) : KeyPart(std::string_view(text)) {}
    KeyPart(std::string_view text) {
        if (!text.empty() && text.front() == '-') {
            descending = true;
            text.remove_prefix(1);
        }
        field = std::string(text);
    }
};

struct KeyDef {
    std::string name;  // "ASS:AssetNoKey", the name that messages show
    std::vector<KeyPart> parts;
    bool unique = false;
    bool caseSensitive = false;  // text components compare case-insensitively unless set
};

struct MemoDef {
    std::string name;  // "ASS:Remarks"
    int size = 0;      // characters
};

struct TableDef {
    std::string label;   // "Asset": display name; file ASSET.TPS
    std::string prefix;  // "ASS"
    std::vector<FieldDef> fields;
    std::vector<KeyDef> keys;
    std::optional<MemoDef> memo;
    bool encrypted = false;        // keyed with the owner password
    bool createIfMissing = true;   // false: the file must exist

    // Upper-case label + ".TPS".
    std::string fileName() const;
    // Index of a field by name (case-insensitive, with or without the
    // prefix), or -1.
    int fieldIndex(std::string_view name) const;
    // Index of a key by name (case-insensitive, with or without the prefix), or -1.
    int keyIndex(std::string_view name) const;
    // Checks internal consistency (key parts name fields, names carry the
    // prefix, sizes positive); returns a description of the first problem or "".
    std::string validate() const;
};

// Builders that keep table declarations short.
inline FieldDef String(std::string name, int n) { return {std::move(name), FieldType::String, n, 0}; }
inline FieldDef Dec(std::string name, int digits, int places) {
    return {std::move(name), FieldType::Decimal, digits, places};
}
inline FieldDef Date(std::string name) { return {std::move(name), FieldType::Date, 4, 0}; }
inline FieldDef Time(std::string name) { return {std::move(name), FieldType::Time, 4, 0}; }
inline FieldDef Byte(std::string name) { return {std::move(name), FieldType::Byte, 1, 0}; }
inline FieldDef Short(std::string name) { return {std::move(name), FieldType::Short, 2, 0}; }
inline FieldDef Long(std::string name) { return {std::move(name), FieldType::Long, 4, 0}; }

enum KeyKind { Dup = 0, Unique = 1 };
enum KeyCase { NoCase = 0, Cased = 1 };
inline KeyDef Key(std::string name, std::vector<KeyPart> parts, KeyKind kind, KeyCase kcase = NoCase) {
    return {std::move(name), std::move(parts), kind == Unique, kcase == Cased};
}

}  // namespace qm::db
