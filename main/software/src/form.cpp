// The software form "Update Software": one software record added, changed or
// deleted. The category, asset and vendor codes typed are looked up in their
// tables (a code without a record opens its picker); the description of
// each shows beside it.
#include <array>
#include <string>

#include "qm/dialogs/calendar.h"
#include "qm/fw/threadtables.h"
#include "qm/software/software.h"
#include "qm/wnd/form.h"
#include "qm/wnd/support.h"
#include "support.h"
#include "qm/dict/fields.h"

namespace qm::software {

using namespace qm::dict::fields;

using namespace qm::ui;

namespace {

// A code field of the form and the table it is looked up in.
struct CodeLookup {
    const char* id;                     // the entry
    db::FieldId<SoftwareTable> field;   // the software field
    std::string_view table;             // the lookup table
    db::AnyKey key;                     // its key, whose only component is
    db::AnyField code;                  // the code field
    const char* picker;  // the lookup procedure
    const char* button;  // the lookup button beside the entry
};
constexpr std::array<CodeLookup, 3> kCodes = {{
    {"?SOF:CATEGORY", SOF::CATEGORY, CAT::Table, CAT::CodeKey, CAT::Code, "ViewCategory", "?CALLLOOKUP:3"},
    {"?SOF:ASSETNO", SOF::AssetNo, ASS::Table, ASS::AssetNoKey, ASS::AssetNo, "SelectAssetComputer",
     "?CALLLOOKUP:4"},
    {"?SOF:VENDORNO", SOF::VendorNo, VEN::Table, VEN::VendorNoKey, VEN::VendNo, "ViewVendor", "?CALLLOOKUP:2"},
}};

// The date entries and their calendar buttons.
struct DateField {
    const char* id;
    db::FieldId<SoftwareTable> field;
    const char* button;
};
constexpr std::array<DateField, 4> kDates = {{
    {"?SOF:VERSIONDATE", SOF::VERSIONDATE, "?CALENDAR:3"},
    {"?SOF:INSTALDATE", SOF::INSTALDATE, "?CALENDAR"},
    {"?SOF:EXPIRYDATE", SOF::ExpiryDate, "?CALENDAR:4"},
    {"?SOF:PURDATE", SOF::PURDATE, "?CALENDAR:2"},
}};

using frame::kDateTip;

// The fields whose entries keep the field history, with their controls (and
// the remarks memo's text box).
constexpr std::array<std::pair<const char*, db::FieldId<SoftwareTable>>, 17> kRecall = {{
    {"?SOF:RECNO", SOF::RecNo},         {"?SOF:TITLE", SOF::Title},
    {"?SOF:CATEGORY", SOF::CATEGORY},   {"?SOF:ASSETNO", SOF::AssetNo},
    {"?SOF:VERSIONNO", SOF::VersionNo}, {"?SOF:VERSIONDATE", SOF::VERSIONDATE},
    {"?SOF:INSTALDATE", SOF::INSTALDATE}, {"?SOF:EXPIRYDATE", SOF::ExpiryDate},
    {"?SOF:PURDATE", SOF::PURDATE},     {"?SOF:PRICE", SOF::Price},
    {"?SOF:MEDIA", SOF::Media},         {"?SOF:OS", SOF::OS},
    {"?SOF:VENDORNO", SOF::VendorNo},   {"?SOF:SOFTCO", SOF::SoftCo},
    {"?SOF:CDKEY", SOF::CDKey},         {"?SOF:SERIALNO", SOF::SerialNo},
    {"?SOF:REGNO", SOF::RegNo},
}};

int row(int n) { return 24 + 14 * n; }

WindowDef formDef() {
    db::Record& s = detail::buffer(SOF::Table);
    WindowDef d{.title = "Update Software",
                .help = "~AddSoftware(General)",
                .wallpaper = frame::kWheat,
                .at = {0, 0, 360, 232},
                .mdi = true,
                .resizable = true};
    auto& c = d.controls;
    c.push_back(sheet("?SHEET1", {4, 4, 352, 200}));
    c.push_back(tab("?TAB1", "General", "?SHEET1"));
    c.push_back(tab("?TAB2", "Registration", "?SHEET1"));

    auto field = [&](const char* parent, int x, int y, const char* text, const char* id,
                     db::FieldId<SoftwareTable> f, const char* picture, int width, std::string msg, std::string tip) {
        const std::string pid = std::string(id) + ":PROMPT";
        c.push_back(prompt(pid, text, {x, y, 58, 10}).in(parent));
        c.push_back(entry(id, picture, {x + 60, y, width, 10}, Var(s, f)).withMsg(std::move(msg)).withTip(std::move(tip))
                        .in(parent));
    };
    auto hint = [&](const char* parent, int x, int y, const char* text, const char* id,
                    db::FieldId<SoftwareTable> f, const char* picture, int width, std::string both) {
        field(parent, x, y, text, id, f, picture, width, both, both);
    };
    auto lookup = [&](const char* parent, const CodeLookup& l, int x, int y, db::AnyField desc,
                      const char* picture, int width) {
        c.push_back(button(l.button, "...", {x, y - 1, 12, 12})
                        .withTip("Display a list for selection")
                        .in(parent)
                        .lookingUp(l.id));
        c.push_back(display("?" + std::string(desc.name), picture, {x + 16, y, width, 10},
                            Var(detail::buffer(l.table), desc))
                        .in(parent));
    };

    // ---- General ----
    const char* g = "?TAB1";
    field(g, 10, row(0), "Record No", "?SOF:RECNO", SOF::RecNo, "@n04", 24, "4 digit auto number field",
          "4 digit auto number field");
    c.back().asReadOnly();  // the table numbers a new record when it is added
    hint(g, 10, row(1), "&Software Title", "?SOF:TITLE", SOF::Title, "@s50", 200, "50 alpha-numeric characters");
    hint(g, 10, row(2), "&Category", "?SOF:CATEGORY", SOF::CATEGORY, "@s4", 24,
         "Enter up to 4 alphanumeric\nor click the button on the \nright to open a list for selection");
    lookup(g, kCodes[0], 96, row(2), CAT::Description, "@s20", 90);
    hint(g, 10, row(3), "&Asset No", "?SOF:ASSETNO", SOF::AssetNo, "@s16", 70,
         "Maximum 16 alpha numeric\ncharacters or click the right \nbutton to display a list for \nselection");
    lookup(g, kCodes[1], 142, row(3), ASS::Description, "@s50", 190);
    hint(g, 10, row(4), "Version &No", "?SOF:VERSIONNO", SOF::VersionNo, "@s20", 84,
         "Enter up to a maximum\n20 alphanumeric characters");
    const char* dateTexts[] = {"Version &Date", "&Install Date", "E&xpiry Date", "&Purchase Date"};
    for (std::size_t i = 0; i < kDates.size(); ++i) {
        const DateField& df = kDates[i];
        const int y = row(5 + int(i));
        field(g, 10, y, dateTexts[i], df.id, df.field, "@d06B", 50, i == 3 ? "Purchase Date" : kDateTip, kDateTip);
        c.push_back(button(df.button, "...", {122, y - 1, 12, 12}).withTip("Select a Date").in(g).lookingUp(df.id));
    }
    hint(g, 10, row(9), "P&rice", "?SOF:PRICE", SOF::Price, "@n10.2", 50, "Range 0.00 - 999,999.99");
    hint(g, 10, row(10), "&Media", "?SOF:MEDIA", SOF::Media, "@s15", 64,
         "Enter up to a maximum\n15 alphanumeric characters");
    field(g, 10, row(11), "&Op. System", "?SOF:OS", SOF::OS, "@s15", 64, "Operating System",
          "Enter up to a maximum\n15 alphanumeric characters");

    // ---- Registration ----
    const char* r = "?TAB2";
    c.push_back(group("?GROUP:VENDOR", " Vendor / Software Producer ", {8, 20, 344, 46}).in(r));
    hint("?GROUP:VENDOR", 14, 32, "&Vendor No", "?SOF:VENDORNO", SOF::VendorNo, "@s9", 40,
         "Enter up to a maximum of\n9 alpha-numeric characters or\nclick the right button to display \na list for "
         "selection");
    lookup("?GROUP:VENDOR", kCodes[2], 116, 32, VEN::Name, "@s35", 140);
    field("?GROUP:VENDOR", 14, 48, "Soft&ware Co", "?SOF:SOFTCO", SOF::SoftCo, "@s50", 200, "Software Company",
          "50 alpha-numeric characters");
    c.push_back(group("?GROUP:REGISTRATION", " Registration Information ", {8, 70, 344, 60}).in(r));
    hint("?GROUP:REGISTRATION", 14, 82, "&CD Key", "?SOF:CDKEY", SOF::CDKey, "@s50", 200,
         "Enter up to a maximum of\n50 alphanumeric characters ");
    hint("?GROUP:REGISTRATION", 14, 96, "&Serial No", "?SOF:SERIALNO", SOF::SerialNo, "@s50", 200,
         "Enter up to a maximum of\n50 alpha-numeric characters ");
    hint("?GROUP:REGISTRATION", 14, 110, "&Registration No", "?SOF:REGNO", SOF::RegNo, "@s50", 200,
         "Enter up to a maximum of\n50 alpha-numeric characters ");
    c.push_back(group("?GROUP:REMARKS", " Remarks ", {8, 134, 344, 66}).in(r));
    c.push_back(textBox("?SOF:REMARKS", {14, 146, 332, 48}, Var(s.memo))
                    .holding(s.def().memo->size)
                    .withMsg("Enter memo up to a maximum of \n1000 characters")
                    .withTip("Enter memo up to a maximum of \n1000 characters")
                    .in("?GROUP:REMARKS"));

    c.push_back(display("?ACTIONMESSAGE", "@s40", {8, 212, 180, 10}));
    c.push_back(button("?OK", "&Save", {252, 210, 48, 16}).asDefault().withTip("Save record"));
    c.push_back(button("?CANCEL", "E&xit", {304, 210, 48, 16}).withTip("Exit without saving"));
    return d;
}

class SoftwareForm : public wnd::UpdateForm {
public:
    SoftwareForm() : wnd::UpdateForm("UpdSoftware", formDef(), SOF::Table) {
        tables = {ASS::Table, COM::Table, SOF::Table};
        for (const auto& [id, f] : kRecall) addRecall(id, f);
        addMemoRecall("?SOF:REMARKS");
        for (const DateField& df : kDates) common.dateEntries.push_back(df.id);
    }

