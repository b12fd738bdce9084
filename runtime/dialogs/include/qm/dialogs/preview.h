#pragma once
// The print preview "Report Preview": the report run's pages one at a time
// as a picture, with paging (first, previous, next, last and "Page n of m"),
// zoom (fixed steps or a zoom of the user's own), "&Print", "&Save As..." and
// "E&xit".
//
// "&Print" hands the pages to the run's output: the printer when "Print" was
// chosen at the start, otherwise the chosen generator, which asks for the
// file; every page, or those chosen with the File menu's "Pages to Print..."
// (a range the report does not have is refused there). The File menu also
// holds Print, Save As and Exit. "&Save As..." asks which generator ("Select an Output" without
// "Print") and writes through it. Printing ends the preview; after a save
// the preview stays open (for another file of the same run, or the print),
// as it does when the file question is cancelled or the output fails. A file that could not be written is told in a message box titled
// as the preview ("The report could not be written." and the reason).
// "E&xit", Escape and the close box leave it without output.
//
// The page picture comes from a renderer hook: the preview says which part
// of which page it shows and at what scale, the renderer draws it into an
// image file and the image control shows that file. The real program draws
// with Qt (qm/report/qtpreview.h); tests give a stub that notes the requests.
//
// With a zoom larger than the window, the page area's scroll bars show
// which part of the page is in view and move over it, and so do the keys:
// Up, Down, Left and Right a tenth of the view; PgDn and PgUp a view, and
// past the page's end to the next or previous page; Ctrl+Home and Ctrl+End
// go to the first and last page. A page that fits leaves its bars idle.
//
// The keyboard. The preview opens with the focus on the page, where Enter
// does nothing; a paging button that turns useless with the focus on it
// (">" at the last page) hands the focus to the page, so that a key held on
// it never reaches Print. Up and Down in the zoom box step through its list.
//
// Zoom. A preview opens at the first zoom of its list, "Tile pages" (the
// whole page), or where the program keeps the zoom with the preview's place
// (ui::PlacementFormat::previewKeepsZoom), at the zoom it was left at; a
// zoom the user picks lasts while that preview is open. A new
// zoom keeps the point of the page at the view's top-left corner where it
// is, so that from the whole page it shows the page's top-left.
//
// Settings. The preview keeps its window position in the settings file in
// the program's placement format (ui::placementFormat): in the one section
// the format names for the preview of every report, or, when it names none,
// in the report procedure's section (the run's settings section) under the
// format's keys with "Preview" before them (PreviewX, PreviewY, ...), beside
// the progress window's own. A place kept in the report's section by an
// earlier run is read while the shared section holds none. The pages-to-print
// window keeps its place in the program's section for it, where it has one.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm/report/run.h"
#include "qm/settings.h"
#include "qm/ui/window.h"

