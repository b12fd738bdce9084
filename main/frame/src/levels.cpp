/*
 * Holds the rules for level codes, for the level and password of an account, and for changing the
 * logged-on user's password from the master password window. Rights are judged from the logon's
 * globals, and refusals are shown here as message boxes, so a caller acts on the returned value
 * alone. Records are reached through the file managers' shared buffers; the lookups that may run
 * while a caller has a record there save and restore it. Typed passwords are wiped once refused or
 * taken into an account, and at the latest when the object holding them goes.
 */
#include "qm/frame/levels.h"

#include <cctype>

#include "opened.h"
#include "qm/db/table.h"
#include "qm/frame/globals.h"
#include "qm/frame/messages.h"
#include "qm/frame/password.h"
#include "qm/dict/fields.h"

namespace qm::frame {

using namespace qm::dict::fields;

namespace {

// Drops spaces only; a tab at the end stays. The result is a view into the caller's text and lives
// no longer than that text.
std::string_view trimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool blank(std::string_view s) { return trimRight(s).empty(); }

// The casts matter: toupper is undefined for a negative char, which a byte above 127 can be.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper((unsigned char)a[i]) != std::toupper((unsigned char)b[i])) return false;
    return true;
}

// The level alone is not enough: the logon puts it into UserLevel before its records are written,
// and sets logonSucceeded only after they are committed.
bool ownLevelIsMaster() {
    const Globals& g = globals();
    return g.logonSucceeded && isMasterLevel(g.UserLevel);
}

}  // namespace

// ---------------------------------------------------------------- levels

bool isMasterLevel(std::string_view code) { return trimRight(code) == kMasterLevel; }

// Besides blank, the code a refused logon leaves in UserLevel is reserved, in upper or lower case,
// so that no real level can be mistaken for it. Trailing spaces do not count.
bool isReservedLevelCode(std::string_view code) {
    return blank(code) || equalsNoCase(trimRight(code), kRefusedLevel);
}

bool checkLevelCode(std::string_view code) {
    if (!isReservedLevelCode(code)) return true;
    showMessage("", msg::kReservedCode);
    return false;
}

// The trailing spaces of some names are part of them: levelFormBoxes repeats the names letter for
// letter, so a change here must be made there too.
const std::vector<std::string_view>& levelFormTabs() {
    static const std::vector<std::string_view> tabs = {"File ",      "Assets",  "Inquiry", "Periodic Processing",
                                                       "Utilities ", "Report ", "Toolbar"};
    return tabs;
}

