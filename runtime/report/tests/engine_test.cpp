// The engine on a detailed asset listing (page header, three-line block per
// asset, group header line, sub-total block, grand total, page number) and
// on small layouts for nested groups, zero-height bands and the other totals.
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "qm/picture.h"
#include "qm/report/engine.h"
#include "qm/report/fonts.h"
#include "qm/report/outputs.h"
#include "sample_layout.h"
#include "test_tools.h"

using namespace qm;
using namespace qm::report;

namespace {

// The printed texts of the items exported under `tag`, page after page.
std::vector<std::string> textsTagged(const Document& doc, std::string_view tag) {
    std::vector<std::string> out;
    for (const auto& page : doc.pages)
        for (const auto& item : page.items)
            if (const auto* t = std::get_if<TextItem>(&item))
                if (const ItemTag* it = doc.tag(t->tag); it && it->name == tag) out.emplace_back(page.textOf(*t));
    return out;
}

int countTagged(const Page& page, const Document& doc, std::string_view tag) {
    int n = 0;
    for (const auto& item : page.items)
        if (const auto* t = std::get_if<TextItem>(&item))
            if (const ItemTag* it = doc.tag(t->tag); it && it->name == tag) ++n;
    return n;
}

std::string amount(const Decimal& d, const char* picture = "n-18.2") {
    std::string s = Picture(picture).formatNumber(d);
    return s.substr(s.find_first_not_of(' '));
}

Control caption(std::string label, std::string text, Thou x) {
    Control c;
    c.label = std::move(label);
    c.text = std::move(text);
    c.x = x;
    c.height = 150;
    return c;
}

Control value(std::string label, std::string var, Thou x, std::string pic = "") {
    Control c = caption(std::move(label), "", x);
    c.variable = std::move(var);
    c.picture = std::move(pic);
    return c;
}

Control sum(std::string label, std::string var, Thou x, TotalReset reset, std::string group = "") {
    Control c = value(std::move(label), std::move(var), x, "n-12.2");
    c.total = Total{TotalKind::Sum, reset, std::move(group), {}};
    return c;
}

Band band(BandKind kind, Thou height, std::vector<Control> controls, std::string group = "") {
    Band b;
    b.kind = kind;
    b.height = height;
    b.group = std::move(group);
    b.controls = std::move(controls);
    return b;
}

// `l` tagged and printed with the variable V at `v`, its detail bands
// `printed` one after another.
Document printedWithV(Layout l, const char* v, std::initializer_list<const char*> printed) {
    applyStandardTags(l);
    Decimal value = Decimal::parse(v);
    Bindings b;
    b.bind("V", value);
    Report r(l, b);
    r.open();
    for (const char* band : printed) r.print(band);
    return r.finish();
}

Layout bare(std::string name) {
    Layout l;
    l.name = std::move(name);
    l.paper = Paper::a4Portrait();
    l.detail = {500, 1000, 7000, 9000};
    l.font = font("Arial", 8);
    return l;
}

}  // namespace

TEST(ReportEngine, PagesOfTheListingAsText) {
    Document doc = sample::print(12, 5, true);
    ASSERT_EQ(doc.pages.size(), 2u);

    const std::vector<std::string> heading = {
        "                                    Tarnwick Holdings Ltd",
        "                               Detailed Asset Listing By Sub Object",
        "          Print From : A0000001 to A9999999 Currency : USD  @ 1.0000000000 Date : 05/01/2024",
        "          Asset #   Description       Cat / Model /    PurDate / Quantity / Purchase Price /",
        "                    Type              Loc / Serial # / ExpDate / DepnRate Insured Value /",
        "                    Index Code Sub Object CCtr Branch  Group              Scrap Value",
    };
    std::vector<std::string> first = heading;
    first.insert(first.end(), {
        "          Sub Object : S0001",
        "          A0000001  Office equipment item number 1 C1 Model-1 02/02/2023 2  1,012.34",
        "                    Furniture and fittin LOC1 SN100001 02/02/2030 12.50      910.00",
        "                    IX1        S0001  CC1   BR1        N                      5.01",
        "          A0000002  Office equipment item number 2 C2 Model-2 03/03/2023 3  1,024.68",
    });
    std::vector<std::string> page1 = textDump(doc.pages[0], 100);
    ASSERT_GE(page1.size(), first.size());
    EXPECT_EQ(std::vector<std::string>(page1.begin(), page1.begin() + long(first.size())), first);
    EXPECT_EQ(page1.back(), std::string(79, ' ') + "1");

    // The last group's sub-total did not fit on page 1: it opens page 2,
    // followed by the grand total.
    std::vector<std::string> second = heading;
    second.insert(second.end(), {
        "                                                     Sub-Total",
        "                                                     No. of Records :          2",
        "                                                     Purchase Price :      2,283.82",
        "                                                     Insured Value :       2,030.00",
        "                                                     Scrap Value :           -0.01",
        "                                                     Grand Total",
        "                                                     No. of Records :         12",
        "                                                     Purchase Price :     12,962.52",
        "                                                     Insured Value :      11,580.00",
        "                                                     Scrap Value :           30.30",
        std::string(79, ' ') + "2",
    });
    EXPECT_EQ(textDump(doc.pages[1], 100), second);
}

