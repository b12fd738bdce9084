#pragma once
// Internal: pieces shared by the frame's windows.
#include <string>
#include <vector>

#include "qm/wnd/autosize.h"
#include "qm/fw/threadtables.h"
#include "qm/ui/windowmanager.h"
#include "qm/wnd/browse.h"
#include "qm/wnd/common.h"
#include "qm/wnd/support.h"

namespace qm::frame::detail {

// A lookup browse: select and exit only.
inline wnd::BrowseControls lookupControls() {
    wnd::BrowseControls c;
    c.insert.clear();
    c.change.clear();
    c.remove.clear();
    return c;
}

// A window of the "other" kind with the tables it opens and the common
// set-up. It has no OK button.
class OtherWindow : public ui::WindowManager {
public:
    OtherWindow(std::string procedure, ui::WindowDef def, std::vector<std::string> tables)
        : ui::WindowManager(std::move(procedure), std::move(def)),
          common(*this, wnd::WindowKind::Other),
          tables_(std::move(tables)) {
        okControl.clear();
    }

    Level Init() override {
        ui::WindowManager::Init();
        for (const auto& t : tables_) {
            if (fw::Relate(t).Open() != Level::Benign) return Level::Fatal;
            opened_.push_back(t);
        }
        Open();
        common.Apply();
        return Level::Benign;
    }
    void CloseFiles() override {
        for (const auto& t : opened_) fw::Relate(t).Close();
        opened_.clear();
    }

    wnd::CommonSetup common;

private:
    std::vector<std::string> tables_, opened_;
};

// Buttons shown on a lookup that do nothing (the browse knows nothing of them).
inline constexpr const char* kInertInsert = "?INSERT:3";
inline constexpr const char* kInertChange = "?CHANGE:3";
inline constexpr const char* kInertDelete = "?DELETE:3";

}  // namespace qm::frame::detail
