// The command table, the rights pass, the title, the currency values and the
// status-bar date.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "framefixture.h"
#include "qm/frame/commands.h"
#include "qm/frame/levels.h"
#include "qm/frame/rights.h"

using namespace qm;
using namespace qm::frame;
using namespace qm::frame::test;

namespace {

// The flags the frame reads: every flag of a level but the two that guard
// nothing in it.
std::set<std::string> frameFlags() {
    std::set<std::string> out;
    const auto& def = dict::findTable("Pwlevel")->def;
    for (int f = def.fieldIndex("PWL:EDITTYPE"); f < int(def.fields.size()); ++f) out.insert(def.fields[f].name);
    out.erase("PWL:BACKUPDATA");
    out.erase("PWL:RESTOREDATA");
    return out;
}

std::vector<const Command*> allCommands() {
    std::vector<const Command*> out;
    for (const auto* list : {&menuCommands(), &toolbarCommands()})
        for (const Command& c : *list)
            if (!c.useName.empty()) out.push_back(&c);
    return out;
}

db::Record levelRecord(bool allOn) {
    db::Record r(dict::findTable("Pwlevel")->def);
    r.clear();
    r["PWL:LevelCode"] = "1";
    for (int f = r.field("PWL:EDITTYPE"); f < r.fieldCount(); ++f) r.setNum(f, allOn ? 1 : 0);
    return r;
}

const std::set<std::string> kDesignDisabled = {"?REPORTREPORTGENERATOR", "?BUTTON8"};

}  // namespace

TEST(Commands, EveryFlagTheFrameReadsGuardsExactlyOneCommand) {
    EXPECT_EQ(frameFlags().size(), 70u);
    std::map<std::string, int> guards;
    std::set<std::string> names;
    for (const Command* c : allCommands()) {
        EXPECT_TRUE(names.insert(std::string(c->useName)).second) << "use name twice: " << c->useName;
        if (!c->guard.empty()) ++guards[std::string(c->guard.name)];
    }
    std::set<std::string> guarded;
    for (const auto& [flag, n] : guards) {
        EXPECT_EQ(n, 1) << flag;
        guarded.insert(flag);
    }
    EXPECT_EQ(guarded, frameFlags());
    // The level form has one box for each of them.
    std::map<std::string, int> boxes;
    for (const auto& b : levelFormBoxes()) ++boxes[std::string(b.flag.name())];
    std::set<std::string> boxed;
    for (const auto& [flag, n] : boxes) {
        EXPECT_EQ(n, 1) << flag;
        boxed.insert(flag);
    }
    EXPECT_EQ(boxed, frameFlags());
}

