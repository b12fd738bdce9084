#pragma once
// The test fixture of the period runs: a fresh data folder, this thread's
// table objects, and the messages the runs show.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "depfixture.h"
#include "qm/test/tempdir.h"

namespace qm::dep::test {

class PeriodRunTest : public qm::test::DataFolderTest {
protected:
    void prepareFolder() override { prepareDataFolder(); }
    void TearDown() override {
        DataFolderTest::TearDown();
        db::setOwnerPassword("");
    }

    static std::string lines(std::string_view text) { return qm::test::lines(text); }

    // The period table made anew.
    static void resetPeriods(int year, int firstOpen) {
        db::Table t(dict::findTable("Period")->def);
        if (!t.open() || !t.lock() || !t.empty() || !t.unlock()) throw std::runtime_error("cannot empty Period");
        t.close();
        addPeriods(year, firstOpen);
    }
    static std::vector<std::string> periodStatuses() {
        std::vector<std::string> out;
        for (auto& r : allRecords("Period")) out.emplace_back(r.text(r.field("PER:STATUS")));
        return out;
    }
    static std::vector<int32_t> periodDates() {
        std::vector<int32_t> out;
        for (auto& r : allRecords("Period")) out.push_back(int32_t(r.num(r.field("PER:MONTH"))));
        return out;
    }
    static size_t count(const char* table) { return allRecords(table).size(); }
};

}  // namespace qm::dep::test
