/*
 * Fills a data folder with what a new company needs: the twelve month-end periods, the first
 * company values and a sample register of codes and assets. Tables are opened directly from their
 * dictionary definitions and created when missing, and a db::Status carries the result from step
 * to step, so the first failure stops the writing that follows. The year end ties the parts
 * together: parseYearEnd checks it, ensurePeriods stores it as period 12, and currentYearEnd reads
 * it back for addSampleRegister, which therefore needs the periods in place first. The sample rows
 * are constant lists, read both by the code that writes them and by sampleTexts.
 */
#include "qm/tools/datafolder.h"

#include <charconv>
#include <memory>
#include <tuple>
#include <vector>

#include "qm/datetime.h"
#include "qm/db/table.h"
#include "qm/decimal.h"
#include "qm/dep/rules.h"
#include "qm/dict/tables.h"
#include "qm/frame/periods.h"
#include "qm/reg/assetform.h"
#include "qm/reg/history.h"
#include "qm/dict/fields.h"

namespace qm::tools {

using namespace qm::dict::fields;

namespace {

// The time limit handed to every tx.begin below.
constexpr int kTimeoutMs = 5000;

// A table file opened directly, created when missing; the table keeps a
// reference to its definition, which lives beside it.
struct FileTable {
    // Declared before `table` because members are built in this order and the table's constructor
    // takes a reference to it.
    db::TableDef def;
    db::Table table;
    explicit FileTable(std::string_view label) : def(withCreate(label)), table(def) {}
    // Works on a copy, so createIfMissing is set for this table alone and the dictionary's shared
    // definition stays as it is. The label has to be one the dictionary knows, since the result of
    // findTable is used without a test.
    static db::TableDef withCreate(std::string_view label) {
        db::TableDef d = dict::findTable(label)->def;
        d.createIfMissing = true;
        return d;
    }
};

// Keeps the FileTable on the heap so that its address never changes: the table refers to the
// definition beside it, and moving the pair itself would leave that reference pointing at the old
// place. Moving an OpenedTable moves only the pointer.
struct OpenedTable {
    std::unique_ptr<FileTable> file;
    db::Table* operator->() const { return &file->table; }
    db::Table& operator*() const { return file->table; }
    db::Table* get() const { return &file->table; }
};

// Returns the table even when opening failed, with the outcome in `st`, so that the caller can
// still ask it for its path when it words the error. Whatever `st` held before is overwritten.
OpenedTable openTable(std::string_view label, db::Status& st) {
    OpenedTable t{std::make_unique<FileTable>(label)};
    st = t->open();
    return t;
}

// Joins the step, the table's path and the status text with colons, in the form "period table:
// <path>: <text>".
std::string failure(std::string_view what, const db::Table& t, const db::Status& st) {
    return std::string(what) + ": " + t.path() + ": " + st.text;
}

// Amounts and rates are written as text and parsed here, so a value such as 33.33 never passes
// through a binary floating-point number.
Decimal dec(const char* text) { return Decimal::parse(text); }

// ---- the sample register ----

// One code-table entry: its fields as text, the key field first.
struct CodeEntry {
    // Neither the label nor the field texts are owned; they have to outlive the entry, as string
    // literals do.
    std::string_view table;
    db::AnyKey key;
    // The first pair must be the field that `key` looks up: addSampleRegister passes it to
    // fetchCode to see whether the code already exists.
    std::vector<std::pair<const char*, const char*>> fields;
};

// Entries of one table stand next to each other, because addSampleRegister opens a table and
// starts a transaction for each run of equal labels. A table split into two runs would be opened
// twice and committed in two parts.
std::vector<CodeEntry> sampleCodes() {
    std::vector<CodeEntry> out;
    auto add = [&](std::string_view table, db::AnyKey key, std::vector<std::pair<const char*, const char*>> fields) {
        out.push_back({table, key, std::move(fields)});
    };
    // Only the first element is spelled as a pair; the list takes its type from it and the other
    // braces convert to that. The lists further down do the same with their own types.
    for (auto [code, desc] : {std::pair{"COMP", "Computer equipment"}, {"FURN", "Furniture & fittings"},
                              {"VEHI", "Motor vehicles"}, {"PLNT", "Plant and machinery"}})
        add(TYP::Table, TYP::CodeKey, {{"TYP:Code", code}, {"TYP:Description", desc}});

    // Accounts: cost, accumulated depreciation and depreciation expense per
    // kind of asset, and the two disposal accounts they share.
    struct Account {
        const char *code, *desc, *type;
    };
    for (const Account& a : {Account{"1510", "Computers - cost", "A"}, {"1520", "Furniture - cost", "A"},
                             {"1530", "Vehicles - cost", "A"}, {"1540", "Plant - cost", "A"},
                             {"1610", "Computers - acc depn", "A"}, {"1620", "Furniture - acc depn", "A"},
                             {"1630", "Vehicles - acc depn", "A"}, {"1640", "Plant - acc depn", "A"},
                             {"1900", "Disposal proceeds", "B"}, {"7510", "Depn - computers", "P"},
                             {"7520", "Depn - furniture", "P"}, {"7530", "Depn - vehicles", "P"},
                             {"7540", "Depn - plant", "P"}, {"8900", "Disposal gain/loss", "P"}})
        add(CHA::Table, CHA::KeyAcctCode, {{"CHA:AcctCode", a.code}, {"CHA:Description", a.desc}, {"CHA:Type", a.type}});

    struct Category {
        const char *code, *desc, *method, *type, *rate, *cost, *adep, *depn;
    };
    // The type and the account codes have to match rows added above. DESK, for example, is of type
    // COMP and uses 1510 for cost, 1610 for accumulated depreciation and 7510 for the expense,
    // while every category shares 1900 and 8900.
    for (const Category& c : {Category{"DESK", "Desktop computers", "S", "COMP", "25.00", "1510", "1610", "7510"},
                              {"LAPT", "Laptop computers", "S", "COMP", "33.33", "1510", "1610", "7510"},
                              {"OFFF", "Office furniture", "S", "FURN", "10.00", "1520", "1620", "7520"},
                              {"CARS", "Motor cars and vans", "R", "VEHI", "25.00", "1530", "1630", "7530"},
                              {"MACH", "Plant and machinery", "R", "PLNT", "15.00", "1540", "1640", "7540"}})
        add(CAT::Table, CAT::CodeKey,
            {{"CAT:Code", c.code}, {"CAT:Description", c.desc}, {"CAT:DepnMtd", c.method}, {"CAT:Type", c.type},
             {"CAT:DepRate", c.rate}, {"CAT:AcctRcpt", "1900"}, {"CAT:AcctDepn", c.depn}, {"CAT:AcctADep", c.adep},
             {"CAT:AcctCost", c.cost}, {"CAT:AcctPnl", "8900"}});
    for (auto [code, desc] : {std::pair{"HQ", "Head office"}, {"NORTH", "Northern branch"}, {"SOUTH", "Southern branch"}})
        add(BRA::Table, BRA::CodeKey, {{"BRA:Code", code}, {"BRA:Desc", desc}});
    for (auto [code, desc] : {std::pair{"FL1", "First floor offices"}, {"FL2", "Second floor offices"},
                              {"WH", "Warehouse"}, {"YARD", "Vehicle yard"}})
        add(LOC::Table, LOC::CodeKey, {{"LOC:Code", code}, {"LOC:Desctription", desc}});
    for (auto [code, desc] : {std::pair{"ADMIN", "Administration"}, {"SALES", "Sales and marketing"},
                              {"PROD", "Production"}, {"IT", "Information systems"}})
        add(COS::Table, COS::CodeKey, {{"COS:Code", code}, {"COS:Description", desc}});

    struct Vendor {
        const char *no, *name, *abbrev, *contact, *addr1, *addr2, *tel, *email;
    };
    for (const Vendor& v :
         {Vendor{"V1001", "Harbourline Computer Supplies Ltd", "HARBO", "Anna Pellow", "12 Quay Street", "Portsford",
                 "6175550101", "sales@harbourline.example"},
          {"V1002", "Oakfield Office Furniture", "OAKFI", "Tom Brackley", "Unit 4, Mill Lane", "Oakfield",
           "4135550102", "orders@oakfield.example"},
          {"V1003", "Meadowbank Motors", "MEADO", "Ravi Dunmore", "88 Station Road", "Meadowbank", "5085550103",
           "fleet@meadowbank.example"},
          {"V1004", "Calder Valley Engineering", "CALDE", "Jo Hartnell", "Calder Works", "Eastbridge",
           "9785550104", "service@calder.example"}})
        add(VEN::Table, VEN::VendorNoKey,
            {{"VEN:VendNo", v.no}, {"VEN:Name", v.name}, {"VEN:ABBREV", v.abbrev}, {"VEN:Contact", v.contact},
             {"VEN:Addr1", v.addr1}, {"VEN:Addr2", v.addr2}, {"VEN:Tel", v.tel}, {"VEN:Email", v.email}});

    // Every allowance method: straight line and reducing, normal and net.
    struct TaxCategory {
        const char *code, *desc, *method, *initial, *annual;
    };
    for (const TaxCategory& t : {TaxCategory{"ITE", "Computer equipment", "S1", "40.00", "20.00"},
                                 {"FUR", "Furniture", "S2", "20.00", "10.00"},
                                 {"CAR", "Motor vehicles", "R1", "0.00", "25.00"},
                                 {"PLM", "Plant and machinery", "R2", "50.00", "18.00"}})
        add(TAX::Table, TAX::TaxCodeKey,
            {{"TAX:Code", t.code}, {"TAX:Desc", t.desc}, {"TAX:CAMTD", t.method}, {"TAX:InitRate", t.initial},
             {"TAX:AARate", t.annual}});
    for (auto [code, desc] : {std::pair{"PU", "Purchase"}, {"HP", "Hire purchase"}, {"LE", "Finance lease"},
                              {"DO", "Donation"}})
        add(ACQ::Table, ACQ::CodeKey, {{"ACQ:CODE", code}, {"ACQ:DESC", desc}});
    for (auto [code, desc] : {std::pair{"SO", "Sold"}, {"SC", "Scrapped"}, {"TI", "Traded in"}})
        add(DPT::Table, DPT::CodeKey, {{"DPT:CODE", code}, {"DPT:Desc", desc}});
    // USD is the one row marked as home, with rate 1. It has to stay the currency that
    // fillNewCompany and addSampleRegister write into the company record.
    for (auto [code, desc, rate, home] : {std::tuple{"USD", "US Dollar", "1", "Y"},
                                          {"EUR", "Euro", "1.085", "N"}, {"GBP", "Pound Sterling", "1.265", "N"}})
        add(FRX::Table, FRX::CodeKey, {{"FRX:CODE", code}, {"FRX:DESC", desc}, {"FRX:RATE", rate}, {"FRX:HOME", home}});
    return out;
}

// Sets a field from text: numbers for number fields, text otherwise.
void setField(db::Record& r, const char* name, const char* value) {
    // The type declared for the field picks the conversion, so callers can hold every value as
    // text. A field that is neither decimal nor string goes through std::stoll, which throws when
    // the text does not begin with a number.
    const int f = r.field(name);
    switch (r.def().fields[size_t(f)].type) {
        case db::FieldType::Decimal: r.setDec(f, dec(value)); break;
        case db::FieldType::String: r.setText(f, value); break;
        default: r.setNum(f, std::stoll(value)); break;
    }
}

// One sample asset. Dates count from the first month of the current
// financial year: `monthsBefore` months earlier (negative: later in the year).
struct SampleAsset {
    // The category and tax category must exist in their code tables, or buildAsset fails with the
    // lookup's status and no asset is kept.
    const char *no, *description, *type, *category, *branch, *location, *costCtr, *vendor, *taxCat, *acqMtd;
    // The sample days go no higher than 28, so each exists in whatever month the year end leads
    // to.
    int monthsBefore, day;
    // The price is in the currency the asset was bought in; buildAsset stores it beside the
    // exchange rate.
    const char *quantity, *price, *scrap;
    bool euro;  // bought in euro, else in the home currency
    const char *model, *serial;
};

// Built on the first call and kept for the life of the program, so the reference stays valid.
const std::vector<SampleAsset>& sampleAssets() {
    static const std::vector<SampleAsset> assets = {
        {"COMP-0001", "Desktop computer - accounts office", "COMP", "DESK", "HQ", "FL1", "ADMIN", "V1001", "ITE", "PU",
         33, 15, "1", "1450.00", "0", false, "OptiDesk 7", "DT-48213"},
        {"COMP-0002", "Laptop computer - sales manager", "COMP", "LAPT", "NORTH", "FL2", "SALES", "V1001", "ITE", "PU",
         16, 2, "1", "2100.00", "0", false, "TravelBook 14", "LT-99120"},
        {"COMP-0003", "Network file server", "COMP", "DESK", "HQ", "FL2", "IT", "V1001", "ITE", "PU", 7, 20, "1",
         "8900.00", "400.00", true, "RackStore 2U", "SV-30077"},
        {"COMP-0004", "Colour laser printer", "COMP", "DESK", "HQ", "FL2", "ADMIN", "V1001", "ITE", "PU", -1, 14, "1",
         "1250.00", "0", false, "ColorJet 500", "PR-11873"},
        {"FURN-0001", "Boardroom table and chairs", "FURN", "OFFF", "HQ", "FL1", "ADMIN", "V1002", "FUR", "PU", 55, 28,
         "1", "6800.00", "500.00", true, "Boardroom 12", ""},
        {"FURN-0002", "Reception desk", "FURN", "OFFF", "NORTH", "FL1", "SALES", "V1002", "FUR", "PU", 11, 10, "1",
         "2350.00", "0", true, "Curve 1800", ""},
        {"FURN-0003", "Filing cabinets", "FURN", "OFFF", "HQ", "FL2", "ADMIN", "V1002", "FUR", "PU", 74, 20, "6",
         "1080.00", "0", false, "4-drawer steel", ""},
        {"VEHI-0001", "Delivery van", "VEHI", "CARS", "NORTH", "YARD", "PROD", "V1003", "CAR", "HP", 45, 1, "1",
         "28500.00", "3000.00", true, "Cargo 3.5t", "VIN-7731904"},
        {"VEHI-0002", "Company car - managing director", "VEHI", "CARS", "HQ", "YARD", "ADMIN", "V1003", "CAR", "LE", 6,
         15, "1", "34900.00", "5000.00", false, "Saloon 2.0", "VIN-8820415"},
        {"PLNT-0001", "Packing machine", "PLNT", "MACH", "SOUTH", "WH", "PROD", "V1004", "PLM", "PU", 72, 15, "1",
         "48000.00", "2000.00", true, "PackLine 40", "PM-40-0193"},
        {"PLNT-0002", "Forklift truck", "PLNT", "MACH", "SOUTH", "WH", "PROD", "V1004", "PLM", "PU", 29, 1, "1",
         "21750.00", "1500.00", false, "Lift 2500", "FL-2500-441"},
        {"PLNT-0003", "Air compressor", "PLNT", "MACH", "NORTH", "WH", "PROD", "V1004", "PLM", "DO", -3, 20, "1",
         "5400.00", "0", true, "AirMax 300", "AC-300-0871"},
    };
    return assets;
}

// The texts of a sample asset that go into its record as they stand.
std::vector<std::pair<db::AnyField, const char*>> assetTexts(const SampleAsset& s) {
    return {{ASS::AssetNo, s.no},     {ASS::Description, s.description}, {ASS::Type, s.type},
            {ASS::Category, s.category}, {ASS::Branch, s.branch},        {ASS::Location, s.location},
            {ASS::CostCtr, s.costCtr}, {ASS::VendNo, s.vendor},          {ASS::TaxCat, s.taxCat},
            {ASS::AcqMtd, s.acqMtd},   {ASS::Model, s.model},            {ASS::Serial, s.serial}};
}

// Reads one record of a code table by its code into `t`'s buffer.
db::Status fetchCode(db::Table& t, int key, const char* field, const char* code) {
    t.rec().clear();
    t.rec().setText(t.rec().field(field), code);
    return t.get(key);
}

// Builds an asset record as the asset form fills it from its codes.
db::Status buildAsset(db::Record& a, const SampleAsset& s, int32_t lastYearEnd, const Decimal& euroRate,
                      db::Table& category, db::Table& taxCat) {
    const Ymd ye = toYmd(lastYearEnd);
    // The month may fall outside 1 to 12, and dayNumber is relied on to carry it into another
    // year. With a last year end of 2024-12-31, 33 months before gives month 12 + 1 - 33 = -20 of
    // 2024, which is April 2022; -1 gives month 14, February 2025.
    const int32_t purchased = dayNumber(ye.year, ye.month + 1 - s.monthsBefore, s.day);
    a.clear();
    for (const auto& [field, text] : assetTexts(s)) a[field] = text;
    reg::defaultAbbrev(a);
    // Derives a repeatable five-digit number from the purchase date: day number 95000 leaves 5000
    // and gives PO15000. Assets bought on the same day would get the same number.
    a[ASS::PONo] = "PO" + std::to_string(10000 + (purchased % 90000));
    a[ASS::Quantity] = dec(s.quantity);
    a[ASS::PurDate] = purchased;
    a[ASS::PurPriceOC] = dec(s.price);
    // Set before defaultPurPrice, together with the price in the purchase currency. A rate of 1
    // stands for a purchase in the home currency.
    a[ASS::EXRATE] = s.euro ? euroRate : Decimal(1);
    reg::defaultPurPrice(a);
    reg::defaultTaxValue(a);
    reg::defaultInsValue(a);
    a[ASS::ScrapVal] = dec(s.scrap);
    a[ASS::FRSGroup] = "N";
    a[ASS::Status] = "O";
    a[ASS::BUDGET] = "Y";
    // The category is fetched and applied before the start and expiry dates are defaulted, so
    // those helpers see a record that already carries the category's values.
    if (db::Status st = fetchCode(category, CAT::CodeKey, "CAT:Code", s.category); !st) return st;
    reg::applyCategory(a, category.rec());
    if (db::Status st = fetchCode(taxCat, TAX::TaxCodeKey, "TAX:Code", s.taxCat); !st) return st;
    reg::applyTaxCategory(a, taxCat.rec());
    reg::defaultDepStart(a);
    reg::defaultCAStart(a);
    reg::defaultExpiryDate(a);
    a[ASS::YearEnd] = lastYearEnd;
    return {};
}

// The year end of the earlier years, as it leaves an asset: the year's
// figures carried into the prior-years figures.
void closeEarlierYears(db::Record& a) {
    // Prior figures of 300 with 120 for the year become 420, and the year and month figures both
    // go to zero. The month's figure is cleared without being added.
    auto roll = [&](const char* prior, const char* ytd, const char* month) {
        a[prior] = a[prior].dec() + a[ytd].dec();
        a[ytd] = Decimal();
        a[month] = Decimal();
    };
    roll("ASS:DepPrior", "ASS:DepYtd", "ASS:DepMth");
    roll("ASS:CAPrior", "ASS:CAYtd", "ASS:CAMTH");
}

}  // namespace

// Only fills the record; writing it is left to the caller. Fields not named here stay as clear()
// leaves them.
void fillNewCompany(db::Record& r) {
    r.clear();
    r[COM::Name] = "Quillmark Demonstration Company";
    r[COM::ORIGCURRENCY] = "USD";
    r[COM::DateFormat] = "A";
    r[COM::TelFormat] = "I";
}

// Lists each sample text with its table and field. Code entries are matched against the table's
// definition, so rates in number fields are left out, as is a name the definition lacks; asset
// texts are all taken, empty serials included.
std::vector<SampleText> sampleTexts() {
    std::vector<SampleText> out;
    for (const CodeEntry& e : sampleCodes()) {
        const db::TableDef& def = dict::findTable(e.table)->def;
        for (const auto& [field, value] : e.fields)
            for (const db::FieldDef& f : def.fields)
                if (f.name == field && f.isText()) out.push_back({std::string(e.table), field, value});
    }
    for (const SampleAsset& s : sampleAssets())
        for (const auto& [field, text] : assetTexts(s))
            out.push_back({std::string(ASS::Table.label()), std::string(field.name), text});
    return out;
}

// Changes `date` only on success; otherwise `error` says which test failed. 2024-02-29 passes,
// 2023-02-29 is not a valid date, and 2024-02-28 is valid but not the end of its month.
bool parseYearEnd(std::string_view text, int32_t& date, std::string& error) {
    int y = 0, m = 0, d = 0;
    auto num = [&](std::string_view part, int& out) {
        auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        // The whole part has to be used up, or "3a" would pass as 3.
        return ec == std::errc() && p == part.data() + part.size();
    };
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !num(text.substr(0, 4), y) ||
        !num(text.substr(5, 2), m) || !num(text.substr(8, 2), d)) {
        error = "the year end must be a date written as YYYY-MM-DD";
        return false;
    }
    // from_chars accepts a minus sign, so "2024--1-31" gets through the shape test with month -1
    // and is turned down here. The month is tested before daysInMonth is asked about it.
    if (y < 1801 || y > 2099 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) {
        error = "the year end " + std::string(text) + " is not a valid date";
        return false;
    }
    if (d != daysInMonth(y, m)) {
        error = "the year end " + std::string(text) + " is not the last day of a month";
        return false;
    }
    date = dayNumber(y, m, d);
    return true;
}

