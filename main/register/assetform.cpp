/*
 * Fills the blank fields of an asset record from its other fields and from related tables, and
 * checks codes, rates and compulsory entries. Code lookups work through the record buffer of each
 * table's file manager: a fetch or a browse leaves the found record there, and the category and
 * tax-category settings are then copied from it into the asset. A table of code fields drives
 * these lookups, so the accept, completed, cancelled and description steps share one set of rows.
 * On save the defaults run in a fixed order, because later ones read what earlier ones filled in.
 */
#include "qm/fixedstring.h"
#include "qm/reg/assetform.h"

#include <array>

#include "qm/datetime.h"
#include "qm/frame/periods.h"
#include "qm/fw/threadtables.h"
#include "qm/reg/messages.h"
#include "tables.h"
#include "qm/dict/fields.h"

namespace qm::reg {

using namespace qm::dict::fields;

namespace {

// Dates are held as day numbers, and 0 stands for no date.
bool isBlankDate(const db::Record& r, int field) { return r.num(field) == 0; }
bool isZero(const db::Record& r, int field) { return r.dec(field).isZero(); }

void copyText(db::Record& to, int toField, const db::Record& from, int fromField) {
    to.setText(toField, from.text(fromField));
}
void copyDec(db::Record& to, int toField, const db::Record& from, int fromField) {
    to.setDec(toField, from.dec(fromField));
}

// A plain message box of the form's own checks: no title, one OK button.
fw::Refusal refusal(std::string_view text) { return fw::Refusal{.title = "", .text = std::string(text)}; }

// Reads a code table's record by its code into the table's buffer.
db::Status fetchCode(const CodeField& f, std::string_view code) {
    // The code goes into the table's own buffer first, because the key fetch takes its search
    // value from there. Whatever record the buffer held before is lost.
    fw::FileManager& fm = fw::Access(f.table);
    fm.rec().setText(fm.rec().field(f.codeField), code);
    return fm.TryFetch(f.key.index);
}

// The settings a category or a tax category brings, taken or cleared.
void takeSettings(const CodeField& f, db::Record& asset) {
    // Relies on the buffer still holding the record just fetched or chosen. For tables other than
    // the category and tax category nothing is copied.
    const db::Record& code = fw::Access(f.table).rec();
    if (f.table == CAT::Table) applyCategory(asset, code);
    if (f.table == TAX::Table) applyTaxCategory(asset, code);
}

// An empty description field makes readDescriptions pass the row by. The five account fields share
// the chart table's one buffer, which could hold the description of one account at a time.
constexpr std::array<CodeField, 13> kCodeFields{{
    {ASS::Type, TYP::Table, TYP::CodeKey, TYP::Code, TYP::Description, "ViewType"},
    {ASS::Location, LOC::Table, LOC::CodeKey, LOC::Code, LOC::Desctription, "ViewLocation"},
    {ASS::Category, CAT::Table, CAT::CodeKey, CAT::Code, CAT::Description, "ViewCategory"},
    {ASS::Branch, BRA::Table, BRA::CodeKey, BRA::Code, BRA::Desc, "ViewBranch"},
    {ASS::CostCtr, COS::Table, COS::CodeKey, COS::Code, COS::Description, "ViewCostCentre"},
    {ASS::VendNo, VEN::Table, VEN::VendorNoKey, VEN::VendNo, VEN::Name, "ViewVendor"},
    {ASS::AcqMtd, ACQ::Table, ACQ::CodeKey, ACQ::CODE, ACQ::DESC, "ViewAcquisition"},
    {ASS::TaxCat, TAX::Table, TAX::TaxCodeKey, TAX::Code, {}, "ViewTaxCategory"},
    {ASS::AcctRcpt, CHA::Table, CHA::KeyAcctCode, CHA::AcctCode, {}, "ViewChart"},
    {ASS::AcctCost, CHA::Table, CHA::KeyAcctCode, CHA::AcctCode, {}, "ViewChart"},
    {ASS::ACCTDEPN, CHA::Table, CHA::KeyAcctCode, CHA::AcctCode, {}, "ViewChart"},
    {ASS::AcctAdep, CHA::Table, CHA::KeyAcctCode, CHA::AcctCode, {}, "ViewChart"},
    {ASS::AcctPnl, CHA::Table, CHA::KeyAcctCode, CHA::AcctCode, {}, "ViewChart"},
}};

}  // namespace

// ---- Defaults ----

void defaultAbbrev(db::Record& asset) {
    // Replaces whatever abbreviation is there; applyDefaultsOnSave tests for a blank one before
    // calling.
    const std::string_view desc = asset.text(ASS::Description);
    asset.setText(ASS::ABBREV, cutToWidth(desc, 5));
}

void defaultDepStart(db::Record& asset) {
    if (isBlankDate(asset, ASS::DepStart)) asset[ASS::DepStart] = asset[ASS::PurDate].num();
}

// Takes the depreciation start, so defaultDepStart has to run first. With just a purchase date
// entered, both starts then become that date.
void defaultCAStart(db::Record& asset) {
    if (isBlankDate(asset, ASS::CAStart)) asset[ASS::CAStart] = asset[ASS::DepStart].num();
}

// A rate that is not zero is kept, and the currency table is then not read at all.
Refused defaultExchangeRate(db::Record& asset, std::string_view currency) {
    if (!isZero(asset, ASS::EXRATE)) return {};
    fw::FileManager& fm = fw::Access(FRX::Table);
    fm[FRX::CODE] = currency;
    db::Status st = fm.TryFetch(FRX::CodeKey);
    if (!st) {
        // The rate stays 0 and the user may type it.
        return refusal(st.code == db::Err::NotFound ? msg::noCurrencyRecord(currency)
                                                    : msg::currencyReadFailed(currency, st));
    }
    copyDec(asset, ASS::EXRATE, fm.rec(), FRX::RATE);
    return {};
}

Refused defaultPurPrice(db::Record& asset) {
    if (!isZero(asset, ASS::PurPrice)) return {};
    const int f = ASS::PurPrice;
    const db::FieldDef& def = asset.def().fields[f];
    // For example, an original price of 1000 at a rate of 1.25 gives 1250.00. If either is still
    // zero, the product is zero and the price stays blank.
    const Decimal price = asset[ASS::PurPriceOC].dec() * asset[ASS::EXRATE].dec();
    if (!price.fitsIn(def.size, def.places)) return refusal(msg::kPurPriceTooLarge);
    asset.setDec(f, price.round(2));
    return {};
}

// Zero counts as not entered, so a typed 0 is replaced by the purchase price as well.
void defaultTaxValue(db::Record& asset) {
    if (isZero(asset, ASS::TaxValue)) copyDec(asset, ASS::TaxValue, asset, ASS::PurPrice);
}

void defaultInsValue(db::Record& asset) {
    if (isZero(asset, ASS::InsValue)) copyDec(asset, ASS::InsValue, asset, ASS::PurPrice);
}

// Returns 0, a blank date, when the rate is zero or negative or the end would fall after the last
// date allowed. For example, a rate of 20 gives 36525 / 20 = 1826.25, so the asset expires 1826
// days after its start.
int32_t expiryDate(int32_t depStart, const Decimal& depRate) {
    if (depRate.sign() <= 0) return 0;
    // (100 / rate) x 365.25 computed as one exact quotient, so that no early
    // rounding moves the day count.
    const Decimal days = Decimal::divide(Decimal(36525), depRate, 0);
    static const int32_t kLastDate = dayNumber(kMaxYear, 12, 31);
    // Compared as decimals before the narrowing below: a rate of 0.00001 gives 3,652,500,000 days,
    // more than an int32_t can hold.
    if (days > Decimal(kLastDate - depStart)) return 0;
    return depStart + int32_t(days.scaledTo(0));
}

void defaultExpiryDate(db::Record& asset) {
    if (!isBlankDate(asset, ASS::EXPDATE)) return;
    asset[ASS::EXPDATE] = expiryDate(int32_t(asset[ASS::DepStart].num()), asset[ASS::DepRate].dec());
}

Refused defaultYearEnd(db::Record& asset) {
    if (!isBlankDate(asset, ASS::YearEnd)) return {};
    tbl::Opened opened;
    // The file manager has reported it: refused with nothing more to say.
    if (!opened.open({PER::Table})) return fw::Refusal{};
    fw::FileManager& fm = fw::Access(PER::Table);
    int32_t periodTwelve = 0;
    if (db::Status st = frame::readPeriodTwelve(fm.table(), periodTwelve); !st)
        return fm.refusal(MsgId::FileAccessError, st);
    // With no date for period twelve the year end stays blank, and this is not a refusal.
    if (periodTwelve != 0) asset[ASS::YearEnd] = frame::yearEarlier(periodTwelve);
    return {};
}

// The order matters: the rate feeds the purchase price, the price feeds the tax and insurance
// values, and the depreciation start feeds the capital allowance start and the expiry date. The
// first refusal stops the run and names its field; defaults already set stay in the record.
std::optional<RefusedDefault> applyDefaultsOnSave(db::Record& asset, std::string_view currency) {
    if (asset.text(ASS::ABBREV).find_first_not_of(' ') == std::string_view::npos) defaultAbbrev(asset);
    // A blank currency skips the rate lookup, and the price is then worked out from the rate as it
    // stands.
    if (currency.find_first_not_of(' ') != std::string_view::npos)
        if (Refused r = defaultExchangeRate(asset, currency)) return RefusedDefault{ASS::EXRATE, std::move(*r)};
    if (Refused r = defaultPurPrice(asset)) return RefusedDefault{ASS::PurPrice, std::move(*r)};
    defaultTaxValue(asset);
    defaultInsValue(asset);
    defaultDepStart(asset);
    defaultCAStart(asset);
    defaultExpiryDate(asset);
    if (Refused r = defaultYearEnd(asset)) return RefusedDefault{ASS::YearEnd, std::move(*r)};
    return std::nullopt;
}

namespace {
// The order of the rows decides which blank field is reported first.
constexpr std::array<CompulsoryField, 7> kCompulsory{{
    {ASS::AssetNo, "Asset No"},
    {ASS::ABBREV, "Abbreviation"},
    {ASS::Type, "Type"},
    {ASS::Category, "Category"},
    {ASS::AcqMtd, "Acquisition"},
    {ASS::PurDate, "Purchase Date"},
    {ASS::Quantity, "Quantity"},
}};
}  // namespace

std::span<const CompulsoryField> compulsoryFields() { return kCompulsory; }

const CompulsoryField* firstBlankCompulsory(const db::Record& asset) {
    for (const CompulsoryField& c : kCompulsory) {
        const int f = asset.field(c.field);
        // Text is blank when empty or all spaces. Other fields are blank at zero, so a quantity of
        // 0 or a date of 0 counts as missing.
        const bool blank = asset.def().fields[size_t(f)].isText()
                               ? asset.text(f).find_first_not_of(' ') == std::string_view::npos
                               : asset.dec(f).isZero();
        if (blank) return &c;
    }
    return nullptr;
}

// ---- Category and tax-category settings ----

void applyCategory(db::Record& asset, const db::Record& cat) {
    // Copies blank and zero settings too, so values typed earlier in these seven fields are
    // overwritten. clearCategory resets the same seven, and the two lists must stay in step.
    copyDec(asset, ASS::DepRate, cat, CAT::DepRate);
    copyText(asset, ASS::AcctRcpt, cat, CAT::AcctRcpt);
    copyText(asset, ASS::ACCTDEPN, cat, CAT::AcctDepn);
    copyText(asset, ASS::AcctAdep, cat, CAT::AcctADep);
    copyText(asset, ASS::AcctCost, cat, CAT::AcctCost);
    copyText(asset, ASS::AcctPnl, cat, CAT::AcctPnl);
    copyText(asset, ASS::DepMtd, cat, CAT::DepnMtd);
}

void clearCategory(db::Record& asset) {
    asset[ASS::DepRate] = Decimal();
    for (auto f : {ASS::AcctRcpt, ASS::ACCTDEPN, ASS::AcctAdep, ASS::AcctCost, ASS::AcctPnl, ASS::DepMtd})
        asset[f] = "";
}

void applyTaxCategory(db::Record& asset, const db::Record& tax) {
    copyDec(asset, ASS::InitRate, tax, TAX::InitRate);
    copyDec(asset, ASS::CARate, tax, TAX::AARate);
    copyText(asset, ASS::CAMtd, tax, TAX::CAMTD);
}

// Undoes applyTaxCategory, so a field added there needs clearing here.
void clearTaxCategory(db::Record& asset) {
    asset[ASS::InitRate] = Decimal();
    asset[ASS::CARate] = Decimal();
    asset[ASS::CAMtd] = "";
}

// ---- Code lookups ----

std::span<const CodeField> codeFields() { return kCodeFields; }

// Gives null for an asset field that has no code table.
const CodeField* codeField(db::FieldId<dict::fields::AssetTable> assetField) {
    for (const CodeField& f : kCodeFields)
        if (f.assetField == assetField) return &f;
    return nullptr;
}

CodeCheck acceptCode(const CodeField& f, db::Record& asset) {
    if (asset.text(asset.field(f.assetField)).empty()) return CodeCheck::Blank;
    // A failed fetch leaves the asset's settings as they were; clearing them is left to
    // lookupCancelled. On success the fetch fills the buffer that takeSettings reads next.
    if (!fw::Access(f.table).FetchCode(f.key, asset[f.assetField])) return CodeCheck::NotFound;
    takeSettings(f, asset);
    return CodeCheck::Found;
}

void lookupCompleted(const CodeField& f, db::Record& asset) {
    // The chosen record must still be in the table's buffer when this is called, since both the
    // code and the settings come from there.
    const db::Record& code = fw::Access(f.table).rec();
    copyText(asset, asset.field(f.assetField), code, code.field(f.codeField));
    takeSettings(f, asset);
}

void lookupCancelled(const CodeField& f, db::Record& asset, bool fromTypedCode) {
    // When the lookup did not start from a typed code, the asset keeps its settings. Otherwise the
    // typed code has no record behind it, so settings left from an earlier category would not
    // belong to it. The code itself is not cleared here.
    if (!fromTypedCode) return;
    if (f.table == CAT::Table) clearCategory(asset);
    if (f.table == TAX::Table) clearTaxCategory(asset);
}

void readDescriptions(const db::Record& asset) {
    for (const CodeField& f : kCodeFields) {
        if (f.descField.empty()) continue;
        // Clearing after a failed fetch keeps the description of a previously shown asset from
        // staying in the buffer.
        if (!fetchCode(f, asset.text(asset.field(f.assetField)))) fw::Access(f.table).rec().clear();
    }
    fw::FileManager& dis = fw::Access(DIS::Table);
    fw::FileManager& dpt = fw::Access(DPT::Table);
    // The disposal is reached in two steps: the asset number finds the disposal record, whose code
    // then finds the description. Without a disposal record both buffers are cleared.
    copyText(dis.rec(), DIS::AssetNo, asset, ASS::AssetNo);
    if (dis.TryFetch(DIS::AssetNoKey)) {
        copyText(dpt.rec(), DPT::CODE, dis.rec(), DIS::DISPOSAL);
        (void)dpt.FetchOrClear(DPT::CodeKey);  // an unknown code shows a blank description
    } else {
        dis.rec().clear();
        dpt.rec().clear();
    }
}

// ---- Rate limits ----

Refused checkRate(RateField field, db::Record& asset) {
    static const Decimal kHundred(100);
    const db::FieldId<AssetTable> name = field == RateField::Depreciation ? ASS::DepRate
                       : field == RateField::Initial    ? ASS::InitRate
                                                        : ASS::CARate;
    const Decimal rate = asset[name].dec();
    // Both ends are allowed: 0 and 100 pass, while 100.01 is reset to zero and refused as too
    // high.
    if (rate.sign() >= 0 && rate <= kHundred) return {};
    // Noted before the rate is zeroed, because the choice of message below depends on it.
    const bool negative = rate.isNegative();
    asset[name] = Decimal();
    return refusal(field == RateField::Depreciation ? (negative ? msg::kDepRateNegative : msg::kDepRateTooHigh)
                   : field == RateField::Initial    ? (negative ? msg::kInitRateNegative : msg::kInitRateTooHigh)
                                                    : (negative ? msg::kCARateNegative : msg::kCARateTooHigh));
}

// ---- Added values ----

db::Status addValueTotals(std::string_view assetNo, AddValueTotals& totals) {
    // Zeroed at once and set again just before success, so a failed read never hands back a
    // partial sum.
    totals = {};
    tbl::Opened opened;
    if (!opened.open({AVD::Table})) return db::fail(db::Err::NotOpen);
    db::Table& t = fw::Access(AVD::Table).table();
    // The table is shared through its file manager, so its position is saved here and restored
    // before the status is examined, on failure too.
    auto saved = t.save();
    AddValueTotals sum;
    db::Status st = t.setOrder(AVD::AssetNoKey);
    if (st) {
        db::Range r;
        r.equal.push_back(db::Slot{std::string(assetNo), 0});
        t.setRange(r);
    }
    while (st) {
        st = t.next();
        if (st) {
            sum.book += t.rec().dec(AVD::BookVal);
            sum.tax += t.rec().dec(AVD::TaxValue);
        }
    }
    t.restore(*saved);
    // Running off the end of the range is the normal finish, so an asset with no added values
    // succeeds with zero totals. Other failures, including one from setOrder, which skips the
    // loop, are returned.
    if (st.code != db::Err::EndOfFile) return st;
    totals = sum;
    return {};
}

}  // namespace qm::reg
