// The period report launch windows: a month-end date or a date and asset
// range kept in the program-wide selection, and buttons that call the
// reports of the later subsystems through the procedure registry.
#include "qm/dep/launchwindows.h"

#include <optional>
#include <string>

#include "qm/dep/globals.h"
#include "qm/dep/monthenddates.h"
#include "qm/dialogs/calendar.h"
#include "qm/frame/globals.h"
#include "qm/frame/procedures.h"
#include "qm/fw/threadtables.h"
#include "qm/wnd/common.h"
#include "qm/frame/areas.h"
#include "qm/wnd/autosize.h"
#include "qm/wnd/browse.h"
#include "qm/wnd/support.h"
#include "qm/dict/fields.h"

namespace qm::dep {

using namespace qm::dict::fields;

using namespace qm::ui;
using frame::literal;

namespace {

// These names tie the designs to the date entries of the kinds and to the event handlers. Lookup,
// calendar and print buttons are named by literals instead, so renaming one means changing the
// design together with TakeAccepted, showButtons or reportChoices, wherever it appears.
constexpr const char* kMonthEnd = "?MAINMONTHENDDATE";
constexpr const char* kStartDate = "?STARTDATE";
constexpr const char* kEndDate = "?ENDDATE";
constexpr const char* kStartNo = "?MAINSTARTNO";
constexpr const char* kEndNo = "?MAINENDNO";
constexpr const char* kOC = "?GLO:OC";
constexpr const char* kExit = "?CANCELBUTTON";

constexpr const char* kMonthEndTip = frame::kDateTip;
constexpr const char* kAssetTip =
    "Enter up to a maximum of 16 alpha-numeric\ncharacters or click the right button to open\na list for selection";

// These captions also choose the button's picture: launchPrintButton compares its text with them.
const char* const kDetailed = "&Detailed Rpt";
const char* const kSummary = "&Summary Rpt";

}  // namespace

// Bound to the program-wide GLO_OC, which holds "Y" when ticked and "N" when not. LaunchWindow
// reads the same variable to choose between the two versions of a report.
Control launchOcBox(Rect at) {
    return check(kOC, " Print in Original Currency", at, Var(depGlobals().GLO_OC), "Y", "N")
        .withTip("Original Currency Flag")
        .withMsg("Original Currency Flag");
}

Control launchPrintButton(std::string id, const char* text, Rect at) {
    // As a string_view the caption is compared by its characters; comparing the bare pointers
    // would depend on where the text is stored.
    const std::string_view t = text;
    // "&Detailed Rpt" gets XPrinter8.ico and "&Summary Rpt" XPrinter5.ico; other captions, such as
    // "&Print Report", fall to XPrinter7.ico.
    const char* icon = t == kDetailed ? "XPrinter8.ico" : t == kSummary ? "XPrinter5.ico" : "XPrinter7.ico";
    return button(std::move(id), text, at).withImage(icon);
}

Control launchExitButton(Rect at) {
    return button(kExit, "E&xit", at).withTip("Cancel & Exit").withImage("XCrossXp.ico");
}

Control launchIconButton(std::string id, const char* icon, Rect at) {
    return button(std::move(id), "", at).withImage(icon);
}

// The entry is tied to `date` itself, so the variable must live as long as the control does. The
// designs below pass members of the program-wide selection.
Control launchDateEntry(const char* id, int32_t& date, std::string picture, Rect at, std::string tip) {
    return entry(id, std::move(picture), at, Var::date(date)).withTip(std::move(tip));
}

namespace {

// This and the next four forward to the builders above without adding anything. A change to how
// such a control looks belongs in the builder, where it reaches the callers of both names.
Control ocBox(Rect at) { return launchOcBox(at); }
Control printButton(std::string id, const char* text, Rect at) { return launchPrintButton(std::move(id), text, at); }
Control exitButton(Rect at) { return launchExitButton(at); }
Control iconButton(std::string id, const char* icon, Rect at) { return launchIconButton(std::move(id), icon, at); }
Control dateEntry(const char* id, int32_t& date, std::string picture, Rect at, std::string tip) {
    return launchDateEntry(id, date, std::move(picture), at, std::move(tip));
}

// ---------------------------------------------------------------- the windows' designs

WindowDef postJournalDef() {
    DepGlobals& g = depGlobals();
    // The ids of the two print buttons must match the PrnPostJournal rows of reportChoices; a
    // button without a row there calls no report.
    return WindowDef{
        .title = std::string(kPostJournalTitle),
        .help = "~PostingJournal",
        .icon = "WPrintera32.ico",
        .wallpaper = frame::kWheat,
        .at = {0, 0, 200, 110},
        .mdi = true,
        .controls = {
            group("?GROUP:DATE", " Select Month End Date ", {8, 6, 184, 32}),
            prompt("?MAINMONTHENDDATE:PROMPT", "Date :", {16, 20, 30, 10}),
            dateEntry(kMonthEnd, g.MainMonthEndDate, "@d02", {50, 18, 60, 12}, kMonthEndTip),
            iconButton("?CALLLOOKUP", "JOpenFolder32.ico", {112, 18, 14, 12}).lookingUp(kMonthEnd),
            ocBox({16, 46, 120, 10}),
            printButton("?BUTTON3", kDetailed, {8, 86, 56, 16}),
            printButton("?BUTTON3:2", kSummary, {70, 86, 56, 16}),
            exitButton({136, 86, 56, 16}),
        }};
}

// Six tabs with a detailed and a summary button each, all sharing the one month-end date and the
// currency box outside the sheet.
WindowDef mthEndDepnDef() {
    DepGlobals& g = depGlobals();
    WindowDef d{.title = std::string(kMthEndDepnTitle),
                .help = "~DepreciationReport",
                .icon = "WPrintera32.ico",
                .wallpaper = frame::kWheat,
                .at = {0, 0, 260, 170},
                .mdi = true};
    auto& c = d.controls;
    c.push_back(group("?GROUP:DATE", " Select Month End Date ", {8, 6, 244, 32}));
    c.push_back(prompt("?MAINMONTHENDDATE:PROMPT", "Date :", {16, 20, 30, 10}));
    c.push_back(dateEntry(kMonthEnd, g.MainMonthEndDate, "@d02", {50, 18, 60, 12},
                          "Enter date in mm/dd/yyyy format\nor click the right button for pop-up\nlist"));
    c.push_back(iconButton("?CALLLOOKUP", "JOpenFolder32.ico", {112, 18, 14, 12}).lookingUp(kMonthEnd));
    c.push_back(ocBox({16, 44, 120, 10}));
    c.push_back(sheet("?SHEET1", {8, 58, 244, 84}));
    const char* tabs[] = {"Asset No", "Account Code", "Type", "Category", "Cost Center", "Branch"};
    for (int t = 0; t < 6; ++t) {
        const std::string tabId = "?TAB" + std::to_string(t + 1);
        c.push_back(tab(tabId, tabs[t], "?SHEET1"));
        // Numbers the buttons in pairs: tab 1 has n = 1, giving ?BUTTON3 and ?BUTTON3:2, and tab 6
        // has n = 11, giving ?BUTTON3:11 and ?BUTTON3:12. The first has no suffix, hence the test
        // on n below. reportChoices lists the same ids, so reordering the tabs changes which
        // reports their buttons call.
        const int n = 2 * t + 1;
        c.push_back(printButton(n == 1 ? "?BUTTON3" : "?BUTTON3:" + std::to_string(n), kDetailed, {40, 90, 70, 16})
                        .in(tabId));
        c.push_back(printButton("?BUTTON3:" + std::to_string(n + 1), kSummary, {130, 90, 70, 16}).in(tabId));
    }
    c.push_back(exitButton({196, 148, 56, 16}));
    return d;
}

// The date range and the currency box stand outside the sheet and serve both tabs, while the asset
// range belongs to the first tab alone.
WindowDef assetDisposalDef() {
    DepGlobals& g = depGlobals();
    WindowDef d{.title = std::string(kAssetDisposalTitle),
                .help = "~PrintAssetPurchased",
                .icon = "WPrintera32.ico",
                .wallpaper = "Gradient8.jpg",
                .at = {0, 0, 250, 190},
                .mdi = true};
    auto& c = d.controls;
    c.push_back(group("?GROUP:DATES", " Select Duration ", {8, 6, 234, 46}));
    c.push_back(prompt("?STARTDATE:PROMPT", "From :", {16, 20, 30, 10}));
    c.push_back(dateEntry(kStartDate, g.StartDate, "@d06", {50, 18, 60, 12}, kMonthEndTip));
    c.push_back(iconButton("?CALENDAR", "CalenderXpFinal.ico", {112, 18, 14, 12}).lookingUp(kStartDate));
    c.push_back(prompt("?ENDDATE:PROMPT", "To :", {16, 36, 30, 10}));
    c.push_back(dateEntry(kEndDate, g.EndDate, "@d06", {50, 34, 60, 12}, kMonthEndTip));
    c.push_back(iconButton("?CALENDAR:2", "CalenderXpFinal.ico", {112, 34, 14, 12}).lookingUp(kEndDate));
    c.push_back(sheet("?SHEET1", {8, 56, 234, 96}));
    c.push_back(tab("?TAB1", "Asset No", "?SHEET1"));
    c.push_back(group("?GROUP:ASSETS", " Select Asset No ", {16, 74, 218, 46}).in("?TAB1"));
    c.push_back(prompt("?MAINSTARTNO:PROMPT", "From :", {24, 88, 30, 10}).in("?TAB1"));
    c.push_back(entry(kStartNo, "@s16", {58, 86, 80, 12}, Var(g.MainStartNo)).withTip(kAssetTip).in("?TAB1"));
    // The month-end windows use this id for their date lookup; TakeAccepted tells the two apart by
    // the kind's flags.
    c.push_back(iconButton("?CALLLOOKUP", "JOpenFolder32.ico", {140, 86, 14, 12}).in("?TAB1").lookingUp(kStartNo));
    c.push_back(prompt("?MAINENDNO:PROMPT", "To :", {24, 104, 30, 10}).in("?TAB1"));
    c.push_back(entry(kEndNo, "@s16", {58, 102, 80, 12}, Var(g.MainEndNo)).withTip(kAssetTip).in("?TAB1"));
    c.push_back(iconButton("?CALLLOOKUP:2", "JOpenFolder32.ico", {140, 102, 14, 12}).in("?TAB1").lookingUp(kEndNo));
    // Print buttons start at ?BUTTON3:2 in this window, and reportChoices lists them that way.
    c.push_back(printButton("?BUTTON3:2", "&Print Report", {80, 128, 80, 16}).in("?TAB1"));
    c.push_back(tab("?TAB2", "Disposal Date", "?SHEET1"));
    c.push_back(literal("?NOSELECTION", " No Selection ", {80, 90, 80, 10}).in("?TAB2"));
    c.push_back(printButton("?BUTTON3:3", "&Print Report", {80, 128, 80, 16}).in("?TAB2"));
    c.push_back(ocBox({16, 156, 120, 10}));
    c.push_back(exitButton({186, 170, 56, 16}));
    return d;
}

// The same duration entries as the asset disposal window, but with one print button and no choice
// of assets.
WindowDef disposalJournalDef() {
    DepGlobals& g = depGlobals();
    return WindowDef{
        .title = std::string(kDisposalJournalTitle),
        .help = "~AssetDisposalPostingJournal",
        .icon = "WPrintera32.ico",
        .wallpaper = frame::kWheat,
        .at = {0, 0, 200, 120},
        .mdi = true,
        .controls = {
            group("?GROUP:DATES", " Select Duration ", {8, 6, 184, 46}),
            prompt("?STARTDATE:PROMPT", "From :", {16, 20, 30, 10}),
            dateEntry(kStartDate, g.StartDate, "@d02", {50, 18, 60, 12}, kMonthEndTip),
            iconButton("?CALENDAR", "CalenderXpFinal.ico", {112, 18, 14, 12}).lookingUp(kStartDate),
            prompt("?ENDDATE:PROMPT", "To :", {16, 36, 30, 10}),
            dateEntry(kEndDate, g.EndDate, "@d02", {50, 34, 60, 12}, kMonthEndTip),
            iconButton("?CALENDAR:2", "CalenderXpFinal.ico", {112, 34, 14, 12}).lookingUp(kEndDate),
            ocBox({16, 60, 120, 10}),
            printButton("?BUTTON3", "&Print", {8, 96, 56, 16}),
            exitButton({136, 96, 56, 16}),
        }};
}

// ---------------------------------------------------------------- the window

const std::vector<std::string> kDisposalTables{ASS::Table, BRA::Table, CAT::Table, COM::Table,
                                               COS::Table, LOC::Table, TYP::Table};

// The design is given as a function and built only when the window is constructed, so its controls
// are tied to the program-wide selection at that point and not during static initialisation. The
// closing flags are positional and all bool: swapping two would still compile.
const LaunchKind kPostJournal{"PrnPostJournal", postJournalDef, {COM::Table, PER::Table}, {kMonthEnd}, true, false,
                              true, false};
const LaunchKind kMthEndDepn{"PrnMthEndDepn", mthEndDepnDef, {COM::Table, PER::Table}, {kMonthEnd}, true, false,
                             true, false};
const LaunchKind kAssetDisposal{"YEAssetDisposal", assetDisposalDef, kDisposalTables, {kStartDate, kEndDate},
                                false, true, false, false};
const LaunchKind kDisposalJournal{"PrnDisposalJournal", disposalJournalDef, kDisposalTables,
                                  {kStartDate, kEndDate}, false, false, true, true};

// Trailing blanks do not matter, so "Y  " counts as yes; "N", an empty value and a small "y" do
// not.
bool isYes(std::string_view v) { return rightTrim(v) == "Y"; }

// A procedure of the program by name; an empty function while it is not
// part of the program.
frame::ProcedureFn registered(std::string_view name) { return frame::procedures().get(name); }
// Asks only whether the name is registered; nothing is called.
bool available(std::string_view name) { return bool(registered(name)); }

// One class serves all the launch windows. The LaunchKind supplies the design, the tables and the
// flags that switch on the month-end, branch and asset handling, and the report choices tell which
// procedure a button calls.
class LaunchWindow : public WindowManager {
public:
    explicit LaunchWindow(const LaunchKind& k)
        : WindowManager(k.procedure, k.def()), k_(k), common_(*this, wnd::WindowKind::Other) {
        cancelControl = kExit;
        common_.dateEntries = k.dateEntries;
        common_.blankDates = false;
        // A kind may bring its own choices; otherwise the built-in list is searched for rows with
        // this window's procedure name. choices_ keeps pointers into that list, so it must stay
        // alive and unchanged while the window exists.
        for (const ReportChoice& c : k.choices ? *k.choices : reportChoices())
            if (c.window == k.procedure) choices_.push_back(&c);
    }

