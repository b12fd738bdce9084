#pragma once
// The posting journals and the disposal reports of the main program, each a
// family of members printed by one procedure:
//   * the posting journal of a month-end date, detailed (a debit line per
//     `Depn` record, a credit line per accumulated-depreciation account) or
//     summary (credit lines and a debit line per account): DetJournalRpt,
//     DetJournalRptBr, DetJournalOCRpt, DetJournalRptOCBr, SumJournalRpt,
//     SumJournalRptBr, SumJournalOCRpt, SumJournalRptOCBr;
//   * the disposal posting journal of a disposal-date range:
//     DisposalPostingJournalRpt, ...BrRpt, ...OCRpt, ...BrOCRpt;
//   * the asset disposal reports by asset number or by disposal date:
//     AssetDisposalByAssetNoRpt, AssetDisposalByDateRpt and their OC twins.
// The by-branch members take the branch `Start6`; the OC members show each
// asset's amounts in its original currency (home amount / `ASS:EXRATE`,
// rounded to 0.01 on its own; a zero rate or a missing asset gives 0.00).
// Every report copies the selection it reads when it starts.
//
// And their windows: PrnPostJournalBr ("Print Posting Journal Report By
// Branch"), PrnDisposalJournalBr ("Print Asset Disposal Posting Journal By
// Branch") and the asset-number lookups ViewAssetNoStart, ViewAssetNoEnd.
#include <string_view>
#include <vector>

#include "qm/report/layout.h"
#include "qm/report/run.h"

namespace qm::jrn {

// ---------------------------------------------------------------- posting journals

struct JournalMember {
    std::string_view procedure;
    bool detailed, branch, original;
    std::string_view pdfName;  // PDF producer and subject
    // Elements of the amounts: the credit line, the debit line (summary) or
    // the detail line (detailed), the grand debit and the grand credit.
    std::string_view credit, debit, grandDebit, grandCredit;
    // Heading additions on the month-end line: element, x of the caption and
    // x of the value; 0 where the member has none.
    std::string_view branchLabel;
    report::Thou branchX, start6X;
    std::string_view currencyLabel;
    report::Thou currencyX, codeX;
};
const std::vector<JournalMember>& postingJournals();
report::Layout postingJournalLayout(const JournalMember& m);
report::Response runPostingJournal(const JournalMember& m);

// ---------------------------------------------------------------- disposal posting journal

struct DisposalJournalMember {
    std::string_view procedure;
    bool branch, original;
    std::string_view title;
    report::Thou branchX, start6X, currencyX, codeX;  // 0: none
};
const std::vector<DisposalJournalMember>& disposalJournals();
report::Layout disposalJournalLayout(const DisposalJournalMember& m);
report::Response runDisposalJournal(const DisposalJournalMember& m);

// ---------------------------------------------------------------- asset disposal reports

struct DisposalReportMember {
    std::string_view procedure;
    bool byAssetNo, original;
    std::string_view pdfName;
};
const std::vector<DisposalReportMember>& disposalReports();
report::Layout disposalReportLayout(const DisposalReportMember& m);
report::Response runDisposalReport(const DisposalReportMember& m);

// ---------------------------------------------------------------- windows

inline constexpr std::string_view kPostJournalBrTitle = "Print Posting Journal Report By Branch";
inline constexpr std::string_view kDisposalJournalBrTitle = "Print Asset Disposal Posting Journal By Branch";
inline constexpr std::string_view kAssetLookupTitle = "Browse Records";

void PrnPostJournalBr();
void PrnDisposalJournalBr();
void ViewAssetNoStart();
void ViewAssetNoEnd();

// Every member into the report catalog, and the members and windows into
// the main program's procedures.
void registerJournals();

}  // namespace qm::jrn
