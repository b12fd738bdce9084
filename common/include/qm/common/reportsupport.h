#pragma once
// What every report procedure of the programs shares around the report
// engine: the window services of a run, the company heading (name and date
// format), the conversion of a home amount into an asset's original
// currency, the walk over a view with its progress estimate, and driving a
// run with its progress window.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "qm/datetime.h"
#include "qm/decimal.h"
#include "qm/fw/openedtables.h"
#include "qm/fw/view.h"
#include "qm/report/engine.h"
#include "qm/report/run.h"

namespace qm::common {

// The window services the report runs use (preview, save dialog, printer,
// output question, progress). A program or a test installs them; a run
// without a progress view opens the progress window.
void setReportServices(report::RunServices services);
const report::RunServices& reportServices();

// The heading values a report takes from the company record once, when it
// starts, so that even a run without records shows a filled heading.
struct CompanyHeading {
    std::string name;  // COM:SubCo when not blank, else COM:Name
    DateFormat format = DateFormat::DdMmYy;  // A, B, C; anything else dd/mm/yy
    std::string telFormat;                   // COM:TelFormat: L, I, or free form
    std::string date(int32_t day) const { return formatDate(day, format); }
};
// Where a run's read of the company record starts, in `COM:CompanyKey` order.
enum class CompanyFrom {
    Held,   // at the key value the thread's company buffer holds (the record a window read)
    First,  // at the first record
};
// Reads the company record into the calling thread's buffer, as the windows
// read it: when no record can be read (an empty table, a file error) the
// program stops with the runtime's stop message, which shows the driver's
// error text and that OK ends the program, and ends in order
// (ProgramStopped).
CompanyHeading readCompanyHeading(CompanyFrom from = CompanyFrom::Held);
// The heading from the record the thread's company buffer holds, with no
// read of its own: a report that uses the record its selection window read.
CompanyHeading heldCompanyHeading();
// A report that reads the company record when its progress window opens:
// after the first record was read and the report opened, before the first
// record's step. The read (readCompanyHeading) goes into `into`, and then
// `then` fills the values that depend on it. A run that found no record,
// or whose output question was refused, reads nothing.
void readCompanyWhenOpened(report::RunHooks& hooks, CompanyHeading& into, std::function<void()> then = {},
                           CompanyFrom from = CompanyFrom::Held);

// When a report reads the company record: in the run's initialisation,
// right after the progress window has opened and before the output
// question (the run's `started` hook); when its progress window opens,
// after the first record (readCompanyWhenOpened); or never. Until its read
// the heading holds what the thread's window read.
enum class CompanyRead { AfterProgressOpens, WhenOpened, None };

inline constexpr std::string_view kProgram = "tarnwick";

// Whose reports a ReportStart starts: the program named as the PDF's
// creator, and whether their runs ask the output question.
struct ReportProgram {
    std::string_view name = kProgram;
    bool asksOutput = false;
};

// What a report procedure does first: it opens its tables on the calling
// thread and takes the company heading (read as the program's report
// says, or the record the thread's window read); and the two heading
// values every layout shows, bound as VarCoName and VarTodayDate.
class ReportStart {
public:
    // What a table that cannot be opened does to the run: stops it, or,
    // reported by its file manager, nothing (the run's first read of the
    // table then reports its own failure and ends it).
    enum class Opening { Tested, Untested };

