#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "qm/fw/openedtables.h"
#include "qm/fw/threadtables.h"
#include "qm/test/tempdir.h"

using namespace qm;
using namespace qm::fw;
using namespace qm::db;

namespace {

// Parent "Kind" (code table) and child "Thing" with a restrict link to the
// parent, a choice-list check and a lookup check into "Kind".
TableSpec kindSpec() {
    TableSpec s;
    s.def.label = "Kind";
    s.def.prefix = "KND";
    s.def.fields = {String("KND:Code", 4), String("KND:Name", 20)};
    s.def.keys = {Key("KND:CodeKey", {"KND:Code"}, Unique)};
    s.relations = {Full("Thing", "THG:KindKey", {{"KND:Code", "THG:Kind"}}, Rule::Restrict, Rule::Restrict)};
    return s;
}

TableSpec thingSpec() {
    TableSpec s;
    s.def.label = "Thing";
    s.def.prefix = "THG";
    s.def.fields = {String("THG:No", 6), String("THG:Kind", 4), String("THG:Group", 1), Byte("THG:Flag"),
                    Dec("THG:Rate", 5, 2)};
    s.def.keys = {Key("THG:NoKey", {"THG:No"}, Unique), Key("THG:KindKey", {"THG:Kind", "THG:No"}, Dup)};
    s.relations = {Mirror("Kind")};
    s.checks = {FieldCheck{"THG:Group", ChoiceCheck{"Grouping", "]N[]P[", "'Normal','Prepayment'"}},
                FieldCheck{"THG:Kind", LookupCheck{"THG:Kind", "Kind", "KND:Code", "KND:CodeKey"}}};
    s.defaults = {{"THG:Group", "N"}, {"THG:Rate", "12.50"}};
    return s;
}

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppErrors().clearHistory();
        AppErrors().setPresenter({});
        tables.declare(kind);
        tables.declare(thing);
        tables.setupAll();
    }
    void addKind(const char* code) {
        auto& k = tables.access("Kind");
        k.PrimeRecord();
        k.rec()["KND:Code"] = code;
        ASSERT_EQ(k.Insert(), Level::Benign);
    }
    void addThing(const char* no, const char* kindCode) {
        auto& t = tables.access("Thing");
        t.PrimeRecord();
        t.rec()["THG:No"] = no;
        t.rec()["THG:Kind"] = kindCode;
        ASSERT_EQ(t.Insert(), Level::Benign);
    }
    std::string lastText() {
        auto h = AppErrors().history();
        return h.empty() ? "" : h.back().title + " / " + h.back().text;
    }

    test::TempDataDir dir;
    TableSpec kind = kindSpec(), thing = thingSpec();
    ThreadTables tables;
};

}  // namespace

TEST_F(FrameworkTest, PrimeStoresDefaultsOverAClearedBuffer) {
    auto& t = tables.access("Thing");
    t.PrimeRecord();
    t.rec()["THG:Flag"] = 1;
    t.PrimeRecord();
    EXPECT_EQ(t.rec().text(t.rec().field("THG:Group")), "N");
    EXPECT_EQ(t.rec().dec(t.rec().field("THG:Rate")), Decimal::parse("12.5"));
    EXPECT_EQ(t.rec().num(t.rec().field("THG:Flag")), 0);
    EXPECT_EQ(t.rec().text(0), "");
    // Priming without clearing keeps what the buffer held.
    t.rec()["THG:Flag"] = 1;
    t.PrimeRecord(true);
    EXPECT_EQ(t.rec().num(t.rec().field("THG:Flag")), 1);
}

