/*
 * Checks how a message id and its values become a shown text, an answer and a history entry. A
 * message raised through Throw, show or ask gets its values filled in, goes to the presenter if
 * one is set, and is recorded with the answer and the current procedure name. The tests use a
 * lambda as presenter to see the prompt and choose the button. Later tests cover the stack of
 * procedure names, which a replaceable store can keep per thread, and reports from several threads
 * at once. One test works on the shared program manager and has to clean up after itself.
 */
#include "qm/errors.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

using qm::Button;
using qm::ErrorManager;
using qm::Icon;
using qm::Level;
using qm::MsgId;
using qm::MsgValues;

namespace {

struct TextCase {
    MsgId id;
    MsgValues values;
    const char* title;
    std::string text;
    Level level;
};

// Closes the texts of the Fatal rows. It must stay defined above the table, which joins it to
// those texts during start-up: within one source file, such objects are initialized in the order
// of their definitions.
const std::string kEnd = "  Press OK to end this application";

// Needs a row for every entry of the message table, as the first test compares the counts. The
// texts are written out in full, so a change of wording or spacing in the program must be made
// here too. Within the braces the names follow the order file, field, message, errorText, since
// C++ takes designated initializers only in the order of declaration.
const TextCase kTextCases[] = {
    {MsgId::FileAccessError, {.file = "Company", .errorText = "File Not Found"},
     "File Access Error", "File Company could not be opened.  Error: File Not Found." + kEnd,
     Level::Fatal},
    {MsgId::FileCreationError, {.file = "Asset", .errorText = "Access Denied"},
     "File Creation Error", "Error: (Access Denied) creating Asset." + kEnd, Level::Fatal},
    {MsgId::AccessDenied, {.file = "Depn"}, "Access Denied",
     "Could not get write access to Depn so trying read-only.", Level::Notify},
    {MsgId::InvalidKey, {.file = "Branch"}, "Invalid Key",
     "Branch key file is invalid. Key must be rebuilt.", Level::Notify},
    {MsgId::KeyNotBuilt, {.file = "Branch", .errorText = "Disk full"}, "Key was not built",
     "Error: (Disk full) repairing key for Branch." + kEnd, Level::Fatal},
    {MsgId::DuplicateKey, {.message = "LOC:CodeKey"}, "Duplicate Key Error",
     "Adding this record creates a duplicate entry for the key: LOC:CodeKey", Level::Notify},
    {MsgId::TransactionCancelled, {.file = "Location", .errorText = "Lock time-out"},
     "Transaction cancelled",
     "Error: (Lock time-out) attempting to frame the transaction on Location.", Level::Notify},
    {MsgId::RestrictDelete, {.file = "Depn"}, "Referential Integrity Delete Error",
     "This record is referenced from the file Depn. This record cannot be deleted while these "
     "references exist.",
     Level::Notify},
    {MsgId::RestrictUpdate, {.file = "Value"}, "Referential Integrity Update Error",
     "This record is referenced from the file Value. Linking field(s) have been restricted from "
     "change and have been reset to original values.",
     Level::Notify},
    {MsgId::FieldNotInList,
     {.field = "FRS Grouping of assets",
      .message = "'Normal','Prepayment','Investment Properties','Minor Assets'"},
     "Value Error",
     "The value of FRS Grouping of assets must be in the list : "
     "'Normal','Prepayment','Investment Properties','Minor Assets'.",
     Level::Notify},
    {MsgId::FieldNotInFile, {.field = "Type of disposal", .message = "DispType"},
     "Field contents error", "The value of Type of disposal must be found in the DispType file.",
     Level::Notify},
    {MsgId::ConfirmDelete, {}, "Confirm Delete",
     "Are you sure you want to delete the highlighted record?", Level::User},
    {MsgId::SaveRecord, {}, "Save Record", "Do you want to save the changes to this record?",
     Level::User},
    {MsgId::RecordNotUpdated, {.file = "Location", .errorText = "Creates Duplicate Key"},
     "Record was not updated",
     "An error (Creates Duplicate Key) was experienced when making changes to the Location file.",
     Level::Notify},
    {MsgId::RetryUpdate, {}, "Record Update Error",
     "An error was experienced changing this record. Do you want to try to save again?",
     Level::User},
    {MsgId::RecordChangedElsewhere, {}, "Record Was Not Updated",
     "This record was changed by another station. Those changes will now be displayed. Use the "
     "Ditto Button or Ctrl+H to recall your changes.",
     Level::Notify},
    {MsgId::RetryDelete, {}, "Record Delete Error",
     "An error was experienced deleting this record. Do you want to try to delete it again?",
     Level::User},
    {MsgId::InsertNotAllowed, {}, "Invalid Request", "This form cannot be used to insert a record",
     Level::Notify},
    {MsgId::DeleteNotAllowed, {}, "Invalid Request", "This form cannot be used to delete a record",
     Level::Notify},
    {MsgId::NoRecords, {}, "No Records", "There are no records available to process.",
     Level::Notify},
    {MsgId::BlankKey, {.file = "Type", .field = "Code"}, "Blank Key",
     "Code cannot be blank: it identifies the record in the Type file. Please enter a value before saving.",
     Level::Notify},
};

}  // namespace