    explicit ReportStart(ReportProgram program = {}) : program_(program) {}
    // False, after the error manager's message, when a table cannot be
    // opened (Tested); a company record that cannot be read stops the
    // program when the run reads it.
    bool open(std::initializer_list<std::string_view> tables, CompanyRead read,
              CompanyFrom from = CompanyFrom::Held, Opening opening = Opening::Tested) {
        return open(std::vector<std::string_view>(tables), read, from, opening);
    }
    bool open(const std::vector<std::string_view>& tables, CompanyRead read, CompanyFrom from = CompanyFrom::Held,
              Opening opening = Opening::Tested);
    // The run's hooks read the company record where open() was told so
    // (right after the progress window has opened, or when it opens after
    // the first record), and then `afterRead` fills what depends on it.
    void readWhenOpened(report::RunHooks& hooks, std::function<void()> afterRead = {});
    // The hooks of a run whose page number shows in ReportPageNumber, with
    // the company read of readWhenOpened.
    report::RunHooks hooks(std::function<void()> afterRead = {});
    // The heading as it stands: what the thread's window read until the
    // run's own read, then that.
    const CompanyHeading& company() const { return company_; }
    // A date in the company's format.
    std::string date(int32_t day) const { return company_.date(day); }
    const std::string& telFormat() const { return company_.telFormat; }
    void bindHeading(report::Bindings& b);
    // Today's date again, as each record is printed.
    void refresh() { todayDate_ = company_.date(today()); }
    // The heading's company name and date blank, as in a run whose record
    // step never ran.
    void blankHeading() { coName_.clear(), todayDate_.clear(); }
    // The run of a member: its procedure name, the program as the PDF's
    // creator, the PDF's producer and subject (`pdfName`), and the output
    // question where the program's reports ask it (or `askOutput` says so).
    report::RunSetup setup(std::string_view procedure, std::string_view pdfName) const {
        return setup(procedure, pdfName, program_.asksOutput);
    }
    report::RunSetup setup(std::string_view procedure, std::string_view pdfName, bool askOutput) const;

private:
    void took();  // the heading values from company_
    ReportProgram program_;
    fw::OpenedTables opened_;
    CompanyRead read_ = CompanyRead::None;
    CompanyFrom from_ = CompanyFrom::Held;
    CompanyHeading company_;
    std::string coName_, todayDate_;
};

// The code tables an asset report's view reads with each asset, in this
// order: its type, location, cost centre, category and branch, each by its
// code key. An asset without such a record is kept, with that record empty.
void joinCodeTables(fw::View& view);
// The filter of the asset reports: open (status O) and not disposed; with
// `oneGroup`, also of the asset group `assetGrp` (trailing blanks do not
// count). The filter reads the asset record buffer `asset`.
fw::ViewFilter openAssetFilter(const db::Record& asset, bool oneGroup, std::string_view assetGrp);

// The walk over a view, for a report run. The progress estimate is the
// position of a text or number field between its first and last value in
// the walk, or the count of records read against the table's records.
class ViewWalk : public report::RecordWalk {
public:
    enum class Measure { Text, Number, Count };
    // `field` is a field of the view's primary table (unused for Count).
    ViewWalk(fw::View& view, Measure measure, int field = -1);
    // With this set, a walk that finds no record still gives one empty
    // "record" (isEmptyRun()), so the report prints its heading and totals.
    void printWhenEmpty(bool on) { printEmpty_ = on; }
    bool isEmptyRun() const { return emptyRun_; }
    // Reads the walked table and its lookups in short read transactions
    // (a few thousand records each, none left open at the end of the walk)
    // instead of locking the files for every single read. Where the
    // transaction cannot begin (another station writing), the walk reads
    // without it.
    void readTogether(std::vector<db::Table*> tables) { together_ = std::move(tables); }
    ~ViewWalk() override { endBatch(); }

