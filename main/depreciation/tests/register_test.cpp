// The procedures the frame's commands start are the ones this subsystem
// registers, under the same names.
#include <gtest/gtest.h>

#include "qm/dep/windows.h"
#include "qm/frame/commands.h"
#include "qm/frame/procedures.h"

namespace {

using namespace qm;

// Searches the menu and the toolbar alike, and counts a command only if its action is Start: one
// that has the same target under another action is no match.
bool frameStarts(std::string_view procedure) {
    for (const auto* commands : {&frame::menuCommands(), &frame::toolbarCommands()})
        for (const frame::Command& c : *commands)
            if (c.action == frame::Action::Start && c.target == procedure) return true;
    return false;
}

TEST(DepreciationRegistration, EveryCommandOfTheSubsystemFindsItsProcedure) {
    // Must run before the loop, which looks each name up in the frame's procedure table.
    dep::registerDepreciationWindows();
    for (const char* name : {"ViewMonthEnd", "ViewDepn", "ViewCapAll", "MthEndProcess", "PrnPostJournal",
                             "PrnMthEndDepn", "PrnDisposalJournal", "YEAssetDisposal", "PurgeScrap", "YearEndProcess",
                             "DataCheck"}) {
        EXPECT_TRUE(frameStarts(name)) << name;
        EXPECT_TRUE(bool(frame::procedures().get(name))) << name;
    }
}

}  // namespace