TEST(Commands, TheMenuTreeNestsAsTheMenusDo) {
    struct Case {
        const char* item;
        const char* parent;
    };
    const Case cases[] = {
        {"?FILEEDITTABLESTYPE", "?FILEEDITTABLES"},
        {"?FILEEDITTABLES", "?FILEMENU"},
        {"?EXIT", "?FILEMENU"},
        {"?FILEGLOBALUPDATEGLOBALCOMPUTATION", "?FILEGLOBALUPDATE"},
        {"?ASSETSTRANSFERLOCATION", "?ASSETSTRANSFER"},
        {"?ASSETSADDVALUE", "?ASSETS"},
        {"?ASSETSPHYINVPROCESSPHYINVRECS", "?ASSETSPHYSICALINVENTORY"},
        {"?PPMEPPJPOSTINGJOURNALBYBRANCH", "?PERIODICPROCESSINGMONTHENDPRINTPOSTINGJOURNAL"},
        {"?PERIODICPROCESSINGMONTHENDEXPORTPOSTINGJOURNAL", "?PERIODICPROCESSINGMONTHEND"},
        {"?PERIODICPROCESSINGYEARENDYEARENDPROCESSING", "?PERIODICPROCESSINGYEAREND"},
        {"?UTILITIESPASSWORDMAINTENANCEPURGEUSERLOGONHISTO", "?UTILITIESPASSWORDMAINTENANCE"},
        {"?REPORTREPORTGENERATOR", "?REPORT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const Command* item = findCommand(c.item);
        ASSERT_NE(item, nullptr);
        const Command* parent = parentMenu(*item);
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(parent->useName, c.parent);
    }
    const Command* tile = findCommand("?TILE");
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(parentMenu(*tile), nullptr);
    EXPECT_EQ(parentMenu(*tile)->text, "&Window");
    EXPECT_EQ(parentMenu(*findCommand("?FILEMENU")), nullptr);
    EXPECT_EQ(parentMenu(*findCommand("?BUTTON6")), nullptr);
    EXPECT_EQ(findCommand("?NOSUCHITEM"), nullptr);
}

TEST(Rights, AllFlagsOnLeavesOnlyTheDesignDisabledCommandsOff) {
    db::Record level = levelRecord(true);
    Rights r = rightsPass(&level);
    EXPECT_TRUE(r.levelFound());
    EXPECT_EQ(std::set<std::string>(r.disabled().begin(), r.disabled().end()), kDesignDisabled);
    for (const Command* c : allCommands())
        EXPECT_EQ(r.enabled(c->useName), !kDesignDisabled.count(std::string(c->useName))) << c->useName;
}

// Which control each flag guards, as the frame's rights are written down.
const std::map<std::string, std::string> kGuards = {
    {"PWL:EDITTYPE", "?FILEEDITTABLESTYPE"},
    {"PWL:EDITCATEGORY", "?FILEEDITTABLESCATEGORY"},
    {"PWL:EDITBRANCH", "?FILEEDITTABLESBRANCH"},
    {"PWL:EDITLOCATION", "?FILEEDITTABLESLOCATION"},
    {"PWL:EDITCOSTCENTRE", "?FILEEDITTABLESCOSTCENTRE"},
    {"PWL:EDITVENDOR", "?FILEEDITTABLESVENDOR"},
    {"PWL:EDITMONTHENDDATE", "?FILEEDITTABLESMONTHENDDATE"},
    {"PWL:EDITCHARTOFACCOUNTS", "?FILEEDITTABLESCHARTOFACCOUNTS"},
    {"PWL:EDITTAXCATEGORY", "?FILEEDITTABLESTAXCATEGORY"},
    {"PWL:EDITFOREIGNCURRENCY", "?FILEEDITTABLESFOREIGNCURRENCIES"},
    {"PWL:EDITCOMPANY", "?FILECOMPANYINFORMATION"},
    {"PWL:FILEIMPORT", "?FILEIMPORT"},
    {"PWL:FILEEXPORT", "?FILEEXPORT"},
    {"PWL:GLOBALUPDATE", "?FILEGLOBALUPDATE"},
    {"PWL:ASSETUPDATE", "?ASSETSUPDATE"},
    {"PWL:ASSETTRANSFER", "?ASSETSTRANSFER"},
    {"PWL:ASSETADDVALUE", "?ASSETSADDVALUE"},
    {"PWL:ASSETDISPOSAL", "?ASSETSDISPOSAL"},
    {"PWL:SOFTWARE", "?ASSETSSOFTWAREORGANISER"},
    {"PWL:EQUIPMENTASSIGNMENT", "?ASSETSEQUIPMENTASSIGNMENT"},
    {"PWL:MAINTENANCECONTRACT", "?ASSETSMAINTENANCECONTRACT"},
    {"PWL:REPAIRANDMAINTENANCE", "?ASSETSREPAIRS"},
    {"PWL:EDITDEPRECIATION", "?ASSETSEDITDEPRECIATION"},
    {"PWL:EDITCAPITALALLOWANCE", "?ASSETSEDITCAPITALALLOWANCE"},
    {"PWL:CAPEXBUDGET", "?ASSETSCAPITALEXPENDITURESBUDGET"},
    {"PWL:DEPNPROJECTION", "?ASSETSDEPRECIATIONPROJECTION"},
    {"PWL:ASSETINQUIRY", "?INQUIRYASSET"},
    {"PWL:DEPRECIATIONINQUIRY", "?INQUIRYDEPRECIATIONALLOWANCE"},
    {"PWL:SOFTWAREINQUIRY", "?INQUIRYSOFTWARE"},
    {"PWL:QUERYBYEXAMPLE", "?INQUIRYQUERYBYEXAMPLE"},
    {"PWL:MONTHENDPROCESSING", "?PERIODICPROCESSINGMONTHENDMONTHENDPROCESSING"},
    {"PWL:MONTHENDPOSTINGJOURNAL", "?PERIODICPROCESSINGMONTHENDPRINTPOSTINGJOURNAL"},
    {"PWL:MONTHENDEXPORTPOSTINGJOURNAL", "?PERIODICPROCESSINGMONTHENDEXPORTPOSTINGJOURNAL"},
    {"PWL:MONTHENDDEPRECIATIONREPORT", "?PERIODICPROCESSINGMONTHENDDEPRECIATONREPORT"},
    {"PWL:MONTHENDDISPOSALPOSTINGJOURNAL", "?PERIODICPROCESSINGMONTHENDASSETDISPOSALPOSTINGJ"},
    {"PWL:DATAREPAIR", "?UTILITIESDATAREPAIR"},
    {"PWL:INTEGRITYCHECK", "?UTILITIESDATAINTEGRITYCHECK"},
    {"PWL:PHYSICALINVENTORY", "?ASSETSPHYSICALINVENTORY"},
    {"PWL:DATABASESCANNER", "?UTILITIESDATABASESCANNER"},
    {"PWL:YEARENDASSETDISPOSALREPORT", "?PERIODICPROCESSINGYEARENDASSETDISPOSALREPORT"},
    {"PWL:YEARENDPURGEDISPOSEDASSETS", "?PERIODICPROCESSINGYEARENDPURGESCRAPPEDDISPOSEDASSETS"},
    {"PWL:YEARENDPROCESSING", "?PERIODICPROCESSINGYEARENDYEARENDPROCESSING"},
    {"PWL:DOSPROMPT", "?UTILITIESDOSPROMPT"},
    {"PWL:SETLEVELATTRIBUTE", "?UTILITIESPASSWORDMAINTENANCESETLEVELATTRIBUTE"},
    {"PWL:CHANGEMASTERPASSWORD", "?UTILITIESPASSWORDMAINTENANCEMASTERPASSWORD"},
    {"PWL:CHANGEPASSWORDS", "?UTILITIESPASSWORDMAINTENANCEOTHERPASSWORDS"},
    {"PWL:STANDARDREPORTS", "?REPORTSTANDARDREPORTS"},
    {"PWL:PRINTTOEXCEL", "?REPORTPRINTREPORTSTOEXCEL"},
    {"PWL:VIEWACTIVEUSERS", "?UTILITIESPASSWORDMAINTENANCEVIEWACTIVEUSERS"},
    {"PWL:VIEWUSERLOGONHISTORY", "?UTILITIESPASSWORDMAINTENANCEVIEWUSERLOGONHISTOR"},
    {"PWL:PURGEUSERLOGONHISTORY", "?UTILITIESPASSWORDMAINTENANCEPURGEUSERLOGONHISTO"},
    {"PWL:REPORTGENERATOR", "?REPORTREPORTGENERATOR"},
    {"PWL:ICONADDASSET", "?BUTTON6"},
    {"PWL:ICONADDVALUE", "?BUTTON17"},
    {"PWL:ICONADDTRANSFER", "?BUTTON11"},
    {"PWL:ICONADDTRANSFERBYLOCATION", "?BUTTON19"},
    {"PWL:ICONADDDISPOSAL", "?BUTTON12"},
    {"PWL:ICONADDMAINTCONTRACT", "?BUTTON15"},
    {"PWL:ICONADDREPAIR", "?BUTTON13"},
    {"PWL:ICONADDSOFTWARE", "?BUTTON20"},
    {"PWL:ICONASSETQUERY", "?BUTTON3"},
    {"PWL:ICONVIEWVENDOR", "?BUTTON4"},
    {"PWL:ICONPRNSTANDARDREPORTS", "?BUTTON5"},
    {"PWL:ICONPRNASSETTAG", "?BUTTON7"},
    {"PWL:ICONREPORTTOEXCEL", "?BUTTON21"},
    {"PWL:ICONREPORTGENERATOR", "?BUTTON8"},
    {"PWL:ICONDOS", "?BUTTON18"},
    {"PWL:ICONREPAIRDATA", "?BUTTON14"},
    {"PWL:ICONDATAINTEGRITY", "?BUTTON16"},
    {"PWL:ICONPASSWORD", "?BUTTON9"},
};

TEST(Rights, EachFlagOffDisablesExactlyItsCommand) {
    ASSERT_EQ(kGuards.size(), frameFlags().size());
    for (const auto& [flag, control] : kGuards) {
        SCOPED_TRACE(flag);
        db::Record level = levelRecord(true);
        level[flag] = 0;
        Rights r = rightsPass(&level);
        std::set<std::string> expected = kDesignDisabled;
        expected.insert(control);
        EXPECT_EQ(std::set<std::string>(r.disabled().begin(), r.disabled().end()), expected);
    }
    // Any value but 0 is on.
    db::Record level = levelRecord(true);
    level["PWL:EDITTYPE"] = 7;
    EXPECT_TRUE(rightsPass(&level).enabled("?FILEEDITTABLESTYPE"));
}

TEST(Rights, ADisabledMenuDisablesEverythingUnderIt) {
    struct Case {
        const char* flag;
        std::vector<const char*> unusable;
    };
    const Case cases[] = {
        {"PWL:GLOBALUPDATE",
         {"?FILEGLOBALUPDATE", "?FILEGLOBALUPDATERESETTINGDEPRECIATIONANDCAPITAL", "?FILEGLOBALUPDATEGLOBALCOMPUTATION"}},
        {"PWL:ASSETTRANSFER", {"?ASSETSTRANSFER", "?ASSETSTRANSFERASSETUNITS", "?ASSETSTRANSFERLOCATION"}},
        {"PWL:PHYSICALINVENTORY",
         {"?ASSETSPHYSICALINVENTORY", "?ASSETSPHYINVPRINTPHYSICALINVENTORYSHEET", "?ASSETSPHYINVIMPORTDATA",
          "?ASSETSPHYINVEDITPHYSICALINVENTORYTABLE", "?ASSETSPHYINVPROCESSPHYINVRECS"}},
        {"PWL:MONTHENDPOSTINGJOURNAL",
         {"?PERIODICPROCESSINGMONTHENDPRINTPOSTINGJOURNAL", "?PPMMPPPOSTINGJOURNAL", "?PPMEPPJPOSTINGJOURNALBYBRANCH"}},
        {"PWL:MONTHENDDISPOSALPOSTINGJOURNAL",
         {"?PERIODICPROCESSINGMONTHENDASSETDISPOSALPOSTINGJ", "?PPMEASSETDISPOSALPOSTINGJOURNAL",
          "?PPMEASSETDISPOSALPOSTINGJOURNALBR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        db::Record level = levelRecord(true);
        level[c.flag] = 0;
        Rights r = rightsPass(&level);
        std::set<std::string> unusable(c.unusable.begin(), c.unusable.end());
        for (const Command* cmd : allCommands()) {
            const std::string name(cmd->useName);
            EXPECT_EQ(r.enabled(name), !unusable.count(name) && !kDesignDisabled.count(name)) << name;
        }
        // The items keep their own state; the menu above them decides.
        EXPECT_TRUE(r.ownEnabled(c.unusable.back()));
    }
}

TEST(Rights, EveryFlagOffLeavesTheMenusOpenButNoGuardedCommand) {
    db::Record level = levelRecord(false);
    Rights r = rightsPass(&level);
    for (const char* always : {"?FILEMENU", "?ASSETS", "?INQUIRY", "?PERIODICPROCESSING", "?UTILITIES", "?REPORT",
                               "?PRINTSETUP", "?EXIT", "?FILEEDITTABLES", "?PERIODICPROCESSINGMONTHEND",
                               "?PERIODICPROCESSINGYEAREND", "?UTILITIESPASSWORDMAINTENANCE", "?TILE", "?CASCADE",
                               "?ARRANGE", "?HELPINDEX", "?HELPSEARCH", "?HELPONHELP", "?HELPABOUTQUILLMARK",
                               "?BUTTON1", "?BUTTON2", "?BUTTON10"})
        EXPECT_TRUE(r.enabled(always)) << always;
    for (const Command* c : allCommands()) {
        if (!c->guard.empty()) {
            EXPECT_FALSE(r.enabled(c->useName)) << c->useName;
        }
    }
    // Within File, only Print Setup and Exit can be chosen.
    auto underFile = [](const Command& c) {
        for (const Command* p = parentMenu(c); p; p = parentMenu(*p))
            if (p->useName == "?FILEMENU") return true;
        return false;
    };
    std::vector<std::string> usable;
    for (const Command& c : menuCommands())
        if (c.action != Action::Menu && c.action != Action::Separator && underFile(c) && r.enabled(c.useName))
            usable.push_back(std::string(c.useName));
    EXPECT_EQ(usable, (std::vector<std::string>{"?PRINTSETUP", "?EXIT"}));
}

TEST(Rights, WithoutALevelRecordOnlyExitCalculatorHelpAndTheWindowAndHelpMenusRemain) {
    Rights r = rightsPass(nullptr);
    EXPECT_FALSE(r.levelFound());
    std::set<std::string> usable;
    for (const Command* c : allCommands())
        if (r.enabled(c->useName)) usable.insert(std::string(c->useName));
    EXPECT_EQ(usable, (std::set<std::string>{"?BUTTON1", "?BUTTON2", "?BUTTON10", "?TILE", "?CASCADE", "?ARRANGE",
                                             "?HELPINDEX", "?HELPSEARCH", "?HELPONHELP", "?HELPABOUTQUILLMARK"}));
    // File > Exit is out of reach with its menu.
    EXPECT_TRUE(r.ownEnabled("?EXIT"));
    EXPECT_FALSE(r.enabled("?EXIT"));
}

class FrameRights : public FrameTest {};

TEST_F(FrameRights, OnlyASuccessfulLogonReadsItsLevel) {
    addLevel("", {}, true);  // a level with a blank code, every flag on
    addLevel("XXX", {}, true);
    addLevel("2", {"PWL:EDITTYPE", "PWL:ICONADDASSET"});
    struct Case {
        const char* level;
        bool succeeded;
        bool found;
    };
    const Case cases[] = {
        {"", false, false},     // failed logon: the blank-coded level grants nothing
        {"XXX", false, false},  // refused logon
        {"2", false, false},    // a level without a logon
        {"2", true, true},
        {"9", true, false},     // a deleted level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("level '") + c.level + "'");
        globals().UserLevel = c.level;
        globals().logonSucceeded = c.succeeded;
        Rights r = logonRights();
        EXPECT_EQ(r.levelFound(), c.found);
        EXPECT_EQ(r.enabled("?FILEEDITTABLESTYPE"), c.found);
        EXPECT_EQ(r.enabled("?BUTTON6"), c.found);
        EXPECT_FALSE(r.enabled("?FILEEDITTABLESCATEGORY"));
        EXPECT_EQ(r.enabled("?FILEMENU"), c.found);
    }
}

TEST_F(FrameRights, TitleFromTheCompanyRecord) {
    db::Record com(dict::findTable("Company")->def);
    com.clear();
    com["COM:Name"] = "Tarnwick Holdings Ltd";
    EXPECT_EQ(frameTitle(com), "Quillmark - Tarnwick Holdings Ltd" + std::string(40 - 21, ' '));
    com["COM:SubCo"] = "Northern Division";
    EXPECT_EQ(frameTitle(com), "Quillmark - Tarnwick Holdings Ltd ( Northern Division )");
    com.clear();
    EXPECT_EQ(frameTitle(com), "Quillmark - " + std::string(40, ' '));
}

TEST_F(FrameRights, OpeningSetsTheTitleAndTheCurrencyValues) {
    {
        Direct frx("Forex");
        for (auto [code, home] : {std::pair{"USD", "Y"}, {"EUR", "N"}, {"CHF", "Y"}, {"AUD", "N"}}) {
            frx.rec().clear();
            frx.rec()["FRX:CODE"] = code;
            frx.rec()["FRX:HOME"] = home;
            ASSERT_TRUE(frx.t.add().ok());
        }
    }
    FrameOpening o = openFrame();
    EXPECT_EQ(o.title, "Quillmark - Tarnwick Holdings Ltd" + std::string(19, ' '));
    EXPECT_EQ(globals().GLO_OrigCurrency, "GBP");
    EXPECT_EQ(globals().GLO_HOMECURRENCY, "CHF");  // two marked home: the lower code
    EXPECT_FALSE(o.rights.levelFound());
    // No currency marked home: the value stays as it was.
    {
        Direct frx("Forex");
        for (auto* r : {"USD", "CHF"}) {
            frx.rec().clear();
            frx.rec()["FRX:CODE"] = r;
            ASSERT_TRUE(frx.t.get("FRX:CodeKey").ok());
            frx.rec()["FRX:HOME"] = "N";
            ASSERT_TRUE(frx.t.put().ok());
        }
    }
    globals().GLO_HOMECURRENCY = "JPY";
    openFrame();
    EXPECT_EQ(globals().GLO_HOMECURRENCY, "JPY");
}

TEST(StatusBar, DayNameAndLongDate) {
    EXPECT_EQ(statusBarDate(dayNumber(2024, 1, 5)), "Friday, January 5, 2024");
    EXPECT_EQ(statusBarDate(dayNumber(2023, 12, 31)), "Sunday, December 31, 2023");
    EXPECT_EQ(statusBarDate(dayNumber(2024, 2, 29)), "Thursday, February 29, 2024");
}
