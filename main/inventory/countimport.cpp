#include "qm/inv/countimport.h"

#include "qm/fw/runcore.h"

#include "qm/datetime.h"
#include "qm/db/table.h"
#include "qm/dict/fields.h"
#include "qm/fixedstring.h"
#include "qm/fw/openedtables.h"
#include "qm/fw/threadtables.h"
#include "qm/picture.h"
#include "qm/textcheck.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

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

// "(#40 - Creates Duplicate Key)"
std::string codeText(const db::Status& st) {
    return "(#" + std::to_string(int(st.code)) + " - " + std::string(rightTrim(st.text)) + ")";
}

constexpr std::size_t kAssetNoWidth = 16, kLocationWidth = 6;
constexpr int kImportCacheKib = 8 * 1024;  // the count table's pages the import holds in memory
constexpr int64_t kQuantityLimit = 10'000'000;  // DECIMAL(7,0)

// The whole part of a number, the fraction dropped; nothing past 18 digits.
std::optional<int64_t> wholePart(const Decimal& v) {
    const Decimal w = v.truncate(0);
    if (!w.fitsIn(18, 0)) return std::nullopt;
    return int64_t(w.scaledTo(0));
}

// A field's text in a message: bounded, with control characters and bytes
// of no character written out (\x01), so that a message never shows raw bytes.
std::string quoted(std::string_view s) { return quoteText(s); }

