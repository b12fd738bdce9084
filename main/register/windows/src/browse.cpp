// The register browse, from which assets are added, changed, viewed and
// deleted through the asset form, in nine orders; and the asset picker of
// the disposal form, which offers only the assets without a disposal code.
#include <array>
#include <string>
#include <vector>

#include "qm/dialogs/resizer.h"
#include "qm/reg/windows.h"
#include "qm/wnd/common.h"
#include "qm/wnd/support.h"
#include "support.h"
#include "qm/dict/fields.h"

namespace qm::reg {

using namespace qm::dict::fields;

using namespace qm::ui;

namespace {

// These control names tie the window definitions to the code that later addresses the controls,
// such as BrowseControls, the resizer and showLocator. The text must be the same in all of them,
// and the picker writes its prompt's name out as a literal.
constexpr const char* kList = "?BROWSE:1";
constexpr const char* kTabs = "?CURRENTTAB";
constexpr const char* kLocator = "?LOCATOR";
constexpr const char* kLocatorPrompt = "?LOCATOR:PROMPT";

// The tabs of the register browse: order, and the locator's prompt, field
// and width (0: a date, in the company's date format).
struct AssetTab {
    const char* tab;
    db::KeyId<AssetTable> key;
    const char* prompt;
    // Becomes the locator's text picture, so 9 gives "@s9"; 0 is no width but the mark that
    // selects a date picture.
    int width;
};
// Position links the parts: row i makes the control ?TAB:i+1, is the i-th sort order added, and is
// what showLocator(i) displays. Purchase Date is row 8, so it is ?TAB:9 and the ninth order. The
// size is fixed at 9: a row removed without lowering it would leave a last row with null text
// pointers.
constexpr std::array<AssetTab, 9> kAssetTabs = {{
    {"Asset#", ASS::AssetNoKey, "Asset No:", 16},
    {"Description", ASS::AssetNameKey, "Abbrev:", 5},
    {"Type", ASS::TypeKey, "Type:", 4},
    {"Category", ASS::CategoryKey, "Category:", 4},
    {"Branch", ASS::BranchKey, "Branch:", 6},
    {"Location", ASS::LocationKey, "Location:", 6},
    {"Cost Center", ASS::CostCentreKey, "Cost Ctr:", 5},
    {"Vendor", ASS::VendorNoKey, "Vend No:", 9},
    {"Purchase Date", ASS::DatePurKey, "Pur Date:", 0},
}};

// Alignment decides the spacing as well: a left column gets indent 2 and a left heading, any other
// gets indent 1 and a centred heading, as Qty does.
ListColumn column(std::string header, int width, std::string picture, Align align = Align::Left) {
    return ListColumn{.header = std::move(header),
                      .width = width,
                      .align = align,
                      .indent = align == Align::Left ? 2 : 1,
                      .headerAlign = align == Align::Left ? Align::Left : Align::Center,
                      .picture = std::move(picture),
                      .resizable = true};
}

// The 18 list columns stand in the same order as the addColumn calls in the AssetBrowse
// constructor. Insert or move a column in both places, or headings and values no longer belong
// together.
WindowDef assetBrowseDef() {
    WindowDef d{.title = "Browse Asset Records",
                .at = {0, 0, 420, 220},
                .mdi = true,
                .modal = false,
                .resizable = true};
    d.controls.push_back(list(kList, {8, 22, 404, 150},
                              {column("Asset No", 60, "@s16"), column("Description", 100, "@s30"),
                               column("Type", 22, "@s4"), column("Cat", 22, "@s4"), column("Branch", 28, "@s6"),
                               column("Loc", 28, "@s6"), column("Cost", 24, "@s5"), column("Vendor#", 38, "@s9"),
                               column("PurDate", 44, "@s10"), column("Qty", 24, "@n5.0", Align::Right),
                               column("PurPrice", 64, "@N18.2", Align::Right), column("Budget", 26, "@s1"),
                               column("DepMtd", 26, "@s1"), column("DepRate", 30, "@N6.2", Align::Right),
                               column("TaxCat", 26, "@s3"), column("CAMtd", 26, "@s2"),
                               column("InitRate", 30, "@n6.2", Align::Right),
                               column("CARate", 30, "@n6.2", Align::Right)})
                             .withTip("Browsing Records")
                             .withUnderlinedHeadings());
    d.controls.push_back(sheet(kTabs, {4, 4, 412, 174}));
    // The tabs are numbered from 1 and name the sheet as their parent, which is why the sheet is
    // pushed before them.
    for (std::size_t i = 0; i < kAssetTabs.size(); ++i)
        d.controls.push_back(tab("?TAB:" + std::to_string(i + 1), kAssetTabs[i].tab, kTabs));
    // Prompt and "@s16" picture are those of the first tab, Asset#, until showLocator replaces
    // them.
    d.controls.push_back(prompt(kLocatorPrompt, kAssetTabs[0].prompt, {8, 182, 40, 10}));
    d.controls.push_back(entry(kLocator, "@s16", {50, 182, 70, 10})
                             .withTip("Type the value to look for and press Tab"));
    d.controls.push_back(button("?SELECT:2", "&Select", {160, 198, 48, 16}).withTip("Select the highlighted record"));
    d.controls.push_back(button("?INSERT:3", "&Add", {212, 198, 48, 16}).withTip("Add a record"));
    d.controls.push_back(button("?CHANGE:3", "&Change", {262, 198, 48, 16}).withTip("Change the highlighted record"));
    d.controls.push_back(button("?DELETE:3", "&Delete", {312, 198, 48, 16}).withTip("Delete the highlighted record"));
    d.controls.push_back(button("?CLOSE", "E&xit", {364, 198, 48, 16}).withTip("Cancel & Exit"));
    return d;
}

wnd::BrowseControls assetBrowseControls() {
    wnd::BrowseControls c;
    c.sheet = kTabs;
    c.locator = kLocator;
    return c;
}

// Adds to the common register browse the asset columns, one order per tab, resizing, and a locator
// whose prompt and picture follow the chosen tab.
class AssetBrowse : public detail::RegisterBrowse {
public:
    AssetBrowse() : RegisterBrowse("BrowseAssets", assetBrowseDef(), ASS::Table, assetBrowseControls()) {
        db::Record& a = detail::buffer(ASS::Table);
        // Of these eight text columns only the description names a picture; the others pass an
        // empty one.
        for (auto f : {ASS::AssetNo, ASS::Description, ASS::Type, ASS::Category, ASS::Branch,
                              ASS::Location, ASS::CostCtr, ASS::VendNo})
            browse.addColumn(a, f, f == ASS::Description ? "@s30" : "");
        browse.addColumn(wnd::companyDateColumn(a, ASS::PurDate));
        browse.addColumn(a, ASS::Quantity, "@n5.0");
        browse.addColumn(a, ASS::PurPrice, "@N18.2");
        browse.addColumn(a, ASS::BUDGET);
        browse.addColumn(a, ASS::DepMtd);
        browse.addColumn(a, ASS::DepRate, "@N6.2");
        browse.addColumn(a, ASS::TaxCat);
        browse.addColumn(a, ASS::CAMtd);
        browse.addColumn(a, ASS::InitRate, "@n6.2");
        browse.addColumn(a, ASS::CARate, "@n6.2");
        // Orders are added in table order, so that they keep step with the tabs built from the
        // same table.
        for (const AssetTab& t : kAssetTabs) browse.addSort({fw::ViewOrder::byKey(t.key), {}, fw::Locator::Entry});
        browse.updateProcedure = UpdAsset;
    }

