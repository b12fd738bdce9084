#include <algorithm>
#include <map>

#include "qm/report/outputs.h"

namespace qm::report {

std::vector<std::string> textDump(const Page& page, Thou columnWidth) {
    if (columnWidth <= 0) columnWidth = 50;
    struct Piece {
        Thou x;
        std::string_view text;
    };
    std::map<Thou, std::vector<Piece>> rows;
    for (const auto& item : page.items) {
        if (const auto* t = std::get_if<TextItem>(&item)) {
            if (t->drawn && t->textLength > 0) rows[t->y].push_back({t->x, page.textOf(*t)});
        } else if (const auto* b = std::get_if<BoxItem>(&item)) {
            if (b->framed && b->captionLength > 0) rows[b->y].push_back({b->x + 100, page.captionOf(*b)});
        }
    }
    std::vector<std::string> lines;
    for (auto& [y, pieces] : rows) {
        std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.x < b.x; });
        std::string line;
        for (const auto& p : pieces) {
            std::size_t col = p.x <= 0 ? 0 : std::size_t((p.x + columnWidth / 2) / columnWidth);
            if (line.size() < col) line.append(col - line.size(), ' ');
            else if (!line.empty() && line.back() != ' ') line.push_back(' ');
            line.append(p.text);
        }
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace qm::report