    Level Init() override {
        WindowManager::Init();
        for (const auto& t : k_.tables) {
            // A table is noted in opened_ only once it is open, so after a failure part of the way
            // through the list still names just what CloseFiles has to close.
            if (fw::Relate(t).Open() != Level::Benign) return Level::Fatal;
            opened_.push_back(t);
        }
        Open();
        common_.Apply();
        // The flag is program-wide and could still hold "Y" from an earlier window, so each
        // opening starts again from the home currency.
        depGlobals().GLO_OC = "N";
        // Without an original currency the box stays disabled and the flag keeps the "N" set
        // above, so the home versions are printed.
        if (k_.ocNeedsCurrency) window().setEnabled(kOC, !isBlank(frame::globals().GLO_OrigCurrency));
        // Comes after the flag is set, because the state of the buttons depends on it.
        showButtons();
        window().display();
        return Level::Benign;
    }

    void CloseFiles() override {
        // Closes in the reverse of the opening order. The list is then emptied, so a second call
        // closes nothing twice.
        for (auto it = opened_.rbegin(); it != opened_.rend(); ++it) fw::Relate(*it).Close();
        opened_.clear();
    }

    Level TakeEvent() override {
        Level l = WindowManager::TakeEvent();
        // Ticking the currency box changes which report each button would call, so the buttons are
        // brought up to date after every event, except once the window is finished or the result
        // is fatal.
        if (l != Level::Fatal && !dead) showButtons();
        return l;
    }

