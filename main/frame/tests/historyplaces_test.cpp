// The two logon-history reports place their heading lines, column
// headings, detail line, total and page number where their page gives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qm/common/test/controlplaces.h"
#include "qm/frame/historyreports.h"

namespace qm::frame {
namespace {

using namespace common::test::places;

// Each report's title y, whether it prints the user range, its period
// line's x, its own column headings (at 927) and detail fields (at 10),
// the count's x and the page number's.
struct HistoryPlaces {
    // Chosen as the argument of logonHistoryLayout, so a row is checked against the layout of its
    // own report.
    HistoryReport which;
    Thou titleY;
    bool userRange;
    // On the user ID page these also line up the user range: its two names stand at 667 and 1813,
    // the x of the two dates, one line higher at 500 instead of 656.
    Thou startDateX, toX, endDateX;
    Places columns;
    Thou countX, pageX;
};

// An entry with an empty name carries its text instead, because that control has no name to be
// listed by. The user range needs a line of its own at 500, so that report's title sits higher, at
// 260 against 333.
const HistoryPlaces kHistoryPlaces[] = {
    {HistoryReport::ByUserID, 260, true, 667, 1667, 1813,
     {{"String28", 31, 927, kAny, L, kAny, "User ID"},     {"String41", 1365, 927, kAny, L, kAny, "Level"},
      {"String39", 3958, 927, kAny, L, kAny, "Logon Date"}, {"String35", 4906, 927, kAny, L, kAny, "Logon Time"},
      {"String33", 6000, 927, kAny, L, kAny, "Logout Date"}, {"String37", 6865, 927, kAny, L, kAny, "Logout Time"},
      {"HIS:UserID", 31, 10},     {"HIS:Level", 1365, 10},     {"VarLogonDate", 3958, 10},
      {"HIS:LogonTime", 4833, 10}, {"VarLogoutDate", 6000, 10}, {"HIS:LogoutTime", 6833, 10}},
     1365, 7042},
    {HistoryReport::ByDate, 333, false, 458, 1177, 1354,
     {{"", 31, 927, kAny, L, kAny, "Logon Date & Time"}, {"", 1760, 927, kAny, L, kAny, "Logout Date & Time"},
      {"", 4115, 927, kAny, L, kAny, "User ID"},           {"", 5615, 927, kAny, L, kAny, "Level"},
      {"VarLogonDate", 31, 10},   {"HIS:LogonTime", 854, 10}, {"VarLogoutDate", 1760, 10},
      {"HIS:LogoutTime", 2510, 10}, {"HIS:UserID", 4115, 10}, {"HIS:Level", 5615, 10}},
     938, 7052},
};

// Builds the full list for one report: the controls both pages share, with the row's own x and y
// values filled in, then the user range if there is one, then the row's columns. The column
// headings at 927 fall inside Box1, which runs from 833 to 1166 (833 + 333).
Places historyPlaces(const HistoryPlaces& h) {
    Places p = {{"VarCoName", kAny, 10, kAny, C},
                {"String4", kAny, h.titleY, kAny, C},
                {"", 31, 656, kAny, L, kAny, "Period :"},
                {"VarStartDate", h.startDateX, 656},
                {"String32", h.toX, 656, kAny, L, kAny, "to "},
                {"VarEndDate", h.endDateX, 656},
                {"String9", 6385, 656, kAny, L, kAny, "Date :"},
                {"VarTodayDate", 6792, 656},
                {"Box1", 0, 833, 7500, L, 333},
                {"String26", 31, 115, kAny, L, kAny, "Total records :"},
                {"HIS:UserID:2", h.countX, 115, kAny, Open},
                {"ReportPageNumber", h.pageX, kAny, kAny, Open}};
    if (h.userRange)
        p.insert(p.end(), {{"", 31, 500, kAny, L, kAny, "Print From :"},
                           {"MainStartUser", 667, 500},
                           {"String7", 1667, 500, kAny, L, kAny, "to "},
                           {"MainEndUser", 1813, 500}});
    return p + h.columns;
}

TEST(LogonHistoryPlaces, EachReportPlacesItsControlsWhereItsPageGivesThem) {
    // Mismatches are collected over both reports and shown together at the end, so one run tells
    // everything that has moved.
    std::vector<std::string> wrong;
    for (const HistoryPlaces& h : kHistoryPlaces) {
        const report::Layout l = logonHistoryLayout(h.which);
        for (std::string& w : common::test::placeMismatches(l, historyPlaces(h))) wrong.push_back(std::move(w));
        // The bands at their heights: page header, detail line, total band
        // (the second detail band) and page footer.
        const std::pair<const report::Band*, Thou> heights[] = {
            {common::test::bandOf(l, report::BandKind::PageHeader), 1271},
            {common::test::bandOf(l, report::BandKind::Detail), 188},
            {common::test::bandOf(l, report::BandKind::Detail, 1), 427},
            {common::test::bandOf(l, report::BandKind::PageFooter), 302}};
        // The missing band is tested before its height is read, since the pointer is null then;
        // the message says "missing" in place of a number.
        for (const auto& [band, height] : heights)
            if (!band || band->height != height)
                wrong.push_back(l.name + " band of height " + std::to_string(height) + ": " +
                                (band ? std::to_string(band->height) : std::string("missing")));
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << common::test::oneToALine(wrong);
}

}  // namespace
}  // namespace qm::frame