// Rows stand in the tab order of levelFormTabs, and within a tab their number never falls. A last
// text that is not empty stands on the first row of its number, as "Year End" does on the first
// row numbered 2 of Periodic Processing. The list is built on the first call and stays valid until
// the program ends.
const std::vector<LevelBox>& levelFormBoxes() {
    static const std::vector<LevelBox> boxes = {
        {PWL::EDITTYPE, " Edit Type", "File ", 1, "Edit Tables"},
        {PWL::EDITCATEGORY, " Edit Category", "File ", 1, {}},
        {PWL::EDITBRANCH, " Edit Branch", "File ", 1, {}},
        {PWL::EDITLOCATION, " Edit Location", "File ", 1, {}},
        {PWL::EDITCOSTCENTRE, " Edit Cost Center", "File ", 1, {}},
        {PWL::EDITVENDOR, " Edit Vendor", "File ", 1, {}},
        {PWL::EDITMONTHENDDATE, " Edit Month End Date", "File ", 1, {}},
        {PWL::EDITCHARTOFACCOUNTS, " Edit Chart Of Accounts", "File ", 1, {}},
        {PWL::EDITTAXCATEGORY, " Edit Tax Category", "File ", 1, {}},
        {PWL::EDITFOREIGNCURRENCY, " Edit Foreign Currency", "File ", 1, {}},
        {PWL::FILEIMPORT, " File Import", "File ", 2, {}},
        {PWL::FILEEXPORT, " File Export", "File ", 2, {}},
        {PWL::GLOBALUPDATE, " Global Update", "File ", 3, {}},
        {PWL::EDITCOMPANY, " Edit Co. / Set Preference ...", "File ", 3, {}},
        {PWL::ASSETUPDATE, " Asset Update", "Assets", 1, {}},
        {PWL::ASSETTRANSFER, " Asset Transfer", "Assets", 1, {}},
        {PWL::ASSETADDVALUE, " Asset Add Value", "Assets", 1, {}},
        {PWL::ASSETDISPOSAL, " Asset Disposal", "Assets", 1, {}},
        {PWL::EQUIPMENTASSIGNMENT, " Equipment Assignment", "Assets", 1, {}},
        {PWL::MAINTENANCECONTRACT, " Maintenance Contract", "Assets", 1, {}},
        {PWL::REPAIRANDMAINTENANCE, " Repair And Maintenance", "Assets", 1, {}},
        {PWL::EDITDEPRECIATION, " Edit Depreciation", "Assets", 2, {}},
        {PWL::EDITCAPITALALLOWANCE, " Edit Capital Allowance", "Assets", 2, {}},
        {PWL::SOFTWARE, " Software Organizer", "Assets", 2, {}},
        {PWL::CAPEXBUDGET, " Capital Expenditure Budget", "Assets", 2, {}},
        {PWL::DEPNPROJECTION, " Depreciation Projection", "Assets", 2, {}},
        {PWL::PHYSICALINVENTORY, " Physical Inventory", "Assets", 2, {}},
        {PWL::ASSETINQUIRY, " Asset Inquiry", "Inquiry", 1, {}},
        {PWL::DEPRECIATIONINQUIRY, " Depreciation/Capital Allowance Inquiry", "Inquiry", 1, {}},
        {PWL::QUERYBYEXAMPLE, " Query By Example", "Inquiry", 1, {}},
        {PWL::SOFTWAREINQUIRY, " Software Inquiry", "Inquiry", 1, {}},
        {PWL::MONTHENDPROCESSING, "Month End Processing", "Periodic Processing", 1, "Month End"},
        {PWL::MONTHENDPOSTINGJOURNAL, "Month End Posting Journal", "Periodic Processing", 1, {}},
        {PWL::MONTHENDEXPORTPOSTINGJOURNAL, "Month End Export Posting Journal", "Periodic Processing", 1, {}},
        {PWL::MONTHENDDEPRECIATIONREPORT, "Month End Depreciation Report", "Periodic Processing", 1, {}},
        {PWL::MONTHENDDISPOSALPOSTINGJOURNAL, "Month End Disposal Posting Journal", "Periodic Processing", 1, {}},
        {PWL::YEARENDASSETDISPOSALREPORT, "Year End Asset Disposal Report", "Periodic Processing", 2, "Year End"},
        {PWL::YEARENDPURGEDISPOSEDASSETS, "Year End Purge Disposed Assets", "Periodic Processing", 2, {}},
        {PWL::YEARENDPROCESSING, "Year End Processing", "Periodic Processing", 2, {}},
        {PWL::DATAREPAIR, " Data Repair", "Utilities ", 1, "General Utilities"},
        {PWL::INTEGRITYCHECK, " Integrity Check", "Utilities ", 1, {}},
        {PWL::DATABASESCANNER, " Database Scanner", "Utilities ", 1, {}},
        {PWL::DOSPROMPT, " Dos Prompt", "Utilities ", 1, {}},
        {PWL::SETLEVELATTRIBUTE, " Set Level Attribute", "Utilities ", 2, "Password Maintenance"},
        {PWL::CHANGEMASTERPASSWORD, " Change Master Password", "Utilities ", 2, {}},
        {PWL::CHANGEPASSWORDS, " Change Passwords", "Utilities ", 2, {}},
        {PWL::VIEWACTIVEUSERS, " View Active Users", "Utilities ", 2, {}},
        {PWL::VIEWUSERLOGONHISTORY, " View User Logon History", "Utilities ", 2, {}},
        {PWL::PURGEUSERLOGONHISTORY, " Purge User Logon History", "Utilities ", 2, {}},
        {PWL::STANDARDREPORTS, " Standard Reports", "Report ", 1, {}},
        {PWL::PRINTTOEXCEL, " Print Reports To Excel", "Report ", 1, {}},
        {PWL::REPORTGENERATOR, " Report Generator", "Report ", 1, {}},
        {PWL::ICONADDASSET, "Add Asset", "Toolbar", 1, {}},
        {PWL::ICONADDVALUE, "Add Value", "Toolbar", 1, {}},
        {PWL::ICONADDTRANSFER, "Add Transfer", "Toolbar", 1, {}},
        {PWL::ICONADDTRANSFERBYLOCATION, "Add Tfr By Location", "Toolbar", 1, {}},
        {PWL::ICONADDDISPOSAL, "Add Disposal", "Toolbar", 1, {}},
        {PWL::ICONADDMAINTCONTRACT, "Add Maint. Contract", "Toolbar", 1, {}},
        {PWL::ICONADDREPAIR, "Add Repair", "Toolbar", 2, {}},
        {PWL::ICONADDSOFTWARE, "Add Software", "Toolbar", 2, {}},
        {PWL::ICONASSETQUERY, "Query By Example", "Toolbar", 2, {}},
        {PWL::ICONVIEWVENDOR, "View Vendors", "Toolbar", 2, {}},
        {PWL::ICONPRNSTANDARDREPORTS, "Print Standard Reports", "Toolbar", 2, {}},
        {PWL::ICONPRNASSETTAG, "Print Asset Tag", "Toolbar", 2, {}},
        {PWL::ICONREPORTGENERATOR, "Report Generator", "Toolbar", 3, {}},
        {PWL::ICONREPORTTOEXCEL, "Print Report To Excel", "Toolbar", 3, {}},
        {PWL::ICONDOS, "Exit To DOS", "Toolbar", 3, {}},
        {PWL::ICONREPAIRDATA, "Repair Damaged Data", "Toolbar", 3, {}},
        {PWL::ICONDATAINTEGRITY, "Data Integrity Check", "Toolbar", 3, {}},
        {PWL::ICONPASSWORD, "Password Maintenance", "Toolbar", 3, {}},
    };
    return boxes;
}

