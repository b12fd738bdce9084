// The print preview in the windows: one page at a time through the renderer
// hook, paging, zoom steps and a zoom of the user's own, the keys over a
// zoomed page, printing to the printer or to the chosen generator, saving
// through a generator, a file that cannot be written, leaving without
// output, and the settings kept under the report procedure's name.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "fixture.h"
#include "previewrun.h"
#include "qm/dialogs/filedialog.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/report/headless.h"

using namespace dlgtest;
using namespace qm::dialogs;
namespace fs = std::filesystem;

namespace {

constexpr const char* kTitle = "Report Preview";
constexpr double kMargin = PreviewWindow::kMargin;
// A4 portrait in thousandths of an inch.
constexpr double kPageW = 8268, kPageH = 11693;

// The page number, the paging buttons that can act, and the picture shown.
void expectPage(Window& w, int page, int of) {
    EXPECT_EQ(w.text(kPreviewPageNo), "Page " + std::to_string(page) + " of " + std::to_string(of));
    EXPECT_EQ(w.enabledNow(kPreviewFirst), page > 1);
    EXPECT_EQ(w.enabledNow(kPreviewPrevious), page > 1);
    EXPECT_EQ(w.enabledNow(kPreviewNext), page < of);
    EXPECT_EQ(w.enabledNow(kPreviewLast), page < of);
    EXPECT_EQ(w.control(kPreviewPage).image, "page" + std::to_string(page) + ".png");
}

bool fileStartsWith(const fs::path& p, std::string_view head) {
    std::ifstream in(p, std::ios::binary);
    std::string got(head.size(), '\0');
    in.read(got.data(), static_cast<std::streamsize>(got.size()));
    return in && got == head;
}

}  // namespace

TEST(PreviewZoom, StepsAndTypedZoomsParse) {
    auto noZoom = [](const char* typed) {
        return "\"" + std::string(typed) + "\" is no zoom: choose one from the list or type one from 10% to 400%";
    };
    struct Case {
        const char* text;
        std::optional<Zoom> zoom;
        std::string why;  // a text that is no zoom
    } cases[] = {
        {"Tile pages", Zoom{Zoom::Mode::WholePage, 100}, {}},
        {"75% Zoom", Zoom{Zoom::Mode::Percent, 75}, {}},
        {" 120 zoom", Zoom{Zoom::Mode::Percent, 120}, {}},
        {"  page width ", Zoom{Zoom::Mode::PageWidth, 100}, {}},
        {"150%", Zoom{Zoom::Mode::Percent, 150}, {}},
        {"130", Zoom{Zoom::Mode::Percent, 130}, {}},
        {" 10 % ", Zoom{Zoom::Mode::Percent, 10}, {}},
        {"400", Zoom{Zoom::Mode::Percent, 400}, {}},
        {"9", std::nullopt, noZoom("9")},
        {"401%", std::nullopt, noZoom("401%")},
        {"1.5", std::nullopt, "The number \"1.5\" has too many decimals: only whole numbers fit"},
        {"1,50%", std::nullopt,
         "The number \"1,50\" has a \",\" out of place: \",\" fits only between groups of three digits left of the "
         "point"},
        {"-50", std::nullopt, noZoom("-50")},
        {"", std::nullopt, {}},
        {"big", std::nullopt, noZoom("big")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        EXPECT_EQ(Zoom::parse(c.text, &why), c.zoom);
        EXPECT_EQ(why, c.why);
    }
    // Every step reads back from its own text.
    for (const Zoom& z : zoomSteps()) EXPECT_EQ(Zoom::parse(z.text()), z) << z.text();
    std::vector<std::string> texts;
    for (const Zoom& z : zoomSteps()) texts.push_back(z.text());
    EXPECT_EQ(texts, (std::vector<std::string>{"Tile pages", "Page Width", "50% Zoom", "75% Zoom", "100% Zoom",
                                               "200% Zoom", "300% Zoom"}));
}

TEST_F(DialogTest, ThePreviewPagesThroughTheReportOnePictureAtATime) {
    PreviewRun run;
    auto& views = run.renderer.views;
    Script s;
    s.window(kTitle)
        .check([&](Window& w) {
            expectPage(w, 1, 3);
            EXPECT_EQ(views.back().page, 0u);
            EXPECT_EQ(w.focus(), kPreviewPage) << "the page, not a button Enter presses nor the zoom box";
            EXPECT_TRUE(w.enabledNow(kPreviewPrint));
            EXPECT_TRUE(w.enabledNow(kPreviewSaveAs));
        })
        .press(std::string(kPreviewNext))
        .check([&](Window& w) {
            expectPage(w, 2, 3);
            EXPECT_EQ(views.back().page, 1u);
        })
        .press(std::string(kPreviewLast))
        .check([&](Window& w) { expectPage(w, 3, 3); })
        .press(std::string(kPreviewPrevious))
        .check([&](Window& w) { expectPage(w, 2, 3); })
        .press(std::string(kPreviewFirst))
        .check([&](Window& w) { expectPage(w, 1, 3); })
        .key(key::Ctrl | key::End)
        .check([&](Window& w) { expectPage(w, 3, 3); })
        .key(key::Ctrl | key::Home)
        .check([&](Window& w) { expectPage(w, 1, 3); })
        .press(std::string(kPreviewExit))
        .closed();
    EXPECT_SCRIPT_OK(s, [&] { run(); });
    std::vector<std::size_t> asked;
    for (const auto& v : views) asked.push_back(v.page);
    EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1, 2, 1, 0, 2, 0}));
    // Leaving the preview prints and writes nothing; the run completed.
    EXPECT_EQ(run.response, rep::Response::Completed);
    EXPECT_TRUE(run.printer.pagesPrinted.empty());
    EXPECT_TRUE(run.written.empty());
}

