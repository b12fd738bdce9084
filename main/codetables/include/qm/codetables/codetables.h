#pragma once
// The code tables of the main program: the browse and update-form pairs of
// the eleven lookup tables by which assets are classified (locations, cost
// centres, vendors, asset types, categories, general-ledger accounts,
// branches, tax categories, acquisition methods, disposal types and foreign
// currencies).
//
// Every browse takes its request from the thread's WindowRequest: none (a
// plain browse started from the frame's menu), select (the lookup of another
// form: the list opens on the code the caller left in the table's record
// buffer, and a completed selection leaves the chosen record there, a
// cancelled one the buffer exactly as the caller left it) or view. Add,
// Change and Delete call the browse's update form on the same thread with the
// insert, change or delete request; the form leaves completed or cancelled in
// WindowResponse.
//
// Nine of the browses are guarded by a flag of the logged-on user's level
// record (every table but the acquisition methods and disposal types): with
// the flag off, or without a successful logon, or when the level record
// cannot be read, Add, Change and Delete are hidden, the Insert and Delete
// keys answer with their message, and nothing is added, changed or deleted by
// any other way either.
//
// Each procedure runs on the calling cooperative thread of the window
// runtime; the thread's table objects must have been set up.
#include <functional>
#include <string>
#include <string_view>

namespace qm::codetables {

// Registers every procedure of this library by its procedure name in
// qm::frame::procedures(), so that the frame's commands and other windows
// can start or call them.
void registerCodeTables();

// ---- browses ----
void ViewLocation();      // "Browse Location"
void ViewCostCentre();    // "Browse Cost Center"
void ViewVendor();        // "Browse Vendor"
void ViewType();          // "Browse Asset Type"; its list is a drag source (kDragCode)
void ViewCategory();      // "Browse Asset Category"
void ViewChart();         // "Browse Chart of Accounts"
void ViewBranch();        // "Browse Branch"
void ViewTaxCategory();   // "Browse Tax Category"
void ViewAcquisition();   // "Browse Acquisition" (not guarded)
void ViewDisposalType();  // "Browse Disposal Type" (not guarded)
void ViewForex();         // "Browse Foreign Currencies"

// ---- update forms (called by their browses) ----
void UpdLocation();
void UpdCostCentre();
void UpdVendor();
void UpdType();
void UpdCategory();
void UpdChart();
void UpdBranch();
void UpdTaxCategory();
void UpdAcquisition();
void UpdDisposalType();
void UpdForex();  // at most one currency is marked as the home currency

// Whether the logged-on user's level has a flag on: read from the user's
// level record into the thread's Pwlevel buffer. Off without a successful
// logon and when the record cannot be read. The other guarded browses of the
// program ask it too.
bool levelFlagOn(std::string_view flag);
// The same flag of a given level code, whoever is logged on.
bool levelFlagOf(std::string_view level, std::string_view flag);

// A program without a logon of its own asks who is acting before each add,
// change or delete instead: with a check installed, the guarded browses show
// their actions and call `check(flag)` before the update form; false
// cancels the action (the check tells the user why). An empty check
// restores the logged-on user's guard.
void checkEachUpdate(std::function<bool(std::string_view flag)> check);

// The currency form's Exit (and its close box) in a program that sets it:
// the form closes with the response cancelled and writes nothing, without
// asking to save a changed record. Off (the main program): a changed record
// asks "Save Record" first.
void currencyExitCancels(bool on);

// What the Insert and Delete keys of a guarded browse say without the right.
inline constexpr std::string_view kNoAddRight = "You have no right to perform Add Record function.";
inline constexpr std::string_view kNoDeleteRight = "You have no right to perform Delete Record function.";

// ---- dragging a type code ----

// The drag identifier of the type browse's list. A control that lists it
// among its drop identifiers accepts a type code dragged from the list.
inline constexpr std::string_view kDragCode = "Drag_Code";

// The text the last drag with this identifier carried: for kDragCode the
// type code (4 characters, trailing blanks cut) of the row that was dragged
// out of a type browse; "" before any such drag. The runtime delivers the
// source's Drag event before the target's Drop event, so a target reads it
// when its Drop arrives.
std::string dropText(std::string_view dragId);

}  // namespace qm::codetables
