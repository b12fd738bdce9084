#pragma once
// A report layout as data: the paper, the bands and their controls, the group
// breaks and the totals. Nothing here knows where the values come from; a
// report procedure binds the variables that the controls name (value.h) when
// it opens the report (engine.h).
//
// Geometry is in thousandths of an inch ("thou"). Bands that the engine
// places at fixed spots (page header, page footer, form) carry their own
// position from the top-left corner of the paper; detail, group header and
// group footer bands flow one after another through the detail area.
// Controls are placed from the top-left corner of their band.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qm::report {

using Thou = std::int32_t;

// Thousandths of an inch from inches, rounded to the nearest.
constexpr Thou inches(double in) { return Thou(in * 1000.0 + (in >= 0 ? 0.5 : -0.5)); }

class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------- paper

enum class PaperSize { A4, Letter, Legal };
enum class Orientation { Portrait, Landscape };

struct Paper {
    PaperSize size = PaperSize::A4;
    Orientation orientation = Orientation::Portrait;

    Thou width() const;   // across, as the page is read
    Thou height() const;

    static Paper a4Portrait() { return {PaperSize::A4, Orientation::Portrait}; }
    static Paper a4Landscape() { return {PaperSize::A4, Orientation::Landscape}; }
    static Paper legalLandscape() { return {PaperSize::Legal, Orientation::Landscape}; }
    static Paper letterPortrait() { return {PaperSize::Letter, Orientation::Portrait}; }
};

// ---------------------------------------------------------------- fonts, colours

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

namespace colors {
inline constexpr Color black{0, 0, 0};
inline constexpr Color white{255, 255, 255};
inline constexpr Color gray{128, 128, 128};
inline constexpr Color teal{0, 128, 128};
inline constexpr Color darkTeal{64, 128, 128};
inline constexpr Color red{255, 0, 0};
}  // namespace colors

struct Font {
    std::string face = "Tahoma";
    int size = 8;  // points
    int weight = 400;  // 400 regular, 700 bold
    bool italic = false;
    bool underline = false;
    Color color = colors::black;

    bool bold() const { return weight >= 600; }
    friend bool operator==(const Font&, const Font&) = default;
};

// Shorthands for the faces the layouts use.
Font font(std::string face, int size, Color color = colors::black);
Font boldFont(std::string face, int size, Color color = colors::black);
Font italicFont(std::string face, int size, Color color = colors::black);

// ---------------------------------------------------------------- controls

enum class ControlKind {
    String,      // one line of text: a fixed caption or a variable through a picture
    Text,        // memo text box: wraps at its width, breaks at line breaks, cut at its height
    Box,         // rectangle with border and fill
    GroupBox,    // framed box with a caption in its top edge
    Line,        // straight line from (x, y) to (x + width, y + height)
    Image,       // picture from pixel data
    PageNumber,  // the number of the page it prints on, through a picture
    CheckBox,    // a square ticked when its variable is set (not zero, not blank), its caption beside it
};

enum class Align : std::uint8_t { Left, Right, Center, Decimal };

enum class TotalKind { Count, Sum, Average, Maximum };

// When a total starts again from zero.
enum class TotalReset {
    Never,  // a report total
    Group,  // when the group of `Total::group` ends (its footer has printed)
    Page,   // when a new page begins
};

// A total kept by the engine for one control. The control's variable is the
// value added (not needed for a count); the total adds when one of the
// tally bands prints (the detail bands inside the group structure when the
// list is empty).
struct Total {
    TotalKind kind = TotalKind::Sum;
    TotalReset reset = TotalReset::Never;
    std::string group;  // break name, for TotalReset::Group
    std::vector<std::string> tally;
};

// Export attributes of a control for the XML target (the other targets read
// none). Only a control whose tagType is 1 is written.
struct ExportTag {
    int tagType = 0;           // "TagType": 1 = the control is an element
    std::string tagName;       // "TagName": the element's name before the name rule
    bool valueFromText = false;  // "ValueFromText": content = the printed text
    bool nameFromText = false;   // "NameFromText": name = the control's own text (caption)
    std::string parentName;      // "TagParentName": written inside that element
    // "ValueAsCData": the content is one CDATA section holding the printed
    // lines (a memo's remarks), unescaped.
    bool cdata = false;
    friend bool operator==(const ExportTag&, const ExportTag&) = default;
};

