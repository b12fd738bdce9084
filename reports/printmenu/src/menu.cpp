// The report menu `Main`: the menu bar and the five columns of buttons.
#include <string>

#include "qm/datetime.h"
#include "qm/dict/fields.h"
#include "qm/fw/filemanager.h"
#include "qm/fw/openedtables.h"
#include "qm/fw/threadtables.h"
#include "qm/fw/view.h"
#include "qm/printmenu/menu.h"
#include "qm/ui/runtime.h"
#include "qm/ui/services.h"
#include "qm/ui/windowmanager.h"
#include "qm/wnd/common.h"

namespace qm::printmenu {

using namespace qm::dict::fields;
using namespace qm::ui;

namespace {

constexpr const char* kDesignTitle = "Print Report Menu";
constexpr const char* kTitlePrefix = "Standard Reports Menu - ";
constexpr const char* kBackground = "NewBackgrounda.jpg";
constexpr const char* kIcon = "WPrintera32.ico";
constexpr const char* kMenuFailed = "Print Report Menu";

// The panel's columns: use name and heading, left to right.
struct Column {
    const char* id;
    const char* heading;
};
constexpr Column kColumns[] = {{"?COLUMN1", "General Listing"},
                               {"?COLUMN2", "Asset Listing"},
                               {"?COLUMN3", "Analysis Report"},
                               {"?COLUMN4", "Maintenance"},
                               {"?COLUMN5", "Others"}};

// Column frames 65 wide, each with its heading on a band across its top;
// buttons 55 by 12 stacked 17 apart below the heading.
constexpr int kColumnWidth = 65, kColumnHeight = 211, kColumnGap = 6, kLeft = 8, kTop = 8;
constexpr int kButtonWidth = 55, kButtonHeight = 12, kButtonStep = 17, kFirstButton = 20;
constexpr int kBandHeight = 12;
constexpr std::uint32_t kBand = 0x1F4E79, kHeadingText = 0xFFFFFF;

bool commandAvailable(const Command& c) {
    switch (c.does) {
        case Does::Start:
        case Does::Call:
        case Does::Wallpaper: return bool(findWindow(c.target));
        default: return true;
    }
}

WindowDef menuDef() {
    WindowDef d;
    d.title = kDesignTitle;
    d.help = "~StandardReportsMenu";
    d.icon = kIcon;
    d.wallpaper = kBackground;
    d.modal = false;
    d.standalone = true;  // the panel shows below the menu bar
    d.escCloses = false;  // Exit and the close box end the program
    d.at = {0, 0, kLeft * 2 + 5 * kColumnWidth + 4 * kColumnGap, kTop * 2 + kColumnHeight};
    for (const Command& c : menuCommands()) {
        Control ctl = c.does == Does::Menu ? ui::menu(std::string(c.useName), std::string(c.text), std::string(c.parent))
                                           : ui::item(std::string(c.useName), std::string(c.text), std::string(c.parent));
        if (!commandAvailable(c)) ctl.disabled = true;
        d.controls.push_back(std::move(ctl));
    }
    int x = kLeft;
    for (const Column& col : kColumns) {
        d.controls.push_back(ui::panel(col.id, {x, kTop, kColumnWidth, kColumnHeight}));
        d.controls.push_back(ui::prompt(std::string(col.id) + ":HEADING", col.heading,
                                        {x + 1, kTop + 1, kColumnWidth - 2, kBandHeight})
                                 .in(col.id)
                                 .asCentred()
                                 .withFont({"Arial", 9, true})
                                 .withColors({kHeadingText, kBand}));
        int y = kTop + kFirstButton;
        for (const Command& b : panelCommands()) {
            if (b.parent != col.id) continue;
            Control btn = ui::button(std::string(b.useName), std::string(b.text),
                                     {x + (kColumnWidth - kButtonWidth) / 2, y, kButtonWidth, kButtonHeight})
                              .in(col.id)
                              .withTip(buttonTip(b.useName))
                              .withFont({"Verdana", 8});
            if (!commandAvailable(b)) btn.disabled = true;
            d.controls.push_back(std::move(btn));
            y += kButtonStep;
        }
        x += kColumnWidth + kColumnGap;
    }
    return d;
}

class MenuWindow : public WindowManager {
public:
    MenuWindow() : WindowManager("Main", menuDef()) {}

