#pragma once
// The windows of the asset register.
//
// Each procedure runs on the calling cooperative thread of the window
// runtime, takes its request from the thread's WindowRequest and leaves its
// outcome in WindowResponse. The thread's table objects must have been set
// up (the program's thread-start hook does that). The code-table lookups
// (ViewCategory, ViewTaxCategory, ...) are called by name through the main
// program's procedure register; a lookup the program does not have counts
// as cancelled.
#include <string>
#include <string_view>

namespace qm::reg {

// Registers every procedure of this library by its name in
// frame::procedures(), so that the frame's commands can start them.
void registerRegisterWindows();

// ---- the register ----
void BrowseAssets();     // "Browse Asset Records": add, change, view and delete through UpdAsset
void UpdAsset();         // the asset form "Update Asset"
void SelectAssetDisp();  // the asset picker of the disposal form (select): assets without a disposal code
void SelectAsset();      // the asset picker of the transaction forms (select): every asset

// ---- asset inquiry ----
void InqAsset();  // the chooser "View Asset Records"
void InqAssetNo();
void InqAssetName();
void InqAssetCat();
void InqAssetLoc();
void InqAssetCost();
void InqAssetBra();

// ---- depreciation inquiry ----
void InqDep();  // the chooser "View Depreciation Records"
void InqDepAssetNo();
void InqDepName();

// ---- query by example ----
void QueryBrowse();

// The wallpaper that the by-branch inquiry shows for the company's browse
// wallpaper code ("A1" ... "C5", compared as three characters padded with
// blanks); "" for any other code.
std::string branchWallpaperFile(std::string_view code);

}  // namespace qm::reg
