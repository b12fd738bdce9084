// Every control of the listings at the place the layout of its family gives
// it: x, y, width and alignment within its band, and the bands' heights.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "places.h"
#include "qm/listing/listing.h"
#include "qm/report/layoutkit.h"

namespace qm::listing::test {
namespace {

using report::Align;
using report::Thou;
constexpr Align L = Align::Left, R = Align::Right, C = Align::Center;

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
    }
    EXPECT_EQ(members, 36);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << lines(wrong);
}

}  // namespace
}  // namespace qm::listing::test
