#pragma once
// Implementations of the run's window hooks without windows, for tests and
// for runs without a display: the chooser answers a preset choice, the
// progress window and the printer record what they were given, the save
// dialog answers preset files, and the preview carries out a preset list
// of actions.
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "qm/report/run.h"

namespace qm::report {

class PresetChooser : public OutputChooser {
public:
    explicit PresetChooser(std::optional<Output> answer) : answer_(answer) {}
    std::optional<Output> choose(const ChooserRequest& request) override {
        requests.push_back(request);
        return answer_;
    }
    std::vector<ChooserRequest> requests;

private:
    std::optional<Output> answer_;
};

class RecordingProgress : public ProgressView {
public:
    void open(std::string_view procedure, const ProgressWindowLayout& layout) override;
    void setUserString(std::string_view text) override { userStrings.emplace_back(text); }
    void setProgress(int percent, std::string_view text) override {
        percents.push_back(percent);
        texts.emplace_back(text);
    }
    void close(std::string_view procedure) override { closedAs.emplace_back(procedure); }
    void closeUnplaced(std::string_view procedure) override { closedUnplacedAs.emplace_back(procedure); }

    std::vector<std::string> openedAs, closedAs, closedUnplacedAs, userStrings, texts;
    std::vector<int> percents;
    std::string title;
};

class PresetSaveDialog : public SaveDialog {
public:
    // Answers the files in order; nothing (cancel) once they run out.
    explicit PresetSaveDialog(std::vector<std::filesystem::path> files) : files_(files.begin(), files.end()) {}
    std::optional<std::filesystem::path> askSaveFile(const GeneratorInfo& target) override;
    std::vector<std::string> titles;  // the dialogs' titles, in order

private:
    std::deque<std::filesystem::path> files_;
};

class RecordingPrinter : public PrinterOutput {
public:
    bool print(const Document& doc) override {
        pagesPrinted.push_back(doc.pages.size());
        last = doc;
        return true;
    }
    std::string destination() const override { return where; }
    std::vector<std::size_t> pagesPrinted;
    Document last;  // what the last print handed over
    std::string where;  // what destination() says
};

class ScriptedPreviewer : public Previewer {
public:
    struct Action {
        enum Kind { Print, SaveAs } kind;
        Generator generator = Generator::Pdf;
    };
    // What the preview keeps of the document it showed: a copy of it, for
    // tests that look at the pages, or only the number of its pages, for
    // runs that are timed (a preview window only looks at the run's own).
    enum class Keep { Document, PageCount };
    // The actions taken, in order, before the preview is left. No actions:
    // the user only looks and leaves.
    explicit ScriptedPreviewer(std::vector<Action> actions = {}, Keep keep = Keep::Document)
        : actions_(std::move(actions)), keep_(keep) {}
    void show(PreviewActions& actions) override;

    int shown = 0;
    std::string title, settingsSection;
    std::optional<Document> pages;  // what the preview showed (kept with Keep::Document)
    std::size_t pageCount = 0;      // pages of the document it showed last
    std::vector<Generator> saveChoices;
    std::vector<bool> results;     // the result of each action

private:
    std::vector<Action> actions_;
    Keep keep_;
};

}  // namespace qm::report
