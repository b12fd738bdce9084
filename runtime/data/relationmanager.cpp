#include "qm/fw/relationmanager.h"

#include <algorithm>

#include "qm/fw/threadtables.h"

namespace qm::fw {

RelationManager::RelationManager(const TableSpec& spec, ThreadTables& owner) : spec_(spec), owner_(owner) {}

RelationManager::~RelationManager() = default;

FileManager& RelationManager::Me() { return owner_.access(spec_.def.label); }

void RelationManager::Setup() {
    if (setUp_) return;
    Me().Setup();
    framing_ = true;
    transactionTimeoutMs = 2000;
    setUp_ = true;
}

void RelationManager::Teardown() {
    while (!openedRelated_.empty()) Close();
    relations_.clear();
    linked_ = false;
    setUp_ = false;
    Me().Teardown();
}

void RelationManager::LinkRelations() {
    if (linked_) return;
    DeclareRelations();
    linked_ = true;
}

void RelationManager::DeclareRelations() {
    relations_.clear();
    // A program that declares fewer tables keeps only the entries for the
    // tables it has, in the same order.
    for (const auto& decl : spec_.relations)
        if (owner_.has(decl.table)) relations_.push_back({&owner_.relate(decl.table), &decl});
}

const std::vector<RelationManager::Relation>& RelationManager::relations() {
    LinkRelations();
    return relations_;
}

Level RelationManager::Open(bool openRelated) {
    Level l = Me().Open();
    if (l != Level::Benign) return l;
    auto& opened = openedRelated_.emplace_back();
    if (!openRelated) return l;
    for (const auto& r : relations()) {
        if (r.other == this) continue;
        if (r.other->Me().Open() == Level::Benign) opened.push_back(r.other);
    }
    return l;
}

void RelationManager::Close() {
    if (openedRelated_.empty()) return;
    for (auto* r : openedRelated_.back()) r->Me().Close();
    openedRelated_.pop_back();
    if (Me().openCount() > 0) Me().Close();
}

namespace {

// True when `rel`'s table holds a record whose linking fields equal the given
// values of this table's record (`values`, in this table's field layout).
bool referenced(const RelationManager::Relation& rel, const db::TableDef& mine, const std::vector<db::Slot>& values) {
    FileManager& other = rel.other->Me();
    // A related file that cannot be opened or walked counts as holding a
    // reference, so that a restricted change is refused rather than leaving
    // orphans.
    if (other.UseFile() != Level::Benign) return true;
    db::Table& t = other.table();
    auto saved = t.save();
    const auto& odef = t.def();
    int key = t.keyIndex(rel.decl->relatedKey);
    auto order = t.keyOrder(key);
    // Linking fields that lead the related key become the range; any other
    // linking field is checked record by record.
    db::Range range;
    std::vector<std::pair<int, db::Slot>> rest;
    size_t lead = 0;
    std::vector<std::pair<int, db::Slot>> wanted;
    for (const auto& link : rel.decl->links)
        wanted.emplace_back(odef.fieldIndex(link.relatedField), values[mine.fieldIndex(link.field)]);
    for (; lead < order.size(); ++lead) {
        auto it = std::find_if(wanted.begin(), wanted.end(), [&](auto& w) { return w.first == order[lead].field; });
        if (it == wanted.end()) break;
        range.equal.push_back(it->second);
        wanted.erase(it);
    }
    if (!t.setOrder(key)) {
        t.restore(*saved);
        return true;
    }
    t.setRange(range);
    if (!wanted.empty()) {
        t.setFilter([wanted, &odef](const db::Record& r) {
            for (const auto& [f, v] : wanted) {
                if (odef.fields[f].isText() ? r.slots()[f].text != v.text : r.slots()[f].num != v.num) return false;
            }
            return true;
        });
    }
    const db::Status st = t.next();
    t.restore(*saved);
    return st.ok() || st.code != db::Err::EndOfFile;
}

// A delete the driver refused: its error, in the form of a failed change,
// then the question whether to try again.
Level failedDelete(FileManager& me, const db::Status& st) {
    (void)me.report(MsgId::RecordNotUpdated, st);
    return me.report(MsgId::RetryDelete, st);
}

}  // namespace

Level RelationManager::Delete(bool ask) {
    if (ask && AppErrors().ask(MsgId::ConfirmDelete) != Button::Yes) return Level::Cancel;
    return framedChange(true);
}

Level RelationManager::Update() { return framedChange(false); }

// Update or delete inside a transaction on this table alone (no relation
// carries a clear or cascade rule), applying the restrict rules.
Level RelationManager::framedChange(bool remove) {
    FileManager& me = Me();
    if (me.UseFile() != Level::Benign) return Level::Notify;
    db::Table& t = me.table();
    if (t.position() == 0) {
        const db::Status none = db::fail(db::Err::NotFound);
        return remove ? failedDelete(me, none) : me.report(MsgId::RecordNotUpdated, none);
    }
    db::Transaction tx;
    if (framing_) {
        db::Status st = tx.begin({&t}, transactionTimeoutMs);
        if (!st) return me.report(MsgId::TransactionCancelled, st);
    }
    MsgValues related;
    if (remove) {
        // Decide on the record as stored, not on the buffer's edits.
        db::Status st = t.reget(t.position());
        if (!st) return failedDelete(me, st);
        for (const auto& r : relations()) {
            if (r.decl->mirror || r.decl->onDelete != Rule::Restrict) continue;
            if (referenced(r, spec_.def, t.rec().slots())) {
                if (tx.active()) (void)tx.rollback();  // the failure above is the one reported
                related.file = r.other->Me().displayName();
                return AppErrors().Throw(MsgId::RestrictDelete, related);
            }
        }
        st = t.erase();
        if (!st) {
            if (tx.active()) (void)tx.rollback();  // the failure above is the one reported
            return failedDelete(me, st);
        }
    } else {
        std::vector<db::Slot> old = t.readImage() ? *t.readImage() : t.rec().slots();
        db::Status st = t.put();
        if (!st) {
            if (tx.active()) (void)tx.rollback();  // the failure above is the one reported
            // A change that would duplicate another record's key is a failed
            // change ("Record was not updated"), not a refused insert.
            if (st.code == db::Err::RecordChanged) return me.report(MsgId::RecordChangedElsewhere, st);
            return me.report(MsgId::RecordNotUpdated, st);
        }
        for (const auto& r : relations()) {
            if (r.decl->mirror || r.decl->onUpdate != Rule::Restrict) continue;
            bool changed = false;
            for (const auto& link : r.decl->links) {
                int f = spec_.def.fieldIndex(link.field);
                changed = changed || !(old[f] == t.rec().slots()[f]);
            }
            if (!changed || !referenced(r, spec_.def, old)) continue;
            if (tx.active()) (void)tx.rollback();  // the failure above is the one reported
            for (const auto& link : r.decl->links) {
                int f = spec_.def.fieldIndex(link.field);
                t.rec().slots()[f] = old[f];
            }
            related.file = r.other->Me().displayName();
            return AppErrors().Throw(MsgId::RestrictUpdate, related);
        }
    }
    if (tx.active()) {
        db::Status st = tx.commit();
        if (!st) return remove ? failedDelete(me, st) : me.report(MsgId::RecordNotUpdated, st);
    }
    return Level::Benign;
}

}  // namespace qm::fw
