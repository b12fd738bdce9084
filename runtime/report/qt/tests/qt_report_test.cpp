// The Qt outputs on a real (virtual) display: a page of the sample listing
// drawn into an image with every text where the metafile places it, the
// pages printed through QPrinter into a PDF file whose text and page sizes
// come back out, and the print preview showing its page pictures in the Qt
// backend's window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <regex>

#include "qm/dialogs/preview.h"
#include "qm/report/fonts.h"
#include "qm/report/qtpreview.h"
#include "qm/report/qtprinter.h"
#include "qm/report/qtrender.h"
#include "qm/report/rules.h"
#include "qm/settings.h"
#include "qm/test/tempdir.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "sample_layout.h"
#include "test_tools.h"
#include "qm/test/qtdriver.h"

using namespace qm;
using namespace qm::report;
namespace tt = qm::report::testing;

namespace {

// Saves an image when QM_UI_SHOTS names a folder, for looking at it.
void shot(const QImage& img, const char* name) {
    if (const char* dir = std::getenv("QM_UI_SHOTS"); dir && *dir)
        img.save(QString::fromUtf8(dir) + "/" + name + ".png");
}

const Document& sampleDoc() {
    // 40 assets in groups of 5, with sub-totals: three pages.
    static const Document doc = sample::print(40, 5, true);
    return doc;
}

// The first drawn text item of a page with this text.
std::size_t findText(const Page& page, std::string_view text) {
    for (std::size_t i = 0; i < page.items.size(); ++i)
        if (const auto* t = std::get_if<TextItem>(&page.items[i]); t && t->drawn && page.textOf(*t) == text) return i;
    return page.items.size();
}

// The pixels where two images differ.
struct Diff {
    int count = 0;
    QRect box;
};
Diff diff(const QImage& a, const QImage& b) {
    Diff d;
    int x0 = a.width(), y0 = a.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (ra[x] == rb[x]) continue;
            ++d.count;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
    if (d.count) d.box = QRect(QPoint(x0, y0), QPoint(x1, y1));
    return d;
}

int countPixels(const QImage& img, const QRect& r, const std::function<bool(QColor)>& test) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += test(img.pixelColor(x, y)) ? 1 : 0;
    return n;
}

}  // namespace

TEST(PagePainter, APageOfTheSampleListingHasItsTextWhereTheMetafilePlacesIt) {
    const Document& doc = sampleDoc();
    ASSERT_GE(doc.pages.size(), 2u);
    constexpr double dpi = 150, s = dpi / 1000;
    const QImage img = pageImage(doc, 0, dpi);
    shot(img, "report-page1");
    ASSERT_EQ(img.width(), int(std::ceil(8268 * s)));
    ASSERT_EQ(img.height(), int(std::ceil(11693 * s)));

    // Not blank: text and the grey heading box are on it.
    const QRect all = img.rect();
    const int inked = countPixels(img, all, [](QColor c) { return c != Qt::white; });
    EXPECT_GT(inked, all.width() * all.height() / 100);
    // Nothing lies left of the bands (they start one inch in).
    EXPECT_EQ(countPixels(img, QRect(0, 0, int(950 * s), img.height()), [](QColor c) { return c != Qt::white; }), 0);
    // The heading box is filled grey below its three heading rows.
    const QColor grey = img.pixelColor(int(4000 * s), int(1900 * s));
    EXPECT_NEAR(grey.red(), 128, 3);
    EXPECT_EQ(grey.red(), grey.green());

    // Each text's pixels: drawing the page without that one item changes
    // only pixels inside the item's place, from its left to its right end,
    // standing on its baseline.
    const Page& page = doc.pages[0];
    for (const char* text : {"Tarnwick Holdings Ltd", "Detailed Asset Listing By Sub Object", "Print From :",
                             "Purchase Price /", "A0000001", "Office equipment item number 1", "1,012.34", "1"}) {
        SCOPED_TRACE(text);
        const std::size_t i = findText(page, text);
        ASSERT_LT(i, page.items.size());
        Document without = doc;
        std::get<TextItem>(without.pages[0].items[i]).drawn = false;
        const Diff d = diff(img, pageImage(without, 0, dpi));
        ASSERT_GT(d.count, 10) << "the text left no mark";
        const auto& t = std::get<TextItem>(page.items[i]);
        // Pixels: anti-aliasing and the glyphs' side bearings (the bold "d"
        // ending the company name stands 3 short of its advance).
        const double tol = 4;
        EXPECT_NEAR(d.box.left(), t.x * s, tol);
        EXPECT_NEAR(d.box.right() + 1, (t.x + t.width) * s, tol);
        EXPECT_GE(d.box.top(), t.y * s - tol);
        EXPECT_LE(d.box.bottom() + 1, (t.y + t.height) * s + tol);
        // The letters stand on the baseline: from above half the size up
        // down to it, and only descenders (at most 0.3 of the size) below.
        const FontUse& use = doc.fonts[t.font];
        const double em = use.font.size * 1000.0 / 72 * s;
        const double baseline = (t.y + ascentOf(*use.face, use.font.size)) * s;
        EXPECT_LE(d.box.top(), baseline - 0.5 * em);
        EXPECT_GE(d.box.bottom() + 1, baseline - 1.5);
        EXPECT_LE(d.box.bottom() + 1, baseline + 0.3 * em + 1.5);
    }

    // A group box's caption stands in its top edge, 0.1 inch in.
    const BoxItem* group = nullptr;
    for (const auto& item : page.items)
        if (const auto* b = std::get_if<BoxItem>(&item); b && b->framed && page.captionOf(*b) == "Sub-Total") group = b;
    ASSERT_NE(group, nullptr);
    Document without = doc;
    for (auto& item : without.pages[0].items)
        if (auto* b = std::get_if<BoxItem>(&item); b && b->x == group->x && b->y == group->y) b->captionLength = 0;
    const Diff d = diff(img, pageImage(without, 0, dpi));
    ASSERT_GT(d.count, 10);
    EXPECT_NEAR(d.box.left(), (group->x + 100 - 20) * s, 3) << "the blank under the caption";
    EXPECT_GE(d.box.top(), group->y * s - 3);
    EXPECT_LT(d.box.bottom(), (group->y + 300) * s);
}