    // Each group of controls is handled only if the kind's flag for it is set. What no branch
    // claims, the exit button included, goes to the base class.
    Level TakeAccepted() override {
        const Event& e = event_;
        if (k_.monthEnd && e.on(kMonthEnd)) {
            monthEndEntered();
            return Level::Benign;
        }
        // The asset range's first lookup has this id too. A kind with both flags set would get the
        // month-end list here and never reach the asset list.
        if (k_.monthEnd && e.on("?CALLLOOKUP")) {
            Update();
            int32_t& date = depGlobals().MainMonthEndDate;
            // Leaving the list without a choice keeps the date as it was.
            if (auto chosen = lookUpMonthEnd(date)) date = *chosen;
            window().display();
            return Level::Benign;
        }
        if (k_.branch && e.on(kBranch)) {
            branchEntered();
            return Level::Benign;
        }
        if (k_.branch && e.on(kBranchLookup)) {
            Update();
            std::string& code = depGlobals().Start6;
            if (auto chosen = pickBranch(code)) code = *chosen;
            window().display();
            return Level::Benign;
        }
        // One branch for both ends of the range; the argument tells which one was entered.
        if (k_.assetRange && (e.on(kStartNo) || e.on(kEndNo))) {
            assetEntered(e.on(kStartNo));
            return Level::Benign;
        }
        if (k_.assetRange && (e.on("?CALLLOOKUP") || e.on("?CALLLOOKUP:2"))) {
            Update();
            const bool from = e.on("?CALLLOOKUP");
            std::string& no = from ? depGlobals().MainStartNo : depGlobals().MainEndNo;
            if (auto chosen = pickAsset(from, no)) no = *chosen;
            window().display();
            return Level::Benign;
        }
        if (e.on("?CALENDAR") || e.on("?CALENDAR:2")) {
            Update();
            // Needs no flag: a design without the calendar buttons cannot send these events.
            int32_t& date = e.on("?CALENDAR") ? depGlobals().StartDate : depGlobals().EndDate;
            bool chosen = false;
            const int32_t picked = dialogs::selectDate(date, &chosen);
            // The returned date is used only when the user did choose one, so leaving the calendar
            // does not overwrite the entry.
            if (chosen) date = picked;
            window().display();
            return Level::Benign;
        }
        // Print buttons are found by id among this window's choices, so a new report needs a
        // button in the design and a row in the list but no new branch here.
        for (const ReportChoice* c : choices_)
            if (e.on(c->button)) {
                print(*c);
                return Level::Benign;
            }
        return WindowManager::TakeAccepted();
    }

private:
    // A month-end date without a period opens the month-end date list.
    void monthEndEntered() {
        int32_t& date = depGlobals().MainMonthEndDate;
        // A date of 0, the blank entry, is accepted without a lookup.
        if (date != 0) {
            fw::FileManager& per = fw::Access(PER::Table);
            // The key field is filled in the record buffer first, since TryFetch takes the value
            // to look for from there.
            per[PER::MONTH] = date;
            if (!per.TryFetch(PER::MonthEndKey)) {
                std::optional<int32_t> chosen = lookUpMonthEnd(date);
                if (!chosen) {
                    // The unknown date stays in the entry and the focus goes back to it, so the
                    // user can correct it or open the list again.
                    window().select(kMonthEnd);
                    return;
                }
                date = *chosen;
            }
        }
        window().display();
    }

