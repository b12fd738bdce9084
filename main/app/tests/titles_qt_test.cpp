// Every window of the system's sixteen programs whose design leaves its size
// to us shows its whole title, and is no wider than that needs; every window
// shows its prompts and boxes whole. Each program's windows are taken as its
// procedures declare them (ui::DesignsOnly: run so, they keep their designs
// and open nothing), then shown one at a time: the title bar of a window of
// its own is read from the X server as the window manager draws it, against
// the same title drawn with room to spare; the bar the toolkit draws on a
// window in the main program's frame is measured in the bar's font against
// the room its style gives the title; a control's text is read from the X
// server against the control painted with room to spare. And the longest
// texts the programs' message boxes give show whole, as drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QString>
#include <QTest>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "qm/acquired/acquired.h"
#include "qm/assetregister/register.h"
#include "qm/ca/schedules.h"
#include "qm/caschedule/schedule.h"
#include "qm/common/lookups.h"
#include "qm/common/reportfamily.h"
#include "qm/common/program.h"
#include "qm/backup/backup.h"
#include "qm/deferredtax/deferredtax.h"
#include "qm/depnschedule/schedule.h"
#include "qm/dialogs/calendar.h"
#include "qm/dialogs/filedialog.h"
#include "qm/dialogs/outputchooser.h"
#include "framefixture.h"
#include "qm/db/datafolder.h"
#include "qm/dict/tables.h"
#include "qm/errors.h"
#include "qm/frame/app.h"
#include "qm/frame/messages.h"
#include "qm/frame/procedures.h"
#include "qm/insurance/insurance.h"
#include "qm/inv/countimport.h"
#include "qm/inv/countreader.h"
#include "qm/listing/listing.h"
#include "qm/lumbrel/lumbrel.h"
#include "qm/moltrake/moltrake.h"
#include "qm/picture.h"
#include "qm/printmenu/menu.h"
#include "qm/printmenu/movements.h"
#include "qm/printmenu/wallpaper.h"
#include "qm/projection/projection.h"
#include "qm/report/qtprinter.h"
#include "qm/report/rules.h"
#include "qm/softlist/softlist.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/trans/posting.h"
#include "qm/ui/headless.h"
#include "qm/ui/qt.h"
#include "qm/ui/windowmanager.h"

using namespace qm;
using namespace qm::ui;
using namespace qm::test;
using dict::Program;

