/*
 * Walks one asset's records through a key range, handing each to a callback, and then restores the
 * table's earlier state.
 */
#include "windowsupport.h"

#include "qm/db/table.h"
#include "qm/dialogs/resizer.h"
#include "qm/fixedstring.h"
#include "qm/fw/threadtables.h"

namespace qm::dep::detail {

bool forEachOfAsset(std::string_view label, db::AnyKey key, std::string_view assetNo,
                    const std::function<void(const db::Record&)>& visit) {
    dialogs::WaitCursor busy;
    fw::FileManager& fm = fw::Access(label);
    if (fm.UseFile() != Level::Benign) return false;
    db::Table& t = fm.table();
    const auto saved = t.save();
    bool ok = t.setOrder(key.index).ok();
    if (ok) {
        db::Range range;
        // Trailing blanks are cut, so a padded asset number selects the same range as a bare one.
        range.equal.push_back(db::Slot{.text = std::string(rightTrim(assetNo))});
        t.setRange(std::move(range));
        for (;;) {
            db::Status st = t.next();
            if (!st) {
                // Reaching the end counts as success, even when the asset had no records.
                ok = st.code == db::Err::EndOfFile;
                break;
            }
            visit(t.rec());
        }
    }
    t.restore(*saved);
    return ok;
}

}  // namespace qm::dep::detail
