#include "qm/frame/rights.h"
#include "qm/frame/sessionowner.h"

#include <array>

#include "opened.h"
#include "qm/datetime.h"
#include "qm/db/config.h"
#include "qm/db/table.h"
#include "qm/frame/globals.h"
#include "qm/dict/fields.h"
#include "qm/fixedstring.h"

namespace qm::frame {

using namespace qm::dict::fields;

namespace detail {

db::Status readCompany() {
    fw::FileManager& fm = fw::Access(COM::Table);
    if (fm.UseFile() != Level::Benign) return db::fail(db::Err::NotOpen);
    db::Table& t = fm.table();
    db::Status st = t.setOrder(COM::CompanyKey);
    if (st) st = t.next();
    if (!st) t.rec().clear();
    return st;
}

}  // namespace detail

namespace {

// The menus a missing level record disables as wholes, and the buttons that
// stay.
constexpr std::array kApplicationMenus = {"?FILEMENU", "?ASSETS", "?INQUIRY", "?PERIODICPROCESSING", "?UTILITIES",
                                          "?REPORT"};
constexpr std::array kAlwaysButtons = {"?BUTTON1", "?BUTTON2", "?BUTTON10"};

bool flagOn(const db::Record& level, db::AnyField flag) { return level.num(level.field(flag)) != 0; }

}  // namespace

bool Rights::ownEnabled(std::string_view useName) const {
    return findCommand(useName) != nullptr && !disabled_.contains(useName);
}

bool Rights::enabled(std::string_view useName) const {
    const Command* c = findCommand(useName);
    if (!c) return false;
    for (; c; c = parentMenu(*c))
        if (!c->useName.empty() && disabled_.contains(c->useName)) return false;
    return true;
}

Rights rightsPass(const db::Record* level) {
    Rights r;
    r.levelFound_ = level != nullptr;
    for (const auto* list : {&menuCommands(), &toolbarCommands()})
        for (const Command& c : *list)
            if (c.designDisabled) r.disabled_.emplace(c.useName);
    if (!level) {
        for (const char* m : kApplicationMenus) r.disabled_.emplace(m);
        for (const Command& b : toolbarCommands()) {
            bool keep = false;
            for (const char* k : kAlwaysButtons) keep = keep || b.useName == k;
            if (!keep) r.disabled_.emplace(b.useName);
        }
        return r;
    }
    for (const auto* list : {&menuCommands(), &toolbarCommands()})
        for (const Command& c : *list)
            if (!c.guard.empty() && !flagOn(*level, c.guard)) r.disabled_.emplace(c.useName);
    return r;
}

Rights logonRights() {
    const Globals& g = globals();
    if (!g.logonSucceeded) return rightsPass(nullptr);
    detail::OpenedTables opened;
    if (!opened.open({PWL::Table})) return rightsPass(nullptr);
    fw::FileManager& pwl = fw::Access(PWL::Table);
    pwl.rec().clear();
    pwl[PWL::LevelCode] = g.UserLevel;
    if (!pwl.TryFetch(PWL::LevelCodeKey)) return rightsPass(nullptr);
    return rightsPass(&pwl.rec());
}

std::string frameTitle(const db::Record& company) {
    const int name = COM::Name;
    const std::string_view subCo = company.text(COM::SubCo);
    if (subCo.empty()) return "Quillmark - " + company.padded(name);
    return "Quillmark - " + std::string(company.text(name)) + " ( " + std::string(subCo) + " )";
}

FrameOpening openFrame() {
    FrameOpening o;
    o.rights = logonRights();
    detail::OpenedTables opened;
    if (!opened.open({COM::Table, FRX::Table})) {
        db::Record blank(fw::Access(COM::Table).spec().def);
        o.title = frameTitle(blank);
        globals().GLO_OrigCurrency.clear();
        return o;
    }
    (void)detail::readCompany();  // without a company record the fields read blank
    const db::Record& com = fw::Access(COM::Table).rec();
    o.title = frameTitle(com);
    globals().GLO_OrigCurrency = std::string(com.text(COM::ORIGCURRENCY));

    db::Table& frx = fw::Access(FRX::Table).table();
    if (frx.setOrder(FRX::CodeKey)) {
        const int code = FRX::CODE;
        const int home = FRX::HOME;
        while (frx.next()) {
            if (frx.rec().text(home) == "Y") {
                globals().GLO_HOMECURRENCY = std::string(frx.rec().text(code));
                break;
            }
        }
    }
    return o;
}

std::string statusBarDate(int32_t day) {
    return std::string(dayName(weekday(day))) + ", " + formatLongDate(day);
}

void stopWaitingUnlessLoggedOn() {
    globals().endAsked = true;
    // The logon's date is set as its records are written and kept after
    // the logout.
    if (globals().logonDate == 0) db::setWaitsGivenUp(true);
}

bool logout() {
    Globals& g = globals();
    if (!g.logonSucceeded) return false;
    // The session ends here, however the writes go.
    g.logonSucceeded = false;
    detail::OpenedTables opened;
    if (!opened.open({ACT::Table, HIS::Table})) return false;
    fw::FileManager& act = fw::Access(ACT::Table);
    fw::FileManager& his = fw::Access(HIS::Table);

    db::Transaction tx;
    if (!tx.begin({&act.table(), &his.table()}, 2000)) return false;

    // The record this logon wrote, where it wrote it: one that stands
    // elsewhere under the same user ID, even with the same date and time,
    // belongs to another logon.
    act.rec().clear();
    if (!act.table().reget(g.logonActivityRow)) return false;
    if (rightTrim(act.rec().text(ACT::USERID)) != rightTrim(g.USERID) || act.rec().num(ACT::DATE) != g.logonDate ||
        act.rec().num(ACT::TIME) != g.logonTime)
        return false;

    his.rec().clear();
    his[HIS::UserID] = g.USERID;
    his[HIS::LogonDate] = g.logonDate;
    his[HIS::LogonTime] = g.logonTime;
    bool stamped = false;
    if (his.TryFetch(HIS::UserIDKeyAscendingDate)) {
        his[HIS::LOGOUTDATE] = clockDate();
        his[HIS::LogoutTime] = clockTime();
        if (!his.table().put()) return false;
        stamped = true;
    }
    if (!act.table().erase()) return false;
    if (!tx.commit()) return false;
    releaseSession(g.USERID);
    return stamped;
}

}  // namespace qm::frame
