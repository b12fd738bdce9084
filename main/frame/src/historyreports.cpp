/*
 * Checks the selection for the two user logon history reports, lays them out and runs them over
 * the `HistAct` table. `printLogonHistory` checks the range in the globals and then calls
 * `runLogonHistoryReport`, which copies that range, opens the tables and ties layout, bindings and
 * walk together. While the report runs, `HistoryWalk` moves the table's record along, and a hook
 * refreshes the shared `Vars` strings before it prints each line. Both reports go through the same
 * code, with their differences in `Variant` and in tests on `HistoryReport`.
 */
#include "qm/frame/historyreports.h"

#include <optional>
#include <string>

#include "opened.h"
#include "qm/datetime.h"
#include "qm/frame/globals.h"
#include "qm/frame/messages.h"
#include "qm/fw/view.h"
#include "qm/report/engine.h"
#include "qm/report/layoutkit.h"
#include "qm/report/progress.h"
#include "qm/wnd/common.h"
#include "qm/dict/fields.h"

namespace qm::frame {

using namespace qm::dict::fields;

using namespace qm::report;

namespace {

constexpr Thou kLine = 167;  // height of an 8-point text

const LayoutKit kit{kLine};

// What differs between the headings of the two reports, besides the columns. `toX` is the place of
// the word "to " between the two dates, so it has to stay between `startDateX` and `endDateX`.
struct Variant {
    const char* procedure;
    const char* title;
    Thou titleY;
    Thou startDateX, toX, endDateX;
    Thou countX, pageX;
};

// The returned reference is to a static, so it can be kept. Any value other than `ByUserID` gives
// the report by date.
const Variant& variant(HistoryReport which) {
    static const Variant byUser{"LogonHistoryByUserIDRpt", "User Logon History By User ID", 260, 667, 1667, 1813, 1365,
                                7042};
    static const Variant byDate{"LogonHistoryByDateRpt", "User Logon History By Date", 333, 458, 1177, 1354, 938,
                                7052};
    return which == HistoryReport::ByUserID ? byUser : byDate;
}

// The values the layout shows besides the `HistAct` fields.
struct Vars {
    // The bindings are made before these are filled, and the hook assigns them anew for each
    // record. The object therefore has to stay in place until the run has ended.
    std::string coName, today, startDate, endDate, logonDate, logoutDate;
    std::string startUser, endUser;
};

Bindings bind(Vars& v, HistoryReport which, const db::Record& his) {
    Bindings b;
    b.bind("VarCoName", v.coName);
    b.bind("VarTodayDate", v.today);
    b.bind("VarStartDate", v.startDate);
    b.bind("VarEndDate", v.endDate);
    b.bind("VarLogonDate", v.logonDate);
    b.bind("VarLogoutDate", v.logoutDate);
    b.bindRecord(his);
    // Only the layout by user ID has fields of these two names.
    if (which == HistoryReport::ByUserID) {
        b.bind("MainStartUser", v.startUser);
        b.bind("MainEndUser", v.endUser);
    }
    return b;
}

std::string dateText(int32_t day, std::string_view formatCode) {
    // A, B and C as their formats; any other value dd/mm/yy.
    const DateFormat f = dateFormatFromCode(formatCode).value_or(DateFormat::DdMmYy);
    return formatDate(day, f);
}

// The report's walk over HistAct: the user-ID range on the user-ID key with
// the period as a filter, or the period on the date key.
class HistoryWalk : public RecordWalk {
public:
    // Both orders take the whole range from the copy passed in, not from the globals, so the walk
    // keeps its limits while it runs.
    HistoryWalk(HistoryReport which, const Globals& range)
        : which_(which),
          his_(fw::Access(HIS::Table).table()),
          view_(his_),
          startUser_(range.MainStartUser),
          endUser_(range.MainEndUser),
          startDate_(range.MainStartDate),
          endDate_(range.MainEndDate),
          users_(startUser_, endUser_),
          dates_(Decimal(long(startDate_)), Decimal(long(endDate_))) {
        if (which == HistoryReport::ByUserID) {
            view_.setOrder(fw::ViewOrder::byKey(HIS::UserIDKeyAscendingDate));
            view_.setRange(fw::ViewRange({}, fw::RangeValue(startUser_), fw::RangeValue(endUser_)));
            // On this key the logons of one user follow each other, so a period is not one stretch
            // of the key and can't be part of the range. With users A to C and days 100 to 110, a
            // logon of B on day 120 lies inside the key range and is dropped here. Both end days
            // are included. The lambda holds `this`, so the walk must not be copied or moved.
            view_.setFilter([this] {
                const int64_t d = his_.rec().num(HIS::LogonDate);
                return d >= startDate_ && d <= endDate_;
            });
        } else {
            // Here the period is one stretch of the key, so the range alone bounds the reading and
            // no filter is needed.
            view_.setOrder(fw::ViewOrder::byKey(HIS::DateAscendingKey));
            view_.setRange(fw::ViewRange({}, fw::RangeValue(startDate_), fw::RangeValue(endDate_)));
        }
    }