namespace {

// A program and the procedures that open its windows.
struct Declaring {
    Program program;
    const char* name;
    std::function<void()> procedures;
};

// The print menu's windows: those its menu opens (its code listings open
// none) and the two the wallpaper window opens.
void printMenuWindows() {
    printmenu::registerAll();
    for (const char* name : {"PrintEquipmentAssignment", "PrintMaintRepairs", "PrintMaintContract", "PrintVendor",
                             "PrnExpiredAssets", "ViewPrintWallpaper"})
        printmenu::findWindow(name)();
    for (const printmenu::MovementWindow& w : printmenu::movementWindows()) printmenu::findWindow(w.procedure)();
    printmenu::UpdCompanyPrint();
    printmenu::ViewColorScheme();
}

// The range lookups, shared by the report programs.
void lookups() {
    for (auto* procedure :
         {common::ViewTypeStart, common::ViewTypeEnd, common::ViewCategoryStart, common::ViewCategoryEnd,
          common::ViewBranch, common::ViewBranchStart, common::ViewBranchEnd, common::ViewLocationStart,
          common::ViewLocationEnd, common::ViewCostCenterStart, common::ViewCostCenterEnd, common::ViewTaxCatStart,
          common::ViewTaxCatEnd, common::ViewVendorNoStart, common::ViewVendorNoEnd, common::ViewVendorNameStart,
          common::ViewVendorNameEnd, common::ViewAssetNoStart, common::ViewAssetNoEnd, common::ViewStartIndexCode,
          common::ViewEndIndexCode, common::ViewStartSubObject, common::ViewEndSubObject, common::ViewAcqMtdStart,
          common::ViewAcqMtdEnd, common::ViewRepairTypeStart, common::ViewRepairTypeEnd,
          common::ViewCustodianIDStart, common::ViewCustodianIDEnd, common::ViewForex, common::ViewForexSoftware})
        procedure();
}

// The main program's windows: every procedure it registers but its reports
// and the command shell, which open no window of their own.
void mainWindows() {
    frame::registerProcedures();
    const std::vector<std::string> reports = common::reportCatalog().names();
    const std::set<std::string> none(reports.begin(), reports.end());
    for (const std::string& name : frame::procedures().names())
        if (!none.contains(name) && name != "DosShell" && name != "VarianceByAssetNoRpt")
            frame::procedures().get(name)();
}

// The windows every program's forms and reports share: the calendar, the
// choice of an output and the save dialogs of the report outputs.
void sharedWindows() {
    dialogs::selectDate(0);
    dialogs::OutputChooserWindow().choose(report::ChooserRequest{std::string(report::kChooserTitle),
                                                                 {{report::Output::Print, "Print", ""},
                                                                  {report::Output::Xml, "XML", ""},
                                                                  {report::Output::Pdf, "PDF", ""},
                                                                  {report::Output::Html, "HTML", ""}}});
    for (report::Generator g : {report::Generator::Xml, report::Generator::Pdf, report::Generator::Html})
        dialogs::SaveFileDialog().askSaveFile(report::generatorInfo(g));
}

const std::vector<Declaring> kPrograms = {
    {Program::Tarnwick, "tarnwick", mainWindows},
    {Program::Tarnwick, "tarnwick", sharedWindows},
    {Program::Fenwold, "fenwold", printMenuWindows},
    {Program::Fenwold, "fenwold", lookups},
    {Program::Pelmora, "pelmora", listing::Main},
    {Program::Quenlow, "quenlow", caschedule::Main},
    {Program::Brisdane, "brisdane", assetregister::Main},
    {Program::Corvelle, "corvelle", depnschedule::Main},
    {Program::Dunmarra, "dunmarra", deferredtax::Main},
    {Program::Elsquith, "elsquith", projection::Main},
    {Program::Gastrel, "gastrel", insurance::Main},
    {Program::Hollicott, "hollicott", softlist::Main},
    {Program::Ivremont, "ivremont", acquired::Main},
    {Program::Jorvale, "jorvale", [] { ca::selectionWindow(Program::Jorvale); }},
    {Program::Kestrin, "kestrin", [] { ca::selectionWindow(Program::Kestrin); }},
    {Program::Lumbrel, "lumbrel", lumbrel::Main},
    {Program::Moltrake, "moltrake", moltrake::Main},
    {Program::Nevadrin, "nevadrin", [] {
         backup::BackupData();
         backup::RestoreData();
     }},
};

}  // namespace

// Every window the programs above declare, as its procedure declares it.
std::vector<WindowDef> declaredWindows() {
    std::vector<WindowDef> all;
    for (const Declaring& p : kPrograms) {
        std::vector<WindowDef> designs;
        HeadlessBackend quiet{Script{}};
        const int rc = common::runReportProgram(quiet, p.program, p.name, [&] {
            DesignsOnly only;
            p.procedures();
            designs = only.designs();
        });
        EXPECT_EQ(rc, 0) << p.name;
        EXPECT_FALSE(designs.empty()) << p.name << " declares no window";
        for (WindowDef& d : designs) all.push_back(std::move(d));
    }
    return all;
}

// The open window of that title, once it shows on the screen.
QWidget* shownWindow(QtBackend& be, const std::string& title) {
    Window* w = openWindow(title);
    QWidget* t = w ? be.windowWidget(*w) : nullptr;
    return t && onScreen(t) ? t : nullptr;
}

// Shows each design alone, its controls bound to nothing, in a program's
// run, one after the other as the steps close them.
void showEach(QtBackend& be, const std::vector<WindowDef>& designs, const std::vector<Step>& steps) {
    qm::test::Driver driver(be, steps);
    common::runReportProgram(be, Program::Fenwold, "fenwold", [&] {
        for (const WindowDef& d : designs) {
            Window w(d);
            w.open();
            for (Event e = w.waitEvent(); e.kind != EventKind::CloseWindow && e.kind != EventKind::CloseDown;
                 e = w.waitEvent()) {
            }
        }
    });
    EXPECT_EQ(driver.stuck(), "") << "waited too long";
    EXPECT_EQ(driver.done(), steps.size());
}

// The most room a window widened for its title leaves its bar beyond the
// whole title's text, in pixels (the window manager keeps some 5 of it).
constexpr int kSpareRoom = 24;

