// The detailed deferred-tax schedules of one asset group in the chosen
// currency, and those in the assets' original currencies, place every
// control where their page description puts it: the heading (one group:
// "Report As At :" above the selection line and the asset group before the
// date printed), the columns, the group headers and footers, the grand
// total and the page number. A value the description
// gives no alignment for has its alignment left open; a caption with none
// starts at its x.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "qm/common/test/controlplaces.h"
#include "qm/deferredtax/deferredtax.h"

namespace qm::deferredtax::test {
namespace {

using namespace common::test::places;

// The heading of the frame (by asset number); the other members move the
// range, the tax rate and the currency.
struct Line {
    Thou toLabel, to, rateLabel, currency;
};

Places headingOf(const char* from, const char* to, const Line& v) {
    const Thou rate = v.rateLabel + 948, percent = v.rateLabel + 1490;
    const Thou code = v.currency + 562, at = v.currency + 781, fxRate = v.currency + 937;
    return {
        {"VarCoName:2", 10, 10, 10719, C},
        {"String4", 10, 260, 10729, C},
        {"String54", 9281, 385},
        {"VarClosingDate", 10031, 385, kAny, Open},
        {"String5", 42, 542},
        {from, 667, 542, kAny, Open},
        {"String7", v.toLabel, 542},
        {to, v.to, 542, kAny, Open},
        {"String53", v.rateLabel, 542},
        {"TaxRate", rate, 542, 469, Open},
        {"String52", percent, 542, 146},
        {"String5:2", v.currency, 542, kAny, L, kAny, "Currency :"},
        {"GloForexCode", code, 542, kAny, Open},
        {"String5:3", at, 542, kAny, L, kAny, " @ "},
        {"GloForexRate", fxRate, 542, kAny, Open},
        {"String5:4", 8042, 542, kAny, L, kAny, "Asset Group :"},
        {"AssetGrp", 8771, 542, kAny, Open},
        {"String9", 9302, 542, kAny, L, kAny, "Date Printed :"},
        {"VarTodayDate", 10031, 542, kAny, Open},
        {"BOX1", 21, 729, 10750, L, 396},
        {"String45:3", 6698, 760, 4021, C},
    };
}

// How a page aligns the asset line's values: not at all (every alignment
// left open), or texts left and numbers right with the remaining life as
// `months` gives it (open where the page's words leave it unclear).
struct LineAlignment {
    bool given = false, monthsGiven = false;
    Align months = R;
};
constexpr LineAlignment kUnaligned{}, kAligned{true, true, R}, kAlignedMonthsOpen{true, false};

// The column headings at 906 and the asset line's values at `y`, aligned
// as `a` says.
Places columnsAt(Thou y, LineAlignment a = kUnaligned) {
    struct Column {
        const char* heading;
        Thou headingX;
        const char* value;
        Thou x, w;
        Align align;
    };
    const Column columns[] = {
        {"String27", 31, "ASS:AssetNo", 21, kAny, L},
        {"String28", 1052, "ASS:Description", 1073, 1271, L},
        {"String29", 2406, "ASS:Type", 2406, 292, L},
        {"String32", 2781, "ASS:Category", 2771, 292, L},
        {"String39:2", 3156, "ASS:CostCtr", 3135, 310, L},
        {"String39", 3531, "VarPurDate", 3531, 552, L},
        {"String38", 4313, "ASS:Quantity", 4135, 365, R},
        {"String33", 4583, "ASS:FRSGroup", 4635, 125, L},
        {"String33:2", 4813, "TotMonths", 4823, 490, R},
        {"String41", 6198, "FRXPurPrice", 5375, 1063, R},
        {"String43", 6927, "DTCurrent", 6448, 1063, R},
        {"String44", 7979, "DTYtd", 7521, 1063, R},
        {"String45", 9135, "DTPrior", 8594, 1063, R},
        {"String45:2", 10094, "DTTotal", 9677, 1063, R},
    };
    Places p;
    for (const Column& c : columns) {
        p.push_back({c.heading, c.headingX, 906});
        ControlPlace value{c.value, c.x, y, c.w, c.align};
        const bool months = c.value == std::string("TotMonths");
        if (!a.given || (months && !a.monthsGiven))
            value.align.reset();
        else if (months)
            value.align = a.months;
        p.push_back(std::move(value));
    }
    return p;
}

// The four sums of a band named with `n`, at `xs`, `w` wide.
Places sums(const std::string& n, const Thou (&xs)[4], Thou y, Thou w) {
    const char* amounts[] = {"DTCurrent", "DTYtd", "DTPrior", "DTTotal"};
    Places p;
    for (int i = 0; i < 4; ++i) p.push_back({amounts[i] + n, xs[i], y, w, R});
    return p;
}

constexpr Thou kSums[] = {6438, 7510, 8583, 9667}, kNarrowSums[] = {6531, 7583, 8635, 9698};

// The frame's grand total, by asset number.
Places frameTotal() {
    return sums(":2", kSums, 177, 1063) + Places{
        {"String46", 1052, 177},
        {"String50", 2635, 188},
        {"ASS:AssetNo:2", 3521, 177, 708, Open},
        {"String49", 4198, 177},
        {"LINE1", 6438, 417, 4300},
    };
}

// A grouped member's inner footer and grand total, the captions, count and
// sums at `captionX`, `countX`, `recordsX` and `xs`.
Places groupedTotals(Thou captionX, Thou countX, Thou grandCountX, Thou recordsX, const Thou (&xs)[4], Thou w) {
    return sums(":3", xs, 83, w) + sums(":2", xs, 10, w) + Places{
        {"String60", captionX, 83},
        {"ASS:AssetNo:3", countX, 83, kAny, R},
        {"String62", recordsX, 83},
        {"String46", captionX, 10},
        {"String50", 2490, 125},
        {"ASS:AssetNo:2", grandCountX, 10, 708, R, 167},
        {"String49", recordsX, 10},
        {"LINE1:2", 6500, 271, 4208},
        {"LINE1", 6510, 219, 4208},
    };
}

// The outer footer of the two-level members.
Places outerFooter(Thou captionX, Thou countX, Thou recordsX, const Thou (&xs)[4], Thou w, Thou totalY) {
    Places p = sums(":4", xs, 10, w);
    p.back().y = totalY;
    return p + Places{{"String63", captionX, 10}, {"ASS:AssetNo:4", countX, 10, kAny, Open}, {"String62:2", recordsX, 10},
                      {"LINE1:3", 6510, 208, 4208}};
}

Places pageNumberAt(Thou x, std::optional<Align> a = Open) { return {{"ReportPageNumber", x, 63, kAny, a}}; }

const Line kFrame{1750, 1917, 3354, 5417};
const Line kTypes{1010, 1198, 2729, 5021};
const Line kBranch{1156, 1365, 2729, 5021};
const Line kLocation{1135, 1323, 2729, 5021};
const Line kCostCentre{1063, 1240, 2729, 5021};

// The one-level members: the group header's code and description, aligned
// `a`.
Places oneLevel(const char* descName, Thou descW, const char* codeName, std::optional<Align> a = Open) {
    return groupedTotals(1063, 3458, 3365, 4125, kSums, 1063) +
           Places{{descName, 1104, 10, descW, a, 167}, {codeName, 10, 10, kAny, a}};
}

const std::map<std::string, Places>& oneGroupPlaces() {
    static const std::map<std::string, Places> m = {
        {"DetDTAssetNoRptGrp",
         headingOf("MainStartNo", "MainEndNo", kFrame) + columnsAt(42) + frameTotal() + pageNumberAt(10365)},
        {"DetDTScheTypeRptGrp",
         headingOf("MainStartType", "MainEndType", kTypes) + columnsAt(0) +
             groupedTotals(1063, 3458, 3365, 4125, kSums, 1063) + outerFooter(1063, 3458, 4125, kSums, 1063, 21) +
             Places{{"TYP:Description", 1063, 10, 1906, Open},
                    {"ASS:Type:2", 10, 10, kAny, Open},
                    {"CAT:Description", 1063, 10, 1875, Open},
                    {"ASS:Category:2", 3000, 10, kAny, Open}} +
             pageNumberAt(10365)},
        {"DetDTScheTaxCatRptGrp",
         headingOf("MainStartTaxCat", "MainEndTaxCat", kTypes) + columnsAt(10) +
             groupedTotals(1073, 3469, 3375, 4135, kNarrowSums, 1021) +
             outerFooter(1073, 3469, 4135, kNarrowSums, 1021, 10) +
             Places{{"TAX:Desc", 1073, 10, 1625, Open},
                    {"ASS:TaxCat", 10, 10, kAny, Open},
                    {"CAT:Description", 1073, 10, 1885, Open},
                    {"ASS:Category:2", 3021, 10, kAny, Open}} +
             pageNumberAt(10365)},
        {"DetDTScheCatRptGrp", headingOf("MainStartCat", "MainEndCat", kTypes) + columnsAt(10) +
                                   oneLevel("CAT:Description", 2219, "ASS:Category:2") + pageNumberAt(10365)},
        {"DetDTScheBranchRptGrp", headingOf("MainStartBra", "MainEndBra", kBranch) + columnsAt(10) +
                                      oneLevel("BRA:Desc", 1823, "ASS:Branch") + pageNumberAt(10365)},
        {"DetDTScheLocRptGrp", headingOf("MainStartLoc", "MainEndLoc", kLocation) + columnsAt(10) +
                                   oneLevel("LOC:Desctription", 1813, "ASS:Location") + pageNumberAt(10344)},
        {"DetDTScheCostRptGrp", headingOf("MainStartCos", "MainEndCos", kCostCentre) + columnsAt(10) +
                                    oneLevel("COS:Description", 1646, "ASS:CostCtr:2") + pageNumberAt(10344)},
    };
    return m;
}

std::vector<std::string> mismatchesOf(bool original, const std::map<std::string, Places>& places) {
    std::vector<ScheduleMember> members;
    for (const ScheduleMember& m : schedules())
        if (m.kind == Kind::Detailed && m.original == original && (original || m.oneGroup)) members.push_back(m);
    return common::test::familyPlaceMismatches(
        members, places, [](const ScheduleMember& m) { return scheduleLayout(m); },
        [](const ScheduleMember&) { return false; });
}

TEST(OneGroupDetailedPlaces, EveryOneGroupScheduleInTheChosenCurrencyPlacesItsControlsWhereItsPageGivesThem) {
    const auto wrong = mismatchesOf(false, oneGroupPlaces());
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << common::test::oneToALine(wrong);
}

// ------------------------------------------- in the original currencies

// The selection line of a member in the original currencies.
struct OcLine {
    const char* procedure;
    Thou from, toLabel, to, rateLabel, rate, percent, currency, code;
    Thou group;  // "Asset Group :" (0: none; the letter 729 further)
    Thou asAtY, asAt, asAtValue;
    const char* printedCaption;
    Thou printed;
    std::optional<Align> today;
};
const OcLine kOcLines[] = {
    {"DetDTAssetNoOCRpt", 688, 1792, 1990, 3260, 4208, 4750, 5667, 6646, 0, 542, 7646, 8385, "Date Printed:", 9302, R},
    {"DetDTAssetNoOCRptGrp", 667, 1750, 1917, 3354, 4302, 4844, 5771, 6740, 8042, 385, 9281, 10031, "Date Printed :", 9302, R},
    {"DetDTScheBranchOCRpt", 688, 1156, 1333, 2677, 3625, 4167, 5667, 6646, 0, 542, 7646, 8385, "Date Printed:", 9302, R},
    {"DetDTScheBranchOCRptGrp", 667, 1156, 1365, 2729, 3677, 4219, 5667, 6646, 8042, 385, 9281, 10031, "Date Printed :", 9302, R},
    {"DetDTScheCatOCRpt", 688, 1063, 1281, 2677, 3625, 4167, 5667, 6646, 0, 542, 7646, 8385, "Date Printed:", 9302, R},
    {"DetDTScheCatOCRptGrp", 667, 1010, 1198, 2729, 3677, 4219, 5667, 6646, 8042, 385, 9281, 10031, "Date Printed :", 9302, R},
    {"DetDTScheCostOCRpt", 688, 1094, 1281, 2677, 3625, 4167, 5667, 6646, 0, 542, 7646, 8385, "Date Printed:", 9302, R},
    {"DetDTScheCostOCRptGrp", 667, 1063, 1240, 2729, 3677, 4219, 5667, 6646, 8042, 385, 9281, 10031, "Date Printed :", 9302, R},
    {"DetDTScheLocOCRpt", 677, 1146, 1323, 2323, 3271, 3781, 5667, 6646, 0, 542, 7385, 8167, "Date Printed :", 9271, L},
    {"DetDTScheTypeOCRpt", 688, 1063, 1281, 2677, 3625, 4167, 5667, 6646, 0, 542, 7646, 8385, "Date Printed:", 9302, R},
    {"DetDTScheTypeOCRptGrp", 667, 1010, 1198, 2729, 3677, 4219, 5667, 6646, 8042, 385, 9281, 10031, "Date Printed :", 9302, R},
    {"DetDTScheTaxCatOCRpt", 688, 979, 1177, 2677, 3625, 4167, 5667, 6646, 0, 542, 7646, 8385, "Date Printed:", 9302, R},
    {"DetDTScheTaxCatOCRptGrp", 667, 1010, 1198, 2729, 3677, 4219, 5667, 6646, 8042, 385, 9281, 10031, "Date Printed :", 9302, R},
    {"DetDTScheLocOCRptGrp", 667, 1135, 1323, 2729, 3677, 4219, 5667, 6646, 8042, 385, 9281, 10031, "Date Printed :", 9302, R},
};

// The heights the page gives (by type, by tax category and by location for
// one group it gives none).
Places ocHeading(const OcLine& v, const std::string& from, const std::string& to, bool heights) {
    const Thou h167 = heights ? 167 : kAny;
    Places p = {
        {"VarCoName:2", 10, 10, 10719, C, heights ? 208 : kAny},
        {"String4", 10, 260, 10729, C, heights ? 229 : kAny},
        {"String5", 42, 542},
        {from, v.from, 542, kAny, C},
        {"String7", v.toLabel, 542},
        {to, v.to, 542, kAny, C},
        {"String53", v.rateLabel, 542},
        {"TaxRate", v.rate, 542, 469, R, h167},
        {"String52", v.percent, 542, 146, C, heights ? 177 : kAny},
        {"String5:2", v.currency, 542, kAny, L, kAny, "Original Currency :"},
        {"GLO:OrigCurrency", v.code, 542},
        {"String54", v.asAt, v.asAtY},
        // One group: above the date printed and right-aligned as it is.
        {"VarClosingDate", v.asAtValue, v.asAtY, kAny, v.group ? R : L},
        {"String9", v.printed, 542, kAny, L, kAny, v.printedCaption},
        {"VarTodayDate", 10031, 542, kAny, v.today},
        {"BOX1", 21, 729, 10750, L, 396},
        {"String45:3", 6698, 760, 4021, C, h167},
        {"String29", 2406, 906, 292, L, h167},
    };
    if (v.group) p = p + Places{{"String5:4", v.group, 542, kAny, L, kAny, "Asset Group :"},
                                {"AssetGrp", v.group + 729, 542, kAny, C}};
    return p;
}

// Everything below the heading, by member. The pages of the members by
// asset number, branch, category, cost centre and location over every
// group set the remaining life "right, on the decimal point", which for a
// whole number can be read either way: left open here.
const std::map<std::string, Places>& ocBodies() {
    const LineAlignment shared = kAlignedMonthsOpen;
    const Places byNumber = columnsAt(42, shared) + frameTotal() + pageNumberAt(10365, R);
    const Places branch = columnsAt(10, shared) + oneLevel("BRA:Desc", 1823, "ASS:Branch", L) + pageNumberAt(10344, R);
    const Places cat =
        columnsAt(10, shared) + oneLevel("CAT:Description", 2219, "ASS:Category:2", L) + pageNumberAt(10344, R);
    const Places cost =
        columnsAt(10, shared) + oneLevel("COS:Description", 1646, "ASS:CostCtr:2", L) + pageNumberAt(10344, R);
    auto type = [](Thou y) {
        return columnsAt(y, kAligned) + groupedTotals(1063, 3458, 3365, 4125, kSums, 1063) +
               outerFooter(1063, 3458, 4125, kSums, 1063, 21) +
               Places{{"ASS:Type:2", 10, 10, kAny, Open},
                      {"TYP:Description", 1063, 10, 1906, Open},
                      {"CAT:Description", 1063, 10, 1875, Open},
                      {"ASS:Category:2", 3000, 10, kAny, Open},
                      {"ReportPageNumber", 10250, 63, kAny, R}};
    };
    // By tax category the inner footer's count 615 wide, its "records" 469.
    const Places taxCat =
        columnsAt(10, kAligned) +
        withPlaces(groupedTotals(1073, 3469, 3375, 4135, kNarrowSums, 1021),
                   {{"ASS:AssetNo:3", 3469, 83, 615, R}, {"String62", 4135, 83, 469}}) +
        outerFooter(1073, 3469, 4135, kNarrowSums, 1021, 10) +
        Places{{"TAX:Desc", 1073, 10, 1625, Open},
               {"ASS:TaxCat", 10, 10, kAny, Open},
               {"CAT:Description", 1073, 10, 1885, Open},
               {"ASS:Category:2", 3021, 10, kAny, Open},
               {"ReportPageNumber", 10333, 63, kAny, R}};
    // By location for one group the grand total has no blank text.
    Places locationOne =
        columnsAt(10, kAligned) + oneLevel("LOC:Desctription", 1813, "ASS:Location", L) + pageNumberAt(10344, R);
    std::erase_if(locationOne, [](const ControlPlace& p) { return p.label == "String50"; });
    static const std::map<std::string, Places> m = {
        {"DetDTScheTaxCatOCRpt", taxCat},
        {"DetDTScheTaxCatOCRptGrp", taxCat},
        {"DetDTScheLocOCRptGrp", locationOne},
        {"DetDTAssetNoOCRpt", byNumber},
        {"DetDTAssetNoOCRptGrp", byNumber},
        {"DetDTScheBranchOCRpt", branch},
        {"DetDTScheBranchOCRptGrp", branch},
        {"DetDTScheCatOCRpt", cat},
        {"DetDTScheCatOCRptGrp", cat},
        {"DetDTScheCostOCRpt", cost},
        {"DetDTScheCostOCRptGrp", cost},
        {"DetDTScheLocOCRpt",
         columnsAt(10, shared) + oneLevel("LOC:Desctription", 1813, "ASS:Location", L) + pageNumberAt(10344, R)},
        {"DetDTScheTypeOCRpt", type(42)},
        {"DetDTScheTypeOCRptGrp", type(0)},
    };
    return m;
}

TEST(OriginalCurrencyDetailedPlaces, EveryDetailedScheduleInTheOriginalCurrenciesPlacesItsControlsWhereItsPageGivesThem) {
    std::map<std::string, Places> places;
    for (const OcLine& v : kOcLines) {
        const ScheduleMember* m = findSchedule(v.procedure);
        ASSERT_TRUE(m) << v.procedure;
        places[v.procedure] = ocHeading(v, std::string(m->order->fromName), std::string(m->order->toName),
                                            v.procedure == std::string("DetDTScheLocOCRpt") ||
                                                (m->order->tab != Tab::Type && m->order->tab != Tab::TaxCategory &&
                                                 m->order->tab != Tab::Location)) + ocBodies().at(v.procedure);
    }
    const auto wrong = mismatchesOf(true, places);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << common::test::oneToALine(wrong);
}

// The bands' heights of the one-group schedules in the chosen currency and
// of every schedule in the original currencies: the line 208 high by asset
// number and by type over every group, 167 by type for one group.
std::vector<Thou> detailedHeights(const ScheduleMember& m) {
    switch (m.order->tab) {
        case Tab::AssetNo: return {1240, 208, 490, 302};
        case Tab::Type: return {1240, 250, 219, m.oneGroup ? Thou(167) : Thou(208), 365, 302, 333, 302};
        case Tab::TaxCategory: return {1240, 250, 188, 177, 365, 302, 333, 302};
        case Tab::Category: return {1240, 208, 177, 365, 333, 302};
        case Tab::Branch: return {1240, 198, 177, 365, 333, 302};
        case Tab::Location: return {1240, 229, 177, 365, 333, 302};
        case Tab::CostCenter: return {1240, 208, 177, 365, 333, 302};
    }
    return {};
}

// The asset line stands where it flows but in the original currency by type
// over all groups, drawn 10 to the left of and 10 below its place.
TEST(DetailedBandHeights, OnlyTheOriginalCurrencyScheduleByTypeOffsetsItsAssetLine) {
    for (const ScheduleMember& m : schedules())
        if (m.kind == Kind::Detailed) {
            const report::Layout l = scheduleLayout(m);
            const auto line = std::find_if(l.bands.begin(), l.bands.end(), [](const report::Band& b) {
                return b.kind == report::BandKind::Detail && b.name.empty();
            });
            ASSERT_NE(line, l.bands.end()) << m.procedure;
            const bool offset = m.procedure == "DetDTScheTypeOCRpt";
            EXPECT_EQ(std::make_pair(line->offsetX, line->offsetY),
                      offset ? std::make_pair(Thou(-10), Thou(10)) : std::make_pair(Thou(0), Thou(0)))
                << m.procedure;
        }
}

TEST(DetailedBandHeights, TheOneGroupAndOriginalCurrencySchedulesGiveEachBandItsHeight) {
    for (const ScheduleMember& m : schedules())
        if (m.kind == Kind::Detailed && (m.oneGroup || m.original)) {
            EXPECT_EQ(common::test::bandHeights(scheduleLayout(m)), detailedHeights(m)) << m.procedure;
        }
}

}  // namespace
}  // namespace qm::deferredtax::test
