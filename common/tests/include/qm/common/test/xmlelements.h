#pragma once
// A report's XML output read back as its elements, and compared with the
// names (and captions) a report gives its controls. The report engine
// writes each element on a line of its own, indented by its depth, the
// root's children by one blank; every reader here reads the elements that
// way, in document order, and each comparison is as strict as its test
// needs: the whole list line by line (xmlElementLines against
// expectedXmlElements, or both sorted), the root's children in order or as a
// set (elementListMismatches), the names as a set or a run of them in order
// (elementNameDifferences, runStartingAs).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qm/report/outputs.h"
#include "qm/report/rules.h"

namespace qm::common::test {

// Runs of blanks made one, so that a line compares by its words.
inline std::string words(const std::string& line) {
    std::istringstream in(line);
    std::string w, out;
    while (in >> w) out += (out.empty() ? "" : " ") + w;
    return out;
}

// A text as written in an element, with the five escaped characters read back.
inline std::string xmlUnescaped(std::string text) {
    static const std::pair<std::string, std::string> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, c] : kEntities)
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + c.size()))
            text.replace(at, entity.size(), c);
    return text;
}

// One element of the XML: its name, the names of the elements it stands in
// and its own ("Grand_Total/FRXPurPrice_3"), its depth (the root's children
// 1) and its text, read back, up to the next tag; an empty element has no
// text.
struct XmlElement {
    std::string name, text;
    std::string path;
    std::size_t depth = 0;
};

// Every element of an XML text the report engine wrote, in document order,
// the root left out.
inline std::vector<XmlElement> readXmlElements(const std::string& xml) {
    std::vector<XmlElement> out;
    std::vector<std::string> open;
    for (std::size_t start = 0; start < xml.size();) {
        std::size_t end = xml.find('\n', start);
        if (end == std::string::npos) end = xml.size();
        const std::size_t depth = xml.find_first_not_of(' ', start) - start;
        const std::size_t at = start + depth;
        start = end + 1;
        if (at >= end || xml[at] != '<' || at + 1 >= end || std::string_view("/?!").find(xml[at + 1]) != std::string_view::npos)
            continue;
        const std::size_t nameEnd = std::min(xml.find_first_of(" />\r\n", at + 1), end);
        open.resize(depth + 1);
        open[depth] = xml.substr(at + 1, nameEnd - at - 1);
        if (depth == 0) continue;
        XmlElement e;
        e.name = open[depth];
        e.depth = depth;
        for (std::size_t d = 1; d <= depth; ++d) e.path += (d > 1 ? "/" : "") + open[d];
        if (nameEnd < xml.size() && xml[nameEnd] == '>') {
            const std::size_t textEnd = std::min(xml.find('<', nameEnd + 1), xml.size());
            e.text = xmlUnescaped(xml.substr(nameEnd + 1, textEnd - nameEnd - 1));
        }
        out.push_back(std::move(e));
    }
    return out;
}

