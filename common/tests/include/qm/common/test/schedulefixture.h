#pragma once
// What the asset schedule tests share: the codes their small registers are
// filed under, the currencies, the calendar, and the selection of the whole
// register.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "qm/common/schedules.h"
#include "qm/common/sortorders.h"
#include "qm/common/test/reportfixture.h"
#include "qm/datetime.h"
#include "qm/decimal.h"

namespace qm::common::test {

inline void scheduleRecord(const char* label, std::initializer_list<std::pair<const char*, std::string>> fields) {
    Adder(label).add(fields);
}

// Types TY and VE, categories C1 (desks, of type TY) and C2 (described
// `second`, of type `secondType`), branches BR1 and BR2.
inline void addScheduleCodes(const char* second = "Cars", const char* secondType = "VE") {
    scheduleRecord("Type", {{"TYP:Code", "TY"}, {"TYP:Description", "Office Furniture"}});
    scheduleRecord("Type", {{"TYP:Code", "VE"}, {"TYP:Description", "Motor Vehicles"}});
    scheduleRecord("Category", {{"CAT:Code", "C1"}, {"CAT:Description", "Desks"}, {"CAT:Type", "TY"}});
    scheduleRecord("Category", {{"CAT:Code", "C2"}, {"CAT:Description", second}, {"CAT:Type", secondType}});
    scheduleRecord("Branch", {{"BRA:Code", "BR1"}, {"BRA:Desc", "Head Office"}});
    scheduleRecord("Branch", {{"BRA:Code", "BR2"}, {"BRA:Desc", "North"}});
}

// Tax categories T1 (plant) and T2 (described `second`).
inline void addTaxCategories(const char* second = "Industrial Building") {
    scheduleRecord("TaxCat", {{"TAX:Code", "T1"}, {"TAX:Desc", "Plant"}});
    scheduleRecord("TaxCat", {{"TAX:Code", "T2"}, {"TAX:Desc", second}});
}

// Location L1 and cost centre CC1.
inline void addPlaces() {
    scheduleRecord("Location", {{"LOC:Code", "L1"}, {"LOC:Desctription", "Floor One"}});
    scheduleRecord("CostCtr", {{"COS:Code", "CC1"}, {"COS:Description", "Admin"}});
}

// USD at `usdRate` home units and the home currency MYR.
inline void addCurrencies(const char* usdRate) {
    scheduleRecord("Forex", {{"FRX:CODE", "USD"}, {"FRX:DESC", "US Dollar"}, {"FRX:RATE", usdRate}, {"FRX:HOME", "N"}});
    scheduleRecord("Forex", {{"FRX:CODE", "MYR"}, {"FRX:DESC", "Ringgit"}, {"FRX:RATE", "1"}, {"FRX:HOME", "Y"}});
}

// The twelve periods of `year` from January, each at its month end, the
// first `closed` of them closed.
inline void addPeriods(int year, int closed) {
    for (int p = 1; p <= 12; ++p)
        scheduleRecord("Period", {{"PER:PERIOD", std::to_string(p)},
                                   {"PER:MONTH", std::to_string(dayNumber(year, p + 1, 0))},
                                   {"PER:STATUS", p <= closed ? "C" : "O"}});
}

// Every range from the first to the last code, the chosen currency USD at 4,
// the home currency MYR, as at 31 March 2025.
inline void selectWholeRegister(SelectionGlobals& g, const std::vector<ScheduleOrder>& orders) {
    g = SelectionGlobals{};
    for (const ScheduleOrder& o : orders)
        g.*o.sort().from = "A", g.*o.sort().to = std::string(std::size_t(o.sort().width), 'Z');
    g.GloForexCode = "USD";
    g.GloForexRate = Decimal::parse("4");
    g.OrigCurrency = "MYR";
    g.GloClosingDate = dayNumber(2025, 3, 31);
}

}  // namespace qm::common::test
