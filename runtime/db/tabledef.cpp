/*
 * Turns a table declaration into its file name, finds fields and keys by name, and checks that a
 * declaration is consistent. Both lookups go through one search that ignores letter case and takes
 * names with or without the prefix. The validation uses the field lookup to resolve key
 * components, so both accept the same spellings. Nothing here changes the declaration or opens a
 * file.
 */
#include "qm/db/tabledef.h"

#include <cctype>
#include <set>

namespace qm::db {

namespace {

bool iequal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: a negative char passed to tolower is undefined behaviour.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
}

// "ASS:AssetNo" -> "AssetNo"
std::string_view bare(std::string_view name) {
    auto c = name.find(':');
    return c == std::string_view::npos ? name : name.substr(c + 1);
}

// A colon in the name asked for decides the comparison: "ass:assetno" must match the whole name,
// "assetno" only the part after the colon. The first match wins, and -1 means none.
template <class V>
int findByName(const V& items, std::string_view name) {
    bool qualified = name.find(':') != std::string_view::npos;
    for (size_t i = 0; i < items.size(); ++i) {
        if (qualified ? iequal(items[i].name, name) : iequal(bare(items[i].name), name)) return int(i);
    }
    return -1;
}

}  // namespace

std::string TableDef::fileName() const {
    std::string f;
    for (char c : label) f.push_back((char)std::toupper((unsigned char)c));
    return f + ".TPS";
}

int TableDef::fieldIndex(std::string_view name) const { return findByName(fields, name); }

int TableDef::keyIndex(std::string_view name) const { return findByName(keys, name); }

// Returns the first problem found as text, or an empty string when the declaration passes.
std::string TableDef::validate() const {
    if (label.empty() || prefix.empty()) return "table without label or prefix";
    auto prefixed = [&](const std::string& n) {
        // The length test comes first, so the colon lookup stays in range and a bare "ASS:" with
        // nothing after it is refused.
        return n.size() > prefix.size() + 1 && iequal(std::string_view(n).substr(0, prefix.size()), prefix) &&
               n[prefix.size()] == ':';
    };
    std::set<std::string> seen;
    for (const auto& f : fields) {
        if (!prefixed(f.name)) return label + ": field " + f.name + " lacks the prefix " + prefix;
        std::string low;
        // Duplicates are found on the lowercased bare name: "ASS:No" and "ass:NO" both become
        // "no".
        for (char c : bare(f.name)) low.push_back((char)std::tolower((unsigned char)c));
        if (!seen.insert(low).second) return label + ": field " + f.name + " declared twice";
        if (f.type == FieldType::String && f.size <= 0) return label + ": field " + f.name + " has no width";
        // A size of 7 with 2 places passes; a size of 19, or 5 places in a size of 4, does not.
        if (f.type == FieldType::Decimal && (f.size <= 0 || f.size > 18 || f.places < 0 || f.places > f.size))
            return label + ": field " + f.name + " has an unsupported DECIMAL size";
    }
    for (const auto& k : keys) {
        if (!prefixed(k.name)) return label + ": key " + k.name + " lacks the prefix " + prefix;
        if (k.parts.empty()) return label + ": key " + k.name + " has no components";
        for (const auto& p : k.parts)
            if (fieldIndex(p.field) < 0) return label + ": key " + k.name + " names unknown field " + p.field;
    }
    if (memo && (!prefixed(memo->name) || memo->size <= 0)) return label + ": bad memo";
    return {};
}

}  // namespace qm::db