TEST(ErrorManager, EveryMessageShowsItsExactTextWithValues) {
    std::set<MsgId> covered;
    for (const TextCase& c : kTextCases) {
        ErrorManager errors;
        qm::MessagePrompt seen{};
        errors.setPresenter([&](const qm::MessagePrompt& p) {
            seen = p;
            return p.defaultButton;
        });
        // Throw hands back the level for the Fatal rows as well, so the call returns here and does
        // not end the program itself.
        EXPECT_EQ(errors.Throw(c.id, c.values), c.level) << c.title;
        EXPECT_EQ(seen.id, c.id);
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.text, c.text);
        auto h = errors.history();
        ASSERT_EQ(h.size(), 1u) << c.title;
        EXPECT_EQ(h[0].id, c.id);
        EXPECT_EQ(h[0].title, c.title);
        EXPECT_EQ(h[0].text, c.text);
        covered.insert(c.id);
    }
    // A set counts an id once, so a row entered twice cannot make up for a message that has no
    // row.
    EXPECT_EQ(covered.size(), qm::messageTable().size());
}

TEST(ErrorManager, ButtonsAndDefaultsOfTheQuestions) {
    struct Case {
        MsgId id;
        qm::Buttons buttons;
        Button def;
        Icon icon;
    };
    // None of these questions defaults to Yes: deleting falls back to No and saving to Cancel. The
    // default also serves as the answer when no presenter is set.
    const Case cases[] = {
        {MsgId::ConfirmDelete, Button::Yes | Button::No, Button::No, Icon::Question},
        {MsgId::SaveRecord, Button::Yes | Button::No | Button::Cancel, Button::Cancel,
         Icon::Question},
        {MsgId::RetryUpdate, Button::Yes | Button::No | Button::Cancel, Button::Cancel,
         Icon::Question},
        {MsgId::RetryDelete, Button::Yes | Button::No, Button::No, Icon::Question},
        {MsgId::FileAccessError, Button::Ok, Button::Ok, Icon::Stop},
        {MsgId::NoRecords, Button::Ok, Button::Ok, Icon::Information},
    };
    for (const Case& c : cases) {
        const qm::MessageDef& d = qm::messageDef(c.id);
        EXPECT_EQ(d.buttons, c.buttons) << d.title;
        EXPECT_EQ(d.defaultButton, c.def) << d.title;
        EXPECT_EQ(d.icon, c.icon) << d.title;
    }
    // Every message offers its default button.
    for (const qm::MessageDef& d : qm::messageTable())
        EXPECT_TRUE(d.buttons.has(d.defaultButton)) << d.title;
}

