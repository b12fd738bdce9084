// The XML output: one document, lines ended by CR LF.
//
//   <?xml version="1.0" ?>
//   <Root>
//    <ASS_AssetNo>A0001</ASS_AssetNo>
//    <Grand_Total>
//     <FRXPurPrice_3>1,234.00</FRXPurPrice_3>
//    </Grand_Total>
//    <String9/>
//   </Root>
//
// An element holds the printed text and nothing else: no line break or
// indentation is added inside it (a multi-line text keeps its own lines).
// An element whose tag names a parent is written inside the latest element
// of that name written so far (under the root element when there is none).
#include <fstream>
#include <unordered_map>

#include "qm/report/outputs.h"

namespace qm::report {

namespace {

struct Node {
    std::string name;
    std::string content;
    std::vector<std::size_t> children;
};

void writeNode(std::string& out, const std::vector<Node>& nodes, std::size_t i, int depth) {
    const Node& n = nodes[i];
    const std::string indent(std::size_t(depth), ' ');
    if (n.content.empty() && n.children.empty()) {
        out += indent + "<" + n.name + "/>\r\n";
        return;
    }
    out += indent + "<" + n.name + ">";
    // A line break inside the content ends its line in CR LF as well.
    for (char c : n.content) {
        if (c == '\r') continue;
        if (c == '\n') out += "\r\n";
        else out.push_back(c);
    }
    if (!n.children.empty()) {
        out += "\r\n";
        for (std::size_t child : n.children) writeNode(out, nodes, child, depth + 1);
        out += indent;
    }
    out += "</" + n.name + ">\r\n";
}

}  // namespace

std::string renderXml(const Document& doc, const XmlOptions& options) {
    std::vector<Node> nodes;
    std::vector<std::size_t> top;
    std::unordered_map<std::string, std::size_t> latest;  // element name (normalised) -> node

    auto add = [&](const ItemTag& tag, std::string_view printed) {
        Node n;
        n.name = xmlElementName(tag.name);
        if (tag.valueFromText) n.content = tag.cdata ? xmlCData(printed) : xmlContent(printed, options.blanks);
        std::size_t index = nodes.size();
        nodes.push_back(std::move(n));
        bool placed = false;
        if (!tag.parent.empty()) {
            auto it = latest.find(elementNameKey(tag.parent));
            if (it != latest.end()) {
                nodes[it->second].children.push_back(index);
                placed = true;
            }
        }
        if (!placed) top.push_back(index);
        latest[elementNameKey(tag.name)] = index;
    };

    for (const auto& page : doc.pages)
        for (const auto& item : page.items) {
            if (const auto* t = std::get_if<TextItem>(&item)) {
                if (const ItemTag* tag = doc.tag(t->tag)) add(*tag, page.wholeTextOf(*t));
            } else if (const auto* b = std::get_if<BoxItem>(&item)) {
                if (const ItemTag* tag = doc.tag(b->tag)) add(*tag, page.captionOf(*b));
            }
        }

    std::string out = "<?xml version=\"1.0\" ?>\r\n";
    const std::string root = xmlElementName(options.rootTag);
    out += "<" + root + ">\r\n";
    for (std::size_t i : top) writeNode(out, nodes, i, 1);
    out += "</" + root + ">\r\n";
    return out;
}

void writeXml(const Document& doc, const std::filesystem::path& file, const XmlOptions& options) {
    writeOutputFile(file, renderXml(doc, options));
}

}  // namespace qm::report
