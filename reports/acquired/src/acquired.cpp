// The acquired-asset reports: one layout (a heading with the ranges and the
// currency, up to three nested groups each closed by a count and three
// sums, one line per asset, the grand total) for the six orders, at the
// chosen rate or in the original currency, for every asset group or for
// one; and the one procedure that runs every member.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "qm/acquired/acquired.h"
#include "qm/common/currency.h"
#include "qm/common/reportsupport.h"
#include "qm/datetime.h"
#include "qm/fw/threadtables.h"
#include "qm/fw/view.h"
#include "qm/report/engine.h"
#include "qm/report/layoutkit.h"

namespace qm::acquired {

using namespace qm::dict::fields;
using namespace qm::report;
using common::SortTab;

namespace {

const LayoutKit kit{135};

std::string breakName(std::size_t level) { return "Level" + std::to_string(level + 1); }

Control styled(Control c, Font f) {
    c.font = std::move(f);
    return c;
}

// Where an order's page places its controls. The reports by asset number
// have a wider page of their own; the grouped reports share the columns
// of the location page, each order with its own range, footers and grand
// total.
struct Columns {
    Thou heading[9];  // "Asset #" ... "N.B.V."; 0: none
    Thou lowHeadingsY;  // 0, or where "PurDate", "PV No" and "AcqMtd" stand lower
    Thou assetNo, description, descriptionW, purDate, purDateW, pvNo, pvNoW, acqMtd, group;
    Thou amount[3], amountW, costW;
    // The heading lines: the range (its row and values) and the period
    // values under it, the currency block, the asset group.
    Thou rangeY, fromX, toCaptionX, toX;
    bool toCentred;
    Thou currency[4];  // "Currency :", code, " @ ", rate
    Thou original[2];  // "Original Currency :", code
    Thou assetGrp[2], assetGrpW;  // "AssetGrp :", the group
    // The footers' caption, count and "records"; the rules under their
    // sums (the category's its own place and length); the two-level
    // type footer's line, rule and height; the category header's code and
    // height.
    Thou captionX, countX, recordsX, ruleX, categoryRuleX, categoryRuleW;
    Thou typeY, typeRuleY, typeHeight, categoryCodeX, categoryHeight;
    // The grand total: band height, box, its line, count, "records", rules
    // and sums.
    Thou grandHeight, boxX, boxY, grandY, grandCountX, grandRecordsX, grandRuleX, grandSums[3];
    Thou pageNumberX;
};
constexpr Columns kByAssetNo{.heading = {31, 1073, 2323, 3042, 3760, 4229, 5229, 5854, 7167},
                             .lowHeadingsY = 0,
                             .assetNo = 10, .description = 1073, .descriptionW = 1177, .purDate = 2323,
                             .purDateW = 615, .pvNo = 3042, .pvNoW = 813, .acqMtd = 3917, .group = 4229,
                             .amount = {4458, 5469, 6490}, .amountW = 1000, .costW = 1000,
                             .rangeY = 635, .fromX = 604, .toCaptionX = 1667, .toX = 1802, .toCentred = false,
                             .currency = {3281, 3802, 4021, 4167},
                             .original = {3125, 3990},
                             .assetGrp = {5333, 5833}, .assetGrpW = 0,
                             .captionX = 0, .countX = 0, .recordsX = 0, .ruleX = 0, .categoryRuleX = 0,
                             .categoryRuleW = 0, .typeY = 0, .typeRuleY = 0, .typeHeight = 0, .categoryCodeX = 0,
                             .categoryHeight = 0, .grandHeight = 1260, .boxX = 4719, .boxY = 94, .grandY = 0,
                             .grandCountX = 6625, .grandRecordsX = 0, .grandRuleX = 0, .grandSums = {6167, 6167, 6167},
                             .pageNumberX = 7052};
// The location page, the model of the grouped ones.
constexpr Columns kByLocation{.heading = {31, 792, 2177, 2688, 3292, 3729, 5010, 5729, 7125},
                              .lowHeadingsY = 0,
                              .assetNo = 10, .description = 792, .descriptionW = 1281, .purDate = 2177,
                              .purDateW = 469, .pvNo = 2688, .pvNoW = 656, .acqMtd = 3448, .group = 3729,
                              .amount = {4219, 5323, 6427}, .amountW = 1021, .costW = 1021,
                              .rangeY = 635, .fromX = 625, .toCaptionX = 1323, .toX = 1479, .toCentred = false,
                              .currency = {2698, 3219, 3438, 3583},
                              .original = {3177, 4042},
                              .assetGrp = {5146, 5656}, .assetGrpW = 0,
                              .captionX = 792, .countX = 2135, .recordsX = 2688, .ruleX = 4198,
                              .categoryRuleX = 4198, .categoryRuleW = 3300, .typeY = 21, .typeRuleY = 167,
                              .typeHeight = 250, .categoryCodeX = 2719, .categoryHeight = 229,
                              .grandHeight = 688, .boxX = 2177, .boxY = 104, .grandY = 302, .grandCountX = 2375,
                              .grandRecordsX = 3073, .grandRuleX = 4167, .grandSums = {4219, 5323, 6427},
                              .pageNumberX = 7052};

Columns byCostCentre() {
    Columns c = kByLocation;
    c.heading[4] = 3302, c.heading[5] = 3813, c.group = 3813;
    c.rangeY = 625, c.toX = 1469;
    c.assetGrp[0] = 5208, c.assetGrp[1] = 5708;
    c.ruleX = c.categoryRuleX = 4188;
    c.categoryCodeX = 2688;
    c.grandHeight = 750, c.boxY = 94, c.grandY = 292, c.grandRuleX = 4177;
    return c;
}
Columns byBranch() {
    Columns c = kByLocation;
    c.heading[4] = 3281, c.heading[5] = 0, c.lowHeadingsY = 1010;
    c.toCaptionX = 1292, c.toX = 1417, c.toCentred = true;
    c.assetGrp[0] = 5177, c.assetGrp[1] = 5677;
    c.captionX = 1385, c.countX = 2490, c.recordsX = 3083;
    c.categoryCodeX = 2729, c.categoryHeight = 188;
    c.grandHeight = 729, c.boxX = 2188, c.boxY = 94, c.grandY = 292, c.grandCountX = 2385, c.grandRecordsX = 3083;
    c.grandRuleX = 4177, c.grandSums[0] = 4229, c.grandSums[1] = 5333, c.grandSums[2] = 6438;
    return c;
}
Columns byType() {
    Columns c = kByLocation;
    c.costW = 1025;
    c.rangeY = 625, c.fromX = 604, c.toCaptionX = 1281, c.toX = 1448;
    c.assetGrp[0] = 5188, c.assetGrp[1] = 5698;
    c.countX = 2833, c.recordsX = 3448, c.categoryRuleX = 4188;
    c.typeY = 42, c.typeRuleY = 198, c.typeHeight = 292, c.categoryCodeX = 21, c.categoryHeight = 219;
    c.grandHeight = 708, c.boxX = 2167, c.grandCountX = 2396, c.grandRecordsX = 3063;
    c.grandSums[0] = 4208, c.grandSums[1] = 5313, c.grandSums[2] = 6417;
    c.pageNumberX = 7083;
    return c;
}
Columns byCategory() {
    Columns c = kByLocation;
    c.rangeY = 625, c.toX = 1458;
    c.assetGrp[0] = 5219, c.assetGrp[1] = 5719, c.assetGrpW = 125;
    c.categoryRuleX = 4313, c.categoryRuleW = 3083;
    c.grandHeight = 740, c.boxY = 115, c.grandY = 313, c.grandCountX = 2406, c.grandRuleX = 4146;
    return c;
}

const Columns& columnsOf(const AcquiredMember& m) {
    static const Columns location = kByLocation, cost = byCostCentre(), branch = byBranch(), type = byType(),
                         category = byCategory();
    switch (m.order->tab) {
        case SortTab::AssetNo: return kByAssetNo;
        case SortTab::Type: return type;
        case SortTab::Category: return category;
        case SortTab::Branch: return branch;
        case SortTab::CostCenter: return cost;
        default: return location;
    }
}

// The cost: at the chosen rate a report value, in the original currency
// the stored field.
std::string costVar(const AcquiredMember& m) { return m.original ? "ASS:PurPriceOC" : "FRXPurPrice"; }
std::string costPicture(const AcquiredMember& m) { return m.original ? "@n-19.2" : "@N18.2"; }

Band pageHeader(const AcquiredMember& m) {
    const AcquiredOrder& o = *m.order;
    const Columns& c = columnsOf(m);
    Band h;
    h.kind = BandKind::PageHeader;
    h.x = 500, h.y = 700, h.width = 7500, h.height = 1333;
    h.font = font("Tahoma", 7);
    Control co = styled(kit.field("VarCoName", "@s40", 10, 10, 7490, Align::Center), boldFont("Tahoma", 12));
    co.height = 208;
    Control title = styled(kit.text("String4", std::string(o.title), 10, 323, 7490, Align::Center),
                           boldFont("Tahoma", 11));
    title.height = 229;
    h.controls = {co, title};

    const common::SortOrder& s = o.sort();
    const std::string pic = "@s" + std::to_string(s.width);
    h.controls.push_back(kit.text("String5", "Print From :", 42, c.rangeY));
    h.controls.push_back(kit.field(std::string(s.fromName), pic, c.fromX, c.rangeY));
    h.controls.push_back(kit.text("String7", "to ", c.toCaptionX, c.rangeY));
    // By branch the range's end is centred in the room its picture needs.
    h.controls.push_back(c.toCentred ? kit.field(std::string(s.toName), pic, c.toX, c.rangeY,
                                                 pictureWidth(pic, *h.font), Align::Center)
                                     : kit.field(std::string(s.toName), pic, c.toX, c.rangeY));

    const Thou y = 771;
    // The acquisition methods are declared before the currency: their
    // caption is the first of the two String5:2.
    h.controls.push_back(kit.text("String5:2", "Acqn Method :", 6188, y));
    h.controls.push_back(kit.field("MainStartAcq", "@s2", 6885, y, 188));
    h.controls.push_back(kit.text("String7:3", "to ", 7104, y));
    h.controls.push_back(kit.field("MainEndAcq", "@s2", 7271, y, 188));
    h.controls.push_back(kit.text("String37", "Period :", 42, y));
    h.controls.push_back(kit.field("VarStartDate", "@s10", c.fromX, y));
    h.controls.push_back(kit.text("String7:2", "to ", c.toCaptionX, y));
    h.controls.push_back(kit.field("VarEndDate", "@s10", c.toX, y));
    if (m.original) {
        // By asset number the one-group page sets them a little further right.
        const Thou on = m.oneGroup && o.levels.empty() ? 10 : 0;
        h.controls.push_back(kit.text("String5:2", "Original Currency :", c.original[0] + on, y));
        h.controls.push_back(kit.field("GLO:OrigCurrency", "@s3", c.original[1] + on, y));
    } else {
        // By asset number the currency moves left to make room for the group.
        const Thou shift = m.oneGroup && o.levels.empty() ? 354 : 0;
        h.controls.push_back(kit.text("String5:3", "Currency :", c.currency[0] - shift, y));
        h.controls.push_back(kit.field("GloForexCode", "@s3", c.currency[1] - shift, y));
        h.controls.push_back(kit.text("String5:4", " @ ", c.currency[2] - shift, y));
        h.controls.push_back(kit.field("GloForexRate", "@N18.10", c.currency[3] - shift, y));
    }
    if (m.oneGroup) {
        const bool spaced = o.tab == SortTab::Branch;  // its caption ends in a blank
        h.controls.push_back(kit.text("String5:5", spaced ? "AssetGrp : " : "AssetGrp :", c.assetGrp[0], y));
        h.controls.push_back(kit.field("AssetGrp", "@s1", c.assetGrp[1], y, c.assetGrpW));
    }

    Control box = kit.box("Box1", 0, 917, 7500, 344);
    box.fill = colors::gray;
    h.controls.push_back(box);
    struct H {
        const char *label, *caption;
    };
    static constexpr H kHeadings[9] = {{"String27", "Asset #"}, {"String28", "Description"}, {"String39", "PurDate"},
                                       {"String38", "PV No"},   {"String40", "AcqMtd"},      {"String40:2", "Grp"},
                                       {"String43", "Cost"},    {"String41", "Accum Depn"},  {"String41:2", "N.B.V."}};
    for (int i = 0; i < 9; ++i) {
        // The branch reports leave the group column without a heading.
        if (!c.heading[i]) continue;
        const bool low = c.lowHeadingsY && i >= 2 && i <= 4;
        h.controls.push_back(styled(kit.text(kHeadings[i].label, kHeadings[i].caption, c.heading[i],
                                             low ? c.lowHeadingsY : 1000),
                                    font("Tahoma", 7, colors::white)));
    }
    // In the order of the XML: the group, the currency, the methods, the
    // title, the period, the column headings, the range. By cost centre in
    // the chosen currency the group's caption follows the methods' range.
    const bool captionAfterMethods = o.tab == SortTab::CostCenter && !m.original;
    std::vector<std::string_view> order = {"AssetGrp", "String5:5", "GloForexRate", "String5:4", "GloForexCode",
                                      "String5:3", "String7:3", "MainEndAcq", "MainStartAcq", "String5:2",
                                      "VarCoName", "String4", "String5:2", "GLO:OrigCurrency", "String37",
                                      "VarStartDate", "VarEndDate", "String27", "String28", "String39", "String38",
                                      "String40", "String40:2", "String43", "String41", "String41:2", "String7:2",
                                      "String5", s.fromName, "String7", s.toName};
    if (captionAfterMethods) {
        order.erase(order.begin() + 1);
        order.insert(order.begin() + 7, "String5:5");
    }
    common::declareInOrder(h, order, {}, common::Unnamed::First);
    return h;
}

// The caption variable of a break field's group: "TypeDescCode".
std::string captionVar(std::string_view field) {
    if (field == "ASS:Type") return "TypeDescCode";
    if (field == "ASS:Category") return "CatDescCode";
    if (field == "ASS:Branch") return "BranchDescCode";
    if (field == "ASS:Location") return "LocDescCode";
    return "CostDescCode";
}

// The grouped reports whose bands' controls are written in the order of
// their tag tables: those in the original currency, and by branch and by
// cost centre those in the chosen currency too.
bool keepsTagTableOrder(const AcquiredMember& m) {
    return m.original || m.order->tab == SortTab::Branch || m.order->tab == SortTab::CostCenter;
}

// The header of group level `i`. The outermost group of a three-level order
// shows its label and caption; the type group its caption; the category
// group its description and code (by type, its code and description). A
// single group, or the outer group of the type order, shows its caption at
// the left margin.
Band groupHeader(const AcquiredMember& m, std::size_t i) {
    const AcquiredOrder& o = *m.order;
    const std::string field(o.levels[i].field);
    Band gh = common::groupBand(BandKind::GroupHeader, breakName(i), 219, boldFont("Tahoma", 7));
    const bool outer = i == 0;
    if (o.levels.size() == 3 && outer) {
        gh.height = 250;
        gh.font = boldFont("Tahoma", 8);
        gh.controls.push_back(kit.text("String51", std::string(o.levels[0].caption), 10, 10));
        gh.controls.push_back(kit.field(captionVar(field), "@s35", 792, 10, 2729));
    } else if (field == "ASS:Category" && o.levels.size() > 1) {
        const Columns& c = columnsOf(m);
        gh.height = c.categoryHeight;
        if (o.tab == SortTab::Type) {
            gh.controls.push_back(kit.field("ASS:Category", "@s4", c.categoryCodeX, 10));
            gh.controls.push_back(kit.field("CAT:Description", "@s25", 792, 10));
        } else {
            // The description stands at the band's top, its code 10 down.
            gh.controls.push_back(kit.field("CAT:Description", "@s25", 792, 0));
            gh.controls.push_back(kit.field("ASS:Category", "@s4", c.categoryCodeX, 10));
        }
    } else if (o.levels.size() == 3) {
        gh.controls.push_back(kit.field(captionVar(field), "@s35", 792, 10, 2708));
    } else {
        if (o.tab == SortTab::Type) {
            gh.height = 250;
            gh.font = boldFont("Tahoma", 8);
        }
        gh.controls.push_back(kit.field(captionVar(field), "@s35", 10, 10));
    }
    // These write a header's caption before its label and a category's code
    // before its description.
    if (keepsTagTableOrder(m))
        common::declareInOrder(gh, {captionVar(field), "String51", "ASS:Category", "CAT:Description"}, {},
                               common::Unnamed::First);
    return gh;
}

// The count, "records" and the three sums of a group footer (`inner` 0 is
// the innermost group) or of the grand total (`group` ""); `labels` gives
// the labels' numbers.
struct TotalLabels {
    std::string caption, count, records, cost, accum, nbv;
};
TotalLabels footerLabels(std::size_t inner) {
    static const char* const captions[] = {"String45:2", "String45", "String45:3"};
    static const char* const records[] = {"String50", "String50:2", "String50:4"};
    return {captions[inner], "ASS:AssetNo:" + std::to_string(3 + inner), records[inner],
            ":" + std::to_string(2 + inner), ":" + std::to_string(3 + inner), ":" + std::to_string(3 + inner)};
}

// A footer's count is right-aligned from its x in its picture's width in
// the band's font; the grand total's in 635. The sums stand at `sums`.
void totalsLine(Band& b, const AcquiredMember& m, const TotalLabels& l, const std::string& group,
                const std::string& countPicture, Thou y, Thou countX, Thou recordsX, const Thou (&sums)[3]) {
    const Columns& c = columnsOf(m);
    const bool grand = group.empty();
    b.controls.push_back(kit.total(l.count, "", countPicture, TotalKind::Count, group, countX, y,
                                   grand ? 635 : pictureWidth(countPicture, *b.font)));
    b.controls.back().align = Align::Right;
    b.controls.push_back(kit.text(l.records, "records", recordsX, y, 396));
    b.controls.push_back(kit.total(costVar(m) + l.cost, costVar(m), costPicture(m), TotalKind::Sum, group, sums[0], y,
                                   c.amountW));
    b.controls.push_back(kit.total("AccumDepn" + l.accum, "AccumDepn", "@N18.2", TotalKind::Sum, group, sums[1], y,
                                   c.amountW));
    b.controls.push_back(kit.total("NBV" + l.nbv, "NBV", "@N18.2", TotalKind::Sum, group, sums[2], y, c.amountW));
}

Band groupFooter(const AcquiredMember& m, std::size_t i) {
    const AcquiredOrder& o = *m.order;
    const std::size_t inner = o.levels.size() - 1 - i;
    const TotalLabels l = footerLabels(inner);
    const bool outer = inner == 2;
    const Columns& c = columnsOf(m);
    Band f = common::groupBand(BandKind::GroupFooter, breakName(i), outer ? 375 : inner == 0 ? 313 : c.typeHeight,
                               boldFont("Tahoma", 6));
    const Thou y = outer ? 83 : inner == 0 ? 63 : c.typeY;
    f.controls.push_back(kit.text(l.caption, std::string(o.levels[i].footer), c.captionX, y));
    totalsLine(f, m, l, breakName(i), "@N7", y, c.countX, c.recordsX, c.amount);
    // The category's rule, the type's, the outer group's two.
    if (inner == 0)
        f.controls.push_back(common::ruleLine("Line1", c.categoryRuleX, 229, c.categoryRuleW, colors::black));
    else if (inner == 1)
        f.controls.push_back(common::ruleLine("Line1:2", c.ruleX, c.typeRuleY, 3300, colors::black));
    else
        for (const auto& [label, ruleY] : {std::pair{"Line1:5", 229}, std::pair{"Line1:6", 260}})
            f.controls.push_back(common::ruleLine(label, c.ruleX, ruleY, 3300, colors::black));
    // These keep each footer's own order in their XML.
    if (keepsTagTableOrder(m)) {
        const std::string cost = costVar(m) + l.cost, accum = "AccumDepn" + l.accum, nbv = "NBV" + l.nbv;
        if (inner == 0)
            common::declareInOrder(f, {nbv, l.count, l.records, accum, cost, l.caption}, {}, common::Unnamed::First);
        else if (inner == 1)
            common::declareInOrder(f, {cost, accum, nbv, l.records, l.caption, l.count}, {}, common::Unnamed::First);
        else
            common::declareInOrder(f, {nbv, accum, cost, l.caption, l.count, l.records}, {}, common::Unnamed::First);
    }
    return f;
}

// The grand total: by asset number a box of four labelled lines, in the
// grouped reports one line in a box with a double rule under the sums.
Band grandTotal(const AcquiredMember& m) {
    const Columns& c = columnsOf(m);
    const std::string cost = costVar(m);
    if (m.order->levels.empty()) {
        Band g = common::flowBand("?GRANDTOTAL", 1260, boldFont("Tahoma", 7));
        g.controls.push_back(kit.groupBox("Group1", "Grand Total", 4719, 94, 2750, 1073));
        g.controls.push_back(kit.text("String48", "No. of Records :", 4990, 292));
        g.controls.push_back(kit.total("ASS:AssetNo:2", "", "@N9", TotalKind::Count, "", 6625, 292, 729));
        g.controls.push_back(kit.text("String49", "Cost :", 5510, 469));
        g.controls.push_back(kit.total(cost + ":2", cost, costPicture(m), TotalKind::Sum, "", 6167, 469, 1188));
        g.controls.push_back(kit.text("String51", "Accum Depn :", 5104, 646));
        g.controls.push_back(kit.total("AccumDepn:2", "AccumDepn", "@N18.2", TotalKind::Sum, "", 6167, 646, 1188));
        g.controls.push_back(kit.text("String51:2", "Net Book Value :", 4948, 844));
        g.controls.push_back(kit.total("NBV:2", "NBV", "@N18.2", TotalKind::Sum, "", 6167, 844, 1188));
        common::declareInOrder(g, {"Group1", "ASS:AssetNo:2", "String48", "String49", cost + ":2", "AccumDepn:2",
                                   "String51:2", "NBV:2", "String51"}, {}, common::Unnamed::First);
        return g;
    }
    Band g = common::flowBand("?GRANDTOTAL", c.grandHeight, boldFont("Tahoma", 6));
    g.controls.push_back(kit.groupBox("Group1", "Grand Total", c.boxX, c.boxY, 5302, 510));
    const TotalLabels l{"", "ASS:AssetNo:2", "String50:3", ":" + std::to_string(2 + m.order->levels.size()), ":2",
                        ":2"};
    totalsLine(g, m, l, "", "@N9", c.grandY, c.grandCountX, c.grandRecordsX, c.grandSums);
    g.controls.push_back(common::ruleLine("Line1:3", c.grandRuleX, 469, 3300, colors::black));
    g.controls.push_back(common::ruleLine("Line1:4", c.grandRuleX, 500, 3300, colors::black));
    if (keepsTagTableOrder(m))
        common::declareInOrder(g, {"Group1", l.count, cost + l.cost, "AccumDepn" + l.accum, "NBV" + l.nbv, l.records},
                               {}, common::Unnamed::First);
    return g;
}

Band detailBand(const AcquiredMember& m) {
    const Columns& c = columnsOf(m);
    const bool byNumber = m.order->levels.empty();
    Band d = common::flowBand("", byNumber ? 188 : 146, font("Tahoma", byNumber ? 7 : 6));
    // In the order of the XML.
    d.controls = {
        kit.field("ASS:FRSGroup", "@s1", c.group, 10, 167, Align::Center),
        kit.field("VarPurDate", "@s10", c.purDate, 10, c.purDateW),
        kit.field("NBV", "@N18.2", c.amount[2], 10, c.amountW, Align::Right),
        kit.field("ASS:PVNo", "@s15", c.pvNo, 10, c.pvNoW),
        kit.field("AccumDepn", "@N18.2", c.amount[1], 10, c.amountW, Align::Right),
        kit.field(costVar(m), costPicture(m), c.amount[0], 10, c.costW, Align::Right),
        kit.field("ASS:AcqMtd", "@s2", c.acqMtd, 10, 167),
        kit.field("ASS:AssetNo", "@s16", c.assetNo, 10),
        kit.field("ASS:Description", byNumber ? "@s25" : "@s50", c.description, 10, c.descriptionW),
    };
    return d;
}

Band pageFooter(const AcquiredMember& m) {
    Band f;
    f.kind = BandKind::PageFooter;
    f.x = 500, f.y = 11000, f.width = 7500, f.height = 302;
    f.font = italicFont("Tahoma", 7);
    if (m.order->levels.empty()) {
        // Only the reports by asset number print the date.
        f.controls.push_back(styled(kit.text("String9", "Date :", 10, 10), font("Tahoma", 7)));
        f.controls.push_back(styled(kit.field("VarTodayDate", "@s10", 396, 10), font("Tahoma", 7)));
    }
    // The page number starts at its x.
    const Thou x = columnsOf(m).pageNumberX;
    f.controls.push_back(kit.pageNumber("@N5", x, 31, 7500 - x));
    f.controls.back().label = "ReportPageNumber";
    f.controls.back().align = Align::Left;
    return f;
}

// "Motor Vehicles - MV  ": the description without its trailing blanks,
// " - " and the code as stored, padded to its width.
std::string descCode(std::string_view description, std::string_view code, std::size_t width) {
    while (!description.empty() && description.back() == ' ') description.remove_suffix(1);
    std::string c(code);
    if (c.size() < width) c.append(width - c.size(), ' ');
    return std::string(description) + " - " + c;
}

// The walk of the location and cost-centre orders at the chosen rate. No key orders the
// assets of one code by type and category, so the key's walk (the code,
// then the asset number) is read one code at a time, keeping each asset
// with its code-table records, and that code's assets are given in type,
// category and asset-number order: each type and category then forms one
// group within the code.
class SortedWithinCode : public report::RecordWalk {
public:
    // `buffers`: the view's record buffers, the primary table's first.
    SortedWithinCode(common::ViewWalk& byCode, std::vector<db::Record*> buffers, int codeField)
        : byCode_(byCode), buffers_(std::move(buffers)), codeField_(codeField) {}

