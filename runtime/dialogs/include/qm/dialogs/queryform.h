#pragma once
// The query-by-example form over a fw::QueryByExample: a list of the query's
// items with the columns Field, Operator and Value, one row per item. The
// user highlights an item, picks its operator and types its value (in the
// item's picture for text items); a value typed sets or changes the item's
// condition, a blank value or "&Remove" removes it. A query can be saved
// under a name and loaded again by name. OK applies the conditions (the
// caller then sets qbe.filter() on its list); Cancel puts back the
// conditions the form opened with.
//
// Quick queries: the list's popup menu offers "&Query" (the form) followed
// by the saved queries of the family; choosing a saved one loads it at once.
// Loading a query (here or with the form's Load) whose conditions no longer
// all read as values of their fields (after a change of the date format,
// say) tells the user which were left out.
#include <string>
#include <string_view>
#include <vector>

#include "qm/fw/qbe.h"
#include "qm/settings.h"
#include "qm/ui/runtime.h"

namespace qm::dialogs {

inline constexpr std::string_view kQueryTitle = "Query by Example";

// Control identifiers.
inline constexpr std::string_view kQbeList = "?QBE:LIST";
inline constexpr std::string_view kQbeOperator = "?QBE:OPERATOR";  // drop list of the operators
inline constexpr std::string_view kQbeValue = "?QBE:VALUE";
inline constexpr std::string_view kQbeRemove = "?QBE:REMOVE";
inline constexpr std::string_view kQbeName = "?QBE:NAME";  // name to save under
inline constexpr std::string_view kQbeSave = "?QBE:SAVE";
inline constexpr std::string_view kQbeSaved = "?QBE:SAVED";  // drop list of the saved queries
inline constexpr std::string_view kQbeLoad = "?QBE:LOAD";
inline constexpr std::string_view kQbeOk = "?QBE:OK";
inline constexpr std::string_view kQbeCancel = "?QBE:CANCEL";

// The operators in the order the form lists them.
const std::vector<fw::QbeOp>& qbeOperators();

struct QueryPopupEntry {
    std::string text;  // "&Query", or a saved query's name
    std::string icon;
};

class QueryForm {
public:
    // The saved queries live in `ini` (the program's settings file by
    // default) under the query's family name.
    explicit QueryForm(fw::QueryByExample& qbe, IniFile* ini = &AppIni()) : qbe_(qbe), ini_(ini) {}

    bool quickQuery = true;               // the popup offers the saved queries
    std::string queryIcon = "QkQBE.ico";  // of the "&Query" popup entry
    std::string loadIcon = "QkLoad.ico";  // of a saved query's entry

    // Shows the form on the calling thread and waits until it closes.
    // Completed when the user applied the conditions (maybe none), Cancelled
    // when the conditions are as they were before.
    ui::Response Ask();

    // "&Query" followed (with quickQuery) by one entry per saved query.
    std::vector<QueryPopupEntry> popupEntries() const;
    // Carries out popup entry `index` (0 = "&Query"). True when the
    // conditions may have changed and the list must apply the filter again.
    bool takePopup(std::size_t index);

private:
    fw::QueryByExample& qbe_;
    IniFile* ini_;
};

}  // namespace qm::dialogs
