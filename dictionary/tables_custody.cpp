// Tables hanging off the asset register without money rules: custodians and
// the assignments of assets to them, software kept against computer assets,
// the counted items and discrepancies of a physical inventory, and the
// per-asset differences found by the data integrity check. All their links
// have the rules none / none.
#include "tables_common.h"

namespace qm::dict::decl {

// The order of the six tables here has no effect on the dictionary, because buildAll sorts them by
// kMainOrder, where all six appear. The order of the fields and keys inside a table does matter:
// qm-genfields numbers its handles by position, so inserting a field shifts the index of each
// later one. A field's width counts towards the fixed record: PhyInven takes 16 + 6 + 4 + 4 = 30
// bytes, its seven-digit quantity packing into (7 + 1) / 2 = 4. Software's memo is left out of
// that sum. Asset numbers are 16 wide throughout and custodian numbers 9, so linked values fit on
// both sides.
std::vector<TableSpec> custodyTables() {
    // Each entry is positional: label, prefix, fields, keys, memo and the two file attributes,
    // then relations, checks, defaults and, for Software alone, the auto-number key. Full spells
    // out the related key and the field pairs, while Mirror gives just the related table;
    // Custody's Full entry towards Assignm is answered by Mirror("Custody") there. A program drops
    // entries towards tables it does not declare. Unique on PHY:AssetNoKey and IDC:AssetNoKey
    // allows one record per asset, whereas Dup lets an asset have several assignments or
    // variances. The default "E" for CUS:Type is among the values its check lists, and SOF:RecNo
    // has five digits, so numbering ends at 99999.
    return {
        {{"Custody", "CUS",
          {String("CUS:CUSTODIANID", 9), String("CUS:NAME", 35), String("CUS:ABBREV", 5),
           String("CUS:DESIGNATION", 35), String("CUS:Company", 35), String("CUS:Type", 1),
           String("CUS:ADDR1", 35), String("CUS:ADDR2", 35), String("CUS:ADDR3", 35), String("CUS:ADDR4", 35),
           String("CUS:TEL", 15), String("CUS:FAX", 15), String("CUS:HDPHONE", 15), String("CUS:EMAIL", 40)},
          {Key("CUS:CustodianIDKey", {"CUS:CUSTODIANID"}, Unique),
           Key("CUS:CustodianNameKey", {"CUS:ABBREV", "CUS:CUSTODIANID"}, Dup)},
          {}, Plain, CreateIfMissing},
         {Full("Assignm", "ASM:CustodianIDKey", {{"CUS:CUSTODIANID", "ASM:CustodianID"}})},
         {FieldCheck{"CUS:Type", ChoiceCheck{"CUS:Type", "]E[]O[", "'Employee','Other Users'"}}},
         {{"CUS:Type", "E"}}},

        {{"Assignm", "ASM",
          {String("ASM:AssetNo", 16), String("ASM:CustodianID", 9), String("ASM:Name", 40), String("ASM:ABBREV", 10),
           Date("ASM:StartDate"), Date("ASM:EndDate"), String("ASM:Type", 4), String("ASM:Category", 4),
           String("ASM:ASSIGN", 1), String("ASM:REMARKS", 50)},
          {Key("ASM:AssetNoKey", {"ASM:AssetNo", "ASM:StartDate", "ASM:CustodianID", "ASM:Name"}, Dup),
           Key("ASM:CustodianIDKey", {"ASM:CustodianID"}, Dup),
           Key("ASM:NameKey", {"ASM:ABBREV", "ASM:AssetNo"}, Dup),
           Key("ASM:StartDateKey", {"ASM:StartDate", "ASM:AssetNo"}, Dup),
           Key("ASM:EndDateKey", {"ASM:EndDate", "ASM:AssetNo"}, Dup),
           Key("ASM:StartDateDescendKey", {"-ASM:StartDate", "ASM:AssetNo"}, Dup)},
          {}, Plain, CreateIfMissing},
         {Mirror("Asset"), Mirror("Custody")},
         {},
         {{"ASM:ASSIGN", "N"}}},

        // SOF:RecordNoKey allows duplicates; it is the table's auto-number key:
        // an added record gets one more than the highest SOF:RecNo.
        {{"Software", "SOF",
          {Dec("SOF:RecNo", 5, 0), String("SOF:Title", 50), String("SOF:VersionNo", 20), Date("SOF:VERSIONDATE"),
           String("SOF:SerialNo", 50), String("SOF:RegNo", 50), String("SOF:CDKey", 50), String("SOF:CATEGORY", 4),
           String("SOF:SoftCo", 50), String("SOF:VendorNo", 9), Date("SOF:INSTALDATE"), Date("SOF:ExpiryDate"),
           Date("SOF:PURDATE"), Dec("SOF:Price", 15, 2), String("SOF:OS", 15), String("SOF:Media", 15),
           String("SOF:AssetNo", 16)},
          {Key("SOF:AssetNoKey", {"SOF:AssetNo", "SOF:Title"}, Dup),
           Key("SOF:TitleKey", {"SOF:Title", "SOF:AssetNo"}, Dup),
           Key("SOF:RecordNoKey", {"SOF:RecNo"}, Dup),
           Key("SOF:CategoryKey", {"SOF:CATEGORY", "SOF:Title"}, Dup),
           Key("SOF:VendorKey", {"SOF:VendorNo", "SOF:Title"}, Dup)},
          MemoDef{"SOF:Remarks", 1000}, Plain, CreateIfMissing},
         {Mirror("Asset"), Mirror("Category"), Mirror("Vendor")},
         {},
         {},
         "SOF:RecordNoKey"},

        {{"PhyInven", "PHY",
          {String("PHY:AssetNo", 16), String("PHY:Location", 6), Date("PHY:Date"), Dec("PHY:Quantity", 7, 0)},
          {Key("PHY:AssetNoKey", {"PHY:AssetNo"}, Unique),
           Key("PHY:LocationKey", {"PHY:Location", "PHY:AssetNo"}, Dup)},
          {}, Plain, CreateIfMissing},
         {Full("Asset", "ASS:AssetNoKey", {{"PHY:AssetNo", "ASS:AssetNo"}}), Mirror("Location")},
         {},
         {}},

        {{"InvDisc", "IDC",
          {String("IDC:AssetNo", 16), String("IDC:Location", 6), String("IDC:InvLoc", 6), Date("IDC:DATE"),
           Dec("IDC:Quantity", 7, 0), Dec("IDC:InvQty", 7, 0), Byte("IDC:Q"), Byte("IDC:L"), Byte("IDC:R"),
           Byte("IDC:M")},
          {Key("IDC:AssetNoKey", {"IDC:AssetNo"}, Unique),
           Key("IDC:LocationKey", {"IDC:Location", "IDC:AssetNo"}, Dup)},
          {}, Plain, CreateIfMissing},
         {Mirror("Location"), Mirror("Asset")},
         {},
         {}},

        {{"Variance", "VAR",
          {String("VAR:AssetNo", 16), Date("VAR:DATE"), Dec("VAR:FAAccDep", 15, 2), Dec("VAR:FAAccCA", 15, 2),
           Dec("VAR:DepAccDep", 15, 2), Dec("VAR:CAAccCA", 15, 2)},
          {Key("VAR:AssetNoKey", {"VAR:AssetNo"}, Dup)},
          {}, Plain, CreateIfMissing},
         {Mirror("Asset")},
         {},
         {}},
    };
}

}  // namespace qm::dict::decl