    bool first() override {
        if (!byCode_.first()) return false;
        if (byCode_.isEmptyRun()) return true;
        pending_ = snapshot();
        return load();
    }
    bool next() override {
        if (byCode_.isEmptyRun()) return false;
        if (++at_ < rows_.size()) return show();
        return !pending_.empty() && load();
    }
    int percent() const override { return byCode_.percent(); }
    bool readFailed() const override { return byCode_.readFailed(); }

private:
    struct Row {
        std::string type, category, assetNo;
        std::vector<db::Record> records;
    };
    static std::string folded(std::string_view s) {
        std::string u(s);
        for (char& c : u) c = char(std::toupper(static_cast<unsigned char>(c)));
        return u;
    }
    std::vector<db::Record> snapshot() const {
        std::vector<db::Record> out;
        for (const db::Record* r : buffers_) out.push_back(*r);
        return out;
    }
    // Reads the assets of the next code, starting with the one the key's
    // walk stopped on; the walk then stands on the first asset of the code
    // after it, if any.
    bool load() {
        rows_.clear();
        at_ = 0;
        std::vector<db::Record> current = std::move(pending_);
        pending_.clear();
        const std::string code = folded(current.front().text(codeField_));
        for (;;) {
            const db::Record& a = current.front();
            rows_.push_back({folded(a.text(ASS::Type)), folded(a.text(ASS::Category)), folded(a.text(ASS::AssetNo)),
                             std::move(current)});
            // The buffers hold what the walk read last.
            for (std::size_t i = 0; i < buffers_.size(); ++i) *buffers_[i] = rows_.back().records[i];
            if (!byCode_.next()) break;
            current = snapshot();
            if (folded(current.front().text(codeField_)) != code) {
                pending_ = std::move(current);
                break;
            }
        }
        std::stable_sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) {
            return std::tie(a.type, a.category, a.assetNo) < std::tie(b.type, b.category, b.assetNo);
        });
        return show();
    }
    // Puts the asset at hand and its code-table records into the buffers.
    bool show() {
        for (std::size_t i = 0; i < buffers_.size(); ++i) *buffers_[i] = rows_[at_].records[i];
        return true;
    }

