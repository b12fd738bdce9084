#pragma once
// The data-folder fixture that the tests of the main program's areas share:
// a fresh data folder, this thread's table objects with the dictionary set
// up, the messages shown, and short ways to add and read records straight
// through the table files.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qm/datetime.h"
#include "qm/db/table.h"
#include "qm/decimal.h"
#include "qm/dict/handdown.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/errors.h"
#include "qm/fw/threadtables.h"
#include "qm/test/tempdir.h"

namespace qm::test {

inline int32_t ymd(int y, int m, int d) { return dayNumber(y, m, d); }
inline int32_t monthEnd(int y, int m) { return dayNumber(y, m + 1, 0); }
inline Decimal dec(const char* s) { return Decimal::parse(s); }

// A message text as the presenter gets it: "|" starts a new line.
inline std::string lines(std::string_view text) {
    std::string s(text);
    std::replace(s.begin(), s.end(), '|', '\n');
    return s;
}

// One thread's table objects, current while the scope lives.
struct ThreadScope {
    fw::ThreadTables tables;
    fw::ThreadTables* previous = fw::currentTables();
    ThreadScope() {
        fw::setCurrentTables(&tables);
        dict::DictionarySetup();
    }
    ~ThreadScope() {
        fw::setCurrentTables(&tables);
        dict::DictionaryTeardown();
        fw::setCurrentTables(previous);
    }
    ThreadScope(const ThreadScope&) = delete;
    ThreadScope& operator=(const ThreadScope&) = delete;
};

// Every record of a table, read in file order on a connection of its own.
inline std::vector<db::Record> allRecords(const char* label) {
    db::Table t(dict::findTable(label)->def);
    std::vector<db::Record> out;
    if (!t.open() || !t.setPhysical()) throw std::runtime_error(std::string("cannot read ") + label);
    while (t.next()) out.push_back(t.rec());
    return out;
}

// Adds one record to a table; fields by name, values as text.
inline void addRecord(const char* label, std::initializer_list<std::pair<const char*, std::string>> fields) {
    db::Table t(dict::findTable(label)->def);
    if (!t.open()) throw std::runtime_error(std::string("cannot open ") + label);
    t.rec().clear();
    for (const auto& [f, v] : fields) t.rec().fromText(t.rec().field(f), v);
    if (db::Status st = t.add(); !st) throw std::runtime_error(std::string("cannot add to ") + label + ": " + st.text);
}

// Adds records to a table in one transaction, each filled by `fill`.
template <class Spec, class Fill>
void addRecords(const char* label, const std::vector<Spec>& specs, Fill fill) {
    db::Table t(dict::findTable(label)->def);
    if (!t.open()) throw std::runtime_error(std::string("cannot open ") + label);
    db::Transaction tx;
    if (!tx.begin({&t}, 2000)) throw std::runtime_error(std::string("cannot begin on ") + label);
    for (const Spec& s : specs) {
        t.rec().clear();
        fill(t.rec(), s);
        if (db::Status st = t.add(); !st) throw std::runtime_error(std::string("cannot add to ") + label + ": " + st.text);
    }
    if (!tx.commit()) throw std::runtime_error(std::string("cannot commit ") + label);
}

// A fresh data folder for each test, the messages shown (answered with their
// default button) and this thread's table objects. Areas hook in before the
// thread's tables exist (prepareFolder), once they do (threadStarted) and
// before they go (threadEnding).
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dict::handDownToRuntime();
        prepareFolder();
        AppErrors().clearHistory();
        AppErrors().setPresenter([this](const MessagePrompt& p) {
            shown.push_back(p);
            return p.defaultButton;
        });
        scope.emplace();
        threadStarted();
    }
    void TearDown() override {
        threadEnding();
        scope.reset();
        AppErrors().setPresenter({});
    }
    virtual void prepareFolder() {}
    virtual void threadStarted() {}
    virtual void threadEnding() {}

    // Forgets the messages shown so far.
    void clearShown() {
        shown.clear();
        AppErrors().clearHistory();
    }

    TempDataDir dir;
    std::optional<ThreadScope> scope;
    std::vector<MessagePrompt> shown;
};

}  // namespace qm::test