    // A branch code takes the branch's spelling of it; one without a branch
    // opens the branch list.
    void branchEntered() {
        // A reference to the program-wide code, so the assignment below changes the selection
        // itself. A blank code is left alone and not looked up.
        std::string& code = depGlobals().Start6;
        if (!isBlank(code)) {
            if (!fw::Access(BRA::Table).FetchCode(BRA::CodeKey, code)) {
                std::optional<std::string> chosen = pickBranch(code);
                if (!chosen) {
                    window().select(kBranch);
                    return;
                }
                code = *chosen;
            }
        }
        window().display();
    }

    // The branch list opened at `current`; nothing when the user leaves it
    // without a choice, or while it is not part of the program.
    static std::optional<std::string> pickBranch(const std::string& current) {
        frame::ProcedureFn list = registered("ViewBranch");
        // Callers cannot tell a list that is not registered from one left without a choice: either
        // way an unknown code sends the user back to the entry.
        if (!list) return std::nullopt;
        fw::FileManager& bra = fw::Access(BRA::Table);
        // The buffer carries the code both ways: the current one goes in for the list to open at,
        // and the chosen one is read back from it.
        bra[BRA::Code] = current;
        // Checked before the buffer is read, because without a completed selection its content is
        // not a choice.
        if (wnd::callWith(Request::Select, list) != Response::Completed) return std::nullopt;
        return wnd::fieldText(bra.rec(), BRA::Code);
    }

