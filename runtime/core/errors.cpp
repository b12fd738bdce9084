#include "qm/errors.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace qm {

namespace {

using enum Button;

constexpr std::array kTable{
    MessageDef{MsgId::FileAccessError, "File Access Error",
               "File %File could not be opened.  Error: %ErrorText.", Icon::Stop, Ok, Ok,
               Level::Fatal},
    MessageDef{MsgId::FileCreationError, "File Creation Error",
               "Error: (%ErrorText) creating %File.", Icon::Stop, Ok, Ok, Level::Fatal},
    MessageDef{MsgId::AccessDenied, "Access Denied",
               "Could not get write access to %File so trying read-only.", Icon::Exclamation, Ok,
               Ok, Level::Notify},
    MessageDef{MsgId::InvalidKey, "Invalid Key", "%File key file is invalid. Key must be rebuilt.",
               Icon::Exclamation, Ok, Ok, Level::Notify},
    MessageDef{MsgId::KeyNotBuilt, "Key was not built",
               "Error: (%ErrorText) repairing key for %File.", Icon::Stop, Ok, Ok, Level::Fatal},
    MessageDef{MsgId::DuplicateKey, "Duplicate Key Error",
               "Adding this record creates a duplicate entry for the key: %Message",
               Icon::Exclamation, Ok, Ok, Level::Notify},
    MessageDef{MsgId::TransactionCancelled, "Transaction cancelled",
               "Error: (%ErrorText) attempting to frame the transaction on %File.",
               Icon::Exclamation, Ok, Ok, Level::Notify},
    MessageDef{MsgId::RestrictDelete, "Referential Integrity Delete Error",
               "This record is referenced from the file %File. This record cannot be deleted "
               "while these references exist.",
               Icon::Exclamation, Ok, Ok, Level::Notify},
    MessageDef{MsgId::RestrictUpdate, "Referential Integrity Update Error",
               "This record is referenced from the file %File. Linking field(s) have been "
               "restricted from change and have been reset to original values.",
               Icon::Exclamation, Ok, Ok, Level::Notify},
    MessageDef{MsgId::FieldNotInList, "Value Error",
               "The value of %Field must be in the list : %Message.", Icon::Exclamation, Ok, Ok,
               Level::Notify},
    MessageDef{MsgId::FieldNotInFile, "Field contents error",
               "The value of %Field must be found in the %Message file.", Icon::Exclamation, Ok, Ok,
               Level::Notify},
    MessageDef{MsgId::ConfirmDelete, "Confirm Delete",
               "Are you sure you want to delete the highlighted record?", Icon::Question, Yes | No,
               No, Level::User},
    MessageDef{MsgId::SaveRecord, "Save Record", "Do you want to save the changes to this record?",
               Icon::Question, Yes | No | Cancel, Cancel, Level::User},
    MessageDef{MsgId::RecordNotUpdated, "Record was not updated",
               "An error (%ErrorText) was experienced when making changes to the %File file.",
               Icon::Exclamation, Ok, Ok, Level::Notify},
    MessageDef{MsgId::RetryUpdate, "Record Update Error",
               "An error was experienced changing this record. Do you want to try to save again?",
               Icon::Question, Yes | No | Cancel, Cancel, Level::User},
    MessageDef{MsgId::RecordChangedElsewhere, "Record Was Not Updated",
               "This record was changed by another station. Those changes will now be displayed. "
               "Use the Ditto Button or Ctrl+H to recall your changes.",
               Icon::Exclamation, Ok, Ok, Level::Notify},
    MessageDef{MsgId::RetryDelete, "Record Delete Error",
               "An error was experienced deleting this record. Do you want to try to delete it "
               "again?",
               Icon::Question, Yes | No, No, Level::User},
    MessageDef{MsgId::InsertNotAllowed, "Invalid Request",
               "This form cannot be used to insert a record", Icon::Exclamation, Ok, Ok,
               Level::Notify},
    MessageDef{MsgId::DeleteNotAllowed, "Invalid Request",
               "This form cannot be used to delete a record", Icon::Exclamation, Ok, Ok,
               Level::Notify},
    MessageDef{MsgId::NoRecords, "No Records", "There are no records available to process.",
               Icon::Information, Ok, Ok, Level::Notify},
    MessageDef{MsgId::BlankKey, "Blank Key",
               "%Field cannot be blank: it identifies the record in the %File file. Please enter a value "
               "before saving.",
               Icon::Exclamation, Ok, Ok, Level::Notify},
};

constexpr bool tableInIdOrder() {
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (static_cast<std::size_t>(kTable[i].id) != i) return false;
    return true;
}
static_assert(tableInIdOrder(), "message table must list every MsgId in order");
static_assert(kTable.size() == static_cast<std::size_t>(MsgId::BlankKey) + 1);

}  // namespace

std::span<const MessageDef> messageTable() { return kTable; }

const MessageDef& messageDef(MsgId id) {
    auto i = static_cast<std::size_t>(id);
    if (i >= kTable.size()) throw std::out_of_range("unknown message id");
    return kTable[i];
}

std::string substitute(std::string_view text, const MsgValues& values) {
    struct Token {
        std::string_view name;
        const std::string* value;
    };
    const Token tokens[] = {
        {"%ErrorText", &values.errorText},
        {"%Message", &values.message},
        {"%Field", &values.field},
        {"%File", &values.file},
    };
    std::string out;
    out.reserve(text.size() + 32);
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '%') {
            bool matched = false;
            for (const auto& t : tokens) {
                if (text.substr(i, t.name.size()) == t.name) {
                    out += *t.value;
                    i += t.name.size();
                    matched = true;
                    break;
                }
            }
            if (matched) continue;
        }
        out += text[i++];
    }
    return out;
}