TEST_F(FrameworkTest, FieldChecksReportWithTheirTexts) {
    addKind("K1");
    auto& t = tables.access("Thing");
    t.PrimeRecord();
    t.rec()["THG:Kind"] = "K1";
    EXPECT_EQ(t.ValidateRecord(), 0);

    struct Case {
        const char* group;
        const char* kind;
        int field;
        const char* message;
    } cases[] = {
        {"", "K1", 3, "Value Error / The value of Grouping must be in the list : 'Normal','Prepayment'."},
        {"X", "K1", 3, "Value Error / The value of Grouping must be in the list : 'Normal','Prepayment'."},
        {"P", "K9", 2, "Field contents error / The value of THG:Kind must be found in the Kind file."},
    };
    for (const auto& c : cases) {
        t.rec()["THG:Group"] = c.group;
        t.rec()["THG:Kind"] = c.kind;
        AppErrors().clearHistory();
        EXPECT_EQ(t.CheckField(c.field, false), int(Level::Notify)) << c.message;
        EXPECT_TRUE(AppErrors().history().empty());
        EXPECT_NE(t.ValidateRecord(), 0);
        EXPECT_EQ(lastText(), c.message);
    }
    // The lookup leaves the looked-up table's buffer as it found it.
    auto& k = tables.access("Kind");
    k.rec()["KND:Name"] = "scratch";
    t.rec()["THG:Kind"] = "K1";
    EXPECT_EQ(t.CheckField(2, true), 0);
    EXPECT_EQ(k.rec().text(1), "scratch");
    // The key ignores letter case: a code typed in another case passes and
    // takes the looked-up table's spelling.
    t.rec()["THG:Kind"] = "k1";
    EXPECT_EQ(t.CheckField(2, true), 0);
    EXPECT_EQ(t.rec()["THG:Kind"].text(), "K1");
}

TEST_F(FrameworkTest, DuplicateKeyMessageNamesTheKey) {
    addKind("K1");
    auto& k = tables.access("Kind");
    k.PrimeRecord();
    k.rec()["KND:Code"] = "k1";
    EXPECT_NE(k.Insert(), Level::Benign);
    EXPECT_EQ(lastText(), "Duplicate Key Error / Adding this record creates a duplicate entry for the key: KND:CodeKey");
}

TEST_F(FrameworkTest, RestrictRulesRefuseDeleteAndResetLinkingFields) {
    addKind("K1");
    addKind("K2");
    addThing("T1", "K1");
    auto& rk = tables.relate("Kind");
    auto& k = tables.access("Kind");

    // Delete refused while a child exists; the parent stays.
    k.rec()["KND:Code"] = "K1";
    ASSERT_EQ(k.Fetch("KND:CodeKey"), Level::Benign);
    EXPECT_NE(rk.Delete(false), Level::Benign);
    EXPECT_EQ(lastText(),
              "Referential Integrity Delete Error / This record is referenced from the file Thing. This record "
              "cannot be deleted while these references exist.");
    k.rec()["KND:Code"] = "K1";
    EXPECT_EQ(k.Fetch("KND:CodeKey"), Level::Benign);

    // Changing the code is refused and the code is put back in the buffer.
    k.rec()["KND:Code"] = "K7";
    k.rec()["KND:Name"] = "renamed";
    EXPECT_NE(rk.Update(), Level::Benign);
    EXPECT_EQ(lastText(),
              "Referential Integrity Update Error / This record is referenced from the file Thing. Linking field(s) "
              "have been restricted from change and have been reset to original values.");
    EXPECT_EQ(k.rec().text(0), "K1");
    k.rec()["KND:Code"] = "K7";
    EXPECT_EQ(k.TryFetch("KND:CodeKey").code, Err::NotFound);

    // A parent without children can be changed and deleted; the question is asked first.
    k.rec()["KND:Code"] = "K2";
    ASSERT_EQ(k.Fetch("KND:CodeKey"), Level::Benign);
    k.rec()["KND:Code"] = "K3";
    EXPECT_EQ(rk.Update(), Level::Benign);
    AppErrors().setPresenter([](const MessagePrompt&) { return Button::No; });
    EXPECT_EQ(rk.Delete(true), Level::Cancel);
    AppErrors().setPresenter([](const MessagePrompt&) { return Button::Yes; });
    EXPECT_EQ(rk.Delete(true), Level::Benign);
    EXPECT_EQ(AppErrors().history().back().title, "Confirm Delete");
    k.rec()["KND:Code"] = "K3";
    EXPECT_EQ(k.TryFetch("KND:CodeKey").code, Err::NotFound);
}

// A related file that cannot be read is no proof that nothing refers to the
// record: the delete is refused and the record stays.
TEST_F(FrameworkTest, RestrictedDeleteIsRefusedWhenTheRelatedFileCannotBeRead) {
    addKind("K1");
    std::ofstream("THING.TPS") << "not a table file";
    auto& rk = tables.relate("Kind");
    auto& k = tables.access("Kind");
    k.rec()["KND:Code"] = "K1";
    ASSERT_EQ(k.Fetch("KND:CodeKey"), Level::Benign);
    EXPECT_NE(rk.Delete(false), Level::Benign);
    k.rec()["KND:Code"] = "K1";
    EXPECT_EQ(k.Fetch("KND:CodeKey"), Level::Benign);
}

