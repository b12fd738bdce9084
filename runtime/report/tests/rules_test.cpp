// The shared rules (element names, escaping), the font metrics and the
// progress estimates.
#include <gtest/gtest.h>

#include "qm/report/fonts.h"
#include "qm/report/progress.h"
#include "qm/report/rules.h"
#include "test_tools.h"

using namespace qm;
using namespace qm::report;
using namespace qm::report::testing;

TEST(XmlNameRule, MakesEveryNameAValidElementName) {
    // A character that cannot stand in a name becomes an underscore. A digit or a hyphen is
    // allowed later in a name but not at its start, so there it is kept behind an added
    // underscore. Literals are split after \x9F and \x97 because the "e" or "b" that follows would
    // be read as a further hex digit.
    const std::pair<std::string, std::string> cases[] = {
        {"ASS:AssetNo", "ASS_AssetNo"},
        {"String5:3", "String5_3"},
        {"LOC:Desctription", "LOC_Desctription"},
        {"Grand Total", "Grand_Total"},
        {"Sub-Total", "Sub-Total"},
        {"ASS:PurPriceOC:2", "ASS_PurPriceOC_2"},
        {"1st", "_1st"},
        {"a!b\"c#d$e%f&g'h(i)j*k+l,m.n/o;p<q=r>s?t@u[v\\w]x^y`z{A|B}C~D",
         "a_b_c_d_e_f_g_h_i_j_k_l_m_n_o_p_q_r_s_t_u_v_w_x_y_z_A_B_C_D"},
        {"under_score", "under_score"},
        {"", "_"},
        {"-minus", "_-minus"},
        {"tab\there", "tab_here"},
        {"Gr\xC3\xB6\xC3\x9F" "e", "Gr\xC3\xB6\xC3\x9F" "e"},   // letters above 126 stay
        {"a\xC3\x97" "b", "a_b"},                                   // the multiplication sign is no name character
        {"caf\xE9", "caf\xC3\xA9"},                                 // a Windows-1252 byte is read as its letter
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(xmlElementName(in), out) << in;

    // Whatever went in, the result is accepted by an XML parser.
    QM_REQUIRE_TOOL("xmllint");
    TempDir dir;
    std::string doc = "<?xml version=\"1.0\" ?>\n<r>\n";
    for (const auto& [in, out] : cases) doc += "<" + xmlElementName(in) + "/>\n";
    // Each byte is tried at the start of a name and further in, where XML's rules differ. The
    // declaration names no encoding, so the parser reads UTF-8 and would also refuse a byte left
    // unconverted.
    for (int c = 1; c < 256; ++c) doc += "<" + xmlElementName(std::string(1, char(c)) + "x" + std::string(1, char(c))) + "/>\n";
    doc += "</r>\n";
    // The temporary stream is closed at the end of the statement, so xmllint reads the whole file.
    std::ofstream(dir.path / "names.xml") << doc;
    Ran r = runTool("xmllint --noout " + quote(dir.path / "names.xml"));
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST(XmlContent, EscapesEverythingAndKeepsThePrintedBlanks) {
    // The bell, not allowed in XML 1.0, becomes a blank beside the one already there, hence two; a
    // line feed is allowed and stays.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"  leading stays   ", "  leading stays   "},
        {"to ", "to "},
        {" @ ", " @ "},
        {"R&D <\"x\"> 'y'", "R&amp;D &lt;&quot;x&quot;&gt; &apos;y&apos;"},
        {"&amp; is text too", "&amp;amp; is text too"},
        {"bell\x07 and nul", "bell  and nul"},
        {"line\nbreak", "line\nbreak"},
        {"caf\xE9", "caf\xC3\xA9"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(xmlContent(in), out) << in;
    // Without trailing blanks: each line loses its own, a text of blanks only
    // is empty, the leading and inner blanks stay.
    const std::pair<std::string, std::string> trimmed[] = {
        {"to ", "to"},
        {" @ ", " @"},
        {"   ", ""},
        {"  leading stays   ", "  leading stays"},
        {"inner  blanks", "inner  blanks"},
        {"one  \ntwo \n", "one\ntwo\n"},
        {"R&D  ", "R&amp;D"},
    };
    for (const auto& [in, out] : trimmed) EXPECT_EQ(xmlContent(in, XmlBlanks::TrailingRemoved), out) << in;
    // Case and trailing blanks do not count, and a blank equals the underscore it becomes in an
    // element name; a hyphen stays a hyphen there, so it differs from a blank.
    EXPECT_TRUE(sameElementName("Grand Total  ", "grand_total"));
    EXPECT_TRUE(sameElementName("Sub-Total", "SUB-TOTAL"));
    EXPECT_FALSE(sameElementName("Sub-Total", "Sub Total"));
}

TEST(XmlCData, KeepsTheTextUnescapedLineByLineAndSplitsItsEndMarker) {
    // A section ends at the first "]]>", so the marker is cut between "]]" and ">" and a second
    // section takes up the rest: "a]]>b" gives one that ends in "a]]" and one that begins with
    // ">b". Lines lose their trailing blanks and end with CR LF, the last one too, but an empty
    // text gives no section at all.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"R&D <ok>", "<![CDATA[R&D <ok>\r\n]]>"},
        {"one\r\ntwo", "<![CDATA[one\r\ntwo\r\n]]>"},
        {"a]]>b", "<![CDATA[a]]]]><![CDATA[>b\r\n]]>"},
        {"]]>]]>", "<![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>\r\n]]>"},
        {"be\x07ll", "<![CDATA[be ll\r\n]]>"},
        {"one  \r\ntwo ", "<![CDATA[one\r\ntwo\r\n]]>"},
        {"caf\xE9", "<![CDATA[caf\xC3\xA9\r\n]]>"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(xmlCData(in), out) << in;
}

TEST(Outputs, TargetsCarryTheirCaptionsAndDialogs) {
    EXPECT_EQ(generatorInfo(Generator::Xml).caption, "XML");
    EXPECT_EQ(generatorInfo(Generator::Pdf).saveTitle, "Save PDF File");
    EXPECT_EQ(generatorInfo(Generator::Pdf).saveFilter, "PDF|*.PDF|All|*.*");
    EXPECT_EQ(generatorInfo(Generator::Html).saveTitle, "Save as HTML File");
    EXPECT_EQ(generatorInfo(Generator::Html).extension, ".HTM");
    EXPECT_EQ(generatorInfo(Generator::Xml).saveFilter, "XML|*.XML|Text|*.TXT|All|*.*");
    EXPECT_EQ(choice::previewSettingsSection("DetAssetListingAssetNoRpt"), "DetAssetListingAssetNoRpt");
}

TEST(FontMetrics, FacesMapToFontsWithTheirWidths) {
    // Arial's widths (per 1000 em): H 722, e 556, l 222, o 556.
    const FontFace& arial = FontLibrary::instance().face(font("Arial", 10));
    EXPECT_EQ(arial.familyName(), "Liberation Sans");
    // The widths add up to 2278 thousandths of the em; at 10 points, with 72 to the inch, that is
    // 2278 * 10 / 72 = 316.4 thousandths of an inch. The thousand of the widths and that of the
    // unit cancel out.
    EXPECT_NEAR(textWidth(arial, 10, "Hello"), (722 + 556 + 222 + 222 + 556) * 10 / 72.0, 0.5);
    // Digits are all as wide, so amounts line up.
    EXPECT_DOUBLE_EQ(textWidth(arial, 8, "0123456789"), 10 * textWidth(arial, 8, "5"));
    EXPECT_EQ(FontLibrary::familyFor("Tahoma"), "Tahoma");
    EXPECT_EQ(FontLibrary::familyFor("Verdana"), "DejaVu Sans");
    EXPECT_EQ(FontLibrary::familyFor("MS Sans Serif"), "Liberation Sans");
    EXPECT_EQ(FontLibrary::fileFor(boldFont("Tahoma", 11)), "tahomabd.ttf");
    EXPECT_EQ(FontLibrary::fileFor(italicFont("Arial", 8)), "LiberationSans-Italic.ttf");
    // Tahoma has no italic: its italic is the upright face, drawn slanted.
    EXPECT_EQ(FontLibrary::fileFor(italicFont("Tahoma", 7)), "tahoma.ttf");
    EXPECT_TRUE(FontLibrary::slanted(italicFont("Tahoma", 7)));
    EXPECT_FALSE(FontLibrary::slanted(font("Tahoma", 7)));
    EXPECT_FALSE(FontLibrary::slanted(italicFont("Arial", 7)));
    const FontFace& tahomaBold = FontLibrary::instance().face(boldFont("Tahoma", 11));
    EXPECT_EQ(tahomaBold.familyName(), "Tahoma");
    EXPECT_GT(textWidth(tahomaBold, 11, "Grand Total"), textWidth(tahomaBold, 7, "Grand Total"));
    // A character the drawing cannot show is measured as the "?" drawn for it.
    EXPECT_DOUBLE_EQ(textWidth(arial, 8, "\xE2\x86\x92"), textWidth(arial, 8, "?"));
}

TEST(ProgressSteps, RiseFromTheLowToTheHighLimit) {
    StringStep s("A0000", "Z9999");
    EXPECT_EQ(s.percent("A0000"), 1);
    EXPECT_EQ(s.percent("Z9999"), 100);
    EXPECT_LT(s.percent("D0000"), s.percent("m0000"));  // letters without regard to case
    EXPECT_EQ(s.percent("ZZZZZ"), 100);
    // Equal limits leave no span to divide by; the middle, 50, is given instead.
    EXPECT_EQ(StringStep("K", "K").percent("K"), 50);

    NumericStep n(Decimal(80000), Decimal(80100));
    // The low limit gives 1, not 0, and a value beyond the high one, such as 90000, stays at 100.
    EXPECT_EQ(n.percent(Decimal(80000)), 1);
    EXPECT_EQ(n.percent(Decimal(80050)), 50);
    EXPECT_EQ(n.percent(Decimal(80100)), 100);
    EXPECT_EQ(n.percent(Decimal(90000)), 100);
    EXPECT_EQ(NumericStep(Decimal(5), Decimal(5)).percent(Decimal(5)), 50);
}