    // The window goes while the components this class adds still exist.
    ~AssetBrowse() override {
        // A window already marked dead must not be killed a second time.
        if (dead) return;
        try {
            // Kill runs here because resizer_ is destroyed before the base class destructor
            // starts. Exceptions are swallowed since one leaving a destructor would end the
            // program.
            Kill();
        } catch (...) {
        }
    }

    Level Init() override {
        resizer_.Init(*this);
        resizer_.SetStrategy(kList, dialogs::ResizeStrategy::Scale);
        resizer_.SetStrategy(kTabs, dialogs::ResizeStrategy::Scale);
        Level l = RegisterBrowse::Init();
        // The locator is set only after the base Init reports Benign; any other level goes back to
        // the caller with the controls left alone.
        if (l == Level::Benign) showLocator(0);
        return l;
    }

    Level TakeNewSelection() override {
        // Rows count from 1 and table indexes from 0, so row 9 shows entry 8, Purchase Date. The
        // range test keeps a row outside the table from indexing past it. The base class handles
        // the event in every case.
        if (event_.on(kTabs) && event_.row >= 1 && event_.row <= int(kAssetTabs.size())) showLocator(event_.row - 1);
        return RegisterBrowse::TakeNewSelection();
    }

private:
    // The locator of the chosen tab: its prompt and the width or date
    // picture of its field.
    void showLocator(int index) {
        const AssetTab& t = kAssetTabs[std::size_t(index)];
        Window& w = window();
        w.setText(kLocatorPrompt, t.prompt);
        std::string pic = "@s" + std::to_string(t.width);
        // Width 0 would have given "@s0", so the picture is replaced by one made from the company
        // record's date format, read anew at each call. "@d02B" stands in when that format yields
        // no picture.
        if (t.width == 0) {
            pic = wnd::datePicture(wnd::fieldText(wnd::readCompany(), COM::DateFormat), true);
            if (pic.empty()) pic = "@d02B";
        }
        w.setPicture(kLocator, pic);
    }

