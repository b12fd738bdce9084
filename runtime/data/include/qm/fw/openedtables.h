#pragma once
// The calling thread's tables that one procedure or run opens, closed again
// (in reverse order) when it ends.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "qm/fw/threadtables.h"

namespace qm::fw {

class OpenedTables {
public:
    OpenedTables() = default;
    OpenedTables(const OpenedTables&) = delete;
    OpenedTables& operator=(const OpenedTables&) = delete;
    ~OpenedTables() { close(); }

    // Opens each table through its file manager (which reports a failure);
    // on a failure the tables opened so far are closed again.
    bool open(std::initializer_list<std::string_view> labels) { return openAll(labels); }
    bool open(const std::vector<std::string_view>& labels) { return openAll(labels); }
    // Opens each table through its file manager (which reports a failure)
    // and keeps those that opened, for a run that does not stop at a table
    // that did not: its reads of that table then fail and are reported.
    void openEach(std::initializer_list<std::string_view> labels) { openEachOf(labels); }
    void openEach(const std::vector<std::string_view>& labels) { openEachOf(labels); }
    // Opens one more table through FileManager::TryOpen: nothing is shown;
    // a refusal is the driver's status.
    db::Status tryOpen(std::string_view label) {
        FileManager& fm = Access(label);
        db::Status st = fm.TryOpen();
        if (st) opened_.push_back(&fm);
        return st;
    }
    void close() {
        for (auto it = opened_.rbegin(); it != opened_.rend(); ++it) (*it)->Close();
        opened_.clear();
    }
    bool isOpen() const { return !opened_.empty(); }

private:
    template <class Labels>
    bool openAll(const Labels& labels) {
        close();
        for (auto label : labels) {
            FileManager& fm = Access(label);
            if (fm.Open() != Level::Benign) {
                close();
                return false;
            }
            opened_.push_back(&fm);
        }
        return true;
    }

    template <class Labels>
    void openEachOf(const Labels& labels) {
        close();
        for (auto label : labels) {
            FileManager& fm = Access(label);
            if (fm.Open() == Level::Benign) opened_.push_back(&fm);
        }
    }

    std::vector<FileManager*> opened_;
};

}  // namespace qm::fw
