#pragma once
// The fixture of the report family tests: a fresh data folder with a company
// record, this thread's table objects, records added by field name, and the
// report services of a headless run (no windows: the preview keeps the pages,
// the save dialog answers preset files), with the pages as text.
#include <gtest/gtest.h>

#include <cstdio>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "qm/common/program.h"
#include "qm/common/reportfamily.h"
#include "qm/common/reportsupport.h"
#include "qm/common/sortorders.h"
#include "qm/common/test/xmlelements.h"
#include "qm/datetime.h"
#include "qm/db/config.h"
#include "qm/db/table.h"
#include "qm/dict/handdown.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/errors.h"
#include "qm/fw/threadtables.h"
#include "qm/report/fonts.h"
#include "qm/report/headless.h"
#include "qm/report/outputs.h"
#include "qm/report/rules.h"
#include "qm/test/tablelock.h"
#include "qm/test/tempdir.h"
#include "qm/tools/datafolder.h"
#include "qm/ui/headless.h"
#include "qm/wnd/common.h"
#include "qm/ui/runtime.h"

namespace qm::common {
// Where a run's company read starts, as a failed check names it.
inline void PrintTo(CompanyFrom from, std::ostream* os) {
    *os << (from == CompanyFrom::First ? "the first record" : "the name the window read");
}
}  // namespace qm::common

