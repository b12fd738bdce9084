// The register page (one block per asset, two blocks to an A4 page) and the
// one procedure that runs every register member.
#include <optional>

#include "qm/assetregister/register.h"
#include "qm/common/currency.h"
#include "qm/common/periods.h"
#include "qm/common/reportsupport.h"
#include "qm/common/schedules.h"
#include "qm/datetime.h"
#include "qm/fixedstring.h"
#include "qm/fw/threadtables.h"
#include "qm/fw/view.h"
#include "qm/picture.h"
#include "qm/report/engine.h"
#include "qm/report/layoutkit.h"

namespace qm::assetregister {

using namespace qm::dict::fields;
using namespace qm::report;

namespace {

const LayoutKit kit{167};

// The width a value sized from its content takes: its picture's positions
// in 8-point figures.
constexpr Thou kFigure = 61;
// Right-aligned columns end at their left edge plus this width. An 18-position amount takes 1098,
// so one placed at 979 ends at 2077; a 10-position date takes 610.
Thou positions(int n) { return Thou(n) * kFigure; }

// The names under which a member's block shows its nine amounts, and their
// pictures.
struct AmountNames {
    // Each name serves three times: `block` uses it as the variable to print, `blockOrder` as the
    // control's label and `runRegister` as the name the converted amount is bound under. All three
    // take it from here, so a name changed in this table stays in step.
    const char *disp, *price, *tax, *ins, *scrap, *depYtd, *depPrior, *caYtd, *caPrior;
    // The two pictures differ only in the chosen currency, "n18.2" against "N18.2". The capital
    // allowance sums use neither: `block` gives them "N18.2" in every member.
    const char *picture, *depnPicture;  // the amounts, accumulated depreciation and net book value
    // Must equal the positions in `picture`, since `block` works out the right edge of each amount
    // column from it and does not read the picture.
    int width;                          // positions of `picture`
};
// The initialisers are positional, so the nine names must follow the order of the struct's fields.
// They are string literals, which lets `blockOrder` return views of them after its own
// `AmountNames` is gone.
AmountNames amountNames(Money money) {
    switch (money) {
        case Money::Chosen:
            return {"FRXDispAmt", "FRXPurPrice", "FRXTaxValue", "FRXInsValue", "FRXScrapVal", "FRXDepYtd",
                    "FRXDepPrior", "FRXCAYtd", "FRXCAPrior", "n18.2", "N18.2", 18};
        case Money::Stored:
            // These are fields of the asset record itself. `runRegister` binds no converted
            // figures for this case, and the values come from its `bindRecord(ar)`.
            return {"ASS:DispAmt", "ASS:PurPrice", "ASS:TaxValue", "ASS:InsValue", "ASS:ScrapVal", "ASS:DepYtd",
                    "ASS:DepPrior", "ASS:CAYtd", "ASS:CAPrior", "N18.2", "N18.2", 18};
        case Money::Original:
            // Eight names are run variables that `runRegister` fills with converted amounts. The
            // price is the exception: ASS:PurPriceOC is a field of the asset record, printed as
            // stored.
            return {"GLO:ASSDispAmtlOC", "ASS:PurPriceOC", "GLO:ASSTaxValueOC", "GLO:ASSInsValueOC",
                    "GLO:ASSScrapValOC", "GLO:ASSDepYtdOC", "GLO:ASSDepPriorOC", "GLO:ASSCAYtdOC",
                    "GLO:ASSCAPriorOC", "n-19.2", "n-19.2", 19};
    }
    // Reached only by a value outside the three cases. A new kind of `Money` needs its own row
    // above, or building its layout ends here.
    throw LayoutError("unknown amounts");
}

// The PV number is ASS:PVNo:2 but on the chosen-currency pages of every group.
const char* pvNoLabel(const RegisterMember& m) { return m.original || m.oneGroup ? "ASS:PVNo:2" : "ASS:PVNo"; }

// Sets the height as well as the font, so a caller that wants another height must assign it
// afterwards. The white font is also a marker: the end of `pageHeader` picks out the items of the
// bar by that colour.
Control white(Control c, int points, bool bold = false) {
    c.font = bold ? boldFont("Tahoma", points, colors::white) : font("Tahoma", points, colors::white);
    c.height = 135;
    return c;
}

Band pageHeader(const RegisterMember& m) {
    const HeadingBar& bar = m.bar;
    // The location member for one group has a heading of its own: 8-point
    // items, no currency and no group.
    const bool plain = m.money == Money::Stored;
    const int pt = plain ? 8 : 7;
    Band h;
    h.kind = BandKind::PageHeader;
    // The band is placed on the page by itself, above the detail area, while the positions of its
    // controls count from the band's own corner. The grey bar runs from 448 to 750, and the items
    // at 521 or 531 fall inside it.
    h.x = 500, h.y = 698, h.width = 7500, h.height = plain ? 885 : 854;
    h.font = boldFont("Tahoma", pt);
    const Thou y = plain ? 521 : 531;

    Control co = kit.field("VarCoName", "s40", plain ? 31 : 10, plain ? 0 : -10, 7448, Align::Center);
    co.font = boldFont("Tahoma", 11);
    co.height = 208;
    Control title = kit.text("String4", "Fixed Asset Register", 21, 208, 7500, Align::Center);
    title.font = boldFont("Tahoma", 11);
    title.height = 229;
    // `headingOrder` does not name the bar, so `registerLayout` declares it ahead of the texts.
    // Declared after them, its grey fill could cover the white items.
    Control box = kit.box("Box1", 10, 448, 7500, 302);
    box.fill = colors::gray;
    h.controls = {co, title, box};

    const common::SortOrder& o = *m.order;
    // The width comes from the sort order, so FROM and TO have room for the longest value of that
    // order: a width of 16 gives "s16".
    const std::string pic = "s" + std::to_string(o.width);
    // The purchase dates of the original-currency members stand left.
    const Align rangeAlign = o.isDate() && m.original ? Align::Left : Align::Center;
    Control from = white(kit.text("String5", "Print From :", 42, y, 677), pt, plain);
    // Has to follow the call to `white`, which has just set the height to 135.
    from.height = 167;
    h.controls.push_back(from);
    // The location member for one group sizes its FROM value and its "to "
    // by their content and centres its "to ".
    h.controls.push_back(
        white(kit.field(std::string(o.fromName), pic, bar.fromX, y, plain ? 0 : bar.fromW, rangeAlign), pt, plain));
    h.controls.push_back(
        white(kit.text("String7", "to ", bar.toCaptionX, y, plain ? 0 : 156, plain ? Align::Center : Align::Left), pt,
              plain));
    h.controls.push_back(white(kit.field(std::string(o.toName), pic, bar.toX, y, bar.toW, rangeAlign), pt, plain));
    // The stored amounts take neither branch. Their heading bar has zeros for the currency places,
    // so an item added for them here would land at the band's left edge.
    if (m.money == Money::Chosen) {
        h.controls.push_back(white(kit.text("String5:2", "Currency :", bar.currencyX, y, 521), pt));
        h.controls.push_back(white(kit.field("GloForexCode", "s3", bar.codeX, y, 198), pt));
        h.controls.push_back(white(kit.text("String5:3", " @ ", bar.atX, y, 198, Align::Center), pt));
        h.controls.push_back(white(kit.field("GloForexRate", "N18.10", bar.rateX, y, 1073), pt));
    } else if (m.money == Money::Original) {
        h.controls.push_back(white(kit.text("String5:2", "Original Currency :", bar.currencyX, y, 865), pt));
        h.controls.push_back(white(kit.field("GLO:OrigCurrency", "s3", bar.codeX, y, 198), pt));
    }
    // A zero place means the member prints no group. The caption here and the letter further down
    // test the same field, so they appear or stay away together.
    if (bar.groupX) {
        // Labels must be unique within a page and agree with `headingOrder`. The chosen-currency
        // page already uses String5:3 for " @ ", so its group caption is String5:4; the
        // original-currency page has no " @ " and uses String5:3 for the caption.
        Control caption = white(kit.text(m.original ? "String5:3" : "String5:4", "AssetGrp :", bar.groupX, y,
                                         bar.groupW),
                                pt);
        h.controls.push_back(caption);
    }
    h.controls.push_back(white(kit.text("String9", "Date :", plain ? 6125 : 6375, y, plain ? 406 : 302), pt, plain));
    h.controls.push_back(white(kit.field("VarTodayDate", "s10", plain ? 6615 : 6719, y, positions(10)), pt, plain));
    // The group letter stands left in 198 on the original-currency pages and
    // on the chosen-currency pages by asset number and by purchase date; the
    // others centre it in 208.
    const bool groupLeft = m.original || o.tab == common::SortTab::AssetNo || o.tab == common::SortTab::PurDate;
    if (bar.groupX)
        h.controls.push_back(white(kit.field("AssetGrp", "s1", bar.groupValueX, y, groupLeft ? 198 : 208,
                                             groupLeft ? Align::Left : Align::Center),
                                   pt));
    // The original-currency pages of their own give each item of the bar a
    // grey ground of its own.
    if (m.original && !m.groupPage)
        for (Control& c : h.controls)
            if (c.font && c.font->color == colors::white) c.background = colors::gray;
    return h;
}

// Builds the detail band that is printed once per asset. The order in which controls are pushed
// here is not final: `registerLayout` rearranges them by label through `blockOrder`, so a control
// added or relabelled here needs its label entered there too.
Band block(const RegisterMember& m) {
    const AmountNames a = amountNames(m.money);
    const bool oc = m.money == Money::Original;
    Band d;
    d.kind = BandKind::Detail;
    d.height = 4271;
    d.font = font("Tahoma", 8);
    auto& c = d.controls;
    // A width of 0 leaves the control to be sized by its content.
    auto caption = [&](const char* label, const char* text, Thou x, Thou y, Thou w = 0) {
        c.push_back(kit.text(label, text, x, y, w));
    };
    auto value = [&](std::string var, std::string pic, Thou x, Thou y, Thou w = 0, Align al = Align::Left) {
        c.push_back(kit.field(std::move(var), std::move(pic), x, y, w, al));
    };
    // Takes the left edge and the number of positions, and the value then ends at x + 61 * n. To
    // keep a column's right edge when its picture grows by one position, move x left by about 61.
    auto right = [&](std::string var, std::string pic, Thou x, Thou y, int n) {
        value(std::move(var), std::move(pic), x, y, positions(n), Align::Right);
    };

    Control description = kit.field("ASS:Description", "s50", 10, 94);
    description.font = boldFont("Tahoma", 11);
    Control number = kit.field("ASS:AssetNo", "s16", 5135, 94);
    number.font = boldFont("Tahoma", 11);
    c.push_back(description);
    c.push_back(number);

    // The identification grid: captions at 10, 2542 and 5135, values at 667,
    // 3302 and 5885.
    struct Cell {
        const char *label, *caption, *var, *picture;
        // Only the PV number uses this. Its variable is ASS:PVNo in every member, while its label
        // varies, and `blockOrder` finds controls by label.
        const char* valueLabel = nullptr;  // the value's own label where it is not its variable's name
    };
    struct Row {
        Thou y;
        Cell cells[3];
    };
    const char* pvNo = pvNoLabel(m);
    // Each row needs exactly three cells, one per column, because the loop below reads all three
    // and an omitted cell would hold null pointers.
    const Row grid[] = {
        {385, {{"String11", "Type :", "TYP:Description", "s20"}, {"String23", "Sub Object :", "ASS:SubObject", "s5"},
               {"String29", "Vendor :", "ASS:VendNo", "s9"}}},
        {563, {{"String12", "Category :", "CAT:Description", "s20"}, {"String24", "CER No :", "ASS:CERNo", "s15"},
               {"String90", "Name :", "VEN:Name", "s35"}}},
        {740, {{"String13", "Branch :", "BRA:Desc", "s20"}, {"String25", "PO Number :", "ASS:PONo", "s8"},
               {"String30", "Telephone :", "VarTel", "s18"}}},
        {917, {{"String14", "Location :", "LOC:Desctription", "s20"}, {"String26", "PO/VP :", "ASS:POVP", "s9"},
               {"String31", "Fax :", "VarFax", "s18"}}},
        {1094, {{"String15", "Cost Ctr :", "COS:Description", "s20"}, {"String27", "Model :", "ASS:Model", "s20"},
                {"String32", "Mobile :", "VarMobile", "s18"}}},
        {1271, {{"String16", "Index # :", "ASS:IndexCode", "s9"}, {"String28", "Serial # :", "ASS:Serial", "s20"},
                {"String33", "PV Number :", "ASS:PVNo", "s15", pvNo}}},
    };
    const Thou captionX[] = {10, 2542, 5135}, valueX[] = {667, 3302, 5885};
    for (const Row& r : grid)
        for (int i = 0; i < 3; ++i) {
            const Cell& cell = r.cells[i];
            // "Serial # :" is given a width of its own.
            caption(cell.label, cell.caption, captionX[i], r.y, cell.label == std::string_view("String28") ? 458 : 0);
            // The vendor name gets a fixed 1542 because 35 positions at 61 would take 2135 and run
            // from 5885 to 8020, past the block's width of 7500. With 1542 it ends at 7427. The
            // comparison goes through `std::string` so that it compares the text and not the
            // pointers.
            c.push_back(kit.field(cell.valueLabel ? cell.valueLabel : cell.var, cell.var, cell.picture, valueX[i], r.y,
                                  cell.var == std::string("VEN:Name") ? 1542 : 0));
        }
    caption("String16:2", "Exp Date :", 10, 1458);
    value("VarExpDate", "s10", 667, 1458);
    caption("String28:2", "Useful Life :", 2542, 1458, 635);
    value("TotMonths", "n-8.0", 3302, 1458, 469);
    caption("String28:3", "months", 3865, 1458, 406);
    caption("String16:3", "Asset Group :", 5135, 1458);
    value("ASS:FRSGroup", "s1", 5885, 1458);

    // The status bar.
    Control status = kit.box("Box2", 0, 1719, 7500, 333);
    status.fill = colors::white;
    c.push_back(status);
    caption("String65", "Status :", 188, 1823);
    value("OpenStatus", "s8", 667, 1823);
    caption("String66", "Disposal :", 1948, 1823);
    value("DisposalStatus", "s8", 2542, 1823);
    caption("String67", "Date :", 3792, 1823);
    value("VarDispDate", "s10", 4198, 1823);
    caption("String68", "Amount :", 5479, 1823);
    right(a.disp, a.picture, 5990, 1823, a.width);

    // The three sections.
    const Thou boxes[][2] = {{0, 2500}, {2500, 2520}, {5000, 2500}};
    // Paired by index with the places above, so the middle section is Box5 and the right one Box4.
    // The boxes span 2125 to 3646, which leaves the remarks at 3708 clear of them.
    const char* boxLabels[] = {"Box3", "Box5", "Box4"};
    for (int i = 0; i < 3; ++i) {
        Control b = kit.box(boxLabels[i], boxes[i][0], 2125, boxes[i][1], 1521);
        b.fill = colors::white;
        c.push_back(b);
    }
    auto title = [&](const char* label, const char* text, Thou x) {
        Control t = kit.text(label, text, x, 2240);
        t.font = boldFont("Tahoma", 9);
        c.push_back(t);
    };
    // The closing date is printed twice from one variable. The label differs from the variable so
    // that `blockOrder` can place each copy separately.
    auto asAt = [&](const char* label, Thou x) {
        Control t = kit.field(label, "VarClosingDate", "s10", x, 2240, positions(10), Align::Right);
        t.font = italicFont("Arial", 8);
        c.push_back(t);
    };
    title("String91", "Purchase Details", 188);
    title("String92", "Depreciation as at", 2698);
    asAt("VarClosingDate", 4250);
    title("String93", "Capital Allowance as at", 5135);
    asAt("VarClosingDate:2", 6708);

    // The original currency prints 19 positions instead of 18, so both columns start 42 further
    // left to end at nearly the same edge: 3500 + 1159 = 4659 against 3542 + 1098 = 4640. The
    // amounts in the purchase section keep their start at 979 and grow to the right instead, and
    // the date and quantity above them move right by 41.
    const Thou depX = oc ? 3500 : 3542, caX = oc ? 5958 : 6000;
    caption("String46", "Purchase Date :", 177, 2490);
    right("VarPurDate", "s10", oc ? 1729 : 1688, 2490, 10);
    caption("String52", "Method :", 2698, 2490);
    right("VarMethod", "s15", 3938, 2490, 15);
    caption("String58", "Initial Allowance :", 5135, 2490);
    right("ASS:InitRate", "N6.2", 6729, 2490, 6);
    c.push_back(kit.text("String96", "%", 7271, 2490, 115, Align::Right));

    caption("String47", "Quantity :", 177, 2667);
    right("ASS:Quantity", "n5.0", oc ? 1979 : 1938, 2667, 5);
    caption("String53", "Rate :", 2698, 2667);
    // Has a width of its own instead of one from its positions. It ends at 4781, just short of the
    // percent sign at 4813.
    value("ASS:DepRate", "N5.2", 4375, 2667, 406, Align::Right);
    c.push_back(kit.text("String95", "%", 4813, 2667, 115, Align::Right));
    caption("String59", "Annual Allowance :", 5135, 2667);
    right("ASS:CARate", "N6.2", 6729, 2667, 6);
    c.push_back(kit.text("String97", "%", 7271, 2667, 115, Align::Right));

    caption("String48", "Pur. Price :", 177, 2844);
    right(a.price, a.picture, 979, 2844, a.width);
    caption("String54", "YTD Depn :", 2698, 2844);
    right(a.depYtd, a.picture, depX, 2844, a.width);
    caption("String60", "YTD CA:", 5135, 2844);
    right(a.caYtd, a.picture, caX, 2844, a.width);

    caption("String49", "Tax Value :", 177, 3021);
    right(a.tax, a.picture, 979, 3021, a.width);
    caption("String55", "Prior Year :", 2698, 3021);
    right(a.depPrior, a.picture, depX, 3021, a.width);
    caption("String62", "Prior Year CA :", 5135, 3021);
    right(a.caPrior, a.picture, caX, 3021, a.width);

    caption("String50", "Insured Value :", 177, 3198);
    right(a.ins, a.picture, 979, 3198, a.width);
    caption("String56", "Accum. Depn :", 2698, 3198);
    // The sum shares its column with the YTD and prior year figures, so it takes the same start
    // and width. Its picture must therefore have `a.width` positions too, as every row of
    // `amountNames` has.
    right("AccumDepn", a.depnPicture, depX, 3198, a.width);
    caption("String63", "Accum. CA :", 5135, 3198);
    // Unlike the depreciation sums, this and the written down value keep one picture, place and
    // width in every member.
    right("AccumCA", "N18.2", 6000, 3198, 18);

    caption("String51", "Scrap Value :", 177, 3385);
    right(a.scrap, a.picture, 979, 3385, a.width);
    caption("String57", "Net Book Value :", 2698, 3385);
    right("NetBookValue", a.depnPicture, depX, 3385, a.width);
    caption("String64", "W. D. Value :", 5135, 3385);
    right("WDValue", "N18.2", 6000, 3385, 18);

    // The remarks: a box of its own size, on the page for one group in a
    // thin frame; what does not fit is cut.
    if (m.groupPage) {
        // Covers the same rectangle as the remarks text below, so a change to the place or size of
        // one must be made to the other.
        Control frame = kit.box("Box6", 792, 3708, 6594, 333);
        frame.lineWidth = 10;
        c.push_back(frame);
    }
    Control remarksCaption = kit.text("String94", "Remarks :", 115, 3708);
    remarksCaption.font = boldFont("Tahoma", 8);
    c.push_back(remarksCaption);
    Control remarks = kit.field("ASS:Remarks", "", 792, 3708, 6594);
    // Built as a field to tie it to its variable, then turned into a text control with a fixed
    // height. It ends at 4041, above the closing rule at 4146, so long remarks cannot lengthen the
    // block.
    remarks.kind = ControlKind::Text;
    remarks.height = 333;
    c.push_back(remarks);

    Control rule;
    rule.kind = ControlKind::Line;
    rule.label = "Line2";
    // Zero height makes the line horizontal. It lies 125 above the end of the 4271 block and so
    // separates it from the next one.
    rule.x = 0, rule.y = 4146, rule.width = 7500, rule.height = 0;
    rule.lineWidth = 30;
    rule.border = colors::darkTeal;
    c.push_back(rule);
    return d;
}

Band pageFooter() {
    Band f;
    f.kind = BandKind::PageFooter;
    // The detail area ends at 1500 + 9000 = 10500, so the footer at 11000 lies below it and cannot
    // meet the second block.
    f.x = 500, f.y = 11000, f.width = 7500, f.height = 302;
    // The number starts at its place.
    Control page = kit.pageNumber("N5", 7042, 52, 400);
    page.align = Align::Left;
    page.font = italicFont("Tahoma", 8);
    f.controls.push_back(page);
    return f;
}

// The heading's controls in the order the page declares them, which is the
// order of their elements in the XML file. The chosen-currency pages of one
// group by asset number and by purchase date name the group before the date;
// the original-currency pages of one group name it first.
std::vector<std::string_view> headingOrder(const RegisterMember& m) {
    // Covers every member for one group outside the original currency, the location member with
    // stored amounts included.
    const bool chosenGroup = m.oneGroup && !m.original;
    const common::SortTab tab = m.order->tab;
    const bool groupBeforeDate = chosenGroup && (tab == common::SortTab::AssetNo || tab == common::SortTab::PurDate);
    // The result holds views, not copies. The literals last for the whole program, and the range
    // names belong to the member's sort order, which must outlive the list.
    std::vector<std::string_view> o = {"VarCoName"};
    if (m.original && m.oneGroup) o.insert(o.end(), {"AssetGrp", "String5:3"});
    o.insert(o.end(), {"String4", "String5", m.order->fromName, "String7", m.order->toName});
    if (m.money == Money::Chosen) o.insert(o.end(), {"String5:2", "GloForexCode", "String5:3", "GloForexRate"});
    if (m.money == Money::Original) o.insert(o.end(), {"String5:2", "GLO:OrigCurrency"});
    if (chosenGroup) o.push_back("String5:4");
    if (groupBeforeDate) o.push_back("AssetGrp");
    o.insert(o.end(), {"String9", "VarTodayDate"});
    if (chosenGroup && !groupBeforeDate) o.push_back("AssetGrp");
    return o;
}

// The block's controls in the order the page declares them; its boxes and
// its rule go first, beneath the texts.
std::vector<std::string_view> blockOrder(const RegisterMember& m) {
    const AmountNames a = amountNames(m.money);
    // The amount names and the PV number label come from the same helpers that `block` uses, so
    // the list follows the member's kind of money. The boxes and the rule are left out on purpose:
    // controls not named here are declared first.
    return {"ASS:FRSGroup", "String16:3", "String28:2", "TotMonths", "String28:3", "String16:2", "VarExpDate",
            "ASS:AssetNo", "ASS:Description", "String11", "String29", "TYP:Description", "String23", "ASS:VendNo",
            "ASS:SubObject", "String12", "CAT:Description", "VEN:Name", "String24", "ASS:CERNo", "String90",
            "String13", "BRA:Desc", "String25", "ASS:PONo", "String14", "String30", "VarTel", "LOC:Desctription",
            "String16", "ASS:IndexCode", "ASS:Model", "String27", "String32", "VarMobile", "String28", "ASS:Serial",
            "String33", pvNoLabel(m), a.disp, "String91", "String92",
            "VarClosingDate", "String93", "VarClosingDate:2", "String65", "String66", "String67", "String68",
            "OpenStatus", "VarDispDate", "DisposalStatus", "String58", "ASS:InitRate", "String96", "VarMethod",
            "VarPurDate", "String46", "String52", "String51", "String63", "AccumCA", a.ins, "String56", "String62",
            a.caPrior, "AccumDepn", a.tax, "String57", "NetBookValue", "String64", "WDValue", "String94",
            "ASS:Remarks", a.scrap, "String47", "String53", "ASS:DepRate", "String95", "String59", "ASS:CARate",
            "String97", "ASS:Quantity", "String48", "String50", "String55", a.depPrior, "String49", "String54",
            "String60", a.caYtd, a.depYtd, a.price, "String15", "ASS:POVP", "String26", "COS:Description",
            "String31", "VarFax"};
}

}  // namespace

Layout registerLayout(const RegisterMember& m) {
    // The last four figures are the detail area: 7500 wide and 9000 high. Two blocks of 4271 take
    // 8542 and leave 458, too little for a third, which gives two assets to a page. A taller block
    // must stay within 4500 to keep that.
    Layout l = common::emptyLayout(m.procedure, Paper::a4Portrait(), {500, 1500, 7500, 9000}, font("Tahoma", 8));
    l.bands.push_back(pageHeader(m));
    // Works on the band just added, so each reordering must directly follow its own `push_back`.
    // The footer has a single control and needs none.
    common::declareInOrder(l.bands.back(), headingOrder(m), {}, common::Unnamed::First);
    l.bands.push_back(block(m));
    common::declareInOrder(l.bands.back(), blockOrder(m), {}, common::Unnamed::First);
    l.bands.push_back(pageFooter());
    // Runs when all three bands are in the layout, so that it reaches every control. The remarks'
    // own setting is made after it.
    applyStandardTags(l);
    // The remarks go to the XML file as written, in one CDATA section.
    for (Band& b : l.bands)
        for (Control& c : b.controls)
            if (c.label == "ASS:Remarks") c.tag.cdata = true;
    return l;
}

BlockAmounts blockAmounts(Money money, const StoredAmounts& s, const Decimal& chosenRate) {
    // The stored case leaves the switch and returns the home amount unchanged. `chosenRate`
    // matters only in the chosen currency and `s.exRate` only in the original one.
    auto conv = [&](const Decimal& home) {
        switch (money) {
            case Money::Chosen: return common::dividedByRate(home, chosenRate);
            case Money::Original: return common::dividedByRate(home, s.exRate);
            case Money::Stored: break;
        }
        return home;
    };
    BlockAmounts b;
    b.dispAmt = conv(s.dispAmt);
    // In the original currency the price is the amount recorded in that currency, not the home
    // price divided by the rate. It can therefore differ from such a quotient, and the net book
    // value below starts from the recorded amount.
    b.purPrice = money == Money::Original ? s.purPriceOC : conv(s.purPrice);
    b.taxValue = conv(s.taxValue);
    b.insValue = conv(s.insValue);
    b.scrapVal = conv(s.scrapVal);
    b.depYtd = conv(s.depYtd);
    b.depPrior = conv(s.depPrior);
    b.caYtd = conv(s.caYtd);
    b.caPrior = conv(s.caPrior);
    // Adding the rounded parts makes the printed column add up. At a rate of 3, two amounts of
    // 10.00 become 3.33 each and the sum shows 6.66, where converting 20.00 at once would give
    // 6.67.
    b.accumDepn = b.depYtd + b.depPrior;
    b.netBookValue = b.purPrice - b.accumDepn;
    b.accumCA = b.caYtd + b.caPrior;
    // Starts from the tax value, whereas the net book value starts from the purchase price. A tax
    // value of 900.00 with allowances of 100.00 and 250.00 leaves 550.00.
    b.wdValue = b.taxValue - b.accumCA;
    return b;
}

// The format is trimmed because trailing blanks would defeat the exact comparison. With "L",
// 03112345678 becomes 031-12345678; with "I", 2125550142 becomes 212-555-0142.
std::string registerTelephone(std::string_view format, std::string_view stored) {
    static const Picture local("@P###-########P"), international("@P###-###-####P");
    format = rightTrim(format);
    if (format == "L") return local.formatText(stored);
    if (format == "I") return international.formatText(stored);
    return std::string(stored);
}

Response runRegister(const RegisterMember& m) {
    // The run holds the company table open from its start to its end; its
    // record is read again when the progress window opens, and until then
    // the heading holds what the selection window read.
    common::ReportStart start({kProgram, true});
    // Every table that the view, the joins and the bindings below use must be in this list. If
    // opening fails, the run ends as cancelled before a report is built.
    if (!start.open({ASS::Table, VEN::Table, TYP::Table, LOC::Table, COS::Table, CAT::Table, BRA::Table, COM::Table},
                    common::CompanyRead::WhenOpened))
        return Response::Cancelled;
    // A reference, so that `heading` sees the new values once the company record has been read
    // again. The selection below is a copy for the opposite reason: changes in the selection
    // window must not reach a report that is running.
    const common::CompanyHeading& company = start.company();
    // The selection as it stands when the report starts.
    const common::SelectionGlobals sel = globals();
    const common::SortOrder& o = *m.order;

    // The bindings are made once, before the first asset, and afterwards only the contents of this
    // object change. It has to stay in place until the report ends, and new values must be
    // assigned into it.
    struct Vars {
        std::string coName, today, purDate, expDate, dispDate, closingDate, openStatus, disposalStatus, method;
        std::string tel, fax, mobile, startDate, endDate, from, to, assetGrp;
        Decimal totMonths;
        BlockAmounts amt;
    } v;
    // Called once directly below and handed to the run hooks as well, so the company name and the
    // dates follow the company record when it is read again.
    const auto heading = [&] {
        v.coName = company.name;
        v.today = company.date(today());
        v.closingDate = company.date(sel.GloClosingDate);
        v.startDate = company.date(sel.StartDate);
        v.endDate = company.date(sel.EndDate);
    };
    heading();
    // Date orders leave both texts empty: their range uses the numeric dates of the selection, and
    // their heading the formatted start and end dates.
    if (!o.isDate()) v.from = sel.*o.from, v.to = sel.*o.to;
    // Only the first character is shown in the heading, while the filter receives the whole
    // selected value. An empty selection gives an empty letter.
    v.assetGrp = sel.AssetGrp.substr(0, 1);

    db::Table& asset = fw::Access(ASS::Table).table();
    // A reference to the table's current record. As the walk moves on, the same reference shows
    // the next asset, which is why `takeRecord` and the bindings can go on using it.
    const db::Record& ar = asset.rec();
    const db::Record& vr = fw::Access(VEN::Table).table().rec();
    Bindings b;
    b.bind("VarCoName", v.coName);
    b.bind("VarTodayDate", v.today);
    b.bind("VarPurDate", v.purDate);
    b.bind("VarExpDate", v.expDate);
    b.bind("VarDispDate", v.dispDate);
    b.bind("VarClosingDate", v.closingDate);
    b.bind("OpenStatus", v.openStatus);
    b.bind("DisposalStatus", v.disposalStatus);
    b.bind("VarMethod", v.method);
    b.bind("VarTel", v.tel);
    b.bind("VarFax", v.fax);
    b.bind("VarMobile", v.mobile);
    b.bind("TotMonths", v.totMonths);
    common::bindSelection(b, sel, o.fromName, o.isDate() ? v.startDate : v.from, o.toName,
                          o.isDate() ? v.endDate : v.to, v.assetGrp);
    b.bind("ASS:Remarks", ar.memo);
    // In the stored case the amount names are the record's own fields, which `bindRecord` supplies
    // further down.
    if (m.money != Money::Stored) {
        const AmountNames n = amountNames(m.money);
        const BlockAmounts& x = v.amt;
        b.bind(n.disp, x.dispAmt);
        if (m.money == Money::Chosen) b.bind(n.price, x.purPrice);  // in original currency: the record's own
        b.bind(n.tax, x.taxValue);
        b.bind(n.ins, x.insValue);
        b.bind(n.scrap, x.scrapVal);
        b.bind(n.depYtd, x.depYtd);
        b.bind(n.depPrior, x.depPrior);
        b.bind(n.caYtd, x.caYtd);
        b.bind(n.caPrior, x.caPrior);
    }
    // These four names are the same in every member, so they are bound outside the condition. With
    // stored amounts they hold sums of the unconverted figures.
    b.bind("AccumDepn", v.amt.accumDepn);
    b.bind("NetBookValue", v.amt.netBookValue);
    b.bind("AccumCA", v.amt.accumCA);
    b.bind("WDValue", v.amt.wdValue);
    b.bindRecord(ar);
    for (std::string_view t : {VEN::Table, TYP::Table, LOC::Table, COS::Table, CAT::Table, BRA::Table})
        b.bindRecord(fw::Access(t).table().rec());
    Report report(registerLayout(m), b);

    fw::View view(asset);
    // The key decides both the print order and the field that the range below limits, so the range
    // values must be of that key's type: numbers for dates, text for the other orders.
    view.setOrder(fw::ViewOrder::byKey(o.key));
    if (o.isDate())
        view.setRange(fw::ViewRange({}, fw::RangeValue(sel.StartDate), fw::RangeValue(sel.EndDate)));
    else
        view.setRange(fw::ViewRange({}, fw::RangeValue(v.from), fw::RangeValue(v.to)));
    // Brings in the asset's vendor, from which the block takes the name and `takeRecord` the three
    // telephone numbers.
    view.addJoin(fw::Access(VEN::Table).table(), VEN::VendorNoKey, {ASS::VendNo});
    common::joinCodeTables(view);
    view.setFilter(common::openAssetFilter(ar, m.oneGroup, sel.AssetGrp));
    view.setQuickScan(true);

    common::ViewWalk walk(view, o.isDate() ? common::ViewWalk::Measure::Number : common::ViewWalk::Measure::Text,
                          int(o.field));

    RunSetup setup = start.setup(m.procedure, m.pdfName);
    // The layout has only a heading, a detail band and a footer, so there is no total band to
    // name.
    setup.grandTotalBand = "";
    setup.progress.centredOnScreen = true;  // on the screen, not on the selection window
    setup.xml.blanks = XmlBlanks::TrailingRemoved;  // each text without its trailing blanks
    RunHooks hooks = start.hooks(heading);
    // Runs for each asset and fills everything the block shows before it prints. A new computed
    // value belongs ahead of the `print` call; placed after it, the block would show the figure of
    // the previous asset.
    hooks.takeRecord = [&](Report& r) {
        v.purDate = company.date(int32_t(ar.num(ASS::PurDate)));
        // Taken anew with each asset, so a run that passes midnight shows the new date from then
        // on.
        v.today = company.date(today());
        const std::string_view status = rightTrim(ar.text(ASS::Status));
        // Any status other than "O", a blank one included, prints as Closed. The disposal below
        // likewise falls back to None and the method to Reducing.
        v.openStatus = status == "O" ? "Open" : "Closed";
        const std::string_view disposal = rightTrim(ar.text(ASS::Disposal));
        v.disposalStatus = disposal == "S" ? "Sold" : disposal == "C" ? "Scrapped" : "None";
        v.dispDate = company.date(int32_t(ar.num(ASS::DispDate)));
        v.tel = registerTelephone(company.telFormat, rightTrim(vr.text(VEN::Tel)));
        v.fax = registerTelephone(company.telFormat, rightTrim(vr.text(VEN::Fax)));
        v.mobile = registerTelephone(company.telFormat, rightTrim(vr.text(VEN::HdPhone)));
        v.method = rightTrim(ar.text(ASS::DepMtd)) == "S" ? "Straight Line" : "Reducing";
        const int32_t expiry = int32_t(ar.num(ASS::EXPDATE));
        v.expDate = company.date(expiry);
        // The month count is a whole number, hence the scale of 0: 18 months stay 18 and do not
        // become 1.8. It counts from the closing date of the selection, not from today.
        v.totMonths = Decimal::fromScaled(common::remainingMonths(expiry, sel.GloClosingDate), 0);
        // The initialisers are positional and nearly all of one type, so a swapped pair would
        // compile and print wrong figures. Keep them in the order of the fields of
        // `StoredAmounts`, with the original-currency price third and the exchange rate last.
        StoredAmounts s{ar.dec(ASS::DispAmt), ar.dec(ASS::PurPrice), ar.dec(ASS::PurPriceOC), ar.dec(ASS::TaxValue),
                        ar.dec(ASS::InsValue), ar.dec(ASS::ScrapVal), ar.dec(ASS::DepYtd), ar.dec(ASS::DepPrior),
                        ar.dec(ASS::CAYtd), ar.dec(ASS::CAPrior), ar.dec(ASS::EXRATE)};
        v.amt = blockAmounts(m.money, s, sel.GloForexRate);
        r.print("");
    };
    return common::runReport(report, walk, std::move(setup), std::move(hooks));
}

}  // namespace qm::assetregister
