// The access-level windows: the browses of the ordinary levels and of the
// master level, the level lookup, and the level form with one check box per
// flag.
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "internal.h"
#include "qm/dialogs/resizer.h"
#include "qm/frame/commands.h"
#include "qm/frame/globals.h"
#include "qm/frame/levels.h"
#include "qm/frame/toolbaricons.h"
#include "qm/frame/windows.h"
#include "qm/wnd/form.h"
#include "qm/dict/fields.h"

namespace qm::frame {

using namespace qm::dict::fields;

using namespace qm::ui;

namespace {

enum class LevelList { Ordinary, Master, Lookup };

WindowDef levelBrowseDef(LevelList which) {
    const bool lookup = which == LevelList::Lookup;
    return WindowDef{
        .title = which == LevelList::Master ? "Browse Password Level Attributes" : "Browse Password Level Codes",
        .help = "~SetLevelAttribute",
        .at = {0, 0, 212, 168},
        .mdi = !lookup,
        .modal = lookup,
        .controls = {
            list("?BROWSE:1", {8, 8, 196, 130},
                 {ListColumn{.header = "Code", .width = 25, .align = Align::Center, .headerAlign = Align::Center,
                             .picture = "@s3", .resizable = true},
                  ListColumn{.header = "Description", .width = 80, .picture = "@s20", .resizable = true}})
                .withTip("Browsing Records"),
            button("?SELECT:2", "&Select", {8, 146, 36, 14}).withTip("Select the highlighted record"),
            button("?INSERT:3", "&Add", {48, 146, 36, 14}).withTip("Add a record"),
            button("?CHANGE:3", "&Change", {88, 146, 36, 14}).withTip("Change the highlighted record"),
            button("?DELETE:3", "&Delete", {128, 146, 36, 14}).withTip("Delete the highlighted record"),
            button("?CLOSE", "E&xit", {168, 146, 36, 14}).withTip("Cancel or Exit"),
        }};
}

void runLevelBrowse(LevelList which, const char* procedure) {
    fw::FileManager& pwl = fw::Access(PWL::Table);
    pwl.UseFile(fw::UseRequest::Initialise);
    // The lookup shows Add, Change and Delete but connects them to nothing.
    const wnd::BrowseControls controls = which == LevelList::Lookup ? detail::lookupControls() : wnd::BrowseControls{};
    wnd::AutoSizedBrowse w(procedure, levelBrowseDef(which), PWL::Table, controls);
    db::Record& rec = pwl.rec();
    w.browse.addColumn(rec, PWL::LevelCode, "@s3");
    w.browse.addColumn(rec, PWL::DESCRIPTION, "@s20");
    // No sort key: the levels come in the order the table stores them.
    const int code = PWL::LevelCode;
    const bool masterOnly = which == LevelList::Master;
    w.browse.moved(w.browse.list().setFilter([&rec, code, masterOnly] { return isMasterLevel(rec.text(code)) == masterOnly; }));
    if (which != LevelList::Lookup) w.browse.updateProcedure = UpdLevelCode;
    w.Run();
}

// Where the boxes of one tab stand: columns across, rows down. The boxes of
// a tab's last column, where no group frames it, reach to the sheet's edge,
// so that a text longer than a column stands whole there.
constexpr int kTabX = 14, kTabY = 84, kColumnWidth = 130, kRowHeight = 11;
constexpr ui::Rect kSheet = {4, 50, 412, 210};

class LevelForm : public wnd::UpdateForm {
public:
    LevelForm() : wnd::UpdateForm("UpdLevelCode", def(), PWL::Table) {
        tables = {COM::Table, PWL::Table};
        captionAsTitle = true;
        exitStores("?CANCEL", "?OK");
        addRecall("?PWL:LEVELCODE", PWL::LevelCode);
        addRecall("?PWL:DESCRIPTION", PWL::DESCRIPTION);
        for (const LevelBox& b : levelFormBoxes()) addRecall(boxId(b.flag), b.flag);
        resizer.Init(*this);
    }

    static std::string boxId(db::FieldId<PwlevelTable> flag) { return "?" + std::string(flag.name()); }

    // A reserved code (XXX in any letter case, or blank) ends the form without
    // storing and without the save question; the stored level keeps its code.
    Level refuse() {
        rec()[PWL::LevelCode] = "";
        response = Response::Cancelled;
        return Level::Fatal;
    }

    Level TakeAccepted() override {
        if (event_.on("?PWL:LEVELCODE")) {
            window().update("?PWL:LEVELCODE");
            if (!checkLevelCode(rec().text(PWL::LevelCode))) return refuse();
            return Level::Benign;
        }
        return wnd::UpdateForm::TakeAccepted();
    }

