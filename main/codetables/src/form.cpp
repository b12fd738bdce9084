// The update form of the code tables: its window laid out from the variant's
// field table, and the pattern's behaviour (modes, captions, save question,
// duplicate keys, field recall) from the class library's update form.
#include "form.h"

#include <algorithm>
#include <map>

#include "qm/fw/threadtables.h"
#include "qm/picture.h"

namespace qm::codetables {

using namespace qm::ui;

namespace {

// Where the form's rows stand, in dialog units.
constexpr int kMargin = 8;
// Prompts start at 8 and are 72 wide, which leaves 4 units before the controls.
constexpr int kControlX = 84;  // controls, right of their prompts
constexpr int kTop = 20;       // the first row, under the mode caption
// Equals the entry height plus the 4 units that add leaves below a control, so plain rows follow
// each other without extra space.
constexpr int kRow = 14;       // from one row to the next
constexpr int kHeight = 10;    // entries, displays, texts
constexpr int kRadio = 11;     // from one radio to the next
constexpr int kIndent = 8;     // of the rows inside a group

// The ampersand marks the hot key and takes no room: "&Save" counts 4 characters and gives 20
// units.
int textWidth(std::string_view text) {
    int n = 0;
    for (char c : text)
        if (c != '&') ++n;
    return n * 4 + 4;
}

// A field without a picture gets 40 units. A picture 10 characters wide gives 52, and one of 3 or
// fewer gets 24.
int pictureWidth(const std::string& picture) {
    if (picture.empty()) return 40;
    return std::max(24, Picture(picture).width() * 4 + 12);
}

// Drops the id's leading question mark: "?CAT:TYPE" becomes "?PROMPT:CAT:TYPE". The test for an
// empty id matters because substr(1) on an empty string throws.
std::string promptId(const std::string& id) { return "?PROMPT:" + id.substr(id.empty() ? 0 : 1); }

// Lays the controls out row by row. Groups and option groups stretch to the
// window's width once every row is placed.
class Layout {
public:
    explicit Layout(std::vector<Control>& controls) : c_(controls) {}