// The data folder of the main program's tests: the company record the
// windows read before they open, and the tables' owner password.
using TitlesQt = frame::test::FrameTest;

// Every window no size is given for, of every program above, shown on its
// own: its title bar shows the whole title, and a window widened to show it
// is no wider than that needs. (nevadrin's windows all have their sizes.)
TEST_F(TitlesQt, EveryWindowNoSizeIsGivenForShowsItsWholeTitle) {
    QtBackend be;
    std::vector<WindowDef> shown;
    int sized = 0;
    for (WindowDef& d : declaredWindows()) {
        if (d.sizeGiven) {
            ++sized;
            continue;
        }
        shown.push_back(std::move(d));
    }
    EXPECT_GT(sized, 0) << "the windows whose designs give their sizes are among those declared";
    // The window manager draws the bars of the windows of their own; the
    // toolkit draws those of the windows in the program's frame.
    std::deque<std::optional<qm::test::TitleBar>> bars;
    bool managed = false;
    for (const WindowDef& d : shown) {
        bars.emplace_back();
        if (!d.mdi) managed = bars.back().emplace(QString::fromStdString(d.title)).managed();
    }
    if (!managed) GTEST_SKIP() << "no window manager draws title bars on this display";
    std::vector<Step> steps;
    int widened = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::string title = shown[i].title;
        std::optional<qm::test::TitleBar>& bar = bars[i];
        auto top = [&be, title] { return shownWindow(be, title); };
        steps.push_back({title + "'s title bar drawn", [top, &bar] { return top() && (!bar || bar->drawn(top())); },
                         [top, &bar, &be, title, &widened] {
                             if (bar) {
                                 EXPECT_TRUE(bar->whole()) << bar->describe();
                                 // Widened for its title (its controls stand right of
                                 // their places), it is no wider than the title needs.
                                 const Window* w = openWindow(title);
                                 const Drawn d(be, *w);
                                 int shift = 0;
                                 for (const Control& c : w->def().controls)
                                     if (d.widget(c.id)) {
                                         shift = d.shiftOf(c.id);
                                         break;
                                     }
                                 if (shift > 0) {
                                     ++widened;
                                     EXPECT_LE(bar->shown().room - bar->wholeTitle().span(), kSpareRoom)
                                         << bar->describe();
                                 }
                             } else {
                                 std::string why;
                                 EXPECT_TRUE(qm::test::subWindowTitleWhole(qobject_cast<QMdiSubWindow*>(top()), &why))
                                     << why;
                             }
                             top()->close();
                         }});
    }
    showEach(be, shown, steps);
    EXPECT_GT(widened, 0) << "some windows are widened for their titles";
}

// Every window of every program above, shown on its own: each prompt,
// display, check box and radio button shows its whole text, on every tab of
// its sheets.
TEST_F(TitlesQt, EveryWindowShowsItsTextsWhole) {
    QtBackend be;
    const std::vector<WindowDef> designs = declaredWindows();
    std::vector<Step> steps;
    int read = 0;
    for (const WindowDef& d : designs) {
        const std::string title = d.title;
        auto top = [&be, title] { return shownWindow(be, title); };
        steps.push_back({title + " drawn", [top] { return top() != nullptr; }, [top, &be, title, &read] {
                             const Drawn::Texts texts = Drawn(be, *openWindow(title)).texts();
                             read += texts.read;
                             EXPECT_EQ(texts.cut, std::vector<std::string>{}) << title;
                             top()->close();
                         }});
    }
    showEach(be, designs, steps);
    EXPECT_GT(read, 0) << "texts were read";
}