    // An asset number takes the asset's spelling of it; one without an
    // asset opens the asset list.
    void assetEntered(bool from) {
        // `from` settles three things together: the variable changed here, the list pickAsset
        // opens and the entry that gets the focus back.
        std::string& no = from ? depGlobals().MainStartNo : depGlobals().MainEndNo;
        if (!isBlank(no)) {
            // Only a number that finds no asset leads to the list. As with branches, a blank one
            // passes without a lookup.
            if (!fw::Access(ASS::Table).FetchCode(ASS::AssetNoKey, no)) {
                std::optional<std::string> chosen = pickAsset(from, no);
                if (!chosen) {
                    window().select(from ? kStartNo : kEndNo);
                    return;
                }
                no = *chosen;
            }
        }
        window().display();
    }

    // The asset list of the FROM or TO entry, opened at `current`; nothing
    // when the user leaves it without a choice, or while it is not part of
    // the program.
    static std::optional<std::string> pickAsset(bool from, const std::string& current) {
        // The two ends have separate list procedures, so one may be registered while the other is
        // not.
        frame::ProcedureFn list = registered(from ? kAssetListFrom : kAssetListTo);
        if (!list) return std::nullopt;
        fw::FileManager& ass = fw::Access(ASS::Table);
        ass[ASS::AssetNo] = current;
        if (wnd::callWith(Request::Select, list) != Response::Completed) return std::nullopt;
        return wnd::fieldText(ass.rec(), ASS::AssetNo);
    }

