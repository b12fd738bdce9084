#pragma once
// The main program's program-wide values: one instance shared by every
// thread of the program, cleared when the program starts.
//
// The threads of the program are cooperative and run one at a time, so the
// values need no lock.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qm::frame {

// The level code a refused logon leaves; no level record may carry it.
inline constexpr std::string_view kRefusedLevel = "XXX";
// The master level.
inline constexpr std::string_view kMasterLevel = "0";

struct Globals {
    // ---- the logon ----
    // The user ID typed in the logon window; after a successful logon the
    // logged-on user's ID.
    std::string USERID;
    // The level code of the logon: the user's level after a success, "XXX"
    // after a refusal, blank after a failure.
    std::string UserLevel;
    // Set only when the logon of this run wrote its active-user and history
    // records. Nothing is enabled and no logout is written without it.
    bool logonSucceeded = false;
    // Date and time the logon wrote into those records.
    int32_t logonDate = 0;
    int32_t logonTime = 0;
    // Where the logon's active-user record stands in its table: the logout
    // removes that record and no other.
    int64_t logonActivityRow = 0;
    // The program was asked to end from outside (a termination signal):
    // a logon not yet recorded then records nothing.
    bool endAsked = false;

    // ---- currency ----
    std::string GLO_OrigCurrency;   // the company's original currency
    std::string GLO_HOMECURRENCY;   // the first currency marked home

    // ---- range of the logon-history reports ----
    std::string MainStartUser, MainEndUser;
    int32_t MainStartDate = 0, MainEndDate = 0;
};

Globals& globals();
// Back to the values at program start.
void resetGlobals();

// Today's date and the time of day as the logon and the logout stamp them;
// the system clock unless replaced (tests replace it).
struct Clock {
    std::function<int32_t()> date;
    std::function<int32_t()> time;
};
void setClock(Clock clock);
int32_t clockDate();
int32_t clockTime();

}  // namespace qm::frame
