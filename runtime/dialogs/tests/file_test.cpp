// File dialogs: the filter list, moving between folders, choosing by name
// or from the list, refusing a file that is not there, the save dialog of
// the report targets, and the program's current folder left alone.
#include <sys/stat.h>

#include <fstream>

#include "fixture.h"
#include "qm/dialogs/filedialog.h"
#include "qm/report/rules.h"

using namespace dlgtest;
using namespace qm::dialogs;
namespace fs = std::filesystem;

namespace {

// The first cell of each row, in the order shown. Folders carry a trailing slash, so a test can
// tell them from files.
std::vector<std::string> names(Window& w) {
    std::vector<std::string> out;
    for (const auto& r : w.control(kFileList).rows) out.push_back(r.cells.at(0));
    return out;
}

// The temporary stream closes at the end of the statement, so the file is complete on disk before
// the dialog reads the folder.
void touch(const fs::path& p) { std::ofstream(p) << "x"; }

// Descriptions and patterns alternate between the bars, so this makes two filters.
constexpr std::string_view kImportFilters = "Import Files|*.CSV|All Files|*.*";

}  // namespace

TEST(FileFilters, ParseAndMatchWithoutRegardToCase) {
    auto f = parseFilters(kImportFilters);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].description, "Import Files");
    EXPECT_EQ(f[0].patterns, std::vector<std::string>{"*.CSV"});
    EXPECT_EQ(f[1].description, "All Files");
    auto two = parseFilters("Pictures|*.bmp;*.JPG|Nothing");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].patterns, (std::vector<std::string>{"*.bmp", "*.JPG"}));
    // A description with no patterns after it takes in every file.
    EXPECT_EQ(two[1].patterns, std::vector<std::string>{"*.*"});
    struct Case {
        std::string_view filter, name;
        bool match;
    } cases[] = {
        {"X|*.CSV", "counts.csv", true},
        {"X|*.CSV", "counts.CSV", true},
        {"X|*.CSV", "counts.csv.bak", false},
        {"X|*.CSV", "csv", false},
        {"X|*.*", "README", true},
        {"X|*.*", "a.b.c", true},
        {"X|data??.txt", "data01.TXT", true},
        {"X|data??.txt", "data1.txt", false},
        {"X|*.bmp;*.jpg", "p.JPG", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matches(parseFilters(c.filter).at(0), c.name), c.match) << c.filter << " " << c.name;
}

