/*
 * Holds the browse definitions as constant data and turns one into a view's order and range. A
 * caller takes a definition from one of the two spans or by procedure name, then passes it to
 * applyTo() with the view and the record that supplies the limiting code. The view gets a field of
 * that record rather than a copied code, so the record has to outlive the view's use of it.
 */
#include "qm/reg/inquiry.h"

#include <array>
#include "qm/dict/fields.h"

namespace qm::reg {

using namespace qm::dict::fields;

namespace {

constexpr std::string_view kByLocationHelp = "~ViewAssetsByLocation";

constexpr std::array<InquiryBrowse, 6> kAssetInquiries{{
    {"InqAssetNo", "Browse Asset Records By Asset No", "~ViewAssetsByAssetNo(General)", ASS::AssetNoKey, {}, "", {},
     {}, {}, "", ASS::AssetNo, true},
    {"InqAssetName", "Browse Asset Records By Asset Description", "~ViewAssetsByAssetNo(General)", ASS::AssetNameKey,
     {}, "", {}, {}, {}, "", ASS::ABBREV, true},
    {"InqAssetCat", "Browse Asset Records By Category", kByLocationHelp, ASS::CategoryKey, ASS::Category, CAT::Table,
     CAT::Code, CAT::CodeKey, CAT::Description, "ViewCategory", ASS::AssetNo, false},
    {"InqAssetLoc", "Browse Asset Records By Location", kByLocationHelp, ASS::LocationKey, ASS::Location, LOC::Table,
     LOC::Code, LOC::CodeKey, LOC::Desctription, "ViewLocation", ASS::AssetNo, false},
    {"InqAssetCost", "Browse Asset Records By Cost Center", kByLocationHelp, ASS::CostCentreKey, ASS::CostCtr,
     COS::Table, COS::Code, COS::CodeKey, COS::Description, "ViewCostCentre", ASS::AssetNo, false},
    // Within a branch the list runs by location, then asset number.
    {"InqAssetBra", "Browse Asset Records By Branch", kByLocationHelp, ASS::BranchKey, ASS::Branch, BRA::Table,
     BRA::Code, BRA::CodeKey, BRA::Desc, "ViewBranch", ASS::Location, false},
}};

constexpr std::array<InquiryBrowse, 2> kDepreciationInquiries{{
    {"InqDepAssetNo", "Browse Asset Records By Asset No", "~ViewByAssetNo(Depreciation)", ASS::AssetNoKey, {}, "", {},
     {}, {}, "", ASS::AssetNo, true},
    {"InqDepName", "Browse Asset Records By Asset Description", "~AssetName", ASS::AssetNameKey, {}, "", {}, {}, {},
     "", ASS::ABBREV, true},
}};

}  // namespace

std::span<const InquiryBrowse> assetInquiryBrowses() { return kAssetInquiries; }
std::span<const InquiryBrowse> depreciationInquiryBrowses() { return kDepreciationInquiries; }

// Compares the name exactly, letter case included, over both arrays. The result points into
// constant data, so it stays valid and is not to be freed.
const InquiryBrowse* inquiryBrowse(std::string_view procedure) {
    for (const auto& b : kAssetInquiries)
        if (b.procedure == procedure) return &b;
    for (const auto& b : kDepreciationInquiries)
        if (b.procedure == procedure) return &b;
    return nullptr;
}

// rangeField only decides whether there is a range; the limiting value comes from codeField in
// codeRecord. Clearing the range otherwise keeps a reused view from staying limited to an earlier
// code.
void applyTo(fw::View& view, const InquiryBrowse& b, const db::Record& codeRecord) {
    view.setOrder(fw::ViewOrder::byKey(b.orderKey));
    if (b.ranged())
        view.setRange(fw::ViewRange({fw::RangeValue::field(codeRecord, b.codeField)}));
    else
        view.clearRange();
}

// The limiting value is the asset's own ASS::AssetNo; the list supplies the key.
void applyTo(fw::View& view, const AssetRecordList& list, const db::Record& asset) {
    view.setOrder(fw::ViewOrder::byKey(list.key));
    view.setRange(fw::ViewRange({fw::RangeValue::field(asset, ASS::AssetNo)}));
}

}  // namespace qm::reg
