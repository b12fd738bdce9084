#pragma once
// The range lookups of the report programs' selection windows: a select-only
// list over a code table or over the asset records, opened on the value the
// caller put into the table's record buffer (the FROM lookups) or on the
// last row (the TO lookups), and the currency lookup. The caller sets the
// global request to select; the lookup answers completed with the picked
// record in the buffer, or cancelled.
namespace qm::common {

// Whether the lookups' list columns fit their contents on a double-click on
// a column's right-hand border (a program's choice; off unless set). The
// location pair always fits them.
void setLookupColumnSizing(bool on);
bool lookupColumnSizing();

// Sets the column sizing for its lifetime and then puts back what was set.
class LookupColumnSizing {
public:
    explicit LookupColumnSizing(bool on);
    ~LookupColumnSizing();
    LookupColumnSizing(const LookupColumnSizing&) = delete;
    LookupColumnSizing& operator=(const LookupColumnSizing&) = delete;

private:
    bool was_;
};

// Over the code tables.
void ViewTypeStart();
void ViewTypeEnd();
void ViewCategoryStart();
void ViewCategoryEnd();
// The print menu's branch lookup of its movement reports (one branch, no range).
void ViewBranch();
void ViewBranchStart();
void ViewBranchEnd();
void ViewLocationStart();
void ViewLocationEnd();
void ViewCostCenterStart();
void ViewCostCenterEnd();
void ViewTaxCatStart();
void ViewTaxCatEnd();
void ViewVendorNoStart();
void ViewVendorNoEnd();
void ViewVendorNameStart();
void ViewVendorNameEnd();
// Over the asset records: asset number, index code, sub object.
void ViewAssetNoStart();
void ViewAssetNoEnd();
void ViewStartIndexCode();
void ViewEndIndexCode();
void ViewStartSubObject();
void ViewEndSubObject();
// The acquisition methods.
void ViewAcqMtdStart();
void ViewAcqMtdEnd();
// The repair records in repair-type order ("Browse Repair Type").
void ViewRepairTypeStart();
void ViewRepairTypeEnd();
// The custodians ("Browse Custodian"), their telephone numbers in the
// company's telephone format.
void ViewCustodianIDStart();
void ViewCustodianIDEnd();
// The currencies ("Browse Foreign Currencies").
void ViewForex();
// The same list as the software listings and the acquired assets show it,
// under the help topic "~BrowseForeignCurrencies" (its procedure name is
// still "ViewForex").
void ViewForexSoftware();

}  // namespace qm::common