TEST_F(DialogTest, TheFileOpenDialogFiltersMovesBetweenFoldersAndKeepsTheCurrentFolder) {
    // The files cover an extension in each case, one that the first filter hides, and a name with
    // a leading dot that is not listed under either filter.
    touch(dir.path() / "other.csv");
    touch(dir.path() / "Data.CSV");
    touch(dir.path() / "notes.txt");
    touch(dir.path() / ".hidden.csv");
    fs::create_directory(dir.path() / "sub");
    touch(dir.path() / "sub" / "inner.csv");
    // The dialog is expected to open in this folder. The cases also use dir.path() for the same
    // place, so the test relies on the fixture having made its folder the current one.
    const fs::path here = fs::current_path();

    // In the long case, row 2 under All Files is sub/, and its row 1 leads back up. Typing "sub"
    // and pressing OK enters the folder instead of closing the dialog; choosing row 2 there puts
    // inner.csv into the name entry, and the next OK returns it. The case after it shows that a
    // refusal keeps the dialog open for another name, and that a name may contain a folder.
    struct Case {
        const char* name;
        Script script;
        std::optional<fs::path> expected;
    } cases[] = {
        {"a name typed",
         Script().window("Import File").type(std::string(kFileName), "other.csv").press(std::string(kFileOk)).closed(),
         dir.path() / "other.csv"},
        {"through the folders and the list",
         Script()
             .window("Import File")
             .check([&](Window& w) {
                 EXPECT_EQ(w.text(kFileFolder), here.string());
                 // Folders come before files. notes.txt is missing because of the filter,
                 // .hidden.csv because of its leading dot.
                 EXPECT_EQ(names(w), (std::vector<std::string>{"../", "sub/", "Data.CSV", "other.csv"}));
                 EXPECT_EQ(w.text(kFileType), "Import Files");
                 EXPECT_EQ(w.text(kFileOk), "&Open");
             })
             .choose(std::string(kFileType), 2)
             .check([](Window& w) {
                 // The wider filter adds notes.txt but still not the dotted name.
                 EXPECT_EQ(names(w), (std::vector<std::string>{"../", "sub/", "Data.CSV", "notes.txt", "other.csv"}));
             })
             .doubleClick(std::string(kFileList), 2)
             .check([&](Window& w) {
                 EXPECT_EQ(w.text(kFileFolder), (here / "sub").string());
                 EXPECT_EQ(names(w), (std::vector<std::string>{"../", "inner.csv"}));
             })
             .doubleClick(std::string(kFileList), 1)
             .check([&](Window& w) { EXPECT_EQ(w.text(kFileFolder), here.string()); })
             .type(std::string(kFileName), "sub")
             .press(std::string(kFileOk))
             .choose(std::string(kFileList), 2)
             .check([](Window& w) { EXPECT_EQ(w.text(kFileName), "inner.csv"); })
             .press(std::string(kFileOk))
             .closed(),
         dir.path() / "sub" / "inner.csv"},
        {"a file that is not there is refused",
         Script()
             .window("Import File")
             .type(std::string(kFileName), "missing.csv")
             .press(std::string(kFileOk))
             .message("Import File", "The file " + (here / "missing.csv").string() + " does not exist.", Button::Ok)
             .type(std::string(kFileName), "sub/inner.csv")
             .key(key::Enter)
             .closed(),
         dir.path() / "sub" / "inner.csv"},
        {"Cancel",
         Script()
             .window("Import File")
             .type(std::string(kFileName), "other.csv")
             .press(std::string(kFileCancel))
             .closed(),
         std::nullopt},
        {"Escape", Script().window("Import File").key(key::Esc).closed(), std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as a path no case expects, so that the empty result of Cancel and Escape must
        // come from the dialog.
        std::optional<fs::path> got = fs::path("unset");
        EXPECT_SCRIPT_OK(c.script, [&] { got = askOpenFile("Import File", kImportFilters); });
        EXPECT_EQ(got, c.expected);
        // Checked after each case, since moving through folders in the dialog must not move the
        // program.
        EXPECT_EQ(fs::current_path(), here);
    }
}

TEST_F(DialogTest, TheSaveAndSelectionDialogsTakeNewNamesAndEveryFile) {
    touch(dir.path() / "photo.jpg");
    fs::create_directory(dir.path() / "out");
    SaveFileDialog saver;
    const report::GeneratorInfo& pdf = report::generatorInfo(report::Generator::Pdf);
    // refused starts with a value so that its later emptiness proves that Cancel was reported.
    std::optional<fs::path> saved, selected, refused = fs::path("unset");
    Script s;
    s.window(std::string(pdf.saveTitle))
        .check([](Window& w) {
            EXPECT_EQ(w.text(kFileOk), "&Save");
            EXPECT_EQ(w.focus(), kFileName) << "a name is typed first";
        })
        .check([](Window& w) { EXPECT_EQ(w.text(kFileFolder), reportFolder().string()); })
        .type(std::string(kFileName), (dir.path() / "out/new report").string())
        .press(std::string(kFileOk))
        // the next dialog opens at once, so the script does not wait for this one to close
        .window(std::string(pdf.saveTitle))
        .type(std::string(kFileName), (dir.path() / "nowhere/x.pdf").string())
        .press(std::string(kFileOk))
        .message(std::string(pdf.saveTitle),
                 "The folder " + (fs::current_path() / "nowhere").string() + " does not exist.", Button::Ok)
        .press(std::string(kFileCancel))
        .window("Photo Image File")
        .check([](Window& w) { EXPECT_EQ(w.text(kFileType), "All Files"); })
        .choose(std::string(kFileList), 3)  // ../, out/, photo.jpg
        .press(std::string(kFileOk))
        .closed();
    // The three calls answer the script's windows in order. The first gets a name without an
    // extension in out/, the second a folder that does not exist and then Cancel, the third the
    // third row of the list.
    EXPECT_SCRIPT_OK(s, [&] {
        saved = saver.askSaveFile(pdf);
        refused = saver.askSaveFile(pdf);
        selected = askSelectFile("Photo Image File");
    });
    EXPECT_EQ(saved, dir.path() / "out" / "new report.PDF") << "the extension added";
    EXPECT_EQ(refused, std::nullopt);
    EXPECT_EQ(selected, dir.path() / "photo.jpg");
}

// The folder picker lists folders only; OK with no name takes the folder it
// shows (an empty one too), a typed name the folder it names, and a name
// that is no folder is refused.
TEST_F(DialogTest, TheFolderPickerSelectsAFolderNotAFile) {
    // "empty" has nothing in it, so picking it proves that the picker does not need an entry to
    // select.
    fs::create_directories(dir.path() / "empty");
    fs::create_directories(dir.path() / "backups" / "2026");
    // Must not show up in the list, and is later typed by name to show that a file is refused as a
    // folder.
    touch(dir.path() / "notes.txt");
    const fs::path here = fs::current_path();
    std::vector<std::optional<fs::path>> picked;
    Script s;
    s.window("Select a Folder")
        .check([](Window& w) {
            EXPECT_EQ(w.text(kFileOk), "&Select");
            EXPECT_EQ(names(w), (std::vector<std::string>{"../", "backups/", "empty/"}));
        })
        .doubleClick(std::string(kFileList), 3)  // into empty/
        .press(std::string(kFileOk))
        // the next dialog opens at once, so the script does not wait for this one to close
        .window("Select a Folder")
        .type(std::string(kFileName), "notes.txt")
        .press(std::string(kFileOk))
        .message("Select a Folder", "The folder " + (dir.path() / "notes.txt").string() + " does not exist.",
                 Button::Ok)
        .type(std::string(kFileName), "backups/2026/")
        .press(std::string(kFileOk))
        .closed();
    EXPECT_SCRIPT_OK(s, [&] {
        picked.push_back(askSelectFolder("Select a Folder"));
        picked.push_back(askSelectFolder("Select a Folder"));
    });
    // The second name was typed with a trailing slash. A path ending in a slash does not compare
    // equal to one without, so the picker has to return it without.
    EXPECT_EQ(picked, (std::vector<std::optional<fs::path>>{dir.path() / "empty", dir.path() / "backups" / "2026"}));
    EXPECT_EQ(fs::current_path(), here) << "the current folder stays";
}

// The folder picker opens in the folder it is given (an entry's path), or in
// the current folder when it is given none or a path that is no folder; it
// shows no file-type list, having no files to choose among.
TEST_F(DialogTest, TheFolderPickerOpensInTheGivenFolderWithNoFileTypes) {
    fs::create_directories(dir.path() / "backups" / "2026");
    fs::create_directories(dir.path() / "backups" / "2025");
    touch(dir.path() / "notes.txt");
    // An absolute folder is used as it is and a relative one is resolved against the current
    // folder. The last three cases name no usable folder, so the picker falls back to the current
    // one.
    struct Case {
        const char* name;
        fs::path startIn;
        fs::path shown;
        std::vector<std::string> rows;
    } cases[] = {
        {"absolute folder", dir.path() / "backups", dir.path() / "backups", {"../", "2025/", "2026/"}},
        {"relative folder", "backups/2026", dir.path() / "backups" / "2026", {"../"}},
        {"none", "", dir.path(), {"../", "backups/"}},
        {"no such folder", dir.path() / "gone", dir.path(), {"../", "backups/"}},
        {"a file", dir.path() / "notes.txt", dir.path(), {"../", "backups/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Script s;
        s.window("Select a Folder")
            .check([&](Window& w) {
                EXPECT_EQ(w.text(kFileFolder), c.shown.string());
                EXPECT_EQ(names(w), c.rows);
                // find() gives null for a control the window does not have: the type list and its
                // prompt must be absent, not merely hidden.
                EXPECT_EQ(w.find(kFileType), nullptr);
                EXPECT_EQ(w.find("?FILE:TYPE:PROMPT"), nullptr);
            })
            .press(std::string(kFileOk))
            .closed();
        std::optional<fs::path> picked;
        EXPECT_SCRIPT_OK(s, [&] { picked = askSelectFolder("Select a Folder", c.startIn); });
        // OK is pressed with nothing typed, so the folder shown is also the one returned.
        EXPECT_EQ(picked, c.shown);
    }
}

// A name that stands for no regular file (a FIFO, a device, a link to a
// device) is refused by the open and the save dialog alike, named with what
// stands there; a regular file through a link is taken.
TEST_F(DialogTest, ANameThatIsNoRegularFileIsRefusedWithWhatItIs) {
    const fs::path pipe = dir.path() / "pipe.csv", zero = dir.path() / "zero.csv", real = dir.path() / "real.csv",
                   link = dir.path() / "link.csv";
    // The rest of the test means nothing without the FIFO, so a failure stops here. Opening a FIFO
    // for reading normally waits for a writer, so a dialog that tried to open it could hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", zero);
    touch(real);
    fs::create_symlink(real, link);
    // The link to /dev/zero is described as a link to a device, so the message tells both what was
    // typed and what it leads to.
    struct Case {
        std::string typed, message;
    } cases[] = {
        {pipe.string(), "The file " + pipe.string() + " is a FIFO, not a regular file."},
        {zero.string(), "The file " + zero.string() + " is a symbolic link to a device, not a regular file."},
        {"/dev/null", "The file /dev/null is a device, not a regular file."},
    };
    const report::GeneratorInfo& pdf = report::generatorInfo(report::Generator::Pdf);
    SaveFileDialog saver;
    // Three names in the open dialog and two in the save dialog make five runs. In each the first
    // name is refused, the dialog stays open, and the link to a regular file is then accepted.
    for (const Case& c : cases)
        for (const bool save : {false, true}) {
            // Saved, a name without an extension gets one: /dev/null.PDF is a new name.
            if (save && fs::path(c.typed).extension().empty()) continue;
            SCOPED_TRACE(c.typed + (save ? " (save)" : " (open)"));
            const std::string title = save ? std::string(pdf.saveTitle) : "Import File";
            Script s;
            s.window(title)
                .type(std::string(kFileName), c.typed)
                .press(std::string(kFileOk))
                .message(title, c.message, Button::Ok)
                .type(std::string(kFileName), link.string())
                .press(std::string(kFileOk));
            // The save dialog finds that the link's target exists and asks before replacing it;
            // the open dialog has no such question.
            if (save) s.message(title, link.string() + " already exists.|Do you want to replace it?", Button::Yes);
            s.closed();
            std::optional<fs::path> got;
            EXPECT_SCRIPT_OK(s, [&] { got = save ? saver.askSaveFile(pdf) : askOpenFile("Import File", kImportFilters); });
            // The result is the link as typed, not the file it points to. It also keeps its .csv
            // in the save dialog, where only a name without an extension is given one.
            EXPECT_EQ(got, link);
        }
    // Neither dialog may have replaced the FIFO with a plain file while testing the name.
    EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo) << "the FIFO is left as it was";
}
