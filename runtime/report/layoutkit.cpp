/*
 * Builds report controls from a few values, so that a layout can be written as a list of calls.
 * The builders stack: total() wraps field(), which starts from text(), while checkBox() and
 * groupBox() start from box() and change its kind. Rows of text take their height from the kit's
 * own line value, and boxes are given theirs.
 */
#include "qm/report/layoutkit.h"

#include <algorithm>
#include <cmath>

#include "qm/picture.h"
#include "qm/report/fonts.h"

namespace qm::report {

// Leaves the control's kind at its default; the height is the kit's line height.
Control LayoutKit::text(std::string label, std::string caption, Thou x, Thou y, Thou w, Align a) const {
    Control c;
    c.label = std::move(label);
    c.text = std::move(caption);
    c.x = x, c.y = y, c.width = w, c.height = line;
    c.align = a;
    return c;
}

Control LayoutKit::field(std::string var, std::string picture, Thou x, Thou y, Thou w, Align a) const {
    // Copied before var is moved from, since the order in which the call's arguments are built is
    // not fixed.
    std::string label = var;
    return field(std::move(label), std::move(var), std::move(picture), x, y, w, a);
}

Control LayoutKit::field(std::string label, std::string var, std::string picture, Thou x, Thou y, Thou w,
                         Align a) const {
    Control c = text(std::move(label), "", x, y, w, a);
    c.variable = std::move(var);
    c.picture = std::move(picture);
    return c;
}

Control LayoutKit::total(std::string label, std::string var, std::string picture, TotalKind kind, std::string group,
                         Thou x, Thou y, Thou w, std::vector<std::string> tally) const {
    return totalled(field(std::move(label), std::move(var), std::move(picture), x, y, w, Align::Right), kind,
                    std::move(group), std::move(tally));
}

// The label is fixed, so two page numbers in one layout share it and a search by label finds the
// first.
Control LayoutKit::pageNumber(std::string picture, Thou x, Thou y, Thou w) const {
    Control c;
    c.kind = ControlKind::PageNumber;
    c.label = "ReportPageNumber";
    c.picture = std::move(picture);
    c.x = x, c.y = y, c.width = w, c.height = line;
    c.align = Align::Right;
    return c;
}

Control LayoutKit::box(std::string label, Thou x, Thou y, Thou w, Thou h) const {
    Control c;
    c.kind = ControlKind::Box;
    c.label = std::move(label);
    c.x = x, c.y = y, c.width = w, c.height = h;
    return c;
}

Control LayoutKit::checkBox(std::string label, std::string var, std::string caption, Thou x, Thou y,
                            Thou side) const {
    Control c = box(std::move(label), x, y, side, side);
    c.kind = ControlKind::CheckBox;
    c.variable = std::move(var);
    c.text = std::move(caption);
    return c;
}

Control LayoutKit::groupBox(std::string label, std::string caption, Thou x, Thou y, Thou w, Thou h) const {
    Control c = box(std::move(label), x, y, w, h);
    c.kind = ControlKind::GroupBox;
    c.text = std::move(caption);
    return c;
}

// Width that holds a value of this picture in this font: the widest character times the picture's
// character count. Digits are measured by "0" alone; string pictures also try each capital and
// digit. The product is rounded up so that the last character still fits, for example 83.35 x 7 =
// 583.45 becomes 584.
Thou pictureWidth(const std::string& picture, const Font& font) {
    const FontFace& face = FontLibrary::instance().face(font);
    const Picture pic(picture);
    double widest = textWidth(face, font.size, "0");
    if (pic.kind() == PictureKind::String)
        for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"))
            widest = std::max(widest, textWidth(face, font.size, std::string(1, c)));
    return Thou(std::ceil(widest * pic.width()));
}

Total totalOf(TotalKind kind, std::string group, std::vector<std::string> tally) {
    // Must be worked out before group is moved from below. No group means the total is never
    // reset.
    const TotalReset reset = group.empty() ? TotalReset::Never : TotalReset::Group;
    return Total{kind, reset, std::move(group), std::move(tally)};
}

// Takes the control by value and replaces any total it already carries.
Control totalled(Control c, TotalKind kind, std::string group, std::vector<std::string> tally) {
    c.total = totalOf(kind, std::move(group), std::move(tally));
    return c;
}

}  // namespace qm::report
