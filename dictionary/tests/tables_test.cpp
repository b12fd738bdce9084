/*
 * Compares the declared tables with expected values written out here: sizes, offsets, keys,
 * relations, checks, defaults and the table list of each program. It works on declarations alone
 * and neither reads nor writes a record. Small look-up helpers turn names into positions, and the
 * tests either loop over rows of expected values or gather what is declared into sets and compare
 * these whole, so a missing entry shows as well as an extra one. Offsets and widths are derived
 * from recordSize, which has a test of its own with hand-added widths. A change to a declaration
 * therefore usually needs a matching change in the expected data here.
 */
#include "qm/dict/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace {

using qm::db::FieldDef;
using qm::db::FieldType;
using qm::db::TableDef;
using qm::dict::allTables;
using qm::dict::findTable;
using qm::dict::Program;
using qm::dict::programTables;
using qm::dict::recordSize;
using qm::fw::TableSpec;

std::string upper(std::string s) {
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF, which a plain char may hold.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Own lookups (case-insensitive, full names), so these tests do not depend on
// the table-definition helpers under test elsewhere.
int fieldNo(const TableDef& def, const std::string& name) {
    // Gives a position counted from 0; callers add 1 where a documented field number is meant.
    for (size_t i = 0; i < def.fields.size(); ++i)
        if (upper(def.fields[i].name) == upper(name)) return static_cast<int>(i);
    return -1;
}
// Like fieldNo, it gives -1 for an unknown name, so callers assert on the result before they index
// with it.
int keyNo(const TableDef& def, const std::string& name) {
    for (size_t i = 0; i < def.keys.size(); ++i)
        if (upper(def.keys[i].name) == upper(name)) return static_cast<int>(i);
    return -1;
}
// The offset of a field is the size of a table made of just the fields before it. DEP:Date is the
// eighth field, so the seven before it are measured, which gives 63. `field` must be a valid
// position: with -1 the range would end before it begins.
int offsetOf(const TableDef& def, int field) {
    TableDef head;
    head.fields.assign(def.fields.begin(), def.fields.begin() + field);
    return recordSize(head);
}
// Bytes the field takes in the record, measured through a table of one field. This is not `size`,
// which for a decimal counts digits: 15 digits take 8 bytes.
int widthOf(const FieldDef& f) {
    TableDef one;
    one.fields = {f};
    return recordSize(one);
}
// Throws on an unknown label, so a misspelt name in the expected data fails the test with that
// name instead of dereferencing a null pointer.
const TableSpec& table(const std::string& label) {
    const TableSpec* s = findTable(label);
    if (!s) throw std::runtime_error("no table " + label);
    return *s;
}

struct SizeCase {
    const char* label;
    // Without the memo: Asset has 597 here although its memo alone is declared with 2000.
    int bytes;
    int fields;
};
// Record sizes and field counts as documented for each table.
const SizeCase kSizes[] = {
    {"Asset", 597, 63},   {"Depn", 75, 9},       {"CapAll", 36, 4},    {"Value", 97, 7},
    {"Transfer", 100, 7}, {"Disposal", 123, 11}, {"TransLoc", 93, 7},  {"Repairs", 107, 7},
    {"Contract", 96, 7},  {"Type", 29, 2},       {"Category", 141, 13}, {"Branch", 26, 2},
    {"Location", 26, 2},  {"CostCtr", 25, 2},    {"Vendor", 349, 13},  {"Chart", 37, 3},
    {"TaxCat", 31, 5},    {"AcqMtd", 32, 2},     {"DispType", 32, 2},  {"Forex", 32, 4},
    {"Company", 586, 24}, {"Period", 6, 3},      {"ColorSch", 58, 3},  {"CoPath", 100, 4},
    {"Password", 118, 3},  {"Pwlevel", 95, 74},   {"Activity", 26, 4},  {"HistAct", 34, 6},
    {"Custody", 345, 14}, {"Assignm", 142, 10},  {"Software", 356, 17}, {"PhyInven", 30, 4},
    {"InvDisc", 44, 10},  {"Variance", 52, 6},   {"Forecast", 49, 7},  {"AssetCA", 28, 3},
};

TEST(Tables, EveryTableHasItsDocumentedRecordSizeAndFieldCount) {
    // Catches a declared table that has no row in kSizes; the loop below catches a row that has no
    // table.
    ASSERT_EQ(allTables().size(), std::size(kSizes));
    for (const auto& c : kSizes) {
        SCOPED_TRACE(c.label);
        const TableSpec* s = findTable(c.label);
        ASSERT_NE(s, nullptr);
        // findTable ignores case, so the exact spelling of the label needs a check of its own.
        EXPECT_EQ(s->def.label, c.label);
        EXPECT_EQ(recordSize(s->def), c.bytes);
        EXPECT_EQ(static_cast<int>(s->def.fields.size()), c.fields);
    }
}

// One field of each kind, with two decimals, because their width depends on the number of digits.
TEST(Tables, RecordSizeCountsEachTypeByItsWidth) {
    TableDef d;
    d.fields = {qm::db::String("X:S", 7), qm::db::Dec("X:D", 15, 2), qm::db::Dec("X:E", 5, 0), qm::db::Date("X:DT"),
                qm::db::Time("X:T"),      qm::db::Byte("X:B"),       qm::db::Short("X:SH"),    qm::db::Long("X:L")};
    // In the order of the fields above. A decimal takes (digits + 1) / 2 bytes: 15 digits give 8
    // and 5 digits give 3. The sum is 33.
    EXPECT_EQ(recordSize(d), 7 + 8 + 3 + 4 + 4 + 1 + 2 + 4);
    d.memo = qm::db::MemoDef{"X:M", 500};
    EXPECT_EQ(recordSize(d), 33);  // the memo lies beside the record
}

TEST(Tables, FindTableIgnoresCaseAndRejectsUnknownLabels) {
    ASSERT_NE(findTable("ASSET"), nullptr);
    EXPECT_EQ(findTable("ASSET")->def.label, "Asset");
    EXPECT_EQ(findTable("pwlevel")->def.label, "Pwlevel");
    EXPECT_EQ(findTable("assetca")->def.label, "AssetCA");
    // A label must match in full: "Assets" does not find Asset, and an empty label finds nothing.
    EXPECT_EQ(findTable("Assets"), nullptr);
    EXPECT_EQ(findTable(""), nullptr);
}

struct OffsetCase {
    const char* table;
    const char* field;
    int number;  // 1-based position in the record
    // In bytes, counted from 0. PER:STATUS at 5 is the last byte of the 6-byte Period record.
    int offset;
};
// Fields spread over the records, so that a swapped or missing field shows
// even where the total size still matches.
const OffsetCase kOffsets[] = {
    {"Asset", "ASS:PurDate", 15, 218},        {"Asset", "ASS:EXRATE", 21, 271},
    {"Asset", "ASS:FRSGroup", 27, 312},       {"Asset", "ASS:IAMTH", 41, 384},
    {"Asset", "ASS:Disposal", 46, 418},       {"Asset", "ASS:AcctRcpt", 53, 439},
    {"Asset", "ASS:PICTUREFILE", 63, 533},    {"Depn", "DEP:Date", 8, 63},
    {"Transfer", "TRA:Date", 4, 35},          {"Disposal", "DIS:DISPOSAL", 4, 28},
    {"Disposal", "DIS:POSTED", 10, 82},       {"TransLoc", "TFL:Posted", 5, 32},
    {"Repairs", "REP:VendNo", 5, 55},         {"Contract", "CON:ENDDD", 5, 49},
    {"Category", "CAT:DepRate", 5, 34},       {"Category", "CAT:BUDGETBF", 11, 117},
    {"Vendor", "VEN:WebSite", 12, 269},       {"TaxCat", "TAX:CAMTD", 3, 23},
    {"Forex", "FRX:HOME", 4, 31},             {"Company", "COM:DateFormat", 12, 158},
    {"Company", "COM:TelFormat", 13, 159},    {"Company", "COM:NEXTFYSTART", 21, 560},
    {"Period", "PER:STATUS", 3, 5},           {"CoPath", "COP:Location", 4, 99},
    {"Pwlevel", "PWL:EDITTYPE", 3, 23},       {"Pwlevel", "PWL:SOFTWAREINQUIRY", 33, 53},
    {"Pwlevel", "PWL:QUERYBYEXAMPLE", 34, 54}, {"Pwlevel", "PWL:MONTHENDDISPOSALPOSTINGJOURNAL", 39, 59},
    {"Pwlevel", "PWL:REPORTGENERATOR", 56, 76}, {"Pwlevel", "PWL:ICONADDASSET", 57, 77},
    {"Pwlevel", "PWL:ICONPASSWORD", 74, 94},  {"HistAct", "HIS:LOGOUTDATE", 5, 26},
    {"Custody", "CUS:Type", 6, 119},          {"Assignm", "ASM:ASSIGN", 9, 91},
    {"Software", "SOF:CATEGORY", 8, 227},     {"Software", "SOF:AssetNo", 17, 340},
    {"InvDisc", "IDC:Q", 7, 40},              {"Variance", "VAR:CAAccCA", 6, 44},
    {"Forecast", "FOR:DEPFORECAST", 7, 41},   {"AssetCA", "ACA:YTDIA", 3, 20},
};

TEST(Tables, FieldsSitAtTheirDocumentedPositions) {
    for (const auto& c : kOffsets) {
        SCOPED_TRACE(std::string(c.table) + " " + c.field);
        const TableDef& def = table(c.table).def;
        int i = fieldNo(def, c.field);
        // Must stop the test here, since a position of -1 would be used as an index and passed to
        // offsetOf below.
        ASSERT_GE(i, 0);
        EXPECT_EQ(def.fields[i].name, c.field);  // spelt as documented
        // Position and offset are checked apart: two neighbouring fields of equal width could be
        // swapped without changing the offsets, but not the numbers.
        EXPECT_EQ(i + 1, c.number);
        EXPECT_EQ(offsetOf(def, i), c.offset);
    }
}

TEST(Tables, NamesCarryThePrefixAndAreUniqueWithinTheirTable) {
    // These two sets live outside the loop because labels and prefixes must be unique across the
    // tables; the sets of names inside it start anew for each table.
    std::set<std::string> labels, prefixes;
    for (const auto& s : allTables()) {
        SCOPED_TRACE(s.def.label);
        // Compared in upper case because look-ups ignore case and file names are made in upper
        // case, so labels differing only in case would collide.
        EXPECT_TRUE(labels.insert(upper(s.def.label)).second);
        EXPECT_EQ(s.def.prefix.size(), 3u);
        EXPECT_TRUE(prefixes.insert(s.def.prefix).second);
        const std::string pre = s.def.prefix + ":";
        std::set<std::string> names;
        for (const auto& f : s.def.fields) {
            // rfind with position 0 can match only at the start, which makes this a test for the
            // prefix.
            EXPECT_EQ(f.name.rfind(pre, 0), 0u) << f.name;
            EXPECT_GT(f.size, 0) << f.name;
            EXPECT_TRUE(names.insert(upper(f.name)).second) << f.name;
            if (f.type == FieldType::Decimal) {
                // With an odd number of digits the width (digits + 1) / 2 comes out without a
                // remainder.
                EXPECT_EQ(f.size % 2, 1) << f.name;
                // Places are counted among the digits: a decimal of 15 digits with 2 places has 13
                // before the point.
                EXPECT_LE(f.places, f.size) << f.name;
            }
        }
        // Separate from the field names, so a key named exactly like a field would pass this test.
        std::set<std::string> keys;
        EXPECT_FALSE(s.def.keys.empty());
        for (const auto& k : s.def.keys) {
            EXPECT_EQ(k.name.rfind(pre, 0), 0u) << k.name;
            EXPECT_TRUE(keys.insert(upper(k.name)).second) << k.name;
        }
        if (s.def.memo) {
            EXPECT_EQ(s.def.memo->name.rfind(pre, 0), 0u);
            // A negative position means that no field has this name, which is what is wanted for
            // the memo.
            EXPECT_LT(fieldNo(s.def, s.def.memo->name), 0) << "memo shares a field's name";
        }
    }
}

TEST(Tables, TheDriverAcceptsEveryDeclaration) {
    // validate returns the text of its complaint, so an empty string means that the declaration is
    // accepted.
    for (const auto& s : allTables()) EXPECT_EQ(s.def.validate(), "") << s.def.label;
    EXPECT_EQ(table("AssetCA").def.fileName(), "ASSETCA.TPS");
    EXPECT_EQ(table("Pwlevel").def.fileName(), "PWLEVEL.TPS");
}

TEST(Tables, KeyPartsNameFieldsOfTheirTable) {
    for (const auto& s : allTables())
        for (const auto& k : s.def.keys) {
            EXPECT_FALSE(k.parts.empty()) << k.name;
            std::set<std::string> seen;
            for (const auto& p : k.parts) {
                EXPECT_GE(fieldNo(s.def, p.field), 0) << k.name << " names " << p.field;
                // The message names both the key and the part, since the loop covers many keys and
                // sets no trace.
                EXPECT_TRUE(seen.insert(upper(p.field)).second) << k.name << " repeats " << p.field;
            }
        }
}

TEST(Tables, KeyAttributesAreTheDocumentedOnes) {
    const std::set<std::string> unique = {
        "ASS:AssetNoKey",  "DIS:AssetNoKey",     "TYP:CodeKey",     "CAT:CodeKey",      "BRA:CodeKey",
        "LOC:CodeKey",     "COS:CodeKey",        "VEN:VendorNoKey", "CHA:KeyAcctCode",  "TAX:TaxCodeKey",
        "ACQ:CodeKey",     "DPT:CodeKey",        "FRX:CodeKey",     "PER:MonthEndKey",  "COL:CodeKey",
        "COP:CoCodeKey",   "PAS:UserIDKey",      "PWL:LevelCodeKey", "ACT:UserIDKey",   "CUS:CustodianIDKey",
        "PHY:AssetNoKey",  "IDC:AssetNoKey",     "FOR:AssetNoKey",
    };
    const std::set<std::string> cased = {"PAS:UserIDKey", "ACT:UserIDKey", "HIS:UserIDKeyAscendingDate"};
    // Written as key/field because direction belongs to the single key part and not to the key:
    // one key may mix ascending and descending parts.
    const std::set<std::string> descending = {"HIS:UserKeyDescendingDate/HIS:LogonDate",
                                              "HIS:UserKeyDescendingDate/HIS:LogonTime",
                                              "HIS:DateDescendingKey/HIS:LogonDate",
                                              "HIS:DateDescendingKey/HIS:LogonTime",
                                              "ASM:StartDateDescendKey/ASM:StartDate"};
    // Filled from the declarations in one pass and then compared whole, so an attribute set on the
    // wrong key fails just like one that was left out.
    std::set<std::string> gotUnique, gotCased, gotDescending;
    int keys = 0;
    for (const auto& s : allTables())
        for (const auto& k : s.def.keys) {
            ++keys;
            if (k.unique) gotUnique.insert(k.name);
            if (k.caseSensitive) gotCased.insert(k.name);
            for (const auto& p : k.parts)
                if (p.descending) gotDescending.insert(k.name + "/" + p.field);
        }
    EXPECT_EQ(gotUnique, unique);
    EXPECT_EQ(gotCased, cased);
    EXPECT_EQ(gotDescending, descending);
    // The three sets say nothing about a key that is neither unique, case-sensitive nor
    // descending; the total shows when such a key is added or dropped.
    EXPECT_EQ(keys, 115);

    // Registration order matters for the duplicate-key message: spot-check it.
    const TableDef& asset = table("Asset").def;
    // Asserted first because the lines below index into the list.
    ASSERT_EQ(asset.keys.size(), 18u);
    EXPECT_EQ(asset.keys.front().name, "ASS:BrTaxTypeCatKey");
    EXPECT_EQ(asset.keys[2].name, "ASS:AssetNoKey");
    EXPECT_EQ(asset.keys.back().name, "ASS:TaxCatKey");
    EXPECT_EQ(table("Depn").def.keys.size(), 14u);
    EXPECT_EQ(table("Forecast").def.keys.back().name, "FOR:TaxCatKey");
}

TEST(Tables, FileAttributes) {
    std::set<std::string> encrypted, mustExist;
    std::map<std::string, std::pair<std::string, int>> memos;
    for (const auto& s : allTables()) {
        if (s.def.encrypted) encrypted.insert(s.def.label);
        // The flag is turned round: the set holds the tables that are not created when their file
        // is missing.
        if (!s.def.createIfMissing) mustExist.insert(s.def.label);
        // Only tables with a memo enter the map, so the comparison below also shows that no other
        // table has one.
        if (s.def.memo) memos[s.def.label] = {s.def.memo->name, s.def.memo->size};
    }
    EXPECT_EQ(encrypted, (std::set<std::string>{"Company", "Password", "Pwlevel"}));
    EXPECT_EQ(mustExist, (std::set<std::string>{"ColorSch", "Company"}));
    EXPECT_EQ(memos, (std::map<std::string, std::pair<std::string, int>>{
                         {"Asset", {"ASS:Remarks", 2000}}, {"Software", {"SOF:Remarks", 1000}}}));
}

TEST(Relations, EntriesNameDeclaredTablesKeysAndMatchingFields) {
    for (const auto& s : allTables()) {
        // One set for each table: two entries for the same other table would make a look-up by
        // name ambiguous.
        std::set<std::string> related;
        for (const auto& r : s.relations) {
            SCOPED_TRACE(s.def.label + " -> " + r.table);
            const TableSpec* other = findTable(r.table);
            ASSERT_NE(other, nullptr);
            // The exact spelling matters here, because other tests compare these names with == and
            // not through findTable.
            EXPECT_EQ(other->def.label, r.table);
            // No table may be related to itself. The comparison of addresses relies on findTable
            // pointing into the same list that allTables returns.
            EXPECT_NE(other, &s);
            EXPECT_TRUE(related.insert(r.table).second) << "second entry for the same table";
            // A mirror entry names only the other table; key and links stand in the full entry on
            // the other side, so there is nothing further to check.
            if (r.mirror) {
                EXPECT_TRUE(r.relatedKey.empty());
                EXPECT_TRUE(r.links.empty());
                continue;
            }
            int k = keyNo(other->def, r.relatedKey);
            ASSERT_GE(k, 0) << r.relatedKey;
            const auto& key = other->def.keys[k];
            ASSERT_FALSE(r.links.empty());
            // The links may cover fewer parts than the key has, but not more. This also keeps
            // key.parts[i] below within range.
            ASSERT_LE(r.links.size(), key.parts.size());
            for (size_t i = 0; i < r.links.size(); ++i) {
                const auto& l = r.links[i];
                int mine = fieldNo(s.def, l.field), theirs = fieldNo(other->def, l.relatedField);
                ASSERT_GE(mine, 0) << l.field;
                ASSERT_GE(theirs, 0) << l.relatedField;
                // The linked values are compared as they stand: same type, same width.
                EXPECT_EQ(s.def.fields[mine].type, other->def.fields[theirs].type) << l.field;
                // Compared in stored bytes through widthOf.
                EXPECT_EQ(widthOf(s.def.fields[mine]), widthOf(other->def.fields[theirs])) << l.field;
                // Related records are reached through the leading components of the key.
                EXPECT_EQ(upper(key.parts[i].field), upper(l.relatedField)) << r.relatedKey;
            }
        }
    }
}

TEST(Relations, EveryFullEntryIsAnsweredByAMirrorAndViceVersa) {
    // Returns the first entry for the other table, or null. Exact comparison is enough here, as
    // the test above holds entry names to the declared spelling.
    auto entry = [](const TableSpec& s, const std::string& other) -> const qm::fw::RelationDecl* {
        for (const auto& r : s.relations)
            if (r.table == other) return &r;
        return nullptr;
    };
    int full = 0;
    for (const auto& s : allTables())
        for (const auto& r : s.relations) {
            SCOPED_TRACE(s.def.label + " -> " + r.table);
            const auto* back = entry(table(r.table), s.def.label);
            ASSERT_NE(back, nullptr) << "no entry on the other side";
            // Unequal flags mean that one entry is a mirror and the other is not; two full entries
            // or two mirrors both fail.
            EXPECT_NE(back->mirror, r.mirror) << "exactly one side declares the link in full";
            // Counts a link on its full side only, so the 45 links stand for 90 entries in the
            // relation lists.
            if (!r.mirror) ++full;
        }
    EXPECT_EQ(full, 45);
}

TEST(Relations, OnlyTheAssetHistoryLinksRestrict) {
    const std::set<std::string> restricted = {"Disposal", "Value", "Transfer", "Contract", "Repairs", "Depn", "CapAll"};
    for (const auto& s : allTables())
        for (const auto& r : s.relations) {
            // The rule stands on the asset's side alone. The entry Asset -> Depn must be Restrict,
            // while the mirror Depn -> Asset is expected to have None.
            bool expect = s.def.label == "Asset" && restricted.count(r.table);
            auto want = expect ? qm::fw::Rule::Restrict : qm::fw::Rule::None;
            // Updates and deletes must carry the same rule: deleting an asset with history and
            // changing its number are refused alike.
            EXPECT_EQ(r.onUpdate, want) << s.def.label << " -> " << r.table;
            EXPECT_EQ(r.onDelete, want) << s.def.label << " -> " << r.table;
        }
}

TEST(Relations, TablesWithoutRelations) {
    std::set<std::string> none;
    // A mirror counts as a relation too, so the tables gathered here are linked from neither side.
    for (const auto& s : allTables())
        if (s.relations.empty()) none.insert(s.def.label);
    EXPECT_EQ(none, (std::set<std::string>{"Activity", "ColorSch", "Company", "CoPath", "Forex", "Period"}));
}

// A program keeps a table's entries whose other table it declares; the
// result must be the list that program documents for the table.
std::vector<std::string> relationsIn(Program p, const std::string& label) {
    // Used only to ask whether a table is declared. The order of the result comes from the table's
    // own relation list, not from the program's table list.
    auto declared = programTables(p);
    std::vector<std::string> out;
    for (const auto& r : table(label).relations)
        if (std::find(declared.begin(), declared.end(), r.table) != declared.end())
            out.push_back((r.mirror ? "~" : "") + r.table);  // "~" marks a mirror entry
    return out;
}

// Order matters in these comparisons, because a refused delete names the table that comes first in
// the list.
TEST(Relations, EachProgramGetsItsOwnListByDroppingUndeclaredTables) {
    using V = std::vector<std::string>;
    EXPECT_EQ(relationsIn(Program::Tarnwick, "Asset"),
              (V{"InvDisc", "~PhyInven", "Assignm", "~AcqMtd", "~TaxCat", "Variance", "TransLoc", "Software",
                 "~Branch", "Disposal", "Value", "Transfer", "~Category", "Contract", "Repairs", "~Location",
                 "~CostCtr", "~Vendor", "Depn", "CapAll", "~Type"}));
    EXPECT_EQ(relationsIn(Program::Jorvale, "Asset"),
              (V{"~TaxCat", "AssetCA", "~Branch", "Disposal", "Value", "Transfer", "~Category", "Contract", "Repairs",
                 "~Location", "~CostCtr", "Depn", "CapAll", "~Type"}));
    EXPECT_EQ(relationsIn(Program::Elsquith, "Asset"),
              (V{"Forecast", "~TaxCat", "~Branch", "Disposal", "Value", "Transfer", "~Category", "Contract", "Repairs",
                 "~Location", "~CostCtr", "Depn", "CapAll", "~Type"}));
    EXPECT_EQ(relationsIn(Program::Tarnwick, "CapAll"), (V{"~Asset"}));
    // Compared with the line above, AssetCA appears only because this program declares it; the
    // remaining entry is the same.
    EXPECT_EQ(relationsIn(Program::Kestrin, "CapAll"), (V{"~AssetCA", "~Asset"}));
    EXPECT_EQ(relationsIn(Program::Tarnwick, "Category"), (V{"~Depn", "Software", "~Type", "Asset"}));
    // Against the list above, Forecast comes in and Software drops out, while the order of the
    // shared entries stays.
    EXPECT_EQ(relationsIn(Program::Elsquith, "Category"), (V{"Forecast", "~Depn", "~Type", "Asset"}));
    EXPECT_EQ(relationsIn(Program::Elsquith, "Location"), (V{"Forecast", "Asset"}));
    EXPECT_EQ(relationsIn(Program::Tarnwick, "Location"), (V{"InvDisc", "PhyInven", "TransLoc", "Asset"}));
    EXPECT_EQ(relationsIn(Program::Elsquith, "Forecast"),
              (V{"~Branch", "~Location", "~Asset", "~Type", "~Category", "~CostCtr"}));
    // Pwlevel does have relation entries, but this program declares none of the tables they name,
    // so the list ends up empty.
    EXPECT_EQ(relationsIn(Program::Jorvale, "Pwlevel"), V{});
    EXPECT_EQ(relationsIn(Program::Jorvale, "Depn"), (V{"Category", "Type", "CostCtr", "~Asset"}));
}

// A row names one field that has a check. The table is given as well, because the same rows also
// serve to look up the field's position.
struct CheckCase {
    const char* table;
    const char* field;
    int number;  // the field number CheckField is called with
};
const CheckCase kChecks[] = {
    {"Asset", "ASS:FRSGroup", 27},   {"Disposal", "DIS:DISPOSAL", 4}, {"TaxCat", "TAX:CAMTD", 3},
    {"Company", "COM:DateFormat", 12}, {"Company", "COM:TelFormat", 13}, {"CoPath", "COP:Location", 4},
    {"Custody", "CUS:Type", 6},
};

TEST(Checks, CheckedFieldsAndTheirNumbers) {
    std::set<std::string> got, want;
    for (const auto& c : kChecks) want.insert(std::string(c.table) + "/" + c.field);
    for (const auto& s : allTables())
        for (const auto& c : s.checks) got.insert(s.def.label + "/" + c.field);
    // Compared as whole sets, so a new check on any table also needs a row in kChecks.
    EXPECT_EQ(got, want);
    for (const auto& c : kChecks) {
        SCOPED_TRACE(c.field);
        // fieldNo counts from 0 and the check numbers from 1: ASS:FRSGroup is at position 26 and
        // has number 27.
        EXPECT_EQ(fieldNo(table(c.table).def, c.field) + 1, c.number);
    }
}

TEST(Checks, ChoiceListsAndLookupsAreWellFormed) {
    for (const auto& s : allTables())
        for (const auto& c : s.checks) {
            SCOPED_TRACE(c.field);
            int f = fieldNo(s.def, c.field);
            ASSERT_GE(f, 0);
            // A check is either a choice list or a look-up. get_if gives null for the other kind,
            // and the std::get further down then takes the look-up.
            if (const auto* choice = std::get_if<qm::fw::ChoiceCheck>(&c.check)) {
                EXPECT_FALSE(choice->fieldText.empty());
                // "]A[]B[": every code fits the field, one description per code.
                ASSERT_GE(choice->list.size(), 3u);
                size_t codes = 0, pos = 0;
                // For "]A[]B[" the first pass finds '[' at 2, counts a code of length 1 and moves
                // to 3. The second finds it at 5 and moves to 6, the end of the list, leaving two
                // codes.
                while (pos < choice->list.size()) {
                    ASSERT_EQ(choice->list[pos], ']');
                    size_t end = choice->list.find('[', pos);
                    ASSERT_NE(end, std::string::npos);
                    // An empty code, written "][", would let an empty field pass the check.
                    EXPECT_GT(end - pos - 1, 0u);
                    EXPECT_LE(static_cast<int>(end - pos - 1), s.def.fields[f].size);
                    ++codes;
                    pos = end + 1;
                }
                // Each description stands between two quotes, so four codes need eight of them. An
                // apostrophe inside a description would upset this count.
                EXPECT_EQ(static_cast<size_t>(std::count(choice->descriptions.begin(), choice->descriptions.end(), '\'')),
                          2 * codes);
            } else {
                const auto& lookup = std::get<qm::fw::LookupCheck>(c.check);
                // Holds look-ups to the disposal type; a look-up on another field would need this
                // line changed.
                EXPECT_EQ(lookup.fieldText, "Type of disposal");
                const TableDef& other = table(lookup.table).def;
                int key = keyNo(other, lookup.key);
                ASSERT_GE(key, 0);
                // A unique key with the code field as its single part means that one code leads to
                // at most one record.
                EXPECT_TRUE(other.keys[key].unique);
                ASSERT_EQ(other.keys[key].parts.size(), 1u);
                EXPECT_EQ(upper(other.keys[key].parts[0].field), upper(lookup.codeField));
                int code = fieldNo(other, lookup.codeField);
                ASSERT_GE(code, 0);
                // Equal sizes let each code that fits the look-up table also fit the field that
                // refers to it.
                EXPECT_EQ(other.fields[code].size, s.def.fields[f].size);
            }
        }
}

TEST(Defaults, NameFieldsAndFitThem) {
    std::set<std::string> withDefaults;
    for (const auto& s : allTables()) {
        // Gathered so that the final comparison also shows a table that gains its first default or
        // loses its last one.
        if (!s.defaults.empty()) withDefaults.insert(s.def.label);
        std::set<std::string> seen;
        for (const auto& d : s.defaults) {
            SCOPED_TRACE(d.field);
            int f = fieldNo(s.def, d.field);
            ASSERT_GE(f, 0);
            // A field may have only one default; with two, the result would depend on their order.
            EXPECT_TRUE(seen.insert(upper(d.field)).second);
            const auto& field = s.def.fields[f];
            if (field.type == FieldType::String) {
                EXPECT_LE(static_cast<int>(d.value.size()), field.size);
            } else {
                // Defaults of other types must be plain digits, without sign or decimal point. The
                // test for empty is needed because all_of is true for an empty range.
                EXPECT_TRUE(!d.value.empty() && std::all_of(d.value.begin(), d.value.end(), [](char ch) {
                    return std::isdigit(static_cast<unsigned char>(ch)) != 0;
                }));
            }
        }
    }
    EXPECT_EQ(withDefaults, (std::set<std::string>{"Asset", "Assignm", "Company", "CoPath", "Custody", "Forex",
                                                   "Period", "Pwlevel", "TransLoc", "Transfer", "Value"}));
}

TEST(Defaults, PwlevelClearsAllFlagsButQueryByExampleAndTheToolbarOnes) {
    const TableSpec& pw = table("Pwlevel");
    std::set<std::string> defaulted;
    for (const auto& d : pw.defaults) {
        EXPECT_EQ(d.value, "0") << d.field;
        defaulted.insert(d.field);
    }
    // The 74 fields less the first two leave 72 flags. Of these, 18 toolbar flags and
    // PWL:QUERYBYEXAMPLE have no default, and 72 - 19 = 53.
    EXPECT_EQ(defaulted.size(), 53u);
    // Starts at 2 because the first two fields are not flags.
    for (size_t i = 2; i < pw.def.fields.size(); ++i) {
        const auto& name = pw.def.fields[i].name;
        EXPECT_EQ(pw.def.fields[i].type, FieldType::Byte) << name;
        bool left = name == "PWL:QUERYBYEXAMPLE" || name.rfind("PWL:ICON", 0) == 0;
        // Unequal values mean that exactly one holds: a flag either has a default or belongs to
        // those left out. Both or neither is a failure.
        EXPECT_NE(defaulted.count(name) == 1, left) << name;
    }
}

TEST(Programs, MainProgramSetsUpAllTablesInTwoGroups) {
    const std::vector<std::string> order = {
        "Type",     "CoPath",   "Assignm", "Custody", "TaxCat",   "HistAct", "Company",  "Category", "Branch",
        "CostCtr",  "ColorSch", "Forex",   "Location", "Vendor",  "Depn",    "DispType", "CapAll",   "AcqMtd",
        "Period",   "Contract", "Repairs", "Activity", "Pwlevel", "Asset",   "PhyInven", "InvDisc",  "Transfer",
        "Value",    "Disposal", "TransLoc", "Chart",   "Variance", "Password", "Software"};
    // Compared as vectors, so the order counts as well as the set of tables.
    EXPECT_EQ(programTables(Program::Tarnwick), order);
    // allTables follows the same order, then the report programs' own tables.
    std::vector<std::string> labels;
    for (const auto& s : allTables()) labels.push_back(s.def.label);
    auto expected = order;
    // The 34 tables of the main program plus these two make the 36 rows of kSizes.
    expected.push_back("Forecast");
    expected.push_back("AssetCA");
    EXPECT_EQ(labels, expected);
}

TEST(Programs, SubsetsPerProgram) {
    const std::vector<std::string> core = {"Asset",    "Branch",   "CapAll", "Category", "Company", "Contract",
                                           "CostCtr",  "Depn",     "Disposal", "DispType", "Forex",   "Location",
                                           "Period",   "Pwlevel",  "Repairs",  "Transfer", "Type",    "Value"};
    // The tables expected for a program are the core list plus `extra`, less Period where
    // `withoutPeriod` is set. For Ivremont that is 18 + 1 - 1 = 18.
    struct Case {
        Program p;
        std::vector<std::string> extra;
        bool withoutPeriod;
        size_t count;
    };
    const Case cases[] = {
        {Program::Pelmora, {}, false, 18},
        {Program::Gastrel, {}, false, 18},
        {Program::Lumbrel, {}, false, 18},
        {Program::Moltrake, {}, false, 18},
        {Program::Quenlow, {"TaxCat"}, false, 19},
        {Program::Corvelle, {"Activity", "HistAct", "Password", "TaxCat"}, false, 22},
        {Program::Dunmarra, {"TaxCat"}, false, 19},
        {Program::Brisdane, {"Vendor"}, false, 19},
        {Program::Elsquith, {"TaxCat", "Forecast"}, false, 20},
        {Program::Fenwold,
         {"AcqMtd", "Assignm", "Chart", "ColorSch", "Custody", "Password", "TaxCat", "TransLoc", "Vendor"},
         false,
         27},
        {Program::Hollicott, {"Software", "Vendor"}, false, 20},
        {Program::Ivremont, {"AcqMtd"}, true, 18},
        {Program::Jorvale, {"TaxCat", "AssetCA"}, false, 20},
        {Program::Kestrin, {"TaxCat", "AssetCA"}, false, 20},
    };
    const auto mainOrder = programTables(Program::Tarnwick);
    for (const auto& c : cases) {
        // The enum value is traced as a number, so a failure inside the loop can be matched to its
        // program.
        SCOPED_TRACE(static_cast<int>(c.p));
        auto got = programTables(c.p);
        // The sets compared below would hide a table listed twice; the count does not.
        EXPECT_EQ(got.size(), c.count);
        std::set<std::string> want(core.begin(), core.end());
        want.insert(c.extra.begin(), c.extra.end());
        if (c.withoutPeriod) want.erase("Period");
        EXPECT_EQ(std::set<std::string>(got.begin(), got.end()), want);
        // Main program's relative order; a report program's own table last.
        std::vector<std::string> shared;
        // Forecast and AssetCA are not in the main program's order, so they are taken out before
        // the orders are compared.
        for (const auto& l : got)
            if (l != "Forecast" && l != "AssetCA") shared.push_back(l);
        std::vector<std::string> inMain;
        // Goes through the main order and keeps what this program wants, which gives the expected
        // relative order. Forecast and AssetCA drop out here too, since mainOrder does not hold
        // them.
        for (const auto& l : mainOrder)
            if (want.count(l)) inMain.push_back(l);
        EXPECT_EQ(shared, inMain);
        // Unequal sizes mean that a table was taken out above, and it must then stand at the end
        // of the list.
        if (shared.size() != got.size()) {
            EXPECT_TRUE(got.back() == "Forecast" || got.back() == "AssetCA");
        }
        for (const auto& l : got) EXPECT_NE(findTable(l), nullptr) << l;
    }
    // The backup program declares only the tables of its logon and rights.
    std::vector<std::string> logon = programTables(Program::Nevadrin);
    // Sorted first, so this comparison checks which tables are declared but not their order.
    std::sort(logon.begin(), logon.end());
    EXPECT_EQ(logon, (std::vector<std::string>{"Activity", "Company", "HistAct", "Password", "Pwlevel"}));
}

}  // namespace
