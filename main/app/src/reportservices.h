#pragma once
// The report services of the real program: the windows and outputs that a
// report run asks for (the output chooser, the "Progress..." window, the
// print preview with its Qt page pictures, the save dialog and the Qt
// printer), installed into every library whose reports take them.
#include <memory>

namespace qm::ui {
class QtBackend;
}

namespace qm::frame {

// Keeps the installed services alive; when it goes, the libraries are left
// without services again (their reports then run without windows).
class InstalledReportServices {
public:
    explicit InstalledReportServices(ui::QtBackend& backend);
    ~InstalledReportServices();
    InstalledReportServices(const InstalledReportServices&) = delete;
    InstalledReportServices& operator=(const InstalledReportServices&) = delete;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// Installs the services for the life of the returned object; the backend
// must outlive it. Call once at start-up, before the program runs.
[[nodiscard]] InstalledReportServices installReportServices(ui::QtBackend& backend);

}  // namespace qm::frame
