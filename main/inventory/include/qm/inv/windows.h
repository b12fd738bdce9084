#pragma once
// The physical inventory windows of the main program.
//
//   ImportData              "Select Import Type": Overwrite or Append, then
//                           the field-assignment window on this thread.
//   ImportAssetsA/O         "Assign fields for Import...": asks for a count
//                           file, lets the user assign its fields to the four
//                           count fields (buttons or drag and drop), then
//                           imports it (A appends, O overwrites).
//   EnterPicture            "Enter Picture...": a field's display picture.
//   ProcessPhyInvRecs       "Processing Physical Inventory Records": the
//                           count-versus-register check.
//   BrowsePhysicalInventory "Browse Physical Inventory Sheet": the count
//                           table, edited in place.
//   PrnPhysicalInventory    "Print Physical Inventory Worksheet".
//   PrnDiscrepancyReport    "Print Discrepancy Report".
// registerInventoryWindows() makes them and the reports known to the frame.
#include <string>

namespace qm::inv {

void ImportData();
void ImportAssetsA();
void ImportAssetsO();
// The new picture; blank when the user cancelled.
std::string EnterPicture(const std::string& picture);
void ProcessPhyInvRecs();
void BrowsePhysicalInventory();
void PrnPhysicalInventory();
void PrnDiscrepancyReport();

void registerInventoryWindows();

// The display picture of the company's date format; mm/dd/yyyy when the
// company record has none.
std::string companyDatePicture();

inline constexpr const char* kImportFilter = "Import Files|*.CSV|All Files|*.*";

}  // namespace qm::inv
