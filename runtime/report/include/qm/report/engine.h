#pragma once
// The report engine. A report procedure opens a layout with its bindings and
// prints detail bands as its walk delivers records; the engine does the
// rest: it starts pages, prints the form band, the page header and the page
// footer, notices group breaks and prints group footers and headers, keeps
// the totals, moves a band that does not fit to the next page, and numbers
// the pages. The result is a page metafile (metafile.h) that every output
// renders.
//
//   Report r(layout, bindings);
//   r.open();
//   for (each record) { set the variables; r.print(""); }
//   r.print("?GRANDTOTAL");
//   Document doc = r.finish();
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm/report/layout.h"
#include "qm/report/metafile.h"
#include "qm/report/value.h"

namespace qm::report {

class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A control of the open report, by its place in the layout.
struct ControlRef {
    int band = -1, control = -1;
    bool valid() const { return band >= 0; }
};

class Report {
public:
    // The layout is validated and copied; the bindings must stay alive (and
    // bound) while the report is open. Every variable that a control names
    // must be bound: a missing one is a ReportError at open().
    Report(Layout layout, const Bindings& bindings);
    Report(Layout layout, Bindings&& bindings) = delete;  // the bindings must outlive the report
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Starts a new run: no pages, totals at zero, page numbering from 1,
    // export attributes as the layout declares them.
    void open();
    bool isOpen() const { return open_; }

    // Prints a detail band by name ("" is the unnamed detail band). Throws
    // ReportError for a name the layout does not have.
    void print(std::string_view band);

    // Ends the run: closes the open groups (their footers print), prints the
    // footer of the last page, and hands over the pages. The report is closed
    // afterwards. A run that printed nothing visible has no pages.
    Document finish();
    // Ends the run and throws its pages away (a cancelled run).
    void discard();

    const Layout& layout() const { return layout_; }

    // Controls by label: the first with that label, or all of them.
    ControlRef control(std::string_view label) const;
    std::vector<ControlRef> controls(std::string_view label) const;
    const Control& at(ControlRef ref) const;

    // Export attributes of a control while the report is open (the static
    // and the per-record tag steps change them; the change applies to what
    // prints afterwards). Names: "TagType", "TagName", "ValueFromText",
    // "NameFromText", "TagParentName"; only the target "XML" is read.
    void setAttribute(ControlRef ref, std::string_view target, std::string_view name, std::string_view value);
    const ExportTag& tag(ControlRef ref) const;

    // The text a control shows now: a caption, a group box's caption, or its
    // variable through its picture (the per-record tag step reads captions).
    std::string textOf(ControlRef ref) const;

    // Current value of a total control (a hidden maximum included), as the
    // kind of the values it adds (a count and an average are numbers).
    Value totalValue(std::string_view label) const;

    // Makes a string control show the page number it prints on.
    void setPageNumberControl(std::string_view label);

    int pageCount() const;        // pages started so far
    int currentPage() const;      // 0 before the first page

private:
    struct Impl;
    Layout layout_;
    const Bindings& bindings_;
    std::unique_ptr<Impl> impl_;
    bool open_ = false;
};

}  // namespace qm::report