    // `top` only sets the position; the first record comes from `next`. For an empty range this
    // returns false with `readFailed_` still false.
    bool first() override {
        readFailed_ = false;
        if (db::Status st = view_.top(); !st) return failed(st);
        return next();
    }
    // False means either the end of the range or a failed read. Only `readFailed()` tells them
    // apart, so it has to be asked after the walk stops.
    bool next() override {
        db::Status st = view_.next();
        if (st) return true;
        if (st.code == db::Err::EndOfFile) return false;
        return failed(st);
    }
    // Progress is estimated from where the current key value lies between the two limits, not from
    // a count of records.
    int percent() const override {
        if (which_ == HistoryReport::ByUserID) return users_.percent(his_.rec().text(HIS::UserID));
        return dates_.percent(Decimal(long(his_.rec().num(HIS::LogonDate))));
    }
    bool readFailed() const override { return readFailed_; }

private:
    // Shows the error to the user and remembers it. It returns false so that `first` and `next`
    // can pass the result straight on.
    bool failed(const db::Status& st) {
        fw::Access(HIS::Table).report(MsgId::FileAccessError, st);
        readFailed_ = true;
        return false;
    }
    bool readFailed_ = false;

    HistoryReport which_;
    // The order of these members matters, as they are initialised in this order: `view_` is built
    // on `his_`, `users_` on the two user IDs and `dates_` on the two dates.
    db::Table& his_;
    fw::View view_;
    std::string startUser_, endUser_;
    int32_t startDate_, endDate_;
    StringStep users_;
    NumericStep dates_;
};

// Holds default services until `setReportServices` replaces them.
report::RunServices& installedServices() {
    static report::RunServices s;
    return s;
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

Layout logonHistoryLayout(HistoryReport which) {
    const Variant& v = variant(which);
    const bool byUser = which == HistoryReport::ByUserID;
    Layout l;
    l.name = v.procedure;
    l.paper = Paper::a4Portrait();
    l.detail = {500, 1950, 7500, 9000};
    l.font = font("Tahoma", 8);

    Band form;
    form.kind = BandKind::Form;
    form.x = 500, form.y = 1000, form.width = 7500, form.height = 11000;
    l.bands.push_back(form);

    Band header;
    header.kind = BandKind::PageHeader;
    header.x = 500, header.y = 700, header.width = 7500, header.height = 1271;
    {
        Control co = kit.field("VarCoName", "@s40", 0, 10, 7500, Align::Center);
        co.font = boldFont("Tahoma", 12, colors::teal);
        co.height = 208;
        Control title = kit.text("String4", v.title, 0, v.titleY, 7500, Align::Center);
        title.font = boldFont("Tahoma", 11);
        title.height = 188;
        header.controls.push_back(co);
        header.controls.push_back(title);
        header.controls.push_back(kit.field("VarStartDate", "@s10", v.startDateX, 656));
        header.controls.push_back(kit.field("VarEndDate", "@s10", v.endDateX, 656));
        header.controls.push_back(kit.text("String9", "Date :", 6385, 656));
        header.controls.push_back(kit.field("VarTodayDate", "@s10", 6792, 656));
        header.controls.push_back(kit.box("Box1", 0, 833, 7500, 333));
        struct H {
            const char* label;
            const char* caption;
            Thou x;
        };
        // The headings have to be kept over the columns of the detail band below by hand. By date,
        // "Logon Date & Time" at 31 covers both the date at 31 and the time at 854, so four
        // headings stand over six fields.
        const std::vector<H> headings =
            byUser ? std::vector<H>{{"String28", "User ID", 31},     {"String41", "Level", 1365},
                                    {"String39", "Logon Date", 3958}, {"String35", "Logon Time", 4906},
                                    {"String33", "Logout Date", 6000}, {"String37", "Logout Time", 6865}}
                   : std::vector<H>{{"String28", "Logon Date & Time", 31},
                                    {"String35", "Logout Date & Time", 1760},
                                    {"String33", "User ID", 4115},
                                    {"String37", "Level", 5615}};
        for (const H& h : headings) header.controls.push_back(kit.text(h.label, h.caption, h.x, 927));
        if (byUser) {
            header.controls.push_back(kit.text("String5", "Print From :", 31, 500));
            header.controls.push_back(kit.field("MainStartUser", "@s15", 667, 500));
            header.controls.push_back(kit.text("String7", "to ", 1667, 500));
            header.controls.push_back(kit.field("MainEndUser", "@s15", 1813, 500));
        }
        header.controls.push_back(kit.text("String31", "Period :", 31, 656));
        header.controls.push_back(kit.text("String32", "to ", v.toX, 656));
    }
    l.bands.push_back(header);

    Band detail;
    detail.kind = BandKind::Detail;
    detail.height = 188;
    if (byUser) {
        detail.controls = {
            kit.field("HIS:UserID", "@s15", 31, 10),      kit.field("HIS:Level", "@s3", 1365, 10),
            kit.field("VarLogonDate", "@s10", 3958, 10),  kit.field("HIS:LogonTime", "@T4", 4833, 10),
            kit.field("VarLogoutDate", "@s10", 6000, 10), kit.field("HIS:LogoutTime", "@T4", 6833, 10),
        };
    } else {
        detail.controls = {
            kit.field("VarLogonDate", "@s10", 31, 10),     kit.field("HIS:LogonTime", "@T04", 854, 10),
            kit.field("VarLogoutDate", "@s10", 1760, 10),  kit.field("HIS:LogoutTime", "@T04", 2510, 10),
            kit.field("HIS:UserID", "@s15", 4115, 10),     kit.field("HIS:Level", "@s3", 5615, 10),
        };
    }
    l.bands.push_back(detail);

    // Also of detail kind, but with a name that sets it apart from the line printed for each
    // record.
    Band total;
    total.kind = BandKind::Detail;
    total.name = "?GRANDTOTAL";
    total.inGroups = false;
    total.height = 427;
    total.font = boldFont("Tahoma", 8);
    total.controls.push_back(kit.text("String26", "Total records :", 31, 115));
    Control count = kit.field("HIS:UserID:2", "", "@N9", v.countX, 115);
    count.total = totalOf(TotalKind::Count, "", {""});
    total.controls.push_back(count);
    l.bands.push_back(total);

    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.x = 500, footer.y = 11000, footer.width = 7500, footer.height = 302;
    // The width is what is left to the right edge of the band: 7500 - 7042 = 458 by user ID and
    // 7500 - 7052 = 448 by date.
    footer.controls.push_back(kit.pageNumber("@N5", v.pageX, 60, 7500 - v.pageX));
    l.bands.push_back(footer);

    // Comes last because it works on the layout as it stands; bands added afterwards would be
    // missed.
    applyStandardTags(l);
    return l;
}

void setReportServices(report::RunServices services) { installedServices() = std::move(services); }
const report::RunServices& reportServices() { return installedServices(); }

// Uses the range without checking it; `checkHistorySelection` is for the caller. When `drive` is
// given, it receives the prepared run and its response is returned, otherwise the run is started
// here.
report::Response runLogonHistoryReport(HistoryReport which, const report::RunServices& services,
                                       const RunDriver& drive) {
    const Variant& v = variant(which);
    // Declared first, so it is destroyed last, after the walk and the report that use the tables.
    detail::OpenedTables opened;
    if (!opened.open({COM::Table, HIS::Table})) return Response::Cancelled;
    // The range as it stands now: another window may change the values
    // while this report runs.
    const Globals range = globals();

    Vars vars;
    vars.startUser = range.MainStartUser;
    vars.endUser = range.MainEndUser;

    // Fetched the same way as in `HistoryWalk`, because the bindings have to look at the record
    // that the walk moves along.
    db::Table& his = fw::Access(HIS::Table).table();
    Bindings bindings = bind(vars, which, his.rec());
    Report report(logonHistoryLayout(which), bindings);
    HistoryWalk walk(which, range);

    RunSetup setup;
    setup.procedure = v.procedure;
    setup.program = "tarnwick";
    setup.pdfName = v.procedure;
    setup.askOutput = false;  // straight to the progress window; the preview offers the printer and the files
    RunHooks hooks;
    hooks.takeRecord = [&](Report& r) {
        // The heading's company name and every date follow the company
        // record as it stands before each line; a record that cannot be
        // read stops the program, as it does in the windows.
        const db::Record& com = wnd::readCompany();
        const std::string format(com.text(COM::DateFormat));
        const std::string_view subCo = com.text(COM::SubCo);
        // The sub-company replaces the company name here, while the frame's title shows both.
        vars.coName = std::string(subCo.empty() ? com.text(COM::Name) : subCo);
        vars.today = dateText(clockDate(), format);
        vars.startDate = dateText(range.MainStartDate, format);
        vars.endDate = dateText(range.MainEndDate, format);
        const db::Record& rec = his.rec();
        vars.logonDate = dateText(int32_t(rec.num(HIS::LogonDate)), format);
        vars.logoutDate = dateText(int32_t(rec.num(HIS::LOGOUTDATE)), format);
        // Comes after the assignments, as the line is printed from the values they set.
        r.print("");
    };
    ReportRun run(report, walk, setup, hooks, services);
    return drive ? drive(run) : run.run();
}

report::Response LogonHistoryByUserIDRpt() { return runLogonHistoryReport(HistoryReport::ByUserID, reportServices()); }
report::Response LogonHistoryByDateRpt() { return runLogonHistoryReport(HistoryReport::ByDate, reportServices()); }

// Tests the order of the limits before it looks for blanks, so the message depends on which limit
// is missing. A start day of 100 with an end day of 0 is an invalid selection; a start day of 0
// with an end day of 100 gets as far as the field completion message.
bool checkHistorySelection(HistoryReport which) {
    const Globals& g = globals();
    // Trailing blanks are cut so that they don't affect the order. Equal IDs pass and select one
    // user. The comparison goes by character codes, so capitals and small letters differ.
    if (which == HistoryReport::ByUserID && trimRight(g.MainStartUser) > trimRight(g.MainEndUser)) {
        showMessage("", msg::kInvalidSelection);
        return false;
    }
    if (g.MainEndDate < g.MainStartDate) {
        showMessage("", msg::kInvalidSelection);
        return false;
    }
    // The report by date ignores the user IDs, so blank ones don't stop it.
    const bool usersBlank = which == HistoryReport::ByUserID &&
                            (trimRight(g.MainStartUser).empty() || trimRight(g.MainEndUser).empty());
    if (usersBlank || g.MainStartDate == 0 || g.MainEndDate == 0) {
        showMessage("", msg::kFieldCompletion);
        return false;
    }
    return true;
}

// An empty result means that the selection was refused, with the message already shown, and no
// report was started. `Cancelled` comes from the run itself, for instance when a table can't be
// opened.
std::optional<report::Response> printLogonHistory(HistoryReport which, const report::RunServices& services,
                                                  const RunDriver& drive) {
    if (!checkHistorySelection(which)) return std::nullopt;
    return runLogonHistoryReport(which, services, drive);
}

}  // namespace qm::frame
