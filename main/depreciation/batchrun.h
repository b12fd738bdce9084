#pragma once
// Internal: what every period run does the same way, on the run core. A run
// opens its tables, may hold one transaction over them, walks a table in
// file order one batch at a time and ends Done, Failed or Cancelled. Ending
// rolls back a transaction that is still open and closes the tables; a
// failure ends the run and keeps its refusal, which the window shows once no
// table is held.
//
// A run derives from BatchRun, does its own records in processBatch(), its
// last writes in closeRun() and words its failures in failure().
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "opened.h"
#include "qm/db/table.h"
#include "qm/dep/run.h"
#include "qm/dict/fields.h"
#include "qm/fw/runcore.h"

namespace qm::dep::detail {

class BatchRun : public fw::RunCore {
public:
    BatchRun() = default;
    ~BatchRun() override;  // an unfinished run is rolled back

    RunProgress progress;
    bool walkDone = false;
    OpenedTables opened;
    db::Transaction tx;
    std::string current;  // the asset being read or written, for a failure message

    using RunCore::end;
    using RunCore::forgetRefusal;
    // Ends an earlier run and clears the progress: how every start() begins.
    void restart();
    // Ends the run as failed, keeping the failure as its refusal. It names
    // `file`, or the table a failed begin or commit of the transaction names.
    void fail(std::string_view file, const db::Status& st);
    // Refuses the run before it starts: it ends Idle with this refusal.
    void refuse(std::string_view title, std::string_view text, Icon icon = Icon::None);

    // Counts the records of `walk` into `total`, puts the walk at the start
    // of file order and sets the run going. A failure fails the run.
    bool beginWalk(db::Table& walk, int64_t& total);

    enum class Read { Record, End, Failed };
    // The next record of the walk. At the end walkDone is set; a failure
    // fails the run.
    Read readNext(db::Table& walk);

    // Commits the transaction, when one is open; a failure fails the run,
    // naming `file`.
    bool commit(std::string_view file);

protected:
    virtual bool processBatch(int count) = 0;
    // The words of a failure reading or writing `file`.
    virtual Refusal failure(std::string_view file, const db::Status& st) = 0;
    // Runs when a run fails, before its transaction is rolled back and its
    // tables are closed.
    virtual void abandon() {}
    // A batch threw: a figure that does not fit its field.
    void failOnException(const std::exception& e) override;
    // The transaction is committed at the end, naming the asset table.
    bool commitRun() override { return commit(dict::fields::ASS::Table); }
    // The completion line.
    void completed() override;

private:
    bool runBatch(int count) override;
    void release() override;
};

}  // namespace qm::dep::detail