// Read within half a line, a text set a few thousandths lower than the
// others of its line reads as part of that line; a text half a line (135
// high) lower or more starts a line of its own. Read by shared top edges,
// any text lower starts one.
TEST(ReportEngine, TextsLessThanHalfALineApartReadAsOneLineWhenAsked) {
    const std::vector<std::string> one = {"Grand Total :   2 records"};
    const std::vector<std::string> two = {"Grand Total :     records", "                2"};
    struct Case {
        Thou secondY;
        LineTops tops;
        std::vector<std::string> lines;
    } cases[] = {
        {73, LineTops::WithinHalfALine, one}, {83, LineTops::WithinHalfALine, one},
        {145, LineTops::WithinHalfALine, two}, {73, LineTops::Shared, one},
        {83, LineTops::Shared, two},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.secondY) + (c.tops == LineTops::Shared ? " shared" : " within"));
        Page page;
        auto put = [&](Thou x, Thou y, std::string_view text) {
            TextItem t;
            t.x = x, t.y = y, t.height = 135;
            t.textOffset = std::uint32_t(page.text.size()), t.textLength = std::uint32_t(text.size());
            page.text += text;
            page.items.push_back(t);
        };
        put(0, 73, "Grand Total :");
        put(800, c.secondY, "2");
        put(900, 73, "records");
        EXPECT_EQ(textDump(page, 50, c.tops), c.lines);
    }
}

TEST(ReportEngine, BandsMoveWholeToTheNextPageWhenTheBodyIsFull) {
    // Body 9000 high; asset block 460, group header 210, sub-total 1040,
    // grand total 1200.
    struct Case {
        int records, groupSize;
        bool grouped;
        std::vector<int> blocksPerPage;
    };
    const Case cases[] = {
        {40, 40, false, {19, 19, 2}},       // 19 blocks fill 8740 of 9000
        {38, 38, false, {19, 19, 0}},       // the grand total alone on page 3
        {12, 5, true, {12, 0}},             // the last sub-total opens page 2
        {40, 20, true, {19, 16, 5}},        // header + 19 blocks = 8950
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.records << " records in groups of " << c.groupSize);
        Document doc = sample::print(c.records, c.groupSize, c.grouped);
        ASSERT_EQ(doc.pages.size(), c.blocksPerPage.size());
        for (std::size_t p = 0; p < doc.pages.size(); ++p) {
            EXPECT_EQ(countTagged(doc.pages[p], doc, "ASS:AssetNo"), c.blocksPerPage[p]) << "page " << p + 1;
            EXPECT_EQ(doc.pages[p].number, int(p) + 1);
            // Nothing of the body runs into the page footer.
            for (const auto& item : doc.pages[p].items)
                if (const auto* t = std::get_if<TextItem>(&item); t && t->y >= 2000 && t->y < 11000) {
                    EXPECT_LE(t->y + t->height, 11000);
                }
        }
        EXPECT_EQ(textsTagged(doc, "ASS:AssetNo:2"), std::vector<std::string>{std::to_string(c.records)});
    }
}

