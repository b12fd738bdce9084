/*
 * Builds the layout of an asset listing and prints generated assets through it. One Vars record
 * carries the data: bind ties its fields to the names the controls use, heading fills the values
 * that stay the same for the run, and load overwrites the asset fields before each asset is
 * printed. print sets the order: bind, open, heading, one load and print per asset, then the grand
 * total and finish. The generated values depend only on the record number and the group size, so
 * equal arguments give equal data.
 */
#include "sample_layout.h"

#include <cstdio>

#include "qm/report/engine.h"
#include "qm/report/layoutkit.h"

namespace qm::report::sample {

namespace {

const LayoutKit kit{140};

}  // namespace

// Each band is filled as a local value and then copied into l.bands, so a change to a band must
// come before its push_back. The grouped flag does more than add two bands: it also picks the name
// and title, adds the break, and shifts the label suffixes in the grand total.
Layout listing(bool grouped) {
    Layout l;
    l.name = grouped ? "DetAssetListingSubObjRpt" : "DetAssetListingAssetNoRpt";
    l.paper = Paper::a4Portrait();
    // The bands share the left edge 1000 and the width 7000 used here. The area ends at 2000 +
    // 9000 = 11000, which is the y of the page footer, so moving one means adjusting the other.
    l.detail = {1000, 2000, 7000, 9000};
    l.font = font("Tahoma", 7);

    Band header;
    header.kind = BandKind::PageHeader;
    header.x = 1000, header.y = 700, header.width = 7000, header.height = 1330;
    header.font = font("Tahoma", 7);
    {
        // The company name and the title span the full band width of 7000, so centring them
        // centres them on the band.
        Control co = kit.field("VarCoName", "VarCoName", "s40", 0, 10, 7000, Align::Center);
        co.font = boldFont("Tahoma", 12, colors::teal);
        co.height = 210;
        Control title = kit.text("String4", grouped ? "Detailed Asset Listing By Sub Object" : "Detailed Asset Listing By Asset No",
                             0, 260, 7000, Align::Center);
        title.font = boldFont("Tahoma", 11);
        title.height = 200;
        header.controls = {co, title};
        header.controls.push_back(kit.text("String5", "Print From :", 40, 580));
        header.controls.push_back(kit.field("MainStartNo", "MainStartNo", "s16", 600, 580));
        header.controls.push_back(kit.text("String7", "to ", 1680, 580));
        header.controls.push_back(kit.field("MainEndNo", "MainEndNo", "s16", 1820, 580));
        header.controls.push_back(kit.text("String5:2", "Currency :", 3170, 580));
        header.controls.push_back(kit.field("GloForexCode", "GloForexCode", "s3", 3670, 580));
        header.controls.push_back(kit.text("String5:3", " @ ", 3860, 580));
        header.controls.push_back(kit.field("GloForexRate", "GloForexRate", "N18.10", 4010, 580));
        header.controls.push_back(kit.text("String9", "Date :", 5990, 580));
        // Right-aligned to the band's edge: 6310 + 690 = 7000.
        header.controls.push_back(kit.field("VarTodayDate", "VarTodayDate", "s10", 6310, 580, 690, Align::Right));
        Control box;
        box.kind = ControlKind::Box;
        box.label = "Box1";
        // The box runs from 730 to 1230 and so encloses the three heading rows at 740, 890 and
        // 1020. The headings are white and need its gray fill behind them to be readable.
        box.x = 0, box.y = 730, box.width = 7000, box.height = 500;
        box.fill = colors::gray;
        header.controls.push_back(box);
        struct H {
            const char* label;
            const char* caption;
            Thou x, y, w;
            Align a;
        };
        // The x values repeat those of the detail controls, so a column has to be moved in both
        // places. Left-aligned headings pass a width of 0, while the right-aligned ones need a
        // real width to fix their right edge. Quantity ends at 4980 + 720 = 5700 here and at 4900
        // + 800 = 5700 in the detail band.
        const H headings[] = {
            {"String27", "Asset #", 10, 740, 0, Align::Left},
            {"String28", "Description", 1040, 740, 0, Align::Left},
            {"String29", "Type", 1040, 890, 0, Align::Left},
            {"String30", "Index Code", 1040, 1020, 0, Align::Left},
            {"String31", "Sub Object", 2130, 1020, 0, Align::Left},
            {"String32", "Cat /", 2840, 740, 0, Align::Left},
            {"String33", "Loc /", 2840, 890, 0, Align::Left},
            {"String34", "CCtr", 2840, 1020, 0, Align::Left},
            {"String35", "Model /", 3430, 740, 0, Align::Left},
            {"String36", "Serial # /", 3430, 890, 0, Align::Left},
            {"String37", "Branch", 3430, 1020, 0, Align::Left},
            {"String39", "PurDate /", 4490, 740, 0, Align::Left},
            {"String39:2", "ExpDate /", 4490, 890, 0, Align::Left},
            {"String39:3", "Group", 4490, 1020, 0, Align::Left},
            {"String38", "Quantity /", 4980, 740, 720, Align::Right},
            {"String40", "DepnRate", 4980, 890, 720, Align::Right},
            {"String41", "Purchase Price /", 5780, 740, 1200, Align::Right},
            {"String42", "Insured Value /", 5780, 890, 1200, Align::Right},
            {"String43", "Scrap Value", 5780, 1020, 1200, Align::Right},
        };
        for (const H& h : headings) {
            Control c = kit.text(h.label, h.caption, h.x, h.y, h.w, h.a);
            c.font = font("Tahoma", 8, colors::white);
            header.controls.push_back(c);
        }
    }
    l.bands.push_back(header);

    if (grouped) {
        // The break watches ASS:SubObject. Its name, SubObject, is repeated in the group header,
        // the group footer and the sub-totals, and has to stay the same in all of them.
        l.breaks.push_back({"SubObject", "ASS:SubObject"});
        Band gh;
        gh.kind = BandKind::GroupHeader;
        gh.group = "SubObject";
        gh.height = 210;
        gh.font = boldFont("Tahoma", 7);
        gh.controls.push_back(kit.text("String67", "Sub Object :", 10, 10));
        // The label carries a suffix because the detail band has its own control labelled
        // ASS:SubObject; the second argument is still the plain bound name.
        gh.controls.push_back(kit.field("ASS:SubObject:2", "ASS:SubObject", "s5", 1040, 10));
        l.bands.push_back(gh);
    }

    Band detail;
    detail.kind = BandKind::Detail;
    detail.height = 460;
    detail.font = font("Tahoma", 7);
    // Three rows at 10, 150 and 280, in the same order as the three heading rows. The names in the
    // second argument must match those given in bind.
    detail.controls = {
        kit.field("ASS:AssetNo", "ASS:AssetNo", "s16", 10, 10),
        kit.field("ASS:Description", "ASS:Description", "s30", 1040, 10),
        kit.field("ASS:Category", "ASS:Category", "s4", 2840, 10),
        kit.field("ASS:Model", "ASS:Model", "s15", 3430, 10),
        kit.field("VarPurDate", "VarPurDate", "s10", 4490, 10),
        kit.field("ASS:Quantity", "ASS:Quantity", "n5", 4900, 10, 800, Align::Right),
        kit.field("FRXPurPrice", "FRXPurPrice", "n18.2", 5780, 10, 1200, Align::Right),
        kit.field("TYP:Description", "TYP:Description", "s20", 1040, 150),
        kit.field("ASS:Location", "ASS:Location", "s6", 2840, 150),
        kit.field("ASS:Serial", "ASS:Serial", "s15", 3430, 150),
        kit.field("VarExpDate", "VarExpDate", "s10", 4490, 150),
        kit.field("ASS:DepRate", "ASS:DepRate", "n5.2", 4900, 150, 800, Align::Right),
        kit.field("FRXInsValue", "FRXInsValue", "n18.2", 5780, 150, 1200, Align::Right),
        kit.field("ASS:IndexCode", "ASS:IndexCode", "s9", 1040, 280),
        kit.field("ASS:SubObject", "ASS:SubObject", "s5", 2130, 280),
        kit.field("ASS:CostCtr", "ASS:CostCtr", "s5", 2840, 280),
        kit.field("ASS:Branch", "ASS:Branch", "s6", 3430, 280),
        kit.field("ASS:FRSGroup", "ASS:FRSGroup", "s1", 4490, 280),
        kit.field("FRXScrapVal", "FRXScrapVal", "n-18.2", 5780, 280, 1200, Align::Right),
    };
    l.bands.push_back(detail);

    if (grouped) {
        Band gf;
        gf.kind = BandKind::GroupFooter;
        gf.group = "SubObject";
        gf.height = 1040;
        gf.font = boldFont("Tahoma", 7);
        // The frame spans 4240 to 6990 across and 70 to 970 down, inside the band height of 1040.
        // The totals end at 5440 + 1500 = 6940, just within its right edge.
        gf.controls.push_back(kit.groupBox("Group1", "Sub-Total", 4240, 70, 2750, 900));
        gf.controls.push_back(kit.text("String50:2", "No. of Records :", 4340, 320));
        gf.controls.push_back(kit.total("ASS:AssetNo:3", "", "n7", TotalKind::Count, "SubObject", 5440, 320, 1500));
        gf.controls.push_back(kit.text("String51", "Purchase Price :", 4340, 480));
        gf.controls.push_back(kit.total("FRXPurPrice:2", "FRXPurPrice", "n18.2", TotalKind::Sum, "SubObject", 5440, 480, 1500));
        gf.controls.push_back(kit.text("String53", "Insured Value :", 4340, 630));
        gf.controls.push_back(kit.total("FRXInsValue:2", "FRXInsValue", "n18.2", TotalKind::Sum, "SubObject", 5440, 630, 1500));
        gf.controls.push_back(kit.text("String54", "Scrap Value :", 4340, 780));
        gf.controls.push_back(kit.total("FRXScrapVal:2", "FRXScrapVal", "n-18.2", TotalKind::Sum, "SubObject", 5440, 780, 1500));
        l.bands.push_back(gf);
    }

    // A detail band with a name of its own: print asks for it by that name after the last asset,
    // so the text here and there must agree. It is kept out of the groups, and its totals name no
    // group, unlike those of the group footer.
    Band grand;
    grand.kind = BandKind::Detail;
    grand.name = "?GRANDTOTAL";
    grand.inGroups = false;
    grand.height = 1200;
    grand.font = boldFont("Tahoma", 7);
    // In the grouped layout the suffix :2 on the three sums is already taken by the sub-totals, so
    // the grand totals move to :3. The record count does not follow this, as its label is :2 here
    // and :3 in the group footer.
    const std::string n = grouped ? "3" : "2";
    grand.controls.push_back(kit.groupBox("Group2", "Grand Total", 4240, 80, 2750, 1000));
    grand.controls.push_back(kit.text("String48", "No. of Records :", 4340, 360));
    grand.controls.push_back(kit.total("ASS:AssetNo:2", "", grouped ? "n9" : "n11", TotalKind::Count, "", 5440, 360, 1500));
    grand.controls.push_back(kit.text("String49", "Purchase Price :", 4340, 540));
    grand.controls.push_back(kit.total("FRXPurPrice:" + n, "FRXPurPrice", "n18.2", TotalKind::Sum, "", 5440, 540, 1500));
    grand.controls.push_back(kit.text("String50", "Insured Value :", 4340, 720));
    grand.controls.push_back(kit.total("FRXInsValue:" + n, "FRXInsValue", "n18.2", TotalKind::Sum, "", 5440, 720, 1500));
    grand.controls.push_back(kit.text("String51", "Scrap Value :", 4340, 890));
    grand.controls.push_back(kit.total("FRXScrapVal:" + n, "FRXScrapVal", "n-18.2", TotalKind::Sum, "", 5440, 890, 1500));
    // Replaces the tally list of each total with a single entry. The captions and the group box
    // are passed over when they hold no total.
    for (auto& c : grand.controls)
        if (c.total) c.total->tally = {""};
    l.bands.push_back(grand);

    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.x = 1000, footer.y = 11000, footer.width = 7000, footer.height = 300;
    footer.font = italicFont("Tahoma", 7);
    Control page;
    page.kind = ControlKind::PageNumber;
    page.label = "ReportPageNumber";
    page.picture = "n5";
    page.x = 6550, page.y = 40, page.width = 400, page.height = 140;
    page.align = Align::Right;
    footer.controls.push_back(page);
    l.bands.push_back(footer);

    // Comes after the last push_back because it works on the whole layout; a band added later
    // would not be in l when it runs.
    applyStandardTags(l);
    return l;
}

// Covers all 25 fields of Vars. A new column needs a field in Vars and Asset, a line here and in
// load, a value in asset, and a control in listing.
Bindings bind(Vars& v) {
    Bindings b;
    b.bind("VarCoName", v.coName);
    b.bind("VarTodayDate", v.today);
    b.bind("MainStartNo", v.startNo);
    b.bind("MainEndNo", v.endNo);
    b.bind("GloForexCode", v.forexCode);
    b.bind("GloForexRate", v.forexRate);
    b.bind("ASS:AssetNo", v.assetNo);
    b.bind("ASS:Description", v.description);
    b.bind("ASS:Category", v.category);
    b.bind("ASS:Model", v.model);
    b.bind("VarPurDate", v.purDate);
    b.bind("TYP:Description", v.typeDesc);
    b.bind("ASS:Location", v.location);
    b.bind("ASS:Serial", v.serial);
    b.bind("VarExpDate", v.expDate);
    b.bind("ASS:IndexCode", v.indexCode);
    b.bind("ASS:SubObject", v.subObject);
    b.bind("ASS:CostCtr", v.costCtr);
    b.bind("ASS:Branch", v.branch);
    b.bind("ASS:FRSGroup", v.frsGroup);
    b.bind("ASS:Quantity", v.quantity);
    b.bind("ASS:DepRate", v.depRate);
    b.bind("FRXPurPrice", v.purPrice);
    b.bind("FRXInsValue", v.insValue);
    b.bind("FRXScrapVal", v.scrapVal);
    return b;
}

// Numbers start at 1, and groupSize must not be 0 because it is a divisor below.
Asset asset(int i, int groupSize) {
    char buf[32];
    Asset a;
    std::snprintf(buf, sizeof buf, "A%07d", i);
    a.assetNo = buf;
    // Longer than the s30 picture of its control for every i, so the listing also meets text that
    // exceeds its field.
    a.description = "Office equipment item number " + std::to_string(i) + " with a long name";
    a.category = "C" + std::to_string(i % 7);
    a.model = "Model-" + std::to_string(i % 13);
    // The month stays within 1 to 12 and the day within 1 to 28, so the date exists in every
    // month. For i = 27 this gives 04/28/2023.
    std::snprintf(buf, sizeof buf, "%02d/%02d/2023", 1 + i % 12, 1 + i % 28);
    a.purDate = buf;
    a.typeDesc = "Furniture and fittings";
    a.location = "LOC" + std::to_string(i % 5);
    a.serial = "SN" + std::to_string(100000 + i);
    std::snprintf(buf, sizeof buf, "%02d/%02d/2030", 1 + i % 12, 1 + i % 28);
    a.expDate = buf;
    a.indexCode = "IX" + std::to_string(i % 3);
    // Consecutive numbers share a code, which keeps each group in one run. With groupSize 10,
    // assets 1 to 10 get S0001 and asset 11 gets S0002.
    std::snprintf(buf, sizeof buf, "S%04d", (i - 1) / groupSize + 1);
    a.subObject = buf;
    a.costCtr = "CC" + std::to_string(i % 4);
    a.branch = "BR" + std::to_string(i % 2);
    a.frsGroup = "N";
    a.quantity = Decimal(long(1 + i % 3));
    a.depRate = Decimal::parse("12.50");
    // The amount is computed in hundredths: i = 1 gives 101234, or 1012.34. Widening i first keeps
    // the product from overflowing int, which would happen from about 1.74 million records.
    a.purPrice = Decimal::fromScaled(100000 + qm::int128(i) * 1234, 2);
    a.insValue = Decimal::fromScaled(90000 + qm::int128(i) * 1000, 2);
    // Every fourth asset is negative, which is why the scrap value pictures have a minus sign: i =
    // 1 gives 5.01 and i = 4 gives -5.04.
    a.scrapVal = Decimal::fromScaled(qm::int128(i % 4 == 0 ? -1 : 1) * (500 + i), 2);
    return a;
}

// Overwrites all 19 asset fields, so nothing remains from the previous record, and leaves the
// heading values alone.
void load(Vars& v, const Asset& a) {
    v.assetNo = a.assetNo;
    v.description = a.description;
    v.category = a.category;
    v.model = a.model;
    v.purDate = a.purDate;
    v.typeDesc = a.typeDesc;
    v.location = a.location;
    v.serial = a.serial;
    v.expDate = a.expDate;
    v.indexCode = a.indexCode;
    v.subObject = a.subObject;
    v.costCtr = a.costCtr;
    v.branch = a.branch;
    v.frsGroup = a.frsGroup;
    v.quantity = a.quantity;
    v.depRate = a.depRate;
    v.purPrice = a.purPrice;
    v.insValue = a.insValue;
    v.scrapVal = a.scrapVal;
}

void heading(Vars& v) {
    v.coName = "Tarnwick Holdings Ltd";
    v.today = "05/01/2024";
    v.startNo = "A0000001";
    v.endNo = "A9999999";
    v.forexCode = "USD";
    v.forexRate = Decimal::parse("1.0000000000");
}

// v is declared before b and r, so it outlives both. With records at 0 the loop is skipped and the
// grand total is still printed.
Document print(int records, int groupSize, bool grouped) {
    Vars v;
    Bindings b = bind(v);
    Report r(listing(grouped), b);
    r.open();
    heading(v);
    for (int i = 1; i <= records; ++i) {
        load(v, asset(i, groupSize));
        r.print("");
    }
    r.print("?GRANDTOTAL");
    return r.finish();
}

}  // namespace qm::report::sample
