#pragma once
// The depreciation projection program that the main program's Depreciation
// Projection command starts in the data folder: it asks who is using it by
// the main program's logon, runs only for a level with that command's right,
// refills the projection table under a progress window and tells the user
// how it ended.
#include "qm/ui/backend.h"

namespace qm::tools {

// The procedure: the progress window over the projection run, then a message
// with the outcome. Runs on the calling thread's table objects.
void DepreciationProjection();

// The logon window "Verifying Password" (nothing recorded), then the right
// of the user's level to the main program's Depreciation Projection command;
// a level without it is told so. True when the projection may run.
bool MayProject();

// The program: the logon and the right over the main program's tables, then
// the projection program's tables on every thread and the procedure. 0 when
// the projection was written.
int runProjection(ui::Backend& backend);

}  // namespace qm::tools