TEST_F(FrameworkTest, BusyTableCancelsTheTransactionWithItsMessage) {
    addKind("K1");
    auto& k = tables.access("Kind");
    k.rec()["KND:Code"] = "K1";
    ASSERT_EQ(k.Fetch("KND:CodeKey"), Level::Benign);

    Table blocker(kind.def);
    ASSERT_TRUE(blocker.open().ok());
    Transaction hold;
    ASSERT_TRUE(hold.begin({&blocker}, 100).ok());

    auto& rk = tables.relate("Kind");
    rk.transactionTimeoutMs = 100;
    k.rec()["KND:Name"] = "changed";
    EXPECT_NE(rk.Update(), Level::Benign);
    EXPECT_EQ(lastText(),
              "Transaction cancelled / Error: (File Is Locked) attempting to frame the transaction on Kind.");
    ASSERT_TRUE(hold.rollback().ok());
    k.rec()["KND:Code"] = "K1";
    ASSERT_EQ(k.Fetch("KND:CodeKey"), Level::Benign);
    EXPECT_EQ(k.rec().text(1), "");
}

TEST_F(FrameworkTest, NestedOpensCloseOnlyTheirOwnRelatedTables) {
    auto& rk = tables.relate("Kind");
    ASSERT_EQ(rk.Open(), Level::Benign);  // opens Thing with it
    ASSERT_EQ(rk.Open(), Level::Benign);  // a nested window on the same thread
    rk.Close();
    EXPECT_TRUE(tables.access("Thing").isOpen());
    EXPECT_TRUE(tables.access("Kind").isOpen());
    rk.Close();
    EXPECT_FALSE(tables.access("Thing").isOpen());
    EXPECT_FALSE(tables.access("Kind").isOpen());
}

// A table that cannot be opened: the file message says that the program ends
// only where it does. Under the rule "goes on" the open fails and the caller
// goes on; under "ends the program", whether the program's or a window's,
// OK ends it, and the tables opened before are closed as it unwinds. Other
// file messages are as before under either rule.
TEST_F(FrameworkTest, AFailedOpenSaysTheProgramEndsOnlyWhereItDoes) {
    constexpr const char* kText = "File Access Error / File Thing could not be opened.  Error: File Not Found.";
    const std::string kEnds = std::string(kText) + std::string(kFatalSuffix);
    struct Case {
        const char* name;
        FatalFileError program;
        std::optional<FatalFileError> window;  // a scope around the open
        bool ends;
    };
    const Case cases[] = {
        {"the default", FatalFileError::GoesOn, std::nullopt, false},
        {"a window that ends the program", FatalFileError::GoesOn, FatalFileError::EndsProgram, true},
        {"a program that ends", FatalFileError::EndsProgram, std::nullopt, true},
        {"a window that goes on in a program that ends", FatalFileError::EndsProgram, FatalFileError::GoesOn, false},
    };
    addKind("K1");
    // Thing's file is never created, so it cannot be opened.
    TableSpec mustExist = thingSpec();
    mustExist.def.createIfMissing = false;
    ThreadTables own;
    own.declare(kind);
    own.declare(mustExist);
    own.setupAll();
    setCurrentTables(&own);
    struct Restore {
        ~Restore() {
            setFatalFileError(FatalFileError::GoesOn);
            setCurrentTables(nullptr);
        }
    } restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppErrors().clearHistory();
        setFatalFileError(c.program);
        std::optional<FatalFileErrorScope> scope;
        if (c.window) scope.emplace(*c.window);
        bool stopped = false;
        try {
            OpenedTables opened;
            EXPECT_FALSE(opened.open({"Kind", "Thing"}));
        } catch (const ProgramStopped&) {
            stopped = true;
        }
        EXPECT_EQ(stopped, c.ends);
        EXPECT_EQ(lastText(), c.ends ? kEnds : kText);
        EXPECT_EQ(AppErrors().history().size(), 1u);
        EXPECT_FALSE(own.access("Kind").isOpen()) << "left open";
        EXPECT_EQ(own.access("Kind").openCount(), 0);

        // A duplicate key is told and refused, never the end of the program.
        auto& k = own.access("Kind");
        k.PrimeRecord();
        k.rec()["KND:Code"] = "K1";
        EXPECT_EQ(k.Insert(), Level::Notify);
        EXPECT_EQ(lastText(), "Duplicate Key Error / Adding this record creates a duplicate entry for the key: KND:CodeKey");
    }
    EXPECT_FALSE(std::filesystem::exists("THING.TPS"));
}
