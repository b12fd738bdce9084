#pragma once
// A popup menu: a short list of entries shown over the window that asked for
// it, of which the user picks one or none. The entries are the buttons of a
// small window without a caption ("?POPUP:1", "?POPUP:2", ...); Escape or
// the close box picks none.
#include <string>
#include <vector>

namespace qm::wnd {

class PopupMenu {
public:
    // Adds an entry ("&Change"), with the picture it shows beside its text
    // ("" none); returns its number (1-based).
    int add(std::string text, bool enabled = true, std::string picture = {});
    int size() const { return int(entries_.size()); }
    void clear() { entries_.clear(); }

    // Shows the menu on the calling thread and waits for the choice: the
    // entry's number, or 0 when none was picked.
    int ask();

    // The control identifier of entry n.
    static std::string entryId(int n);

private:
    struct Entry {
        std::string text;
        bool enabled;
        std::string picture;
    };
    std::vector<Entry> entries_;
};

}  // namespace qm::wnd