    common::ViewWalk& byCode_;
    std::vector<db::Record*> buffers_;
    int codeField_;
    std::vector<Row> rows_;
    std::size_t at_ = 0;
    std::vector<db::Record> pending_;  // the first asset of the next code
};

}  // namespace

LineAmounts chosenAmounts(const Decimal& price, const Decimal& depYtd, const Decimal& depPrior, const Decimal& rate) {
    LineAmounts a;
    a.cost = common::dividedByRate(price, rate);
    a.accumDepn = common::dividedByRate(depYtd + depPrior, rate);
    a.nbv = a.cost - a.accumDepn;
    return a;
}

LineAmounts originalAmounts(const Decimal& priceOC, const Decimal& depYtd, const Decimal& depPrior,
                            const Decimal& exRate) {
    LineAmounts a;
    a.cost = priceOC.round(2);
    a.accumDepn = common::dividedByRate(depYtd, exRate) + common::dividedByRate(depPrior, exRate);
    a.nbv = a.cost - a.accumDepn;
    return a;
}

Layout acquiredLayout(const AcquiredMember& m) {
    const AcquiredOrder& o = *m.order;
    Layout l = common::emptyLayout(m.procedure, Paper::a4Portrait(), {500, 2000, 7500, 9000}, font("Tahoma", 7));
    l.bands.push_back(pageHeader(m));
    for (std::size_t i = 0; i < o.levels.size(); ++i) {
        l.breaks.push_back({breakName(i), std::string(o.levels[i].field)});
        l.bands.push_back(groupHeader(m, i));
    }
    l.bands.push_back(detailBand(m));
    for (std::size_t i = o.levels.size(); i-- > 0;) l.bands.push_back(groupFooter(m, i));
    l.bands.push_back(grandTotal(m));
    l.bands.push_back(pageFooter(m));
    applyStandardTags(l);
    // In the XML the grand total's cost stands inside the "Grand Total" element.
    for (Band& b : l.bands)
        if (b.name == "?GRANDTOTAL")
            for (Control& c : b.controls)
                if (c.total && c.variable == costVar(m)) c.tag.parentName = "Grand Total";
    return l;
}

