#pragma once
// Internal pieces shared by the program's windows.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "qm/errors.h"
#include "qm/fw/threadtables.h"

namespace qm::frame::app {

// Tables a window opens on its thread for its whole life, closed again in
// the reverse order.
class WindowTables {
public:
    WindowTables() = default;
    WindowTables(const WindowTables&) = delete;
    WindowTables& operator=(const WindowTables&) = delete;
    ~WindowTables() { close(); }

    // Opens each table through its file manager, which reports a failure
    // itself; on a failure the tables opened so far are closed again.
    bool open(std::initializer_list<std::string_view> labels) {
        close();
        for (auto label : labels) {
            fw::FileManager& fm = fw::Access(label);
            if (fm.Open() != Level::Benign) {
                close();
                return false;
            }
            opened_.push_back(&fm);
        }
        return true;
    }
    void close() {
        for (auto it = opened_.rbegin(); it != opened_.rend(); ++it) (*it)->Close();
        opened_.clear();
    }

private:
    std::vector<fw::FileManager*> opened_;
};

}  // namespace qm::frame::app
