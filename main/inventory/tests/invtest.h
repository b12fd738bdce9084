#pragma once
// The inventory tests' fixture: the period runs' data folder and table
// helpers, and count files written into it.
#include <fstream>
#include <string>

#include "deptest.h"

namespace qm::inv::test {

using dep::test::addRecord;
using dep::test::allRecords;
using dep::test::column;

class InventoryTest : public dep::test::PeriodRunTest {
protected:
    // Writes a count file into the data folder; its path.
    std::string countFile(const std::string& name, const std::string& bytes) {
        const std::string path = (dir.path() / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static void asset(const std::string& no, const std::string& location, const std::string& quantity,
                      const std::string& disposal = "", const std::string& description = "") {
        addRecord("Asset", {{"ASS:AssetNo", no},
                            {"ASS:Location", location},
                            {"ASS:Quantity", quantity},
                            {"ASS:Disposal", disposal},
                            {"ASS:Description", description.empty() ? "Asset " + no : description}});
    }
    static void count(const std::string& no, const std::string& location, const std::string& quantity,
                      const std::string& date = "0") {
        addRecord("PhyInven",
                  {{"PHY:AssetNo", no}, {"PHY:Location", location}, {"PHY:Quantity", quantity}, {"PHY:Date", date}});
    }
};

}  // namespace qm::inv::test
