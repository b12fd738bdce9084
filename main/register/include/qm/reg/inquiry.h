#pragma once
// The orders and ranges of the register's read-only browses, as data: the six
// asset inquiry browses, the two browses of the depreciation inquiry, and the
// lists of one asset's records (depreciation, capital allowance, added
// values). applyTo() sets a view up from a definition.
#include <span>
#include <string_view>

#include "qm/db/record.h"
#include "qm/dict/fields.h"
#include "qm/fw/view.h"

namespace qm::reg {

// One inquiry browse of the asset register.
struct InquiryBrowse {
    std::string_view procedure;  // "InqAssetCat"
    std::string_view title;      // window title
    std::string_view helpKey;
    db::KeyId<dict::fields::AssetTable> orderKey;  // the asset list's key
    // Ranged browses: the asset field limited to the code typed or picked,
    // and the code table that holds that code. Empty for the whole register.
    db::AnyField rangeField;     // ASS::Category
    std::string_view codeTable;  // "Category"
    db::AnyField codeField;      // CAT::Code
    db::AnyKey codeKey;          // CAT::CodeKey
    db::AnyField codeDesc;       // CAT::Description
    std::string_view lookup;     // "ViewCategory"
    // The locator: an entry field below the list (whole-register browses)
    // or typing in the list (ranged browses); it ignores letter case.
    db::FieldId<dict::fields::AssetTable> locatorField;
    bool entryLocator = false;

    bool ranged() const { return !rangeField.empty(); }
};

// `InqAssetNo`, `InqAssetName`, `InqAssetCat`, `InqAssetLoc`, `InqAssetCost`,
// `InqAssetBra`.
std::span<const InquiryBrowse> assetInquiryBrowses();
// `InqDepAssetNo`, `InqDepName`.
std::span<const InquiryBrowse> depreciationInquiryBrowses();
// Either family by procedure name; nullptr when unknown.
const InquiryBrowse* inquiryBrowse(std::string_view procedure);

// Sets up the asset list of a browse over the `Asset` table: its order and,
// for a ranged browse, the range on the code in `codeRecord` (the code
// table's buffer, read when each walk starts).
void applyTo(fw::View& view, const InquiryBrowse& browse, const db::Record& codeRecord);

// A list of one asset's records, oldest first.
struct AssetRecordList {
    std::string_view table;
    db::AnyKey key;
    db::AnyField assetField;  // limited to the asset's number
};
inline constexpr AssetRecordList kDepnList{dict::fields::DEP::Table, dict::fields::DEP::AssetNoKey, dict::fields::DEP::AssetNo};
inline constexpr AssetRecordList kCapAllList{dict::fields::CAP::Table, dict::fields::CAP::AssetNoKey, dict::fields::CAP::AssetNo};
inline constexpr AssetRecordList kValueList{dict::fields::AVD::Table, dict::fields::AVD::AssetNoKey, dict::fields::AVD::AssetNo};

// Sets up a view over the list's table for the asset in `asset` (its number
// read when each walk starts).
void applyTo(fw::View& view, const AssetRecordList& list, const db::Record& asset);

}  // namespace qm::reg
