#include "windowsupport.h"

#include "opened.h"
#include "qm/db/table.h"
#include "qm/dict/fields.h"

namespace qm::dep::detail {

using namespace qm::dict::fields;

ui::Control literal(std::string id, std::string text, ui::Rect at) {
    ui::Control c = ui::display(std::move(id), "", at);
    c.text = std::move(text);
    return c;
}

std::optional<db::Record> companyRecord() {
    OpenedTables opened;
    if (!opened.open({"Company"})) return std::nullopt;
    db::Table& com = fw::Access("Company").table();
    if (!com.setOrder(COM::CompanyKey) || !com.next()) return std::nullopt;
    return com.rec();
}

DateFormat dateFormatOf(const std::optional<db::Record>& company) {
    if (!company) return DateFormat::MmDdYyyy;
    return dateFormatFromCode(company->text(COM::DateFormat)).value_or(DateFormat::MmDdYyyy);
}

int32_t periodTwelveDate() {
    OpenedTables opened;
    if (!opened.open({"Period"})) return 0;
    db::Table& per = fw::Access("Period").table();
    int32_t date = 0;
    if (!per.setPhysical()) return 0;
    while (per.next())
        if (per.rec().num(PER::PERIOD) == 12) date = int32_t(per.rec().num(PER::MONTH));
    return date;
}

}  // namespace qm::dep::detail

#include "qm/dialogs/resizer.h"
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
        range.equal.push_back(db::Slot{.text = std::string(rightTrim(assetNo))});
        t.setRange(std::move(range));
        for (;;) {
            db::Status st = t.next();
            if (!st) {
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
