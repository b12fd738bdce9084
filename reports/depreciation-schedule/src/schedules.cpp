// The depreciation schedules: two layouts (detailed, one line per asset on
// a landscape page; summary, one line per group on a portrait page, or one
// short line per asset in the order by asset number), each in the chosen
// currency or in the assets' own currencies, and the one procedure that
// runs every member.
#include <algorithm>
#include <optional>

#include "qm/common/reportsupport.h"
#include "qm/common/schedules.h"
#include "qm/depnschedule/schedule.h"
#include "qm/report/layoutkit.h"

namespace qm::depnschedule {

using namespace qm::dict::fields;
using namespace qm::report;

namespace {

// Controls built without an explicit height carry this kit's line height. lineHigh later looks for
// exactly that height, so changing it here also changes which controls the detailed bands shrink.
const LayoutKit kit{135};

// The five amounts of a line, by their variables.
constexpr const char* kAmounts[] = {"FRXPurPrice", "FRXDepMth", "FRXDepYtd", "FRXDepPrior", "NetBookValue"};
// The values index both kAmounts and Columns::x, so the three must keep one order. Prior is 3: it
// picks FRXDepPrior and, on the detailed page, x 8771.
enum Amount { Cost, Month, Ytd, Prior, Nbv };

// Level 0 is the outermost and becomes "Level1". The same name goes into the layout's breaks, the
// group bands and the totals' group, so all of them must get it from here to match.
std::string breakName(std::size_t level) { return "Level" + std::to_string(level + 1); }

// Takes the control by value and hands the copy back, so calls can be nested with sized while a
// band is being filled.
Control styled(Control c, Font f) {
    c.font = std::move(f);
    return c;
}

// An explicit height also shields a control from lineHigh, as long as it differs from the kit's
// line height.
Control sized(Control c, Thou height) {
    c.height = height;
    return c;
}

// Used for the detailed page, whose rules carry their own thickness; the summaries call
// common::ruleLine directly and keep the thickness it gives.
Control rule(std::string label, Thou x, Thou y, Thou length, Thou thickness) {
    Control c = common::ruleLine(std::move(label), x, y, length);
    c.lineWidth = thickness;
    return c;
}

// The columns of a page: the x of the five amounts, their width.
struct Columns {
    // Indexed by Amount: cost, month, year to date, prior years, net book value.
    Thou x[5];
    Thou w;
};
// The columns stand 1000 apart and are 969 wide, which leaves 31 between them. The last ends at
// 9771 + 969 = 10740, just inside the page width of 10750.
constexpr Columns kDetailedColumns{{5771, 6771, 7771, 8771, 9771}, 969};
// Widest amounts of the summaries: 2250 + 1083 = 3333 leaves 11 before the next column at 3344, so
// a wider column would run into its neighbour. The last one ends at 7729 of 7750.
constexpr Columns kGroupColumns{{2250, 3344, 4438, 5531, 6646}, 1083};
constexpr Columns kEntryColumns{{2448, 3510, 4573, 5635, 6729}, 1010};
// The grand total below the two-line entries shares the first and last x with kEntryColumns, but
// its three middle columns stand 53, 42 and 32 further right.
constexpr Columns kEntryTotalColumns{{2448, 3563, 4615, 5667, 6729}, 1010};

// A band's five sums: each with its label and picture, at `y`.
struct Sum {
    // Chooses the variable to add up and the column to print in; the place in the list has no
    // influence on either.
    Amount amount;
    const char* label;
    const char* picture;
};
// The x comes from the amount and not from the position in `sums`, so a list may name the amounts
// in any order. That order, and the order of the calls, decides how the controls follow each other
// in the band, which is why callers split their sums around texts and counts. The grand totals
// pass an empty group because they belong to no break level.
void addSums(Band& b, const Columns& c, Thou y, const std::string& group, std::initializer_list<Sum> sums) {
    for (const Sum& s : sums)
        b.controls.push_back(kit.total(s.label, kAmounts[s.amount], s.picture, TotalKind::Sum, group, c.x[s.amount], y, c.w));
}

// A column heading: its label, caption, x, width (0: as wide as its
// caption) and alignment in that width.
struct Heading {
    const char *label, *caption;
    // A table row that stops before `w` gets 0 by aggregate initialisation, and so a box as wide
    // as its caption.
    Thou x, w;
    Align a = Align::Left;
};

// White because these headings stand on the gray BOX1. The page headers add the box before the
// headings, and the label lists name it before them too.
Control whiteHeading(std::string label, std::string caption, Thou x, Thou y, int points, Thou w = 0,
                     Align a = Align::Left) {
    return styled(kit.text(std::move(label), std::move(caption), x, y, w, a), font("Tahoma", points, colors::white));
}

// The selection row of a page header, placed as the member's row says.
void selectionRow(Band& h, const ScheduleMember& m) {
    // Positions, widths and some labels come from the member, so one function serves the detailed
    // and both summary headers. m.order is dereferenced without a test and must be set.
    const HeadingRow& r = m.heading;
    const common::SortOrder& o = m.order->sort();
    // The picture follows the width of the sort field: a width of 16 gives "s16", used for both
    // ends of the range.
    const std::string pic = "s" + std::to_string(o.width);
    auto put = [&](Control c) {
        // The row's box height goes to controls with a width of their own; those with width 0 keep
        // the height the kit gave them. A boxHeight of 0 switches this off for the whole row.
        if (r.boxHeight && c.width > 0) c.height = r.boxHeight;
        h.controls.push_back(std::move(c));
    };
    put(kit.text("String5", "Print From :", r.printFrom, r.y));
    // The control's label is the variable's own name. numbered relies on this when it replaces
    // "{from}" and "{to}" by fromName and toName.
    put(kit.field(std::string(o.fromName), pic, r.from, r.y, r.rangeW, r.rangeAlign));
    put(kit.text("String7", "to ", r.toCaption, r.y, r.toCaptionW));
    put(kit.field(std::string(o.toName), pic, r.to, r.y, r.rangeW, r.rangeAlign));
    // The label comes from the member because the headers number this caption differently: the
    // label lists have String52 on the detailed page and String46 or String51 on the summaries.
    put(kit.text(std::string(r.asAtLabel), "Report As At :", r.asAtCaption, r.y, r.asAtCaptionW));
    put(kit.field("VarClosingDate", "s10", r.asAt, r.y, r.asAtW));
    // In the assets' own currencies there is no single rate to show, since the depreciation is
    // divided by the rate of the asset itself. So this branch prints the currency alone, while the
    // other prints code, " @ " and rate.
    if (m.original) {
        put(kit.text(std::string(r.currencyLabel), "Original Currency :", r.currencyCaption, r.y));
        put(kit.field("GLO:OrigCurrency", "s3", r.currency, r.y));
    } else {
        put(kit.text(std::string(r.currencyLabel), "Currency :", r.currencyCaption, r.y, r.currencyCaptionW));
        put(kit.field("GloForexCode", "s3", r.currency, r.y, r.currencyW));
        put(kit.text(std::string(r.joinerLabel), " @ ", r.joiner, r.y, r.joinerW));
        put(kit.field("GloForexRate1", "N18.10", r.rate, r.y, r.rateW));
    }
    // The asset group has its own y, so a member can place it on another row than the rest of the
    // selection.
    if (m.oneGroup) {
        put(kit.text(std::string(r.groupLabel), "Asset Group :", r.groupCaption, r.groupY));
        put(kit.field("AssetGrp", "s1", r.group, r.groupY, 0, r.groupAlign));
    }
    put(kit.text("String9", std::string(r.printedText), r.printedCaption, r.y, r.printedCaptionW));
    put(kit.field("VarTodayDate", "s10", r.printed, r.y, r.printedW, r.printedAlign));
}

// Puts a page header's controls in the order in which the files written
// from the report list them: by `labels`, where "{from}" and "{to}" stand
// for the range's two values.
void numbered(Band& h, const ScheduleMember& m, const std::vector<std::string_view>& labels) {
    // Call this after the last control has been added to the header, because it arranges what the
    // band already holds. The labels must match those given to the controls letter for letter,
    // including suffixes such as ":2".
    const common::SortOrder& o = m.order->sort();
    common::declareInOrder(h, labels, {{"{from}", std::string(o.fromName)}, {"{to}", std::string(o.toName)}});
}

// The top is fixed at 500 for all members. The band's font takes the size of the member's heading
// row, which controls without a font of their own then print in.
Band pageHeader(const ScheduleMember& m, Thou x, Thou width, Thou height) {
    Band h;
    h.kind = BandKind::PageHeader;
    h.x = x, h.y = 500, h.width = width, h.height = height;
    h.font = font("Tahoma", m.heading.points);
    return h;
}

// The page number is the footer's one control. If it has no font of its own it prints in `f`, so
// the caller decides by styling it, or not, which of the two applies.
Band pageFooter(Thou x, Thou y, Thou width, Control number, Font f) {
    Band b;
    b.kind = BandKind::PageFooter;
    b.x = x, b.y = y, b.width = width, b.height = 302;
    b.font = std::move(f);
    b.controls.push_back(std::move(number));
    return b;
}

// ---------------------------------------------------------------- detailed

// The two designs of the detailed grand total: "A" for the members by type
// and by asset number, "B" for the others.
bool designA(const ScheduleOrder& o) { return o.tab == Tab::Type || o.tab == Tab::AssetNo; }

// The fonts of a detailed member's type: a group header's (its code), the
// totals' (sums and captions), the asset line's and the counts' (italic).
Font headerFont(const DetailedType& t) { return t.bold ? boldFont("Tahoma", 7) : font("Tahoma", 7); }
// Unlike the group header's font, which stays at 7 points, this one follows the size of the type's
// lines.
Font totalsFont(const DetailedType& t) { return t.bold ? boldFont("Tahoma", t.points) : font("Tahoma", t.points); }
// Regular weight even where the type is bold, so that the totals stand out from the asset lines.
Font lineFont(const DetailedType& t) { return font("Tahoma", t.points); }
Font countFont(const DetailedType& t) { return italicFont("Tahoma", t.points); }

// A level with a caption prints the caption at the left and its code 167 high; a level without one
// prints the code and, if it has one, the description. A caption therefore suppresses the
// description even when the level names both. `p` must be the place that belongs to the same level
// as `l`.
Band detailedGroupHeader(const ScheduleMember& m, const ScheduleLevel& l, const GroupHeaderPlace& p,
                         std::size_t level) {
    Band gh = common::groupBand(BandKind::GroupHeader, breakName(level), p.height, headerFont(m.type));
    const std::string code(l.field);
    // The picture is built from the level's width, so a code field of width 4 prints with "s4".
    Control c = kit.field(std::string(p.codeLabel), code, "s" + std::to_string(l.width), p.codeX, p.codeY, p.codeW);
    if (!l.caption.empty()) {
        gh.controls.push_back(sized(c, 167));
        gh.controls.push_back(kit.text("String60", std::string(l.caption), 10, 10));
    } else {
        gh.controls.push_back(c);
        if (!l.description.empty())
            gh.controls.push_back(sized(styled(kit.field(std::string(l.description), "s20", 813, 10, p.descriptionW),
                                               boldFont("MS Sans Serif", 8)),
                                        167));
    }
    return gh;
}

// The sub-totals of the innermost group.
Band detailedFooter(const ScheduleMember& m, const ScheduleLevel& l, std::size_t level) {
    // Labels must not collide within one report, and the order by type has one more row of totals.
    // For all groups the year-to-date labels run: sub-total plain, type :2, grand total :3, asset
    // line :4. For one group they run: asset line plain, then :2, :3 and :4. A change to one of
    // these labels has to be checked against the other three places.
    const bool byType = m.order->tab == Tab::Type;
    const std::string group = breakName(level);
    Band f = common::groupBand(BandKind::GroupFooter, breakName(level), 344, totalsFont(m.type));
    const Thou y = 94;
    // Cost, caption, prior years, count and the remaining amounts are added in this sequence on
    // purpose: the calls fix the order of the band's controls, while the x values alone fix where
    // they print.
    addSums(f, kDetailedColumns, y, group, {{Cost, "FRXPurPrice:2", "n19.2"}});
    f.controls.push_back(kit.text("String52:2", std::string(l.footer), 813, y));
    addSums(f, kDetailedColumns, y, group, {{Prior, "FRXDepPrior:2", "n19.2"}});
    // A count needs no variable, hence the empty name; it counts the records of this break level.
    f.controls.push_back(
        styled(kit.total("ASS:AssetNo:4", "", "n9", TotalKind::Count, group, 3323, y, 531), countFont(m.type)));
    addSums(f, kDetailedColumns, y, group,
            {{Ytd, byType && !m.oneGroup ? "FRXDepYtd" : "FRXDepYtd:2", "n19.2"},
             {Nbv, byType ? "NetBookValue:4" : "NetBookValue:2", "N-19.2"},
             {Month, "FRXDepMth:2", "n19.2"}});
    // Starts just left of the cost column and ends at 5740 + 5000 = 10740, the right edge of the
    // net book value column.
    f.controls.push_back(rule("LINE1", 5740, 250, 5000, 20));
    f.controls.push_back(styled(kit.text("String64", "records", 3979, y, 271), countFont(m.type)));
    return f;
}

// The sub-totals of a type, below those of its last category.
Band detailedTypeFooter(const ScheduleMember& m, const ScheduleLevel& l) {
    // The type is the outer level, so this band closes "Level1", while detailedFooter closes the
    // level inside it.
    const std::string group = breakName(0);
    Band f = common::groupBand(BandKind::GroupFooter, breakName(0), 292, totalsFont(m.type));
    const Thou y = 31;
    f.controls.push_back(styled(kit.text("String64:2", "records", 3979, y), countFont(m.type)));
    addSums(f, kDetailedColumns, y, group, {{Cost, "FRXPurPrice:3", "n19.2"}, {Prior, "FRXDepPrior:3", "n19.2"}});
    // The explicit 167 keeps lineHigh from reducing this count to 125 with the rest of the band.
    f.controls.push_back(styled(sized(kit.total("ASS:AssetNo:3", "", "n9", TotalKind::Count, group, 3323, y, 531), 167),
                                countFont(m.type)));
    // With two levels and all groups, ":2" is free here because the sub-totals above took the
    // plain name; for one group they took ":2" and this band moves on to ":3".
    addSums(f, kDetailedColumns, y, group,
            {{Ytd, m.oneGroup ? "FRXDepYtd:3" : "FRXDepYtd:2", "n19.2"},
             {Nbv, "NetBookValue:3", "N-19.2"},
             {Month, "FRXDepMth:3", "n19.2"}});
    f.controls.push_back(rule("LINE1:2", 5740, 219, 5000, 20));
    f.controls.push_back(kit.text("String53", std::string(l.footer), 813, y));
    return f;
}

// Both designs print the same five sums and the count, all with an empty group. They differ in
// height, in the sequence and labels of the controls, and in the place of the count.
Band detailedGrandTotal(const ScheduleMember& m) {
    const ScheduleOrder& o = *m.order;
    if (designA(o)) {
        const bool byAssetNo = o.tab == Tab::AssetNo;
        Band g = common::flowBand("?GRANDTOTAL", 406, totalsFont(m.type));
        const Thou y = 115;
        // By asset number every total is the first of its variable; by type
        // the sub-totals have taken the first numbers.
        auto label = [&](Amount a, const char* byType) {
            // By asset number Cost becomes "FRXPurPrice:2", since the asset line holds the plain
            // name. By type the given label is used as it is.
            return byAssetNo ? std::string(kAmounts[a]) + ":2" : std::string(byType);
        };
        // addSums would not do here: Sum keeps a bare `const char*`, which cannot own a label put
        // together at run time. The string returned by `label` lives until kit.total has returned.
        auto sum = [&](Amount a, const char* byType, const char* picture) {
            g.controls.push_back(kit.total(label(a, byType), kAmounts[a], picture, TotalKind::Sum, "",
                                       kDetailedColumns.x[a], y, kDetailedColumns.w));
        };
        sum(Month, "FRXDepMth:4", "n19.2");
        // Bold in every type, also where totalsFont gives the rest of the band regular weight.
        g.controls.push_back(styled(kit.text("String46", "Grand Total :", 813, y), boldFont("Tahoma", m.type.points)));
        sum(Cost, "FRXPurPrice:4", "n19.2");
        sum(Prior, "FRXDepPrior:4", "n19.2");
        sum(Ytd, m.oneGroup ? "FRXDepYtd:4" : "FRXDepYtd:3", "n19.2");
        sum(Nbv, "NetBookValue:2", "N18.2");
        g.controls.push_back(kit.text("String50", " ", 2635, 188));
        g.controls.push_back(kit.text("String49", "records", byAssetNo ? 3760 : 3979, y, 302));
        Control count = kit.total("ASS:AssetNo:2", "", "N9", TotalKind::Count, "", byAssetNo ? 3073 : 3146, y, 708);
        if (byAssetNo) count.align = Align::Center;
        // For all groups the count by asset number is of regular weight; for
        // one group it takes the band's.
        g.controls.push_back(byAssetNo && !m.oneGroup ? styled(count, lineFont(m.type)) : count);
        // By type the two footers above have used LINE1 and LINE1:2, so the rule here is the
        // third; by asset number it is the first.
        g.controls.push_back(rule(byAssetNo ? "LINE1" : "LINE1:3", 5740, 271, 5000, 20));
        return g;
    }
    Band g = common::flowBand("?GRANDTOTAL", 365, totalsFont(m.type));
    const Thou y = 73;
    addSums(g, kDetailedColumns, y, "", {{Month, "FRXDepMth:3", "n19.2"}});
    g.controls.push_back(styled(kit.text("String64:3", "records", 3979, y, 271), countFont(m.type)));
    addSums(g, kDetailedColumns, y, "",
            {{Cost, "FRXPurPrice:3", "n19.2"}, {Ytd, "FRXDepYtd:3", "n19.2"}, {Prior, "FRXDepPrior:3", "n19.2"}});
    g.controls.push_back(
        styled(kit.total("ASS:AssetNo:2", "", "n9", TotalKind::Count, "", 3323, y, 531), countFont(m.type)));
    addSums(g, kDetailedColumns, y, "", {{Nbv, "NetBookValue:4", "n-19.2"}});
    g.controls.push_back(rule("LINE1:3", 5740, 260, 5000, 20));
    g.controls.push_back(kit.text("String66", "Grand Total :", 813, y));
    return g;
}

// The values and captions of the asset line and of the totals stand 125
// high (the description, the type's count and the rules keep theirs).
Band& lineHigh(Band& b) {
    // Equality with the kit's height is the mark of a control that nobody resized. A control set
    // to 167 or 208 passes unchanged. The band is changed in place, which is why callers keep it
    // in a named variable before adding it to the layout.
    for (Control& c : b.controls)
        if (c.height == kit.line) c.height = 125;
    return b;
}

// Bands go in from the outside inwards and out again: page header, group headers from the outer
// level, asset line, footers from the inner level, grand total, page footer. m.headers needs an
// entry for each level of the order, as both are read with the same index.
Layout detailedLayout(const ScheduleMember& m) {
    const ScheduleOrder& o = *m.order;
    const Thou width = 10750;
    // The body runs from 1600 to 7600, which leaves the page footer at 7750 clear of it.
    Layout l = common::emptyLayout(m.procedure, Paper::a4Landscape(), {500, 1600, width, 6000}, font("Tahoma", 7));

    Band h = pageHeader(m, 500, width, 1115);
    h.controls.push_back(sized(styled(kit.field("VarCoName:2", "VarCoName", "s40", 10, 10, 10740, Align::Center),
                                      boldFont("MS Sans Serif", 12)),
                               208));
    h.controls.push_back(
        sized(styled(kit.text("String4", m.title, 10, 250, 10729, Align::Center), boldFont("Tahoma", 11)), 229));
    // Has to come before numbered, which places the labels added here among those of the title and
    // headings.
    selectionRow(h, m);
    Control box = kit.box("BOX1", 10, 740, width, 292);
    box.fill = colors::gray;
    h.controls.push_back(box);
    // The cost heading shows how the narrow boxes were placed: 6542 + 198 = 6740, which is also
    // 5771 + 969, the end of the cost column.
    static constexpr Heading kHeadings[] = {
        {"String27", "Asset #", 31, 0, Align::Left},        {"String28", "Description", 813, 469, Align::Left},
        {"String29", "Type", 2354, 292, Align::Left},        {"String32", "Cat", 2677, 156, Align::Left},
        {"String33", "CCtr", 2990, 208, Align::Left},        {"String39", "PurDate", 3323, 354, Align::Left},
        {"String40", "Rate%", 3906, 302, Align::Left},       {"String47", "Mtd", 4333, 167, Align::Left},
        {"String38", "Qty", 4646, 177, Align::Left},         {"String38:2", "Grp", 4948, 156, Align::Left},
        {"String38:3", "RLife(mths)", 5219, 479, Align::Left},
        // The amounts' headings stand in narrow boxes that end at their
        // columns' right edges, each text from the left of its box.
        {"String41", "Cost", 6542, 198, Align::Left},        {"String41:2", "CurrMthDepn", 7156, 583, Align::Left},
        {"String43", "YtdDepn", 8365, 375, Align::Left},     {"String44", "PriorYrDepn", 9219, 521, Align::Left},
        {"String45", "NetBookValue", 10115, 625, Align::Left},
    };
    // At y 813 and 135 high the headings end at 948, inside the box that spans 740 to 1032.
    for (const Heading& c : kHeadings)
        h.controls.push_back(sized(whiteHeading(c.label, c.caption, c.x, 813, 7, c.w, c.a), 135));
    // Four lists, since two choices change what selectionRow adds: own currencies replace the code
    // and rate by GLO:OrigCurrency, and one group adds AssetGrp with its caption, shifting the
    // String5 suffixes. A control added to this header needs its place in all four.
    if (m.original && m.oneGroup)
        numbered(h, m, {"String5:3", "GLO:OrigCurrency", "String5:2", "String4", "String9", "VarTodayDate", "BOX1",
                        "AssetGrp", "String41:2", "String43", "String28", "String32", "String38", "String44",
                        "String45", "String41", "VarCoName:2", "String52", "VarClosingDate", "String29", "String33",
                        "String39", "String40", "String47", "String38:3", "String38:2", "String27", "String5",
                        "{from}", "String7", "{to}"});
    else if (m.original)
        numbered(h, m, {"String4", "String52", "VarClosingDate", "String5:2", "GLO:OrigCurrency", "String9",
                        "VarTodayDate", "BOX1", "String41:2", "String43", "String28", "String32", "String38",
                        "String44", "String45", "String41", "VarCoName:2", "String29", "String33", "String39",
                        "String40", "String47", "String38:3", "String38:2", "String27", "String5", "{from}",
                        "String7", "{to}"});
    else if (m.oneGroup)
        numbered(h, m, {"GloForexCode", "String5:2", "String4", "String9", "VarTodayDate", "BOX1", "AssetGrp",
                        "String41:2", "String43", "String28", "String32", "String38", "String44", "String45",
                        "GloForexRate1", "String5:4", "String5:3", "String41", "VarCoName:2", "String52",
                        "VarClosingDate", "String29", "String33", "String39", "String40", "String47", "String38:3",
                        "String38:2", "String27", "String5", "{from}", "String7", "{to}"});
    else
        numbered(h, m, {"String5:3", "String5:2", "String4", "String9", "VarTodayDate", "BOX1", "GloForexRate1",
                        "String41:2", "String43", "String28", "String32", "String38", "String44", "String45",
                        "GloForexCode", "String41", "VarCoName:2", "String52", "VarClosingDate", "String29",
                        "String33", "String39", "String40", "String47", "String38:3", "String38:2", "String27",
                        "String5", "{from}", "String7", "{to}"});
    // The layout receives a copy, so anything done to `h` after this line would not be printed.
    l.bands.push_back(h);

    // Level i supplies the break, the header's contents and, through m.headers[i], its place. For
    // an order without levels the loop adds nothing and the asset lines run through to the grand
    // total.
    for (std::size_t i = 0; i < o.levels.size(); ++i) {
        l.breaks.push_back({breakName(i), std::string(o.levels[i].field)});
        l.bands.push_back(detailedGroupHeader(m, o.levels[i], m.headers[i], i));
    }

    Band d = common::flowBand("", 177, lineFont(m.type));
    // Same x and width as the RLife(mths) heading. The value is aligned on its decimal position,
    // so the offset has to be set along with the alignment.
    Control months = kit.field("TotMonths", "n-10.0", 5219, 21, 479, Align::Decimal);
    months.decimalOffset = 12;
    // In this one case the sub-total of the category already carries the plain FRXDepYtd, so the
    // asset line takes ":4". The variable printed is the same either way.
    const bool ytdOwnLabel = o.tab == Tab::Type && !m.oneGroup;
    d.controls = {
        kit.field("ASS:AssetNo", "s16", 21, 21, 708),
        styled(kit.field("ASS:Description", "s40", 813, 10, 1448), font("MS Sans Serif", 8)),
        kit.field("ASS:DepRate", "n5.2", 3885, 21, 292, Align::Right),
        kit.field("VarPurDate", "s10", 3323, 21, 458),
        kit.field("ASS:CostCtr", "s5", 2990, 21, 240),
        kit.field("ASS:Category", "s4", 2677, 21, 208),
        kit.field("ASS:Type", "s4", 2365, 21, 208),
        kit.field("ASS:Quantity", "n5.0", 4510, 21, 313, Align::Right),
        kit.field(kAmounts[Cost], "n19.2", 5771, 21, 969, Align::Right),
        kit.field(kAmounts[Month], "n19.2", 6771, 21, 969, Align::Right),
        kit.field(ytdOwnLabel ? "FRXDepYtd:4" : kAmounts[Ytd], kAmounts[Ytd], "n19.2", 7771, 21, 969, Align::Right),
        kit.field(kAmounts[Prior], "n19.2", 8771, 21, 969, Align::Right),
        kit.field("ASS:DepMtd", "s1", 4333, 21, 125),
        kit.field(kAmounts[Nbv], "N18.2", 9771, 21, 969, Align::Right),
        kit.field("ASS:FRSGroup", "s1", 4979, 21),
        months,
    };
    // Index 1 is ASS:Description in the list above. The height must be set before lineHigh runs,
    // or the description would shrink to 125; if the list is reordered, this index must follow.
    d.controls[1].height = 167;
    l.bands.push_back(lineHigh(d));

    // An order without levels has no sub-totals. The test also protects the subtraction below,
    // which would wrap around on an unsigned size of 0.
    if (!o.levels.empty()) {
        const std::size_t inner = o.levels.size() - 1;
        Band inside = detailedFooter(m, o.levels[inner], inner);
        l.bands.push_back(lineHigh(inside));
        // With two levels the inner footer closes "Level2" first and this one then closes
        // "Level1", so a category's sub-totals print above those of its type.
        if (o.levels.size() == 2) {
            Band type = detailedTypeFooter(m, o.levels[0]);
            l.bands.push_back(lineHigh(type));
        }
    }
    Band grand = detailedGrandTotal(m);
    l.bands.push_back(lineHigh(grand));
    // The page number of design A takes the footer's type, but in the assets'
    // own currencies it prints in 7 points whatever size the lines take.
    Control numberA = kit.pageNumber("N5", 10406, 63, 0);
    if (m.original) numberA.font = italicFont("Tahoma", 7);
    // The designs put the number at different x positions. Design B sets 7 point italics itself,
    // whatever the size of the type's counts.
    l.bands.push_back(designA(o) ? pageFooter(500, 7750, width, numberA, countFont(m.type))
                                 : pageFooter(500, 7750, width,
                                              styled(kit.pageNumber("N5", 10313, 63, 0), italicFont("Tahoma", 7)),
                                              countFont(m.type)));
    // Runs last because it works on the finished layout; a band added afterwards would not pass
    // through it.
    applyStandardTags(l);
    return l;
}

// ---------------------------------------------------------------- summary

// The summaries by asset number: a two-line entry per asset under two rows
// of headings, and a counted grand total.
void assetEntryLayout(Layout& l, const ScheduleMember& m) {
    // The caller must have added the page header last. The reference points into the vector, so
    // all work on the header has to be finished before the first push_back to l.bands below, which
    // may move the bands.
    Band& h = l.bands.back();
    const int pt = m.heading.points;
    h.controls.push_back(whiteHeading("String27", "Asset #", 31, 792, pt));
    h.controls.push_back(whiteHeading("String28", "Description /", 1042, 792, pt, 625));
    h.controls.push_back(whiteHeading("String40", "Rate%", 2385, 792, pt, 354));
    h.controls.push_back(whiteHeading("String47", "Mtd", 2885, 792, pt, 188));
    h.controls.push_back(whiteHeading("String38", "Qty", 3271, 792, pt, 188));
    h.controls.push_back(whiteHeading("String39:3", "PurDate /", 3917, 792, pt, 656, Align::Right));
    h.controls.push_back(whiteHeading("String39:5", "AssetGrp /", 4865, 792, pt, 760, Align::Right));
    // The second row names the amounts, each from its own x.
    static constexpr Heading kSecond[] = {
        {"String47:2", "Cost", 3229, 0},    {"String39:2", "CurrMthDepn", 3906, 0}, {"String43", "YtdDepn", 5198, 0},
        {"String44", "PriorYrDepn", 6083, 0}, {"String45", "NetBookValue", 7115, 0},
    };
    // All widths in the table are 0, so each caption takes its own width. These headings stand at
    // 958, below the row at 792.
    for (const Heading& c : kSecond) h.controls.push_back(whiteHeading(c.label, c.caption, c.x, 958, pt, c.w));
    // The original-currency page also heads the box with three texts under
    // which the entry prints nothing.
    if (m.original) {
        h.controls.push_back(whiteHeading("String39:4", "Tax Value /", 6115, 792, pt, 563));
        h.controls.push_back(whiteHeading("String41", "Cost / ", 7406, 792, pt, 333));
        h.controls.push_back(whiteHeading("String39", "PurDate ", 1042, 958, pt));
    }
    // These two lists serve members with one group and with all groups alike, so they name
    // AssetGrp and its caption even where selectionRow has added neither.
    if (m.original)
        numbered(h, m, {"String4", "String51", "VarClosingDate", "String5:2", "GLO:OrigCurrency", "String9",
                        "VarTodayDate", "BOX1", "String47:2", "String43", "String28", "String38", "String44",
                        "String45", "AssetGrp", "String5:4", "String41", "String39:5", "String39:3", "String39:4",
                        "String39:2", "VarCoName:2", "String39", "String40", "String47", "String27", "String5",
                        "{from}", "String7", "{to}"});
    else
        numbered(h, m, {"String4", "String51", "VarClosingDate", "String9", "VarTodayDate", "BOX1", "String47:2",
                        "String43", "String28", "String38", "String44", "String45", "AssetGrp", "String5:4",
                        "GloForexRate1", "String5:3", "GloForexCode", "String5:2", "String41", "String39:5",
                        "String39:3", "String39:2", "VarCoName:2", "String40", "String47", "String27", "String5",
                        "{from}", "String7", "{to}"});

    // The amounts print below the asset's number and description, 10 lower in the
    // original-currency entry, whose description is also higher (167 against 135).
    const Thou second = m.original ? 156 : 146;
    Band d = common::flowBand("", 333, font("Tahoma", 7));
    d.controls = {
        kit.field("ASS:AssetNo", "s16", 31, 10, 948),
        // In the chosen currency as high as the entry's other items.
        sized(styled(kit.field("ASS:Description", "s20", 1042, 0, 1229), font("MS Sans Serif", 8)),
              m.original ? 167 : 135),
        kit.field("ASS:DepRate", "n5.2", 2417, 10, 323, Align::Right),
        kit.field("VarPurDate", "s10", 3906, 10, 667),
        kit.field("ASS:FRSGroup", "s1", 5469, 10, 156, Align::Center),
        kit.field("ASS:DepMtd", "s1", 2885, 10, 156, Align::Center),
        kit.field("ASS:Quantity", "n5.0", 3094, 10, 365, Align::Right),
    };
    // The loop's order is that of the controls in the band, not of the columns: Month comes last
    // here but still prints in the second column, at 3510.
    for (Amount a : {Cost, Ytd, Prior, Nbv, Month})
        d.controls.push_back(kit.field(kAmounts[a], a == Nbv ? "N18.2" : "n19.2", kEntryColumns.x[a], second,
                                       kEntryColumns.w, Align::Right));
    l.bands.push_back(d);

    // The band is bold; the count and the word "records" below are set back to regular weight one
    // by one.
    Band g = common::flowBand("?GRANDTOTAL", 667, boldFont("Tahoma", 7));
    const Thou y = 156;
    g.controls.push_back(kit.text("String46", "Grand Total :", 260, y));
    addSums(g, kEntryTotalColumns, y, "",
            {{Cost, "FRXPurPrice:2", "n19.2"},
             {Month, "FRXDepMth:2", "n19.2"},
             {Ytd, "FRXDepYtd:2", "n19.2"},
             {Prior, "FRXDepPrior:2", "n19.2"}});
    // Ends at 1042 + 552 = 1594, shortly before the word "records" at 1646.
    g.controls.push_back(styled(kit.total("ASS:AssetNo:2", "", "n9", TotalKind::Count, "", 1042, y, 552), font("Tahoma", 7)));
    g.controls.push_back(styled(kit.text("String42", "records", 1646, y, 302), font("Tahoma", 7)));
    addSums(g, kEntryTotalColumns, y, "", {{Nbv, "NetBookValue:2", "N18.2"}});
    g.controls.push_back(common::ruleLine("LINE1", 2448, 333, 5250));
    l.bands.push_back(g);
    l.bands.push_back(pageFooter(250, 11000, 7750, kit.pageNumber("N5", 7354, 63, 0), italicFont("Tahoma", 7)));
}

// The summaries by a group: one line per group (per category within a type
// in the order by type) and the grand total.
void groupLinesLayout(Layout& l, const ScheduleMember& m) {
    const ScheduleOrder& o = *m.order;
    // Two levels mean categories within types. At least one level is required, because the inner
    // index below is the size less one; summaryLayout sends orders without levels to
    // assetEntryLayout.
    const bool byType = o.levels.size() == 2;
    // Points into l.bands, so the header must be complete, labels in order included, before the
    // first band is added below.
    Band& h = l.bands.back();
    const int pt = m.heading.points;
    // Each heading starts at its own x.
    static constexpr Heading kHeadings[] = {
        {"String27", "Code", 31, 0},     {"String28", "Description", 510, 0}, {"String29", "Type", 1802, 292},
        {"String41", "Cost", 3104, 0},   {"String47", "CurrMthDepn", 3760, 0}, {"String43", "YtdDepn", 5094, 0},
        {"String44", "PriorYrDepn", 6021, 0}, {"String45", "NetBookValue", 7042, 0},
    };
    for (const Heading& c : kHeadings) h.controls.push_back(whiteHeading(c.label, c.caption, c.x, 792, pt, c.w));
    // Over one group the members by branch name the asset group after the
    // range, the others after the currency.
    if (m.original && m.oneGroup && o.tab == Tab::Branch)
        numbered(h, m, {"VarCoName:2", "String4", "String46", "VarClosingDate", "String5:3", "GLO:OrigCurrency",
                        "String9", "VarTodayDate", "String5", "{from}", "String7", "{to}", "AssetGrp", "String5:2",
                        "BOX1", "String41", "String43", "String28", "String44", "String45", "String47", "String29",
                        "String27"});
    else if (m.original && m.oneGroup)
        numbered(h, m, {"VarCoName:2", "String4", "String46", "VarClosingDate", "String5:3", "GLO:OrigCurrency",
                        "String5:2", "AssetGrp", "String9", "VarTodayDate", "String5", "{from}", "String7", "{to}",
                        "BOX1", "String41", "String43", "String28", "String44", "String45", "String47", "String29",
                        "String27"});
    else if (m.original)
        numbered(h, m, {"VarCoName:2", "String4", "String51", "VarClosingDate", "String5:2", "GLO:OrigCurrency",
                        "String9", "VarTodayDate", "String5", "{from}", "String7", "{to}", "BOX1", "String41",
                        "String43", "String28", "String44", "String45", "String47", "String29", "String27"});
    else if (m.oneGroup)
        numbered(h, m, {"VarCoName:2", "String4", "VarClosingDate", "String46", "String9", "VarTodayDate", "String5",
                        "{from}", "String7", "{to}", "BOX1", "AssetGrp", "String5:2", "String41", "String43",
                        "String28", "String44", "String45", "GloForexRate1", "String5:4", "GloForexCode",
                        "String5:3", "String47", "String29", "String27"});
    else
        numbered(h, m, {"VarCoName:2", "String4", "VarClosingDate", "String46", "String9", "VarTodayDate", "String5",
                        "{from}", "String7", "{to}", "BOX1", "GloForexRate1", "String5:3", "GloForexCode",
                        "String5:2", "String41", "String43", "String28", "String44", "String45", "String47",
                        "String29", "String27"});

    // The breaks are set for all levels, though a group header is added for the type alone: a
    // single level prints nothing before its line of totals.
    for (std::size_t i = 0; i < o.levels.size(); ++i) l.breaks.push_back({breakName(i), std::string(o.levels[i].field)});
    if (byType) {
        const ScheduleLevel& t = o.levels[0];
        Band th = common::groupBand(BandKind::GroupHeader, breakName(0), 229, boldFont("Tahoma", 7));
        // Suffix 2 here and 3 in the group line keep the two prints of the type apart.
        th.controls.push_back(kit.field("ASS:Type:2", std::string(t.field), "s4", 42, 21, 0));
        th.controls.push_back(sized(
            styled(kit.field(std::string(t.description), "s20", 510, 10, 1625), boldFont("MS Sans Serif", 8)), 177));
        l.bands.push_back(th);
    }

    Band d = common::flowBand("DETAIL1", 0, font("Tahoma", 7));  // prints nothing: tallies and drives the breaks
    l.bands.push_back(d);

    const std::size_t inner = o.levels.size() - 1;
    const ScheduleLevel& il = o.levels[inner];
    const std::string group = breakName(inner);
    // The group's single line is a footer, because its sums are complete only after the group's
    // last asset has been read.
    Band line = common::groupBand(BandKind::GroupFooter, breakName(inner), 188, font("Tahoma", 7));
    line.controls.push_back(kit.field(std::string(il.field), "s" + std::to_string(il.width), 31, 21, 0));
    // A level without a description leaves the space blank; the code and the sums keep their
    // places.
    if (!il.description.empty())
        line.controls.push_back(
            styled(kit.field(std::string(il.description), "s20", 510, 10, 1229), font("MS Sans Serif", 8)));
    // The month takes the plain name here while the other amounts start at ":2", so its suffix
    // stays one behind all the way down: by type FRXDepMth, :2, :3 beside FRXPurPrice:2, :3, :4.
    addSums(line, kGroupColumns, 21, group,
            {{Cost, "FRXPurPrice:2", "n19.2"},
             {Prior, "FRXDepPrior:2", "n19.2"},
             {Ytd, "FRXDepYtd:2", "n19.2"},
             {Nbv, "NetBookValue:2", "N-19.2"},
             {Month, "FRXDepMth", "n19.2"}});
    line.controls.push_back(kit.field("ASS:Type:3", "ASS:Type", "s4", 1802, 21, 292));
    l.bands.push_back(line);

    // Added after the category line, so that the inner break prints before the type's sub-total.
    if (byType) {
        Band sub = common::groupBand(BandKind::GroupFooter, breakName(0), 271, boldFont("Tahoma", 7));
        addSums(sub, kGroupColumns, 31, breakName(0),
                {{Cost, "FRXPurPrice:3", "n19.2"},
                 {Prior, "FRXDepPrior:3", "n19.2"},
                 {Ytd, "FRXDepYtd:3", "n19.2"},
                 {Nbv, "NetBookValue:3", "N-19.2"}});
        sub.controls.push_back(common::ruleLine("LINE1:3", 2250, 198, 5500));
        addSums(sub, kGroupColumns, 31, breakName(0), {{Month, "FRXDepMth:2", "n19.2"}});
        sub.controls.push_back(kit.text("String53", "Sub-Total", 510, 31));
        l.bands.push_back(sub);
    }

    Band g = common::flowBand("?GRANDTOTAL", 406, boldFont("Tahoma", 7));
    const Thou y = 115;
    // With one level the sub-total of the type is missing and the suffixes move up by one: the
    // cost is FRXPurPrice:3 instead of :4, the month FRXDepMth:2 instead of :3. NetBookValue:4 is
    // used in both cases.
    addSums(g, kGroupColumns, y, "", {{Month, byType ? "FRXDepMth:3" : "FRXDepMth:2", "n19.2"}});
    g.controls.push_back(kit.text("String38", "Grand Total As At:", 510, y));
    addSums(g, kGroupColumns, y, "",
            {{Cost, byType ? "FRXPurPrice:4" : "FRXPurPrice:3", "n19.2"},
             {Ytd, byType ? "FRXDepYtd:4" : "FRXDepYtd:3", "n19.2"},
             {Prior, byType ? "FRXDepPrior:4" : "FRXDepPrior:3", "n19.2"},
             {Nbv, "NetBookValue:4", "N18.2"}});
    g.controls.push_back(common::ruleLine("LINE1:2", 2240, 292, 5500));
    l.bands.push_back(g);
    l.bands.push_back(pageFooter(250, 11052, 7750, kit.pageNumber("N5", 7344, 63, 0), italicFont("Tahoma", 7)));
}

// Builds the frame that both summaries share, then lets one of the two helpers add headings, body,
// totals and page footer to the same layout.
Layout summaryLayout(const ScheduleMember& m) {
    // An order without levels is the one by asset number; this flag then decides the body's top,
    // the header's height, the title, the box and the helper.
    const bool perAsset = m.order->levels.empty();
    Layout l = common::emptyLayout(m.procedure, Paper::a4Portrait(), {250, perAsset ? 1700 : 1600, 7750, 9396},
                                   font("Tahoma", 7));

    Band h = pageHeader(m, 250, 7750, perAsset ? 1250 : 1115);
    h.controls.push_back(sized(
        styled(kit.field("VarCoName:2", "VarCoName", "s40", 0, 0, 7740, Align::Center), boldFont("MS Sans Serif", 12)),
        208));
    Control title = kit.text("String4", m.title, 10, 240, 7750, Align::Center);
    if (perAsset) {
        // The comma makes both assignments one statement, so both depend on the test. The narrower
        // title of one group centres at 1479 + 4760 / 2 = 3859, close to the 3875 of the
        // full-width one.
        if (m.oneGroup) title.x = 1479, title.width = 4760;
        else title.x = 0, title.y = 250;
    }
    h.controls.push_back(sized(styled(title, boldFont("Tahoma", 11)), 229));
    selectionRow(h, m);
    // The per-asset box reaches from 719 to 1157 to hold heading rows at 792 and 958; the other,
    // from 708 to 1031, holds one row at 792.
    Control box = perAsset ? kit.box("BOX1", 21, 719, 7750, 438) : kit.box("BOX1", 10, 708, 7750, 323);
    box.fill = colors::gray;
    h.controls.push_back(box);
    // Must be the last band at this point, since both helpers fetch the header with l.bands.back()
    // and go on filling it there.
    l.bands.push_back(h);

    if (perAsset) assetEntryLayout(l, m);
    else groupLinesLayout(l, m);
    applyStandardTags(l);
    return l;
}

}  // namespace

// Any kind other than Detailed gets the summary layout, so a further kind would need a branch of
// its own here.
Layout scheduleLayout(const ScheduleMember& m) {
    return m.kind == Kind::Detailed ? detailedLayout(m) : summaryLayout(m);
}

// The depreciation line: the cost and the depreciation of the month, the
// year and the prior years. In the assets' own currencies the cost is the
// one kept in that currency; the depreciation is divided by the asset's
// rate. The output question offers the engine's order: XML, PDF, HTML. The
// XML file holds each printed text without its trailing blanks.
const common::ScheduleProgram kProgram{
    "corvelle",
    {TYP::Table, LOC::Table, COS::Table, CAT::Table, BRA::Table},
    "GloForexRate1",
    {},
    {ASS::PurPrice, ASS::PurPriceOC, ASS::DepMth, ASS::DepYtd, ASS::DepPrior},
    report::XmlBlanks::TrailingRemoved,
};

// The amounts are passed by position and not by the Amount index: the net book value goes into the
// sixth place, after an empty fifth, although it is the fifth in kAmounts.
Response runSchedule(const ScheduleMember& m) {
    common::ScheduleRun run{m.order, m.procedure, m.pdfName, m.original, m.oneGroup, m.kind == Kind::Summary,
                            {kAmounts[Cost], kAmounts[Month], kAmounts[Ytd], kAmounts[Prior], "", kAmounts[Nbv]}};
    // Derived from the member and set before the run starts, because common::runSchedule reads its
    // settings from `run`.
    run.refusedKeepsPlace = !m.ownFrame;
    // The layout is built afresh for each call, so no state is carried from one run to the next
    // through it.
    return common::runSchedule(kProgram, run, scheduleLayout(m), globals());
}

}  // namespace qm::depnschedule