// The longest texts the programs' message boxes give, each shown as its
// program shows it, show whole on the screen as drawn (boxTextFault): each
// line that fits the room a box may have there stands whole on a line of
// its own, a longer one wraps at a word, and nothing is cut off: a posting
// or a change refused over the table with the longest name, the refusal of
// a number typed with a "," out of place into the number entry with the
// longest prompt, the count import's refusals of a file that is no text,
// the restore beside a process that reads the lock file and the restore's
// questions. Run on a screen 1280 pixels wide and on one 1024 wide. (The
// logon's failures are raised as the clerk meets them in the boxes' test.)
TEST_F(TitlesQt, TheLongestBoxTextsOfTheProgramsShowWholeOnTheScreen) {
    QtBackend be;
    const QFontMetrics fm(QApplication::font());
    auto wider = [&](const std::string& a, const std::string& b) {
        return fm.horizontalAdvance(QString::fromStdString(a)) > fm.horizontalAdvance(QString::fromStdString(b));
    };
    std::string table;
    for (const fw::TableSpec& t : dict::allTables())
        if (wider(t.def.label, table)) table = t.def.label;
    // The number entry with the longest prompt, and its picture.
    std::string prompt, picture;
    for (const WindowDef& d : declaredWindows())
        for (std::size_t i = 0; i < d.controls.size(); ++i) {
            const Control& c = d.controls[i];
            if ((c.kind != ControlKind::Entry && c.kind != ControlKind::Spin) || c.picture.empty()) continue;
            if (Picture(c.picture).kind() != PictureKind::Number) continue;
            if (const std::string p = promptOf(d, c.id); wider(p, prompt)) prompt = p, picture = c.picture;
        }
    ASSERT_FALSE(prompt.empty()) << "no number entry has a prompt";
    const Result<Decimal> typed = Picture(picture).deformatNumber("1,23,4567,890.00", Fit::Exact);
    ASSERT_FALSE(typed.ok());
    // Count files that are no text, as the clerk may pick them.
    std::string utf16, binary;
    for (auto [name, bytes, why] : {std::tuple{"PHYSICAL INVENTORY COUNT FROM THE SCANNER.CSV",
                                               std::string("\xFF\xFE\"\0A\0\"\0,\0", 10), &utf16},
                                    std::tuple{"PHYSICAL INVENTORY COUNT FROM THE SCANNER.XLSX",
                                               std::string("PK\x03\x04\x14\0\x06\0\x08\0\0\0!\0", 16), &binary}}) {
        const std::filesystem::path file = dir.path() / name;
        std::ofstream(file, std::ios::binary) << bytes;
        inv::CountReader reader;
        ASSERT_TRUE(reader.open(file.string())) << reader.errorText();
        *why = reader.notText();
        ASSERT_FALSE(why->empty()) << name;
    }
    // The restore beside a process that reads the folder's lock file.
    const std::filesystem::path lockFile = std::filesystem::absolute(dir.path() / db::kFolderLockFile);
    {
        db::FolderLock made;
        ASSERT_TRUE(made.shared(dir.path().string()));
    }
    std::string lockRead;
    {
        frame::test::LockFileReader reader(lockFile);
        ASSERT_TRUE(reader.held());
        db::FolderLock restore;
        const db::Status st = restore.exclusive(dir.path().string());
        ASSERT_EQ(st.code, db::Err::AccessDenied) << st.text;
        lockRead = st.text + "|Nothing was restored.";
    }
    // The refusals to print where no printer is installed, and where none of
    // those installed is the default: the example command on a line of its
    // own.
    std::string noPrinter, noDefault;
    for (auto [printers, why] : {std::pair{std::vector<std::string>{}, &noPrinter},
                                 std::pair{std::vector<std::string>{"Accounts Laser", "Front Desk"}, &noDefault}}) {
        report::RecordingPrintSink sink(printers, false);
        report::QtPrinterOutput out({}, sink);
        out.printSetupMenu = true;
        report::Document doc;
        doc.pages.emplace_back();
        ASSERT_FALSE(out.print(doc));
        *why = out.lastError();
    }
    const std::string record = (std::filesystem::absolute(dir.path()) / db::kSwapRecordFile).string();
    const MessageDef& restrict = messageDef(MsgId::RestrictUpdate);
    struct Box {
        std::string title, text;
        Icon icon = Icon::Exclamation;
        Buttons buttons = Button::Ok;
        std::string line{};  // a line that stands whole, as it is, on a line of its own
    };
    const std::vector<Box> boxes = {
        {std::string(trans::msg::kPostingTitle), trans::msg::postingFailed(table, db::errText(db::Err::Locked))},
        {restrict.title, substitute(restrict.text, MsgValues{.file = table}), restrict.icon},
        {std::string(kEntryRefusedTitle), prompt + ": " + typed.error()},
        {std::string(inv::msg::kBadLineTitle), utf16},
        {std::string(inv::msg::kBadLineTitle), binary},
        {std::string(frame::msg::kInUseTitle), std::string(frame::msg::kInUse)},
        {"Warning", lockRead},
        {"Print", noPrinter, Icon::Exclamation, Button::Ok, std::string(report::kInstallPrinterCommand)},
        {"Print", noDefault, Icon::Exclamation, Button::Ok, std::string(report::kDefaultPrinterCommand)},
        {"Warning", backup::kExclusiveWarning, Icon::Exclamation, Button::Yes | Button::No},
        {"Warning", backup::kConfirm1, Icon::Exclamation, Button::Yes | Button::No},
        {"Warning", backup::kConfirm2, Icon::Exclamation, Button::Yes | Button::Abort},
        // The restore's questions on an archive far larger than the tables
        // it replaces, and on an earlier restore cut short.
        {"Warning",
         "The archive's tables take 281474976710656 bytes, more than four times the 17592186044416 bytes of the "
         "tables they replace and 64 MiB besides (70368811286528 bytes): it may be no backup of this data folder, and "
         "extracting it takes that much of the disk before its tables are checked.|Yes: restore it all the same.|No: "
         "restore nothing.",
         Icon::Exclamation, Button::Yes | Button::No},
        {"Warning",
         "The restore record " + record +
             " cannot be read: an earlier restore into the data folder was cut short, and which tables it had "
             "replaced cannot be told.  Every table file of the folder is whole.|Yes: finish that restore by "
             "restoring the selected backup now (the backup it restored).|No: abandon it and keep the tables as they "
             "stand.|Cancel: leave the folder as it is.",
         Icon::Exclamation, Button::Yes | Button::No | Button::Cancel},
    };
    std::vector<Step> steps;
    for (const Box& b : boxes) {
        const QString text = QString::fromStdString(frame::test::shown(b.text));
        // The box, once the one answered before has left the screen.
        auto box = [text] {
            QMessageBox* shown = nullptr;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* mb = qobject_cast<QMessageBox*>(t); mb && onScreen(mb)) {
                    if (mb->text() != text) return static_cast<QMessageBox*>(nullptr);
                    shown = mb;
                }
            return shown;
        };
        steps.push_back({b.title + ": " + b.text.substr(0, 40), [box] { return box() != nullptr; }, [box, line = b.line] {
                             EXPECT_EQ(boxTextFault(box()), "") << box()->text().toStdString();
                             if (!line.empty()) {
                                 const std::vector<std::string> drawn = drawnBoxText(box()).lines;
                                 EXPECT_NE(std::find(drawn.begin(), drawn.end(), line), drawn.end())
                                     << "\"" << line << "\" is not drawn whole on a line of its own";
                             }
                             QTest::mouseClick(box()->buttons().front(), Qt::LeftButton);
                         }});
    }
    drive(be, std::move(steps), [&] {
        for (const Box& b : boxes)
            showMessage(b.title, b.text, b.icon, b.buttons, b.buttons.has(Button::Ok) ? Button::Ok : Button::Yes);
    });
}

