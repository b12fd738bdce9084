// The places of the selection windows' controls, in dialog units, one row
// for each program whose window has sizes and places of its own.
#include <stdexcept>
#include <vector>

#include "qm/common/selectionwindow.h"

namespace qm::common {

namespace {

struct ProgramLayout {
    dict::Program program;
    SelectionLayout layout;
};

const std::vector<ProgramLayout>& layouts() {
    using dict::Program;
    static const std::vector<ProgramLayout> all = {
        // pelmora: the ranges with their lookups on the left of each tab, the print buttons and "E&xit" on the
        // right, the original-currency box at the foot of the sheet, the asset group and the currency under
        // it; a narrow face, so that "&Summary Report" shows whole beside its icon.
        {Program::Pelmora,
         {.width = 187,
          .height = 166,
          .sheet = {7, 7, 171, 101},
          .heading = {16, 38, 91, 52},
          // Each tab's heading a bold text of its own over the rows (its place is ours: where the frame's
          // title stood); a box round each entry.
          .caption = {22, 40, 84, 10},
          .entryBoxes = true,
          .fromPrompt = {25, 54, 20, 10},
          .toPrompt = {25, 70, 20, 10},
          .from = {46, 54, 44, 11},
          .to = {46, 70, 44, 11},
          .fromButton = {92, 53, 13, 13},
          .toButton = {92, 69, 13, 13},
          .print = {110, 41, 60, 13},
          .printStep = 18,
          .exit = {110, 77, 60, 13},
          .exitIcon = "XCrossXp.ico",
          .buttonFont = {.face = "Arial Narrow"},
          .oc = {25, 94, 120, 10},
          .groupPrompt = {25, 123, 43, 10},
          .group = {68, 122, 60, 11},
          .currencyPrompt = {25, 137, 43, 10},
          .currency = {68, 136, 22, 11},
          .currencyButton = {91, 135, 13, 13},
          .currencyDesc = {108, 138, 70, 10},
          .status = {68, 150, 90, 10}}},
        // quenlow: as pelmora's, with wider entries on the index code and sub object tabs and the buttons in
        // Tahoma.
        {Program::Quenlow,
         {.width = 193,
          .height = 172,
          .sheet = {7, 7, 178, 103},
          .heading = {16, 36, 86, 54},
          // Each tab's heading a text of its own; panels framing the window's content, behind the rows
          // and behind the currency area; a box round each entry.
          .caption = {23, 36, 84, 10},
          .sheetPanel = {4, 4, 185, 111},
          .panels = {{16, 40, 86, 50}, {7, 119, 178, 47}},
          .entryBoxes = true,
          .fromPrompt = {23, 53, 20, 10},
          .toPrompt = {23, 71, 20, 10},
          .from = {44, 53, 33, 10},
          .to = {44, 71, 33, 10},
          .fromButton = {81, 53, 11, 10},
          .toButton = {81, 71, 11, 10},
          .wideTabs = {"Index Code", "Sub Object"},
          .wideWidth = 38,
          .wideButtonX = 86,
          .print = {110, 40, 65, 13},
          .printStep = 18,
          .exit = {110, 76, 65, 13},
          .exitIcon = "XCrossXp.ico",
          .buttonFont = {.face = "Tahoma"},
          .oc = {23, 95, 120, 10},
          .groupPrompt = {23, 126, 42, 10},
          .group = {65, 126, 60, 11},
          .currencyPrompt = {23, 139, 42, 10},
          .currency = {65, 139, 22, 10},
          .currencyButton = {91, 139, 11, 10},
          .currencyDesc = {105, 140, 70, 10},
          .status = {65, 152, 90, 10}}},
        // corvelle: the range's frame on the left of each tab with the two report buttons and "E&xit" under
        // them on the right, the original-currency box inside the sheet under the range; below the sheet a
        // panel round the asset group and the currency lines, the currency's status under its entry.
        {Program::Corvelle,
         {.width = 187,
          .height = 168,
          .sheet = {7, 7, 171, 101},
          .heading = {14, 28, 88, 62},
          .panels = {{7, 112, 171, 50}},
          .fromPrompt = {20, 55, 24, 10},
          .toPrompt = {20, 71, 24, 10},
          .from = {46, 54, 44, 11},
          .to = {46, 70, 44, 11},
          .fromButton = {92, 53, 13, 13},
          .toButton = {92, 69, 13, 13},
          .print = {106, 41, 66, 13},
          .printStep = 18,
          .exit = {106, 77, 66, 13},
          .oc = {20, 94, 120, 10},
          .groupPrompt = {14, 118, 50, 10},
          .group = {66, 117, 60, 11},
          .currencyPrompt = {14, 133, 50, 10},
          .currency = {66, 132, 22, 11},
          .currencyButton = {89, 131, 13, 13},
          .currencyDesc = {104, 133, 70, 10},
          .status = {66, 146, 90, 10}}},
        // dunmarra: as quenlow's, with the tax rate on a line of its own under the sheet.
        {Program::Dunmarra,
         {.width = 195,
          .height = 184,
          .sheet = {7, 7, 181, 103},
          .heading = {16, 36, 86, 54},
          .fromPrompt = {23, 53, 20, 10},
          .toPrompt = {23, 71, 20, 10},
          .from = {44, 53, 33, 10},
          .to = {44, 71, 33, 10},
          .fromButton = {81, 53, 11, 10},
          .toButton = {81, 71, 11, 10},
          .print = {112, 40, 65, 13},
          .printStep = 18,
          .exit = {112, 76, 65, 13},
          .exitIcon = "XCross.ico",
          .taxPrompt = {23, 118, 42, 10},
          // The spin box holds " 99.99" beside its arrows.
          .tax = {65, 117, 40, 11},
          .taxPercent = {107, 118, 15, 10},
          .oc = {23, 95, 120, 10},
          .groupPrompt = {23, 134, 42, 10},
          .group = {65, 133, 60, 11},
          .currencyPrompt = {23, 148, 42, 10},
          .currency = {65, 147, 22, 11},
          .currencyButton = {89, 147, 11, 10},
          .currencyDesc = {105, 148, 70, 10},
          .status = {65, 162, 90, 10}}},
        // gastrel: one print button on each tab, no "E&xit"; wider entries on the index code and sub object
        // tabs; each tab's caption a text of its own over the range.
        {Program::Gastrel,
         {.width = 189,
          .height = 172,
          .sheet = {7, 7, 178, 101},
          .heading = {14, 37, 90, 52},
          .caption = {21, 37, 84, 10},
          .fromPrompt = {23, 53, 20, 10},
          .toPrompt = {23, 71, 20, 10},
          .from = {44, 53, 33, 10},
          .to = {44, 71, 33, 10},
          .fromButton = {81, 53, 11, 10},
          .toButton = {81, 71, 11, 10},
          .wideTabs = {"Index Code", "Sub Object"},
          .wideWidth = 38,
          .wideButtonX = 86,
          .print = {113, 42, 60, 12},
          .printStep = 18,
          .oc = {23, 94, 120, 10},
          .groupPrompt = {23, 125, 42, 9},
          .group = {65, 125, 60, 9},
          .currencyPrompt = {23, 138, 42, 9},
          .currency = {65, 138, 22, 9},
          .currencyButton = {91, 138, 11, 10},
          .currencyDesc = {105, 139, 70, 9},
          .status = {65, 151, 90, 9}}},
        // hollicott: no asset group; wider entries on the vendor tab, and on the expiry date tab so that a
        // whole date shows; a narrow face for the buttons; each tab's caption a text of its own, and three
        // panels framing the window's areas.
        {Program::Hollicott,
         {.width = 187,
          .height = 162,
          .sheet = {8, 7, 171, 102},
          .heading = {17, 37, 84, 52},
          .caption = {24, 37, 76, 10},
          // Behind the sheet, behind the FROM and TO rows, behind the currency area.
          .sheetPanel = {4, 4, 179, 109},
          .panels = {{17, 47, 84, 36}, {17, 123, 154, 31}},
          .fromPrompt = {25, 54, 21, 10},
          .toPrompt = {25, 70, 21, 10},
          .from = {47, 54, 33, 10},
          .to = {47, 70, 33, 10},
          .fromButton = {83, 54, 11, 10},
          .toButton = {83, 70, 11, 10},
          .wideTabs = {"Vendor", "Expiry Date"},
          .wideWidth = 38,
          .wideButtonX = 87,
          .print = {111, 41, 60, 13},
          .printStep = 18,
          .exit = {110, 77, 60, 13},
          .buttonFont = {.face = "Arial Narrow"},
          .oc = {25, 95, 120, 10},
          .currencyPrompt = {23, 128, 32, 9},
          .currency = {55, 128, 22, 9},
          .currencyButton = {81, 128, 11, 10},
          .currencyDesc = {95, 129, 70, 9},
          .status = {55, 141, 90, 9}}},
        // lumbrel (and moltrake, whose window is lumbrel's with a range of types): no sheet; the range with its
        // lookups, the print buttons and "E&xit" in the upper frame, the original-currency box under the
        // entries; the asset group and the currency below; a narrow face for the buttons.
        {Program::Lumbrel,
         {.width = 202,
          .height = 151,
          .heading = {7, 5, 188, 76},
          // An upper panel round the range group, its buttons and the check box; a lower one round the
          // asset group and the currency.
          .sheetPanel = {4, 2, 194, 82},
          .panels = {{4, 88, 194, 58}},
          .fromPrompt = {16, 27, 24, 10},
          .toPrompt = {16, 43, 24, 10},
          .from = {44, 26, 44, 11},
          .to = {44, 42, 44, 11},
          .fromButton = {90, 25, 13, 13},
          .toButton = {90, 41, 13, 13},
          .print = {124, 24, 62, 13},
          .printStep = 17,
          .exit = {124, 58, 62, 13},
          .exitIcon = "XCrossXp.ico",
          .buttonFont = {.face = "Arial Narrow"},
          .oc = {16, 62, 100, 10},
          .groupPrompt = {16, 95, 50, 10},
          .group = {70, 94, 60, 11},
          .currencyPrompt = {16, 111, 50, 10},
          .currency = {70, 110, 22, 11},
          .currencyButton = {93, 109, 13, 13},
          .currencyDesc = {110, 111, 80, 10},
          .status = {70, 126, 90, 10}}},
    };
    return all;
}

}  // namespace

const SelectionLayout& selectionLayout(dict::Program program) {
    for (const ProgramLayout& l : layouts())
        if (l.program == program) return l.layout;
    throw std::logic_error("no selection layout for the program");
}

}  // namespace qm::common
