#pragma once
// The test fixture of the asset register: a fresh data folder, this thread's
// table objects with `Asset` open (as the asset form holds it), the messages
// shown, and short ways to add and read records.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "qm/datetime.h"
#include "qm/db/table.h"
#include "qm/decimal.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/errors.h"
#include "qm/fw/threadtables.h"
#include "qm/fw/runstate.h"
#include "qm/test/assetbuilder.h"
#include "qm/test/datafolder.h"

namespace qm::reg::test {

using qm::test::addAssets;
using qm::test::addRecord;
using qm::test::allRecords;
using qm::test::assetRecord;
using qm::test::AssetSpec;
using qm::test::dec;
using qm::test::fillAsset;
using qm::test::lines;
using qm::test::monthEnd;
using qm::test::ymd;

// Shows what refused or stopped a run, as the form does.
template <class Run>
void showRefusal(const Run& run) {
    if (run.refusal()) fw::show(*run.refusal());
}

// The records of one asset in a schedule table, oldest first.
inline std::vector<db::Record> assetRows(const char* label, const char* assetField, const char* dateField,
                                         const std::string& no) {
    std::vector<db::Record> out;
    for (auto& r : allRecords(label))
        if (r.text(r.field(assetField)) == no) out.push_back(r);
    std::stable_sort(out.begin(), out.end(), [&](const db::Record& a, const db::Record& b) {
        return a.num(a.field(dateField)) < b.num(b.field(dateField));
    });
    return out;
}
inline std::vector<db::Record> depnRows(const std::string& no) {
    return assetRows("Depn", "DEP:AssetNo", "DEP:Date", no);
}
inline std::vector<db::Record> capAllRows(const std::string& no) {
    return assetRows("CapAll", "CAP:AssetNo", "CAP:DATE", no);
}

class RegisterTest : public qm::test::DataFolderTest {
protected:
    void threadStarted() override { ASSERT_EQ(fw::Access("Asset").Open(), Level::Benign); }
    void threadEnding() override { fw::Access("Asset").Close(); }

    // The thread's asset buffer, as the form edits it.
    static db::Record& buffer() { return fw::Access("Asset").rec(); }
    // Reads a stored asset into the buffer, as the register browse hands it
    // to the form.
    static void load(const std::string& no) {
        fw::FileManager& fm = fw::Access("Asset");
        fm.rec().clear();
        fm["ASS:AssetNo"] = no;
        ASSERT_TRUE(fm.TryFetch("ASS:AssetNoKey")) << no;
    }
    static Decimal field(const db::Record& r, const char* f) { return r.dec(r.field(f)); }
    static int64_t num(const db::Record& r, const char* f) { return r.num(r.field(f)); }
};

}  // namespace qm::reg::test
