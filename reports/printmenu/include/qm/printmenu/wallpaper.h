#pragma once
// The picture behind the report menu: the company record's print-menu code
// (COM:WALLPRINT) and the three windows that show and change it.
#include <string_view>

namespace qm::printmenu {

// Whether the list of pictures offers a code: the print-menu codes, after
// the form codes ("F..") and before the frame codes ("W..").
bool isPrintMenuCode(std::string_view code);

// "Current Wallpaper": the stored code and its description, and Change.
void ViewPrintWallpaper();
// "Update Print Menu Wallpaper": edits and saves COM:WALLPRINT.
void UpdCompanyPrint();
// "Browse Color Scheme": the print-menu pictures with a preview, to select.
void ViewColorScheme();

void registerWallpaperWindows();

}  // namespace qm::printmenu
