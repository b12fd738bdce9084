#pragma once
// The listings of the code tables: each table whole, one line a record, in
// the order of its code key. Six print as ruled grids under a title; the
// category listing carries the company heading over ten columns. One
// procedure over a table of members, each found by its procedure name.
#include <string_view>
#include <vector>

#include "qm/report/layout.h"
#include "qm/report/run.h"

namespace qm::printmenu {

// A column of a listing: its heading (with the heading's own label where
// the heading is written to XML), the field and its picture; a rate is
// right-aligned and followed by its per-cent text.
struct CodeColumn {
    std::string_view heading;
    std::string_view field;    // "TYP:Code"
    std::string_view picture;  // "@s20"
    std::string_view headingLabel = {};  // "" for an unnamed heading
    std::string_view percentLabel = {};  // the label of the per-cent text after a rate; "" for none
    report::Thou x = 0;                  // the category listing places its columns
};

struct CodeListing {
    std::string_view procedure;  // "PrnType"
    std::string_view title;
    std::string_view table;      // "Type"
    int key;                     // the code key
    int codeField;               // the field the progress is measured on
    bool companyHeading;         // the category listing's heading
    bool smallTitle;             // the chart of accounts' title in 10 points
    std::vector<CodeColumn> columns;
};

const std::vector<CodeListing>& codeListings();
report::Layout codeListingLayout(const CodeListing& m);
report::Response runCodeListing(const CodeListing& m);
// Makes each listing known under its procedure name, as a report and as a
// window of the menu.
void registerCodeListings();

}  // namespace qm::printmenu