TEST(ErrorManager, SubstitutionIsOnePassAndLeavesOtherPercentSigns) {
    MsgValues v{.file = "%Field", .field = "F", .message = "100%", .errorText = "%ErrorText"};
    // The file value %Field stays as it is; a second pass over the result would turn it into F.
    EXPECT_EQ(qm::substitute("%File/%Field/%Message/%ErrorText", v), "%Field/F/100%/%ErrorText");
    // A placeholder may be followed directly by other letters: %Files is read as %File plus an s.
    // The incomplete %Fil and the lone percent signs stay.
    EXPECT_EQ(qm::substitute("50% of %Files %Fil %", v), "50% of %Fields %Fil %");
    EXPECT_EQ(qm::substitute("%File", {}), "");
}

TEST(ErrorManager, WithoutPresenterTheDefaultButtonAnswers) {
    ErrorManager errors;
    EXPECT_EQ(errors.ask(MsgId::ConfirmDelete), Button::No);
    EXPECT_EQ(errors.ask(MsgId::SaveRecord), Button::Cancel);
    EXPECT_EQ(errors.ask(MsgId::RetryUpdate), Button::Cancel);
    const auto out = errors.show(MsgId::NoRecords);
    EXPECT_EQ(out.answer, Button::Ok);
    EXPECT_EQ(out.level, Level::Notify);

    const auto h = errors.history();
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(h[0].answer, Button::No);
    EXPECT_EQ(h[1].answer, Button::Cancel);
    EXPECT_EQ(h[2].answer, Button::Cancel);
    EXPECT_EQ(h[3].answer, Button::Ok);
    EXPECT_EQ(h[3].title, "No Records");

    errors.clearHistory();
    EXPECT_TRUE(errors.history().empty());
}

TEST(ErrorManager, PresenterAnswerIsUsedAndRecorded) {
    ErrorManager errors;
    std::vector<qm::MessagePrompt> prompts;
    // Captured by reference, so the test can change the answer between calls without setting a new
    // presenter.
    Button reply = Button::Yes;
    errors.setPresenter([&](const qm::MessagePrompt& p) {
        prompts.push_back(p);
        return reply;
    });
    errors.setProcedureName("UpdLocation");

    EXPECT_EQ(errors.ask(MsgId::SaveRecord), Button::Yes);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].icon, Icon::Question);
    EXPECT_EQ(prompts[0].buttons, Button::Yes | Button::No | Button::Cancel);
    EXPECT_EQ(prompts[0].defaultButton, Button::Cancel);
    EXPECT_EQ(prompts[0].procedure, "UpdLocation");

    reply = Button::No;
    EXPECT_EQ(errors.ask(MsgId::ConfirmDelete), Button::No);
    // An answer the box does not offer counts as its default button.
    reply = Button::Retry;
    EXPECT_EQ(errors.ask(MsgId::SaveRecord), Button::Cancel);

    const auto h = errors.history();
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].answer, Button::Yes);
    EXPECT_EQ(h[0].procedure, "UpdLocation");
    EXPECT_EQ(h[1].answer, Button::No);
    // The history holds the button that ask returned, not the Retry that the presenter gave.
    EXPECT_EQ(h[2].answer, Button::Cancel);

    // Removing the presenter goes back to the default answers.
    errors.setPresenter({});
    EXPECT_EQ(errors.ask(MsgId::ConfirmDelete), Button::No);
    EXPECT_EQ(prompts.size(), 3u);
}

