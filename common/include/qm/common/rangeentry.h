#pragma once
// What a selection window does with its range and currency entries: the
// code table (or asset key) behind each sort order's FROM and TO entries, a
// typed value looked up quietly and, when no record carries it, the lookup
// opened on it; the currency entry the same way over `Forex`.
#include <string>
#include <string_view>

#include "qm/common/sortorders.h"

namespace qm::common {

// The look-up behind a sort order's entries; null for the purchase date.
struct RangeLookup {
    const char* table;  // "Type"
    int field;          // the record field the value goes into: TYP::Code
    int key;            // TYP::CodeKey
    void (*start)();    // the FROM lookup
    void (*end)();      // the TO lookup
};
const RangeLookup* rangeLookup(SortTab tab);

// Opens the FROM (`start`) or TO lookup on the value, in select mode. On a
// pick the record's field replaces the value (true); cancelled, the value
// stays as it was (false).
bool pickRange(SortTab tab, bool start, std::string& value);
// An entry the user left changed: a blank value or one that a record
// carries is accepted as it is; any other opens the lookup. False when the
// user cancelled that lookup (the window then keeps the focus on the entry).
bool acceptRangeEntry(SortTab tab, bool start, std::string& value);

// The currency lookup and entry, over `Forex` by its code, leaving the
// currency found or picked in the record buffer.
bool pickCurrency(std::string& code);
bool acceptCurrencyEntry(std::string& code);
// "Home Currency" or "Non Home Currency", by the currency in the buffer.
std::string currencyStanding();

}  // namespace qm::common
