#include "qm/frame/periods.h"

#include "qm/datetime.h"
#include "qm/dict/fields.h"

namespace qm::frame {

using namespace qm::dict::fields;

db::Status readPeriodTwelve(db::Table& period, int32_t& monthEnd) {
    monthEnd = 0;
    const auto saved = period.save();
    int32_t found = 0;
    db::Status st = period.setPhysical();
    while (st) {
        st = period.next();
        if (st && period.rec().num(PER::PERIOD) == 12) found = int32_t(period.rec().num(PER::MONTH));
    }
    period.restore(*saved);
    if (st.code != db::Err::EndOfFile) return st;
    monthEnd = found;
    return {};
}

int32_t yearEarlier(int32_t date) {
    const Ymd d = toYmd(date);
    return dayNumber(d.year - 1, d.month, d.day);
}

}  // namespace qm::frame
