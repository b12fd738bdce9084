// The sixteen members of the two programs, the choice of member by the
// print buttons and the selection windows that hold the buttons.
#include "qm/common/currency.h"
#include "qm/common/periods.h"
#include "qm/common/reportfamily.h"
#include "qm/common/selection.h"
#include "qm/fadepn/schedules.h"

namespace qm::fadepn {

using namespace qm::dict::fields;
using dict::Program;

// The selection is one shared object, built on the first call and alive to the end of the program.
// The window's entries write into it through pointers, printPressed reads it, and runSchedule
// copies it at its start, so a later change of the entries does not reach a schedule already
// running.
ScheduleGlobals& globals() {
    static ScheduleGlobals g;
    return g;
}

// Levels run from the outermost to the innermost. The layouts tell branch, type and category apart
// by their index here, and the summary takes the last level as its category line, so a level added
// or moved must be matched in lineOf.
const common::ScheduleOrder& orderOf(Program program) {
    using common::SortTab;
    const common::ScheduleLevel type{"ASS:Type", 4, "TYP:Description", "", "Sub-Total (Type)"};
    const common::ScheduleLevel category{"ASS:Category", 4, "CAT:Description", "", "Sub-Total (Category)"};
    static const common::ScheduleOrder byBranch{SortTab::Branch, "Branch", ASS::BranchTypeCatKey,
                                                {{"ASS:Branch", 6, "BRA:Desc", "", "Total (Branch)"}, type, category}};
    static const common::ScheduleOrder byType{SortTab::Type, "Type", ASS::TypeCatKey, {type, category}};
    return program == Program::Lumbrel ? byBranch : byType;
}

namespace {

// Detailed, original currency and one group give "DetFAScheDepnOCRptGrp"; a summary with neither
// gives "SumFAScheDepnRpt". The program is not part of the name, so each name belongs to two
// members.
std::string procedureName(Kind k, bool original, bool oneGroup) {
    return std::string(k == Kind::Detailed ? "Det" : "Sum") + "FAScheDepn" + (original ? "OC" : "") + "Rpt" +
           (oneGroup ? "Grp" : "");
}

ScheduleMember member(Program p, Kind k, bool original, bool oneGroup, bool asAtSpaced, bool printedSpaced) {
    // The two empty braces are the title and the PDF name, filled in below.
    ScheduleMember m{p, procedureName(k, original, oneGroup), k, original, oneGroup, asAtSpaced, printedSpaced, {}, {}};
    m.title = std::string(k == Kind::Detailed ? "Detailed" : "Summary") + " Fixed Asset Schedule" +
              (p == Program::Lumbrel ? " By Branch" : "");
    // With both flags false, the four variants of a kind share one PDF name, such as
    // "DetFAScheDepnRpt".
    m.pdfName = procedureName(k, false, false);
    return m;
}

// Each program has every combination of kind, currency and group once, so whatever name
// scheduleFor composes has its member. The last two flags change only the spacing before the colon
// in two captions of the heading.
std::vector<ScheduleMember> build() {
    constexpr Program L = Program::Lumbrel, M = Program::Moltrake;
    constexpr Kind D = Kind::Detailed, S = Kind::Summary;
    // program, kind, original currency, one group, "Report As At :", "Date Printed :"
    return {
        member(L, D, false, false, false, true),  member(L, S, false, false, false, false),
        member(L, D, false, true, true, true),    member(L, S, false, true, false, false),
        member(L, D, true, false, true, true),    member(L, D, true, true, true, true),
        member(L, S, true, false, false, false),  member(L, S, true, true, true, false),
        member(M, D, false, false, false, true),  member(M, S, false, false, false, true),
        member(M, D, false, true, false, false),  member(M, S, false, true, true, false),
        member(M, D, true, false, false, true),   member(M, D, true, true, false, false),
        member(M, S, true, false, false, true),   member(M, S, true, true, true, false),
    };
}

}  // namespace

// The list is built once and must not change afterwards: findSchedule hands out pointers to its
// elements and the catalogue's callbacks keep references to them.
const std::vector<ScheduleMember>& schedules() {
    static const std::vector<ScheduleMember> members = build();
    return members;
}

// The program has to be given as well, since the name alone fits two members; an unknown name
// yields nullptr.
const ScheduleMember* findSchedule(Program program, std::string_view procedure) {
    for (const ScheduleMember& m : schedules())
        if (m.program == program && m.procedure == procedure) return &m;
    return nullptr;
}

std::string scheduleFor(Kind button, std::string_view oc, std::string_view assetGrp) {
    // The group flag is the reverse of the test: a choice of all groups leaves off the "Grp"
    // ending.
    return procedureName(button, common::originalCurrencyChosen(oc), !common::allGroupsChosen(assetGrp));
}

common::PrintOutcome printPressed(Program program, Kind button, const std::string& currency) {
    ScheduleGlobals& g = globals();
    // The order's from and to are pointers to members of the globals, so the same check serves the
    // branch range and the type range.
    const common::SortOrder& o = orderOf(program).sort();
    // The range comes first: a refused one returns before the currency is looked at.
    if (!common::acceptRange(common::checkRange(g.*o.from, g.*o.to), {.blankIcon = Icon::Information}))
        return common::PrintOutcome::RangeRefused;
    // An unknown currency, or one without a rate, is refused with a message
    // rather than ending the program; the original-currency schedules use
    // no rate and take the entry as it is.
    return common::printInCurrency(currency, common::originalCurrencyChosen(g.OC), g.GloForexCode, g.GloForexRate,
                                   scheduleFor(button, g.OC, g.AssetGrp));
}

void runSelectionWindow(Program program, const WindowSpec& w) {
    ScheduleGlobals& g = globals();
    const common::SortOrder& o = orderOf(program).sort();
    common::SelectionWindowSpec spec;
    spec.title = w.title;
    spec.help = w.help;
    // moltrake's window is lumbrel's, control for control, at the same places
    // and of the same size.
    spec.layout = common::selectionLayout(Program::Lumbrel);
    spec.sizeGiven = true;
    spec.tables = {ASS::Table, BRA::Table, CAT::Table, COM::Table, COS::Table, FRX::Table, LOC::Table, PER::Table, TYP::Table};
    common::SelectionTab tab = common::codeTab(w.lookup, std::string(o.caption), &(g.*o.from), &(g.*o.to),
                                               std::string(o.fromName), std::string(o.toName), o.width);
    // The type entries say what they take; the branch entries do not.
    tab.entryTips = program == Program::Moltrake;
    spec.tabs.push_back(std::move(tab));
    spec.sheet = false;
    spec.oc = &g.OC;
    spec.assetGrp = &g.AssetGrp;
    spec.origCurrency = &g.OrigCurrency;
    // The closing date and the start of the year must stand in the globals before a schedule
    // starts, because its run takes both from there for the figures.
    spec.opened = [&g] {
        g.GloClosingDate = common::asAtDate();
        g.VarYearStart = common::financialYearStart();
    };
    spec.print = [program](int, bool detailed, const std::string& currency) {
        return printPressed(program, detailed ? Kind::Detailed : Kind::Summary, currency);
    };
    common::runSelectionWindow(spec);
}

// Only the program's own members are added; adding all sixteen would enter each name twice.
void registerSchedules(Program program) {
    common::ReportCatalog& catalog = common::reportCatalog();
    for (const ScheduleMember& m : schedules())
        if (m.program == program) catalog.add(m.procedure, [&m] { return runSchedule(m); });
}

}  // namespace qm::fadepn
