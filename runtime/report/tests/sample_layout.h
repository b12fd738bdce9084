#pragma once
// A detailed asset listing for the tests and the benchmark: page header with
// company name, title, selection line and a shaded block of three heading
// rows; a three-line block per asset; optionally a group header line and a
// "Sub-Total" block per sub-object code; a "Grand Total" block; the page
// number in the page footer.
#include <string>
#include <vector>

#include "qm/decimal.h"
#include "qm/report/layout.h"
#include "qm/report/metafile.h"
#include "qm/report/value.h"

namespace qm::report::sample {

// The variables the layout shows (the record buffer and the procedure's own).
struct Vars {
    std::string coName, today, startNo, endNo, forexCode;
    Decimal forexRate;
    std::string assetNo, description, category, model, purDate, typeDesc, location, serial, expDate;
    std::string indexCode, subObject, costCtr, branch, frsGroup;
    Decimal quantity, depRate, purPrice, insValue, scrapVal;
};

// The whole layout; `grouped` adds the group header line and the sub-total
// block (break on the sub-object code).
Layout listing(bool grouped);
Bindings bind(Vars& v);

// One generated asset: number i (from 1), in groups of `groupSize`
// consecutive assets sharing a sub-object code.
struct Asset {
    std::string assetNo, description, category, model, purDate, typeDesc, location, serial, expDate;
    std::string indexCode, subObject, costCtr, branch, frsGroup;
    Decimal quantity, depRate, purPrice, insValue, scrapVal;
};
Asset asset(int i, int groupSize);
void load(Vars& v, const Asset& a);
// The fixed heading values of a run.
void heading(Vars& v);

// Prints `records` generated assets and the grand total through the engine,
// as a report procedure does, and returns the pages.
Document print(int records, int groupSize, bool grouped);

}  // namespace qm::report::sample