inline std::vector<XmlElement> readXmlElements(const std::filesystem::path& xml) {
    std::ifstream in(xml, std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    return readXmlElements(whole.str());
}

// The elements of the XML the document gives.
inline std::vector<XmlElement> xmlElements(const report::Document& doc) {
    return readXmlElements(report::renderXml(doc));
}

// ---- The whole list, line by line

// The elements of an XML file, one line per element, its path
// ("Grand_Total/FRXPurPrice_3"). An element that `expected` (as
// expectedXmlElements gives it) names with a text has its own text after its
// name ("String7=to "), so that the two compare line by line.
inline std::string xmlElementLines(const std::filesystem::path& xml, const std::string& expected = "") {
    std::set<std::string> withText;
    std::istringstream want(expected);
    for (std::string l; std::getline(want, l);)
        if (const std::size_t eq = l.find('='); eq != l.npos) withText.insert(l.substr(0, eq));
    std::string out;
    for (const XmlElement& e : readXmlElements(xml))
        out += e.path + (withText.count(e.path) ? "=" + e.text : "") + "\n";
    return out;
}

// The elements a report must write, one line each as xmlElementLines gives
// them, from the labels of its printed controls in print order: a label
// stands for the element of its name (colons written "_"), "label=text" for
// a caption's element holding its text, and a label that `parents` names is
// written inside the latest element before it of its parent's name, after
// the elements already in it.
inline std::string expectedXmlElements(const std::vector<std::string>& labels,
                                       const std::vector<std::pair<std::string, std::string>>& parents = {}) {
    std::vector<std::string> out;
    for (const std::string& entry : labels) {
        const std::size_t eq = entry.find('=');
        const std::string label = entry.substr(0, eq);
        std::string element = report::xmlElementName(label) + (eq == entry.npos ? "" : entry.substr(eq));
        const auto parent = std::find_if(parents.begin(), parents.end(), [&](const auto& p) { return p.first == label; });
        if (parent == parents.end()) {
            out.push_back(element);
            continue;
        }
        const std::string name = report::xmlElementName(parent->second);
        const auto last = std::find(out.rbegin(), out.rend(), name);
        if (last == out.rend()) {
            out.push_back(element);
            continue;
        }
        auto at = last.base();
        while (at != out.end() && at->rfind(name + "/", 0) == 0) ++at;
        out.insert(at, name + "/" + element);
    }
    std::string text;
    for (const std::string& e : out) text += e + "\n";
    return text;
}

// The lines of a text in order of their text: two lists of elements that
// compare by name alone, where a report gives no order.
inline std::string sortedLines(const std::string& lines) {
    std::istringstream in(lines);
    std::vector<std::string> all;
    for (std::string l; std::getline(in, l);) all.push_back(l);
    std::sort(all.begin(), all.end());
    std::string out;
    for (const std::string& l : all) out += l + "\n";
    return out;
}

// ---- The root's children, in order or as a set

// The root's children, each name once with the text of its first element.
inline std::vector<XmlElement> xmlFirstElements(const std::filesystem::path& xml) {
    std::vector<XmlElement> out;
    for (XmlElement& e : readXmlElements(xml))
        if (e.depth == 1 && std::none_of(out.begin(), out.end(), [&](const XmlElement& o) { return o.name == e.name; }))
            out.push_back(std::move(e));
    return out;
}

// An element a report must write: the control's label (colons and all; a
// box named by its caption, its caption) and, for a caption, its text.
struct ExpectedElement {
    std::string label;
    const char* text = nullptr;
};

using ElementList = std::vector<ExpectedElement>;
// A report's list made of its bands' lists, in print order.
inline ElementList joined(std::initializer_list<ElementList> bands) {
    ElementList l;
    for (const ElementList& b : bands) l.insert(l.end(), b.begin(), b.end());
    return l;
}

// What differs between the list and the XML's root's children: each
// caption's text (by its words), the names missing from either side and,
// where `ordered`, the order. Empty when they agree.
inline std::vector<std::string> elementListMismatches(const std::filesystem::path& xml,
                                                      const std::vector<ExpectedElement>& list, bool ordered = true) {
    const std::vector<XmlElement> got = xmlFirstElements(xml);
    std::vector<std::string> want, have, out;
    for (const ExpectedElement& p : list) {
        // Without namespaces a colon is written as an underscore, and so is a blank.
        std::string name = p.label;
        for (char& c : name)
            if (c == ':' || c == ' ') c = '_';
        // A label used twice is written under one name: its first place counts.
        if (std::find(want.begin(), want.end(), name) != want.end()) continue;
        want.push_back(name);
        if (!p.text) continue;
        auto it = std::find_if(got.begin(), got.end(), [&](const XmlElement& e) { return e.name == name; });
        if (it != got.end() && words(it->text) != words(p.text))
            out.push_back(name + " reads \"" + it->text + "\", not \"" + p.text + "\"");
    }
    for (const XmlElement& e : got) have.push_back(e.name);
    auto join = [](const std::vector<std::string>& v) {
        std::string s;
        for (const std::string& n : v) s += (s.empty() ? "" : " ") + n;
        return s;
    };
    auto notIn = [](const std::vector<std::string>& a, const std::vector<std::string>& b) {
        std::vector<std::string> d;
        for (const std::string& n : a)
            if (std::find(b.begin(), b.end(), n) == b.end()) d.push_back(n);
        return d;
    };
    const auto missing = notIn(want, have), extra = notIn(have, want);
    if (!missing.empty()) out.push_back("missing: " + join(missing));
    if (!extra.empty()) out.push_back("not in the list: " + join(extra));
    if (ordered && missing.empty() && extra.empty() && want != have) {
        // From the first name out of place, a few of each.
        std::size_t i = 0;
        while (i < want.size() && i < have.size() && want[i] == have[i]) ++i;
        auto few = [&](const std::vector<std::string>& v) {
            return join({v.begin() + std::ptrdiff_t(i), v.begin() + std::ptrdiff_t(std::min(v.size(), i + 6))});
        };
        out.push_back("order after " + (i ? want[i - 1] : std::string("the start")) + ": the list's " + few(want) +
                      "; the XML's " + few(have));
    }
    return out;
}

// ---- The names as a set, or a run of them in order

// A control's name as its XML element is named ("ASS:AssetNo:2" as
// "ASS_AssetNo_2").
inline std::vector<std::string> asElementNames(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& n : names) out.push_back(report::xmlElementName(n));
    return out;
}

// Each name of `want` (control names) that no element bears, as "missing
// <name>", and each element name that `want` does not hold, as "extra
// <name>"; each name once.
inline std::vector<std::string> elementNameDifferences(const std::vector<XmlElement>& got,
                                                       const std::vector<std::string>& want) {
    const std::vector<std::string> wanted = asElementNames(want);
    std::vector<std::string> out, seen;
    for (const std::string& w : wanted)
        if (std::none_of(got.begin(), got.end(), [&](const XmlElement& e) { return e.name == w; }) &&
            std::find(seen.begin(), seen.end(), w) == seen.end()) {
            out.push_back("missing " + w);
            seen.push_back(w);
        }
    for (const XmlElement& e : got)
        if (std::find(wanted.begin(), wanted.end(), e.name) == wanted.end() &&
            std::find(seen.begin(), seen.end(), e.name) == seen.end()) {
            out.push_back("extra " + e.name);
            seen.push_back(e.name);
        }
    return out;
}

// The element names that follow the first element named as `names` begins,
// as many as `names` holds: equal to `names` (as element names) when the
// XML holds them as one run in that order.
inline std::vector<std::string> runStartingAs(const std::vector<XmlElement>& got, const std::vector<std::string>& names) {
    const std::vector<std::string> wanted = asElementNames(names);
    std::vector<std::string> out;
    if (wanted.empty()) return out;
    auto it = std::find_if(got.begin(), got.end(), [&](const XmlElement& e) { return e.name == wanted.front(); });
    for (; it != got.end() && out.size() < wanted.size(); ++it) out.push_back(it->name);
    return out;
}

// The text of the first element named as the control `name`; "" when none.
inline std::string elementText(const std::vector<XmlElement>& got, const std::string& name) {
    const std::string n = report::xmlElementName(name);
    for (const XmlElement& e : got)
        if (e.name == n) return e.text;
    return {};
}

}  // namespace qm::common::test
