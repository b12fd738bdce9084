#pragma once
// What the data dictionary declares of one table beyond its storage layout:
// its relation entries, field checks and default values.
#include <string>
#include <variant>
#include <vector>

#include "qm/db/tabledef.h"

namespace qm::fw {

// Referential rules on update and on delete.
enum class Rule { None = 0, Clear = 1, Restrict = 2, Cascade = 3 };

struct LinkPair {
    std::string field;         // field of the declaring table, "ASS:AssetNo"
    std::string relatedField;  // field of the related table, "AVD:AssetNo"
};

// One relation entry. A full entry names the related table's key and the
// linking pairs; a mirror entry names only the related table.
struct RelationDecl {
    std::string table;  // related table label, "Value"
    bool mirror = false;
    std::string relatedKey;  // "AVD:AssetNoKey" (full entries)
    Rule onUpdate = Rule::None;
    Rule onDelete = Rule::None;
    std::vector<LinkPair> links;
};

inline RelationDecl Full(std::string table, std::string key, std::vector<LinkPair> links, Rule upd = Rule::None,
                         Rule del = Rule::None) {
    return {std::move(table), false, std::move(key), upd, del, std::move(links)};
}
inline RelationDecl Mirror(std::string table) { return {std::move(table), true, {}, Rule::None, Rule::None, {}}; }

// The value must be one of the codes in `list` ("]N[]P[]I[]M[").
struct ChoiceCheck {
    std::string fieldText;     // %Field: "FRS Grouping of assets"
    std::string list;          // "]N[]P[]I[]M["
    std::string descriptions;  // %Message: "'Normal','Prepayment','Investment Properties','Minor Assets'"
};

// The value must be found in another table, read by its unique code key.
struct LookupCheck {
    std::string fieldText;  // %Field
    std::string table;      // looked-up table label; its display name is %Message
    std::string codeField;  // the looked-up table's code field
    std::string key;        // the looked-up table's unique code key
};

struct FieldCheck {
    std::string field;  // checked field name; its record position is the field number
    std::variant<ChoiceCheck, LookupCheck> check;
};

// A default stored by SetDefaults. The value is text, read according to the
// field's type ("N", "0.00", "1").
struct FieldDefault {
    std::string field;
    std::string value;
};

struct TableSpec {
    db::TableDef def;
    std::vector<RelationDecl> relations;  // in declaration order
    std::vector<FieldCheck> checks;
    std::vector<FieldDefault> defaults;
    // A key of one integer component whose field the table numbers itself:
    // each added record gets one more than the highest value (1 when empty).
    std::string autoNumberKey{};
};

}  // namespace qm::fw