namespace qm::common::test {

// The lines after the first that equals `marker`, as many as asked.
inline std::vector<std::string> after(const std::vector<std::string>& lines, const std::string& marker,
                                      std::size_t n) {
    auto it = std::find(lines.begin(), lines.end(), marker);
    if (it == lines.end()) return {};
    ++it;
    return {it, it + std::min<std::ptrdiff_t>(std::ptrdiff_t(n), lines.end() - it)};
}

// Runs a command line the test builds from fixed arguments and its own
// temporary paths; stdout and stderr together.
struct Ran {
    int status = -1;
    std::string out;
};
inline Ran runTool(const std::string& command) {
    Ran r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    r.status = pclose(p);
    return r;
}

// Checks a PDF file a report wrote: qpdf passes it and its document
// information names the report (subject and producer) and the program
// (creator). Returns its text, by words.
inline std::string checkedPdf(const std::filesystem::path& pdf, const std::string& subject,
                              const std::string& creator) {
    EXPECT_EQ(runTool("qpdf --check '" + pdf.string() + "'").status, 0) << pdf;
    const std::string info = words(runTool("pdfinfo '" + pdf.string() + "'").out);
    EXPECT_NE(info.find("Subject: " + subject + " "), std::string::npos) << info;
    EXPECT_NE(info.find("Producer: " + subject + " "), std::string::npos) << info;
    EXPECT_NE(info.find("Creator: " + creator + " "), std::string::npos) << info;
    return words(runTool("pdftotext -layout '" + pdf.string() + "' -").out);
}

// Each file's XPath query and the words of its answer, "file query" for
// each that differs from the expected value (an empty list: all agree).
struct XPathCheck {
    std::string file, query, value;
};
// The words of an XPath query's answer over an XML file.
inline std::string xpathValue(const std::filesystem::path& xml, const std::string& query) {
    return words(runTool("xmllint --xpath '" + query + "' '" + xml.string() + "'").out);
}
// The answer as it stands, its blanks included (without the line break
// xmllint ends it with).
inline std::string xpathText(const std::filesystem::path& xml, const std::string& query) {
    std::string out = runTool("xmllint --xpath '" + query + "' '" + xml.string() + "'").out;
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}
inline std::vector<std::string> xpathMismatches(const std::vector<XPathCheck>& checks) {
    std::vector<std::string> out;
    for (const XPathCheck& c : checks) {
        const std::string got = xpathValue(c.file, c.query);
        if (got != c.value) out.push_back(c.file + " " + c.query + ": " + got);
    }
    return out;
}

struct PdfWord {
    std::string text;
    double xMin, yMin, xMax;
};
inline std::vector<PdfWord> pdfWords(const std::filesystem::path& pdf) {
    const std::string out = runTool("pdftotext -f 1 -l 1 -bbox '" + pdf.string() + "' -").out;
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    for (std::sregex_iterator i(out.begin(), out.end(), word), end; i != end; ++i)
        words.push_back({(*i)[4], std::stod((*i)[1]), std::stod((*i)[2]), std::stod((*i)[3])});
    return words;
}

// The inked part of a drawn text (without its leading and trailing blanks,
// measured in its font), in thousandths of an inch from the paper's corner.
struct Ink {
    std::string text;
    double left, right;
    report::Thou top, bottom;
};
inline std::optional<Ink> inkOf(const report::Document& doc, const report::Page& p, const report::TextItem& t) {
    if (!t.drawn) return std::nullopt;
    const std::string text(p.textOf(t));
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const std::string inked = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    const report::FontUse& f = doc.fonts.at(t.font);
    const double left = t.x + report::textWidth(*f.face, f.font.size, text.substr(0, first));
    return Ink{inked, left, left + report::textWidth(*f.face, f.font.size, inked), t.y, t.y + t.height};
}

// The texts of a document that print over one another, each pair as
// "left|right" (by page: "p2: left|right" when `pageNames`), and with
// `pageNames` those that run past the paper's edge ("p2: past the edge:
// text") or that a box's side or an upright line runs through ("p2:
// crosses a rule: text"). Two texts clash when their inks share more than a sliver of
// height (a third of the lower line) and any width. Pages from `firstPage`
// (0-based), texts above `belowY`.
inline std::vector<std::string> textClashes(const report::Document& doc, std::size_t firstPage = 0,
                                            report::Thou belowY = std::numeric_limits<report::Thou>::max(),
                                            bool pageNames = true) {
    std::vector<std::string> out;
    for (std::size_t pi = firstPage; pi < doc.pages.size(); ++pi) {
        const report::Page& p = doc.pages[pi];
        const std::string where = pageNames ? "p" + std::to_string(pi + 1) + ": " : "";
        std::vector<Ink> inks;
        // Upright edges of boxes and upright lines: x, top, bottom.
        struct Edge {
            double x;
            report::Thou top, bottom;
        };
        std::vector<Edge> edges;
        for (const auto& item : p.items) {
            if (const auto* t = std::get_if<report::TextItem>(&item); t && t->y < belowY) {
                if (auto ink = inkOf(doc, p, *t)) {
                    if (pageNames && (ink->left < -0.5 || ink->right > p.width + 0.5))
                        out.push_back(where + "past the edge: " + ink->text);
                    inks.push_back(std::move(*ink));
                }
            } else if (const auto* b = std::get_if<report::BoxItem>(&item); b && b->border && b->height > 0) {
                edges.push_back({double(b->x), b->y, b->y + b->height});
                edges.push_back({double(b->x + b->width), b->y, b->y + b->height});
            } else if (const auto* l = std::get_if<report::LineItem>(&item); l && l->x1 == l->x2) {
                edges.push_back({double(l->x1), std::min(l->y1, l->y2), std::max(l->y1, l->y2)});
            }
        }
        // A text that a box's side or an upright line runs through.
        if (pageNames)
            for (const Ink& ink : inks)
                for (const Edge& e : edges)
                    if (ink.left + 0.5 < e.x && e.x < ink.right - 0.5 && e.top < ink.bottom - (ink.bottom - ink.top) / 3 &&
                        ink.top + (ink.bottom - ink.top) / 3 < e.bottom) {
                        out.push_back(where + "crosses a rule: " + ink.text);
                        break;
                    }
        std::sort(inks.begin(), inks.end(), [](const Ink& a, const Ink& b) { return a.top < b.top; });
        for (std::size_t i = 0; i < inks.size(); ++i)
            for (std::size_t j = i + 1; j < inks.size() && inks[j].top < inks[i].bottom; ++j) {
                const Ink &a = inks[i], &b = inks[j];
                const double shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
                const double sliver = std::min(a.bottom - a.top, b.bottom - b.top) / 3.0;
                if (shared > sliver && a.left + 0.5 < b.right && b.left + 0.5 < a.right)
                    out.push_back(where + (a.left <= b.left ? a.text + "|" + b.text : b.text + "|" + a.text));
            }
    }
    return out;
}

// The texts of the controls `left` and `right` that print on one line of
// `doc` with less than a blank of the left one's type between their inks,
// so that they read as one word: "p1: manager|09/02/2024 (gap 9, blank 27)".
inline std::vector<std::string> textsReadAsOneWord(const report::Document& doc, const std::string& left,
                                                   const std::string& right) {
    std::vector<std::string> out;
    for (std::size_t pi = 0; pi < doc.pages.size(); ++pi) {
        const report::Page& p = doc.pages[pi];
        std::vector<std::pair<Ink, double>> lefts;  // with the blank of its type
        std::vector<Ink> rights;
        for (const auto& item : p.items) {
            const auto* t = std::get_if<report::TextItem>(&item);
            const report::ItemTag* tag = t ? doc.tag(t->tag) : nullptr;
            if (!tag || (tag->name != left && tag->name != right)) continue;
            std::optional<Ink> ink = inkOf(doc, p, *t);
            if (!ink) continue;
            if (tag->name == right) {
                rights.push_back(*ink);
                continue;
            }
            const report::FontUse& f = doc.fonts.at(t->font);
            lefts.emplace_back(std::move(*ink), report::textWidth(*f.face, f.font.size, " "));
        }
        for (const auto& [l, blank] : lefts)
            for (const Ink& r : rights) {
                const double shared = std::min(l.bottom, r.bottom) - std::max(l.top, r.top);
                const double gap = r.left - l.right;
                if (shared * 3 <= std::min(l.bottom - l.top, r.bottom - r.top) || r.left < l.left || gap + 0.5 >= blank)
                    continue;
                const std::string lastWord = l.text.substr(l.text.find_last_of(' ') + 1);
                out.push_back("p" + std::to_string(pi + 1) + ": " + lastWord + "|" + r.text + " (gap " +
                              std::to_string(int(std::lround(gap))) + ", blank " +
                              std::to_string(int(std::lround(blank))) + ")");
            }
    }
    return out;
}

// Changes the records of every table of the data folder: `change(record,
// field, index)` for each field of each record, true when it changed it.
template <class Change>
void changeEveryRecord(Change change) {
    for (const fw::TableSpec& spec : dict::allTables()) {
        db::Table t(spec.def);
        if (!t.fileExists() || !t.open()) continue;
        std::vector<std::int64_t> rows;
        if (t.setPhysical())
            while (t.next()) rows.push_back(t.position());
        for (std::int64_t row : rows) {
            if (!t.reget(row)) continue;
            bool changed = false;
            for (std::size_t f = 0; f < spec.def.fields.size(); ++f)
                changed = change(t.rec(), spec.def.fields[f], int(f)) || changed;
            if (changed && !t.put()) throw std::runtime_error("cannot change a record of " + spec.def.label);
        }
    }
}

// A text field's value without its trailing blanks.
inline std::string trimmedText(const db::Record& rec, int f) {
    std::string v = rec.toText(f);
    v.erase(v.find_last_not_of(' ') + 1);
    return v;
}

// Gives the code `from` the text `to` wherever a text field of the data
// folder holds it whole (the assets, the code tables, the histories), so that
// it still joins: "W" there, widened (widenData), is the widest code a field
// holds.
inline void renameCode(const std::string& from, const std::string& to) {
    changeEveryRecord([&](db::Record& rec, const db::FieldDef& fd, int f) {
        if (!fd.isText() || trimmedText(rec, f) != from) return false;
        rec.fromText(f, to);
        return true;
    });
}

// Fills every text of the data folder's records to its field's declared
// width with wide letters ("W"), keeping the text it had in front, so that
// codes still join and sort as they did, and makes every amount (of two
// places) as long as its field allows: the data that shows whether a
// report holds each text inside its box. Texts of one or two characters
// (flags, statuses, methods), empty texts and zero amounts stay as they are.
inline void widenData() {
    changeEveryRecord([](db::Record& rec, const db::FieldDef& fd, int f) {
        if (fd.type == db::FieldType::Decimal && fd.places == 2 && fd.size >= 9) {
            // An amount: as many nines as leave room for a sum of a few of
            // them, with its sign.
            const std::string v = rec.toText(f);
            if (v.find_first_not_of("0.- ") == std::string::npos) return false;
            const std::string sign = v.find('-') != std::string::npos ? "-" : "";
            rec.fromText(f, sign + std::string(std::size_t(fd.size - 4), '9') + ".99");
            return true;
        }
        if (!fd.isText() || fd.size < 3) return false;
        std::string v = trimmedText(rec, f);
        if (v.empty() || int(v.size()) >= fd.size) return false;
        v.append(std::size_t(fd.size) - v.size(), 'W');
        rec.fromText(f, v);
        return true;
    });
}

// What one member's run gave: the pages it showed, or what it said instead.
struct MemberPages {
    const report::Document* pages = nullptr;
    std::vector<std::string> said;
};

// A value that a report's own box is too narrow for, as the report gives the
// box: the member ("" each member of the family) and the control's label.
struct OwnNarrowBox {
    std::string_view procedure, label;
};
inline void listRangeValuesCut(const report::Document& doc, const std::string& name,
                               const std::vector<OwnNarrowBox>& narrow, std::vector<std::string>& out);

// Each member of a family runs (`run(member)` gives its pages) and prints:
// what it said instead is listed, and `check(name, pages, out)` lists what
// is wrong on its pages; every member must print and nothing be listed.
// With QM_WIDE_PAGES naming a folder, each member's pages are kept there as
// <procedure>.pdf.
template <class Members, class Run, class Check>
void expectMembersPrintAndPass(const Members& members, Run run, Check check) {
    std::vector<std::string> names, ran, wrong;
    for (const auto& m : members) {
        const std::string name(m.procedure);
        names.push_back(name);
        const MemberPages got = run(m);
        if (!got.pages) {
            for (const std::string& s : got.said) wrong.push_back(name + " said " + s);
            continue;
        }
        ran.push_back(name);
        if (const char* keep = std::getenv("QM_WIDE_PAGES"); keep && *keep)
            report::writePdf(*got.pages, std::filesystem::path(keep) / (name + ".pdf"));
        check(name, *got.pages, wrong);
    }
    EXPECT_EQ(ran, names);
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

// The texts of `doc` that clash (textClashes), a few, as "name p1: left|right".
inline void listClashes(const report::Document& doc, const std::string& name, std::vector<std::string>& out) {
    const std::vector<std::string> found = textClashes(doc);
    for (std::size_t i = 0; i < found.size() && i < 4; ++i) out.push_back(name + " " + found[i]);
}

// With every text of the data widened to its field (widenData), each member
// of a family runs (`run(member)` gives its pages) and holds each text
// inside its box: nothing prints over another text, past the paper's edge
// or across a box's side, on any page. What clashes is listed a few per
// member, as "procedure p1: left|right" (expectMembersPrintAndPass).
// `afterWidening`, when given, runs once the data is widened (to choose
// ranges over the widened codes).
// With `narrowRanges` given, the range values of the heading (the controls
// of the range globals, labelled "Main...") also print whole, but in the
// boxes it lists, which the report's page makes too narrow for them
// (listRangeValuesCut).
template <class Members, class Run>
void expectMembersHoldTextsInsideTheirBoxes(const Members& members, Run run,
                                            const std::function<void()>& afterWidening = {},
                                            const std::optional<std::vector<OwnNarrowBox>>& narrowRanges = {}) {
    widenData();
    if (afterWidening) afterWidening();
    expectMembersPrintAndPass(
        members, run, [&](const std::string& name, const report::Document& doc, std::vector<std::string>& out) {
            listClashes(doc, name, out);
            if (narrowRanges) listRangeValuesCut(doc, name, *narrowRanges, out);
        });
}

// The financial year of the sample register the tests run on, and the
// as-at date they print it at: the end of the year's sixth month, after the
// two assets bought during the year.
inline int32_t sampleYearEnd() { return dayNumber(2026, 12, 31); }
inline int32_t sampleAsAt() { return dayNumber(2026, 6, 30); }

// The data folder as the installation tool fills a demonstration folder:
// every table emptied (the company record and colour scheme kept), the
// period calendar of the financial year ending on sampleYearEnd(), and the
// sample register.
inline void useSampleRegister() {
    for (const fw::TableSpec& spec : dict::allTables()) {
        db::TableDef def = spec.def;
        if (def.label == "Company" || def.label == "ColorSch") continue;
        def.createIfMissing = true;
        db::Table t(def);
        if (!t.open()) throw std::runtime_error("cannot open " + def.label);
        std::vector<std::int64_t> rows;
        if (t.setPhysical())
            while (t.next()) rows.push_back(t.position());
        for (std::int64_t row : rows)
            if (!t.reget(row) || !t.erase()) throw std::runtime_error("cannot empty " + def.label);
    }
    if (const tools::PeriodSetup p = tools::ensurePeriods(sampleYearEnd()); !p.ok())
        throw std::runtime_error(p.error);
    if (const tools::SampleSetup s = tools::addSampleRegister(); !s.ok() || s.assets == 0)
        throw std::runtime_error("no sample register: " + s.error);
}

// The lowest and the highest value of a field of the assets (trailing
// blanks left off): the range a selection window takes over the register.
inline std::pair<std::string, std::string> assetRange(std::string_view field) {
    db::Table t(dict::findTable("Asset")->def);
    if (!t.open()) throw std::runtime_error("cannot open the assets");
    const int f = t.rec().field(std::string(field));
    std::optional<std::string> lo, hi;
    if (t.setPhysical())
        while (t.next()) {
            std::string v = t.rec().toText(f);
            v.erase(v.find_last_not_of(' ') + 1);
            if (!lo || v < *lo) lo = v;
            if (!hi || v > *hi) hi = v;
        }
    if (!lo) throw std::runtime_error("no assets");
    return {*lo, *hi};
}

// What a selection window chooses over the sample register: each order's
// range from its lowest to its highest code (the purchase dates from 2000
// to the as-at date), all asset groups or, for a member of one group
// (`oneGroup`), the group of the lowest letter, the home currency at 1 and
// the as-at date sampleAsAt().
inline void selectSampleRegister(common::SelectionGlobals& g, bool oneGroup) {
    for (int t = 0; t <= int(common::SortTab::TaxCat); ++t) {
        const common::SortOrder& o = common::sortOrder(common::SortTab(t));
        if (o.isDate()) g.StartDate = dayNumber(2000, 1, 1), g.EndDate = sampleAsAt();
        else std::tie(g.*o.from, g.*o.to) = assetRange(o.fieldLabel);
    }
    g.AssetGrp = oneGroup ? assetRange("ASS:FRSGroup").first : "A";
    g.OrigCurrency = "EUR";
    g.GloForexCode = "USD";
    g.GloForexRate = Decimal(1);
    g.GloClosingDate = sampleAsAt();
}

// A range as wide as its values print, over widened data (widenData):
// FROM the lowest value of the assets' `field`, filled to the range's
// `width` with "W", TO the widest value of that width, all "W" (or the
// highest value, where one sorts above it), so that every asset from the
// lowest up stays in the range.
inline std::pair<std::string, std::string> widestRange(std::string_view field, std::size_t width) {
    const auto [lo, hi] = assetRange(field);
    std::string from = lo.substr(0, std::min(lo.size(), width));
    from.append(width - from.size(), 'W');
    return {from, std::max(std::string(width, 'W'), hi)};
}

// Every range of `g` so (widestRange).
inline void selectWidestRanges(common::SelectionGlobals& g) {
    for (int t = 0; t <= int(common::SortTab::TaxCat); ++t) {
        const common::SortOrder& o = common::sortOrder(common::SortTab(t));
        if (!o.isDate()) std::tie(g.*o.from, g.*o.to) = widestRange(o.fieldLabel, std::size_t(o.width));
    }
}

// The code fields whose values the check of whole values fills to their
// width: asset number, type, category, branch, location, cost centre,
// index code, sub object, tax category, currency, vendor, acquisition
// method and account, each in the table that declares the code.
inline const std::vector<std::string_view>& codeFields() {
    static const std::vector<std::string_view> fields = {
        "ASS:AssetNo",   "TYP:Code",      "CAT:Code", "BRA:Code", "LOC:Code",   "COS:Code",    "ASS:IndexCode",
        "ASS:SubObject", "TAX:Code",      "FRX:CODE", "VEN:VendNo", "ACQ:CODE", "CHA:AcctCode"};
    return fields;
}

// The fields that hold a code of a code field (codeFields) without
// declaring it, each with the code field it copies: the asset's type from
// the types (ASS:Type, TYP:Code), the asset's type again in its
// depreciation records (DEP:Type). Those the dictionary links to a code
// field, by a relation or a look-up check, directly or through another copy
// (CAP:AssetNo through ACA:ASSETNO), and those the records copy as they are
// written with no link in the dictionary.
inline const std::map<std::string, std::string>& copiedCodeFields() {
    static const std::map<std::string, std::string> copied = [] {
        std::map<std::string, std::string> out = {
            {"DEP:Branch", "BRA:Code"},         {"DEP:AcctAdep", "CHA:AcctCode"},  {"ASM:Type", "TYP:Code"},
            {"ASM:Category", "CAT:Code"},       {"TFL:FromLoc", "LOC:Code"},       {"IDC:InvLoc", "LOC:Code"},
            {"TRA:NewAssetNo", "ASS:AssetNo"},  {"ASS:AcctRcpt", "CHA:AcctCode"},  {"ASS:ACCTDEPN", "CHA:AcctCode"},
            {"ASS:AcctAdep", "CHA:AcctCode"},   {"ASS:AcctCost", "CHA:AcctCode"},  {"ASS:AcctPnl", "CHA:AcctCode"},
            {"CAT:AcctRcpt", "CHA:AcctCode"},   {"CAT:AcctDepn", "CHA:AcctCode"},  {"CAT:AcctADep", "CHA:AcctCode"},
            {"CAT:AcctCost", "CHA:AcctCode"},   {"CAT:AcctPnl", "CHA:AcctCode"},   {"COM:ORIGCURRENCY", "FRX:CODE"}};
        std::multimap<std::string, std::string> linked;  // both ways
        const auto link = [&](const std::string& a, const std::string& b) {
            linked.emplace(a, b);
            linked.emplace(b, a);
        };
        for (const fw::TableSpec& spec : dict::allTables()) {
            for (const fw::RelationDecl& r : spec.relations)
                for (const fw::LinkPair& l : r.links) link(l.field, l.relatedField);
            for (const fw::FieldCheck& c : spec.checks)
                if (const auto* lookup = std::get_if<fw::LookupCheck>(&c.check)) link(c.field, lookup->codeField);
        }
        const auto isCodeField = [](const std::string& f) {
            return std::find(codeFields().begin(), codeFields().end(), f) != codeFields().end();
        };
        for (std::string_view code : codeFields()) {
            std::vector<std::string> next = {std::string(code)};
            while (!next.empty()) {
                const std::string from = next.back();
                next.pop_back();
                for (auto [it, end] = linked.equal_range(from); it != end; ++it)
                    if (!isCodeField(it->second) && out.emplace(it->second, std::string(code)).second)
                        next.push_back(it->second);
            }
        }
        return out;
    }();
    return copied;
}

// The code field whose codes the field `fd` holds: its own, a code field's,
// or the one it copies (copiedCodeFields); nullptr for any other field.
inline const db::FieldDef* codeFieldOf(const db::FieldDef& fd) {
    if (std::find(codeFields().begin(), codeFields().end(), fd.name) != codeFields().end()) return &fd;
    const auto it = copiedCodeFields().find(fd.name);
    if (it == copiedCodeFields().end()) return nullptr;
    for (const fw::TableSpec& spec : dict::allTables())
        for (const db::FieldDef& f : spec.def.fields)
            if (f.name == it->second) return &f;
    return nullptr;
}

// Each code the data folder holds in a code field or a field that copies
// one (trailing blanks left off), with the code field: `take(field, code)`.
// A code only copied (the asset's type in its depreciation records where no
// type record holds it) is so the code field's, as wide as that field.
template <class Take>
void forEachCode(Take take) {
    for (const fw::TableSpec& spec : dict::allTables()) {
        db::Table t(spec.def);
        if (!t.fileExists() || !t.open()) continue;
        for (std::size_t f = 0; f < spec.def.fields.size(); ++f) {
            const db::FieldDef* code = codeFieldOf(spec.def.fields[f]);
            if (!code) continue;
            if (t.setPhysical())
                while (t.next())
                    if (const std::string v = trimmedText(t.rec(), int(f)); !v.empty()) take(*code, v);
        }
    }
}

// The codes the data folder holds in the code fields.
inline std::set<std::string> codesOfTheData() {
    std::set<std::string> codes;
    forEachCode([&](const db::FieldDef&, const std::string& code) { codes.insert(code); });
    return codes;
}

// Fills every code of the code fields to its field's declared width, with
// the code's own characters over again ("HQ" in six: "HQHQHQ"), wherever the
// code stands in the data folder (the assets, the code tables, the
// histories), so that codes still join and sort as they did. A code that
// two code fields hold is left as it is.
inline void fillCodesToTheirWidth() {
    std::map<std::string, std::string> filled;
    std::set<std::string> twice;
    forEachCode([&](const db::FieldDef& fd, const std::string& code) {
        std::string w = code;
        while (int(w.size()) < fd.size) w.push_back(code[w.size() % code.size()]);
        if (const auto it = filled.find(code); it != filled.end() && it->second != w) twice.insert(code);
        filled[code] = w;
    });
    for (const std::string& code : twice) filled.erase(code);
    changeEveryRecord([&](db::Record& rec, const db::FieldDef& fd, int f) {
        if (!fd.isText()) return false;
        const auto it = filled.find(trimmedText(rec, f));
        if (it == filled.end() || int(it->second.size()) > fd.size) return false;
        rec.fromText(f, it->second);
        return true;
    });
}

// Calls take(page, item, label, shown, whole) for each value a document
// prints cut to its box (or as "#" marks), the texts without their trailing
// blanks (a value of which only blanks at the end were left off prints
// whole). The label is the control's, as its XML element is named. Fixed
// captions (labels "String...", or none) are the report's own texts, not
// values, and are left out.
template <class Take>
void forEachValueCut(const report::Document& doc, Take take) {
    for (const report::Page& p : doc.pages)
        for (const auto& item : p.items) {
            const auto* t = std::get_if<report::TextItem>(&item);
            const report::ItemTag* tag = t && t->drawn && t->wholeLength ? doc.tag(t->tag) : nullptr;
            if (!tag || tag->name.starts_with("String")) continue;
            std::string whole(p.wholeTextOf(*t)), shown(p.textOf(*t));
            whole.erase(whole.find_last_not_of(' ') + 1);
            shown.erase(shown.find_last_not_of(' ') + 1);
            if (shown != whole) take(p, *t, tag->name, shown, whole);
        }
}

// The values a document prints cut (forEachValueCut), each once, as
// "label: printed|whole".
inline std::vector<std::string> cutValues(const report::Document& doc) {
    std::vector<std::string> out;
    forEachValueCut(doc, [&](const report::Page&, const report::TextItem&, const std::string& label,
                             const std::string& shown, const std::string& whole) {
        const std::string cut = label + ": " + shown + "|" + whole;
        if (std::find(out.begin(), out.end(), cut) == out.end()) out.push_back(cut);
    });
    return out;
}

// Whether the control `label` of the member `name` is one of `narrow`.
inline bool isOwnNarrowBox(const std::vector<OwnNarrowBox>& narrow, const std::string& name,
                           const std::string& label) {
    return std::any_of(narrow.begin(), narrow.end(), [&](const OwnNarrowBox& n) {
        return (n.procedure.empty() || n.procedure == name) && n.label == label;
    });
}

// The values of `doc` cut at their boxes that are codes (one of `codes`, or
// the start of one that a picture takes) or dates, as "label: printed|whole",
// but those whose control is one of `narrow` for the member `name`, a few
// added to `out` as "name<copy> label: printed|whole".
inline void listCodesCut(const report::Document& doc, const std::set<std::string>& codes, const std::string& name,
                         const std::vector<OwnNarrowBox>& narrow, std::vector<std::string>& out,
                         const std::string& copy = "") {
    std::size_t listed = 0;
    for (const std::string& c : cutValues(doc)) {
        const std::string whole = c.substr(c.rfind('|') + 1);
        const auto code = codes.lower_bound(whole);
        const bool date = whole.find_first_not_of("0123456789/") == std::string::npos;
        if (!date && (code == codes.end() || !code->starts_with(whole))) continue;
        if (!isOwnNarrowBox(narrow, name, c.substr(0, c.find(": "))) && listed++ < 4)
            out.push_back(name + copy + " " + c);
    }
}

// The range values of `doc` (controls labelled "Main...") cut at their
// boxes, but those whose control is one of `narrow` for the member `name`,
// added to `out` as "name label: printed|whole".
inline void listRangeValuesCut(const report::Document& doc, const std::string& name,
                               const std::vector<OwnNarrowBox>& narrow, std::vector<std::string>& out) {
    for (const std::string& c : cutValues(doc)) {
        const std::string label = c.substr(0, c.find(": "));
        if (label.starts_with("Main") && !isOwnNarrowBox(narrow, name, label)) out.push_back(name + " " + c);
    }
}

// Each member of a family prints every code whole on the sample register
// (useSampleRegister) as it stands and again with its codes filled to their
// width (fillCodesToTheirWidth): no code of the code fields (nor the start
// of one that a picture takes) and no date is cut at its box, but those the family's own
// boxes are too narrow for (`narrow`). Descriptions and names are cut where
// the reports give them less room than their fields, as they say. A
// member that finds nothing on the register ("No Records") prints no value;
// some member of the family must print. `run(member)` gives a member's
// pages; what is cut is listed as "procedure label: printed|whole", a few
// per member. With QM_WHOLE_PAGES naming a folder, each member's pages are
// kept there as <procedure>.pdf and <procedure>-filled.pdf.
template <class Members, class Run>
void expectMembersPrintEveryValueWhole(const Members& members, Run run,
                                       const std::vector<OwnNarrowBox>& narrow = {}) {
    useSampleRegister();
    std::vector<std::string> cut;
    for (const char* copy : {"", "-filled"}) {
        if (*copy) fillCodesToTheirWidth();
        const std::set<std::string> codes = codesOfTheData();
        int printed = 0;
        for (const auto& m : members) {
            const std::string name(m.procedure);
            const MemberPages got = run(m);
            if (!got.pages) {
                // A member with nothing to print on the register prints no value.
                for (const std::string& s : got.said)
                    if (!s.starts_with("No Records:")) cut.push_back(name + copy + " said " + s);
                continue;
            }
            ++printed;
            if (const char* keep = std::getenv("QM_WHOLE_PAGES"); keep && *keep)
                report::writePdf(*got.pages, std::filesystem::path(keep) / (name + copy + ".pdf"));
            listCodesCut(*got.pages, codes, name, narrow, cut, copy);
        }
        EXPECT_GT(printed, 0) << "no member printed on the sample register" << copy;
    }
    EXPECT_EQ(cut, std::vector<std::string>{});
}

// With every text and amount as wide as its field in wide letters
// (widenData) and the range values that `select` then sets (it returns
// them, to be taken as codes like the data's), each member prints every code of
// the data and every range value whole wherever its box holds it: nothing
// is cut but in the boxes the report itself makes too narrow for its
// field's widest value (`narrow`), and nothing prints over anything
// (textClashes). Names and descriptions are cut where their boxes are
// narrower than their fields in wide letters. With QM_WIDE_PAGES naming a
// folder, each member's pages are kept there as <procedure>.pdf.
template <class Members, class Run>
void expectMembersPrintTheWidestCodesWhole(const Members& members, Run run,
                                           const std::function<std::vector<std::string>()>& select,
                                           const std::vector<OwnNarrowBox>& narrow = {}) {
    widenData();
    std::set<std::string> codes = codesOfTheData();
    for (const std::string& v : select()) codes.insert(v);
    expectMembersPrintAndPass(members, run,
                              [&](const std::string& name, const report::Document& doc, std::vector<std::string>& out) {
                                  listClashes(doc, name, out);
                                  listCodesCut(doc, codes, name, narrow, out);
                              });
}

// Gives the highest code of each code field (codeFields, with the fields
// that copy it, forEachCode) the text "W" wherever it stands (renameCode),
// so that widened (widenData) it is all wide letters at its field's width:
// the widest code the field can hold. A code of one character, one that two
// code fields hold and one of a field that already holds "W" are left as
// they are.
inline void renameTheHighestCodeOfEachField() {
    std::map<std::string, std::string> highest;             // field: its highest code
    std::map<std::string, std::set<std::string>> fieldsOf;  // code: the fields that hold it
    forEachCode([&](const db::FieldDef& fd, const std::string& code) {
        fieldsOf[code].insert(fd.name);
        if (std::string& h = highest[fd.name]; code > h) h = code;
    });
    for (const auto& [field, code] : highest)
        if (code.size() > 1 && fieldsOf[code].size() == 1 && !fieldsOf["W"].contains(field)) renameCode(code, "W");
}

// The values of `doc` (codes, dates, names, amounts; not the report's own
// captions, labelled "String...") that print cut though their boxes as drawn
// hold them whole. A value may be cut only where its box (the control's
// width, or where it has none the room up to the next control on its line)
// is narrower than the whole value in its font; one cut in a box that holds
// it was cut by a neighbour that stands inside its box, or measured in
// another font than it prints in. Each as "name label: printed|whole (box
// x+width, needs w)", a few per member added to `out`.
inline void listValuesCutInBoxesThatHoldThem(const report::Document& doc, const std::string& name,
                                             std::vector<std::string>& out) {
    std::size_t listed = 0;
    forEachValueCut(doc, [&](const report::Page&, const report::TextItem& t, const std::string& label,
                             const std::string& shown, const std::string& whole) {
        const report::FontUse& f = doc.fonts.at(t.font);
        const double needs = report::textWidth(*f.face, f.font.size, whole);
        if (needs <= double(t.boxWidth) + 0.5 && listed++ < 4)
            out.push_back(name + " " + label + ": " + shown + "|" + whole + " (box " + std::to_string(t.boxX) + "+" +
                          std::to_string(t.boxWidth) + ", needs " + std::to_string(int(needs + 0.5)) + ")");
    });
}

// Whether `doc` prints a code of wide letters only (three or more "W"):
// one of the widest codes renameTheHighestCodeOfEachField makes.
inline bool printsACodeOfWideLetters(const report::Document& doc) {
    for (const report::Page& p : doc.pages)
        for (const auto& item : p.items)
            if (const auto* t = std::get_if<report::TextItem>(&item); t && t->drawn) {
                std::string whole(p.wholeTextOf(*t));
                whole.erase(whole.find_last_not_of(' ') + 1);
                if (whole.size() >= 3 && whole.find_first_not_of('W') == std::string::npos) return true;
            }
    return false;
}

// With the highest code of each code field all wide letters at its field's
// width (renameTheHighestCodeOfEachField), every other text and amount
// widened to its field (widenData) and the ranges `afterWidening` then sets,
// each member prints nothing over anything (textClashes) and no value cut
// where its box as drawn holds it (listValuesCutInBoxesThatHoldThem), and
// some member prints one of the widest codes (a member whose lines come from
// a history may print only the others, widened). A box narrower than its
// value is the page's own: the family's places test holds it where the page
// gives it. With QM_WIDE_PAGES naming a folder, each member's pages are kept
// there as <procedure>.pdf.
template <class Members, class Run>
void expectMembersPrintTheWidestCodesWhereTheirBoxesHoldThem(const Members& members, Run run,
                                                            const std::function<void()>& afterWidening = {}) {
    renameTheHighestCodeOfEachField();
    widenData();
    if (afterWidening) afterWidening();
    int widest = 0;
    expectMembersPrintAndPass(members, run,
                              [&](const std::string& name, const report::Document& doc, std::vector<std::string>& out) {
                                  widest += printsACodeOfWideLetters(doc);
                                  listClashes(doc, name, out);
                                  listValuesCutInBoxesThatHoldThem(doc, name, out);
                              });
    EXPECT_GT(widest, 0) << "no member printed one of the widest codes";
}

// Adds records to one table; fields by name, values as text.
class Adder {
public:
    explicit Adder(const char* label) : t_(dict::findTable(label)->def), label_(label) {
        if (!t_.open()) throw std::runtime_error(std::string("cannot open ") + label);
    }
    void add(std::initializer_list<std::pair<const char*, std::string>> fields) {
        t_.rec().clear();
        for (const auto& [f, v] : fields) t_.rec().fromText(t_.rec().field(f), v);
        if (db::Status st = t_.add(); !st) throw std::runtime_error("cannot add to " + label_ + ": " + st.text);
    }
    db::Table& table() { return t_; }

private:
    db::Table t_;
    std::string label_;
};

// The company record in this thread's buffer, as a program's selection
// window reads it when it opens.
inline void readCompanyAsTheWindowDoes() { (void)wnd::readCompany(); }
// Empties the company table of the data folder.
inline void emptyCompanyTable() {
    Adder company("Company");
    db::Table& t = company.table();
    while (t.setPhysical() && t.next())
        if (!t.erase()) throw std::runtime_error("cannot empty the company table");
}
// Renames the company record of the data folder (its key, COM:Name).
inline void renameCompany(std::string_view name) {
    Adder company("Company");
    db::Table& t = company.table();
    if (!t.setPhysical() || !t.next()) throw std::runtime_error("no company record to rename");
    t.rec().fromText(t.rec().field("COM:Name"), std::string(name));
    if (!t.put()) throw std::runtime_error("cannot rename the company");
}
// The company table changed by `change` once the program's window has
// read its record (which stays in the thread's buffer); then `run` on the
// program's thread under its start-up, the window runtime's boxes
// answered as `script` says. The program's exit code; the table has its
// records as they were afterwards.
inline int runWithCompanyChanged(dict::Program program, std::string_view name, ui::Script script,
                                 const std::function<void()>& change, const std::function<void()>& run) {
    Adder company("Company");
    db::Table& t = company.table();
    std::vector<db::Record> kept;
    for (db::Status st = t.setPhysical(); st && t.next();) kept.push_back(t.rec());
    const auto putBack = [&] {
        emptyCompanyTable();
        for (const db::Record& r : kept) {
            t.rec() = r;
            if (!t.add()) throw std::runtime_error("cannot put the company record back");
        }
    };
    ui::HeadlessBackend be(std::move(script));
    int rc = 0;
    try {
        rc = runReportProgram(be, program, name, [&] {
            readCompanyAsTheWindowDoes();
            change();
            run();
        });
    } catch (const ui::ScriptFailure&) {
        // The boxes were not the script's: the next run finds the table as
        // it was.
        putBack();
        throw;
    }
    putBack();
    return rc;
}
// The same with the company table emptied.
inline int runWithCompanyEmptied(dict::Program program, std::string_view name, ui::Script script,
                                 const std::function<void()>& run) {
    return runWithCompanyChanged(program, name, std::move(script), emptyCompanyTable, run);
}
// The runtime's stop that an empty company table brings.
inline ui::Script companyStop() {
    ui::Script s;
    s.message("Error", "Company: No Further Record  Press OK to end this application", Button::Ok);
    return s;
}

// Where in the run the company stop of an emptied company table comes:
// whether the progress window stands open then, and whether the output
// question has been asked; and whether the run had opened the company
// table (the thread's file manager holds it open) by the time its
// progress window opened, and the currency table. A run that reads no
// company record of its own (`stops` false) prints from the record the
// window read, with no box on the way: of it only the tables count.
struct StopMoment {
    bool progressOpen = false, outputAsked = false, companyOpened = false;
    bool stops = true;
    bool forexOpened = false;
    bool operator==(const StopMoment&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const StopMoment& m) {
        return os << "{progress window open " << m.progressOpen << ", output asked " << m.outputAsked
                  << ", company table opened by the run " << m.companyOpened << ", stops " << m.stops
                  << ", currency table opened by the run " << m.forexOpened << "}";
    }
};
// Runs a report by its procedure name; by default from the catalog.
using RunByName = std::function<void(const std::string&)>;
inline void runFromTheCatalog(const std::string& procedure) { (void)reportCatalog().run(procedure); }
// `procedure` run after the company table was emptied, with the installed
// report services but for the output question (answered Print) and the
// progress window; the program ends with the stop where `stops` expects
// one, and goes on where not.
inline StopMoment companyStopMoment(dict::Program program, std::string_view name, const std::string& procedure,
                                    bool stops = true, const RunByName& run = runFromTheCatalog) {
    SCOPED_TRACE(procedure);
    // The progress window notes, as it opens, whether the thread holds the
    // company and currency tables open (the window's read closed the
    // company table again).
    struct Progress : report::RecordingProgress {
        bool companyOpen = false, forexOpen = false;
        void open(std::string_view procedure, const report::ProgressWindowLayout& layout) override {
            RecordingProgress::open(procedure, layout);
            companyOpen = fw::Access("Company").openCount() > 0;
            forexOpen = fw::currentTables()->has("Forex") && fw::Access("Forex").openCount() > 0;
        }
    } seen;
    report::PresetChooser chooser(report::Output::Print);
    const report::RunServices installed = reportServices();
    report::RunServices s = installed;
    s.chooser = &chooser;
    s.progress = &seen;
    setReportServices(s);
    StopMoment at;
    at.stops = false;
    ui::Script script;
    if (stops)
        script.message("Error", "Company: No Further Record  Press OK to end this application", {}, Button::None,
                       Button::Ok, [&] {
                           at.progressOpen = !seen.openedAs.empty() && seen.closedAs.empty();
                           at.outputAsked = !chooser.requests.empty();
                           at.stops = true;
                       });
    try {
        EXPECT_EQ(runWithCompanyEmptied(program, name, script, [&] { run(procedure); }), stops ? 1 : 0);
    } catch (const ui::ScriptFailure& e) {
        ADD_FAILURE() << e.what();
    }
    at.companyOpened = seen.companyOpen;
    at.forexOpened = seen.forexOpen;
    setReportServices(installed);
    return at;
}
// The name the company is renamed to, under the window, to show where a
// run's read starts: it sorts before any name a test gives the company.
inline constexpr std::string_view kRenamedCompany = "Aardvark Holdings";
// Where `procedure`'s read of the company record starts, with the company
// renamed (kRenamedCompany) after the window read it: a run that reads the
// first record prints the new name; one that reads on from the name the
// window read finds no record after it and stops the program. `expected`
// says which box the run may show; none when it did neither.
inline std::optional<CompanyFrom> companyReadFrom(dict::Program program, std::string_view name,
                                                  const std::string& procedure, CompanyFrom expected,
                                                  const RunByName& run = runFromTheCatalog) {
    SCOPED_TRACE(procedure);
    report::ScriptedPreviewer previewer;
    const report::RunServices installed = reportServices();
    report::RunServices s = installed;
    s.previewer = &previewer;
    setReportServices(s);
    int rc = -1;
    try {
        rc = runWithCompanyChanged(program, name, expected == CompanyFrom::Held ? companyStop() : ui::Script{},
                                   [] { renameCompany(kRenamedCompany); }, [&] { run(procedure); });
    } catch (const ui::ScriptFailure& e) {
        ADD_FAILURE() << e.what();
    }
    setReportServices(installed);
    if (rc == 1) return CompanyFrom::Held;
    if (rc == 0 && previewer.pages)
        for (const report::Page& p : previewer.pages->pages)
            for (const auto& item : p.items)
                if (const auto* t = std::get_if<report::TextItem>(&item);
                    t && p.textOf(*t).find(kRenamedCompany) != std::string_view::npos)
                    return CompanyFrom::First;
    return std::nullopt;
}
// Each procedure's company stop comes where its case says, and where the
// case gives it, the read starts where it says.
struct ReadCase {
    const char* procedure;
    StopMoment at;
    std::optional<CompanyFrom> from = std::nullopt;
};
inline void expectTheCompanyReadWhereEachRunSays(dict::Program program, std::string_view name,
                                                 std::initializer_list<ReadCase> cases,
                                                 const RunByName& run = runFromTheCatalog) {
    for (const ReadCase& c : cases) {
        EXPECT_EQ(companyStopMoment(program, name, c.procedure, c.at.stops, run), c.at) << c.procedure;
        if (c.from) {
            EXPECT_EQ(companyReadFrom(program, name, c.procedure, *c.from, run), c.from) << c.procedure;
        }
    }
}

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        db::setOwnerPassword("abcdefgh");
        dict::handDownToRuntime();
        for (const char* label : {"ColorSch", "Company"}) {
            db::TableDef def = dict::findTable(label)->def;
            def.createIfMissing = true;
            db::Table t(def);
            if (!t.open()) throw std::runtime_error(std::string("cannot create ") + label);
            if (std::string(label) == "Company") {
                t.rec().clear();
                t.rec()["COM:Name"] = "Test Company";
                t.rec()["COM:DateFormat"] = "C";
                if (!t.add()) throw std::runtime_error("cannot add the company record");
            }
        }
        AppErrors().clearHistory();
        AppErrors().setPresenter([this](const MessagePrompt& p) {
            shown.push_back(p);
            return p.defaultButton;
        });
        previous_ = fw::currentTables();
        fw::setCurrentTables(&tables_);
        dict::DictionarySetup();
        useServices();
    }
    void TearDown() override {
        ui::setThreadHooks({}, {});
        dict::DictionaryTeardown();
        fw::setCurrentTables(previous_);
        setReportServices({});
        AppErrors().setPresenter({});
        db::setOwnerPassword("");
    }

