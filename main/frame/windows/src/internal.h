#pragma once
// Internal: pieces shared by the frame's windows.
#include <string>
#include <string_view>

#include "qm/frame/autosize.h"
#include "qm/fw/threadtables.h"
#include "qm/ui/runtime.h"
#include "qm/wnd/browse.h"

namespace qm::frame::detail {

inline std::string_view trimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

inline bool blank(std::string_view s) { return trimRight(s).empty(); }

// A text field of a record buffer without trailing blanks.
inline std::string fieldText(db::Record& rec, std::string_view field) {
    return std::string(trimRight(rec.text(rec.field(field))));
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

// A browse window of the frame: the list's column auto-sizing gets the first
// look at every event. A double-click that is not a column fit reaches the
// browse, which changes or selects the row.
class FrameBrowse : public wnd::BrowseWindow {
public:
    using wnd::BrowseWindow::BrowseWindow;

    AutoSizeListBoxClass autoSize;

    Level Init() override {
        Level l = wnd::BrowseWindow::Init();
        if (l != Level::Benign) return l;
        autoSize.Init(window());
        autoSize.AddListBox(browse.controls().list);
        return l;
    }
    Level TakeEvent() override {
        if (autoSize.TakeEvent(event_)) return Level::Benign;
        return wnd::BrowseWindow::TakeEvent();
    }
    Level Kill() override {
        autoSize.Kill();
        return wnd::BrowseWindow::Kill();
    }
};

// The controls of a browse that only lists (no select, add, change or delete).
inline wnd::BrowseControls listOnlyControls() {
    wnd::BrowseControls c;
    c.select.clear();
    c.insert.clear();
    c.change.clear();
    c.remove.clear();
    return c;
}

// A lookup browse: select and exit only.
inline wnd::BrowseControls lookupControls() {
    wnd::BrowseControls c;
    c.insert.clear();
    c.change.clear();
    c.remove.clear();
    return c;
}

// Buttons shown on a lookup that do nothing (the browse knows nothing of them).
inline constexpr const char* kInertInsert = "?INSERT:3";
inline constexpr const char* kInertChange = "?CHANGE:3";
inline constexpr const char* kInertDelete = "?DELETE:3";

}  // namespace qm::frame::detail
