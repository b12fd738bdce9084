#include "qm/report/layoutkit.h"

namespace qm::report {

Control LayoutKit::text(std::string label, std::string caption, Thou x, Thou y, Thou w, Align a) const {
    Control c;
    c.label = std::move(label);
    c.text = std::move(caption);
    c.x = x, c.y = y, c.width = w, c.height = line;
    c.align = a;
    return c;
}

Control LayoutKit::field(std::string var, std::string picture, Thou x, Thou y, Thou w, Align a) const {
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

Control LayoutKit::groupBox(std::string label, std::string caption, Thou x, Thou y, Thou w, Thou h) const {
    Control c = box(std::move(label), x, y, w, h);
    c.kind = ControlKind::GroupBox;
    c.text = std::move(caption);
    return c;
}

Total totalOf(TotalKind kind, std::string group, std::vector<std::string> tally) {
    const TotalReset reset = group.empty() ? TotalReset::Never : TotalReset::Group;
    return Total{kind, reset, std::move(group), std::move(tally)};
}

Control totalled(Control c, TotalKind kind, std::string group, std::vector<std::string> tally) {
    c.total = totalOf(kind, std::move(group), std::move(tally));
    return c;
}

}  // namespace qm::report
