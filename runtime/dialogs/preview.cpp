#include "qm/dialogs/preview.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "dialogwindow.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/picture.h"
#include "qm/ui/windowmanager.h"

namespace qm::dialogs {

// ---------------------------------------------------------------- zoom

namespace {

std::string trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

bool sameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

constexpr std::string_view kWholePage = "Tile pages";
constexpr std::string_view kPageWidth = "Page Width";
constexpr std::string_view kZoomWord = "Zoom";

}  // namespace

std::string Zoom::text() const {
    switch (mode) {
        case Mode::WholePage: return std::string(kWholePage);
        case Mode::PageWidth: return std::string(kPageWidth);
        case Mode::Percent: break;
    }
    return std::to_string(percent) + "% " + std::string(kZoomWord);
}

std::optional<Zoom> Zoom::parse(std::string_view text, std::string* why) {
    std::string t = trimmed(text);
    if (sameNoCase(t, kWholePage)) return Zoom{Mode::WholePage, 100};
    if (sameNoCase(t, kPageWidth)) return Zoom{Mode::PageWidth, 100};
    const std::string typed = t;
    auto refuse = [&](std::string reason) -> std::optional<Zoom> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    auto noZoom = [&] {
        return refuse("\"" + typed + "\" is no zoom: choose one from the list or type one from " +
                      std::to_string(kMinZoom) + "% to " + std::to_string(kMaxZoom) + "%");
    };
    if (t.empty()) return std::nullopt;
    if (t.size() > kZoomWord.size() && sameNoCase(std::string_view(t).substr(t.size() - kZoomWord.size()), kZoomWord))
        t = trimmed(std::string_view(t).substr(0, t.size() - kZoomWord.size()));
    if (!t.empty() && t.back() == '%') t = trimmed(std::string_view(t).substr(0, t.size() - 1));
    if (t.empty() || !Decimal::tryParse(t)) return noZoom();
    const auto n = Picture("@n-12").deformatNumber(t, Fit::Exact);
    if (!n) return refuse(n.error());
    if (*n < Decimal(kMinZoom) || *n > Decimal(kMaxZoom)) return noZoom();
    return Zoom{Mode::Percent, static_cast<int>(n->mantissa())};
}

const std::vector<Zoom>& zoomSteps() {
    static const std::vector<Zoom> steps = [] {
        std::vector<Zoom> s{{Zoom::Mode::WholePage, 100}, {Zoom::Mode::PageWidth, 100}};
        for (int p : {50, 75, 100, 200, 300}) s.push_back({Zoom::Mode::Percent, p});
        return s;
    }();
    return steps;
}

// ---------------------------------------------------------------- the window

namespace {

constexpr int kBarHeight = 20;  // the row of buttons above the page
constexpr int kScrollW = 10;    // the page area's scroll bar down, across
constexpr int kScrollH = 10;    // and its bar across, down
const ui::Rect kDesign{0, 0, 420, 300};

// Where the preview keeps its placement: the program's one preview section,
// or the report's own section under keys of their own beside the progress
// window's.
struct Where {
    std::string section, prefix;
};

Where whereKept(const std::string& reportSection) {
    const std::string& shared = ui::placementFormat().previewSection;
    if (shared.empty()) return {reportSection, "Preview"};
    return {shared, ""};
}

struct Saved {
    std::optional<ui::Rect> at;
    bool maximized = false;
    std::optional<Zoom> zoom;  // where the program keeps it
};

constexpr std::string_view kZoomKey = "Zoom";

Saved readSettings(const IniFile* ini, const std::string& reportSection) {
    Saved s;
    if (!ini) return s;
    const Where w = whereKept(reportSection);
    ui::KeptPlacement kept = ui::readPlacement(*ini, w.section, kDesign, true, w.prefix);
    // A file written when the preview kept its place in the report's section.
    if (!kept.at && w.prefix.empty()) kept = ui::readPlacement(*ini, reportSection, kDesign, true, "Preview");
    if (kept.at) {
        // Never smaller than designed, so that the buttons keep their room.
        kept.at->w = std::max(kept.at->w, kDesign.w);
        kept.at->h = std::max(kept.at->h, kDesign.h);
    }
    std::optional<Zoom> zoom;
    if (ui::placementFormat().previewKeepsZoom)
        zoom = Zoom::parse(ini->getString(w.section, w.prefix + std::string(kZoomKey)));
    return {kept.at, kept.maximized, zoom};
}

// The Print button says where it prints: the printer and why that one (the
// one chosen in Print Setup, or the system's default).
std::string printTip(const std::string& destination) {
    return destination.empty() ? std::string("Print the report") : "Print the report on " + destination;
}

ui::WindowDef previewDef(const Saved& saved, std::string& zoomText, std::string_view title,
                         const std::string& destination) {
    using namespace ui;
    WindowDef d;
    d.title = std::string(title);
    d.at = saved.at.value_or(kDesign);
    d.centered = !saved.at;
    d.resizable = true;
    d.alerts = {key::PgUp, key::PgDn, key::Up, key::Down, key::Left, key::Right, key::Ctrl | key::Home,
                key::Ctrl | key::End};
    std::vector<std::string> steps;
    for (const Zoom& z : zoomSteps()) steps.push_back(z.text());
    d.controls = {
        menu(std::string(kPreviewFileMenu), "&File"),
        item(std::string(kPreviewMenuPages), "Pa&ges to Print...", std::string(kPreviewFileMenu)),
        item(std::string(kPreviewMenuPrint), "&Print", std::string(kPreviewFileMenu)),
        item(std::string(kPreviewMenuSaveAs), "&Save As...", std::string(kPreviewFileMenu)),
        separator(std::string(kPreviewFileMenu)),
        item(std::string(kPreviewMenuExit), "E&xit", std::string(kPreviewFileMenu)),
        button(std::string(kPreviewFirst), "|<", {4, 3, 18, 14}).withTip("First Page"),
        button(std::string(kPreviewPrevious), "<", {24, 3, 18, 14}).withTip("Previous Page"),
        display(std::string(kPreviewPageNo), "", {46, 5, 70, 10}),
        button(std::string(kPreviewNext), ">", {118, 3, 18, 14}).withTip("Next Page"),
        button(std::string(kPreviewLast), ">|", {138, 3, 18, 14}).withTip("Last Page"),
        prompt("?PREVIEW:ZOOM:PROMPT", "&Zoom:", {164, 5, 24, 10}),
        combo(std::string(kPreviewZoom), "@s12", {190, 3, 58, 12}, zoomText, steps)
            .withTip("Choose a zoom or type one of your own (10% to 400%)"),
        button(std::string(kPreviewPrint), "&Print", {256, 3, 44, 14}).withTip(printTip(destination)),
        button(std::string(kPreviewSaveAs), "&Save As...", {304, 3, 54, 14}).withTip("Save the report to a file"),
        button(std::string(kPreviewExit), "E&xit", {362, 3, 44, 14}).withTip("Exit without printing the report"),
        image(std::string(kPreviewPage), "", {0, kBarHeight, kDesign.w - kScrollW, kDesign.h - kBarHeight - kScrollH})
            .asFocusable()
            .withAlerts({key::Enter}),
        scrollBar(std::string(kPreviewDown), {kDesign.w - kScrollW, kBarHeight, kScrollW, kDesign.h - kBarHeight - kScrollH}),
        scrollBar(std::string(kPreviewAcross), {0, kDesign.h - kScrollH, kDesign.w - kScrollW, kScrollH}),
    };
    return d;
}

// "Pages to Print": every page, or a range of the report's pages. A range
// the report does not have is refused, and the window stays for another.
class PagesWindow : public detail::DialogWindow {
public:
    PagesWindow(std::size_t pages, std::optional<report::PageSpan> chosen, IniFile* settings)
        : DialogWindow(sectionOf(), define(which_, from_, to_)), pages_(pages) {
        const std::string& section = ui::placementFormat().askPagesSection;
        if (settings && !section.empty()) ini = settings;
        okControl = std::string(kPagesOk);
        cancelControl = std::string(kPagesCancel);
        which_ = chosen ? "R" : "A";
        from_ = Decimal(static_cast<long long>(chosen ? chosen->first + 1 : 1));
        to_ = Decimal(static_cast<long long>(chosen ? chosen->last + 1 : pages));
    }

