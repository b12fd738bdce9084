// Every software listing places each control where its page design gives
// it: the heading with its range and currency line, the column captions in
// their strip, the group heading, the item's lines, the framed sub-total
// and grand total and the page number; band by band, since one field shows
// in more than one band; and every band at its height.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qm/common/test/controlplaces.h"
#include "qm/softlist/softlist.h"

namespace qm::softlist::test {
namespace {

using namespace common::test::places;
using common::test::bandOf;
using common::test::oneToALine;
using report::BandKind;

// What an order gives its listings: the range's two values (by label) and,
// for each layout, the x of the FROM value, "to ", the TO value and the
// currency line's four items.
struct RangeXs {
    // These are filled by position from brace lists, so their order must match the seven numbers
    // in the table and in detRange and sumRange. A listing in the original currency reads just the
    // first three, because header gives its two currency items fixed places.
    Thou from, to, toValue, currency, code, at, rate;
};
// One row of expectations per selection tab, shared by the detailed and the summary listings of
// that order; the listing's kind picks the det or the sum half.
struct Order {
    Tab tab;
    // The two layouts can show the same value under different labels: by vendor the detailed
    // listing has MainStartVendor and the summary MainStartVendorNo, so each layout keeps its own
    // pair.
    const char *detFrom, *detTo, *sumFrom, *sumTo;
    RangeXs det, sum;
    // What the group heading must hold. Both stay empty for the order by expiry date, whose group
    // bands are not compared.
    Places detGroup, sumGroup;
};

// The code gets no width here, just its place at 10, 10; the name follows on the same line. By
// category in the detailed layout that puts the description at 625 with a width of 1792.
Places codeAndName(const char* code, const char* name, Thou x, Thou w) { return {{code, 10, 10}, {name, x, 10, w}}; }

// The range line of an order by a code or by date: the FROM value at 708,
// "to " and the TO value at the order's own x, the currency line where
// every such order has it.
RangeXs detRange(Thou to, Thou toValue) { return {708, to, toValue, 2688, 3292, 3531, 3708}; }
// Differs from detRange in the currency items; 708 and 3531 are common to both. The order by asset
// number fits neither helper, as its detailed FROM value stands at 677, so its row spells out all
// seven numbers.
RangeXs sumRange(Thou to, Thou toValue) { return {708, to, toValue, 2750, 3313, 3531, 3698}; }

// Callers may keep pointers to the rows: the table is built on the first call, is const and lives
// until the program ends.
const std::vector<Order>& orders() {
    static const std::vector<Order> table = {
        {Tab::AssetNo, "MainStartNo", "MainEndNo", "MainStartNo", "MainEndNo",
         {677, 1729, 1865, 3521, 4094, 4333, 4510}, {708, 1781, 1938, 3417, 3979, 4198, 4365},
         {{"SOF:AssetNo:2", 10, 10},
          {"ASS:Description:2", 1333, 10, 1969},
          {"LOC:Desctription:2", 3375, 10, 1021},
          {"COS:Description:2", 4719, 10, 1021},
          {"BRA:Desc:2", 5771, 10, 1021}},
         {{"SOF:AssetNo", 10, 10},
          {"ASS:Description:2", 1260, 10, 1948},
          {"LOC:Desctription", 3302, 10, 1021},
          {"COS:Description", 4656, 10, 1021},
          {"BRA:Desc", 5760, 10, 1021}}},
        {Tab::Category, "MainStartCat", "MainEndCat", "MainStartCat", "MainEndCat",
         detRange(1021, 1167), sumRange(1031, 1188),
         codeAndName("ASS:Category", "CAT:Description", 625, 1792),
         codeAndName("ASS:Category", "CAT:Description", 625, 1823)},
        {Tab::Branch, "MainStartBra", "MainEndBra", "MainStartBra", "MainEndBra",
         detRange(1156, 1313), sumRange(1177, 1354),
         codeAndName("ASS:Branch", "BRA:Desc:2", 625, 1792), codeAndName("ASS:Branch", "BRA:Desc", 625, 1823)},
        {Tab::Location, "MainStartLoc", "MainEndLoc", "MainStartLoc", "MainEndLoc",
         detRange(1156, 1313), sumRange(1177, 1354),
         codeAndName("ASS:Location", "LOC:Desctription:2", 625, 1792),
         codeAndName("ASS:Location", "LOC:Desctription", 625, 1823)},
        {Tab::CostCenter, "MainStartCos", "MainEndCos", "MainStartCos", "MainEndCos",
         detRange(1135, 1333), sumRange(1135, 1344),
         codeAndName("ASS:CostCtr", "COS:Description:2", 625, 1792),
         codeAndName("ASS:CostCtr", "COS:Description", 625, 1823)},
        {Tab::Expiry, "VarStartDate", "VarEndDate", "VarStartDate", "VarEndDate",
         detRange(1406, 1573), sumRange(1406, 1563), {}, {}},
        {Tab::Vendor, "MainStartVendor", "MainEndVendor", "MainStartVendorNo", "MainEndVendorNo",
         detRange(1333, 1479), sumRange(1354, 1521),
         codeAndName("ASS:VendNo", "VEN:Name", 781, 1792), codeAndName("ASS:VendNo", "VEN:Name", 781, 1792)},
    };
    return table;
}

// A caption found by its text.
ControlPlace caption(const char* text, Thou x, Thou y, Thou w = kAny, Thou h = kAny) {
    // Left alignment is fixed here, so a caption set otherwise needs a full entry. Width and
    // height default to kAny for captions whose size is not part of the expectation.
    return {"", x, y, w, L, h, text};
}

// The page header: company, title, date, the range line with the currency
// (or the original currency), the strip and its captions. The captions
// over the summary by expiry date are the program's own choice.
Places header(const SoftwareMember& m, const Order& o) {
    const bool det = m.kind == Kind::Detailed;
    const RangeXs& r = det ? o.det : o.sum;
    // The whole range line shares this y, in both layouts and with either currency form.
    const Thou y = 542;
    // Box1 is the strip, and its height follows the caption rows: the detailed one spans 719 to
    // 1344 for rows down to 1167, the summary one 719 to 1094 for rows at 740 and 885. Numbers
    // chosen at run time inside braces are made Thou first, since a brace list refuses narrowing
    // conversions; arguments to caption convert as in any function call.
    Places p = {{"VarCoName", 10, 10, det ? Thou(7760) : Thou(7750), C, 208},
                {"String4", 10, det ? Thou(260) : Thou(281), 7750, C, 229},
                caption("Date :", det ? 6688 : 6677, y),
                {"VarTodayDate", det ? Thou(7042) : Thou(7010), y, kAny, R},
                caption("Print From :", 42, y),
                {det ? o.detFrom : o.sumFrom, r.from, y},
                caption("to ", r.to, y),
                {det ? o.detTo : o.sumTo, r.toValue, y},
                {"Box1", 0, 719, 7750, L, det ? Thou(625) : Thou(375)}};
    // The two forms exclude each other. The original currency comes without a rate, so its caption
    // and field replace all four items of the other form and r.currency to r.rate go unread.
    if (m.original)
        p = p + Places{caption("Original Currency :", 3260, y), {"GLO:OrigCurrency", 4240, y}};
    else
        p = p + Places{caption("Currency :", r.currency, y), {"GloForexCode", r.code, y}, caption(" @ ", r.at, y),
                       {"GloForexRate", r.rate, y}};
    // Kind is tested before order, so the detailed listing by expiry date still gets the full set
    // of captions. The summary by expiry date falls through both branches: its strip and the lines
    // above it are checked, its captions are not.
    if (det)
        p = p + Places{caption("Software Title/", 625, 740),    caption("Record No /", 3375, 740),
                       caption("Purchase Date /", 4719, 740),   caption("Install Date /", 5760, 740),
                       caption("Purchase Price", 6990, 740),    caption("Serial No /", 625, 885),
                       caption("Version No /", 3375, 885),      caption("Version Date /", 4719, 885),
                       caption("Expiry Date", 5760, 885),       caption("Registration No /", 625, 1021),
                       caption("Operating System", 3375, 1021), caption("Vendor No /", 4719, 1021),
                       caption("CD Key", 625, 1167),            caption("Media", 3375, 1167),
                       caption("Software Co", 4719, 1167)};
    else if (o.tab != Tab::Expiry)
        p = p + Places{caption("Software Title/", 625, 740),  caption("Record No /", 3375, 740),
                       caption("Op. System /", 4719, 740),    caption("Purchase Date /", 5760, 740),
                       caption("Purchase Price", 6990, 740),  caption("Asset No & Description", 615, 885, 1865, 167),
                       caption("Version No", 3375, 885),      caption("Media", 4719, 885),
                       caption("Expiry Date", 5760, 885)};
    return p;
}

// There are three shapes of item: detailed, summary by expiry date, and one shared by the other
// summaries. Kind is asked first, so a detailed item looks the same in every order.
Places itemLines(const SoftwareMember& m, const Order& o) {
    if (m.kind == Kind::Detailed)
        return {{"SOF:Title", 625, 21, 2677},          {"SOF:RecNo:3", 3375, 21},
                {"VarPurDate", 4719, 21},              {"VarInstallDate", 5760, 21},
                {"FRXPurPrice", 6500, 21, kAny, R},    {"SOF:SerialNo", 625, 167, 2625},
                {"SOF:VersionNo", 3375, 167, 1260},    {"VarVersionDate", 4719, 167},
                {"VarExpiryDate", 5760, 167},          {"SOF:RegNo", 625, 313, 2625},
                {"SOF:OS", 3375, 313, 1052},           {"SOF:VendorNo", 4719, 313},
                {"SOF:CDKey", 625, 458, 2625},         {"SOF:Media", 3375, 458, 1031},
                {"SOF:SoftCo", 4719, 458, 2292},       {"SOF:AssetNo", 625, 615, 990},
                {"ASS:Description", 1646, 615, 1604},  {"LOC:Desctription", 3375, 615, 1240},
                {"COS:Description", 4719, 615, 1031},  {"BRA:Desc", 5760, 615, 1490},
                caption("Remarks :", 625, 813),        {"SOF:Remarks", 1219, 792, 5313, L, 188},
                {"Line1", 604, 1042, 7083}};
    // This order has no group heading, so the item itself carries the asset, location, cost centre
    // and branch descriptions. That takes a third row at about 313 and a band of 594, where the
    // other summaries need 438.
    if (o.tab == Tab::Expiry)
        return {{"VarExpiryDate", 10, 10},
                {"SOF:Title", 688, 10, 2625, L, 167},
                {"CAT:Description", 3354, 10, 1281, L, 167},
                {"SOF:OS", 4646, 10, 1042, L, 167},
                {"VarPurDate", 5740, 10},
                {"FRXPurPrice", 6531, 10, kAny, R},
                {"SOF:AssetNo", 688, 156},
                {"SOF:VersionNo", 3354, 156, 1281, L, 167},
                {"SOF:Media", 4646, 167, 1010, L, 167},
                {"SOF:VendorNo", 5740, 146},
                {"ASS:Description", 688, 302, 2583, L, 167},
                {"LOC:Desctription", 3354, 313, 1281, L, 167},
                {"COS:Description", 4646, 313, 1063, L, 167},
                {"BRA:Desc", 5740, 313, 927, L, 167}};
    // The suffix tells two controls on one field apart, and it is not the same in both layouts: in
    // the summary by asset number the group heading holds SOF:AssetNo and the item SOF:AssetNo:2,
    // while the detailed listing has them the other way round.
    return {{"SOF:Title", 625, 21, 2625, L, 167},
            {"SOF:RecNo:3", 3375, 10},
            {"SOF:OS", 4719, 10},
            {"VarPurDate", 5760, 21},
            {"FRXPurPrice", 6542, 21, kAny, R},
            {"SOF:AssetNo:2", 625, 177},
            {"ASS:Description", 1698, 177, 1635, L, 167},
            {"SOF:VersionNo", 3375, 177},
            {"SOF:Media", 4719, 177},
            {"VarExpiryDate", 5760, 177}};
}

// The framed sub-total: box, count and sum.
Places subTotal(const SoftwareMember& m, const Order& o) {
    const bool byAsset = o.tab == Tab::AssetNo;
    // Count and sum share a right edge: 6896 + 740, 6917 + 719 and 6396 + 1240 each make 7636. The
    // frame ends at 7740 in both layouts, from 5021 + 2719 or 5042 + 2698. A left edge and its
    // width therefore have to change together.
    if (m.kind == Kind::Detailed)
        return {{"Group1", 5021, 104, 2719, L, 656},
                caption("No. of records :", byAsset ? 5323 : 5385, 281),
                {"SOF:RecNo", byAsset ? Thou(6896) : Thou(6917), 281, byAsset ? Thou(740) : Thou(719), R},
                caption("Purchase Price :", 5323, 510),
                {"FRXPurPrice:2", 6396, 510, 1240, R}};
    // By asset number the frame starts at 104, as in the detailed layout. The other summaries
    // start it at 21 and raise both lines by 93, from 281 to 188 and from 510 to 417, in a footer
    // of 823 instead of 875.
    if (byAsset)
        return {{"Group1", 5042, 104, 2698, L, 656},
                caption("No. of records :", 5417, 281),
                {"SOF:RecNo", 7188, 281, kAny, R},
                caption("Purchase Price :", 5354, 510),
                {"FRXPurPrice:2", 6448, 510, 1188, R, 146}};
    return {{"Group1", 5042, 21, 2698, L, 656},
            caption("No. of records :", 5417, 188, 865, 146),
            {"SOF:RecNo", 6906, 188, 729, R, 146},
            caption("Purchase Price :", 5354, 417, 927, 146),
            {"FRXPurPrice:2", 6448, 417, 1188, R, 146}};
}

Places grandTotal(const SoftwareMember& m, const Order& o) {
    // By expiry date no sub-total takes the label FRXPurPrice:2, so the grand total has it; in the
    // other orders the sub-total holds :2 and the grand total :3. The count is SOF:RecNo:2 either
    // way.
    const std::string sum = o.tab == Tab::Expiry ? "FRXPurPrice:2" : "FRXPurPrice:3";
    if (m.kind == Kind::Detailed) {
        // Shifts the caption of the count alone, by 31; the figures keep their places.
        const bool narrow = o.tab == Tab::AssetNo || o.tab == Tab::Expiry;
        return {{"Group2", 5021, 10, 2719, L, 656},
                caption("No. of Records :", narrow ? 5323 : 5354, 198),
                {"SOF:RecNo:2", 6792, 198, 844, R},
                caption("Purchase Price :", 5323, 427),
                {sum, 6396, 427, 1240, R}};
    }
    return {{"Group2", 5042, 10, 2698, L, 656},
            caption("No. of Records :", 5385, 198),
            {"SOF:RecNo:2", 6833, 198, 802, R, 167},
            caption("Purchase Price :", 5354, 427),
            {sum, 6448, 427, 1188, R, 146}};
}

// The place of the page's header, footer and printable area and the
// height of every band.
std::vector<common::test::BandPlace> bandSizes(const SoftwareMember& m, const Order& o) {
    const bool det = m.kind == Kind::Detailed, byAsset = o.tab == Tab::AssetNo;
    // Bands that flow down the page have kAny for place and width and are held to a height alone.
    // The index after the kind is the one bandOf takes: Detail 0 is the item and Detail 1 the
    // grand total.
    std::vector<common::test::BandPlace> b = {
        {BandKind::PageHeader, 0, "page header", 250, 700, 7750, det ? Thou(1427) : Thou(1219)},
        {BandKind::PageFooter, 0, "page footer", 250, 11000, 7750, det ? Thou(302) : Thou(240)},
        {BandKind::Detail, common::test::kReportArea, "printable area", 250, 2100, 7750, 9000},
        {BandKind::Detail, 0, "item", kAny, kAny, kAny,
         det ? Thou(1156) : o.tab == Tab::Expiry ? Thou(594) : Thou(438)},
        {BandKind::Detail, 1, "grand total", kAny, kAny, kAny, 771},
    };
    // Has to agree with grouped in the test below: this order has no group bands to measure.
    if (o.tab == Tab::Expiry) return b;
    // A detailed listing by branch gets a header of 271 and a footer of 958, its summary 240 and
    // 823. By asset number the footer is 875 in both layouts.
    const Thou header = det ? (byAsset ? 188 : o.tab == Tab::Category ? 208 : 271) : (byAsset ? 198 : 240);
    const Thou footer = det ? (byAsset ? 875 : 958) : (byAsset ? 875 : 823);
    b.push_back({BandKind::GroupHeader, 0, "group header", kAny, kAny, kAny, header});
    b.push_back({BandKind::GroupFooter, 0, "sub-total", kAny, kAny, kAny, footer});
    return b;
}

TEST(SoftwareListingPlaces, EveryListingPlacesEachControlWhereItsPageDesignGivesIt) {
    // Mismatches are gathered over all listings and reported together, so one run shows every
    // place that moved.
    std::vector<std::string> wrong;
    int compared = 0;
    for (const SoftwareMember& m : listings()) {
        const Order* o = nullptr;
        for (const Order& k : orders())
            if (k.tab == m.order->tab) o = &k;
        // Ends the test before o is dereferenced, and names the listing whose order has no row in
        // the table.
        ASSERT_NE(o, nullptr) << m.procedure;
        const report::Layout l = listingLayout(m);
        // Procedure and band name lead each message, since the same label can fail in several
        // listings. The strings can be moved out because the returned vector lives until the loop
        // ends.
        auto compare = [&](const report::Band* b, const Places& want, const char* where) {
            for (std::string& s : common::test::placeMismatches(b, want, m.procedure + " " + where))
                wrong.push_back(std::move(s));
        };
        const bool grouped = o->tab != Tab::Expiry;
        compare(bandOf(l, BandKind::PageHeader), header(m, *o), "page header");
        compare(bandOf(l, BandKind::Detail, 0), itemLines(m, *o), "item");
        compare(bandOf(l, BandKind::Detail, 1), grandTotal(m, *o), "grand total");
        compare(bandOf(l, BandKind::PageFooter), {{"ReportPageNumber", 7271, 42, kAny, Open}}, "page footer");
        if (grouped) {
            compare(bandOf(l, BandKind::GroupHeader), m.kind == Kind::Detailed ? o->detGroup : o->sumGroup,
                    "group header");
            compare(bandOf(l, BandKind::GroupFooter), subTotal(m, *o), "sub-total");
        }
        for (std::string& s : common::test::bandMismatches(l, bandSizes(m, *o))) wrong.push_back(std::move(s));
        ++compared;
    }
    // Guards against a short or empty listings(), which would leave wrong empty and pass. Seven
    // orders in two layouts and two currency forms make 28.
    EXPECT_EQ(compared, 28);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << oneToALine(wrong);
}

}  // namespace
}  // namespace qm::softlist::test
