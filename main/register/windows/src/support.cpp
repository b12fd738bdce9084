#include "support.h"

#include "qm/frame/procedures.h"
#include "qm/picture.h"
#include "qm/wnd/common.h"
#include "qm/wnd/support.h"
#include "qm/dict/fields.h"

namespace qm::reg::detail {

using namespace qm::dict::fields;

ui::Response callProcedure(std::string_view name, ui::Request request) {
    frame::ProcedureFn fn = frame::procedures().get(name);
    if (!fn) return ui::Response::Cancelled;
    ui::WindowRequest() = request;
    ui::WindowResponse() = ui::Response::None;
    fn();
    ui::WindowRequest() = ui::Request::None;
    const ui::Response r = ui::WindowResponse();
    return r == ui::Response::Completed ? r : ui::Response::Cancelled;
}

std::string companyDate(int32_t date) {
    db::Record& com = wnd::readCompany();
    std::string pic = wnd::datePicture(wnd::fieldText(com, COM::DateFormat));
    if (pic.empty()) pic = "@d02";
    return Picture(pic).formatDate(date);
}

std::string companyPhone(std::string_view stored, bool mobile) {
    const std::string format = wnd::fieldText(wnd::readCompany(), COM::TelFormat);
    if (format == "I") return Picture(mobile ? "@P###-###-#####P" : "@P###-###-####P").formatText(stored);
    if (format == "L") return Picture("@P###-<#######P").formatText(stored);
    return std::string(stored);
}

bool sumRange(std::string_view label, db::AnyKey key, std::string_view value,
              std::initializer_list<db::AnyField> fields, std::vector<Decimal>& sums) {
    fw::FileManager& fm = fw::Access(label);
    if (fm.Open() != Level::Benign) return false;
    db::Table& t = fm.table();
    std::vector<int> idx;
    for (db::AnyField f : fields) idx.push_back(t.rec().field(f));
    std::vector<Decimal> sum(idx.size());
    auto saved = t.save();
    db::Status st = t.setOrder(key.index);
    if (st) {
        db::Range r;
        r.equal.push_back(db::Slot{std::string(value), 0});
        t.setRange(r);
    }
    while (st) {
        st = t.next();
        if (st)
            for (std::size_t i = 0; i < idx.size(); ++i) sum[i] += t.rec().dec(idx[i]);
    }
    t.restore(*saved);
    fm.Close();
    if (st.code != db::Err::EndOfFile) return false;
    sums = std::move(sum);
    return true;
}

ui::Colors inquiryListColors() {
    return ui::Colors{.fg = 0x000080, .bg = 0xFFFFFF, .selectedFg = 0xFFFF00, .selectedBg = 0x000000};
}

Level RegisterBrowse::Init() {
    Level l = wnd::AutoSizedBrowse::Init();
    if (l != Level::Benign) return l;
    for (const auto& id : autoSizeLists) autoSize.AddListBox(id);
    return l;
}

}  // namespace qm::reg::detail