TEST_F(DialogTest, ThePreviewZoomsAndMovesOverAZoomedPage) {
    AppIni().setInt(kProcedure, "X", 7);  // the progress window's own entry
    PreviewRun run;
    const auto& r = run.renderer;
    auto near = [](double a, double b) { return std::abs(a - b) < 1e-6 * std::max(1.0, std::abs(b)); };
    double topBefore = 0, leftBefore = 0;
    Script s;
    s.window(kTitle)
        .check([&](Window& w) {
            // The page area fills the window below the buttons; the view is
            // the area's size in pixels.
            EXPECT_EQ(w.control(kPreviewPage).at, (ui::Rect{0, 20, 410, 270}));
            EXPECT_EQ(r.last().width, 820);
            EXPECT_EQ(r.last().height, 540);
            // At first the whole page (with its margins), centred.
            EXPECT_EQ(w.text(kPreviewZoom), "Tile pages");
            EXPECT_EQ(w.control(kPreviewExit).tip, "Exit without printing the report");
            const PageView& v = r.last();
            EXPECT_TRUE(near(v.scaleY, 540 / (kPageH + 2 * kMargin)));
            EXPECT_TRUE(near(v.scaleX, v.scaleY));
            EXPECT_TRUE(near(v.left + 820 / v.scaleX / 2, kPageW / 2));
            EXPECT_TRUE(near(v.top + 540 / v.scaleY / 2, kPageH / 2));
        })
        .choose(std::string(kPreviewZoom), 2)
        .check([&](Window& w) {
            // The page's width (with its margins) fills the view.
            EXPECT_EQ(w.text(kPreviewZoom), "Page Width");
            EXPECT_TRUE(near(r.last().scaleX, 820 / (kPageW + 2 * kMargin)));
            EXPECT_TRUE(near(r.last().left, -kMargin));
        })
        .type(std::string(kPreviewZoom), "200")
        .check([&](Window& w) {
            // A zoom of the user's own: twice the real size at 96 pixels per inch.
            EXPECT_EQ(w.text(kPreviewZoom), "200% Zoom");
            EXPECT_TRUE(near(r.last().scaleX, 0.192));
            topBefore = r.last().top;
        })
        .focus(std::string(kPreviewPage))  // in the zoom box Down steps the zoom
        .key(key::Down)
        .check([&](Window&) { EXPECT_TRUE(near(r.last().top, topBefore + 540 / 0.192 / 10)); })
        .key(key::PgDn)
        .check([&](Window& w) {
            // A view further down the same page.
            EXPECT_EQ(r.last().page, 0u);
            EXPECT_TRUE(near(r.last().top, topBefore + 540 / 0.192 / 10 + 540 / 0.192 * 0.9));
            EXPECT_EQ(w.text(kPreviewPageNo), "Page 1 of 3");
        })
        .key(key::Ctrl | key::End)
        .key(key::PgUp)
        .check([&](Window& w) {
            // PgUp at the top of a page shows the end of the page before.
            EXPECT_EQ(w.text(kPreviewPageNo), "Page 2 of 3");
            EXPECT_EQ(r.last().page, 1u);
            EXPECT_TRUE(near(r.last().top + 540 / 0.192, kPageH + kMargin));
        })
        .key(key::PgDn)
        .check([&](Window& w) {
            // PgDn at the end of a page goes on to the next one, at its top.
            EXPECT_EQ(w.text(kPreviewPageNo), "Page 3 of 3");
            EXPECT_TRUE(near(r.last().top, -kMargin));
        })
        // The zoom kept the view at the page's left margin: Right moves it
        // into the page, Left back.
        .check([&](Window&) { leftBefore = r.last().left; })
        .key(key::Right)
        .check([&](Window&) { EXPECT_TRUE(near(r.last().left, leftBefore + 820 / 0.192 / 10)); })
        .key(key::Right)
        .check([&](Window&) { leftBefore = r.last().left; })
        .key(key::Left)
        .check([&](Window&) { EXPECT_TRUE(near(r.last().left, leftBefore - 820 / 0.192 / 10)); })
        .key(key::Left)
        .key(key::Left)
        .key(key::Left)
        .key(key::Left)
        .key(key::Left)
        .check([&](Window&) { EXPECT_TRUE(near(r.last().left, -kMargin)) << "kept within the margin"; })
        .type(std::string(kPreviewZoom), "big")
        .message("Entry Error", "Zoom: \"big\" is no zoom: choose one from the list or type one from 10% to 400%",
                 Button::Ok)
        .type(std::string(kPreviewZoom), "1,50")
        .message("Entry Error",
                 "Zoom: The number \"1,50\" has a \",\" out of place: \",\" fits only between groups of three "
                 "digits left of the point",
                 Button::Ok)
        .check([&](Window& w) {
            // Texts that are no zoom are refused and give way to the zoom in force.
            EXPECT_EQ(w.text(kPreviewZoom), "200% Zoom");
            EXPECT_TRUE(near(r.last().scaleX, 0.192));
        })
        .move({10, 20, 600, 400})
        .check([&](Window& w) {
            EXPECT_EQ(w.control(kPreviewPage).at, (ui::Rect{0, 20, 590, 370}));
            EXPECT_EQ(r.last().width, 1180);
            EXPECT_EQ(r.last().height, 740);
        })
        .choose(std::string(kPreviewZoom), 3)
        .press(std::string(kPreviewExit))
        .closed();
    EXPECT_SCRIPT_OK(s, [&] { run(); });

    // The place is kept under the procedure's name, beside the progress
    // window's entries; the zoom is not kept.
    EXPECT_FALSE(AppIni().has(kProcedure, "PreviewZoom"));
    EXPECT_EQ(AppIni().getInt(kProcedure, "PreviewX"), 10);
    EXPECT_EQ(AppIni().getInt(kProcedure, "PreviewWidth"), 600);
    EXPECT_EQ(AppIni().getInt(kProcedure, "PreviewMaximized"), 0);
    EXPECT_EQ(AppIni().getInt(kProcedure, "X"), 7);

    // The next run's preview opens where the last one was left, at the
    // whole page again.
    PreviewRun again;
    Script s2;
    s2.window(kTitle)
        .check([&](Window& w) {
            EXPECT_EQ(w.geometry(), (ui::Rect{10, 20, 600, 400}));
            EXPECT_EQ(w.text(kPreviewZoom), "Tile pages");
            EXPECT_TRUE(near(again.renderer.last().scaleY, 740 / (kPageH + 2 * kMargin)));
        })
        .key(key::Esc)
        .closed();
    EXPECT_SCRIPT_OK(s2, [&] { again(); });
}

