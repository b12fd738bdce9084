/*
 * Looks up currencies in the FRX table and divides home amounts by a rate. chooseCurrency turns a
 * typed code into the stored code and its nonzero rate, or a refusal text. homeCurrency scans the
 * same table for the row marked as home.
 */
#include "qm/common/currency.h"

#include "qm/dict/fields.h"
#include "qm/fw/openedtables.h"
#include "qm/fw/threadtables.h"
#include "qm/fw/view.h"

namespace qm::common {

using namespace qm::dict::fields;

namespace {

std::string trimmed(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return std::string(s);
}

std::string withCode(std::string_view text, std::string_view code) {
    std::string out(text);
    // Only the first %s is replaced; a text without one comes back unchanged.
    if (auto at = out.find("%s"); at != std::string::npos) out.replace(at, 2, code);
    return out;
}

}  // namespace

Decimal dividedByRate(const Decimal& homeAmount, const Decimal& rate) {
    // A zero rate yields 0.00 instead of a division by zero; 100.00 at rate 4 gives 25.00.
    if (rate.isZero()) return Decimal::fromScaled(0, 2);
    return Decimal::divide(homeAmount, rate, 2);
}

std::optional<ChosenCurrency> chooseCurrency(std::string_view code, std::string* refusal) {
    auto refuse = [&](std::string text) -> std::optional<ChosenCurrency> {
        if (refusal) *refusal = std::move(text);
        return std::nullopt;
    };
    const std::string c = trimmed(code);
    if (c.empty()) return refuse(std::string(kCurrencyBlank));
    fw::OpenedTables opened;
    // A table that fails to open gives the same refusal as an unknown code.
    if (!opened.open({FRX::Table})) return refuse(withCode(kCurrencyUnknown, c));
    fw::FileManager& frx = fw::Access(FRX::Table);
    frx[FRX::CODE] = c;
    if (!frx.TryFetch(FRX::CodeKey)) return refuse(withCode(kCurrencyUnknown, c));
    const Decimal rate = frx.rec().dec(FRX::RATE);
    if (rate.isZero()) return refuse(withCode(kCurrencyNoRate, c));
    return ChosenCurrency{std::string(frx.rec().text(FRX::CODE)), rate};
}

std::optional<std::string> homeCurrency() {
    fw::OpenedTables opened;
    if (!opened.open({FRX::Table})) return std::nullopt;
    fw::FileManager& frx = fw::Access(FRX::Table);
    db::Table& t = frx.table();
    fw::View v(t);
    v.setOrder(fw::ViewOrder::byKey(FRX::CodeKey));
    if (!v.top()) return std::nullopt;
    while (v.next()) {
        // Rows come in code order, so with several marked Y the first code wins.
        if (trimmed(t.rec().text(FRX::HOME)) == "Y") return std::string(t.rec().text(FRX::CODE));
    }
    return std::nullopt;
}

}  // namespace qm::common
