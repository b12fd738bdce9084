/*
 * Takes the place of the progress window, save dialog and preview where no user is present: calls
 * are recorded in fields, and answers come from lists filled beforehand.
 */
#include "qm/report/headless.h"

namespace qm::report {

void RecordingProgress::open(std::string_view procedure, const ProgressWindowLayout& layout) {
    openedAs.emplace_back(procedure);
    title = std::string(layout.title);
}

std::optional<std::filesystem::path> PresetSaveDialog::askSaveFile(const GeneratorInfo& target) {
    titles.emplace_back(target.saveTitle);
    // The title is recorded even when no file is left, in which case the dialog answers with no
    // choice.
    if (files_.empty()) return std::nullopt;
    std::filesystem::path p = files_.front();
    files_.pop_front();
    return p;
}

void ScriptedPreviewer::show(PreviewActions& actions) {
    ++shown;
    title = std::string(actions.title());
    settingsSection = actions.settingsSection();
    pageCount = actions.document().pages.size();
    if (keep_ == Keep::Document) pages = actions.document();
    saveChoices = actions.saveChoices();
    for (const auto& a : actions_)
        results.push_back(a.kind == Action::Print ? actions.print(std::nullopt) : actions.saveAs(a.generator));
}

}  // namespace qm::report
