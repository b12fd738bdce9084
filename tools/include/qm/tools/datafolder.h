#pragma once
// What the installation tool puts into a data folder beyond its empty tables:
// the period calendar of the current financial year and, for a demonstration
// folder, a small sample register. Both work on the table files of the
// current data folder directly (no thread's table objects) and never change
// data that is already there.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qm/result.h"

namespace qm::db {
class Record;
}

namespace qm::tools {

// The company record a new data folder gets: the demonstration company, home
// currency USD, dates mm/dd/yyyy and telephone numbers in the international
// format (### - ### - ####), which the sample register's numbers follow.
void fillNewCompany(db::Record& company);

// Reads the end of a financial year written as YYYY-MM-DD; it must be the last
// day of its month. False with `error` set otherwise.
bool parseYearEnd(std::string_view text, int32_t& date, std::string& error);

// The month-end dates of periods 1 to 12 of the financial year that ends on
// `yearEnd` (the last day of a month): period 12 ends on `yearEnd`.
std::array<int32_t, 12> financialYearMonthEnds(int32_t yearEnd);

struct PeriodSetup {
    bool written = false;  // the twelve periods were added
    int existing = 0;      // periods the table held already (then nothing is added)
    std::string error;
    bool ok() const { return error.empty(); }
};

// Adds periods 1 to 12 of the year ending on `yearEnd`, all open, in one
// transaction, when the period table holds no period.
PeriodSetup ensurePeriods(int32_t yearEnd);

// The end of the current financial year as the period table gives it: the
// month-end date of period 12; 0 when there is none. A table that cannot be
// read gives the failure, naming the file.
Result<int32_t> currentYearEnd();

struct SampleSetup {
    int codes = 0;         // code-table entries added
    int assets = 0;        // assets added
    int history = 0;       // depreciation and allowance records of the earlier years
    bool skipped = false;  // the asset table already held assets: nothing added
    std::string error;
    bool ok() const { return error.empty(); }
};

// A small sample register for trying the system out: entries in every code
// table (those whose code exists are left as they are) and, when the asset
// table is empty, a dozen assets in two currencies, by both depreciation
// methods and all four allowance methods, bought over the years before the
// current financial year (two during it). Each asset bought before
// the year carries its depreciation and allowance records up to the last
// year end, with those years' figures in its prior-years balances, as if the
// earlier years had been closed. Needs the period calendar (currentYearEnd()).
SampleSetup addSampleRegister();

// Every text the sample register writes as it stands into a text field:
// the table's label, the field's name ("TYP:Description") and the text.
struct SampleText {
    std::string table, field, text;
};
std::vector<SampleText> sampleTexts();

}  // namespace qm::tools
