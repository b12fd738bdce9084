#pragma once
// The messages of the frame's procedures and the way they are shown.
#include <string_view>

#include "qm/errors.h"

namespace qm::frame {

// The messages below are shown with qm::showMessage (errors.h).
using qm::showMessage;

namespace msg {

// Logon.
inline constexpr std::string_view kInvalidUserId = "Invalid User ID, please try again.";
inline constexpr std::string_view kIncorrectUserId = "     Incorrect User ID, try again!";
inline constexpr std::string_view kIncorrectUserIdOrPassword = "     Incorrect User ID or password, try again!";
inline constexpr std::string_view kShuttingDown = "Invalid User ID or password, system shutting down ...";
inline constexpr std::string_view kPasswordConfirmed = "Password confirmed, press OK to proceed";
inline constexpr std::string_view kInUseTitle = "Warning";
inline constexpr std::string_view kInUse =
    "    Login failure.  Your User ID is currently in use !!||    A user with similar UserID is currently logged on "
    "to the system or the|    activity log file may be corrupted.||    Follow the procedure below to get back to the "
    "system:|    1. Make sure everyone is out of the system|    2. Go to Start -> All Programs -> Quillmark 2006 -> "
    "Activity Log Reset|    3. Re-start the quillmark program.|";
// A user ID whose active-user record may be a live session's that cannot
// be looked at: kMayBeInUse, what holds the data folder, kMayBeInUseEnd,
// then kNothingWritten.
inline constexpr std::string_view kMayBeInUse = "    Login failure.  Your User ID may be in use !!||    ";
inline constexpr std::string_view kMayBeInUseEnd =
    "|    That process is a program of the system whose lock files QUILLMARK.LCK and QUILLMARK.RUN|    were "
    "removed or replaced while it ran, or a process that only reads the data folder:|    who is logged on in such "
    "a program cannot be told.||    Follow the procedure below to get back to the system:|    1. Make sure every "
    "user logs off and every program of the system in the folder has ended|       (and end that process, should "
    "it only read the folder)|    2. Re-start the quillmark program: the programs then share the lock files at "
    "their names again.";
// The logon cannot be recorded (followed by the reason, then
// kLogonNotRecordedEnd, kNothingWritten or kTryAgain).
inline constexpr std::string_view kLogonNotRecorded = "    Login failure.  The logon cannot be recorded: ";
inline constexpr std::string_view kLogonNotRecordedEnd =
    "||    Nothing was written.  Ask the administrator to make the data folder writable for you, then start the "
    "program again.";
// The ending where the reason says what to do.
inline constexpr std::string_view kNothingWritten = "||    Nothing was written.";
// The ending of a failed read or write of the logon's tables: the logon
// window stays open.
inline constexpr std::string_view kTryAgain =
    "||    Nothing was written.  Enter your password and press OK to try again.";
inline constexpr std::string_view kProgramDisabled = "Incorrect User ID or Password, Program Disabled! ";

// Access levels and accounts.
inline constexpr std::string_view kReservedCode = "This code is reserved by system. Please use another code";
inline constexpr std::string_view kMasterLevelRefused =
    "Only a user on the master level can give an account the master level \"0\". Please choose another level.";

// Master password change.
inline constexpr std::string_view kMasterLevelLocked =
    "The master level's attributes are opened only on the master level, or with the master password typed as the "
    "Current Password.";
inline constexpr std::string_view kMasterPasswordConfirmed =
    "Master password confirmed: Change Master Level Attribute opens the master level's attributes.";
inline constexpr std::string_view kCurrentConfirmed = "Password confirmed, please proceed to enter your new password.";
inline constexpr std::string_view kInvalidPassword = "Invalid Password, please try again.";
inline constexpr std::string_view kCurrentBlank = "Current Password field cannot be empty, please re-enter data";
inline constexpr std::string_view kInvalidCurrent = "Invalid Current Password, please try again.";
inline constexpr std::string_view kPasswordChanged = "Password changed successfully, press Cancel button to exit";
inline constexpr std::string_view kErrorProcessing = "Error processing, please re-enter data";

// Logon history purge.
inline constexpr std::string_view kPurgeBlank =
    "Purge date cannot be blank.  Please enter a valid date or click cancel to exit ";
inline constexpr std::string_view kRecordsProcessed = "records processed";
inline constexpr std::string_view kProcessComplete = "Process complete. Press Exit Button to proceed";

// Logon history reports.
inline constexpr std::string_view kInvalidSelection = "Invalid selection.  FROM: field cannot be greater than TO: field ";
inline constexpr std::string_view kFieldCompletion = "Field completion error.  All fields must be duly completed ";

}  // namespace msg

}  // namespace qm::frame
