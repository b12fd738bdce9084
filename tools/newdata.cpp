// qm-newdata <folder> [--year-end YYYY-MM-DD] [--sample-register]
//            [--master-user ID] [--master-password-stdin]
//
// Prepares a data folder. Every table of the system is created empty where
// its file is missing; the company record, which every program reads on
// start, is added when the company file is new. Existing files are left as
// they are.
//
// The folder also gets the master level "0" and, unless an account on that
// level exists, a master account. Its user ID and password are the default
// logon settings of the installation (added to the installation settings
// file, with the shipped credential, when missing), unless the installer
// gives a user ID with --master-user and a password on standard input with
// --master-password-stdin. The password is stored as a hash and never shown.
//
// A folder without month-end dates gets the twelve periods of the current
// financial year, all open, ending on the year end given with --year-end (or,
// when none is given and the tool runs at a terminal, typed in answer to its
// question). --sample-register adds a small sample register to a folder whose
// asset table is empty, for trying the system out.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

#include "qm/coredumps.h"
#include "qm/datetime.h"
#include "qm/db/config.h"
#include "qm/db/datafolder.h"
#include "qm/db/table.h"
#include "qm/dict/tables.h"
#include "qm/frame/install.h"
#include "qm/frame/logon.h"
#include "qm/frame/password.h"
#include "qm/tools/datafolder.h"
#include "qm/dict/fields.h"

using namespace qm::dict::fields;

