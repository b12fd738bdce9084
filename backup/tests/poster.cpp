// A program of the system for the backup tests: it holds its data folder as
// every program does and posts, in a loop, an added value and a transfer of
// one unit to a new asset number, until its stop file appears. It writes
// the number of postings made; a posting that fails ends it with code 1.
//
//   backup_poster <data folder> <ready file> <stop file>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "qm/datetime.h"
#include "qm/db/config.h"
#include "qm/db/datafolder.h"
#include "qm/dict/fields.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/fw/threadtables.h"
#include "qm/trans/posting.h"

using namespace qm;
using namespace qm::dict::fields;

int main(int argc, char** argv) {
    if (argc != 4 || chdir(argv[1]) != 0) return 2;
    db::loadInstallSettings();
    db::setDataFolder("");
    if (const db::Status held = db::openDataFolder(""); !held) {
        std::printf("%s\n", held.text.c_str());
        return 3;
    }
    fw::ThreadTables tables;
    fw::setCurrentTables(&tables);
    dict::DictionarySetup();
    std::ofstream(argv[2]) << "ready\n";
    int posted = 0;
    for (int i = 0; !std::filesystem::exists(argv[3]); ++i) {
        db::Record& v = fw::Access("Value").rec();
        v.clear();
        v[AVD::AssetNo] = "A1";
        v[AVD::BookVal] = Decimal::parse("10.00");
        v[AVD::TaxValue] = Decimal::parse("10.00");
        trans::Outcome o = trans::postAddValue(false, 10000);
        if (!o.posted()) {
            std::printf("add value %d: %s\n", i, o.message.c_str());
            return 1;
        }
        db::Record& t = fw::Access("Transfer").rec();
        t.clear();
        t[TRA::OldAssetNo] = "A1";
        t[TRA::NewAssetNo] = "N" + std::to_string(i);
        t[TRA::Unit] = 1;
        t[TRA::Date] = dayNumber(2024, 5, 1);
        o = trans::postUnitTransfer(false, 10000);
        if (!o.posted()) {
            std::printf("transfer %d: %s\n", i, o.message.c_str());
            return 1;
        }
        posted += 2;
    }
    dict::DictionaryTeardown();
    std::printf("%d\n", posted);
    return 0;
}