    Level Init() override {
        WindowManager::Init();
        wnd::readCompany();  // stops the program when there is no company record
        Open();
        return Level::Benign;
    }

    Level TakeWindowEvent() override {
        if (event_.kind == EventKind::OpenWindow) opened();
        return WindowManager::TakeWindowEvent();
    }

    Level TakeAccepted() override {
        const Command* c = findCommand(event_.control);
        return c ? perform(*c) : Level::Benign;
    }

    Level TakeSelected() override {
        // The Type button turns its text red once it has had the focus.
        if (event_.control == "?BUTTON1") {
            Colors red = window().control("?BUTTON1").colors;
            red.fg = 0xFF0000;
            window().setColors("?BUTTON1", red);
        }
        return WindowManager::TakeSelected();
    }

private:
    void opened() {
        const db::Record& com = wnd::readCompany();
        window().setTitle(kTitlePrefix + std::string(com.padded(COM::Name)));
        // The menu is the program's first window: a period table that cannot
        // be opened ends the program, as its file message says, rather than
        // letting it go on with no as-at date for its report windows.
        fw::FatalFileErrorScope ends(fw::FatalFileError::EndsProgram);
        globals().VarClosingDate = closingDate(globals().VarClosingDate);
        globals().OrigCurrency = std::string(com.text(COM::ORIGCURRENCY));
    }

    Level perform(const Command& c) {
        switch (c.does) {
            case Does::Start:
                if (Procedure p = findWindow(c.target)) start(std::move(p));
                return Level::Benign;
            case Does::Call:
                if (Procedure p = findWindow(c.target)) p();
                return Level::Benign;
            case Does::Wallpaper:
                if (Procedure p = findWindow(c.target)) p();
                showStoredWallpaper();
                return Level::Benign;
            case Does::Run: {
                Result<bool> started = runProgram(c.target);
                if (!started) Message(started.error(), kMenuFailed, Icon::Exclamation);
                window().display();
                return Level::Benign;
            }
            case Does::Exit: window().post(EventKind::CloseWindow); return Level::Benign;
            case Does::Menu: return Level::Benign;
        }
        return Level::Benign;
    }

    // The picture of the stored print-menu code; any other code keeps the
    // picture the window has.
    void showStoredWallpaper() {
        fw::FileManager& comFile = fw::Access(COM::Table);
        comFile.rec().clear();
        const db::Record& com = wnd::readCompany();
        const std::string file = printMenuWallpaper(com.padded(COM::WALLPRINT));
        if (!file.empty()) window().setWallpaper(file, false);
        window().display();
    }
};

}  // namespace

MenuGlobals& globals() {
    static MenuGlobals g;
    return g;
}

int32_t closingDate(int32_t previous) {
    fw::OpenedTables opened;
    if (!opened.open({PER::Table})) return previous;
    db::Table& per = fw::Access(PER::Table).table();
    fw::View v(per);
    v.setOrder(fw::ViewOrder::byKey(PER::PeriodKey));
    if (!v.top()) return previous;
    int32_t date = previous;
    // Each period read gives the day before its month begins, except a
    // closed period 12, which gives its own month end; the walk stops after
    // the first open period and after period 12.
    while (v.next()) {
        const db::Record& r = per.rec();
        const int64_t period = r.num(PER::PERIOD);
        const bool open = r.text(PER::STATUS).starts_with('O');
        const Ymd month = toYmd(int32_t(r.num(PER::MONTH)));
        const int32_t before = dayNumber(month.year, month.month, 1) - 1;
        date = period == 12 && !open ? int32_t(r.num(PER::MONTH)) : before;
        if (open || period == 12) break;
    }
    return date;
}

std::string printMenuWallpaper(std::string_view code) {
    if (code.size() != 3 || code[0] != 'P' || code[1] < '0' || code[1] > '9' || code[2] < '0' || code[2] > '9')
        return {};
    const int n = (code[1] - '0') * 10 + (code[2] - '0');
    if (n < 1 || n > 12) return {};
    return "wwprn" + std::string(code.substr(1)) + ".jpg";
}

void Main() { MenuWindow().Run(); }

}  // namespace qm::printmenu
