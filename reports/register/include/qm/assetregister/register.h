#pragma once
// brisdane, the fixed asset register program: its selection state and the
// 36 register reports. Every register report prints one block per open,
// undisposed asset of its range, two blocks to an A4 page; the reports are
// one procedure over a table of members (nine orders, each in the chosen
// currency or in the assets' original currencies, for every asset group or
// for one), and every member keeps its procedure name
// ("DetAssetRegisterAssetNoRpt") as an entry point in the report catalog.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qm/common/sortorders.h"
#include "qm/decimal.h"
#include "qm/report/layout.h"
#include "qm/report/run.h"

namespace qm::assetregister {

inline constexpr std::string_view kProgram = "brisdane";

// The program-wide selection that `Main` writes and the reports read.
common::SelectionGlobals& globals();

// How a member shows the amounts of a block.
enum class Money {
    Chosen,    // divided by the chosen currency's rate, each rounded to 0.01
    Original,  // in the asset's own currency: divided by its exchange rate
    Stored,    // the home amounts as stored, with no currency in the heading
};

// Where the items of the heading bar stand (thousandths of an inch from the
// band's left edge); 0 for an item the member does not print.
struct HeadingBar {
    report::Thou fromX, fromW, toCaptionX, toX, toW;
    report::Thou currencyX, codeX, atX, rateX;  // "Currency :" or "Original Currency :", code, " @ ", rate
    report::Thou groupX, groupW, groupValueX;   // "AssetGrp :" and the group letter
};

struct RegisterMember {
    std::string procedure;  // "DetAssetRegisterTypeOCRptGrp"
    const common::SortOrder* order;
    Money money;
    bool original;  // in the assets' original currencies
    bool oneGroup;  // only the chosen asset group
    std::string pdfName;  // PDF subject and producer
    HeadingBar bar;
    // The page of the registers for one group: the chosen-currency members
    // for one group and the original-currency members by asset number,
    // branch, category and cost centre for every group; the other
    // original-currency members have a page of their own.
    bool groupPage = false;
};
const std::vector<RegisterMember>& registers();
const RegisterMember* findRegister(std::string_view procedure);

// The member a tab's "&Print Report" runs, by the original-currency box
// ("Y") and the asset group ("A" all groups).
std::string registerFor(common::SortTab tab, std::string_view oc, std::string_view assetGrp);

report::Layout registerLayout(const RegisterMember& m);
// Runs a member with the installed report services: asks the output, walks
// the assets under the progress window and ends in the print preview.
report::Response runRegister(const RegisterMember& m);

// Every member into the report catalog.
void registerReports();

// The selection window "Print Asset Register Report".
void Main();

// The figures of one block, from the stored home amounts.
struct BlockAmounts {
    Decimal dispAmt, purPrice, taxValue, insValue, scrapVal, depYtd, depPrior, caYtd, caPrior;
    Decimal accumDepn, netBookValue, accumCA, wdValue;
};
struct StoredAmounts {
    Decimal dispAmt, purPrice, purPriceOC, taxValue, insValue, scrapVal, depYtd, depPrior, caYtd, caPrior;
    Decimal exRate;
};
// Each amount converted on its own (rounded to 0.01), the sums and
// differences formed from the converted amounts.
BlockAmounts blockAmounts(Money money, const StoredAmounts& a, const Decimal& chosenRate);

// A vendor's stored telephone number in the company's telephone format:
// "L" three digits, a hyphen and eight; "I" three, three and four; any
// other format as stored.
std::string registerTelephone(std::string_view format, std::string_view stored);

}  // namespace qm::assetregister
