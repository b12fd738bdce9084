#include "qm/frame/areas.h"

#include "qm/dict/fields.h"
#include "qm/frame/periods.h"
#include "qm/frame/procedures.h"
#include "qm/fw/openedtables.h"
#include "qm/fw/threadtables.h"
#include "qm/wnd/support.h"

namespace qm::frame {

using namespace qm::dict::fields;

db::Record& buffer(std::string_view label) {
    fw::FileManager& fm = fw::Access(label);
    fm.UseFile(fw::UseRequest::Initialise);
    return fm.rec();
}

ui::Response callProcedure(std::string_view name, ui::Request request) {
    ProcedureFn fn = procedures().get(name);
    if (!fn) return ui::Response::Cancelled;
    ui::WindowResponse() = ui::Response::None;
    const ui::Response r = wnd::callWith(request, fn);
    return r == ui::Response::Completed ? r : ui::Response::Cancelled;
}

ui::ListColumn column(std::string header, int width, std::string picture, ui::Align align, int indent,
                      ui::Align headerAlign) {
    return ui::ListColumn{.header = std::move(header),
                          .width = width,
                          .align = align,
                          .indent = indent,
                          .headerAlign = headerAlign,
                          .picture = std::move(picture),
                          .resizable = true};
}

ui::Control literal(std::string id, std::string text, ui::Rect at) {
    ui::Control c = ui::display(std::move(id), "", at);
    c.text = std::move(text);
    return c;
}

std::optional<db::Record> companyRecord() {
    fw::OpenedTables opened;
    if (!opened.open({COM::Table})) return std::nullopt;
    db::Table& com = fw::Access(COM::Table).table();
    if (!com.setOrder(COM::CompanyKey) || !com.next()) return std::nullopt;
    return com.rec();
}

DateFormat dateFormatOf(const std::optional<db::Record>& company) {
    if (!company) return DateFormat::DdMmYy;
    return dateFormatFromCode(company->text(COM::DateFormat)).value_or(DateFormat::DdMmYy);
}

int32_t periodTwelveDate() {
    fw::OpenedTables opened;
    if (!opened.open({PER::Table})) return 0;
    fw::FileManager& fm = fw::Access(PER::Table);
    int32_t date = 0;
    if (db::Status st = readPeriodTwelve(fm.table(), date); !st) fm.report(MsgId::FileAccessError, st);
    return date;
}

}  // namespace qm::frame
