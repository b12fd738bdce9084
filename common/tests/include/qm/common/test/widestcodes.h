#pragma once
// The widest codes on the record lines: every code of the code fields as
// wide as its field holds (all "W" for the lowest code of each field), and
// the values a report then prints cut, each with its box as drawn and the
// width its whole value needs, held against the rooms the report's page
// gives them: a value may be cut only where it needs more than its room and
// that room is one the family's layout gives the control (PartRoom).
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "qm/common/test/reportfixture.h"

namespace qm::common::test {

// Gives the lowest code of each code field (codeFields(), in the table that
// declares it and the fields that copy it, forEachCode) the text "W"
// wherever the data folder holds it
// (renameCode), so that widenData then makes it all "W": the widest code the
// field holds, still joined. A field that already holds a code "W" (one the
// test chose) keeps its codes. Returns each code renamed with the text it
// will have once widened.
inline std::map<std::string, std::string> renameTheLowestCodes() {
    std::map<std::string, std::pair<std::string, int>> lowest;  // field -> lowest code, field's width
    std::set<std::string> chosen;                                // fields that hold "W"
    forEachCode([&](const db::FieldDef& fd, const std::string& code) {
        if (code == "W") chosen.insert(fd.name);
        const auto it = lowest.find(fd.name);
        if (it == lowest.end() || code < it->second.first) lowest[fd.name] = {code, fd.size};
    });
    std::map<std::string, std::string> renamed;
    for (const auto& [field, code] : lowest)
        if (!chosen.count(field) && renamed.emplace(code.first, std::string(std::size_t(code.second), 'W')).second)
            renameCode(code.first, "W");
    return renamed;
}

// One value a page prints cut: its control's label, its box as drawn (x and
// width on the page), the room the page gives it (a left-aligned value up to
// the box of the next text on its line, printed or blank, the others their
// box) and the width its whole value needs at its font.
struct DrawnCut {
    std::string label, shown, whole;
    report::Thou boxX = 0, boxWidth = 0, room = 0;
    double need = 0;
    report::Align align = report::Align::Left;
    std::string font;  // "7 pt", "8 pt bold"
};

// The values of `doc` printed cut (but the fixed captions, as cutValues
// leaves them out), of each label the one that needs the most room.
inline std::vector<DrawnCut> drawnCuts(const report::Document& doc) {
    std::vector<DrawnCut> out;
    std::map<std::string, std::size_t> seen;  // label -> its entry in `out`
    forEachValueCut(doc, [&](const report::Page& p, const report::TextItem& t, const std::string& label,
                             const std::string& shown, const std::string& whole) {
        const report::FontUse& f = doc.fonts.at(t.font);
        DrawnCut c{label, shown, whole, t.boxX, t.boxWidth, t.boxWidth,
                   report::textWidth(*f.face, f.font.size, whole), t.align,
                   std::to_string(f.font.size) + " pt" + (f.font.bold() ? " bold" : "")};
        if (t.align == report::Align::Left) {
            // Up to the box of the next text on its line, though it prints
            // blank (an account with no chart record still has its
            // description's place); with none, its own box: the room up to
            // the band's edge.
            std::optional<report::Thou> next;
            for (const auto& other : p.items)
                if (const auto* o = std::get_if<report::TextItem>(&other);
                    o && o != &t && o->drawn && o->boxX > t.boxX && o->y < t.y + t.height && t.y < o->y + o->height)
                    next = std::min(next.value_or(o->boxX), o->boxX);
            if (next) c.room = *next - t.boxX;
        }
        if (const auto it = seen.find(c.label); it == seen.end()) {
            seen[c.label] = out.size();
            out.push_back(std::move(c));
        } else if (c.need > out[it->second].need) {
            out[it->second] = std::move(c);
        }
    });
    return out;
}

// Whether the whole value of `c` is a code of `codes` (or the start of one
// that a picture takes) or a date.
inline bool isCodeOrDate(const DrawnCut& c, const std::set<std::string>& codes) {
    if (c.whole.find_first_not_of("0123456789/") == std::string::npos) return true;
    const auto code = codes.lower_bound(c.whole);
    return code != codes.end() && code->starts_with(c.whole);
}

// "name label: shown|whole (box x 1083 w 958, room 1030, needs 1403 at 7 pt)".
inline std::string describe(const std::string& name, const DrawnCut& c) {
    char buf[160];
    std::snprintf(buf, sizeof buf, " (box x %d w %d, room %d, needs %.0f at %s)", int(c.boxX), int(c.boxWidth),
                  int(c.room), c.need, c.font.c_str());
    return name + " " + c.label + ": " + c.shown + "|" + c.whole + buf;
}

// The room a report's page gives a value too narrow for its widest value:
// the member ("" each member of the family), the control's label and the
// room, as the layout's places give it (a left-aligned value from its x to
// the next control on its line, a centred or right-aligned one its width).
struct PartRoom {
    std::string_view procedure, label;
    report::Thou room;
};

// Whether the heading's range values (labels "Main...") are held with the
// codes of the lines, by the same rule and in the rooms the family lists
// for them, or left to the checks of the heading.
enum class RangeValues { LeftToTheHeadingChecks, HeldInTheirRooms };

// The codes and dates of the record lines and group lines of `doc` printed
// cut that may not be, added to `out` (describe): each but those that had
// one of the rooms `rooms` gives the member `name` for their control and
// needed more. With `ranges` HeldInTheirRooms the heading's range values
// are held so too.
inline void listWidestCodesCut(const report::Document& doc, const std::set<std::string>& codes,
                               const std::string& name, const std::vector<PartRoom>& rooms,
                               std::vector<std::string>& out,
                               RangeValues ranges = RangeValues::LeftToTheHeadingChecks) {
    for (const DrawnCut& c : drawnCuts(doc)) {
        if ((ranges == RangeValues::LeftToTheHeadingChecks && c.label.starts_with("Main")) || !isCodeOrDate(c, codes))
            continue;
        const bool partsRoom = std::any_of(rooms.begin(), rooms.end(), [&](const PartRoom& r) {
            return (r.procedure.empty() || r.procedure == name) && r.label == c.label && r.room == c.room;
        });
        if (!partsRoom || c.need <= double(c.room) + 0.5) out.push_back(describe(name, c));
    }
}

// Every range of `g` as wide as its field (selectWidestRanges); the values
// it set.
inline std::vector<std::string> selectTheWidestRanges(common::SelectionGlobals& g) {
    selectWidestRanges(g);
    std::vector<std::string> values;
    for (int t = 0; t <= int(common::SortTab::TaxCat); ++t)
        if (const common::SortOrder& o = common::sortOrder(common::SortTab(t)); !o.isDate())
            values.insert(values.end(), {g.*o.from, g.*o.to});
    return values;
}

// The data at its widest: the lowest code of each code field all "W"
// (renameTheLowestCodes) and every text and amount as wide as its field
// (widenData). Returns each code renamed with its widened text.
inline std::map<std::string, std::string> widenToTheWidestCodes() {
    std::map<std::string, std::string> renamed = renameTheLowestCodes();
    widenData();
    return renamed;
}

// Each member of a family (`run(member)` gives its pages) prints every code
// of `codes` and every date whole on its record lines and group lines but
// where `rooms` gives its control a room narrower than the value
// (listWidestCodesCut), and nothing prints over anything (textClashes).
// With QM_WIDE_PAGES naming a folder, each member's pages are kept there as
// <procedure>.pdf.
template <class Members, class Run>
void expectMembersPrintCodesWholeInTheirRooms(const Members& members, Run run, const std::set<std::string>& codes,
                                              const std::vector<PartRoom>& rooms,
                                              RangeValues ranges = RangeValues::LeftToTheHeadingChecks) {
    expectMembersPrintAndPass(members, run,
                              [&](const std::string& name, const report::Document& doc, std::vector<std::string>& out) {
                                  listClashes(doc, name, out);
                                  listWidestCodesCut(doc, codes, name, rooms, out, ranges);
                              });
}

// The same over the data at its widest (widenToTheWidestCodes): `select`,
// given the codes renamed with their widened texts, sets what the members
// select and gives the values it set that print as codes (ranges, user
// names).
template <class Members, class Run>
void expectMembersPrintTheWidestCodesOfTheirDataWhole(
    const Members& members, Run run,
    const std::function<std::vector<std::string>(const std::map<std::string, std::string>&)>& select,
    const std::vector<PartRoom>& rooms, RangeValues ranges = RangeValues::LeftToTheHeadingChecks) {
    const std::map<std::string, std::string> renamed = widenToTheWidestCodes();
    std::set<std::string> codes = codesOfTheData();
    for (const std::string& v : select(renamed)) codes.insert(v);
    expectMembersPrintCodesWholeInTheirRooms(members, run, codes, rooms, ranges);
}

// The same for a family whose members the catalog runs by name and that
// selects through the selection globals `g`: every range as wide as its
// field (selectTheWidestRanges), the currencies renamed named anew, and the
// asset group set for each member (a member of one group, `oneGroup`: "N",
// the others "A") before it runs. `pagesOf(run)` gives the pages of a run
// (the fixture's ReportTest::pagesOf).
template <class Members, class PagesOf>
void expectEveryMemberPrintsTheWidestCodesWhole(const Members& members, common::SelectionGlobals& g,
                                                PagesOf pagesOf, const std::vector<PartRoom>& rooms,
                                                RangeValues ranges = RangeValues::LeftToTheHeadingChecks) {
    expectMembersPrintTheWidestCodesOfTheirDataWhole(
        members,
        [&](const auto& m) {
            if constexpr (requires { m.oneGroup; }) g.AssetGrp = m.oneGroup ? "N" : "A";
            return pagesOf([&] { return common::reportCatalog().run(std::string(m.procedure)); });
        },
        [&](const std::map<std::string, std::string>& renamed) {
            for (std::string* currency : {&g.OrigCurrency, &g.GloForexCode})
                if (const auto it = renamed.find(*currency); it != renamed.end()) *currency = it->second;
            return selectTheWidestRanges(g);
        },
        rooms, ranges);
}

}  // namespace qm::common::test
