#pragma once
// Builders for the controls that report layouts are made of, so that a
// layout reads as its controls and positions: kit.text(...), kit.field(...),
// kit.total(...), kit.pageNumber(...), kit.box(...), kit.groupBox(...). A kit carries the
// height of one text line of its report.
#include <string>
#include <vector>

#include "qm/report/layout.h"

namespace qm::report {

struct LayoutKit {
    Thou line = 167;  // height of one text line (167: 8 points)

    // A fixed caption.
    Control text(std::string label, std::string caption, Thou x, Thou y, Thou w = 0,
                 Align a = Align::Left) const;
    // A bound variable, labelled with its own name.
    Control field(std::string var, std::string picture, Thou x, Thou y, Thou w = 0, Align a = Align::Left) const;
    // A bound variable with a label of its own ("HIS:UserID:2").
    Control field(std::string label, std::string var, std::string picture, Thou x, Thou y, Thou w = 0,
                  Align a = Align::Left) const;
    // A total, right-aligned in its width: a sum of `var` (or a count of the
    // lines, `var` ""), starting again when the group `group` ends ("" a
    // report total), added on the detail bands named in `tally` (none: every
    // detail band inside the group structure).
    Control total(std::string label, std::string var, std::string picture, TotalKind kind, std::string group, Thou x,
                  Thou y, Thou w, std::vector<std::string> tally = {}) const;
    // The page number, right-aligned in its width.
    Control pageNumber(std::string picture, Thou x, Thou y, Thou w) const;
    // A box with a black border.
    Control box(std::string label, Thou x, Thou y, Thou w, Thou h) const;
    // A check box of side `side` showing `var`, ticked when it is set; its
    // caption (may be empty) stands to its right.
    Control checkBox(std::string label, std::string var, std::string caption, Thou x, Thou y, Thou side) const;
    // A framed box with its caption in the top edge.
    Control groupBox(std::string label, std::string caption, Thou x, Thou y, Thou w, Thou h) const;
};

// The room a picture's values need in a font, for a layout that places its
// items one after another: a text picture ("s6") as many of the font's
// widest capitals or digits (what codes are made of), so that any code of
// the picture's width prints whole; other pictures their characters in
// digits.
Thou pictureWidth(const std::string& picture, const Font& font);

// The total of a control: its kind, the group that starts it again ("" a
// report total) and the detail bands it adds on (none: every detail band
// inside the group structure).
Total totalOf(TotalKind kind, std::string group = {}, std::vector<std::string> tally = {});
// `c` with that total.
Control totalled(Control c, TotalKind kind, std::string group = {}, std::vector<std::string> tally = {});

}  // namespace qm::report
