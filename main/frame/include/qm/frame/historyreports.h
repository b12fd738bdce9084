#pragma once
// The two logon-history reports and the checks of their selection window:
// "User Logon History By User ID" (a range of user IDs within a range of
// logon dates, in user-ID order) and "User Logon History By Date" (all
// logons within a range of logon dates, in date order). The ranges are the
// program-wide values MainStartUser, MainEndUser, MainStartDate and
// MainEndDate (globals.h); a report takes a copy of them when it starts.
#include <functional>
#include <optional>

#include "qm/report/layout.h"
#include "qm/report/run.h"

namespace qm::frame {

enum class HistoryReport { ByUserID, ByDate };

// The report's layout (both share one page design).
report::Layout logonHistoryLayout(HistoryReport which);

// The window hooks the report runs use (progress window,
// preview, save dialog, printer); the window layer installs its own.
void setReportServices(report::RunServices services);
const report::RunServices& reportServices();

// How a run is driven once it is set up: the window layer gives the
// progress window's loop (a batch per timer event, Cancel honoured between
// records); without one the run goes through in one pass (run.run()).
using RunDriver = std::function<report::Response(report::ReportRun&)>;

// Runs a report over `HistAct` on the calling thread, with the given hooks.
report::Response runLogonHistoryReport(HistoryReport which, const report::RunServices& services,
                                       const RunDriver& drive = {});
// The two report procedures, with the installed hooks.
report::Response LogonHistoryByUserIDRpt();
report::Response LogonHistoryByDateRpt();

// The checks of "&Print Report" on the selection window's tab of the report:
// a FROM value after its TO value, then a blank bound, each refused with its
// message (false).
bool checkHistorySelection(HistoryReport which);
// "&Print Report": the checks, then the report. Nothing when refused.
std::optional<report::Response> printLogonHistory(HistoryReport which, const report::RunServices& services,
                                                  const RunDriver& drive = {});

}  // namespace qm::frame