// A program that keeps one preview section for all its reports: the place
// one report's preview was left at is where the next report's opens, in the
// program's key names; a place an earlier run kept in the report's own
// section is read until then and goes when the shared one is written.
TEST_F(DialogTest, OnePreviewSectionServesEveryReportOfAProgram) {
    ui::PlacementFormat f = ui::libraryPlacement();
    f.previewSection = "_PreviewWindow_";
    ui::setPlacementFormat(f);
    for (auto [k, v] : {std::pair{"PreviewX", 30}, {"PreviewY", 40}, {"PreviewWidth", 500}, {"PreviewHeight", 350}})
        AppIni().setInt(kProcedure, k, v);
    AppIni().setInt(kProcedure, "XPos", 7);  // the progress window's own
    PreviewRun first;
    Script s;
    s.window(kTitle)
        .check([](Window& w) { EXPECT_EQ(w.geometry(), (ui::Rect{30, 40, 500, 350})); })
        .move({10, 20, 600, 400})
        .press(std::string(kPreviewExit))
        .closed();
    EXPECT_SCRIPT_OK(s, [&] { first(); });
    EXPECT_EQ(AppIni().getInt("_PreviewWindow_", "XPos"), 10);
    EXPECT_EQ(AppIni().getInt("_PreviewWindow_", "Width"), 600);
    EXPECT_EQ(AppIni().getString("_PreviewWindow_", "Maximize"), "No");
    EXPECT_FALSE(AppIni().has(kProcedure, "PreviewX"));
    EXPECT_EQ(AppIni().getInt(kProcedure, "XPos"), 7);

    PreviewRun other;
    other.procedure = "OtherThingRpt";
    Script s2;
    s2.window(kTitle)
        .check([](Window& w) { EXPECT_EQ(w.geometry(), (ui::Rect{10, 20, 600, 400})); })
        .key(key::Esc)
        .closed();
    EXPECT_SCRIPT_OK(s2, [&] { other(); });
    EXPECT_FALSE(AppIni().hasSection("OtherThingRpt"));
    ui::setPlacementFormat({});
}

// A change of zoom keeps the page's point at the top-left of the view
// where it is: from the whole page every zoom shows the page's top-left
// corner (never the blank middle of the page), and a view moved over a
// zoomed page keeps its place.
TEST_F(DialogTest, AChangeOfZoomKeepsThePagesTopLeftInView) {
    struct Case {
        const char* zoom;  // typed into the zoom box, after the whole page
        double scale;      // pixels per thousandth (96 dpi at 100%)
    } cases[] = {
        {"Page Width", 820 / (kPageW + 2 * kMargin)}, {"100", 0.096}, {"200", 0.192}, {"300", 0.288},
        {"130", 0.1248},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        PreviewRun run;
        const auto& r = run.renderer;
        Script s;
        s.window(kTitle)
            .type(std::string(kPreviewZoom), c.zoom)
            .check([&](Window&) {
                const PageView& v = r.last();
                EXPECT_NEAR(v.scaleX, c.scale, 1e-9);
                // The page is larger than the view: it shows from its margin.
                EXPECT_DOUBLE_EQ(v.left, -kMargin);
                EXPECT_DOUBLE_EQ(v.top, -kMargin);
            })
            .press(std::string(kPreviewExit))
            .closed();
        EXPECT_SCRIPT_OK(s, [&] { run(); });
    }
    // Moved over the page at 200%, then 300% and 100%: the view starts at
    // the same point of the page, as far as the page's margins let it (at
    // 100% the view is nearly as wide as the page).
    PreviewRun run;
    const auto& r = run.renderer;
    auto startsAt = [&](double left, double top) {
        return [&r, left, top](Window&) {
            EXPECT_DOUBLE_EQ(r.last().left, left);
            EXPECT_DOUBLE_EQ(r.last().top, top);
        };
    };
    Script s;
    s.window(kTitle)
        .type(std::string(kPreviewZoom), "200")
        .scroll(std::string(kPreviewDown), EventKind::ScrollDrag, 4000)
        .scroll(std::string(kPreviewAcross), EventKind::ScrollDrag, 1000)
        .check(startsAt(1000, 4000))
        .type(std::string(kPreviewZoom), "300")
        .check(startsAt(1000, 4000))
        .type(std::string(kPreviewZoom), "100")
        .check(startsAt(kPageW + kMargin - 820 / 0.096, 4000))
        .press(std::string(kPreviewExit))
        .closed();
    EXPECT_SCRIPT_OK(s, [&] { run(); });
}

