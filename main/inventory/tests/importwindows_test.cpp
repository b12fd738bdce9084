// The count import windows driven as a user does: the type, the file, the
// fields assigned by dragging, by Auto and by the buttons, the picture
// window and the run with its progress window.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "invtest.h"
#include "qm/dialogs/filedialog.h"
#include "qm/inv/windows.h"
#include "windowtest.h"

using namespace qm;
using namespace qm::inv;
using namespace qm::ui;
using inv::test::allRecords;

namespace {

class ImportWindowTest : public dep::test::WindowTest {
protected:
    std::string countFile(const std::string& name, const std::string& bytes) {
        const std::string path = (dir.path() / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::vector<std::string> counts() {
        std::vector<std::string> out;
        for (auto& r : allRecords("PhyInven"))
            out.push_back(r.toText(r.field("PHY:AssetNo")) + "|" + r.toText(r.field("PHY:Location")) + "|" +
                          r.toText(r.field("PHY:Date")) + "|" + r.toText(r.field("PHY:Quantity")));
        return out;
    }
    // The import type chosen and the file taken in the file dialog.
    static Script& chooseFile(Script& s, const char* type, const std::string& file) {
        return s.window("Select Import Type")
            .press(type)
            .press("?START")
            .window("Import File")
            .type(std::string(dialogs::kFileName), file)
            .press(std::string(dialogs::kFileOk));
    }
    // OK on the assignment window: the run, its count, then back at the
    // import type and out.
    // The run closes its progress window, then the import window, with no
    // box of its own.
    static void importAndLeave(Script& s) {
        s.press("?OK")
            .window("Importing Records")
            .closed()
            .closed()
            .press("?EXIT")
            .closed();
    }
    static std::vector<std::string> rows(Window& w, const char* list, int column) {
        std::vector<std::string> out;
        for (const ListRow& r : w.control(list).rows) out.push_back(r.cells[std::size_t(column)]);
        return out;
    }
};

TEST_F(ImportWindowTest, AScannerFileWithFieldsAssignedByDragging) {
    // A scanner's file: no header, location first, the quantity quoted with
    // a decimal comma, the date as mm/dd/yyyy.
    countFile("scan.csv", "ROOM1,A100,\"2,0\",12/31/2026\r\nROOM2,A200,\"1,5\",01/15/2027\r\n");
    Script s;
    chooseFile(s, "?APPEND", "scan.csv")
        .window("Assign fields for Import...")
        .check([](Window& w) {
            EXPECT_EQ(rows(w, "?IMPORTLIST", 0), (std::vector<std::string>{"Field_1", "Field_2", "Field_3", "Field_4"}));
            // The second line: unquoted fields are numeric.
            EXPECT_EQ(rows(w, "?IMPORTLIST", 1),
                      (std::vector<std::string>{"Numeric", "Numeric", "Alpha-num", "Numeric"}));
            EXPECT_EQ(rows(w, "?IMPORTLIST", 2), (std::vector<std::string>{"ROOM1", "A100", "2,0", "12/31/2026"}));
            EXPECT_EQ(rows(w, "?TARGETLIST", 0),
                      (std::vector<std::string>{"PHY:AssetNo", "PHY:Location", "PHY:Date", "PHY:Quantity"}));
        })
        .choose("?IMPORTLIST", 2)
        .drag("?IMPORTLIST", "", "?TARGETLIST", 1)
        .choose("?IMPORTLIST", 1)
        .drag("?IMPORTLIST", "", "?TARGETLIST", 2)
        .choose("?IMPORTLIST", 3)
        .drag("?IMPORTLIST", "", "?TARGETLIST", 4)
        .choose("?IMPORTLIST", 4)
        .drag("?IMPORTLIST", "", "?TARGETLIST", 3)
        // A wrong assignment dragged back again.
        .choose("?IMPORTLIST", 4)
        .drag("?IMPORTLIST", "", "?TARGETLIST", 2)
        .drag("?TARGETLIST", "", "?IMPORTLIST", 1)
        .check([](Window& w) {
            EXPECT_EQ(rows(w, "?TARGETLIST", 2), (std::vector<std::string>{"Field_2", "", "Field_4", "Field_3"}));
            EXPECT_EQ(rows(w, "?TARGETLIST", 1), (std::vector<std::string>{"=", "", "=", "="}));
        })
        .choose("?IMPORTLIST", 1)
        .drag("?IMPORTLIST", "", "?TARGETLIST", 2)
        // Choosing Field_2 selects the target it is assigned to.
        .choose("?IMPORTLIST", 2)
        .check([](Window& w) { EXPECT_EQ(w.control("?TARGETLIST").choice, 1); })
        // The date field gets a date picture of its layout.
        .choose("?IMPORTLIST", 4)
        .press("?PICTURE")
        .window("Enter Picture...")
        .type("?PICTURE", "d2")
        .message("Invalid Picture!", "Pictures must begin with \"@\"", Button::Ok)
        .type("?PICTURE", "@d02")
        .press("?OK")
        .closed()
        .check([](Window& w) { EXPECT_EQ(rows(w, "?IMPORTLIST", 1)[3], "@d02"); });
    importAndLeave(s);
    EXPECT_SCRIPT_OK(s, ImportData);
    EXPECT_EQ(counts(), (std::vector<std::string>{"A100|ROOM1|" + std::to_string(dayNumber(2026, 12, 31)) + "|2",
                                                  "A200|ROOM2|" + std::to_string(dayNumber(2027, 1, 15)) + "|1"}));
}

TEST_F(ImportWindowTest, AutoAssignsByTheHeaderAndStripsIt) {
    countFile("head.csv",
              "\"PHY:AssetNo\",\"PHY:Location\",\"PHY:Date\",\"PHY:Quantity\"\nA1,L1,0,1\nA1,L1,0,2\nA2,L1,0,3\n");
    Script s;
    chooseFile(s, "?APPEND", "head.csv")
        .window("Assign fields for Import...")
        .press("?OK")
        .message("No Fields Selected for Import!", "You must select one or more fields to import.", Button::Ok)
        .press("?AUTO")
        .check([](Window& w) {
            EXPECT_EQ(rows(w, "?TARGETLIST", 2), (std::vector<std::string>{"Field_1", "Field_2", "Field_3", "Field_4"}));
            EXPECT_TRUE(w.control("?STRIPHEADER").on);
        })
        .press("?NEXT")
        .check([](Window& w) {
            EXPECT_FALSE(w.enabledNow("?AUTO"));
            EXPECT_EQ(w.text("?RECORDNO").find_first_not_of(' ') != std::string::npos, true);
            EXPECT_EQ(rows(w, "?IMPORTLIST", 2)[0], "A1");
        })
        .press("?NEXT")
        .press("?NEXT")
        .press("?NEXT")
        .check([](Window& w) {
            EXPECT_FALSE(w.enabledNow("?NEXT"));
            EXPECT_EQ(rows(w, "?IMPORTLIST", 2)[0], "A2");
        })
        // A second count of one asset is refused before anything is
        // written; the window stays with its assignments.
        .press("?OK")
        .message("Cannot Import File!", "Line 3: asset A1 already on line 2.||Nothing has been imported.",
                 Button::Ok)
        .check([](Window& w) {
            EXPECT_EQ(rows(w, "?TARGETLIST", 2), (std::vector<std::string>{"Field_1", "Field_2", "Field_3", "Field_4"}));
            EXPECT_EQ(rows(w, "?IMPORTLIST", 2)[0], "A2") << "the record shown stays";
        })
        .press("?EXIT")
        .closed()
        .press("?EXIT")
        .closed();
    EXPECT_SCRIPT_OK(s, ImportData);
    EXPECT_TRUE(counts().empty());
}

// A file saved by a spreadsheet: a header of its own names, every field of
// the second line unquoted (so all "Numeric"), lines of separators, dates in
// the company's format (dd/mm/yyyy here) or in another one.
TEST_F(ImportWindowTest, ASpreadsheetFileWithItsDates) {
    const std::string head = "Asset,Room,Counted,Qty\r\n";
    countFile("company.csv", head + "A100,ROOM1,10/03/2026,2\r\n,,,\r\nA200,ROOM2,11/03/2026,1\r\n,,,\r\n");
    countFile("us.csv", head + "A100,ROOM1,03/13/2026,2\r\n,,,\r\nA200,ROOM2,03/14/2026,1\r\n");
    auto assignAll = [](Script& s) -> Script& {
        s.window("Assign fields for Import...");
        for (int i = 1; i <= 4; ++i) s.choose("?IMPORTLIST", i).choose("?TARGETLIST", i).press("?ASSIGN");
        return s.press("?STRIPHEADER").check([](Window& w) {
            EXPECT_EQ(rows(w, "?IMPORTLIST", 1), (std::vector<std::string>(4, "Numeric")));
        });
    };
    Script s;
    assignAll(chooseFile(s, "?OVERWRITE", "company.csv"));
    importAndLeave(s);
    EXPECT_SCRIPT_OK(s, ImportData);
    EXPECT_EQ(counts(), (std::vector<std::string>{"A100|ROOM1|" + std::to_string(dayNumber(2026, 3, 10)) + "|2",
                                                  "A200|ROOM2|" + std::to_string(dayNumber(2026, 3, 11)) + "|1"}));

    Script us;
    assignAll(chooseFile(us, "?OVERWRITE", "us.csv"))
        .press("?OK")
        .message("Cannot Import File!",
                 "Line 2 of the file cannot be imported: Field_3 \"03/13/2026\" is not a date in the company's date "
                 "picture @d06; give Field_3 the picture @d02 (mm/dd/yyyy) with Picture.||Nothing has been imported.",
                 Button::Ok)
        // The window stays: the picture is set and the import run again.
        .choose("?IMPORTLIST", 3)
        .press("?PICTURE")
        .window("Enter Picture...")
        .type("?PICTURE", "@d02")
        .press("?OK")
        .closed();
    importAndLeave(us);
    EXPECT_SCRIPT_OK(us, ImportData);
    EXPECT_EQ(counts(), (std::vector<std::string>{"A100|ROOM1|" + std::to_string(dayNumber(2026, 3, 13)) + "|2",
                                                  "A200|ROOM2|" + std::to_string(dayNumber(2026, 3, 14)) + "|1"}));
}

TEST_F(ImportWindowTest, AnEmptyFileIsAskedForAgainAndCancellingLeavesNoWindow) {
    countFile("empty.csv", "");
    Script s;
    chooseFile(s, "?OVERWRITE", "empty.csv")
        .message("Attention!", "That file is empty!  Please pick another file.", Button::Ok)
        .window("Import File")
        .press(std::string(dialogs::kFileCancel))
        .closed()
        // Back at the import type: no type chosen is refused there.
        .press("?EXIT")
        .closed();
    EXPECT_SCRIPT_OK(s, ImportData);
    Script none;
    none.window("Select Import Type")
        .press("?START")
        .message("Fields Entry Error", "Please make your selection by checking. one of the boxes.", Button::Ok)
        .press("?EXIT")
        .closed();
    EXPECT_SCRIPT_OK(none, ImportData);
}

// A file that is no count file is named as what it is when it is chosen,
// and another is asked for: UTF-16 text (with its mark or without), a
// binary file such as a spreadsheet's own; a FIFO or a link to a device is
// refused by the file dialog, never opened. The messages show no raw bytes.
TEST_F(ImportWindowTest, AFileThatIsNoCountFileIsNamedAndAnotherAskedFor) {
    using namespace std::string_literals;
    auto utf16 = [](const std::string& text, bool bigEndian) {
        std::string out;
        for (char c : text) out += bigEndian ? "\0"s + c : std::string(1, c) + '\0';
        return out;
    };
    const std::string csv = "\"PHY:AssetNo\",\"PHY:Location\"\r\nA1,L1\r\nA2,L2\r\n";
    std::string zip = "PK\x03\x04\x14\0\x06\0\x08\0\0\0!\0"s;
    for (int i = 0; i < 2000; ++i) zip += char((i * 37) % 256);
    ASSERT_EQ(::mkfifo((dir.path() / "pipe.csv").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.path() / "zero.csv");
    const std::string utf16Text = " is UTF-16 text: save it as CSV (comma delimited) in UTF-8 or ANSI text, then import "
                                  "that file.";
    const std::string binaryText = " is not a text file: import the comma-separated text (CSV) that the scanner's "
                                   "software writes, or save a spreadsheet as CSV (comma delimited) first.";
    struct Case {
        std::string name, bytes;  // no bytes: made above
        std::string title, text;  // of the message
    } cases[] = {
        {"le.csv", "\xFF\xFE"s + utf16(csv, false), "Cannot Import File!", utf16Text},
        {"be.csv", "\xFE\xFF"s + utf16(csv, true), "Cannot Import File!", utf16Text},
        {"nomark.csv", utf16(csv, false), "Cannot Import File!", utf16Text},
        {"counts.xlsx", zip, "Cannot Import File!", binaryText},
        {"pipe.csv", "", "Import File", " is a FIFO, not a regular file."},
        {"zero.csv", "", "Import File", " is a symbolic link to a device, not a regular file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.empty()) countFile(c.name, c.bytes);
        const std::string path = (dir.path() / c.name).string();
        Script s;
        chooseFile(s, "?APPEND", c.name)
            .message(c.title, "The file " + path + c.text, Button::Ok);
        // The file dialog keeps its window; the import asks again with a new one.
        if (c.title != "Import File") s.window("Import File");
        s.press(std::string(dialogs::kFileCancel)).closed().press("?EXIT").closed();
        EXPECT_SCRIPT_OK(s, ImportData);
    }
    EXPECT_TRUE(counts().empty());
}

}  // namespace
