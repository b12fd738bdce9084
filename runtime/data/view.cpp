/*
 * Walks one table's records in a set order and range, loading the matching records of joined
 * lookup tables beside each one. The order and range come first; top, from, seek or seekBuffer
 * then resolves the range to slots and hands both to the table, after which next and previous
 * read. A new order or range ends the walk, so it has to be started again. Data travels through
 * the tables' own record buffers: step fills the primary's, loadJoins the lookups', and the filter
 * runs last, when both are current.
 */
#include "qm/fw/view.h"

#include <stdexcept>

namespace qm::fw {

using db::Err;
using db::Status;

RangeValue RangeValue::field(const db::Record& rec, std::string_view name) { return field(rec, rec.field(name)); }
// Captures the record's address, not its contents: the field is read when the value is asked for,
// so a range follows a changing record. The record has to outlive the RangeValue.
RangeValue RangeValue::field(const db::Record& rec, int f) {
    return RangeValue(std::function<Value()>([r = &rec, f] { return fieldValue(*r, f); }));
}
// Holds the variable's address, so later assignments show the next time the range is resolved. A
// temporary must not be passed, since the pointer would outlast it.
RangeValue RangeValue::bind(const std::string& var) {
    return RangeValue(std::function<Value()>([p = &var] { return Value(*p); }));
}
RangeValue RangeValue::bind(const int64_t& var) {
    return RangeValue(std::function<Value()>([p = &var] { return Value(*p); }));
}
RangeValue RangeValue::bind(const int32_t& var) {
    return RangeValue(std::function<Value()>([p = &var] { return Value(int64_t(*p)); }));
}
RangeValue RangeValue::bind(const Decimal& var) {
    return RangeValue(std::function<Value()>([p = &var] { return Value(*p); }));
}

View::View(db::Table& primary) : t_(primary) {}

void View::setOrder(const ViewOrder& order) {
    std::vector<db::OrderPart> o;
    int k = order.keyIndex;
    if (k < 0 && !order.key.empty()) k = t_.keyIndex(order.key);
    if (k >= 0) o = t_.keyOrder(k);
    // These follow the key's components and so order the records that tie on the key. A field
    // index of 0 or more wins over the name.
    for (const auto& f : order.fields)
        o.push_back({f.index >= 0 ? f.index : t_.rec().field(f.field), f.descending, true});
    order_ = std::move(o);
    key_ = k;
    walking_ = false;
}

void View::setRange(ViewRange r) {
    range_ = std::move(r);
    walking_ = false;
}

void View::addJoin(db::Table& lookup, std::string_view key, std::vector<std::string> primaryFields) {
    std::vector<int> fields;
    for (const auto& f : primaryFields) fields.push_back(t_.rec().field(f));
    addJoin(lookup, lookup.keyIndex(key), std::move(fields));
}

// Links the given fields, in order, to the leading components of the lookup's key. With a key of
// three components, two fields link to the first two and wholeKey stays false, which makes
// loadJoins search a range instead of getting by key.
void View::addJoin(db::Table& lookup, int key, std::vector<int> primaryFields) {
    Join j;
    j.table = &lookup;
    j.key = key;
    auto parts = lookup.keyOrder(j.key);
    if (primaryFields.empty() || primaryFields.size() > parts.size())
        throw std::invalid_argument("a join on " + lookup.def().keys.at(key).name + " needs 1 to " +
                                    std::to_string(parts.size()) + " linking fields");
    for (size_t i = 0; i < primaryFields.size(); ++i) {
        j.primaryFields.push_back(primaryFields[i]);
        j.lookupFields.push_back(parts[i].field);
    }
    j.wholeKey = primaryFields.size() == parts.size();
    joins_.push_back(std::move(j));
}

// The component just after the equal values is the one that lo and hi limit and seek narrows. With
// three components and one equal value it is 1; with three equal values none is left and the
// result is -1.
int View::freeComponent() const {
    size_t e = range_.equal.size();
    return e < order_.size() ? int(e) : -1;
}

int View::freeField() const {
    int c = freeComponent();
    return c < 0 ? -1 : order_[c].field;
}

Status View::resolveRange(db::Range& out) const {
    out = {};
    if (range_.empty()) return {};
    // An order of two components takes two equal values, or one with lo or hi. Two with lo would
    // make slot() index past the end of order_.
    if (range_.equal.size() > order_.size() || (range_.equal.size() == order_.size() && (range_.lo || range_.hi)))
        return db::fail(Err::InvalidValue, "the range has more components than the view's order");
    const auto& fields = t_.def().fields;
    auto slot = [&](const RangeValue& v, size_t comp, db::Slot& s) -> Status {
        auto r = exactSlot(fields[order_[comp].field], v.get());
        if (!r) return db::fail(Err::InvalidValue, r.error());
        s = *r;
        return {};
    };
    for (size_t i = 0; i < range_.equal.size(); ++i) {
        db::Slot s;
        if (Status st = slot(range_.equal[i], i, s); !st) return st;
        out.equal.push_back(std::move(s));
    }
    size_t e = range_.equal.size();
    if (range_.lo) {
        db::Slot s;
        if (Status st = slot(*range_.lo, e, s); !st) return st;
        out.lo = std::move(s);
    }
    if (range_.hi) {
        db::Slot s;
        if (Status st = slot(*range_.hi, e, s); !st) return st;
        out.hi = std::move(s);
    }
    return {};
}

Status View::startWalk(const db::Range& r, bool fromBuffer) {
    walking_ = false;
    // Lookups remembered from an earlier walk are dropped, so that changes made to those tables
    // since then are seen.
    for (auto& j : joins_) j.seen.clear();
    highwater_ = -1;
    if (ignoreAdded_) {
        // The last record in record order marks where additions begin.
        auto saved = t_.save();
        Status st = t_.setPhysical();
        if (st) st = t_.previous();
        // If the last position is 120, step passes over 121 and up. An empty table gives 0, which
        // still counts as a limit; -1 means none.
        int64_t last = st ? t_.position() : 0;
        t_.restore(*saved);
        if (!st && st.code != Err::EndOfFile) return st;
        highwater_ = last;
    }
    if (Status st = t_.setOrder(order_, fromBuffer); !st) return st;
    t_.setRange(r);
    walking_ = true;
    return {};
}

Status View::top() {
    db::Range r;
    if (Status st = resolveRange(r); !st) return st;
    return startWalk(r, false);
}

// One preparation serves both ends: the first step decides, next() reading the first record of the
// range and previous() the last.
Status View::bottom() { return top(); }

Status View::from(int64_t position) {
    if (Status st = top(); !st) return st;
    Status st = t_.setFrom(position);
    // Without this, step would go on with the walk that top() had just set, though the starting
    // position was refused.
    if (!st) walking_ = false;
    return st;
}

Status View::seek(const db::Slot& value) {
    int e = freeComponent();
    if (e < 0) return top();
    db::Range r;
    if (Status st = resolveRange(r); !st) return st;
    const auto& p = order_[e];
    const auto& fd = t_.def().fields[p.field];
    // Records at or after the value in this order: a tighter limit on the
    // free component, in the direction the component runs.
    if (!p.descending) {
        // With lo at 10, seeking 25 raises it to 25, while seeking 5 leaves it at 10: a seek
        // narrows the range and cannot widen it.
        if (!r.lo || compareSlots(fd, p.nocase, value, *r.lo) > 0) r.lo = value;
    } else {
        // A descending component starts at its high end, so hi moves instead: from 100, seeking 40
        // lowers it to 40 and seeking 150 changes nothing.
        if (!r.hi || compareSlots(fd, p.nocase, value, *r.hi) < 0) r.hi = value;
    }
    return startWalk(r, false);
}

Status View::seekText(std::string_view text) {
    int f = freeField();
    if (f < 0) return top();
    const auto& fd = t_.def().fields[f];
    db::Slot s;
    if (fd.isText()) {
        // The scratch record turns the text into the field's slot form without disturbing the
        // table's own buffer.
        db::Record scratch(t_.def());
        scratch.setText(f, text);
        s = scratch.slots()[f];
    } else {
        auto r = exactSlot(fd, Value(std::string(text)));
        if (!r) return db::fail(Err::InvalidValue, r.error());
        s = *r;
    }
    return seek(s);
}

Status View::seekBuffer() {
    db::Range r;
    if (Status st = resolveRange(r); !st) return st;
    // The start is taken from the record buffer, so the range's equal values are put there for the
    // call; otherwise a buffer holding other values could start the walk outside the range.
    auto& slots = t_.rec().slots();
    std::vector<db::Slot> kept;
    for (size_t i = 0; i < r.equal.size(); ++i) {
        kept.push_back(slots[order_[i].field]);
        slots[order_[i].field] = r.equal[i];
    }
    Status st = startWalk(r, true);
    // Undone backwards, so that a field occurring twice in the order ends with its first saved
    // value, the original one.
    for (size_t i = kept.size(); i-- > 0;) slots[order_[i].field] = std::move(kept[i]);
    return st;
}

Status View::step(bool forward) {
    if (!walking_) return db::fail(Err::NotOpen, "the view has no walk set");
    for (;;) {
        failed_ = &t_;
        Status st = forward ? t_.next() : t_.previous();
        if (!st) return st;
        if (highwater_ >= 0 && t_.position() > highwater_) continue;
        // Joins are loaded before the filter runs because the filter may look at the lookup
        // records.
        if (st = loadJoins(); !st) return st;
        if (filter_ && !filter_()) continue;
        return {};
    }
}

Status View::next() { return step(true); }
Status View::previous() { return step(false); }

Status View::fetch(int64_t position) {
    failed_ = &t_;
    if (Status st = t_.reget(position); !st) return st;
    return loadJoins();
}

Status View::loadJoins() {
    for (auto& j : joins_) {
        db::Record& L = j.table->rec();
        std::vector<db::Slot> vals;
        bool fits = true;
        for (size_t i = 0; i < j.primaryFields.size() && fits; ++i) {
            auto s = exactSlot(L.def().fields[j.lookupFields[i]], fieldValue(t_.rec(), j.primaryFields[i]));
            if (s)
                vals.push_back(*s);
            else
                fits = false;  // a value the lookup's field cannot hold matches no record
        }
        if (quickScan_ && fits) {
            if (auto it = j.seen.find(vals); it != j.seen.end()) {
                // A remembered miss clears the lookup buffer just as a fresh one does, so no
                // values from the previous primary record stay behind.
                if (it->second)
                    L = *it->second;
                else
                    L.clear();
                continue;
            }
        }
        Status st = db::fail(Err::NotFound);
        if (fits) {
            if (j.wholeKey) {
                for (size_t i = 0; i < vals.size(); ++i) L.slots()[j.lookupFields[i]] = vals[i];
                st = j.table->get(j.key);
            } else {
                st = j.table->setOrder(j.key);
                if (st) {
                    // Only the leading components are known, so the first record in key order that
                    // matches them is taken.
                    j.table->setRange(db::Range{vals, {}, {}});
                    st = j.table->next();
                }
            }
        }
        if (!st) {
            // Finding no match is not an error: the primary record is kept with an empty lookup.
            // Other failures stop the step, and failed_ then points to the lookup table.
            if (st.code != Err::NotFound && st.code != Err::EndOfFile) {
                failed_ = j.table;
                return st;
            }
            L.clear();
        }
        // Misses are remembered too, as nullopt. Once the limit is reached, new values are read
        // from the table each time, while those already held still serve.
        if (quickScan_ && fits && j.seen.size() < kQuickScanEntries)
            j.seen.emplace(std::move(vals), st ? std::optional<db::Record>(L) : std::nullopt);
    }
    return {};
}

// Judges the record now in the buffer, with the range values as they are at this moment. Both
// limits are inclusive, and a range that cannot be resolved contains nothing.
bool View::inRange() {
    db::Range r;
    if (!resolveRange(r)) return false;
    const auto& slots = t_.rec().slots();
    const auto& fields = t_.def().fields;
    for (size_t i = 0; i < r.equal.size(); ++i) {
        const auto& p = order_[i];
        if (compareSlots(fields[p.field], p.nocase, slots[p.field], r.equal[i]) != 0) return false;
    }
    int e = freeComponent();
    if (e >= 0) {
        const auto& p = order_[e];
        if (r.lo && compareSlots(fields[p.field], p.nocase, slots[p.field], *r.lo) < 0) return false;
        if (r.hi && compareSlots(fields[p.field], p.nocase, slots[p.field], *r.hi) > 0) return false;
    }
    return true;
}

bool View::accepts() { return inRange() && (!filter_ || filter_()); }

// Replaces the current record and its lookups with those at the position, since the filter needs
// them loaded.
bool View::contains(int64_t position) { return fetch(position) && accepts(); }

Status View::bounds(db::Slot& first, db::Slot& last) {
    walking_ = false;
    int f = freeField();
    if (f < 0) return db::fail(Err::InvalidValue, "the view has no free order component");
    db::Range r;
    if (Status st = resolveRange(r); !st) return st;
    for (int end = 0; end < 2; ++end) {
        // Order and range are set anew for each end, so that previous() starts from the far end
        // and not from the record next() has just read. First and last follow the order: on a
        // descending component, first is the greater.
        if (Status st = t_.setOrder(order_, false); !st) return st;
        t_.setRange(r);
        Status st = end == 0 ? t_.next() : t_.previous();
        if (!st) return st;
        (end == 0 ? first : last) = t_.rec().slots()[f];
    }
    return {};
}

}  // namespace qm::fw