TEST(QtPrinter, PrintingToAPdfFileGivesThePagesTheirTextAndPaper) {
    tt::TempDir dir;
    const Document& doc = sampleDoc();
    QtPrinterOutput out({"", dir.path / "printed.pdf"});
    ASSERT_TRUE(out.print(doc)) << out.lastError();
    ASSERT_TRUE(std::filesystem::exists(dir.path / "printed.pdf"));
    EXPECT_EQ(tt::readFile(dir.path / "printed.pdf").substr(0, 5), "%PDF-");
    if (const char* shots = std::getenv("QM_UI_SHOTS"); shots && *shots)
        std::filesystem::copy_file(dir.path / "printed.pdf", std::filesystem::path(shots) / "printed.pdf",
                                   std::filesystem::copy_options::overwrite_existing);

    QM_REQUIRE_TOOL("pdftotext");
    const auto text = tt::runTool("pdftotext -layout " + tt::quote(dir.path / "printed.pdf") + " -");
    ASSERT_EQ(text.status, 0) << text.out;
    for (const char* want : {"Tarnwick Holdings Ltd", "Detailed Asset Listing By Sub Object", "A0000001", "A0000040",
                             "Sub Object :", "Grand Total", "No. of Records :", "Purchase Price /"})
        EXPECT_NE(text.out.find(want), std::string::npos) << want << " in\n" << text.out;
    // One page of paper per report page (pages are separated by form feeds).
    EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\f'), long(doc.pages.size()));

    // The title's first word where the metafile puts it, in points.
    const auto bbox = tt::runTool("pdftotext -f 1 -l 1 -bbox " + tt::quote(dir.path / "printed.pdf") + " -");
    std::smatch m;
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">Detailed</word>)re");
    ASSERT_TRUE(std::regex_search(bbox.out, m, word)) << bbox.out;
    const auto& title = std::get<TextItem>(doc.pages[0].items[findText(doc.pages[0], "Detailed Asset Listing By Sub Object")]);
    EXPECT_NEAR(std::stod(m[1]), title.x * 0.072, 1.5);
    EXPECT_GE(std::stod(m[2]), title.y * 0.072 - 1.5);
    EXPECT_LE(std::stod(m[4]), (title.y + title.height) * 0.072 + 1.5);
}

