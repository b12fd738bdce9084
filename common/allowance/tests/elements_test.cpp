// The allowance schedules' XML against the names their descriptions list
// for each member's controls, in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "qm/common/test/xmlelements.h"
#include "schedulefixture.h"

namespace qm::ca::test {
namespace {

using dict::Program;
using Names = std::vector<std::string>;

// Each list in the order the description gives the controls.
const Names kKestrinTwoRowOC = {
    "String27:2", "String4", "String96", "VarClosingDate", "String5:2", "GLO:OrigCurrency", "String9",
    "VarTodayDate", "String39:7", "String43", "String28", "String38", "String44", "String45",
    "String43:2", "String40:2", "String39:6", "String39:5", "String27:3", "String39:3", "String39:2",
    "String41", "VarCoName:2", "String39", "String40", "String39:4", "String27", "String5",
    "MainStartType", "String7", "MainEndType", "ASS:Type:2", "TYP:Description", "ASS:Category:2",
    "CAT:Description", "ASS:AssetNo", "ASS:Description", "VarPurDate", "ASS:InitRate", "CostBF",
    "CostAdd", "CostMinus", "CostCF", "ASS:FRSGroup", "CABF", "CurrentIA", "CurrentAA:2", "YtdCA:2",
    "DispCA", "CACF", "WDV", "TotMonths", "ASS:CARate", "ASS:Quantity", "String52", "ASS:AssetNo:2",
    "String64", "CostBF:2", "CostAdd:2", "CostMinus:2", "CostCF:3", "CABF:2", "CurrentIA:2",
    "CurrentAA:3", "YtdCA:3", "DispCA:2", "CACF:2", "WDV:2", "String64:2", "CostBF:3", "CostAdd:3",
    "CostMinus:3", "CostCF:4", "CABF:3", "CurrentIA:3", "CurrentAA:4", "CACF:3", "WDV:3", "YtdCA:4",
    "DispCA:3", "ASS:AssetNo:3", "String53", "String64:3", "CostBF:4", "CostAdd:4", "CostMinus:4",
    "CostCF:5", "CABF:4", "CurrentIA:4", "CurrentAA:5", "CACF:4", "WDV:4", "YtdCA:5", "DispCA:4",
    "ASS:AssetNo:4", "String66", "ReportPageNumber"};
// Four cases share this list: as it stands, with the group's two controls, in original currency,
// and with both changes. All four compare in order, so moving one name here moves it for each of
// them. The asset row names its disposal cost CostMinus, while the totals name theirs DispCurr:2
// to DispCurr:4. String39:5 has to stay in the list, because withGroupAfterCostCF() looks for it.
const Names kKestrinTwoRowTax = {
    "String4", "String9", "VarTodayDate", "String40:3", "String40:4", "String39:7", "String43",
    "String28", "String38", "String44", "String45", "String43:2", "String40:2", "String39:6",
    "String39:5", "GloForexRate", "String5:3", "GloForexCode", "String5:2", "String39:3", "String39:2",
    "String41", "VarCoName:2", "String96", "VarClosingDate", "String39", "String40", "String39:4",
    "String27", "String5", "MainStartCat", "String7", "MainEndCat", "ASS:TaxCat", "TAX:Desc",
    "ASS:Category:2", "CAT:Description", "ASS:AssetNo", "ASS:Description", "TotMonths", "VarPurDate",
    "ASS:InitRate", "ASS:FRSGroup", "CostBF", "CostAdd", "CostMinus", "CostCF", "WDV", "CACF",
    "DispCA", "YtdCA:2", "CurrentIA", "CurrentAA:2", "CABF", "ASS:CARate", "ASS:Quantity", "String52",
    "ASS:AssetNo:2", "String64", "CostBF:2", "CostAdd:2", "DispCurr:2", "CostCF:3", "CABF:2",
    "CurrentIA:2", "CurrentAA:3", "YtdCA:3", "DispCA:2", "CACF:2", "WDV:2", "String64:2", "CostBF:3",
    "CostAdd:3", "DispCurr:3", "CostCF:4", "CABF:3", "CurrentIA:3", "CurrentAA:4", "CACF:3", "WDV:3",
    "YtdCA:4", "DispCA:3", "ASS:AssetNo:3", "String53", "String64:3", "CostBF:4", "CostAdd:4",
    "DispCurr:4", "CostCF:5", "CABF:4", "CurrentIA:4", "CurrentAA:5", "CACF:4", "WDV:4", "YtdCA:5",
    "DispCA:4", "ASS:AssetNo:4", "String66", "ReportPageNumber"};
// A number after the colon is part of a control's name and says nothing about its place: the
// totals numbered 5 stand between those numbered 3 and 4. Nor do the numbers of one total have to
// agree. CostBF:2 goes with CostCF:3, because CostCF:2 is already a control of its own, listed
// after ASS:Quantity and before String52.
const Names kJorvaleTwoRowTax = {
    "String4", "String9", "VarTodayDate", "String39:7", "String43", "String28", "String38", "String44",
    "String45", "String101", "String100", "String43:2", "String40:2", "String39:6", "String39:5",
    "GloForexRate", "String5:3", "GloForexCode", "String5:2", "String39:8", "String28:3", "String28:2",
    "String39:3", "String39:2", "String41", "VarCoName:2", "String96", "VarClosingDate", "String39",
    "String40", "String39:4", "String27", "String5", "MainStartBra", "String7", "MainEndBra",
    "ASS:Branch", "BRA:Desc", "ASS:TaxCat", "TAX:Desc", "ASS:Category:2", "CAT:Description",
    "ASS:AssetNo", "ASS:Description", "ASS:TaxCat:2", "ASS:CAMtd", "VarPurDate", "ASS:InitRate",
    "String36", "CostBF", "CostAdd", "CostMinus", "CostCF", "VarExpiryDate", "WDV", "TotMonths",
    "CACF", "DispCA", "YtdCA:2", "CurrentIA", "CurrentAA:2", "CABF", "String86", "ASS:CARate",
    "ASS:Quantity", "CostCF:2", "String52", "ASS:AssetNo:2", "String64", "CostBF:2", "CostAdd:2",
    "DispCurr:2", "CostCF:3", "CABF:2", "CurrentIA:2", "CurrentAA:3", "YtdCA:3", "DispCA:2", "CACF:2",
    "WDV:2", "String64:2", "CostBF:3", "CostAdd:3", "DispCurr:3", "CostCF:4", "CABF:3", "CurrentIA:3",
    "CurrentAA:4", "CACF:3", "WDV:3", "YtdCA:4", "DispCA:3", "ASS:AssetNo:3", "String53", "CostBF:5",
    "ASS:AssetNo:5", "String64:4", "CostAdd:5", "DispCurr:5", "CostCF:6", "String53:2", "WDV:5",
    "YtdCA:6", "CurrentAA:6", "CACF:5", "DispCA:5", "CABF:5", "CurrentIA:5", "String64:3", "CostBF:4",
    "CostAdd:4", "DispCurr:4", "CostCF:5", "CABF:4", "CurrentIA:4", "CurrentAA:5", "CACF:4", "WDV:4",
    "YtdCA:5", "DispCA:4", "ASS:AssetNo:4", "String66", "ReportPageNumber"};
// Only the page over all groups uses this list, and in order; the one-group page has
// kJorvaleOneRowTaxGrp instead, which lacks CostCF:2. The asset row holds CostMinus:2 and the
// first totals hold plain CostMinus, the reverse of kestrin's one-row lists, so the two must not
// be swapped to look regular. Among the totals numbered 5, CostBF:5 comes near the end and not
// first.
const Names kJorvaleOneRowTax = {
    "String4", "String9", "VarTodayDate", "String39:7", "String43", "String28", "String38", "String44",
    "String45", "GloForexRate", "String5:3", "GloForexCode", "String5:2", "String40:3", "String28:2",
    "String43:2", "String40:2", "String39:6", "String39:5", "String39:3", "String39:2", "String41",
    "VarCoName:2", "String87", "VarClosingDate", "String39", "String40", "String39:4", "String27",
    "String5", "MainStartBra", "String7", "MainEndBra", "ASS:Branch", "BRA:Desc", "ASS:TaxCat",
    "TAX:Desc", "ASS:Category:2", "CAT:Description", "ASS:AssetNo", "ASS:Description", "VarPurDate",
    "ASS:InitRate", "CostBF", "CostAdd", "CostMinus:2", "CostCF", "WDV", "TotMonths", "CACF", "DispCA",
    "YtdCA:2", "CurrentIA", "CurrentAA:2", "CABF", "ASS:CARate", "ASS:Quantity", "CostCF:2",
    "String52", "CostBF:2", "CostAdd:2", "CostMinus", "CostCF:3", "CABF:2", "CurrentIA:2",
    "CurrentAA:3", "YtdCA:3", "DispCA:2", "CACF:2", "WDV:2", "CostBF:3", "CostAdd:3", "CostMinus:3",
    "CostCF:4", "CABF:3", "CurrentIA:3", "CurrentAA:4", "CACF:3", "WDV:3", "YtdCA:4", "DispCA:3",
    "String53", "CostAdd:5", "CostMinus:5", "CostCF:6", "CABF:5", "CurrentIA:5", "CurrentAA:6",
    "YtdCA:6", "DispCA:5", "CACF:5", "CostBF:5", "WDV:5", "String53:2", "CostBF:4", "CostAdd:4",
    "CostMinus:4", "CostCF:5", "CABF:4", "CurrentIA:4", "CurrentAA:5", "CACF:4", "WDV:4", "YtdCA:5",
    "DispCA:4", "String66", "ReportPageNumber"};
// The group's letter and caption, AssetGrp and String5:4, already stand in their place after
// String45, so the case takes this list as it is and no helper adds them. The asset row gives its
// allowance figures from WDV back to CABF, while each set of totals runs from CABF forward to WDV;
// the case compares in order, so both directions matter.
const Names kKestrinOneRowOCGrp = {
    "String4", "String87", "VarClosingDate", "String5:2", "GLO:OrigCurrency", "String9",
    "VarTodayDate", "String39:7", "String43", "String28", "String38", "String44", "String45",
    "AssetGrp", "String5:4", "String38:2", "String43:2", "String40:2", "String39:6", "String39:5",
    "String39:3", "String39:2", "String41", "VarCoName:2", "String39", "String40", "String39:4",
    "String27", "String5", "MainStartType", "String7", "MainEndType", "ASS:Type:2", "TYP:Description",
    "ASS:Category:2", "CAT:Description", "VarPurDate", "ASS:AssetNo", "ASS:Description",
    "ASS:InitRate", "CostBF", "CostAdd", "CostMinus", "CostCF", "WDV", "CACF", "DispCA", "YtdCA:2",
    "CurrentIA", "CurrentAA:2", "CABF", "ASS:CARate", "ASS:Quantity", "ASS:FRSGroup", "String52",
    "CostBF:2", "CostAdd:2", "CostMinus:2", "CostCF:3", "CABF:2", "CurrentIA:2", "CurrentAA:3",
    "YtdCA:3", "DispCA:2", "CACF:2", "WDV:2", "CostBF:3", "CostAdd:3", "CostMinus:3", "CostCF:4",
    "CABF:3", "CurrentIA:3", "CurrentAA:4", "CACF:3", "WDV:3", "YtdCA:4", "DispCA:3", "String53",
    "CostBF:4", "CostAdd:4", "CostMinus:4", "CostCF:5", "CABF:4", "CurrentIA:4", "CurrentAA:5",
    "CACF:4", "WDV:4", "YtdCA:5", "DispCA:4", "String66", "ReportPageNumber"};

// kestrin's one-row page by tax category, band by band.
const Names kKestrinOneRowTax = {
    "VarCoName:2", "String4", "String5", "MainStartCat", "String7", "MainEndCat", "String87", "VarClosingDate",
    "String5:2", "GloForexCode", "String5:3", "GloForexRate", "String9", "VarTodayDate", "String27", "String28",
    "String39", "String38", "String38:2", "String40", "String40:2", "String39:2", "String39:3", "String43",
    "String39:5", "String39:7", "String39:6", "String39:4", "String41", "String43:2", "String44", "String45",
    "ASS:TaxCat", "TAX:Desc", "CAT:Description", "ASS:Category:2",
    "ASS:AssetNo", "ASS:Description", "VarPurDate", "ASS:Quantity", "ASS:FRSGroup", "ASS:InitRate", "ASS:CARate",
    "CostBF", "CostAdd", "CostMinus", "CostCF", "CABF", "CurrentIA", "CurrentAA:2", "YtdCA:2", "DispCA", "CACF", "WDV",
    "String52", "CostBF:2", "CostAdd:2", "CostMinus:2", "CostCF:3", "CABF:2", "CurrentIA:2", "CurrentAA:3", "YtdCA:3",
    "DispCA:2", "CACF:2", "WDV:2",
    "String52:2", "CostBF:3", "CostAdd:3", "CostMinus:3", "CostCF:2", "CABF:3", "CurrentIA:3", "CurrentAA:4",
    "YtdCA:4", "DispCA:3", "CACF:3", "WDV:3",
    "String66", "CostBF:4", "CostAdd:4", "CostMinus:4", "CostCF:5", "CABF:4", "CurrentIA:4", "CurrentAA:5", "YtdCA:5",
    "DispCA:4", "CACF:4", "WDV:4", "ReportPageNumber"};
// kestrin's one-row page by type, band by band.
const Names kKestrinOneRowType = {
    "VarCoName:2", "String4", "String5", "MainStartType", "String7", "MainEndType", "String87", "VarClosingDate",
    "String5:2", "GloForexCode", "String5:3", "GloForexRate", "String9", "VarTodayDate", "String27", "String28",
    "String39", "String38", "String38:2", "String40", "String40:2", "String39:2", "String39:3", "String43",
    "String39:5", "String39:7", "String39:6", "String39:4", "String41", "String43:2", "String44", "String45",
    "ASS:Type:2", "TYP:Description", "CAT:Description", "ASS:Category:2",
    "ASS:AssetNo", "ASS:Description", "VarPurDate", "ASS:Quantity", "ASS:FRSGroup", "ASS:InitRate", "ASS:CARate",
    "CostBF", "CostAdd", "CostMinus", "CostCF", "CABF", "CurrentIA", "CurrentAA:2", "YtdCA:2", "DispCA", "CACF", "WDV",
    "String52", "CostBF:2", "CostAdd:2", "CostMinus:2", "CostCF:3", "CABF:2", "CurrentIA:2", "CurrentAA:3", "YtdCA:3",
    "DispCA:2", "CACF:2", "WDV:2",
    "String53", "CostBF:3", "CostAdd:3", "CostMinus:3", "CostCF:4", "CABF:3", "CurrentIA:3", "CurrentAA:4", "YtdCA:4",
    "DispCA:3", "CACF:3", "WDV:3",
    "String66", "CostBF:4", "CostAdd:4", "CostMinus:4", "CostCF:5", "CABF:4", "CurrentIA:4", "CurrentAA:5", "YtdCA:5",
    "DispCA:4", "CACF:4", "WDV:4", "ReportPageNumber"};
// jorvale's two-row page by tax category in original currency, band by band;
// its heading "Grp" (String39:8) stands over no column.
const Names kJorvaleTwoRowTaxOC = {
    "VarCoName:2", "String4", "String5", "MainStartBra", "String7", "MainEndBra", "String87", "VarClosingDate",
    "String5:2", "GLO:OrigCurrency", "String9", "VarTodayDate",
    "String27", "String28", "String39", "String38", "String39:8", "String40", "String100", "String40:2", "String101",
    "String28:2", "String28:3", "String39:2", "String39:7", "String39:3", "String39:6", "String39:4", "String41",
    "String43", "String43:2", "String39:5", "String44", "String45",
    "ASS:Branch", "BRA:Desc", "ASS:TaxCat", "TAX:Desc", "CAT:Description", "ASS:Category:2",
    "ASS:AssetNo", "VarPurDate", "ASS:Quantity", "ASS:InitRate", "String36", "ASS:CARate", "String86", "VarExpiryDate",
    "CostBF", "CostAdd", "CostMinus", "CostCF", "ASS:Description", "ASS:TaxCat:2", "ASS:CAMtd", "TotMonths", "CABF",
    "CurrentIA", "CurrentAA:2", "YtdCA:2", "DispCA", "CACF", "WDV",
    "String52", "ASS:AssetNo:2", "String64", "CostBF:2", "CostAdd:2", "DispCurr:2", "CostCF:3", "CABF:2",
    "CurrentIA:2", "CurrentAA:3", "YtdCA:3", "DispCA:2", "CACF:2", "WDV:2",
    "String53", "ASS:AssetNo:3", "String64:2", "CostBF:3", "CostAdd:3", "DispCurr:3", "CostCF:4", "CABF:3",
    "CurrentIA:3", "CurrentAA:4", "YtdCA:4", "DispCA:3", "CACF:3", "WDV:3",
    "String53:2", "ASS:AssetNo:5", "String64:4", "CostBF:5", "CostAdd:5", "DispCurr:5", "CostCF:6", "CABF:5",
    "CurrentIA:5", "CurrentAA:6", "YtdCA:6", "DispCA:5", "CACF:5", "WDV:5",
    "String66", "ASS:AssetNo:4", "String64:3", "CostBF:4", "CostAdd:4", "DispCurr:4", "CostCF:5", "CABF:4",
    "CurrentIA:4", "CurrentAA:5", "YtdCA:5", "DispCA:4", "CACF:4", "WDV:4", "ReportPageNumber"};
// jorvale's one-row page by tax category for one group, band by band;
// its heading "Grp" (String40:3) stands over no column.
const Names kJorvaleOneRowTaxGrp = {
    "VarCoName:2", "String4", "String5", "MainStartBra", "String7", "MainEndBra", "String5:4", "AssetGrp", "String87",
    "VarClosingDate", "String5:2", "GloForexCode", "String5:3", "GloForexRate", "String9", "VarTodayDate",
    "String27", "String28", "String39", "String38", "String40", "String40:2", "String40:3", "String28:2", "String39:2",
    "String39:3", "String43", "String39:5", "String39:7", "String39:6", "String39:4", "String41", "String43:2",
    "String44", "String45",
    "ASS:Branch", "BRA:Desc", "ASS:TaxCat", "TAX:Desc", "CAT:Description", "ASS:Category:2",
    "ASS:AssetNo", "ASS:Description", "VarPurDate", "ASS:Quantity", "ASS:InitRate", "ASS:CARate", "TotMonths",
    "CostBF", "CostAdd", "CostMinus:2", "CostCF", "CABF", "CurrentIA", "CurrentAA:2", "YtdCA:2", "DispCA", "CACF",
    "WDV",
    "String52", "CostBF:2", "CostAdd:2", "CostMinus", "CostCF:3", "CABF:2", "CurrentIA:2", "CurrentAA:3", "YtdCA:3",
    "DispCA:2", "CACF:2", "WDV:2",
    "String53", "CostBF:3", "CostAdd:3", "CostMinus:3", "CostCF:4", "CABF:3", "CurrentIA:3", "CurrentAA:4", "YtdCA:4",
    "DispCA:3", "CACF:3", "WDV:3",
    "String53:2", "CostBF:5", "CostAdd:5", "CostMinus:5", "CostCF:6", "CABF:5", "CurrentIA:5", "CurrentAA:6",
    "YtdCA:6", "DispCA:5", "CACF:5", "WDV:5",
    "String66", "CostBF:4", "CostAdd:4", "CostMinus:4", "CostCF:5", "CABF:4", "CurrentIA:4", "CurrentAA:5", "YtdCA:5",
    "DispCA:4", "CACF:4", "WDV:4", "ReportPageNumber"};
// jorvale's two-row page by type, band by band.
const Names kJorvaleTwoRowType = {
    "VarCoName:2", "String4", "String5", "MainStartBra", "String7", "MainEndBra", "String96", "VarClosingDate",
    "String5:2", "GloForexCode", "String5:3", "GloForexRate", "String9", "VarTodayDate",
    "String27", "String28", "String39", "String38", "String28:2", "String40", "String100", "String40:2", "String101",
    "String40:3", "String40:4", "String39:2", "String39:7", "String39:3", "String39:6", "String39:4", "String41",
    "String43", "String43:2", "String39:5", "String44", "String45",
    "ASS:Branch", "BRA:Desc", "ASS:Type:2", "TYP:Description", "CAT:Description", "ASS:Category:2",
    "ASS:AssetNo", "ASS:Description", "VarPurDate", "ASS:Quantity", "ASS:InitRate", "String36", "ASS:TaxCat",
    "ASS:CARate", "String86", "ASS:CAMtd", "VarExpiryDate", "TotMonths", "CostBF", "CABF", "CostAdd", "CurrentIA",
    "CurrentAA:2", "YtdCA:2", "CostMinus", "DispCA", "CostCF", "CACF", "WDV",
    "String52", "ASS:AssetNo:2", "String64:4", "CostBF:2", "CostAdd:2", "DispCurr:2", "CostCF:3", "CABF:2",
    "CurrentIA:2", "CurrentAA:3", "YtdCA:3", "DispCA:2", "CACF:2", "WDV:2",
    "String53", "ASS:AssetNo:3", "String64:2", "CostBF:3", "CostAdd:3", "DispCurr:3", "CostCF:4", "CABF:3",
    "CurrentIA:3", "CurrentAA:4", "YtdCA:4", "DispCA:3", "CACF:3", "WDV:3",
    "String53:2", "ASS:AssetNo:5", "String64:5", "CostBF:5", "CostAdd:5", "DispCurr:5", "CostCF:6", "CABF:5",
    "CurrentIA:5", "CurrentAA:6", "YtdCA:6", "DispCA:5", "CACF:5", "WDV:5",
    "String66", "ASS:AssetNo:4", "String64:3", "CostBF:4", "CostAdd:4", "DispCurr:4", "CostCF:5", "CABF:4",
    "CurrentIA:4", "CurrentAA:5", "YtdCA:5", "DispCA:4", "CACF:4", "WDV:4", "ReportPageNumber"};
// jorvale's one-row page by type, band by band.
const Names kJorvaleOneRowType = {
    "VarCoName:2", "String4", "String5", "MainStartBra", "String7", "MainEndBra", "String87", "VarClosingDate",
    "String5:2", "GloForexCode", "String5:3", "GloForexRate", "String9", "VarTodayDate",
    "String27", "String28", "String39", "String38", "String40", "String40:2", "String27:2", "String27:3",
    "String39:2", "String39:3", "String43", "String39:5", "String39:7", "String39:6", "String39:4", "String41",
    "String43:2", "String44", "String45",
    "ASS:Branch", "BRA:Desc", "ASS:Type:2", "TYP:Description", "CAT:Description", "ASS:Category:2",
    "ASS:AssetNo", "ASS:Description", "VarPurDate", "ASS:Quantity", "ASS:InitRate", "ASS:CARate", "TotMonths",
    "CostBF", "CostAdd", "CostMinus", "CostCF", "CABF", "CurrentIA", "CurrentAA:2", "YtdCA:2", "DispCA", "CACF", "WDV",
    "String52", "CostBF:2", "CostAdd:2", "CostMinus:2", "CostCF:3", "CABF:2", "CurrentIA:2", "CurrentAA:3", "YtdCA:3",
    "DispCA:2", "CACF:2", "WDV:2",
    "String53", "CostBF:3", "CostAdd:3", "CostMinus:3", "CostCF:4", "CABF:3", "CurrentIA:3", "CurrentAA:4", "YtdCA:4",
    "DispCA:3", "CACF:3", "WDV:3",
    "String53:2", "CostBF:5", "CostAdd:5", "CostMinus:5", "CostCF:6", "CABF:5", "CurrentIA:5", "CurrentAA:6",
    "YtdCA:6", "DispCA:5", "CACF:5", "WDV:5",
    "String66", "CostBF:4", "CostAdd:4", "CostMinus:4", "CostCF:5", "CABF:4", "CurrentIA:4", "CurrentAA:5", "YtdCA:5",
    "DispCA:4", "CACF:4", "WDV:4", "ReportPageNumber"};

// Takes the first list by value, so the shared constants stay unchanged and a result can be passed
// on to another helper. The added names go to the end, not to their place on the page, and
// duplicates are kept. The cases built with it therefore compare names only.
Names with(Names names, const Names& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}
// The original-currency twin of a chosen-currency list: the original
// currency's code in the place of the chosen currency's code, without " @ "
// and the rate.
Names inOriginalCurrency(Names names) {
    // Only whole names match, so String5:2, the caption before the code, stays. From
    // kKestrinTwoRowTax the run GloForexRate, String5:3, GloForexCode, String5:2 becomes
    // GLO:OrigCurrency, String5:2, and the list shrinks from 99 names to 97. The other names keep
    // their order, which the cases that compare in order rely on.
    std::erase_if(names, [](const std::string& n) { return n == "String5:3" || n == "GloForexRate"; });
    // Both values are spelled out as std::string because std::replace takes them as one type, and
    // two literals of different lengths do not give one. Replacing in place, instead of erasing
    // and appending, keeps the code's position in the list.
    std::replace(names.begin(), names.end(), std::string("GloForexCode"), std::string("GLO:OrigCurrency"));
    return names;
}

// A list with `more` placed after the control `after`.
Names insertedAfter(Names names, const std::string& after, const Names& more) {
    // `after` must be in the list: find() gives its first match, and + 1 is the slot behind it.
    // With kKestrinTwoRowOC, "String27:2" and {"AssetGrp"}, the list then begins String27:2,
    // AssetGrp, String4. The callers pass String39:5 and String27:2, which the lists they pass do
    // contain. The names in `more` keep their own order.
    names.insert(std::find(names.begin(), names.end(), after) + 1, more.begin(), more.end());
    return names;
}
// The one-group twin of a list whose description places the group's letter
// and caption after "Cost c/f" (String39:5).
Names withGroupAfterCostCF(const Names& names) { return insertedAfter(names, "String39:5", {"AssetGrp", "String5:4"}); }

// A one-group list without the group's caption and letter.
Names withoutGroup(Names names) {
    // Serves jorvale's one-row page by tax category in original currency, whose names come from
    // the one-group list and not from kJorvaleOneRowTax. That page is therefore expected without
    // CostCF:2 as well, since the one-group list does not have it.
    std::erase_if(names, [](const std::string& n) { return n == "AssetGrp" || n == "String5:4"; });
    return names;
}

// A list with one control's name changed.
Names renamed(Names names, const std::string& from, const std::string& to) {
    // Changes each element equal to `from` and keeps its position. A name that is not in the list
    // changes nothing and raises no error, so a misspelt `from` shows up only later, as a mismatch
    // in the case that uses the result.
    std::replace(names.begin(), names.end(), from, to);
    return names;
}

// kestrin's two-row page by type in the chosen currency: the names of its
// original-currency twin with the chosen currency's items, and the totals
// of the disposal cost named "DispCurr".
Names inChosenCurrency(Names names) {
    // The code is dropped here and its replacement appended at the end, unlike in
    // inOriginalCurrency(), which swaps it in place. The result is thus right as a set of names
    // but not as an order, and both cases that use it ask for Order::NamesOnly.
    std::erase(names, "GLO:OrigCurrency");
    // The colon in the prefix spares the plain CostMinus of the asset row, which keeps its name.
    // "CostMinus" has 9 characters, so substr(9) keeps the colon and the number: CostMinus:2 gives
    // ":2" and becomes DispCurr:2.
    for (std::string& n : names)
        if (n.starts_with("CostMinus:")) n = "DispCurr" + n.substr(9);
    return with(names, {"GloForexCode", "String5:3", "GloForexRate"});
}

// Whether a member's description gives the order its elements are written
// in, or names them only.
enum class Order { Given, NamesOnly };

// Each case runs one schedule through a scripted preview that saves it as XML, then compares the
// elements in that file with the case's list, their order where it is given, and the texts of a
// few captions. The passes share the fixture's globals, so each one sets the range and the group
// again before its run. A last run after the loop reads the pages straight from the previewer.
TEST_F(AllowanceScheduleTest, TheListedSchedulesNameTheirElementsAsTheirDescriptionsDo) {
    // The caption and letter that the one-group pages add. They are appended with with(), so a
    // case using them has to be NamesOnly; the cases in order place the two through
    // insertedAfter() or withGroupAfterCostCF().
    const Names group = {"AssetGrp", "String5:4"};
    // The defaults let a row stop after its names, which then means no caption texts and names
    // compared in order. A row that wants NamesOnly without captions has to write an empty {} for
    // them first, as the members are filled in sequence.
    struct Case {
        Program program;
        // Identifies a schedule only together with the program, since both programs have
        // procedures such as TwoRowFAScheCARpt and OneRowFAScheCATaxRpt.
        const char* procedure;
        Names names;
        // Pairs of a control's name and the text expected in its element. The wording differs
        // between members down to the blank before the colon: kestrin's TwoRowFAScheCATaxOCRpt has
        // "Report As At:" and its one-group page "Report As At :". A row copied from a neighbour
        // needs its captions checked one by one.
        std::vector<std::pair<const char*, const char*>> captions = {};
        Order order = Order::Given;
    } cases[] = {
        {Program::Jorvale, "TwoRowFAScheCARpt", kJorvaleTwoRowType, {{"String96", "Report As At:"}}, Order::NamesOnly},
        {Program::Jorvale, "TwoRowFAScheCARptGrp", with(kJorvaleTwoRowType, group), {}, Order::NamesOnly},
        {Program::Kestrin, "TwoRowFAScheCARpt", inChosenCurrency(kKestrinTwoRowOC), {{"String96", "Report As At:"}},
         Order::NamesOnly},
        {Program::Kestrin, "TwoRowFAScheCARptGrp", with(inChosenCurrency(kKestrinTwoRowOC), group), {}, Order::NamesOnly},
        {Program::Jorvale, "OneRowFAScheCARpt", kJorvaleOneRowType, {{"String87", "Report As At:"}}, Order::NamesOnly},
        {Program::Jorvale, "OneRowFAScheCARptGrp", with(kJorvaleOneRowType, group), {}, Order::NamesOnly},
        {Program::Jorvale, "TwoRowFAScheCAOCRpt",
         inOriginalCurrency(renamed(kJorvaleTwoRowType, "String96", "String87")),
         {{"String87", "Report As At :"}, {"String5:2", "Original Currency :"}},
         Order::NamesOnly},
        {Program::Jorvale, "TwoRowFAScheCAOCRptGrp",
         with(inOriginalCurrency(renamed(kJorvaleTwoRowType, "String96", "String87")), group),
         {{"String87", "Report As At :"}, {"String5:2", "Original Currency :"}, {"String5:4", "Asset Group :"}},
         Order::NamesOnly},
        {Program::Jorvale, "OneRowFAScheCAOCRpt", inOriginalCurrency(kJorvaleOneRowType),
         {{"String87", "Report As At :"}, {"String5:2", "Original Currency :"}}, Order::NamesOnly},
        {Program::Jorvale, "OneRowFAScheCAOCRptGrp", with(inOriginalCurrency(kJorvaleOneRowType), group),
         {{"String87", "Report As At :"}, {"String5:2", "Original Currency :"}, {"String5:4", "Asset Group :"}},
         Order::NamesOnly},
        // The tag tables of jorvale's pages by tax category, band by band in
        // print order; the one-group page adds its two after "Cost c/f".
        {Program::Jorvale, "TwoRowFAScheCATaxRpt", kJorvaleTwoRowTax},
        {Program::Jorvale, "TwoRowFAScheCATaxRptGrp", withGroupAfterCostCF(kJorvaleTwoRowTax)},
        {Program::Jorvale, "OneRowFAScheCATaxRpt", kJorvaleOneRowTax},
        {Program::Jorvale, "OneRowFAScheCATaxRptGrp", kJorvaleOneRowTaxGrp,
         {{"String87", "Report As At:"}, {"String5:2", "Currency :"}, {"String5:4", "Asset Group :"}}, Order::NamesOnly},
        {Program::Jorvale, "OneRowFAScheCATaxOCRptGrp", inOriginalCurrency(kJorvaleOneRowTaxGrp),
         {{"String5:2", "Original Currency :"}, {"String5:4", "Asset Group :"}}, Order::NamesOnly},
        {Program::Jorvale, "OneRowFAScheCATaxOCRpt", withoutGroup(inOriginalCurrency(kJorvaleOneRowTaxGrp)),
         {{"String5:2", "Original Currency :"}}, Order::NamesOnly},
        {Program::Jorvale, "TwoRowFAScheCATaxOCRpt", kJorvaleTwoRowTaxOC,
         {{"String87", "Report As At :"}, {"String5:2", "Original Currency :"}}, Order::NamesOnly},
        {Program::Jorvale, "TwoRowFAScheCATaxOCRptGrp", with(kJorvaleTwoRowTaxOC, group),
         {{"String87", "Report As At :"}, {"String5:2", "Original Currency :"}, {"String5:4", "Asset Group :"}},
         Order::NamesOnly},
        // kestrin's original-currency pages by type in the order of their
        // layouts; the one-group two-row page puts its group's letter after
        // "Grp" (String27:2) and its caption after "Cost c/f".
        {Program::Kestrin, "TwoRowFAScheCAOCRpt", kKestrinTwoRowOC},
        {Program::Kestrin, "TwoRowFAScheCAOCRptGrp",
         insertedAfter(insertedAfter(kKestrinTwoRowOC, "String27:2", {"AssetGrp"}), "String39:5", {"String5:4"})},
        {Program::Kestrin, "OneRowFAScheCAOCRptGrp", kKestrinOneRowOCGrp},
        {Program::Kestrin, "OneRowFAScheCARpt", kKestrinOneRowType,
         {{"String4", "One-Row Detailed Fixed Asset Schedule (Capital Allowance)"}, {"String87", "Report As At:"},
          {"String5:2", "Currency :"}},
         Order::NamesOnly},
        {Program::Kestrin, "OneRowFAScheCARptGrp", with(kKestrinOneRowType, group),
         {{"String87", "Report As At:"}, {"String5:4", "Asset Group :"}}, Order::NamesOnly},
        {Program::Kestrin, "OneRowFAScheCAOCRpt", inOriginalCurrency(kKestrinOneRowType),
         {{"String87", "Report As At:"}, {"String5:2", "Original Currency :"}}, Order::NamesOnly},
        // The 99 controls kestrin's two-row page by tax category registers,
        // in their order (the one-group page adds two after "Cost c/f"); in
        // original currency each keeps its place, the currency's code named
        // for the original currency.
        {Program::Kestrin, "TwoRowFAScheCATaxRpt", kKestrinTwoRowTax},
        {Program::Kestrin, "TwoRowFAScheCATaxRptGrp", withGroupAfterCostCF(kKestrinTwoRowTax)},
        {Program::Kestrin, "TwoRowFAScheCATaxOCRpt", inOriginalCurrency(kKestrinTwoRowTax),
         {{"String96", "Report As At:"}}},
        {Program::Kestrin, "TwoRowFAScheCATaxOCRptGrp", withGroupAfterCostCF(inOriginalCurrency(kKestrinTwoRowTax)),
         {{"String96", "Report As At :"}}},
        {Program::Kestrin, "OneRowFAScheCATaxRpt", kKestrinOneRowTax, {{"String87", "Report As At :"}}, Order::NamesOnly},
        {Program::Kestrin, "OneRowFAScheCATaxRptGrp", with(kKestrinOneRowTax, group),
         {{"String87", "Report As At :"}, {"String5:2", "Currency :"}, {"String5:4", "Asset Group :"}}, Order::NamesOnly},
        {Program::Kestrin, "OneRowFAScheCATaxOCRpt", inOriginalCurrency(kKestrinOneRowTax),
         {{"String87", "Report As At :"}, {"String5:2", "Original Currency :"}}, Order::NamesOnly},
        {Program::Kestrin, "OneRowFAScheCATaxOCRptGrp", with(inOriginalCurrency(kKestrinOneRowTax), group),
         {{"String87", "Report As At :"}}, Order::NamesOnly},
    };
    for (const Case& c : cases) {
        // The program goes into both the trace and the file name. Without it, the two programs'
        // cases for the same procedure would write to one path and look alike in a failure
        // message.
        const std::string program = c.program == Program::Jorvale ? "jorvale" : "kestrin";
        SCOPED_TRACE(program + " " + c.procedure);
        const ScheduleMember* m = findSchedule(c.program, c.procedure);
        // A fatal check, because the pointer is dereferenced below. It ends the whole test and not
        // just this pass, so a procedure that cannot be found also keeps the later cases from
        // running.
        ASSERT_NE(m, nullptr);
        // In order, the page number's tag stands last only in a report of
        // one page: jorvale's pages by tax category hold the first branch.
        wholeRegister();
        // Set after wholeRegister(), so that the narrower range is the one in force for the run.
        // It applies to each case in order, kestrin's included. A NamesOnly case keeps the whole
        // register, because there the place of ReportPageNumber does not matter.
        if (c.order == Order::Given) globals().MainEndBra = "BR1";
        // Whether one group is chosen comes from the schedule's own oneGroup flag and not from
        // "Grp" in its name. Setting it on each pass also replaces the value that the case before
        // left.
        globals().AssetGrp = m->oneGroup ? "N" : "A";
        const std::filesystem::path xml = dir.path() / (program + "-" + c.procedure + ".xml");
        using A = report::ScriptedPreviewer::Action;
        // The script holds a single action, saving as XML, and the path is the one answer given to
        // it. This has to be in place before runSchedule(), which works through that preview and
        // leaves the file that is read below.
        useServices({A{A::SaveAs, report::Generator::Xml}}, {xml});
        shown.clear();
        // Fatal, since the comparison below reads the file this run saves, and a run that did not
        // complete would only add misleading mismatches.
        ASSERT_EQ(runSchedule(*m), report::Response::Completed);
        common::test::ElementList list;
        // Each name becomes an expected element with only its label set. The captions are filled
        // in afterwards, so a text belongs to a label and not to a position in the list.
        for (const std::string& n : c.names) list.push_back({n});
        // The text goes to each element with that label. A caption whose name is not in the case's
        // list sets nothing and is never checked, so the control has to be in `names` too.
        for (const auto& [name, text] : c.captions)
            for (common::test::ExpectedElement& e : list)
                if (e.label == name) e.text = text;
        // The mismatches are compared with an empty list, so a failure prints the names that
        // differ and not just a false. The last argument turns the check of the order on for
        // Order::Given. Being an EXPECT, it lets the remaining cases run.
        EXPECT_EQ(common::test::elementListMismatches(xml, list, c.order == Order::Given), Names{});
        // jorvale's three schedules by tax category in the chosen currency
        // write each text without its trailing blanks, the others as printed.
        const std::string_view p = c.procedure;
        // Comparing through string_view compares the characters, where two const char pointers
        // would compare addresses. The one-group, one-row page by tax category,
        // OneRowFAScheCATaxRptGrp, is not among the three, so its text is expected with the blank.
        const bool trimmed = c.program == Program::Jorvale && (p == "TwoRowFAScheCATaxRpt" ||
                                                               p == "TwoRowFAScheCATaxRptGrp" ||
                                                               p == "OneRowFAScheCATaxRpt");
        // The heading can occur on several pages; the parentheses make [1] pick the first String7
        // of the whole document. XPath's string() keeps trailing blanks, which is what lets "to"
        // and "to " be told apart here.
        EXPECT_EQ(common::test::xpathText(xml, "string((//String7)[1])"), trimmed ? "to" : "to ");
    }
    // jorvale's one-row page by tax category over one group totals its
    // categories without the box of the cost carried forward.
    globals().AssetGrp = "N";
    // Called without a script or a path, so nothing is saved and the pages are taken from the
    // previewer. wholeRegister() is not called again: the range is the one the last case left, and
    // that case is NamesOnly, so it was not narrowed to BR1.
    useServices();
    // The result of findSchedule() is dereferenced directly; the loop has already asserted that
    // this same program and procedure are found.
    ASSERT_EQ(runSchedule(*findSchedule(Program::Jorvale, "OneRowFAScheCATaxRptGrp")), report::Response::Completed);
    // CostCF:2 is the box that kJorvaleOneRowTax lists between ASS:Quantity and String52. The
    // one-group list goes from CostCF straight to CostCF:3, and this checks that no text turns up
    // under the name in between.
    EXPECT_EQ(common::test::elementText(common::test::xmlElements(*previewer->pages), "CostCF:2"), "");
}

// jorvale's category footers by tax category write the cost carried
// forward without thousands separators.
TEST_F(AllowanceScheduleTest, JorvalesCategoryCostCarriedForwardHasNoThousandsSeparator) {
    for (const char* procedure : {"TwoRowFAScheCATaxRpt", "OneRowFAScheCATaxRpt"}) {
        SCOPED_TRACE(procedure);
        // Repeated for each procedure so that both run over the same full range; the four expected
        // costs below depend on which assets are included.
        wholeRegister();
        globals().AssetGrp = "A";
        // A rate of 1 leaves an amount the same whether it is multiplied or divided by it, so one
        // set of expected costs serves both procedures.
        globals().GloForexRate = Decimal::parse("1");
        useServices();
        ASSERT_EQ(runSchedule(*findSchedule(Program::Jorvale, procedure)), report::Response::Completed);
        std::vector<std::string> costs;
        // In the XML the colon of a control's name becomes an underscore, so CostCF:2 is looked up
        // as CostCF_2 when matching on the element's own name. The texts are gathered in the order
        // of the pages, one for each time the box is printed.
        for (const common::test::XmlElement& e : common::test::xmlElements(*previewer->pages))
            if (e.name == "CostCF_2") costs.push_back(e.text);
        // Tells the case where the box was not found at all from the one where its amounts are
        // wrong, and stops before the comparison.
        ASSERT_FALSE(costs.empty());
        // Only "1000.00" shows the rule, since a thousands separator would make it "1,000.00"; the
        // other three are below a thousand and read the same either way. The order is that of the
        // footers, so a change to the test register's categories or costs has to be carried over
        // here.
        EXPECT_EQ(costs, (std::vector<std::string>{"1000.00", "500.00", "0.00", "100.00"}));
    }
}

// jorvale's one-row schedules keep 50 characters of the description.
TEST_F(AllowanceScheduleTest, JorvalesOneRowSchedulesWriteFiftyCharactersOfTheDescription) {
    // The text has 60 characters, and the first 50 end exactly with the comma after "line". The
    // cut thus falls on a visible character and not on a blank, so trimming trailing blanks could
    // not change the expected result.
    const std::string description = "Plant and machinery of the second production line, east wing";
    {
        // Used here only to reach the Asset table; no record is added. The inner block ends its
        // life before the schedules run.
        common::test::Adder assets("Asset");
        db::Table& t = assets.table();
        // Physical order is enough, because the loop visits the records one after another and
        // tests each asset number itself, without relying on a key.
        ASSERT_TRUE(t.setPhysical());
        // The asset is matched by the start of its number, so characters after A001, such as
        // blanks filling the field, do not prevent the match. Each record that begins so gets the
        // long text, and the loop does not stop at the first.
        while (t.next())
            if (t.rec().text(t.rec().field("ASS:AssetNo")).starts_with("A001")) {
                // Only the description changes in the record at hand; put() then writes it back. A
                // failed write ends the test here and not later with a puzzling text on the page.
                t.rec().fromText(t.rec().field("ASS:Description"), description);
                ASSERT_TRUE(t.put());
            }
    }
    // The chosen-currency page and the original-currency page by type both run on the table as
    // changed above, so the long description is written once for the two.
    for (const char* procedure : {"OneRowFAScheCARpt", "OneRowFAScheCAOCRpt"}) {
        SCOPED_TRACE(procedure);
        globals().AssetGrp = "A";
        useServices();
        ASSERT_EQ(runSchedule(*findSchedule(Program::Jorvale, procedure)), report::Response::Completed);
        // Guards the dereference of the pages in the next check.
        ASSERT_TRUE(previewer->pages);
        // elementText() is given a control's name and not an asset, so the check rests on A001's
        // description being the one it returns. The expected text is "Plant and machinery of the
        // second production line,"; "east wing" has to be gone.
        EXPECT_EQ(common::test::elementText(common::test::xmlElements(*previewer->pages), "ASS:Description"),
                  description.substr(0, 50));
    }
}

}  // namespace
}  // namespace qm::ca::test
