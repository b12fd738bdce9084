#pragma once
// elsquith, the depreciation projection program: its selection state, its
// selection window `Main`, and the 46 projection reports over the
// projection table `Forecast`. The reports are two families: detailed (a
// two-row block per asset with its remaining life, grouped by the order's
// codes) and summary (one line per asset in asset-number order, else one
// line per code), each in the chosen currency or the assets' original
// currencies, for every asset group or one. Every member keeps its
// procedure name ("DetThornwellTypeRpt") as an entry point in the catalog.
#include <string>
#include <string_view>
#include <vector>

#include "qm/common/sortorders.h"
#include "qm/decimal.h"
#include "qm/dict/fields.h"
#include "qm/report/layout.h"
#include "qm/report/run.h"

namespace qm::projection {

// The program-wide selection that `Main` writes and the reports read.
common::SelectionGlobals& globals();

// The tabs of the selection window, in their order.
enum class Tab { AssetNo, Type, Category, Branch, Location, CostCenter };
inline constexpr int kTabs = 6;

// A group level of an order: the break field of the projection record, the
// description its code table gives, and the captions.
struct GroupLevel {
    std::string_view field;        // "FOR:Category"
    int codeWidth;                 // characters of the code
    std::string_view table;        // CAT::Table
    db::AnyKey codeKey;            // CAT::CodeKey
    std::string_view description;  // "CAT:Description"
    int descWidth;                 // characters of the description
    std::string_view caption;      // "Sub-Total (Category)"
};

// One order of the reports: a tab of the window.
struct ProjectionOrder {
    Tab tab;
    std::string_view word;     // in the procedure names: "AssetNo", "Type", "Cat", ...
    std::string_view caption;  // the tab's caption
    std::string_view by;       // the titles' ending
    db::KeyId<dict::fields::ForecastTable> key;
    db::FieldId<dict::fields::ForecastTable> field;  // the key's first component: the range
    std::string common::SelectionGlobals::*from;
    std::string common::SelectionGlobals::*to;
    std::string_view fromName, toName;
    int width;
    std::vector<GroupLevel> levels;  // outer first; none in asset-number order
};
const std::vector<ProjectionOrder>& orders();
const ProjectionOrder& orderOf(Tab t);

enum class Kind { Detailed, Summary };

// A member of the projection families.
struct ProjectionMember {
    std::string procedure;  // "DetThornwellTypeRpt"
    Kind kind;
    bool original;  // in the assets' original currencies
    bool oneGroup;  // only the chosen asset group
    const ProjectionOrder* order;
    std::string title;
    std::string pdfName;    // PDF subject and producer
    bool showsGroup;        // the heading names the chosen asset group
};
const std::vector<ProjectionMember>& reports();
const ProjectionMember* findReport(std::string_view procedure);

// The member a print button runs, by the original-currency box ("Y") and
// the asset group ("A" all groups). The branch summary has no one-group
// member: it covers every group whatever is chosen.
std::string reportFor(Tab tab, Kind button, std::string_view oc, std::string_view assetGrp);

// The three amounts of a line in the report's currency, each rounded to
// 0.01 on its own: in the chosen currency the home amounts divided by its
// rate; in the original currency the price as entered and the scrap value
// and projection divided by the asset's exchange rate (0.00 without one).
struct LineAmounts {
    Decimal purPrice, scrapVal, projection;
};
LineAmounts lineAmounts(bool original, const Decimal& purPrice, const Decimal& purPriceOC, const Decimal& scrapVal,
                        const Decimal& projection, const Decimal& forexRate, const Decimal& assetRate);

report::Layout reportLayout(const ProjectionMember& m);
// Runs a member with the installed report services.
report::Response runProjectionReport(const ProjectionMember& m);

// Every member into the report catalog.
void registerReports();

// The selection window "Print Depreciation Projection Report".
void Main();

}  // namespace qm::projection
