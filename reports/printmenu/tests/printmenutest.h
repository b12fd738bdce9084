#pragma once
// What the report family tests of fenwold share: the run of a member into
// the preview, the comparison of a listing's heading and lines, the "No
// Records" refusal and the PDF and XML files checked by their parsers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "qm/common/reportfamily.h"
#include "qm/common/test/reportfixture.h"
#include "qm/datetime.h"
#include "qm/printmenu/menu.h"

namespace qm::printmenu::test {

inline std::string day(int y, int m, int d) { return std::to_string(dayNumber(y, m, d)); }

// A member's pages as a user reads them: the title, the selection line
// (before its printing date) and the lines under it, the page number left out.
struct Listing {
    const char* procedure;
    const char* title;
    const char* selection;
    std::vector<std::string> body;
};

// Where a report's description names its fields and variables but not its
// captions: what differs between the XML's elements and the description,
// the fields' names as a set ("missing <name>", "extra <name>") and the
// captions' texts (the elements named "String<n>") as a sorted list. Empty
// when they agree.
inline std::vector<std::string> fieldAndCaptionMismatches(const std::filesystem::path& xml,
                                                          const std::vector<std::string>& fields,
                                                          std::vector<std::string> captions) {
    std::vector<common::test::XmlElement> named;
    std::vector<std::string> texts;
    for (const common::test::XmlElement& e : common::test::xmlFirstElements(xml)) {
        if (e.name.size() > 6 && e.name.starts_with("String") && std::isdigit(static_cast<unsigned char>(e.name[6])))
            texts.push_back(common::test::words(e.text));
        else
            named.push_back(e);
    }
    std::vector<std::string> out = common::test::elementNameDifferences(named, fields);
    for (std::string& c : captions) c = common::test::words(c);
    std::sort(texts.begin(), texts.end());
    std::sort(captions.begin(), captions.end());
    if (texts != captions) {
        std::string got;
        for (const std::string& t : texts) got += "[" + t + "]";
        out.push_back("captions: " + got);
    }
    return out;
}

// Lists of names made one, in order.
inline std::vector<std::string> joinedNames(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const std::vector<std::string>& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A member with the fields and variables and the captions' texts its
// description names.
struct NamedElements {
    const char* procedure;
    std::vector<std::string> fields, captions;
};

class PrintMenuTest : public common::test::ReportTest {
protected:
    // Runs a member that finds records; its pages' lines.
    std::vector<std::string> run(std::string_view procedure) {
        useServices();
        shown.clear();
        EXPECT_EQ(common::reportCatalog().run(procedure), report::Response::Completed) << procedure;
        EXPECT_EQ(shownReport(), procedure);
        return allLines();
    }

    // `dateCaption` leads the printing date at the end of the selection line.
    void expectListings(const std::vector<Listing>& cases, const std::string& dateCaption = " Date : ") {
        const std::string printed = dateCaption + formatDate(today(), DateFormat::DdMmYyyy);
        for (const Listing& c : cases) {
            SCOPED_TRACE(c.procedure);
            const std::vector<std::string> lines = run(c.procedure);
            ASSERT_GE(lines.size(), 4u);
            EXPECT_EQ(lines[1], c.title);
            EXPECT_EQ(lines[2], c.selection + printed);
            EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end() - 1), c.body);
        }
    }

    // Saves the member as PDF and XML from the preview: both parse, the PDF
    // names fenwold and `subject` and shows `pdfText`, the XML element
    // `xpath` holds `value`.
    void expectFiles(const char* procedure, const char* subject, const char* pdfText, const char* xpath,
                     const char* value) {
        SCOPED_TRACE(procedure);
        const Saved saved = savedAsPdfAndXml(procedure, subject, "fenwold");
        ASSERT_TRUE(saved.completed);
        EXPECT_EQ(shownReport(), procedure);
        EXPECT_NE(saved.text.find(pdfText), std::string::npos) << saved.text;
        EXPECT_EQ(common::test::xpathValue(saved.xml, "string(" + std::string(xpath) + ")"), value);
    }

    // Every member of a family (`members` of them run) holds its texts in
    // their boxes with the data's texts widened, every range running on to
    // the end (its start stays: the widened codes follow it) and the one
    // branch widened as its code is.
    template <class Members>
    void expectEveryTextInsideItsBoxOverEveryRange(const Members& members) {
        MenuGlobals& g = globals();
        runEveryRangeOnToTheEnd();
        if (!g.Start6.empty() && g.Start6.size() < 6) g.Start6.append(6 - g.Start6.size(), 'W');
        expectEveryTextInsideItsBox(members);
    }

    // Every member of a family prints the widest codes whole where their
    // boxes hold them (expectTheWidestCodesWhereTheirBoxesHoldThem), every
    // range running on to the end and the one branch as its code was
    // widened: filled with "W", or all "W" where it was the highest.
    template <class Members>
    void expectTheWidestCodesWhereTheirBoxesHoldThemOverEveryRange(const Members& members) {
        runEveryRangeOnToTheEnd();
        expectTheWidestCodesWhereTheirBoxesHoldThem(
            members, nullptr, [](const auto& m) { return common::reportCatalog().run(std::string(m.procedure)); }, [] {
                std::string& branch = globals().Start6;
                if (branch.empty()) return;
                branch.append(6 - std::min<std::size_t>(6, branch.size()), 'W');
                const std::set<std::string> codes = common::test::codesOfTheData();
                if (!codes.contains(branch) && codes.contains("WWWWWW")) branch = "WWWWWW";
            });
    }

    // Every range's end after every code, within the narrowest range field:
    // its start stays, and the widened codes follow it.
    static void runEveryRangeOnToTheEnd() {
        MenuGlobals& g = globals();
        for (std::string* to : {&g.MainEndNo, &g.MainEndRepairType, &g.MainEndVendor, &g.MainEndVendorNo, &g.End5})
            *to = "zzzzz";
    }

    // Each member saved as XML writes the elements its description names
    // (fieldAndCaptionMismatches).
    void expectFieldsAndCaptions(const std::vector<NamedElements>& cases) {
        for (const NamedElements& c : cases) {
            SCOPED_TRACE(c.procedure);
            const std::filesystem::path xml = savedAsXml(c.procedure);
            ASSERT_FALSE(xml.empty());
            EXPECT_EQ(fieldAndCaptionMismatches(xml, c.fields, c.captions), std::vector<std::string>{});
        }
    }

    // One field of the company record.
    static void setCompany(const char* field, const char* value) {
        common::test::Adder company("Company");
        db::Table& t = company.table();
        ASSERT_TRUE(t.setPhysical());
        ASSERT_TRUE(t.next());
        t.rec()[field] = value;
        ASSERT_TRUE(t.put());
    }
};

}  // namespace qm::printmenu::test
