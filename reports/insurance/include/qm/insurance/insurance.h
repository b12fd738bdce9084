#pragma once
// gastrel, the insurance report program: its selection state, its selection
// window `Main` and the 32 insurance reports. Every report lists the open,
// undisposed assets of a range with their purchase price and insured value
// and ends with a grand total as at the latest update; the reports are one
// procedure over a table of members (eight orders, each in the chosen
// currency or in the original currency, for every asset group or for one),
// and every member keeps its procedure name ("InsuranceByTypeOCRptGrp") as
// an entry point in the report catalog.
#include <string>
#include <string_view>
#include <vector>

#include "qm/common/sortorders.h"
#include "qm/report/layout.h"
#include "qm/report/run.h"

namespace qm::insurance {

inline constexpr std::string_view kProgram = "gastrel";

// The program-wide selection that `Main` writes and the reports read.
common::SelectionGlobals& globals();

// The orders of the window's tabs: every sort order but the purchase date.
const std::vector<const common::SortOrder*>& tabOrders();

// Where the range items of the heading line stand (thousandths of an inch
// from the band's left edge).
struct RangeLine {
    report::Thou fromX, toCaptionX, toX;
};

struct InsuranceMember {
    std::string procedure;  // "InsuranceByBranchOCRptGrp"
    const common::SortOrder* order;
    bool original;          // in the original currency
    bool oneGroup;          // only the chosen asset group
    std::string title;      // "Insurance Listing By Branch"
    std::string pdfName;    // PDF subject and producer
    RangeLine range;
    report::Thou costHeadingX = 3792;  // the "Cost" column heading
    // The page of the seven original-currency reports by index code for one
    // group, by location, sub object and type: the column headings white on
    // dark teal in a grey frame (else black in a black frame) and given
    // widths, the range and the group letter centred, the grand total's
    // "records" given a width.
    bool tealHeadingPage = false;
    report::XmlBlanks xmlBlanks = report::XmlBlanks::Kept;  // what the XML keeps of each text's trailing blanks
};
const std::vector<InsuranceMember>& insuranceReports();
const InsuranceMember* findInsurance(std::string_view procedure);

// The member a tab's "&Print Report" runs, by the original-currency box
// ("Y") and the asset group ("A" all groups).
std::string insuranceFor(common::SortTab tab, std::string_view oc, std::string_view assetGrp);

report::Layout insuranceLayout(const InsuranceMember& m);
// Runs a member with the installed report services: asks the output, walks
// the assets under the progress window and ends in the print preview.
report::Response runInsurance(const InsuranceMember& m);

// Every member into the report catalog.
void registerInsuranceReports();

// The selection window "Print Insurance Report".
void Main();

}  // namespace qm::insurance
