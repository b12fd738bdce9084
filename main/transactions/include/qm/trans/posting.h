#pragma once
// The postings of the asset transactions: an addition of value, a disposal,
// a transfer of units to a new asset number and a transfer to another
// location, each written into the asset (and its depreciation and allowance
// records) from the transaction record in the calling thread's buffer.
//
// Every posting is all or nothing: it reads the asset inside one
// transaction over every table it touches, makes its writes there, and
// stores the transaction record itself with its posted flag in the same
// commit (added when `stored` is false, rewritten otherwise). A failed read
// or write rolls everything back, the buffers are left as they were and the
// outcome carries the reason. A record whose posted flag is set is never
// posted again, and no code is written into the asset that its table does
// not carry (a disposal type, a location).
#include <cstdint>
#include <string>
#include <string_view>

namespace qm::trans {

struct Outcome {
    enum class Kind {
        Posted,    // written; `message` goes into the form's message line
        Declined,  // nothing written; `message` (may be blank) goes into the message line
        Refused,   // nothing written; `message` for a message box
        Failed,    // a read or write failed and nothing was written; `message` says which
    };
    Kind kind = Kind::Declined;
    std::string message;
    bool posted() const { return kind == Kind::Posted; }
};

// The tables each posting opens (the caller's thread buffers of these are
// used; the transaction record is in its table's buffer). A table another
// program holds is waited for `timeoutMs`, by default the installation's
// lock-recovery time (db::lockWaitMs()).
Outcome postAddValue(bool stored, int timeoutMs = -1);
Outcome postDisposal(bool stored, int timeoutMs = -1);
Outcome postUnitTransfer(bool stored, int timeoutMs = -1);
Outcome postLocationTransfer(bool stored, int timeoutMs = -1);

// The capital-allowance cut-off of a disposal: the month and day of the
// financial year's last period one year earlier (29 February gives 1 March);
// 0 when the calendar has no period 12.
int32_t disposalCutOff();

namespace msg {
inline constexpr std::string_view kAddValueRefused =
    "Asset already disposed or fully depreciated. Please select another asset.";
inline constexpr std::string_view kAddValueDone = "Update complete, please save record";
inline constexpr std::string_view kUpdating = "Updating record ... ";
inline constexpr std::string_view kDisposalBlank =
    "Asset No field or Date field or Disposal Type field cannot be blank. ";
inline constexpr std::string_view kAlreadyDisposed = "This item has already been disposed";
inline constexpr std::string_view kNoCutOff =
    "The financial calendar has no period 12, so the capital allowances of this year cannot be told from "
    "earlier ones.  Posting process aborted. ";
inline constexpr std::string_view kTransferPostedEarlier = "Posting already completed earlier";
inline constexpr std::string_view kUnitsOutOfRange =
    "Units transferred cannot be equal to 0 or more than the existing quantity.  Posting process aborted. ";
inline constexpr std::string_view kNewAssetBlank = "New asset number cannot be blank.  Posting process aborted. ";
inline constexpr std::string_view kNewAssetNotUnique = "New asset number is not unique";
inline constexpr std::string_view kProcessComplete = "Process complete, press OK to save record";
inline constexpr std::string_view kDestinationBlank =
    "Transferred To location cannot be blank.  Posting process aborted. ";
inline constexpr std::string_view kNoAsset = "There is no asset with this number.  Posting process aborted. ";
inline constexpr std::string_view kNegativeValue =
    "This addition would leave the asset with a cost or a tax value below 0.00.  Posting process aborted. ";
inline constexpr std::string_view kDisposalDateOutOfRange =
    "The date of disposal must lie between 1801 and 2099, the years a date can be shown in.  Posting process "
    "aborted. ";
inline constexpr std::string_view kNegativePrice = "The selling price cannot be less than 0.00.  Posting process aborted. ";
inline constexpr std::string_view kPostingTitle = "Posting";
// A failed posting: which table, and the driver's reason.
std::string postingFailed(std::string_view table, std::string_view reason);
// A code the posting would write into the asset that no record of its table
// carries: the field by its prompt, what the code names, the code.
std::string noSuchCode(std::string_view prompt, std::string_view what, std::string_view code);
}  // namespace msg

}  // namespace qm::trans
