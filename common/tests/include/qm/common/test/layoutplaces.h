#pragma once
// Where a report must place its controls, as tables of cases can hold it:
// the band, the control's label, x, y, width and alignment, held against the
// layout the report builds.
#include <string>
#include <vector>

#include "qm/report/layout.h"

namespace qm::common::test {

// The bands of a report, named as the report names them.
enum class In { PageHeader, GroupHeader, Detail, GroupFooter, GrandTotal, PageFooter };

constexpr report::Thou kAny = -1;  // a number the place leaves open
// Short names of the alignments, for tables of places.
constexpr report::Align L = report::Align::Left, R = report::Align::Right, C = report::Align::Center;
constexpr report::Align kAnyAlign = report::Align(255);  // an alignment it leaves open

// A control's place: x and y from its band's top-left corner, its width (0:
// as wide as its text or picture) and the alignment of its text; `end`,
// where given, the right edge of its box, and `h` its height.
struct Place {
    In band;
    std::string label;
    report::Thou x, y, w;
    report::Align a = report::Align::Left;
    report::Thou end = kAny, h = kAny;
};

// A column of a report: its heading (label, x, width) and the value under
// it (label, x, width, alignment).
struct HeadedColumn {
    const char* heading;
    report::Thou headingX, headingW;
    const char* value;
    report::Thou x, w;
    report::Align a;
};

inline const char* bandName(In b) {
    static const char* names[] = {"page header", "group header", "detail", "group footer", "grand total",
                                  "page footer"};
    return names[int(b)];
}

inline bool isIn(const report::Band& b, In in) {
    using report::BandKind;
    switch (in) {
        case In::PageHeader: return b.kind == BandKind::PageHeader;
        case In::GroupHeader: return b.kind == BandKind::GroupHeader;
        case In::Detail: return b.kind == BandKind::Detail && b.name.empty();
        case In::GroupFooter: return b.kind == BandKind::GroupFooter;
        case In::GrandTotal: return b.kind == BandKind::Detail && b.name == "?GRANDTOTAL";
        case In::PageFooter: return b.kind == BandKind::PageFooter;
    }
    return false;
}

inline const char* alignName(report::Align a) {
    switch (a) {
        case report::Align::Left: return "left";
        case report::Align::Right: return "right";
        case report::Align::Center: return "centre";
        case report::Align::Decimal: return "decimal";
        default: return "*";
    }
}

// Each place of `want` that `l` does not keep, as
// "<procedure> <band> <label>: x,y,w align (want x,y,w align)".
inline std::vector<std::string> placeMismatches(const report::Layout& l, const std::vector<Place>& want) {
    auto words = [](report::Thou x, report::Thou y, report::Thou w, report::Align a, report::Thou end,
                    report::Thou h) {
        auto n = [](report::Thou v) { return v == kAny ? std::string("*") : std::to_string(v); };
        std::string s = n(x) + "," + n(y) + "," + n(w) + " " + alignName(a);
        if (end != kAny) s += " to " + std::to_string(end);
        if (h != kAny) s += " high " + std::to_string(h);
        return s;
    };
    std::vector<std::string> out;
    for (const Place& p : want) {
        const report::Control* found = nullptr;
        for (const report::Band& b : l.bands)
            if (isIn(b, p.band))
                for (const report::Control& c : b.controls)
                    if (!found && c.label == p.label) found = &c;
        const std::string where = l.name + " " + bandName(p.band) + " " + p.label + ": ";
        if (!found) {
            out.push_back(where + "missing");
            continue;
        }
        const report::Control& c = *found;
        const bool ok = (p.x == kAny || c.x == p.x) && (p.y == kAny || c.y == p.y) &&
                        (p.w == kAny || c.width == p.w) && (p.a == kAnyAlign || c.align == p.a) &&
                        (p.end == kAny || c.x + c.width == p.end) && (p.h == kAny || c.height == p.h);
        if (!ok)
            out.push_back(where +
                          words(c.x, c.y, c.width, c.align, p.end == kAny ? kAny : c.x + c.width,
                                p.h == kAny ? kAny : c.height) +
                          " (want " + words(p.x, p.y, p.w, p.a, p.end, p.h) + ")");
    }
    return out;
}

// A band's height as the report gives it.
struct BandHeight {
    In band;
    report::Thou height;
};

inline std::vector<std::string> heightMismatches(const report::Layout& l, const std::vector<BandHeight>& want) {
    std::vector<std::string> out;
    for (const BandHeight& h : want)
        for (const report::Band& b : l.bands)
            if (isIn(b, h.band) && b.height != h.height)
                out.push_back(l.name + " " + bandName(h.band) + " height " + std::to_string(b.height) + " (want " +
                              std::to_string(h.height) + ")");
    return out;
}

// The mismatches one to a line, for a failure message.
inline std::string lines(const std::vector<std::string>& wrong) {
    std::string s;
    for (const std::string& w : wrong) s += w + "\n";
    return s;
}

}  // namespace qm::common::test
