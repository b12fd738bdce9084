// The nine orders of the schedules, the 70 members of the four families and
// the choice of member by the print buttons.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "qm/caschedule/schedule.h"
#include "qm/common/currency.h"
#include "qm/common/reportfamily.h"
#include "qm/common/selection.h"
#include "qm/common/sortorders.h"
#include "qm/errors.h"
#include "qm/report/fonts.h"
#include "qm/report/layoutkit.h"

namespace qm::caschedule {

using namespace qm::dict::fields;

ScheduleGlobals& globals() {
    static ScheduleGlobals g;
    return g;
}

const std::vector<ScheduleOrder>& orders() {
    static const std::vector<ScheduleOrder> table =
        common::scheduleOrders({"Index Code:", "Sub Object:", "Sub-Total (Subject Object)", true});
    return table;
}

const ScheduleOrder& orderOf(Tab t) { return common::scheduleOrderOf(orders(), t); }

namespace {

// "Det" or "Sum", "CA", "Sche" (but in the detailed schedules by asset
// number), the order, "OC", "Rpt", "Grp".
std::string procedureName(Kind k, const ScheduleOrder& o, bool original, bool oneGroup) {
    const bool sche = !(k == Kind::Detailed && o.tab == Tab::AssetNo);
    return std::string(k == Kind::Detailed ? "Det" : "Sum") + "CA" + (sche ? "Sche" : "") + std::string(o.word) +
           (original ? "OC" : "") + "Rpt" + (oneGroup ? "Grp" : "");
}

// The summary by sub object is not narrowed to one asset group.
bool hasOneGroup(Kind k, const ScheduleOrder& o) { return !(k == Kind::Summary && o.tab == Tab::SubObject); }

// The range of the detailed schedules' selection row by member (the
// original-currency schedules stand theirs where their chosen-currency twin
// does).
struct Range {
    std::string_view procedure;
    report::Thou y, from, toLabel, to;
};
constexpr Range kDetailedRanges[] = {
    {"DetCAAssetNoRpt", 542, 688, 1750, 1896},     {"DetCAAssetNoRptGrp", 563, 688, 1750, 1896},
    {"DetCAScheTypeRpt", 542, 688, 1031, 1208},    {"DetCAScheTypeRptGrp", 542, 688, 1021, 1188},
    {"DetCAScheCatRpt", 542, 719, 1042, 1208},     {"DetCAScheCatRptGrp", 542, 688, 1031, 1208},
    {"DetCAScheTaxCatRpt", 542, 729, 1073, 1250},  {"DetCAScheTaxCatRptGrp", 542, 688, 979, 1167},
    {"DetCAScheBranchRpt", 542, 688, 1156, 1344},  {"DetCAScheBranchRptGrp", 542, 688, 1156, 1344},
    {"DetCAScheLocRpt", 542, 698, 1188, 1385},     {"DetCAScheLocRptGrp", 542, 688, 1156, 1344},
    {"DetCAScheIndexRpt", 542, 688, 1333, 1500},   {"DetCAScheIndexRptGrp", 542, 688, 1365, 1573},
    {"DetCAScheSubObjRpt", 542, 688, 1094, 1281},  {"DetCAScheSubObjRptGrp", 542, 688, 1115, 1313},
    {"DetCAScheCostRpt", 542, 708, 1094, 1250},    {"DetCAScheCostRptGrp", 542, 688, 1073, 1240},
};

// The detailed schedules' row on the landscape page: the range, the as-at
// date, the currency (with its rate in the chosen currency), the asset
// group of one, the date printed at the right.
SelectionRow detailedRow(const ScheduleMember& m) {
    const std::string twin = procedureName(Kind::Detailed, *m.order, false, m.oneGroup);
    SelectionRow row;
    row.points = 8;
    for (const Range& r : kDetailedRanges)
        if (r.procedure == twin) row.y = r.y, row.from = r.from, row.toLabel = r.toLabel, row.to = r.to;
    const bool byNumber = m.order->tab == Tab::AssetNo;
    // By asset number over all groups the TO number has a box of its own;
    // over all groups the as-at caption and date, the currency, its code,
    // " @ " and the rate have boxes 167 high. By asset number in one group
    // the code stands left and the rate centred.
    if (byNumber && !m.oneGroup) row.toWidth = 1052;
    // The original-currency schedules' longer caption keeps the room its
    // text needs.
    if (!m.oneGroup)
        row.asAtCaptionWidth = 688, row.currencyWidth = m.original ? 0 : 531, row.atWidth = 167,
        row.rateWidth = 1469, row.itemHeight = 167;
    if (byNumber && m.oneGroup) row.codeAlign = report::Align::Left, row.rateAlign = report::Align::Center;
    if (!m.oneGroup) {
        row.asAt = 3708, row.asAtValue = 4469, row.asAtWidth = 677, row.currency = 5927, row.code = 6531,
        row.at = 6781, row.rate = 6958, row.printed = 9354, row.printedValue = 10031;
    } else if (byNumber) {
        row.asAt = 3375, row.asAtValue = 4156, row.currency = 5083, row.code = 5667, row.at = 5906,
        row.rate = 6083, row.group = 7885, row.groupValue = 8615, row.printed = 9354, row.printedValue = 10031;
    } else {
        row.asAt = 2813, row.asAtValue = 3583, row.currency = 4854, row.code = 5427, row.at = 5688,
        row.rate = 5875, row.group = 7875, row.groupValue = 8594, row.printed = 9333, row.printedValue = 10042;
    }
    // The as-at caption: String53, but String53:2 over all groups by type
    // (its type footer is String53), no export tag over all groups by tax
    // category, and String58 in the grouped one-group members; the
    // original-currency schedules name it String53 throughout.
    const bool byBranch = m.order->tab == Tab::Branch;
    if (m.original || (m.oneGroup && byNumber)) row.asAtName = "String53";
    else if (m.oneGroup) row.asAtName = "String58";
    else if (m.order->tab == Tab::TaxCat) row.asAtName = "";
    else row.asAtName = m.order->tab == Tab::Type ? "String53:2" : "String53";
    if (m.oneGroup) row.asAtText = "Report As At :";
    // The FROM branch is the global's second control.
    if (byBranch) row.fromName = "MainStartBra:2";
    if (m.original) {
        // "Original Currency :" and the home currency's code in the place
        // of the currency, its code and its rate; String5:3 and "Report As
        // At :" but over all groups by asset number and by branch.
        row.currencyText = "Original Currency :";
        row.code = row.currency + 1063, row.at = row.rate = 0;
        const bool plain = !m.oneGroup && (byNumber || byBranch);
        row.currencyName = plain ? "String5:2" : "String5:3";
        if (!plain) row.asAtText = "Report As At :";
    } else if (m.oneGroup) {
        row.currencyName = "String5:3", row.atName = "String5:4";
    }
    return row;
}

// The summaries' rows on the portrait page (the compact page and the
// original-currency summaries are a quarter inch wider on either side). All
// groups: one row, the date printed at the right. One group: the as-at date
// at the right under the title, then the row with the asset group and the
// date printed under the as-at date. Each item takes the room its words or
// its picture need in the row's type, the dates that of ten figures. The
// range values take their picture's width before the date printed, with
// room for a rate of two figures and ten decimals; where the row leaves them
// less, the captions at the right (the date printed's, and the as-at date's
// above it) stand nearer their dates, as far as the range needs but no
// nearer than the widest date allows, and the range values share what is
// left evenly. The rate takes the rest, up to its picture's width.
SelectionRow summaryRow(const ScheduleMember& m) {
    const bool compact = m.page == Page::Compact;
    SelectionRow row;
    row.points = m.oneGroup || compact ? 7 : 8;
    const report::Font font = report::font("Tahoma", row.points);
    const report::FontFace& face = report::FontLibrary::instance().face(font);
    auto wordsW = [&](const std::string& text) { return report::Thou(std::ceil(report::textWidth(face, font.size, text))); };
    auto pictureW = [&](const std::string& picture) { return report::pictureWidth(picture, font); };
    const report::Thou dateW = wordsW("00/00/0000");
    // Between a caption and its value, and between one item and the next.
    const report::Thou near = 40, apart = row.points == 8 ? 110 : 90;

    // The compact page and the original-currency summaries are 250 wider.
    const bool wide = compact || m.original;
    report::Thou right = wide ? 5950 : 5700;
    const report::Thou rightValue = wide ? 7030 : 6780;
    row.printedValue = rightValue;
    row.asAtName = m.oneGroup || compact || m.original ? "String48" : "String35";
    row.asAtText = m.oneGroup || m.original ? "Report As At :" : "Report As At:";
    row.printedText = m.oneGroup || compact ? "Date Printed :" : "Date Printed:";
    if (m.original) row.currencyText = "Original Currency :";
    else row.currencyText = compact && !m.oneGroup ? "Currency :" : "Currency:";
    if (m.oneGroup) row.currencyName = "String5:3", row.atName = "String5:4";

    // The items after the range, placed from the TO value's right edge.
    report::Thou x = apart;
    if (!m.oneGroup) {
        row.asAt = x, row.asAtValue = x + wordsW(row.asAtText) + near;
        x = row.asAtValue + dateW + apart;
    }
    row.currency = x, row.code = x + wordsW(row.currencyText) + near;
    x = row.code + pictureW("s3");
    // The rate's room, as least and as most.
    const report::Thou rateLeast = m.original ? 0 : wordsW("99.9999999999"), rateMost = m.original ? 0 : pictureW("N18.10");
    if (!m.original) {
        row.at = x, row.rate = x + wordsW(" @ ");
        x = row.rate + rateLeast;
    }
    if (m.oneGroup) {
        row.group = x + apart, row.groupValue = row.group + wordsW("Asset Group :") + near;
        x = row.groupValue + pictureW("s1");
    }
    const report::Thou tail = x + apart;

    // "Print From :" and the FROM value, "to ", the TO value.
    row.from = compact ? 600 : row.points == 8 ? 688 : 646;
    const report::Thou toW = wordsW("to ") + near;
    const report::Thou rangeW = pictureW("s" + std::to_string(m.order->sort().width));
    if (const report::Thou needs = row.from + rangeW + near + toW + rangeW + tail; needs > right) {
        // The captions at the right move toward their right-aligned dates.
        report::Thou latest = rightValue + row.printedWidth - dateW - near - wordsW(row.printedText);
        if (m.oneGroup) latest = std::min(latest, rightValue + row.asAtWidth - dateW - near - wordsW(row.asAtText));
        right = std::max(right, std::min(needs, latest));
    }
    row.printed = right;
    const report::Thou share = (right - tail - row.from - near - toW) / 2;
    const report::Thou valueW = std::min(rangeW, share);
    row.fromWidth = row.toWidth = valueW;
    row.toLabel = row.from + valueW + near, row.to = row.toLabel + toW;
    // What the range leaves over goes to the rate (the asset group follows it).
    const report::Thou over = std::min(2 * (share - valueW), rateMost - rateLeast);
    row.rateWidth = rateLeast + over;
    const report::Thou shift = row.to + valueW;
    for (report::Thou* at : {&row.asAt, &row.asAtValue, &row.currency, &row.code, &row.at, &row.rate})
        if (*at) *at += shift;
    for (report::Thou* at : {&row.group, &row.groupValue})
        if (*at) *at += shift + over;
    // The original-currency summaries stand both higher, to keep their
    // heading within its 1115.
    if (m.oneGroup)
        row.asAtY = m.original ? 480 : 500, row.y = m.original ? 625 : 667, row.asAt = right,
        row.asAtValue = rightValue;
    return row;
}

// The headings over the detailed schedules' asset-group and remaining-life
// columns over all groups, by order; every one-group schedule heads both.
struct AllGroupsHeads {
    Tab tab;
    LifeHeads heads;
};
constexpr AllGroupsHeads kAllGroupsHeads[] = {
    {Tab::AssetNo, LifeHeads::ByNumber}, {Tab::Type, LifeHeads::Both},         {Tab::Category, LifeHeads::Both},
    {Tab::Branch, LifeHeads::None},      {Tab::Location, LifeHeads::Both},     {Tab::CostCenter, LifeHeads::LifeOnly},
    {Tab::IndexCode, LifeHeads::Both},   {Tab::SubObject, LifeHeads::None},    {Tab::TaxCat, LifeHeads::LifeOnly},
};
LifeHeads lifeHeadsOf(const ScheduleOrder& o, bool oneGroup) {
    if (o.tab == Tab::AssetNo) return LifeHeads::ByNumber;
    if (oneGroup) return LifeHeads::Both;
    for (const AllGroupsHeads& h : kAllGroupsHeads)
        if (h.tab == o.tab) return h.heads;
    return LifeHeads::Both;
}

// The title's face: Verdana, but Tahoma on the detailed page by index code
// over all groups and on the summaries' pages of one line per code over all
// groups.
std::string titleFaceOf(const ScheduleMember& m) {
    if (m.kind == Kind::Detailed) return m.order->tab == Tab::IndexCode && !m.oneGroup ? "Tahoma" : "Verdana";
    return m.oneGroup || m.page == Page::Compact ? "Verdana" : "Tahoma";
}

SelectionRow selectionRowOf(const ScheduleMember& m) {
    return m.kind == Kind::Detailed ? detailedRow(m) : summaryRow(m);
}

std::vector<ScheduleMember> build() {
    std::vector<ScheduleMember> out;
    for (Kind k : {Kind::Detailed, Kind::Summary})
        for (bool original : {false, true})
            for (const ScheduleOrder& o : orders())
                for (bool oneGroup : {false, true}) {
                    if (oneGroup && !hasOneGroup(k, o)) continue;
                    ScheduleMember m{procedureName(k, o, original, oneGroup), k, original, oneGroup, &o, {}, {}};
                    m.title = std::string(k == Kind::Detailed ? "Detailed" : "Summary") +
                              " Capital Allowance Schedule By " + std::string(o.sort().caption);
                    m.pdfName = procedureName(k, o, false, false);
                    // The summaries by asset number print their assets on
                    // the compact page.
                    if (k == Kind::Summary && o.tab == Tab::AssetNo) m.page = Page::Compact;
                    m.selection = selectionRowOf(m);
                    m.lifeHeads = lifeHeadsOf(o, oneGroup);
                    // The detailed schedules by index code over all groups
                    // name their title as a second one.
                    if (k == Kind::Detailed && o.tab == Tab::IndexCode && !oneGroup) m.titleName = "String4:2";
                    m.titleFace = titleFaceOf(m);
                    // The detailed page by location over all groups prints
                    // the company name in teal.
                    if (k == Kind::Detailed && o.tab == Tab::Location && !oneGroup) m.company = report::colors::teal;
                    out.push_back(std::move(m));
                }
    return out;
}


}  // namespace

const std::vector<ScheduleMember>& schedules() {
    static const std::vector<ScheduleMember> members = build();
    return members;
}

const ScheduleMember* findSchedule(std::string_view procedure) { return common::findMember(schedules(), procedure); }

std::string scheduleFor(Tab tab, Kind button, std::string_view oc, std::string_view assetGrp) {
    // Tested in this order: OC and all groups, OC and one group, one group,
    // otherwise all groups in the chosen currency.
    const ScheduleOrder& o = orderOf(tab);
    const bool original = common::originalCurrencyChosen(oc);
    const bool oneGroup = !common::allGroupsChosen(assetGrp) && hasOneGroup(button, o);
    return procedureName(button, o, original, oneGroup);
}

common::PrintOutcome printPressed(Tab tab, Kind button, const std::string& currency) {
    ScheduleGlobals& g = globals();
    const ScheduleOrder& o = orderOf(tab);
    if (!common::acceptRange(common::checkRange(g.*o.sort().from, g.*o.sort().to))) return common::PrintOutcome::RangeRefused;
    std::string refusal;
    if (const std::optional<common::ChosenCurrency> c = common::chooseCurrency(currency, &refusal)) {
        g.GloForexCode = c->code;
        g.GloForexRate = c->rate;
    } else if (!common::originalCurrencyChosen(g.OC)) {
        // The chosen-currency schedules divide by the currency's rate.
        showMessage(common::kCurrencyTitle, refusal, Icon::Exclamation);
        return common::PrintOutcome::CurrencyRefused;
    } else {
        // The original-currency schedules use no rate.
        g.GloForexCode = std::string(currency.substr(0, currency.find_last_not_of(' ') + 1));
        g.GloForexRate = Decimal();
    }
    common::reportCatalog().run(scheduleFor(tab, button, g.OC, g.AssetGrp));
    return common::PrintOutcome::Done;
}

void registerSchedules() { common::addFamily(common::reportCatalog(), schedules(), runSchedule); }

}  // namespace qm::caschedule
