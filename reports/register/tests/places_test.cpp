// Where every member of the register places the controls of its heading,
// its block and its footer: x and y from the band's top-left corner, the
// width where one is given, and the alignment, held here as the register's
// page design gives them.
#include <gtest/gtest.h>

#include <map>

#include "qm/assetregister/register.h"
#include "qm/common/test/controlplaces.h"

namespace qm::assetregister::test {
namespace {

using common::test::ControlPlace;
using common::test::kFromContent;
using report::Align;
using report::BandKind;
using report::Thou;

// The heading bar of a member: the range, the currency items and the
// asset group; 0 for an item the member does not print.
struct Bar {
    // Each row in bars() fills these by position, thirteen numbers and then perhaps an alignment,
    // so a field added or moved here shifts the meaning of every row. Only x and width are held,
    // because headingPlaces puts the whole bar at y 531. In the row {635, 354, 1063, 1260, 354,
    // ...} the FROM box runs from 635 to 989, the caption between starts at 1063 with a fixed
    // width of 156 and ends at 1219, and the TO box runs from 1260 to 1614.
    Thou fromX, fromW, toCaptionX, toX, toW;
    // In each chosen-currency row atX is codeX plus 198, the width headingPlaces gives the code:
    // 3344 + 198 = 3542. The original-currency rows hold 0 for atX and rateX, and those zeros are
    // not read.
    Thou currencyX, codeX, atX, rateX;  // " @ " and the rate only in the chosen currency
    // groupX decides for all four: when it is 0, headingPlaces expects neither the caption nor the
    // group itself, whatever the other three hold.
    Thou groupCaptionX, groupCaptionW, groupX, groupW;
    // A row that ends after its thirteenth number takes Left. The original-currency rows for one
    // group rely on this, so another default would change what they expect.
    Align groupAlign = Align::Left;
};

// Rows are keyed by the member's procedure name. A name entered twice would keep only its first
// row and leave the map one short, which the size check at the head of the test reports.
const std::map<std::string, Bar>& bars() {
    // Built once, at the first call, and the same map from then on. The test depends on that,
    // since it compares an iterator from one call of bars() with the end() of another.
    static const std::map<std::string, Bar> b = {
        // In the chosen currency over all groups.
        {"DetAssetRegisterAssetNoRpt", {625, 1073, 1719, 1896, 1073, 3594, 4146, 4344, 4510, 0, 0, 0, 0}},
        {"DetAssetRegisterTypeRpt", {635, 354, 1063, 1260, 354, 2792, 3344, 3542, 3708, 0, 0, 0, 0}},
        {"DetAssetRegisterBranchRpt", {635, 469, 1115, 1281, 469, 2792, 3344, 3542, 3708, 0, 0, 0, 0}},
        {"DetAssetRegisterCatRpt", {635, 469, 1115, 1281, 469, 2792, 3344, 3542, 3708, 0, 0, 0, 0}},
        {"DetAssetRegisterLocRpt", {635, 469, 1115, 1281, 469, 2792, 3344, 3542, 3708, 0, 0, 0, 0}},
        {"DetAssetRegisterCostRpt", {635, 469, 1115, 1281, 469, 2813, 3344, 3542, 3708, 0, 0, 0, 0}},
        {"DetAssetRegisterPurDateRpt", {646, 740, 1406, 1583, 740, 2792, 3344, 3542, 3708, 0, 0, 0, 0}},
        {"DetAssetRegisterIndexRpt", {635, 688, 1354, 1542, 688, 2792, 3344, 3542, 3708, 0, 0, 0, 0}},
        {"DetAssetRegisterSubRpt", {635, 469, 1146, 1344, 469, 2792, 3344, 3542, 3708, 0, 0, 0, 0}},
        // In the chosen currency for one group (the location member has a
        // heading of its own, below).
        {"DetAssetRegisterTypeRptGrp",
         {625, 344, 1000, 1188, 344, 2750, 3302, 3500, 3667, 5365, 531, 5844, 208, Align::Center}},
        {"DetAssetRegisterBranchRptGrp",
         {625, 458, 1115, 1302, 458, 2750, 3302, 3500, 3667, 5365, 531, 5844, 208, Align::Center}},
        {"DetAssetRegisterCatRptGrp",
         {625, 458, 1115, 1302, 458, 2750, 3302, 3500, 3667, 5365, 531, 5844, 208, Align::Center}},
        {"DetAssetRegisterCostRptGrp",
         {625, 458, 1115, 1302, 458, 2750, 3302, 3500, 3667, 5365, 531, 5844, 208, Align::Center}},
        {"DetAssetRegisterSubRptGrp",
         {625, 458, 1115, 1302, 458, 2750, 3302, 3500, 3667, 5365, 531, 5844, 208, Align::Center}},
        {"DetAssetRegisterIndexRptGrp",
         {625, 688, 1344, 1542, 688, 2750, 3302, 3500, 3667, 5365, 531, 5844, 208, Align::Center}},
        {"DetAssetRegisterPurDateRptGrp",
         {646, 740, 1406, 1583, 740, 2792, 3344, 3542, 3708, 5229, 500, 5740, 198, Align::Left}},
        {"DetAssetRegisterAssetNoRptGrp",
         {625, 1073, 1719, 1896, 1073, 3156, 3656, 3854, 4021, 5375, 521, 5948, 198, Align::Left}},
        // In original currency over all groups.
        {"DetAssetRegisterAssetNoOCRpt", {625, 1073, 1719, 1896, 1073, 3865, 4771, 0, 0, 0, 0, 0, 0}},
        {"DetAssetRegisterBranchOCRpt", {625, 490, 1146, 1344, 490, 3156, 4063, 0, 0, 0, 0, 0, 0}},
        {"DetAssetRegisterCatOCRpt", {625, 375, 1094, 1344, 375, 3156, 4063, 0, 0, 0, 0, 0, 0}},
        {"DetAssetRegisterCostOCRpt", {625, 375, 1042, 1250, 375, 3156, 4063, 0, 0, 0, 0, 0, 0}},
        {"DetAssetRegisterIndexOCRpt", {625, 708, 1375, 1583, 708, 3156, 4063, 0, 0, 0, 0, 0, 0}},
        {"DetAssetRegisterLocOCRpt", {625, 375, 1063, 1292, 375, 3156, 4063, 0, 0, 0, 0, 0, 0}},
        {"DetAssetRegisterPurDateOCRpt", {635, 677, 1375, 1604, 677, 3156, 4063, 0, 0, 0, 0, 0, 0}},
        {"DetAssetRegisterSubOCRpt", {625, 375, 1094, 1354, 375, 3156, 4063, 0, 0, 0, 0, 0, 0}},
        {"DetAssetRegisterTypeOCRpt", {625, 333, 1042, 1292, 333, 3156, 4063, 0, 0, 0, 0, 0, 0}},
        // In original currency for one group.
        {"DetAssetRegisterAssetNoOCRptGrp", {625, 1073, 1719, 1896, 1073, 3344, 4250, 0, 0, 5031, 500, 5542, 198}},
        {"DetAssetRegisterBranchOCRptGrp", {625, 531, 1177, 1354, 531, 3271, 4177, 0, 0, 5031, 500, 5542, 198}},
        {"DetAssetRegisterCatOCRptGrp", {625, 385, 1031, 1208, 385, 3271, 4177, 0, 0, 5031, 500, 5542, 198}},
        {"DetAssetRegisterCostOCRptGrp", {625, 385, 1031, 1208, 385, 3271, 4177, 0, 0, 5031, 500, 5542, 198}},
        {"DetAssetRegisterIndexOCRptGrp", {625, 656, 1313, 1510, 656, 3271, 4177, 0, 0, 5031, 500, 5542, 198}},
        {"DetAssetRegisterLocOCRptGrp", {625, 458, 1125, 1333, 458, 3271, 4177, 0, 0, 5031, 500, 5542, 198}},
        {"DetAssetRegisterPurDateOCRptGrp", {635, 677, 1375, 1604, 677, 3156, 4063, 0, 0, 4854, 552, 5406, 198}},
        {"DetAssetRegisterSubOCRptGrp", {625, 396, 1094, 1333, 396, 3271, 4177, 0, 0, 5031, 500, 5542, 198}},
        {"DetAssetRegisterTypeOCRptGrp", {625, 323, 1000, 1208, 323, 3271, 4177, 0, 0, 5031, 500, 5542, 198}},
    };
    return b;
}

// Puts together the heading expected of one member from three sources: places common to all of
// them, the x positions and widths in its row, and control names that depend on its sort order and
// currency. The row must be the member's own, and m.order must point to a sort order, since it is
// read without a check.
std::vector<ControlPlace> headingPlaces(const RegisterMember& m, const Bar& b) {
    // The two range controls are named after the fields of the sort order, so one list serves the
    // asset number, the type, the purchase date and the rest.
    const std::string from(m.order->fromName), to(m.order->toName);
    // The purchase dates in original currency stand left, every other range centred.
    const Align range = m.original && m.order->isDate() ? Align::Left : Align::Center;
    // Nine places that each member with a row has. A place is name, x, y, width and, where given,
    // alignment. VarCoName has y -10, so a control may begin above the top edge of its band.
    std::vector<ControlPlace> p = {
        {"VarCoName", 10, -10, 7448, Align::Center}, {"String4", 21, 208, 7500, Align::Center},
        {"Box1", 10, 448, 7500},                     {"String5", 42, 531, 677},
        {from, b.fromX, 531, b.fromW, range},        {"String7", b.toCaptionX, 531, 156},
        {to, b.toX, 531, b.toW, range},              {"String9", 6375, 531, 302},
        {"VarTodayDate", 6719, 531, kFromContent},
    };
    // The second caption keeps the name String5:2 in both branches but not its width: 865 here
    // against 521 in the chosen currency. With currencyX 3156 it ends at 4021, just before the
    // code at 4063.
    if (m.original) {
        p.push_back({"String5:2", b.currencyX, 531, 865});
        p.push_back({"GLO:OrigCurrency", b.codeX, 531, 198});
    } else {
        // Four items instead of two, as the rate and the sign before it follow the code. With
        // currencyX 2792 the caption ends at 3313, short of the code at 3344.
        p.push_back({"String5:2", b.currencyX, 531, 521});
        p.push_back({"GloForexCode", b.codeX, 531, 198});
        p.push_back({"String5:3", b.atX, 531, 198, Align::Center});
        p.push_back({"GloForexRate", b.rateX, 531, 1073});
    }
    // The row alone decides this, not m.oneGroup, so a one-group member whose row held 0 for
    // groupX would be expected to print no group.
    if (b.groupX) {
        // The number after the colon counts the repeated uses of String5 in the heading. In
        // original currency two are taken, so the group's caption is the third; in the chosen
        // currency String5:3 is the " @ ", so the caption becomes the fourth.
        p.push_back({m.original ? "String5:3" : "String5:4", b.groupCaptionX, 531, b.groupCaptionW});
        p.push_back({"AssetGrp", b.groupX, 531, b.groupW, b.groupAlign});
    }
    // Nine common places, two or four for the currency and two more for a group give 11 to 15 in
    // all.
    return p;
}

// The location member in the chosen currency for one group: 8-point items
// a little higher on the bar, no currency and no group.
const std::vector<ControlPlace> kLocationGroupHeading = {
    {"VarCoName", 31, 0, 7448, Align::Center},
    {"String4", 21, 208, 7500, Align::Center},
    {"Box1", 10, 448, 7500},
    {"String5", 42, 521, 677},
    {"MainStartLoc", 781, 521, kFromContent, Align::Center},
    {"String7", 1333, 521, kFromContent, Align::Center},
    {"MainEndLoc", 1542, 521, 500, Align::Center},
    {"String9", 6125, 521, 406},
    {"VarTodayDate", 6615, 521, kFromContent},
};

// The block: the same places in every member but for the amounts, which the
// original-currency members name otherwise and partly move.
std::vector<ControlPlace> blockPlaces(const RegisterMember& m) {
    // Governs only the positions that move in original currency. The names of the amounts follow
    // m.money directly, below.
    const bool oc = m.money == Money::Original;
    // Nine names of one type, filled by position: two exchanged in a row below would still
    // compile, and the test would then expect each amount at the other's place. The pointers are
    // to string literals, so they remain good after the function returns.
    struct Amounts {
        const char *disp, *price, *tax, *ins, *scrap, *depYtd, *depPrior, *caYtd, *caPrior;
    };
    // Original currency is the last arm, so a further kind of money added to the enum would land
    // there unnoticed. In that arm the purchase price is an ASS: field while the other eight are
    // GLO: ones.
    const Amounts a = m.money == Money::Chosen
                          ? Amounts{"FRXDispAmt", "FRXPurPrice", "FRXTaxValue", "FRXInsValue", "FRXScrapVal",
                                    "FRXDepYtd", "FRXDepPrior", "FRXCAYtd", "FRXCAPrior"}
                      : m.money == Money::Stored
                          ? Amounts{"ASS:DispAmt", "ASS:PurPrice", "ASS:TaxValue", "ASS:InsValue", "ASS:ScrapVal",
                                    "ASS:DepYtd", "ASS:DepPrior", "ASS:CAYtd", "ASS:CAPrior"}
                          : Amounts{"GLO:ASSDispAmtlOC", "ASS:PurPriceOC", "GLO:ASSTaxValueOC", "GLO:ASSInsValueOC",
                                    "GLO:ASSScrapValOC", "GLO:ASSDepYtdOC", "GLO:ASSDepPriorOC", "GLO:ASSCAYtdOC",
                                    "GLO:ASSCAPriorOC"};
    // In original currency both columns stand 42 further left, 3542 to 3500 and 6000 to 5958.
    // AccumDepn and NetBookValue move with depX, but AccumCA and WDValue are held at 6000 for
    // every member. VarPurDate and ASS:Quantity go the other way, 41 to the right.
    const Thou depX = oc ? 3500 : 3542, caX = oc ? 5958 : 6000;
    const Align R = Align::Right;
    // Stands in the table wherever the page design gives no width.
    const Thou F = kFromContent;
    // The entries do not run down the page: y 1458 comes before y 94, so look for a control by its
    // name. The three boxes at y 2125 begin at x 0, 2500 and 5000, and the rows of figures inside
    // them run from y 2490 to 3385. The PVNo control changes its name for original currency or one
    // group, but not its place.
    return {
        {"ASS:FRSGroup", 5885, 1458, F},    {"String16:3", 5135, 1458, F},     {"String28:2", 2542, 1458, 635},
        {"TotMonths", 3302, 1458, 469},     {"String28:3", 3865, 1458, 406},   {"String16:2", 10, 1458, F},
        {"VarExpDate", 667, 1458, F},       {"ASS:AssetNo", 5135, 94, F},      {"ASS:Description", 10, 94, F},
        {"String11", 10, 385, F},           {"String29", 5135, 385, F},        {"TYP:Description", 667, 385, F},
        {"String23", 2542, 385, F},         {"ASS:VendNo", 5885, 385, F},      {"ASS:SubObject", 3302, 385, F},
        {"String12", 10, 563, F},           {"CAT:Description", 667, 563, F},  {"VEN:Name", 5885, 563, 1542},
        {"String24", 2542, 563, F},         {"ASS:CERNo", 3302, 563, F},       {"String90", 5135, 563, F},
        {"String13", 10, 740, F},           {"BRA:Desc", 667, 740, F},         {"String25", 2542, 740, F},
        {"ASS:PONo", 3302, 740, F},         {"String14", 10, 917, F},          {"String30", 5135, 740, F},
        {"VarTel", 5885, 740, F},           {"LOC:Desctription", 667, 917, F}, {"String16", 10, 1271, F},
        {"ASS:IndexCode", 667, 1271, F},    {"ASS:Model", 3302, 1094, F},      {"String27", 2542, 1094, F},
        {"String32", 5135, 1094, F},        {"VarMobile", 5885, 1094, F},      {"String28", 2542, 1271, 458},
        {"ASS:Serial", 3302, 1271, F},      {"String33", 5135, 1271, F},
        {m.original || m.oneGroup ? "ASS:PVNo:2" : "ASS:PVNo", 5885, 1271, F},
        {"Box2", 0, 1719, 7500},            {a.disp, 5990, 1823, F, R},        {"Box3", 0, 2125, 2500},
        {"String91", 188, 2240, F},         {"Box5", 2500, 2125, 2520},        {"String92", 2698, 2240, F},
        {"VarClosingDate", 4250, 2240, F, R}, {"Box4", 5000, 2125, 2500},      {"String93", 5135, 2240, F},
        {"VarClosingDate:2", 6708, 2240, F, R}, {"String65", 188, 1823, F},    {"String66", 1948, 1823, F},
        {"String67", 3792, 1823, F},        {"String68", 5479, 1823, F},       {"OpenStatus", 667, 1823, F},
        {"VarDispDate", 4198, 1823, F},     {"DisposalStatus", 2542, 1823, F}, {"String58", 5135, 2490, F},
        {"ASS:InitRate", 6729, 2490, F, R}, {"String96", 7271, 2490, F, R},    {"VarMethod", 3938, 2490, F, R},
        {"VarPurDate", oc ? 1729 : 1688, 2490, F, R},                          {"String46", 177, 2490, F},
        {"String52", 2698, 2490, F},        {"String51", 177, 3385, F},        {"String63", 5135, 3198, F},
        {"AccumCA", 6000, 3198, F, R},      {a.ins, 979, 3198, F, R},          {"String56", 2698, 3198, F},
        {"String62", 5135, 3021, F},        {a.caPrior, caX, 3021, F, R},      {"AccumDepn", depX, 3198, F, R},
        {a.tax, 979, 3021, F, R},           {"String57", 2698, 3385, F},       {"NetBookValue", depX, 3385, F, R},
        {"String64", 5135, 3385, F},        {"WDValue", 6000, 3385, F, R},     {"String94", 115, 3708, F},
        {"ASS:Remarks", 792, 3708, 6594},   {"Line2", 0, 4146, 7500},          {a.scrap, 979, 3385, F, R},
        {"String47", 177, 2667, F},         {"String53", 2698, 2667, F},       {"ASS:DepRate", 4375, 2667, 406, R},
        {"String95", 4813, 2667, F, R},     {"String59", 5135, 2667, F},       {"ASS:CARate", 6729, 2667, F, R},
        {"String97", 7271, 2667, 115, R},   {"ASS:Quantity", oc ? 1979 : 1938, 2667, F, R},
        {"String48", 177, 2844, F},         {"String50", 177, 3198, F},        {"String55", 2698, 3021, F},
        {a.depPrior, depX, 3021, F, R},     {"String49", 177, 3021, F},        {"String54", 2698, 2844, F},
        {"String60", 5135, 2844, F},        {a.caYtd, caX, 2844, F, R},        {a.depYtd, depX, 2844, F, R},
        {a.price, 979, 2844, F, R},         {"String15", 10, 1094, F},         {"ASS:POVP", 3302, 917, F},
        {"String26", 2542, 917, F},         {"COS:Description", 667, 1094, F}, {"String31", 5135, 917, F},
        {"VarFax", 5885, 917, F},
    };
}

// The page number has no caption and stands left at its place.
const std::vector<ControlPlace> kFooter = {{"ReportPageNumber", 7042, 52, kFromContent}};

// Builds the layout of each member and compares its bands with the places held above. Differences
// are gathered and reported together at the end, so one run shows every member that is out of
// place.
TEST(RegisterPlaces, EveryMemberPlacesItsHeadingBlockAndPageNumberWhereItsPageGivesThem) {
    // The 35 rows and the one separate heading make 36 members. Being an ASSERT, it ends the test
    // at once; a new member needs its row in bars() before anything else is compared.
    ASSERT_EQ(registers().size(), bars().size() + 1);  // and the location member's own heading
    std::vector<std::string> wrong;
    for (const RegisterMember& m : registers()) {
        const report::Layout l = registerLayout(m);
        const auto bar = bars().find(m.procedure);
        // The one member expected to print stored amounts is also the one without a row, so its
        // kind of money marks it. For this member the heading band's height is not held to 854
        // either.
        const bool ownHeading = m.money == Money::Stored;
        // Must come before bar->second is read below: past this point the iterator is at end()
        // only for the member with its own heading, and there the conditional does not touch it.
        if (!ownHeading && bar == bars().end()) {
            // The member's block, footer and page are skipped as well, so more differences may
            // show once its row is there.
            wrong.push_back(m.procedure + ": no places held");
            continue;
        }
        const auto add = [&](std::vector<std::string> more) { wrong.insert(wrong.end(), more.begin(), more.end()); };
        // The last argument labels the differences with procedure and band, which is what tells
        // the members apart in the joined list.
        add(common::test::placeMismatches(common::test::bandOf(l, BandKind::PageHeader),
                                          ownHeading ? kLocationGroupHeading : headingPlaces(m, bar->second),
                                          m.procedure + " heading"));
        // The block needs no row from bars(), since blockPlaces works from the member alone.
        add(common::test::placeMismatches(common::test::bandOf(l, BandKind::Detail), blockPlaces(m),
                                          m.procedure + " block"));
        add(common::test::placeMismatches(common::test::bandOf(l, BandKind::PageFooter), kFooter,
                                          m.procedure + " footer"));
        // The page: the heading at 698 (854 high), the body from 1500, 9000
        // high, the footer at 11000 (302 high), all 7500 wide from 500.
        add(common::test::bandMismatches(
            l, common::test::pageBands({.x = 500, .width = 7500, .headerY = 698,
                                        .headerHeight = ownHeading ? common::test::kAny : 854, .bodyY = 1500,
                                        .bodyHeight = 9000, .footerY = 11000, .footerHeight = 302})));
    }
    // Prints the whole list, one difference to a line, when anything was gathered.
    EXPECT_TRUE(wrong.empty()) << common::test::oneToALine(wrong);
}

}  // namespace
}  // namespace qm::assetregister::test
