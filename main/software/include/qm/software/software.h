#pragma once
// The software organiser: the software kept on the assets of the register
// (title, version, serial, registration and CD-key texts, category, vendor,
// dates, price, operating system, media, remarks).
//
//   * ViewSoftware: the browse "Browse Software" in four orders, from which
//     records are added, changed and deleted through UpdSoftware; called
//     with the select request it also picks a record.
//   * UpdSoftware: the form "Update Software".
//   * SelectAssetComputer: the asset picker of the form (select only).
//   * InqSoftware: the chooser "View Software Records" of the four read-only
//     inquiry browses InqSoftAssetNo, InqSoftCat, InqSoftVendor and
//     InqSoftTitle.
//
// Rights: adding, changing and deleting software records needs the
// software flag (PWL:SOFTWARE) of the logged-on user's level. Without it
// (or without a successful logon, or when the level record cannot be read)
// the browse hides Add, Change and Delete, the Insert and Delete keys answer
// with their message, and no other way (double-click, popup menu, toolbar)
// writes a record, also when the browse is reached from an inquiry browse.
//
// Each procedure runs on the calling cooperative thread of the window
// runtime and takes its request from WindowRequest; the thread's table
// objects must have been set up. The code-table lookups (ViewCategory,
// ViewVendor) are called by name through the main program's procedure
// register; one the program does not have counts as cancelled.
#include <span>
#include <string_view>

#include "qm/dict/fields.h"

namespace qm::software {

// Registers every procedure of this library by name in frame::procedures().
void registerSoftware();

void ViewSoftware();
void UpdSoftware();
void SelectAssetComputer();
void InqSoftware();
void InqSoftAssetNo();
void InqSoftCat();
void InqSoftVendor();
void InqSoftTitle();

// The level flag that allows adding, changing and deleting software records.
inline constexpr std::string_view kSoftwareFlag = "PWL:SOFTWARE";

// One inquiry browse: its order over `Software` and, for the ranged ones,
// the selection field that limits the list to one value.
struct SoftwareInquiry {
    std::string_view procedure;  // "InqSoftCat"
    std::string_view title;
    std::string_view help;
    db::KeyId<dict::fields::SoftwareTable> orderKey;  // SOF::CategoryKey
    // Ranged members: the software field the range fixes, the table and
    // field that hold the selection value, and that table's description
    // shown beside it. Empty for the whole table (title order).
    db::AnyField rangeField;     // SOF::CATEGORY
    std::string_view codeTable;  // "Category"
    db::AnyField codeField;      // CAT::Code
    db::AnyField codeDesc;       // CAT::Description
    bool ranged() const { return !rangeField.empty(); }
};

// The four, in the chooser's order: by asset, category, vendor, title.
std::span<const SoftwareInquiry> softwareInquiries();

}  // namespace qm::software
