#pragma once
// The asset history computation: an asset's past monthly depreciation (`Depn`)
// and capital-allowance (`CapAll`) records, from the months of its
// commencement dates up to the compute date on the asset (`ASS:UPDDATE`), and
// the month, year-to-date and prior-years figures the asset then has.
//
// The amounts follow the monthly rules of qm::dep with the history's own
// differences: no qualifying tests, the first year decided by counting months
// from the start month, a record for every month (amounts of 0 included),
// the year-to-date figures rolled into the prior-years figures at each new
// financial year, and the allowance caps of the history.
//
// The run works on the calling thread's `Asset` record buffer (the one the
// asset form edits) and never writes anything half:
//  - in change mode (the asset is stored) every record and the asset's new
//    figures are written in one transaction by finish(), or nothing is;
//  - in insert mode (the asset is not stored yet) nothing is written: the
//    figures go into the buffer and the records wait in pending() until the
//    asset is added, together with them (insertAssetWithHistory).
// An asset that already has records of a kind the run computes gets them
// replaced, never duplicated: they are removed in the same transaction and
// that kind's figures are worked out afresh from zero.
//
// A window drives it: start(), then step() until it returns false, showing
// progress() between batches, then finish().
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qm/db/record.h"
#include "qm/db/status.h"
#include "qm/db/table.h"
#include "qm/decimal.h"
#include "qm/fw/runcore.h"
#include "qm/fw/runstate.h"
#include "qm/dep/run.h"

namespace qm::reg {

using dep::RunState;

// One month of the history.
struct DepnMonth {
    int32_t date = 0;  // the month's last day
    Decimal amount;
};
struct CapAllMonth {
    int32_t date = 0;
    Decimal initial, annual;
};

// The records one computation produces.
struct HistoryRecords {
    int32_t computeDate = 0;
    bool depnPass = false;    // the depreciation pass ran: the asset's Depn records are replaced
    bool capAllPass = false;  // the allowance pass ran: its CapAll records are replaced
    std::vector<DepnMonth> depn;
    std::vector<CapAllMonth> capAll;
    bool empty() const { return !depnPass && !capAllPass; }
};

// What the form shows while the run goes on.
struct HistoryProgress {
    std::string assetNo;    // the asset number (first 8 characters), blank when done
    int32_t monthDate = 0;  // the date of the month about to be computed, 0 when done
    std::string status;     // the status line
};

enum class HistoryMode {
    Insert,  // the asset is not stored yet
    Change,  // the asset is stored; the buffer holds the record as read
};

// Why start() did not start.
enum class HistoryStart {
    Started,
    AccountsMissing,  // one of the five account codes is blank (refusal kept)
    AlreadyDone,      // not asked for (`ASS:COMPUTE` not 1) or done (`ASS:UPDATE` 1); status line set
    BlankStartDate,   // a pass would start at a blank commencement date (refusal kept)
    UnsavedChanges,   // change mode: the record differs from the stored one (refusal kept)
    LaterRecords,     // the asset has records after the compute date (refusal kept)
    Failed,           // a table could not be read (refusal kept)
};

class HistoryRun : public fw::SteppedRun {
public:
    HistoryRun();

    // How long finish() waits for `Asset`, `Depn` and `CapAll`.
    int transactionTimeoutMs = 2000;

    // Checks the asset in the calling thread's `Asset` buffer and prepares
    // the computation. In change mode the buffer may differ from the stored
    // record only in the fields that ask for the computation (the compute
    // box, the compute date and the last year end). Nothing is written.
    // step() computes up to `count` further months.
    HistoryStart start(HistoryMode mode);
    // Computes what is left and completes the run: in change mode writes the
    // records and the asset in one transaction, in insert mode keeps the
    // records in pending(). On success the buffer holds the asset's new
    // figures; on a failure the refusal is kept and the buffer and the
    // tables are as they were.
    bool finish();
    // Stops the run; nothing is written and the buffer is left as it was.
    void cancel();

    const HistoryProgress& progress() const;
    // Insert mode: the records waiting for the asset's add; empty otherwise.
    // A further computation in the same form replaces them.
    const HistoryRecords& pending() const;
    void clearPending();

private:
    struct Impl;
    Impl& impl();
    const Impl& impl() const;
};

// Writes a computed history for `asset` (its number, accounts and codes go
// into the records) inside the caller's transaction over the two tables:
// the asset's earlier records of each kind the history replaces are removed
// first. Fails (writing nothing more) when the asset has a record of such a
// kind dated after the compute date.
db::Status storeHistory(const db::Record& asset, const HistoryRecords& history, db::Table& depn, db::Table& capAll);
// True for the refusal of storeHistory() over records after the compute date.
bool laterRecordsRefused(const db::Status& st);

// Adds the asset in the calling thread's `Asset` buffer together with its
// history's records, in one transaction: the insert-mode Save of a form whose
// run has pending() records (clearPending() after it succeeded). On a failure
// nothing is added and what refused it is returned for the form to show (an
// empty text when a table could not be opened: that was reported already).
std::optional<fw::Refusal> insertAssetWithHistory(const HistoryRecords& history, int timeoutMs = 2000);

// The computation itself, without tables: the months from the asset's start
// months up to `computeDate`, with `asset` brought up to date month by month
// as the history does. `replaceDepn` / `replaceCapAll` start that kind's
// figures from zero. Used by HistoryRun; callable on its own.
class HistoryCalculator {
public:
    HistoryCalculator(db::Record asset, bool replaceDepn, bool replaceCapAll);

    // True while months remain; computes the next month.
    bool next();
    bool done() const;
    // The date of the month the next call computes (0 when done) and which
    // pass it belongs to.
    int32_t nextDate() const;
    bool inDepreciationPass() const;

    const db::Record& asset() const { return a_; }
    const HistoryRecords& records() const { return out_; }

private:
    void depreciationMonth();
    void allowanceMonth();

    db::Record a_;
    HistoryRecords out_;
    int32_t computeDate_ = 0, yearEnd_ = 0;
    int32_t depMonth_ = 0, caMonth_ = 0;  // next month of each pass, 0 when the pass is over
    int depCounter_ = 0, caCounter_ = 0;
    int depFirstYearMonths_ = 1, firstYearMonths_ = 1;
    Decimal initialBooked_, annualBooked_;
};

}  // namespace qm::reg