// The page area has scroll bars: idle while the whole page fits, and at
// 200% they show which part of the page is in view and move over it, as the
// keys do.
TEST_F(DialogTest, ThePreviewsScrollBarsShowAndMoveTheZoomedView) {
    PreviewRun run;
    const auto& r = run.renderer;
    struct Bar {
        int low, high, page;
        int64_t at;
    };
    auto bar = [](Window& w, std::string_view id) {
        const ui::Control& c = w.control(id);
        return Bar{c.low, c.high, c.step, c.progress};
    };
    const double visibleW = 820 / 0.192, visibleH = 540 / 0.192;  // the view at 200%, in thousandths
    Script s;
    s.window(kTitle)
        .check([&](Window& w) {
            for (auto id : {kPreviewAcross, kPreviewDown}) {
                EXPECT_EQ(w.control(id).kind, ui::ControlKind::ScrollBar);
                EXPECT_EQ(bar(w, id).low, bar(w, id).high) << id << ": the whole page fits";
            }
            // Right of and below the page area.
            const ui::Rect page = w.control(kPreviewPage).at;
            EXPECT_EQ(w.control(kPreviewDown).at, (ui::Rect{page.x + page.w, page.y, 10, page.h}));
            EXPECT_EQ(w.control(kPreviewAcross).at, (ui::Rect{page.x, page.y + page.h, page.w, 10}));
        })
        .type(std::string(kPreviewZoom), "200")
        .check([&](Window& w) {
            const Bar down = bar(w, kPreviewDown), across = bar(w, kPreviewAcross);
            EXPECT_EQ(down.low, std::lround(-kMargin));
            EXPECT_EQ(down.high, std::lround(kPageH + kMargin - visibleH));
            EXPECT_EQ(down.page, std::lround(visibleH));
            EXPECT_EQ(down.at, std::lround(r.last().top));
            EXPECT_EQ(across.high, std::lround(kPageW + kMargin - visibleW));
            EXPECT_EQ(across.page, std::lround(visibleW));
            EXPECT_EQ(across.at, std::lround(r.last().left));
        })
        .scroll(std::string(kPreviewDown), EventKind::ScrollDrag, 5000)
        .scroll(std::string(kPreviewAcross), EventKind::ScrollDrag, 1000)
        .check([&](Window& w) {
            EXPECT_EQ(r.last().top, 5000);
            EXPECT_EQ(r.last().left, 1000);
            EXPECT_EQ(bar(w, kPreviewDown).at, 5000);
        })
        .focus(std::string(kPreviewPage))
        .key(key::Down)
        .check([&](Window& w) { EXPECT_EQ(bar(w, kPreviewDown).at, std::lround(5000 + visibleH / 10)); })
        .press(std::string(kPreviewExit))
        .closed();
    EXPECT_SCRIPT_OK(s, [&] { run(); });
}

TEST_F(DialogTest, PrintingFromThePreviewGoesToThePrinterOrToTheChosenGenerator) {
    // "Print" chosen at the start: the pages go to the printer and the preview
    // ends. The button says which printer that is.
    PreviewRun toPrinter;
    toPrinter.printer.where = "Front Desk (the system's default printer)";
    EXPECT_SCRIPT_OK(Script()
                         .window(kTitle)
                         .check([](Window& w) {
                             EXPECT_EQ(w.control(kPreviewPrint).tip,
                                       "Print the report on Front Desk (the system's default printer)");
                         })
                         .press(std::string(kPreviewPrint))
                         .closed(),
                     [&] { toPrinter(); });
    EXPECT_EQ(toPrinter.printer.pagesPrinted, std::vector<std::size_t>{3});
    EXPECT_TRUE(toPrinter.written.empty());

    // PDF chosen: Print asks for the file. Cancelling the question keeps the
    // preview open; the file is written the next time.
    PreviewRun toPdf;
    toPdf.choice = rep::Output::Pdf;
    toPdf.printer.where = "Front Desk (the system's default printer)";
    Script s;
    s.window(kTitle)
        .check([](Window& w) { EXPECT_EQ(w.control(kPreviewPrint).tip, "Print the report"); })
        .press(std::string(kPreviewPrint))
        .window("Save PDF File")
        .press(std::string(kFileCancel))
        .closed()
        .check([](Window& w) {
            EXPECT_EQ(w.title(), kTitle);
            EXPECT_EQ(w.text(kPreviewPageNo), "Page 1 of 3");
        })
        .press(std::string(kPreviewPrint))
        .window("Save PDF File")
        .type(std::string(kFileName), (dir.path() / "things").string())
        .press(std::string(kFileOk))
        .closed()
        .closed();
    EXPECT_SCRIPT_OK(s, [&] { toPdf(); });
    EXPECT_TRUE(toPdf.printer.pagesPrinted.empty());
    ASSERT_EQ(toPdf.written, std::vector<fs::path>{dir.path() / "things.PDF"});
    EXPECT_TRUE(fileStartsWith(toPdf.written[0], "%PDF-"));
}

