#pragma once
// Builders for the controls that report layouts are made of, so that a
// layout reads as its controls and positions: kit.text(...), kit.field(...),
// kit.pageNumber(...), kit.box(...), kit.groupBox(...). A kit carries the height of one text
// line of its report.
#include <string>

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
    Control field(std::string label, std::string var, std::string picture, Thou x, Thou y, Thou w,
                  Align a = Align::Left) const;
    // The page number, right-aligned in its width.
    Control pageNumber(std::string picture, Thou x, Thou y, Thou w) const;
    // A box with a black border.
    Control box(std::string label, Thou x, Thou y, Thou w, Thou h) const;
    // A framed box with its caption in the top edge.
    Control groupBox(std::string label, std::string caption, Thou x, Thou y, Thou w, Thou h) const;
};

}  // namespace qm::report
