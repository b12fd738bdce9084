#pragma once
// The elements of a report's XML as a list a test compares with the names a
// report gives its controls: every element in document order with its text,
// the names the XML lacks or has beyond a list, and a run of names in order.
#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "qm/report/outputs.h"
#include "qm/report/rules.h"

namespace qm::common::test {

struct XmlElement {
    std::string name, text;
};

// The elements of the XML the document gives, in document order, without
// the root; an empty element has no text.
inline std::vector<XmlElement> xmlElements(const report::Document& doc) {
    const std::string xml = report::renderXml(doc);
    static const std::regex element(R"(<([A-Za-z_][^\s/>]*)(/?)>([^<]*))");
    std::vector<XmlElement> out;
    for (std::sregex_iterator i(xml.begin(), xml.end(), element), end; i != end; ++i)
        out.push_back({(*i)[1], (*i)[2].length() ? std::string() : std::string((*i)[3])});
    if (!out.empty()) out.erase(out.begin());
    return out;
}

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
