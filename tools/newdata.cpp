// qm-newdata <folder>: prepares a data folder. Every table of the system is
// created empty where its file is missing; the company record, which every
// program reads on start, is added when the company file is new. Existing
// files are left as they are.
#include <cstdio>
#include <filesystem>
#include <string>

#include "qm/db/config.h"
#include "qm/db/table.h"
#include "qm/dict/tables.h"

using namespace qm;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qm-newdata <data folder>\n");
        return 2;
    }
    if (!db::loadInstallSettings()) {
        std::fprintf(stderr,
                     "qm-newdata: no owner password is configured; set OwnerPassword in section [Security] of %s\n",
                     db::installSettingsPath().c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    if (ec) {
        std::fprintf(stderr, "qm-newdata: cannot create %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    db::setDataFolder(argv[1]);
    int created = 0;
    for (const auto& label : dict::programTables(dict::Program::Tarnwick)) {
        db::TableDef def = dict::findTable(label)->def;
        def.createIfMissing = true;  // this tool is what creates the files that must exist
        db::Table t(def);
        const bool isNew = !t.fileExists();
        db::Status st = t.open();
        if (!st) {
            std::fprintf(stderr, "qm-newdata: %s: %s\n", t.path().c_str(), st.text.c_str());
            return 1;
        }
        if (!isNew) continue;
        ++created;
        if (label == "Company") {
            auto& r = t.rec();
            r.clear();
            r["COM:Name"] = "Quillmark Demonstration Company";
            r["COM:ORIGCURRENCY"] = "USD";
            r["COM:DateFormat"] = "A";
            r["COM:TelFormat"] = "I";
            st = t.add();
            if (!st) {
                std::fprintf(stderr, "qm-newdata: company record: %s\n", st.text.c_str());
                return 1;
            }
        }
    }
    std::printf("qm-newdata: %s ready (%d table files created)\n", argv[1], created);
    return 0;
}
