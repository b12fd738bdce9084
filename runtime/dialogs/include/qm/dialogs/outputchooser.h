#pragma once
// "Select an Output": the report run's question which output to produce.
// One choice per output, "Print" first and then the generators in the order
// the report registered them, each with its caption and icon; "Print" (or
// the request's initial entry) is chosen when the window opens. OK takes the
// choice; Cancel, Escape and the close box refuse it.
#include <optional>
#include <string_view>

#include "qm/report/run.h"

namespace qm::dialogs {

// Control identifiers: the option group, its choices (?OUTPUT:1 is the
// request's first item), OK and Cancel.
inline constexpr std::string_view kOutputGroup = "?OUTPUT";
inline constexpr std::string_view kOutputOk = "?OUTPUT:OK";
inline constexpr std::string_view kOutputCancel = "?OUTPUT:CANCEL";

class OutputChooserWindow : public report::OutputChooser {
public:
    // Opens the window on the calling thread and waits for the answer.
    std::optional<report::Output> choose(const report::ChooserRequest& request) override;
};

}  // namespace qm::dialogs