    // The pages chosen; none: every page. Empty when cancelled.
    std::optional<std::optional<report::PageSpan>> ask() {
        if (Run() != ui::Response::Completed) return std::nullopt;
        if (which_ != "R") return std::optional<report::PageSpan>{};
        return std::optional<report::PageSpan>{
            report::PageSpan{std::size_t(from_.scaledTo(0) - 1), std::size_t(to_.scaledTo(0) - 1)}};
    }

    Level Init() override {
        Open();
        showRange();
        return Level::Benign;
    }

    Level TakeAccepted() override {
        const ui::Event& e = event();
        if (e.on(kPagesWhich)) {
            window().update(kPagesWhich);
            showRange();
            return Level::Benign;
        }
        if (e.on(kPagesOk)) {
            Update();
            if (which_ == "R" && !inRange()) {
                ui::Message("The report has " + std::to_string(pages_) + (pages_ == 1 ? " page" : " pages") +
                                ": choose pages from 1 to " + std::to_string(pages_) +
                                ", the first not after the last.",
                            std::string(kPagesTitle), Icon::Exclamation, Button::Ok);
                window().select(kPagesFrom);
                return Level::Benign;
            }
        }
        return DialogWindow::TakeAccepted();
    }

private:
    static std::string sectionOf() {
        const std::string& s = ui::placementFormat().askPagesSection;
        return s.empty() ? std::string("PreviewAskPages") : s;
    }