TEST(ReportEngine, AGroupHeaderNeverStandsAloneAtTheFootOfAPage) {
    // Body 9000 high; group header 210, asset block 460, sub-total 1040:
    // with groups of two the fifth header would stand at 8800 on page 1,
    // with groups of ten the third at 8850 on page 2. It moves to the next
    // page with its group's first block.
    struct Case {
        int records, groupSize;
        std::vector<int> headersPerPage;
    };
    const Case cases[] = {{9, 2, {4, 1}}, {31, 10, {2, 1, 1}}, {12, 5, {3, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.records << " records in groups of " << c.groupSize);
        Document doc = sample::print(c.records, c.groupSize, true);
        ASSERT_EQ(doc.pages.size(), c.headersPerPage.size());
        for (std::size_t p = 0; p < doc.pages.size(); ++p) {
            EXPECT_EQ(countTagged(doc.pages[p], doc, "ASS:SubObject:2"), c.headersPerPage[p]) << "page " << p + 1;
            // The lowest text of the body is never a group header's.
            const TextItem* lowest = nullptr;
            for (const auto& item : doc.pages[p].items)
                if (const auto* t = std::get_if<TextItem>(&item); t && t->y >= 2000 && t->y < 11000 && t->tag)
                    if (!lowest || t->y > lowest->y) lowest = t;
            ASSERT_NE(lowest, nullptr);
            EXPECT_NE(doc.tag(lowest->tag)->name, "ASS:SubObject:2") << "page " << p + 1;
        }
        EXPECT_EQ(textsTagged(doc, "ASS:AssetNo:2"), std::vector<std::string>{std::to_string(c.records)});
    }
}

TEST(ReportEngine, GroupTotalsResetAndGrandTotalsAddEverything) {
    const int records = 23, groupSize = 7;
    Document doc = sample::print(records, groupSize, true);

    std::vector<std::string> counts, prices, insured, scrap;
    Decimal gp, gi, gs;
    for (int first = 1; first <= records; first += groupSize) {
        Decimal p, i, s;
        int n = 0;
        for (int k = first; k < first + groupSize && k <= records; ++k, ++n) {
            sample::Asset a = sample::asset(k, groupSize);
            p += a.purPrice, i += a.insValue, s += a.scrapVal;
        }
        counts.push_back(std::to_string(n));
        prices.push_back(amount(p)), insured.push_back(amount(i)), scrap.push_back(amount(s));
        gp += p, gi += i, gs += s;
    }
    EXPECT_EQ(textsTagged(doc, "ASS:AssetNo:3"), counts);
    EXPECT_EQ(textsTagged(doc, "FRXPurPrice:2"), prices);
    EXPECT_EQ(textsTagged(doc, "FRXInsValue:2"), insured);
    EXPECT_EQ(textsTagged(doc, "FRXScrapVal:2"), scrap);
    EXPECT_EQ(textsTagged(doc, "ASS:AssetNo:2"), std::vector<std::string>{"23"});
    EXPECT_EQ(textsTagged(doc, "FRXPurPrice:3"), std::vector<std::string>{amount(gp)});
    EXPECT_EQ(textsTagged(doc, "FRXInsValue:3"), std::vector<std::string>{amount(gi)});
    EXPECT_EQ(textsTagged(doc, "FRXScrapVal:3"), std::vector<std::string>{amount(gs)});
    // One group header line per group, with the group's own code.
    EXPECT_EQ(textsTagged(doc, "ASS:SubObject:2"), (std::vector<std::string>{"S0001", "S0002", "S0003", "S0004"}));
}

TEST(ReportEngine, EveryPageHasItsHeaderAndItsNumber) {
    Document doc = sample::print(60, 60, false);
    ASSERT_EQ(doc.pages.size(), 4u);
    std::vector<std::string> numbers = textsTagged(doc, "ReportPageNumber");
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(textsTagged(doc, "VarCoName").size(), 4u);
    // The page number stands right-aligned in its cell at 6.55 in.
    for (const auto& page : doc.pages)
        for (const auto& item : page.items)
            if (const auto* t = std::get_if<TextItem>(&item); t && doc.tag(t->tag) &&
                                                               doc.tag(t->tag)->name == "ReportPageNumber") {
                EXPECT_EQ(t->x + t->width, 1000 + 6550 + 400);
                EXPECT_EQ(t->y, 11040);
            }
}

TEST(ReportEngine, NestedGroupsCloseInnermostFirstAndShowTheEndedGroup) {
    // Three levels; the detail band has no height and only tallies.
    Layout l = bare("Summary");
    l.breaks = {{"Branch", "Branch"}, {"Type", "Type"}, {"Cat", "Cat"}};
    l.bands.push_back(band(BandKind::GroupHeader, 200, {caption("S1", "Branch", 0), value("B", "Branch", 1000)}, "Branch"));
    l.bands.push_back(band(BandKind::GroupHeader, 200, {caption("S2", "Type", 200), value("T", "Type", 1000)}, "Type"));
    l.bands.push_back(band(BandKind::Detail, 0, {}));
    l.bands.back().name = "?DETAIL";
    l.bands.push_back(band(BandKind::GroupFooter, 200,
                           {value("C", "Cat", 400), value("D", "CatDesc", 1000),
                            sum("A:2", "Amount", 3000, TotalReset::Group, "Cat")},
                           "Cat"));
    l.bands.push_back(band(BandKind::GroupFooter, 200,
                           {caption("S3", "Sub-Total (Type)", 400), sum("A:3", "Amount", 3000, TotalReset::Group, "Type")},
                           "Type"));
    l.bands.push_back(band(BandKind::GroupFooter, 200,
                           {caption("S4", "Branch total", 0), sum("A:4", "Amount", 3000, TotalReset::Group, "Branch")},
                           "Branch"));
    l.bands.push_back(band(BandKind::Detail, 200, {caption("S5", "Grand Total", 0), sum("A:5", "Amount", 3000, TotalReset::Never)}));
    l.bands.back().name = "?GRANDTOTAL";
    l.bands.back().inGroups = false;
    l.bands.back().controls.back().total->tally = {"?DETAIL"};

    std::string branch, type, cat, desc;
    Decimal amountVar;
    Bindings b;
    b.bind("Branch", branch), b.bind("Type", type), b.bind("Cat", cat), b.bind("CatDesc", desc);
    b.bind("Amount", amountVar);
    Report r(l, b);
    r.open();
    struct Row {
        const char *branch, *type, *cat, *amount;
    };
    // Type A: two assets in X, one in Y; type B: two in Y; then the same
    // type and category in another branch.
    const Row rows[] = {{"1", "A", "X", "10.00"}, {"1", "A", "X", "20.00"}, {"1", "A", "Y", "30.00"},
                        {"1", "B", "Y", "40.00"}, {"1", "B", "Y", "50.00"}, {"2", "B", "Y", "5.00"}};
    for (const Row& row : rows) {
        branch = row.branch, type = row.type, cat = row.cat, desc = "desc " + std::string(row.cat);
        amountVar = Decimal::parse(row.amount);
        r.print("?DETAIL");
    }
    r.print("?GRANDTOTAL");
    Document doc = r.finish();
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(textDump(doc.pages[0], 100), (std::vector<std::string>{
                                                "     Branch    1",
                                                "       Type    A",
                                                "         X     desc X              30.00",
                                                "         Y     desc Y              30.00",
                                                "         Sub-Total (Type)          60.00",
                                                "       Type    B",
                                                "         Y     desc Y              90.00",
                                                "         Sub-Total (Type)          90.00",
                                                "     Branch total                  150.00",
                                                "     Branch    2",
                                                "       Type    B",
                                                "         Y     desc Y              5.00",
                                                "         Sub-Total (Type)          5.00",
                                                "     Branch total                  5.00",
                                                "     Grand Total                   155.00",
                                            }));
}

TEST(ReportEngine, PageTotalsAverageAndHiddenMaximum) {
    Layout l = bare("Totals");
    l.detail.height = 1000;  // five lines a page
    Band form = band(BandKind::Form, 11000, {caption("Watermark", "COPY", 3000)});
    form.x = 500, form.y = 500;
    l.bands.push_back(form);
    Band footer = band(BandKind::PageFooter, 200, {sum("P", "Amount", 3000, TotalReset::Page)});
    footer.x = 500, footer.y = 10500;
    l.bands.push_back(footer);
    l.bands.push_back(band(BandKind::Detail, 200, {value("A", "Amount", 3000, "n-12.2")}));
    Control avg = value("Avg", "Amount", 3000, "n-12.2");
    avg.total = Total{TotalKind::Average, TotalReset::Never, "", {}};
    Control latest = value("MaxDate", "Updated", 0, "@d06");
    latest.total = Total{TotalKind::Maximum, TotalReset::Never, "", {""}};
    latest.hidden = true;
    Control count = value("N", "", 1500, "n5");
    count.total = Total{TotalKind::Count, TotalReset::Never, "", {""}};
    Band grand = band(BandKind::Detail, 200, {avg, latest, count});
    grand.name = "GRANDTOTAL";
    grand.inGroups = false;
    l.bands.push_back(grand);
    applyStandardTags(l);

    Decimal amountVar;
    std::int32_t updated = 0;
    Bindings b;
    b.bind("Amount", amountVar);
    b.bindDate("Updated", updated);
    Report r(l, b);
    r.open();
    const int days[] = {80000, 81500, 79000, 81000, 80500, 80100, 80200};
    for (int i = 0; i < 7; ++i) {
        amountVar = Decimal(long(i + 1));
        updated = days[i];
        r.print("");
    }
    // The procedure reads the hidden maximum; it never prints.
    Value max = r.totalValue("MaxDate");
    EXPECT_EQ(max.kind(), Value::Kind::Date);
    EXPECT_EQ(max.day(), 81500);
    r.print("GRANDTOTAL");
    Document doc = r.finish();
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(textsTagged(doc, "P"), (std::vector<std::string>{"15.00", "13.00"}));  // 1..5, then 6 and 7
    EXPECT_EQ(textsTagged(doc, "Avg"), std::vector<std::string>{"4.00"});
    EXPECT_EQ(textsTagged(doc, "N"), std::vector<std::string>{"7"});
    EXPECT_TRUE(textsTagged(doc, "MaxDate").empty());
    // The form band prints first on every page, behind the rest.
    for (const auto& page : doc.pages) {
        const auto* first = std::get_if<TextItem>(&page.items.front());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(page.textOf(*first), "COPY");
    }
}

TEST(ReportEngine, AStringControlCanShowThePageNumber) {
    Layout l = bare("Numbered");
    l.detail.height = 400;
    Band footer = band(BandKind::PageFooter, 200, {value("PageCount", "PageCount", 6000, "pPage <<<#p")});
    footer.x = 500, footer.y = 10500;
    l.bands.push_back(footer);
    l.bands.push_back(band(BandKind::Detail, 200, {caption("Line", "line", 0)}));
    applyStandardTags(l);
    std::int64_t unused = 0;
    Bindings b;
    b.bindLong("PageCount", unused);
    Report r(l, b);
    r.open();
    r.setPageNumberControl("PageCount");
    for (int i = 0; i < 5; ++i) r.print("");
    EXPECT_EQ(textsTagged(r.finish(), "PageCount"), (std::vector<std::string>{"Page    1", "Page    2", "Page    3"}));
}

TEST(ReportEngine, SumsAddTheValuesAsPrinted) {
    Layout l = bare("Rounded");
    l.bands.push_back(band(BandKind::Detail, 200, {value("A", "Amount", 3000, "n-12.2")}));
    Band grand = band(BandKind::Detail, 200, {sum("A:2", "Amount", 3000, TotalReset::Never)});
    grand.name = "?GRANDTOTAL";
    grand.inGroups = false;
    grand.controls[0].total->tally = {""};
    l.bands.push_back(grand);
    applyStandardTags(l);
    Decimal amountVar;
    Bindings b;
    b.bind("Amount", amountVar);
    Report r(l, b);
    r.open();
    for (int i = 0; i < 3; ++i) {
        amountVar = Decimal::parse("0.005");  // prints 0.01 each time
        r.print("");
    }
    r.print("?GRANDTOTAL");
    EXPECT_EQ(textsTagged(r.finish(), "A:2"), std::vector<std::string>{"0.03"});
}

namespace {

// One band holding a memo of the given box, printed once with `remarks`.
Document printMemo(const std::string& remarks, Thou width, Thou height) {
    Layout l = bare("Memo");
    Control memo = value("ASS:Remarks", "Remarks", 0);
    memo.kind = ControlKind::Text;
    memo.width = width;
    memo.height = height;
    l.bands.push_back(band(BandKind::Detail, height + 100, {memo}));
    applyStandardTags(l);
    std::string text = remarks;
    Bindings b;
    b.bind("Remarks", text);
    Report r(l, b);
    r.open();
    r.print("");
    return r.finish();
}

}  // namespace

TEST(ReportEngine, MemoWrapsAtItsWidthAndIsCutAtItsHeight) {
    // 300: two lines of 8-point text
    Document doc = printMemo("Bought at the spring auction together with\nthree spare chairs and a table", 1500, 300);
    std::vector<std::string> lines = textDump(doc.pages[0], 100);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(lines[0].find_first_not_of(' ')), "Bought at the spring auction");
    EXPECT_EQ(lines[1].substr(lines[1].find_first_not_of(' ')), "together with");
    // The export carries the text as printed, in one element.
    EXPECT_EQ(textsTagged(doc, "ASS:Remarks"), std::vector<std::string>{"Bought at the spring auction\ntogether with"});
}

