#pragma once
// The report runs of the dialog tests: a listing of numbered things, and a
// run whose preview is the window under test, drawn by a renderer that
// draws nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixture.h"
#include "qm/dialogs/filedialog.h"
#include "qm/dialogs/preview.h"
#include "qm/report/headless.h"

namespace dlgtest {

namespace rep = qm::report;

inline constexpr const char* kProcedure = "ThingListingRpt";

// Draws nothing: notes what was asked and names a file per page. The image
// control is two pixels per dialog unit at 96 pixels per inch.
class StubRenderer : public qm::dialogs::PageRenderer {
public:
    qm::dialogs::ViewArea measure(const Window&, const ui::Control& area) override {
        areas.push_back(area.at);
        return {area.at.w * 2, area.at.h * 2, 96, 96};
    }
    std::string render(const rep::Document& doc, const qm::dialogs::PageView& v) override {
        EXPECT_LT(v.page, doc.pages.size());
        views.push_back(v);
        return "page" + std::to_string(v.page + 1) + ".png";
    }
    const qm::dialogs::PageView& last() const { return views.back(); }
    std::vector<ui::Rect> areas;
    std::vector<qm::dialogs::PageView> views;
};

// The walk over `n` generated names, "Thing 1" and on.
class LineWalk : public rep::RecordWalk {
public:
    LineWalk(std::string& name, int n) : name_(name), n_(n) {}
    bool first() override {
        ++firstCalls;
        return load(i_ = 1);
    }
    bool next() override { return load(++i_); }
    int percent() const override { return n_ ? (i_ - 1) * 100 / n_ : 0; }
    int firstCalls = 0;

private:
    bool load(int i) {
        if (i > n_) return false;
        name_ = "Thing " + std::to_string(i);
        return true;
    }
    std::string& name_;
    int n_, i_ = 0;
};

// One report run whose preview is the window under test.
struct PreviewRun {
    StubRenderer renderer;
    rep::RecordingPrinter printer;
    qm::dialogs::SaveFileDialog saver;
    rep::Output choice = rep::Output::Print;
    std::vector<rep::Generator> generators{rep::Generator::Xml, rep::Generator::Pdf, rep::Generator::Html};
    rep::Response response = rep::Response::Cancelled;
    std::vector<std::filesystem::path> written;
    std::string procedure = kProcedure;

    // 120 lines: three pages.
    void operator()(int lines = 120) {
        std::string name;
        rep::Bindings b;
        b.bind("Name", name);
        rep::Report report(listing(), b);
        LineWalk walk(name, lines);
        rep::PresetChooser chooser(choice);
        qm::dialogs::PreviewWindow preview(renderer);
        rep::RunSetup setup;
        setup.procedure = procedure;
        setup.program = "dlgtest";
        setup.generators = generators;
        rep::RunHooks hooks;
        hooks.takeRecord = [](rep::Report& r) { r.print(""); };
        rep::RunServices s;
        s.chooser = &chooser;
        s.previewer = &preview;
        s.printer = &printer;
        s.saveDialog = &saver;
        rep::ReportRun run(report, walk, setup, hooks, s);
        response = run.run();
        written = run.written();
    }
};

}  // namespace dlgtest
