#include "qm/trans/posting.h"

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "qm/datetime.h"
#include "qm/db/table.h"
#include "qm/decimal.h"
#include "qm/dict/fields.h"
#include "qm/fw/openedtables.h"
#include "qm/fw/threadtables.h"

namespace qm::trans {

using namespace qm::dict::fields;

std::string msg::postingFailed(std::string_view table, std::string_view reason) {
    return "The posting could not be written to " + std::string(table) + " (" + std::string(reason) +
           ").  Nothing has been posted. ";
}

std::string msg::noSuchCode(std::string_view prompt, std::string_view what, std::string_view code) {
    return std::string(prompt) + ": no " + std::string(what) + " has the code " + std::string(code) +
           ".  Posting process aborted. ";
}

namespace {

// Thrown inside a posting to stop it: the transaction rolls back.
struct Stop {
    Outcome outcome;
};

[[noreturn]] void refuse(std::string_view message) { throw Stop{{Outcome::Kind::Refused, std::string(message)}}; }

// A failure names the table whose read or write failed; a transaction's
// begin or commit the table whose file stopped it.
void check(const db::Status& st, std::string_view table) {
    if (!st) throw Stop{{Outcome::Kind::Failed, msg::postingFailed(st.tableOr(table), st.text)}};
}

db::Table& table(std::string_view label) { return fw::Access(label).table(); }

// Runs `body` in one transaction over `labels`, the first being the
// transaction record's table. On success the transaction record is stored
// (added, or rewritten when `stored`) in the same commit; on any failure or
// refusal every buffer is put back as it was and nothing is written.
Outcome inTransaction(std::initializer_list<std::string_view> labels, bool stored, int timeoutMs,
                      std::string_view done, const std::function<void()>& body) {
    fw::OpenedTables opened;
    if (!opened.open(labels)) return {Outcome::Kind::Failed, msg::postingFailed(*labels.begin(), "cannot open")};
    std::vector<db::Table*> tables;
    std::vector<std::shared_ptr<db::Table::Saved>> saved;
    for (auto label : labels) {
        tables.push_back(&table(label));
        saved.push_back(tables.back()->save());
    }
    auto putBack = [&] {
        for (std::size_t i = 0; i < tables.size(); ++i) tables[i]->restore(*saved[i]);
    };
    db::Transaction tx;
    if (db::Status st = tx.begin(tables, timeoutMs); !st)
        return {Outcome::Kind::Failed, msg::postingFailed(st.tableOr(*labels.begin()), st.text)};
    const std::string_view recordTable = *labels.begin();
    try {
        body();
        db::Table& own = *tables.front();
        check(stored ? own.put() : own.add(), recordTable);
        check(tx.commit(), recordTable);
    } catch (const Stop& s) {
        (void)tx.rollback();  // the reason already in hand is the one shown
        putBack();
        return s.outcome;
    } catch (const std::exception& e) {  // an amount that does not fit its field
        (void)tx.rollback();
        putBack();
        return {Outcome::Kind::Failed, msg::postingFailed(ASS::Table, e.what())};
    }
    return {Outcome::Kind::Posted, std::string(done)};
}

// Reads the asset with this number into the Asset buffer; false when none.
bool readAsset(std::string_view assetNo) {
    db::Table& a = table(ASS::Table);
    a.rec().clear();
    a.rec()[ASS::AssetNo] = assetNo;
    db::Status st = a.get(ASS::AssetNoKey);
    if (st.code == db::Err::NotFound) {
        a.rec().clear();
        a.rec().memo.clear();
        return false;
    }
    check(st, ASS::Table);
    return true;
}

// Refuses the posting unless a record of the table carries the code that
// the field (named by its prompt) would write into the asset.
template <class Tag>
void requireCode(std::string_view label, db::FieldId<Tag> codeField, db::KeyId<Tag> key, std::string_view code,
                 std::string_view prompt, std::string_view what) {
    db::Table& t = table(label);
    t.rec().clear();
    t.rec()[codeField] = code;
    db::Status st = t.get(key);
    if (st.code == db::Err::NotFound) refuse(msg::noSuchCode(prompt, what, code));
    check(st, label);
}

// The positions of every record of one asset in a table, in the order of
// its asset key (asset number, date), read before any is rewritten so that
// records added meanwhile are not visited.
template <class Tag>
std::vector<int64_t> historyOf(db::Table& t, std::string_view label, db::FieldId<Tag> assetField,
                               db::KeyId<Tag> key, std::string_view assetNo) {
    std::vector<int64_t> out;
    t.rec().clear();
    t.rec()[assetField] = assetNo;
    check(t.set(key), label);
    for (;;) {
        db::Status st = t.next();
        if (st.code == db::Err::EndOfFile) break;
        check(st, label);
        if (t.rec().text(assetField) != assetNo) break;
        out.push_back(t.position());
    }
    return out;
}

// The share of `units` out of `quantity` of an amount, rounded once to cents.
Decimal share(const Decimal& amount, int64_t units, int64_t quantity) {
    return Decimal::divide(amount * Decimal(static_cast<long long>(units)), Decimal(static_cast<long long>(quantity)),
                           2);
}

}  // namespace

int32_t disposalCutOff() {
    fw::OpenedTables opened;
    if (!opened.open({PER::Table})) return 0;
    db::Table& p = table(PER::Table);
    auto saved = p.save();
    p.rec().clear();
    p.rec()[PER::PERIOD] = 12;
    int32_t cutOff = 0;
    if (p.get(PER::PeriodKey)) {
        const Ymd end = toYmd(int32_t(p.rec().num(PER::MONTH)));
        if (p.rec().num(PER::MONTH) != 0) {
            // 29 February of a leap year rolls over to 1 March of the year before.
            cutOff = end.month == 2 && end.day == 29 && !isLeapYear(end.year - 1)
                         ? dayNumber(end.year - 1, 3, 1)
                         : dayNumber(end.year - 1, end.month, end.day);
        }
    }
    p.restore(*saved);
    return cutOff;
}

Outcome postAddValue(bool stored, int timeoutMs) {
    db::Record& v = table(AVD::Table).rec();
    const bool already = v.num(AVD::POSTED) == 1;
    return inTransaction({AVD::Table, ASS::Table}, stored, timeoutMs, msg::kAddValueDone, [&] {
        if (!readAsset(v.text(AVD::AssetNo))) refuse(msg::kNoAsset);
        db::Record& a = table(ASS::Table).rec();
        const Decimal nbv = a.dec(ASS::PurPrice) - a.dec(ASS::DepYtd) - a.dec(ASS::DepPrior);
        if (!a.text(ASS::Disposal).empty() || nbv <= Decimal()) refuse(msg::kAddValueRefused);
        if (already) throw Stop{{Outcome::Kind::Declined, {}}};
        const Decimal book = v.dec(AVD::BookVal), tax = v.dec(AVD::TaxValue);
        // A negative addition lowers the asset's figures, never below zero.
        if ((a.dec(ASS::PurPrice) + book).isNegative() || (a.dec(ASS::TaxValue) + tax).isNegative())
            refuse(msg::kNegativeValue);
        a.setDec(ASS::PurPrice, a.dec(ASS::PurPrice) + book);
        a.setDec(ASS::TaxValue, a.dec(ASS::TaxValue) + tax);
        a.setDec(ASS::ADDBOOKVALUE, a.dec(ASS::ADDBOOKVALUE) + book);
        a.setDec(ASS::ADDTAXVALUE, a.dec(ASS::ADDTAXVALUE) + tax);
        check(table(ASS::Table).put(), ASS::Table);
        v.setNum(AVD::POSTED, 1);
    });
}

Outcome postDisposal(bool stored, int timeoutMs) {
    db::Record& d = table(DIS::Table).rec();
    if (d.text(DIS::AssetNo).empty() || d.num(DIS::Date) == 0 || d.text(DIS::DISPOSAL).empty())
        return {Outcome::Kind::Refused, std::string(msg::kDisposalBlank)};
    if (d.num(DIS::POSTED) == 1) return {Outcome::Kind::Declined, std::string(msg::kAlreadyDisposed)};
    // A date no date field can show would leave a disposal date on the
    // asset that no window or report can show or take again.
    static const int64_t kFirstDate = dayNumber(kMinYear, 1, 1), kLastDate = dayNumber(kMaxYear, 12, 31);
    if (d.num(DIS::Date) < kFirstDate || d.num(DIS::Date) > kLastDate)
        return {Outcome::Kind::Refused, std::string(msg::kDisposalDateOutOfRange)};
    if (d.dec(DIS::Price).isNegative()) return {Outcome::Kind::Refused, std::string(msg::kNegativePrice)};
    const int32_t cutOff = disposalCutOff();
    if (cutOff == 0) return {Outcome::Kind::Refused, std::string(msg::kNoCutOff)};
    return inTransaction({DIS::Table, ASS::Table, CAP::Table, DPT::Table}, stored, timeoutMs, msg::kAddValueDone, [&] {
        requireCode(DPT::Table, DPT::CODE, DPT::CodeKey, d.text(DIS::DISPOSAL), "Disposal Type", "disposal type");
        if (!readAsset(d.text(DIS::AssetNo))) refuse(msg::kNoAsset);
        db::Table& at = table(ASS::Table);
        db::Record& a = at.rec();
        if (!a.text(ASS::Disposal).empty()) throw Stop{{Outcome::Kind::Declined, {}}};
        // The figures stored with the disposal are the asset's as posted.
        d.setDec(DIS::Cost, a.dec(ASS::PurPrice));
        d.setDec(DIS::TaxValue, a.dec(ASS::TaxValue));
        d.setDec(DIS::AccDepn, a.dec(ASS::DepYtd) + a.dec(ASS::DepPrior));
        d.setDec(DIS::AccCA, a.dec(ASS::CAPrior));
        a.setText(ASS::Disposal, d.text(DIS::DISPOSAL));
        a.setNum(ASS::DispDate, d.num(DIS::Date));
        a.setDec(ASS::DispAmt, d.dec(DIS::Price));
        for (auto f : {ASS::IAMTH, ASS::IAYTD, ASS::CAMTH, ASS::CAYtd}) a.setDec(f, Decimal());
        check(at.put(), ASS::Table);
        // This year's allowances are withdrawn; earlier years' stay.
        db::Table& cap = table(CAP::Table);
        for (int64_t pos : historyOf(cap, CAP::Table, CAP::AssetNo, CAP::AssetNoKey, d.text(DIS::AssetNo))) {
            check(cap.reget(pos), CAP::Table);
            if (cap.rec().num(CAP::DATE) <= cutOff) continue;
            cap.rec().setDec(CAP::INITIAL, Decimal());
            cap.rec().setDec(CAP::ANNUAL, Decimal());
            check(cap.put(), CAP::Table);
        }
        d.setNum(DIS::POSTED, 1);
    });
}

Outcome postUnitTransfer(bool stored, int timeoutMs) {
    db::Record& t = table(TRA::Table).rec();
    if (t.num(TRA::Posted) == 1) return {Outcome::Kind::Declined, std::string(msg::kTransferPostedEarlier)};
    const std::string oldNo(t.text(TRA::OldAssetNo)), newNo(t.text(TRA::NewAssetNo));
    const int64_t units = t.num(TRA::Unit);
    return inTransaction({TRA::Table, ASS::Table, DEP::Table, CAP::Table}, stored, timeoutMs, msg::kProcessComplete, [&] {
        db::Table& at = table(ASS::Table);
        db::Record& a = at.rec();
        const bool found = readAsset(oldNo);
        const int64_t quantity = found ? a.num(ASS::Quantity) : 0;
        if (units < 1 || units > quantity) refuse(msg::kUnitsOutOfRange);
        if (newNo.empty()) refuse(msg::kNewAssetBlank);
        if (readAsset(newNo)) throw Stop{{Outcome::Kind::Declined, std::string(msg::kNewAssetNotUnique)}};
        readAsset(oldNo);
        // Every amount goes with its units: besides the cost, values and
        // depreciation and allowance figures, the cost in the original
        // currency, the amount capitalised, the initial allowances and the
        // year's added book and tax values, so that the two assets together
        // carry each amount once. (The exchange rate is a rate, not an
        // amount: both assets keep it.)
        constexpr std::array kSplit = {ASS::PurPrice,    ASS::InsValue,    ASS::ScrapVal, ASS::TaxValue,
                                       ASS::DepMth,      ASS::DepYtd,      ASS::DepPrior, ASS::CAMTH,
                                       ASS::CAYtd,       ASS::CAPrior,     ASS::PurPriceOC, ASS::AMTCAP,
                                       ASS::IAMTH,       ASS::IAYTD,       ASS::ADDBOOKVALUE, ASS::ADDTAXVALUE};
        std::array<Decimal, kSplit.size()> shares;
        for (std::size_t i = 0; i < kSplit.size(); ++i) shares[i] = share(a.dec(kSplit[i]), units, quantity);
        a.setNum(ASS::Quantity, quantity - units);
        for (std::size_t i = 0; i < kSplit.size(); ++i) a.setDec(kSplit[i], a.dec(kSplit[i]) - shares[i]);
        check(at.put(), ASS::Table);
        a.setText(ASS::AssetNo, newNo);
        a.setNum(ASS::Quantity, units);
        for (std::size_t i = 0; i < kSplit.size(); ++i) a.setDec(kSplit[i], shares[i]);
        a.setText(ASS::Disposal, "");
        a.setNum(ASS::DispDate, 0);
        a.setDec(ASS::DispAmt, Decimal());
        check(at.add(), ASS::Table);

        db::Table& dep = table(DEP::Table);
        for (int64_t pos : historyOf(dep, DEP::Table, DEP::AssetNo, DEP::AssetNoKey, oldNo)) {
            check(dep.reget(pos), DEP::Table);
            const Decimal amount = dep.rec().dec(DEP::Amount), part = share(amount, units, quantity);
            dep.rec().setDec(DEP::Amount, amount - part);
            check(dep.put(), DEP::Table);
            dep.rec().setText(DEP::AssetNo, newNo);
            dep.rec().setDec(DEP::Amount, part);
            check(dep.add(), DEP::Table);
        }
        db::Table& cap = table(CAP::Table);
        for (int64_t pos : historyOf(cap, CAP::Table, CAP::AssetNo, CAP::AssetNoKey, oldNo)) {
            check(cap.reget(pos), CAP::Table);
            db::Record& c = cap.rec();
            const Decimal initial = share(c.dec(CAP::INITIAL), units, quantity);
            const Decimal annual = share(c.dec(CAP::ANNUAL), units, quantity);
            c.setDec(CAP::INITIAL, c.dec(CAP::INITIAL) - initial);
            c.setDec(CAP::ANNUAL, c.dec(CAP::ANNUAL) - annual);
            check(cap.put(), CAP::Table);
            c.setText(CAP::AssetNo, newNo);
            c.setDec(CAP::INITIAL, initial);
            c.setDec(CAP::ANNUAL, annual);
            check(cap.add(), CAP::Table);
        }
        t.setNum(TRA::Posted, 1);
    });
}

Outcome postLocationTransfer(bool stored, int timeoutMs) {
    db::Record& t = table(TFL::Table).rec();
    if (t.num(TFL::Posted) == 1) return {Outcome::Kind::Declined, std::string(msg::kProcessComplete)};
    if (t.text(TFL::ToLoc).empty()) return {Outcome::Kind::Refused, std::string(msg::kDestinationBlank)};
    return inTransaction({TFL::Table, ASS::Table, LOC::Table}, stored, timeoutMs, msg::kProcessComplete, [&] {
        requireCode(LOC::Table, LOC::Code, LOC::CodeKey, t.text(TFL::ToLoc), "Transferred To", "location");
        if (!readAsset(t.text(TFL::AssetNo))) refuse(msg::kNoAsset);
        table(ASS::Table).rec().setText(ASS::Location, t.text(TFL::ToLoc));
        check(table(ASS::Table).put(), ASS::Table);
        t.setNum(TFL::Posted, 1);
    });
}

}  // namespace qm::trans
