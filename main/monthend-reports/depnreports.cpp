// The month-end depreciation reports: one procedure, twenty-four members.
#include "qm/mer/depnreports.h"

#include <optional>
#include <string>

#include "qm/common/currency.h"
#include "qm/common/reportfamily.h"
#include "qm/common/reportsupport.h"
#include "qm/dep/globals.h"
#include "qm/dict/fields.h"
#include "qm/frame/globals.h"
#include "qm/frame/procedures.h"
#include "qm/fw/openedtables.h"
#include "qm/fw/threadtables.h"
#include "qm/fw/view.h"
#include "qm/report/engine.h"
#include "qm/report/layoutkit.h"

namespace qm::mer {

using namespace qm::dict::fields;
using namespace qm::report;
using common::amountField;
using common::columnHeading;
using common::ruleLine;

namespace {

// ---------------------------------------------------------------- the layouts of the home-currency members

// clang-format off
const DepnColumns kDetAssetNo{281, 6750,
    {10, 1115, 2844, 3177, 3510, 0, 3927, 4813, 6094, 6823},
    {10, 1083, 2844, 3177, 3510, 0, 3927, 4635, 5135, 6313}, 1719, 30,
    2875, 5135, 6313, 1188, 5094, 2400, 0, 0, 0, 0};
// Although named a summary, this one prints a line for each record, so it needs the second set of
// positions. It alone gives the last value, -10, which becomes the height of the rule under the
// grand total. Only the home-currency member uses this table; its twin takes kDetAssetNo.
const DepnColumns kSumAssetNo{302, 6813,
    {10, 1115, 2885, 3208, 3531, 0, 3938, 4802, 6073, 6813},
    {10, 1094, 2885, 3208, 3531, 0, 3938, 4625, 5146, 6333}, 1677, 28,
    2885, 5146, 6333, 1156, 5188, 2302, 0, 0, 0, 0, 781, -10};
// A zero in the sixth place of either list means that the report has no branch column. The first
// list places the headings and the second the fields of the record's line, so a column is moved by
// changing both.
const DepnColumns kDetAccount{281, 6750,
    {10, 1083, 2854, 3198, 3542, 0, 3948, 4813, 6094, 6823},
    {10, 1083, 2854, 3198, 3542, 0, 3948, 4635, 5135, 6313}, 1719, 30,
    2875, 5135, 6313, 1188, 5094, 2400, 1354, 1573, 5104, 2396};
// The summaries by group print no record lines, so their line positions stay empty and their
// description width and length are zero. Their sums are placed by the grand total's positions
// instead, and the closing zeros stand for the subtotal rule they do not draw.
const DepnColumns kSumAccount{271, 6813,
    {10, 1094, 2885, 3208, 3531, 0, 3938, 4802, 6073, 6813},
    {}, 0, 0,
    1094, 5146, 6333, 1156, 5167, 2323, 1094, 1365, 0, 0};
// The value at the end lifts the Depn Amount heading to 771, while Cost stands at 792 and the
// other headings at 781.
const DepnColumns kDetType{271, 6750,
    {10, 1125, 2875, 3198, 3521, 0, 3927, 4813, 6094, 6823},
    {10, 1083, 2875, 3198, 3521, 0, 3927, 4635, 5135, 6313}, 1719, 30,
    2875, 5135, 6313, 1188, 5094, 2400, 1125, 1708, 5094, 2400, 771};
// The group description starts at 1094 here but its heading at 1115; in the other summaries by
// group the two are equal.
const DepnColumns kSumType{292, 6813,
    {10, 1115, 2885, 3208, 3531, 0, 3938, 4802, 6073, 6813},
    {}, 0, 0,
    1094, 5146, 6333, 1156, 5094, 2400, 1094, 1365, 0, 0};
const DepnColumns kDetCategory{281, 6750,
    {10, 1115, 2875, 3198, 3521, 0, 3927, 4813, 6094, 6823},
    {10, 1083, 2875, 3198, 3521, 0, 3927, 4635, 5135, 6313}, 1719, 30,
    2875, 5135, 6313, 1188, 5094, 2400, 1083, 1771, 5104, 2400};
const DepnColumns kSumCategory{281, 6813,
    {10, 1104, 2885, 3208, 3531, 0, 3938, 4802, 6073, 6813},
    {}, 0, 0,
    1104, 5146, 6333, 1156, 5177, 2313, 1104, 1365, 0, 0};
const DepnColumns kDetCost{271, 6750,
    {10, 1115, 2875, 3198, 3521, 0, 3927, 4813, 6094, 6823},
    {10, 1083, 2875, 3198, 3521, 0, 3927, 4635, 5135, 6313}, 1719, 30,
    2875, 5135, 6313, 1188, 5302, 2156, 1115, 1729, 5271, 2188};
const DepnColumns kSumCost{281, 6813,
    {10, 1125, 2885, 3208, 3531, 0, 3938, 4802, 6073, 6813},
    {}, 0, 0,
    1125, 5146, 6333, 1156, 5104, 2400, 1125, 1365, 0, 0};
// The only table with a branch column, at 3635. To make room the description is 1563 wide instead
// of 1719: it starts at 1083 and ends at 2646, just short of the type at 2667.
const DepnColumns kDetBranch{271, 6750,
    {10, 1115, 2667, 2969, 3271, 3635, 4073, 4813, 6094, 6823},
    {10, 1083, 2667, 2969, 3271, 3635, 4073, 4750, 5135, 6313}, 1563, 30,
    2875, 5135, 6313, 1188, 5302, 2156, 1115, 1729, 5271, 2188};
const DepnColumns kSumBranch{281, 6813,
    {10, 1125, 2885, 3208, 3531, 0, 3938, 4802, 6073, 6813},
    {}, 0, 0,
    1125, 5146, 6333, 1156, 5104, 2400, 1125, 1365, 0, 0};
// clang-format on

constexpr std::string_view kOC = "Original Currency :";

// One home member and its original-currency twin.
#define DEPN_PAIR(name, grouping, summary, title, cols, ocCols, ocCaption, ocX, codeX, ocTitleY)            \
    DepnMember{name "Rpt", grouping, summary, false, title, &cols, {}, 0, 0, 0},                          \
        DepnMember{name "OCRpt", grouping, summary, true, title, &ocCols, ocCaption, ocX, codeX, ocTitleY}

// Each pair yields the home member first and then its twin, with the same grouping, title and
// summary flag. The flag, not the name, decides the shape: both asset number summaries carry false
// and so print a line per record. The last number overrides the title's height for the twin only,
// and zero leaves it to the table; just the detailed report by category uses it, with 250 instead
// of 281. The members hold pointers to the column tables above, so those must last as long as this
// list.
const std::vector<DepnMember> kMembers{
    DEPN_PAIR("DetDepreciationByAssetNo", Grouping::AssetNo, false, "Detailed Depreciation Report By Asset No",
              kDetAssetNo, kDetAssetNo, "Original Currency : ", 3104, 4104, 0),
    // The original-currency summary by asset number takes every position of
    // the detailed report.
    DEPN_PAIR("SumDepreciationByAssetNo", Grouping::AssetNo, false, "Summary Depreciation Report By Asset No",
              kSumAssetNo, kDetAssetNo, "Original Currency : ", 3104, 4104, 0),
    DEPN_PAIR("DetDepreciationByAccount", Grouping::Account, false, "Detailed Depreciation Report By Account Code",
              kDetAccount, kDetAccount, kOC, 3031, 4031, 0),
    DEPN_PAIR("SumDepreciationByAccount", Grouping::Account, true, "Summary Depreciation Report By Account Code",
              kSumAccount, kSumAccount, kOC, 3094, 4073, 0),
    DEPN_PAIR("DetDepreciationByType", Grouping::Type, false, "Detailed Depreciation Report By Asset Type",
              kDetType, kDetType, kOC, 3135, 4125, 0),
    DEPN_PAIR("SumDepreciationByType", Grouping::Type, true, "Summary Depreciation Report By Asset Type", kSumType,
              kSumType, kOC, 3021, 4010, 0),
    DEPN_PAIR("DetDepreciationByCategory", Grouping::Category, false, "Detailed Depreciation Report By Category",
              kDetCategory, kDetCategory, kOC, 3083, 4063, 250),
    DEPN_PAIR("SumDepreciationByCategory", Grouping::Category, true,
              "Summary Depreciation Report By Asset Category", kSumCategory, kSumCategory, kOC, 3000, 3990, 0),
    DEPN_PAIR("DetDepreciationByCost", Grouping::CostCtr, false, "Detailed Depreciation Report By Cost Center",
              kDetCost, kDetCost, kOC, 3104, 4104, 0),
    DEPN_PAIR("SumDepreciationByCost", Grouping::CostCtr, true, "Summary Depreciation Report By Cost Center",
              kSumCost, kSumCost, kOC, 3104, 4104, 0),
    DEPN_PAIR("DetDepreciationByBr", Grouping::Branch, false, "Detailed Depreciation Report By Branch", kDetBranch,
              kDetBranch, kOC, 3104, 4104, 0),
    DEPN_PAIR("SumDepreciationByBr", Grouping::Branch, true, "Summary Depreciation Report By Branch", kSumBranch,
              kSumBranch, kOC, 3104, 4104, 0),
};
#undef DEPN_PAIR

// What a grouping groups by and describes its groups with.
struct GroupOf {
    // The run uses this field to guide its walk through the records. The asset number reports have
    // none here and use DEP::AssetNo in its place.
    int field;              // of Depn; -1 for none
    // A label may carry a suffix, as in DEP:Type:2, to keep it apart from the record line's own
    // DEP:Type. The value shown comes from groupVariable, not from this label.
    const char* codeLabel;  // element of the group code
    const char* codePicture;
    const char* desc;       // the code table's description field
    const char* descLabel;
};
// The description fields named here belong to the code table that groupTable gives for the same
// grouping, so the two functions must be changed together, along with the joins in
// runDepreciationReport.
GroupOf groupOf(Grouping g) {
    switch (g) {
        case Grouping::AssetNo: return {-1, "", "", "", ""};
        case Grouping::Account: return {DEP::AcctCode, "DEP:AcctCode", "@s16", "CHA:Description", "CHA:Description"};
        case Grouping::Type: return {DEP::Type, "DEP:Type:2", "@s4", "TYP:Description", "TYP:Description"};
        case Grouping::Category: return {DEP::Category, "DEP:Category:2", "@s4", "CAT:Description", "CAT:Description"};
        case Grouping::CostCtr: return {DEP::CostCtr, "DEP:CostCtr:2", "@s5", "COS:Description", "COS:Description"};
        case Grouping::Branch: return {DEP::Branch, "DEP:Branch", "@s6", "BRA:Desc", "BRA:Desc"};
    }
    // Reached only by a value that is none of the groupings above; the result then holds field 0
    // and null text pointers.
    return {};
}

// The asset number grouping falls to the default because it has no code table; the caller tests
// for it before it asks for the table.
std::string_view groupTable(Grouping g) {
    switch (g) {
        case Grouping::Account: return CHA::Table;
        case Grouping::Type: return TYP::Table;
        case Grouping::Category: return CAT::Table;
        case Grouping::CostCtr: return COS::Table;
        case Grouping::Branch: return BRA::Table;
        default: return "";
    }
}

// The break, the group's header and footer and the subtotals all take their name from here, which
// keeps them tied to the same group. The name must be one that binding the depreciation record
// supplies.
const char* groupVariable(Grouping g) {
    switch (g) {
        case Grouping::Account: return "DEP:AcctCode";
        case Grouping::Type: return "DEP:Type";
        case Grouping::Category: return "DEP:Category";
        case Grouping::CostCtr: return "DEP:CostCtr";
        case Grouping::Branch: return "DEP:Branch";
        default: return "";
    }
}

// The element names of the amounts: line, group sum, grand total.
struct AmountLabels {
    // The first two are the names the values are read from; the other six only label elements. The
    // line, the subtotal and the grand total therefore all draw on the same two values.
    const char *costVar, *depnVar, *cost, *depn, *costSub, *depnSub, *costGrand, *depnGrand;
};
// The twins read the asset's own ASS:PurPriceOC for the cost but the computed DepAmtOC for the
// depreciation.
AmountLabels amountLabels(const DepnMember& m) {
    if (!m.original)
        return {"ASS:PurPrice", "DEP:Amount", "ASS:PurPrice", "DEP:Amount", "ASS:PurPrice:3", "DEP:Amount:2",
                "ASS:PurPrice:2", "DEP:Amount:4"};
    // Without groups there is no subtotal, so its labels stay empty and the suffix :2 goes to the
    // grand total. The grouped twins use :2 for the subtotal and :3 for the grand total.
    if (m.grouping == Grouping::AssetNo)
        return {"ASS:PurPriceOC", "DepAmtOC", "ASS:PurPriceOC", "DepAmtOC", "", "", "ASS:PurPriceOC:2", "DepAmtOC:2"};
    return {"ASS:PurPriceOC", "DepAmtOC", "ASS:PurPriceOC", "DepAmtOC", "ASS:PurPriceOC:2", "DepAmtOC:2",
            "ASS:PurPriceOC:3", "DepAmtOC:3"};
}

// Column headings: (element, caption) per column of DepnColumns::head.
struct Heading {
    const char* label;
    const char* caption;
};
// Entries stand in the order of the positions in head, so each list needs all ten. The summaries
// by group keep an empty entry in sixth place, where the detailed list has Branch; dropping it
// would move every later caption one column to the left.
std::vector<Heading> headingsOf(const DepnMember& m) {
    const bool groupSummary = m.summary;
    if (!groupSummary)
        return {{"String43", "Asset No"}, {"String28", "Description"}, {"String39", "Type"},
                {"String40", "Cat"},      {"String39:3", "CCtr"},      {"String27:2", "Branch"},
                {"String27", "PurDate"},  {"String38:2", "Qty"},        {"String38", "Cost"},
                {"String41", "Depn Amount"}};
    if (m.grouping == Grouping::Account)
        return {{"String43", "Code"},    {"String28", "Description"}, {"String39", "Type"}, {"String30", "Cat"},
                {"String31", "C.Ctr"},   {"", ""},                    {"String32", "PurDate"},
                {"String33", "Qty"},     {"String38", "Cost"},        {"String41", "Depn Amount"}};
    return {{"String43", "Code"},  {"String28", "Description"}, {"String30", "Type"}, {"String31", "Cat"},
            {"String32", "C.Ctr"}, {"", ""},                    {"String33", "PurDate"},
            {"String34", "Qty"},   {"String38", "Cost"},        {"String41", "Depn Amount"}};
}

}  // namespace

const std::vector<DepnMember>& depreciationReports() { return kMembers; }

// The pointer leads into the constant member list, so it stays valid and must not be deleted. The
// name has to match exactly, and an unknown one gives null.
const DepnMember* findDepreciationReport(std::string_view procedure) {
    for (const DepnMember& m : kMembers)
        if (m.procedure == procedure) return &m;
    return nullptr;
}

// Builds the page from the member's flags and its column table alone and reads no data. Bands are
// added in the order group header, record line, group footer, grand total; the summary flag moves
// the group's code and description from the header to the footer.
Layout depreciationReportLayout(const DepnMember& m) {
    const DepnColumns& c = *m.columns;
    const LayoutKit kit{167};
    // One picture serves the line, the subtotal and the grand total, so the amounts in a column
    // share their format.
    const std::string amountPic = m.original ? "@n-19.2" : "@N18.2";
    const AmountLabels al = amountLabels(m);
    const GroupOf grp = groupOf(m.grouping);
    const bool grouped = m.grouping != Grouping::AssetNo;

    common::PageFrame frame;
    frame.title = std::string(m.title);
    // Zero means no override. The detailed category twin gets 250, while its home member falls
    // back to the table's 281.
    frame.titleY = m.titleY ? m.titleY : c.titleY;
    frame.titleWidth = 7500;
    Layout l = common::pageFrameLayout(std::string(m.procedure), frame);
    l.font = font("Tahoma", 8);

    // All page header controls are added through this reference before any further band is
    // appended, because an append may move the band it refers to. Keep that order.
    Band& header = common::pageHeaderOf(l);
    header.controls.push_back(kit.text("String5", "For Month Ended:", 10, 552));
    header.controls.push_back(kit.field("VarMonthEndDate", "@s10", 958, 552));
    if (m.original) {
        header.controls.push_back(kit.text("String5:2", std::string(m.currencyCaption), m.currencyX, 552));
        header.controls.push_back(kit.field("GLO:OrigCurrency", "@s3", m.codeX, 552));
    }
    header.controls.push_back(kit.text("String9", "Date :", 6385, 552));
    // The width is reckoned back from 7490, so the date ends there wherever it starts: 6750 gives
    // a width of 740 and 6813 gives 677.
    header.controls.push_back(kit.field("VarTodayDate", "@s10", c.printDateX, 552, 7490 - c.printDateX, Align::Right));
    const std::vector<Heading> heads = headingsOf(m);
    for (std::size_t i = 0; i < heads.size(); ++i) {
        // A column is left out if it has no label or no position. In the detailed list Branch has
        // a label, so the zero position is what drops it from all reports but the one by branch.
        if (!*heads[i].label || c.head[i] == 0) continue;
        // Index 9 is Depn Amount, whose height comes from the table. Index 8 is Cost, which stands
        // at 792 in reports with record lines, the asset number summary included, and at 781 in
        // the summaries by group.
        const Thou y = i == 9 ? c.depnHeadY : (i == 8 && !m.summary) ? 792 : 781;
        header.controls.push_back(columnHeading(heads[i].label, heads[i].caption, c.head[i], y));
    }

    // A break depends on records of one group arriving together; runDepreciationReport sets an
    // order that leads with the same field.
    if (grouped) l.breaks.push_back({groupVariable(m.grouping), groupVariable(m.grouping)});

    const LayoutKit line{150};
    // Summaries by group get no header, since their footer carries the code and description beside
    // the sums.
    if (grouped && !m.summary) {
        Band gh;
        gh.kind = BandKind::GroupHeader;
        gh.group = groupVariable(m.grouping);
        gh.height = 271;
        // The account reports set their group heading in 7 point, the others in 8.
        gh.font = boldFont("Tahoma", m.grouping == Grouping::Account ? 7 : 8);
        gh.controls = {line.field(grp.codeLabel, groupVariable(m.grouping), grp.codePicture, 10, 10, 0),
                       line.field(grp.descLabel, grp.desc, "@s20", c.groupDescX, 10, c.groupDescWidth)};
        l.bands.push_back(std::move(gh));
    }

    Band detail;
    detail.kind = BandKind::Detail;
    if (m.summary) {
        detail.height = 0;  // counts the record into the totals, shows nothing
    } else {
        detail.height = 177;
        detail.font = font("Tahoma", 7);
        // The indexes follow the same ten columns as the headings, with the branch at 5 and the
        // two amounts at 8 and 9.
        const Thou* x = c.line;
        detail.controls = {
            line.field("DEP:AssetNo", "@s16", x[0], 10),
            line.field("ASS:Description", "ASS:Description", "@s" + std::to_string(c.descChars), x[1], 10,
                       c.descWidth),
            line.field("DEP:Type", "@s4", x[2], 10),
            line.field("DEP:Category", "@s4", x[3], 10),
            line.field("DEP:CostCtr", "@s5", x[4], 10),
        };
        // Only the report by branch has a position here. Its label takes the suffix because the
        // group header already uses DEP:Branch.
        if (x[5]) detail.controls.push_back(line.field("DEP:Branch:2", "DEP:Branch", "@s6", x[5], 10, 0));
        detail.controls.push_back(line.field("VarPurDate", "@s10", x[6], 10));
        detail.controls.push_back(line.field("ASS:Quantity", "ASS:Quantity", "@n5.0", x[7], 10, 300, Align::Right));
        // The line amounts take the grand total's width, so right-aligned figures end at the same
        // edge all the way down. In kDetAssetNo the cost runs from 5135 to 6323, both in the lines
        // and in the total.
        detail.controls.push_back(amountField(al.cost, al.costVar, amountPic, x[8], 10, c.grandWidth));
        detail.controls.push_back(amountField(al.depn, al.depnVar, amountPic, x[9], 10, c.grandWidth));
    }
    l.bands.push_back(std::move(detail));

    if (grouped) {
        Band gf;
        gf.kind = BandKind::GroupFooter;
        gf.group = groupVariable(m.grouping);
        // The position given here is provisional; the two branches below set it according to the
        // kind of footer.
        Control cost = amountField(al.costSub, al.costVar, amountPic, 0, 0, c.grandWidth);
        Control depn = amountField(al.depnSub, al.depnVar, amountPic, 0, 0, c.grandWidth);
        // Naming the group makes these sums belong to it. The grand total further down names none
        // and so covers the whole report.
        cost.total = depn.total = totalOf(TotalKind::Sum, groupVariable(m.grouping));
        if (m.summary) {
            // One line per group: code, description, the two sums.
            gf.height = 198;
            gf.font = font("Tahoma", 7);
            // The two choices for the description give different places only for asset types,
            // where it starts at 1094 rather than under the heading at 1115.
            gf.controls = {line.field(grp.codeLabel, groupVariable(m.grouping), grp.codePicture, 10, 10, 0),
                           line.field(grp.descLabel, grp.desc, "@s20",
                                      m.grouping == Grouping::Account || m.grouping == Grouping::Type
                                          ? c.groupDescX
                                          : c.head[1],
                                      10, c.groupDescWidth)};
            // This field comes from the chart of accounts, which is joined only when grouping by
            // account.
            if (m.grouping == Grouping::Account) gf.controls.push_back(line.field("CHA:Type", "@s1", 2583, 10));
            // The summary tables have no line positions, so using them would put both sums at the
            // left edge. The grand total's positions also align each group's sums with the totals
            // at the end.
            cost.x = c.grandCostX, depn.x = c.grandDepnX;
            cost.y = depn.y = 10;
        } else {
            gf.height = 406;
            gf.font = boldFont("Tahoma", 7);
            gf.controls = {line.text("String33", "Sub-Total", 2875, 63)};
            // Subtotals stand directly below the amounts of the record lines.
            cost.x = c.line[8], depn.x = c.line[9];
            cost.y = depn.y = 63;
        }
        gf.controls.push_back(cost);
        gf.controls.push_back(depn);
        // Only the detailed footer has room for the rule: it is 406 high and the rule lies at 281,
        // whereas a summary's footer is 198 high.
        if (!m.summary) gf.controls.push_back(ruleLine("Line2", c.footRuleX, 281, c.footRuleLength));
        l.bands.push_back(std::move(gf));
    }

    Band grand;
    // This is a detail band too, set apart by its name and by standing outside the groups. The
    // record hook prints with an empty name and so does not ask for this one.
    grand.kind = BandKind::Detail;
    grand.name = "?GRANDTOTAL";
    grand.inGroups = false;
    grand.height = 438;
    grand.font = boldFont("Tahoma", 7);
    Control gc = amountField(al.costGrand, al.costVar, amountPic, c.grandCostX, 104, c.grandWidth);
    Control gd = amountField(al.depnGrand, al.depnVar, amountPic, c.grandDepnX, 104, c.grandWidth);
    // With no group named, the sums run over every record printed, including those of a summary
    // whose detail band shows nothing.
    gc.total = gd.total = totalOf(TotalKind::Sum);
    Control rule = ruleLine("Line1", c.ruleX, 313, c.ruleLength);
    // Usually left to the default of the column table; kSumAssetNo gives -10, so the line ends 10
    // higher than it starts.
    rule.height = c.ruleRise;
    grand.controls = {line.text("String29", "Grand Total", c.grandLabelX, 104), gc, gd, rule};
    l.bands.push_back(std::move(grand));

    // Comes after the last band so that the finished layout, with all its controls, is what gets
    // tagged.
    applyStandardTags(l);
    return l;
}

// Copies the selection, opens the tables, ties names to values, builds the ordered and filtered
// view and then lets the shared runner walk it. The order matters: the record buffers are taken
// only after the tables are open, and the report needs its bindings complete.
Response runDepreciationReport(const DepnMember& m) {
    // The selection as it stands now: another window changing it cannot
    // change a report that is running.
    const int32_t monthEnd = dep::depGlobals().MainMonthEndDate;
    const std::string origCurrency = frame::globals().GLO_OrigCurrency;

    common::ReportStart start;
    // All five code tables are opened whatever the grouping, since their records are all bound
    // below. If opening does not succeed the run ends here as cancelled, before a report exists.
    if (!start.open({DEP::Table, ASS::Table, CHA::Table, TYP::Table, CAT::Table, COS::Table, BRA::Table, COM::Table},
                    common::CompanyRead::AfterProgressOpens, common::CompanyFrom::First))
        return Response::Cancelled;

    db::Table& depn = fw::Access(DEP::Table).table();
    db::Table& asset = fw::Access(ASS::Table).table();
    // These are references to the tables' live buffers, not copies. The view refills them as it
    // moves on, so the filter and the record hook see the current record through them.
    const db::Record& dr = depn.rec();
    const db::Record& ar = asset.rec();

    // The bindings are made before most of these values are set and refer to the members
    // themselves. The struct must therefore outlive the report, and a hook changes what is printed
    // by assigning here.
    struct Vars {
        std::string monthEndDate, purDate, origCurrency;
        Decimal depAmtOC;
    } v;
    v.origCurrency = origCurrency;

    Bindings b;
    start.bindHeading(b);
    b.bind("VarMonthEndDate", v.monthEndDate);
    b.bind("VarPurDate", v.purDate);
    b.bind("DepAmtOC", v.depAmtOC);
    b.bind("GLO:OrigCurrency", v.origCurrency);
    b.bindRecord(dr);
    b.bindRecord(ar);
    // Binding all five records lets the layout find its description field by name, whichever table
    // the grouping uses.
    for (std::string_view t : {CHA::Table, TYP::Table, CAT::Table, COS::Table, BRA::Table}) b.bindRecord(fw::Access(t).table().rec());
    Report report(depreciationReportLayout(m), b);

    fw::View view(depn);
    const GroupOf grp = groupOf(m.grouping);
    // Each order leads with the grouping field, as the breaks in the layout require. If records of
    // one group were scattered, its code would appear several times, each with a partial sum.
    switch (m.grouping) {
        case Grouping::AssetNo: view.setOrder(fw::ViewOrder::byKey(DEP::AssetNoKey)); break;
        // Account codes are ordered by a sort on two fields; the other groupings start from a key
        // of the depreciation table.
        case Grouping::Account: view.setOrder(fw::ViewOrder::bySort({int(DEP::AcctCode), int(DEP::AssetNo)})); break;
        case Grouping::Type:
        case Grouping::Category:
        case Grouping::CostCtr:
        case Grouping::Branch: {
            const int key = m.grouping == Grouping::Type       ? int(DEP::TypeKey)
                            : m.grouping == Grouping::Category ? int(DEP::CategoryKey)
                            : m.grouping == Grouping::CostCtr  ? int(DEP::CostCenterKey)
                                                               : int(DEP::BranchKey);
            std::vector<fw::SortField> then;
            // The asset number orders the lines within a group. A summary shows no lines and its
            // sums do not depend on their order, so it does without.
            if (!m.summary) then.emplace_back(int(DEP::AssetNo));
            view.setOrder(fw::ViewOrder::byKey(key, then));
            break;
        }
    }
    // Every member needs the asset record: the lines show its description, quantity and purchase
    // date, and the cost total is summed from it, even in a summary.
    view.addJoin(asset, ASS::AssetNoKey, {DEP::AssetNo});
    // Only the code table of the current grouping is joined, looked up by the code in the
    // depreciation record. The asset number reports show no group description and need no second
    // join.
    switch (m.grouping) {
        case Grouping::Account: view.addJoin(fw::Access(CHA::Table).table(), CHA::KeyAcctCode, {DEP::AcctCode});
            break;
        case Grouping::Type: view.addJoin(fw::Access(TYP::Table).table(), TYP::CodeKey, {DEP::Type});
            break;
        case Grouping::Category: view.addJoin(fw::Access(CAT::Table).table(), CAT::CodeKey, {DEP::Category});
            break;
        case Grouping::CostCtr: view.addJoin(fw::Access(COS::Table).table(), COS::CodeKey, {DEP::CostCtr});
            break;
        case Grouping::Branch: view.addJoin(fw::Access(BRA::Table).table(), BRA::CodeKey, {DEP::Branch});
            break;
        case Grouping::AssetNo: break;
    }
    view.setQuickScan(true);
    // The month end is captured by value and the record by reference, so each record read is
    // compared with the month fixed at the start. The dates must be equal; this is no range.
    view.setFilter([&dr, monthEnd] { return dr.num(DEP::Date) == monthEnd; });

    std::vector<db::Table*> together{&depn, &asset};
    // The test keeps the empty table name that groupTable returns for asset numbers from being
    // passed to Access.
    if (m.grouping != Grouping::AssetNo) together.push_back(&fw::Access(groupTable(m.grouping)).table());
    // The walk is given the field that leads the order. For asset numbers that is DEP::AssetNo,
    // because grp.field is -1 there. The account reports measure by count and the others by text.
    common::ViewWalk walk(view,
                          m.grouping == Grouping::Account ? common::ViewWalk::Measure::Count
                                                          : common::ViewWalk::Measure::Text,
                          m.grouping == Grouping::AssetNo ? int(DEP::AssetNo) : grp.field);
    // With this set, a month without records still produces a page; the record hook recognises
    // that case through isEmptyRun.
    walk.printWhenEmpty(true);
    walk.readTogether(together);

    RunSetup setup = start.setup(m.procedure, m.procedure);
    RunHooks hooks;
    // The first company record, read right after the progress window has
    // opened, gives the heading's dates their format.
    start.readWhenOpened(hooks, [&] { v.monthEndDate = start.date(monthEnd); });
    // Runs for each record the walk delivers. The computed values have to be set before print,
    // which reads them through the bindings. Capturing by reference is possible because runReport
    // is called while all these locals still exist.
    hooks.takeRecord = [&](Report& r) {
        if (walk.isEmptyRun()) return;  // a month without records: heading and totals only
            v.purDate = start.date(int32_t(ar.num(ASS::PurDate)));
        // The depreciation amount is converted with the rate stored in the joined asset, record by
        // record, so the totals add up converted amounts rather than converting a sum. Home
        // members leave the value alone, as their layout never names it.
        if (m.original) v.depAmtOC = common::dividedByRate(dr.dec(DEP::Amount), ar.dec(ASS::EXRATE));
        r.print("");
    };
    return common::runReport(report, walk, std::move(setup), std::move(hooks));
}

// Each member is entered twice: in the catalogue with the function that runs it, and in the
// procedure table under the same name. The lambda owns a copy of the name and goes through the
// catalogue at the time of the call.
void registerMonthEndReports() {
    common::addFamily(common::reportCatalog(), depreciationReports(), runDepreciationReport);
    for (const DepnMember& m : depreciationReports())
        frame::procedures().add(std::string(m.procedure),
                                [name = std::string(m.procedure)] { common::reportCatalog().run(name); });
}

}  // namespace qm::mer