TEST_F(DialogTest, SaveAsOffersTheGeneratorsWithoutPrintAndWritesTheChosenOne) {
    PreviewRun run;
    run.generators = {rep::Generator::Html, rep::Generator::Pdf, rep::Generator::Xml};
    std::vector<std::string> captions;
    Script s;
    s.window(kTitle)
        .press(std::string(kPreviewSaveAs))
        .window("Select an Output")
        .press(std::string(kOutputCancel))
        .closed()
        .press(std::string(kPreviewSaveAs))
        .window("Select an Output")
        .check([&](Window& w) {
            for (int i = 1; w.has("?OUTPUT:" + std::to_string(i)); ++i)
                captions.push_back(w.text("?OUTPUT:" + std::to_string(i)));
        });
    // The chooser closes and the save dialog opens at once; after the file
    // is written the preview is open again.
    auto save = [&](int choice, const char* title) {
        s.choose(std::string(kOutputGroup), choice)
            .press(std::string(kOutputOk))
            .window(title)
            .type(std::string(kFileName), (dir.path() / "saved").string())
            .press(std::string(kFileOk))
            .closed()
            .closed();
    };
    save(2, "Save PDF File");
    // An XML of the same run, then Exit.
    s.press(std::string(kPreviewSaveAs)).window("Select an Output");
    save(3, "Save as XML File");
    s.press(std::string(kPreviewExit)).closed();
    EXPECT_SCRIPT_OK(s, [&] { run(); });
    EXPECT_EQ(captions, (std::vector<std::string>{"HTML", "PDF", "XML"}));
    ASSERT_EQ(run.written, (std::vector<fs::path>{dir.path() / "saved.PDF", dir.path() / "saved.XML"}));
    EXPECT_TRUE(fileStartsWith(run.written[0], "%PDF-"));
    EXPECT_TRUE(fileStartsWith(run.written[1], "<?xml"));
    EXPECT_TRUE(run.printer.pagesPrinted.empty());
}

