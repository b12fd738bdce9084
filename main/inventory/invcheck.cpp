/*
 * Checks the counts against the register in small batches: start() takes and empties the
 * discrepancy table, preload() reads both source tables into hash lookups, and runBatch() walks
 * the counts and then the register, one record a turn. The passes share the progress record, the
 * transaction and the flag that a pass is done. End of file and an abort set that flag alike, and
 * the pass is committed afterwards, not at that moment. Batches need a start() that succeeded, and
 * release() rolls back what a pass left uncommitted.
 */
#include "qm/inv/invcheck.h"
#include "qm/fw/runcore.h"

#include <unordered_map>
#include <unordered_set>

#include "qm/db/table.h"
#include "qm/dict/fields.h"
#include "qm/fixedstring.h"
#include "qm/fw/openedtables.h"
#include "qm/fw/threadtables.h"

namespace qm::inv {

using namespace qm::dict::fields;

namespace {

// An asset number as its unique keys compare it: ASCII letters without
// regard to case, trailing blanks left out.
std::string keyOf(std::string_view no) {
    std::string k(rightTrim(no));
    for (char& c : k)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return k;
}

// What pass 1 compares and writes for an asset, copied out of the register's current record
// because the walk moves on.
struct RegisterEntry {
    std::string location;
    Decimal quantity;
};

}  // namespace

struct InventoryCheck::Impl : fw::RunCore {
    fw::OpenedTables opened;
    // What each pass looks up in the other table, read with one walk of it
    // when the check starts instead of one keyed read per record.
    std::unordered_map<std::string, RegisterEntry> assets;
    // Pass 2 asks only whether an asset was counted, so the keys are enough.
    std::unordered_set<std::string> counted;
    db::Table *phy = nullptr, *asset = nullptr, *disc = nullptr;
    // True only while this check holds the discrepancy table, so that release() does not close a
    // table it failed to open.
    bool discOpen = false;
    db::Transaction tx;
    CheckProgress p;
    // passDone is set at end of file or by abort(); the transaction is still open then.
    bool aborted = false, passDone = false;

    // Ends the run here and not in the base destructor, where a virtual call would no longer reach
    // this release().
    ~Impl() override { end(state()); }

