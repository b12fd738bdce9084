#pragma once
// The windows that show and correct an asset's depreciation and capital
// allowances.
//
// ViewDepn "Browse Depreciation Records" and ViewCapAll "Browse Capital
// Allowance Records": the asset number entry (?ASS:ASSETNO) with its lookup
// button (?CALLLOOKUP), the asset's register figures, and the asset's `Depn`
// or `CapAll` records with their totals. A number that has no asset opens
// the asset picker ViewAssetNo; cancelling it clears MainStartNo and puts the
// focus back on the entry. The asset chosen goes into MainStartNo. From
// there:
//   ?UPDATEREGISTER "Update Register Balance": ViewDepn calls browseFADep on
//       its thread; ViewCapAll sets RegisterAssetNo and starts BrowseFACA on
//       a new thread, without waiting for it;
//   ?EDITFILE "Edit Depreciation File" / "Edit Cap. Allow. File": calls
//       BrowseEditDepn or BrowseEditCA on the window's thread;
// each followed by a refresh of the list and the totals. Whenever ViewDepn
// becomes the active window again it takes MainStartNo as its asset, so it
// follows an asset chosen in another window.
//
// browseFADep "Edit Asset Register - Depreciation" and BrowseFACA "Edit
// Asset Register - Capital Allowance": the one asset of MainStartNo (or of
// RegisterAssetNo as it was when BrowseFACA opened), its three depreciation
// or allowance balances edited in place ("&Change", a double-click or
// Ctrl+Enter); nothing is added or deleted.
//
// BrowseEditDepn "Edit Depreciation" and BrowseEditCA "Edit Capital
// Allowance": the `Depn` or `CapAll` records of MainStartNo, added, changed
// (in place) and deleted (without a question), with the total of the listed
// records. Nothing else is recomputed.
#include <string_view>

namespace qm::dep {

inline constexpr std::string_view kViewDepnTitle = "Browse Depreciation Records";
inline constexpr std::string_view kViewCapAllTitle = "Browse Capital Allowance Records";
inline constexpr std::string_view kAssetPickerTitle = "Browse Records";
inline constexpr std::string_view kDepBalanceTitle = "Edit Asset Register - Depreciation";
inline constexpr std::string_view kCABalanceTitle = "Edit Asset Register - Capital Allowance";
inline constexpr std::string_view kEditDepnTitle = "Edit Depreciation";
inline constexpr std::string_view kEditCATitle = "Edit Capital Allowance";

void ViewDepn();
void ViewCapAll();
// The asset picker, called with the select request: the picked asset is left
// in the calling thread's Asset buffer.
void ViewAssetNo();

void browseFADep();
void BrowseFACA();

void BrowseEditDepn();
void BrowseEditCA();

}  // namespace qm::dep
