/*
 * Builds a window with one radio button per request item, runs it, and turns the chosen radio's
 * number back into that item's output. The number travels as text in a string that choose() owns
 * and passes by reference, so it must outlive the window.
 */
#include "qm/dialogs/outputchooser.h"

#include <algorithm>
#include <string>

#include "dialogwindow.h"

namespace qm::dialogs {

namespace {

constexpr int kRowHeight = 14;

class ChooserWindow : public detail::DialogWindow {
public:
    ChooserWindow(const report::ChooserRequest& req, std::string& choice)
        : DialogWindow("SelectOutput", define(req, choice)) {
        okControl = std::string(kOutputOk);
        cancelControl = std::string(kOutputCancel);
    }

private:
    // Static because it runs to build the base class's argument, before any member of the window
    // exists.
    static ui::WindowDef define(const report::ChooserRequest& req, std::string& choice) {
        const int n = static_cast<int>(req.items.size());
        ui::WindowDef d;
        d.title = req.title;
        d.centered = true;
        // With three items the group ends at 4 + 52 = 56, the buttons span 60 to 74 and the window
        // is 88 high.
        d.at = {0, 0, 120, 24 + n * kRowHeight + 22};
        d.controls.push_back(ui::option(std::string(kOutputGroup), "", {6, 4, 108, 10 + n * kRowHeight}, choice));
        for (int i = 0; i < n; ++i) {
            const report::ChooserItem& it = req.items[static_cast<std::size_t>(i)];
            d.controls.push_back(ui::radio(std::string(kOutputGroup) + ":" + std::to_string(i + 1), it.caption,
                                           {14, 10 + i * kRowHeight, 92, 12}, std::to_string(i + 1),
                                           std::string(kOutputGroup))
                                     .withImage(it.icon));
        }
        const int y = 18 + n * kRowHeight;
        d.controls.push_back(ui::button(std::string(kOutputOk), "&OK", {14, y, 42, 14}).asDefault());
        d.controls.push_back(ui::button(std::string(kOutputCancel), "&Cancel", {64, y, 42, 14}));
        return d;
    }
};

}  // namespace

std::optional<report::Output> OutputChooserWindow::choose(const report::ChooserRequest& request) {
    if (request.items.empty()) return std::nullopt;
    // An index past the end becomes the last item: 9 with three items gives 2, so choice "3". The
    // empty check must come first, as size() - 1 would wrap at zero.
    const std::size_t initial = std::min(request.initial, request.items.size() - 1);
    std::string choice = std::to_string(initial + 1);
    ChooserWindow w(request, choice);
    if (w.Run() != ui::Response::Completed) return std::nullopt;
    // Text without a leading number gives 0, which the range check turns into no output.
    const int n = std::atoi(choice.c_str());
    if (n < 1 || n > static_cast<int>(request.items.size())) return std::nullopt;
    return request.items[static_cast<std::size_t>(n - 1)].output;
}

}  // namespace qm::dialogs
