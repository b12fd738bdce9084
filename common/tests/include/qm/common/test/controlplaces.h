#pragma once
// Where a layout places its controls, against a table of the places each
// must have: label, x and y from the band's top-left corner, width and
// alignment. A table row leaves the width unchecked with kFromContent (a
// control sized by its picture or text), the y with kNotGiven and the
// alignment with std::nullopt.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm/report/layout.h"

namespace qm::common::test {

inline constexpr report::Thou kFromContent = -1;
inline constexpr report::Thou kNotGiven = -999999;

struct ControlPlace {
    std::string label;
    report::Thou x = 0, y = 0, width = kFromContent;
    std::optional<report::Align> align = report::Align::Left;
};

inline const char* alignWord(report::Align a) {
    switch (a) {
        case report::Align::Left: return "left";
        case report::Align::Right: return "right";
        case report::Align::Center: return "centre";
        case report::Align::Decimal: return "decimal";
    }
    return "?";
}

inline std::string placeWords(report::Thou x, report::Thou y, report::Thou w, std::optional<report::Align> a) {
    return std::to_string(x) + "," + (y == kNotGiven ? "?" : std::to_string(y)) +
           (w == kFromContent ? "" : " w" + std::to_string(w)) + (a ? std::string(" ") + alignWord(*a) : "");
}

// The first control of `band` labelled `label`; null when it has none.
inline const report::Control* controlOf(const report::Band& band, std::string_view label) {
    for (const report::Control& c : band.controls)
        if (c.label == label) return &c;
    return nullptr;
}

// The `n`th band of `kind` in `l` (0 the first); null when there is none.
inline const report::Band* bandOf(const report::Layout& l, report::BandKind kind, int n = 0) {
    for (const report::Band& b : l.bands)
        if (b.kind == kind && n-- == 0) return &b;
    return nullptr;
}

// Each row of `want` that `band` places otherwise, as
// "<where> <label>: <x>,<y> w<width> <align> (want ...)".
inline std::vector<std::string> placeMismatches(const report::Band* band, const std::vector<ControlPlace>& want,
                                                const std::string& where) {
    std::vector<std::string> out;
    if (!band) return {where + ": no such band"};
    for (const ControlPlace& p : want) {
        const report::Control* c = controlOf(*band, p.label);
        const std::string wanted = placeWords(p.x, p.y, p.width, p.align);
        if (!c) {
            out.push_back(where + " " + p.label + ": missing (want " + wanted + ")");
            continue;
        }
        const std::string got =
            placeWords(c->x, p.y == kNotGiven ? kNotGiven : c->y, p.width == kFromContent ? kFromContent : c->width,
                       p.align ? std::optional(c->align) : std::nullopt);
        if (got != wanted) out.push_back(where + " " + p.label + ": " + got + " (want " + wanted + ")");
    }
    return out;
}

// The mismatches one to a line, for a failure message that shows them all.
inline std::string oneToALine(const std::vector<std::string>& mismatches) {
    std::string out;
    for (const std::string& m : mismatches) out += m + "\n";
    return out;
}

}  // namespace qm::common::test
