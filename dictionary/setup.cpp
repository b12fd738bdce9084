/*
 * Builds and tears down the calling thread's file and relation managers for the tables of the
 * current program. That program is one setting shared by all threads, so it has to be chosen
 * before a thread runs the setup. The setup takes the program's labels in order, pairs each
 * declaration with its two factories and declares both in the thread's context.
 */
#include "qm/dict/setup.h"

#include <cctype>
#include <map>
#include <stdexcept>

namespace qm::dict {

namespace {

Program g_program = Program::Tarnwick;

struct Factories {
    fw::ThreadTables::FileFactory file;
    fw::ThreadTables::RelationFactory relation;
};

std::string lower(std::string_view s) {
    std::string o;
    for (char c : s) o.push_back((char)std::tolower((unsigned char)c));
    return o;
}

// Class names exist only at compile time, so the macro makes two lambdas per listed table; those
// for Asset sit under "asset".
const std::map<std::string, Factories>& factories() {
    static const std::map<std::string, Factories> m = [] {
        std::map<std::string, Factories> r;
#define QM_FACTORY(T)                                                                                     \
    r[lower(#T)] = {[](const fw::TableSpec& s, fw::ThreadTables& o) -> std::unique_ptr<fw::FileManager> { \
                        return std::make_unique<T##FileManager>(s, o);                                   \
                    },                                                                                    \
                    [](const fw::TableSpec& s, fw::ThreadTables& o) -> std::unique_ptr<fw::RelationManager> { \
                        return std::make_unique<T##RelationManager>(s, o);                               \
                    }};
        QM_DICTIONARY_TABLES(QM_FACTORY)
#undef QM_FACTORY
        return r;
    }();
    return m;
}

}  // namespace

void setProgram(Program p) { g_program = p; }
Program program() { return g_program; }

void DictionarySetup() {
    fw::ThreadTables* tables = fw::currentTables();
    if (!tables) throw std::logic_error("DictionarySetup: the calling thread has no table context");
    for (const auto& label : programTables(g_program)) {
        const fw::TableSpec* spec = findTable(label);
        // Throws std::out_of_range for a label missing from QM_DICTIONARY_TABLES.
        const auto& f = factories().at(lower(label));
        tables->declare(*spec, f.file, f.relation);
    }
    // Waits until the loop has declared every table, since relations name other tables.
    tables->setupAll();
}

void DictionaryTeardown() {
    if (fw::ThreadTables* tables = fw::currentTables()) tables->teardownAll();
}

}  // namespace qm::dict
