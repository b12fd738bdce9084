// The update forms of the transaction and custody tables, built from their
// variants: the message line of the posting forms, entries with their
// lookups (a typed code without a record opens the lookup) and calendars,
// the looked-up descriptions and computed figures, and "&Post".
#include <algorithm>
#include <cctype>
#include <map>

#include "qm/dialogs/calendar.h"
#include "qm/dict/fields.h"
#include "qm/errors.h"
#include "qm/fw/threadtables.h"
#include "qm/picture.h"
#include "qm/wnd/common.h"
#include "qm/wnd/form.h"
#include "qm/wnd/support.h"
#include "support.h"
#include "windows.h"

namespace qm::trans::detail {

using namespace qm::ui;
using namespace qm::dict::fields;

namespace {

// A lookup: the table, its key, the code field, the text shown beside the
// entry, and the procedure that picks a record.
struct LookupDef {
    std::string_view table;
    int key;
    int code;
    int desc;
    const char* descPicture;
    const char* picker;
};

LookupDef lookupOf(Lookup l) {
    switch (l) {
        case Lookup::Asset:
            return {ASS::Table, ASS::AssetNoKey, ASS::AssetNo, ASS::Description, "@s35", "SelectAsset"};
        case Lookup::AssetDisp:
            return {ASS::Table, ASS::AssetNoKey, ASS::AssetNo, ASS::Description, "@s35", "SelectAssetDisp"};
        case Lookup::Vendor:
            return {VEN::Table, VEN::VendorNoKey, VEN::VendNo, VEN::Name, "@s35", "ViewVendor"};
        case Lookup::Location:
            return {LOC::Table, LOC::CodeKey, LOC::Code, LOC::Desctription, "@s20", "ViewLocation"};
        case Lookup::DispType:
            return {DPT::Table, DPT::CodeKey, DPT::CODE, DPT::Desc, "@s30", "ViewDisposalType"};
        case Lookup::Custodian:
            return {CUS::Table, CUS::CustodianIDKey, CUS::CUSTODIANID, CUS::NAME, "@s35", "ViewCustodian"};
        case Lookup::None:
            break;
    }
    return {};
}

constexpr const char* kMessage = "?MSG1";
constexpr const char* kCaption = "?ACTIONMESSAGE";  // the update form shows its mode here
constexpr const char* kPost = "?POST";
constexpr int kRow = 14;

std::string upper(std::string s) {
    for (char& ch : s) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// The control of a field: "?AVD:ASSETNO", or "?NBV" for a value of the form.
std::string controlId(const db::Record& own, const FieldSpec& f) {
    if (f.field < 0) return "?" + upper(f.value);
    const db::Record& r = f.table.empty() ? own : buffer(f.table);
    return "?" + upper(r.def().fields.at(std::size_t(f.field)).name);
}

class TransForm : public wnd::UpdateForm, public FormAccess {
public:
    explicit TransForm(const FormVariant& v) : wnd::UpdateForm(v.procedure, def(v), v.table), v_(v) {
        tables = v.tables;
        captionAsTitle = v.captionAsTitle;  // the title says whether the record is added, changed or viewed
        if (v.exitStores) exitStores();
        for (const FieldSpec& f : v.fields) {
            if (!f.table.empty()) continue;
            if (f.kind == FieldKind::Entry) addRecall(controlId(rec(), f), fieldName(f));
            // An option group recalls its choice from the group and from each of its buttons.
            if (f.kind == FieldKind::Options) {
                addRecall(controlId(rec(), f), fieldName(f));
                for (std::size_t n = 1; n <= f.choices.size(); ++n)
                    addRecall(controlId(rec(), f) + ":" + std::to_string(n), fieldName(f));
            }
        }
    }

    // ---- FormAccess ----
    db::Record& own() override { return rec(); }
    Decimal& value(const std::string& name) override { return values_[name]; }
    bool inserting() const override { return request == Request::Insert; }
    void show() override { window().display(); }

    Level Init() override {
        Level l = wnd::UpdateForm::Init();
        if (l != Level::Benign || request == Request::Delete) return l;
        const std::string datePic = companyDatePicture();
        for (const FieldSpec& f : v_.fields)
            if (f.field >= 0 && f.table.empty() &&
                rec().def().fields.at(std::size_t(f.field)).type == db::FieldType::Date)
                window().setPicture(controlId(rec(), f), datePic);
        const std::string telPic = wnd::telPicture(wnd::fieldText(wnd::readCompany(), COM::TelFormat));
        for (const FieldSpec& f : v_.fields)
            if (f.tel) window().setPicture(controlId(rec(), f), telPic);
        if (request == Request::Change && v_.postedField >= 0 && rec().num(v_.postedField) == 1) lockPosted();
        refresh();
        return l;
    }

    Level TakeAccepted() override {
        if (v_.post && event_.on(kPost)) return post();
        for (const FieldSpec& f : v_.fields) {
            if (f.kind != FieldKind::Entry) continue;
            const std::string fid = controlId(rec(), f);
            if (event_.on(fid)) {
                acceptField(f);
                return Level::Benign;
            }
            if (f.lookup != Lookup::None && event_.on(fid + ":LOOKUP")) {
                Update();
                if (pick(f)) {
                    if (f.after) f.after(*this, true);
                }
                refresh();
                return Level::Benign;
            }
            if (f.calendar && event_.on(fid + ":CAL")) {
                Update();
                bool chosen = false;
                const int32_t d = dialogs::selectDate(int32_t(rec().num(f.field)), &chosen);
                if (chosen) rec().setNum(f.field, d);
                refresh();
                return Level::Benign;
            }
        }
        return wnd::UpdateForm::TakeAccepted();
    }

    // An entry with a default on reaching it takes it as it gets the focus.
    Level TakeSelected() override {
        if (request != Request::View)
            for (const FieldSpec& f : v_.fields)
                if (f.reached && event_.on(controlId(rec(), f))) {
                    Update();
                    f.reached(*this);
                    window().display(event_.control);
                }
        return wnd::UpdateForm::TakeSelected();
    }

    // The completion pass runs each field's own checks and lookups again.
    // Each entry is taken from the screen again as the pass reaches it, so
    // that a check of an earlier field that cleared it in the record (the
    // assignment's date returned, cleared by the asset number's check)
    // leaves what the user typed there.
    bool AcceptField(const Control& c) override {
        if (c.kind == ControlKind::Entry && !c.readOnly) window().update(c.id);
        for (const FieldSpec& f : v_.fields)
            if (f.kind == FieldKind::Entry && f.recheck && c.id == controlId(rec(), f) &&
                (f.lookup != Lookup::None || f.before))
                if (!acceptField(f, true)) return false;
        return wnd::UpdateForm::AcceptField(c);
    }

    // A record the form has posted is stored already, with its posted flag.
    Level Save() override {
        if (postedHere_) {
            response = Response::Completed;
            return Level::Fatal;
        }
        return wnd::UpdateForm::Save();
    }
    Level Leave() override {
        if (postedHere_) {
            response = Response::Completed;
            return Level::Fatal;
        }
        return wnd::UpdateForm::Leave();
    }

private:
    static WindowDef def(const FormVariant& v) {
        db::Record& own = buffer(v.table);
        WindowDef d{.title = v.title, .help = v.help, .wallpaper = frame::kWheat, .mdi = true};
        auto& c = d.controls;
        int y = 6;
        int lastY = y;
        for (const FieldSpec& f : v.fields) {
            const std::string id = controlId(own, f);
            db::Record& r = f.table.empty() ? own : buffer(f.table);
            const Var var = f.field >= 0 ? Var(r, f.field) : Var();
            int x = 8;
            if (f.beside) {
                x = v.width / 2 + 4;
            } else {
                lastY = y;
                y += kRow;
            }
            const int row = f.beside ? lastY : y - kRow;
            const int cx = x + 76;
            switch (f.kind) {
                case FieldKind::Message:
                    c.push_back(display(kMessage, "@s50", {8, row, v.width - 16, 10}));
                    break;
                case FieldKind::Caption:
                    c.push_back(display(kCaption, "@s40", {8, row, v.width - 16, 10}));
                    break;
                case FieldKind::Heading:
                    c.push_back(prompt(id, f.prompt, {x, row, v.width - x - 8, 10}));
                    break;
                case FieldKind::Check:
                    c.push_back(check(id, f.prompt, {x, row, 60, 10}, var).withTip(f.tip).withMsg(f.tip));
                    c.back().disabled = true;
                    break;
                case FieldKind::Options: {
                    c.push_back(option(id, f.prompt, {x, row, v.width - 16, 24}, var));
                    int rx = x + 8;
                    int n = 0;
                    for (const auto& [text, value] : f.choices) {
                        c.push_back(radio(id + ":" + std::to_string(++n), text, {rx, row + 10, 70, 10}, value, id));
                        rx += 80;
                    }
                    y += 12;
                    break;
                }
                case FieldKind::Display: {
                    c.push_back(prompt(id + ":PROMPT", f.prompt, {x, row, 74, 10}));
                    const int w = std::min(v.width - cx - 8, std::max(40, Picture(f.picture).width() * 4 + 8));
                    c.push_back(display(id, f.picture, {cx, row, w, 10}, var));
                    if (f.field < 0) c.back().use = Var();  // bound when the form opens
                    if (!f.suffix.empty())
                        c.push_back(prompt(id + ":SUFFIX", f.suffix, {cx + w + 4, row, 40, 10}));
                    break;
                }
                case FieldKind::Entry: {
                    c.push_back(prompt(id + ":PROMPT", f.prompt, {x, row, 74, 10}));
                    const bool date = f.field >= 0 && r.def().fields.at(std::size_t(f.field)).type ==
                                                          db::FieldType::Date;
                    const int w = date ? 54 : std::min(160, std::max(24, Picture(f.picture).width() * 4 + 8));
                    Control e = entry(id, f.picture, {cx, row, w, 10}, var)
                                    .withTip(f.tip)
                                    .withMsg(f.msg.empty() ? f.tip : f.msg);
                    if (f.upper) e.upper = true;
                    if (f.readOnly) e.asReadOnly();
                    c.push_back(std::move(e));
                    int bx = cx + w + 2;
                    if (f.lookup != Lookup::None) {
                        const LookupDef l = lookupOf(f.lookup);
                        c.push_back(button(id + ":LOOKUP", "...", {bx, row - 1, 12, 12})
                                        .withTip("Display a list for selection")
                                        .lookingUp(id));
                        bx += 16;
                        const int dw = std::max(40, v.width - bx - 8);
                        if (f.describe)
                            c.push_back(display(id + ":DESC", l.descPicture, {bx, row, dw, 10},
                                                Var(buffer(l.table), l.desc)));
                    }
                    if (f.calendar)
                        c.push_back(
                            button(id + ":CAL", "...", {bx, row - 1, 12, 12}).withTip("Select a Date").lookingUp(id));
                    break;
                }
            }
        }
        y += 8;
        int bx = v.width - 3 * 52 - 4;
        if (v.post) {
            c.push_back(button(kPost, "&Post", {bx, y, 48, 16}).withTip(v.postTip));
        }
        bx += 52;
        c.push_back(button("?OK", "&Save", {bx, y, 48, 16}).withTip("Save record"));
        c.push_back(button("?CANCEL", "E&xit", {bx + 52, y, 48, 16}).withTip("Exit without saving"));
        if (!v.post) c.back().at.x = bx + 52;
        d.at = {0, 0, v.width, y + 24};
        return d;
    }

    std::string fieldName(const FieldSpec& f) { return rec().def().fields.at(std::size_t(f.field)).name; }

    // The values of the form are bound once their map entries exist.
    void bindValues() {
        if (valuesBound_) return;
        valuesBound_ = true;
        if (window().has(kMessage)) window().bind(kMessage, Var(msg_));
        for (const FieldSpec& f : v_.fields)
            if (f.field < 0 && f.kind == FieldKind::Display) window().bind(controlId(rec(), f), Var(values_[f.value]));
    }

    // Reads the looked-up records again so that their texts belong to the
    // form's codes (a code without a record shows blank), then the variant's
    // figures, and redisplays. A table that cannot be read just now (held by
    // another program) is no missing record: a buffer that already holds the
    // code's record keeps it, so that the form goes on showing its figures.
    void refresh() {
        bindValues();
        for (const FieldSpec& f : v_.fields) {
            if (f.lookup == Lookup::None) continue;
            const LookupDef l = lookupOf(f.lookup);
            fw::FileManager& fm = fw::Access(l.table);
            const std::string code(rec().text(f.field));
            const bool holdsIt = !code.empty() && fm.rec().text(l.code) == code;
            const auto kept = fm.table().save();
            fm.rec()[l.code] = code;
            const db::Status st = fm.FetchOrClear(l.key);  // no record: the description shows blank
            if (!st && st.code != db::Err::NotFound && holdsIt) fm.table().restore(*kept);
        }
        if (v_.refreshed) v_.refreshed(*this);
        window().display();
    }

    // The lookup of an entry, opened on the code the entry holds; true when
    // the user chose a record (its code is then the entry's value).
    bool pick(const FieldSpec& f) {
        const LookupDef l = lookupOf(f.lookup);
        fw::FileManager& fm = fw::Access(l.table);
        fm.rec()[l.code] = rec().text(f.field);
        if (callProcedure(l.picker, Request::Select) != Response::Completed) return false;
        rec().setText(f.field, fm.rec().text(l.code));
        // The picker hands back only what it lists: the whole record is read.
        (void)fm.FetchOrClear(l.key);
        return true;
    }

    // An entry accepted (or accepted again by the completion pass): its
    // check, then a code found takes its table's spelling and a code without
    // a record opens the lookup; cancelling the lookup keeps the focus on the
    // entry. False when the value stands refused.
    bool acceptField(const FieldSpec& f, bool completing = false) {
        const std::string id = controlId(rec(), f);
        if (!completing) window().update(id);
        if (f.before && !f.before(*this)) {
            window().display();
            window().select(id);
            return false;
        }
        bool ok = true;
        if (f.lookup != Lookup::None && (f.lookupBlank || !wnd::fieldText(rec(), fieldName(f)).empty())) {
            const LookupDef l = lookupOf(f.lookup);
            if (!fw::Access(l.table).FetchCode(l.key, rec()[f.field])) ok = pick(f);
            else if (completing) window().display(id);
        }
        if (f.after) f.after(*this, ok);
        if (!completing) refresh();
        if (!ok) window().select(id);
        return ok;
    }

    // A posted record opened for change: every control from the first
    // prompt to Save is disabled, the prompts with their entries, so that
    // only the message line and Exit work. Right after its own posting the
    // form also keeps Save, which its message ("please save record") names:
    // the record is stored already, and Save, like Exit, closes the form
    // with it; and Post, which a second time says the record is posted
    // already and writes nothing.
    void lockPosted(bool ownPosting = false) {
        for (const Control& c : window().controls())
            if (c.id != "?CANCEL" && c.id != kMessage && c.id != kCaption &&
                !(ownPosting && (c.id == "?OK" || c.id == kPost)))
                window().setEnabled(c.id, false);
    }

    Level post() {
        Update();
        msg_.clear();
        const Outcome o = v_.post(request == Request::Change || postedHere_);
        switch (o.kind) {
            case Outcome::Kind::Posted:
                postedHere_ = true;
                msg_ = o.message;
                lockPosted(true);
                break;
            case Outcome::Kind::Declined:
                msg_ = o.message;
                break;
            case Outcome::Kind::Refused:
                showMessage("", o.message);
                break;
            case Outcome::Kind::Failed:
                showMessage(msg::kPostingTitle, o.message, Icon::Exclamation);
                break;
        }
        refresh();
        return Level::Benign;
    }

    // The message line, bound when the window opens.
    std::string msg_;
    const FormVariant& v_;
    std::map<std::string, Decimal> values_;
    bool valuesBound_ = false;
    bool postedHere_ = false;
};

}  // namespace

void runForm(const FormVariant& v) {
    for (const std::string& t : v.tables) buffer(t);
    TransForm w(v);
    w.Run();
}

}  // namespace qm::trans::detail