std::array<int32_t, 12> financialYearMonthEnds(int32_t yearEnd) {
    std::array<int32_t, 12> out{};
    // Period 1 lies 11 months before the year end and period 12 is the year end itself: 2024-12-31
    // gives 2024-01-31 first and 2024-12-31 last.
    for (int p = 1; p <= 12; ++p) out[size_t(p - 1)] = dep::monthEndAfter(yearEnd, p - 12);
    return out;
}

// Writes all twelve periods or none. The result tells three cases apart: `error` is set on
// failure, `existing` is above zero when periods were there already and nothing was touched, and
// `written` is true once the new ones are committed.
PeriodSetup ensurePeriods(int32_t yearEnd) {
    PeriodSetup out;
    db::Status st;
    auto per = openTable(PER::Table, st);
    if (!st) {
        out.error = failure("period table", *per, st);
        return out;
    }
    out.existing = int(per->records());
    if (out.existing > 0) return out;
    // Declared after the table, so it is destroyed first and can roll back while the table still
    // exists.
    db::Transaction tx;
    st = tx.begin({per.get()}, kTimeoutMs);
    const auto months = financialYearMonthEnds(yearEnd);
    for (int p = 1; st && p <= 12; ++p) {
        per->rec().clear();
        per->rec()[PER::MONTH] = months[size_t(p - 1)];
        per->rec()[PER::PERIOD] = p;
        per->rec()[PER::STATUS] = "O";
        st = per->add();
    }
    if (st) st = tx.commit();
    if (!st) {
        out.error = failure("period table", *per, st);
        return out;  // the transaction rolls back
    }
    out.written = true;
    return out;
}

