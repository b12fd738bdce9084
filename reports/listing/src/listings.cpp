// The asset listings: two layouts (detailed, three lines per asset; summary,
// one line per asset), each in the chosen currency or in the assets' own
// currencies, with or without a break on the order's code, and the one
// procedure that runs every member.
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "qm/common/currency.h"
#include "qm/common/reportsupport.h"
#include "qm/datetime.h"
#include "qm/fw/threadtables.h"
#include "qm/fw/view.h"
#include "qm/listing/listing.h"
#include "qm/report/layoutkit.h"
#include "qm/report/engine.h"

namespace qm::listing {

using namespace qm::dict::fields;
using namespace qm::report;
using common::declareInOrder;

namespace {

constexpr const char* kBreak = "Order";

// The amounts a member prints: converted at the chosen rate, or the price
// as entered and the other amounts in the asset's own currency.
struct Amounts {
    std::string price, insured, scrap;
};
Amounts amountsOf(const ListingMember& m) {
    if (m.original) return {"ASS:PurPriceOC", "GLO:ASSInsValueOC", "GLO:ASSScrapValOC"};
    return {"FRXPurPrice", "FRXInsValue", "FRXScrapVal"};
}

const LayoutKit kit{140};

std::string fieldName(const ListingOrder& o) { return std::string(o.fieldLabel); }

// Where a group line places its caption or code and its value (both at
// height y), and how high it is; a width of 0 is as wide as the text or
// picture.
struct GroupPlaces {
    Thou height, leadWidth, valueX, valueWidth;
    Thou leadX = 10, y = 10;
};

Band groupHeader(const ListingMember& m, const GroupLine& g, std::optional<GroupPlaces> at = std::nullopt) {
    const bool sum = m.kind == Kind::Summary;
    if (!at) at = GroupPlaces{210, 0, sum ? g.summaryX : g.detailedX, 0};
    Band gh = common::groupBand(BandKind::GroupHeader, kBreak, at->height, boldFont("Tahoma", 7));
    const std::string caption(sum ? g.summaryCaption : g.detailedCaption);
    const std::string lead(g.summaryLeadLabel), value(g.value);
    // The detailed line names its value the second of its name after a
    // caption (the detail prints the first), its description after the
    // code by the description's own name.
    if (!caption.empty()) {
        gh.controls.push_back(
            kit.text(sum ? lead : std::string(g.detailedCaptionLabel), caption, at->leadX, at->y, at->leadWidth));
    } else {
        const std::string code = fieldName(*m.order);
        gh.controls.push_back(kit.field(sum ? lead : code + ":2", code, "s" + std::to_string(m.order->width),
                                        at->leadX, at->y, at->leadWidth));
    }
    const std::string valueLabel = sum ? std::string(g.summaryValueLabel) : caption.empty() ? value : value + ":2";
    gh.controls.push_back(
        kit.field(valueLabel, value, std::string(g.valuePicture), at->valueX, at->y, at->valueWidth));
    return gh;
}

// The name of the heading's FROM value: the summary by purchase date names
// its FROM date as a second one.
std::string fromLabel(const ListingMember& m) {
    const bool secondFrom = m.kind == Kind::Summary && m.order->tab == Tab::PurDate;
    return std::string(m.order->fromName) + (secondFrom ? ":2" : "");
}

// The heading's currency code: the chosen currency, but the home currency in
// the original-currency listings other than the summary by asset number.
std::string currencyLabel(const ListingMember& m) {
    const bool chosen = !m.original || (m.kind == Kind::Summary && m.order->tab == Tab::AssetNo);
    return chosen ? "GloForexCode" : "GLO:OrigCurrency";
}

// Where a selection line places "Print From :", the FROM value, "to ", the
// TO value, "Original Currency :" (or "Currency :"), the currency code,
// "Asset Grp :" and the group (one-group listings), "Date :" and today's
// date.
// The line's four pairs (the range, the currency, the group and the date)
// each stand at a height of their own in some listings; the group's value
// is as wide as its picture and as high as a line unless given a width and a
// height.
struct LineHeights {
    Thou range, currency, group, date;
};
struct SelectionPlaces {
    Thou printFrom, from, to, toValue, currency, code, groupCaption, group, date, today;
    LineHeights y;
    Thou groupWidth = 0, groupHeight = 0;
};

// The original-currency listings each place their selection line their own
// way, per kind and order, and some one-group listings otherwise again (the
// detailed listings by type give their code no place of its own: it stands
// as far after its caption as in the other orders). Today's date stands
// from 6313 in every detailed listing and, 500 further right, in the
// summaries but the summary by purchase date of all groups. The detailed
// listings print the whole line at 583, the summaries at 573 but for these
// at 583: the currency of the summaries by type and by category, the whole
// line of the summary by purchase date of all groups and the range and
// currency of its one-group twin. Some one-group listings give the group's
// value a width of 167 (and the summaries among them a height of 146); the
// others leave it as wide as its picture.
struct OrderPlaces {
    Kind kind;
    Tab tab;
    SelectionPlaces all, oneGroup;
};
constexpr LineHeights k583{583, 583, 583, 583}, k573{573, 573, 573, 573};
constexpr LineHeights kCurrencyAt583{573, 583, 573, 573}, kGroupAndDateAt573{583, 583, 573, 573};
// clang-format off
constexpr OrderPlaces kOriginalPlaces[] = {
    {Kind::Detailed, Tab::AssetNo,    {42, 604, 1677, 1823, 3167, 4031, 0, 0, 5990, 6313, k583}, {42, 604, 1677, 1823, 2969, 3865, 5115, 5625, 5990, 6313, k583}},
    {Kind::Detailed, Tab::Type,       {42, 615, 958, 1125, 2865, 3730, 0, 0, 6031, 6313, k583}, {42, 615, 958, 1125, 2865, 3730, 5021, 5552, 6031, 6313, k583}},
    {Kind::Detailed, Tab::Category,   {42, 615, 938, 1073, 2948, 3813, 0, 0, 6031, 6313, k583}, {42, 615, 938, 1073, 3052, 3917, 5021, 5552, 6031, 6313, k583}},
    {Kind::Detailed, Tab::Branch,     {42, 615, 1073, 1208, 2948, 3813, 0, 0, 6031, 6313, k583}, {42, 563, 1083, 1219, 2948, 3813, 5021, 5552, 6031, 6313, k583, 167}},
    {Kind::Detailed, Tab::Location,   {42, 625, 1083, 1229, 2958, 3823, 0, 0, 6031, 6313, k583}, {42, 625, 1083, 1229, 2948, 3813, 5021, 5552, 6031, 6313, k583, 167}},
    {Kind::Detailed, Tab::CostCenter, {42, 604, 979, 1125, 2948, 3813, 0, 0, 6031, 6313, k583}, {42, 604, 979, 1125, 2948, 3813, 5021, 5552, 6031, 6313, k583, 167}},
    {Kind::Detailed, Tab::PurDate,    {42, 625, 1365, 1500, 2948, 3813, 0, 0, 6031, 6313, k583}, {42, 625, 1365, 1500, 2948, 3813, 4958, 5479, 6031, 6313, k583}},
    {Kind::Detailed, Tab::IndexCode,  {42, 615, 1240, 1385, 2948, 3813, 0, 0, 6031, 6313, k583}, {42, 615, 1240, 1385, 2948, 3813, 5021, 5552, 6031, 6313, k583, 167}},
    {Kind::Detailed, Tab::SubObject,  {42, 625, 1010, 1125, 2948, 3813, 0, 0, 6031, 6313, k583}, {42, 625, 1010, 1125, 2948, 3813, 5021, 5552, 6031, 6313, k583, 167}},
    {Kind::Summary, Tab::AssetNo,     {42, 583, 1625, 1740, 3281, 4156, 0, 0, 6542, 6813, k573}, {42, 583, 1635, 1740, 3052, 3917, 5458, 5990, 6542, 6813, k573}},
    {Kind::Summary, Tab::Type,        {42, 656, 990, 1167, 3146, 4010, 0, 0, 6542, 6813, kCurrencyAt583}, {42, 656, 990, 1167, 3146, 4010, 5281, 5833, 6542, 6813, kCurrencyAt583, 167, 146}},
    {Kind::Summary, Tab::Category,    {42, 656, 990, 1167, 3146, 4010, 0, 0, 6542, 6813, kCurrencyAt583}, {42, 656, 990, 1167, 3146, 4010, 5281, 5833, 6542, 6813, kCurrencyAt583, 167, 146}},
    {Kind::Summary, Tab::Branch,      {42, 635, 1073, 1250, 3229, 4094, 0, 0, 6542, 6813, k573}, {42, 635, 1073, 1250, 3167, 4031, 5281, 5833, 6542, 6813, k573, 167, 146}},
    {Kind::Summary, Tab::Location,    {42, 656, 1125, 1313, 3135, 4000, 0, 0, 6542, 6813, k573}, {42, 656, 1125, 1313, 3115, 3979, 5281, 5833, 6542, 6813, k573, 167, 146}},
    {Kind::Summary, Tab::CostCenter,  {42, 656, 1052, 1219, 3104, 3969, 0, 0, 6542, 6813, k573}, {42, 656, 1052, 1219, 3115, 3979, 5281, 5833, 6542, 6813, k573}},
    {Kind::Summary, Tab::PurDate,     {42, 656, 1375, 1552, 2948, 3813, 0, 0, 6031, 6313, k583}, {42, 656, 1375, 1552, 3146, 4010, 5281, 5833, 6542, 6813, kGroupAndDateAt573}},
    {Kind::Summary, Tab::IndexCode,   {42, 656, 1302, 1479, 3125, 3990, 0, 0, 6542, 6813, k573}, {42, 656, 1302, 1479, 3104, 3969, 5281, 5833, 6542, 6813, k573}},
    {Kind::Summary, Tab::SubObject,   {42, 656, 1042, 1198, 3094, 3958, 0, 0, 6542, 6813, k573}, {42, 656, 1042, 1198, 3104, 3969, 5281, 5833, 6542, 6813, k573}},
};
// clang-format on

// The original-currency listings by branch give some range items a width
// (0: as wide as the text or picture) and centre the FROM and TO values and,
// but in the detailed listing of all groups, "to " in theirs; the summaries
// give "to " a height of 135 (0: as high as a line). The other
// detailed original-currency listings and the summaries by asset number
// centre the values in their pictures' width too.
struct RangeWidths {
    Kind kind;
    bool oneGroup;
    Thou printFrom, from, to, toValue;
    Align values, toAlign;
    Thou toHeight = 0;
};
constexpr RangeWidths kBranchRangeWidths[] = {
    {Kind::Detailed, false, 521, 417, 115, 417, Align::Center, Align::Left},
    {Kind::Detailed, true, 0, 521, 146, 521, Align::Center, Align::Center},
    {Kind::Summary, false, 0, 0, 156, 0, Align::Center, Align::Center, 135},
    {Kind::Summary, true, 0, 0, 156, 0, Align::Center, Align::Center, 135},
};

RangeWidths rangeWidths(const ListingMember& m) {
    if (m.original && m.order->tab == Tab::Branch)
        for (const RangeWidths& w : kBranchRangeWidths)
            if (w.kind == m.kind && w.oneGroup == m.oneGroup) return w;
    const bool centred = m.original && (m.kind == Kind::Detailed || m.order->tab == Tab::AssetNo);
    return {m.kind, m.oneGroup, 0, 0, 0, 0, centred ? Align::Center : Align::Left, Align::Left};
}

// Today's date is right-aligned in a field that, in the original-currency
// listings, is as wide as from 6313 to a detailed band's edge; in the other
// listings it reaches the band's edge.
constexpr Thou kOriginalTodayWidth = 687;

SelectionPlaces selectionPlaces(const ListingMember& m, Thou bandWidth) {
    if (m.original)
        for (const OrderPlaces& p : kOriginalPlaces)
            if (p.kind == m.kind && p.tab == m.order->tab) return m.oneGroup ? p.oneGroup : p.all;
    const Thou date = bandWidth - 1010;
    SelectionPlaces at{40, 600, 1680, 1820, 3170, 3670, 5150, 5700, date, date + 320, {580, 580, 580, 580}};
    // By purchase date the TO date follows the ten characters of the FROM
    // date, from about 1.55 inch.
    if (m.order->tab == Tab::PurDate && m.kind == Kind::Summary) at.to = 1375, at.toValue = 1550;
    // The summary by asset number of one group moves its currency to the
    // left, making room for the group before the date.
    if (m.order->tab == Tab::AssetNo && m.kind == Kind::Summary && m.oneGroup) at.currency -= 229, at.code -= 229;
    return at;
}

// The heading's selection line: the range, the currency, the asset group
// and the date.
void selectionLine(Band& header, const ListingMember& m) {
    const ListingOrder& o = *m.order;
    const SelectionPlaces at = selectionPlaces(m, header.width);
    const std::string pic = "s" + std::to_string(o.width);
    const Thou rangeY = at.y.range, currencyY = at.y.currency, groupY = at.y.group, dateY = at.y.date;
    const RangeWidths w = rangeWidths(m);
    header.controls.push_back(kit.text("String5", "Print From :", at.printFrom, rangeY, w.printFrom));
    header.controls.push_back(kit.field(fromLabel(m), std::string(o.fromName), pic, at.from, rangeY, w.from, w.values));
    Control to = kit.text("String7", "to ", at.to, rangeY, w.to, w.toAlign);
    if (w.toHeight > 0) to.height = w.toHeight;
    header.controls.push_back(to);
    header.controls.push_back(kit.field(std::string(o.toName), pic, at.toValue, rangeY, w.toValue, w.values));
    if (m.original) {
        header.controls.push_back(kit.text("String5:2", "Original Currency :", at.currency, currencyY));
        header.controls.push_back(kit.field(currencyLabel(m), "s3", at.code, currencyY));
    } else {
        header.controls.push_back(kit.text("String5:2", "Currency :", at.currency, currencyY));
        header.controls.push_back(kit.field(currencyLabel(m), "s3", at.code, currencyY));
        // " @ " at 3.90 inch would print its at sign into the rate at 4.01
        // inch: it stands as near as it can, at 3890; the block as far to
        // the left as its caption moved.
        const Thou moved = 3170 - at.currency;
        header.controls.push_back(kit.text("String5:3", " @ ", 3890 - moved, currencyY));
        header.controls.push_back(kit.field("GloForexRate", "N18.10", 4010 - moved, currencyY));
    }
    if (m.oneGroup) {
        // The summary's group column holds the name AssetGrp, so the
        // heading's group is its second control of that name. The detailed
        // listings by asset number name the caption String9:2.
        const bool detailedByNumber = m.kind == Kind::Detailed && o.tab == Tab::AssetNo;
        header.controls.push_back(
            kit.text(detailedByNumber ? "String9:2" : "String5:4", "Asset Grp :", at.groupCaption, groupY));
        Control group = kit.field(m.kind == Kind::Summary ? "AssetGrp:2" : "AssetGrp", "AssetGrp", "s1", at.group,
                                  groupY, at.groupWidth);
        if (at.groupHeight > 0) group.height = at.groupHeight;
        header.controls.push_back(group);
    }
    const Thou todayWidth = m.original ? kOriginalTodayWidth : header.width - at.today;
    header.controls.push_back(kit.text("String9", "Date :", at.date, dateY));
    header.controls.push_back(kit.field("VarTodayDate", "s10", at.today, dateY, todayWidth, Align::Right));
}

// Where a page header places the company line and the title (x, y, width
// and height; a width of 0 spans the band) and how far down its column
// heading box starts.
struct HeadingPlaces {
    Thou companyX = 0, companyY = 10, companyWidth = 0, companyHeight = 210;
    Thou titleX = 0, titleY = 260, titleWidth = 0, titleHeight = 200;
    Thou boxY = 730;
    Thou bandY = 700;
};

Band pageHeader(const ListingMember& m, Thou x, Thou width, Thou height, Thou boxH, const HeadingPlaces& at = {}) {
    Band header;
    header.kind = BandKind::PageHeader;
    header.x = x, header.y = at.bandY, header.width = width, header.height = height;
    header.font = font("Tahoma", 7);
    Control co = kit.field("VarCoName", "s40", at.companyX, at.companyY, at.companyWidth ? at.companyWidth : width,
                           Align::Center);
    co.font = boldFont("Tahoma", 12, colors::teal);
    co.height = at.companyHeight;
    Control title =
        kit.text("String4", m.title, at.titleX, at.titleY, at.titleWidth ? at.titleWidth : width, Align::Center);
    title.font = boldFont("Tahoma", 11);
    title.height = at.titleHeight;
    header.controls = {co, title};
    selectionLine(header, m);
    Control box;
    box.kind = ControlKind::Box;
    box.label = "Box1";
    box.x = 0, box.y = at.boxY, box.width = width, box.height = boxH;
    box.fill = colors::gray;
    header.controls.push_back(box);
    return header;
}

// The page number starts at (pageX, pageY) of a footer `height` high.
Band pageFooter(Thou x, Thou width, Thou height, Thou pageX, Thou pageY) {
    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.x = x, footer.y = 11000, footer.width = width, footer.height = height;
    footer.font = italicFont("Tahoma", 7);
    Control page;
    page.kind = ControlKind::PageNumber;
    page.label = "ReportPageNumber";
    page.picture = "N5";
    page.x = pageX, page.y = pageY, page.height = 140;
    footer.controls.push_back(page);
    return footer;
}

int headingPoints(const ListingMember& m) {
    return m.oneGroup && !m.original ? m.order->oneGroupPoints : m.order->points;
}

// The XML export: the grand-total figures are written inside the "Grand
// Total" element; in a grouping detailed listing the grand total's first two
// captions go inside the last "Sub-Total" element. In the chosen currency
// the sub-total's "Purchase Price :" caption, which shares its label with
// the grand total's "Scrap Value :", is not written (`clearSubTotalPrice`);
// the original-currency listings write both.
void setTagParents(Layout& l, const std::vector<std::string>& grandTotal, const std::vector<std::string>& subTotal,
                   bool clearSubTotalPrice = false) {
    for (Band& b : l.bands)
        for (Control& c : b.controls) {
            if (b.name == "?GRANDTOTAL") {
                if (std::find(grandTotal.begin(), grandTotal.end(), c.label) != grandTotal.end())
                    c.tag.parentName = "Grand Total";
                if (std::find(subTotal.begin(), subTotal.end(), c.label) != subTotal.end())
                    c.tag.parentName = "Sub-Total";
            }
            if (clearSubTotalPrice && b.kind == BandKind::GroupFooter && c.label == "String51") c.tag = ExportTag{};
        }
}

// The order in which a summary listing declares the controls of each band,
// which is the order of their elements in its XML output. The printed page
// does not depend on it: every control keeps its place, and the column
// headings' box comes before the headings it lies behind. A name in braces
// stands for the member's own: {from} and {to} its range, {currency} its
// currency code, {price} and {scrap} the band's amounts. A control that a
// member lacks (the asset group of the all-groups members, the rate and the
// at sign of the original-currency ones) is passed over.
struct DeclarationOrder {
    std::vector<std::string_view> header;
    bool valueBeforeCaption;  // a group line led by a caption declares its value first
    std::vector<std::string_view> detail, subTotal, grandTotal;
};

const DeclarationOrder& declarationOrder(const ListingMember& m) {
    struct Families {
        DeclarationOrder byAssetNo, grouped, groupedOriginal, laidOut;
    };
    static const Families families = [] {
        using Names = std::vector<std::string_view>;
        // The column headings, between their box and the range.
        const Names headings = {"String39:2", "String28", "String32", "String38", "String41", "String29",
                                "String33",   "String39", "String40", "String43", "String27"};
        auto withHeadings = [&](Names before) {
            before.insert(before.end(), headings.begin(), headings.end());
            before.insert(before.end(), {"String5", "{from}", "String7", "{to}"});
            return before;
        };
        const Names detail = {"{scrap}",  "ASS:DepRate",  "VarPurDate", "AssetGrp", "ASS:Location", "ASS:Category",
                              "ASS:Type", "ASS:Quantity", "{price}",    "String36", "ASS:AssetNo",  "ASS:Description"};
        const Names subTotal = {"Group1", "String42", "TotRecords", "{scrap}", "String45", "{price}", "String44"};
        const Names grandTotal = {"Group2", "ASS:AssetNo:2", "String48", "String49", "{price}", "{scrap}", "String51"};
        return Families{
            // By asset number, in either currency: the currency (and the
            // asset group) among the headings.
            {{"String5:3", "String5:2", "VarCoName", "String4", "String9", "VarTodayDate", "Box1", "String39:2",
              "String28", "String32", "String38", "String41", "AssetGrp:2", "String5:4", "{currency}", "GloForexRate",
              "String29", "String33", "String39", "String40", "String43", "String27", "String5", "{from}", "String7",
              "{to}"},
             false, detail, subTotal, grandTotal},
            // The grouped listings in the chosen currency: the asset group
            // and the currency first; the caption of a group line after its
            // value.
            {withHeadings({"AssetGrp:2", "String5:4", "GloForexRate", "String5:3", "{currency}", "String5:2",
                           "VarCoName", "String4", "String9", "VarTodayDate", "Box1"}),
             true, detail, subTotal, grandTotal},
            // The grouped listings in the original currencies by type,
            // category, branch and location, and the one by cost centre of
            // all groups: the currency after the title.
            {withHeadings({"AssetGrp:2", "String5:4", "VarCoName", "String4", "String5:2", "{currency}", "String9",
                           "VarTodayDate", "Box1"}),
             false, detail, subTotal, grandTotal},
            // The other original-currency listings (by purchase date, index
            // code and sub object, and the one by cost centre of one group):
            // as laid out, left to right and top to bottom, the captions of a
            // total box before its figures.
            {{"VarCoName", "String4", "String5", "{from}", "String7", "{to}", "String5:2", "{currency}", "String5:4",
              "AssetGrp:2", "String9", "VarTodayDate", "Box1", "String27", "String28", "String29", "String32",
              "String33", "String39", "String39:2", "String38", "String40", "String43", "String41"},
             false,
             {"ASS:AssetNo", "ASS:Description", "ASS:Type", "ASS:Category", "ASS:Location", "VarPurDate", "AssetGrp",
              "ASS:Quantity", "ASS:DepRate", "String36", "{scrap}", "{price}"},
             {"Group1", "String42", "String44", "String45", "TotRecords", "{price}", "{scrap}"},
             {"Group2", "String48", "String49", "String51", "ASS:AssetNo:2", "{price}", "{scrap}"}},
        };
    }();

    if (m.order->tab == Tab::AssetNo) return families.byAssetNo;
    if (!m.original) return families.grouped;
    switch (m.order->tab) {
        case Tab::PurDate:
        case Tab::IndexCode:
        case Tab::SubObject: return families.laidOut;
        case Tab::CostCenter: return m.oneGroup ? families.laidOut : families.groupedOriginal;
        default: return families.groupedOriginal;
    }
}

// The order in which a detailed listing in the original currencies declares
// its controls, braced names as above ({from}, {to}, {currency}); the
// listings in the chosen currency keep their controls as laid out. Three
// families: by asset number, by type and category (the grand total of the
// asset-number listing with a group break), and the others (the listing by
// purchase date leads with its range).
const DeclarationOrder* detailedOriginalOrder(const ListingMember& m) {
    if (!m.original) return nullptr;
    struct Families {
        DeclarationOrder byAssetNo, byTypeOrCategory, byCode, byPurDate;
    };
    static const Families families = [] {
        using Names = std::vector<std::string_view>;
        const Names headings = {"Box1",     "String28", "String32", "String35",   "String38",  "String41",
                                "String36", "String29", "String33", "String31",   "String42",  "String30",
                                "String39", "String40", "String43", "String27",   "String37",  "String34",
                                "String39:3", "String39:2"};
        auto header = [&](Names before, const Names& after) {
            before.insert(before.end(), headings.begin(), headings.end());
            before.insert(before.end(), after.begin(), after.end());
            return before;
        };
        const Names range = {"String5", "{from}", "String7", "{to}"};
        const Names currencyFirst = {"String5:2", "VarCoName", "String4", "{currency}", "String9", "VarTodayDate"};
        const Names titleFirst = {"VarCoName", "String4", "String5:2", "{currency}", "String9", "VarTodayDate"};
        auto withGroup = [](const char* caption, Names rest) {
            rest.insert(rest.begin(), {"AssetGrp", caption});
            return rest;
        };
        const Names byNumberDetail = {
            "GLO:ASSInsValueOC", "ASS:FRSGroup", "VarExpDate",   "TYP:Description", "ASS:SubObject",
            "ASS:IndexCode",     "ASS:DepRate",  "GLO:ASSScrapValOC", "ASS:Category", "ASS:Location",
            "ASS:CostCtr",       "ASS:Branch",   "VarPurDate",   "ASS:Model",       "ASS:Serial",
            "ASS:Quantity",      "ASS:PurPriceOC", "ASS:AssetNo", "ASS:Description"};
        const Names byCodeDetail = {
            "ASS:FRSGroup",  "VarExpDate",   "TYP:Description", "GLO:ASSScrapValOC", "ASS:SubObject",
            "ASS:IndexCode", "ASS:DepRate",  "ASS:Category",    "ASS:Location",      "ASS:CostCtr",
            "ASS:Branch",    "VarPurDate",   "ASS:Model",       "ASS:Serial",        "GLO:ASSInsValueOC",
            "ASS:Quantity",  "ASS:PurPriceOC", "ASS:AssetNo",   "ASS:Description"};
        const Names subTotal = {"Group1",  "String50:2",          "ASS:AssetNo:3", "ASS:PurPriceOC:2",
                                "String51", "GLO:ASSInsValueOC:2", "String53",      "String54",
                                "GLO:ASSScrapValOC:2"};
        const Names groupedGrandTotal = {"Group2",   "ASS:AssetNo:2",       "String48",           "String49",
                                         "ASS:PurPriceOC:3", "String50", "GLO:ASSInsValueOC:3", "GLO:ASSScrapValOC:3",
                                         "String51"};
        return Families{
            {withGroup("String9:2", header(currencyFirst, range)), false, byNumberDetail, {},
             {"Group2", "ASS:AssetNo:2", "String48", "ASS:PurPriceOC:2", "String49", "GLO:ASSInsValueOC:2",
              "String50", "GLO:ASSScrapValOC:2", "String51"}},
            {withGroup("String5:4", header(currencyFirst, range)), false, byNumberDetail, subTotal,
             groupedGrandTotal},
            {withGroup("String5:4", header(titleFirst, range)), true, byCodeDetail, subTotal, groupedGrandTotal},
            {withGroup("String5:4", header({"{to}", "{from}", "VarCoName", "String4", "String5:2", "{currency}",
                                            "String9", "VarTodayDate"},
                                           {"String5", "String7"})),
             true, byCodeDetail, subTotal, groupedGrandTotal},
        };
    }();
    switch (m.order->tab) {
        case Tab::AssetNo: return &families.byAssetNo;
        case Tab::Type:
        case Tab::Category: return &families.byTypeOrCategory;
        case Tab::PurDate: return &families.byPurDate;
        default: return &families.byCode;
    }
}

// The three detailed layouts: in the chosen currency; in the original
// currencies by asset number, type and category (placed to the hundredth of
// an inch); the other original-currency listings (placed to the thousandth,
// every text as wide as given or as its text).
enum class DetailedLook { Chosen, Inches, Thou };

DetailedLook detailedLook(const ListingMember& m) {
    if (!m.original) return DetailedLook::Chosen;
    switch (m.order->tab) {
        case Tab::AssetNo:
        case Tab::Type:
        case Tab::Category: return DetailedLook::Inches;
        default: return DetailedLook::Thou;
    }
}

// A control's x, y, width (0: as wide as its text, or the room up to the
// next control) and alignment.
struct Cell {
    Thou x, y, w;
    Align a = Align::Left;
};
struct Cells {
    Cell chosen, inches, thou;
    const Cell& of(DetailedLook d) const { return d == DetailedLook::Chosen ? chosen : d == DetailedLook::Inches ? inches : thou; }
};

// A total box: the box, the x of its four captions, the y of its four
// lines and the band's height.
struct TotalBoxPlaces {
    Thou x, y, w, h;
    std::array<Thou, 4> captionX, lineY;
    Thou bandHeight;
};
// The figures of a total box: the count's x and width and the sums'.
struct TotalFigures {
    Thou countX, countW, sumX, sumW;
};

struct DetailedPlaces {
    Thou headerY, headerHeight, boxY;
    Cell company, title;
    Thou detailHeight;
    TotalBoxPlaces sub, grand;
    TotalFigures figures;
    Thou footerHeight, pageX, pageY;
};
constexpr TotalFigures kToSixNinetyFour{5440, 1500, 5440, 1500};
// clang-format off
constexpr DetailedPlaces kChosenPlaces{
    700, 1330, 730, {0, 10, 0, Align::Center}, {0, 260, 0, Align::Center}, 460,
    {4240, 70, 2750, 900, {4340, 4340, 4340, 4340}, {250, 410, 560, 710}, 1040},
    {4240, 80, 2750, 1000, {4340, 4340, 4340, 4340}, {280, 460, 640, 810}, 1200},
    kToSixNinetyFour, 300, 6550, 40};
constexpr DetailedPlaces kInchPlaces{
    698, 1333, 729, {0, 10, 0, Align::Center}, {0, 260, 0, Align::Center}, 458,
    {4240, 73, 2750, 896, {4550, 4550, 4550, 4550}, {250, 406, 563, 708}, 1042},
    {4240, 83, 2750, 1000, {4500, 4500, 4500, 4500}, {281, 458, 635, 813}, 1198},
    kToSixNinetyFour, 302, 6552, 42};
constexpr DetailedPlaces kThouPlaces{
    700, 1333, 729, {10, 10, 6969, Align::Center}, {10, 260, 7000, Align::Center}, 458,
    {4240, 73, 2750, 896, {4573, 4542, 4594, 4708}, {250, 406, 563, 708}, 1042},
    {4240, 83, 2750, 1000, {4573, 4542, 4594, 4708}, {281, 458, 635, 813}, 1198},
    {}, 302, 6552, 42};
// clang-format on

// The total figures of the listings placed to the thousandth, the same in
// the sub-total and the grand total; each ends within a thousandth of 6938.
struct ThouFigures {
    Tab tab;
    TotalFigures all, oneGroup;
};
constexpr ThouFigures kThouFigures[] = {
    {Tab::Branch, {6219, 719, 5656, 1281}, {6229, 708, 5594, 1344}},
    {Tab::Location, {6250, 688, 5615, 1323}, {6219, 719, 5635, 1302}},
    {Tab::CostCenter, {6240, 698, 5646, 1292}, {6167, 771, 5615, 1323}},
    {Tab::PurDate, {6208, 729, 5625, 1313}, {6177, 760, 5604, 1333}},
    {Tab::IndexCode, {6208, 729, 5635, 1302}, {6219, 719, 5615, 1323}},
    {Tab::SubObject, {6177, 760, 5615, 1323}, {6177, 760, 5583, 1354}},
};

DetailedPlaces detailedPlaces(const ListingMember& m) {
    const DetailedLook d = detailedLook(m);
    if (d == DetailedLook::Chosen) return kChosenPlaces;
    if (d == DetailedLook::Inches) return kInchPlaces;
    DetailedPlaces p = kThouPlaces;
    for (const ThouFigures& f : kThouFigures)
        if (f.tab == m.order->tab) p.figures = m.oneGroup ? f.oneGroup : f.all;
    return p;
}

// The group lines of the original currencies: the type and category lines
// give their description at 0.438 inch; the others their code (or caption)
// and value widths of their own.
struct OriginalGroupPlaces {
    Tab tab;
    GroupPlaces at;
};
constexpr OriginalGroupPlaces kOriginalGroupPlaces[] = {
    {Tab::Type, {208, 0, 438, 0}},           {Tab::Category, {208, 0, 438, 0}},
    {Tab::Branch, {208, 521, 1042, 1979}},   {Tab::Location, {208, 521, 1042, 1979}},
    {Tab::CostCenter, {208, 521, 1042, 1979}}, {Tab::PurDate, {208, 0, 448, 813}},
    {Tab::IndexCode, {208, 0, 1042, 1104}},  {Tab::SubObject, {208, 0, 1042, 1104}},
};

std::optional<GroupPlaces> detailedGroupPlaces(const ListingMember& m) {
    if (m.original)
        for (const OriginalGroupPlaces& g : kOriginalGroupPlaces)
            if (g.tab == m.order->tab) return g.at;
    return std::nullopt;
}

// The column headings: in the chosen currency the headings of the
// right-aligned columns end where their values end; in the original
// currencies every heading starts at its x.
struct DetailedHeading {
    const char* label;
    const char* caption;
    Cells at;
};
// clang-format off
const DetailedHeading kDetailedHeadings[] = {
    {"String27", "Asset #",          {{10, 740, 0},                  {10, 740, 0},   {31, 740, 0}}},
    {"String28", "Description",      {{1040, 740, 0},                {1040, 740, 0}, {1052, 740, 0}}},
    {"String29", "Type",             {{1040, 890, 0},                {1040, 890, 0}, {1052, 885, 0}}},
    {"String30", "Index Code",       {{1040, 1020, 0},               {1040, 1020, 0}, {1052, 1021, 0}}},
    {"String31", "Sub Object",       {{2130, 1020, 0},               {2130, 1020, 0}, {2135, 1021, 0}}},
    {"String32", "Cat /",            {{2840, 740, 0},                {2840, 740, 0}, {2854, 740, 0}}},
    {"String33", "Loc /",            {{2840, 890, 0},                {2840, 890, 0}, {2854, 885, 0}}},
    {"String34", "CCtr",             {{2840, 1020, 0},               {2840, 1020, 0}, {2854, 1021, 0}}},
    {"String35", "Model /",          {{3430, 740, 0},                {3430, 740, 0}, {3438, 740, 0}}},
    {"String36", "Serial # /",       {{3430, 890, 0},                {3430, 890, 0}, {3438, 885, 0}}},
    {"String37", "Branch",           {{3430, 1020, 0},               {3430, 1020, 0}, {3438, 1021, 0}}},
    {"String39", "PurDate /",        {{4490, 740, 0},                {4490, 740, 0}, {4500, 740, 0}}},
    {"String39:2", "ExpDate /",      {{4490, 890, 0},                {4490, 890, 0}, {4500, 896, 0}}},
    {"String39:3", "Group",          {{4490, 1020, 0},               {4490, 1020, 0}, {4500, 1042, 0}}},
    {"String38", "Quantity /",       {{4900, 740, 800, Align::Right}, {5200, 740, 0}, {5198, 740, 0}}},
    {"String40", "DepnRate",         {{4900, 890, 800, Align::Right}, {5200, 890, 0}, {5208, 896, 0}}},
    {"String41", "Purchase Price /", {{5780, 740, 1200, Align::Right}, {6180, 740, 0}, {6177, 740, 0}}},
    {"String42", "Insured Value /",  {{5780, 890, 1200, Align::Right}, {6220, 890, 0}, {6219, 885, 0}}},
    {"String43", "Scrap Value",      {{5780, 1020, 1200, Align::Right}, {6400, 1020, 0}, {6396, 1021, 0}}},
};

// The original currencies' amounts: any sum of 15-digit amounts, with its
// sign, fits.
constexpr const char* kOriginalAmount = "n-19.2";

// The detail band's codes, texts and numbers (the three amounts below).
struct DetailedValue {
    const char* var;
    const char* picture;
    Cells at;
};
const DetailedValue kDetailedValues[] = {
    {"ASS:AssetNo",     "s16",  {{10, 10, 0},                   {10, 10, 0},                   {10, 10, 958}}},
    {"ASS:Description", "s30",  {{1040, 10, 0},                 {1040, 10, 0},                 {1042, 10, 1677}}},
    {"ASS:Category",    "s4",   {{2840, 10, 0},                 {2840, 10, 0},                 {2844, 10, 458}}},
    {"ASS:Model",       "s15",  {{3430, 10, 0},                 {3430, 10, 0},                 {3427, 10, 938}}},
    {"VarPurDate",      "s10",  {{4490, 10, 0},                 {4490, 10, 0},                 {4490, 10, 667}}},
    {"ASS:Quantity",    "n5",   {{4900, 10, 800, Align::Right}, {5200, 10, 498, Align::Right}, {5333, 10, 365, Align::Right}}},
    {"TYP:Description", "s20",  {{1040, 150, 0},                {1040, 146, 0},                {1042, 146, 1583}}},
    {"ASS:Location",    "s6",   {{2840, 150, 0},                {2840, 146, 0},                {2844, 146, 458}}},
    {"ASS:Serial",      "s15",  {{3430, 150, 0},                {3430, 146, 0},                {3427, 146, 938}}},
    {"VarExpDate",      "s10",  {{4490, 150, 0},                {4490, 146, 0},                {4490, 146, 667}}},
    {"ASS:DepRate",     "n5.2", {{4900, 150, 800, Align::Right}, {5200, 146, 498, Align::Right}, {5229, 146, 469, Align::Right}}},
    {"ASS:IndexCode",   "s9",   {{1040, 280, 0},                {1040, 281, 0},                {1042, 281, 0}}},
    {"ASS:SubObject",   "s5",   {{2130, 280, 0},                {2130, 281, 0},                {2125, 281, 354}}},
    {"ASS:CostCtr",     "s5",   {{2840, 280, 0},                {2840, 281, 0},                {2844, 281, 458}}},
    {"ASS:Branch",      "s6",   {{3430, 280, 0},                {3430, 281, 0},                {3427, 281, 938}}},
    {"ASS:FRSGroup",    "s1",   {{4490, 280, 0},                {4490, 281, 0},                {4490, 281, 427}}},
};
// clang-format on

// Where the three amounts stand: in the chosen currency ending at 6980; in
// the original currencies by asset number from 5750 (5760 in one group) as
// wide as the picture the layout gives them (n18.2, n-19.2 in one group); in
// the other original-currency listings from 5792, 1188 wide.
Cell amountCell(const ListingMember& m, Thou y) {
    switch (detailedLook(m)) {
        case DetailedLook::Chosen: return {5780, y, 1200, Align::Right};
        case DetailedLook::Inches:
            if (m.order->tab == Tab::AssetNo)
                return {m.oneGroup ? Thou(5760) : Thou(5750), y,
                        pictureWidth(m.oneGroup ? kOriginalAmount : "n18.2", font("Tahoma", 7)), Align::Right};
            [[fallthrough]];
        case DetailedLook::Thou: break;
    }
    return {5792, y, 1188, Align::Right};
}

Layout detailedLayout(const ListingMember& m) {
    const Amounts a = amountsOf(m);
    const std::optional<GroupLine>& group = m.order->group;
    const DetailedLook look = detailedLook(m);
    const DetailedPlaces at = detailedPlaces(m);
    Layout l = common::emptyLayout(m.procedure, Paper::a4Portrait(), {1000, 2000, 7000, 9000}, font("Tahoma", 7));

    HeadingPlaces heading;
    heading.companyX = at.company.x, heading.companyY = at.company.y, heading.companyWidth = at.company.w;
    heading.titleX = at.title.x, heading.titleY = at.title.y, heading.titleWidth = at.title.w;
    heading.boxY = at.boxY, heading.bandY = at.headerY;
    Band header = pageHeader(m, 1000, 7000, at.headerHeight, 500, heading);
    for (const DetailedHeading& h : kDetailedHeadings) {
        const Cell& c = h.at.of(look);
        Control text = kit.text(h.label, h.caption, c.x, c.y, c.w, c.a);
        text.font = font("Tahoma", headingPoints(m), colors::white);
        header.controls.push_back(text);
    }
    l.bands.push_back(header);

    if (group) {
        l.breaks.push_back({kBreak, fieldName(*m.order)});
        l.bands.push_back(groupHeader(m, *group, detailedGroupPlaces(m)));
    }

    Band detail;
    detail.kind = BandKind::Detail;
    detail.height = at.detailHeight;
    detail.font = font("Tahoma", 7);
    for (const DetailedValue& v : kDetailedValues) {
        const Cell& c = v.at.of(look);
        detail.controls.push_back(kit.field(v.var, v.picture, c.x, c.y, c.w, c.a));
    }
    const Thou lineY[3] = {10, kDetailedValues[6].at.of(look).y, kDetailedValues[11].at.of(look).y};
    // The amounts' pictures: the chosen currency's, kept by the original
    // currencies' listing of every group by asset number on its line; every
    // other original-currency line and every original-currency sum has the
    // room of a 19-position figure with its sign.
    const bool wide = m.original && !(m.order->tab == Tab::AssetNo && !m.oneGroup);
    const std::pair<std::string, const char*> amounts[3] = {{a.price, "n18.2"}, {a.insured, "n18.2"}, {a.scrap, "n-18.2"}};
    for (int i = 0; i < 3; ++i) {
        const Cell c = amountCell(m, lineY[i]);
        detail.controls.push_back(kit.field(amounts[i].first, wide ? kOriginalAmount : amounts[i].second, c.x, c.y,
                                            c.w, c.a));
    }
    l.bands.push_back(detail);

    // A total box: its caption, the captions of its four lines and their
    // figures, the count first.
    auto totalBox = [&](Band& b, const TotalBoxPlaces& p, const char* boxLabel, const char* caption,
                        const std::array<const char*, 4>& captions, const std::string& countLabel,
                        const char* countPicture, const std::string& n, const std::string& breakName) {
        b.height = p.bandHeight;
        b.controls.push_back(kit.groupBox(boxLabel, caption, p.x, p.y, p.w, p.h));
        const char* texts[] = {"No. of Records :", "Purchase Price :", "Insured Value :", "Scrap Value :"};
        for (std::size_t i = 0; i < 4; ++i) {
            b.controls.push_back(kit.text(captions[i], texts[i], p.captionX[i], p.lineY[i]));
            if (i == 0) {
                b.controls.push_back(kit.total(countLabel, "", countPicture, TotalKind::Count, breakName,
                                               at.figures.countX, p.lineY[0], at.figures.countW));
            } else {
                const auto& [var, picture] = amounts[i - 1];
                b.controls.push_back(kit.total(var + n, var, m.original ? kOriginalAmount : picture, TotalKind::Sum,
                                               breakName, at.figures.sumX,
                                               p.lineY[i], at.figures.sumW));
            }
        }
    };
    if (group) {
        Band gf = common::groupBand(BandKind::GroupFooter, kBreak, at.sub.bandHeight, boldFont("Tahoma", 7));
        totalBox(gf, at.sub, "Group1", "Sub-Total", {"String50:2", "String51", "String53", "String54"},
                 "ASS:AssetNo:3", "n7", ":2", kBreak);
        l.bands.push_back(gf);
    }

    Band grand;
    grand.kind = BandKind::Detail;
    grand.name = "?GRANDTOTAL";
    grand.inGroups = false;
    grand.font = boldFont("Tahoma", 7);
    const std::string n = group ? ":3" : ":2";
    totalBox(grand, at.grand, "Group2", "Grand Total", {"String48", "String49", "String50", "String51"},
             "ASS:AssetNo:2", group ? "n9" : "n11", n, "");
    l.bands.push_back(grand);

    l.bands.push_back(pageFooter(1000, 7000, at.footerHeight, at.pageX, at.pageY));
    if (const DeclarationOrder* order = detailedOriginalOrder(m)) {
        const std::vector<std::pair<std::string_view, std::string>> named = {
            {"{from}", fromLabel(m)}, {"{to}", std::string(m.order->toName)}, {"{currency}", currencyLabel(m)}};
        for (Band& b : l.bands) {
            if (b.kind == BandKind::PageHeader)
                declareInOrder(b, order->header, named);
            else if (b.kind == BandKind::GroupHeader && order->valueBeforeCaption && !group->detailedCaption.empty())
                std::reverse(b.controls.begin(), b.controls.end());
            else if (b.kind == BandKind::GroupFooter)
                declareInOrder(b, order->subTotal, {});
            else if (b.kind == BandKind::Detail)
                declareInOrder(b, b.name.empty() ? order->detail : order->grandTotal, {});
        }
    }
    applyStandardTags(l);
    if (group)
        setTagParents(l, {a.price + n, a.insured + n, a.scrap + n}, {"String48", "String49"}, !m.original);
    else
        setTagParents(l, {"ASS:AssetNo:2", a.price + n, a.insured + n, a.scrap + n}, {});
    return l;
}

// Where a summary listing's group line stands: in the chosen currency the
// code or caption at the margin and the value at the order's x, 220 high; in
// the original currencies 219 high, at each order's own places.
std::optional<GroupPlaces> summaryGroupPlaces(const ListingMember& m, const GroupLine& g) {
    if (!m.original) return GroupPlaces{220, 0, g.summaryX, 0};
    switch (m.order->tab) {
        case Tab::Type:
        case Tab::Category: return GroupPlaces{219, 0, 438, 1979, 10, 21};
        case Tab::PurDate: return GroupPlaces{219, 0, 406, 0, 31, 10};
        case Tab::IndexCode:
        case Tab::SubObject: return GroupPlaces{219, 0, 1146, 781, 10, 10};
        default: return GroupPlaces{219, 0, 1146, 1979, 10, 21};
    }
}

// A summary's total box: its x, y and height (2750 wide), the x and y of
// its three captions and the band's height.
struct SummaryBox {
    Thou x, y, h;
    std::array<Thou, 3> captionX, lineY;
    Thou bandHeight;
};
// The figures of both boxes: the count's, the purchase price's and the
// scrap value's x and width.
struct SummaryFigures {
    Thou countX, countW, priceX, priceW, scrapX, scrapW;
};
struct SummaryTotalPlaces {
    SummaryBox sub, grand;
    SummaryFigures figures;
};

// The original currencies' figures per order, of all groups and of one;
// the count of the listing by type of all groups is as wide as its
// picture (0 here). The listings by purchase date, index code and sub
// object and the one by cost centre of one group end their figures at 7406.
struct OriginalSummaryFigures {
    Tab tab;
    SummaryFigures all, oneGroup;
};
constexpr SummaryFigures kTo7406{6677, 729, 6135, 1271, 6135, 1271};
constexpr OriginalSummaryFigures kOriginalSummaryFigures[] = {
    {Tab::AssetNo, {6615, 698, 6083, 1229, 6000, 1313}, {6594, 719, 5990, 1323, 5990, 1323}},
    {Tab::Type, {6781, 0, 6115, 1292, 6115, 1292}, {6667, 740, 6135, 1271, 6135, 1271}},
    {Tab::Category, {6698, 708, 6115, 1292, 6115, 1292}, {6708, 698, 6135, 1271, 6135, 1271}},
    {Tab::Branch, {6667, 740, 6073, 1333, 6073, 1333}, {6719, 688, 6115, 1292, 6115, 1292}},
    {Tab::Location, {6688, 719, 6042, 1365, 6042, 1365}, {6635, 771, 6104, 1302, 6104, 1302}},
    {Tab::CostCenter, {6677, 729, 6135, 1271, 6135, 1271}, kTo7406},
    {Tab::PurDate, kTo7406, kTo7406},
    {Tab::IndexCode, kTo7406, kTo7406},
    {Tab::SubObject, kTo7406, kTo7406},
};

SummaryTotalPlaces summaryTotalPlaces(const ListingMember& m) {
    if (!m.original) {
        // The chosen currency: the grand total's box from 4.646 inch by asset
        // number, both boxes from 4.74 inch in the grouped listings; the
        // figures end at 7280.
        const Thou x = m.order->group ? 4740 : 4646;
        return {{x, 60, 850, {x + 100, x + 100, x + 100}, {280, 460, 640}, 960},
                {x, 60, 850, {x + 100, x + 100, x + 100}, {300, 480, 660}, 1031},
                {6092, 1188, 5792, 1488, 5792, 1488}};
    }
    SummaryTotalPlaces p{{4740, 42, 823, {4927, 4896, 5073}, {250, 417, 583}, 958},
                         {4740, 83, 823, {5010, 4979, 5156}, {281, 458, 635}, 1031},
                         {}};
    if (m.order->tab == Tab::AssetNo) p.grand = {4646, 83, 823, {4917, 4885, 5063}, {281, 458, 635}, 1031};
    for (const OriginalSummaryFigures& f : kOriginalSummaryFigures)
        if (f.tab == m.order->tab) p.figures = m.oneGroup ? f.oneGroup : f.all;
    if (p.figures.countW == 0) p.figures.countW = pictureWidth("N9", boldFont("Tahoma", 7));
    return p;
}

Layout summaryLayout(const ListingMember& m) {
    const Amounts a = amountsOf(m);
    const std::optional<GroupLine>& group = m.order->group;
    const DeclarationOrder& order = declarationOrder(m);
    Layout l = common::emptyLayout(m.procedure, Paper::a4Portrait(), {500, 2000, 7500, 9000}, font("Tahoma", 7));

    // The page header is 1156 high, 1333 in the summary by purchase date in
    // the original currencies of all groups.
    const bool tallHeader = m.original && !m.oneGroup && m.order->tab == Tab::PurDate;
    // The original-currency summaries place their company line, title and
    // column headings their own way: the title 11 lower but in the summary
    // by purchase date of all groups, the box one higher and the headings,
    // each as wide as its text, 17 higher.
    HeadingPlaces at;
    if (m.original) at = {10, 10, 7479, 208, 10, tallHeader ? Thou(260) : Thou(271), 7500, 229, 729};
    Band header = pageHeader(m, 500, 7500, tallHeader ? 1333 : 1156, 344, at);
    struct H {
        const char* label;
        const char* caption;
        Thou x, w;
        Align a;
        Thou originalX, originalW = 0, originalH = 0;
    };
    const H headings[] = {
        {"String27", "Asset #", 10, 0, Align::Left, 31},
        {"String28", "Description", 1063, 0, Align::Left, 1146},
        {"String29", "Type", 2510, 0, Align::Left, 2510, 292, 167},
        {"String32", "Cat", 2865, 0, Align::Left, 2865},
        {"String33", "Loc", 3219, 0, Align::Left, 3219},
        {"String39", "PurDate", 3698, 0, Align::Left, 3698},
        // In the chosen currency "Grp" ends where the group letter ends.
        {"String39:2", "Grp", 4352, 200, Align::Right, 4427},
        {"String38", "Qty", 4615, 330, Align::Right, 4792},
        {"String40", "DepnRate", 5040, 0, Align::Left, 5042},
        {"String43", "Scrap Value", 5604, 688, Align::Right, 5708},
        {"String41", "Purchase Price", 6292, 1188, Align::Right, 6750},
    };
    const int points = group ? 7 : 8;
    for (const H& h : headings) {
        Control c = m.original ? kit.text(h.label, h.caption, h.originalX, 813, h.originalW)
                               : kit.text(h.label, h.caption, h.x, 830, h.w, h.a);
        if (m.original && h.originalH > 0) c.height = h.originalH;
        c.font = font("Tahoma", points, colors::white);
        header.controls.push_back(c);
    }
    declareInOrder(header, order.header,
                   {{"{from}", fromLabel(m)}, {"{to}", std::string(m.order->toName)}, {"{currency}", currencyLabel(m)}});
    l.bands.push_back(header);

    if (group) {
        l.breaks.push_back({kBreak, fieldName(*m.order)});
        Band gh = groupHeader(m, *group, summaryGroupPlaces(m, *group));
        if (order.valueBeforeCaption && !group->summaryCaption.empty())
            std::reverse(gh.controls.begin(), gh.controls.end());
        l.bands.push_back(gh);
    }

    // The amounts' names: the detail line's, the sub-total's and the grand
    // total's; the listing by branch in the chosen currency numbers them
    // otherwise.
    struct AmountNames {
        const char *detail, *subTotal, *grandTotal;
    };
    const AmountNames n = !group ? AmountNames{"", "", ":2"}
                          : m.order->tab == Tab::Branch && !m.original ? AmountNames{":3", "", ":2"}
                                                                        : AmountNames{"", ":2", ":3"};
    auto amounts = [&](const std::string& suffix) {
        return std::vector<std::pair<std::string_view, std::string>>{{"{price}", a.price + suffix},
                                                                     {"{scrap}", a.scrap + suffix}};
    };

    Band detail;
    detail.kind = BandKind::Detail;
    detail.height = 146;
    detail.font = font("Tahoma", 7);
    // The chosen currency's line 3 down, its texts with the room up to the
    // next column; the original currencies' on the band's top, each in its
    // width, the asset number as wide as its picture (from 31 in the
    // listings by purchase date).
    const bool oc = m.original;
    const Thou y = oc ? 0 : 3;
    auto w = [&](Thou chosen, Thou original) { return oc ? original : chosen; };
    const Thou assetX = oc && m.order->tab == Tab::PurDate ? 31 : 10;
    detail.controls = {
        kit.field("ASS:AssetNo", "s16", assetX, y),
        kit.field("ASS:Description", "s25", 1063, y, w(0, 1385)),
        kit.field("ASS:Type", "s4", 2510, y, w(0, 292)),
        kit.field("ASS:Category", "s4", 2865, y, w(0, 292)),
        kit.field("ASS:Location", "s6", 3219, y, w(0, 417)),
        kit.field("VarPurDate", "s10", 3698, y, w(0, 667)),
        // The group: the asset's own in the chosen currency, the group chosen
        // for the listing ("A" for all) in the original currencies.
        kit.field("AssetGrp", oc ? "AssetGrp" : "ASS:FRSGroup", "s1", 4427, y, 125, Align::Right),
        kit.field("ASS:Quantity", "n5.0", 4615, y, w(350, 365), Align::Right),
        kit.field("ASS:DepRate", "n5.2", 5083, y, w(350, 333), Align::Right),
        kit.text("String36", "%", 5438, y, w(0, 104)),
        kit.field(a.scrap + n.detail, a.scrap, oc ? kOriginalAmount : "n-18.2", 5604, y, 688, Align::Right),
        kit.field(a.price + n.detail, a.price, oc ? kOriginalAmount : "n18.2", 6292, y, 1188, Align::Right),
    };
    declareInOrder(detail, order.detail, amounts(n.detail));
    l.bands.push_back(detail);

    // The captions' names: "No. of Records :", "Purchase Price :", "Scrap Value :".
    using Captions = std::array<const char*, 3>;
    const SummaryTotalPlaces at2 = summaryTotalPlaces(m);
    auto totals = [&](Band& b, const char* caption, bool perGroup, const SummaryBox& box, const std::string& n,
                      const Captions& captionLabels, const std::vector<std::string_view>& declared) {
        b.font = boldFont("Tahoma", 7);
        b.height = box.bandHeight;
        b.controls.push_back(kit.groupBox(perGroup ? "Group1" : "Group2", caption, box.x, box.y, 2750, box.h));
        const char* labels[] = {"No. of Records :", "Purchase Price :", "Scrap Value :"};
        for (std::size_t i = 0; i < 3; ++i)
            b.controls.push_back(kit.text(captionLabels[i], labels[i], box.captionX[i], box.lineY[i]));
        const SummaryFigures& f = at2.figures;
        b.controls.push_back(kit.total(perGroup ? "TotRecords" : "ASS:AssetNo:2", "", "N9", TotalKind::Count,
                                       perGroup ? kBreak : "", f.countX, box.lineY[0], f.countW));
        b.controls.push_back(kit.total(a.price + n, a.price, oc ? kOriginalAmount : "n18.2", TotalKind::Sum,
                                       perGroup ? kBreak : "", f.priceX, box.lineY[1], f.priceW));
        b.controls.push_back(kit.total(a.scrap + n, a.scrap, oc ? kOriginalAmount : "n-18.2", TotalKind::Sum,
                                       perGroup ? kBreak : "", f.scrapX, box.lineY[2], f.scrapW));
        declareInOrder(b, declared, amounts(n));
    };
    if (group) {
        Band gf = common::groupBand(BandKind::GroupFooter, kBreak, at2.sub.bandHeight);
        totals(gf, "Sub Total", true, at2.sub, n.subTotal, {"String42", "String44", "String45"}, order.subTotal);
        l.bands.push_back(gf);
    }
    Band grand;
    grand.kind = BandKind::Detail;
    grand.name = "?GRANDTOTAL";
    grand.inGroups = false;
    totals(grand, "Grand Total", false, at2.grand, n.grandTotal, {"String48", "String49", "String51"},
           order.grandTotal);
    l.bands.push_back(grand);

    l.bands.push_back(pageFooter(500, 7500, 302, 7052, m.original ? 31 : 40));
    applyStandardTags(l);
    setTagParents(l, {a.price + n.grandTotal, a.scrap + n.grandTotal}, {});
    if (!m.subTotalElement)
        for (Band& b : l.bands)
            if (b.kind == BandKind::GroupFooter)
                for (Control& c : b.controls)
                    if (c.kind == ControlKind::GroupBox) c.tag = ExportTag{};
    return l;
}

}  // namespace

Layout listingLayout(const ListingMember& m) {
    return m.kind == Kind::Detailed ? detailedLayout(m) : summaryLayout(m);
}

// The listings name pelmora as their PDF's creator, and ask for the output.
constexpr common::ReportProgram kPelmora{"pelmora", true};

Response runListing(const ListingMember& m) {
    const ListingOrder& o = *m.order;
    // The run holds the company table open from its start to its end beside
    // its asset tables, and the detailed listings by asset number the
    // currency table too, which they do not read. A table that does not
    // open has been reported; the run goes on, and its first read of that
    // table reports the failure and ends it.
    std::vector<std::string_view> tables{ASS::Table, TYP::Table, LOC::Table, COS::Table, CAT::Table, BRA::Table,
                                         COM::Table};
    if (m.kind == Kind::Detailed && o.tab == Tab::AssetNo) tables.push_back(FRX::Table);
    // The company record as the selection window read it: the listing reads
    // none of its own.
    common::ReportStart start(kPelmora);
    start.open(tables, common::CompanyRead::None, common::CompanyFrom::Held, common::ReportStart::Opening::Untested);
    // The selection as it stands when the listing starts.
    const ListingGlobals sel = globals();

    struct Vars {
        std::string purDate, expDate, startDate, endDate, from, to, assetGrp;
        Decimal price, insured, scrap;
    } v;
    v.startDate = start.date(sel.StartDate);
    v.endDate = start.date(sel.EndDate);
    if (o.from) v.from = sel.*o.from, v.to = sel.*o.to;
    v.assetGrp = sel.AssetGrp.substr(0, 1);

    db::Table& asset = fw::Access(ASS::Table).table();
    const db::Record& ar = asset.rec();
    const Amounts names = amountsOf(m);
    Bindings b;
    start.bindHeading(b);
    b.bind("VarPurDate", v.purDate);
    b.bind("VarExpDate", v.expDate);
    b.bind(std::string(o.fromName), o.from ? v.from : v.startDate);
    b.bind(std::string(o.toName), o.from ? v.to : v.endDate);
    b.bind("AssetGrp", v.assetGrp);
    b.bind("GloForexCode", sel.GloForexCode);
    b.bind("GloForexRate", sel.GloForexRate);
    b.bind("GLO:OrigCurrency", sel.OrigCurrency);
    if (!m.original) b.bind(names.price, v.price);
    b.bind(names.insured, v.insured);
    b.bind(names.scrap, v.scrap);
    b.bindRecord(ar);
    for (std::string_view t : {TYP::Table, LOC::Table, COS::Table, CAT::Table, BRA::Table})
        b.bindRecord(fw::Access(t).table().rec());
    Report report(listingLayout(m), b);

    fw::View view(asset);
    view.setOrder(fw::ViewOrder::byKey(o.key));
    if (o.from)
        view.setRange(fw::ViewRange({}, fw::RangeValue(v.from), fw::RangeValue(v.to)));
    else
        view.setRange(fw::ViewRange({}, fw::RangeValue(sel.StartDate), fw::RangeValue(sel.EndDate)));
    common::joinCodeTables(view);
    view.setQuickScan(true);
    view.setFilter(common::openAssetFilter(ar, m.oneGroup, sel.AssetGrp));

    common::ViewWalk walk(view, o.from ? common::ViewWalk::Measure::Text : common::ViewWalk::Measure::Number,
                          int(o.field));

    RunSetup setup = start.setup(m.procedure, m.pdfName);
    setup.cancelledFileEnds = m.cancelledFileEnds;
    RunHooks hooks;
    hooks.takeRecord = [&](Report& r) {
        v.purDate = start.date(int32_t(ar.num(ASS::PurDate)));
        start.refresh();
        v.expDate = start.date(int32_t(ar.num(ASS::EXPDATE)));
        if (m.original) {
            const Decimal rate = ar.dec(ASS::EXRATE);
            v.insured = common::dividedByRate(ar.dec(ASS::InsValue), rate);
            v.scrap = common::dividedByRate(ar.dec(ASS::ScrapVal), rate);
        } else {
            v.price = common::dividedByRate(ar.dec(ASS::PurPrice), sel.GloForexRate);
            v.insured = common::dividedByRate(ar.dec(ASS::InsValue), sel.GloForexRate);
            v.scrap = common::dividedByRate(ar.dec(ASS::ScrapVal), sel.GloForexRate);
        }
        r.print("");
    };
    return common::runReport(report, walk, std::move(setup), std::move(hooks));
}

}  // namespace qm::listing
