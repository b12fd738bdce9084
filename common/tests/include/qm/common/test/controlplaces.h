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

    ControlPlace(std::string label = {}, report::Thou x = kAny, report::Thou y = kAny, report::Thou width = kAny,
                 std::optional<report::Align> align = report::Align::Left, report::Thou height = kAny,
                 std::string text = {})
        : label(std::move(label)), x(x), y(y), width(width), align(align), height(height), text(std::move(text)) {}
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

// The place of `c` in the words of `want`: only what the table gives.
inline std::string placeWords(const ControlPlace& want, const report::Control& c) {
    std::string s;
    auto add = [&s](const char* name, report::Thou given, report::Thou v) {
        if (given != kAny) s += std::string(s.empty() ? "" : " ") + name + " " + std::to_string(v);
    };
    add("x", want.x, c.x);
    add("y", want.y, c.y);
    add("w", want.width, c.width);
    add("h", want.height, c.height);
    if (want.align) s += std::string(" ") + alignWord(c.align);
    return s;
}

inline std::string placeWords(const ControlPlace& want) {
    report::Control c;
    c.x = want.x, c.y = want.y, c.width = want.width, c.height = want.height;
    if (want.align) c.align = *want.align;
    return placeWords(want, c);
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

// Each row of `want` whose control `find` places elsewhere, or lacks, as
// "<where> <label>: x 1654 y 542 left (want x 4990 y 542 left)".
template <class Find>
std::vector<std::string> placeMismatches(const std::string& where, const std::vector<ControlPlace>& want, Find find) {
    std::vector<std::string> out;
    for (const ControlPlace& p : want) {
        const report::Control* c = find(p);
        const std::string wanted = placeWords(p);
        const std::string got = c ? placeWords(p, *c) : std::string("missing");
        const std::string name = p.text.empty() ? p.label : p.label + " \"" + p.text + "\"";
        if (got != wanted) out.push_back(where + " " + name + ": " + got + " (want " + wanted + ")");
    }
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
// page leaves open.
struct BandPlace {
    report::BandKind kind;
    int n = 0;
    std::string name;  // for the message: "grand total"
    report::Thou x = kAny, y = kAny, width = kAny, height = kAny;
};

// Each band of `want` that `l` places or sizes otherwise, or lacks, as
// "<layout> <name>: x 250 y 700 w 7750 h 1219 (want ... h 1427)".
inline std::vector<std::string> bandMismatches(const report::Layout& l, const std::vector<BandPlace>& want) {
    std::vector<std::string> out;
    for (const BandPlace& p : want) {
        const report::Band* b = bandOf(l, p.kind, p.n);
        report::Control wanted, got;
        wanted.x = p.x, wanted.y = p.y, wanted.width = p.width, wanted.height = p.height;
        const ControlPlace asked{"", p.x, p.y, p.width, std::nullopt, p.height};
        if (b) got.x = b->x, got.y = b->y, got.width = b->width, got.height = b->height;
        const std::string have = b ? placeWords(asked, got) : std::string("missing");
        if (have != placeWords(asked, wanted)) out.push_back(l.name + " " + p.name + ": " + have + " (want " +
                                                             placeWords(asked, wanted) + ")");
    }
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
using test::ControlPlace;
using test::kAny;
using test::withPlaces;
inline constexpr Align L = Align::Left, R = Align::Right, C = Align::Center;
// A value whose alignment the table leaves open.
inline constexpr std::nullopt_t Open = std::nullopt;
}  // namespace places

}  // namespace qm::common::test
