// The posting journals of a month-end date: the detailed and the summary
// layout, each in four members (all branches or one, home or original
// currency), printed by one procedure.
#include <iterator>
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

// clang-format off
const std::vector<JournalMember> kMembers{
    {"DetJournalRpt", true, false, false, "DetJournalRpt",
     "DEP:Amount:2", "DEP:Amount", "DEP:Amount:3", "DEP:Amount:4", {}, 0, 0, {}, 0, 0},
    {"DetJournalRptBr", true, true, false, "DetJournalRpt",
     "DEP:Amount:2", "DEP:Amount", "DEP:Amount:3", "DEP:Amount:4", "String5:2", 3271, 3740, {}, 0, 0},
    {"DetJournalOCRpt", true, false, true, "DetJournalRpt",
     "DepAmtOC:3", "DepAmtOC", "DepAmtOC:2", "DepAmtOC:4", {}, 0, 0, "String5:2", 3094, 4073},
    {"DetJournalRptOCBr", true, true, true, "DetJournalRpt",
     "DepAmtOC:2", "DepAmtOC", "DepAmtOC:3", "DepAmtOC:4", "String5:2", 2438, 2906, "String5:3", 4208, 5208},
    {"SumJournalRpt", false, false, false, "SumJournalRpt",
     "DEP:Amount:5", "DEP:Amount:2", "DEP:Amount:3", "DEP:Amount:4", {}, 0, 0, {}, 0, 0},
    {"SumJournalRptBr", false, true, false, "SumJournalRpt",
     "DEP:Amount:5", "DEP:Amount:2", "DEP:Amount:3", "DEP:Amount:4", "String5:2", 3271, 3740, {}, 0, 0},
    {"SumJournalOCRpt", false, false, true, "SumJournalRpt",
     "DepAmtOC", "DepAmtOC:3", "DepAmtOC:4", "DepAmtOC:2", {}, 0, 0, "String5:2", 3094, 4073},
    {"SumJournalRptOCBr", false, true, true, "SumJournalRpt",
     "DepAmtOC", "DepAmtOC:2", "DepAmtOC:3", "DepAmtOC:4", "String5:3", 2438, 2906, "String5:2", 4208, 5208},
};
// clang-format on

constexpr const char* kAccount = "DEP:AcctCode";
constexpr const char* kAdep = "DEP:AcctAdep";

}  // namespace

// The table is a namespace-scope vector that is never changed, so a reference to one of its
// members stays valid for the rest of the run. It is filled during static initialisation, so
// another source file should not call this from its own static initialisers.
const std::vector<JournalMember>& postingJournals() { return kMembers; }

