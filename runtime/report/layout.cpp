/*
 * Supplies paper dimensions and font values for report layouts, checks a finished layout, looks up
 * its parts and marks its controls for export. The layout functions all walk the same data, a list
 * of bands that each own their controls. validate() returns nothing and throws LayoutError at the
 * first fault it meets. The find functions return pointers into the layout's own lists, or null
 * when nothing matches, so a pointer must not be kept across a change to those lists.
 */
#include "qm/report/layout.h"

#include <algorithm>
#include <set>

#include "qm/picture.h"

namespace qm::report {

namespace {
// Paper sizes in thousandths of an inch, portrait.
struct Size {
    Thou w, h;
};
Size portraitSize(PaperSize s) {
    switch (s) {
        case PaperSize::A4: return {8268, 11693};  // 210 x 297 mm
        case PaperSize::Letter: return {8500, 11000};
        case PaperSize::Legal: return {8500, 14000};
    }
    // Reached only by a value outside the enumerators, which is then treated as A4.
    return {8268, 11693};
}
}  // namespace

// Landscape swaps the two sides: Letter is 8500 wide in portrait and 11000 wide in landscape.
Thou Paper::width() const {
    Size s = portraitSize(size);
    return orientation == Orientation::Portrait ? s.w : s.h;
}

Thou Paper::height() const {
    Size s = portraitSize(size);
    return orientation == Orientation::Portrait ? s.h : s.w;
}

Font font(std::string face, int size, Color color) {
    Font f;
    f.face = std::move(face);
    f.size = size;
    f.color = color;
    return f;
}

Font boldFont(std::string face, int size, Color color) {
    Font f = font(std::move(face), size, color);
    f.weight = 700;
    return f;
}

Font italicFont(std::string face, int size, Color color) {
    Font f = font(std::move(face), size, color);
    f.italic = true;
    return f;
}

void Layout::validate() const {
    auto fail = [&](const std::string& what) { throw LayoutError("layout " + name + ": " + what); };
    if (breaks.size() > 3) fail("more than three group levels");
    // Collected before the bands are looked at, because group bands and totals below are checked
    // against these names.
    std::set<std::string> breakNames;
    for (const auto& b : breaks) {
        if (b.variable.empty()) fail("group " + b.name + " has no break variable");
        if (!breakNames.insert(b.name).second) fail("two groups named " + b.name);
    }
    if (detail.height <= 0 || detail.width <= 0) fail("the detail area is empty");
    int headers = 0, footers = 0, forms = 0;
    // Keyed by kind and group together, so a group may have one header and one footer but not two
    // of either.
    std::set<std::pair<int, std::string>> groupBands;
    std::set<std::string> details;
    for (const auto& band : bands) {
        if (band.height < 0) fail("band " + band.name + " has a negative height");
        switch (band.kind) {
            case BandKind::PageHeader: ++headers; break;
            case BandKind::PageFooter: ++footers; break;
            case BandKind::Form: ++forms; break;
            case BandKind::Detail:
                // An empty name counts like any other, so at most one detail band can go unnamed.
                if (!details.insert(band.name).second) fail("two detail bands named \"" + band.name + "\"");
                break;
            case BandKind::GroupHeader:
            case BandKind::GroupFooter:
                if (!breakNames.count(band.group)) fail("group band of unknown group " + band.group);
                if (!groupBands.insert({int(band.kind), band.group}).second)
                    fail("two group bands of one kind for group " + band.group);
                break;
        }
        for (const auto& c : band.controls) {
            // An empty picture is allowed and skips the parse.
            if (!c.picture.empty() && !Picture::parse(c.picture))
                fail("control " + c.label + ": invalid picture \"" + c.picture + "\"");
            if (c.total) {
                // Counting needs no value to add up, so only the other kinds must name a variable.
                if (c.total->kind != TotalKind::Count && c.variable.empty())
                    fail("total control " + c.label + " adds no variable");
                if (c.total->reset == TotalReset::Group && !breakNames.count(c.total->group))
                    fail("total control " + c.label + " resets on unknown group " + c.total->group);
                // The set holds just the detail bands met so far. A total in a page header listed
                // before the detail band it tallies on is not found there, so the whole band list
                // is searched as well.
                for (const auto& t : c.total->tally)
                    if (!details.count(t) && std::none_of(bands.begin(), bands.end(), [&](const Band& b) {
                            return b.kind == BandKind::Detail && b.name == t;
                        }))
                        fail("total control " + c.label + " tallies on unknown band \"" + t + "\"");
            }
            if (c.kind == ControlKind::Image && !c.image) fail("image control " + c.label + " has no image");
            if (c.kind == ControlKind::CheckBox && c.variable.empty())
                fail("check box " + c.label + " shows no variable");
        }
    }
    if (headers > 1 || footers > 1 || forms > 1) fail("more than one page header, page footer or form band");
}

// Both kind and group must match; the first such band in list order is returned.
const Band* Layout::findBand(BandKind kind, std::string_view group) const {
    for (const auto& b : bands)
        if (b.kind == kind && b.group == group) return &b;
    return nullptr;
}

const Band* Layout::findDetail(std::string_view name) const {
    for (const auto& b : bands)
        if (b.kind == BandKind::Detail && b.name == name) return &b;
    return nullptr;
}

// Searches band by band, so if two controls share a label the one in the earlier band is returned.
const Control* Layout::findControl(std::string_view label) const {
    for (const auto& b : bands)
        for (const auto& c : b.controls)
            if (c.label == label) return &c;
    return nullptr;
}

void applyStandardTags(Layout& layout) {
    for (auto& band : layout.bands)
        for (auto& c : band.controls) {
            // Every tag is reset first, hidden controls included, so a second run gives the same
            // result and a control hidden since the last run loses its old tag.
            c.tag = ExportTag{};
            if (c.hidden) continue;
            switch (c.kind) {
                case ControlKind::String:
                case ControlKind::Text:
                case ControlKind::PageNumber:
                    c.tag.tagType = 1;
                    c.tag.tagName = c.label;
                    c.tag.valueFromText = true;
                    break;
                case ControlKind::GroupBox:
                    c.tag.tagType = 1;
                    c.tag.nameFromText = true;
                    break;
                case ControlKind::CheckBox:
                    // Named by its caption, holding its variable's value.
                    c.tag.tagType = 1;
                    c.tag.nameFromText = true;
                    c.tag.valueFromText = true;
                    break;
                default: break;
            }
        }
}

}  // namespace qm::report
