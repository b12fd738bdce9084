// The movement reports: one procedure, one layout builder and the column
// tables of the four kinds of movement.
#include "qm/printmenu/movements.h"

#include <optional>
#include <string>
#include <vector>

#include "qm/common/currency.h"
#include "qm/common/reportfamily.h"
#include "qm/common/reportsupport.h"
#include "qm/datetime.h"
#include "qm/dict/fields.h"
#include "qm/fw/openedtables.h"
#include "qm/fw/threadtables.h"
#include "qm/fw/view.h"
#include "qm/printmenu/menu.h"
#include "qm/report/engine.h"
#include "qm/report/layoutkit.h"
#include "reportitems.h"

namespace qm::printmenu {

using namespace qm::report;
using namespace qm::dict::fields;

namespace {


// Each row ties a procedure name and title to a kind of movement, a pick and, where given, the
// original-currency flag. findMovement searches by kind, pick and that flag and returns the first
// match, so two rows that agree in all three would leave the second out of its reach. Only the
// disposals have original-currency rows.
const std::vector<MovementMember> kMembers = {
    {"AddValueByAssetNoRpt", "Asset Add Value Report By Asset No", Movement::AddValue, Pick::AssetNo},
    {"AddValueByDateRpt", "Asset Add Value Report By Date", Movement::AddValue, Pick::Date},
    // In asset-number order, under the title of the asset-number report.
    {"AddValueByBranchRpt", "Asset Add Value Report By Asset No", Movement::AddValue, Pick::Branch},
    {"AssetTransferUnitByAssetNoRpt", "Asset Transfer Report By Asset No", Movement::UnitTransfer, Pick::AssetNo},
    {"AssetTransferUnitByDateRpt", "Asset Transfer Report By Date", Movement::UnitTransfer, Pick::Date},
    {"AssetTransferUnitByBranchRpt", "Asset Transfer Report By Branch", Movement::UnitTransfer, Pick::Branch},
    {"AssetTransferLocByAssetNoRpt", "Asset Location Transfer Report By Asset No", Movement::LocationTransfer,
     Pick::AssetNo},
    {"AssetTransferLocByDateRpt", "Asset Location Transfer Report By Date", Movement::LocationTransfer, Pick::Date},
    {"AssetTransferLocByBranchRpt", "Asset Location Transfer Report By Branch", Movement::LocationTransfer,
     Pick::Branch},
    {"AssetDisposalByAssetNoRpt", "Asset Disposal Report By Asset No", Movement::Disposal, Pick::AssetNo},
    {"AssetDisposalByDateRpt", "Asset Disposal Report By Disposal Date", Movement::Disposal, Pick::Date},
    {"AssetDisposalByBranchRpt", "Asset Disposal Report By Asset No", Movement::Disposal, Pick::Branch},
    {"AssetDisposalByAssetNoOCRpt", "Asset Disposal Report By Asset No", Movement::Disposal, Pick::AssetNo, true,
     false},
    {"AssetDisposalByDateOCRpt", "Asset Disposal Report By Disposal Date", Movement::Disposal, Pick::Date, true,
     false},
    {"AssetDisposalByBranchOCRpt", "Asset Disposal Report By Asset No", Movement::Disposal, Pick::Branch, true},
};

// Where a kind of movement is kept.
struct Source {
    // The table must be open before runMovement takes its record, since the field names below are
    // looked up in that record.
    db::TableId table;
    // This name serves twice in runMovement: it finds the field in the movement's record, and it
    // is the value that joins the movement to its asset.
    const char* assetField;  // the asset the movement belongs to
    const char* dateField;
    // Orders the reports by asset number and by branch. Because the asset number leads the key, a
    // range of asset numbers can be set on it and the lines of one asset come together, which the
    // location transfers' grouping needs.
    db::AnyKey assetKey;     // asset number, then date
    // Orders the reports by date. With the date leading, the period can be set as a range on the
    // key, and no filter is needed.
    db::AnyKey dateKey;      // date, then asset number
    // runMovement binds the formatted date under this name, so it has to equal the source of the
    // date items in the layouts of the same kind: "ValAddValueDate" for the additions,
    // "VarTransferDate" for both transfers, "VarDisposalDate" for the disposals.
    const char* dateVar;     // the movement's date as printed
    const char* postedField;  // "" where no status prints
};

// The rows are found by position, the kind's number being the index, so their order must stay that
// of the Movement enumerators. A kind added to the enumeration needs its row at the matching
// place, or the lookup reads another kind's row or runs past the end.
const Source& sourceOf(Movement k) {
    static const Source kSources[] = {
        {AVD::Table, "AVD:AssetNo", "AVD:AddValDate", AVD::AssetNoKey, AVD::DateKey, "ValAddValueDate", ""},
        {TRA::Table, "TRA:OldAssetNo", "TRA:Date", TRA::OldAssetNoKey, TRA::DateKey, "VarTransferDate",
         "TRA:Posted"},
        {TFL::Table, "TFL:AssetNo", "TFL:Date", TFL::AssetNoKey, TFL::DateKey, "VarTransferDate", "TFL:Posted"},
        {DIS::Table, "DIS:AssetNo", "DIS:Date", DIS::AssetNoKey, DIS::DateKey, "VarDisposalDate", ""},
    };
    return kSources[static_cast<int>(k)];
}

// ---- the layouts as data ----


struct Columns {
    // All of these but lineY go to the page builder. lineY is the height of the selection line and
    // holds only where kLinePlaces has no entry for the kind and pick: the disposals by branch
    // share kDisposal with its 594, but their line stands at 583.
    Thou headerHeight, boxY, boxHeight, titleY, lineY, bodyTop;
    Items headings;  // in the grey box
    // Each item gives its label, the source of its value, the picture, x and y, then a width and a
    // look where needed. Label and source are separate so that one value can print twice under
    // different labels, as "DIS:Price" and "DIS:Price:2" do. Captions have a null picture.
    Items detail;
    Thou detailHeight;
};

// Serves all three picks of the additions. A record takes two lines, at 10 and 188. The order of
// the headings here does not settle their order in the header, because movementLayout gives the
// additions an explicit list.
const Columns kAddValue = {
    1156, 729, 344, 281, 542, 2000,
    {{"String27", "Asset #", nullptr, 31, 750},
     {"String28", "Description /", nullptr, 1125, 750},
     {"String30", "Remarks", nullptr, 1125, 906},
     {"String29", "Value Date /", nullptr, 3406, 750},
     {"String39", "PurDate", nullptr, 3406, 885},
     {"String38", "Addition to", nullptr, 4677, 750},
     {"String40", "Book Value", nullptr, 4677, 885},
     {"String43", "Addition to", nullptr, 5698, 750},
     {"String26", "Tax Value", nullptr, 5750, 885},
     {"String41", "Reference", nullptr, 6333, 885}},
    {{"VarPurDate", "VarPurDate", "@s10", 3396, 188},
     {"AVD:TaxValue", "AVD:TaxValue", "@n-14.2", 5281, 10, 948, Look::Right},
     {"AVD:Reference", "AVD:Reference", "@s20", 6323, 10, 1135, Look::Sans},
     {"AVD:Remarks", "AVD:Remarks", "@s34", 1115, 188, 2229, Look::Sans},
     {"AVD:BookVal", "AVD:BookVal", "@N-14.2", 4260, 10, 948, Look::Right},
     {"ValAddValueDate", "ValAddValueDate", "@s10", 3396, 10},
     {"AVD:AssetNo", "AVD:AssetNo", "@s16", 10, 10},
     {"ASS:Description", "ASS:Description", "@s34", 1115, 10, 2250, Look::Sans}},
    396,
};

// Serves the reports by asset number and by branch. The order of the headings counts:
// transferHeaderOrder copies it, and by branch it inserts the "Branch" caption right after
// String39. The branch itself prints on the second line, in the space left under the quantity.
const Columns kUnitTransfer = {
    1156, 729, 344, 260, 542, 1900,
    {{"String29", "NewAsset#/ ", nullptr, 4833, 750},
     {"String28", "Description /", nullptr, 1146, 750},
     {"String38", "Qty", nullptr, 4313, 750},
     {"String41", "Status", nullptr, 7010, 750},
     {"String34", "Remarks", nullptr, 1146, 896},
     {"String26", "TransferDate/", nullptr, 3365, 750},
     {"String39", "PurDate", nullptr, 3365, 896},
     {"String40", "QtyTfr", nullptr, 6323, 750},
     {"String43", "Reference", nullptr, 4833, 896},
     {"String27", "Asset #", nullptr, 31, 750}},
    {{"VarPurDate", "VarPurDate", "@s10", 3365, 167},
     {"VarTransferDate", "VarTransferDate", "@s10", 3365, 10},
     {"ASS:Quantity", "ASS:Quantity", "@n5.0", 4073, 10, 400, Look::Right},
     {"TRA:NewAssetNo", "TRA:NewAssetNo", "@s16", 4844, 10},
     {"TRA:Reference", "TRA:Reference", "@s20", 4844, 177, 1396, Look::Sans},
     {"PostStatus", "PostStatus", "@s6", 7010, 10},
     {"TRA:Remarks", "TRA:Remarks", "@s33", 1146, 177, 2125, Look::Sans},
     {"TRA:Unit", "TRA:Unit", "@N5", 6240, 10, 400, Look::Right},
     {"TRA:OldAssetNo", "TRA:OldAssetNo", "@s16", 21, 10},
     {"ASS:Description", "ASS:Description", "@s33", 1146, 21, 2146, Look::Sans}},
    365,
};

// The dates move to the left edge, as the report runs in date order, and the old and new asset
// numbers stand one above the other at 802 instead of in separate columns.
const Columns kUnitTransferByDate = {
    1156, 719, 344, 281, 542, 1900,
    {{"String29", "NewAsset#", nullptr, 802, 875},
     {"String28", "Descriptionn /", nullptr, 2031, 729},
     {"String38", "Qty", nullptr, 4854, 729},
     {"String41", "Status", nullptr, 7010, 729},
     {"String26", "Date", nullptr, 31, 729},
     {"String39", "PurDate", nullptr, 31, 875},
     {"String30", "Remarks", nullptr, 2031, 875},
     {"String40", "QtyTfr", nullptr, 5240, 729},
     {"String43", "Reference", nullptr, 5760, 729},
     {"String27", "Old Asset # /", nullptr, 802, 729}},
    {{"VarPurDate", "VarPurDate", "@s10", 31, 156},
     {"VarTransferDate", "VarTransferDate", "@s10", 31, 10},
     {"ASS:Quantity", "ASS:Quantity", "@n5.0", 4615, 10, 400, Look::Right},
     {"TRA:NewAssetNo", "TRA:NewAssetNo", "@s16", 802, 156},
     {"TRA:Reference", "TRA:Reference", "@s18", 5635, 10, 1260},
     {"PostStatus", "PostStatus", "@s6", 7010, 10},
     {"TRA:Remarks", "TRA:Remarks", "@s38", 2031, 167, 2510, Look::Sans},
     {"TRA:Unit", "TRA:Unit", "@N5", 5146, 10, 400, Look::Right},
     {"TRA:OldAssetNo", "TRA:OldAssetNo", "@s16", 802, 10},
     {"ASS:Description", "ASS:Description", "@s38", 2031, 21, 2510, Look::Sans}},
    365,
};

// The location transfers print a group per asset (or per date) over their
// lines; the group header's items are those of `group`.
struct LocationGroup {
    // Order matters here: by branch, movementLayout moves the last control of the group header to
    // another height, so the description has to remain the last item of kLocationByAsset.
    Items group;
    // Place and length of the line drawn in the group footer, below the last transfer of the
    // group.
    Thou ruleX, ruleY, ruleLength;
};

// Used by asset number and by branch. The asset number and description are missing from these
// columns because the group header prints them once over the asset's lines, which leaves a single
// line of 198 for each transfer.
const Columns kLocationTransfer = {
    1156, 729, 344, 260, 542, 1900,
    {{"String29", "Remarks", nullptr, 4563, 813},
     {"String28", "Date", nullptr, 1271, 813},
     {"String38", "Reference", nullptr, 3146, 813},
     {"String41", "Status", nullptr, 6969, 813},
     {"String26", "ToLoc", nullptr, 2604, 813},
     {"String39", "FromLoc", nullptr, 2063, 813}},
    {{"TFL:Reference", "TFL:Reference", "@s20", 3146, 21, 1333, Look::Sans},
     {"VarTransferDate:2", "VarTransferDate", "@s10", 1271, 10},
     {"TFL:FromLoc", "TFL:FromLoc", "@s6", 2063, 10},
     {"TFL:ToLoc", "TFL:ToLoc", "@s6", 2604, 10},
     {"TFL:Remarks", "TFL:Remarks", "@s35", 4563, 21, 2271, Look::Sans},
     {"PostStatus:2", "PostStatus", "@s6", 6969, 10}},
    198,
};
// The rule starts at 1271, under the description and the date column, and runs to 1271 + 6115 =
// 7386.
const LocationGroup kLocationByAsset = {
    {{"TFL:AssetNo", "TFL:AssetNo", "@s16", 21, 10},
     {"ASS:Description", "ASS:Description", "@s50", 1271, 21, 3854, Look::SansBold}},
    1271, 31, 6115};

// Here the date is in the group header, so every line has to name its own asset. The remarks go to
// a second line at 188 under the reference, which is why the band is 406 high against 198 by asset
// number.
const Columns kLocationTransferByDate = {
    1156, 729, 344, 271, 542, 1900,
    {{"String25", "Description", nullptr, 1115, 813},
     {"String29", "Reference / Remarks", nullptr, 4563, 813},
     {"String28", "Asset#", nullptr, 21, 813},
     {"String38", "PurDate", nullptr, 2885, 813},
     {"String41", "Status", nullptr, 6969, 813},
     {"String26", "ToLoc", nullptr, 4073, 813},
     {"String39", "FromLoc", nullptr, 3604, 813}},
    {{"TFL:AssetNo", "TFL:AssetNo", "@s16", 21, 10},
     {"TFL:Reference", "TFL:Reference", "@s20", 4563, 10, 1427, Look::Sans},
     {"TFL:FromLoc", "TFL:FromLoc", "@s6", 3604, 10},
     {"TFL:ToLoc", "TFL:ToLoc", "@s6", 4073, 10},
     {"TFL:Remarks", "TFL:Remarks", "@s35", 4563, 188, 2323, Look::Sans},
     {"PostStatus:2", "PostStatus", "@s6", 6969, 10},
     {"VarPurDate", "VarPurDate", "@s10", 2885, 10},
     {"ASS:Description", "ASS:Description", "@s27", 1115, 21, 1750, Look::Sans}},
    406,
};
const LocationGroup kLocationByDate = {{{"VarTransferDate", "VarTransferDate", "@s10", 21, 10}}, 10, 21, 7365};

// The disposals: seven columns of two lines, the amounts and the two results.
constexpr Thou kAmount = 875, kResult = 906;
// Captions for two lines, at 823 and 979. kDisposal is initialised from this list, and objects of
// one source file are constructed in the order they are defined, so the list has to stay above it.
const Items kDisposalHeadings = {
    {"String29", "DisposalDd", nullptr, 2938, 979}, {"String36", "AccumCA", nullptr, 4615, 979},
    {"String42", "Chg/Allow.", nullptr, 6521, 979}, {"String40", "Price", nullptr, 5552, 979},
    {"String34", "Tax Value", nullptr, 3677, 979},  {"String28", "AssetNo", nullptr, 10, 823},
    {"String38", "PurDate/", nullptr, 1094, 979},   {"String41", "P/(L) /", nullptr, 6521, 823},
    {"String26", "Qty /", nullptr, 2938, 823},      {"String39", "Description /", nullptr, 1094, 823},
    {"String35", "AccumDepn /", nullptr, 4615, 823}, {"String33", "PurPrice /", nullptr, 3677, 823},
    {"String37", "Selling", nullptr, 5552, 823}};

// Each line reads as a calculation, and that is why the price prints twice. The first line is
// price less (cost less accumulated depreciation), giving ProfitLoss; the second is price less
// (tax value less AccCA), giving ChargeAllowance. The columns serve the home-currency reports by
// asset number and by branch, and the original-currency report by branch once its amounts are
// replaced.
const Columns kDisposal = {
    1271, 771, 396, 250, 594, 1950,
    kDisposalHeadings,
    {{"ASS:Description", "ASS:Description", "@s28", 1094, 10, 1813, Look::Sans},
     {"ASS:Quantity", "ASS:Quantity", "@n5.0", 2938, 10, 400, Look::Right},
     {"DIS:Cost", "DIS:Cost", "@N15.2", 3677, 10, kAmount, Look::Right},
     {"VarPurDate", "VarPurDate", "@s10", 1094, 188},
     {"DIS:AccDepn", "DIS:AccDepn", "@N15.2", 4615, 10, kAmount, Look::Right},
     {"DIS:Price", "DIS:Price", "@N14.2", 5552, 10, kAmount, Look::Right},
     {"ProfitLoss", "ProfitLoss", "@N-14.2", 6521, 10, kResult, Look::Right},
     {"DIS:TaxValue", "DIS:TaxValue", "@N15.2", 3677, 188, kAmount, Look::Right},
     {"VarDisposalDate", "VarDisposalDate", "@s10", 2938, 188},
     {"DIS:AccCA", "DIS:AccCA", "@N14.2", 4615, 188, kAmount, Look::Right},
     {"DIS:Price:2", "DIS:Price", "@N15.2", 5552, 188, kAmount, Look::Right},
     {"ChargeAllowance", "ChargeAllowance", "@N-14.2", 6521, 188, kResult, Look::Right},
     {"DIS:AssetNo", "DIS:AssetNo", "@s16", 10, 10}},
    417,
};

// The same two calculations as in kDisposal, with the disposal date at the left edge and the
// quantity on the second line. The original-currency report by date uses this table too, after
// inOriginalCurrency has replaced the stored amounts.
const Columns kDisposalByDate = {
    1271, 771, 396, 292, 583, 1950,
    {{"String29", "DisposalDd", nullptr, 21, 979}, {"String36", "AccumCA", nullptr, 4615, 979},
     {"String42", "Chg/Allow.", nullptr, 6521, 979}, {"String40", "Price", nullptr, 5552, 979},
     {"String34", "Tax Value", nullptr, 3677, 979},  {"String28", "AssetNo", nullptr, 792, 823},
     {"String38", "PurDate/", nullptr, 2938, 823},   {"String41", "P/(L) /", nullptr, 6521, 823},
     {"String26", "Qty", nullptr, 2938, 979},        {"String39", "Description", nullptr, 792, 979},
     {"String35", "AccumDepn /", nullptr, 4615, 823}, {"String33", "PurPrice /", nullptr, 3677, 823},
     {"String37", "Selling", nullptr, 5552, 823}},
    {{"ASS:Description", "ASS:Description", "@s30", 792, 167, 1979, Look::Sans},
     {"ASS:Quantity", "ASS:Quantity", "@n5.0", 2938, 167, 400, Look::Right},
     {"DIS:Cost", "DIS:Cost", "@N15.2", 3677, 10, kAmount, Look::Right},
     {"VarPurDate", "VarPurDate", "@s10", 2938, 10},
     {"DIS:AccDepn", "DIS:AccDepn", "@N15.2", 4615, 10, kAmount, Look::Right},
     {"DIS:Price", "DIS:Price", "@N14.2", 5552, 10, kAmount, Look::Right},
     {"ProfitLoss", "ProfitLoss", "@N-14.2", 6521, 10, kResult, Look::Right},
     {"DIS:TaxValue", "DIS:TaxValue", "@N15.2", 3677, 167, kAmount, Look::Right},
     {"VarDisposalDate", "VarDisposalDate", "@s10", 21, 10},
     {"DIS:AccCA", "DIS:AccCA", "@N14.2", 4615, 167, kAmount, Look::Right},
     {"DIS:Price:2", "DIS:Price", "@N15.2", 5552, 167, kAmount, Look::Right},
     {"ChargeAllowance", "ChargeAllowance", "@N-14.2", 6531, 167, kResult, Look::Right},
     {"DIS:AssetNo", "DIS:AssetNo", "@s16", 792, 10}},
    365,
};

// By asset number in the original currency the disposal type stands under
// the description and the purchase date over the disposal date.
const Columns kDisposalOriginalByAssetNo = {
    1271, 771, 396, 250, 594, 1950,
    {{"String29", "DisposalDd", nullptr, 2938, 979}, {"String36", "AccumCA", nullptr, 4615, 979},
     {"String42", "Chg/Allow.", nullptr, 6521, 979}, {"String43", "Type of Disposal", nullptr, 1094, 979},
     {"String40", "Price", nullptr, 5552, 979},      {"String34", "Tax Value", nullptr, 3677, 979},
     {"String28", "AssetNo", nullptr, 10, 823},      {"String38", "PurDate/", nullptr, 2938, 823},
     {"String41", "P/(L) /", nullptr, 6521, 823},    {"String26", "Qty", nullptr, 2500, 823},
     {"String39", "Description /", nullptr, 1094, 823}, {"String35", "AccumDepn /", nullptr, 4615, 823},
     {"String33", "PurPrice /", nullptr, 3677, 823}, {"String37", "Selling", nullptr, 5552, 823}},
    {{"ASS:Description", "ASS:Description", "@s22", 1094, 10, 1420, Look::Sans},
     {"ASS:Quantity", "ASS:Quantity", "@n5.0", 2480, 10, 400, Look::Right},
     {"DisCostOC", "DisCostOC", "@n18.2", 3627, 10, kAmount + 50, Look::Right},
     {"VarPurDate", "VarPurDate", "@s10", 2938, 10},
     {"DisAccDepnOC", "DisAccDepnOC", "@n18.2", 4565, 10, kAmount + 50, Look::Right},
     {"DisPriceOC", "DisPriceOC", "@n18.2", 5502, 10, kAmount + 50, Look::Right},
     {"ProfitLoss", "ProfitLoss", "@N-14.2", 6521, 10, kResult, Look::Right},
     {"DPT:Desc", "DPT:Desc", "@s22", 1094, 188, 1420, Look::Sans},
     {"DisTaxValueOC", "DisTaxValueOC", "@n-19.2", 3627, 188, kAmount + 50, Look::Right},
     {"VarDisposalDate", "VarDisposalDate", "@s10", 2938, 188},
     {"DisAccCaOC", "DisAccCaOC", "@n-18.2", 4565, 188, kAmount + 50, Look::Right},
     {"DisPriceOC:2", "DisPriceOC", "@n18.2", 5502, 188, kAmount + 50, Look::Right},
     {"ChargeAllowance", "ChargeAllowance", "@N-14.2", 6521, 188, kResult, Look::Right},
     {"DIS:AssetNo", "DIS:AssetNo", "@s16", 10, 10}},
    417,
};

// The original-currency members by date and by branch keep the columns of
// their home-currency member with the converted amounts in place of the
// stored ones.
struct Converted {
    // The first name is compared with an item's label, not with its source. The other three
    // replace the label, source and picture, while position, width and look stay as they were.
    const char *stored, *label, *var, *picture;
};
// The price needs two rows because its two items have different labels. Each name in the third
// place must be bound in runMovement.
constexpr Converted kConverted[] = {
    {"DIS:Cost", "DisCostOC", "DisCostOC", "@n18.2"},
    {"DIS:TaxValue", "DisTaxValueOC", "DisTaxValueOC", "@n-19.2"},
    {"DIS:AccDepn", "DisAccDepnOC", "DisAccDepnOC", "@n18.2"},
    {"DIS:AccCA", "DisAccCaOC", "DisAccCaOC", "@n-18.2"},
    {"DIS:Price", "DisPriceOC", "DisPriceOC", "@n18.2"},
    {"DIS:Price:2", "DisPriceOC:2", "DisPriceOC", "@n18.2"},
};

// Works on its own copy of the items, so the shared tables keep the stored amounts for the
// home-currency reports. For example "DIS:Cost" at 3677 becomes "DisCostOC" with picture "@n18.2",
// still at 3677 and 875 wide. ProfitLoss and ChargeAllowance have no row, since runMovement
// already works them out from the converted amounts.
Items inOriginalCurrency(Items items) {
    for (Item& i : items)
        for (const Converted& c : kConverted)
            if (std::string_view(i.label) == c.stored) i.label = c.label, i.source = c.var, i.picture = c.picture;
    return items;
}

// The detail items that one pick of a kind lays out otherwise than the
// columns of its kind: each takes the place of the item of its label.
struct OwnItem {
    // Kind and pick alone select a row; the original-currency flag is not looked at, so a row for
    // a disposal would apply to both of its currency members.
    Movement kind;
    Pick pick;
    Item item;
};
// Each item here is complete, because it replaces the whole item of the same label, including
// width and look. The new asset number, for instance, goes from y 10 with no width of its own to y
// 21 with a width of 1052.
const OwnItem kOwnItems[] = {
    // By branch the new asset number has a box of its own in the face of the
    // descriptions and remarks.
    {Movement::UnitTransfer, Pick::Branch, {"TRA:NewAssetNo", "TRA:NewAssetNo", "@s16", 4844, 21, 1052, Look::Sans}},
    // The additions by date and by branch set the description a little lower.
    {Movement::AddValue, Pick::Date, {"ASS:Description", "ASS:Description", "@s34", 1115, 21, 2250, Look::Sans}},
    {Movement::AddValue, Pick::Branch, {"ASS:Description", "ASS:Description", "@s34", 1115, 21, 2250, Look::Sans}},
};

// The replacement keeps the item's place in the list and a label that matches nothing changes
// nothing. The list arrives after any currency conversion, so a row meant for a converted amount
// would have to use the new label, such as "DisCostOC".
Items withOwnItems(const MovementMember& m, Items items) {
    for (Item& i : items)
        for (const OwnItem& o : kOwnItems)
            if (o.kind == m.kind && o.pick == m.pick && i.label == o.item.label) i = o.item;
    return items;
}

// The reports by branch share the columns of those by asset number; what they add or move is left
// to movementLayout and kOwnItems. The result refers to a table of this file, so the caller must
// copy items before changing them.
const Columns& columnsOf(const MovementMember& m) {
    const bool byDate = m.pick == Pick::Date;
    switch (m.kind) {
        case Movement::AddValue: return kAddValue;
        case Movement::UnitTransfer: return byDate ? kUnitTransferByDate : kUnitTransfer;
        case Movement::LocationTransfer: return byDate ? kLocationTransferByDate : kLocationTransfer;
        case Movement::Disposal:
            // This must be tested before the choice by date: the original-currency report by asset
            // number has a table that already names the converted amounts, while the other two
            // original-currency reports take the home-currency columns.
            if (m.original && m.pick == Pick::AssetNo) return kDisposalOriginalByAssetNo;
            return byDate ? kDisposalByDate : kDisposal;
    }
    // Each of the four kinds returns inside the switch; this line gives the function a result for
    // any other value.
    return kAddValue;
}

// Where a report places its selection line where it differs from the
// line below: its height and its captions' and values' places from the
// left, in the order the line holds them (none: the line's own).
struct LinePlaces {
    // As with the own items, kind and pick decide, so a disposal entry covers the home-currency
    // and the original-currency member alike.
    Movement kind;
    Pick pick;
    Thou y;
    // A list shorter than the line moves only the first items, and an empty one moves none, so
    // that the entry changes the height alone.
    std::vector<Thou> x;
};
// Three pairs have no entry and keep the standard places: the unit transfers by asset number and
// the disposals by asset number and by date. In the unit transfers by branch the first caption
// moves from 42 to 10 and the start date from 420 to 385. The numbers follow the order in which
// selectionLine builds its items, so the two must change together.
const LinePlaces kLinePlaces[] = {
    {Movement::AddValue, Pick::AssetNo, 542, {42, 688, 1760, 1927}},
    {Movement::AddValue, Pick::Date, 542, {42, 656, 1417, 1635}},
    {Movement::AddValue, Pick::Branch, 542, {42, 688, 1417, 1656, 3292, 3771}},
    {Movement::Disposal, Pick::Branch, 583, {}},
    {Movement::UnitTransfer, Pick::Date, 542, {42, 667, 1375, 1552}},
    {Movement::UnitTransfer, Pick::Branch, 542, {10, 385, 1094, 1271, 3313, 3771}},
    {Movement::LocationTransfer, Pick::AssetNo, 542, {42, 656, 1750, 1938, 3271, 3646, 4354, 4531}},
    {Movement::LocationTransfer, Pick::Date, 542, {42, 677, 1385, 1563}},
    {Movement::LocationTransfer, Pick::Branch, 563, {10, 385, 1094, 1271, 3323, 3781}},
};

// The third heading line: the selection, the currency of the original-currency
// members, and today's date at the right.
Items selectionLine(const MovementMember& m, Thou y) {
    const LinePlaces* places = nullptr;
    // The height has to be settled before the items are made, since each of them takes y as it
    // stands then. The x places can wait until the items exist.
    for (const LinePlaces& p : kLinePlaces)
        if (p.kind == m.kind && p.pick == m.pick) places = &p, y = p.y;
    Items line;
    const bool addValue = m.kind == Movement::AddValue;
    switch (m.pick) {
        case Pick::AssetNo:
            line = {{"String5", "Print From :", nullptr, 42, y},
                    {"MainStartNo", "MainStartNo", "@s16", 667, y},
                    {"String7", "to ", nullptr, 1750, y},
                    {"MainEndNo", "MainEndNo", "@s16", 1917, y}};
            // The add-value report by asset number prints its range of
            // asset numbers and no period.
            if (!addValue) {
                // These four items are the fifth to eighth of the line; the list of eight places
                // for the location transfers by asset number counts on that.
                line.push_back({"String31", "Period ", nullptr, 3125, y});
                line.push_back({"VarStartDate", "VarStartDate", "@s10", 3500, y});
                line.push_back({"String32", "to ", nullptr, 4208, y});
                line.push_back({"VarEndDate", "VarEndDate", "@s10", 4385, y});
            }
            break;
        case Pick::Date:
            line = {{"String5", "Print From :", nullptr, 42, y},
                    {"VarStartDate", "VarStartDate", "@s10", 667, y},
                    {addValue ? "String7" : "String32", "to ", nullptr, 1417, y},
                    {"VarEndDate", "VarEndDate", "@s10", 1635, y}};
            break;
        case Pick::Branch:
            // The labels differ between the additions and the other kinds because the header
            // orders name them so: the additions' list has "String5", "String7" and "String5:2",
            // while the disposals and transfers look for "String31", "String32" and "String31:2".
            line = {{addValue ? "String5" : "String31", addValue ? "Print From :" : "Period ", nullptr, 42, y},
                    {"VarStartDate", "VarStartDate", "@s10", addValue ? 688 : 420, y},
                    {addValue ? "String7" : "String32", "to ", nullptr, 1417, y},
                    {"VarEndDate", "VarEndDate", "@s10", 1635, y},
                    {addValue ? "String5:2" : "String31:2", "Branch :", nullptr, 3292, y},
                    {"Start6", "Start6", "@s6", 3771, y}};
            break;
    }
    // This runs before the currency and today's date are added, so the listed places can reach the
    // selection's own items only.
    if (places)
        for (std::size_t i = 0; i < line.size() && i < places->x.size(); ++i) line[i].x = places->x[i];
    if (m.original) {
        // The currency stands clear of the selection to its left, whose last item starts at 4385
        // by asset number, 1635 by date and 3771 by branch. The code prints 1020 further on, so by
        // date the caption is at 3000 and the code at 4020.
        const Thou at = m.pick == Pick::AssetNo ? 5060 : m.pick == Pick::Date ? 3000 : 4400;
        // By branch "String31:2" already belongs to the "Branch :" caption, so the currency
        // caption takes the suffix ":3".
        line.push_back({m.pick == Pick::Branch ? "String31:3" : "String5:2", "Original Currency :", nullptr, at, y});
        line.push_back({"GLO:OrigCurrency", "GLO:OrigCurrency", "@s3", at + 1020, y});
    }
    // Today's date is added last and at fixed places, which keeps it the same on all the movement
    // reports whatever the selection holds.
    line.push_back({"String9", "Date :", nullptr, 6385, y});
    line.push_back({"VarTodayDate", "VarTodayDate", "@s10", 6792, y});
    return line;
}

// The one name that ties together the break, the group header and the group footer of the location
// transfers; all three have to use it.
constexpr const char* kGroup = "Movement";

// The selection line's captions and range, which the disposal and transfer
// reports declare after their column headings.
void addSelectionCaptions(std::vector<std::string_view>& o, Pick pick) {
    // The start and end dates are left out here, as both callers have already listed them after
    // the title. By asset number the captions of both ranges are given, because these reports
    // print the asset numbers and the period.
    switch (pick) {
        case Pick::AssetNo:
            o.insert(o.end(), {"String5", "MainStartNo", "String7", "MainEndNo", "String31", "String32"});
            break;
        case Pick::Date: o.insert(o.end(), {"String5", "String32"}); break;
        case Pick::Branch: o.insert(o.end(), {"String31", "String32"}); break;
    }
}

// The order in which a disposal report declares its page header's controls,
// the order of their elements in the XML output: the branch first, the
// selection's dates after the title, the range after the column headings;
// the original currency where each member has it.
std::vector<std::string_view> disposalHeaderOrder(const MovementMember& m) {
    const bool byNumber = m.pick == Pick::AssetNo, byDate = m.pick == Pick::Date, branch = m.pick == Pick::Branch;
    std::vector<std::string_view> o;
    auto add = [&](std::initializer_list<std::string_view> names) { o.insert(o.end(), names); };
    if (branch) add({"Start6", "String31:2"});
    // The currency code and its caption are handled apart by asset number: the code comes here,
    // the caption "String5:2" only after "String41". By date the two stand together here, and by
    // branch they follow "String42".
    if (m.original && byNumber) add({"GLO:OrigCurrency"});
    if (m.original && byDate) add({"GLO:OrigCurrency", "String5:2"});
    add({"VarCoName", "String4", "VarStartDate", "VarEndDate", "String9", "VarTodayDate", "Box1", "String29",
         "String36", "String42"});
    if (m.original && branch) add({"GLO:OrigCurrency", "String31:3"});
    // "String43", the caption for the type of disposal, exists only in the original-currency
    // columns by asset number.
    if (m.original && byNumber) add({"String43"});
    add({"String40", "String34", "String28", "String38", "String41"});
    if (m.original && byNumber) add({"String5:2"});
    add({"String26", "String39", "String35", "String33", "String37"});
    addSelectionCaptions(o, m.pick);
    return o;
}

// The order in which a transfer report declares its page header's
// controls: the branch first, the company, the title, the selection's dates
// and today's date, the column headings as their table gives them (by
// branch the units' "Branch" after "PurDate"), then the selection line's
// captions and range.
std::vector<std::string_view> transferHeaderOrder(const MovementMember& m, const Columns& cols) {
    std::vector<std::string_view> o;
    if (m.pick == Pick::Branch) o.insert(o.end(), {"Start6", "String31:2"});
    o.insert(o.end(), {"VarCoName", "String4", "VarStartDate", "VarEndDate", "String9", "VarTodayDate", "Box1"});
    // The headings come from the table in use, so a caption added to a transfer's columns enters
    // the order by itself, at its place in the table.
    for (const Item& h : cols.headings) {
        o.push_back(h.label);
        if (m.pick == Pick::Branch && m.kind == Movement::UnitTransfer && h.label == "String39")
            o.push_back("String39:2");
    }
    addSelectionCaptions(o, m.pick);
    return o;
}



}  // namespace

const std::vector<MovementMember>& movementReports() { return kMembers; }

// Gives null when there is no such report, as for additions in the original currency, so the
// result has to be tested. Otherwise it points into kMembers, which is constant and lasts as long
// as the program.
const MovementMember* findMovement(Movement kind, Pick pick, bool original) {
    for (const MovementMember& m : kMembers)
        if (m.kind == kind && m.pick == pick && m.original == original) return &m;
    return nullptr;
}

// Builds the page from the tables above: first the page header with its selection line, then the
// adjustments of the kind, then for location transfers a group header, the detail band and a group
// footer. It depends on the member alone and reads no data, so runMovement can call it before the
// first record is read.
Layout movementLayout(const MovementMember& m) {
    const Columns& cols = columnsOf(m);
    Layout l = reportPage(m.procedure, m.title,
                          {cols.headerHeight, cols.boxY, cols.boxHeight, cols.titleY, cols.bodyTop},
                          selectionLine(m, cols.lineY), cols.headings);
    Band& header = common::pageHeaderOf(l);
    // The additions' and the transfers' pages give the company name and the
    // title widths of their own; the unit transfers by date start their box
    // 10 in.
    const bool byDate = m.pick == Pick::Date;
    if (m.kind != Movement::Disposal)
        for (Control& c : header.controls) {
            // Widths by kind: 7469 for the additions; 7479 by date and 7500 otherwise for the unit
            // transfers; 7490 by date and 7479 otherwise for the location transfers.
            if (c.label == "VarCoName")
                c.width = m.kind == Movement::AddValue       ? 7469
                          : m.kind == Movement::UnitTransfer ? (byDate ? 7479 : 7500)
                                                             : (byDate ? 7490 : 7479);
            if (c.label == "String4") c.width = 7500;
            if (c.kind == ControlKind::Box && m.kind == Movement::UnitTransfer && byDate) c.x = 10;
        }
    // The transfers set the page number 31 down their footer, starting at
    // its x as every control of theirs does but their titles and numbers.
    if (m.kind == Movement::UnitTransfer || m.kind == Movement::LocationTransfer)
        for (Band& b : l.bands)
            if (b.kind == BandKind::PageFooter)
                for (Control& c : b.controls) c.y = 31, c.align = Align::Left;
    // The add-value reports declare the branch first and the range after the
    // column headings: the order of their elements in the XML output. The
    // report by date names its end date first.
    if (m.kind == Movement::AddValue) {
        // One list serves the three picks, with "{from}" and "{to}" standing for the two values of
        // the range. By asset number it ends "String5", "MainStartNo", "String7", "MainEndNo".
        const bool byNumber = m.pick == Pick::AssetNo, byDate = m.pick == Pick::Date;
        common::declareInOrder(
            header,
            {"Start6", "String5:2", "VarCoName", "String4", "Box1", "String9", "VarTodayDate", "String28", "String38",
             "String41", "String30", "String39", "String40", "String29", "String26", "String43", "String27", "String5",
             "{from}", "String7", "{to}"},
            {{"{from}", byNumber ? "MainStartNo" : byDate ? "VarEndDate" : "VarStartDate"},
             {"{to}", byNumber ? "MainEndNo" : byDate ? "VarStartDate" : "VarEndDate"}});
    }

    if (m.kind == Movement::Disposal) common::declareInOrder(header, disposalHeaderOrder(m));

    const bool branch = m.pick == Pick::Branch;
    if (m.kind == Movement::LocationTransfer) {
        const LocationGroup& g = byDate ? kLocationByDate : kLocationByAsset;
        // The break field must lead the key by which runMovement reads the table, or one date or
        // asset would be split into several groups. By branch the group is still the asset,
        // matching the asset-number key used there.
        l.breaks.push_back({kGroup, byDate ? "TFL:Date" : "TFL:AssetNo"});
        Band gh = groupHeader(kGroup, 250);
        // The branch goes in ahead of the group's items so that the description remains the last
        // control, the one whose height is changed below.
        if (branch) gh.controls.push_back(place({"ASS:Branch", "ASS:Branch", "@s6", 5219, 10}));
        placeAll(gh, g.group);
        // By branch the description stands on the asset number's line.
        if (branch) gh.controls.back().y = 10;
        l.bands.push_back(std::move(gh));
    }

    Band detail = common::flowBand("", cols.detailHeight, font("Tahoma", 8));
    if (branch && m.kind == Movement::UnitTransfer) {
        // The caption and value of the branch fit under the quantity. The caption must be in the
        // header before the order is declared, because transferHeaderOrder names "String39:2" for
        // this report.
        header.controls.push_back(place({"String39:2", "Branch", nullptr, 4219, 896, 0, Look::Heading}));
        detail.controls.push_back(place({"ASS:Branch", "ASS:Branch", "@s6", 4146, 167, 400, Look::Right}));
    }
    if (m.kind == Movement::UnitTransfer || m.kind == Movement::LocationTransfer)
        common::declareInOrder(header, transferHeaderOrder(m, cols));
    if (branch && m.kind == Movement::Disposal)
        detail.controls.push_back(place({"ASS:Branch", "ASS:Branch", "@s6", 1823, 188}));
    // By asset number the columns already name the converted amounts, so only the reports by date
    // and by branch need the replacement.
    const bool converted = m.original && m.pick != Pick::AssetNo;
    // The tables are passed by value, so the changes for this member do not reach the next report
    // laid out from the same columns.
    placeAll(detail, withOwnItems(m, converted ? inOriginalCurrency(cols.detail) : cols.detail));
    l.bands.push_back(std::move(detail));

    if (m.kind == Movement::LocationTransfer) {
        const LocationGroup& g = m.pick == Pick::Date ? kLocationByDate : kLocationByAsset;
        Band gf = groupFooter(kGroup, 156);
        gf.controls.push_back(common::ruleLine("Line1", g.ruleX, g.ruleY, g.ruleLength));
        l.bands.push_back(std::move(gf));
    }
    // Left to the end, when the layout has all its bands and controls.
    applyStandardTags(l);
    return l;
}

// Runs one report of any kind: it opens the tables, copies the menu's selection, binds the print
// variables, builds the layout, sets up the view and hands all of it to the report runner. The
// differences between kinds come from sourceOf and a few tests on the member. The runner works
// with references to locals of this function, so they have to live until it returns.
Response runMovement(const MovementMember& m) {
    const Source& src = sourceOf(m.kind);
    common::ReportStart run(kFenwold);
    const bool disposal = m.kind == Movement::Disposal;
    // The add-value reports read the company record when the progress
    // window opens, the others in the run's initialisation right after the
    // progress window has opened. A table that does not open has been
    // reported, and the run goes on.
    const common::CompanyRead read =
        m.kind == Movement::AddValue ? common::CompanyRead::WhenOpened : common::CompanyRead::AfterProgressOpens;
    constexpr common::CompanyFrom kHeld = common::CompanyFrom::Held;
    constexpr common::ReportStart::Opening kUntested = common::ReportStart::Opening::Untested;
    // Only the disposals open DPT, as only they bind its record and may join it.
    if (disposal ? !run.open({COM::Table, ASS::Table, DPT::Table, src.table}, read, kHeld, kUntested)
                 : !run.open({COM::Table, ASS::Table, src.table}, read, kHeld, kUntested))
        return Response::Cancelled;
    // The selection as it stands when the report starts.
    const MenuGlobals sel = globals();

    db::Table& table = fw::Access(src.table).table();
    db::Table& asset = fw::Access(ASS::Table).table();
    // Both references follow the table's current record, so the bindings, the filter and the
    // record hook see new values as the walk moves on without fetching the records again.
    const db::Record& r = table.rec();
    const db::Record& a = asset.rec();
    const int assetField = r.field(src.assetField), dateField = r.field(src.dateField);
    // -1 marks a kind without a status. The record hook then leaves postStatus empty.
    const int postedField = *src.postedField ? r.field(src.postedField) : -1;

    // The bindings refer to these variables, which are refilled for every record, so the object
    // must outlive the report and stay where it is.
    struct Vars {
        std::string startDate, endDate, movementDate, purDate, postStatus;
        Decimal price, cost, accDepn, taxValue, accCa, profitLoss, chargeAllowance;
    } v;
    v.startDate = run.date(sel.StartDate);
    v.endDate = run.date(sel.EndDate);

    Bindings b;
    run.bindHeading(b);
    b.bind("VarStartDate", v.startDate);
    b.bind("VarEndDate", v.endDate);
    // The name varies by kind but the variable does not, so the record hook can set the date
    // without knowing the kind.
    b.bind(src.dateVar, v.movementDate);
    b.bind("VarPurDate", v.purDate);
    b.bind("PostStatus", v.postStatus);
    b.bind("MainStartNo", sel.MainStartNo);
    b.bind("MainEndNo", sel.MainEndNo);
    b.bind("Start6", sel.Start6);
    b.bind("GLO:OrigCurrency", sel.OrigCurrency);
    // The five converted amounts are bound for every member. In a home-currency disposal they hold
    // the stored amounts and serve to work out the two results, while the columns print the
    // record's own fields.
    b.bind("DisPriceOC", v.price);
    b.bind("DisCostOC", v.cost);
    b.bind("DisAccDepnOC", v.accDepn);
    b.bind("DisTaxValueOC", v.taxValue);
    b.bind("DisAccCaOC", v.accCa);
    b.bind("ProfitLoss", v.profitLoss);
    b.bind("ChargeAllowance", v.chargeAllowance);
    b.bindRecord(r);
    b.bindRecord(a);
    // The DPT record can be bound only here, since the other kinds have not opened that table.
    if (disposal) b.bindRecord(fw::Access(DPT::Table).table().rec());
    Report report(movementLayout(m), b);

    fw::View view(table);
    const bool byDate = m.pick == Pick::Date;
    // By branch there is no key on the branch, so the report reads in asset-number order and the
    // filter picks out the branch.
    view.setOrder(fw::ViewOrder::byKey(byDate ? src.dateKey : src.assetKey));
    // The range narrows what is read: asset numbers from MainStartNo to MainEndNo, or dates from
    // StartDate to EndDate. By branch no range is set and the whole table goes through the filter.
    if (m.pick == Pick::AssetNo)
        view.setRange(fw::ViewRange({}, fw::RangeValue(sel.MainStartNo), fw::RangeValue(sel.MainEndNo)));
    else if (byDate)
        view.setRange(fw::ViewRange({}, fw::RangeValue(static_cast<long long>(sel.StartDate)),
                                    fw::RangeValue(static_cast<long long>(sel.EndDate))));
    // A movement whose asset record is gone still prints, with the asset's
    // columns blank.
    view.addJoin(asset, ASS::AssetNoKey.name(), {src.assetField});
    // Only the layout by asset number in the original currency prints the description of the
    // disposal type, so the other disposals do without this join.
    if (disposal && m.original && m.pick == Pick::AssetNo)
        view.addJoin(fw::Access(DPT::Table).table(), DPT::CodeKey.name(), {"DIS:DISPOSAL"});
    // By date the range has already applied the period. The other picks test it here, including
    // the additions by asset number, whose heading shows no period.
    if (!byDate) {
        const int branchField = a.field("ASS:Branch");
        const bool oneBranch = m.pick == Pick::Branch;
        // Trailing blanks are removed on both sides, so a chosen "HQ" matches a stored "HQ" padded
        // to the field's width. A blank choice does not mean all branches: it matches only assets
        // whose branch is blank.
        const std::string branch(rtrim(sel.Start6));
        // The records are captured by reference so that the test sees the one being read, and the
        // selection is captured by value. Both ends of the period count: from 100 to 130, days 100
        // and 130 are kept while 99 and 131 are dropped.
        view.setFilter([&r, &a, dateField, branchField, oneBranch, branch, from = sel.StartDate, to = sel.EndDate] {
            const int64_t day = r.num(dateField);
            if (day < from || day > to) return false;
            return !oneBranch || rtrim(a.text(branchField)) == branch;
        });
    }
    // The walk is measured on the field that leads the chosen key, so the type has to match it: a
    // number for the date, text for the asset number.
    common::ViewWalk walk(view, byDate ? common::ViewWalk::Measure::Number : common::ViewWalk::Measure::Text,
                          byDate ? dateField : assetField);
    walk.readTogether({&table, &asset});

    RunSetup setup = run.setup(m.procedure, m.procedure, m.askOutput);
    RunHooks hooks = run.hooks([&] {
        v.startDate = run.date(sel.StartDate);
        v.endDate = run.date(sel.EndDate);
    });
    // Field positions are looked up once, before the walk, so the hook need not search by name for
    // every record.
    const int purDate = a.field("ASS:PurDate"), exRate = a.field("ASS:EXRATE");
    int amounts[5] = {-1, -1, -1, -1, -1};
    if (disposal) {
        // The order is fixed by the hook, which reads position 0 as the price, 1 as the cost, 2 as
        // the depreciation, 3 as the tax value and 4 as AccCA.
        const char* names[5] = {"DIS:Price", "DIS:Cost", "DIS:AccDepn", "DIS:TaxValue", "DIS:AccCA"};
        for (int i = 0; i < 5; ++i) amounts[i] = r.field(names[i]);
    }
    // Runs for each record taken: it fills the bound variables first and prints last, as the band
    // prints what the variables hold at that moment.
    hooks.takeRecord = [&](Report& rep) {
        v.purDate = run.date(int32_t(a.num(purDate)));
        run.refresh();
        v.movementDate = run.date(int32_t(r.num(dateField)));
        // Only a stored 1 counts as posted; any other value prints "Open".
        if (postedField >= 0) v.postStatus = r.num(postedField) == 1 ? "Posted" : "Open";
        if (disposal) {
            // Home amounts as stored, or each divided by the asset's rate and
            // rounded on its own; the two results are differences of the
            // amounts as printed. Wide enough for any stored amounts: a
            // result too long for its column shows as a run of "#".
            auto amount = [&](int field) {
                // The arithmetic stays in Decimal throughout, so no binary fractions enter the
                // amounts. With a rate of 4, a stored 1000.00 becomes 250.00. The home-currency
                // members do not read the rate at all.
                const Decimal stored = r.dec(field);
                return m.original ? common::dividedByRate(stored, a.dec(exRate)) : stored;
            };
            v.price = amount(amounts[0]);
            v.cost = amount(amounts[1]);
            v.accDepn = amount(amounts[2]);
            v.taxValue = amount(amounts[3]);
            v.accCa = amount(amounts[4]);
            // A price of 500 against a cost of 1000 with 600 depreciated gives 500 - (1000 - 600)
            // = 100, a profit; a price of 300 gives -100, a loss. All five amounts have to be set
            // before this line.
            v.profitLoss = v.price - (v.cost - v.accDepn);
            // The same reckoning on the tax side: a price of 500, a tax value of 1000 and an AccCA
            // of 700 give 500 - (1000 - 700) = 200. A negative result means the price fell short
            // of what was left of the tax value.
            v.chargeAllowance = v.price - (v.taxValue - v.accCa);
        }
        rep.print("");
    };
    return common::runReport(report, walk, std::move(setup), std::move(hooks));
}

void registerMovementReports() {
    // The whole table is registered with one run function, so a new row in kMembers needs no
    // further registration here.
    common::addFamily(common::reportCatalog(), kMembers, runMovement);
    // Each function holds a reference to its row in the list of windows rather than a copy, so the
    // rows must stay in place for as long as the window can be called.
    for (const MovementWindow& w : movementWindows())
        registerWindow(std::string(w.procedure), [&w] { runMovementWindow(w); });
}

}  // namespace qm::printmenu
