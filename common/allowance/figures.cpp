/*
 * Turns one asset's stored amounts into the columns of a schedule line. Each amount is converted
 * and rounded first, and the remaining columns are sums and differences of those rounded values,
 * so the printed line adds up. Comparisons with the first day of the financial year decide whether
 * an amount counts as brought forward, as this year's, or not at all.
 */
#include "qm/ca/figures.h"

#include "qm/common/currency.h"
#include "qm/common/reportsupport.h"
#include "qm/datetime.h"
#include "qm/dict/fields.h"

namespace qm::ca {

using namespace qm::dict::fields;

namespace {

// Also true for an empty string, so an empty sub-company name falls back to the company name.
bool isBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// One stored amount in the schedule's currency, rounded to 0.01 on its own.
Decimal converted(const Decimal& amount, const ScheduleSelection& sel, const Decimal& exRate, Conversion c) {
    return common::dividedByRate(amount, c == Conversion::ChosenCurrency ? sel.forexRate : exRate);
}

}  // namespace

std::string companyDate(int32_t day, std::string_view formatCode) {
    return formatDate(day, dateFormatFromCode(formatCode).value_or(DateFormat::DdMmYy));
}

int monthsLeft(int32_t asAt, int32_t expiry) {
    if (expiry <= asAt) return 0;
    const Ymd e = toYmd(expiry), c = toYmd(asAt);
    // From 31 December 2023 to 1 January 2024 this gives 12 * 1 + (1 - 12) = 1.
    return 12 * (e.year - c.year) + (e.month - c.month);
}

ScheduleFigures scheduleFigures(const db::Record& a, const db::Record* totals, const db::Record& com,
                                const ScheduleSelection& sel, const ScheduleOptions& opt) {
    ScheduleFigures f;
    const std::string_view fmt = com.text(COM::DateFormat);
    f.purDate = companyDate(int32_t(a.num(ASS::PurDate)), fmt);
    f.todayDate = companyDate(sel.today, fmt);
    // A sub-company name that is not all blanks is shown, leading blanks and all.
    f.coName = std::string(isBlank(com.text(COM::SubCo)) ? com.text(COM::Name) : com.text(COM::SubCo));
    f.closingDate = companyDate(sel.closingDate, fmt);
    const auto expiry = int32_t(a.num(ASS::EXPDATE));
    if (opt.expiryDate) f.expiryDate = companyDate(expiry, fmt);
    if (opt.months) f.totMonths = monthsLeft(sel.closingDate, expiry);

    const Decimal exRate = a.dec(ASS::EXRATE);
    auto conv = [&](const Decimal& v) { return converted(v, sel, exRate, opt.conversion); };
    const Decimal t = conv(a.dec(ASS::TaxValue));
    const Decimal i = conv(totals ? totals->dec(ACA::YTDIA) : Decimal());
    const Decimal y = conv(a.dec(ASS::CAYtd));
    const Decimal p = conv(a.dec(ASS::CAPrior));
    const Decimal add = conv(a.dec(ASS::ADDTAXVALUE));

    auto before = [&](int64_t day) { return day < sel.fyStart; };
    const bool boughtBefore = before(a.num(ASS::PurDate));
    // A date of 0 also falls before a positive fyStart, which keeps both disposal columns at zero.
    const bool disposedBefore = before(a.num(ASS::DispDate));
    const bool caBefore = before(a.num(ASS::CAStart));
    const bool open = a.text(ASS::Status) == "O";

    // With t 1000 and add 200, an earlier purchase shows 800 brought forward and 200 added; a
    // purchase this year shows 0 and 1000.
    f.costBF = boughtBefore ? t - add : Decimal();
    f.costAdd = boughtBefore ? add : t;
    f.costMinus = disposedBefore ? Decimal() : t;
    f.costCF = f.costBF + f.costAdd - f.costMinus;
    f.caBF = caBefore ? p : Decimal();
    f.currentIA = caBefore ? Decimal() : i;
    // The year-to-date amount includes any initial allowance, so y 500 with 200 initial leaves 300
    // annual.
    f.currentAA = open ? y - f.currentIA : Decimal();
    f.ytdCA = open ? y : Decimal();
    f.dispCA = disposedBefore ? Decimal() : p + y;
    // Takes y, not ytdCA, which is zero once the asset is not open: p 300 and y 50 disposed this
    // year give 300 + 50 - 350 = 0.
    f.caCF = f.caBF + y - f.dispCA;
    f.wdv = f.costCF - f.caCF;
    return f;
}

}  // namespace qm::ca