    bool inRange() const {
        const Decimal one(1LL), last(static_cast<long long>(pages_));
        return from_ >= one && to_ >= from_ && to_ <= last;
    }

    // The range's entries take input only while the range is chosen.
    void showRange() {
        for (auto id : {kPagesFrom, kPagesTo}) window().setEnabled(id, which_ == "R");
    }

    static ui::WindowDef define(std::string& which, Decimal& from, Decimal& to) {
        using namespace ui;
        WindowDef d;
        d.title = std::string(kPagesTitle);
        d.centered = true;
        d.at = {0, 0, 150, 80};
        d.controls = {
            option(std::string(kPagesWhich), "Print", {6, 4, 138, 50}, which),
            radio(std::string(kPagesAll), "&All pages", {14, 18, 120, 10}, "A", std::string(kPagesWhich)),
            radio(std::string(kPagesRange), "Pa&ges", {14, 35, 36, 10}, "R", std::string(kPagesWhich)),
            prompt("?PAGES:FROM:PROMPT", "&From:", {52, 36, 22, 10}),
            entry(std::string(kPagesFrom), "@n5", {74, 34, 24, 12}, from),
            prompt("?PAGES:TO:PROMPT", "&To:", {102, 36, 14, 10}),
            entry(std::string(kPagesTo), "@n5", {116, 34, 24, 12}, to),
            button(std::string(kPagesOk), "&OK", {32, 60, 42, 14}).asDefault(),
            button(std::string(kPagesCancel), "&Cancel", {80, 60, 42, 14}),
        };
        return d;
    }

    std::string which_ = "A";
    Decimal from_, to_;
    std::size_t pages_;
};

class PreviewManager : public detail::DialogWindow {
public:
    PreviewManager(report::PreviewActions& actions, PageRenderer& renderer, IniFile* settings, const Saved& saved,
                   std::string& zoomText)
        : DialogWindow("ReportPreview", previewDef(saved, zoomText, actions.title(), actions.printDestination())),
          actions_(actions),
          doc_(actions.document()),
          renderer_(renderer),
          settings_(settings),
          section_(actions.settingsSection()),
          zoomText_(zoomText),
          zoom_(saved.zoom.value_or(zoomSteps().front())),
          maximize_(saved.maximized) {
        cancelControl = std::string(kPreviewExit);
        zoomText_ = zoom_.text();
    }

    Level Init() override {
        if (maximize_) window().setMaximized(true);
        Open();
        // The first focus is on the page: never on Print, which Enter would
        // press, nor on the zoom box, where a key meant for the window would
        // change the zoom.
        window().select(kPreviewPage);
        showPage(0);
        return Level::Benign;
    }

    Level TakeEvent() override {
        const ui::Event& e = event();
        if (e.kind == ui::EventKind::AlertKey) return takeKey(e.key);
        if (e.is(ui::EventKind::ScrollDrag, kPreviewAcross) || e.is(ui::EventKind::ScrollDrag, kPreviewDown)) {
            (e.on(kPreviewAcross) ? left_ : top_) = e.row;
            draw();
            return Level::Benign;
        }
        return DialogWindow::TakeEvent();
    }

