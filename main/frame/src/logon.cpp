#include "qm/frame/logon.h"
#include "qm/frame/sessionowner.h"

#include "opened.h"
#include "qm/db/config.h"
#include "qm/db/table.h"
#include "qm/frame/globals.h"
#include "qm/frame/messages.h"
#include "qm/frame/password.h"
#include "qm/fw/runstate.h"
#include "qm/dict/fields.h"
#include "qm/fixedstring.h"
#include "qm/textcheck.h"

namespace qm::frame {

using namespace qm::dict::fields;

namespace {

// The first `n` characters, as the entries count them.
std::string cut(const std::string& s, std::size_t n) { return cutToWidth(s, n); }

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// Looks the account of USERID up; the buffer holds it when found.
db::Status findAccount() {
    fw::FileManager& pas = fw::Access(PAS::Table);
    pas.rec().clear();
    pas[PAS::USERID] = globals().USERID;
    return pas.TryFetch(PAS::UserIDKey);
}

}  // namespace

std::string userIdRefusal(std::string_view id) {
    const std::optional<std::string> bad = refusedCharacter(id, TextRule::Id);
    if (!bad) return {};
    return "A user ID cannot hold a control, format or line-separator character: " + quoteText(id) + " holds " +
           *bad + ".";
}

DefaultCredentials::~DefaultCredentials() {
    wipe(userId);
    wipe(password);
}

DefaultCredentials defaultCredentials() {
    return {cut(db::installSetting(kLogonSection, kDefaultUserIdKey), kUserIdWidth),
            cut(db::installSetting(kLogonSection, kDefaultPasswordKey), kPasswordWidth)};
}

Logon::Logon(DefaultCredentials defaults, LogonKind kind)
    : defaults_(std::move(defaults)), kind_(kind), tables_(std::make_unique<detail::OpenedTables>()) {}

Logon::~Logon() { close(); }

bool Logon::open() {
    failed_ = 0;
    outcome_ = LogonOutcome::Pending;
    if (!tables_->open({ACT::Table, COM::Table, HIS::Table, PAS::Table, PWL::Table})) return false;
    fw::Access(PAS::Table).rec().clear();
    return true;
}

void Logon::close() {
    wipe(password_);
    if (tables_->isOpen()) {
        fw::Access(PAS::Table).rec().clear();
        tables_->close();
    }
}

std::string& Logon::userId() { return globals().USERID; }

void Logon::enterUserId() {
    if (blank(userId())) userId() = defaults_.userId;
}

void Logon::enterPassword() {
    if (blank(password_)) password_ = defaults_.password;
}

LogonReply Logon::acceptUserId() {
    if (refuseUserId()) return {Focus::UserId, false};
    if (findAccount()) return {};
    showMessage("", msg::kInvalidUserId);
    userId().clear();
    return {Focus::UserId, false};
}

LogonReply Logon::ok() {
    if (outcome_ != LogonOutcome::Pending) return {Focus::None, true};
    userId() = cut(userId(), kUserIdWidth);
    if (refuseUserId()) return {Focus::UserId, false};
    const db::Status found = findAccount();
    if (found.code == db::Err::NotFound && blank(password_)) {
        showMessage("", msg::kIncorrectUserId);
        userId().clear();
        return {Focus::UserId, false};
    }
    bool right = false;
    if (found) {
        fw::FileManager& pas = fw::Access(PAS::Table);
        right = verifyPassword(password_, pas.rec().text(PAS::PASSWORD));
    }
    wipe(password_);
    return right ? succeed() : fail();
}

bool Logon::refuseUserId() {
    const std::string why = userIdRefusal(userId());
    if (why.empty()) return false;
    showMessage("", why);
    userId().clear();
    return true;
}

LogonReply Logon::fail() {
    ++failed_;
    if (failed_ < 3) {
        showMessage("", msg::kIncorrectUserIdOrPassword);
        return {Focus::Password, false};
    }
    if (kind_ != LogonKind::ConfirmChange) showMessage("", msg::kShuttingDown);
    outcome_ = LogonOutcome::Failed;
    close();
    return {Focus::None, true};
}

LogonReply Logon::refuse() { return refuse(std::string(msg::kInUse)); }

LogonReply Logon::refuse(const std::string& text) {
    globals().UserLevel = std::string(kRefusedLevel);
    showMessage(msg::kInUseTitle, text, Icon::Exclamation);
    outcome_ = LogonOutcome::Refused;
    close();
    return {Focus::None, true};
}

LogonReply Logon::succeed() {
    Globals& g = globals();
    fw::FileManager& pas = fw::Access(PAS::Table);
    fw::FileManager& act = fw::Access(ACT::Table);
    fw::FileManager& his = fw::Access(HIS::Table);
    showMessage("", msg::kPasswordConfirmed);
    const std::string levelBefore = g.UserLevel;
    g.UserLevel = std::string(pas.rec().text(PAS::Level));
    if (kind_ != LogonKind::Session) {
        outcome_ = LogonOutcome::LoggedOn;
        close();
        return {Focus::None, true};
    }
    // The program was asked to end before the logon was recorded (while the
    // box above was up, or before it): it ends with nothing written, as a
    // logon that never was.
    if (g.endAsked) {
        g.UserLevel = levelBefore;
        outcome_ = LogonOutcome::Failed;
        close();
        return {Focus::None, true};
    }

    // A table held by another program, a failed read or write, a reader of
    // the lock file: the logon is not recorded and nothing was written; the
    // box says why, and the user stays at the window and may try again.
    bool claimed = false;
    const auto notRecorded = [&](std::string_view title, const std::string& reason, std::string_view end,
                                 Icon icon) {
        if (claimed) releaseSession(g.USERID);
        g.UserLevel = levelBefore;
        showMessage(title, std::string(msg::kLogonNotRecorded) + reason + std::string(end), icon);
        return LogonReply{Focus::Password, false};
    };
    // The error manager's failed read or change, naming the table whose
    // file failed.
    const auto failed = [&](const db::Status& st, std::string_view table, MsgId id = MsgId::RecordNotUpdated) {
        const fw::Refusal r = fw::Access(st.tableOr(table)).refusal(id, st);
        return notRecorded(r.title, r.text, msg::kTryAgain, r.icon);
    };

    // A record found means the user ID is in use, unless the record was
    // left by a program that no longer runs (nobody holds the logon's
    // claim): that record goes, and the logon goes on. Where a program may
    // run in the folder that the lock file does not show, whose claims
    // cannot be looked at, every record counts as a live one, and the box
    // says what to do.
    act.rec().clear();
    act[ACT::USERID] = g.USERID;
    const db::Status found = act.TryFetch(ACT::UserIDKey);
    const bool left = found.code != db::Err::NotFound;
    if (left && !found) return failed(found, ACT::Table, MsgId::FileAccessError);
    if (left) {
        const db::Status gone = sessionGone(g.USERID);
        if (gone.code == db::Err::AccessDenied)
            return refuse(std::string(msg::kMayBeInUse) + gone.text + std::string(msg::kMayBeInUseEnd) +
                          std::string(msg::kNothingWritten));
        if (!gone) return refuse();
    }

    // This program holds the logon's claim before the record is there for
    // others to find; without it a later logon could not tell this one from
    // one left behind, so the logon stops, with nothing changed. A claim
    // held by another program (one logging the same user ID on since the
    // lookup) means the user ID is in use. Both records or neither: an add
    // that meets the active-user record of another session (another
    // workstation added the same user ID since the lookup) means the user ID
    // is in use; any other failure is reported as it is. Where the lock file
    // at its name is not the one the programs in the folder hold, the reason
    // says what to do.
    const int32_t date = clockDate(), time = clockTime();
    // A lock file lost under the running programs, or anything but a regular
    // file at its name: the reason says what to do. Any other failure to open
    // it for writing is the folder's access.
    const auto saysWhatToDo = [](const db::Status& st) {
        return st.code == db::Err::FileNotFound || st.code == db::Err::BadFile;
    };
    if (const db::Status held = holdSession(g.USERID); !held) {
        if (held.code == db::Err::Locked) return refuse();
        // A process that reads the lock file holds the claim's byte: the
        // reason says to end it, and the logon may then be tried again.
        if (held.code == db::Err::AccessDenied)
            return notRecorded(msg::kInUseTitle, held.text, msg::kNothingWritten, Icon::Exclamation);
        return refuse(std::string(msg::kLogonNotRecorded) + held.text +
                      std::string(saysWhatToDo(held) ? msg::kNothingWritten : msg::kLogonNotRecordedEnd));
    }
    claimed = true;
    if (left) {
        if (const db::Status erased = act.table().erase(); !erased) return failed(erased, ACT::Table);
    }
    // A failed add names its table; a failed begin or commit names the
    // table whose file stopped it, where that is known.
    const auto in = [](db::Status st, std::string_view table) {
        if (!st && st.table.empty()) st.table = std::string(table);
        return st;
    };
    auto record = [&]() -> db::Status {
        db::Transaction tx;  // rolled back unless committed
        if (db::Status st = tx.begin({&act.table(), &his.table()}, 2000); !st) return st;
        act.rec().clear();
        act[ACT::USERID] = g.USERID;
        act[ACT::LEVEL] = g.UserLevel;
        act[ACT::DATE] = date;
        act[ACT::TIME] = time;
        if (db::Status st = act.table().add(); !st) return in(st, ACT::Table);
        g.logonActivityRow = act.table().position();
        his.rec().clear();
        his[HIS::UserID] = g.USERID;
        his[HIS::Level] = g.UserLevel;
        his[HIS::LogonDate] = date;
        his[HIS::LogonTime] = time;
        if (db::Status st = his.table().add(); !st) return in(st, HIS::Table);
        return tx.commit();
    };
    if (const db::Status st = record(); !st) {
        g.logonActivityRow = 0;
        // The duplicate found is another session's active-user record.
        if (st.code == db::Err::DuplicateKey && !st.key.empty() && st.table == ACT::Table.label()) {
            releaseSession(g.USERID);
            return refuse();
        }
        return failed(st, ACT::Table);
    }
    g.logonSucceeded = true;
    g.logonDate = date;
    g.logonTime = time;
    // The program now has a session to close however it ends: its writes
    // wait for a busy table again, though an end was asked for meanwhile.
    db::setWaitsGivenUp(false);

    // The company record names the last user to log on.
    fw::FileManager& com = fw::Access(COM::Table);
    db::Status st = detail::readCompany();
    if (st) {
        com[COM::USERID] = g.USERID;
        com[COM::LEVEL] = g.UserLevel;
        st = com.table().put();
    }
    if (!st) com.report(MsgId::RecordNotUpdated, st);

    outcome_ = LogonOutcome::LoggedOn;
    close();
    return {Focus::None, true};
}

LogonReply Logon::exit() {
    if (outcome_ != LogonOutcome::Pending) return {Focus::None, true};
    if (kind_ != LogonKind::ConfirmChange) showMessage("", msg::kProgramDisabled);
    outcome_ = LogonOutcome::Failed;
    close();
    return {Focus::None, true};
}

LogonReply Logon::systemClose() { return exit(); }

}  // namespace qm::frame