// A procedure's own message goes through the program-wide error manager,
// each "|" a line break, and is recorded under MsgId::Procedure.
TEST(ErrorManager, ShowMessageBreaksLinesAtBarsThroughTheProgramManager) {
    ErrorManager& errors = qm::AppErrors();
    // The manager is shared by the whole test program, so entries from earlier calls have to go
    // before the count below.
    errors.clearHistory();
    std::vector<qm::MessagePrompt> prompts;
    errors.setPresenter([&](const qm::MessagePrompt& p) {
        prompts.push_back(p);
        return Button::Yes;
    });
    // Two bars in a row give an empty line, and the bar at the end gives a closing line break. No
    // is the default button here, so the Yes can only come from the presenter.
    EXPECT_EQ(qm::showMessage("Title", "one||two|", Icon::Question, Button::Yes | Button::No, Button::No),
              Button::Yes);
    // The lambda refers to the local prompts, but the manager outlives this test. It has to be
    // removed before the first ASSERT, which could leave the test early with the lambda still in
    // place.
    errors.setPresenter({});
    EXPECT_EQ(qm::showMessage("", "plain"), Button::Ok);

    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].id, MsgId::Procedure);
    EXPECT_EQ(prompts[0].title, "Title");
    EXPECT_EQ(prompts[0].text, "one\n\ntwo\n");
    EXPECT_EQ(prompts[0].icon, Icon::Question);
    EXPECT_EQ(prompts[0].defaultButton, Button::No);
    const auto h = errors.history();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[1].id, MsgId::Procedure);
    EXPECT_EQ(h[1].title, "");
    EXPECT_EQ(h[1].text, "plain");
    errors.clearHistory();
}

TEST(ErrorManager, ProcedureNamesStackPerThreadKey) {
    ErrorManager errors;
    EXPECT_EQ(errors.procedureName(), "");
    errors.clearProcedureName();  // empty stack: nothing happens
    errors.setProcedureName("Main");
    errors.setProcedureName("ViewForex");
    EXPECT_EQ(errors.procedureName(), "ViewForex");
    errors.clearProcedureName();
    EXPECT_EQ(errors.procedureName(), "Main");

    // A store keyed by the window layer's thread ids keeps one stack per thread.
    qm::ThreadKey current = 1;
    errors.setProcedureNameStore(
        std::make_unique<qm::KeyedProcedureNameStore>([&] { return current; }));
    errors.setProcedureName("Main");
    current = 2;
    EXPECT_EQ(errors.procedureName(), "");
    errors.setProcedureName("PrnHistoryLogon");
    errors.setProcedureName("SelectAsset");
    current = 1;
    EXPECT_EQ(errors.procedureName(), "Main");
    errors.clearProcedureName();
    // Empty and not Main: the name left in the first store is not carried over to the new one.
    EXPECT_EQ(errors.procedureName(), "");
    current = 2;
    EXPECT_EQ(errors.procedureNames().stack(),
              (std::vector<std::string>{"PrnHistoryLogon", "SelectAsset"}));
    EXPECT_EQ(errors.show(MsgId::NoRecords).answer, Button::Ok);
    EXPECT_EQ(errors.history().back().procedure, "SelectAsset");
    // Drops the whole stack of the current key, both names at once, where clearProcedureName would
    // leave PrnHistoryLogon.
    errors.procedureNames().forgetThread();
    EXPECT_EQ(errors.procedureName(), "");
}

TEST(ErrorManager, ConcurrentReportsKeepTheirOwnValues) {
    ErrorManager errors;
    constexpr int kThreads = 4, kEach = 200;
    // Four threads with 200 reports each make 800 texts, and the thread and loop numbers keep them
    // all different, as in T2-17.
    std::set<std::string> expected;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kEach; ++i)
            expected.insert("Could not get write access to T" + std::to_string(t) + "-" +
                            std::to_string(i) + " so trying read-only.");
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it while the threads run.
        threads.emplace_back([&errors, t] {
            for (int i = 0; i < kEach; ++i)
                errors.Throw(MsgId::AccessDenied,
                             {.file = "T" + std::to_string(t) + "-" + std::to_string(i)});
        });
    }
    // All reports must be in before the history is read, and destroying a std::thread that is
    // still joinable would terminate the program.
    for (auto& th : threads) th.join();
    const auto h = errors.history();
    // The count is checked on the list itself, because the set below would hide a report recorded
    // twice.
    ASSERT_EQ(h.size(), expected.size());
    std::set<std::string> texts;
    for (const auto& m : h) texts.insert(m.text);
    // The threads' reports arrive in no fixed order, so the texts are compared as sets. If a value
    // slipped from one thread's message into another's, an expected text would be missing.
    EXPECT_EQ(texts, expected);
}
