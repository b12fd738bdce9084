// Writes qm/dict/fields.h: one namespace per table prefix holding a typed
// handle for the table itself and for each of its fields and keys, taken
// from the dictionary declarations, so that code names a table as
// ASS::Table and not as the text "Asset", a field as ASS::PurPrice and not
// as "ASS:PurPrice".
//
//   qm-genfields <output file>
#include <cctype>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "qm/dict/tables.h"

namespace {

std::string bare(const std::string& name) {
    auto colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

bool identifier(const std::string& s) {
    if (s.empty() || std::isdigit((unsigned char)s[0])) return false;
    for (char c : s)
        if (!std::isalnum((unsigned char)c) && c != '_') return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: qm-genfields <output file>\n";
        return 2;
    }
    std::ostringstream out;
    out << "#pragma once\n"
           "// Generated from the dictionary by qm-genfields at build time: do not edit.\n"
           "// One namespace per table prefix with a typed handle for the table and per\n"
           "// field and key:\n"
           "//   fw::Access(ASS::Table), asset[ASS::PurPrice], assets.setOrder(ASS::AssetNoKey)\n"
           "#include <string_view>\n\n"
           "#include \"qm/db/fieldid.h\"\n\n"
           "namespace qm::dict::fields {\n";
    std::set<std::string> prefixes;
    for (const auto& spec : qm::dict::allTables()) {
        const auto& def = spec.def;
        if (!prefixes.insert(def.prefix).second) {
            std::cerr << "qm-genfields: prefix " << def.prefix << " used twice\n";
            return 1;
        }
        std::string tag = def.label + "Table";
        out << "\nstruct " << tag << " {\n"
            << "    static constexpr std::string_view label = \"" << def.label << "\";\n"
            << "    static constexpr std::string_view prefix = \"" << def.prefix << "\";\n"
            << "    static constexpr int fieldCount = " << def.fields.size() << ";\n"
            << "    static constexpr std::string_view fieldNames[] = {";
        for (size_t i = 0; i < def.fields.size(); ++i) out << (i ? ", " : "") << '"' << def.fields[i].name << '"';
        out << "};\n"
            << "    static constexpr std::string_view keyNames[] = {";
        for (size_t i = 0; i < def.keys.size(); ++i) out << (i ? ", " : "") << '"' << def.keys[i].name << '"';
        if (def.keys.empty()) out << "\"\"";
        out << "};\n"
            << "};\n"
            << "namespace " << def.prefix << " {\n"
            << "inline constexpr db::TableId Table{" << tag << "::label, " << tag << "::prefix};\n";
        std::set<std::string> names{"Table"};
        auto emit = [&](const std::string& kind, const std::string& name, size_t index) {
            std::string id = bare(name);
            if (!identifier(id) || !names.insert(id).second) {
                std::cerr << "qm-genfields: " << def.label << ": cannot name " << name << "\n";
                return false;
            }
            out << "inline constexpr db::" << kind << "<" << tag << "> " << id << "{" << index << "};\n";
            return true;
        };
        for (size_t i = 0; i < def.fields.size(); ++i)
            if (!emit("FieldId", def.fields[i].name, i)) return 1;
        for (size_t i = 0; i < def.keys.size(); ++i)
            if (!emit("KeyId", def.keys[i].name, i)) return 1;
        out << "}  // namespace " << def.prefix << "\n";
    }
    out << "\n}  // namespace qm::dict::fields\n";

    // Rewrite only on change, so that a rebuild of the dictionary does not
    // recompile everything that includes the handles.
    std::string text = out.str();
    {
        std::ifstream old(argv[1]);
        std::stringstream prev;
        prev << old.rdbuf();
        if (old && prev.str() == text) return 0;
    }
    std::ofstream f(argv[1]);
    f << text;
    return f ? 0 : 1;
}
