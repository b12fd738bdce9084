#pragma once
// The windows of the depreciation and capital allowance processing, as the
// main program knows them.
#include "qm/dep/datacheckwindow.h"
#include "qm/dep/launchwindows.h"
#include "qm/dep/monthenddates.h"
#include "qm/dep/recordwindows.h"
#include "qm/dep/runwindows.h"

namespace qm::dep {

// Registers every procedure of these windows by its name in the main
// program's procedure registry (frame::procedures()), so that the frame's
// commands and the other windows can start or call them.
void registerDepreciationWindows();

}  // namespace qm::dep
