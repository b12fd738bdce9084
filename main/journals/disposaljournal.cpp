// The disposal posting journal of a disposal-date range: per disposal the
// entry that books it (proceeds, cost, accumulated depreciation, profit or
// loss) with its debit and credit totals, and the grand totals; four members
// (all branches or one, home or original currency), one procedure.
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
using common::ruleLine;

namespace {

// After the title come four header positions: the branch caption and code, then the currency
// caption and code. The layout reads each pair only when the matching flag is set, so members
// without that flag hold zeros. The member with both flags has its own places, because both pairs
// share one heading line.
const std::vector<DisposalJournalMember> kMembers{
    {"DisposalPostingJournalRpt", false, false, "Asset Disposal Posting Journal", 0, 0, 0, 0},
    {"DisposalPostingJournalBrRpt", true, false, "Asset Disposal Posting Journal By Branch", 3240, 3698, 0, 0},
    {"DisposalPostingJournalOCRpt", false, true, "Asset Disposal Posting Journal", 0, 0, 3073, 4073},
    {"DisposalPostingJournalBrOCRpt", true, true, "Asset Disposal Posting Journal By Branch", 2656, 3115, 4094, 5063},
};

// The debit column runs from 5271 to 6334 and the credit column from 6427 to 7490. Detail lines,
// totals and grand totals all use these values, so the figures stay under one another; the rule
// lines have their own fixed places and must be moved with them.
constexpr Thou kDebitX = 5271, kCreditX = 6427, kAmountW = 1063;

}  // namespace

const std::vector<DisposalJournalMember>& disposalJournals() { return kMembers; }