// ---------------------------------------------------------------- accounts

AccountLevel checkAccountLevel(std::string_view code, bool required, std::string* stored) {
    // A blank code ends here only where the entry is optional; a required one goes on to the
    // lookup.
    if (blank(code) && !required) return AccountLevel::Blank;
    // Tested before the table is opened, so a user below the master level gets this refusal
    // whether or not the level has a record.
    if (isMasterLevel(code) && !ownLevelIsMaster()) {
        showMessage("", msg::kMasterLevelRefused);
        return AccountLevel::MasterRefused;
    }
    detail::OpenedTables opened;
    if (!opened.open({PWL::Table})) return AccountLevel::Lookup;
    fw::FileManager& pwl = fw::Access(PWL::Table);
    // The lookup overwrites the shared buffer, in which the caller may be editing a level. The
    // state is put back whether or not the code is found.
    auto saved = pwl.table().save();
    pwl.rec().clear();
    // FetchCode works on a copy, so the caller's text is left alone. The code as the fetch left it
    // is handed back only if it exists, and stored may be null.
    std::string level(code);
    const bool exists = pwl.FetchCode(PWL::LevelCodeKey, level).ok();
    pwl.table().restore(*saved);
    if (exists && stored) *stored = level;
    return exists ? AccountLevel::Accepted : AccountLevel::Lookup;
}

// Readies an account's buffer for storing, but writes nothing to the table. The typed password is
// wiped on both ways out, so the caller cannot use it afterwards.
bool prepareAccount(db::Record& pas, std::string& passwordEntry, bool changing) {
    if (isMasterLevel(pas.text(PAS::Level)) && !ownLevelIsMaster()) {
        wipe(passwordEntry);
        showMessage("", msg::kMasterLevelRefused);
        return false;
    }
    const int f = PAS::PASSWORD;
    // When an account is changed, a blank entry means that its stored hash stays; any other entry
    // replaces it. For a new account the entry is always hashed, so the typed text itself never
    // reaches the field.
    if (!(changing && blank(passwordEntry))) pas.setText(f, hashPassword(passwordEntry));
    wipe(passwordEntry);
    return true;
}

// ---------------------------------------------------------------- master password

MasterPasswordChange::~MasterPasswordChange() {
    // The entries live as long as the object, so this also covers a window that is left without
    // saving.
    wipe(current);
    wipe(newPassword);
    wipe(again);
}

// Checks the typed password against the account of the logged-on user, read afresh each time.
// Unread is kept apart from Wrong so that callers do not wipe the entry or blame the user for a
// failed read.
MasterPasswordChange::Current MasterPasswordChange::checkCurrent() {
    const Globals& g = globals();
    if (!g.logonSucceeded) return Current::Wrong;
    detail::OpenedTables opened;
    // A table that cannot be opened has been reported by its file manager.
    if (!opened.open({PAS::Table})) return Current::Unread;
    fw::FileManager& pas = fw::Access(PAS::Table);
    pas.rec().clear();
    pas[PAS::USERID] = g.USERID;
    const db::Status st = pas.TryFetch(PAS::UserIDKey);
    // The account can have gone since the logon; then no password can match.
    if (st.code == db::Err::NotFound) return Current::Wrong;
    if (!st) {
        // Nothing is known of the password: a read the table refused is not
        // a wrong password.
        pas.report(MsgId::FileAccessError, st);
        return Current::Unread;
    }
    return verifyPassword(current, pas.rec().text(PAS::PASSWORD)) ? Current::Right : Current::Wrong;
}

