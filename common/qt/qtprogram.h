#pragma once
// The entry of a report program under the Qt backend: the installation
// settings, the data folder (the current folder), the Qt windows of the
// report runs (output chooser, progress, preview, printer) and the start-up.
#include <functional>
#include <memory>
#include <string_view>

#include "qm/dict/tables.h"

namespace qm::ui {
class QtBackend;
}

namespace qm::common {

// The report runs' windows on the Qt backend, installed while it lives.
class QtReportServices {
public:
    explicit QtReportServices(ui::QtBackend& backend);
    ~QtReportServices();
    QtReportServices(const QtReportServices&) = delete;
    QtReportServices& operator=(const QtReportServices&) = delete;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

int reportProgramMain(int argc, char** argv, dict::Program program, std::string_view name,
                      std::function<void()> main);

}  // namespace qm::common