    Level TakeWindowEvent() override {
        switch (event().kind) {
            case ui::EventKind::OpenWindow:
            case ui::EventKind::Sized:
                layout();
                draw();
                return Level::Benign;
            default: return DialogWindow::TakeWindowEvent();
        }
    }

    Level TakeAccepted() override {
        const ui::Event& e = event();
        if (e.on(kPreviewFirst)) return go(0);
        if (e.on(kPreviewPrevious)) return page_ > 0 ? go(page_ - 1) : Level::Benign;
        if (e.on(kPreviewNext)) return go(page_ + 1);
        if (e.on(kPreviewLast)) return pages() ? go(pages() - 1) : Level::Benign;
        if (e.on(kPreviewZoom)) return takeZoom();
        if (e.on(kPreviewPrint) || e.on(kPreviewMenuPrint))
            return pages() ? output(actions_.print(pagesToPrint_), true) : Level::Benign;
        if (e.on(kPreviewSaveAs) || e.on(kPreviewMenuSaveAs)) return saveAs();
        if (e.on(kPreviewMenuPages)) return askPages();
        if (e.on(kPreviewMenuExit)) {
            window().post(ui::EventKind::CloseWindow);
            return Level::Benign;
        }
        return DialogWindow::TakeAccepted();
    }

    Level Kill() override {
        if (!dead && opened) saveSettings();
        return DialogWindow::Kill();
    }

private:
    std::size_t pages() const { return doc_.pages.size(); }

    // ---- paging

    Level go(std::size_t page) {
        if (page >= pages() || page == page_) return Level::Benign;
        showPage(page);
        return Level::Benign;
    }

    void showPage(std::size_t page) {
        setPage(page);
        draw();
    }

    // The page number, the buttons that can act on it, and the view at its top.
    void setPage(std::size_t page) {
        page_ = page;
        top_ = -PreviewWindow::kMargin;
        ui::Window& w = window();
        const std::size_t n = pages();
        w.setText(kPreviewPageNo,
                  n ? "Page " + std::to_string(page_ + 1) + " of " + std::to_string(n) : std::string("No pages"));
        const bool canSave = n > 0 && !actions_.saveChoices().empty();
        const std::pair<std::string_view, bool> states[] = {
            {kPreviewFirst, page_ > 0},      {kPreviewPrevious, page_ > 0},   {kPreviewNext, page_ + 1 < n},
            {kPreviewLast, page_ + 1 < n},   {kPreviewPrint, n > 0},          {kPreviewSaveAs, canSave},
            {kPreviewMenuPrint, n > 0},      {kPreviewMenuSaveAs, canSave},   {kPreviewMenuPages, n > 0},
        };
        // A button that turns useless with the focus hands it to the page,
        // not on to the next control (held Enter on ">" never reaches Print).
        for (const auto& [id, on] : states)
            if (!on && ui::sameId(w.focus(), id)) w.select(kPreviewPage);
        for (const auto& [id, on] : states) w.setEnabled(id, on);
    }

    Level askPages() {
        if (!pages()) return Level::Benign;
        PagesWindow ask(pages(), pagesToPrint_, settings_);
        if (auto chosen = ask.ask()) pagesToPrint_ = *chosen;
        return Level::Benign;
    }

    // ---- zoom and scrolling

    Level takeZoom() {
        std::string why;
        if (auto z = Zoom::parse(zoomText_, &why)) {
            // The point of the page at the view's top-left stays there (as
            // far as the margins let it): the page's top-left corner, once
            // in view, stays in view, and the whole page opens at it.
            zoom_ = *z;
            draw();
        }
        // A text that is no zoom is refused as an entry's text is, gives way
        // to the zoom in force, and the zoom box has the focus back.
        if (!why.empty()) ui::Message("Zoom: " + why, ui::kEntryRefusedTitle, Icon::Exclamation, Button::Ok);
        zoomText_ = zoom_.text();
        window().display(kPreviewZoom);
        if (!why.empty() && window().isOpen()) window().select(kPreviewZoom);
        return Level::Benign;
    }

