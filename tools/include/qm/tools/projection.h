#pragma once
// The depreciation projection program that the main program's Depreciation
// Projection command starts in the data folder: it refills the projection
// table under a progress window and tells the user how it ended.
#include "qm/ui/backend.h"

namespace qm::tools {

// The procedure: the progress window over the projection run, then a message
// with the outcome. Runs on the calling thread's table objects.
void DepreciationProjection();

// The program: the projection program's tables on every thread, then the
// procedure. 0 when the projection was written.
int runProjection(ui::Backend& backend);

}  // namespace qm::tools