    // Fields must come in reading order, since each position depends on the ones before. Group,
    // GroupEnd and Options return early; the other kinds first find their place, then build the
    // control, then record its extent.
    void add(const FieldSpec& f, Var var) {
        switch (f.kind) {
            case FieldKind::Group:
                newRow();
                // Remembers the group's index, not a pointer, because later push_backs may move
                // the controls.
                groups_.push_back({c_.size(), y_, indent_});
                c_.push_back(group(f.id, f.prompt, {kMargin + indent_, y_, 0, 0}));
                y_ += 12;
                indent_ += kIndent;
                return;
            case FieldKind::GroupEnd: {
                newRow();
                // Takes the innermost open group, so groups may nest. A GroupEnd needs a Group
                // before it: back() on an empty vector is undefined.
                Open g = groups_.back();
                groups_.pop_back();
                indent_ = g.indent;
                // A group opened at 20 with one entry has its row at 32 and ends with y_ at 46, so
                // its height is 28. The next row starts at 52.
                c_[g.index].at.h = y_ - g.top + 2;
                stretch_.push_back(g.index);
                y_ += 6;
                bottom_ = std::max(bottom_, y_);
                return;
            }
            case FieldKind::Options: {
                newRow();
                const int top = y_;
                const int x = kMargin + indent_;
                std::size_t box = c_.size();
                // The box goes in with no size; its height is set after the radios and its width
                // in finish.
                c_.push_back(option(f.id, f.prompt, {x, top, 0, 0}, var).withMsg(f.msg).withTip(f.tip));
                int y = top + 12;
                int n = 0;
                for (const Choice& ch : f.choices) {
                    const int w = textWidth(ch.text) + 16;
                    c_.push_back(radio(radioId(f, ++n), ch.text, {x + 8, y, w, kHeight}, ch.value, f.id)
                                     .withMsg(f.msg)
                                     .withTip(f.tip));
                    right_ = std::max(right_, x + 8 + w + 8);
                    y += kRadio;
                }
                // Three choices under a box at 20 stand at 32, 43 and 54; the box becomes 49 high
                // and the next row starts at 73.
                c_[box].at.h = y - top + 4;
                stretch_.push_back(box);
                last_ = c_[box].at;
                lastRight_ = x;
                y_ = y + 8;
                bottom_ = std::max(bottom_, y_);
                return;
            }
            default: break;
        }

        Rect at;
        if (f.beside) {
            // Stays on the top line of the current row, even after a field placed below another.
            // Beside wins when both flags are set.
            at = {lastRight_ + 4, rowY_, 0, kHeight};
        } else if (f.below) {
            // A named field must already have been placed by the code further down. Groups and
            // option boxes are not entered in placed_, so naming one makes at() throw.
            const Rect above = f.under.empty() ? last_ : placed_.at(f.under);
            at = {above.x, above.y + above.h + 1, 0, kHeight};
        } else {
            newRow();
            rowY_ = y_;
            at = {kControlX + indent_, y_, 0, kHeight};
            if (!f.prompt.empty() && f.kind != FieldKind::Check && f.kind != FieldKind::Text)
                c_.push_back(prompt(promptId(f.id), f.prompt, {kMargin + indent_, y_, kControlX - kMargin - 4, kHeight}));
            // Fields beside or below do not advance y_; they push bottom_ down instead, and newRow
            // picks that up.
            y_ += kRow;
        }

        Control ctl;
        switch (f.kind) {
            case FieldKind::Entry:
                // A width of 0 means none was given, and the picture decides.
                at.w = f.width ? f.width : pictureWidth(f.picture);
                ctl = entry(f.id, f.picture, at, var);
                break;
            case FieldKind::Display:
                at.w = f.width ? f.width : pictureWidth(f.picture);
                ctl = display(f.id, f.picture, at, var);
                break;
            case FieldKind::Text:
                at.w = f.width ? f.width : textWidth(f.prompt);
                // A text on a row of its own starts in the prompt column, not in the control
                // column.
                if (!f.beside && !f.below) at.x = kMargin + indent_;
                ctl = display(f.id, "", at);
                ctl.text = f.prompt;
                break;
            case FieldKind::Check:
                at.w = f.width ? f.width : textWidth(f.prompt) + 16;
                // A check needs two choices for its two values; with fewer, at() throws.
                ctl = check(f.id, f.prompt, at, var, f.choices.at(0).value, f.choices.at(1).value);
                break;
            case FieldKind::Combo: {
                // The extra 60 units are added to a given width as well.
                at.w = (f.width ? f.width : pictureWidth(f.picture)) + 60;
                std::vector<std::string> shown, values;
                for (const Choice& ch : f.choices) {
                    shown.push_back(ch.text);
                    values.push_back(ch.value);
                }
                ctl = combo(f.id, f.picture, at, var, shown);
                // The two lists run in parallel: the value at a position belongs to the text shown
                // there.
                ctl.values = values;
                break;
            }
            default: break;
        }
        ctl.msg = f.msg;
        ctl.tip = f.tip;
        placed_[f.id] = at;
        c_.push_back(std::move(ctl));
        last_ = at;
        int right = at.x + at.w;
        if (!f.lookup.empty()) {
            // The button is 12 high against the entry's 10, so it starts one unit higher to stay
            // centred. An entry ending at 136 puts it at 140 to 152, and a field beside it then
            // starts at 156.
            c_.push_back(button(f.lookup, "...", {right + 4, at.y - 1, 12, 12}).lookingUp(f.id));
            right += 16;
        }
        if (!f.after.empty()) {
            c_.push_back(display(f.id + ":AFTER", "", {right + 4, at.y, textWidth(f.after), kHeight}));
            c_.back().text = f.after;
            right += 4 + textWidth(f.after);
        }
        lastRight_ = right;
        right_ = std::max(right_, right + kMargin);
        bottom_ = std::max(bottom_, at.y + at.h + 4);
    }

    // The window's width once every row is placed; stretches groups to it.
    int finish(int minWidth) {
        // Must run after the last add, as right_ is final only then. At width 200 a group at 8
        // becomes 184 wide and ends at 192.
        const int width = std::max(minWidth, right_ + kMargin);
        for (std::size_t i : stretch_) c_[i].at.w = width - c_[i].at.x - kMargin;
        return width;
    }
    int bottom() const { return std::max(bottom_, y_); }

    // Shared with the CodeForm constructor, which must arrive at the same ids; both count from 1.
    static std::string radioId(const FieldSpec& f, int n) { return f.id + ":" + std::to_string(n); }

private:
    // A new row starts under everything placed so far.
    void newRow() { y_ = std::max(y_, bottom_); }