TEST(QtPrinter, EachPageGetsPaperOfItsOwnSizeAndOrientation) {
    QM_REQUIRE_TOOL("pdfinfo");
    tt::TempDir dir;
    Document doc;
    const FontId f = doc.fontId(font("Arial", 10));
    auto addPage = [&](Thou w, Thou h, std::string text) {
        Page p;
        p.number = int(doc.pages.size()) + 1;
        p.width = w, p.height = h;
        TextItem t;
        t.x = 500, t.y = 500, t.font = f;
        t.textLength = std::uint32_t(text.size());
        p.text = text;
        p.items.emplace_back(t);
        doc.pages.push_back(std::move(p));
    };
    addPage(14000, 8500, "Legal landscape");
    addPage(8268, 11693, "A4 portrait");
    addPage(11693, 8268, "A4 landscape");
    QtPrinterOutput out({"", dir.path / "sizes.pdf"});
    ASSERT_TRUE(out.print(doc)) << out.lastError();
    const auto info = tt::runTool("pdfinfo -f 1 -l 3 " + tt::quote(dir.path / "sizes.pdf"));
    ASSERT_EQ(info.status, 0) << info.out;
    const std::regex size(R"(Page +(\d) size: +([0-9.]+) x ([0-9.]+) pts)");
    std::vector<std::pair<double, double>> sizes;
    for (std::sregex_iterator it(info.out.begin(), info.out.end(), size), end; it != end; ++it)
        sizes.emplace_back(std::stod((*it)[2]), std::stod((*it)[3]));
    ASSERT_EQ(sizes.size(), 3u) << info.out;
    const std::pair<double, double> want[] = {{1008, 612}, {595.3, 841.9}, {841.9, 595.3}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(sizes[i].first, want[i].first, 1) << "page " << i + 1;
        EXPECT_NEAR(sizes[i].second, want[i].second, 1) << "page " << i + 1;
    }
}

namespace {

// A document of `n` pages, each saying its number ("Page 2").
Document numberedPages(int n) {
    Document doc;
    const FontId f = doc.fontId(font("Arial", 10));
    for (int i = 1; i <= n; ++i) {
        Page p;
        p.number = i;
        p.width = 8268, p.height = 11693;
        TextItem t;
        t.x = 500, t.y = 500, t.font = f;
        p.text = "Page " + std::to_string(i);
        t.textLength = std::uint32_t(p.text.size());
        p.items.emplace_back(t);
        doc.pages.push_back(std::move(p));
    }
    return doc;
}

}  // namespace