TEST(ReportEngine, MemoBreaksAWordWiderThanItsBoxAndKeepsItsLines) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        // A first word wider than the box breaks between characters.
        {"Serialnumberwithoutanyblanksatall then more", {"Serialnumb", "erwithoutan", "yblanksatall", "then more"}},
        // CR LF line ends; an empty line stays.
        {"Line one\r\nLine two\r\n\r\nafter an empty one", {"Line one", "Line two", "", "after an", "empty one"}},
        // Characters of two and three bytes, and a byte that is not UTF-8.
        {"Caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e \xE2\x82\xAC 12,50 and \xE9 old byte",
         {"Caf\xC3\xA9 cr\xC3\xA8me", "br\xC3\xBBl\xC3\xA9" "e \xE2\x82\xAC", "12,50 and \xE9", "old byte"}},
    };
    for (const Case& c : cases) {
        Document doc = printMemo(c.text, 600, 2000);
        std::vector<std::string> lines;
        for (const auto& item : doc.pages[0].items)
            if (const auto* t = std::get_if<TextItem>(&item); t && t->drawn) {
                lines.emplace_back(doc.pages[0].textOf(*t));
                EXPECT_LE(t->width, 600) << lines.back();
            }
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(ReportEngine, AlignmentsPlaceTextInTheCell) {
    Layout l = bare("Align");
    Control left = value("L", "V", 1000, "n-10.2");
    left.width = 2000;
    Control right = left, centre = left, point = left;
    right.label = "R", right.align = Align::Right;
    centre.label = "C", centre.align = Align::Center;
    point.label = "D", point.align = Align::Decimal, point.decimalOffset = 300;
    right.y = 200, centre.y = 400, point.y = 600;
    l.bands.push_back(band(BandKind::Detail, 800, {left, right, centre, point}));
    Document doc = printedWithV(l, "1234.5", {""});
    std::map<std::string, TextItem> items;
    for (const auto& item : doc.pages[0].items)
        if (const auto* t = std::get_if<TextItem>(&item)) items[doc.tag(t->tag)->name] = *t;
    const Thou cell = 500 + 1000;
    const FontFace& face = FontLibrary::instance().face(font("Arial", 8));
    EXPECT_EQ(items["L"].x, cell);
    EXPECT_EQ(items["R"].x + items["R"].width, cell + 2000);
    EXPECT_NEAR(items["C"].x + items["C"].width / 2.0, cell + 1000, 1);
    // The point stands 300 in from the right edge.
    EXPECT_NEAR(items["D"].x + textWidth(face, 8, "1,234"), cell + 2000 - 300, 1);
}

TEST(ReportEngine, RejectsLayoutsItCannotPrint) {
    auto base = [] {
        Layout l = bare("Bad");
        l.bands.push_back(band(BandKind::Detail, 200, {value("A", "A", 0)}));
        return l;
    };
    std::vector<std::pair<std::string, Layout>> cases;
    {
        Layout l = base();
        l.breaks = {{"a", "A"}, {"b", "A"}, {"c", "A"}, {"d", "A"}};
        cases.emplace_back("four group levels", l);
    }
    {
        Layout l = base();
        l.bands.push_back(band(BandKind::GroupFooter, 200, {}, "nowhere"));
        cases.emplace_back("group band of an unknown group", l);
    }
    {
        Layout l = base();
        l.bands[0].controls.push_back(sum("S", "A", 0, TotalReset::Group, "nowhere"));
        cases.emplace_back("total reset on an unknown group", l);
    }
    {
        Layout l = base();
        l.bands[0].controls[0].picture = "@q12";
        cases.emplace_back("invalid picture", l);
    }
    {
        Layout l = base();
        l.bands.push_back(band(BandKind::Detail, 100, {}));
        cases.emplace_back("two unnamed detail bands", l);
    }
    Bindings b;
    std::string a;
    b.bind("A", a);
    for (auto& [what, layout] : cases) {
        SCOPED_TRACE(what);
        EXPECT_THROW(Report(layout, b), LayoutError);
    }

    // A variable nobody bound, and a band that does not exist.
    Bindings none;
    Report unbound(base(), none);
    EXPECT_THROW(unbound.open(), ReportError);
    Report r(base(), b);
    r.open();
    EXPECT_THROW(r.print("DETAIL9"), ReportError);
}

TEST(ReportEngine, AttributesChangeWhatFollows) {
    sample::Vars v;
    Bindings b = sample::bind(v);
    Report r(sample::listing(true), b);
    r.open();
    // "String51" is borne by two captions; each has its own attributes.
    std::vector<ControlRef> both = r.controls("String51");
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(r.textOf(both[0]), "Purchase Price :");
    EXPECT_EQ(r.textOf(both[1]), "Scrap Value :");
    r.setAttribute(both[0], "XML", "TagType", "0");
    r.setAttribute(r.control("FRXPurPrice:3"), "XML", "TagParentName", r.textOf(r.control("Group2")));
    r.setAttribute(r.control("FRXPurPrice:3"), "HTML", "TagParentName", "ignored");
    EXPECT_EQ(r.tag(r.control("FRXPurPrice:3")).parentName, "Grand Total");
    EXPECT_THROW(r.setAttribute(both[0], "XML", "TagColour", "1"), ReportError);
    sample::heading(v);
    sample::load(v, sample::asset(1, 5));
    r.print("");
    r.print("?GRANDTOTAL");
    Document doc = r.finish();
    EXPECT_EQ(textsTagged(doc, "String51"), std::vector<std::string>{"Scrap Value :"});
    bool found = false;
    for (const auto& t : doc.tags)
        if (t.name == "FRXPurPrice:3") found = t.parent == "Grand Total";
    EXPECT_TRUE(found);
}

namespace {

// One band: a description in a box of 1500 with a caption right after it,
// a code without a width of its own before the caption "Next" at 5000, and
// an amount of picture n-14.2 right-aligned in a box of 600.
struct HeldLine {
    std::string description, code;
    Decimal amount;
    Document doc;
};
void printHeld(HeldLine& h) {
    Layout l = bare("Held");
    Control desc = value("Desc", "Description", 0, "s60");
    desc.width = 1500;
    Control after = caption("After", "After", 1500);
    Control code = value("Code", "Code", 3000, "s40");
    Control next = caption("Next", "Next", 5000);
    Control amt = value("Amount", "Amount", 6000, "n-14.2");
    amt.width = 600;
    amt.align = Align::Right;
    l.bands.push_back(band(BandKind::Detail, 300, {desc, after, code, next, amt}));
    applyStandardTags(l);
    Bindings b;
    b.bind("Description", h.description);
    b.bind("Code", h.code);
    b.bind("Amount", h.amount);
    Report r(l, b);
    r.open();
    r.print("");
    h.doc = r.finish();
}
const TextItem& itemTagged(const Document& doc, std::string_view tag) {
    for (const auto& item : doc.pages[0].items)
        if (const auto* t = std::get_if<TextItem>(&item))
            if (const ItemTag* it = doc.tag(t->tag); it && it->name == tag) return *t;
    throw std::runtime_error("no item tagged " + std::string(tag));
}

}  // namespace

// A flowing band's offset moves its controls from the band's place; the
// next band still follows its height from that place.
TEST(ReportEngine, ABandsOffsetMovesItsControlsNotTheBandsAfterIt) {
    Layout l = bare("Offset");
    Control code = value("Code", "V", 100, "n5");
    code.y = 42;
    Band moved = band(BandKind::Detail, 208, {code});
    moved.name = "MOVED";
    moved.offsetX = -10, moved.offsetY = 10;
    Control plain = code;
    plain.label = "Plain";
    Band next = band(BandKind::Detail, 208, {plain});
    next.name = "NEXT";
    l.bands = {moved, next};
    Document doc = printedWithV(l, "7", {"MOVED", "NEXT"});
    const TextItem& m = itemTagged(doc, "Code");
    const TextItem& n = itemTagged(doc, "Plain");
    EXPECT_EQ(m.x, 500 + 100 - 10);
    EXPECT_EQ(m.y, 1000 + 42 + 10);
    EXPECT_EQ(n.x, 500 + 100);
    EXPECT_EQ(n.y, 1000 + 208 + 42);
}

TEST(ReportEngine, ATextIsCutInsideItsBoxAndAnAmountThatDoesNotFitShowsMarks) {
    struct Case {
        std::string description, code, amount;
        std::string drawnDescription, drawnAmount;  // "" = as whole
        bool codeCut;
    } cases[] = {
        // Everything fits: nothing is cut.
        {"Desk", "C1", "1234.50", "", "", false},
        // A description wider than its box stops at a whole character before
        // the caption after it; a code without a width stops before "Next";
        // an amount too wide for its box shows "#" marks and is never cut.
        {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", std::string(40, 'M'), "9876543.25", "WWWWWWWWWWWWWW", "#", true},
        // A character of two bytes is never split.
        {"WWWWWWWWWWWWW\xC3\x89\xC3\x89\xC3\x89", "C1", "-0.50", "WWWWWWWWWWWWW\xC3\x89", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        HeldLine h{c.description, c.code, Decimal::parse(c.amount), {}};
        printHeld(h);
        const Page& page = h.doc.pages[0];
        const TextItem& desc = itemTagged(h.doc, "Desc");
        const TextItem& code = itemTagged(h.doc, "Code");
        const TextItem& amt = itemTagged(h.doc, "Amount");
        const Thou cell = 500;  // the detail area's left edge
        EXPECT_EQ(page.textOf(desc), c.drawnDescription.empty() ? c.description : c.drawnDescription);
        EXPECT_LE(desc.x + desc.width, cell + 1500);
        EXPECT_EQ(page.wholeTextOf(desc), c.description);
        EXPECT_LE(code.x + code.width, cell + 5000);
        EXPECT_EQ(page.textOf(code).size() < c.code.size(), c.codeCut);
        EXPECT_EQ(page.wholeTextOf(code), c.code);
        const std::string printed = amount(Decimal::parse(c.amount), "n-14.2");
        if (c.drawnAmount.empty()) {
            EXPECT_EQ(page.textOf(amt), printed);
        } else {
            const std::string marks(page.textOf(amt));
            EXPECT_FALSE(marks.empty());
            EXPECT_EQ(marks.find_first_not_of('#'), std::string::npos) << marks;
            EXPECT_LE(marks.size(), 14u);
        }
        EXPECT_GE(amt.x, cell + 6000);
        EXPECT_LE(amt.x + amt.width, cell + 6600);
        // The XML keeps every value whole.
        const std::string xml = renderXml(h.doc, {});
        for (const std::string& whole : {c.description, c.code, printed})
            EXPECT_NE(xml.find(">" + whole + "</"), std::string::npos) << whole << "\n" << xml;
    }
}

// Two right-aligned totals whose boxes overlap (875 wide, 844 apart), both
// `figure`, in 7-point bold; the right one clear of its neighbour when asked.
Document printOverlapping(const char* figure, bool heldRight) {
    Layout l = bare("Overlap");
    Control a = value("A", "A", 5010, "n16.2"), b2 = value("B", "B", 5854, "n16.2");
    for (Control* c : {&a, &b2}) c->width = 875, c->align = Align::Right, c->font = boldFont("Tahoma", 7);
    b2.clearOfNeighbour = heldRight;
    l.bands.push_back(band(BandKind::Detail, 300, {a, b2}));
    applyStandardTags(l);
    Decimal va = Decimal::parse(figure), vb = Decimal::parse(figure);
    Bindings bind;
    bind.bind("A", va);
    bind.bind("B", vb);
    Report r(l, bind);
    r.open();
    r.print("");
    return r.finish();
}

// Their figures end under their columns, and the marks of amounts too wide
// for their boxes stay clear of one another.
TEST(ReportEngine, AmountsInOverlappingBoxesPrintTheirFiguresAndMarksApart) {
    for (const char* figure : {"1234567.89", "9999999999999.99"}) {
        SCOPED_TRACE(figure);
        const Document doc = printOverlapping(figure, false);
        const TextItem& ta = itemTagged(doc, "A");
        const TextItem& tb = itemTagged(doc, "B");
        const Thou cell = 500;
        EXPECT_EQ(ta.x + ta.width, cell + 5010 + 875);
        EXPECT_EQ(tb.x + tb.width, cell + 5854 + 875);
        EXPECT_LE(ta.x + ta.width, tb.x) << doc.pages[0].textOf(ta) << "|" << doc.pages[0].textOf(tb);
    }
}

// The same boxes with the right-hand amount held in its box: a figure that
// fits the part of its box the left one leaves free prints whole, one as
// wide as the whole box (sixteen positions in 7-point bold, 864 wide) as
// marks clear of the left box, its whole value kept for the files.
TEST(ReportEngine, AnAmountHeldInItsBoxPrintsClearOfTheBoxOnItsLeft) {
    for (const char* figure : {"1234567.89", "1400000000.00"}) {
        SCOPED_TRACE(figure);
        const Document doc = printOverlapping(figure, true);
        const Page& page = doc.pages[0];
        const TextItem& ta = itemTagged(doc, "A");
        const TextItem& tb = itemTagged(doc, "B");
        const Thou cell = 500;
        EXPECT_EQ(page.textOf(ta), page.wholeTextOf(ta));
        EXPECT_GE(tb.x, cell + 5010 + 875) << page.textOf(tb);
        const bool wide = std::string_view(figure).size() > 10;
        if (wide) {
            EXPECT_EQ(page.textOf(tb).find_first_not_of('#'), std::string_view::npos) << page.textOf(tb);
        } else {
            EXPECT_EQ(page.textOf(tb), page.wholeTextOf(tb));
        }
        EXPECT_EQ(page.wholeTextOf(tb), page.wholeTextOf(ta));
    }
}

TEST(PdfOutput, ATextWiderThanItsBoxIsCutInsideItWhileTheXmlAndHtmlKeepItWhole) {
    QM_REQUIRE_TOOL("pdftotext");
    QM_REQUIRE_TOOL("xmllint");
    using namespace qm::report::testing;
    HeldLine h{"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "C1", Decimal::parse("9876543.25"), {}};
    printHeld(h);
    TempDir dir;
    writePdf(h.doc, dir.path / "held.pdf");
    writeXml(h.doc, dir.path / "held.xml");
    writeHtml(h.doc, dir.path / "held.htm", {});
    // The words of the page with their boxes, in points (72 to the inch).
    const std::string boxes = runTool("pdftotext -bbox " + quote(dir.path / "held.pdf") + " -").out;
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    std::map<std::string, std::pair<double, double>> at;
    for (std::sregex_iterator i(boxes.begin(), boxes.end(), word), end; i != end; ++i)
        at[(*i)[3]] = {std::stod((*i)[1]), std::stod((*i)[2])};
    auto points = [](Thou t) { return t * 72.0 / 1000.0; };
    ASSERT_TRUE(at.count("WWWWWWWWWWWWWW")) << boxes;
    EXPECT_LE(at["WWWWWWWWWWWWWW"].second, points(500 + 1500) + 0.5);
    ASSERT_TRUE(at.count("After")) << boxes;
    EXPECT_LE(at["WWWWWWWWWWWWWW"].second, at["After"].first + 0.5);
    // The amount shows marks inside its box, never part of its figure.
    for (const auto& [text, x] : at) EXPECT_EQ(text.find("9,876"), std::string::npos) << text;
    // The XML and the HTML keep the whole values.
    EXPECT_NE(runTool("xmllint --xpath 'string(//Desc)' " + quote(dir.path / "held.xml")).out.find(h.description),
              std::string::npos);
    EXPECT_NE(readFile(dir.path / "held.xml").find("9,876,543.25"), std::string::npos);
    const std::string page = readFile(dir.path / "held_Files" / "Page_1.htm");
    EXPECT_NE(page.find(">" + h.description + "</div>"), std::string::npos) << page;
    EXPECT_NE(page.find(">9,876,543.25</div>"), std::string::npos) << page;
}
