/*
 * Shows the entries as a column of buttons in a captionless window and runs that window's own
 * event loop, so ask() blocks its caller until an entry is accepted or the window is told to
 * close. An entry's position in the list is what links the number add() returned, the button's
 * identifier and the result.
 */
#include "qm/wnd/popup.h"

#include "qm/ui/window.h"

namespace qm::wnd {

int PopupMenu::add(std::string text, bool enabled, std::string picture) {
    entries_.push_back({std::move(text), enabled, std::move(picture)});
    return int(entries_.size());
}

std::string PopupMenu::entryId(int n) { return "?POPUP:" + std::to_string(n); }

int PopupMenu::ask() {
    if (entries_.empty()) return 0;
    constexpr int kWidth = 80, kHeight = 12;
    ui::WindowDef def;
    def.at = {0, 0, kWidth, kHeight * int(entries_.size())};
    def.centered = true;
    def.popup = true;
    for (int i = 0; i < int(entries_.size()); ++i) {
        // Identifiers count from 1, positions from 0: entry 3 becomes ?POPUP:3 at y = 24.
        ui::Control c = ui::button(entryId(i + 1), entries_[i].text, {0, i * kHeight, kWidth, kHeight});
        c.disabled = !entries_[i].enabled;
        if (!entries_[i].picture.empty()) c.withImage(entries_[i].picture);
        def.controls.push_back(std::move(c));
    }
    ui::Window w(std::move(def));
    w.open();
    for (;;) {
        ui::Event e = w.waitEvent();
        if (e.kind == ui::EventKind::Accepted) {
            for (int i = 1; i <= int(entries_.size()); ++i) {
                if (e.on(entryId(i))) {
                    w.close();
                    return i;
                }
            }
        }
        if (e.kind == ui::EventKind::CloseWindow || e.kind == ui::EventKind::CloseDown) {
            w.close();
            return 0;
        }
    }
}

}  // namespace qm::wnd
