/*
 * Stands between a program and one database table: it prepares and opens the table, counts its
 * users, fills in defaults, reads and writes records, checks fields and turns database errors into
 * messages. Reads and writes go through UseFile, which sets up, initialises and opens on first
 * need, so an explicit Open is not required before them. The Try methods hand the status of their
 * own operation back to the caller, while Fetch and Insert build on them and report what is not an
 * ordinary answer. Whether a fatal error stops the program depends on a rule of the current
 * thread, with a program-wide rule behind it.
 */
#include "qm/fw/filemanager.h"

#include <atomic>
#include <stdexcept>

#include "qm/fw/threadtables.h"

namespace qm::fw {

namespace {
MsgValues fileValues(const FileManager& fm, const db::Status& st, std::string message = {}) {
    MsgValues v;
    v.file = fm.displayName();
    v.errorText = st.text;
    v.message = std::move(message);
    return v;
}
// A static inside the function exists from its first use, whatever the order in which other
// statics are initialised. It is atomic because threads share it.
std::atomic<FatalFileError>& programRule() {
    static std::atomic<FatalFileError> rule{FatalFileError::GoesOn};
    return rule;
}
}  // namespace

void setFatalFileError(FatalFileError rule) { programRule() = rule; }

FatalFileError fatalFileError() {
    if (ThreadTables* t = currentTables(); t && t->fatalFileError()) return *t->fatalFileError();
    return programRule();
}

// Sets the rule for the current thread until the scope ends, then puts back what stood before,
// which may be no rule. Nested scopes must end in reverse order, and the thread's tables must
// outlive them.
FatalFileErrorScope::FatalFileErrorScope(FatalFileError rule) : tables_(currentTables()) {
    if (!tables_) throw std::logic_error("FatalFileErrorScope needs the thread's table objects");
    outer_ = tables_->fatalFileError();
    tables_->fatalFileError() = rule;
}

FatalFileErrorScope::~FatalFileErrorScope() { tables_->fatalFileError() = outer_; }

// A message that is not fatal goes out at its own level. A fatal one is shown as Notify when the
// rule is GoesOn; otherwise it is shown and ProgramStopped is thrown, so the caller does not get
// control back.
Level reportFileError(MsgId id, const MsgValues& values) {
    if (messageDef(id).level != Level::Fatal) return AppErrors().Throw(id, values);
    if (fatalFileError() == FatalFileError::GoesOn) return AppErrors().show(id, values, Level::Notify).level;
    AppErrors().show(id, values);
    throw ProgramStopped("the program stopped: " + substitute(messageDef(id).text, values));
}

FileManager::FileManager(const TableSpec& spec, ThreadTables& owner) : spec_(spec), owner_(owner) {}

FileManager::~FileManager() = default;

void FileManager::BindMemo() {
    bound_.clear();
    for (const auto& f : spec_.def.fields) bound_.push_back(f.name);
    if (spec_.def.memo) bound_.push_back(spec_.def.memo->name);
}

void FileManager::Setup() {
    if (setUp_) return;
    table_ = std::make_unique<db::Table>(spec_.def);
    initialised_ = false;
    setUp_ = true;
}

// Closes the table whatever the open count says. References to the table or its record end here; a
// later UseFile sets up a new one.
void FileManager::Teardown() {
    if (table_) table_->close();
    opens_ = 0;
    table_.reset();
    setUp_ = false;
    initialised_ = false;
}

void FileManager::SetDefaults() {
    for (const auto& d : spec_.defaults) rec().fromText(rec().field(d.field), d.value);
}

// Steps already done are skipped, so this may be called before any operation. Asking for
// Initialise stops short of opening the file.
Level FileManager::UseFile(UseRequest request) {
    if (!setUp_) Setup();
    // Initialising cannot fail; only opening the file can.
    if (request != UseRequest::Initialise && !initialised_) (void)UseFile(UseRequest::Initialise);
    if (request == UseRequest::Initialise) {
        if (!initialised_ && !inUseFile_) {
            inUseFile_ = true;
            keyNames_.clear();
            for (const auto& k : spec_.def.keys) keyNames_.push_back(k.name);
            BindMemo();
            initialised_ = true;
            inUseFile_ = false;
        }
        return Level::Benign;
    }
    if (!table_->isOpen()) return openFile();
    return Level::Benign;
}

Level FileManager::report(MsgId id, const db::Status& st, std::string message) {
    return reportFileError(id, fileValues(*this, st, std::move(message)));
}

// Builds the message that report would show, but returns it for the caller to present.
Refusal FileManager::refusal(MsgId id, const db::Status& st, std::string message) const {
    const MessageDef& def = messageDef(id);
    Refusal r;
    r.values = fileValues(*this, st, std::move(message));
    r.title = def.title;
    r.text = substitute(def.text, r.values);
    r.icon = def.icon;
    r.fileMessage = id;
    return r;
}

// Opens the file with the program's settings: a missing file is created when
// the table allows it; a file found in use is tried once more, waiting up to
// the lock-recovery time for it; without write access the file is opened
// read-only.
Level FileManager::openFile() {
    const bool existed = table_->fileExists();
    // The first try takes the file as it finds it: one held elsewhere is
    // refused as in use at once, and only the second try waits for it. A
    // file being made waits as every write does.
    db::Status st = table_->open(db::OpenMode::Shared, existed ? 0 : -1);
    if (st) return Level::Benign;
    if (st.code == db::Err::FileNotFound) return report(MsgId::FileAccessError, st);
    // The file was absent at the start, so a failure here is one of making it.
    if (!existed && spec_.def.createIfMissing) return report(MsgId::FileCreationError, st);
    if (st.code == db::Err::Locked) st = table_->open();
    if (st) return Level::Benign;
    // Still locked after the wait, or no write access: the user is told before the read-only try.
    // If report throws, that try is not reached. Benign can thus mean a file that is open only for
    // reading.
    if (st.code == db::Err::AccessDenied || st.code == db::Err::Locked) {
        report(MsgId::AccessDenied, st);
        st = table_->open(db::OpenMode::ReadOnly);
        if (st) return Level::Benign;
    }
    return report(MsgId::FileAccessError, st);
}

Level FileManager::Open() {
    Level l = UseFile();
    if (l == Level::Benign) ++opens_;
    return l;
}

// Opens the table directly instead of through openFile, so a failure comes back without a message,
// a second try or a read-only fallback.
db::Status FileManager::TryOpen() {
    (void)UseFile(UseRequest::Initialise);
    db::Status st = table_->isOpen() ? db::Status{} : table_->open();
    if (st) ++opens_;
    return st;
}

// Two successful opens need two closes before the table is closed. A file opened only through
// UseFile is not counted, and a Close at zero does nothing.
void FileManager::Close() {
    if (opens_ > 0 && --opens_ == 0 && table_) table_->close();
}

db::Status FileManager::TryFetch(int key) {
    if (UseFile() != Level::Benign) return db::fail(db::Err::NotOpen);
    return table_->get(key);
}

Level FileManager::Fetch(int key) {
    db::Status st = TryFetch(key);
    if (st) return Level::Benign;
    // Neither is reported here: a missing record is an ordinary answer, and a failed open has
    // already been reported by openFile.
    if (st.code == db::Err::NotFound || st.code == db::Err::NotOpen) return Level::Notify;
    return report(MsgId::FileAccessError, st);
}

void FileManager::PrimeRecord(bool suppressClear) {
    // Only the buffer is set up here; a file that cannot be opened is
    // reported by the read or write that follows.
    (void)UseFile();
    if (!suppressClear) rec().clear();
    SetDefaults();
}

db::Status FileManager::FetchOrClear(std::string_view key) { return FetchOrClear(table_->keyIndex(key)); }

db::Status FileManager::FetchOrClear(int key) {
    db::Status st = TryFetch(key);
    if (!st && table_) rec().clear();
    return st;
}

db::Status FileManager::FetchFirstEqual(std::string_view key) { return FetchFirstEqual(table_->keyIndex(key)); }

// Looks for the first record whose leading key field equals the buffer's, ignoring the key's other
// parts. On failure the saved state of the table is restored.
db::Status FileManager::FetchFirstEqual(int k) {
    if (UseFile() != Level::Benign) return db::fail(db::Err::NotOpen);
    auto saved = table_->save();
    auto order = table_->keyOrder(k);
    db::Range range;
    range.equal.push_back(rec().slots()[order.front().field]);
    db::Status st = table_->setOrder(k);
    if (st) {
        table_->setRange(range);
        st = table_->next();
    }
    if (!st) {
        table_->restore(*saved);
        // The end of the range means no match, so callers need to test for NotFound only.
        if (st.code == db::Err::EndOfFile) st = db::fail(db::Err::NotFound);
    }
    return st;
}

db::Status FileManager::FetchCode(int key, std::string& code, CodeMatch match) {
    if (UseFile() != Level::Benign) return db::fail(db::Err::NotOpen);
    const db::KeyDef& k = spec_.def.keys.at(std::size_t(key));
    const int field = table_->keyOrder(key).front().field;
    rec().setText(field, code);
    // In a unique key of one part the code is the whole key, so a direct read is enough. Otherwise
    // the first record with that code is taken.
    const bool exact = match == CodeMatch::WholeKey || (k.unique && k.parts.size() == 1);
    const db::Status st = exact ? TryFetch(key) : FetchFirstEqual(key);
    // The code comes back as the record spells it, which may differ from what was typed.
    if (st) code = std::string(rec().text(field));
    return st;
}

db::Status FileManager::FetchCode(int key, db::FieldRef code) {
    std::string value(code.text());
    const db::Status st = FetchCode(key, value);
    if (st) code = value;
    return st;
}

db::Status FileManager::TryInsert() {
    if (UseFile() != Level::Benign) return db::fail(db::Err::NotOpen);
    if (spec_.autoNumberKey.empty()) return table_->add();
    // Number and add under one write lock, so that two stations adding at
    // once never take the same number.
    int key = table_->keyIndex(spec_.autoNumberKey);
    int field = table_->keyOrder(key).front().field;
    db::Transaction tx;
    db::Status st = tx.begin({table_.get()}, 2000);
    if (!st) return st;
    int64_t top = 0;
    st = table_->highest(key, field, top);
    if (st) {
        rec().setNum(field, 0);
        // A highest number of 41 gives 42; when `top` stays 0 the first number is 1.
        rec().setDec(field, Decimal(static_cast<long long>(top + 1)));
        st = table_->add();
    }
    if (!st) {
        (void)tx.rollback();  // the failure above is the one reported
        return st;
    }
    return tx.commit();
}

Level FileManager::Insert() {
    db::Status st = TryInsert();
    if (st) return Level::Benign;
    if (st.code == db::Err::DuplicateKey) return report(MsgId::DuplicateKey, st, st.key);
    if (st.code == db::Err::NotOpen) return Level::Notify;
    return report(MsgId::RecordNotUpdated, st);
}

db::Status FileManager::TryUpdate() {
    if (UseFile() != Level::Benign) return db::fail(db::Err::NotOpen);
    return table_->put();
}

// `fieldNo` counts from 1, while the definition counts from 0. The first check found for the field
// decides. 0 means passed, which is also the answer for a number out of range or a field without a
// check.
int FileManager::CheckField(int fieldNo, bool showMessage) {
    UseFile(UseRequest::Initialise);
    if (fieldNo < 1 || fieldNo > int(spec_.def.fields.size())) return 0;
    const std::string& name = spec_.def.fields[fieldNo - 1].name;
    for (const auto& c : spec_.checks) {
        if (spec_.def.fieldIndex(c.field) != fieldNo - 1) continue;
        if (auto* choice = std::get_if<ChoiceCheck>(&c.check)) return checkChoice(fieldNo, *choice, showMessage);
        return checkLookup(fieldNo, std::get<LookupCheck>(c.check), showMessage);
    }
    (void)name;
    return 0;
}

int FileManager::checkChoice(int fieldNo, const ChoiceCheck& c, bool show) {
    // Trailing blanks go, so a padded value still matches. The brackets force a whole entry: "A"
    // is sought as "]A[" and is not found within "]AB[".
    std::string value = rec().toText(fieldNo - 1);
    while (!value.empty() && value.back() == ' ') value.pop_back();
    // A blank value never matches: "][" is not in any list.
    if (!value.empty() && c.list.find("]" + value + "[") != std::string::npos) return 0;
    if (!show) return int(Level::Notify);
    MsgValues v;
    v.file = displayName();
    v.field = c.fieldText;
    v.message = c.descriptions;
    return int(AppErrors().Throw(MsgId::FieldNotInList, v));
}

int FileManager::checkLookup(int fieldNo, const LookupCheck& c, bool show) {
    FileManager& other = owner_.access(c.table);
    other.UseFile(UseRequest::Initialise);
    // The lookup borrows the other table's buffer, so its state is saved and put back whether or
    // not the code is found. The spelling has to be taken before that restore.
    auto saved = other.table().save();
    const int codeField = other.rec().field(c.codeField);
    other.rec().fromText(codeField, rec().toText(fieldNo - 1));
    db::Status st = other.TryFetch(c.key);
    // The key ignores letter case: a code found takes the table's spelling.
    const std::string found = st ? other.rec().toText(codeField) : std::string();
    other.table().restore(*saved);
    if (st) {
        rec().fromText(fieldNo - 1, found);
        return 0;
    }
    if (!show) return int(Level::Notify);
    MsgValues v;
    v.file = displayName();
    v.field = c.fieldText;
    v.message = other.displayName();
    return int(AppErrors().Throw(MsgId::FieldNotInFile, v));
}

// Both bounds are included. The first field that fails ends the run, so later fields are neither
// checked nor reported.
int FileManager::ValidateFields(int first, int last, bool showMessage) {
    for (int f = first; f <= last; ++f)
        if (int r = CheckField(f, showMessage)) return r;
    return 0;
}

int FileManager::ValidateRecord(bool showMessage) {
    return ValidateFields(1, int(spec_.def.fields.size()), showMessage);
}

}  // namespace qm::fw