    // Up and Down in the zoom box step through its list: from a zoom of
    // the user's own to the step next above or below it.
    Level stepZoom(ui::KeyCode k) {
        const std::vector<Zoom>& steps = zoomSteps();
        auto rank = [](const Zoom& z) {
            return z.mode == Zoom::Mode::WholePage ? -2 : z.mode == Zoom::Mode::PageWidth ? -1 : z.percent;
        };
        const int at = rank(zoom_);
        const Zoom* to = nullptr;
        if (k == ui::key::Down) {
            for (const Zoom& z : steps)
                if (rank(z) > at) {
                    to = &z;
                    break;
                }
        } else {
            for (auto it = steps.rbegin(); it != steps.rend(); ++it)
                if (rank(*it) < at) {
                    to = &*it;
                    break;
                }
        }
        if (!to) return Level::Benign;
        zoom_ = *to;
        zoomText_ = zoom_.text();
        window().display(kPreviewZoom);
        draw();
        return Level::Benign;
    }

    Level takeKey(ui::KeyCode k) {
        if ((k == ui::key::Up || k == ui::key::Down) && ui::sameId(window().focus(), kPreviewZoom)) return stepZoom(k);
        if (!pages()) return Level::Benign;
        const double m = PreviewWindow::kMargin;
        const double pageH = doc_.pages[page_].height;
        switch (k) {
            case ui::key::Up: top_ -= visibleH_ / 10; break;
            case ui::key::Down: top_ += visibleH_ / 10; break;
            case ui::key::Left: left_ -= visibleW_ / 10; break;
            case ui::key::Right: left_ += visibleW_ / 10; break;
            case ui::key::PgDn:
                if (top_ + visibleH_ >= pageH + m - 0.5) return go(page_ + 1);
                top_ += visibleH_ * 0.9;
                break;
            case ui::key::PgUp:
                if (top_ <= -m + 0.5) {
                    if (page_ == 0) return Level::Benign;
                    setPage(page_ - 1);
                    top_ = doc_.pages[page_].height + m - visibleH_;  // the end of the page before
                    break;
                }
                top_ -= visibleH_ * 0.9;
                break;
            case ui::key::Ctrl | ui::key::Home: return go(0);
            case ui::key::Ctrl | ui::key::End: return go(pages() - 1);
            default: return Level::Benign;
        }
        draw();
        return Level::Benign;
    }

    // Scale and visible extent for the zoom, the area and the page.
    void scale() {
        if (!pages() || area_.width <= 0 || area_.height <= 0) return;
        const report::Page& p = doc_.pages[page_];
        const double m2 = 2 * PreviewWindow::kMargin;
        const double areaW = area_.width * 1000.0 / area_.dpiX, areaH = area_.height * 1000.0 / area_.dpiY;  // thou
        double f = 1;  // magnification: 1 is the real size
        switch (zoom_.mode) {
            case Zoom::Mode::WholePage: f = std::min(areaW / (p.width + m2), areaH / (p.height + m2)); break;
            case Zoom::Mode::PageWidth: f = areaW / (p.width + m2); break;
            case Zoom::Mode::Percent: f = zoom_.percent / 100.0; break;
        }
        scaleX_ = f * area_.dpiX / 1000.0;
        scaleY_ = f * area_.dpiY / 1000.0;
        visibleW_ = area_.width / scaleX_;
        visibleH_ = area_.height / scaleY_;
    }

    // A page that fits is centred; a larger one is kept within its margins.
    static double clampAxis(double pos, double visible, double extent) {
        const double m = PreviewWindow::kMargin;
        if (visible >= extent + 2 * m) return (extent - visible) / 2;
        return std::clamp(pos, -m, extent + m - visible);
    }

    // ---- drawing

    // The page area fills the window below the buttons, with its scroll
    // bars at its right and bottom edges.
    void layout() {
        const ui::Rect g = window().geometry();
        const int w = std::max(g.w - kScrollW, 1), h = std::max(g.h - kBarHeight - kScrollH, 1);
        place(kPreviewPage, {0, kBarHeight, w, h});
        place(kPreviewDown, {w, kBarHeight, kScrollW, h});
        place(kPreviewAcross, {0, kBarHeight + h, w, kScrollH});
        area_ = renderer_.measure(window(), window().control(kPreviewPage));
    }

    void place(std::string_view id, const ui::Rect& r) {
        if (!(window().control(id).at == r))
            window().modify(id, ui::Change::Geometry, [&](ui::Control& c) { c.at = r; });
    }

