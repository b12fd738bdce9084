// The asset disposal reports: the disposals of a date range by asset number
// (within an asset-number range) or by disposal date, with profit or loss
// against book value and balancing charge or allowance against tax value;
// home or original currency. Four members, one procedure.
#include <optional>

#include "qm/common/currency.h"
#include "qm/common/reportsupport.h"
#include "qm/dict/fields.h"
#include "qm/fw/openedtables.h"
#include "qm/fw/threadtables.h"
#include "qm/jrn/journals.h"
#include "qm/report/engine.h"
#include "qm/report/layoutkit.h"
#include "selection.h"

namespace qm::jrn {

using namespace qm::dict::fields;
using namespace qm::report;
using common::amountField;
using common::columnHeading;

namespace {

// The two flags choose the asset-number or date form and the original currency. The last name goes
// to the run's setup, and an original-currency member shares it with its home-currency
// counterpart.
const std::vector<DisposalReportMember> kMembers{
    {"AssetDisposalByAssetNoRpt", true, false, "AssetDisposalByAssetNoRpt"},
    {"AssetDisposalByDateRpt", false, false, "AssetDisposalByDateRpt"},
    {"AssetDisposalByAssetNoOCRpt", true, true, "AssetDisposalByAssetNoRpt"},
    {"AssetDisposalByDateOCRpt", false, true, "AssetDisposalByDateRpt"},
};

// One column: its x, its two headings (with their own x where they differ)
// and the fields of its two detail lines.
struct Column {
    // Left edge of both detail fields, and of a heading that gives no place of its own.
    Thou x;
    // An empty heading text leaves that heading out.
    const char *head1Label, *head1;
    // Zero means the heading starts at the column's x.
    Thou head1X;
    const char *head2Label, *head2;
    Thou head2X;
    // An empty field name leaves that line of the column blank.
    const char *line1, *pic1;
    const char *line2, *pic2;
    // Zero makes the column an ordinary field placed at x.
    Thou width;  // amounts: right-aligned in this width
};

// clang-format off
const std::vector<Column> kByAssetNo{
    {10, "String28", "AssetNo", 21, "", "", 0, "DIS:AssetNo", "@s16", "", "", 0},
    {1052, "String39", "Description /", 0, "String43", "Type of Disposal", 0, "ASS:Description", "@s22", "DPT:Desc", "@s22", 0},
    {2479, "String26", "Qty", 2688, "", "", 0, "ASS:Quantity", "@n5.0", "", "", 400},
    {2948, "String38", "PurDate/", 0, "String29", "DisposalDd", 0, "VarPurDate", "@s10", "VarDisposalDate", "@s10", 0},
    {3646, "String33", "PurPrice /", 4104, "String34", "Tax Value", 4094, "DIS:Cost", "@N15.2", "DIS:TaxValue", "@N15.2", 940},
    {4604, "String35", "AccumDepn /", 4885, "String36", "AccumCA", 5073, "DIS:AccDepn", "@N15.2", "DIS:AccCA", "@N14.2", 940},
    {5563, "String37", "Selling", 6188, "String40", "Price", 6260, "DIS:Price", "@N14.2", "DIS:Price", "@N15.2", 940},
    {6521, "String41", "P/(L) /", 7146, "String42", "Chg/Allow.", 6917, "ProfitLoss", "@N-14.2", "ChargeAllowance", "@N-14.2", 960},
};
// The price stands on both lines so that each reads across as its own sum: price, cost and
// accumulated depreciation give the profit or loss, while price, tax value and accumulated
// allowances give the charge or allowance. The disposal type has no column here, which is why the
// date form does not join its table.
const std::vector<Column> kByDate{
    {21, "", "", 0, "String29", "DisposalDd", 0, "VarDisposalDate", "@s10", "", "", 0},
    {792, "String28", "AssetNo", 0, "String39", "Description", 0, "DIS:AssetNo", "@s16", "ASS:Description", "@s30", 0},
    {2802, "String38", "PurDate/", 2813, "String26", "Qty", 2979, "VarPurDate", "@s10", "ASS:Quantity", "@n5.0", 0},
    {3552, "String33", "PurPrice /", 4021, "String34", "Tax Value", 4010, "DIS:Cost", "@N15.2", "DIS:TaxValue", "@N15.2", 960},
    {4542, "String35", "AccumDepn /", 4833, "String36", "AccumCA", 5021, "DIS:AccDepn", "@N15.2", "DIS:AccCA", "@N15.2", 960},
    {5531, "String37", "Selling", 6167, "String40", "Price", 6240, "DIS:Price", "@N14.2", "DIS:Price", "@N15.2", 960},
    {6521, "String41", "P/(L) /", 7156, "String42", "Chg/Allow.", 6927, "ProfitLoss", "@N-14.2", "ChargeAllowance", "@N-14.2", 960},
};
// clang-format on

// The original-currency field and picture in place of a stored amount.
std::pair<std::string, std::string> originalOf(std::string_view field, std::string_view pic, bool second) {
    // The names returned must match those bound in runDisposalReport, apart from a suffix after a
    // colon, which the layout strips to get the variable.
    if (field == "DIS:Cost") return {"DisCostOC", "@n18.2"};
    if (field == "DIS:TaxValue") return {"DisTaxValueOC", "@n-19.2"};
    if (field == "DIS:AccDepn") return {"DisAccDepnOC", "@n18.2"};
    if (field == "DIS:AccCA") return {"DisAccCaOC", "@n-18.2"};
    // The price prints on both lines, so the second one needs a label of its own.
    if (field == "DIS:Price") return {second ? "DisPriceOC:2" : "DisPriceOC", "@n18.2"};
    // An unchanged name tells the caller to keep the field as it is. ProfitLoss and
    // ChargeAllowance take this way because takeRecord already works them out in the report's
    // currency.
    return {std::string(field), std::string(pic)};
}

}  // namespace

const std::vector<DisposalReportMember>& disposalReports() { return kMembers; }

// Sets up the frame, writes the heading line for the chosen form, then turns the column table into
// headings and a detail band of two lines per disposal.
Layout disposalReportLayout(const DisposalReportMember& m) {
    const LayoutKit kit{167}, line{136};
    common::PageFrame frame;
    frame.title = m.byAssetNo ? "Asset Disposal Report By Asset No" : "Asset Disposal Report By Disposal Date";
    frame.titleY = m.byAssetNo ? 271 : 302;
    frame.headerHeight = 1271;
    // The box reaches from 771 to 1167 and so encloses both rows of column headings, at 823 and
    // 979. Moving one means moving the other.
    frame.boxY = 771, frame.boxHeight = 396;
    frame.footerY = 11000;
    frame.pageX = 7052;
    frame.bodyTop = 1950, frame.bodyHeight = 9000;
    Layout l = common::pageFrameLayout(std::string(m.procedure), frame);
    Band& header = common::pageHeaderOf(l);
    // The asset-number form shows both the number range and the period on one line; the date form
    // has just the period, since no number range is applied to it.
    if (m.byAssetNo) {
        // The frame has already created this control, so it is found by its label and given
        // another font.
        for (Control& c : header.controls)
            if (c.label == "String4") c.font = boldFont("Verdana", 11);
        const bool oc = m.original;
        header.controls.push_back(kit.text("String5", "Print From :", 42, 604));
        header.controls.push_back(kit.field("MainStartNo", "@s16", 688, 604));
        header.controls.push_back(kit.text("String7", "to ", 1719, 604));
        header.controls.push_back(kit.field("MainEndNo", "@s16", 1896, 604));
        // The original-currency form moves the period to the left, to make room for the currency
        // caption at 5000 and its code at 5979 before the date at 6385.
        header.controls.push_back(kit.text("String31", "Period ", oc ? 3021 : 3177, 604));
        header.controls.push_back(kit.field("VarStartDate", "@s10", oc ? 3396 : 3552, 604));
        header.controls.push_back(kit.text("String32", "to ", oc ? 4073 : 4260, 604));
        header.controls.push_back(kit.field("VarEndDate", "@s10", oc ? 4219 : 4438, 604));
        if (oc) {
            header.controls.push_back(kit.text("String5:2", "Original Currency :", 5000, 604));
            header.controls.push_back(kit.field("GLO:OrigCurrency", "@s3", 5979, 604));
        }
        header.controls.push_back(kit.text("String9", "Date :", 6385, 604));
        header.controls.push_back(kit.field("VarTodayDate", "@s10", 6792, 604));
    } else {
        header.controls.push_back(kit.text("String5", "Print From :", 42, 583));
        header.controls.push_back(kit.field("VarStartDate", "@s10", 688, 583));
        header.controls.push_back(kit.text("String32", "to ", 1396, 583));
        header.controls.push_back(kit.field("VarEndDate", "@s10", 1573, 583));
        if (m.original) {
            header.controls.push_back(kit.text("String5:2", "Original Currency :", 3115, 583));
            header.controls.push_back(kit.field("GLO:OrigCurrency", "@s3", 4094, 583));
        }
        header.controls.push_back(kit.text("String9", "Date :", 6385, 583));
        header.controls.push_back(kit.field("VarTodayDate", "@s10", 6792, 583));
    }

    Band detail = common::flowBand("", m.byAssetNo ? 344 : 323, font("Tahoma", 7));
    for (const Column& c : m.byAssetNo ? kByAssetNo : kByDate) {
        // For example, PurDate/ in the asset-number table has no place of its own and starts at
        // the column's 2948, while Qty there starts at 2688 instead of the column's 2479.
        if (*c.head1) header.controls.push_back(columnHeading(c.head1Label, c.head1, c.head1X ? c.head1X : c.x, 823));
        if (*c.head2) header.controls.push_back(columnHeading(c.head2Label, c.head2, c.head2X ? c.head2X : c.x, 979));
        for (int row = 0; row < 2; ++row) {
            const char* field = row == 0 ? c.line1 : c.line2;
            if (!*field) continue;
            const char* pic = row == 0 ? c.pic1 : c.pic2;
            // The second line stands 136 below the first, the same figure the line kit is made
            // with.
            const Thou y = row == 0 ? 10 : 146;
            std::string label = field, var = field, picture = pic;
            if (row == 1 && label == "DIS:Price") label = "DIS:Price:2";
            if (m.original) {
                // For the price on the second line this gives the label DisPriceOC:2, the variable
                // DisPriceOC and the picture @n18.2. Names that come back unchanged, such as
                // ASS:Quantity, keep the picture from the column table.
                auto [ocLabel, ocPic] = originalOf(field, pic, row == 1);
                if (ocLabel != field) {
                    label = ocLabel;
                    var = ocLabel.substr(0, ocLabel.find(':'));
                    picture = ocPic;
                }
            }
            // A column with a width gets a right-aligned amount and any other an ordinary field,
            // so in the date table the quantity is placed like a text.
            detail.controls.push_back(c.width ? amountField(label, var, picture, c.x, y, c.width)
                                              : line.field(label, var, picture, c.x, y, 0));
        }
    }
    // The header variable refers to a band inside the layout, so the detail band is added after
    // the last heading has gone in; growing the list earlier could move that band.
    l.bands.push_back(std::move(detail));
    applyStandardTags(l);
    return l;
}

// Follows the same course as the disposal journal, but the form decides the order, the range and
// the joins of the view.
Response runDisposalReport(const DisposalReportMember& m) {
    const Selection sel = Selection::now();
    common::ReportStart start;
    if (!start.open({DIS::Table, ASS::Table, DPT::Table, COM::Table}, common::CompanyRead::AfterProgressOpens)) return Response::Cancelled;

    db::Table& dis = fw::Access(DIS::Table).table();
    db::Table& asset = fw::Access(ASS::Table).table();
    db::Table& type = fw::Access(DPT::Table).table();
    const db::Record &dr = dis.rec(), &ar = asset.rec();

    // The layout reaches these through the names bound below. The OC amounts are filled by the
    // original-currency members only, whose layout is the one that prints them.
    struct Vars {
        std::string startDate, endDate, purDate, disposalDate, startNo, endNo, origCurrency;
        Decimal profitLoss, chargeAllowance, priceOC, costOC, accDepnOC, taxValueOC, accCaOC;
    } v;
    // The bounds serve twice, as heading fields and as the key range of the asset-number form.
    v.startNo = sel.startNo, v.endNo = sel.endNo;
    v.origCurrency = sel.origCurrency;
    Bindings b;
    start.bindHeading(b);
    b.bind("VarStartDate", v.startDate);
    b.bind("VarEndDate", v.endDate);
    b.bind("VarPurDate", v.purDate);
    b.bind("VarDisposalDate", v.disposalDate);
    b.bind("MainStartNo", v.startNo);
    b.bind("MainEndNo", v.endNo);
    b.bind("GLO:OrigCurrency", v.origCurrency);
    b.bind("ProfitLoss", v.profitLoss);
    b.bind("ChargeAllowance", v.chargeAllowance);
    b.bind("DisPriceOC", v.priceOC);
    b.bind("DisCostOC", v.costOC);
    b.bind("DisAccDepnOC", v.accDepnOC);
    b.bind("DisTaxValueOC", v.taxValueOC);
    b.bind("DisAccCaOC", v.accCaOC);
    b.bindRecord(dr);
    b.bindRecord(ar);
    b.bindRecord(type.rec());
    Report report(disposalReportLayout(m), b);

    // The ranges as bound values; an inverted range selects nothing.
    fw::View view(dis);
    // A key range can limit only the field the view is ordered by. The asset-number form therefore
    // ranges on the number and leaves the period to a filter, while the date form ranges on the
    // date and needs no filter.
    if (m.byAssetNo) {
        view.setOrder(fw::ViewOrder::byKey(DIS::AssetNoKey));
        view.setRange(fw::ViewRange({}, fw::RangeValue(v.startNo), fw::RangeValue(v.endNo)));
        // The disposal type's description prints in the asset-number form alone.
        view.addJoin(type, DPT::CodeKey, {DIS::DISPOSAL});
        // Both ends of the period are included, as they are in the date form's range.
        view.setFilter([&dr, &sel] {
            const int32_t d = int32_t(dr.num(DIS::Date));
            return d >= sel.startDate && d <= sel.endDate;
        });
    } else {
        view.setOrder(fw::ViewOrder::byKey(DIS::DateKey));
        view.setRange(fw::ViewRange({}, fw::RangeValue(long(sel.startDate)), fw::RangeValue(long(sel.endDate))));
    }
    // Both forms need the asset for its description, quantity, purchase date and exchange rate.
    view.addJoin(asset, ASS::AssetNoKey, {DIS::AssetNo});
    // The field and its kind follow the key chosen above, text for the asset number and number for
    // the date, so a change of order has to be made here too.
    common::ViewWalk walk(view, m.byAssetNo ? common::ViewWalk::Measure::Text : common::ViewWalk::Measure::Number,
                          m.byAssetNo ? int(DIS::AssetNo) : int(DIS::Date));

    RunSetup setup = start.setup(m.procedure, m.pdfName);
    // The layout has no grand total band, so the setup must not name one.
    setup.grandTotalBand.clear();
    RunHooks hooks;
    // The period texts are still empty when they are bound; they are filled here, when the run has
    // opened and before records print.
    start.readWhenOpened(hooks, [&] {
        v.startDate = start.date(sel.startDate);
        v.endDate = start.date(sel.endDate);
    });
    hooks.takeRecord = [&](Report& r) {
            v.purDate = start.date(int32_t(ar.num(ASS::PurDate)));
        v.disposalDate = start.date(int32_t(dr.num(DIS::Date)));
        // Working copies, so that the two results below are calculated the same way in either
        // currency.
        Decimal price = dr.dec(DIS::Price), cost = dr.dec(DIS::Cost), accDepn = dr.dec(DIS::AccDepn),
                tax = dr.dec(DIS::TaxValue), accCa = dr.dec(DIS::AccCA);
        // All five amounts are divided by the same asset's rate before the results are taken,
        // which keeps each line of the report in a single currency.
        if (m.original) {
            const Decimal rate = ar.dec(ASS::EXRATE);
            price = v.priceOC = common::dividedByRate(price, rate);
            cost = v.costOC = common::dividedByRate(cost, rate);
            accDepn = v.accDepnOC = common::dividedByRate(accDepn, rate);
            tax = v.taxValueOC = common::dividedByRate(tax, rate);
            accCa = v.accCaOC = common::dividedByRate(accCa, rate);
        }
        // Price less book value: 700 against cost 1000 and depreciation 400 gives a profit of 100,
        // and a price of 500 gives a loss shown as -100.
        v.profitLoss = price - (cost - accDepn);
        // The same sum against tax value. With tax value 900 and accumulated allowances 500 the
        // remainder is 400, so a price of 700 gives a charge of 300 and a price of 300 an
        // allowance of -100.
        v.chargeAllowance = price - (tax - accCa);
        // Printing comes last because the detail band shows the values set above for this record.
        r.print("");
    };
    return common::runReport(report, walk, std::move(setup), std::move(hooks));
}

}  // namespace qm::jrn