// Written as a date is in a date picture: digits, "/", digits, "/", digits.
bool dateShaped(std::string_view t) {
    int parts = 1;
    bool digit = false;
    for (const char c : t) {
        if (c == '/' && digit) {
            ++parts;
            digit = false;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else {
            return false;
        }
    }
    return parts == 3 && digit;
}


// The date pictures of the company's date formats, the four-digit years first.
constexpr std::array<DateFormat, 4> kDateFormats = {DateFormat::MmDdYyyy, DateFormat::DdMmYyyy, DateFormat::MmDdYy,
                                                    DateFormat::DdMmYy};

// Why a date field without a date picture cannot be read: the field, and the
// picture to give it.
std::string notADate(int field, std::string_view text, const std::string& companyPicture) {
    const std::string name = "Field_" + std::to_string(field + 1);
    std::string why = name + " " + quoted(text) + " is not a date";
    if (!companyPicture.empty()) why += " in the company's date picture " + companyPicture;
    for (DateFormat f : kDateFormats) {
        const std::string pic = datePicture(f);
        if (pic == companyPicture) continue;
        if (Result<Picture> p = Picture::parse(pic); p && p.value().deformatDate(text))
            return why + "; give " + name + " the picture " + pic + " (" + std::string(dateFormatText(f)) +
                   ") with Picture";
    }
    // Written as a date that no layout reads: what is wrong is its year, month
    // or day, and the layout of its year's digits says which.
    if (dateShaped(text)) {
        const bool fourDigits = text.size() - text.rfind('/') - 1 == 4;
        const std::string layout =
            companyPicture.empty() ? datePicture(kDateFormats[fourDigits ? 0 : 2]) : companyPicture;
        if (Result<Picture> p = Picture::parse(layout))
            if (Result<int32_t> d = p.value().deformatDate(text); !d) return name + ": " + d.error();
    }
    why += "; give " + name + " the date picture of its layout with Picture:";
    for (DateFormat f : kDateFormats) why += " " + datePicture(f) + " " + std::string(dateFormatText(f)) + ",";
    why.pop_back();
    return why;
}

// The fields of the line the reader holds, as the plan takes them.
struct LineReader {
    CountReader& r;
    const ImportPlan& plan;
    std::optional<Picture> companyDate;  // reads dates of fields without a date picture
    std::vector<std::string> fields;     // the line's fields, one per field of the first line
    std::vector<bool> pictured;          // the field has been de-formatted by its picture

    LineReader(CountReader& reader, const ImportPlan& p) : r(reader), plan(p) {
        if (Result<Picture> pic = Picture::parse(plan.datePicture); !plan.datePicture.empty() && pic)
            companyDate = pic.value();
    }

    // Cuts the line into fields; the reason when it cannot be read.
    std::optional<std::string> cut() {
        if (r.lineCut()) return "the line is longer than 16000 characters";
        if (!isUtf8(r.line()))
            return "the line is neither UTF-8 nor Windows-1252 text";
        const std::size_t count = plan.pictures.size();
        fields.clear();
        for (std::size_t i = 0;; ++i) {
            const FieldKind kind = r.nextField();
            if (kind == FieldKind::None) break;
            const std::string n = std::to_string(i + 1);
            if (r.fieldUnclosed()) return "field " + n + " has no closing quote";
            if (r.fieldCut()) return "field " + n + " is longer than 4000 characters";
            if (i < count)
                fields.push_back(r.field());
            else if (!isBlank(r.field()))  // blank extra fields carry nothing
                return "field " + n + " " + quoted(rightTrim(r.field())) + " is beyond the " +
                       std::to_string(count) + " fields of the first line";
        }
        pictured.assign(fields.size(), false);
        return std::nullopt;
    }
    // Every field is blank: a line of separators, as spreadsheets save them.
    bool blank() const {
        for (const std::string& f : fields)
            if (!isBlank(f)) return false;
        return true;
    }

    // Fills one count from the fields; the reason when a field does not fit.
    std::optional<std::string> fill(CountLine& out) {
        for (int t = 0; t < 4; ++t) {
            const int i = plan.source[std::size_t(t)];
            if (i < 0 || std::size_t(i) >= fields.size()) continue;  // the target keeps its cleared value
            std::string& field = fields[std::size_t(i)];
            if (!pictured[std::size_t(i)]) {
                if (std::optional<std::string> bad = refusedCharacter(field, TextRule::Entry))
                    return "field " + std::to_string(i + 1) + " " + quoted(rightTrim(field)) + " holds " + *bad +
                           ", a character no entry takes";
                pictured[std::size_t(i)] = true;
                const std::string before(rightTrim(field));
                std::string why;
                if (!deformatField(field, plan.pictures[std::size_t(i)], &why))
                    return "field " + std::to_string(i + 1) + " does not fit the picture " +
                           plan.pictures[std::size_t(i)] + ": " + (why.empty() ? quoted(before) : why);
            }
            const std::string_view text = rightTrim(field);
            switch (Target(t)) {
                case Target::AssetNo:
                case Target::Location: {
                    const std::size_t width = t == 0 ? kAssetNoWidth : kLocationWidth;
                    // A code as a user means it: without the blanks around it.
                    const std::string_view code = trimBlanks(text);
                    if (charCount(code) > width)
                        return std::string(kTargetNames[std::size_t(t)]) + " " + quoted(text) + " is longer than " +
                               std::to_string(width) + " characters";
                    (t == 0 ? out.assetNo : out.location) = std::string(code);
                    break;
                }
                case Target::Date: {
                    // A day number: what a date picture made of the field, or
                    // digits as the file holds them; any other text is read
                    // in the company's date picture.
                    std::string_view date = text;
                    while (!date.empty() && date.front() == ' ') date.remove_prefix(1);
                    const bool digits = date.find_first_not_of("0123456789") == std::string_view::npos;
                    std::optional<int64_t> day;
                    if (digits) {
                        if (Result<Decimal> d = deformatPlainNumber(date)) day = wholePart(d.value());
                    } else {
                        // A date picture has made digits of the field already.
                        if (companyDate)
                            if (Result<int32_t> d = companyDate->deformatDate(date)) day = d.value();
                        if (!day) return notADate(i, date, plan.datePicture);
                    }
                    if (!day || *day > dayNumber(9999, 12, 31)) return "the date " + quoted(text) + " is not a date";
                    if (const int year = toYmd(int32_t(*day)).year; *day != kNoDate && (year < kMinYear || year > kMaxYear))
                        return "the date " + quoted(text) + " falls in " + std::to_string(year) +
                               ": the year must be between " + std::to_string(kMinYear) + " and " +
                               std::to_string(kMaxYear);
                    out.date = int32_t(*day);
                    break;
                }
                case Target::Quantity: {
                    // The quantity keeps only its digits, point and sign.
                    const std::string n = decimalCommaNumber(field);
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
        return std::nullopt;
    }
};

// The asset number as the table's key compares it: case and trailing
// blanks ignored.
std::string keyOf(std::string_view assetNo) {
    std::string k(rightTrim(assetNo));
    for (char& c : k)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return k;
}

}  // namespace

namespace {

// Moves the reader to the next line that carries a count and fills `out`
// from it; false at the end of the file. A line that cannot be read leaves
// its reason in `why` (and returns true).
bool nextCount(LineReader& fields, CountLine& out, std::optional<std::string>& why) {
    CountReader& r = fields.r;
    while (r.nextLine() > 0) {
        if (r.blankLine()) continue;
        why = fields.cut();
        if (!why && fields.blank()) continue;
        out = CountLine{};
        if (!why) why = fields.fill(out);
        if (why) why = "Line " + std::to_string(r.lineNo()) + " of the file cannot be imported: " + *why;
        return true;
    }
    return false;
}

// Back before the first line to import.
void toFirstLine(CountReader& r, const ImportPlan& plan) {
    r.rewind(true);
    if (plan.stripHeader) (void)r.nextLine();
}

// The asset number's key in 64 bits (FNV-1a).
uint64_t hashOf(std::string_view key) {
    uint64_t h = 1469598103934665603ull;
    for (const char c : key) h = (h ^ uint64_t(static_cast<unsigned char>(c))) * 1099511628211ull;
    return h;
}

}  // namespace

std::optional<int64_t> checkCountLines(CountReader& r, const ImportPlan& plan, Message& failure) {
    auto refuse = [&](const std::string& text) {
        failure = {std::string(msg::kBadLineTitle), text + ".||Nothing has been imported.", Icon::Exclamation};
        return std::nullopt;
    };
    // The file is read line by line, keeping per line only the hash of its
    // asset number (in blocks, never copied as it grows): a second count of
    // one asset is looked for, in a second reading, among the lines whose
    // hashes agree.
    std::deque<uint64_t> hashes;
    LineReader fields(r, plan);
    CountLine c;
    std::optional<std::string> bad;
    toFirstLine(r, plan);
    while (nextCount(fields, c, bad) && !bad) hashes.push_back(hashOf(keyOf(c.assetNo)));
    const int64_t count = int64_t(hashes.size());
    std::sort(hashes.begin(), hashes.end());
    std::vector<uint64_t> alike;  // hashes that more than one line has
    for (std::size_t i = 1; i < hashes.size(); ++i)
        if (hashes[i - 1] == hashes[i] && (alike.empty() || alike.back() != hashes[i])) alike.push_back(hashes[i]);
    hashes = {};
    if (!alike.empty()) {
        // The first line, in the file's order, whose asset number was read
        // before: the line the import would have stopped at. The lines read
        // are those the first reading passed, up to the line it stopped at.
        std::unordered_map<std::string, int64_t> lineOfAsset;
        std::optional<std::string> again;
        toFirstLine(r, plan);
        for (int64_t read = 0; read < count && nextCount(fields, c, again) && !again; ++read) {
            const std::string key = keyOf(c.assetNo);
            if (!std::binary_search(alike.begin(), alike.end(), hashOf(key))) continue;
            if (auto [it, added] = lineOfAsset.try_emplace(key, r.lineNo()); !added)
                return refuse("Line " + std::to_string(r.lineNo()) + ": asset " +
                              (isBlank(c.assetNo) ? std::string("(blank)") : printable(c.assetNo)) + " already on line " +
                              std::to_string(it->second));
        }
    }
    if (bad) return refuse(*bad);
    return count;
}

struct CountImport::Impl : fw::RunCore {
    fw::OpenedTables opened;
    db::Table* phy = nullptr;
    db::Transaction tx;
    // Where the counts come from: given lines, or the lines of a file read
    // one at a time.
    std::vector<CountLine> lines;
    ImportPlan plan;
    std::optional<LineReader> file;
    int64_t total = 0;
    int64_t next = 0;
    ImportMode mode = ImportMode::Append;

    ~Impl() override { end(state()); }

    bool start(ImportMode m, int timeoutMs);
    // The next count; false at the end. `why` when a line cannot be read.
    bool pull(CountLine& out, std::optional<std::string>& why);
    void failed(const std::string& cause);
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
    if (impl().total <= 0) return 100;
    return int(std::min<int64_t>(impl().next * 100 / impl().total, 100));
}
int64_t CountImport::added() const { return impl().next; }

bool CountImport::start(std::vector<CountLine> lines, ImportMode mode) {
    Impl& i = impl();
    i.file.reset();
    i.total = int64_t(lines.size());
    i.lines = std::move(lines);
    return i.start(mode, timeoutMs);
}

bool CountImport::start(CountReader& reader, const ImportPlan& plan, int64_t lines, ImportMode mode) {
    Impl& i = impl();
    i.lines.clear();
    i.plan = plan;
    i.file.emplace(reader, i.plan);
    i.total = lines;
    toFirstLine(reader, i.plan);
    return i.start(mode, timeoutMs);
}

bool CountImport::Impl::pull(CountLine& out, std::optional<std::string>& why) {
    if (!file) {
        if (next >= int64_t(lines.size())) return false;
        out = lines[std::size_t(next)];
        return true;
    }
    return nextCount(*file, out, why);
}

bool CountImport::Impl::start(ImportMode m, int timeoutMs) {
    restart();
    next = 0;
    mode = m;
    // Another user's hold on the table: Overwrite cannot lock it, and Append
    // would have its first add refused. In this storage a held table cannot
    // even be opened, so the open is the first part of the lock and its
    // refusal is shown in the run's own words, never as the file manager's
    // read-only fall-back or end of the program.
    auto held = [&](const db::Status& st) {
        if (mode == ImportMode::Overwrite)
            refuse(Message{std::string(msg::kCannotLock), errorText(st), Icon::Stop});
        else
            refuse(Message{std::string(msg::kAddErrorTitle), "Cannot add record!||" + codeText(st),
                           Icon::Exclamation});
        return false;
    };
    opened.close();
    if (db::Status st = opened.tryOpen(PHY::Table); !st) return held(st);
    phy = &fw::Access(PHY::Table).table();
    // A file of millions of lines writes far more pages than the driver
    // keeps for a month end: they go to the disk as the run goes.
    (void)phy->limitCache(kImportCacheKib);
    if (db::Status st = tx.begin({phy}, timeoutMs); !st) return held(st);
    if (mode == ImportMode::Overwrite) {
        if (db::Status st = phy->eraseRange(PHY::AssetNoKey, db::Range{}); !st) {
            refuse(Message{std::string(msg::kCannotEmpty), errorText(st), Icon::Stop});
            return false;
        }
    }
    begin();
    return true;
}

void CountImport::Impl::failed(const std::string& cause) {
    std::string text = cause;
    if (mode == ImportMode::Overwrite) {
        // The emptied table and the records added so far go back: the
        // earlier counts stay as they were.
        text += "||Nothing has been imported; the table keeps its earlier records.";
    } else if (tx.active()) {
        // The records before this one stay, as the window warns, unless
        // they cannot be committed.
        if (db::Status cs = tx.commit(); !cs)
            text += "||The lines before it were not kept either " + codeText(cs) + ": nothing has been imported.";
    }
    failWith(Message{std::string(msg::kAddErrorTitle), text, Icon::Exclamation});
}

bool CountImport::Impl::runBatch(int count) {
    db::Record& r = phy->rec();
    CountLine c;
    for (int i = 0; i < count; ++i) {
        std::optional<std::string> why;
        if (!pull(c, why)) return false;
        // The file changed since it was checked.
        if (why) {
            failed(*why);
            return false;
        }
        r.clear();
        r.setText(PHY::AssetNo, c.assetNo);
        r.setText(PHY::Location, c.location);
        r.setNum(PHY::Date, c.date);
        r.setNum(PHY::Quantity, c.quantity);
        if (db::Status st = phy->add(); !st) {
            failed("Cannot add record!||" + codeText(st));
            return false;
        }
        ++next;
    }
    // Given lines end with the last; a file's end shows at the next read.
    return file || next < int64_t(lines.size());
}

bool CountImport::Impl::commitRun() {
    if (!tx.active()) return true;
    if (db::Status st = tx.commit(); !st) {
        failWith(Message{std::string(msg::kAddErrorTitle),
                         "Cannot add record!||" + codeText(st) +
                             "||The lines read were not kept: nothing has been imported; the table keeps its "
                             "earlier records.",
                         Icon::Exclamation});
        return false;
    }
    return true;
}

// What has been added is committed where the run is: at the end of the
// lines, or on a cancel.
bool CountImport::finish() { return impl().complete(); }

}  // namespace qm::inv
