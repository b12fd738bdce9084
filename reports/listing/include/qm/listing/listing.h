#pragma once
// pelmora, the asset listing program: its selection state, its selection
// window `Main`, and the 72 asset listings. The listings are four families
// (detailed and summary, each in the chosen currency and in the assets'
// original currencies), each one procedure over a table of members; every
// member keeps its procedure name ("DetAssetListingAssetNoRpt") as an entry
// point in the report catalog.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qm/decimal.h"
#include "qm/dict/fields.h"
#include "qm/report/layout.h"
#include "qm/report/run.h"

namespace qm::listing {

// The program-wide selection state that `Main` writes and the listings read.
struct ListingGlobals {
    std::string MainStartNo, MainEndNo;      // STRING(16)
    std::string MainStartType, MainEndType;  // STRING(4)
    std::string MainStartCat, MainEndCat;    // STRING(4)
    std::string MainStartBra, MainEndBra;    // STRING(6)
    std::string MainStartLoc, MainEndLoc;    // STRING(6)
    std::string MainStartCos, MainEndCos;    // STRING(5)
    int32_t StartDate = 0, EndDate = 0;      // DATE
    std::string MainStartInd, MainEndInd;    // STRING(9)
    std::string MainStartSub, MainEndSub;    // STRING(5)
    std::string OC = "N";                    // GLO:OC, "Y" or "N"
    std::string AssetGrp = "A";              // A, or one ASS:FRSGroup value
    std::string OrigCurrency;                // GLO:OrigCurrency
    std::string GloForexCode;                // STRING(3)
    Decimal GloForexRate;                    // DECIMAL(19,10)
};
ListingGlobals& globals();

// The tabs of the selection window, in their order.
enum class Tab { AssetNo, Type, Category, Branch, Location, CostCenter, PurDate, IndexCode, SubObject };
inline constexpr int kTabs = 9;

// One order of the listings: a tab of the window.
struct ListingOrder {
    Tab tab;
    std::string_view word;       // in the procedure names: "AssetNo", "AssetType", ...
    std::string_view caption;    // the tab's caption: "Asset No"
    std::string_view by;         // the titles' ending: "Asset No", "Type", ... "Cost Center"
    db::KeyId<dict::fields::AssetTable> key;      // the Asset key walked
    db::FieldId<dict::fields::AssetTable> field;  // its first component: the range and the break
    std::string_view fieldLabel;                  // the same by its label, as the layout names it
    // The range globals (text; the purchase date's are StartDate, EndDate)
    // and their names in the heading.
    std::string ListingGlobals::*from = nullptr;
    std::string ListingGlobals::*to = nullptr;
    std::string_view fromName, toName;
    int width = 0;  // characters of the range values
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
