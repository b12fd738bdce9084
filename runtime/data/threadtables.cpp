/*
 * Owns one file manager and one relation manager per declared table, found by label without regard
 * to ASCII letter case. declare() fills both the map and the list of labels, which gives
 * setupAll() and teardownAll() their order. The current set is a separate pointer per thread and
 * owns nothing.
 */
#include "qm/fw/threadtables.h"

#include <cctype>
#include <stdexcept>

namespace qm::fw {

ThreadTables::~ThreadTables() { teardownAll(); }

std::string ThreadTables::norm(std::string_view label) const {
    std::string s;
    for (char c : label) s.push_back((char)std::tolower((unsigned char)c));
    return s;
}

void ThreadTables::declare(const TableSpec& spec, FileFactory ff, RelationFactory rf) {
    std::string k = norm(spec.def.label);
    // A label declared again, in whatever letter case, keeps its first managers.
    if (tables_.count(k)) return;
    Entry e;
    e.fm = ff ? ff(spec, *this) : std::make_unique<FileManager>(spec, *this);
    e.rm = rf ? rf(spec, *this) : std::make_unique<RelationManager>(spec, *this);
    // Stored only once both managers exist, so a factory can't look up its own table yet.
    tables_.emplace(k, std::move(e));
    order_.push_back(spec.def.label);
}

void ThreadTables::setupAll() {
    for (const auto& l : order_) relate(l).Setup();
}

void ThreadTables::teardownAll() {
    // Every Teardown() runs before any manager is destroyed, while the others can still be
    // reached.
    for (const auto& l : order_) {
        auto it = tables_.find(norm(l));
        if (it != tables_.end() && it->second.rm) it->second.rm->Teardown();
    }
    tables_.clear();
    order_.clear();
}

bool ThreadTables::has(std::string_view label) const { return tables_.count(norm(label)) > 0; }

FileManager& ThreadTables::access(std::string_view label) {
    auto it = tables_.find(norm(label));
    if (it == tables_.end()) throw std::out_of_range("table not declared in this program: " + std::string(label));
    return *it->second.fm;
}

RelationManager& ThreadTables::relate(std::string_view label) {
    auto it = tables_.find(norm(label));
    if (it == tables_.end()) throw std::out_of_range("table not declared in this program: " + std::string(label));
    return *it->second.rm;
}

namespace {
thread_local ThreadTables* t_current = nullptr;
}

ThreadTables* currentTables() { return t_current; }
void setCurrentTables(ThreadTables* tables) { t_current = tables; }

}  // namespace qm::fw
