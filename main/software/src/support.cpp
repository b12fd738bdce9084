#include "support.h"

#include "qm/frame/procedures.h"
#include "qm/fw/threadtables.h"
#include "qm/picture.h"
#include "qm/wnd/common.h"
#include "qm/wnd/support.h"

namespace qm::software::detail {

db::Record& buffer(std::string_view label) {
    fw::FileManager& fm = fw::Access(label);
    fm.UseFile(fw::UseRequest::Initialise);
    return fm.rec();
}

ui::Response callProcedure(std::string_view name, ui::Request request) {
    frame::ProcedureFn fn = frame::procedures().get(name);
    if (!fn) return ui::Response::Cancelled;
    ui::WindowResponse() = ui::Response::None;
    const ui::Response r = wnd::callWith(request, fn);
    return r == ui::Response::Completed ? r : ui::Response::Cancelled;
}

ui::ListColumn column(std::string header, int width, std::string picture, int indent, ui::Align headerAlign) {
    return ui::ListColumn{.header = std::move(header),
                          .width = width,
                          .indent = indent,
                          .headerAlign = headerAlign,
                          .picture = std::move(picture),
                          .resizable = true};
}

std::string companyDate(int32_t date) {
    if (date == 0) return {};
    std::string pic = wnd::datePicture(wnd::fieldText(wnd::readCompany(), "COM:DateFormat"));
    return Picture(pic.empty() ? "@d02" : pic).formatDate(date);
}

std::string companyPhone(std::string_view stored, bool mobile) {
    const std::string format = wnd::fieldText(wnd::readCompany(), "COM:TelFormat");
    if (mobile && format == "I") return Picture("@P###-###-#####P").formatText(stored);
    return wnd::telText(format, stored);
}

}  // namespace qm::software::detail
