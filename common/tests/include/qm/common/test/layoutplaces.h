#pragma once
// Where a report must place its controls, as tables of cases can hold it:
// the band, the control's label, x, y, width and alignment, held against the
// layout the report builds. The comparison and its words are those of
// controlplaces.h; these tables only choose the band a control is looked
// for in.
#include <optional>
#include <string>
#include <vector>

#include "qm/common/test/controlplaces.h"
#include "qm/report/layout.h"

namespace qm::common::test {

// The bands of a report, named as the report names them.
enum class In { PageHeader, GroupHeader, Detail, GroupFooter, GrandTotal, PageFooter };

// Short names of the alignments, for tables of places.
using places::C;
using places::L;
using places::R;
constexpr report::Align kAnyAlign = report::Align(255);  // an alignment the place leaves open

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

// The first control `is` takes in the bands of `l` that are `in`; null when
// there is none.
template <class Is>
const report::Control* controlIn(const report::Layout& l, In in, Is is) {
    for (const report::Band& b : l.bands)
        if (isIn(b, in))
            for (const report::Control& c : b.controls)
                if (is(c)) return &c;
    return nullptr;
}

// Each place of `want` that `l` does not keep, as
// "<procedure> <band> <label>: x 1654 y 542 left (want x 4990 y 542 left)".
inline std::vector<std::string> placeMismatches(const report::Layout& l, const std::vector<Place>& want) {
    std::vector<std::string> out;
    for (const Place& p : want) {
        const ControlPlace asked{p.label, p.x, p.y, p.w, p.a == kAnyAlign ? std::nullopt : std::optional(p.a),
                                 p.h,     {},  p.end};
        const report::Control* c = controlIn(l, p.band, [&](const report::Control& k) { return k.label == p.label; });
        if (std::optional<std::string> m = placeMismatch(l.name + " " + bandName(p.band), asked, c))
            out.push_back(std::move(*m));
    }
    return out;
}

// A band's height as the report gives it.
struct BandHeight {
    In band;
    report::Thou height;
};

// Each band of `l` that is `band` of a row of `want` and not of its height.
inline std::vector<std::string> heightMismatches(const report::Layout& l, const std::vector<BandHeight>& want) {
    std::vector<std::string> out;
    for (const BandHeight& h : want)
        for (const report::Band& b : l.bands)
            if (isIn(b, h.band))
                if (std::optional<std::string> m = bandMismatch(
                        l.name + " " + bandName(h.band), ControlPlace{"", kAny, kAny, kAny, std::nullopt, h.height}, &b))
                    out.push_back(std::move(*m));
    return out;
}

}  // namespace qm::common::test
