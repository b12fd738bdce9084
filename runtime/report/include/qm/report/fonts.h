#pragma once
// Font metrics without a display: the faces that the layouts name are mapped
// to installed TrueType fonts with (nearly) the same character widths, and
// text is measured from those fonts' own tables (cmap, hmtx). The PDF output
// embeds the same fonts, so that what is measured is what is drawn.
//
// Mapping (requested face -> installed family; weight and style choose the
// file within it):
//   Arial, Helvetica, MS Sans Serif,
//   Microsoft Sans Serif, and any face not listed  -> Liberation Sans (fonts-liberation;
//                                                     the widths of Arial)
//   Tahoma                                         -> Tahoma (fonts-wine; Tahoma's widths; its
//                                                     italic is the upright face slanted)
//   Verdana                                        -> DejaVu Sans (fonts-dejavu-core; Verdana's widths)
//   Times New Roman, Times, MS Serif               -> Liberation Serif
//   Courier New, Courier                           -> Liberation Mono
// Fonts are looked up in the folders of QM_FONT_DIRS (separated by ':')
// and then in /usr/share/fonts/truetype/{liberation,liberation2,dejavu} and
// /usr/share/wine/fonts.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "qm/report/layout.h"

namespace qm::report {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One TrueType font file, parsed for what measuring and embedding need.
class FontFace {
public:
    // Throws FontError when the file is missing or is not a TrueType font.
    static std::unique_ptr<FontFace> load(const std::string& path);

    const std::string& path() const { return path_; }
    const std::string& postscriptName() const { return psName_; }
    const std::string& familyName() const { return family_; }
    const std::vector<std::uint8_t>& data() const { return data_; }

    int unitsPerEm() const { return upem_; }
    int ascent() const { return ascent_; }    // font units, above the baseline
    int descent() const { return descent_; }  // font units, below the baseline (negative)
    int lineGap() const { return lineGap_; }
    int capHeight() const { return capHeight_; }
    double italicAngle() const { return italicAngle_; }
    std::array<int, 4> bbox() const { return bbox_; }
    int weightClass() const { return weightClass_; }
    bool fixedPitch() const { return fixedPitch_; }
    int numGlyphs() const { return numGlyphs_; }

    // Glyph of a Unicode code point (0 = missing glyph).
    std::uint16_t glyph(std::uint32_t codepoint) const;
    // Advance width of a glyph in font units.
    int advance(std::uint16_t glyph) const;
    // Advance width of a Windows-1252 character code in font units.
    int winAnsiAdvance(std::uint8_t code) const { return winAnsiAdvance_[code]; }
    std::uint16_t winAnsiGlyph(std::uint8_t code) const { return winAnsiGlyph_[code]; }

    // A font file holding only the given glyphs (and those composite glyphs
    // use); glyph numbers stay the same, so the cmap stays valid.
    std::vector<std::uint8_t> subset(const std::vector<std::uint16_t>& glyphs) const;

private:
    FontFace() = default;
    void parse();

    std::string path_, psName_, family_;
    std::vector<std::uint8_t> data_;
    int upem_ = 1000, ascent_ = 800, descent_ = -200, lineGap_ = 0, capHeight_ = 700;
    double italicAngle_ = 0;
    std::array<int, 4> bbox_{};
    int weightClass_ = 400;
    bool fixedPitch_ = false;
    int numGlyphs_ = 0;
    int numHMetrics_ = 0;
    int locFormat_ = 0;
    std::vector<std::uint16_t> advances_;  // per horizontal metric
    std::map<std::uint32_t, std::uint16_t> cmap_;
    std::array<int, 256> winAnsiAdvance_{};
    std::array<std::uint16_t, 256> winAnsiGlyph_{};
};

// The installed face for a requested font (weight and style included).
// Faces are loaded once per process and live until it ends.
class FontLibrary {
public:
    static FontLibrary& instance();

    // Throws FontError naming the file and the package when it is missing.
    const FontFace& face(const Font& font);
    // Name of the installed family that stands in for a face, for outputs
    // that name fonts (HTML): "Liberation Sans" for Arial.
    static std::string familyFor(std::string_view face);
    // Whether the face's italic is its upright file drawn slanted (a face
    // without an italic of its own): the outputs slant it by kSlant.
    static bool slanted(const Font& font);
    static constexpr double kSlant = 0.2126;  // tan 12 degrees
    // File name of the installed font for a face, weight and style.
    static std::string fileFor(const Font& font);

private:
    std::mutex mu_;
    std::map<std::string, std::unique_ptr<FontFace>> loaded_;
};

// Width of `text` (UTF-8) in the font, in thousandths of an inch. Characters
// are measured as the PDF output draws them (Windows-1252; others as "?").
double textWidth(const FontFace& face, int sizePt, std::string_view text);
// The same in two steps: the advances of the characters in font units (which
// add up over pieces of a text split at a blank), and their width.
long textUnits(const FontFace& face, std::string_view text);
double unitsToThou(const FontFace& face, int sizePt, long units);
// Line height (ascent + descent) and ascent, in thousandths of an inch.
double lineHeight(const FontFace& face, int sizePt);
double ascentOf(const FontFace& face, int sizePt);

}  // namespace qm::report
