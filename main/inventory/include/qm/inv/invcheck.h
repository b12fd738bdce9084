#pragma once
// The count-versus-register check: compares the count table `PhyInven` with
// the asset register `Asset` and refills the discrepancy table `InvDisc`.
//
// Pass 1 walks the counts: a count whose asset is not in the register gets
// an entry marked R; one whose register quantity or location differs gets
// an entry marked Q and/or L. Pass 2 walks the register: an asset without a
// count is an error, and gets an entry marked M unless it is disposed. The
// record count covers both passes.
//
// `InvDisc` is opened for this check alone and emptied before pass 1; when
// another user holds it, so that it cannot be had for exclusive use or
// emptied, the check does not run (refusal()). Each pass writes in one
// transaction committed when the pass ends. abort() ends only the pass in
// progress; what was written is kept and pass 2 still runs. It uses the
// calling thread's table objects.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "qm/fw/runcore.h"
#include "qm/inv/message.h"

namespace qm::inv {

struct CheckProgress {
    std::string assetNo;  // the record being checked
    int64_t records = 0;  // records read by both passes
    int64_t errors = 0;   // differences found
    int pass = 0;         // 1 or 2 while running
    std::string status1, status2;
};

// An unfinished pass is rolled back when the check is destroyed.
class InventoryCheck : public fw::SteppedRun {
public:
    InventoryCheck();

    // Opens and empties `InvDisc` and begins pass 1; false (with refusal())
    // when it cannot. step() checks up to `count` further records.
    bool start();
    // Ctrl-Delete: the pass in progress ends.
    void abort();
    // Ends a check that is going; its pass in progress is rolled back.
    void cancel();
    // Runs what is left, ends the check and sets the final status lines;
    // false when it failed (refusal()).
    bool finish();
    // The message that closes a finished check.
    Message closingMessage() const;

    bool aborted() const;
    const CheckProgress& progress() const;

private:
    struct Impl;
    Impl& impl();
    const Impl& impl() const;
};

namespace msg {
inline constexpr std::string_view kCheckTitle = "Processing Physical Inventory Records";
inline constexpr std::string_view kAbortHint = "Process Ctrl-Delete Key to abort";
inline constexpr std::string_view kNotFound = "Record not found";
inline constexpr std::string_view kQuantityDiffers = "Record quantiy differs...";
inline constexpr std::string_view kLocationDiffers = "Record location differs...";
inline constexpr std::string_view kProcessing = "Processing physical inventory data ...";
inline constexpr std::string_view kCompleted = "Physical inventory process completed";
}  // namespace msg

}  // namespace qm::inv
