#pragma once
// The page metafile: what the engine lays out and every output renders.
// A document is a list of pages; a page is a list of items in print order
// (band by band, control by control), each positioned in thousandths of an
// inch from the top-left corner of the paper.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "qm/report/layout.h"

namespace qm::report {

class FontFace;

// A font as the metafile uses it: the font the layout asked for and the
// installed face that stands in for it (fonts.h).
struct FontUse {
    Font font;              // as requested (face, size, weight, style, colour)
    const FontFace* face;   // installed metric face
};

// Export tag of an item, as it stood when the item printed.
struct ItemTag {
    std::string name;    // TagName, or the caption when nameFromText
    std::string parent;  // TagParentName ("" = under the root element)
    bool valueFromText = false;
    bool cdata = false;  // content as one CDATA section
    friend bool operator==(const ItemTag&, const ItemTag&) = default;
};

using TagId = std::uint32_t;  // 0 = not exported; otherwise index + 1 into Document::tags
using FontId = std::uint16_t;

struct TextItem {
    Thou x = 0, y = 0;   // left and top of the text as drawn
    Thou width = 0;      // measured width of the text
    Thou boxX = 0, boxWidth = 0;  // the control's cell, for outputs that align themselves
    Thou height = 0;     // line height of the font
    FontId font = 0;
    Align align = Align::Left;
    bool drawn = true;   // false: only exported (a memo's whole text)
    std::optional<Color> background;
    std::uint32_t textOffset = 0, textLength = 0;  // into Page::text
    // The whole value when the drawn text was cut to its box (or shown as
    // "#" marks): the outputs that keep values (XML, HTML) use it. A length
    // of 0 means the drawn text is the whole value.
    std::uint32_t wholeOffset = 0, wholeLength = 0;
    TagId tag = 0;
};

struct BoxItem {
    Thou x = 0, y = 0, width = 0, height = 0;
    std::optional<Color> border;
    std::optional<Color> fill;
    Thou lineWidth = 10;
    // Group box: caption drawn in the top edge.
    bool framed = false;
    FontId font = 0;
    std::uint32_t captionOffset = 0, captionLength = 0;
    TagId tag = 0;
};

struct LineItem {
    Thou x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Thou width = 10;
    Color color = colors::black;
};

struct ImageItem {
    Thou x = 0, y = 0, width = 0, height = 0;
    std::uint32_t image = 0;  // index into Document::images
};

// A page holds a great many items: the small members of each sit together.
using Item = std::variant<TextItem, BoxItem, LineItem, ImageItem>;

struct Page {
    int number = 1;
    Thou width = 0, height = 0;
    std::vector<Item> items;
    std::string text;  // the text of all items, one after another

    std::string_view textOf(const TextItem& t) const { return std::string_view(text).substr(t.textOffset, t.textLength); }
    std::string_view wholeTextOf(const TextItem& t) const {
        return t.wholeLength ? std::string_view(text).substr(t.wholeOffset, t.wholeLength) : textOf(t);
    }
    std::string_view captionOf(const BoxItem& b) const {
        return std::string_view(text).substr(b.captionOffset, b.captionLength);
    }
};

// Document information of the PDF output (and the titles of the others).
struct DocumentInfo {
    std::string title;
    std::string creator;   // the program
    std::string producer;  // a procedure name
    std::string subject;
    std::string author;
    std::string keywords;
};

struct Document {
    std::vector<Page> pages;
    std::vector<FontUse> fonts;
    std::vector<ItemTag> tags;
    std::vector<std::shared_ptr<const RgbImage>> images;
    DocumentInfo info;

    const ItemTag* tag(TagId id) const { return id == 0 ? nullptr : &tags[id - 1]; }
    // Index of a font use, adding it when new.
    FontId fontId(const Font& font);
    TagId tagId(const ItemTag& tag);
    std::uint32_t imageId(const std::shared_ptr<const RgbImage>& image);

private:
    std::unordered_map<std::string, TagId> tagIndex_;
};

}  // namespace qm::report