// Bands are appended in nesting order: account header (detailed only), detail, credit footer,
// account footer, grand total. The flags of the member choose between the two designs, while its
// labels and x values fill in the differences within each design.
Layout postingJournalLayout(const JournalMember& m) {
    const LayoutKit kit{167}, line{150};
    const std::string pic = m.original ? "@n-19.2" : "@N18.2";
    // Every amount control below prints this one variable. Only the element label and the attached
    // total differ, so a line, a group sum and a grand total cannot draw on different figures.
    const std::string amountVar = m.original ? "DepAmtOC" : "DEP:Amount";

    common::PageFrame frame;
    frame.title = m.detailed ? "Detailed Posting Journal" : "Summary Posting Journal";
    frame.titleY = m.detailed ? 281 : 260;
    frame.pageX = m.detailed ? 7063 : 7073;
    Layout l = common::pageFrameLayout(std::string(m.procedure), frame);

    // The detailed journal declares its branch before everything else, and
    // "For Month Ended:" after the column headings (its controls' order is
    // the order of their elements in the XML output).
    Band& header = common::pageHeaderOf(l);
    // An empty label means the member has no such addition, and its x values of 0 are then never
    // used. For DetJournalRptOCBr both this block and the next one run, giving the branch at 2438
    // and 2906 and the currency at 4208 and 5208 on the same line.
    if (!m.branchLabel.empty()) {
        const Control branch[] = {kit.text(std::string(m.branchLabel), "Branch :", m.branchX, 552),
                                  kit.field("Start6", "@s6", m.start6X, 552)};
        header.controls.insert(m.detailed ? header.controls.begin() : header.controls.end(), std::begin(branch),
                               std::end(branch));
    }
    if (!m.currencyLabel.empty()) {
        header.controls.push_back(kit.text(std::string(m.currencyLabel), "Original Currency :", m.currencyX, 552));
        header.controls.push_back(kit.field("GLO:OrigCurrency", "@s3", m.codeX, 552));
    }
    const Control monthEnded = kit.text("String5", "For Month Ended:", 10, 552);
    if (!m.detailed) header.controls.push_back(monthEnded);
    header.controls.push_back(kit.field("VarMonthEndDate", "@s10", 958, 552));
    header.controls.push_back(kit.text("String9", "Date :", 6385, 552));
    header.controls.push_back(kit.field("VarTodayDate", "@s10", 6750, 552, 740, Align::Right));
    // The headings are listed in element order, not from left to right: Description at 2135 comes
    // before Account Code at 10. Sorting them by x would leave the page as it is but change the
    // order in the XML output.
    if (m.detailed) {
        for (auto [label, caption, x] : {std::tuple{"String28", "Description", 2135}, {"String38", "Debit", 5958},
                                         {"String41", "Credit", 7125}, {"String31", "Branch", 4688},
                                         {"String39", "Type", 3677}, {"String40", "Cat", 3990},
                                         {"String39:3", "CCtr", 4302}, {"String43", "Asset No", 1083},
                                         {"String27", "Account Code", 10}})
            header.controls.push_back(columnHeading(label, caption, x, 781));
        header.controls.push_back(monthEnded);
    } else {
        for (auto [label, caption, x] : {std::tuple{"String27", "Account Code", 31},
                                         {"String28", "Description", 1156}, {"String38", "Debit", 5958},
                                         {"String41", "Credit", 7198}})
            header.controls.push_back(columnHeading(label, caption, x, 781));
    }

    // The outer group comes first: the accumulated-depreciation break is nested inside the
    // depreciation account.
    l.breaks = {{kAccount, kAccount}, {kAdep, kAdep}};
    const Thou amountW = m.detailed ? 1177 : 1167;
    // Position and width change together. The debit column ends at 5042 + 1177 = 6219 or 5052 +
    // 1167 = 6219 in both designs, and the credit column at 7490 (detailed) or 7500 (summary),
    // within the 7500 of the full-width rules.
    const Thou debitX = m.detailed ? 5042 : 5052, creditX = m.detailed ? 6313 : 6333;

    if (m.detailed) {
        Band gh;
        gh.kind = BandKind::GroupHeader;
        gh.group = kAccount;
        gh.height = 198;
        gh.font = boldFont("Tahoma", 7);
        gh.controls = {line.field(kAccount, "@s16", 21, 10), line.field("CHA:Description", "@s20", 1229, 10),
                       line.field("CHA:Type", "@s1", 2948, 10)};
        l.bands.push_back(std::move(gh));
    }

    // The summary keeps this band with no height and no controls, because the run prints it once
    // per record and the sums and group breaks depend on those prints.
    Band detail = common::flowBand("", m.detailed ? 167 : 0, font("Tahoma", 7));
    if (m.detailed)
        detail.controls = {line.field("DEP:AssetNo", "@s16", 1083, 10),
                           line.field("ASS:Description", "@s24", 2135, 10),
                           line.field("ASS:Type", "@s4", 3677, 10),
                           line.field("ASS:Category", "@s4", 3990, 10),
                           line.field("ASS:CostCtr", "@s5", 4302, 10),
                           line.field("DEP:Branch", "@s6", 4688, 10),
                           amountField(std::string(m.debit), amountVar, pic, debitX, 10, amountW)};
    l.bands.push_back(std::move(detail));

    // The credit line of an accumulated-depreciation account.
    Band credit;
    credit.kind = BandKind::GroupFooter;
    credit.group = kAdep;
    credit.height = m.detailed ? 250 : 167;
    credit.font = font("Tahoma", 7);
    Control creditSum = amountField(std::string(m.credit), amountVar, pic, creditX, 10, amountW);
    // The sum belongs to the inner group. Amounts 100 and 50 under one accumulated account and 25
    // under the next, all in one depreciation account, give credit lines of 150 and 25, and in the
    // summary a debit line of 175.
    creditSum.total = totalOf(TotalKind::Sum, kAdep);
    if (m.detailed)
        credit.controls = {line.field(kAdep, "@s16", 21, 10), line.field("VarAssetDesc", "@s50", 1083, 10),
                           creditSum, ruleLine("Line1", 0, 200, 7500)};
    else
        credit.controls = {line.field(kAdep, "@s16", 31, 10), line.field("VarDescription", "@s45", 1156, 10),
                           creditSum};
    l.bands.push_back(std::move(credit));

    // After each depreciation account: a gap (detailed) or its debit line (summary).
    Band account;
    account.kind = BandKind::GroupFooter;
    account.group = kAccount;
    account.height = m.detailed ? 100 : 333;
    account.font = font("Tahoma", 7);
    if (!m.detailed) {
        // The first name is the element's own label and the second the variable it prints.
        Control code = line.field("DEP:AcctCode:2", kAccount, "@s16", 31, 10, 0);
        Control desc = line.field("CHA:Description:2", "CHA:Description", "@s20", 1156, 10, 0);
        Control type = line.field("CHA:Type", "@s1", 3688, 10);
        for (Control* c : {&code, &desc, &type}) c->font = boldFont("Tahoma", 7);
        Control debitSum = amountField(std::string(m.debit), amountVar, pic, debitX, 10, amountW);
        debitSum.total = totalOf(TotalKind::Sum, kAccount);
        account.controls = {code, desc, type, debitSum, ruleLine("Line1", 0, 219, 7500)};
    }
    l.bands.push_back(std::move(account));

    Band grand = common::flowBand("?GRANDTOTAL", 438, boldFont("Tahoma", 7));
    Control gd = amountField(std::string(m.grandDebit), amountVar, pic, debitX, 104, amountW);
    Control gc = amountField(std::string(m.grandCredit), amountVar, pic, creditX, 104, amountW);
    // Neither total names a group, so both run over the whole report. They add the same variable
    // over the same records and therefore come out equal.
    gd.total = gc.total = totalOf(TotalKind::Sum);
    grand.controls = {gd, gc, m.detailed ? ruleLine("Line2", 4990, 323, 2500) : ruleLine("Line2", 5083, 323, 2333)};
    l.bands.push_back(std::move(grand));

    applyStandardTags(l);
    return l;
}