    dialogs::WindowResizer resizer_;
};

// What tells the two asset pickers apart: the disposal form's lists only
// the assets without a disposal code; their windows are one.
struct PickerKind {
    const char* procedure;
    bool notDisposed;
};

// Unlike column(), this takes the indent and heading placement from the caller and underlines each
// column; the values keep the default alignment.
ListColumn pickerColumn(std::string header, int width, std::string picture, int indent,
                        Align headerAlign = Align::Left, int headerIndent = 0) {
    return ListColumn{.header = std::move(header),
                      .width = width,
                      .indent = indent,
                      .headerAlign = headerAlign,
                      .picture = std::move(picture),
                      .resizable = true,
                      .headerIndent = headerIndent,
                      .underlined = true};
}

const PickerKind kSelectAsset{"SelectAsset", false};
const PickerKind kSelectAssetDisp{"SelectAssetDisp", true};

WindowDef pickerDef() {
    WindowDef d{.title = "Browse Asset Records",
                .help = "SelectAsset",
                .at = {0, 0, 300, 190},
                .centered = true,
                .resizable = true};
    // The four columns match the four addColumn calls in runAssetPicker, in the same order.
    d.controls = {
        list(kList, {8, 8, 284, 140},
             {pickerColumn("Asset No", 50, "@s16", 1), pickerColumn("Description", 80, "@s35", 1),
              pickerColumn("Type", 22, "@s4", 1, Align::Center), pickerColumn("Cat", 36, "@s4", 1, Align::Left, 2)})
            .withTip("Browsing Records"),
        prompt("?LOCATOR:PROMPT", "Asset No:", {8, 154, 40, 10}),
        entry(kLocator, "@s16", {50, 154, 70, 10})
            .withTip("Enter up to 16 alpha-numeric \ncharacters and press Tab key")
            .withMsg("Asset Number")
            .asUpper(),
        button("?SELECT:2", "&Select", {190, 168, 48, 16}).withTip("Select the highlighted record"),
        button("?CLOSE", "E&xit", {244, 168, 48, 16}).withTip("Cancel & Exit"),
    };
    return d;
}

wnd::BrowseControls pickerControls() {
    wnd::BrowseControls c;
    // The picker window has no add, change or delete buttons, so the browse is given no control
    // names for them.
    c.insert.clear();
    c.change.clear();
    c.remove.clear();
    c.locator = kLocator;
    return c;
}

}  // namespace

void BrowseAssets() {
    detail::buffer(ASS::Table);
    AssetBrowse w;
    w.Run();
}

namespace {

// The asset picker by asset number; the disposal form's lists only the
// assets that carry no disposal code, whatever their status.
void runAssetPicker(const PickerKind& k) {
    db::Record& a = detail::buffer(ASS::Table);
    dialogs::WindowResizer resizer;  // outlives the window it is part of
    detail::RegisterBrowse w(k.procedure, pickerDef(), ASS::Table, pickerControls());
    resizer.Init(w);  // the opening size is the smallest
    resizer.SetStrategy(kList, dialogs::ResizeStrategy::Scale);
    w.browse.addColumn(a, ASS::AssetNo, "@s16");
    w.browse.addColumn(a, ASS::Description, "@s35");
    w.browse.addColumn(a, ASS::Type, "@s4");
    w.browse.addColumn(a, ASS::Category, "@s4");
    // The sole order, by asset number, which is why the picker needs no tabs and its locator
    // prompt never changes.
    w.browse.addSort({fw::ViewOrder::byKey(ASS::AssetNoKey), {}, fw::Locator::Entry});
    if (k.notDisposed) {
        const int disposal = ASS::Disposal;
        // The filter reads the disposal code from the shared record buffer, captured by reference,
        // each time it is called. An empty or all-blank code finds no other character, gives npos
        // and keeps the asset; a code such as "S" is found at position 0 and drops it. The result
        // of setFilter is handed to moved().
        w.browse.moved(w.browse.list().setFilter(
            [&a, disposal] { return a.text(disposal).find_first_not_of(' ') == std::string_view::npos; }));
    }
    // Columns, order and filter are all in place before the window runs.
    w.Run();
}

}  // namespace

void SelectAssetDisp() { runAssetPicker(kSelectAssetDisp); }

void SelectAsset() { runAssetPicker(kSelectAsset); }

}  // namespace qm::reg