namespace qm::dialogs {

// Control identifiers.
inline constexpr std::string_view kPreviewFirst = "?PREVIEW:FIRST";
inline constexpr std::string_view kPreviewPrevious = "?PREVIEW:PREVIOUS";
inline constexpr std::string_view kPreviewPageNo = "?PREVIEW:PAGENO";  // "Page 2 of 7"
inline constexpr std::string_view kPreviewNext = "?PREVIEW:NEXT";
inline constexpr std::string_view kPreviewLast = "?PREVIEW:LAST";
inline constexpr std::string_view kPreviewZoom = "?PREVIEW:ZOOM";      // combo: a step, or typed "130" / "130%" / "130% Zoom"
inline constexpr std::string_view kPreviewPrint = "?PREVIEW:PRINT";
inline constexpr std::string_view kPreviewSaveAs = "?PREVIEW:SAVEAS";
inline constexpr std::string_view kPreviewExit = "?PREVIEW:EXIT";
inline constexpr std::string_view kPreviewPage = "?PREVIEW:PAGE";      // the image control
inline constexpr std::string_view kPreviewAcross = "?PREVIEW:ACROSS";  // the page area's scroll bars, in
inline constexpr std::string_view kPreviewDown = "?PREVIEW:DOWN";      //   thousandths of an inch of the page
// The File menu: the pages to print, Print, Save As and Exit.
inline constexpr std::string_view kPreviewFileMenu = "?PREVIEW:FILE";
inline constexpr std::string_view kPreviewMenuPages = "?PREVIEW:FILE:PAGES";
inline constexpr std::string_view kPreviewMenuPrint = "?PREVIEW:FILE:PRINT";
inline constexpr std::string_view kPreviewMenuSaveAs = "?PREVIEW:FILE:SAVEAS";
inline constexpr std::string_view kPreviewMenuExit = "?PREVIEW:FILE:EXIT";

// The pages-to-print window: every page, or those from one page to another.
inline constexpr std::string_view kPagesTitle = "Pages to Print";
inline constexpr std::string_view kPagesWhich = "?PAGES:WHICH";  // "A": all, "R": the range
inline constexpr std::string_view kPagesAll = "?PAGES:ALL";
inline constexpr std::string_view kPagesRange = "?PAGES:RANGE";
inline constexpr std::string_view kPagesFrom = "?PAGES:FROM";
inline constexpr std::string_view kPagesTo = "?PAGES:TO";
inline constexpr std::string_view kPagesOk = "?PAGES:OK";
inline constexpr std::string_view kPagesCancel = "?PAGES:CANCEL";

// ---------------------------------------------------------------- zoom

struct Zoom {
    enum class Mode { WholePage, PageWidth, Percent };
    Mode mode = Mode::PageWidth;
    int percent = 100;  // of the real size, for Mode::Percent

    // "Tile pages", "Page Width" or "150% Zoom".
    std::string text() const;
    // Those texts (without regard to case and blanks), or a whole number
    // from kMinZoom to kMaxZoom with or without "%" and "Zoom", read as an
    // entry with a whole-number picture reads it. Any other text that is not
    // blank gives `why` the reason, as an entry's refusal says it.
    static std::optional<Zoom> parse(std::string_view text, std::string* why = nullptr);
    friend bool operator==(const Zoom&, const Zoom&) = default;
};
inline constexpr int kMinZoom = 10;
inline constexpr int kMaxZoom = 400;
// The steps the zoom list offers, in order.
const std::vector<Zoom>& zoomSteps();

// ---------------------------------------------------------------- renderer hook

// The image control as it stands on the screen.
struct ViewArea {
    int width = 0, height = 0;     // pixels
    double dpiX = 96, dpiY = 96;   // pixels per inch
};

// What the picture shows: the page point (in thousandths of an inch from the
// page's top-left corner) at the picture's top-left corner, and the scale.
// Parts outside the page (a whole page in a wide window, the margin at the
// page's edges) are drawn as background.
struct PageView {
    std::size_t page = 0;           // index into Document::pages
    double left = 0, top = 0;       // thousandths of an inch
    double scaleX = 0, scaleY = 0;  // pixels per thousandth of an inch
    int width = 0, height = 0;      // the picture in pixels
    friend bool operator==(const PageView&, const PageView&) = default;
};

class PageRenderer {
public:
    virtual ~PageRenderer() = default;
    // The size of the image control `area` of the open window `window`.
    virtual ViewArea measure(const ui::Window& window, const ui::Control& area) = 0;
    // Draws the view into an image file and returns its name for the image
    // control ("" when nothing could be drawn).
    virtual std::string render(const report::Document& doc, const PageView& view) = 0;
};

// ---------------------------------------------------------------- the preview

class PreviewWindow : public report::Previewer {
public:
    explicit PreviewWindow(PageRenderer& renderer) : renderer_(renderer) {}

    // Opens "Report Preview" on the calling thread at the first page and
    // returns when the user leaves it.
    void show(report::PreviewActions& actions) override;

    // Where the settings are kept; nullptr keeps none.
    IniFile* ini = &AppIni();

    // The margin shown around a page, in thousandths of an inch.
    static constexpr double kMargin = 150;

private:
    PageRenderer& renderer_;
};

}  // namespace qm::dialogs
