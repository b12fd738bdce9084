#include "qm/frame/areas.h"

#include "qm/frame/procedures.h"
#include "qm/fw/threadtables.h"
#include "qm/wnd/support.h"

namespace qm::frame {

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

}  // namespace qm::frame