    void print(const ReportChoice& c) {
        Update();
        DepGlobals& g = depGlobals();
        // Equal dates pass, giving a range of one day; a start of 10 May with an end of 9 May
        // brings the message and no report. Kinds without this check go straight on to the report.
        if (k_.checksRange && g.StartDate > g.EndDate) {
            Message(kInvalidDateRange, "", Icon::None, Button::Ok);
            window().display();
            return;
        }
        // The report is looked up again at the press. With the box ticked, the detailed button of
        // PrnPostJournal calls DetJournalOCRpt, otherwise DetJournalRpt; if the name is not
        // registered, nothing is called.
        if (frame::ProcedureFn report = registered(isYes(g.GLO_OC) ? c.original : c.home)) report();
        window().display();
    }

    // A print button is usable while the report it would call now is part of
    // the program; an asset-list button while its list is.
    void showButtons() {
        Window& w = window();
        auto enable = [&](std::string_view id, bool on) {
            // `disabled == on` holds just when the present state is the opposite of the wanted
            // one: a disabled button that should be usable, or the reverse. Buttons already right
            // are left alone, which matters because this runs after every event. The has() test
            // skips a choice whose button is not in the design.
            if (w.has(id) && w.control(id).disabled == on) w.setEnabled(id, on);
        };
        const bool oc = isYes(depGlobals().GLO_OC);
        // Looks at the version that the currency box selects now, so a button can go grey on
        // ticking the box if only the home version is registered.
        for (const ReportChoice* c : choices_) enable(c->button, available(oc ? c->original : c->home));
        if (k_.assetRange) {
            enable("?CALLLOOKUP", available(kAssetListFrom));
            enable("?CALLLOOKUP:2", available(kAssetListTo));
        }
    }