    Level Init() override {
        Level l = wnd::UpdateForm::Init();
        if (l != Level::Benign || request == Request::Delete) return l;
        const std::string suffix =
            request == Request::Insert ? "  (New)" : "  (" + wnd::fieldText(rec(), SOF::Title) + ")";
        window().setTitle(actionMessage + suffix);
        refresh();
        return l;
    }

    Level TakeAccepted() override {
        for (const CodeLookup& l : kCodes) {
            if (event_.on(l.id)) {
                typedCode(l);
                return Level::Benign;
            }
            if (event_.on(l.button)) {
                Update();
                if (pick(l)) takePicked(l);
                refresh();
                return Level::Benign;
            }
        }
        for (const DateField& df : kDates) {
            if (!event_.on(df.button)) continue;
            Update();
            bool chosen = false;
            const int32_t d = dialogs::selectDate(int32_t(rec()[df.field].num()), &chosen);
            if (chosen) rec()[df.field] = d;
            refresh();
            return Level::Benign;
        }
        return wnd::UpdateForm::TakeAccepted();
    }

private:
    // The descriptions of the category, asset and vendor, read again; a
    // code without a record shows a blank description.
    void refresh() {
        for (const CodeLookup& l : kCodes) {
            fw::FileManager& fm = fw::Access(l.table);
            fm.rec()[l.code] = rec()[l.field].text();
            if (!fm.TryFetch(l.key)) {
                fm.rec().clear();
                fm.rec().memo.clear();
            }
        }
        window().display();
    }

    // The picker of a code, opened on the code in the form's field; true
    // when the user chose a record (it is in the table's buffer).
    bool pick(const CodeLookup& l) {
        fw::Access(l.table).rec()[l.code] = rec()[l.field].text();
        return detail::callProcedure(l.picker, Request::Select) == Response::Completed;
    }

    void takePicked(const CodeLookup& l) { rec()[l.field] = fw::Access(l.table).rec()[l.code].text(); }

    // A code typed and left: blank is taken as it is; a code with a record
    // takes the table's spelling of it; a code without one opens the picker,
    // and leaving the picker without a choice keeps the typed code and puts
    // the focus back on it.
    void typedCode(const CodeLookup& l) {
        if (!wnd::fieldText(rec(), l.field).empty()) {
            if (!fw::Access(l.table).FetchCode(l.key, rec()[l.field])) {
                if (!pick(l)) {
                    window().select(l.id);
                    return;
                }
                takePicked(l);
            }
        }
        refresh();
    }
};

}  // namespace

void UpdSoftware() {
    for (std::string_view t : {ASS::Table, CAT::Table, VEN::Table, COM::Table}) detail::buffer(t);
    detail::buffer(SOF::Table);
    SoftwareForm w;
    w.Run();
}

}  // namespace qm::software