// Builds the page header, one group header per asset number, a detail band holding the whole
// entry, and the grand total band. The field names used here must match the names bound in
// runDisposalJournal.
Layout disposalJournalLayout(const DisposalJournalMember& m) {
    const LayoutKit kit{167}, line{150};
    common::PageFrame frame;
    frame.title = std::string(m.title);
    frame.titleY = 260;
    frame.pageX = 7063;
    Layout l = common::pageFrameLayout(std::string(m.procedure), frame);

    Band& header = common::pageHeaderOf(l);
    header.controls.push_back(kit.text("String5", "For Period:", 10, 552));
    header.controls.push_back(kit.field("VarStartDate", "@s10", 604, 552));
    header.controls.push_back(kit.text("String7", "to ", 1292, 552));
    header.controls.push_back(kit.field("VarEndDate", "@s10", 1448, 552));
    if (m.branch) {
        header.controls.push_back(kit.text("String5:2", "Branch :", m.branchX, 552));
        header.controls.push_back(kit.field("Start6", "@s6", m.start6X, 552));
    }
    if (m.original) {
        // With a branch the label String5:2 is already taken by the branch caption, so the
        // currency caption moves on to String5:3.
        header.controls.push_back(kit.text(m.branch ? "String5:3" : "String5:2", "Original Currency :", m.currencyX, 552));
        header.controls.push_back(kit.field("GLO:OrigCurrency", "@s3", m.codeX, 552));
    }
    header.controls.push_back(kit.text("String9", "Date :", 6385, 552));
    header.controls.push_back(kit.field("VarTodayDate", "@s10", 6750, 552, 740, Align::Right));
    for (auto [label, caption, x] : {std::tuple{"String43", "Asset No", 10}, {"String27", "Account No", 1271},
                                     {"String28", "Description", 2677}, {"String38", "Debit", 6073},
                                     {"String41", "Credit", 7167}})
        header.controls.push_back(columnHeading(label, caption, x, 781));

    // The break works on neighbouring records, so it depends on the view being ordered by asset
    // number in runDisposalJournal.
    l.breaks = {{"DIS:AssetNo", "DIS:AssetNo"}};
    Band gh;
    gh.kind = BandKind::GroupHeader;
    gh.group = "DIS:AssetNo";
    gh.height = 292;
    gh.font = boldFont("Tahoma", 7);
    gh.controls = {line.field("DIS:AssetNo", "@s16", 10, 10),
                   line.field("ASS:Description:2", "ASS:Description", "@s24", 1271, 10, 0),
                   line.field("VarDisposalDate", "@s10", 3177, 10), line.field("DIS:Reference", "@s20", 4073, 10)};
    // The branch comes from the joined asset record, not from the disposal.
    if (m.branch) gh.controls.push_back(line.field("ASS:Branch", "@s6", 5677, 10));
    l.bands.push_back(std::move(gh));

    const std::string pic = m.original ? "@n18.2" : "@N18.2";
    // Home members print the stored disposal amounts directly. Original-currency members print the
    // variables that takeRecord fills with the converted amounts. Each name serves as both label
    // and field.
    const char* price = m.original ? "DisPriceOC" : "DIS:Price";
    const char* cost = m.original ? "DisCostOC" : "DIS:Cost";
    const char* accDep = m.original ? "DisAccDepOC" : "DIS:AccDepn";
    Band detail = common::flowBand("", 1260, font("Tahoma", 7));
    Control totalDebit = amountField("TotalDebit", "TotalDebit", "@N18.2", kDebitX, 885, kAmountW);
    Control totalCredit = amountField("TotalCredit", "TotalCredit", "@N18.2", kCreditX, 885, kAmountW);
    // The four lines of the entry: proceeds and accumulated depreciation on the debit side, cost
    // on the credit side, and the result on either side of the last line. Debit and Credit can
    // share that line because at most one of them is above zero.
    detail.controls = {
        line.field("ASS:AcctRcpt", "@s16", 1271, 10),
        line.text("String11", "Bank - Proceeds on Disposal", 2677, 10),
        amountField(price, price, pic, kDebitX, 10, kAmountW),
        line.field("ASS:AcctCost", "@s16", 1271, 188),
        line.field("CHA:Description", "@s20", 2677, 188),
        amountField(cost, cost, pic, kCreditX, 188, kAmountW),
        line.field("ASS:AcctAdep", "@s16", 1271, 365),
        line.field("VarDescription", "@s38", 2677, 365),
        amountField(accDep, accDep, pic, kDebitX, 365, kAmountW),
        line.field("ASS:AcctPnl", "@s16", 1271, 542),
        line.text("String12", "Profit / (Loss) On Disposal", 2677, 542),
        amountField("Debit", "Debit", "@N18.2B", kDebitX, 542, kAmountW),
        amountField("Credit", "Credit", "@N18.2B", kCreditX, 542, kAmountW),
        ruleLine("Line1", 5198, 802, 2302),
        totalDebit,
        totalCredit,
        ruleLine("Line2", 5188, 1146, 2302),
    };
    l.bands.push_back(std::move(detail));

    Band grand = common::flowBand("?GRANDTOTAL", 448, boldFont("Tahoma", 7));
    Control gd = amountField("TotalDebit:2", "TotalDebit", "@N18.2", kDebitX, 52, kAmountW);
    Control gc = amountField("TotalCredit:2", "TotalCredit", "@N18.2", kCreditX, 52, kAmountW);
    // A sum with no group named runs over the whole report, adding up the per-disposal TotalDebit
    // and TotalCredit that takeRecord sets.
    gd.total = gc.total = totalOf(TotalKind::Sum);
    grand.controls = {gd, gc, ruleLine("Line3", 5188, 292, 2302)};
    l.bands.push_back(std::move(grand));

    applyStandardTags(l);
    return l;
}

