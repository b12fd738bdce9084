#pragma once
// The data logic of the asset form: the defaults a field gets when the user
// reaches it, the code lookups with the settings a category or a tax category
// brings, the rate limits, the descriptions shown beside the codes and the
// totals of the asset's added values. Functions over the `Asset` record
// buffer; the tables they read are the calling thread's (fw::Access), so a
// lookup browse that leaves its choice in a code table's buffer hands it
// straight to them. The window decides when to call them, and shows what
// refused a default or a rate (a fw::Refusal they return): they show nothing.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "qm/db/record.h"
#include "qm/db/status.h"
#include "qm/decimal.h"
#include "qm/dict/fields.h"
#include "qm/fw/runstate.h"

namespace qm::reg {

// What refused a default or a rate: the message the form shows; nothing when
// it was accepted.
using Refused = std::optional<fw::Refusal>;

// ---- Defaults on reaching a field ----

// Always: the first 5 characters of the description.
void defaultAbbrev(db::Record& asset);
// Blank depreciation start: the purchase date.
void defaultDepStart(db::Record& asset);
// Blank allowance start: the depreciation start.
void defaultCAStart(db::Record& asset);
// Exchange rate 0: the rate of the `Forex` record of `currency` (the home
// currency code). Without such a record (or when it cannot be read) the rate
// stays 0 and the refusal says why.
Refused defaultExchangeRate(db::Record& asset, std::string_view currency);
// Zero home-currency price: the original-currency price at the exchange
// rate, rounded to 0.01. A price too large for the field is refused and
// stays 0.
Refused defaultPurPrice(db::Record& asset);
// Zero tax value / insured value: the home-currency price.
void defaultTaxValue(db::Record& asset);
void defaultInsValue(db::Record& asset);
// Blank expiry date: see expiryDate(); a rate of 0 leaves it blank.
void defaultExpiryDate(db::Record& asset);
// Blank last year end: the date of period 12 in the `Period` table (the last
// such record in file order wins), one year earlier. No period 12 leaves it
// blank; so does a failed read of the table, refused with the file message,
// and a table that cannot be opened, refused with no text (its file manager
// has shown why).
Refused defaultYearEnd(db::Record& asset);

// The defaults above applied when a new record is saved, in the form's
// order of fields, to every field that still meets the condition of its
// default: a clerk who saves a new asset without reaching the tax value or
// the expiry date gets them as if reached. The abbreviation is filled only
// when blank (reaching the field replaces it; saving keeps what the clerk
// typed). The exchange rate is defaulted only when `currency` (the original
// currency) is set, the only case in which the form lets it be entered. The
// first default refused stops them: its field and why; nothing when every
// default was given.
struct RefusedDefault {
    db::FieldId<dict::fields::AssetTable> field;
    fw::Refusal why;
};
std::optional<RefusedDefault> applyDefaultsOnSave(db::Record& asset, std::string_view currency);

// The compulsory fields, in the form's order of fields, with the names the
// form's messages give them.
struct CompulsoryField {
    db::FieldId<dict::fields::AssetTable> field;
    std::string_view name;
};
std::span<const CompulsoryField> compulsoryFields();
// The first compulsory field left blank (text of spaces, a number or date of
// 0); nullptr when every one is filled.
const CompulsoryField* firstBlankCompulsory(const db::Record& asset);

// The depreciation start plus (100 / rate) x 365.25 days, the day count
// rounded to a whole number; 0 (no date) for a rate of 0 or below, and for a
// date past 31/12/2099, the last date a date field can show and take.
int32_t expiryDate(int32_t depStart, const Decimal& depRate);

// ---- Category and tax-category settings ----

// A category chosen: its rate, method and five account codes.
void applyCategory(db::Record& asset, const db::Record& category);
// A lookup started from a typed category code was cancelled: rate 0, method
// and account codes blank.
void clearCategory(db::Record& asset);
// A tax category chosen: its two allowance rates and allowance method.
void applyTaxCategory(db::Record& asset, const db::Record& taxCat);
// A lookup started from a typed tax-category code was cancelled.
void clearTaxCategory(db::Record& asset);

// ---- Code lookups ----

// A code field of the asset with its code table.
struct CodeField {
    db::FieldId<dict::fields::AssetTable> assetField;  // ASS::Category
    std::string_view table;                            // "Category"
    db::AnyKey key;                                    // unique key of the code table
    db::AnyField codeField;                            // the code table's code field
    db::AnyField descField;  // the description shown beside it; empty when none is shown
    std::string_view browse;      // the lookup browse
};
// The form's code fields: type, location, category, branch, cost centre,
// vendor, acquisition method, tax category and the five account codes.
std::span<const CodeField> codeFields();
// The entry of an asset field; nullptr when it is not a code field.
const CodeField* codeField(db::FieldId<dict::fields::AssetTable> assetField);

enum class CodeCheck {
    Blank,     // nothing to look up
    Found,     // the code exists; its settings were taken
    NotFound,  // the lookup browse is to be called (or a read failed)
};
// A code field accepted on its own: a blank code is left alone; otherwise the
// code table is read by its key into its buffer, the field takes the code as
// the table spells it and, for a category or a tax category, its settings are
// taken.
CodeCheck acceptCode(const CodeField& field, db::Record& asset);
// The lookup browse completed: the chosen record is in the code table's
// buffer. The code is copied into the asset, with the settings it brings.
void lookupCompleted(const CodeField& field, db::Record& asset);
// The lookup browse was cancelled. When it was started from a typed code,
// a category or a tax category clears the settings it brings.
void lookupCancelled(const CodeField& field, db::Record& asset, bool fromTypedCode);

// Reads the records whose descriptions the form shows beside the codes into
// their tables' buffers (a missing code clears its buffer), and the disposal
// type of the asset's `Disposal` record into the `DispType` buffer.
void readDescriptions(const db::Record& asset);

// ---- Rate limits ----

enum class RateField { Depreciation, Initial, Annual };
// A rate above 100 or below 0 is refused: the rate becomes 0 and the
// refusal holds the message. (After a refused initial or annual rate the
// focus stays on the field; after a depreciation rate it moves on.)
Refused checkRate(RateField field, db::Record& asset);

// ---- Added values ----

struct AddValueTotals {
    Decimal book, tax;
};
// The sums of the book and tax values of the asset's `Value` records (the
// rows of the form's added-value list). On a failed read the sums are zero
// and the failure is returned.
db::Status addValueTotals(std::string_view assetNo, AddValueTotals& totals);

}  // namespace qm::reg
