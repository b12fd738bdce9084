#pragma once
// The file manager: one thread's gateway to one table. It opens the table on
// first use, primes new records with their defaults, validates fields and
// reports every failure through the error manager's messages.
#include <memory>
#include <optional>
#include <string>

#include "qm/db/table.h"
#include "qm/errors.h"
#include "qm/fw/runstate.h"
#include "qm/fw/tabledecl.h"

namespace qm::fw {

class ThreadTables;

// Request codes of UseFile.
enum class UseRequest { Initialise, Use };

// What follows a file failure whose message is fatal: a table that cannot be
// opened or created, or another failure reported with those messages.
enum class FatalFileError {
    // The message leaves out that OK ends the program; the operation fails
    // and the caller goes on (a window that cannot open its tables does not
    // open).
    GoesOn,
    // The message ends with "  Press OK to end this application", and after
    // OK ProgramStopped ends the program.
    EndsProgram,
};

// The program's rule, set at its start; GoesOn unless set.
void setFatalFileError(FatalFileError rule);
// The calling thread's rule: that of the innermost FatalFileErrorScope alive
// on the thread, else the program's.
FatalFileError fatalFileError();

// Holds a rule for the calling thread while it lives: a window whose failed
// open ends the program opens its tables inside one.
class FatalFileErrorScope {
public:
    explicit FatalFileErrorScope(FatalFileError rule);
    ~FatalFileErrorScope();
    FatalFileErrorScope(const FatalFileErrorScope&) = delete;
    FatalFileErrorScope& operator=(const FatalFileErrorScope&) = delete;

private:
    ThreadTables* tables_;
    std::optional<FatalFileError> outer_;
};

// Shows a file message under the calling thread's rule. A message that is
// not fatal is shown as it is and its level returned. A fatal one is shown
// without the line that the program ends and Level::Notify returned (GoesOn),
// or with it, and then ProgramStopped is thrown (EndsProgram).
Level reportFileError(MsgId id, const MsgValues& values);

class FileManager {
public:
    FileManager(const TableSpec& spec, ThreadTables& owner);
    virtual ~FileManager();
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    // ---- overridable steps, in the order of the method table ----
    // Binds the memo (when the table has one) for filter and report expressions.
    virtual void BindMemo();
    // Binds this object to the calling thread's buffer and file of the table.
    virtual void Setup();
    virtual void Teardown();
    // Stores the table's default values into the record buffer.
    virtual void SetDefaults();
    // Runs the one-time initialisation before any other request.
    [[nodiscard]] virtual Level UseFile(UseRequest request = UseRequest::Use);
    // Checks field `fieldNo` (1 = first field); 0 when acceptable.
    virtual int CheckField(int fieldNo, bool showMessage);

    // ---- operations ----
    const TableSpec& spec() const { return spec_; }
    const std::string& displayName() const { return spec_.def.label; }
    db::Table& table() { return *table_; }
    db::Record& rec() { return table_->rec(); }
    // A field of the record buffer by name: Access("Asset")["ASS:AssetNo"].
    db::FieldRef operator[](std::string_view field) { return rec()[field]; }
    // By generated handle: Access("Asset")[ASS::AssetNo].
    template <class T>
    db::FieldRef operator[](db::FieldId<T> field) { return rec()[field]; }
    db::FieldRef operator[](db::AnyField field) { return rec()[field]; }
    bool initialised() const { return initialised_; }
    bool isOpen() const { return table_ && table_->isOpen(); }
    ThreadTables& owner() { return owner_; }

    // Opens the file (counted: Close() closes it when every Open() is matched).
    [[nodiscard]] Level Open();
    // The same open (counted) without the messages and without the second
    // try or the read-only fall-back: the driver's status, for a caller that
    // reports a refusal in its own words.
    db::Status TryOpen();
    void Close();
    int openCount() const { return opens_; }

    // Reads by key; Fetch reports a failure, TryFetch does not.
    [[nodiscard]] Level Fetch(int key);
    [[nodiscard]] Level Fetch(std::string_view key) { return Fetch(table_->keyIndex(key)); }
    db::Status TryFetch(int key);
    db::Status TryFetch(std::string_view key) { return TryFetch(table_->keyIndex(key)); }
    // As TryFetch; when nothing is found the record buffer is cleared.
    db::Status FetchOrClear(std::string_view key);
    db::Status FetchOrClear(int key);
    // Reads the first record, in the key's order, whose first key component
    // equals the buffer's value of it.
    db::Status FetchFirstEqual(std::string_view key);
    db::Status FetchFirstEqual(int key);
    // Reads the record of a code entered by the user: `key`'s first
    // component takes `code`, and the record whose value the key finds
    // equal to it is read (a key that ignores letter case finds "DESK" for
    // "desk"); for a key of several components or one allowing duplicates,
    // the first such record in the key's order. When one is found, `code`
    // takes the record's own spelling, so that what the caller keeps, shows
    // and prints is the table's code; otherwise `code` stays as it was.
    // With CodeMatch::WholeKey a key of several components finds only the
    // record whose whole key equals the code with the later components as
    // the buffer holds them (a record that carries the code with other
    // values there does not count).
    enum class CodeMatch { FirstPart, WholeKey };
    db::Status FetchCode(int key, std::string& code, CodeMatch match = CodeMatch::FirstPart);
    // The same for a code held in a field of another record buffer.
    db::Status FetchCode(int key, db::FieldRef code);

    // Clears the buffer (unless told not to) and stores the defaults.
    void PrimeRecord(bool suppressClear = false);
    // Adds the buffer as a new record (numbering it first when the table has
    // an auto-number key); a duplicate key is reported.
    [[nodiscard]] Level Insert();
    db::Status TryInsert();
    // Rewrites the current record without relation rules.
    db::Status TryUpdate();

    // Validation of one field, a range of fields and the whole record.
    int ValidateField(int fieldNo, bool showMessage = true) { return CheckField(fieldNo, showMessage); }
    int ValidateFields(int first, int last, bool showMessage = true);
    int ValidateRecord(bool showMessage = true);

    // Reports a driver failure with one of the file messages.
    Level report(MsgId id, const db::Status& st, std::string message = {});
    // The same message as a refusal, for a caller that shows it later.
    Refusal refusal(MsgId id, const db::Status& st, std::string message = {}) const;

    // Values bound by name for filters and reports (set up by BindMemo).
    const std::vector<std::string>& boundNames() const { return bound_; }

private:
    Level openFile();
    int checkChoice(int fieldNo, const ChoiceCheck& c, bool show);
    int checkLookup(int fieldNo, const LookupCheck& c, bool show);

    const TableSpec& spec_;
    ThreadTables& owner_;
    std::unique_ptr<db::Table> table_;
    bool initialised_ = false;
    bool inUseFile_ = false;
    bool setUp_ = false;
    int opens_ = 0;
    std::vector<std::string> keyNames_;  // registered keys, in declaration order
    std::vector<std::string> bound_;
};

}  // namespace qm::fw
