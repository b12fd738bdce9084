/*
 * Gathers the wording shown by the month-end, year-end, purge and data check runs, so that the
 * runs and their windows draw on one set of texts. The fixed texts are compile-time views of
 * string literals, which live as long as the program and can be passed on without copying. Failure
 * texts depend on the database status, so functions build them at run time and return strings that
 * the caller owns.
 */
#pragma once
// The messages of the period-processing runs and the way they are shown.
#include <string>
#include <string_view>

#include "qm/db/status.h"
#include "qm/errors.h"

namespace qm::dep {

// The messages below are shown with qm::showMessage (errors.h).
using qm::showMessage;

namespace msg {

// Window titles, also the titles of the failure messages.
inline constexpr std::string_view kMonthEndTitle = "Month End Processing";
inline constexpr std::string_view kYearEndTitle = "Year End Processing";
inline constexpr std::string_view kPurgeTitle = "Purge Scrapped & Disposed Assets";
inline constexpr std::string_view kDataCheckTitle = "Data Integrity Check";

// Month end.
inline constexpr std::string_view kMonthEndBlank = "Month End Date field or Last Year End field  cannot be blank.";
inline constexpr std::string_view kEntryErrorTitle = "Entry Error Message";
// Adjacent literals are joined with nothing between them, so the space that ends each piece
// separates two words: "it must " and "be carried" give "it must be carried". The "|" signs are
// part of the text too.
inline constexpr std::string_view kPeriodClosed =
    "Month End Process for this period was performed and completed earlier. ||Please ensure you have entered the "
    "correct month end date. ||You are only allowed to perform Month End Processing for open periods |and it must "
    "be carried out sequentially i.e. after processing Period 1, |the period to perform next should be Period 2 and "
    "so on... | ";
// Concerns the periods before the chosen one, not the chosen one itself: choosing period 5 while
// period 3 is open is such a case.
inline constexpr std::string_view kEarlierPeriodOpen =
    "One or more of the financial periods prior to the one you selected |remain open. ||Month End Process must be "
    "carried out sequentially i.e. after processing |Period 1, the Period to be performed next should be Period 2 "
    "and so on... ||Click OK to exit and re-enter the correct Month End Date. |";
// Covers a date with no period record at all, which is neither open nor closed.
inline constexpr std::string_view kMonthEndNotInTable =
    "The month end date entered is not in the table of month end dates. ||Please select the month end date of an "
    "open period and try again.  Nothing has been posted. |";
// Has no leading space, so a count put in front of it needs its own separator.
inline constexpr std::string_view kRecordsProcessed = "records processed";
inline constexpr std::string_view kUpdatingDepreciation = "Updating Depreciation ... Please Wait";
inline constexpr std::string_view kUpdatingAllowances = "Updating Capital Allowances ... Please Wait";
inline constexpr std::string_view kProcessComplete = "Process complete. Press Exit Button to proceed";

// Year end.
inline constexpr std::string_view kYearEndBlank = "Year End Date field cannot be blank. ";
// Fits periods that are in the table but still open, such as period 12 open after 1 to 11 were
// closed. A period with no record at all belongs to kYearEndPeriodsMissing.
inline constexpr std::string_view kYearEndPeriodsOpen =
    "Year End Process cannot proceed because one or more of the periods in the current financial year are not "
    "closed.  Please perform Month End Process for those open periods, print out all reports and return to this "
    "process.";
// The period table does not hold each of periods 1 to 12 (an empty table
// included): there is no closed year to end.
inline constexpr std::string_view kYearEndPeriodsMissing =
    "Year End Process cannot proceed because the table of month end dates does not hold all twelve periods of the "
    "current financial year. ||Each of periods 1 to 12 must have its month end date and be closed by the Month End "
    "Process before the year can be ended.  Nothing has been changed. |";
inline constexpr std::string_view kPerformingYearEnd = "Performing Year End Process.  Please wait...";
inline constexpr std::string_view kChangingPeriods = "Changing status of Financial Year periods";

// Purge.
inline constexpr std::string_view kPurgeBlank =
    "Purge date cannot be blank.  Please enter a valid date or click cancel to exit ";
// This text and the four after it match the five kinds of record that are removed together with a
// purged asset.
inline constexpr std::string_view kDeletingDepreciation = "Deleting depreciation details ...";
inline constexpr std::string_view kDeletingAllowances = "Deleting Capital Allowance details ...";
inline constexpr std::string_view kDeletingContracts = "Deleting Contract details ...";
inline constexpr std::string_view kDeletingRepairs = "Deleting Maintenance and Repairs details ...";
// The trailing space belongs to the view, so a comparison with the same words without it fails.
inline constexpr std::string_view kDeletingDisposal = "Deleting Disposal details ... ";

// Data integrity check.
inline constexpr std::string_view kAbortHint = "Process Ctrl-Delete Key to abort";
// A failed check has no closing message; its reason is kept as the run's refusal.
inline constexpr std::string_view kCheckFailed = "Data integrity check failed";
inline constexpr std::string_view kChecking = "Checking data integrity ...";
inline constexpr std::string_view kCheckCompleted = "Data integrity check completed";
inline constexpr std::string_view kWarningTitle = "Warning";
// One of the three endings of a finished check, beside kCheckTerminated and kNoErrors. The report
// it points to prints the `Variance` rows, one for each asset that differs.
inline constexpr std::string_view kErrorsFound =
    "There were errors detected during the integrity check. ||Please click the Report Button to print the Variance "
    "Report. ||The next step is to manually edit the asset register balances |or detailed depreciation/capital "
    "allowance schedules.  You can |do so via the Edit Depreciation or Edit Capital Allowance |under the Assets "
    "pull-down menu.|";
// After an abort the rows written so far are kept, so they cover just the assets read up to that
// point.
inline constexpr std::string_view kCheckTerminated = "Data integrity check terminated by user";
inline constexpr std::string_view kNoErrors =
    "Data integrity check completed. |There were no errors recorded in the process.";

// Failure messages of the runs (built sound: a run that fails writes nothing).
std::string monthEndFailed(std::string_view file, const db::Status& st);
std::string yearEndFailed(std::string_view file, const db::Status& st);
// Takes the asset number as well because a purge commits in batches: a failure rolls back the
// current batch, while assets purged in earlier ones stay removed.
std::string purgeFailed(std::string_view assetNo, std::string_view file, const db::Status& st);
// Needs no file name, since the one table concerned is `Variance`.
std::string varianceNotEmptied(const db::Status& st);
std::string dataCheckFailed(std::string_view file, const db::Status& st);

}  // namespace msg

}  // namespace qm::dep