TEST_F(DialogTest, AFileThatCannotBeWrittenIsToldAndThePreviewStaysOpen) {
    // A name longer than a file name may be: the dialog takes it, the write
    // fails (nothing is made).
    const std::string blocked(252, 'b');
    const std::string told = "The report could not be written.|The file " + (reportFolder() / blocked).string() +
                             ".PDF cannot be written: File name too long.";
    struct Case {
        const char* name;
        rep::Output choice;
        bool saveAs;  // "Save As..." (PDF chosen in "Select an Output"), else "Print"
    } cases[] = {
        {"Print with PDF chosen", rep::Output::Pdf, false},
        {"Save As", rep::Output::Print, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Asks for the file and answers with `name`; `answer` expects what
        // follows while the save dialog (and the chooser) are still open.
        auto save = [&](Script& s, const std::string& name, const std::function<void(Script&)>& answer) {
            if (c.saveAs)
                s.press(std::string(kPreviewSaveAs))
                    .window("Select an Output")
                    .choose(std::string(kOutputGroup), 2)
                    .press(std::string(kOutputOk));
            else
                s.press(std::string(kPreviewPrint));
            s.window("Save PDF File").type(std::string(kFileName), name).press(std::string(kFileOk));
            answer(s);
            s.closed();
            if (c.saveAs) s.closed();
        };
        PreviewRun run;
        run.choice = c.choice;
        Script s;
        s.window(kTitle);
        save(s, blocked, [&](Script& s) { s.message(kTitle, told, Button::Ok); });
        s.check([](Window& w) {
            EXPECT_EQ(w.title(), kTitle);
            EXPECT_EQ(w.text(kPreviewPageNo), "Page 1 of 3");
        });
        // The next try with a good name writes the file; a print ends the
        // preview, a save leaves it open until Exit.
        save(s, (dir.path() / "good").string(), [](Script&) {});
        if (c.saveAs) s.press(std::string(kPreviewExit));
        s.closed();
        EXPECT_SCRIPT_OK(s, [&] { run(); });
        ASSERT_EQ(run.written, std::vector<fs::path>{dir.path() / "good.PDF"});
        EXPECT_TRUE(fileStartsWith(run.written[0], "%PDF-"));
        EXPECT_TRUE(run.printer.pagesPrinted.empty());
        fs::remove(dir.path() / "good.PDF");
    }
}

TEST_F(DialogTest, LeavingThePreviewWritesNothing) {
    struct Case {
        const char* name;
        Script script;
    } cases[] = {
        {"Exit", Script().window(kTitle).press(std::string(kPreviewExit)).closed()},
        {"Escape", Script().window(kTitle).key(key::Esc).closed()},
        {"the close box", Script().window(kTitle).close().closed()},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreviewRun run;
        run.choice = rep::Output::Pdf;
        Response left = Response::Completed;
        EXPECT_SCRIPT_OK(c.script, [&] {
            WindowResponse() = Response::Completed;  // as the progress window leaves it
            run();
            left = WindowResponse();
        });
        EXPECT_EQ(run.response, rep::Response::Completed);
        EXPECT_TRUE(run.written.empty());
        EXPECT_TRUE(run.printer.pagesPrinted.empty());
        EXPECT_EQ(left, Response::Completed) << "the preview leaves the caller's response alone";
    }
}

namespace {

// A run's pages handed straight to the preview.
class FixedPages : public rep::PreviewActions {
public:
    const rep::Document& document() const override { return doc; }
    std::string_view title() const override { return rep::kPreviewTitle; }
    std::string settingsSection() const override { return kProcedure; }
    bool print(std::optional<rep::PageSpan> pages) override {
        printed = pages;
        return ++prints, true;
    }
    const std::vector<rep::Generator>& saveChoices() const override { return gens; }
    bool saveAs(rep::Generator) override { return true; }
    rep::Document doc;
    std::vector<rep::Generator> gens{rep::Generator::Pdf};
    int prints = 0;
    std::optional<rep::PageSpan> printed;
};

}  // namespace

TEST_F(DialogTest, APreviewWithoutPagesOffersNothingToPrint) {
    FixedPages pages;
    StubRenderer renderer;
    Script s;
    s.window(kTitle)
        .check([](Window& w) {
            EXPECT_EQ(w.text(kPreviewPageNo), "No pages");
            EXPECT_EQ(w.focus(), kPreviewPage);
            for (auto id : {kPreviewFirst, kPreviewPrevious, kPreviewNext, kPreviewLast, kPreviewPrint, kPreviewSaveAs,
                            kPreviewMenuPrint, kPreviewMenuSaveAs, kPreviewMenuPages})
                EXPECT_FALSE(w.enabledNow(id)) << id;
            EXPECT_EQ(w.control(kPreviewPage).image, "");
        })
        .key(key::PgDn)
        .press(std::string(kPreviewExit))
        .closed();
    EXPECT_SCRIPT_OK(s, [&] {
        PreviewWindow preview(renderer);
        preview.show(pages);
    });
    EXPECT_TRUE(renderer.views.empty());
    EXPECT_EQ(pages.prints, 0);
}

// The File menu's "Pages to Print...": the pages chosen there are what
// Print hands over, to the printer or into the chosen file; a range the
// report does not have is refused and the window stays for another; "All
// pages" prints every page again.
TEST_F(DialogTest, PrintOutputsThePagesChosenInPagesToPrint) {
    PreviewRun whole;
    EXPECT_SCRIPT_OK(Script().window(kTitle).press(std::string(kPreviewMenuPrint)).closed(), [&] { whole(); });
    ASSERT_EQ(whole.printer.pagesPrinted, std::vector<std::size_t>{3});
    const rep::Document all = whole.printer.last;

    const std::string refused =
        "The report has 3 pages: choose pages from 1 to 3, the first not after the last.";
    PreviewRun some;
    Script s;
    s.window(kTitle)
        .press(std::string(kPreviewMenuPages))
        .window(std::string(kPagesTitle))
        .check([](Window& w) {
            EXPECT_EQ(w.text(kPagesFrom), "    1");
            EXPECT_EQ(w.text(kPagesTo), "    3");
            EXPECT_FALSE(w.enabledNow(kPagesFrom)) << "every page until the range is chosen";
        })
        .press(std::string(kPagesRange))
        .type(std::string(kPagesFrom), "2")
        .type(std::string(kPagesTo), "5")
        .press(std::string(kPagesOk))
        .message(std::string(kPagesTitle), refused, Button::Ok)
        .check([](Window& w) { EXPECT_EQ(w.focus(), kPagesFrom); })
        .type(std::string(kPagesFrom), "3")
        .type(std::string(kPagesTo), "2")
        .press(std::string(kPagesOk))
        .message(std::string(kPagesTitle), refused, Button::Ok)
        .type(std::string(kPagesFrom), "2")
        .type(std::string(kPagesTo), "3")
        .press(std::string(kPagesOk))
        .closed()
        .press(std::string(kPreviewPrint))
        .closed();
    EXPECT_SCRIPT_OK(s, [&] { some(); });
    ASSERT_EQ(some.printer.pagesPrinted, std::vector<std::size_t>{2});
    EXPECT_EQ(some.printer.last.pages[0].text, all.pages[1].text);
    EXPECT_EQ(some.printer.last.pages[1].text, all.pages[2].text);

    // Into a file: the PDF holds the third page alone.
    PreviewRun toPdf;
    toPdf.choice = rep::Output::Pdf;
    Script x;
    x.window(kTitle)
        .press(std::string(kPreviewMenuPages))
        .window(std::string(kPagesTitle))
        .press(std::string(kPagesRange))
        .type(std::string(kPagesFrom), "3")
        .type(std::string(kPagesTo), "3")
        .press(std::string(kPagesOk))
        .closed()
        // Chosen again, the window shows the range; "All pages" undoes it.
        .press(std::string(kPreviewMenuPages))
        .window(std::string(kPagesTitle))
        .check([](Window& w) {
            EXPECT_EQ(w.text(kPagesFrom), "    3");
            EXPECT_TRUE(w.enabledNow(kPagesTo));
        })
        .press(std::string(kPagesCancel))
        .closed()
        .press(std::string(kPreviewPrint))
        .window("Save PDF File")
        .type(std::string(kFileName), (dir.path() / "third").string())
        .press(std::string(kFileOk))
        .closed()
        .closed();
    EXPECT_SCRIPT_OK(x, [&] { toPdf(); });
    ASSERT_EQ(toPdf.written.size(), 1u);
    std::ifstream in(toPdf.written[0], std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(pdf.find("/Count 1"), std::string::npos) << "one page";

    PreviewRun again;
    Script a;
    a.window(kTitle)
        .press(std::string(kPreviewMenuPages))
        .window(std::string(kPagesTitle))
        .press(std::string(kPagesRange))
        .type(std::string(kPagesTo), "1")
        .press(std::string(kPagesOk))
        .closed()
        .press(std::string(kPreviewMenuPages))
        .window(std::string(kPagesTitle))
        .press(std::string(kPagesAll))
        .press(std::string(kPagesOk))
        .closed()
        .press(std::string(kPreviewPrint))
        .closed();
    EXPECT_SCRIPT_OK(a, [&] { again(); });
    EXPECT_EQ(again.printer.pagesPrinted, std::vector<std::size_t>{3});
}

// The preview's keys never print by paging: it opens with the focus on the
// page, where Enter does nothing; a paging button that turns useless hands
// the focus to the page; Up and Down in the zoom box step its list.
TEST_F(DialogTest, KeysMeantForPagingNeverPrint) {
    PreviewRun run;
    Script s;
    s.window(kTitle).check([](Window& w) { EXPECT_EQ(w.focus(), kPreviewPage); });
    for (int i = 0; i < 3; ++i) s.key(key::Enter);
    s.check([](Window& w) { expectPage(w, 1, 3); }).focus(std::string(kPreviewNext));
    for (int i = 0; i < 6; ++i) s.key(key::Enter);  // held on ">"
    s.check([](Window& w) {
         expectPage(w, 3, 3);
         EXPECT_EQ(w.focus(), kPreviewPage);
     })
        .focus(std::string(kPreviewPrevious));
    for (int i = 0; i < 4; ++i) s.key(key::Enter);  // held on "<"
    s.check([](Window& w) {
         expectPage(w, 1, 3);
         EXPECT_EQ(w.focus(), kPreviewPage);
     })
        .focus(std::string(kPreviewZoom))
        .key(key::Down)
        .check([](Window& w) { EXPECT_EQ(w.text(kPreviewZoom), "Page Width"); })
        .key(key::Down)
        .key(key::Down)
        .check([](Window& w) { EXPECT_EQ(w.text(kPreviewZoom), "75% Zoom"); })
        .key(key::Up)
        .check([](Window& w) { EXPECT_EQ(w.text(kPreviewZoom), "50% Zoom"); })
        .type(std::string(kPreviewZoom), "130")
        .key(key::Up)
        .check([](Window& w) { EXPECT_EQ(w.text(kPreviewZoom), "100% Zoom"); })
        .key(key::Esc)
        .closed();
    EXPECT_SCRIPT_OK(s, [&] { run(); });
    EXPECT_TRUE(run.printer.pagesPrinted.empty());

    // One page: Enter twice straight after the output was chosen prints nothing.
    PreviewRun one;
    EXPECT_SCRIPT_OK(Script()
                         .window(kTitle)
                         .key(key::Enter)
                         .key(key::Enter)
                         .check([](Window& w) { EXPECT_EQ(w.text(kPreviewPageNo), "Page 1 of 1"); })
                         .key(key::Esc)
                         .closed(),
                     [&] { one(10); });
    EXPECT_TRUE(one.printer.pagesPrinted.empty());
}

// Where the program keeps the preview's zoom with its place, the next
// preview opens at the zoom the last one was left at; elsewhere every
// preview opens at the whole page and no zoom is written.
TEST_F(DialogTest, ThePreviewKeepsItsZoomWhereTheProgramSaysSo) {
    for (const bool keeps : {true, false}) {
        SCOPED_TRACE(keeps ? "kept" : "not kept");
        ui::PlacementFormat f;
        f.previewKeepsZoom = keeps;
        ui::setPlacementFormat(f);
        PreviewRun first;
        EXPECT_SCRIPT_OK(Script()
                             .window(kTitle)
                             .type(std::string(kPreviewZoom), "200")
                             .press(std::string(kPreviewExit))
                             .closed(),
                         [&] { first(); });
        EXPECT_EQ(AppIni().has(kProcedure, "PreviewZoom"), keeps);
        PreviewRun second;
        EXPECT_SCRIPT_OK(Script()
                             .window(kTitle)
                             .check([keeps](Window& w) {
                                 EXPECT_EQ(w.text(kPreviewZoom), keeps ? "200% Zoom" : "Tile pages");
                             })
                             .key(key::Esc)
                             .closed(),
                         [&] { second(); });
        AppIni().deleteSection(kProcedure);
    }
    ui::setPlacementFormat({});
}

static std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Save As never destroys the data folder: the dialog opens outside it, a
// name of the system's own files is refused whatever its case (the table
// stays whole), a file that stands at the name is replaced only when the
// user says Yes, a link planted at the name is replaced and never written
// through, and the files and folders written get the tables' modes.
TEST_F(DialogTest, SaveAsRefusesTheSystemsFilesAsksBeforeReplacingAndFollowsNoLink) {
    addThings(3, [](int i, db::Record& r) { r["THG:Name"] = "Thing " + std::to_string(i); });
    const fs::path table = dir.path() / "THING.TPS";
    const std::string tableBefore = readFile(table);
    ASSERT_FALSE(tableBefore.empty());
    fs::create_directory(dir.path() / "outside");
    const fs::path secret = dir.path() / "outside" / "secret.txt";
    std::ofstream(secret) << "secret";
    fs::create_symlink(secret, dir.path() / "evil.XML");
    std::ofstream(dir.path() / "kept.XML") << "old";
    const mode_t mask = ::umask(022);

    PreviewRun run;
    run.generators = {rep::Generator::Xml, rep::Generator::Html};
    const std::string xmlTitle = "Save as XML File";
    Script s;
    s.window(kTitle);
    auto saveAs = [&](int choice, const std::string& title) {
        s.press(std::string(kPreviewSaveAs))
            .window("Select an Output")
            .choose(std::string(kOutputGroup), choice)
            .press(std::string(kOutputOk))
            .window(title)
            .check([&](Window& w) {
                EXPECT_EQ(w.text(kFileFolder), reportFolder().string());
                EXPECT_NE(fs::path(w.text(kFileFolder)), dir.path()) << "never the data folder";
            });
    };
    auto refusal = [](const fs::path& p, const char* what) {
        return "A report cannot be saved as " + p.string() + ": that name is " + what +
               ", which a report never replaces.|Choose another name.";
    };
    saveAs(1, xmlTitle);
    const struct {
        std::string typed;
        fs::path named;
        const char* what;
    } refused[] = {
        {(dir.path() / "THING.TPS").string(), table, "a table of the system (or a table's journal)"},
        {(dir.path() / "thing.tps").string(), dir.path() / "thing.tps", "a table of the system (or a table's journal)"},
        {(dir.path() / "THING.TPS-journal").string(), dir.path() / "THING.TPS-journal",
         "a table of the system (or a table's journal)"},
        {(dir.path() / "QUILLMARK.LCK").string(), dir.path() / "QUILLMARK.LCK", "a lock file of the system"},
        {(dir.path() / "dlgtest").string() + ".INI", dir.path() / "dlgtest.INI", "a settings file"},
    };
    for (const auto& r : refused)
        s.type(std::string(kFileName), r.typed)
            .press(std::string(kFileOk))
            .message(xmlTitle, refusal(r.named, r.what), Button::Ok);
    // An existing file: No keeps it and the dialog stays.
    s.type(std::string(kFileName), (dir.path() / "kept").string())
        .press(std::string(kFileOk))
        .message(xmlTitle, (dir.path() / "kept.XML").string() + " already exists.|Do you want to replace it?",
                 Button::No)
        .check([](Window& w) { EXPECT_EQ(w.focus(), kFileName); })
        // The planted link: Yes replaces the link itself.
        .type(std::string(kFileName), (dir.path() / "evil").string())
        .press(std::string(kFileOk))
        .message(xmlTitle, (dir.path() / "evil.XML").string() + " already exists.|Do you want to replace it?",
                 Button::Yes)
        .closed()
        .closed();
    saveAs(2, "Save as HTML File");
    s.type(std::string(kFileName), (dir.path() / "web").string()).press(std::string(kFileOk)).closed().closed();
    s.press(std::string(kPreviewExit)).closed();
    EXPECT_SCRIPT_OK(s, [&] { run(); });
    ::umask(mask);

    EXPECT_EQ(readFile(table), tableBefore) << "the table is as it was";
    db::Table things(thingSpec().def);
    EXPECT_TRUE(things.open().ok()) << "the table still opens";
    EXPECT_EQ(readFile(dir.path() / "kept.XML"), "old");
    EXPECT_EQ(readFile(secret), "secret") << "nothing written through the link";
    EXPECT_EQ(fs::symlink_status(dir.path() / "evil.XML").type(), fs::file_type::regular);
    EXPECT_TRUE(fileStartsWith(dir.path() / "evil.XML", "<?xml"));
    ASSERT_EQ(run.written, (std::vector<fs::path>{dir.path() / "evil.XML", dir.path() / "web.HTM"}));
    const fs::perms file = fs::perms(0640), folder = fs::perms(0750);
    EXPECT_EQ(fs::status(dir.path() / "evil.XML").permissions(), file);
    EXPECT_EQ(fs::status(dir.path() / "web.HTM").permissions(), file);
    for (const char* sub : {"web_Files", "web_Images"}) {
        ASSERT_TRUE(fs::is_directory(dir.path() / sub)) << sub;
        EXPECT_EQ(fs::status(dir.path() / sub).permissions(), folder) << sub;
    }
    for (const auto& f : fs::directory_iterator(dir.path() / "web_Files"))
        EXPECT_EQ(f.status().permissions(), file) << f.path();
    // Nothing of the writes is left beside them.
    for (const auto& f : fs::directory_iterator(dir.path()))
        EXPECT_NE(f.path().extension(), ".tmp") << f.path();
}