// The menu program is the PDF creator of these reports, which ask for the
// output.
constexpr common::ReportProgram kAcquired{"fenwold", true};

Response runAcquired(const AcquiredMember& m) {
    const AcquiredOrder& o = *m.order;
    // The reports by type at the chosen rate hold the currency table open
    // too, which they do not read.
    std::vector<std::string_view> tables{ASS::Table, TYP::Table, LOC::Table, COS::Table,
                                         CAT::Table, BRA::Table, COM::Table, ACQ::Table};
    if (o.tab == SortTab::Type && !m.original) tables.push_back(FRX::Table);
    // The company record as the selection window read it: the report reads
    // none of its own.
    common::ReportStart start(kAcquired);
    if (!start.open(tables, common::CompanyRead::None)) return Response::Cancelled;
    const common::CompanyHeading& company = start.company();
    // The selection as it stands when the report starts.
    const AcquiredGlobals sel = globals();
    const common::SortOrder& s = o.sort();

    struct Vars : common::ScheduleVars {
        std::string startDate, endDate;
        std::string typeDesc, catDesc, branchDesc, locDesc, costDesc;
        LineAmounts a;
    } v;

    db::Table& asset = fw::Access(ASS::Table).table();
    const db::Record& ar = asset.rec();
    const db::Record& typ = fw::Access(TYP::Table).table().rec();
    const db::Record& cat = fw::Access(CAT::Table).table().rec();
    const db::Record& bra = fw::Access(BRA::Table).table().rec();
    const db::Record& loc = fw::Access(LOC::Table).table().rec();
    const db::Record& cos = fw::Access(COS::Table).table().rec();
    Bindings b;
    v.bind(b, company, sel, o, "GloForexRate");
    v.startDate = company.date(sel.StartDate);
    v.endDate = company.date(sel.EndDate);
    b.bind("VarStartDate", v.startDate);
    b.bind("VarEndDate", v.endDate);
    b.bind("MainStartAcq", sel.MainStartAcq);
    b.bind("MainEndAcq", sel.MainEndAcq);
    b.bind("TypeDescCode", v.typeDesc);
    b.bind("CatDescCode", v.catDesc);
    b.bind("BranchDescCode", v.branchDesc);
    b.bind("LocDescCode", v.locDesc);
    b.bind("CostDescCode", v.costDesc);
    b.bind("FRXPurPrice", v.a.cost);
    b.bind("AccumDepn", v.a.accumDepn);
    b.bind("NBV", v.a.nbv);
    b.bindRecord(ar);
    for (const db::Record* r : {&typ, &cat, &bra, &loc, &cos}) b.bindRecord(*r);
    Report report(acquiredLayout(m), b);

    fw::View view(asset);
    common::ScheduleOrder walked = o;
    if (m.original) walked.key = o.originalKey;
    common::setScheduleWalk(view, walked, v.from, v.to, ar, m.oneGroup ? sel.AssetGrp : std::string());
    view.setQuickScan(true);
    // Besides the open assets of the order's range (and group): bought in
    // the period, by a method of the range.
    const auto trimmed = [](std::string_view t) {
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        return t;
    };
    const std::string startAcq(trimmed(sel.MainStartAcq)), endAcq(trimmed(sel.MainEndAcq));
    // An asset without an acquisition method was still bought: a blank
    // method sorts before every code, so a range that starts at the first
    // method of the table lists it (no range could, as the FROM method
    // cannot be blank).
    db::Table& acq = fw::Access(ACQ::Table).table();
    const bool fromFirst = !acq.setOrder(ACQ::CodeKey) || !acq.next() ||
                           startAcq <= trimmed(acq.rec().text(ACQ::CODE));
    view.setFilter([open = view.filter(), &ar, &sel, startAcq, endAcq, fromFirst, trimmed] {
        if (!open()) return false;
        const int64_t bought = ar.num(ASS::PurDate);
        if (bought < sel.StartDate || bought > sel.EndDate) return false;
        const std::string_view method = trimmed(ar.text(ASS::AcqMtd));
        if (method.empty()) return fromFirst;
        return method >= startAcq && method <= endAcq;
    });

    common::ViewWalk walk(view, common::ViewWalk::Measure::Text, int(s.field));
    // At the chosen rate an empty selection still prints the heading and a
    // grand total of nothing; in the original currency it says "No Records".
    walk.printWhenEmpty(!m.original);
    SortedWithinCode sorted(walk,
                            {&asset.rec(), &fw::Access(TYP::Table).table().rec(), &fw::Access(LOC::Table).table().rec(),
                             &fw::Access(COS::Table).table().rec(), &fw::Access(CAT::Table).table().rec(),
                             &fw::Access(BRA::Table).table().rec()},
                            int(s.field));
    report::RecordWalk& records = o.sortWithin && !m.original ? static_cast<report::RecordWalk&>(sorted) : walk;

    RunSetup setup = start.setup(m.procedure, m.pdfName);
    // A file question cancelled from the preview's Print ends the run as a
    // printed one.
    setup.cancelledFileEnds = true;
    // The original currency's XML holds each text without its trailing
    // blanks; the chosen currency's as printed.
    if (m.original) setup.xml.blanks = report::XmlBlanks::TrailingRemoved;
    RunHooks hooks = start.hooks();
    hooks.takeRecord = [&](Report& r) {
        if (walk.isEmptyRun()) return;
        v.purDate = company.date(int32_t(ar.num(ASS::PurDate)));
        v.today = company.date(today());
        v.typeDesc = descCode(typ.text(TYP::Description), ar.text(ASS::Type), 4);
        v.catDesc = descCode(cat.text(CAT::Description), ar.text(ASS::Category), 4);
        v.branchDesc = descCode(bra.text(BRA::Desc), ar.text(ASS::Branch), 6);
        v.locDesc = descCode(loc.text(LOC::Desctription), ar.text(ASS::Location), 6);
        v.costDesc = descCode(cos.text(COS::Description), ar.text(ASS::CostCtr), 5);
        v.a = m.original ? originalAmounts(ar.dec(ASS::PurPriceOC), ar.dec(ASS::DepYtd), ar.dec(ASS::DepPrior),
                                           ar.dec(ASS::EXRATE))
                         : chosenAmounts(ar.dec(ASS::PurPrice), ar.dec(ASS::DepYtd), ar.dec(ASS::DepPrior),
                                         sel.GloForexRate);
        r.print("");
    };
    return common::runReport(report, records, std::move(setup), std::move(hooks));
}

}  // namespace qm::acquired
