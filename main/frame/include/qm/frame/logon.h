#pragma once
// The logon of the main program, without its window: the checks of the user
// ID and password against the accounts, the count of failed attempts, the
// one-logon-per-user rule, and the active-user and logon-history records.
//
// The logon window binds its user-ID entry to `globals().USERID` and its
// password entry to password(), and calls the steps below from its events;
// each step shows its messages and says where the cursor goes and whether
// the window closes. The outcome is left in the program-wide values
// (globals.h): `USERID`, `UserLevel` and `logonSucceeded`. The typed password
// is not kept: it is wiped once it has been checked and when the logon ends.
#include <memory>
#include <string>
#include <string_view>

namespace qm::fw {
class OpenedTables;
}

namespace qm::frame {

// Installation settings of the default credentials, pre-filled into empty
// entries of the logon window: section [Logon], keys DefaultUserID and
// DefaultPassword, each at most 15 characters. They are never logged or shown.
inline constexpr const char* kLogonSection = "Logon";
inline constexpr const char* kDefaultUserIdKey = "DefaultUserID";
inline constexpr const char* kDefaultPasswordKey = "DefaultPassword";
// The value an installation ships with in both settings.
inline constexpr const char* kShippedCredential = "Quoril";
// Characters of a user ID.
inline constexpr int kUserIdWidth = 15;
// Why `id` can be no user ID, "" when it can: a user ID holds no control,
// format or line-separator character (nothing that would hide in a list or
// turn an ID around to pass for another) and no byte of no character. The
// account form, the logon and the setting up of a new data folder all ask it.
std::string userIdRefusal(std::string_view id);

struct DefaultCredentials {
    std::string userId;
    std::string password;
    DefaultCredentials() = default;
    DefaultCredentials(std::string u, std::string p) : userId(std::move(u)), password(std::move(p)) {}
    DefaultCredentials(const DefaultCredentials&) = default;
    DefaultCredentials& operator=(const DefaultCredentials&) = default;
    ~DefaultCredentials();
};
// The default credentials from the installation settings (loaded by
// db::loadInstallSettings()); blank when the installation has none.
DefaultCredentials defaultCredentials();

enum class Focus { None, UserId, Password };

enum class LogonOutcome {
    Pending,   // the window is open
    LoggedOn,  // records written; UserLevel is the user's level
    Refused,   // the user ID is in use; UserLevel "XXX"; nothing written
    Failed,    // third failure, Exit, or the window closed; UserLevel unchanged
};

// What a step asks of the window.
struct LogonReply {
    Focus focus = Focus::None;  // where the cursor goes
    bool close = false;         // the window closes
};

// What a successful logon writes: the main program opens a session (the
// active-user and logon-history records, one logon per user ID); a program
// that only checks who may use it (the backup program) writes nothing and
// does not count as a logged-on user. A program that asks who is acting
// before one change and otherwise goes on (corvelle's currency rates) writes
// nothing either, and a logon that ends without a success (Exit, the close
// box, the third failed attempt) says nothing of the program being disabled
// or shutting down: the program says which change it did not make.
enum class LogonKind { Session, CheckOnly, ConfirmChange };

class Logon {
public:
    explicit Logon(DefaultCredentials defaults = defaultCredentials(), LogonKind kind = LogonKind::Session);
    ~Logon();
    Logon(const Logon&) = delete;
    Logon& operator=(const Logon&) = delete;

    // Opening: the failed-attempt count is set to 0, the account buffer is
    // cleared and the logon's tables (Activity, Company, HistAct, Password,
    // Pwlevel) are opened on the calling thread. False when a table cannot be
    // opened; its file manager has reported why.
    bool open();
    // Closing: wipes the password entry and closes the tables.
    void close();

    // The entries: the user ID is the program-wide `USERID`.
    std::string& userId();
    std::string& password() { return password_; }

    // The cursor enters an entry: an empty one gets its default.
    void enterUserId();
    void enterPassword();
    // The user left the user-ID entry after changing it.
    LogonReply acceptUserId();
    // The OK button.
    LogonReply ok();
    // The Exit button.
    LogonReply exit();
    // The window is closed by its close box, system menu or keyboard.
    LogonReply systemClose();

    LogonOutcome outcome() const { return outcome_; }
    int failedAttempts() const { return failed_; }

private:
    LogonReply succeed();
    LogonReply refuse();
    // Refused as when in use, with its own text.
    LogonReply refuse(const std::string& text);
    LogonReply fail();
    // A user ID no account may have: its message shown and the ID cleared.
    bool refuseUserId();

    DefaultCredentials defaults_;
    LogonKind kind_;
    std::string password_;
    int failed_ = 0;
    std::unique_ptr<fw::OpenedTables> tables_;
    LogonOutcome outcome_ = LogonOutcome::Pending;
};

}  // namespace qm::frame
