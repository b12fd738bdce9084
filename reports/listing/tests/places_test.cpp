// Every control of the listings at the place the layout of its family gives
// it: x, y, width and alignment within its band, and the bands' heights.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "qm/common/test/layoutplaces.h"
#include "qm/listing/listing.h"
#include "qm/report/layoutkit.h"

namespace qm::listing::test {
namespace {

using namespace common::test;  // the places and their comparison
using report::Align;
using report::Thou;

// The three detailed layouts: in the chosen currency, in the original
// currencies by asset number, type and category (given in inches), and the
// other original-currency listings (given in thousandths).
enum class Detailed { Chosen, Inches, Thou };

Detailed detailedOf(const ListingMember& m) {
    if (!m.original) return Detailed::Chosen;
    switch (m.order->tab) {
        case Tab::AssetNo:
        case Tab::Type:
        case Tab::Category: return Detailed::Inches;
        default: return Detailed::Thou;
    }
}

// x, y, width, alignment and right edge of one control in each layout.
struct At {
    Thou x, y, w;
    Align a = L;
    Thou end = kAny;
};
struct Row {
    const char* label;
    At chosen, inches, thou;
};

std::vector<Place> placesOf(In band, const std::vector<Row>& rows, Detailed d) {
    std::vector<Place> out;
    for (const Row& r : rows) {
        const At& at = d == Detailed::Chosen ? r.chosen : d == Detailed::Inches ? r.inches : r.thou;
        out.push_back({band, r.label, at.x, at.y, at.w, at.a, at.end});
    }
    return out;
}

// The page header's company line, title and column headings. The headings of
// the right-aligned columns end where the chosen currency's values end; in
// the original currencies each stands at its own x.
const std::vector<Row> kDetailedHeader = {
    {"VarCoName", {0, 10, 7000, C}, {0, kAny, 7000, C}, {10, 10, 6969, C}},
    {"String4", {0, 260, 7000, C}, {0, 260, 7000, C}, {10, 260, 7000, C}},
    {"String27", {10, 740, kAny}, {10, kAny, kAny}, {31, 740, 0}},
    {"String28", {1040, 740, kAny}, {1040, kAny, kAny}, {1052, 740, 0}},
    {"String32", {2840, 740, kAny}, {2840, kAny, kAny}, {2854, 740, 0}},
    {"String35", {3430, 740, kAny}, {3430, kAny, kAny}, {3438, 740, 0}},
    {"String39", {4490, 740, kAny}, {4490, kAny, kAny}, {4500, 740, 0}},
    {"String38", {kAny, 740, kAny, R, 5700}, {5200, kAny, kAny}, {5198, 740, 0}},
    {"String41", {kAny, 740, kAny, R, 6980}, {6180, kAny, kAny}, {6177, 740, 0}},
    {"String29", {1040, 890, kAny}, {1040, kAny, kAny}, {1052, 885, 0}},
    {"String33", {2840, 890, kAny}, {2840, kAny, kAny}, {2854, 885, 0}},
    {"String36", {3430, 890, kAny}, {3430, kAny, kAny}, {3438, 885, 0}},
    {"String39:2", {4490, 890, kAny}, {4490, kAny, kAny}, {4500, 896, 0}},
    {"String40", {kAny, 890, kAny, R, 5700}, {5200, kAny, kAny}, {5208, 896, 0}},
    {"String42", {kAny, 890, kAny, R, 6980}, {6220, kAny, kAny}, {6219, 885, 0}},
    {"String30", {1040, 1020, kAny}, {1040, kAny, kAny}, {1052, 1021, 0}},
    {"String31", {2130, 1020, kAny}, {2130, kAny, kAny}, {2135, 1021, 0}},
    {"String34", {2840, 1020, kAny}, {2840, kAny, kAny}, {2854, 1021, 0}},
    {"String37", {3430, 1020, kAny}, {3430, kAny, kAny}, {3438, 1021, 0}},
    {"String39:3", {4490, 1020, kAny}, {4490, kAny, kAny}, {4500, 1042, 0}},
    {"String43", {kAny, 1020, kAny, R, 6980}, {6400, kAny, kAny}, {6396, 1021, 0}},
};

// The detail band but its three amounts (below).
const std::vector<Row> kDetailedDetail = {
    {"ASS:AssetNo", {10, 10, kAny}, {10, 10, kAny}, {10, 10, 958}},
    {"ASS:Description", {1040, 10, kAny}, {1040, 10, kAny}, {1042, 10, 1677}},
    {"ASS:Category", {2840, 10, kAny}, {2840, 10, kAny}, {2844, 10, 458}},
    {"ASS:Model", {3430, 10, kAny}, {3430, 10, kAny}, {3427, 10, 938}},
    {"VarPurDate", {4490, 10, kAny}, {4490, 10, kAny}, {4490, 10, 667}},
    {"ASS:Quantity", {kAny, 10, kAny, R, 5700}, {kAny, 10, kAny, R, 5698}, {5333, 10, 365, R}},
    {"TYP:Description", {1040, 150, kAny}, {1040, 146, kAny}, {1042, 146, 1583}},
    {"ASS:Location", {2840, 150, kAny}, {2840, 146, kAny}, {2844, 146, 458}},
    {"ASS:Serial", {3430, 150, kAny}, {3430, 146, kAny}, {3427, 146, 938}},
    {"VarExpDate", {4490, 150, kAny}, {4490, 146, kAny}, {4490, 146, 667}},
    {"ASS:DepRate", {kAny, 150, kAny, R, 5700}, {kAny, 146, kAny, R, 5698}, {5229, 146, 469, R}},
    {"ASS:IndexCode", {1040, 280, kAny}, {1040, 281, kAny}, {1042, 281, 0}},
    {"ASS:SubObject", {2130, 280, kAny}, {2130, 281, kAny}, {2125, 281, 354}},
    {"ASS:CostCtr", {2840, 280, kAny}, {2840, 281, kAny}, {2844, 281, 458}},
    {"ASS:Branch", {3430, 280, kAny}, {3430, 281, kAny}, {3427, 281, 938}},
    {"ASS:FRSGroup", {4490, 280, kAny}, {4490, 281, kAny}, {4490, 281, 427}},
};

// A total box: the box, its four captions and the right edge (or, given an
// x, the x and width) of its four figures.
struct TotalBox {
    Thou x, y, w, h;
    std::array<Thou, 4> captionX, lineY;
};
struct TotalBoxes {
    TotalBox sub, grand;
};
// The chosen currency gives its captions no x ("in the left part of the
// box"); the inches give them "near 4.55" and "near 4.5 inch".
const TotalBoxes kChosenBoxes{{4240, 70, 2750, 900, {kAny, kAny, kAny, kAny}, {250, 410, 560, 710}},
                              {4240, 80, 2750, 1000, {kAny, kAny, kAny, kAny}, {280, 460, 640, 810}}};
const TotalBoxes kInchBoxes{{4240, 73, 2750, 896, {4550, 4550, 4550, 4550}, {250, 406, 563, 708}},
                            {4240, 83, 2750, 1000, {4500, 4500, 4500, 4500}, {281, 458, 635, 813}}};
const TotalBoxes kThouBoxes{{4240, 73, 2750, 896, {4573, 4542, 4594, 4708}, {250, 406, 563, 708}},
                            {4240, 83, 2750, 1000, {4573, 4542, 4594, 4708}, {281, 458, 635, 813}}};

// The thousandths' total figures, the same in the sub-total and the grand
// total: the count's x and width and the three sums'.
struct TotalFields {
    Tab tab;
    bool oneGroup;
    Thou countX, countW, sumX, sumW;
};
const TotalFields kThouTotals[] = {
    {Tab::Branch, false, 6219, 719, 5656, 1281},     {Tab::Branch, true, 6229, 708, 5594, 1344},
    {Tab::Location, false, 6250, 688, 5615, 1323},   {Tab::Location, true, 6219, 719, 5635, 1302},
    {Tab::CostCenter, false, 6240, 698, 5646, 1292}, {Tab::CostCenter, true, 6167, 771, 5615, 1323},
    {Tab::PurDate, false, 6208, 729, 5625, 1313},    {Tab::PurDate, true, 6177, 760, 5604, 1333},
    {Tab::IndexCode, false, 6208, 729, 5635, 1302},  {Tab::IndexCode, true, 6219, 719, 5615, 1323},
    {Tab::SubObject, false, 6177, 760, 5615, 1323},  {Tab::SubObject, true, 6177, 760, 5583, 1354},
};

// The group header: the caption or code and the value after it.
struct GroupHeader {
    Tab tab;
    Place lead, value;
};
const GroupHeader kChosenGroupHeaders[] = {
    {Tab::Type, {In::GroupHeader, "String52", 10, 10, kAny}, {In::GroupHeader, "TYP:Description:2", 440, 10, kAny}},
    {Tab::Category, {In::GroupHeader, "ASS:Category:2", 10, 10, kAny}, {In::GroupHeader, "CAT:Description", 440, 10, kAny}},
    {Tab::Branch, {In::GroupHeader, "ASS:Branch:2", 10, 10, kAny}, {In::GroupHeader, "BRA:Desc", 1040, 10, kAny}},
    {Tab::Location, {In::GroupHeader, "ASS:Location:2", 10, 10, kAny}, {In::GroupHeader, "LOC:Desctription", 1040, 10, kAny}},
    {Tab::CostCenter, {In::GroupHeader, "ASS:CostCtr:2", 10, 10, kAny}, {In::GroupHeader, "COS:Description", 1040, 10, kAny}},
    {Tab::PurDate, {In::GroupHeader, "String65", 10, 10, kAny}, {In::GroupHeader, "VarPurDate:2", 450, 10, kAny}},
    {Tab::IndexCode, {In::GroupHeader, "String67", 10, 10, kAny}, {In::GroupHeader, "ASS:IndexCode:2", 1040, 10, kAny}},
    {Tab::SubObject, {In::GroupHeader, "String67", 10, 10, kAny}, {In::GroupHeader, "ASS:SubObject:2", 1040, 10, kAny}},
};
const GroupHeader kOriginalGroupHeaders[] = {
    {Tab::Type, {In::GroupHeader, "String52", 10, kAny, kAny}, {In::GroupHeader, "TYP:Description:2", 438, kAny, kAny}},
    {Tab::Category, {In::GroupHeader, "ASS:Category:2", 10, kAny, kAny}, {In::GroupHeader, "CAT:Description", 438, kAny, kAny}},
    {Tab::Branch, {In::GroupHeader, "ASS:Branch:2", 10, 10, 521}, {In::GroupHeader, "BRA:Desc", 1042, 10, 1979}},
    {Tab::Location, {In::GroupHeader, "ASS:Location:2", 10, 10, 521}, {In::GroupHeader, "LOC:Desctription", 1042, 10, 1979}},
    {Tab::CostCenter, {In::GroupHeader, "ASS:CostCtr:2", 10, 10, 521}, {In::GroupHeader, "COS:Description", 1042, 10, 1979}},
    {Tab::PurDate, {In::GroupHeader, "String65", 10, 10, 0}, {In::GroupHeader, "VarPurDate:2", 448, 10, 813}},
    {Tab::IndexCode, {In::GroupHeader, "String67", 10, 10, 0}, {In::GroupHeader, "ASS:IndexCode:2", 1042, 10, 1104}},
    {Tab::SubObject, {In::GroupHeader, "String67", 10, 10, 0}, {In::GroupHeader, "ASS:SubObject:2", 1042, 10, 1104}},
};

// Every place a detailed listing's layout gives its controls.
std::vector<Place> detailedPlaces(const ListingMember& m) {
    const Detailed d = detailedOf(m);
    std::vector<Place> want = placesOf(In::PageHeader, kDetailedHeader, d);
    for (const Place& p : placesOf(In::Detail, kDetailedDetail, d)) want.push_back(p);
    // The box behind the headings.
    want.push_back({In::PageHeader, "Box1", 0, d == Detailed::Chosen ? Thou(730) : Thou(729), 7000, L, kAny, 500});

    // The three amounts: at the chosen currency's edge; by asset number in
    // the original currencies from 5.75 inch (5.76 in one group) as wide as
    // their pictures; by type and category, and in thousandths, from 5792,
    // 1188 wide.
    const std::string price = m.original ? "ASS:PurPriceOC" : "FRXPurPrice";
    const std::string insured = m.original ? "GLO:ASSInsValueOC" : "FRXInsValue";
    const std::string scrap = m.original ? "GLO:ASSScrapValOC" : "FRXScrapVal";
    const Thou amountY[3] = {10, d == Detailed::Chosen ? Thou(150) : Thou(146), d == Detailed::Chosen ? Thou(280) : Thou(281)};
    const std::string amounts[3] = {price, insured, scrap};
    for (int i = 0; i < 3; ++i) {
        if (d == Detailed::Chosen) {
            want.push_back({In::Detail, amounts[i], kAny, amountY[i], kAny, R, 6980});
        } else if (m.order->tab == Tab::AssetNo) {
            const std::string picture = m.oneGroup ? "n-19.2" : "n18.2";
            const Thou w = report::pictureWidth(picture, report::font("Tahoma", 7));
            want.push_back({In::Detail, amounts[i], m.oneGroup ? Thou(5760) : Thou(5750), amountY[i], w, R});
        } else {
            want.push_back({In::Detail, amounts[i], 5792, amountY[i], 1188, R});
        }
    }

    // The group header.
    if (m.order->group) {
        const auto& headers = m.original ? kOriginalGroupHeaders : kChosenGroupHeaders;
        for (const GroupHeader& g : headers)
            if (g.tab == m.order->tab) want.insert(want.end(), {g.lead, g.value});
    }

    // The total boxes: the sub-total's in the grouping listings, the grand
    // total's in all.
    const TotalBoxes& boxes = d == Detailed::Chosen ? kChosenBoxes : d == Detailed::Inches ? kInchBoxes : kThouBoxes;
    const TotalFields* fields = nullptr;
    for (const TotalFields& f : kThouTotals)
        if (d == Detailed::Thou && f.tab == m.order->tab && f.oneGroup == m.oneGroup) fields = &f;
    auto totalBox = [&](In band, const TotalBox& b, const char* box, const std::array<const char*, 4>& captions,
                        const std::array<std::string, 4>& figures) {
        want.push_back({band, box, b.x, b.y, b.w, L, kAny, b.h});
        for (int i = 0; i < 4; ++i) {
            want.push_back({band, captions[i], b.captionX[i], b.lineY[i], kAny});
            if (fields)
                want.push_back({band, figures[i], i == 0 ? fields->countX : fields->sumX, b.lineY[i],
                                i == 0 ? fields->countW : fields->sumW, R});
            else
                want.push_back({band, figures[i], kAny, b.lineY[i], kAny, R, 6940});
        }
    };
    const bool grouped = m.order->group.has_value();
    const std::string sub = ":2", grand = grouped ? ":3" : ":2";
    if (grouped)
        totalBox(In::GroupFooter, boxes.sub, "Group1", {"String50:2", "String51", "String53", "String54"},
                 {"ASS:AssetNo:3", price + sub, insured + sub, scrap + sub});
    totalBox(In::GrandTotal, boxes.grand, "Group2", {"String48", "String49", "String50", "String51"},
             {"ASS:AssetNo:2", price + grand, insured + grand, scrap + grand});

    // The chosen currency's selection line at 0.58 inch (the original
    // currencies' is held by the selection-line tests).
    if (d == Detailed::Chosen) {
        const std::string from(m.order->fromName), to(m.order->toName);
        for (const Place& p : std::vector<Place>{{In::PageHeader, "String5", 40, 580, kAny},
                                                 {In::PageHeader, from, 600, 580, kAny},
                                                 {In::PageHeader, "String7", 1680, 580, kAny},
                                                 {In::PageHeader, to, 1820, 580, kAny},
                                                 {In::PageHeader, "String5:2", 3170, 580, kAny},
                                                 {In::PageHeader, "GloForexCode", 3670, 580, kAny},
                                                 {In::PageHeader, "String5:3", 3890, 580, kAny},  // 3900: over the rate
                                                 {In::PageHeader, "GloForexRate", 4010, 580, kAny},
                                                 {In::PageHeader, "String9", 5990, 580, kAny},
                                                 {In::PageHeader, "VarTodayDate", 6310, 580, kAny, R}})
            want.push_back(p);
    }

    // The page number starts at its x.
    want.push_back({In::PageFooter, "ReportPageNumber", d == Detailed::Chosen ? Thou(6550) : Thou(6552),
                    d == Detailed::Chosen ? Thou(40) : Thou(42), kAny, L});
    return want;
}

std::vector<BandHeight> detailedHeights(const ListingMember& m) {
    if (!m.original)
        return {{In::PageHeader, 1330}, {In::GroupHeader, 210}, {In::Detail, 460},
                {In::GroupFooter, 1040}, {In::GrandTotal, 1200}, {In::PageFooter, 300}};
    return {{In::PageHeader, 1333}, {In::GroupHeader, 208}, {In::Detail, 458},
            {In::GroupFooter, 1042}, {In::GrandTotal, 1198}, {In::PageFooter, 302}};
}

TEST(DetailedListingPlaces, EveryDetailedListingPlacesItsControlsWhereItsLayoutGivesThem) {
    std::vector<std::string> wrong;
    int members = 0;
    for (const ListingMember& m : listings()) {
        if (m.kind != Kind::Detailed) continue;
        ++members;
        const report::Layout l = listingLayout(m);
        for (std::string& w : placeMismatches(l, detailedPlaces(m))) wrong.push_back(std::move(w));
        for (std::string& w : heightMismatches(l, detailedHeights(m))) wrong.push_back(std::move(w));
        // The page header stands 0.698 inch down in the layouts given in
        // inches, 700 in the others.
        for (const report::Band& b : l.bands)
            if (b.kind == report::BandKind::PageHeader && b.y != (detailedOf(m) == Detailed::Inches ? 698 : 700))
                wrong.push_back(l.name + " page header at y " + std::to_string(b.y));
        // The layouts in thousandths: the body, heading and footer 7000 wide
        // from 1000, the body from 2000 down to the footer at 11000.
        if (detailedOf(m) == Detailed::Thou)
            for (std::string& w : bandMismatches(l, pageBands({.x = 1000, .width = 7000, .headerY = 700, .headerHeight = 1333,
                                                               .bodyY = 2000, .bodyHeight = 9000, .footerY = 11000,
                                                               .footerHeight = 302})))
                wrong.push_back(std::move(w));
    }
    EXPECT_EQ(members, 36);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << oneToALine(wrong);
}


// The summary listings. Their detail line: in the chosen currency each
// column from its x (the Grp, quantity and rate right-aligned, the two
// amounts in their widths); in the original currencies every value on the
// band's top in the width it is given (the asset number as wide as its
// picture, at 31 in the listings by purchase date).
struct SummaryValue {
    const char* label;
    At chosen, original;
};
const std::vector<SummaryValue> kSummaryDetail = {
    {"ASS:Description", {1063, kAny, kAny}, {1063, 0, 1385}},
    {"ASS:Type", {2510, kAny, kAny}, {2510, 0, 292}},
    {"ASS:Category", {2865, kAny, kAny}, {2865, 0, 292}},
    {"ASS:Location", {3219, kAny, kAny}, {3219, 0, 417}},
    {"VarPurDate", {3698, kAny, kAny}, {3698, 0, 667}},
    {"AssetGrp", {4427, kAny, kAny, R}, {4427, 0, 125, R}},
    {"ASS:Quantity", {4615, kAny, kAny, R}, {4615, 0, 365, R}},
    {"ASS:DepRate", {5083, kAny, kAny, R}, {5083, 0, 333, R}},
    {"String36", {5438, kAny, kAny}, {5438, 0, 104}},
};

// The figures of a summary's total boxes: the count's x and width, the
// purchase price's and the scrap value's (kAny: the layout gives only the
// right edge, `end`); kPicture: as wide as its picture.
constexpr Thou kPicture = -2;
struct SummaryFigures {
    Tab tab;
    bool oneGroup;
    Thou countX, countW, priceX, priceW, scrapX, scrapW;
    Thou end = kAny;
};
const SummaryFigures kOriginalSummaryFigures[] = {
    {Tab::AssetNo, false, 6615, 698, 6083, 1229, 6000, 1313},
    {Tab::AssetNo, true, 6594, 719, 5990, 1323, 5990, 1323},
    {Tab::Type, false, 6781, kPicture, 6115, 1292, 6115, 1292},
    {Tab::Type, true, 6667, 740, 6135, 1271, 6135, 1271},
    {Tab::Category, false, 6698, 708, 6115, 1292, 6115, 1292},
    {Tab::Category, true, 6708, 698, 6135, 1271, 6135, 1271},
    {Tab::Branch, false, 6667, 740, 6073, 1333, 6073, 1333},
    {Tab::Branch, true, 6719, 688, 6115, 1292, 6115, 1292},
    {Tab::Location, false, 6688, 719, 6042, 1365, 6042, 1365},
    {Tab::Location, true, 6635, 771, 6104, 1302, 6104, 1302},
    {Tab::CostCenter, false, 6677, 729, 6135, 1271, 6135, 1271},
    {Tab::CostCenter, true, kAny, kAny, kAny, kAny, kAny, kAny, 7406},
    {Tab::PurDate, false, kAny, kAny, kAny, kAny, kAny, kAny, 7406},
    {Tab::PurDate, true, kAny, kAny, kAny, kAny, kAny, kAny, 7406},
    {Tab::IndexCode, false, kAny, kAny, kAny, kAny, kAny, kAny, 7406},
    {Tab::IndexCode, true, kAny, kAny, kAny, kAny, kAny, kAny, 7406},
    {Tab::SubObject, false, kAny, kAny, kAny, kAny, kAny, kAny, 7406},
    {Tab::SubObject, true, kAny, kAny, kAny, kAny, kAny, kAny, 7406},
};

// The original-currency group lines: the code (or caption) and the value
// after it, with the band's height of 219.
const GroupHeader kOriginalSummaryGroupHeaders[] = {
    {Tab::Type, {In::GroupHeader, "ASS:Type:2", 10, 21, 0}, {In::GroupHeader, "TYP:Description", 438, 21, 1979}},
    {Tab::Category, {In::GroupHeader, "ASS:Category:2", 10, 21, 0}, {In::GroupHeader, "CAT:Description", 438, 21, 1979}},
    {Tab::Branch, {In::GroupHeader, "ASS:Branch", 10, 21, 0}, {In::GroupHeader, "BRA:Desc", 1146, 21, 1979}},
    {Tab::Location, {In::GroupHeader, "ASS:Location:2", 10, 21, 0}, {In::GroupHeader, "LOC:Desctription", 1146, 21, 1979}},
    {Tab::CostCenter, {In::GroupHeader, "ASS:CostCtr", 10, 21, 0}, {In::GroupHeader, "COS:Description", 1146, 21, 1979}},
    {Tab::PurDate, {In::GroupHeader, "String50", 31, 10, 0}, {In::GroupHeader, "VarPurDate:2", 406, 10, 0}},
    {Tab::IndexCode, {In::GroupHeader, "String50", 10, 10, 0}, {In::GroupHeader, "ASS:IndexCode", 1146, 10, 781}},
    {Tab::SubObject, {In::GroupHeader, "String50", 10, 10, 0}, {In::GroupHeader, "ASS:SubObject", 1146, 10, 781}},
};
// The chosen currency's: the code or caption at the margin, the value from
// 0.44 inch (type and category), about 0.41 inch (the date) or 1.15 inch.
const GroupHeader kChosenSummaryGroupHeaders[] = {
    {Tab::Type, {In::GroupHeader, "ASS:Type:2", 10, kAny, kAny}, {In::GroupHeader, "TYP:Description", 440, kAny, kAny}},
    {Tab::Category, {In::GroupHeader, "ASS:Category:2", 10, kAny, kAny}, {In::GroupHeader, "CAT:Description", 440, kAny, kAny}},
    {Tab::Branch, {In::GroupHeader, "ASS:Branch", 10, kAny, kAny}, {In::GroupHeader, "BRA:Desc", 1150, kAny, kAny}},
    {Tab::Location, {In::GroupHeader, "ASS:Location:2", 10, kAny, kAny}, {In::GroupHeader, "LOC:Desctription", 1150, kAny, kAny}},
    {Tab::CostCenter, {In::GroupHeader, "ASS:CostCtr", 10, kAny, kAny}, {In::GroupHeader, "COS:Description", 1150, kAny, kAny}},
    {Tab::PurDate, {In::GroupHeader, "String50", 10, kAny, kAny}, {In::GroupHeader, "VarPurDate:2", 410, kAny, kAny}},
    {Tab::IndexCode, {In::GroupHeader, "String50", 10, kAny, kAny}, {In::GroupHeader, "ASS:IndexCode", 1150, kAny, kAny}},
    {Tab::SubObject, {In::GroupHeader, "String50", 10, kAny, kAny}, {In::GroupHeader, "ASS:SubObject", 1150, kAny, kAny}},
};

std::vector<Place> summaryPlaces(const ListingMember& m) {
    const bool oc = m.original;
    std::vector<Place> want;
    for (const SummaryValue& v : kSummaryDetail) {
        const At& at = oc ? v.original : v.chosen;
        want.push_back({In::Detail, v.label, at.x, at.y, at.w, at.a});
    }
    const bool byDate = m.order->tab == Tab::PurDate;
    want.push_back({In::Detail, "ASS:AssetNo", oc && byDate ? Thou(31) : Thou(10), oc ? Thou(0) : kAny, kAny});
    const std::string price = oc ? "ASS:PurPriceOC" : "FRXPurPrice", scrap = oc ? "GLO:ASSScrapValOC" : "FRXScrapVal";
    const bool grouped = m.order->group.has_value();
    // The chosen currency by branch numbers its detail amounts ":3".
    const std::string detailN = grouped && !oc && m.order->tab == Tab::Branch ? ":3" : "";
    want.push_back({In::Detail, price + detailN, 6292, oc ? Thou(0) : kAny, 1188, R});
    want.push_back({In::Detail, scrap + detailN, 5604, oc ? Thou(0) : kAny, 688, R});

    if (grouped) {
        for (const GroupHeader& g : oc ? kOriginalSummaryGroupHeaders : kChosenSummaryGroupHeaders)
            if (g.tab == m.order->tab) want.insert(want.end(), {g.lead, g.value});
    }

    // The boxes: in the original currencies each caption at its own x; the
    // chosen currency's boxes stand from 4.646 inch by asset number and from
    // 4.74 inch in the grouped listings, their captions and figures unplaced
    // but for the figures' right alignment.
    const SummaryFigures* f = nullptr;
    for (const SummaryFigures& s : kOriginalSummaryFigures)
        if (oc && s.tab == m.order->tab && s.oneGroup == m.oneGroup) f = &s;
    const Thou pictureW = report::pictureWidth("N9", report::boldFont("Tahoma", 7));
    auto figures = [&](In band, const std::array<std::string, 3>& labels, const std::array<Thou, 3>& ys) {
        const Thou xs[] = {f ? f->countX : kAny, f ? f->priceX : kAny, f ? f->scrapX : kAny};
        const Thou ws[] = {f ? (f->countW == kPicture ? pictureW : f->countW) : kAny, f ? f->priceW : kAny,
                           f ? f->scrapW : kAny};
        for (int i = 0; i < 3; ++i)
            want.push_back({band, labels[i], xs[i], ys[i], ws[i], R, f ? f->end : kAny});
    };
    const bool byNumber = m.order->tab == Tab::AssetNo;
    // The chosen currency by branch names its sub-total's amounts without a
    // number and its grand total's ":2".
    const bool branch = !oc && grouped && m.order->tab == Tab::Branch;
    const std::string sub = branch ? "" : ":2", grand = !grouped || branch ? ":2" : ":3";
    if (oc) {
        if (grouped) {
            want.push_back({In::GroupFooter, "Group1", 4740, 42, 2750, L, kAny, 823});
            want.push_back({In::GroupFooter, "String42", 4927, 250, kAny});
            want.push_back({In::GroupFooter, "String44", 4896, 417, kAny});
            want.push_back({In::GroupFooter, "String45", 5073, 583, kAny});
            figures(In::GroupFooter, {"TotRecords", price + sub, scrap + sub}, {250, 417, 583});
        }
        want.push_back({In::GrandTotal, "Group2", byNumber ? Thou(4646) : Thou(4740), 83, 2750, L, kAny, 823});
        want.push_back({In::GrandTotal, "String48", byNumber ? Thou(4917) : Thou(5010), 281, kAny});
        want.push_back({In::GrandTotal, "String49", byNumber ? Thou(4885) : Thou(4979), 458, kAny});
        want.push_back({In::GrandTotal, "String51", byNumber ? Thou(5063) : Thou(5156), 635, kAny});
        figures(In::GrandTotal, {"ASS:AssetNo:2", price + grand, scrap + grand}, {281, 458, 635});
    } else {
        if (grouped) {
            want.push_back({In::GroupFooter, "Group1", 4740, kAny, 2750});
            figures(In::GroupFooter, {"TotRecords", price + sub, scrap + sub}, {kAny, kAny, kAny});
        }
        want.push_back({In::GrandTotal, "Group2", grouped ? Thou(4740) : Thou(4646), kAny, 2750});
        figures(In::GrandTotal, {"ASS:AssetNo:2", price + grand, scrap + grand}, {kAny, kAny, kAny});
    }
    want.push_back({In::PageFooter, "ReportPageNumber", 7052, oc ? Thou(31) : kAny, kAny, L});
    return want;
}

std::vector<BandHeight> summaryHeights(const ListingMember& m) {
    if (m.original)
        return {{In::GroupHeader, 219}, {In::Detail, 146}, {In::GroupFooter, 958}, {In::GrandTotal, 1031},
                {In::PageFooter, 302}};
    return {{In::GroupHeader, 220}, {In::Detail, 146}, {In::GroupFooter, 960}, {In::GrandTotal, 1031},
            {In::PageFooter, 302}};
}

TEST(SummaryListingPlaces, EverySummaryListingPlacesItsControlsWhereItsLayoutGivesThem) {
    std::vector<std::string> wrong;
    int members = 0;
    for (const ListingMember& m : listings()) {
        if (m.kind != Kind::Summary) continue;
        ++members;
        const report::Layout l = listingLayout(m);
        for (std::string& w : placeMismatches(l, summaryPlaces(m))) wrong.push_back(std::move(w));
        for (std::string& w : heightMismatches(l, summaryHeights(m))) wrong.push_back(std::move(w));
        // The original-currency page: its heading at 700 and its body from
        // 2000 down to the footer at 11000, 7500 wide from 500.
        if (m.original)
            for (std::string& w : bandMismatches(l, pageBands({.x = 500, .width = 7500, .headerY = 700, .bodyY = 2000,
                                                               .bodyHeight = 9000, .footerY = 11000})))
                wrong.push_back(std::move(w));
    }
    EXPECT_EQ(members, 36);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << oneToALine(wrong);
}

// The chosen currency's selection line: by purchase date the TO date from
// about 1.55 inch, after the FROM date's ten characters; the summary by asset
// number of one group with its currency block 229 to the left of the other
// listings', its rate ending before "Asset Grp :".
TEST(SummaryListingPlaces, TheChosenCurrencySelectionLineMakesRoomWhereItsPageSays) {
    const ListingMember* byDate = findListing("SumAssetListingPurDateRpt");
    const ListingMember* byDateOne = findListing("SumAssetListingPurDateRptGrp");
    const ListingMember* byNumberOne = findListing("SumAssetListingAssetNoRptGrp");
    const ListingMember* byNumber = findListing("SumAssetListingAssetNoRpt");
    ASSERT_TRUE(byDate && byDateOne && byNumberOne && byNumber);
    std::vector<std::string> wrong;
    for (const ListingMember* m : {byDate, byDateOne})
        for (std::string& w : placeMismatches(listingLayout(*m), {{In::PageHeader, std::string(m->order->toName), 1550, kAny, kAny}}))
            wrong.push_back(std::move(w));
    for (std::string& w : placeMismatches(listingLayout(*byNumberOne), {{In::PageHeader, "String5:2", 2941, kAny, kAny},
                                                                        {In::PageHeader, "String5:3", 3661, kAny, kAny},
                                                                        {In::PageHeader, "GloForexRate", 3781, kAny, kAny}}))
        wrong.push_back(std::move(w));
    for (std::string& w : placeMismatches(listingLayout(*byNumber), {{In::PageHeader, "String5:2", 3170, kAny, kAny}}))
        wrong.push_back(std::move(w));
    EXPECT_TRUE(wrong.empty()) << oneToALine(wrong);
    const report::Layout l = listingLayout(*byNumberOne);
    const report::Control* rate = common::test::controlLabelled(l, "GloForexRate");
    const report::Control* group = common::test::controlLabelled(l, "String5:4");
    ASSERT_TRUE(rate && group);
    EXPECT_LE(rate->x + report::pictureWidth("N18.10", report::font("Tahoma", 7)), group->x);
}

}  // namespace
}  // namespace qm::listing::test
