/*
 * Turns conditions typed against listed fields into a record filter, and keeps named sets of them
 * in a section of an ini file. Items come first: a condition refers to its item by index, and an
 * item has at most one condition. setCondition() compiles a value only to check it and stores the
 * text; filter() compiles that text again into the form that is matched. Saving and deleting read
 * the whole stored list, change it in memory and write it back renumbered. Loading passes each
 * stored condition through setCondition(), so it meets the same checks as a typed one.
 */
#include "qm/fw/qbe.h"

#include <memory>
#include <stdexcept>

namespace qm::fw {

namespace {

// Removes spaces only, not tabs. The result points into the caller's characters, so they must
// outlive it; an all-blank input gives an empty view.
std::string_view trim(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

// Leading spaces stay, because in a text value they are part of what is compared.
std::string_view rtrim(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b) { return upperAscii(a) == upperAscii(b); }

// readSaved() finds a stored operator by searching this list. An operator that qbeOpName() can
// write but that is absent here would come back as "unknown operator".
constexpr QbeOp kOps[] = {QbeOp::Equal,     QbeOp::NotEqual,     QbeOp::Less,     QbeOp::Greater,
                          QbeOp::LessEqual, QbeOp::GreaterEqual, QbeOp::Contains, QbeOp::BeginsWith};

// These two operators work on text whatever the field's type, so they skip the parsing of dates,
// times and numbers.
bool textMatch(QbeOp op) { return op == QbeOp::Contains || op == QbeOp::BeginsWith; }

bool samePicture(const Picture& a, const Picture& b) { return upperAscii(a.text()) == upperAscii(b.text()); }

// The pictures a date or time item's value is read and written in: the
// item's own when it is one of that kind, else day, month, four-digit year
// and hours and minutes.
const Picture& datePicture(const Picture& p) {
    // Static, so that the returned reference stays valid after the call. In the other case the
    // reference is to the argument, which the caller must keep alive.
    static const Picture dayFirst("@d6");
    return p.kind() == PictureKind::Date ? p : dayFirst;
}
const Picture& timePicture(const Picture& p) {
    static const Picture hours("@t4");
    return p.kind() == PictureKind::Time ? p : hours;
}

// `cmp` is the order of the field against the typed value: a field of 5 against a value of 7 gives
// a negative number, so Less and NotEqual hold. The text operators have no order and end in false;
// matches() handles them before it gets here.
bool byComparison(QbeOp op, int cmp) {
    switch (op) {
        case QbeOp::Equal: return cmp == 0;
        case QbeOp::NotEqual: return cmp != 0;
        case QbeOp::Less: return cmp < 0;
        case QbeOp::Greater: return cmp > 0;
        case QbeOp::LessEqual: return cmp <= 0;
        case QbeOp::GreaterEqual: return cmp >= 0;
        default: return false;
    }
}

// One condition made ready for matching: the typed value read once.
struct Compiled {
    // The live record buffer, read anew at each match. It has to outlive every filter built from
    // this condition.
    const db::Record* rec;
    int field;
    db::FieldType type;
    bool upper;
    QbeOp op;
    std::string text;  // text items, and the pattern of Contains / Begins With
    Decimal number;    // number items
    int64_t whole = 0; // date and time items
    // Shared, so copying a condition does not copy its picture.
    std::shared_ptr<const Picture> picture;

    // Judges whatever record is in the buffer at the moment of the call. Only the field's side is
    // prepared here; compile() has already trimmed, upper-cased or parsed the typed side.
    bool matches() const {
        const db::Record& r = *rec;
        if (textMatch(op)) {
            // A date, time or number is matched as it is displayed. The display is trimmed because
            // a leading blank would make Begins With fail.
            std::string f = type == db::FieldType::String ? std::string(r.text(field))
                                                          : std::string(trim(displayText(r, field, picture.get())));
            if (upper) f = upperAscii(f);
            // An empty pattern is found in every text, so it accepts all records.
            return op == QbeOp::Contains ? f.find(text) != std::string::npos : f.starts_with(text);
        }
        int cmp;
        switch (type) {
            case db::FieldType::String: {
                std::string_view f = r.text(field);
                // Only the field is upper-cased, as compile() did the same to `text`.
                cmp = upper ? comparePadded(upperAscii(f), text) : comparePadded(f, text);
                break;
            }
            case db::FieldType::Date:
            case db::FieldType::Time: {
                int64_t v = r.num(field);
                // Compared rather than subtracted, so that values far apart cannot overflow.
                cmp = v < whole ? -1 : (v > whole ? 1 : 0);
                break;
            }
            default: cmp = Decimal::compare(r.dec(field), number); break;
        }
        return byComparison(op, cmp);
    }
};

// Reads the typed value according to the field's type, or fails with the picture's message, which
// setCondition() hands to its caller. `fit` matters only for a number field that has a number
// picture.
Result<Compiled> compile(const QbeItem& item, QbeOp op, std::string_view value, Fit fit = Fit::Trim) {
    using R = Result<Compiled>;
    Compiled c{item.rec, item.field, item.rec->def().fields[item.field].type, item.upper, op, {}, {}, 0,
               std::make_shared<const Picture>(item.picture)};
    const Picture& pic = item.picture;
    const PictureKind kind = pic.kind();
    if (c.type == db::FieldType::String) {
        // Only string and pictures of the pattern kind can undo their formatting on text. Under
        // another kind the value is taken as typed, less its trailing blanks.
        if (kind == PictureKind::String || kind == PictureKind::Pattern) {
            auto t = pic.deformatText(value);
            if (!t) return R::failure(t.error());
            c.text.assign(rtrim(*t));
        } else {
            c.text.assign(rtrim(value));
        }
        if (c.upper) c.text = upperAscii(c.text);
        return c;
    }
    // A text match on a date, time or number need not be a complete value: "12" is a usable
    // pattern for a date. It is therefore not parsed, only trimmed as matches() trims the display.
    if (textMatch(op)) {
        c.text.assign(trim(value));
        if (c.upper) c.text = upperAscii(c.text);
        return c;
    }
    switch (c.type) {
        case db::FieldType::Date: {
            auto d = datePicture(pic).deformatDate(value);
            if (!d) return R::failure(d.error());
            c.whole = *d;
            return c;
        }
        case db::FieldType::Time: {
            auto t = timePicture(pic).deformatTime(value);
            if (!t) return R::failure(t.error());
            c.whole = *t;
            return c;
        }
        default: {
            // Without a number picture there is no formatting to undo, and the value is read as a
            // plain number.
            auto n = kind == PictureKind::Number ? pic.deformatNumber(value, fit) : deformatPlainNumber(value);
            if (!n) return R::failure(n.error());
            c.number = *n;
            return c;
        }
    }
}

// A condition's value written in `saved`, as the item's picture writes the
// same date or time; other values stand as they are. A text match on a date
// or time matched it as `saved` showed it, and cannot be written anew.
Result<std::string> inItsPicture(const QbeItem& item, QbeOp op, std::string_view value, const Picture& saved) {
    using R = Result<std::string>;
    const db::FieldType type = item.rec->def().fields[item.field].type;
    const bool date = type == db::FieldType::Date;
    // Pictures differing only in letter case count as the same. This test comes before the one for
    // text matches, so a Contains on a date survives as long as the picture has not changed.
    if ((!date && type != db::FieldType::Time) || samePicture(saved, item.picture)) return std::string(value);
    if (textMatch(op))
        return R::failure(std::string("it matches the ") + (date ? "dates" : "times") +
                          " as they were shown when the query was saved");
    if (date) {
        // The value goes through the stored date, not from text to text, so 5 March stays 5 March
        // even when the two pictures place day and month differently.
        auto d = datePicture(saved).deformatDate(value);
        if (!d) return R::failure(d.error());
        return datePicture(item.picture).formatDate(*d);
    }
    auto t = timePicture(saved).deformatTime(value);
    if (!t) return R::failure(t.error());
    return timePicture(item.picture).formatTime(*t);
}

// Line ends and NUL would break the line-based file. The length 3 is needed because the literal
// holds a NUL, at which a view made from the bare pointer would stop.
bool storable(std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos; }

}  // namespace

// These names are also what writeSaved() puts in the file and readSaved() looks for. Changing one
// makes the conditions already stored under it unreadable.
const char* qbeOpName(QbeOp op) {
    switch (op) {
        case QbeOp::Equal: return "Equal";
        case QbeOp::NotEqual: return "Not Equal";
        case QbeOp::Less: return "Less Than";
        case QbeOp::Greater: return "Greater Than";
        case QbeOp::LessEqual: return "Less or Equal";
        case QbeOp::GreaterEqual: return "Greater or Equal";
        case QbeOp::Contains: return "Contains";
        case QbeOp::BeginsWith: return "Begins With";
    }
    return "";
}

// The family is the ini section, so two objects with the same family see the same saved queries.
QueryByExample::QueryByExample(std::string family) : family_(std::move(family)) {}

// Returns the index by which the other methods know the item. The address of `rec` is kept, so the
// record must outlive this object and its filters. An expression that names no field throws
// std::invalid_argument.
int QueryByExample::addItem(const db::Record& rec, std::string_view expression, std::string title,
                            std::string_view picture) {
    std::string_view e = trim(expression);
    bool upper = false;
    // "UPPER(" and ")" take 7 characters, so more than 7 means something stands between them.
    // "UPPER(ASS:Description)" has 22, and substr(6, 15) leaves "ASS:Description".
    if (e.size() > 7 && sameName(e.substr(0, 6), "UPPER(") && e.back() == ')') {
        upper = true;
        e = trim(e.substr(6, e.size() - 7));
    }
    int f = rec.def().fieldIndex(e);
    if (f < 0) throw std::invalid_argument("query item '" + std::string(expression) + "' is not a field of " +
                                           rec.def().label + " or UPPER() of one");
    Picture pic(picture);
    // The picture is stored twice: setPicture() replaces one copy, while the other remains to read
    // queries saved without a picture. The expression keeps its UPPER(), since loadQuery() finds
    // the item by that whole text.
    items_.push_back(QbeItem{std::string(trim(expression)), std::move(title), pic, &rec, f, upper, pic});
    return int(items_.size()) - 1;
}

// Throws std::out_of_range for an unknown item, and std::logic_error when the item's condition
// cannot be carried over, as with Contains on a date.
void QueryByExample::setPicture(int item, std::string_view picture) {
    if (item < 0 || item >= int(items_.size())) throw std::out_of_range("no such query item");
    QbeItem& it = items_[std::size_t(item)];
    // The item as it will be: its condition is written anew from the
    // picture the item has now into that one.
    QbeItem moved = it;
    moved.picture = Picture(picture);
    for (QbeCondition& c : conditions_) {
        if (c.item != item) continue;
        auto v = inItsPicture(moved, c.op, c.value, it.picture);
        if (!v)
            throw std::logic_error("the condition on " + it.title + " cannot be written in " + moved.picture.text());
        c.value = *v;
    }
    // Changed last, because the loop needs the old picture to read the old value. As an item has
    // at most one condition, a throw above leaves both item and condition as they were.
    it.picture = std::move(moved.picture);
}

// Returns an empty string on success, else the reason, in which case the earlier condition stands.
std::string QueryByExample::setCondition(int item, QbeOp op, std::string_view value, Fit fit) {
    if (item < 0 || item >= int(items_.size())) return "no such query item";
    // The compiled form is dropped; only the typed text is kept, so it can be saved and read
    // again.
    auto c = compile(items_[item], op, value, fit);
    if (!c) return c.error();
    // A second condition on the same item replaces the first and keeps its place in the list.
    for (auto& q : conditions_) {
        if (q.item == item) {
            q.op = op;
            q.value = std::string(value);
            return {};
        }
    }
    conditions_.push_back({item, op, std::string(value)});
    return {};
}

// An item without a condition, or an index that names no item, changes nothing.
void QueryByExample::clearCondition(int item) {
    std::erase_if(conditions_, [&](const QbeCondition& c) { return c.item == item; });
}

// The filter is a snapshot: conditions set or cleared later do not reach it, but it still reads
// the live record buffers.
ViewFilter QueryByExample::filter() const {
    if (conditions_.empty()) return {};
    // Held by a shared pointer, so copies of the returned function use one list.
    auto all = std::make_shared<std::vector<Compiled>>();
    for (const auto& q : conditions_) {
        auto c = compile(items_[q.item], q.op, q.value);
        if (c) all->push_back(*c);  // setCondition accepted it, so it compiles
    }
    // A record must meet all the conditions; the first that fails ends the test.
    return [all] {
        for (const auto& c : *all)
            if (!c.matches()) return false;
        return true;
    };
}

// ---- named queries ----
//
// Settings layout, in the family's section:
//   QueryCount=2
//   Query1Name=Pumps            Query1Conditions=1
//   Query1Item1=UPPER(ASS:Description)  Query1Op1=Contains  Query1Value1=pump
//   Query1Picture1=@s35                 (the picture the value is written in;
//                                        a query saved without it: the item's
//                                        picture when it was added)

std::vector<QueryByExample::Saved> QueryByExample::readSaved(const IniFile& ini) const {
    std::vector<Saved> out;
    long long n = ini.getInt(family_, "QueryCount", 0);
    for (long long i = 1; i <= n; ++i) {
        std::string q = "Query" + std::to_string(i);
        Saved s;
        s.name = ini.getString(family_, q + "Name");
        // A slot without a name is passed over. With Query1 and Query3 named, the list has two
        // entries, and the next write numbers them 1 and 2.
        if (s.name.empty()) continue;
        long long m = ini.getInt(family_, q + "Conditions", 0);
        for (long long j = 1; j <= m; ++j) {
            std::string expr = ini.getString(family_, q + "Item" + std::to_string(j));
            std::string opText = ini.getString(family_, q + "Op" + std::to_string(j));
            const QbeOp* op = nullptr;
            for (const auto& o : kOps)
                if (sameName(opText, qbeOpName(o))) op = &o;
            std::string value = ini.getString(family_, q + "Value" + std::to_string(j));
            if (expr.empty() || !op) {
                // A slot with all three texts empty is a mere gap and is dropped silently.
                // Anything else is kept with a reason, for loadQuery() to report.
                if (!expr.empty() || !opText.empty() || !value.empty())
                    s.unreadable.push_back({expr, opText, value, expr.empty() ? "no field" : "unknown operator"});
                continue;
            }
            // The item is -1 because the file knows only the expression; loadQuery() finds the
            // index.
            s.conditions.push_back({expr, QbeCondition{-1, *op, std::move(value)},
                                    ini.getString(family_, q + "Picture" + std::to_string(j))});
        }
        out.push_back(std::move(s));
    }
    return out;
}

// All names, values and pictures are checked before the first key is touched, so a text that
// cannot be stored leaves `ini` unchanged.
bool QueryByExample::writeSaved(IniFile& ini, const std::vector<Saved>& all) const {
    for (const auto& s : all) {
        if (!storable(s.name)) return false;
        for (const SavedCondition& c : s.conditions)
            if (!storable(c.condition.value) || !storable(c.picture)) return false;
    }
    try {
        // The old keys are removed by the counts still in the file, so this must come before
        // QueryCount is set. Otherwise a query cut from three conditions to one would leave its
        // Query1Item2 and Query1Item3 behind.
        long long n = ini.getInt(family_, "QueryCount", 0);
        for (long long i = 1; i <= n; ++i) {
            std::string q = "Query" + std::to_string(i);
            long long m = ini.getInt(family_, q + "Conditions", 0);
            for (long long j = 1; j <= m; ++j) {
                ini.deleteKey(family_, q + "Item" + std::to_string(j));
                ini.deleteKey(family_, q + "Op" + std::to_string(j));
                ini.deleteKey(family_, q + "Value" + std::to_string(j));
                ini.deleteKey(family_, q + "Picture" + std::to_string(j));
            }
            ini.deleteKey(family_, q + "Name");
            ini.deleteKey(family_, q + "Conditions");
        }
        ini.setInt(family_, "QueryCount", static_cast<long long>(all.size()));
        for (size_t i = 0; i < all.size(); ++i) {
            std::string q = "Query" + std::to_string(i + 1);
            ini.setString(family_, q + "Name", all[i].name);
            ini.setInt(family_, q + "Conditions", static_cast<long long>(all[i].conditions.size()));
            for (size_t j = 0; j < all[i].conditions.size(); ++j) {
                const SavedCondition& c = all[i].conditions[j];
                const std::string n = std::to_string(j + 1);
                ini.setString(family_, q + "Item" + n, c.expression);
                ini.setString(family_, q + "Op" + n, qbeOpName(c.condition.op));
                ini.setString(family_, q + "Value" + n, c.condition.value);
                // No key is written for a missing picture, so a later load still falls back on the
                // item's first picture.
                if (!c.picture.empty()) ini.setString(family_, q + "Picture" + n, c.picture);
            }
        }
    } catch (const std::invalid_argument&) {
        return false;
    }
    return ini.save();
}

std::vector<std::string> QueryByExample::savedQueries(const IniFile& ini) const {
    std::vector<std::string> names;
    for (const auto& s : readSaved(ini)) names.push_back(s.name);
    return names;
}

// A blank name is refused. A name that differs only in letter case replaces the stored query, and
// its new spelling is the one kept.
bool QueryByExample::saveQuery(IniFile& ini, std::string_view name) const {
    std::string_view n = trim(name);
    if (n.empty()) return false;
    Saved mine{std::string(n), {}, {}};
    for (const auto& c : conditions_)
        mine.conditions.push_back({items_[c.item].expression, c, items_[c.item].picture.text()});
    auto all = readSaved(ini);
    bool replaced = false;
    for (auto& s : all) {
        if (sameName(s.name, n)) {
            // Copied, not moved, because the loop goes on and a file may hold the name twice.
            s = mine;
            replaced = true;
        }
    }
    if (!replaced) all.push_back(std::move(mine));
    return writeSaved(ini, all);
}

// True means the query was found, even if some of its conditions were dropped; those are listed in
// `dropped` when the caller passes it. When the name is unknown the current conditions stay.
bool QueryByExample::loadQuery(const IniFile& ini, std::string_view name, std::vector<QbeDropped>* dropped) {
    if (dropped) dropped->clear();
    for (const auto& s : readSaved(ini)) {
        if (!sameName(s.name, trim(name))) continue;
        conditions_.clear();
        if (dropped) *dropped = s.unreadable;
        for (const SavedCondition& saved : s.conditions) {
            const QbeCondition& c = saved.condition;
            // Stands as the reason unless an item with the saved expression turns up below.
            std::string why = "no such field in this query";
            std::string title = saved.expression;
            for (int i = 0; i < int(items_.size()); ++i) {
                if (!sameName(items_[i].expression, saved.expression)) continue;
                const QbeItem& item = items_[std::size_t(i)];
                title = item.title;
                // A query saved without a picture is read in the one the item was added with, not
                // the present one, which setPicture() may have changed.
                const Result<Picture> typedIn =
                    saved.picture.empty() ? Result<Picture>(item.added) : Picture::parse(saved.picture);
                if (!typedIn) {
                    why = typedIn.error();
                } else if (const Result<std::string> value = inItsPicture(item, c.op, c.value, *typedIn); !value) {
                    why = value.error();
                } else {
                    // An empty answer means the condition was taken, and leaves nothing to report.
                    why = setCondition(i, c.op, *value);
                }
                // Only the first item with this expression is tried.
                break;
            }
            if (!why.empty() && dropped) dropped->push_back({title, qbeOpName(c.op), c.value, why});
        }
        return true;
    }
    return false;
}

// False either when no query has the name, and then nothing is written, or when the write fails.
bool QueryByExample::deleteQuery(IniFile& ini, std::string_view name) const {
    auto all = readSaved(ini);
    auto before = all.size();
    std::erase_if(all, [&](const Saved& s) { return sameName(s.name, trim(name)); });
    if (all.size() == before) return false;
    return writeSaved(ini, all);
}

}  // namespace qm::fw