    // What a GroupEnd needs from its Group: where the control is, its top, and the indent to
    // restore.
    struct Open {
        std::size_t index;
        int top;
        int indent;
    };
    std::vector<Control>& c_;
    int y_ = kTop;
    // The top of the current row, while y_ already points to the next one.
    int rowY_ = kTop;
    int bottom_ = kTop;
    int right_ = 0;
    int indent_ = 0;
    Rect last_{};
    int lastRight_ = 0;
    std::map<std::string, Rect> placed_;
    std::vector<Open> groups_;
    std::vector<std::size_t> stretch_;
};

// An explicit variable wins over the field, and a field spec with neither gets an empty Var. The
// table defaults to the variant's own and is put in use before its record is taken.
Var fieldVar(const Variant& v, const FieldSpec& f) {
    if (f.var) return f.var();
    if (f.field.empty()) return {};
    fw::FileManager& fm = fw::Access(f.table.empty() ? v.table : f.table);
    fm.UseFile(fw::UseRequest::Initialise);
    return Var(fm.rec(), f.field);
}

}  // namespace

FieldSpec entryField(std::string id, std::string prompt, db::AnyField field, std::string picture) {
    FieldSpec f;
    f.kind = FieldKind::Entry;
    f.id = std::move(id);
    f.prompt = std::move(prompt);
    f.field = field;
    f.picture = std::move(picture);
    return f;
}

WindowDef formDef(const Variant& v) {
    WindowDef d{.title = v.form.title, .help = v.form.help, .mdi = true};
    // The fields are laid out apart, because the panel and the caption precede them in the window
    // but take their size from the finished layout.
    std::vector<Control> fields;
    Layout layout(fields);
    for (const FieldSpec& f : v.form.fields) layout.add(f, fieldVar(v, f));
    const int width = layout.finish(200);
    const int buttonsY = layout.bottom() + 6;
    const int height = buttonsY + 14 + kMargin;

    auto& c = d.controls;
    // The panel runs from 16 down to 4 units above the buttons.
    if (v.form.panel) c.push_back(panel("?PANEL1", {4, 16, width - 8, buttonsY - 20}));
    c.push_back(display("?ACTIONMESSAGE", "@s40", {kMargin, 4, width - 2 * kMargin, kHeight}));
    // Works on the last control added, so it must directly follow the caption.
    if (v.form.centredCaption) c.back().asCentred();
    for (auto& ctl : fields) c.push_back(std::move(ctl));
    // At the minimum width of 200, Save covers 92 to 140 and Exit 144 to 192.
    c.push_back(button("?OK", "&Save", {width - kMargin - 100, buttonsY, 48, 14}).asDefault().withTip("Save record"));
    c.push_back(
        button("?CANCEL", "E&xit", {width - kMargin - 48, buttonsY, 48, 14}).withTip("Exit without saving"));
    d.at = {0, 0, width, height};
    return d;
}

// The base receives a definition made from the parameter, since v_ is not bound until the base is
// complete.
CodeForm::CodeForm(const Variant& v) : wnd::UpdateForm(v.form.name, formDef(v), v.table), v_(v) {
    tables = v.form.tables;
    recallKey = v.form.recallKey;
    for (const FieldSpec& f : v.form.fields) {
        // Stands before the recall test, so a telephone entry is registered even when it has no
        // recall.
        if (f.tel) common.telEntries.push_back(f.id);
        // Recall is limited to fields of the form's own table: those with their own variable or
        // from another table are skipped.
        if (!f.recall || f.field.empty() || f.var || !(f.table.empty() || f.table == v.table)) continue;
        switch (f.kind) {
            case FieldKind::Entry:
            case FieldKind::Check:
            case FieldKind::Combo: addRecall(f.id, f.field); break;
            case FieldKind::Options:
                // The focus rests on a radio, never on the group itself.
                addRecall(f.id, f.field);
                for (std::size_t n = 1; n <= f.choices.size(); ++n)
                    addRecall(Layout::radioId(f, static_cast<int>(n)), f.field);
                break;
            default: break;
        }
    }
}

std::string CodeForm::text(std::string_view field) { return textAt(rec().field(field)); }

std::string CodeForm::textAt(int field) {
    std::string s(rec()[field].text());
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The tables are put in use before the form is built, the variant's own even if the list omits it.
// A variant without a maker gets the plain CodeForm, and the form is destroyed on return.
void runForm(const Variant& v) {
    for (const auto& t : v.form.tables) fw::Access(t).UseFile(fw::UseRequest::Initialise);
    fw::Access(v.table).UseFile(fw::UseRequest::Initialise);
    std::unique_ptr<CodeForm> form = v.form.make ? v.form.make(v) : std::make_unique<CodeForm>(v);
    form->Run();
}

}  // namespace qm::codetables