MasterFocus MasterPasswordChange::acceptCurrent() {
    switch (checkCurrent()) {
        case Current::Right: showMessage("", msg::kCurrentConfirmed); return MasterFocus::None;
        case Current::Unread: return MasterFocus::None;
        case Current::Wrong: break;
    }
    // Not this user's password but a master account's: it opens the master
    // level's attributes, and changes no password.
    if (!ownLevelIsMaster() && typedMasterPassword()) {
        showMessage("", msg::kMasterPasswordConfirmed);
        return MasterFocus::None;
    }
    showMessage("", msg::kInvalidPassword);
    wipe(current);
    return MasterFocus::Current;
}

// Compares the entry with the accounts on the master level, whoever they belong to. A table that
// cannot be opened counts as no match.
bool MasterPasswordChange::typedMasterPassword() const {
    if (blank(current)) return false;
    detail::OpenedTables opened;
    if (!opened.open({PAS::Table})) return false;
    fw::FileManager& pas = fw::Access(PAS::Table);
    db::Table& t = pas.table();
    // The walk moves the table's position as well as its buffer, so both must be put back for a
    // caller that is browsing the accounts.
    auto saved = t.save();
    pas.rec().clear();
    pas[PAS::Level] = kMasterLevel;
    bool right = false;
    // Starting from a cleared buffer with only the level filled in, the walk relies on the key
    // keeping accounts of one level together. With three master accounts and the second one's
    // password typed, it reads two and stops; with no match it ends at the first account of
    // another level or at the end of the table.
    db::Status st = t.set(PAS::LevelCodeKey);
    while (!right && st && (st = t.next()) && isMasterLevel(pas.rec().text(PAS::Level)))
        right = verifyPassword(current, pas.rec().text(PAS::PASSWORD));
    t.restore(*saved);
    return right;
}

// Depends on the entry still being there: once acceptCurrent has wiped a wrong one, only a user on
// the master level passes.
bool MasterPasswordChange::mayChangeMasterLevel() const {
    if (ownLevelIsMaster() || typedMasterPassword()) return true;
    showMessage("", msg::kMasterLevelLocked);
    return false;
}

MasterFocus MasterPasswordChange::save() {
    // Cleared first, so a failed save after a successful one does not still report a change.
    changed_ = false;
    MasterFocus focus = MasterFocus::None;
    if (blank(current)) {
        showMessage("", msg::kCurrentBlank);
        focus = MasterFocus::Current;
    }
    // Without the account nothing more can be checked, and nothing is stored.
    const Current check = checkCurrent();
    if (check == Current::Unread) return focus;
    const bool right = check == Current::Right;
    // A blank entry has had its own box above and is not reported a second time as invalid.
    if (!blank(current) && !right) {
        showMessage("", msg::kInvalidCurrent);
        wipe(current);
        focus = MasterFocus::Current;
    }
    // Both entries are compared in normalised form, so differences that normalising removes do not
    // count as a mismatch.
    const bool newOk = !blank(newPassword) && !blank(again) &&
                       normalisePassword(newPassword) == normalisePassword(again);
    // One failed condition is enough: with a wrong current password even two matching new entries
    // are wiped and have to be typed again.
    if (!(newOk && right)) {
        showMessage("", msg::kErrorProcessing);
        wipe(newPassword);
        wipe(again);
        return MasterFocus::New;
    }
    detail::OpenedTables opened;
    if (!opened.open({PAS::Table})) return focus;
    fw::FileManager& pas = fw::Access(PAS::Table);
    // The account is read again just before the change because the put writes the whole buffer;
    // its other fields must hold what is stored now.
    pas.rec().clear();
    pas[PAS::USERID] = globals().USERID;
    db::Status st = pas.TryFetch(PAS::UserIDKey);
    if (st) {
        pas[PAS::PASSWORD] = hashPassword(newPassword);
        st = pas.table().put();
    }
    // Catches a failed read and a failed put alike, since the put runs only after a good read and
    // leaves its own status in st.
    if (!st) {
        pas.report(MsgId::RecordNotUpdated, st);
        return focus;
    }
    // Set only once the put has succeeded, so it never stands for a password that was not stored.
    changed_ = true;
    showMessage("", msg::kPasswordChanged);
    return focus;
}

}  // namespace qm::frame
