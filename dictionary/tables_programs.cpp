// The tables that only some report programs declare (the projection table
// and the allowance-totals table), the collection of all tables, and which
// tables each program declares.
#include <algorithm>
#include <array>
#include <cctype>

#include "qm/dict/tables.h"
#include "tables_common.h"

namespace qm::dict {

namespace decl {

std::vector<TableSpec> reportTables() {
    return {
        // One record per asset with its projected depreciation for the next
        // financial year; filled outside this system, read by the projection
        // reports. The six tables it registers declare their links to it.
        {{"Forecast", "FOR",
          {String("FOR:AssetNo", 16), String("FOR:Type", 4), String("FOR:Category", 4), String("FOR:Branch", 6),
           String("FOR:Location", 6), String("FOR:CostCtr", 5), Dec("FOR:DEPFORECAST", 15, 2)},
          {Key("FOR:AssetNoKey", {"FOR:AssetNo"}, Unique),
           Key("FOR:TypeCatKey", {"FOR:Type", "FOR:Category", "FOR:AssetNo"}, Dup),
           Key("FOR:BranchKey", {"FOR:Branch", "FOR:Location", "FOR:AssetNo"}, Dup),
           Key("FOR:TypeKey", {"FOR:Type", "FOR:AssetNo"}, Dup),
           Key("FOR:CategoryKey", {"FOR:Category", "FOR:AssetNo"}, Dup),
           Key("FOR:LocationKey", {"FOR:Location", "FOR:AssetNo"}, Dup),
           Key("FOR:CostCentreKey", {"FOR:CostCtr", "FOR:AssetNo"}, Dup),
           // Same components as FOR:TypeCatKey: the record has no tax category.
           Key("FOR:TaxCatKey", {"FOR:Type", "FOR:Category", "FOR:AssetNo"}, Dup)},
          {}, Plain, CreateIfMissing},
         {Mirror("Branch"), Mirror("Location"), Mirror("Asset"), Mirror("Type"), Mirror("Category"),
          Mirror("CostCtr")},
         {},
         {}},

        // Per asset, the initial allowance booked in the current financial
        // year; rebuilt on demand by the capital-allowance schedule programs.
        {{"AssetCA", "ACA",
          {String("ACA:ASSETNO", 16), Date("ACA:DATE"), Dec("ACA:YTDIA", 15, 2)},
          {Key("ACA:AssetNoKey", {"ACA:ASSETNO"}, Dup)},
          {}, Plain, CreateIfMissing},
         {Full("CapAll", "CAP:AssetNoKey", {{"ACA:ASSETNO", "CAP:AssetNo"}}), Mirror("Asset")},
         {},
         {}},
    };
}

}  // namespace decl

namespace {

// The main program's set-up order, first group then second group.
constexpr std::array<std::string_view, 34> kMainOrder = {
    "Type",     "CoPath",  "Assignm", "Custody",  "TaxCat",   "HistAct", "Company", "Category", "Branch",
    "CostCtr",  "ColorSch", "Forex",  "Location", "Vendor",   "Depn",    "DispType", "CapAll",  "AcqMtd",
    "Period",   "Contract",
    "Repairs",  "Activity", "Pwlevel", "Asset",   "PhyInven", "InvDisc", "Transfer", "Value",   "Disposal",
    "TransLoc", "Chart",    "Variance", "Password", "Software",
};

// The tables every program but tarnwick and nevadrin starts from.
constexpr std::array<std::string_view, 18> kCore = {
    "Asset",    "Branch", "CapAll",   "Category", "Company", "Contract", "CostCtr",  "Depn", "Disposal",
    "DispType", "Forex",  "Location", "Period",   "Pwlevel", "Repairs",  "Transfer", "Type", "Value",
};

bool sameLabel(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::vector<fw::TableSpec> buildAll() {
    std::vector<fw::TableSpec> parts;
    for (auto&& group : {decl::registerTables(), decl::codeTables(), decl::settingTables(), decl::custodyTables(),
                         decl::reportTables()})
        for (auto& t : group) parts.push_back(t);

    // Main program's order first, then the report programs' own tables in
    // declaration order.
    auto rank = [](const fw::TableSpec& s) {
        auto it = std::find(kMainOrder.begin(), kMainOrder.end(), s.def.label);
        return static_cast<int>(it - kMainOrder.begin());
    };
    std::stable_sort(parts.begin(), parts.end(),
                     [&](const fw::TableSpec& a, const fw::TableSpec& b) { return rank(a) < rank(b); });
    return parts;
}

}  // namespace

std::vector<std::string> programNames() {
    return {"tarnwick", "pelmora", "quenlow",   "brisdane", "corvelle", "dunmarra", "elsquith", "fenwold",
            "gastrel",  "hollicott", "ivremont", "jorvale", "kestrin",  "lumbrel",  "moltrake", "nevadrin"};
}

const std::vector<fw::TableSpec>& allTables() {
    static const std::vector<fw::TableSpec> all = buildAll();
    return all;
}

const fw::TableSpec* findTable(std::string_view label) {
    for (const auto& t : allTables())
        if (sameLabel(t.def.label, label)) return &t;
    return nullptr;
}

std::vector<std::string> programTables(Program p) {
    std::vector<std::string_view> extra;  // declared besides the core tables
    std::vector<std::string_view> without;
    std::string_view own;                 // table declared only by report programs
    switch (p) {
        case Program::Tarnwick: return {kMainOrder.begin(), kMainOrder.end()};
        case Program::Nevadrin: {
            // Only what the logon and the rights of backup and restore read.
            std::vector<std::string> logon;
            for (std::string_view l : kMainOrder)
                for (std::string_view t : {"Activity", "Company", "HistAct", "Password", "Pwlevel"})
                    if (l == t) logon.emplace_back(l);
            return logon;
        }
        case Program::Pelmora:
        case Program::Gastrel:
        case Program::Lumbrel:
        case Program::Moltrake: break;
        case Program::Quenlow:
        case Program::Dunmarra: extra = {"TaxCat"}; break;
        // Its currency maintenance asks for a logon by the main program's rules.
        case Program::Corvelle: extra = {"Activity", "HistAct", "Password", "TaxCat"}; break;
        case Program::Brisdane: extra = {"Vendor"}; break;
        case Program::Elsquith:
            extra = {"TaxCat"};
            own = "Forecast";
            break;
        case Program::Fenwold:
            extra = {"AcqMtd", "Assignm", "Chart", "ColorSch", "Custody", "Password", "TaxCat", "TransLoc", "Vendor"};
            break;
        case Program::Hollicott: extra = {"Software", "Vendor"}; break;
        case Program::Ivremont:
            extra = {"AcqMtd"};
            without = {"Period"};
            break;
        case Program::Jorvale:
        case Program::Kestrin:
            extra = {"TaxCat"};
            own = "AssetCA";
            break;
    }
    auto has = [](const auto& list, std::string_view label) {
        return std::find(list.begin(), list.end(), label) != list.end();
    };
    std::vector<std::string> out;
    for (std::string_view label : kMainOrder)
        if ((has(kCore, label) || has(extra, label)) && !has(without, label)) out.emplace_back(label);
    if (!own.empty()) out.emplace_back(own);
    return out;
}

int recordSize(const db::TableDef& def) {
    int size = 0;
    for (const auto& f : def.fields) {
        switch (f.type) {
            case db::FieldType::String: size += f.size; break;
            case db::FieldType::Decimal: size += (f.size + 1) / 2; break;
            case db::FieldType::Date:
            case db::FieldType::Time:
            case db::FieldType::Long: size += 4; break;
            case db::FieldType::Short: size += 2; break;
            case db::FieldType::Byte: size += 1; break;
        }
    }
    return size;
}

}  // namespace qm::dict
