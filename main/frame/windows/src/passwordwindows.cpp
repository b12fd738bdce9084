// The user-account windows: the maintenance browse (master accounts hidden),
// the user-ID lookup, and the account form. The account form never shows a
// stored password: its masked entry starts blank, what is typed there is
// stored as a hash, and a blank entry when changing an account keeps the
// stored hash.
#include <optional>
#include <string>

#include "internal.h"
#include "qm/frame/levels.h"
#include "qm/frame/logon.h"
#include "qm/frame/messages.h"
#include "qm/frame/password.h"
#include "qm/frame/windows.h"
#include "qm/wnd/form.h"
#include "qm/dict/fields.h"

namespace qm::frame {

using namespace qm::dict::fields;

using namespace qm::ui;

namespace {

enum class AccountList { Maintenance, Lookup };

WindowDef accountBrowseDef(AccountList which) {
    const bool lookup = which == AccountList::Lookup;
    WindowDef d{.title = "Browse Other Passwords",
                .help = "~OtherPasswords",
                .at = {0, 0, 200, 168},
                .mdi = !lookup,
                .modal = lookup};
    d.controls = {
        list("?BROWSE:1", {8, 8, 184, 130},
             {ListColumn{.header = "User ID", .width = 65, .picture = "@s15", .resizable = true},
              ListColumn{.header = "Code", .width = 25, .picture = "@s3", .resizable = true}})
            .withTip("Browsing Records"),
        button("?SELECT:2", "&Select", {8, 146, 34, 14}).withTip("Select the highlighted record"),
    };
    if (!lookup) {
        d.controls.push_back(button("?INSERT:3", "&Add", {45, 146, 34, 14}).withTip("Add a record"));
        d.controls.push_back(button("?CHANGE:3", "&Change", {82, 146, 34, 14}).withTip("Change the highlighted record"));
        d.controls.push_back(button("?DELETE:3", "&Delete", {119, 146, 34, 14}).withTip("Delete the highlighted record"));
    }
    d.controls.push_back(button("?CLOSE", "E&xit", {158, 146, 34, 14}).withTip("Cancel or Exit"));
    return d;
}

// The level lookup from the account form; the chosen code, or nothing.
std::optional<std::string> lookUpLevel(std::string_view start) {
    fw::FileManager& pwl = fw::Access(PWL::Table);
    pwl.UseFile(fw::UseRequest::Initialise);
    pwl[PWL::LevelCode] = start;
    if (wnd::callWith(Request::Select, ViewLevel2) != Response::Completed) return std::nullopt;
    return wnd::fieldText(pwl.rec(), PWL::LevelCode);
}

// The typed password, made before the form's window binds it.
struct PasswordEntry {
    std::string password_;
};

class AccountForm : private PasswordEntry, public wnd::UpdateForm {
public:
    AccountForm() : wnd::UpdateForm("UpdPassword", def(password_), PAS::Table) {
        tables = {COM::Table, PAS::Table, PWL::Table};
        recallKey = key::MouseRight;
        // The password entry has no recall: no password is kept to bring back.
        addRecall("?PAS:USERID", PAS::USERID);
        addRecall("?PAS:LEVEL", PAS::Level);
    }
    ~AccountForm() override { wipe(password_); }

    Level TakeAccepted() override {
        if (event_.on("?PAS:LEVEL")) {
            window().update("?PAS:LEVEL");
            checkLevel(false);
            window().display();
            return Level::Benign;
        }
        if (event_.on("?CALLLOOKUP")) {
            Update();
            if (auto code = lookUpLevel(level())) rec()[PAS::Level] = *code;
            window().display();
            return Level::Benign;
        }
        return wnd::UpdateForm::TakeAccepted();
    }

    bool AcceptField(const Control& c) override {
        if (sameId(c.id, "?PAS:USERID")) {
            if (const std::string why = userIdRefusal(wnd::fieldText(rec(), PAS::USERID)); !why.empty()) {
                showMessage("", why);
                return false;
            }
        }
        if (sameId(c.id, "?PAS:LEVEL") && !checkLevel(true)) return false;
        return wnd::UpdateForm::AcceptField(c);
    }

    Level Save() override {
        Update();
        if (!CompletionPass()) return Level::Benign;
        // The entry itself stays as typed until the form closes, so that a
        // save refused by the table (a user ID that exists) can be repeated.
        std::string typed = password_;
        if (!prepareAccount(rec(), typed, request == Request::Change)) {
            window().select("?PAS:LEVEL");
            return Level::Benign;
        }
        return wnd::UpdateForm::Save();
    }

