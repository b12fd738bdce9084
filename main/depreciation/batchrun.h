#pragma once
// Internal: what every period run does the same way. A run opens its tables,
// may hold one transaction over them, walks a table in file order one batch
// at a time and ends Done, Failed or Cancelled. Ending rolls back a
// transaction that is still open and closes the tables; a failure ends the
// run and keeps its refusal, which the window shows once no table is held.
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

namespace qm::dep::detail {

class BatchRun {
public:
    BatchRun() = default;
    virtual ~BatchRun();  // an unfinished run is rolled back
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

    RunState state = RunState::Idle;
    RunProgress progress;
    bool walkDone = false;
    OpenedTables opened;
    db::Transaction tx;
    std::string current;  // the asset being read or written, for a failure message
    std::optional<Refusal> refusal;  // why the run was refused or stopped

    // Ends an earlier run and clears the progress: how every start() begins.
    void restart();
    // Ends the run in state `s`: an open transaction is rolled back and the
    // tables are closed.
    void end(RunState s);
    // Ends the run as failed, keeping the failure as its refusal.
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

    // One batch of at most `count` records (at least one); true while records
    // remain. A value that does not fit its field fails the run.
    bool step(int count);
    // Steps to the end of the walk; true when the run is still going, so
    // that it can be closed.
    bool walkRest();
    // Commits the transaction, when one is open; a failure fails the run,
    // naming `file`.
    bool commit(std::string_view file);
    // Ends the run Done with the completion line on show.
    void complete();
    // The end of a run: the rest of the walk, closeRun(), the commit, and
    // the completion line. True when the run is done and written.
    bool finish();
    // Stops a run that is going; nothing more is written.
    void cancel();

protected:
    virtual bool processBatch(int count) = 0;
    // The words of a failure reading or writing `file`.
    virtual Refusal failure(std::string_view file, const db::Status& st) = 0;
    // The run's last writes after its walk, inside its transaction.
    virtual bool closeRun() { return true; }
    // Runs when a run fails, before its transaction is rolled back and its
    // tables are closed.
    virtual void abandon() {}
    // A batch threw: a figure that does not fit its field.
    virtual void failOnValue(const std::exception& e);
};

}  // namespace qm::dep::detail