using namespace qm;

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: qm-newdata <data folder> [--year-end YYYY-MM-DD] [--sample-register]\n"
                 "                  [--master-user ID] [--master-password-stdin]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    turnCoreDumpsOff();
    std::string folder, masterUser, yearEndText;
    bool passwordFromStdin = false, sampleRegister = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--year-end") == 0 && i + 1 < argc) {
            yearEndText = argv[++i];
        } else if (std::strcmp(argv[i], "--sample-register") == 0) {
            sampleRegister = true;
        } else if (std::strcmp(argv[i], "--master-user") == 0 && i + 1 < argc) {
            masterUser = argv[++i];
        } else if (std::strcmp(argv[i], "--master-password-stdin") == 0) {
            passwordFromStdin = true;
        } else if (argv[i][0] == '-' || !folder.empty()) {
            return usage();
        } else {
            folder = argv[i];
        }
    }
    if (folder.empty()) return usage();
    // The master password is read before anything is made: an empty or
    // unreadable input makes no account with a blank password.
    std::string typedPassword;
    if (passwordFromStdin) {
        const bool read = static_cast<bool>(std::getline(std::cin, typedPassword));
        while (!typedPassword.empty() && (typedPassword.back() == '\n' || typedPassword.back() == '\r'))
            typedPassword.pop_back();
        if (!read || typedPassword.empty()) {
            frame::wipe(typedPassword);
            std::fprintf(stderr, "qm-newdata: --master-password-stdin read no password: give the master password "
                                 "on the first line of standard input\n");
            return 2;
        }
    }
    int32_t yearEnd = 0;
    std::string error;
    if (!yearEndText.empty() && !tools::parseYearEnd(yearEndText, yearEnd, error)) {
        std::fprintf(stderr, "qm-newdata: %s\n", error.c_str());
        return 2;
    }

    if (!db::loadInstallSettings()) {
        std::fprintf(stderr,
                     "qm-newdata: no owner password is configured; set OwnerPassword in section [Security] of %s\n",
                     db::installSettingsPath().c_str());
        return 1;
    }
    // The default logon settings, when the installation has none yet.
    if (!frame::ensureDefaultLogonSettings(db::installSettingsPath(), error)) {
        std::fprintf(stderr, "qm-newdata: %s\n", error.c_str());
        return 1;
    }
    db::loadInstallSettings();

    std::string warning;
    if (!db::createDataFolder(folder, error, &warning)) {
        std::fprintf(stderr, "qm-newdata: %s\n", error.c_str());
        return 1;
    }
    if (!warning.empty()) std::fprintf(stderr, "qm-newdata: warning: %s\n", warning.c_str());
    db::setDataFolder(folder);
    if (const db::Status held = db::openDataFolder(folder); !held) {
        std::fprintf(stderr, "qm-newdata: %s\n", held.text.c_str());
        return 1;
    }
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
        if (label == COM::Table.label()) {
            tools::fillNewCompany(t.rec());
            st = t.add();
            if (!st) {
                std::fprintf(stderr, "qm-newdata: company record: %s\n", st.text.c_str());
                return 1;
            }
        }
    }

    frame::DefaultCredentials defaults = frame::defaultCredentials();
    if (masterUser.empty()) masterUser = defaults.userId;
    std::string password = defaults.password;
    if (passwordFromStdin) {
        frame::wipe(password);
        password = std::move(typedPassword);
    }
    if (masterUser.empty()) {
        frame::wipe(password);
        std::fprintf(stderr, "qm-newdata: no master user ID: give --master-user or set DefaultUserID in section [%s] of %s\n",
                     frame::kLogonSection, db::installSettingsPath().c_str());
        return 1;
    }
    const frame::MasterSetup master = frame::ensureMasterAccount(masterUser, password);
    frame::wipe(password);
    if (!master.ok()) {
        std::fprintf(stderr, "qm-newdata: %s\n", master.error.c_str());
        return 1;
    }

    // The period calendar of the current financial year.
    const Result<int32_t> current = tools::currentYearEnd();
    if (!current) {
        std::fprintf(stderr, "qm-newdata: %s\n", current.error().c_str());
        return 1;
    }
    if (*current == 0 && yearEnd == 0 && !passwordFromStdin && ::isatty(STDIN_FILENO)) {
        while (yearEnd == 0) {
            std::printf("End of the current financial year (YYYY-MM-DD, blank to skip): ");
            std::fflush(stdout);
            std::string line;
            if (!std::getline(std::cin, line) || line.empty()) break;
            if (!tools::parseYearEnd(line, yearEnd, error)) std::printf("%s\n", error.c_str());
        }
    }
    if (yearEnd != 0) {
        const tools::PeriodSetup periods = tools::ensurePeriods(yearEnd);
        if (!periods.ok()) {
            std::fprintf(stderr, "qm-newdata: %s\n", periods.error.c_str());
            return 1;
        }
        const Ymd end = toYmd(yearEnd);
        if (periods.written)
            std::printf("qm-newdata: month-end dates of periods 1 to 12 added, all open, the year ending "
                        "%04d-%02d-%02d\n",
                        end.year, end.month, end.day);
        else
            std::printf("qm-newdata: the folder has month-end dates already (%d periods); left as they are\n",
                        periods.existing);
    } else if (*current == 0) {
        std::printf("qm-newdata: no month-end dates yet: run again with --year-end YYYY-MM-DD to add them\n");
    }
    if (sampleRegister) {
        const tools::SampleSetup sample = tools::addSampleRegister();
        if (!sample.ok()) {
            std::fprintf(stderr, "qm-newdata: %s\n", sample.error.c_str());
            return 1;
        }
        if (sample.skipped)
            std::printf("qm-newdata: the folder has assets already; no sample assets added (%d code entries added)\n",
                        sample.codes);
        else
            std::printf("qm-newdata: sample register added: %d code entries, %d assets with %d records of earlier "
                        "years\n",
                        sample.codes, sample.assets, sample.history);
    }

    std::printf("qm-newdata: %s ready (%d table files created)\n", folder.c_str(), created);
    if (master.levelAdded) std::printf("qm-newdata: master level \"0\" added\n");
    if (master.accountAdded)
        std::printf("qm-newdata: master account %s added; change its password after the first logon\n",
                    masterUser.c_str());
    return 0;
}