    static void add(const char* label, std::initializer_list<std::pair<const char*, std::string>> fields) {
        Adder(label).add(fields);
    }

    // The company keeps its books in this currency (COM:ORIGCURRENCY).
    static void keepBooksIn(const char* currency) {
        Adder company("Company");
        db::Table& t = company.table();
        ASSERT_TRUE(t.setPhysical());
        ASSERT_TRUE(t.next());
        t.rec()["COM:ORIGCURRENCY"] = currency;
        ASSERT_TRUE(t.put());
    }
    // `procedure` run from the catalog after the company table was emptied:
    // the runtime's stop and no other box, the program ends (exit code 1)
    // and nothing is output.
    void expectTheCompanyStopEndsTheProgram(dict::Program program, std::string_view name,
                                            const std::string& procedure) {
        expectTheCompanyStopEndsTheProgram(program, name, procedure, [&] { reportCatalog().run(procedure); });
    }
    void expectTheCompanyStopEndsTheProgram(dict::Program program, std::string_view name, const std::string& label,
                                            const std::function<void()>& run) {
        SCOPED_TRACE(label);
        useServices();
        bool wentOn = false;
        const int rc = runWithCompanyEmptied(program, name, companyStop(), [&] {
            run();
            wentOn = true;
        });
        EXPECT_EQ(rc, 1);
        EXPECT_FALSE(wentOn) << "the program went on after the run";
        EXPECT_EQ(previewer->shown, 0);
    }
    // The same for a report that reads no company record of its own: it
    // prints the heading from the record the window read with no box on the
    // way, and the program goes on.
    void expectTheRecordTheWindowReadServes(dict::Program program, std::string_view name,
                                            const std::string& procedure, const std::string& companyLine) {
        SCOPED_TRACE(procedure);
        useServices();
        report::Response r = report::Response::Cancelled;
        const int rc = runWithCompanyEmptied(program, name, {}, [&] { r = reportCatalog().run(procedure); });
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(r, report::Response::Completed);
        ASSERT_EQ(previewer->shown, 1);
        const auto lines = allLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), companyLine), lines.end()) << companyLine;
    }
    // A report that reads the company record when its progress window opens
    // reads nothing before: with the company table emptied, `procedure`
    // ends where `before` says (a selection without records says "No
    // Records"; a refused output question ends quietly), and the program
    // goes on.
    enum class Before { NoRecords, OutputRefused };
    void expectNoCompanyReadBefore(Before before, dict::Program program, std::string_view name,
                                   const std::string& procedure) {
        expectNoCompanyReadBefore(before, program, name, procedure, [&] { return reportCatalog().run(procedure); });
    }
    void expectNoCompanyReadBefore(Before before, dict::Program program, std::string_view name, const std::string& label,
                                   const std::function<report::Response()> run) {
        SCOPED_TRACE(label);
        useServices();
        report::PresetChooser chooser(std::nullopt);
        if (before == Before::OutputRefused) {
            report::RunServices s = reportServices();
            s.chooser = &chooser;
            setReportServices(s);
        }
        ui::Script script;
        if (before == Before::NoRecords)
            script.message("No Records", "There are no records available to process.", Button::Ok);
        report::Response r = report::Response::Completed;
        const int rc = runWithCompanyEmptied(program, name, script, [&] { r = run(); });
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(r, report::Response::Cancelled);
        if (before == Before::OutputRefused) {
            EXPECT_EQ(chooser.requests.size(), 1u);
        }
        EXPECT_EQ(previewer->shown, 0);
        useServices();
    }
    // Every thread the window runtime starts gets the table objects.
    static void tablesPerThread() {
        dict::handDownToRuntime();
    }
    // The run said "No Records" and showed nothing.
    void expectNoRecords() const {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, "No Records");
        EXPECT_EQ(shown[0].text, "There are no records available to process.");
        EXPECT_EQ(previewer->shown, 0);
    }
    // A report saved from the preview as PDF and as XML into the data folder.
    struct Saved {
        bool completed = false;
        std::filesystem::path pdf, xml;
        std::string text;  // the PDF's text, by words
    };
    // The preview of the next run saves it as <name>.pdf and <name>.xml.
    Saved savingAsPdfAndXml(const std::string& name) {
        Saved s;
        s.pdf = dir.path() / (name + ".pdf");
        s.xml = dir.path() / (name + ".xml");
        using A = report::ScriptedPreviewer::Action;
        useServices({A{A::SaveAs, report::Generator::Pdf}, A{A::SaveAs, report::Generator::Xml}}, {s.pdf, s.xml});
        return s;
    }
    // Runs `procedure` from the catalog with its preview saving it as
    // <procedure>.xml in the data folder; that file (empty when the run did
    // not complete).
    std::filesystem::path savedAsXml(const std::string& procedure) {
        const std::filesystem::path xml = dir.path() / (procedure + ".xml");
        using A = report::ScriptedPreviewer::Action;
        useServices({A{A::SaveAs, report::Generator::Xml}}, {xml});
        const report::Response r = reportCatalog().run(procedure);
        EXPECT_EQ(r, report::Response::Completed) << procedure;
        return r == report::Response::Completed ? xml : std::filesystem::path();
    }
    // Checks both saved files: qpdf passes the PDF and its document
    // information names the report as `subject` and the program as
    // `creator`; xmllint reads the XML. Keeps the PDF's text. With the
    // environment variable `keepEnv` naming a folder, both files are copied
    // there to be looked at.
    static void checkSaved(Saved& s, const std::string& subject, const std::string& creator,
                           const char* keepEnv = nullptr) {
        s.completed = true;
        s.text = checkedPdf(s.pdf, subject, creator);
        const Ran lint = runTool("xmllint --noout '" + s.xml.string() + "'");
        EXPECT_EQ(lint.status, 0) << lint.out;
        if (const char* keep = keepEnv ? std::getenv(keepEnv) : nullptr; keep && *keep)
            for (const auto& f : {s.pdf, s.xml})
                std::filesystem::copy_file(f, std::filesystem::path(keep) / f.filename(),
                                           std::filesystem::copy_options::overwrite_existing);
    }
    // Runs `procedure` from the catalog saving it as PDF and XML, and checks
    // both files as checkSaved does.
    Saved savedAsPdfAndXml(const std::string& procedure, const std::string& subject, const std::string& creator,
                           const char* keepEnv = nullptr) {
        Saved s = savingAsPdfAndXml(procedure);
        const report::Response r = reportCatalog().run(procedure);
        EXPECT_EQ(r, report::Response::Completed) << procedure;
        if (r == report::Response::Completed) checkSaved(s, subject, creator, keepEnv);
        return s;
    }

    // XPath checks over the XML of report runs: each procedure named is run
    // once (after `before` with its name), saved as PDF and XML with the
    // subject `subjectOf` gives it and the program `creator`; the answer is
    // "file query: value" for each check whose query gives another value.
    struct RunCheck {
        const char *procedure, *query, *value;
    };
    std::vector<std::string> xmlMismatches(const std::vector<RunCheck>& checks,
                                           const std::function<std::string(const std::string&)>& subjectOf,
                                           const std::string& creator,
                                           const std::function<void(const std::string&)>& before = {}) {
        std::vector<std::string> saved;
        std::vector<XPathCheck> named;
        for (const RunCheck& c : checks) {
            const std::string procedure = c.procedure;
            if (std::find(saved.begin(), saved.end(), procedure) == saved.end()) {
                saved.push_back(procedure);
                if (before) before(procedure);
                if (!savedAsPdfAndXml(procedure, subjectOf(procedure), creator).completed)
                    return {procedure + " did not complete"};
            }
            named.push_back({(dir.path() / (procedure + ".xml")).string(), c.query, c.value});
        }
        return xpathMismatches(named);
    }

    // The output question comes before anything is read: cancelling it ends
    // `procedure` with nothing shown, and it offered the four outputs in the
    // program's order.
    void expectCancelledAtTheOutputQuestion(const std::string& procedure,
                                            const std::vector<std::string>& outputs = {"Print", "XML", "PDF", "HTML"}) {
        report::PresetChooser chooser(std::nullopt);
        report::RunServices s = reportServices();
        s.chooser = &chooser;
        setReportServices(s);
        EXPECT_EQ(reportCatalog().run(procedure), report::Response::Cancelled) << procedure;
        ASSERT_EQ(chooser.requests.size(), 1u);
        std::vector<std::string> captions;
        for (const auto& item : chooser.requests[0].items) captions.push_back(item.caption);
        EXPECT_EQ(captions, outputs);
        EXPECT_EQ(previewer->shown, 0);
        EXPECT_TRUE(shown.empty());
    }

    // `procedure` run to a PDF file, its preview's Print answered by
    // cancelling the file question: whether that ended the preview as a
    // printed report (the previewer's result of Print); nothing is written.
    bool printEndsOnACancelledFileQuestion(const std::string& procedure) {
        useServices({{report::ScriptedPreviewer::Action::Print}});
        report::PresetChooser chooser(report::Output::Pdf);
        report::RunServices s = reportServices();
        s.chooser = &chooser;
        setReportServices(s);
        EXPECT_EQ(reportCatalog().run(procedure), report::Response::Completed) << procedure;
        EXPECT_EQ(saveDialog->titles, std::vector<std::string>{"Save PDF File"}) << procedure;
        for (const auto& f : std::filesystem::recursive_directory_iterator(dir.path()))
            EXPECT_NE(f.path().extension(), ".PDF") << f.path();
        return previewer->results == std::vector<bool>{true};
    }

    // `procedure` run while another program holds the table `label`, which
    // the run opens itself: the table objects' messages of the open, the
    // output question all the same, then the message of the run's first
    // read of that table, and the run ends cancelled with no preview.
    void expectHeldTableReportedWhenRead(const std::string& procedure, const std::string& label) {
        expectHeldTable(HeldOpen::GoesOn, procedure, label, [&] { return reportCatalog().run(procedure); });
    }
    // What a run does after the open of a table held by another program:
    // goes on to the output question and its first read of the table (as
    // above), or ends with the table objects' messages of the open, with no
    // question asked.
    enum class HeldOpen { GoesOn, EndsTheRun };
    void expectHeldTable(HeldOpen after, const std::string& procedure, const std::string& label,
                         const std::function<report::Response()>& run) {
        SCOPED_TRACE(procedure + " with " + label + " held");
        useServices();
        report::PresetChooser chooser(report::Output::Print);
        report::RunServices s = reportServices();
        s.chooser = &chooser;
        setReportServices(s);
        shown.clear();
        {
            const db::TableDef& def = dict::findTable(label)->def;
            qm::test::TableLock held(def.fileName(), 50, def.encrypted ? db::ownerPassword() : std::string());
            EXPECT_EQ(run(), report::Response::Cancelled);
        }
        std::vector<std::string> said;
        for (const auto& p : shown) said.push_back(p.title + ": " + p.text);
        std::vector<std::string> expected = {
            "Access Denied: Could not get write access to " + label + " so trying read-only.",
            "File Access Error: File " + label + " could not be opened.  Error: File Is Locked."};
        if (after == HeldOpen::GoesOn)
            expected.push_back("File Access Error: File " + label + " could not be opened.  Error: File Not Open.");
        EXPECT_EQ(said, expected);
        EXPECT_EQ(chooser.requests.size(), after == HeldOpen::GoesOn ? 1u : 0u) << "the output question";
        EXPECT_EQ(previewer->shown, 0);
        EXPECT_TRUE(printer.pagesPrinted.empty());
        useServices();
    }

    // Runs `procedure` from the catalog into the preview, with no message on
    // the way; its pages' lines.
    std::vector<std::string> run(const std::string& procedure) {
        useServices();
        shown.clear();
        EXPECT_EQ(reportCatalog().run(procedure), report::Response::Completed) << procedure;
        for (const auto& p : shown) ADD_FAILURE() << p.title << ": " << p.text;
        return allLines();
    }

    // Each member run on its own says "No Records" and shows no preview.
    template <class Members>
    void expectNoRecords(const Members& members) {
        for (const auto& m : members) {
            SCOPED_TRACE(std::string(m.procedure));
            useServices();
            shown.clear();
            reportCatalog().run(m.procedure);
            EXPECT_EQ(shownReport(), "");
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].title, "No Records");
        }
    }

    // The report the preview last showed, by its settings section.
    std::string shownReport() const { return previewer && previewer->shown ? previewer->settingsSection : ""; }

    // Headless services: the preview does `actions`, the save dialog answers `files`.
    void useServices(std::vector<report::ScriptedPreviewer::Action> actions = {},
                     std::vector<std::filesystem::path> files = {}) {
        previewer.emplace(std::move(actions));
        saveDialog.emplace(std::move(files));
        report::RunServices s;
        s.progress = &progress;
        s.previewer = &*previewer;
        s.saveDialog = &*saveDialog;
        s.printer = &printer;
        s.clock = [] { return 0; };
        setReportServices(s);
    }

    // Every page the preview showed, each line by its words.
    std::vector<std::vector<std::string>> pages() const {
        std::vector<std::vector<std::string>> out;
        if (previewer && previewer->pages)
            for (const auto& p : previewer->pages->pages) {
                std::vector<std::string> lines;
                for (const auto& l : report::textDump(p, 50, lineTops)) lines.push_back(words(l));
                out.push_back(std::move(lines));
            }
        return out;
    }
    // The drawn texts of the preview's first page whose inked parts run into
    // one another above `belowY` (thousandths of an inch from the top), each
    // pair as "left|right": a text cut or overprinted by its neighbour.
    std::vector<std::string> overlappingTexts(report::Thou belowY) const {
        if (!previewer || !previewer->pages || previewer->pages->pages.empty()) return {};
        return textClashes(*previewer->pages, 0, belowY, false);
    }

    // With every text of the data widened to its field, each member of a
    // family runs (through `run(member)`, by default the catalog's procedure
    // of its name) and holds each text inside its box
    // (expectMembersHoldTextsInsideTheirBoxes). A member of one asset group
    // (`oneGroup`) runs with the group "N" in `assetGrp`, the others with
    // "A".
    template <class Members, class Run>
    void expectEveryTextInsideItsBox(const Members& members, std::string* assetGrp, Run run) {
        expectMembersHoldTextsInsideTheirBoxes(members, [&](const auto& m) {
            if constexpr (requires { m.oneGroup; })
                if (assetGrp) *assetGrp = m.oneGroup ? "N" : "A";
            return pagesOf([&] { return run(m); });
        });
    }
    template <class Members>
    void expectEveryTextInsideItsBox(const Members& members, std::string* assetGrp = nullptr) {
        expectEveryTextInsideItsBox(members, assetGrp,
                                    [](const auto& m) { return reportCatalog().run(std::string(m.procedure)); });
    }

    // The same with every range as wide as its field on both sides, as
    // `selectRanges` sets them over the widened data (by default those of
    // `g`, selectWidestRanges): the heading's range values print beside
    // their captions ("to ") at their widest.
    // The range values print whole but in the boxes `narrowRanges` lists,
    // those the page makes too narrow for the field's widest value.
    template <class Members>
    void expectEveryTextInsideItsBoxOverTheWidestRanges(const Members& members, std::string* assetGrp,
                                                        const std::function<void()>& selectRanges,
                                                        const std::vector<OwnNarrowBox>& narrowRanges) {
        expectMembersHoldTextsInsideTheirBoxes(
            members,
            [&](const auto& m) {
                if constexpr (requires { m.oneGroup; })
                    if (assetGrp) *assetGrp = m.oneGroup ? "N" : "A";
                return pagesOf([&] { return reportCatalog().run(std::string(m.procedure)); });
            },
            selectRanges, narrowRanges);
    }
    template <class Members>
    void expectEveryTextInsideItsBoxOverTheWidestRanges(const Members& members, common::SelectionGlobals& g,
                                                        const std::vector<OwnNarrowBox>& narrowRanges) {
        expectEveryTextInsideItsBoxOverTheWidestRanges(members, &g.AssetGrp, [&] { selectWidestRanges(g); },
                                                       narrowRanges);
    }

    // Every member of a family prints every value whole on the sample
    // register (expectMembersPrintEveryValueWhole); `run(member)` runs it
    // (after setting what the member needs from the register).
    template <class Members, class Run>
    void expectEveryValueWhole(const Members& members, Run run, const std::vector<OwnNarrowBox>& narrow = {}) {
        expectMembersPrintEveryValueWhole(
            members, [&](const auto& m) { return pagesOf([&] { return run(m); }); }, narrow);
    }

    // Every member of a family prints the widest codes whole where its boxes
    // hold them (expectMembersPrintTheWidestCodesWhole); `run(member)` runs
    // it, `select` sets the range values over the widened data and gives them.
    template <class Members, class Run>
    void expectTheWidestCodesWhole(const Members& members, Run run,
                                   const std::function<std::vector<std::string>()>& select,
                                   const std::vector<OwnNarrowBox>& narrow = {}) {
        expectMembersPrintTheWidestCodesWhole(
            members, [&](const auto& m) { return pagesOf([&] { return run(m); }); }, select, narrow);
    }

    // The same for a family whose members the catalog runs by name, after the
    // selection of the whole sample register into `g` (selectSampleRegister)
    // and `more` (what a program selects beyond it).
    template <class Members>
    void expectEveryMemberPrintsEveryValueWhole(const Members& members, common::SelectionGlobals& g,
                                                const std::vector<OwnNarrowBox>& narrow = {},
                                                const std::function<void()>& more = {}) {
        expectEveryValueWhole(
            members,
            [&](const auto& m) {
                bool oneGroup = false;
                if constexpr (requires { m.oneGroup; }) oneGroup = m.oneGroup;
                selectSampleRegister(g, oneGroup);
                if (more) more();
                return reportCatalog().run(std::string(m.procedure));
            },
            narrow);
    }

    // Every member of a family prints the widest codes whole where their
    // boxes as drawn hold them (expectMembersPrintTheWidestCodesWhereTheirBoxesHoldThem);
    // `run(member)` runs it, a member of one asset group (`oneGroup`) with
    // the group "N" in `assetGrp`, the others with "A"; `afterWidening` sets
    // the ranges over the widened data.
    template <class Members, class Run>
    void expectTheWidestCodesWhereTheirBoxesHoldThem(const Members& members, std::string* assetGrp, Run run,
                                                     const std::function<void()>& afterWidening = {}) {
        expectMembersPrintTheWidestCodesWhereTheirBoxesHoldThem(
            members,
            [&](const auto& m) {
                if constexpr (requires { m.oneGroup; })
                    if (assetGrp) *assetGrp = m.oneGroup ? "N" : "A";
                return pagesOf([&] { return run(m); });
            },
            afterWidening);
    }
    // The same for a family whose members the catalog runs by name, every
    // range of `g` as wide as its field on both sides (selectWidestRanges).
    template <class Members>
    void expectTheWidestCodesWhereTheirBoxesHoldThem(const Members& members, common::SelectionGlobals& g) {
        expectTheWidestCodesWhereTheirBoxesHoldThem(
            members, &g.AssetGrp, [](const auto& m) { return reportCatalog().run(std::string(m.procedure)); },
            [&] { selectWidestRanges(g); });
    }

    // The pages a run showed in the preview, or what it said instead.
    template <class Run>
    MemberPages pagesOf(Run run) {
        useServices();
        shown.clear();
        MemberPages out;
        if (run() == report::Response::Completed && previewer->pages) out.pages = &*previewer->pages;
        else
            for (const auto& p : shown) out.said.push_back(p.title + ": " + p.text);
        return out;
    }

    // All pages' lines in one list.
    std::vector<std::string> allLines() const {
        std::vector<std::string> out;
        for (auto& p : pages()) out.insert(out.end(), p.begin(), p.end());
        return out;
    }

    // Which texts pages() reads as one line.
    report::LineTops lineTops = report::LineTops::Shared;
    qm::test::TempDataDir dir;
    report::RecordingProgress progress;
    std::optional<report::ScriptedPreviewer> previewer;
    std::optional<report::PresetSaveDialog> saveDialog;
    report::RecordingPrinter printer;
    std::vector<MessagePrompt> shown;

private:
    fw::ThreadTables tables_;
    fw::ThreadTables* previous_ = nullptr;
};

}  // namespace qm::common::test
