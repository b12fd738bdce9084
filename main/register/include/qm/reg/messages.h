#pragma once
// The texts the asset form and its history computation show. Messages of the
// form's own checks are plain message boxes (no title, one OK button); a "|"
// starts a new line.
#include <string>
#include <string_view>

#include "qm/db/status.h"

namespace qm::reg::msg {

// History computation: message boxes.
inline constexpr std::string_view kAccountsMissing =
    "Cannot proceed to compute depreciation and capital allowance history because one or more of the account code "
    "fields is/are empty.  Go to Miscellaneous Page and complete the General Ledger section and return to perform "
    "this function";
inline constexpr std::string_view kBlankStartDate =
    "Cannot proceed to compute depreciation and capital allowance history because a Commencement Date is empty.  "
    "Enter the Commencement Date of the depreciation and of the capital allowance and return to perform this "
    "function";
inline constexpr std::string_view kUnsavedChanges =
    "Cannot proceed to compute depreciation and capital allowance history because the record has changes that "
    "have not been saved.  Save the record, open it again and return to perform this function";
inline constexpr std::string_view kLaterRecords =
    "Cannot proceed to compute depreciation and capital allowance history because this asset already has "
    "depreciation or capital allowance records dated after the Compute Up To date.  Nothing has been written.";
inline constexpr std::string_view kChangedElsewhere =
    "The depreciation and capital allowance history was not stored: this asset was changed by another station "
    "after it was read.  Nothing has been written.  Close the form, open the asset again and return to perform "
    "this function";
// Names `file`, or the table that stopped a transaction's begin or commit.
std::string historyFailed(std::string_view file, const db::Status& st);

// History computation: the status line.
inline constexpr std::string_view kAlreadyDone = "Process already completed earlier";
inline constexpr std::string_view kUpdatingDepreciation = "Updating Depreciation";
inline constexpr std::string_view kUpdatingAllowances = "Updating Capital Allowances";
inline constexpr std::string_view kProcessComplete = "Process complete. Press Save Button to save record";

// Asset form: rate limits.
inline constexpr std::string_view kDepRateTooHigh =
    "Invalid selection.  Depreciation Rate cannot be more than 100.00% ";
inline constexpr std::string_view kInitRateTooHigh = "Initial Allowance Rate cannot be more that 100.00%";
inline constexpr std::string_view kCARateTooHigh = "Annual Allowance Rate cannot be more that 100.00%";
inline constexpr std::string_view kDepRateNegative = "Invalid selection.  Depreciation Rate cannot be less than 0.00% ";
inline constexpr std::string_view kInitRateNegative = "Initial Allowance Rate cannot be less than 0.00%";
inline constexpr std::string_view kCARateNegative = "Annual Allowance Rate cannot be less than 0.00%";

// Asset form: the exchange-rate default without a currency record.
inline constexpr std::string_view kPurPriceTooLarge =
    "PurPrice In OC x Exchange Rate is too large for the Purchase Price, so the Purchase Price cannot be filled in.  "
    "It is left at 0; check both figures.";
std::string noCurrencyRecord(std::string_view code);
// Asset form: Save with a compulsory field left blank.
std::string compulsoryBlank(std::string_view field);
std::string currencyReadFailed(std::string_view code, const db::Status& st);

}  // namespace qm::reg::msg
