#pragma once
// Where a layout places its controls, against a table of the places a page
// must give them: each control by its label, its x and y from the top-left
// corner of its band and, where the table gives them, its width, height and
// alignment. A table row reads {"String85", 4990, 542} for a caption that
// starts at its x, {"VarTodayDate", 10521, 542, kAny, Align::Right} for a
// value drawn right-aligned in the box that starts there.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qm/report/layout.h"

namespace qm::common::test {

// A coordinate or size the table leaves open: among them a width the
// control takes from its text or picture, and a y the page does not give.
inline constexpr report::Thou kAny = -1;
inline constexpr report::Thou kFromContent = kAny;
inline constexpr report::Thou kNotGiven = kAny;

struct ControlPlace {
    std::string label;
    report::Thou x = kAny, y = kAny, width = kAny;
    // Left unless said otherwise: a caption with no alignment starts at its
    // x. None: a value whose alignment the table leaves open.
    std::optional<report::Align> align = report::Align::Left;
    report::Thou height = kAny;
    // The caption, for a label two captions share ("String5:2"), or for a
    // caption found by its text alone (label ""); "" any.
    std::string text;
    // The right edge of its box (x + width), where the table gives it.
    report::Thou end = kAny;

    ControlPlace(std::string label = {}, report::Thou x = kAny, report::Thou y = kAny, report::Thou width = kAny,
                 std::optional<report::Align> align = report::Align::Left, report::Thou height = kAny,
                 std::string text = {}, report::Thou end = kAny)
        : label(std::move(label)),
          x(x),
          y(y),
          width(width),
          align(align),
          height(height),
          text(std::move(text)),
          end(end) {}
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

// The place `x`, `y`, `width`, `height`, right edge `end` and `align` in
// the words of `want`: only what the table gives.
inline std::string placeWords(const ControlPlace& want, report::Thou x, report::Thou y, report::Thou width,
                              report::Thou height, report::Thou end, report::Align align) {
    std::string s;
    auto add = [&s](const char* name, report::Thou given, report::Thou v) {
        if (given != kAny) s += std::string(s.empty() ? "" : " ") + name + " " + std::to_string(v);
    };
    add("x", want.x, x);
    add("y", want.y, y);
    add("w", want.width, width);
    add("h", want.height, height);
    add("to", want.end, end);
    if (want.align) s += std::string(s.empty() ? "" : " ") + alignWord(align);
    return s;
}

// The place of `c` in the words of `want`.
inline std::string placeWords(const ControlPlace& want, const report::Control& c) {
    return placeWords(want, c.x, c.y, c.width, c.height, c.x + c.width, c.align);
}

// The place `want` asks for, in its own words.
inline std::string placeWords(const ControlPlace& want) {
    return placeWords(want, want.x, want.y, want.width, want.height, want.end,
                      want.align.value_or(report::Align::Left));
}

// Whether `c` is the control a row names: labelled `label` (any label when
// "") and captioned `text` (any caption when "").
inline bool isNamed(const report::Control& c, const std::string& label, const std::string& text) {
    return (label.empty() || c.label == label) && (text.empty() || c.text == text);
}

// The first control of `band` so named; null when there is none.
inline const report::Control* controlLabelled(const report::Band& band, const std::string& label,
                                              const std::string& text = {}) {
    for (const report::Control& c : band.controls)
        if (isNamed(c, label, text)) return &c;
    return nullptr;
}

// The first control of `l` so named, in any band; null when there is none.
inline const report::Control* controlLabelled(const report::Layout& l, const std::string& label,
                                              const std::string& text = {}) {
    for (const report::Band& b : l.bands)
        if (const report::Control* c = controlLabelled(b, label, text)) return c;
    return nullptr;
}

// The `n`th band of `kind` in `l` (0 the first); null when there is none.
inline const report::Band* bandOf(const report::Layout& l, report::BandKind kind, int n = 0) {
    for (const report::Band& b : l.bands)
        if (b.kind == kind && n-- == 0) return &b;
    return nullptr;
}

// Whether `c` (null: there is none) stands where `want` places it; if not,
// "<where> <label>: x 1654 y 542 left (want x 4990 y 542 left)".
inline std::optional<std::string> placeMismatch(const std::string& where, const ControlPlace& want,
                                                const report::Control* c) {
    const std::string wanted = placeWords(want);
    const std::string got = c ? placeWords(want, *c) : std::string("missing");
    if (got == wanted) return std::nullopt;
    std::string name = want.label;
    if (!want.text.empty()) name += std::string(name.empty() ? "" : " ") + "\"" + want.text + "\"";
    return where + " " + name + ": " + got + " (want " + wanted + ")";
}

// Each row of `want` whose control `find` places elsewhere, or lacks.
template <class Find>
std::vector<std::string> placeMismatches(const std::string& where, const std::vector<ControlPlace>& want, Find find) {
    std::vector<std::string> out;
    for (const ControlPlace& p : want)
        if (std::optional<std::string> m = placeMismatch(where, p, find(p))) out.push_back(std::move(*m));
    return out;
}

// The rows of `want` that `l` places elsewhere, each control looked for in
// every band.
inline std::vector<std::string> placeMismatches(const report::Layout& l, const std::vector<ControlPlace>& want) {
    return placeMismatches(l.name, want, [&](const ControlPlace& p) { return controlLabelled(l, p.label, p.text); });
}

// The rows of `want` that `band` places elsewhere; one line when there is
// no such band.
inline std::vector<std::string> placeMismatches(const report::Band* band, const std::vector<ControlPlace>& want,
                                                const std::string& where) {
    if (!band) return {where + ": no such band"};
    return placeMismatches(where, want, [&](const ControlPlace& p) { return controlLabelled(*band, p.label, p.text); });
}

// The mismatches one to a line, for a failure message that shows them all.
inline std::string oneToALine(const std::vector<std::string>& mismatches) {
    std::string out;
    for (const std::string& m : mismatches) out += m + "\n";
    return out;
}

// The rows of `base` with those of `changes` put in place of the rows of
// the same label, and the changes of a label `base` lacks added: a member
// that differs from its twin in a few places.
inline std::vector<ControlPlace> withPlaces(std::vector<ControlPlace> base, const std::vector<ControlPlace>& changes) {
    for (const ControlPlace& c : changes) {
        bool replaced = false;
        for (ControlPlace& b : base)
            if (b.label == c.label && b.text == c.text) b = c, replaced = true;
        if (!replaced) base.push_back(c);
    }
    return base;
}

// Every member of a family against the places held for it by procedure
// name: each mismatch, "<procedure>: no places held" for a member without
// them that `leavesOpen(member)` does not excuse (its pages give no
// numbers), and one line when places are held for a procedure the family
// lacks.
template <class Members, class LayoutOf, class LeavesOpen>
std::vector<std::string> familyPlaceMismatches(const Members& members,
                                               const std::map<std::string, std::vector<ControlPlace>>& places,
                                               LayoutOf layoutOf, LeavesOpen leavesOpen) {
    std::vector<std::string> out;
    std::size_t held = 0;
    for (const auto& m : members) {
        const std::string name(m.procedure);
        const auto it = places.find(name);
        if (it == places.end()) {
            if (!leavesOpen(m)) out.push_back(name + ": no places held");
            continue;
        }
        ++held;
        for (std::string& s : placeMismatches(layoutOf(m), it->second)) out.push_back(std::move(s));
    }
    if (held != places.size()) out.push_back("places held for procedures the family lacks");
    return out;
}

// Where a layout places a band and how big it is: the `n`th band of `kind`
// (0 the first), its x and y on the page, width and height; kAny what the
// page leaves open. With `n` kReportArea the row holds the report area (the
// layout's detail area, where the flowing bands go) instead of a band.
inline constexpr int kReportArea = -1;
struct BandPlace {
    report::BandKind kind;
    int n = 0;
    std::string name;  // for the message: "grand total"
    report::Thou x = kAny, y = kAny, width = kAny, height = kAny;
};

// Whether band `b` (null: there is none) has the x, y, width and height
// `want` gives it (its label and alignment unused); if not,
// "<where>: x 250 y 700 w 7750 h 1219 (want ... h 1427)".
inline std::optional<std::string> bandMismatch(const std::string& where, const ControlPlace& want,
                                               const report::Band* b) {
    const std::string wanted = placeWords(want);
    const std::string got =
        b ? placeWords(want, b->x, b->y, b->width, b->height, b->x + b->width, report::Align::Left) : "missing";
    if (got == wanted) return std::nullopt;
    return where + ": " + got + " (want " + wanted + ")";
}

// Each band of `want` (and the report area) that `l` places or sizes
// otherwise, or lacks.
inline std::vector<std::string> bandMismatches(const report::Layout& l, const std::vector<BandPlace>& want) {
    std::vector<std::string> out;
    report::Band area;
    area.x = l.detail.x, area.y = l.detail.y, area.width = l.detail.width, area.height = l.detail.height;
    for (const BandPlace& p : want)
        if (std::optional<std::string> m = bandMismatch(l.name + " " + p.name,
                                                        ControlPlace{"", p.x, p.y, p.width, std::nullopt, p.height},
                                                        p.n == kReportArea ? &area : bandOf(l, p.kind, p.n)))
            out.push_back(std::move(*m));
    return out;
}

// The page a report's design gives: the page header, the report area and
// the page footer, each `width` wide from `x` (kAny what it leaves open).
struct PageBands {
    report::Thou x = kAny, width = kAny;
    report::Thou headerY = kAny, headerHeight = kAny;
    report::Thou bodyY = kAny, bodyHeight = kAny;
    report::Thou footerY = kAny, footerHeight = kAny;
};
inline std::vector<BandPlace> pageBands(const PageBands& p) {
    return {{report::BandKind::PageHeader, 0, "page header", p.x, p.headerY, p.width, p.headerHeight},
            {report::BandKind::Detail, kReportArea, "report area", p.x, p.bodyY, p.width, p.bodyHeight},
            {report::BandKind::PageFooter, 0, "page footer", p.x, p.footerY, p.width, p.footerHeight}};
}

// The heights of `l`'s bands in the order it declares them.
inline std::vector<report::Thou> bandHeights(const report::Layout& l) {
    std::vector<report::Thou> out;
    for (const report::Band& b : l.bands) out.push_back(b.height);
    return out;
}

// A row aligned `a`, and at no place, for each control of `l` whose label
// is one of `names` or one of them numbered ("FRXTaxValue:2"): a page's
// rule ("every amount right-aligned") as rows of places.
inline std::vector<ControlPlace> everyNamed(const report::Layout& l, const std::vector<std::string>& names,
                                            report::Align a) {
    std::vector<ControlPlace> out;
    for (const report::Band& b : l.bands)
        for (const report::Control& c : b.controls)
            for (const std::string& n : names)
                if (c.label.substr(0, c.label.find(':')) == n) out.push_back({c.label, kAny, kAny, kAny, a});
    return out;
}

// Two tables of places as one.
inline std::vector<ControlPlace> operator+(std::vector<ControlPlace> a, const std::vector<ControlPlace>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What a table of places is written with: `using namespace
// qm::common::test::places;`.
namespace places {
using Places = std::vector<ControlPlace>;
using report::Align;
using report::Thou;
using test::BandPlace;
using test::ControlPlace;
using test::kAny;
using test::kReportArea;
using test::pageBands;
using test::withPlaces;
inline constexpr Align L = Align::Left, R = Align::Right, C = Align::Center;
// A value whose alignment the table leaves open.
inline constexpr std::nullopt_t Open = std::nullopt;
}  // namespace places

}  // namespace qm::common::test