    // A bar's range is where the view may start; its page the part in view.
    void setBar(std::string_view id, double pos, double visible, double extent) {
        const double m = PreviewWindow::kMargin;
        if (visible >= extent + 2 * m) {
            window().setScrollBar(id, 0, 0, 1, 0);  // it all fits
            return;
        }
        window().setScrollBar(id, static_cast<int>(std::lround(-m)), static_cast<int>(std::lround(extent + m - visible)),
                              static_cast<int>(std::lround(visible)), std::lround(pos));
    }

    void draw() {
        if (!window().isOpen()) return;
        if (!pages()) {
            window().setImage(kPreviewPage, "");
            return;
        }
        if (area_.width <= 0 || area_.height <= 0) return;  // not laid out yet
        scale();
        const report::Page& p = doc_.pages[page_];
        left_ = clampAxis(left_, visibleW_, p.width);
        top_ = clampAxis(top_, visibleH_, p.height);
        setBar(kPreviewAcross, left_, visibleW_, p.width);
        setBar(kPreviewDown, top_, visibleH_, p.height);
        PageView v;
        v.page = page_;
        v.left = left_;
        v.top = top_;
        v.scaleX = scaleX_;
        v.scaleY = scaleY_;
        v.width = area_.width;
        v.height = area_.height;
        window().setImage(kPreviewPage, renderer_.render(doc_, v));
    }

    // ---- output

    Level saveAs() {
        const auto& gens = actions_.saveChoices();
        if (!pages() || gens.empty()) return Level::Benign;
        report::ChooserRequest req;
        req.title = std::string(report::kChooserTitle);
        for (report::Generator g : gens) {
            const report::GeneratorInfo& info = report::generatorInfo(g);
            req.items.push_back({report::outputOf(g), std::string(info.caption), std::string(info.icon)});
        }
        OutputChooserWindow chooser;
        const std::optional<report::Output> out = chooser.choose(req);
        if (!out) return Level::Benign;
        const std::optional<report::Generator> g = report::generatorOf(*out);
        return g ? output(actions_.saveAs(*g), false) : Level::Benign;
    }

    // Printed: the preview ends; saved as a file: it stays open for another
    // file or the print. A failed output is told to the user and the
    // preview stays open for another try; a cancelled file question keeps
    // it open but where the run counts it as done (its print() says so).
    Level output(bool done, bool ends) {
        if (done) return ends ? Level::Fatal : Level::Benign;
        if (const std::string& why = actions_.outputError(); !why.empty())
            ui::Message("The report could not be written.|" + why, window().title(), Icon::Exclamation);
        return Level::Benign;
    }

    void saveSettings() {
        if (!settings_) return;
        const Where where = whereKept(section_);
        if (where.section.empty()) return;
        const ui::Window& w = window();
        ui::writePlacement(*settings_, where.section, w.geometry(), w.maximized(), w.minimized(), true, where.prefix);
        if (ui::placementFormat().previewKeepsZoom)
            settings_->setString(where.section, where.prefix + std::string(kZoomKey), zoom_.text());
        // The report's own section no longer holds the preview's place.
        if (where.prefix.empty() && !section_.empty())
            for (const char* k : {"X", "Y", "Width", "Height", "Maximized", "Minimized"})
                settings_->deleteKey(section_, std::string("Preview") + k);
        settings_->save();
    }

    report::PreviewActions& actions_;
    const report::Document& doc_;
    PageRenderer& renderer_;
    IniFile* settings_;
    std::string section_;
    std::string& zoomText_;
    Zoom zoom_;
    bool maximize_;
    std::size_t page_ = 0;
    std::optional<report::PageSpan> pagesToPrint_;  // none: every page
    ViewArea area_{};
    double left_ = -PreviewWindow::kMargin, top_ = -PreviewWindow::kMargin;
    double scaleX_ = 0, scaleY_ = 0, visibleW_ = 0, visibleH_ = 0;
};

}  // namespace

void PreviewWindow::show(report::PreviewActions& actions) {
    const Saved saved = readSettings(ini, actions.settingsSection());
    std::string zoomText;
    PreviewManager w(actions, renderer_, ini, saved, zoomText);
    w.Run();
}

}  // namespace qm::dialogs
