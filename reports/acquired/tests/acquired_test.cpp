#include <gtest/gtest.h>

#include <iostream>

#include "acquiredfixture.h"

namespace qm::acquired::test {
namespace {

TEST_F(AcquiredTest, Dump) {
    for (const AcquiredMember& m : acquiredReports()) {
        globals().AssetGrp = m.oneGroup ? "N" : "A";
        useServices();
        std::cout << "=== " << m.procedure << " " << int(common::reportCatalog().run(m.procedure)) << "\n";
        for (const auto& l : allLines()) std::cout << l << "\n";
    }
}

}  // namespace
}  // namespace qm::acquired::test
