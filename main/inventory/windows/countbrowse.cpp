// The count table browse: the counts with their assets' descriptions, in
// asset-number or location order, edited in place in the list.
#include "qm/wnd/editinplace.h"
#include "qm/dict/fields.h"
#include "qm/fixedstring.h"
#include "qm/wnd/autosize.h"
#include "qm/fw/threadtables.h"
#include "qm/inv/windows.h"
#include "qm/wnd/common.h"

namespace qm::inv {

using namespace qm::ui;
using namespace qm::dict::fields;
using wnd::EditInPlace;

namespace {

constexpr const char* kList = "?BROWSE:1";
constexpr const char* kSheet = "?CURRENTTAB";
constexpr const char* kLocator = "?LOCATOR";

WindowDef browseDef(const std::string& datePicture) {
    WindowDef d{.title = "Browse Physical Inventory Sheet",
                .help = "~BrowsePhysicalInventorySheet",
                .at = {0, 0, 340, 220},
                .mdi = true,
                .modal = false,
                .resizable = true};
    // The two alignments are separate: Location centres its heading but keeps its data at the
    // left, while Quantity has a left heading over decimal-aligned figures.
    auto column = [](std::string header, int width, std::string picture, Align headerAlign = Align::Left,
                     Align align = Align::Left) {
        return ListColumn{.header = std::move(header), .width = width, .align = align, .indent = 2,
                          .headerAlign = headerAlign, .picture = std::move(picture), .resizable = true};
    };
    auto& c = d.controls;
    c.push_back(list(kList, {8, 22, 324, 150},
                     {column("Asset No", 64, "@s16"), column("Description", 120, "@s100"),
                      column("Location", 33, "@s6", Align::Center), column("Date", 47, datePicture, Align::Center),
                      column("Quantity", 32, "@n-8.0", Align::Left, Align::Decimal)})
                    .withTip("Browsing Records")
                    .withUnderlinedHeadings());
    // One cell for each of the four columns that CountBrowse lets the user edit; the number must
    // change together with the list given to cells_.
    for (auto& cell : wnd::editCells(4)) c.push_back(std::move(cell));
    c.push_back(sheet(kSheet, {4, 4, 332, 172}));
    // The tab order matters: TakeNewSelection() tests for the second tab, and the sorts are added
    // in the same order, asset number and then location.
    c.push_back(tab("?TAB:1", "Asset No", kSheet));
    c.push_back(tab("?TAB:2", "Location", kSheet));
    // The prompt, picture and tip start out right for the first tab; TakeNewSelection() changes
    // them afterwards.
    c.push_back(prompt("?LOCATOR:PROMPT", "AssetNo", {8, 182, 40, 10}));
    c.push_back(entry(kLocator, "@s16", {50, 182, 70, 10}).withTip("Asset Number").withMsg("Asset Number"));
    c.push_back(button("?SELECT:2", "&Select", {80, 198, 48, 16}).withTip("Select the highlighted record"));
    c.push_back(button("?INSERT:3", "&Add", {132, 198, 48, 16}).withTip("Add a record"));
    c.push_back(button("?CHANGE:3", "&Change", {182, 198, 48, 16}).withTip("Change the highlighted record"));
    c.push_back(button("?DELETE:3", "&Delete", {232, 198, 48, 16}).withTip("Delete the highlighted record"));
    c.push_back(button("?CLOSE", "E&xit", {284, 198, 48, 16}).withTip("Cancel and exit"));
    return d;
}

// Names the sheet and the locator; the other fields keep their defaults.
wnd::BrowseControls controls() {
    wnd::BrowseControls c;
    c.sheet = kSheet;
    c.locator = kLocator;
    return c;
}

// The constructor sets up the same five columns in three places that must agree: the list in
// browseDef(), the addColumn() calls and the column numbers given to cells_. The numbers run 1, 3,
// 4, 5, because column 2 is the description, which belongs to the asset register and is not edited
// here. Each edited column uses one picture throughout, so a value is typed in the form in which
// it is shown.
class CountBrowse : public wnd::AutoSizedBrowse {
public:
    explicit CountBrowse(const std::string& datePicture)
        : AutoSizedBrowse("BrowsePhysicalInventory", browseDef(datePicture), PHY::Table, controls()),
          cells_(*this, PHY::Table,
                 {{PHY::AssetNo, "@s16", 1},
                  {PHY::Location, "@s6", 3},
                  {PHY::Date, datePicture, 4},
                  {PHY::Quantity, "@n-8.0", 5}}) {
        tables = {COM::Table, PHY::Table, ASS::Table};
        // The columns are read from these two records: the count's own fields from the first, the
        // joined description from the second.
        db::Record& phy = fw::Access(PHY::Table).rec();
        db::Record& ass = fw::Access(ASS::Table).rec();
        // The description of a count whose asset is not in the register is blank.
        view.addJoin(fw::Access(ASS::Table).table(), ASS::AssetNoKey, {PHY::AssetNo});
        // These calls follow the order of the list's headings; a column moved here must move in
        // browseDef() and in the numbers of cells_ too.
        browse.addColumn(phy, PHY::AssetNo, "@s16");
        browse.addColumn(ass, ASS::Description, "@s100");
        browse.addColumn(phy, PHY::Location, "@s6");
        browse.addColumn(phy, PHY::Date, datePicture);
        browse.addColumn(phy, PHY::Quantity, "@n-8.0");
        // First sort for the first tab, second for the second.
        browse.addSort({fw::ViewOrder::byKey(PHY::AssetNoKey), {}, fw::Locator::Entry});
        browse.addSort({fw::ViewOrder::byKey(PHY::LocationKey), {}, fw::Locator::Entry});
        browse.deleteBy = wnd::DeleteBy::Silent;
        cells_.attach();
    }

    Level TakeNewSelection() override {
        // The locator takes the field of the tab chosen.
        if (event().on(kSheet)) {
            // Rows count from 1, so row 2 is "Location"; any other row gives the asset number
            // settings.
            const bool location = event().row == 2;
            // The pictures match the columns searched: 6 characters for a location, 16 for an
            // asset number.
            window().setPicture(kLocator, location ? "@s6" : "@s16");
            window().setText("?LOCATOR:PROMPT", location ? "Location" : "AssetNo");
            const char* tip = location ? "Asset Location" : "Asset Number";
            window().modify(kLocator, Change::Text, [&](Control& c) {
                c.tip = tip;
                c.msg = tip;
            });
        }
        // The base class still handles each selection, a change of tab included, once the locator
        // has been relabelled.
        return AutoSizedBrowse::TakeNewSelection();
    }

private:
    EditInPlace cells_;
};

}  // namespace

std::string companyDatePicture() {
    // A company file that cannot be opened has been reported; the dates
    // then take the default format.
    fw::RelationManager& company = fw::Relate(COM::Table);
    // Stays empty when the open fails, and may also come back empty from the conversion; both
    // cases end in "@d02" below.
    std::string picture;
    if (company.Open() == Level::Benign) {
        picture = wnd::datePicture(wnd::readCompany().text(COM::DateFormat));
        // Closed only where the open succeeded, so the two calls stay paired. The browse lists the
        // company table among its own tables.
        company.Close();
    }
    return picture.empty() ? "@d02" : picture;
}

// The format is read once, before the window is built, because the list, the edit cells and the
// columns all take it in the constructor. A format changed later shows when the browse is next
// opened.
void BrowsePhysicalInventory() {
    // The dates show and are typed in the company's date format.
    CountBrowse w(companyDatePicture());
    w.Run();
}

}  // namespace qm::inv