    // A committed pass has no active transaction, so only an unfinished one is rolled back, and
    // that before the table it writes to is closed.
    void release() override {
        if (tx.active()) (void)tx.rollback();  // what ended the check is reported already
        if (discOpen) disc->close();
        discOpen = false;
        opened.close();
    }
    void fail(std::string_view table, const db::Status& st) {
        failWith(Message{std::string(msg::kCheckTitle),
                         "The check stopped: " + std::string(table) + " - Error #" + std::to_string(int(st.code)) +
                             " - " + st.text + "||The discrepancy table is not complete.",
                         Icon::Stop});
    }
    bool start();
    bool runBatch(int count) override;
    // Both passes set p.assetNo before they read any other field, so a value that throws is
    // reported with its own record.
    void failOnException(const std::exception& e) override {
        fail(IDC::Table, db::fail(db::Err::InvalidValue, "asset " + p.assetNo + ": " + e.what()));
    }
    // The pass in progress is committed.
    bool closeRun() override { return !tx.active() || endPass(); }
    void completed() override {
        p.pass = 0;
        p.status1 = msg::kCompleted;
        p.status2 =
            "There are " + std::to_string(p.errors) + " errors out of " + std::to_string(p.records) + " records";
    }
    db::Table& walked() { return p.pass == 1 ? *phy : *asset; }
    // p.pass must be set first, since walked() chooses the table by it.
    bool beginPass(int pass) {
        p.pass = pass;
        passDone = false;
        db::Table& t = walked();
        // preload() left both tables at their end; without going back to the start the pass would
        // find no records.
        if (db::Status st = t.setPhysical(); !st) {
            fail(t.def().label, st);
            return false;
        }
        // Only the discrepancy table is in the transaction, as the other two are only read.
        if (db::Status st = tx.begin({disc}, 1000); !st) {
            fail(IDC::Table, st);
            return false;
        }
        return true;
    }
    bool endPass() {
        if (db::Status st = tx.commit(); !st) {
            fail(IDC::Table, st);
            return false;
        }
        return true;
    }
    bool add() {
        if (db::Status st = disc->add(); !st) {
            fail(IDC::Table, st);
            return false;
        }
        return true;
    }
    // Counts differences, not records: a count wrong in both quantity and location adds 2, and the
    // status line keeps the later text.
    void error(std::string_view status) {
        ++p.errors;
        p.status1 = status;
    }
    bool countAgainstRegister();
    bool preload();
    bool registerAgainstCount();
};

InventoryCheck::InventoryCheck() : SteppedRun(std::make_unique<Impl>()) {}
// The cast holds because the constructor gives the base an Impl.
InventoryCheck::Impl& InventoryCheck::impl() { return static_cast<Impl&>(core()); }
const InventoryCheck::Impl& InventoryCheck::impl() const { return static_cast<const Impl&>(core()); }
bool InventoryCheck::aborted() const { return impl().aborted; }
const CheckProgress& InventoryCheck::progress() const { return impl().p; }

bool InventoryCheck::start() { return impl().start(); }

// The order matters: a discrepancy table in use is refused before the two tables are read through,
// and the lookups are complete before pass 1 begins.
bool InventoryCheck::Impl::start() {
    restart();
    p = {};
    aborted = false;
    if (!opened.open({PHY::Table, ASS::Table})) {
        refuse(Message{std::string(msg::kCheckTitle), "The count table or the register cannot be opened.",
                       Icon::Stop});
        return false;
    }
    phy = &fw::Access(PHY::Table).table();
    asset = &fw::Access(ASS::Table).table();
    disc = &fw::Access(IDC::Table).table();
    // The discrepancy table is this check's alone until it ends: old entries
    // never mix with new ones.
    disc->close();
    db::Status st = disc->open(db::OpenMode::Exclusive);
    if (st) {
        // Set before the emptying, so that the table is closed again even when emptying fails. The
        // emptying lies outside the pass transactions, so rolling back a pass does not bring old
        // entries back.
        discOpen = true;
        st = disc->empty();
    }
    if (!st) {
        refuse(Message{std::string(msg::kCheckTitle),
                       "The discrepancy table is in use by another user and cannot be emptied (Error #" +
                           std::to_string(int(st.code)) + " - " + st.text +
                           ").||The check has not been run. Please try again when the discrepancy reports "
                           "are closed.",
                       Icon::Exclamation});
        return false;
    }
    if (!preload()) return false;
    begin();
    return beginPass(1);
}

// Fills both lookups, which then stay as they were at the start for the whole check. Of two
// register records with the same key the first would be kept, as emplace() does not replace.
bool InventoryCheck::Impl::preload() {
    assets.clear();
    counted.clear();
    for (db::Table* t : {asset, phy}) {
        if (db::Status st = t->setPhysical(); !st) {
            fail(t->def().label, st);
            return false;
        }
        for (;;) {
            db::Status st = t->next();
            if (st.code == db::Err::EndOfFile) break;
            if (!st) {
                fail(t->def().label, st);
                return false;
            }
            const db::Record& r = t->rec();
            if (t == asset)
                assets.emplace(keyOf(r.text(ASS::AssetNo)),
                               RegisterEntry{std::string(r.text(ASS::Location)), r.dec(ASS::Quantity)});
            else
                counted.insert(keyOf(r.text(PHY::AssetNo)));
        }
    }
    return true;
}

// Makes at most one entry per count, with a flag for each difference. Register 2 at L1 against
// count 5 at L2 gives two errors and one entry with Q and L set. False means only that the entry
// could not be added.
bool InventoryCheck::Impl::countAgainstRegister() {
    const db::Record& c = phy->rec();
    p.assetNo = std::string(c.text(PHY::AssetNo));
    const auto it = assets.find(keyOf(p.assetNo));
    const bool found = it != assets.end();
    const RegisterEntry* a = found ? &it->second : nullptr;
    bool q = false, l = false;
    if (!found) {
        error(msg::kNotFound);
    } else {
        if (a->quantity != c.dec(PHY::Quantity)) {
            q = true;
            error(msg::kQuantityDiffers);
        }
        // Trailing blanks are ignored but case is not: L1 and l1 differ here, while asset numbers
        // a1 and A1 match.
        if (rightTrim(a->location) != rightTrim(c.text(PHY::Location))) {
            l = true;
            error(msg::kLocationDiffers);
        }
        if (!q && !l) {
            p.status1 = msg::kProcessing;
            return true;
        }
    }
    db::Record& e = disc->rec();
    e.clear();
    e.setText(IDC::AssetNo, p.assetNo);
    e.setNum(IDC::DATE, c.num(PHY::Date));
    // An asset not in the register has no values of its own, so its entry gets a blank location
    // and quantity 0 beside the counted ones.
    e.setText(IDC::Location, found ? std::string_view(a->location) : std::string_view());
    e.setDec(IDC::Quantity, found ? a->quantity : Decimal(0));
    e.setText(IDC::InvLoc, c.text(PHY::Location));
    e.setDec(IDC::InvQty, c.dec(PHY::Quantity));
    e.setNum(IDC::Q, q);
    e.setNum(IDC::L, l);
    e.setNum(IDC::R, !found);
    e.setNum(IDC::M, 0);
    return add();
}

bool InventoryCheck::Impl::registerAgainstCount() {
    const db::Record& a = asset->rec();
    p.assetNo = std::string(a.text(ASS::AssetNo));
    if (counted.count(keyOf(p.assetNo))) {
        p.status1 = msg::kProcessing;
        return true;
    }
    error(msg::kNotFound);
    // A disposed asset that was not counted is an error without an entry.
    if (!isBlank(a.text(ASS::Disposal))) return true;
    db::Record& e = disc->rec();
    // Clearing leaves the date, the counted location and quantity and the other flags empty; only
    // M is set below.
    e.clear();
    e.setText(IDC::AssetNo, p.assetNo);
    e.setText(IDC::Location, a.text(ASS::Location));
    e.setDec(IDC::Quantity, a.dec(ASS::Quantity));
    e.setNum(IDC::M, 1);
    return add();
}

// Returns true while there is more to do. With one count and one asset, turn 1 checks the count,
// turn 2 meets the end, turn 3 commits, begins pass 2 and checks the asset, and turn 4 meets the
// end of the register.
bool InventoryCheck::Impl::runBatch(int count) {
    for (int i = 0; i < count && running(); ++i) {
        if (passDone) {
            if (tx.active() && !endPass()) return false;
            if (p.pass == 2) return false;
            if (!beginPass(2)) return false;
        }
        db::Table& t = walked();
        db::Status st = t.next();
        if (st.code == db::Err::EndOfFile) {
            passDone = true;
            continue;
        }
        if (!st) {
            fail(t.def().label, st);
            return false;
        }
        ++p.records;
        p.status2 = msg::kAbortHint;
        if (!(p.pass == 1 ? countAgainstRegister() : registerAgainstCount())) return false;
    }
    // When the batch runs out just as pass 2 ends, its transaction is still open; closeRun()
    // commits it.
    return !(passDone && p.pass == 2);
}

// Only sets flags: the next batch commits the pass and goes on. The aborted flag stays set through
// pass 2, so closingMessage() reports the abort even if the register was walked to its end.
void InventoryCheck::abort() {
    if (!impl().running()) return;
    impl().aborted = true;
    impl().passDone = true;
}

void InventoryCheck::cancel() { impl().cancel(); }

bool InventoryCheck::finish() { return impl().finish(); }

// Chosen by two facts, whether differences were found and whether a pass was aborted. Only a check
// with differences that ran through points the user to the reports.
Message InventoryCheck::closingMessage() const {
    const bool errors = impl().p.errors > 0;
    if (errors && !impl().aborted)
        return {"Warning", "There were errors detected during the process. ||Please print the Discrepancy Reports for details.|",
                Icon::Exclamation};
    if (errors) return {"", "Process check terminated by user", Icon::None};
    if (impl().aborted) return {"", "Process terminated by user", Icon::None};
    return {"", "Physical inventory process completed. |There were no errors recorded in the process. ", Icon::None};
}

}  // namespace qm::inv