// The locals here are shared by reference with the bindings, the filter and the hooks, so they
// have to outlive the run. They do, because runReport is called before this function returns.
Response runPostingJournal(const JournalMember& m) {
    const Selection sel = Selection::now();
    common::ReportStart start;
    if (!start.open({DEP::Table, ASS::Table, CHA::Table, COM::Table}, common::CompanyRead::AfterProgressOpens)) return Response::Cancelled;

    db::Table& depn = fw::Access(DEP::Table).table();
    db::Table& asset = fw::Access(ASS::Table).table();
    db::Table& chart = fw::Access(CHA::Table).table();
    const db::Record &dr = depn.rec(), &ar = asset.rec(), &cr = chart.rec();

    // Values that are bound before they are known: the month-end text is set once the report has
    // opened, the description and the converted amount for each record. depAmtOC stays zero in the
    // home-currency members, whose layouts do not print it.
    struct Vars {
        std::string monthEndDate, description, start6, origCurrency;
        Decimal depAmtOC;
    } v{{}, {}, sel.start6, sel.origCurrency, {}};
    Bindings b;
    start.bindHeading(b);
    b.bind("VarMonthEndDate", v.monthEndDate);
    // The detailed layout prints this text as VarAssetDesc and the summary as VarDescription, so
    // one assignment per record serves both. The prefix takes 19 of the 50 characters kept,
    // leaving 31 for the chart description; the summary's @s45 shows 26 of them.
    b.bind("VarAssetDesc", v.description);
    b.bind("VarDescription", v.description);
    b.bind("Start6", v.start6);
    b.bind("GLO:OrigCurrency", v.origCurrency);
    b.bind("DepAmtOC", v.depAmtOC);
    b.bindRecord(dr);
    b.bindRecord(ar);
    b.bindRecord(cr);
    Report report(postingJournalLayout(m), b);

    fw::View view(depn);
    // Group footers print when the account changes, so the records of an account must arrive
    // together. An order not led by the account code would split its totals over several lines.
    view.setOrder(fw::ViewOrder::byKey(DEP::AcctCodeKey, {int(DEP::AssetNo)}));
    // The chart record is that of the depreciation account, and the text of the credit line is
    // built from it as well.
    view.addJoin(chart, CHA::KeyAcctCode, {DEP::AcctCode});
    view.setQuickScan(true);
    // The summary in home currency shows nothing of the asset.
    const bool needsAsset = m.detailed || m.original;
    // The original-currency summary prints no asset field but needs the join for ASS:EXRATE.
    if (needsAsset) view.addJoin(asset, ASS::AssetNoKey, {DEP::AssetNo});
    const bool branch = m.branch;
    // The date must equal the month-end date exactly; a record dated earlier in that month is left
    // out. Branch codes are compared without trailing blanks, and an empty Start6 in a by-branch
    // member selects only records with a blank branch, not all of them.
    view.setFilter([&dr, &sel, branch] {
        return dr.num(DEP::Date) == sel.monthEnd && (!branch || sel.branchIs(dr.text(DEP::Branch)));
    });
    common::ViewWalk walk(view, common::ViewWalk::Measure::Text, DEP::AcctCode);
    // The tables listed here match the joins made above, so a change to one needs the same change
    // to the other.
    if (needsAsset) walk.readTogether({&depn, &asset, &chart});
    else walk.readTogether({&depn, &chart});

    RunSetup setup = start.setup(m.procedure, m.pdfName);
    RunHooks hooks;
    start.readWhenOpened(hooks, [&] { v.monthEndDate = start.date(sel.monthEnd); });
    // The description and the converted amount must be set before the print, which would otherwise
    // use those of the preceding record. Conversion is per record, so totals add rounded amounts:
    // three records of 100.00 at rate 3 give 33.33 each and a total of 99.99, not 100.00.
    hooks.takeRecord = [&](Report& r) {
            v.description = accumulatedText(cr.text(CHA::Description));
        if (m.original) v.depAmtOC = common::dividedByRate(dr.dec(DEP::Amount), ar.dec(ASS::EXRATE));
        r.print("");
    };
    return common::runReport(report, walk, std::move(setup), std::move(hooks));
}

}  // namespace qm::jrn