    // A password typed into the entry is a change even though the record
    // does not hold it yet.
    Level Leave() override {
        Update();
        if ((request == Request::Insert || request == Request::Change) && !isBlank(password_) && !Changed())
            return AskSaveAndLeave();
        return wnd::UpdateForm::Leave();
    }

private:
    std::string level() { return wnd::fieldText(rec(), PAS::Level); }

    // The level entry accepted: a level that exists stands, spelled as its
    // record spells it; otherwise (and for the master level from a user not
    // on it) the lookup decides. False when the lookup was left without a
    // choice; the cursor is then in the entry.
    bool checkLevel(bool completing) {
        std::string stored;
        switch (checkAccountLevel(level(), false, &stored)) {
            case AccountLevel::Accepted:
                if (stored != level()) {
                    rec()[PAS::Level] = stored;
                    window().display("?PAS:LEVEL");
                }
                return true;
            case AccountLevel::Blank: return true;
            case AccountLevel::Lookup:
            case AccountLevel::MasterRefused: break;
        }
        if (auto code = lookUpLevel(level())) {
            rec()[PAS::Level] = *code;
            window().display("?PAS:LEVEL");
            return true;
        }
        if (!completing) window().select("?PAS:LEVEL");
        return false;
    }

    static WindowDef def(std::string& password) {
        db::Record& rec = fw::Access(PAS::Table).rec();
        WindowDef d{.title = "Update Password", .help = "~AddANewUser", .at = {0, 0, 200, 100}, .mdi = true};
        d.controls = {
            display("?ACTIONMESSAGE", "@S40", {8, 4, 180, 10}),
            prompt("?PROMPT:USERID", "&Code", {8, 20, 60, 10}),
            entry("?PAS:USERID", "@s15", {72, 20, 70, 10}, Var(rec, PAS::USERID)).asRequired(),
            prompt("?PROMPT:LEVEL", "&Access Level", {8, 34, 60, 10}),
            entry("?PAS:LEVEL", "@s3", {72, 34, 24, 10}, Var(rec, PAS::Level)),
            button("?CALLLOOKUP", "", {100, 33, 12, 12}).withImage("JOpenFolder32.ico").lookingUp("?PAS:LEVEL"),
            prompt("?PROMPT:PASSWORD", "&Password", {8, 48, 60, 10}),
            entry("?PASSWORD", "@s15", {72, 48, 70, 10}, Var(password)).asPassword(),
            button("?OK", "&Save", {100, 76, 44, 16}).asDefault().withTip("Save record"),
            button("?CANCEL", "E&xit", {148, 76, 44, 16}).withTip("Exit without saving"),
        };
        return d;
    }
};

}  // namespace

void ViewOtherPasswords() {
    fw::FileManager& pas = fw::Access(PAS::Table);
    pas.UseFile(fw::UseRequest::Initialise);
    wnd::AutoSizedBrowse w("ViewOtherPasswords", accountBrowseDef(AccountList::Maintenance), PAS::Table);
    db::Record& rec = pas.rec();
    w.browse.addColumn(rec, PAS::USERID, "@s15");
    w.browse.addColumn(rec, PAS::Level, "@s3");
    // No sort key; master accounts are never listed, so they cannot be
    // changed or deleted from here.
    const int level = PAS::Level;
    w.browse.moved(w.browse.list().setFilter([&rec, level] { return !isMasterLevel(rec.text(level)); }));
    w.browse.updateProcedure = UpdPassword;
    w.Run();
}

void ViewPassword() {
    fw::FileManager& pas = fw::Access(PAS::Table);
    pas.UseFile(fw::UseRequest::Initialise);
    wnd::AutoSizedBrowse w("ViewPassword", accountBrowseDef(AccountList::Lookup), PAS::Table, detail::lookupControls());
    db::Record& rec = pas.rec();
    w.browse.addColumn(rec, PAS::USERID, "@s15");
    w.browse.addColumn(rec, PAS::Level, "@s3");
    w.browse.addSort({fw::ViewOrder::byKey(PAS::UserIDKey), {}, fw::Locator::None});
    w.Run();
}

void UpdPassword() {
    fw::Access(PAS::Table).UseFile(fw::UseRequest::Initialise);
    AccountForm form;
    form.Run();
}

}  // namespace qm::frame
