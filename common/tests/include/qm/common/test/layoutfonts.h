#pragma once
// The font a layout prints each control in, as words that a table of cases
// can hold: "Tahoma 11 bold teal", "Tahoma 6 italic", "Tahoma 8 white".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm/report/layout.h"

namespace qm::common::test {

// "Tahoma 7 bold italic", with the colour when it is not black (by name
// for the report colours, else "rgb(r,g,b)").
inline std::string fontWords(const report::Font& f) {
    std::string s = f.face + " " + std::to_string(f.size);
    if (f.bold()) s += " bold";
    if (f.italic) s += " italic";
    if (f.underline) s += " underline";
    struct Named {
        report::Color c;
        const char* name;
    };
    static const Named kNames[] = {{report::colors::white, "white"}, {report::colors::gray, "gray"},
                                   {report::colors::teal, "teal"},   {report::colors::darkTeal, "dark teal"},
                                   {report::colors::red, "red"}};
    if (!(f.color == report::colors::black)) {
        std::string name = "rgb(" + std::to_string(f.color.r) + "," + std::to_string(f.color.g) + "," +
                           std::to_string(f.color.b) + ")";
        for (const Named& n : kNames)
            if (n.c == f.color) name = n.name;
        s += " " + name;
    }
    return s;
}

// The font the first control labelled `label` prints in: its own, else its
// band's, else the report's; none when the layout has no such control.
inline std::optional<report::Font> printedFont(const report::Layout& l, std::string_view label) {
    for (const report::Band& b : l.bands)
        for (const report::Control& c : b.controls)
            if (c.label == label) return c.font ? *c.font : b.font ? *b.font : l.font;
    return std::nullopt;
}

// The same as words; "" when the layout has no such control.
inline std::string fontOf(const report::Layout& l, std::string_view label) {
    const std::optional<report::Font> f = printedFont(l, label);
    return f ? fontWords(*f) : std::string();
}

// A control and the font it must print in.
struct ControlFont {
    const char* label;
    const char* font;
};

// Each control of `want` whose font in `l` differs, as
// "<procedure> <label>: <font> (want <font>)".
inline std::vector<std::string> fontMismatches(const report::Layout& l, const std::vector<ControlFont>& want) {
    std::vector<std::string> out;
    for (const ControlFont& c : want)
        if (const std::string got = fontOf(l, c.label); got != c.font)
            out.push_back(l.name + " " + c.label + ": " + (got.empty() ? "missing" : got) + " (want " + c.font + ")");
    return out;
}

// A member of a family and the tables of controls whose fonts it must print.
struct MemberFonts {
    const char* procedure;
    std::vector<const std::vector<ControlFont>*> fonts;
};

// Every mismatch of every member, found by `find(procedure)` (null: the
// family has no such member) and laid out by `layout(member)`.
template <class Find, class LayoutOf>
std::vector<std::string> memberFontMismatches(const std::vector<MemberFonts>& members, Find find, LayoutOf layout) {
    std::vector<std::string> out;
    for (const MemberFonts& m : members) {
        const auto* member = find(m.procedure);
        if (!member) {
            out.push_back(std::string(m.procedure) + ": no such member");
            continue;
        }
        const report::Layout l = layout(*member);
        for (const std::vector<ControlFont>* f : m.fonts)
            for (std::string& w : fontMismatches(l, *f)) out.push_back(std::move(w));
    }
    return out;
}

}  // namespace qm::common::test
