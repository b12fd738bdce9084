#include "qm/inv/countimport.h"

#include "qm/fw/runcore.h"

#include "qm/datetime.h"
#include "qm/db/table.h"
#include "qm/dict/fields.h"
#include "qm/fixedstring.h"
#include "qm/fw/openedtables.h"
#include "qm/fw/threadtables.h"
#include "qm/picture.h"

namespace qm::inv {

using namespace qm::dict::fields;

bool ImportPlan::assigned() const {
    for (int s : source)
        if (s >= 0) return true;
    return false;
}

namespace {

std::string errorText(const db::Status& st) {
    return "Error #" + std::to_string(int(st.code)) + " - " + std::string(rightTrim(st.text));
}

constexpr std::size_t kAssetNoWidth = 16, kLocationWidth = 6;
constexpr int64_t kQuantityLimit = 10'000'000;  // DECIMAL(7,0)

// The whole part of a number, the fraction dropped; nothing past 18 digits.
std::optional<int64_t> wholePart(const Decimal& v) {
    const Decimal w = v.truncate(0);
    if (!w.fitsIn(18, 0)) return std::nullopt;
    return int64_t(w.scaledTo(0));
}

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Fills one count from the fields of the line the reader holds; the reason
// when a field does not fit.
std::optional<std::string> fillLine(CountReader& r, const ImportPlan& plan, CountLine& out) {
    if (r.lineCut()) return "the line is longer than 16000 characters";
    const int fields = int(plan.pictures.size());
    for (int i = 0;; ++i) {
        const FieldKind kind = r.nextField();
        if (kind == FieldKind::None) return std::nullopt;
        if (i >= fields)
            return "it has more fields than the first line (" + std::to_string(fields) + ")";
        if (r.fieldUnclosed()) return "field " + std::to_string(i + 1) + " has no closing quote";
        if (r.fieldCut()) return "field " + std::to_string(i + 1) + " is longer than 4000 characters";
        for (int t = 0; t < 4; ++t) {
            if (plan.source[t] != i) continue;
            if (!r.applyPicture(plan.pictures[i]))
                return "field " + std::to_string(i + 1) + " " + quoted(rightTrim(r.field())) +
                       " does not match the picture " + plan.pictures[i];
            const std::string_view text = rightTrim(r.field());
            switch (Target(t)) {
                case Target::AssetNo:
                case Target::Location: {
                    const std::size_t width = t == 0 ? kAssetNoWidth : kLocationWidth;
                    if (text.size() > width)
                        return std::string(kTargetNames[t]) + " " + quoted(text) + " is longer than " +
                               std::to_string(width) + " characters";
                    (t == 0 ? out.assetNo : out.location) = std::string(text);
                    break;
                }
                case Target::Date: {
                    // A day number: what a date picture made of the field, or
                    // digits as the file holds them.
                    const bool digits = text.find_first_not_of("0123456789 ") == std::string_view::npos;
                    Result<Decimal> d = deformatPlainNumber(text);
                    const std::optional<int64_t> day = digits && d ? wholePart(d.value()) : std::nullopt;
                    if (!day || *day > dayNumber(9999, 12, 31)) return "the date " + quoted(text) + " is not a date";
                    out.date = int32_t(*day);
                    break;
                }
                case Target::Quantity: {
                    const std::string n = r.number();
                    Result<Decimal> q = deformatPlainNumber(n);
                    if (!q) return "the quantity " + quoted(text) + " is not a number";
                    const std::optional<int64_t> w = wholePart(q.value());
                    const int64_t whole = w.value_or(kQuantityLimit);
                    if (whole >= kQuantityLimit || whole <= -kQuantityLimit)
                        return "the quantity " + quoted(text) + " has more than 7 digits";
                    out.quantity = whole;
                    break;
                }
            }
        }
    }
}

}  // namespace

std::optional<std::vector<CountLine>> readCountLines(CountReader& r, const ImportPlan& plan, Message& failure) {
    std::vector<CountLine> lines;
    r.rewind(true);
    if (plan.stripHeader) (void)r.nextLine();
    while (r.nextLine() > 0) {
        if (r.blankLine()) continue;
        CountLine c;
        if (std::optional<std::string> why = fillLine(r, plan, c)) {
            failure = {std::string(msg::kBadLineTitle),
                       "Line " + std::to_string(r.lineNo()) + " of the file cannot be imported: " + *why +
                           ".||Nothing has been imported.",
                       Icon::Exclamation};
            return std::nullopt;
        }
        lines.push_back(std::move(c));
    }
    return lines;
}

struct CountImport::Impl : fw::RunCore {
    fw::OpenedTables opened;
    db::Table* phy = nullptr;
    db::Transaction tx;
    std::vector<CountLine> lines;
    std::size_t next = 0;
    ImportMode mode = ImportMode::Append;

