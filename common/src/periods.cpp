#include "qm/common/periods.h"

#include <array>
#include <string>

#include "qm/datetime.h"
#include "qm/dict/fields.h"
#include "qm/fw/openedtables.h"
#include "qm/fw/threadtables.h"
#include "qm/fw/view.h"

namespace qm::common {

using namespace qm::dict::fields;

namespace {

// Month end and status of periods 1 to 12 (index 0 unused); a period the
// table does not hold counts as closed with no month end.
struct Calendar {
    std::array<int32_t, 13> monthEnd{};
    std::array<bool, 13> open{};
};

Calendar readCalendar() {
    Calendar c;
    fw::OpenedTables opened;
    if (!opened.open({PER::Table})) return c;
    db::Table& per = fw::Access(PER::Table).table();
    fw::View v(per);
    v.setOrder(fw::ViewOrder::byKey(PER::PeriodKey));
    if (!v.top()) return c;
    while (v.next()) {
        const int64_t p = per.rec().num(PER::PERIOD);
        if (p < 1 || p > 12) continue;
        c.monthEnd[p] = int32_t(per.rec().num(PER::MONTH));
        std::string_view st = per.rec().text(PER::STATUS);
        c.open[p] = !st.empty() && (st[0] == 'O' || st[0] == 'o');
    }
    return c;
}

// Period 1 open: the year end of the first asset with a depreciable balance
// at a rate other than zero, or of the last asset read.
int32_t yearEndOfAssets() {
    fw::OpenedTables opened;
    if (!opened.open({ASS::Table})) return 0;
    db::Table& ass = fw::Access(ASS::Table).table();
    fw::View v(ass);
    if (!v.top()) return 0;
    int32_t day = 0;
    while (v.next()) {
        const db::Record& r = ass.rec();
        day = int32_t(r.num(ASS::YearEnd));
        const Decimal left = r.dec(ASS::PurPrice) - r.dec(ASS::DepYtd) - r.dec(ASS::DepPrior) - r.dec(ASS::ScrapVal);
        if (left.sign() > 0 && !r.dec(ASS::DepRate).isZero()) break;
    }
    return day;
}

}  // namespace

int32_t asAtDate() {
    const Calendar c = readCalendar();
    if (c.open[1]) return yearEndOfAssets();
    for (int p = 2; p <= 12; ++p)
        if (c.open[p]) return c.monthEnd[p - 1];
    return c.monthEnd[12];
}

int32_t yearStartBefore(int32_t period12MonthEnd) {
    if (period12MonthEnd <= 0) return 0;
    const Ymd next = toYmd(period12MonthEnd + 1);
    if (next.month == 2 && next.day == 29) return dayNumber(next.year - 1, 3, 1);
    return dayNumber(next.year - 1, next.month, next.day);
}

int32_t financialYearStart() { return yearStartBefore(readCalendar().monthEnd[12]); }

int32_t remainingMonths(int32_t expiry, int32_t asAt) {
    if (expiry <= 0 || asAt <= 0 || expiry <= asAt) return 0;
    const Ymd e = toYmd(expiry), d = toYmd(asAt);
    return (e.year - d.year) * 12 + (e.month - d.month);
}

}  // namespace qm::common