    bool AcceptField(const Control& c) override {
        if (sameId(c.id, "?PWL:LEVELCODE") && !checkLevelCode(rec().text(PWL::LevelCode))) {
            refused_ = true;
            return false;
        }
        return wnd::UpdateForm::AcceptField(c);
    }

    Level Save() override {
        refused_ = false;
        Level l = wnd::UpdateForm::Save();
        if (refused_) return refuse();
        return l;
    }

private:
    static WindowDef def() {
        db::Record& rec = fw::Access(PWL::Table).rec();
        WindowDef d{.title = "Update Level Code",
                    .help = "~AddLevelCode",
                    .at = {0, 0, 420, 290},
                    .mdi = true,
                    .resizable = true};
        auto& c = d.controls;
        c.push_back(display("?ACTIONMESSAGE", "@s39", {8, 4, 200, 10}));
        c.push_back(prompt("?PROMPT:LEVELCODE", "Level Code", {8, 20, 60, 10}));
        c.push_back(entry("?PWL:LEVELCODE", "@s3", {72, 20, 24, 10}, Var(rec, PWL::LevelCode))
                        .withTip("Enter up to 3 alhpa-numeric\ncharacters"));
        c.push_back(prompt("?PROMPT:DESCRIPTION", "Description", {8, 34, 60, 10}));
        c.push_back(entry("?PWL:DESCRIPTION", "@s20", {72, 34, 100, 10}, Var(rec, PWL::DESCRIPTION))
                        .withTip("20 alpha-numeric characters"));
        c.push_back(sheet("?SHEET1", kSheet));
        const auto& tabs = levelFormTabs();
        for (std::size_t t = 0; t < tabs.size(); ++t)
            c.push_back(tab("?TAB" + std::to_string(t + 1), std::string(tabs[t]), "?SHEET1"));
        // Boxes in the form's order; each column counts its own rows. On the
        // Toolbar tab "Print Report To Excel" stands in the first row of the
        // third column, above "Report Generator".
        std::map<std::pair<std::string_view, int>, int> rows, counts;
        std::map<std::string_view, int> columns;
        std::set<std::pair<std::string_view, int>> framed;
        for (const LevelBox& b : levelFormBoxes()) {
            ++counts[{b.tab, b.column}];
            columns[b.tab] = std::max(columns[b.tab], b.column);
            if (!b.caption.empty()) framed.insert({b.tab, b.column});
        }
        for (const LevelBox& b : levelFormBoxes()) {
            std::size_t t = 0;
            while (t < tabs.size() && tabs[t] != b.tab) ++t;
            const std::string tabId = "?TAB" + std::to_string(t + 1);
            const int x = kTabX + (b.column - 1) * kColumnWidth;
            int& row = rows[{b.tab, b.column}];
            if (!b.caption.empty()) {
                const int height = counts[{b.tab, b.column}] * kRowHeight + 22;
                c.push_back(group("?GROUP:" + std::string(b.flag.name()), std::string(b.caption),
                                  {x - 6, kTabY - 18, kColumnWidth - 4, height})
                                .in(tabId));
            }
            int place = row++;
            if (b.flag == PWL::ICONREPORTGENERATOR) place = 1;
            else if (b.flag == PWL::ICONREPORTTOEXCEL) place = 0;
            const bool open = b.column == columns[b.tab] && !framed.contains({b.tab, b.column});
            const int width = open ? kSheet.x + kSheet.w - 8 - x : kColumnWidth - 8;
            Control box =
                check(boxId(b.flag), std::string(b.text), {x, kTabY + place * kRowHeight, width, 10}, Var(rec, b.flag), "1", "0");
            // A toolbar right shows the icon of the button it governs.
            for (const Command& cmd : toolbarCommands())
                if (cmd.guard == b.flag) box.image = std::string(art::toolbarIcon(cmd.useName));
            if (b.flag == PWL::ICONVIEWVENDOR) box.tip = "View Vendors";
            if (b.flag == PWL::ICONPRNSTANDARDREPORTS) box.tip = "Quick Print Standard Reports";
            c.push_back(box.in(tabId));
        }
        c.push_back(button("?OK", "&Save", {300, 266, 50, 16}).withTip("Save record"));
        c.push_back(button("?CANCEL", "E&xit", {356, 266, 50, 16}).withTip("Exit without saving"));
        return d;
    }

    dialogs::WindowResizer resizer;
    bool refused_ = false;
};

}  // namespace

void ViewLevel() { runLevelBrowse(LevelList::Ordinary, "ViewLevel"); }
void ViewLevel1() { runLevelBrowse(LevelList::Master, "ViewLevel1"); }
void ViewLevel2() { runLevelBrowse(LevelList::Lookup, "ViewLevel2"); }

void UpdLevelCode() {
    fw::Access(PWL::Table).UseFile(fw::UseRequest::Initialise);
    LevelForm form;
    form.Run();
}

}  // namespace qm::frame