    // Held by reference: the kind must outlive the window.
    const LaunchKind& k_;
    wnd::CommonSetup common_;
    std::vector<const ReportChoice*> choices_;
    // Names in the order they were opened, which CloseFiles walks backwards.
    std::vector<std::string> opened_;
};

}  // namespace

// The entry point for any launch kind, the ones above as well as those a caller builds. It uses
// `k` only until the window closes, so a local of the caller will do.
void runLaunchWindow(const LaunchKind& k) {
    LaunchWindow w(k);
    w.Run();
}

const std::vector<ReportChoice>& reportChoices() {
    // Built on the first call and kept until the program ends, so the pointers that windows hold
    // into it stay valid. In each row the first name must equal the kind's procedure and the
    // second a button id of that window's design; the last two are the original-currency and the
    // home-currency report.
    static const std::vector<ReportChoice> choices{
        {"PrnPostJournal", "?BUTTON3", "", "DetJournalOCRpt", "DetJournalRpt"},
        {"PrnPostJournal", "?BUTTON3:2", "", "SumJournalOCRpt", "SumJournalRpt"},
        {"PrnMthEndDepn", "?BUTTON3", "?TAB1", "DetDepreciationByAssetNoOCRpt", "DetDepreciationByAssetNoRpt"},
        {"PrnMthEndDepn", "?BUTTON3:2", "?TAB1", "SumDepreciationByAssetNoOCRpt", "SumDepreciationByAssetNoRpt"},
        {"PrnMthEndDepn", "?BUTTON3:3", "?TAB2", "DetDepreciationByAccountOCRpt", "DetDepreciationByAccountRpt"},
        {"PrnMthEndDepn", "?BUTTON3:4", "?TAB2", "SumDepreciationByAccountOCRpt", "SumDepreciationByAccountRpt"},
        {"PrnMthEndDepn", "?BUTTON3:5", "?TAB3", "DetDepreciationByTypeOCRpt", "DetDepreciationByTypeRpt"},
        {"PrnMthEndDepn", "?BUTTON3:6", "?TAB3", "SumDepreciationByTypeOCRpt", "SumDepreciationByTypeRpt"},
        {"PrnMthEndDepn", "?BUTTON3:7", "?TAB4", "DetDepreciationByCategoryOCRpt", "DetDepreciationByCategoryRpt"},
        {"PrnMthEndDepn", "?BUTTON3:8", "?TAB4", "SumDepreciationByCategoryOCRpt", "SumDepreciationByCategoryRpt"},
        {"PrnMthEndDepn", "?BUTTON3:9", "?TAB5", "DetDepreciationByCostOCRpt", "DetDepreciationByCostRpt"},
        {"PrnMthEndDepn", "?BUTTON3:10", "?TAB5", "SumDepreciationByCostOCRpt", "SumDepreciationByCostRpt"},
        {"PrnMthEndDepn", "?BUTTON3:11", "?TAB6", "DetDepreciationByBrOCRpt", "DetDepreciationByBrRpt"},
        {"PrnMthEndDepn", "?BUTTON3:12", "?TAB6", "SumDepreciationByBrOCRpt", "SumDepreciationByBrRpt"},
        {"YEAssetDisposal", "?BUTTON3:2", "?TAB1", "AssetDisposalByAssetNoOCRpt", "AssetDisposalByAssetNoRpt"},
        {"YEAssetDisposal", "?BUTTON3:3", "?TAB2", "AssetDisposalByDateOCRpt", "AssetDisposalByDateRpt"},
        {"PrnDisposalJournal", "?BUTTON3", "", "DisposalPostingJournalOCRpt", "DisposalPostingJournalRpt"},
    };
    return choices;
}

// These four differ only in the kind they pass on; their names are the ones the rows above are
// matched by.
void PrnPostJournal() { runLaunchWindow(kPostJournal); }
void PrnMthEndDepn() { runLaunchWindow(kMthEndDepn); }
void YEAssetDisposal() { runLaunchWindow(kAssetDisposal); }
void PrnDisposalJournal() { runLaunchWindow(kDisposalJournal); }

}  // namespace qm::dep
