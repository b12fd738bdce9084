// The summary depreciation schedules, in the chosen currency and in the
// assets' own currencies, place every control where their page design
// gives it: the heading rows, the column headings in their box, the group
// line (or the two-row entry by asset number), the type heading and its
// sub-total, the grand total and the page number; and every band at its
// height.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "qm/common/test/controlplaces.h"
#include "qm/depnschedule/schedule.h"

namespace qm::depnschedule::test {
namespace {

using namespace common::test::places;

// What an order gives its summaries: its word in the procedure names, its
// range's variables, the x of "to " and of the range's end over all
// groups and over one, and its group line's code and description (none
// for the order by asset number, no description where "").
struct Order {
    const char* word;
    const char *from, *to;
    Thou toAll, endAll, toOne, endOne;
    const char *code, *description;
};
const Order kOrders[] = {
    {"AssetNo", "MainStartNo", "MainEndNo", 1635, 1760, 1635, 1760, nullptr, nullptr},
    {"Loc", "MainStartLoc", "MainEndLoc", 1115, 1281, 1042, 1188, "ASS:Location", "LOC:Desctription"},
    {"Cost", "MainStartCos", "MainEndCos", 1115, 1281, 1000, 1146, "ASS:CostCtr", "COS:Description"},
    {"Index", "MainStartInd", "MainEndInd", 1354, 1500, 1219, 1365, "ASS:IndexCode", ""},
    {"SubObj", "MainStartSub", "MainEndSub", 1125, 1281, 1000, 1156, "ASS:SubObject", ""},
    {"Type", "MainStartType", "MainEndType", 1115, 1281, 1042, 1188, "ASS:Category", "CAT:Description"},
    {"Cat", "MainStartCat", "MainEndCat", 1115, 1271, 906, 1042, "ASS:Category", "CAT:Description"},
    {"Branch", "MainStartBra", "MainEndBra", 1115, 1281, 1042, 1188, "ASS:Branch", "BRA:Desc"},
};

bool is(const Order& o, const char* word) { return std::string(o.word) == word; }

// The third row of the heading of a member with group lines, in the
// chosen currency: the range, the as-at date, the currency and its rate,
// the asset group over one group and the print date.
Places chosenGroupRow(const Order& o, bool one) {
    const bool index = is(o, "Index");
    if (!one) {
        // The items with a width are 167 high.
        const Thou y = 542, range = index ? 677 : 427, h = 167, open = index ? kAny : h;
        return {{"String5", 31, y},
                {o.from, 667, y, range, C, h},
                {"String7", o.toAll, y, 135, L, h},
                {o.to, o.endAll, y, range, C, h},
                {"String46", index ? Thou(2260) : Thou(2063), y, index ? kAny : 719, L, open},
                {"VarClosingDate", index ? Thou(2990) : Thou(2792), y, index ? kAny : 677, L, open},
                {"String5:2", index ? Thou(3792) : Thou(3740), y, index ? kAny : 531, L, open},
                {"GloForexCode", index ? Thou(4344) : Thou(4292), y, index ? kAny : 240, L, open},
                {"String5:3", index ? Thou(4583) : Thou(4531), y, index ? kAny : 167, L, open},
                {"GloForexRate1", index ? Thou(4750) : Thou(4698), y, index ? kAny : 1469, L, open},
                {"String9", 6333, y, 698, L, h},
                {"VarTodayDate", 7031, y, 677, R, h}};
    }
    const Thou y = 563;
    return {{"String5", 42, y},
            {o.from, is(o, "Cost") ? Thou(615) : Thou(594), y, kAny, C},
            {"String7", o.toOne, y},
            {o.to, o.endOne, y, kAny, C},
            {"String46", index ? Thou(2042) : Thou(1844), y},
            {"VarClosingDate", index ? Thou(2708) : Thou(2510), y},
            {"String5:3", index ? Thou(3438) : Thou(3281), y},
            {"GloForexCode", index ? Thou(3938) : Thou(3781), y},
            {"String5:4", index ? Thou(4167) : Thou(4010), y},
            {"GloForexRate1", index ? Thou(4302) : Thou(4146), y},
            {"String5:2", index ? Thou(5625) : Thou(5521), y},
            {"AssetGrp", index ? Thou(6229) : Thou(6135), y, kAny, C},
            {"String9", 6427, y},
            {"VarTodayDate", 7031, y, kAny, R}};
}

// The same row in the assets' own currencies. The members by branch,
// category and cost centre over one group give the labels of their row;
// the others over one group give only the places, so their captions are
// found by their text.
Places originalGroupRow(const Order& o, bool one) {
    if (!one) {
        const Thou y = 542, range = is(o, "Index") ? 677 : 427;
        return {{"String5", 31, y},
                {o.from, 667, y, range, C},
                {"String7", o.toAll, y, 135},
                {o.to, o.endAll, y, range, C},
                {"String51", 3167, y},
                {"VarClosingDate", 3927, y},
                {"String5:2", 4875, y, kAny, L, kAny, "Original Currency :"},
                {"GLO:OrigCurrency", 5833, y},
                {"String9", 6333, y, 698},
                {"VarTodayDate", 7031, y, 677, R}};
    }
    const Thou y = 563;
    const bool labelled = is(o, "Branch") || is(o, "Cat") || is(o, "Cost");
    auto caption = [&](const char* label, Thou x, const char* text) {
        return ControlPlace{labelled ? label : "", x, y, kAny, L, kAny, text};
    };
    return {{"String5", 42, y},
            {o.from, is(o, "Cost") ? Thou(615) : Thou(594), y, kAny, C},
            {"String7", o.toOne, y},
            {o.to, o.endOne, y, kAny, C},
            caption("String46", 2177, "Report As At :"),
            {"VarClosingDate", 2844, y},
            caption("String5:3", 3917, "Original Currency :"),
            {"GLO:OrigCurrency", 4792, y},
            caption("String5:2", is(o, "Branch") ? Thou(5521) : Thou(5344), "Asset Group :"),
            {"AssetGrp", is(o, "Branch") ? Thou(6135) : Thou(5958), y, kAny, Open},
            {"String9", 6427, y},
            {"VarTodayDate", 7031, y, kAny, R}};
}

// The heading of every member with group lines: company, title, box and
// the column headings in it.
const Places kGroupHeading = {
    {"VarCoName:2", 0, 0, 7740, C, 208}, {"String4", 10, 240, 7750, C, 229},
    {"BOX1", 10, 708, 7750, L, 323},     {"String27", 31, 792},
    {"String28", 510, 792},              {"String29", 1802, 792, 292},
    {"String41", 3104, 792},             {"String47", 3760, 792},
    {"String43", 5094, 792},             {"String44", 6021, 792},
    {"String45", 7042, 792},
};

// Five sums at y, 1083 wide and right-aligned, in the columns of the
// group line.
Places groupSums(Thou y, const char* cost, const char* month, const char* ytd, const char* prior, const char* nbv) {
    Places p;
    const char* labels[] = {cost, month, ytd, prior, nbv};
    const Thou xs[] = {2250, 3344, 4438, 5531, 6646};
    for (int i = 0; i < 5; ++i) p.push_back({labels[i], xs[i], y, 1083, R});
    return p;
}

// Below the heading of a member with group lines: the group line, the
// type's heading and sub-total in the order by type, the grand total and
// the page number.
Places groupLines(const Order& o) {
    const bool byType = is(o, "Type");
    // The group line's items are 135 high (but the description).
    Places p = {{o.code, 31, 21, kAny, L, 135}, {"ASS:Type:3", 1802, 21, 292, L, 135}};
    if (*o.description) p.push_back({o.description, 510, 10, 1229});
    for (ControlPlace c : groupSums(21, "FRXPurPrice:2", "FRXDepMth", "FRXDepYtd:2", "FRXDepPrior:2", "NetBookValue:2"))
        c.height = 135, p.push_back(c);
    if (byType)
        p = p + Places{{"ASS:Type:2", 42, 21}, {"TYP:Description", 510, 10, 1625, L, 177}, {"String53", 510, 31},
                       {"LINE1:3", 2250, 198, 5500, Open}} +
            groupSums(31, "FRXPurPrice:3", "FRXDepMth:2", "FRXDepYtd:3", "FRXDepPrior:3", "NetBookValue:3");
    p.push_back({"String38", 510, 115});
    p.push_back({"LINE1:2", 2240, 292, 5500, Open});
    p = p + (byType ? groupSums(115, "FRXPurPrice:4", "FRXDepMth:3", "FRXDepYtd:4", "FRXDepPrior:4", "NetBookValue:4")
                    : groupSums(115, "FRXPurPrice:3", "FRXDepMth:2", "FRXDepYtd:3", "FRXDepPrior:3", "NetBookValue:4"));
    p.push_back({"ReportPageNumber", 7344, 63, kAny, R});
    return p;
}

// The members by asset number: their heading (the asset group on a row of
// its own above the third, at its right end), the two rows of headings,
// the two-row entry and the counted grand total. In the assets' own
// currencies the entry's second row stands at 156 and the box holds three
// more headings; alignments that page leaves unsaid are left open.
Places assetEntries(const Order& o, bool original, bool one) {
    const Thou y = 583;
    Places p = {{"VarCoName:2", 0, 0, 7740, C},
                one ? ControlPlace{"String4", 1479, 240, 4760, C} : ControlPlace{"String4", 0, 250, 7750, C},
                {"String5", 42, y},
                {o.from, 583, y, kAny, C},
                {"String7", one ? o.toOne : o.toAll, y},
                {o.to, one ? o.endOne : o.endAll, y, kAny, C},
                {"String51", original ? Thou(3167) : Thou(2865), y},
                {"VarClosingDate", original ? Thou(3833) : Thou(3531), y},
                {"String9", one ? Thou(6427) : Thou(6490), y},
                // Over one group the print date in the assets' own currencies has no
                // alignment given.
                one && original ? ControlPlace{"VarTodayDate", 7073, y, kAny, Open}
                                : ControlPlace{"VarTodayDate", 7073, y, kAny, one ? L : R},
                {"BOX1", 21, 719, 7750, L, 438}};
    if (original)
        p = p + Places{{"String5:2", 4875, y, kAny, L, kAny, "Original Currency :"}, {"GLO:OrigCurrency", 5740, y}};
    else
        p = p + Places{{"String5:2", 4271, y, kAny, L, kAny, "Currency :"},
                       {"GloForexCode", 4760, y},
                       {"String5:3", 4979, y},
                       {"GloForexRate1", 5125, y}};
    if (one) p = p + Places{{"String5:4", 6438, 438}, {"AssetGrp", 7073, 438}};
    p = p + Places{{"String27", 31, 792},        {"String28", 1042, 792, 625},    {"String40", 2385, 792, 354},
                   {"String47", 2885, 792, 188}, {"String38", 3271, 792, 188},    {"String39:3", 3917, 792, 656, R},
                   {"String39:5", 4865, 792, 760, R}, {"String47:2", 3229, 958}, {"String39:2", 3906, 958},
                   {"String43", 5198, 958},      {"String44", 6083, 958},         {"String45", 7115, 958}};
    if (original)
        p = p + Places{{"String39:4", 6115, 792, 563}, {"String41", 7406, 792, 333}, {"String39", 1042, 958}};
    const std::optional<Align> number = original ? Open : std::optional<Align>(R);
    const Thou second = original ? 156 : 146;
    // The entry's items are 135 high in the chosen currency (the other page
    // leaves their height open), the grand total's in both.
    const Thou entryH = original ? kAny : 135;
    p = p + Places{{"ASS:AssetNo", 31, 10, 948, L, entryH},
                   {"ASS:Description", 1042, 0, 1229, L, entryH},
                   {"ASS:DepRate", 2417, 10, 323, number, entryH},
                   {"ASS:DepMtd", 2885, 10, 156, C, entryH},
                   {"ASS:Quantity", 3094, 10, 365, number, entryH},
                   {"VarPurDate", 3906, 10, 667, L, entryH},
                   {"ASS:FRSGroup", 5469, 10, 156, C, entryH},
                   {"FRXPurPrice", 2448, second, 1010, number, entryH},
                   {"FRXDepMth", 3510, second, 1010, number, entryH},
                   {"FRXDepYtd", 4573, second, 1010, number, entryH},
                   {"FRXDepPrior", 5635, second, 1010, number, entryH},
                   {"NetBookValue", 6729, second, 1010, number, entryH},
                   {"String46", 260, 156, kAny, L, 135},
                   {"ASS:AssetNo:2", 1042, 156, 552, R, 135},
                   {"String42", 1646, 156, 302, L, 135},
                   {"FRXPurPrice:2", 2448, 156, 1010, R, 135},
                   {"FRXDepMth:2", 3563, 156, 1010, R, 135},
                   {"FRXDepYtd:2", 4615, 156, 1010, R, 135},
                   {"FRXDepPrior:2", 5667, 156, 1010, R, 135},
                   {"NetBookValue:2", 6729, 156, 1010, R, 135},
                   {"LINE1", 2448, 333, 5250, Open},
                   {"ReportPageNumber", 7354, 63, kAny, R}};
    return p;
}

const std::map<std::string, Places>& summaryPlaces() {
    static const std::map<std::string, Places> table = [] {
        std::map<std::string, Places> t;
        for (const Order& o : kOrders)
            for (bool original : {false, true})
                for (bool one : {false, true}) {
                    const std::string name = std::string("SumDepnSche") + o.word + (original ? "OC" : "") + "Rpt" +
                                             (one ? "Grp" : "");
                    if (!o.code) t[name] = assetEntries(o, original, one);
                    else
                        t[name] = (original ? originalGroupRow(o, one) : chosenGroupRow(o, one)) + kGroupHeading +
                                  groupLines(o);
                }
        return t;
    }();
    return table;
}

// The place of the page's header and footer and the height of every band:
// by a group, the zero-high band that tallies each asset, the group line
// (and by type the type's heading and sub-total), the grand total; by
// asset number the two-row entry and the grand total.
std::vector<common::test::BandPlace> bandPlaces(const std::string& procedure) {
    using report::BandKind;
    const bool perAsset = procedure.find("AssetNo") != std::string::npos;
    const bool byType = procedure.find("Type") != std::string::npos;
    std::vector<common::test::BandPlace> b = {
        {BandKind::PageHeader, 0, "page header", 250, 500, 7750, perAsset ? Thou(1250) : Thou(1115)},
        {BandKind::PageFooter, 0, "page footer", 250, perAsset ? Thou(11000) : Thou(11052), 7750, 302},
        {BandKind::Detail, 0, perAsset ? "entry" : "DETAIL1", kAny, kAny, kAny, perAsset ? Thou(333) : Thou(0)},
        {BandKind::Detail, 1, "grand total", kAny, kAny, kAny, perAsset ? Thou(667) : Thou(406)},
    };
    if (perAsset) return b;
    b.push_back({BandKind::GroupFooter, 0, "group line", kAny, kAny, kAny, 188});
    if (byType)
        b.insert(b.end(), {{BandKind::GroupHeader, 0, "type heading", kAny, kAny, kAny, 229},
                           {BandKind::GroupFooter, 1, "type sub-total", kAny, kAny, kAny, 271}});
    return b;
}

TEST(SummaryDepreciationSchedulePlaces, EverySummaryScheduleInEitherCurrencyPlacesItsControlsWhereItsDesignGivesThem) {
    std::vector<ScheduleMember> members;
    for (const ScheduleMember& m : schedules())
        if (m.kind == Kind::Summary) members.push_back(m);
    std::vector<std::string> wrong = common::test::familyPlaceMismatches(
        members, summaryPlaces(), [](const ScheduleMember& m) { return scheduleLayout(m); },
        [](const ScheduleMember&) { return false; });
    for (const ScheduleMember& m : members)
        for (std::string& s : common::test::bandMismatches(scheduleLayout(m), bandPlaces(m.procedure)))
            wrong.push_back(std::move(s));
    EXPECT_EQ(members.size(), 32u);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << common::test::oneToALine(wrong);
}

}  // namespace
}  // namespace qm::depnschedule::test
