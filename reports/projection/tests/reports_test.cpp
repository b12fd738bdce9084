#include <gtest/gtest.h>

#include <iostream>

#include "projectionfixture.h"

namespace qm::projection::test {
namespace {

TEST_F(ProjectionReportTest, Dump) {
    for (const char* p : {"DetThornwellAssetNoRpt", "DetThornwellTypeRpt", "SumThornwellAssetNoRpt", "SumThornwellTypeRpt", "SumThornwellBraRpt", "DetThornwellLocOCRptGrp"}) {
        globals().AssetGrp = "N";
        for (auto& l : run(p)) std::cout << l << "\n";
        std::cout << "-----\n";
    }
}

}  // namespace
}  // namespace qm::projection::test
