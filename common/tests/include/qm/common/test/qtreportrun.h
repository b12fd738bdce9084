#pragma once
// What every report program's test under the Qt backend sets up: the
// programs' pictures linked into the data folder, the Qt backend with the
// report runs' windows installed, the screen and the steps' builder. The
// screenshots of `on.look(...)` go to the folder that QM_<PROGRAM>_SHOTS
// names (QM_DUNMARRA_SHOTS for dunmarra).
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "qm/common/test/qtreportsteps.h"
#include "qm/common/test/qtscreen.h"
#include "qm/ui/qt.h"
#include "qtprogram.h"

namespace qm::common::test {

class QtReportRun {
public:
    QtReportRun(const std::filesystem::path& pictures, const std::filesystem::path& dataFolder,
                dict::Program program, std::string name)
        : linked_((linkPictures(pictures, dataFolder), true)),
          program_(program),
          name_(std::move(name)),
          shotsEnv_(shotsEnvOf(name_)),
          on(screen, shotsEnv_.c_str()) {}

    // Starts the program with `main` and drives it through `steps`.
    void run(const std::vector<qm::test::Step>& steps, std::function<void()> main) {
        runThrough(be, steps, program_, name_, std::move(main));
    }

private:
    static std::string shotsEnvOf(std::string name) {
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        return "QM_" + name + "_SHOTS";
    }
    bool linked_;
    dict::Program program_;
    std::string name_, shotsEnv_;

public:
    ui::QtBackend be;
    QtReportServices services{be};
    const Screen screen{be};
    const ReportSteps on;
};

}  // namespace qm::common::test
