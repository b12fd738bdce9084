#pragma once
// Small pieces the program's windows share: a record field's text without its
// trailing blanks, calling a procedure of the same thread with a request, and
// the controls of a browse that only lists.
#include <string>
#include <string_view>

#include "qm/db/record.h"
#include "qm/fixedstring.h"
#include "qm/ui/runtime.h"
#include "qm/wnd/browse.h"

namespace qm::wnd {

// A text field of a record buffer without trailing blanks.
inline std::string fieldText(const db::Record& rec, std::string_view field) {
    return std::string(rightTrim(rec.text(rec.field(field))));
}
template <class T>
std::string fieldText(const db::Record& rec, db::FieldId<T> field) {
    return std::string(rightTrim(rec.text(rec.field(field))));
}
inline std::string fieldText(const db::Record& rec, db::AnyField field) {
    return std::string(rightTrim(rec.text(rec.field(field))));
}

// Calls a procedure of this thread with a request and returns its response,
// as a window calls its update form or a lookup.
template <class F>
ui::Response callWith(ui::Request request, F&& procedure) {
    ui::WindowRequest() = request;
    procedure();
    ui::WindowRequest() = ui::Request::None;
    return ui::WindowResponse();
}

// The controls of a browse that only lists: no select, add, change or delete
// (the window's buttons for them, if any, are inert).
inline BrowseControls listOnlyControls() {
    BrowseControls c;
    c.select.clear();
    c.insert.clear();
    c.change.clear();
    c.remove.clear();
    return c;
}

}  // namespace qm::wnd
