#pragma once
// Running the command-line tools that check the outputs (qpdf, pdftotext,
// pdftoppm, xmllint). A test that needs a missing tool is skipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qm::report::testing {

inline bool haveTool(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

struct Ran {
    int status = -1;
    std::string out;
};

// Runs a command line built by the test from its own fixed arguments and
// temporary paths; stdout and stderr are captured together.
inline Ran runTool(const std::string& command) {
    Ran r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    r.status = pclose(p);
    return r;
}

inline std::string quote(const std::filesystem::path& p) {
    std::string s = "'";
    for (char c : p.string()) s += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return s + "'";
}

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A fresh folder for one test, removed afterwards.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string t = (std::filesystem::temp_directory_path() / "qmreport-XXXXXX").string();
        path = mkdtemp(t.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

#define QM_REQUIRE_TOOL(tool)                                                       \
    do {                                                                            \
        if (!::qm::report::testing::haveTool(tool)) GTEST_SKIP() << tool " is not installed"; \
    } while (0)

}  // namespace qm::report::testing