    ~Impl() override { end(state()); }

    bool start(std::vector<CountLine> v, ImportMode m, int timeoutMs);
    bool runBatch(int count) override;
    bool commitRun() override;
    void release() override {
        if (tx.active()) (void)tx.rollback();  // what ended the run is reported already
        opened.close();
    }
    using RunCore::complete;
};

CountImport::CountImport() : SteppedRun(std::make_unique<Impl>()) {}
CountImport::Impl& CountImport::impl() { return static_cast<Impl&>(core()); }
const CountImport::Impl& CountImport::impl() const { return static_cast<const Impl&>(core()); }

int CountImport::percent() const {
    if (impl().lines.empty()) return 100;
    return int(impl().next * 100 / impl().lines.size());
}
int64_t CountImport::added() const { return int64_t(impl().next); }

bool CountImport::start(std::vector<CountLine> lines, ImportMode mode) {
    return impl().start(std::move(lines), mode, timeoutMs);
}

bool CountImport::Impl::start(std::vector<CountLine> v, ImportMode m, int timeoutMs) {
    restart();
    lines = std::move(v);
    next = 0;
    mode = m;
    if (!opened.open({"PhyInven"})) {
        refuse(Message{std::string(msg::kCannotLock), "The count table cannot be opened.", Icon::Stop});
        return false;
    }
    phy = &fw::Access("PhyInven").table();
    if (db::Status st = tx.begin({phy}, timeoutMs); !st) {
        refuse(Message{std::string(msg::kCannotLock), errorText(st), Icon::Stop});
        return false;
    }
    if (mode == ImportMode::Overwrite) {
        if (db::Status st = phy->eraseRange(PHY::AssetNoKey, db::Range{}); !st) {
            refuse(Message{std::string(msg::kCannotEmpty), errorText(st), Icon::Stop});
            return false;
        }
    }
    begin();
    return true;
}

bool CountImport::Impl::runBatch(int count) {
    db::Record& r = phy->rec();
    for (int i = 0; i < count && next < lines.size(); ++i) {
        const CountLine& c = lines[next];
        r.clear();
        r.setText(PHY::AssetNo, c.assetNo);
        r.setText(PHY::Location, c.location);
        r.setNum(PHY::Date, c.date);
        r.setNum(PHY::Quantity, c.quantity);
        if (db::Status st = phy->add(); !st) {
            std::string text = "Cannot add record!||(#" + std::to_string(int(st.code)) + " - " +
                               std::string(rightTrim(st.text)) + ")";
            if (mode == ImportMode::Overwrite) {
                // The emptied table and the records added so far go back: the
                // earlier counts stay as they were.
                text += "||Nothing has been imported; the table keeps its earlier records.";
            } else if (tx.active()) {
                // The records before this one stay, as the window warns.
                (void)tx.commit();  // a failed commit is rolled back as the run fails
            }
            failWith(Message{std::string(msg::kAddErrorTitle), text, Icon::Exclamation});
            return false;
        }
        ++next;
    }
    return next < lines.size();
}

bool CountImport::Impl::commitRun() {
    if (!tx.active()) return true;
    if (db::Status st = tx.commit(); !st) {
        failWith(Message{std::string(msg::kAddErrorTitle),
                         "Cannot add record!||(#" + std::to_string(int(st.code)) + " - " + st.text + ")",
                         Icon::Exclamation});
        return false;
    }
    return true;
}

// What has been added is committed where the run is: at the end of the
// lines, or on a cancel.
bool CountImport::finish() { return impl().complete(); }

}  // namespace qm::inv
