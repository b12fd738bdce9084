#pragma once
// hollicott, the software listing program: its selection state, its
// selection window `Main`, and the 28 software listings. The listings are
// two layouts (detailed, five lines and the remarks per item; summary, two
// lines per item, three in the expiry-date order), each at the chosen
// currency's rate or in the assets' original currency, over seven orders;
// one procedure runs every member, and every member keeps its procedure name
// ("DetSoftwareAssetNoRpt") as an entry point in the report catalog.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qm/db/fieldid.h"
#include "qm/decimal.h"
#include "qm/report/layout.h"
#include "qm/report/run.h"

namespace qm::softlist {

// The program-wide selection state that `Main` writes and the listings read.
struct SoftwareGlobals {
    std::string MainStartNo, MainEndNo;              // STRING(16)
    std::string MainStartCat, MainEndCat;            // STRING(4)
    std::string MainStartBra, MainEndBra;            // STRING(6)
    std::string MainStartLoc, MainEndLoc;            // STRING(6)
    std::string MainStartCos, MainEndCos;            // STRING(5)
    int32_t StartDate = 0, EndDate = 0;              // DATE, software expiry dates
    std::string MainStartVendorNo, MainEndVendorNo;  // STRING(9)
    std::string OC = "N";                            // GLO:OC, "Y" or "N"
    std::string OrigCurrency;                        // GLO:OrigCurrency
    std::string GloForexCode;                        // STRING(3)
    Decimal GloForexRate;                            // DECIMAL(19,10)
};
SoftwareGlobals& globals();

// The tabs of the selection window, in their order.
enum class Tab { AssetNo, Category, Branch, Location, CostCenter, Expiry, Vendor };
inline constexpr int kTabs = 7;

// Where the rows come from: each software item with its asset (by asset
// number or by expiry date), or each asset paired with each of its items.
enum class Source { Software, Asset };

// The positions on the heading's range line that differ by order
// (thousandths of an inch).
struct RangeLine {
    int from, to, toValue;               // the FROM value, "to ", the TO value
    int currency, code, at, rate;        // "Currency :", the code, " @ ", the rate
};

// One group heading item: a variable, its picture and where it stands.
struct GroupItem {
    std::string_view variable;  // "ASS:Category"
    std::string_view picture;   // "s4"
    int x, width;               // width 0: as the text needs
    std::string_view label;     // its name in the layout (and the XML element)
};

// One order of the listings: a tab of the window.
struct SoftwareOrder {
    Tab tab;
    std::string_view word;     // in the procedure names: "AssetNo", "AssetCat", ... "Vendor"
    std::string_view caption;  // the tab's caption: "Asset No"
    std::string_view by;       // the titles' ending: "Asset No", ... "Expiry Date"
    Source source;
    db::AnyKey key;            // the key walked; none for the expiry-date sort
    std::string_view field;    // the range and break field ("" for none)
    // The range globals (text; the expiry dates are StartDate and EndDate)
    // and their names in the heading.
    std::string SoftwareGlobals::*from = nullptr;
    std::string SoftwareGlobals::*to = nullptr;
    std::string_view fromName, toName;
    int width = 0;  // characters of the range values
    RangeLine detailed, summary;
    // The group heading of each layout; empty for the expiry-date order.
    std::vector<GroupItem> detailedGroup, summaryGroup;
    // The detailed layouts name the range values apart from their globals
    // for one order; "" names them by the globals.
    std::string_view detailedFromLabel = {}, detailedToLabel = {};
    bool isDate() const { return from == nullptr; }
    bool grouped() const { return !field.empty(); }
};
const std::vector<SoftwareOrder>& orders();
const SoftwareOrder& orderOf(Tab t);

enum class Kind { Detailed, Summary };

// A member of the listing families.
struct SoftwareMember {
    std::string procedure;  // "DetSoftwareAssetNoRpt"
    Kind kind;
    bool original;  // in each asset's original currency
    const SoftwareOrder* order;
    std::string title;  // "Detailed Software Listing By Asset No"
    // The original-currency line stands among the heading's controls after
    // the column captions instead of after the title (the order of the
    // XML's elements).
    bool currencyAfterCaptions = false;
    // The PDF's Subject and Producer: the procedure's name, or another
    // listing's that the member keeps.
    std::string pdfName{};
    // A range that gives no row prints the heading and a grand total of
    // nothing instead of saying "No Records".
    bool printsWhenEmpty = false;
    // The range dates of the heading are set by each row printed, not when
    // the report opens: a range without rows prints them blank.
    bool rangeDatesPerRow = false;
};
const std::vector<SoftwareMember>& listings();
const SoftwareMember* findListing(std::string_view procedure);

// The member a print button runs: Detailed or Summary on a tab, by the
// original-currency box ("Y").
std::string listingFor(Tab tab, Kind button, std::string_view oc);

report::Layout listingLayout(const SoftwareMember& m);
// Runs a member with the installed report services: asks the output, walks
// the software items under the progress window and ends in the preview.
report::Response runListing(const SoftwareMember& m);

// Every member into the report catalog.
void registerListings();

// The selection window "Print Software Listing Report".
void Main();

}  // namespace qm::softlist
