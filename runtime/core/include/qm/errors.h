#pragma once
// The error manager: the message table of the class library, the display of a
// message through a presenter installed by the window layer, a history of every
// message shown, and each thread's stack of procedure names.
//
// One program-wide instance, `AppErrors()`, is shared by every thread. The
// values substituted into a message (%File, %Field, %Message, %ErrorText) are
// passed with each call, so two threads reporting at the same time never see
// each other's values.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qm/msgbox.h"

namespace qm {

// Severity that a shown message reports to its caller.
enum class Level : int {
    Benign = 0,   // nothing is wrong; carry on
    User = 1,     // a question; the caller acts on the user's answer
    Program = 2,  // the program used the library wrongly
    Fatal = 3,    // the program ends after the message
    Cancel = 4,   // the operation was cancelled
    Notify = 5,   // the user was told; the operation failed, the program goes on
};

enum class MsgId {
    FileAccessError,         // "File Access Error"
    FileCreationError,       // "File Creation Error"
    AccessDenied,            // "Access Denied"
    InvalidKey,              // "Invalid Key"
    KeyNotBuilt,             // "Key was not built"
    DuplicateKey,            // "Duplicate Key Error"
    TransactionCancelled,    // "Transaction cancelled"
    RestrictDelete,          // "Referential Integrity Delete Error"
    RestrictUpdate,          // "Referential Integrity Update Error"
    FieldNotInList,          // "Value Error"
    FieldNotInFile,          // "Field contents error"
    ConfirmDelete,           // "Confirm Delete"
    SaveRecord,              // "Save Record"
    RecordNotUpdated,        // "Record was not updated" (write failed)
    RetryUpdate,             // "Record Update Error"
    RecordChangedElsewhere,  // "Record Was Not Updated" (changed by another station)
    RetryDelete,             // "Record Delete Error"
    InsertNotAllowed,        // "Invalid Request" (insert)
    DeleteNotAllowed,        // "Invalid Request" (delete)
    NoRecords,               // "No Records"
    BlankKey,                // "Blank Key" (a unique key left blank on save)
    // A procedure's own message, shown by ErrorManager::message(); it has no
    // entry in the message table.
    Procedure,
};

struct MessageDef {
    MsgId id;
    const char* title;
    const char* text;  // may hold %File, %Field, %Message, %ErrorText
    Icon icon;
    Buttons buttons;
    Button defaultButton;
    Level level;
};

// Appended to the text of every message shown at level Fatal.
inline constexpr std::string_view kFatalSuffix = "  Press OK to end this application";

// The program was stopped after a message that told the user it ends. Let it
// pass: it ends the thread and, through the window runtime, the program (the
// other threads are ended too, their tables closed and their transactions
// rolled back as they unwind).
class ProgramStopped : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole message table, one entry per MsgId, in MsgId order.
std::span<const MessageDef> messageTable();
const MessageDef& messageDef(MsgId id);

// Values for the placeholders of one message.
struct MsgValues {
    std::string file{};       // %File: the table's display name
    std::string field{};      // %Field: the field's text
    std::string message{};    // %Message: key name, allowed values, looked-up table ...
    std::string errorText{};  // %ErrorText: the driver's error text
};

// Replaces %File, %Field, %Message and %ErrorText in `text` by the values, in
// one pass: text coming from a value is never searched again. Any other '%'
// stays as it is.
std::string substitute(std::string_view text, const MsgValues& values);

// What the presenter is asked to show.
struct MessagePrompt {
    MsgId id;
    std::string title;
    std::string text;  // substituted; "|" is not special here
    Icon icon;
    Buttons buttons;
    Button defaultButton;
    std::string procedure;  // calling thread's current procedure name, "" when none
};

// Shows a message and returns the button the user chose.
using Presenter = std::function<Button(const MessagePrompt&)>;

// One message as it was shown.
struct ShownMessage {
    MsgId id;
    std::string title;
    std::string text;
    Button answer;
    std::string procedure;
};

// Identifies the calling thread of the program (a cooperative thread once the
// window layer installs its own provider).
using ThreadKey = std::uint64_t;
using ThreadKeyProvider = std::function<ThreadKey()>;

// Where the procedure-name stacks are kept. Every call works on the calling
// thread's stack.
class ProcedureNameStore {
public:
    virtual ~ProcedureNameStore() = default;
    virtual void push(std::string name) = 0;
    virtual void pop() = 0;                     // no-op on an empty stack
    virtual std::string current() const = 0;    // "" when empty
    virtual std::vector<std::string> stack() const = 0;  // oldest first
    virtual void forgetThread() = 0;            // drops the calling thread's stack
};

// One stack per thread key, shared by all threads under one lock. The key of
// the calling thread comes from the provider; without one every caller has
// key 0 (one stack).
class KeyedProcedureNameStore final : public ProcedureNameStore {
public:
    explicit KeyedProcedureNameStore(ThreadKeyProvider provider = {});
    void push(std::string name) override;
    void pop() override;
    std::string current() const override;
    std::vector<std::string> stack() const override;
    void forgetThread() override;

private:
    ThreadKey key() const;
    ThreadKeyProvider provider_;
    mutable std::mutex mu_;
    std::unordered_map<ThreadKey, std::vector<std::string>> stacks_;
};

class ErrorManager {
public:
    struct Outcome {
        Level level;
        Button answer;
    };

    ErrorManager();
    ErrorManager(const ErrorManager&) = delete;
    ErrorManager& operator=(const ErrorManager&) = delete;

    // Shows the message (through the presenter, or answers it with its default
    // button when none is installed), records it in the history and returns
    // its level and the answer.
    Outcome show(MsgId id, const MsgValues& values = {});
    // As show(), at the level given instead of the table's: a message of level
    // Fatal shown at another level does not say that the program ends.
    Outcome show(MsgId id, const MsgValues& values, Level level);
    // As show(); returns the message's level.
    Level Throw(MsgId id, const MsgValues& values = {});
    // As show(); returns the button chosen.
    Button ask(MsgId id, const MsgValues& values = {});
    // Shows a procedure's own message (its title, text, icon and buttons, the
    // text as given), records it in the history under MsgId::Procedure and
    // returns the button chosen; the default button when no presenter is
    // installed or the answer is not among the buttons.
    Button message(std::string title, std::string text, Icon icon, Buttons buttons, Button defaultButton);

    // The window layer installs the presenter; an empty one removes it. An
    // answer that is not among the message's buttons counts as its default.
    void setPresenter(Presenter presenter);

    // Procedure names of the calling thread.
    void setProcedureName(std::string name);
    void clearProcedureName();
    std::string procedureName() const;
    // Replaces the store (for example by one keyed by cooperative threads).
    // Install it at start-up, before any thread uses the names.
    void setProcedureNameStore(std::unique_ptr<ProcedureNameStore> store);
    ProcedureNameStore& procedureNames();

    std::vector<ShownMessage> history() const;
    void clearHistory();

private:
    std::shared_ptr<ProcedureNameStore> store() const;

    mutable std::mutex mu_;
    Presenter presenter_;
    std::vector<ShownMessage> history_;
    std::shared_ptr<ProcedureNameStore> names_;
};

// The program-wide error manager.
ErrorManager& AppErrors();

// Shows a procedure's own message through the program-wide error manager
// (ErrorManager::message) and returns the button chosen. A "|" in the text
// starts a new line. A message without a title is a plain message box.
Button showMessage(std::string_view title, std::string_view text, Icon icon = Icon::None,
                   Buttons buttons = Button::Ok, Button defaultButton = Button::Ok);

}  // namespace qm
