// The PDF, XML and HTML outputs of the listing, checked with the tools that
// read them: qpdf and poppler (pdftotext, pdfinfo, pdftoppm), xmllint.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <map>
#include <regex>

#include "qm/report/engine.h"
#include "qm/report/layoutkit.h"
#include "qm/report/outputs.h"
#include "sample_layout.h"
#include "test_tools.h"

using namespace qm;
using namespace qm::report;
using namespace qm::report::testing;

namespace {

Document listing(int records, int groupSize, bool grouped) {
    Document doc = sample::print(records, groupSize, grouped);
    doc.info = {std::string(kEngineName), "pelmora", "DetAssetListingAssetTypeRpt", "DetAssetListingAssetTypeRpt", "",
                ""};
    return doc;
}

// A listing whose records carry text that markup must escape.
Document awkwardListing() {
    // The report takes these variables through the bindings at each print, so they are declared
    // first and outlive it; a record is printed by changing them and calling print("") again.
    sample::Vars v;
    Bindings b = sample::bind(v);
    Report r(sample::listing(true), b);
    r.open();
    sample::heading(v);
    v.coName = "Caf\xC3\xA9 & Co <\"Ltd\">";
    // The third literal is split after \x01 because a hex escape takes in the hex digits that
    // follow, and the "c" of "char" is one: unsplit, it would be the single character 0x1C. The
    // lone \xE9 is a Windows-1252 byte, not valid UTF-8.
    const char* descriptions[] = {"R&D <lab> 'west' \"wing\"", "&amp; stays text", "ctrl\x01" "char caf\xE9", ""};
    for (int i = 1; i <= 4; ++i) {
        sample::load(v, sample::asset(i, 2));
        v.description = descriptions[i - 1];
        r.print("");
    }
    // Must come before the grand total is printed. It takes the text of Group2 as the name of the
    // element that will hold FRXPurPrice:3; the XML test expects Grand_Total around FRXPurPrice_3.
    r.setAttribute(r.control("FRXPurPrice:3"), "XML", "TagParentName", r.textOf(r.control("Group2")));
    r.print("?GRANDTOTAL");
    return r.finish();
}

// Counts matches that do not overlap, as the search goes on behind the whole match: "aa" is found
// twice in "aaaa". The sought text must not be empty, or the search would never move on.
int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace

TEST(PdfOutput, PassesQpdfAndGivesItsTextBack) {
    QM_REQUIRE_TOOL("qpdf");
    QM_REQUIRE_TOOL("pdftotext");
    TempDir dir;
    const auto file = dir.path / "listing.pdf";
    Document doc = listing(40, 20, true);
    writePdf(doc, file);

    // qpdf ends with 0 only when it found neither errors nor warnings, so a file that it merely
    // had to mend would fail here.
    Ran check = runTool("qpdf --check " + quote(file));
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_NE(check.out.find("No syntax or stream encoding errors"), std::string::npos) << check.out;

    // Streams are deflated: no text operator is readable in the file itself.
    std::string raw = readFile(file);
    EXPECT_EQ(raw.find(" Tj"), std::string::npos);
    EXPECT_GE(count(raw, "/FlateDecode"), 4);
    EXPECT_NE(raw.find("/FontFile2"), std::string::npos);

    Ran text = runTool("pdftotext -layout -f 1 -l 1 " + quote(file) + " -");
    ASSERT_EQ(text.status, 0) << text.out;
    for (const char* expected : {"Tarnwick Holdings Ltd", "Detailed Asset Listing By Sub Object", "Print From :",
                                 "Purchase Price /", "Sub Object :", "Office equipment item number 1"})
        EXPECT_NE(text.out.find(expected), std::string::npos) << expected << "\n" << text.out;
    EXPECT_TRUE(std::regex_search(text.out, std::regex("A0000001 +Office equipment item number 1 +C1 +Model-1 +"
                                                       "02/02/2023 +2 +1,012\\.34")))
        << text.out;

    Ran last = runTool("pdftotext -layout -f 3 -l 3 " + quote(file) + " -");
    EXPECT_TRUE(std::regex_search(last.out, std::regex("No\\. of Records : +40"))) << last.out;
    EXPECT_TRUE(std::regex_search(last.out, std::regex("Grand Total"))) << last.out;
    EXPECT_TRUE(std::regex_search(last.out, std::regex("\\b3\\s*\\f?$"))) << last.out;

    if (haveTool("pdfinfo")) {
        Ran info = runTool("pdfinfo " + quote(file));
        EXPECT_TRUE(std::regex_search(info.out, std::regex("Title: +Quillmark Report Engine"))) << info.out;
        EXPECT_TRUE(std::regex_search(info.out, std::regex("Creator: +pelmora"))) << info.out;
        EXPECT_TRUE(std::regex_search(info.out, std::regex("Producer: +DetAssetListingAssetTypeRpt"))) << info.out;
        EXPECT_TRUE(std::regex_search(info.out, std::regex("Subject: +DetAssetListingAssetTypeRpt"))) << info.out;
        EXPECT_TRUE(std::regex_search(info.out, std::regex("Pages: +3"))) << info.out;
        EXPECT_TRUE(std::regex_search(info.out, std::regex("Page size: +595\\.\\d+ x 841\\.\\d+ pts \\(A4\\)"))) << info.out;
    }
}

TEST(PdfOutput, ManyPagesComeOutWholeAndInTheirOrder) {
    // Pages are laid out and compressed on several threads, in chunks: pages
    // on either side of a chunk's end and the last one must be where they belong.
    QM_REQUIRE_TOOL("qpdf");
    QM_REQUIRE_TOOL("pdftotext");
    TempDir dir;
    const auto file = dir.path / "long.pdf";
    Document doc = listing(4000, 20, true);
    // Page 129 must exist and differ from the last page, or the list below would check one page
    // twice or index past the end.
    ASSERT_GT(doc.pages.size(), 130u);
    writePdf(doc, file);
    Ran check = runTool("qpdf --check " + quote(file));
    EXPECT_EQ(check.status, 0) << check.out;
    const std::regex assetNo("A\\d{7}");
    // 64 and 65 stand on either side of a multiple of 64, and 129 just after the next one. poppler
    // counts pages from 1, the document's vector from 0, hence page - 1.
    for (std::size_t page : {std::size_t(1), std::size_t(64), std::size_t(65), std::size_t(129), doc.pages.size()}) {
        std::string dumped;
        for (const std::string& line : textDump(doc.pages[page - 1])) dumped += line + "\n";
        // The matches hold iterators into dumped and text.out, so both strings must stay alive and
        // unchanged until want and got are compared.
        std::smatch want, got;
        const bool hasAsset = std::regex_search(dumped, want, assetNo);
        Ran text = runTool("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " " +
                           quote(file) + " -");
        ASSERT_EQ(text.status, 0) << text.out;
        ASSERT_EQ(std::regex_search(text.out, got, assetNo), hasAsset) << page;
        if (hasAsset) {
            EXPECT_EQ(got.str(), want.str()) << page;
        }
    }
}

TEST(PdfOutput, TheSameBytesOnOneThreadOrMany) {
    // Each thread lays out its own pages and notes the characters they draw;
    // a character drawn on one page only must still reach the one font
    // subset, and the pages their places, whatever the number of threads.
    Document doc = listing(2500, 20, true);
    ASSERT_GT(doc.pages.size(), 64u);
    // Encodes in one to three bytes, enough up to U+FFFF; the highest mark used is U+2122. The
    // euro, 0x20AC, gives E2 82 AC: 0xE0 | 0x02, 0x80 | 0x02, 0x80 | 0x2C.
    auto utf8 = [](std::uint32_t cp) {
        std::string s;
        if (cp < 0x80) {
            s += char(cp);
        } else if (cp < 0x800) {
            s += char(0xC0 | (cp >> 6)), s += char(0x80 | (cp & 0x3F));
        } else {
            s += char(0xE0 | (cp >> 12)), s += char(0x80 | ((cp >> 6) & 0x3F)), s += char(0x80 | (cp & 0x3F));
        }
        return s;
    };
    // ASCII, Latin-1 and the Windows-1252 additions (euro, quotes, dashes).
    std::vector<std::uint32_t> marks;
    for (std::uint32_t c = '!'; c <= '~'; ++c) marks.push_back(c);
    for (std::uint32_t c = 0xA1; c <= 0xFF; ++c) marks.push_back(c);
    for (std::uint32_t c : {0x20AC, 0x201C, 0x201D, 0x2013, 0x2014, 0x2122}) marks.push_back(c);
    for (std::size_t p = 0; p < doc.pages.size(); ++p) {
        Page& page = doc.pages[p];
        // There are 94 + 95 + 6 = 195 marks. As 7 and 195 have no common factor, the step goes
        // through all of them before one comes again: page 0 gets "!", page 1 gets "(", and page
        // 28 the second mark, since (28 * 7) % 195 = 1.
        const std::string mark = utf8(marks[(p * 7) % marks.size()]);
        TextItem t;
        t.x = 500, t.y = 10500, t.height = 150;
        // The item holds a place in the page's text, not the text itself, so the offset is read
        // before the mark is appended. The length is in bytes: three for the euro.
        t.textOffset = std::uint32_t(page.text.size());
        t.textLength = std::uint32_t(mark.size());
        page.text += mark;
        page.items.emplace_back(t);
    }
    const std::string one = renderPdf(doc, kPdfCompression, 1);
    for (int threads : {3, 8}) {
        const std::string many = renderPdf(doc, kPdfCompression, threads);
        // Compared with == so that a failure prints two sizes and not two whole binary files.
        EXPECT_TRUE(many == one) << threads << " threads: " << many.size() << " bytes against " << one.size();
    }
}

TEST(PdfOutput, DrawsTextOutsideAsciiAndRenders) {
    QM_REQUIRE_TOOL("pdftotext");
    QM_REQUIRE_TOOL("pdftoppm");
    TempDir dir;
    const auto file = dir.path / "awkward.pdf";
    Document doc = awkwardListing();
    doc.info.title = "Caf\xC3\xA9 report";  // a title outside ASCII is written as UTF-16
    writePdf(doc, file);
    Ran text = runTool("pdftotext -layout -f 1 -l 1 " + quote(file) + " -");
    EXPECT_NE(text.out.find("Caf\xC3\xA9 & Co <\"Ltd\">"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("R&D <lab> 'west' \"wing\""), std::string::npos) << text.out;
    if (haveTool("pdfinfo")) {
        EXPECT_NE(runTool("pdfinfo " + quote(file)).out.find("Caf\xC3\xA9 report"), std::string::npos);
    }

    // A low resolution is enough, as the picture's details are not checked. pdftoppm appends the
    // page number with as many digits as the page count has, so the name page-1.png holds while
    // the document has fewer than ten pages.
    Ran png = runTool("pdftoppm -r 50 -f 1 -l 1 -png " + quote(file) + " " + quote(dir.path / "page"));
    EXPECT_EQ(png.status, 0) << png.out;
    std::string image = readFile(dir.path / "page-1.png");
    EXPECT_EQ(image.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // poppler can complain about a damaged part and still draw the page with status 0, so its
    // messages are searched too.
    EXPECT_TRUE(png.out.find("Error") == std::string::npos) << png.out;
}

TEST(PdfOutput, BoxesLinesAndImages) {
    QM_REQUIRE_TOOL("qpdf");
    QM_REQUIRE_TOOL("pdfimages");
    Layout l;
    l.name = "Shapes";
    l.paper = Paper::legalLandscape();
    l.detail = {500, 500, 13000, 7000};
    Band b;
    b.height = 3000;
    Control box;
    box.kind = ControlKind::Box, box.label = "Box", box.width = 4000, box.height = 500, box.fill = colors::gray;
    Control frame;
    frame.kind = ControlKind::GroupBox, frame.label = "Frame", frame.text = "Sub Total";
    frame.y = 700, frame.width = 4000, frame.height = 900, frame.border = colors::black;
    Control rule;
    rule.kind = ControlKind::Line, rule.label = "Rule", rule.y = 1800, rule.width = 12000, rule.lineWidth = 30;
    rule.border = colors::darkTeal;
    Control picture;
    picture.kind = ControlKind::Image, picture.label = "Logo", picture.x = 5000, picture.width = 1000, picture.height = 500;
    auto img = std::make_shared<RgbImage>();
    img->width = 4, img->height = 2;
    img->pixels.assign(4 * 2 * 3, 200);
    picture.image = img;
    // The list copies the controls and push_back copies the band, so each must be complete by
    // then; a later change to picture or b would not reach the layout.
    b.controls = {box, frame, rule, picture};
    l.bands.push_back(b);
    // Runs after the bands are added: it is handed the layout and can tag only the controls
    // already in it.
    applyStandardTags(l);
    Bindings none;
    Report r(l, none);
    r.open();
    r.print("");
    Document doc = r.finish();
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.pages[0].width, 14000);

    TempDir dir;
    writePdf(doc, dir.path / "shapes.pdf");
    Ran check = runTool("qpdf --check " + quote(dir.path / "shapes.pdf"));
    EXPECT_EQ(check.status, 0) << check.out;
    Ran images = runTool("pdfimages -list " + quote(dir.path / "shapes.pdf"));
    // The columns are page, number, type, width, height, colour, components, bits per component
    // and encoding; "image" as the encoding means plain raster data, possibly deflated, and not a
    // format such as JPEG.
    EXPECT_TRUE(std::regex_search(images.out, std::regex("1 +0 +image +4 +2 +rgb +3 +8 +image"))) << images.out;
    // The group box is an element named by its caption, without content.
    EXPECT_NE(renderXml(doc).find("\r\n <Sub_Total/>\r\n"), std::string::npos);
}

// A check box is a square with a tick when its variable is set (not zero, not
// blank); in the XML it is named by its caption, "_" when it has none, and
// holds the variable's value. Its caption, when it has one, stands beside
// it; a check box without a variable is refused.
TEST(CheckBoxOutput, TickedWhenSetAndWrittenWithItsValue) {
    Layout l;
    l.name = "Ticks";
    l.detail = {500, 500, 7500, 9000};
    l.font = font("Tahoma", 8);
    Band b;
    b.height = 200;
    const LayoutKit kit;
    // Both squares have the same top, 20, and the same size, 130. The counting below depends on
    // it: it groups the boxes by their top and looks for strokes within 130 of it.
    b.controls = {kit.checkBox("Check1", "Flag", "", 100, 20, 130), kit.checkBox("Check2", "Kind", "Sold", 1000, 20, 130)};
    l.bands.push_back(b);
    applyStandardTags(l);
    Decimal flag;
    std::string kind;
    Bindings vars;
    vars.bind("Flag", flag);
    vars.bind("Kind", kind);
    Report r(l, vars);
    r.open();
    // The strokes are those of both boxes together. In the third row "2" ticks the first box and
    // the text "0" leaves the second blank; in the last, "N" ticks the second, since it is neither
    // zero nor blank.
    const struct {
        const char* flag;
        const char* kind;
        int strokes;  // a tick is two
    } rows[] = {{"1", "Y", 4}, {"0", "", 0}, {"2", "0", 2}, {"0", "N", 2}};
    for (const auto& row : rows) {
        flag = Decimal::parse(row.flag);
        kind = row.kind;
        r.print("");
    }
    Document doc = r.finish();
    ASSERT_EQ(doc.pages.size(), 1u);
    // Two squares on each row, and the strokes within them.
    std::map<Thou, int> boxes;
    // Keyed by the top edge, the map comes out sorted down the page, which is the order the rows
    // were printed in.
    for (const Item& item : doc.pages[0].items)
        if (const auto* box = std::get_if<BoxItem>(&item)) ++boxes[box->y];
    // Must stop the test: rows is indexed by the number of tops below, and a surplus one would
    // read past its end.
    ASSERT_EQ(boxes.size(), std::size(rows));
    std::vector<int> got, want;
    for (const auto& [top, n] : boxes) {
        EXPECT_EQ(n, 2) << top;
        // A line belongs to the row when both its ends lie strictly between top and top + 130, so
        // one drawn along an edge of the square is not counted. The x position is not looked at,
        // so the strokes of both boxes add up.
        got.push_back(int(std::count_if(doc.pages[0].items.begin(), doc.pages[0].items.end(), [top](const Item& item) {
            const auto* line = std::get_if<LineItem>(&item);
            return line && std::min(line->y1, line->y2) > top && std::max(line->y1, line->y2) < top + 130;
        })));
        // got has just grown, so got.size() - 1 is the index of this row, 0 for the first.
        want.push_back(rows[got.size() - 1].strokes);
    }
    EXPECT_EQ(got, want);
    const std::string xml = renderXml(doc);
    // These are the first three rows, flag before kind. A blank value gives an empty element,
    // while a zero is written as text although its box has no tick.
    EXPECT_NE(xml.find("\r\n <_>1</_>\r\n <Sold>Y</Sold>\r\n <_>0</_>\r\n <Sold/>\r\n <_>2</_>\r\n <Sold>0</Sold>"),
              std::string::npos)
        << xml;
    EXPECT_EQ(count(textDump(doc.pages[0]).front(), "Sold"), 1);

    Layout bad = l;
    bad.bands[0].controls[0].variable.clear();
    EXPECT_THROW(Report(bad, vars), std::exception);
}

TEST(XmlOutput, OneWellFormedDocumentInPrintOrder) {
    Document doc = listing(25, 10, true);
    std::string xml = renderXml(doc);
    // Every line ends with CR LF.
    EXPECT_EQ(count(xml, "\n"), count(xml, "\r\n"));
    EXPECT_EQ(xml.substr(0, xml.find("\r\n")), "<?xml version=\"1.0\" ?>");
    EXPECT_NE(xml.find("\r\n<QuillmarkReport>\r\n"), std::string::npos);
    // 20 is the length of the closing tag, 18, with its CR LF.
    EXPECT_EQ(xml.substr(xml.size() - 20), "</QuillmarkReport>\r\n");
    EXPECT_EQ(count(xml, "\r\n <ASS_AssetNo>"), 25);
    EXPECT_EQ(count(xml, "\r\n <VarCoName>"), int(doc.pages.size()));
    EXPECT_EQ(count(xml, "\r\n <ReportPageNumber>"), int(doc.pages.size()));
    // 25 records in groups of ten make three groups, of 10, 10 and 5, and each has its own
    // sub-total.
    EXPECT_EQ(count(xml, " <Sub-Total/>\r\n"), 3);
    // An element holds the printed text alone, on its own line.
    EXPECT_NE(xml.find("\r\n <ASS_AssetNo>A0000001</ASS_AssetNo>\r\n"), std::string::npos);
    // The total of the first ten items. The printed figures agree with a price of 1,000 plus 12.34
    // times the item number: 10 x 1,000 + 12.34 x 55 = 10,678.70.
    EXPECT_NE(xml.find("\r\n <FRXPurPrice_2>10,678.70</FRXPurPrice_2>\r\n"), std::string::npos);
    // A caption holds its printed text with its blanks: "to ", " @ ".
    EXPECT_NE(xml.find("\r\n <String7>to </String7>\r\n"), std::string::npos);
    EXPECT_NE(xml.find("\r\n <String5_3> @ </String5_3>\r\n"), std::string::npos);
    // Without trailing blanks, as some programs write their files: "to" and
    // " @".
    XmlOptions trimmed;
    trimmed.blanks = XmlBlanks::TrailingRemoved;
    const std::string short_ = renderXml(doc, trimmed);
    EXPECT_NE(short_.find("\r\n <String7>to</String7>\r\n"), std::string::npos);
    EXPECT_NE(short_.find("\r\n <String5_3> @</String5_3>\r\n"), std::string::npos);
    EXPECT_EQ(short_.find("to </String7>"), std::string::npos);

    QM_REQUIRE_TOOL("xmllint");
    TempDir dir;
    writeXml(doc, dir.path / "listing.xml");
    Ran r = runTool("xmllint --noout " + quote(dir.path / "listing.xml"));
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST(XmlOutput, EscapesRecordTextAndNestsUnderParents) {
    Document doc = awkwardListing();
    std::string xml = renderXml(doc);
    EXPECT_NE(xml.find(">R&amp;D &lt;lab&gt; &apos;west&apos; &quot;wing&quot;</"), std::string::npos);
    // Text that already looks escaped is escaped again, so that a parser gives back the literal
    // "&amp;" and not a bare ampersand.
    EXPECT_NE(xml.find(">&amp;amp; stays text</"), std::string::npos);
    // The character 0x01 is not allowed in XML 1.0 even when escaped, so a blank replaces it; the
    // byte 0xE9 comes out as the two UTF-8 bytes C3 A9.
    EXPECT_NE(xml.find(">ctrl char caf\xC3\xA9</"), std::string::npos);
    EXPECT_NE(xml.find(">Caf\xC3\xA9 &amp; Co &lt;&quot;Ltd&quot;&gt;</"), std::string::npos);
    // An empty value is one empty element.
    EXPECT_NE(xml.find("\r\n <ASS_Description/>\r\n"), std::string::npos);
    // The grand-total price stands inside the "Grand Total" element, one blank deeper.
    EXPECT_NE(xml.find(" <Grand_Total>\r\n  <FRXPurPrice_3>4,123.40</FRXPurPrice_3>\r\n </Grand_Total>\r\n"),
              std::string::npos)
        << xml.substr(xml.size() - 1200);

    QM_REQUIRE_TOOL("xmllint");
    TempDir dir;
    writeXml(doc, dir.path / "awkward.xml");
    Ran r = runTool("xmllint --noout " + quote(dir.path / "awkward.xml"));
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST(HtmlOutput, FramePageNavigationAndOnePageFilePerPage) {
    TempDir dir;
    Document doc = listing(200, 200, false);  // eleven pages
    // The file names below depend on this: with eleven pages the numbers have two digits, as in
    // Page_01, while the shorter awkward listing has Page_1.
    ASSERT_EQ(doc.pages.size(), 11u);
    // A picture goes into the images folder.
    auto img = std::make_shared<RgbImage>();
    img->width = 2, img->height = 1, img->pixels = {255, 0, 0, 0, 0, 255};
    doc.images.push_back(img);
    doc.pages[0].items.push_back(ImageItem{100, 100, 500, 250, 0});
    doc.pages[0].items.push_back(LineItem{500, 1900, 7500, 1900, 20, colors::darkTeal});
    auto files = writeHtml(doc, dir.path / "listing.htm");

    namespace fs = std::filesystem;
    EXPECT_EQ(files.front(), dir.path / "listing.htm");
    EXPECT_TRUE(fs::is_directory(dir.path / "listing_Files"));
    EXPECT_TRUE(fs::is_directory(dir.path / "listing_Images"));
    EXPECT_TRUE(fs::is_regular_file(dir.path / "listing_Images" / "image1.png"));
    for (const char* page : {"Page_01.htm", "Page_02.htm", "Page_11.htm"})
        EXPECT_TRUE(fs::is_regular_file(dir.path / "listing_Files" / page)) << page;
    EXPECT_FALSE(fs::exists(dir.path / "listing_Files" / "Page_12.htm"));

    std::string frame = readFile(dir.path / "listing.htm");
    EXPECT_NE(frame.find("<title>Quillmark Report</title>"), std::string::npos);
    EXPECT_NE(frame.find("<frame name=\"navigation\" src=\"listing_Files/navigation.htm\" />"), std::string::npos);
    EXPECT_NE(frame.find("src=\"listing_Files/Page_01.htm\""), std::string::npos);

    std::string nav = readFile(dir.path / "listing_Files" / "navigation.htm");
    EXPECT_NE(nav.find("<title>Quillmark Report</title>"), std::string::npos);
    for (const char* text : {">First</a>]", ">Prior</a>]", ">Next</a>]", ">Last</a>]", ">Select Page</option>",
                             ">Page_01</option>", ">Page_11</option>", ">Load Page</a>"})
        EXPECT_NE(nav.find(text), std::string::npos) << text;
    // find gives npos, the largest value, for a missing word, which would pass as the right-hand
    // side here; the loop above has already checked that each word is there.
    EXPECT_LT(nav.find("First"), nav.find("Prior"));
    EXPECT_LT(nav.find("Next"), nav.find("Last"));

    std::string page1 = readFile(dir.path / "listing_Files" / "Page_01.htm");
    EXPECT_NE(page1.find(">A0000001</div>"), std::string::npos);
    EXPECT_NE(page1.find("src=\"../listing_Images/image1.png\""), std::string::npos);

    QM_REQUIRE_TOOL("xmllint");
    for (const auto& f : files) {
        if (f.extension() != ".htm") continue;
        Ran xml = runTool("xmllint --noout " + quote(f));
        EXPECT_EQ(xml.status, 0) << f << "\n" << xml.out;
        Ran html = runTool("xmllint --html --noout " + quote(f));
        EXPECT_EQ(html.status, 0) << f << "\n" << html.out;
        // The HTML parser mends what it can and may still end with 0, so its output must be empty
        // as well.
        EXPECT_EQ(html.out, "") << f;
    }
}

namespace {

std::string urlDecoded(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A "%" counts only with two hex digits behind it, so "100%" stays as it is and "100%25"
        // becomes "100%". isxdigit needs the cast, as a negative char is undefined for it; the
        // digits tested here also keep stoi from throwing.
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

// A report saved under a name that holds "#", "%" and a blank: the frame,
// the navigation (its links, its list and its script) and the pictures name
// files that exist once their links are decoded, and every page stays
// well-formed.
TEST(HtmlOutput, LinksOfANameWithHashAndPercentNameTheirFiles) {
    TempDir dir;
    Document doc = listing(30, 30, false);
    ASSERT_GE(doc.pages.size(), 2u);
    auto img = std::make_shared<RgbImage>();
    img->width = 1, img->height = 1, img->pixels = {0, 0, 255};
    doc.images.push_back(img);
    doc.pages[0].items.push_back(ImageItem{100, 100, 500, 250, 0});
    const auto files = writeHtml(doc, dir.path / "Q3 #2 at 100%.htm");

    namespace fs = std::filesystem;
    // Group 1 takes attribute values, group 2 the page names between single quotes in the
    // navigation's script. The raw string has the delimiter "re" because the pattern contains )",
    // which would end a plain one.
    const std::regex link(R"re((?:src|href|value)="([^"]*)"|'([^' ]+\.htm)')re");
    int links = 0;
    for (const auto& f : files) {
        if (f.extension() != ".htm") continue;
        const std::string text = readFile(f);
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
            const std::string target = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
            if (target.empty() || target == "#") continue;  // the navigation's own anchors, the list's heading
            EXPECT_EQ(target.find_first_of("# "), std::string::npos) << f << ": " << target;
            // A relative link starts from the folder of the file that holds it, so the frame and
            // the pages reach the same picture or page by different links.
            EXPECT_TRUE(fs::is_regular_file(f.parent_path() / urlDecoded(target))) << f << ": " << target;
            ++links;
        }
    }
    // The frame's two, the navigation's list and script (a page each) and the picture.
    EXPECT_EQ(links, 2 + 2 * int(doc.pages.size()) + 1);
    QM_REQUIRE_TOOL("xmllint");
    for (const auto& f : files) {
        if (f.extension() != ".htm") continue;
        Ran xml = runTool("xmllint --noout " + quote(f));
        EXPECT_EQ(xml.status, 0) << f << "\n" << xml.out;
    }
}

TEST(HtmlOutput, EscapesRecordText) {
    TempDir dir;
    Document doc = awkwardListing();
    writeHtml(doc, dir.path / "awkward.htm");
    std::string page1 = readFile(dir.path / "awkward_Files" / "Page_1.htm");
    EXPECT_NE(page1.find(">R&amp;D &lt;lab&gt; &apos;west&apos; &quot;wing&quot;</div>"), std::string::npos);
    EXPECT_NE(page1.find(">&amp;amp; stays text</div>"), std::string::npos);
    QM_REQUIRE_TOOL("xmllint");
    Ran r = runTool("xmllint --noout " + quote(dir.path / "awkward_Files" / "Page_1.htm"));
    EXPECT_EQ(r.status, 0) << r.out;
}

// Each output writes only a regular file (made when missing, replaced
// whole when there): a FIFO, a link to a device or a folder at the name is
// refused at once with the name and what stands there, and left as it was.
TEST(Outputs, WriteOnlyARegularFileAtTheNameGiven) {
    const Document doc = listing(3, 10, false);
    TempDir dir;
    const std::filesystem::path pipe = dir.path / "pipe.out", zero = dir.path / "zero.out", folder = dir.path / "dir.out",
                                old = dir.path / "old.out";
    // Opening a FIFO for writing waits until somebody reads it, so an output that did not look
    // first would hang here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // /dev/zero accepts writes and drops them: an output that followed the link would report
    // success with nothing saved.
    std::filesystem::create_symlink("/dev/zero", zero);
    std::filesystem::create_directory(folder);
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> write;
    } outputs[] = {
        {"PDF", [&](const std::filesystem::path& f) { writePdf(doc, f); }},
        {"XML", [&](const std::filesystem::path& f) { writeXml(doc, f); }},
        {"HTML", [&](const std::filesystem::path& f) { (void)writeHtml(doc, f); }},
    };
    const struct {
        std::filesystem::path file;
        std::string refusal;
    } names[] = {
        {pipe, "The file " + pipe.string() + " is a FIFO, not a regular file."},
        {zero, "The file " + zero.string() + " is a symbolic link to a device, not a regular file."},
        {folder, "The file " + folder.string() + " is a folder, not a regular file."},
    };
    for (const auto& o : outputs) {
        SCOPED_TRACE(o.name);
        for (const auto& n : names) {
            try {
                o.write(n.file);
                ADD_FAILURE() << n.file << " was written";
            } catch (const OutputError& e) {
                EXPECT_EQ(std::string(e.what()), n.refusal);
            }
        }
        // The temporary stream closes at the end of the statement, so the million bytes are in the
        // file before the output runs. Three records need far less, so a size still at a million
        // would mean that old bytes were left behind.
        std::ofstream(old) << std::string(1'000'000, 'x');
        o.write(old);
        EXPECT_LT(std::filesystem::file_size(old), 1'000'000u) << "an existing file is replaced whole";
        EXPECT_NE(std::filesystem::file_size(old), 0u);
    }
    EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo);
}