// Takes the selection, opens the tables, binds the variables the layout names, then walks the
// disposals, with takeRecord working out one entry per record.
Response runDisposalJournal(const DisposalJournalMember& m) {
    // One local copy supplies both the filter and the heading, so the printed period and the
    // selected records agree. The filter holds a reference to it, so it must live until the run
    // ends.
    const Selection sel = Selection::now();
    common::ReportStart start;
    if (!start.open({DIS::Table, ASS::Table, CHA::Table, COM::Table}, common::CompanyRead::AfterProgressOpens)) return Response::Cancelled;

    db::Table& dis = fw::Access(DIS::Table).table();
    db::Table& asset = fw::Access(ASS::Table).table();
    fw::FileManager& chart = fw::Access(CHA::Table);
    // These refer to the tables' record buffers, so the filter and takeRecord see whichever record
    // the walk stands on.
    const db::Record &dr = dis.rec(), &ar = asset.rec();

    // The branch and currency are set before the run, the period texts when it opens, and the rest
    // anew for each disposal before it prints.
    struct Vars {
        std::string startDate, endDate, disposalDate, description, start6, origCurrency;
        Decimal priceOC, costOC, accDepOC, debit, credit, totalDebit, totalCredit;
    } v;
    v.start6 = sel.start6;
    v.origCurrency = sel.origCurrency;
    Bindings b;
    start.bindHeading(b);
    b.bind("VarStartDate", v.startDate);
    b.bind("VarEndDate", v.endDate);
    b.bind("VarDisposalDate", v.disposalDate);
    b.bind("VarDescription", v.description);
    b.bind("Start6", v.start6);
    b.bind("GLO:OrigCurrency", v.origCurrency);
    b.bind("DisPriceOC", v.priceOC);
    b.bind("DisCostOC", v.costOC);
    b.bind("DisAccDepOC", v.accDepOC);
    b.bind("Debit", v.debit);
    b.bind("Credit", v.credit);
    b.bind("TotalDebit", v.totalDebit);
    b.bind("TotalCredit", v.totalCredit);
    b.bindRecord(dr);
    b.bindRecord(ar);
    b.bindRecord(chart.rec());
    Report report(disposalJournalLayout(m), b);

    fw::View view(dis);
    view.setOrder(fw::ViewOrder::byKey(DIS::AssetNoKey));
    // The filter's branch test, the account numbers and the exchange rate all need the asset of
    // the current disposal.
    view.addJoin(asset, ASS::AssetNoKey, {DIS::AssetNo});
    const bool branch = m.branch;
    // Both dates are included, so equal start and end dates select that single day, and a start
    // after the end selects nothing. The branch is tested only for the branch members.
    view.setFilter([&dr, &ar, &sel, branch] {
        const int32_t d = int32_t(dr.num(DIS::Date));
        return d >= sel.startDate && d <= sel.endDate && (!branch || sel.branchIs(ar.text(ASS::Branch)));
    });
    common::ViewWalk walk(view, common::ViewWalk::Measure::Text, DIS::AssetNo);

    // All four members pass the same second name, whichever procedure runs.
    RunSetup setup = start.setup(m.procedure, "DisposalPostingJournalRpt");
    RunHooks hooks;
    start.readWhenOpened(hooks, [&] {
        v.startDate = start.date(sel.startDate);
        v.endDate = start.date(sel.endDate);
    });
    hooks.takeRecord = [&](Report& r) {
            v.disposalDate = start.date(int32_t(dr.num(DIS::Date)));
        // The chart record of the asset's cost account.
        chart[CHA::AcctCode] = std::string(ar.text(ASS::AcctCost));
        // When the account is not found the buffer is cleared; otherwise the description of an
        // earlier disposal's account could print against this one.
        if (!chart.TryFetch(CHA::KeyAcctCode)) chart.rec().clear();
        Decimal p = dr.dec(DIS::Price), c = dr.dec(DIS::Cost), a = dr.dec(DIS::AccDepn);
        // The converted amounts replace the local ones as well as filling the printed variables,
        // so the result and the totals below are in the currency of the lines above them.
        if (m.original) {
            const Decimal rate = ar.dec(ASS::EXRATE);
            p = v.priceOC = common::dividedByRate(p, rate);
            c = v.costOC = common::dividedByRate(c, rate);
            a = v.accDepOC = common::dividedByRate(a, rate);
        }
        // Proceeds less book value. Price 700, cost 1000 and depreciation 400 give a book value of
        // 600 and a gain of 100; a price of 500 gives -100.
        const Decimal gain = p - (c - a);
        const Decimal zero;
        // A loss is turned into a positive debit and a profit becomes a credit; a sale at exactly
        // book value leaves both at zero.
        v.debit = gain < zero ? zero - gain : zero;
        v.credit = gain > zero ? gain : zero;
        // The two sides agree by construction. In the example with price 700 they are 700 + 400 +
        // 0 and 1000 + 100, both 1100; with price 500 they are 500 + 400 + 100 and 1000 + 0, both
        // 1000.
        v.totalDebit = p + a + v.debit;
        v.totalCredit = c + v.credit;
        // The text of the accumulated depreciation line is made from the name of the cost account
        // fetched above, not from a lookup of the depreciation account itself.
        v.description = accumulatedText(chart.rec().text(CHA::Description));
        r.print("");
    };
    return common::runReport(report, walk, std::move(setup), std::move(hooks));
}

}  // namespace qm::jrn