    bool first() override;
    bool next() override;
    int percent() const override;
    bool readFailed() const override { return readFailed_; }

private:
    // Reports the failed read of `table` (by default the view's primary
    // table) and ends the walk.
    bool failed(const db::Status& st, const db::Table* table = nullptr);
    bool readFailed_ = false;
    void beginBatch();
    void endBatch();
    fw::View& view_;
    std::vector<db::Table*> together_;
    std::unique_ptr<db::Transaction> tx_;
    int inBatch_ = 0;
    Measure measure_;
    int field_;
    bool printEmpty_ = false;
    bool emptyRun_ = false;
    long long read_ = 0;
    long long total_ = 0;
    std::optional<std::string> textLo_, textHi_;
    std::optional<Decimal> numLo_, numHi_;
};

// Runs a report with the installed services. Without a progress view among
// them (the programs) the run opens the progress window and walks a batch
// per timer event; with one (headless runs, tests) it walks in one pass.
// The run of a report: its procedure name, the program named as the PDF's
// creator, the PDF's producer and subject.
report::RunSetup runSetup(std::string_view procedure, std::string_view program, std::string_view pdfName);
// The hooks of a report whose pages number themselves in ReportPageNumber.
report::RunHooks pageNumberHooks();

report::Response runReport(report::Report& report, report::RecordWalk& walk, report::RunSetup setup,
                           report::RunHooks hooks);

// The page frame the main program's reports share (thousandths of an inch,
// Tahoma): a page header 7500 wide at 500, `headerY` holding the company
// name (`VarCoName`, 12-point bold, centred) and the title (`String4`,
// 11-point bold, centred at `titleY` in a box `titleWidth` wide from 10)
// over the full width and a grey box with a black border (`boxY`,
// `boxHeight`) for the column headings; a page footer at 500, `footerY`
// with the page number ("N5", in `pageFont`, 8-point italic unless the
// family says otherwise) at `pageX`, `pageY`, ending at `pageX` + 400. The
// family adds its heading line and its column headings.
struct PageFrame {
    std::string title;
    report::Font pageFont = report::italicFont("Tahoma", 8);
    report::Thou titleY = 281, titleWidth = 7480;
    report::Thou headerY = 700, headerHeight = 1083;
    report::Thou boxY = 729, boxHeight = 271;
    report::Thou footerY = 11198;
    report::Thou pageX = 7073, pageY = 21;
    report::Thou bodyTop = 1800, bodyHeight = 9000;
};
report::Layout pageFrameLayout(std::string name, const PageFrame& frame);
report::Band& pageHeaderOf(report::Layout& layout);
// An amount right-aligned in its width, on a 7-point line.
report::Control amountField(std::string label, std::string var, std::string picture, report::Thou x,
                            report::Thou y, report::Thou width);
// A horizontal rule, grey and 10 thick unless given.
report::Control ruleLine(std::string label, report::Thou x, report::Thou y, report::Thou length,
                         report::Color color = report::colors::gray, report::Thou thickness = 10);
// An empty layout: its name, paper, the area its flowing bands fill and
// its default font.
report::Layout emptyLayout(std::string name, report::Paper paper, report::Area detail, report::Font font);

// The detail band and the closing band of a family: "" and "?GRANDTOTAL".
report::Band flowBand(std::string name, report::Thou height, report::Font font);
// A group header or footer of the group break named `group`; without a
// font its controls take the report's.
report::Band groupBand(report::BandKind kind, std::string group, report::Thou height,
                       std::optional<report::Font> font = std::nullopt);
// A column heading: white 8-point text on the grey box.
report::Control columnHeading(std::string label, std::string caption, report::Thou x, report::Thou y);

// Where declareInOrder puts the controls its order does not name.
enum class Unnamed {
    After,  // after the declared ones, so drawn over them
    First,  // before them (boxes, lines, hidden totals), so beneath the rest
};

// Declares a band's controls in `order`, found by their labels, which is the
// order of their elements in the XML output and the order they are drawn in
// (a control drawn later paints over one drawn before it); every control
// keeps its place on the page. `named` gives the labels that names in braces
// stand for ("{from}" and "{to}", the range's two values). Each entry takes
// the first control of its label not yet taken, so a label listed twice
// puts its first control at its first entry and its second at its second;
// an entry the band lacks is passed over. The controls the order does not
// name keep their own order, after the declared ones or first, as
// `unnamed` says.
void declareInOrder(report::Band& band, const std::vector<std::string_view>& order,
                    const std::vector<std::pair<std::string_view, std::string>>& named = {},
                    Unnamed unnamed = Unnamed::After);

}  // namespace qm::common
