#pragma once
// A report's XML output against the element list a Part gives: the names of
// the root's children, each once in the order it first appears (the bands in
// print order, the controls of a band in their order), and the text of a
// caption's first element.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "qm/common/test/reportfixture.h"

namespace qm::common::test {

struct XmlElement {
    std::string name, text;
};

// A text as written in an element, with the five escaped characters read back.
inline std::string xmlUnescaped(std::string text) {
    static const std::pair<std::string, std::string> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, c] : kEntities)
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + c.size()))
            text.replace(at, entity.size(), c);
    return text;
}

// The root's children, each name once with the text of its first element.
inline std::vector<XmlElement> xmlFirstElements(const std::filesystem::path& xml) {
    std::ifstream in(xml, std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string s = whole.str();
    // The writer puts each child of the root on a line of its own, indented by one blank.
    static const std::regex child(R"(\n <([A-Za-z_][A-Za-z0-9_.\-]*)(/>|>([^<]*)<))");
    std::vector<XmlElement> out;
    for (std::sregex_iterator i(s.begin(), s.end(), child), end; i != end; ++i)
        if (std::none_of(out.begin(), out.end(), [&](const XmlElement& e) { return e.name == (*i)[1]; }))
            out.push_back({(*i)[1], xmlUnescaped((*i)[3])});
    return out;
}

// An element a Part lists: the control's label as the Part writes it
// (colons and all; a box named by its caption, its caption) and, for a
// caption, its text.
struct PartElement {
    std::string label;
    const char* text = nullptr;
};

using PartList = std::vector<PartElement>;
// A Part's list made of its bands' lists, in print order.
inline PartList joined(std::initializer_list<PartList> bands) {
    PartList l;
    for (const PartList& b : bands) l.insert(l.end(), b.begin(), b.end());
    return l;
}

// What differs between the Part's list and the XML: each caption's text (by
// its words), the names missing from either side and, where the Part gives
// the order, the order. Empty when they agree.
inline std::vector<std::string> partListMismatches(const std::filesystem::path& xml,
                                                   const std::vector<PartElement>& part, bool ordered = true) {
    const std::vector<XmlElement> got = xmlFirstElements(xml);
    std::vector<std::string> want, have, out;
    for (const PartElement& p : part) {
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
    if (!extra.empty()) out.push_back("not in the Part: " + join(extra));
    if (ordered && missing.empty() && extra.empty() && want != have) {
        // From the first name out of place, a few of each.
        std::size_t i = 0;
        while (i < want.size() && i < have.size() && want[i] == have[i]) ++i;
        auto few = [&](const std::vector<std::string>& v) {
            return join({v.begin() + std::ptrdiff_t(i), v.begin() + std::ptrdiff_t(std::min(v.size(), i + 6))});
        };
        out.push_back("order after " + (i ? want[i - 1] : std::string("the start")) + ": the Part's " + few(want) +
                      "; the XML's " + few(have));
    }
    return out;
}

}  // namespace qm::common::test