// Gives the month end stored for period 12. The value starts at 0, which addSampleRegister takes
// to mean that no year end has been set up.
Result<int32_t> currentYearEnd() {
    db::Status st;
    auto per = openTable(PER::Table, st);
    int32_t yearEnd = 0;
    if (st) st = frame::readPeriodTwelve(*per, yearEnd);
    if (!st) return Result<int32_t>::failure(failure("period table", *per, st));
    return yearEnd;
}

// Commits the code tables one by one and then the assets as a whole, so codes already added stay
// even when the asset part is skipped or fails.
SampleSetup addSampleRegister() {
    SampleSetup out;
    const Result<int32_t> current = currentYearEnd();
    if (!current) {
        out.error = current.error();
        return out;
    }
    const int32_t yearEnd = *current;
    if (yearEnd == 0) {
        out.error = "the sample register needs the month-end dates of the current financial year (give --year-end)";
        return out;
    }
    // The sample history ends here: with a current year end of 2025-12-31 this is 2024-12-31.
    const int32_t lastYearEnd = dep::monthEndAfter(yearEnd, -12);

    // The code tables, one transaction each; an existing code is kept.
    const std::vector<CodeEntry> codes = sampleCodes();
    // The inner loop moves `i` on through one table's entries. A failed step leaves `i` where it
    // is, but the return below then ends the outer loop too.
    for (size_t i = 0; i < codes.size();) {
        std::string_view label = codes[i].table;
        db::Status st;
        auto t = openTable(label, st);
        db::Transaction tx;
        if (st) st = tx.begin({t.get()}, kTimeoutMs);
        for (; i < codes.size() && codes[i].table == label; ++i) {
            const CodeEntry& e = codes[i];
            if (!st) break;
            st = fetchCode(*t, e.key, e.fields[0].first, e.fields[0].second);
            if (st) continue;  // already there
            // Only "not found" leads on to adding the code; any other status means the lookup
            // itself failed and ends the work.
            if (st.code != db::Err::NotFound) break;
            t->rec().clear();
            for (const auto& [field, value] : e.fields) setField(t->rec(), field, value);
            st = t->add();
            if (st) ++out.codes;
        }
        if (st) st = tx.commit();
        if (!st) {
            out.error = failure("sample code tables", *t, st);
            return out;
        }
    }

    // The assets with their earlier years, in one transaction.
    db::Status st;
    auto asset = openTable(ASS::Table, st);
    if (!st) {
        out.error = failure("sample register", *asset, st);
        return out;
    }
    // A register that holds even one asset is left alone. This is reported as skipped, not as an
    // error, so a second run adds no assets.
    if (asset->records() > 0) {
        out.skipped = true;
        return out;
    }
    auto depn = openTable(DEP::Table, st);
    if (st) {
        auto capAll = openTable(CAP::Table, st);
        auto category = openTable(CAT::Table, st);
        auto taxCat = openTable(TAX::Table, st);
        auto forex = openTable(FRX::Table, st);
        Decimal euroRate(1);
        if (st) {
            // The rate is read back from the table because an existing EUR row is kept and may
            // differ from the sample's 1.085. If the row cannot be read, `st` stops the assets, so
            // none is stored with the starting value of 1.
            st = fetchCode(*forex, FRX::CodeKey, "FRX:CODE", "EUR");
            if (st) euroRate = forex->rec()[FRX::RATE].dec();
        }
        db::Transaction tx;
        // Covers the three tables written below, so assets and their history come in together or
        // not at all. The code tables are only read here.
        if (st) st = tx.begin({asset.get(), depn.get(), capAll.get()}, kTimeoutMs);
        for (const SampleAsset& s : sampleAssets()) {
            if (!st) break;
            // This is the table's own buffer, so whatever is built in `a` is what asset->add()
            // writes.
            db::Record& a = asset->rec();
            st = buildAsset(a, s, lastYearEnd, euroRate, *category, *taxCat);
            if (!st) break;
            // An asset whose depreciation starts after the last year end has no earlier history
            // and is added just as buildAsset left it.
            if (a[ASS::DepStart].num() <= lastYearEnd) {
                // The history up to the last year end, as the asset form's
                // Compute button makes it.
                a[ASS::UPDDATE] = lastYearEnd;
                a[ASS::COMPUTE] = 1;
                reg::HistoryCalculator calc(a, true, true);
                while (calc.next()) {
                }
                // The calculator's finished asset goes back into the table's buffer before the
                // year's figures are rolled into the prior ones.
                a = calc.asset();
                closeEarlierYears(a);
                st = reg::storeHistory(a, calc.records(), *depn, *capAll);
                out.history += int(calc.records().depn.size() + calc.records().capAll.size());
            }
            if (st) st = asset->add();
            if (st) ++out.assets;
        }
        if (st) st = tx.commit();
    }
    // The company's currency is the home one of the currency table (rate
    // 1), which the assets' home amounts are in; those bought in euros carry
    // the euro's rate of their own.
    if (st) {
        auto company = openTable(COM::Table, st);
        // Takes the first record in physical order. With no company record, next() gives false,
        // `st` stays good and nothing is written.
        if (st && (st = company->setPhysical()) && company->next()) {
            company->rec()[COM::ORIGCURRENCY] = "USD";
            st = company->put();
        }
    }
    if (!st) {
        out.error = "sample register: " + st.text;
        out.assets = out.history = 0;  // the transaction rolls back
    }
    return out;
}

}  // namespace qm::tools