// The name every entry, spin box and combo box of every window above has in
// a refusal of what was typed into it: its own prompt, the one the design
// names for it or the one that labels it on its row (a date range's "From"
// and "To", not the heading before them), or none. The table holds a line
// per control: the window's title, the control and the name (lines that
// begin with "#" say how the table was checked).
TEST_F(TitlesQt, EveryEntryIsNamedByItsOwnPrompt) {
    std::set<std::string> named;
    for (const WindowDef& d : declaredWindows())
        for (const Control& c : d.controls)
            if (c.kind == ControlKind::Entry || c.kind == ControlKind::Spin || c.kind == ControlKind::Combo)
                named.insert(d.title + "\t" + c.id + "\t" + promptOf(d, c.id));
    std::ifstream in(QM_PROMPTS_TABLE);
    ASSERT_TRUE(in) << QM_PROMPTS_TABLE;
    std::set<std::string> table;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') table.insert(line);
    std::vector<std::string> unlike, missing;
    std::set_difference(named.begin(), named.end(), table.begin(), table.end(), std::back_inserter(unlike));
    std::set_difference(table.begin(), table.end(), named.begin(), named.end(), std::back_inserter(missing));
    EXPECT_EQ(unlike, std::vector<std::string>{}) << "named so, unlike the table";
    EXPECT_EQ(missing, std::vector<std::string>{}) << "in the table, named otherwise or gone";
}
