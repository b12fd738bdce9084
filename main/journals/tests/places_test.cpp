// The posting journals place their heading line, column headings, group
// lines, totals and page number where their layouts give them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qm/common/test/layoutplaces.h"
#include "qm/jrn/journals.h"

namespace qm::jrn {
namespace {

using namespace common::test;  // the places and their comparison
using report::Align;
using report::Thou;

// The detailed journal: "Date :" and today's date (right-aligned from 6750),
// the nine headings, the account's line, the debit in the detail line, the
// credit line and the closing band's two totals.
std::vector<Place> detailedPlaces(const JournalMember& m) {
    std::vector<Place> p = {{In::PageHeader, "String9", 6385, kAny, 0},
                            {In::PageHeader, "VarTodayDate", 6750, kAny, kAny, R}};
    const std::pair<const char*, Thou> heads[] = {{"String27", 10},   {"String43", 1083}, {"String28", 2135},
                                                  {"String39", 3677}, {"String40", 3990}, {"String39:3", 4302},
                                                  {"String31", 4688}, {"String38", 5958}, {"String41", 7125}};
    for (const auto& [label, x] : heads) p.push_back({In::PageHeader, label, x, kAny, 0});
    p.insert(p.end(), {{In::GroupHeader, "DEP:AcctCode", 21, kAny, 0},
                       {In::GroupHeader, "CHA:Description", 1229, kAny, 0},
                       {In::GroupHeader, "CHA:Type", 2948, kAny, 0},
                       {In::Detail, std::string(m.debit), 5042, kAny, 1177, R},
                       {In::GroupFooter, "DEP:AcctAdep", 21, kAny, 0},
                       {In::GroupFooter, "VarAssetDesc", 1083, kAny, 0},
                       {In::GroupFooter, std::string(m.credit), 6313, kAny, 1177, R},
                       {In::GrandTotal, std::string(m.grandDebit), 5042, kAny, 1177, R},
                       {In::GrandTotal, std::string(m.grandCredit), 6313, kAny, 1177, R},
                       {In::PageFooter, "ReportPageNumber", 7063, kAny, kAny, R}});
    return p;
}

// The summary journal: its heading line at 552 with the member's additions,
// the four headings, the credit and debit lines (amounts 1167 wide) and the
// closing band.
struct Additions {
    const char* procedure;
    Thou branch, start6, currency, code;
};
constexpr Additions kSummaryAdditions[] = {
    {"SumJournalRpt", 0, 0, 0, 0},
    {"SumJournalRptBr", 3271, 3740, 0, 0},
    {"SumJournalOCRpt", 0, 0, 3094, 4073},
    {"SumJournalRptOCBr", 2438, 2906, 4208, 5208},
};
std::vector<Place> summaryPlaces(const JournalMember& m) {
    std::vector<Place> p = {{In::PageHeader, "VarCoName", kAny, 10, kAny, Align::Center},
                            {In::PageHeader, "String4", kAny, 260, kAny, Align::Center},
                            {In::PageHeader, "String5", 10, 552, 0},
                            {In::PageHeader, "VarMonthEndDate", 958, 552, 0},
                            {In::PageHeader, "String9", 6385, 552, 0},
                            {In::PageHeader, "VarTodayDate", 6750, 552, kAny, R},
                            {In::PageHeader, "Box1", 0, 729, 7500, L, kAny, 271},
                            {In::PageHeader, "String27", 31, kAny, 0},
                            {In::PageHeader, "String28", 1156, kAny, 0},
                            {In::PageHeader, "String38", 5958, kAny, 0},
                            {In::PageHeader, "String41", 7198, kAny, 0},
                            {In::GroupFooter, "DEP:AcctAdep", 31, kAny, 0},
                            {In::GroupFooter, "VarDescription", 1156, kAny, 0},
                            {In::GroupFooter, std::string(m.credit), 6333, kAny, 1167, R},
                            {In::GroupFooter, "DEP:AcctCode:2", 31, kAny, 0},
                            {In::GroupFooter, "CHA:Description:2", 1156, kAny, 0},
                            {In::GroupFooter, "CHA:Type", 3688, kAny, 0},
                            {In::GroupFooter, std::string(m.debit), 5052, kAny, 1167, R},
                            {In::GrandTotal, std::string(m.grandDebit), 5052, 104, 1167, R},
                            {In::GrandTotal, std::string(m.grandCredit), 6333, 104, 1167, R},
                            {In::PageFooter, "ReportPageNumber", 7073, kAny, kAny, R}};
    for (const Additions& a : kSummaryAdditions)
        if (a.procedure == m.procedure) {
            if (a.branch)
                p.insert(p.end(), {{In::PageHeader, std::string(m.branchLabel), a.branch, 552, 0},
                                   {In::PageHeader, "Start6", a.start6, 552, 0}});
            if (a.currency)
                p.insert(p.end(), {{In::PageHeader, std::string(m.currencyLabel), a.currency, 552, 0},
                                   {In::PageHeader, "GLO:OrigCurrency", a.code, 552, 0}});
        }
    return p;
}

// The bands of a posting journal: every band 7500 wide; the summary's page
// header at 500, 700, its lines from 1800 to 10800, its footer at 11198, the
// record's own band empty, the credit line 167 high and the debit line 333.
std::vector<BandPlace> journalBands(const JournalMember& m) {
    if (m.detailed) return pageBands({.width = 7500});
    std::vector<BandPlace> b = pageBands(
        {.x = 500, .width = 7500, .headerY = 700, .headerHeight = 1083, .bodyY = 1800, .bodyHeight = 9000, .footerY = 11198});
    b.insert(b.end(), {{report::BandKind::Detail, 0, "record's band", kAny, kAny, kAny, 0},
                       {report::BandKind::GroupFooter, 0, "credit line", kAny, kAny, kAny, 167},
                       {report::BandKind::GroupFooter, 1, "debit line", kAny, kAny, kAny, 333}});
    return b;
}

TEST(PostingJournalPlaces, EveryPostingJournalPlacesItsControlsWhereItsLayoutGivesThem) {
    std::vector<std::string> wrong;
    int detailed = 0, summary = 0;
    for (const JournalMember& m : postingJournals()) {
        (m.detailed ? detailed : summary) += 1;
        const report::Layout l = postingJournalLayout(m);
        for (std::string& w : placeMismatches(l, m.detailed ? detailedPlaces(m) : summaryPlaces(m)))
            wrong.push_back(std::move(w));
        if (!m.detailed) {
            const std::vector<BandHeight> heights = {{In::PageHeader, 1083}, {In::GrandTotal, 438}};
            for (std::string& w : heightMismatches(l, heights)) wrong.push_back(std::move(w));
        }
        for (std::string& w : bandMismatches(l, journalBands(m))) wrong.push_back(std::move(w));
    }
    EXPECT_EQ(detailed, 4);
    EXPECT_EQ(summary, 4);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << oneToALine(wrong);
}

// The disposal journals' and the disposal reports' bands at the places and
// heights their pages give: the page header at 500, 700, the body 7500 wide
// from 1800 (the reports' from 1950), the footer at 11198 (11000).
TEST(PostingJournalPlaces, TheDisposalJournalsAndReportsBandsStandAtTheirPlacesAndHeights) {
    std::vector<std::string> wrong;
    auto page = [](Thou bodyTop, Thou footerY) {
        return pageBands({.x = 500, .width = 7500, .headerY = 700, .bodyY = bodyTop, .bodyHeight = 9000, .footerY = footerY});
    };
    for (const DisposalJournalMember& m : disposalJournals()) {
        const report::Layout l = disposalJournalLayout(m);
        for (std::string& w : heightMismatches(l, {{In::PageHeader, 1083},
                                                   {In::GroupHeader, 292},
                                                   {In::Detail, 1260},
                                                   {In::GrandTotal, 448},
                                                   {In::PageFooter, 302}}))
            wrong.push_back(std::move(w));
        for (std::string& w : bandMismatches(l, page(1800, 11198))) wrong.push_back(std::move(w));
    }
    for (const DisposalReportMember& m : disposalReports()) {
        const report::Layout l = disposalReportLayout(m);
        for (std::string& w :
             heightMismatches(l, {{In::PageHeader, 1271}, {In::Detail, m.byAssetNo ? 344 : 323}, {In::PageFooter, 302}}))
            wrong.push_back(std::move(w));
        for (std::string& w : bandMismatches(l, page(1950, 11000))) wrong.push_back(std::move(w));
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << oneToALine(wrong);
}

}  // namespace
}  // namespace qm::jrn