// ---------------------------------------------------------------- procedure names

KeyedProcedureNameStore::KeyedProcedureNameStore(ThreadKeyProvider provider)
    : provider_(std::move(provider)) {}

ThreadKey KeyedProcedureNameStore::key() const { return provider_ ? provider_() : 0; }

void KeyedProcedureNameStore::push(std::string name) {
    const ThreadKey k = key();
    std::lock_guard lock(mu_);
    stacks_[k].push_back(std::move(name));
}

void KeyedProcedureNameStore::pop() {
    const ThreadKey k = key();
    std::lock_guard lock(mu_);
    auto it = stacks_.find(k);
    if (it == stacks_.end() || it->second.empty()) return;
    it->second.pop_back();
    if (it->second.empty()) stacks_.erase(it);
}

std::string KeyedProcedureNameStore::current() const {
    const ThreadKey k = key();
    std::lock_guard lock(mu_);
    auto it = stacks_.find(k);
    if (it == stacks_.end() || it->second.empty()) return {};
    return it->second.back();
}

std::vector<std::string> KeyedProcedureNameStore::stack() const {
    const ThreadKey k = key();
    std::lock_guard lock(mu_);
    auto it = stacks_.find(k);
    return it == stacks_.end() ? std::vector<std::string>{} : it->second;
}

void KeyedProcedureNameStore::forgetThread() {
    const ThreadKey k = key();
    std::lock_guard lock(mu_);
    stacks_.erase(k);
}

// ---------------------------------------------------------------- error manager

ErrorManager::ErrorManager() : names_(std::make_shared<KeyedProcedureNameStore>()) {}

ErrorManager::Outcome ErrorManager::show(MsgId id, const MsgValues& values) {
    return show(id, values, messageDef(id).level);
}

ErrorManager::Outcome ErrorManager::show(MsgId id, const MsgValues& values, Level level) {
    const MessageDef& def = messageDef(id);
    MessagePrompt prompt{id,       def.title,     substitute(def.text, values),
                         def.icon, def.buttons,   def.defaultButton,
                         {}};
    if (level == Level::Fatal) prompt.text += kFatalSuffix;

    Presenter presenter;
    {
        std::lock_guard lock(mu_);
        presenter = presenter_;
    }
    prompt.procedure = store()->current();

    // The presenter may wait for the user (and let other threads run), so it
    // is called without holding the lock.
    Button answer = presenter ? presenter(prompt) : def.defaultButton;
    if (!def.buttons.has(answer)) answer = def.defaultButton;

    {
        std::lock_guard lock(mu_);
        history_.push_back(ShownMessage{id, prompt.title, prompt.text, answer, prompt.procedure});
    }
    return Outcome{level, answer};
}

Level ErrorManager::Throw(MsgId id, const MsgValues& values) { return show(id, values).level; }

Button ErrorManager::ask(MsgId id, const MsgValues& values) { return show(id, values).answer; }

Button ErrorManager::message(std::string title, std::string text, Icon icon, Buttons buttons,
                             Button defaultButton) {
    MessagePrompt prompt{MsgId::Procedure, std::move(title), std::move(text), icon, buttons,
                         defaultButton,      {}};
    Presenter presenter;
    {
        std::lock_guard lock(mu_);
        presenter = presenter_;
    }
    prompt.procedure = store()->current();
    Button answer = presenter ? presenter(prompt) : defaultButton;
    if (!buttons.has(answer)) answer = defaultButton;
    {
        std::lock_guard lock(mu_);
        history_.push_back(ShownMessage{MsgId::Procedure, prompt.title, prompt.text, answer, prompt.procedure});
    }
    return answer;
}

void ErrorManager::setPresenter(Presenter presenter) {
    std::lock_guard lock(mu_);
    presenter_ = std::move(presenter);
}

std::shared_ptr<ProcedureNameStore> ErrorManager::store() const {
    std::lock_guard lock(mu_);
    return names_;
}

void ErrorManager::setProcedureName(std::string name) { store()->push(std::move(name)); }

void ErrorManager::clearProcedureName() { store()->pop(); }

std::string ErrorManager::procedureName() const { return store()->current(); }

void ErrorManager::setProcedureNameStore(std::unique_ptr<ProcedureNameStore> store) {
    if (!store) throw std::invalid_argument("procedure name store must not be null");
    std::lock_guard lock(mu_);
    names_ = std::move(store);
}

ProcedureNameStore& ErrorManager::procedureNames() {
    std::lock_guard lock(mu_);
    return *names_;
}

std::vector<ShownMessage> ErrorManager::history() const {
    std::lock_guard lock(mu_);
    return history_;
}

void ErrorManager::clearHistory() {
    std::lock_guard lock(mu_);
    history_.clear();
}

ErrorManager& AppErrors() {
    static ErrorManager instance;
    return instance;
}

Button showMessage(std::string_view title, std::string_view text, Icon icon, Buttons buttons, Button defaultButton) {
    std::string lines(text);
    std::replace(lines.begin(), lines.end(), '|', '\n');
    return AppErrors().message(std::string(title), std::move(lines), icon, buttons, defaultButton);
}

}  // namespace qm
