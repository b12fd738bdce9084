// Test helper: a separate program that opens the current folder as its data
// folder and commits a row to each of ITEM.TPS and OTHER.TPS in one
// transaction, stopping itself (SIGSTOP) at a step of that commit so that
// the test can look at the folder and kill it there. Argument: the step,
// "super" (the super-journal is written), "journal" (the first table's
// journal is complete: synced, with its header, naming the super-journal)
// or "table" (the first table is written and the second partly).
// Exit code 0 committed without reaching the step, 1 any failure.
#include <signal.h>

#include <cstring>
#include <fstream>
#include <string>

#include "../vfs.h"
#include "itemdef.h"
#include "qm/db/datafolder.h"
#include "qm/db/table.h"

namespace {

using qm::db::CommitStep;

CommitStep g_stopAt = CommitStep::SuperJournalSynced;
bool g_superWritten = false;

// A journal is complete once its header is written: its first byte is no
// longer zero.
bool complete(const char* journal) {
    char first = 0;
    std::ifstream(journal, std::ios::binary).read(&first, 1);
    return first != 0;
}

void atStep(CommitStep step, const char* file) {
    static std::string firstWritten;
    if (step == CommitStep::SuperJournalSynced) g_superWritten = true;
    if (!g_superWritten || step != g_stopAt) return;
    if (step == CommitStep::JournalSynced && !complete(file)) return;
    if (step == CommitStep::TableWritten) {
        if (firstWritten.empty()) firstWritten = file;
        if (firstWritten == file) return;
    }
    ::raise(SIGSTOP);
}

bool addRow(qm::db::Table& t, const char* code, int no) {
    t.rec().clear();
    t.rec()["ITM:Code"] = code;
    t.rec()["ITM:No"] = no;
    return t.add().ok();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace qm::db;
    if (argc != 2) return 1;
    const struct {
        const char* name;
        CommitStep step;
    } steps[] = {{"super", CommitStep::SuperJournalSynced},
                 {"journal", CommitStep::JournalSynced},
                 {"table", CommitStep::TableWritten}};
    bool known = false;
    for (const auto& s : steps)
        if (std::strcmp(argv[1], s.name) == 0) g_stopAt = s.step, known = true;
    if (!known || !openDataFolder("")) return 1;
    static const TableDef item = itemDef();
    static const TableDef other = [] {
        TableDef d = itemDef();
        d.label = "Other";
        return d;
    }();
    Table a(item), b(other);
    if (!a.open() || !b.open()) return 1;
    Transaction tx;
    if (!tx.begin({&a, &b}, 2000) || !addRow(a, "NEW", 90) || !addRow(b, "NEW", 90)) return 1;
    setCommitStepHook(atStep);
    return tx.commit().ok() ? 0 : 1;
}