// What Print Setup leaves in its printer (copies, collation, the pages and
// their order, both sides and colour) becomes the setup, and the setup is
// the job the printer gets: on the printer chosen there, else on the
// system's default printer. A page list prints the pages it names only,
// "Reverse" the last first, "Page Set" the odd or even ones.
TEST(QtPrinter, ThePrintSetupsCopiesCollationPagesAndOrderReachThePrinter) {
    QPrinter dialog;
    dialog.setCopyCount(3);
    dialog.setCollateCopies(false);
    dialog.setPrintRange(QPrinter::PageRange);
    dialog.setPageRanges(QPageRanges::fromString(QStringLiteral("2,4-5")));
    dialog.setPageOrder(QPrinter::LastPageFirst);
    dialog.setColorMode(QPrinter::GrayScale);  // (both sides need a printer that has them)
    const PrinterSetup chosen = printerSetupOf(dialog);
    EXPECT_TRUE(chosen.grayScale);
    EXPECT_EQ(chosen.copies, 3);
    EXPECT_FALSE(chosen.collate);
    EXPECT_EQ(chosen.pages, (std::vector<PageRange>{{2, 2}, {4, 5}}));
    EXPECT_TRUE(chosen.reverse);
    // The dialog opens again on what was chosen.
    QPrinter again;
    applyPrinterSetup(again, chosen);
    EXPECT_EQ(again.copyCount(), 3);
    EXPECT_FALSE(again.collateCopies());
    EXPECT_EQ(again.printRange(), QPrinter::PageRange);
    EXPECT_EQ(again.pageRanges().toString(), QStringLiteral("2,4-5"));
    EXPECT_EQ(again.pageOrder(), QPrinter::LastPageFirst);
    EXPECT_EQ(again.colorMode(), QPrinter::GrayScale);
    QPrintDialog setupDialog(&again);
    choosePageSet(setupDialog, PageSet::Even);
    auto* box = setupDialog.findChild<QComboBox*>(QStringLiteral("pageSetCombo"));
    ASSERT_NE(box, nullptr) << "the dialog offers Page Set";
    box->setEnabled(true);  // as it is for a printer
    EXPECT_EQ(box->currentText(), QStringLiteral("Even Pages"));
    EXPECT_EQ(pageSetOf(setupDialog), PageSet::Even);
    box->setEnabled(false);  // as it is for a PDF file: not offered
    EXPECT_EQ(pageSetOf(setupDialog), PageSet::All);

    const Document doc = numberedPages(6);
    auto set = [](std::vector<PageRange> pages, bool reverse, PageSet pageSet, int copies = 1, bool collate = true) {
        PrinterSetup s;
        s.copies = copies, s.collate = collate, s.pages = std::move(pages), s.reverse = reverse, s.pageSet = pageSet;
        return s;
    };
    PrinterSetup laser = set({{2, 3}}, false, PageSet::All, 3, false);
    laser.printer = "Accounts Laser";
    struct Case {
        const char* name;
        PrinterSetup setup;
        std::string printer, destination;
        int copies;
        bool collate;
        std::vector<std::size_t> pages;
    } cases[] = {
        {"the system's default", {}, "Front Desk", "Front Desk (the system's default printer)", 1, true,
         {0, 1, 2, 3, 4, 5}},
        {"chosen in Print Setup", laser, "Accounts Laser", "Accounts Laser (the printer chosen in Print Setup)", 3,
         false, {1, 2}},
        {"a range past the end", set({{5, 9}}, false, PageSet::All, 2), "Front Desk",
         "Front Desk (the system's default printer)", 2, true, {4, 5}},
        {"the pages 2,4", set({{2, 2}, {4, 4}}, false, PageSet::All), "Front Desk",
         "Front Desk (the system's default printer)", 1, true, {1, 3}},
        {"reversed", set({{2, 2}, {4, 5}}, true, PageSet::All), "Front Desk",
         "Front Desk (the system's default printer)", 1, true, {4, 3, 1}},
        {"odd pages", set({}, false, PageSet::Odd), "Front Desk", "Front Desk (the system's default printer)", 1, true,
         {0, 2, 4}},
        {"even pages of 3-6, reversed", set({{3, 6}}, true, PageSet::Even), "Front Desk",
         "Front Desk (the system's default printer)", 1, true, {5, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrintSink sink({"Front Desk", "Accounts Laser"});
        QtPrinterOutput out(c.setup, sink);
        EXPECT_EQ(out.destination(), c.destination);
        ASSERT_TRUE(out.print(doc)) << out.lastError();
        ASSERT_EQ(sink.jobs.size(), 1u);
        EXPECT_EQ(sink.jobs[0].printer, c.printer);
        EXPECT_EQ(sink.jobs[0].copies, c.copies);
        EXPECT_EQ(sink.jobs[0].collate, c.collate);
        EXPECT_EQ(sink.jobs[0].pages, c.pages);
    }
    {
        // Both sides and grey reach the job.
        RecordingPrintSink sink({"Front Desk"});
        QtPrinterOutput out(chosen, sink);
        out.setup.printer.clear();
        out.setup.duplex = Duplex::ShortSide;
        ASSERT_TRUE(out.print(doc)) << out.lastError();
        ASSERT_EQ(sink.jobs.size(), 1u);
        EXPECT_EQ(sink.jobs[0].duplex, Duplex::ShortSide);
        EXPECT_TRUE(sink.jobs[0].grayScale);
    }
    struct Refused {
        PrinterSetup setup;
        std::string error;
    } refused[] = {
        {set({{7, 8}}, false, PageSet::All), "The report has 6 pages: the pages 7 to 8 chosen in Print Setup are not in it."},
        {set({{2, 2}}, false, PageSet::Odd), "The report has 6 pages: the odd pages of 2 chosen in Print Setup are not in it."},
    };
    for (const Refused& r : refused) {
        RecordingPrintSink sink({"Front Desk"});
        QtPrinterOutput beyond(r.setup, sink);
        EXPECT_FALSE(beyond.print(doc));
        EXPECT_EQ(beyond.lastError(), r.error);
        EXPECT_TRUE(sink.jobs.empty());
    }
}

// A page list typed into Print Setup's "Pages" and OK pressed: the dialog
// takes it (no "Invalid Pages Definition") and closes, and the report then
// prints those pages. Print Setup built again over what it gave offers the
// same list, and OK prints the same pages. The dialog offers the list for
// printers; on a machine without one it is offered here as it is for a
// printer.
TEST(QtPrinter, APageListTypedIntoPrintSetupPrintsThosePages) {
    qm::test::TempDataDir dir;
    const Document doc = numberedPages(6);
    struct Case {
        const char* typed;
        std::vector<PageRange> pages;
        std::vector<std::size_t> printed;
    } cases[] = {
        {"2,4", {{2, 2}, {4, 4}}, {1, 3}},
        {"2-4", {{2, 4}}, {1, 2, 3}},
        {"1", {{1, 1}}, {0}},
        {"1-2,5", {{1, 2}, {5, 5}}, {0, 1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Typed into the dialog, then the dialog built again over what it
        // gave and OK pressed as it stands: the same list, the same pages.
        PrinterSetup chosen;
        for (const bool reopened : {false, true}) {
            SCOPED_TRACE(reopened ? "reopened" : "typed");
            QPrinter printer;
            printer.setOutputFileName(QString::fromStdString((dir.path() / "setup.pdf").string()));
            std::unique_ptr<QPrintDialog> setup(printSetupDialog(printer, chosen));
            setup->open();
            auto* pages = setup->findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
            auto* list = setup->findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
            auto* buttons = setup->findChild<QDialogButtonBox*>();
            ASSERT_TRUE(pages && list && buttons) << "the dialog has Pages, its list and OK";
            pages->setEnabled(true);
            list->setEnabled(true);
            if (reopened) {
                EXPECT_TRUE(pages->isChecked()) << "the list is what the dialog offers again";
                EXPECT_EQ(list->text().toStdString(), c.typed);
            } else {
                QTest::mouseClick(pages, Qt::LeftButton);
                ASSERT_TRUE(pages->isChecked());
                QTest::keyClicks(list, QString::fromLatin1(c.typed));
            }
            // A refusal comes in a box of its own event loop: it is read and closed.
            std::string refused;
            QTimer boxes;
            QObject::connect(&boxes, &QTimer::timeout, [&] {
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (auto* mb = qobject_cast<QMessageBox*>(t); mb && mb->isVisible()) {
                        refused = (mb->windowTitle() + ": " + mb->text()).toStdString();
                        mb->done(QMessageBox::Ok);
                    }
            });
            boxes.start(20);
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            boxes.stop();
            EXPECT_EQ(refused, "");
            EXPECT_EQ(setup->result(), QDialog::Accepted);
            EXPECT_FALSE(setup->isVisible());
            chosen = printSetupOf(*setup);
            EXPECT_EQ(chosen.pages, c.pages);
            RecordingPrintSink sink({"Front Desk"});
            QtPrinterOutput out(chosen, sink);
            ASSERT_TRUE(out.print(doc)) << out.lastError();
            ASSERT_EQ(sink.jobs.size(), 1u);
            EXPECT_EQ(sink.jobs[0].pages, c.printed);
        }
    }
}

// No printer installed, or printers installed and none of them the default:
// the report says so and what to do instead, in its message and in the
// Print tip; the main program names its Print Setup too.
TEST(QtPrinter, NoPrinterToPrintOnIsToldWithWhatToDoInstead) {
    const Document doc = numberedPages(1);
    struct Case {
        std::vector<std::string> printers;
        bool isDefault, printSetupMenu;
        std::string destination, error;
    } cases[] = {
        {{}, false, false, "no printer (none is installed: save the report as a PDF file with Save As)",
         "No printer is installed.|Save the report as a PDF file with Save As instead, or install a printer, for "
         "example with:|lpadmin -p <printer> -E -v <device URI> -m everywhere"},
        {{"Front Desk", "Accounts Laser"}, false, false,
         "no printer (no default printer is set: make one the system's default)",
         "No default printer is set.|Make one of the installed printers (Front Desk, Accounts Laser) the system's "
         "default printer, for example with:|lpoptions -d <printer>"},
        {{"Front Desk"}, false, true, "no printer (no default printer is set: choose one in File > Print Setup)",
         "No default printer is set.|Choose a printer in File > Print Setup, or make one of the installed printers "
         "(Front Desk) the system's default printer, for example with:|lpoptions -d <printer>"},
    };
    for (const Case& c : cases) {
        RecordingPrintSink sink(c.printers, c.isDefault);
        QtPrinterOutput out({}, sink);
        out.printSetupMenu = c.printSetupMenu;
        EXPECT_EQ(out.destination(), c.destination);
        EXPECT_FALSE(out.print(doc));
        EXPECT_EQ(out.lastError(), c.error);
        EXPECT_TRUE(sink.jobs.empty());
    }
}

// A file makes no copies of its own: the pages repeat, whole copies one
// after the other when collated, each page's copies together when not.
TEST(QtPrinter, CopiesToAFileRepeatThePagesOfTheRange) {
    QM_REQUIRE_TOOL("pdftotext");
    tt::TempDir dir;
    const Document doc = numberedPages(4);
    struct Case {
        bool collate;
        std::vector<std::string> pages;
    } cases[] = {{true, {"Page 2", "Page 3", "Page 2", "Page 3"}}, {false, {"Page 2", "Page 2", "Page 3", "Page 3"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collate ? "collated" : "not collated");
        const auto file = dir.path / (c.collate ? "collated.pdf" : "uncollated.pdf");
        QtPrinterOutput out({"", file, 2, c.collate, {{2, 3}}});
        ASSERT_TRUE(out.print(doc)) << out.lastError();
        const auto text = tt::runTool("pdftotext " + tt::quote(file) + " -");
        ASSERT_EQ(text.status, 0) << text.out;
        std::vector<std::string> pages;
        std::string page;
        for (char ch : text.out) {
            if (ch == '\f') {
                pages.push_back(page);
                page.clear();
            } else if (ch != '\n') {
                page += ch;
            }
        }
        EXPECT_EQ(pages, c.pages);
    }
}

TEST(QtPrinter, APrinterThatIsNotThereIsAFailure) {
    QtPrinterOutput out({"No Such Printer", {}});
    EXPECT_FALSE(out.print(sampleDoc()));
    EXPECT_EQ(out.lastError(), "The printer \"No Such Printer\" is not installed.");
    QtPrinterOutput none;
    EXPECT_FALSE(none.print(Document{}));
    EXPECT_FALSE(none.lastError().empty());
}

// ---------------------------------------------------------------- the preview in Qt

namespace {

class FixedPages : public PreviewActions {
public:
    explicit FixedPages(const Document& d) : doc(d) {}
    const Document& document() const override { return doc; }
    std::string_view title() const override { return kPreviewTitle; }
    std::string settingsSection() const override { return "SampleRpt"; }
    bool print(std::optional<PageSpan> pages) override {
        printed = pages;
        return ++prints, true;
    }
    const std::vector<Generator>& saveChoices() const override { return gens; }
    bool saveAs(Generator) override { return false; }
    const Document& doc;
    std::vector<Generator> gens{Generator::Pdf};
    int prints = 0;
    std::optional<PageSpan> printed;
};

using qm::test::Driver;
using qm::test::openWindow;
using qm::test::Step;
using qm::test::visibleBox;

// Pixels darker than the grey around the page and the heading box's: the
// text's, even small.
int darkPixels(const QImage& img) {
    return countPixels(img, img.rect(), [](QColor c) { return c.red() + c.green() + c.blue() < 250; });
}

}  // namespace

TEST(QtPreview, ThePreviewWindowShowsThePagePicturesAndPagesOn) {
    test::TempDataDir dir;
    AppIni().init(dir.path() / "qttest.INI");
    const Document& doc = sampleDoc();
    const std::string of = " of " + std::to_string(doc.pages.size());
    FixedPages actions(doc);
    ui::QtBackend be;
    QtPageRenderer renderer(be);

    ui::Window* pv = nullptr;
    QLabel* picture = nullptr;
    qint64 firstKey = 0;
    int before = 0;
    std::vector<Step> steps = {
        {"the preview shows the first page",
         [&] {
             pv = openWindow(std::string(kPreviewTitle));
             picture = pv ? qobject_cast<QLabel*>(be.widget(*pv, dialogs::kPreviewPage)) : nullptr;
             return picture && picture->isVisible() && picture->window()->windowHandle() &&
                    picture->window()->windowHandle()->isExposed() && !picture->pixmap().isNull();
         },
         [&] {
             const QImage img = picture->pixmap().toImage();
             shot(img, "preview-page1");
             shot(be.windowWidget(*pv)->grab().toImage(), "preview-window");
             // Drawn for the label's own size: no stretching.
             EXPECT_EQ(img.size(), picture->size());
             // The whole page at first: small text, but text.
             EXPECT_GT(darkPixels(img), 50) << "text on the page";
             EXPECT_EQ(pv->text(dialogs::kPreviewPageNo), "Page 1" + of);
             firstKey = picture->pixmap().cacheKey();
             QTest::mouseClick(be.widget(*pv, dialogs::kPreviewNext), Qt::LeftButton);
         }},
        {"the second page follows",
         [&] {
             return pv->text(dialogs::kPreviewPageNo) == "Page 2" + of && !picture->pixmap().isNull() &&
                    picture->pixmap().cacheKey() != firstKey;
         },
         [&] {
             EXPECT_GT(darkPixels(picture->pixmap().toImage()), 50);
             // The whole page fits: its scroll bars stand idle.
             for (auto id : {dialogs::kPreviewAcross, dialogs::kPreviewDown}) {
                 auto* bar = qobject_cast<QScrollBar*>(be.widget(*pv, id));
                 ASSERT_NE(bar, nullptr);
                 EXPECT_TRUE(bar->isVisible());
                 EXPECT_FALSE(bar->isEnabled());
             }
             firstKey = picture->pixmap().cacheKey();
             auto* zoom = qobject_cast<QComboBox*>(be.widget(*pv, dialogs::kPreviewZoom));
             zoom->setCurrentIndex(5);
             Q_EMIT zoom->activated(5);  // "200% Zoom" chosen from the list
         }},
        {"at 200% the page area scrolls",
         [&] {
             auto* down = qobject_cast<QScrollBar*>(be.widget(*pv, dialogs::kPreviewDown));
             return pv->text(dialogs::kPreviewZoom) == "200% Zoom" && down->isEnabled() &&
                    picture->pixmap().cacheKey() != firstKey;
         },
         [&] {
             auto* down = qobject_cast<QScrollBar*>(be.widget(*pv, dialogs::kPreviewDown));
             auto* across = qobject_cast<QScrollBar*>(be.widget(*pv, dialogs::kPreviewAcross));
             EXPECT_TRUE(across->isEnabled()) << "the page is wider than the view";
             EXPECT_EQ(down->orientation(), Qt::Vertical);
             EXPECT_EQ(across->orientation(), Qt::Horizontal);
             // The bar's handle is the view's share of the page.
             EXPECT_GT(down->maximum() - down->minimum(), down->pageStep());
             EXPECT_EQ(down->value(), pv->control(dialogs::kPreviewDown).progress) << "where the view is";
             shot(be.windowWidget(*pv)->grab().toImage(), "preview-200");
             firstKey = picture->pixmap().cacheKey();
             before = down->value();
             down->triggerAction(QAbstractSlider::SliderPageStepAdd);
         }},
        {"the bar moves the view down the page",
         [&] { return picture->pixmap().cacheKey() != firstKey; },
         [&] {
             auto* down = qobject_cast<QScrollBar*>(be.widget(*pv, dialogs::kPreviewDown));
             EXPECT_EQ(pv->control(dialogs::kPreviewDown).progress, down->value());
             EXPECT_GT(down->value(), before) << "further down";
             shot(be.windowWidget(*pv)->grab().toImage(), "preview-200-scrolled");
             QTest::mouseClick(be.widget(*pv, dialogs::kPreviewPrint), Qt::LeftButton);
         }},
    };
    const std::size_t count = steps.size();
    Driver driver(be, std::move(steps));
    try {
        ui::run(be, [&] {
            dialogs::PreviewWindow preview(renderer);
            preview.show(actions);
        });
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the program failed: " << e.what();
    }
    EXPECT_EQ(driver.stuck(), "") << "waited too long for: " << driver.stuck();
    EXPECT_EQ(driver.done(), count);
    EXPECT_EQ(actions.prints, 1) << "Print handed the pages on and ended the preview";
    EXPECT_TRUE(AppIni().has("SampleRpt", "PreviewX"));
}

// A report whose file cannot be written: the preview tells why in a box.
class UnwritablePages : public FixedPages {
public:
    using FixedPages::FixedPages;
    bool saveAs(Generator) override { return false; }
    const std::string& outputError() const override { return why; }
    std::string why = "The disk is full.";
};

// The share of a window's pixels that the screen shows as the window draws
// them: near 1 when it stands in front of every other window and has been
// painted (a window left black, or one behind another, shows little of it).
double shownShare(QWidget* top) {
    const QImage own = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint at = top->mapToGlobal(QPoint(0, 0));
    QScreen* screen = top->screen();
    const QImage seen = screen->grabWindow(0, at.x(), at.y(), top->width(), top->height())
                            .toImage()
                            .scaled(own.size())
                            .convertToFormat(QImage::Format_RGB32);
    if (own.size() != seen.size() || own.isNull()) return 0;
    int same = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x) {
            const QColor a = own.pixelColor(x, y), b = seen.pixelColor(x, y);
            same += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 24;
        }
    return double(same) / (own.width() * own.height());
}

// A window the user sees and types into: exposed, in front and painted,
// and the active window. The window system maps a window, then exposes it,
// and hands it the keyboard on an event of its own that may come after the
// window is painted: the focus is only the window's from then on.
bool seen(QWidget* top) {
    return top && top->isVisible() && top->windowHandle() && top->windowHandle()->isExposed() &&
           shownShare(top) > 0.9;
}
bool active(QWidget* top) { return seen(top) && QApplication::activeWindow() == top; }

// The preview, its output chooser and its message box as a user sees them
// (also under a re-parenting window manager): the first focus on the page,
// not on a button Enter would press nor on the zoom box; each window it opens belongs to it
// (is transient for it), stands in front of it and is painted at once.
TEST(QtPreview, ItsWindowsStandInFrontOfItPaintedWithTheFocusOnThePage) {
    test::TempDataDir dir;
    AppIni().init(dir.path() / "qttest.INI");
    UnwritablePages actions(sampleDoc());
    ui::QtBackend be;
    QtPageRenderer renderer(be);

    ui::Window* pv = nullptr;
    QWidget* preview = nullptr;
    QWidget* chooser = nullptr;
    QMessageBox* box = nullptr;
    auto topOf = [&](std::string_view title) -> QWidget* {
        ui::Window* w = openWindow(std::string(title));
        return w ? be.windowWidget(*w) : nullptr;
    };
    std::vector<Step> steps = {
        {"the preview, painted and active", [&] { return active(preview = topOf(kPreviewTitle)); },
         [&] {
             pv = openWindow(std::string(kPreviewTitle));
             EXPECT_EQ(QApplication::focusWidget(), be.widget(*pv, dialogs::kPreviewPage));
             EXPECT_FALSE(be.widget(*pv, dialogs::kPreviewZoom)->hasFocus());
             QTest::mouseClick(be.widget(*pv, dialogs::kPreviewSaveAs), Qt::LeftButton);
         }},
        {"the output chooser, in front of the preview, painted and active",
         [&] { return active(chooser = topOf(kChooserTitle)); },
         [&] {
             shot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "preview-chooser");
             EXPECT_EQ(chooser->windowHandle()->transientParent(), preview->windowHandle());
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         }},
        {"the message box, in front of the preview and painted", [&] { return seen(box = visibleBox()); },
         [&] {
             shot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "preview-box");
             EXPECT_EQ(box->text().toStdString(), "The report could not be written.\nThe disk is full.");
             EXPECT_EQ(box->windowHandle()->transientParent(), preview->windowHandle());
             box->button(QMessageBox::Ok)->click();
         }},
        {"back at the preview", [&] { return !visibleBox(); },
         [&] { QTest::mouseClick(be.widget(*pv, dialogs::kPreviewExit), Qt::LeftButton); }},
    };
    test::drive(be, std::move(steps), [&] {
        dialogs::PreviewWindow window(renderer);
        window.show(actions);
    });
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
