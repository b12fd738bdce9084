#pragma once
// pelmora, the asset listing program: its selection state, its selection
// window `Main`, and the 72 asset listings. The listings are four families
// (detailed and summary, each in the chosen currency and in the assets'
// original currencies), each one procedure over a table of members; every
// member keeps its procedure name ("DetAssetListingAssetNoRpt") as an entry
// point in the report catalog.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm/common/sortorders.h"
#include "qm/decimal.h"
#include "qm/dict/fields.h"
#include "qm/report/layout.h"
#include "qm/report/run.h"

namespace qm::listing {

// The program-wide selection state that `Main` writes and the listings read.
using ListingGlobals = common::SelectionGlobals;
ListingGlobals& globals();

// The tabs of the selection window, in their order: the shared orders.
using Tab = common::SortTab;

// The group header line of an order: a caption or the code, then the
// description or the value. The detailed layout's caption and its label,
// positions of the detailed and summary layouts, and the summary's labels of
// the two controls (the leading caption or code, then the value).
struct GroupLine {
    std::string_view detailedCaption, detailedCaptionLabel, summaryCaption;  // "" when the code itself leads
    std::string_view value;                            // the variable after the caption or code
    std::string_view valuePicture;
    report::Thou detailedX, summaryX;
    std::string_view summaryLeadLabel, summaryValueLabel;
};

// One order of the listings: a tab of the window, the shared order (its
// range, key and caption, which ends the titles) with what the listings
// add to it.
struct ListingOrder : common::SortOrder {
    std::string_view word;       // in the procedure names: "AssetNo", "AssetType", ...
    std::optional<GroupLine> group;  // none: one line per asset without groups
    // The detailed listings' column headings: their size, and in the
    // chosen-currency one-group listings (the original-currency listings of
    // one group take the size of all groups).
    int points = 7, oneGroupPoints = 7;
};
const std::vector<ListingOrder>& orders();
const ListingOrder& orderOf(Tab t);

enum class Kind { Detailed, Summary };

// A member of the listing families.
struct ListingMember {
    std::string procedure;  // "DetAssetListingAssetNoRpt"
    Kind kind;
    bool original;          // in the assets' original currencies
    bool oneGroup;          // only the chosen asset group
    const ListingOrder* order;
    std::string title;      // "Detailed Asset Listing By Asset No"
    std::string pdfName;    // PDF subject and producer
    // Print to a file whose question is cancelled ends the run as a printed
    // report does (false: the preview stays open).
    bool cancelledFileEnds = false;
    // The sub-total box is an element of the XML of its own (false: only its
    // figures are).
    bool subTotalElement = true;
};
const std::vector<ListingMember>& listings();
const ListingMember* findListing(std::string_view procedure);

// The member a print button runs: Detailed or Summary on a tab, by the
// original-currency box ("Y") and the asset group ("A" all groups).
std::string listingFor(Tab tab, Kind button, std::string_view oc, std::string_view assetGrp);

report::Layout listingLayout(const ListingMember& m);
// Runs a member with the installed report services: asks the output, walks
// the assets under the progress window and ends in the print preview.
report::Response runListing(const ListingMember& m);

// Every member into the report catalog.
void registerListings();

// The selection window "Print Asset Listing Report".
void Main();


}  // namespace qm::listing