// Pixel data of an image control: 8-bit RGB, rows top to bottom.
struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 3
};

struct Control {
    ControlKind kind = ControlKind::String;
    std::string label;     // identifier in the layout ("String5:2", "ASS:AssetNo:2")
    std::string text;      // fixed text of a caption, or the caption of a group box
    std::string variable;  // bound variable shown ("" for a fixed text)
    std::string picture;   // display picture ("" for text as it is)
    // A text is held inside its control: cut at a whole character (a memo
    // wraps), an amount shown as "#" marks when it does not fit. A control
    // of width 0 has the room up to the next control on its line (or its
    // band's right edge); a left-aligned value has that room whatever its
    // width, and a fixed caption stands whole up to the paper's edge. The
    // XML and HTML keep the whole value.
    Thou x = 0, y = 0, width = 0, height = 0;
    Align align = Align::Left;
    Thou decimalOffset = 0;  // Align::Decimal: point this far in from the right edge
    std::optional<Font> font;  // the band's font when not given
    std::optional<Color> background;  // filled behind a text; none = transparent
    // Box and group box: border and fill; line: colour and thickness.
    std::optional<Color> border = colors::black;
    std::optional<Color> fill;
    Thou lineWidth = 10;
    bool hidden = false;  // kept (and totalled) but never printed
    // A left-aligned text held inside its own width, a box that ends short
    // of its neighbour, instead of the room up to the next control: whole
    // where it fits there, else cut at a whole character within it.
    bool heldInBox = false;
    // An amount that prints clear of a neighbour's box reaching into its
    // own: whole where it fits there, else as marks.
    bool clearOfNeighbour = false;
    std::optional<Total> total;
    ExportTag tag;
    std::shared_ptr<const RgbImage> image;
};

// ---------------------------------------------------------------- bands

enum class BandKind { PageHeader, PageFooter, Form, Detail, GroupHeader, GroupFooter };

struct Band {
    BandKind kind = BandKind::Detail;
    std::string name;  // detail bands: "" (unnamed), "?DETAIL", "DETAIL1", "?GRANDTOTAL" ...
    // Page header, page footer and form: position on the paper. Flowing
    // bands use only the height (their width is the detail area's).
    Thou x = 0, y = 0, width = 0, height = 0;
    // Flowing bands: how far from the place the band flows to its controls
    // are drawn (the band takes its height from that place all the same).
    Thou offsetX = 0, offsetY = 0;
    std::optional<Font> font;  // default font of the band's controls
    // Detail bands: true when the band lies inside the group structure, so
    // that printing it drives the group breaks. A band outside it (the grand
    // total) closes the open groups first.
    bool inGroups = true;
    std::string group;  // group header/footer: the break it belongs to
    std::vector<Control> controls;
};

// One level of group breaks: a new group starts whenever the break variable
// differs from its value at the previous print of a detail band.
struct Break {
    std::string name;
    std::string variable;
};

struct Area {
    Thou x = 0, y = 0, width = 0, height = 0;
};

struct Layout {
    std::string name;
    Paper paper;
    Area detail;  // where flowing bands go, page after page
    Font font;    // the report's default font
    std::vector<Break> breaks;  // outermost first; at most three
    std::vector<Band> bands;

    // Throws LayoutError when the layout cannot be printed: more than three
    // break levels, a group band of an unknown break, two page headers, a
    // total resetting on an unknown group, a picture that does not parse ...
    void validate() const;

    const Band* findBand(BandKind kind, std::string_view group = {}) const;
    const Band* findDetail(std::string_view name) const;
    // The first control with this label (bands in layout order).
    const Control* findControl(std::string_view label) const;
};

// The standard export tags, applied to every control of the
// layout: each string, memo and page-number control becomes an element
// named by its label with its printed text as content; each group box an
// element named by its caption, without content; boxes, lines, images and
// hidden controls get nothing. Reports change single controls afterwards.
void applyStandardTags(Layout& layout);

}  // namespace qm::report
