#pragma once
// The security, company and logon-history windows of the main program.
//
// Each procedure runs on the calling cooperative thread of the window
// runtime and takes its request from the thread's WindowRequest, leaving its
// outcome in WindowResponse. The thread's table objects must have been set
// up (the program's thread-start hook does that).

namespace qm::frame {

// Registers every window procedure of this library by its procedure name in
// procedures(), so that the frame's commands can start them.
void registerFrameWindows();

// ---- access levels ----
void ViewLevel();     // "Browse Password Level Codes": every level but the master level
void ViewLevel1();    // "Browse Password Level Attributes": the master level alone
void ViewLevel2();    // the level-code lookup of the account form (select)
void UpdLevelCode();  // the level form with its check boxes

// ---- user accounts ----
void ViewOtherPasswords();  // "Browse Other Passwords": maintenance, master accounts hidden
void ViewPassword();        // the user-ID lookup of the logon-history reports (select)
void UpdPassword();         // "Update Password"

// ---- master password ----
void ChangeMasterPassword();

// ---- company ----
void BrowseCompany();     // "Edit Company/Set Preference...."
void UpdateCompany();     // the company form (change only)
void SelectWallpaper();   // frame wallpapers (select)
void SelectBackground();  // wallpapers of forms, browses and windows (select)

// ---- logon history ----
void ViewActive();        // "Browse Active Users"
void ViewHistoryLogon();  // "Browse User Logon History"
void PurgeHistAct();      // "Purge User Logon History"
void PrnHistoryLogon();   // "Print User Logon History"

}  // namespace qm::frame
