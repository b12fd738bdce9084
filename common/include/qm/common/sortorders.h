#pragma once
// The selection that the asset report programs' windows share: nine sort
// orders of the asset table, one tab each, each with a FROM and TO range
// held in a program-wide global, and the currency, group and as-at choices
// the reports read. A report program keeps one SelectionGlobals; its
// reports read it and write none of it.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "qm/decimal.h"
#include "qm/dict/fields.h"

namespace qm::common {

struct SelectionGlobals {
    std::string MainStartNo, MainEndNo;      // STRING(16)
    std::string MainStartType, MainEndType;  // STRING(4)
    std::string MainStartCat, MainEndCat;    // STRING(4)
    std::string MainStartBra, MainEndBra;    // STRING(6)
    std::string MainStartLoc, MainEndLoc;    // STRING(6)
    std::string MainStartCos, MainEndCos;    // STRING(5)
    int32_t StartDate = 0, EndDate = 0;      // DATE
    std::string MainStartInd, MainEndInd;    // STRING(9)
    std::string MainStartSub, MainEndSub;    // STRING(5)
    std::string MainStartTaxCat, MainEndTaxCat;  // STRING(3)
    std::string OC = "N";                    // GLO:OC, "Y" or "N"
    std::string AssetGrp = "A";              // A, or one ASS:FRSGroup value
    std::string OrigCurrency;                // GLO:OrigCurrency, the company's home currency
    std::string GloForexCode;                // STRING(3)
    Decimal GloForexRate;                    // DECIMAL(19,10), FRX:RATE as stored
    int32_t GloClosingDate = 0;              // the as-at date
};

// The tabs, in their order on the windows. The tax category is a tab of the
// capital allowance schedules only, in place of the purchase date.
enum class SortTab { AssetNo, Type, Category, Branch, Location, CostCenter, PurDate, IndexCode, SubObject, TaxCat };
inline constexpr int kSortTabs = 9;

// The ranges of codes the windows offer, each with its table and lookups.
enum class RangeLookup {
    AssetNo, Type, Category, Branch, Location, CostCenter, IndexCode, SubObject, TaxCat, Vendor, AcqMtd, RepairType,
    Custodian, VendorName
};

// An order, with everything the windows and the reports know of it; an
// order is found by its tab, never by its place in the table.
struct SortOrder {
    SortTab tab;
    std::string_view caption;                     // the tab's caption: "Asset No"
    db::KeyId<dict::fields::AssetTable> key;      // the Asset key walked
    db::FieldId<dict::fields::AssetTable> field;  // its first component: the range
    std::string_view fieldLabel;                  // the same by its label ("ASS:AssetNo")
    // The range globals; null for the purchase date, whose range is
    // StartDate, EndDate and whose heading shows VarStartDate, VarEndDate.
    std::string SelectionGlobals::*from = nullptr;
    std::string SelectionGlobals::*to = nullptr;
    std::string_view fromName, toName;  // as the headings name them
    int width = 0;                      // characters of the range values
    RangeLookup lookup = RangeLookup::AssetNo;  // the range's table and lookups (a date's: the calendar)
    bool isDate() const { return from == nullptr; }
};
// The nine orders of the windows with the purchase date.
const std::vector<SortOrder>& sortOrders();
// Any order, the tax category's included, found by its tab.
const SortOrder& sortOrder(SortTab t);

// The order of `tab` in a program's table of orders (rows with a `tab`);
// an order the table lacks is a fault of the program.
template <class Orders, class Tab>
const auto& orderByTab(const Orders& orders, Tab tab) {
    for (const auto& o : orders)
        if (o.tab == tab) return o;
    throw std::logic_error("no order for this tab");
}

// The print buttons' choice: "Y" prints in the original currencies, "A" is
// every asset group.
inline bool originalCurrencyChosen(std::string_view oc) { return !oc.empty() && oc.front() == 'Y'; }
inline bool allGroupsChosen(std::string_view assetGrp) { return !assetGrp.empty() && assetGrp.front() == 'A'; }

}  // namespace qm::common
