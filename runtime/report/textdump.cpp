/*
 * Turns a page into lines of plain text. Drawn texts and box captions are collected by their y,
 * close rows are joined if asked, and each line is then laid out by x on a character grid.
 */
#include <algorithm>
#include <map>

#include "qm/report/outputs.h"

namespace qm::report {

std::vector<std::string> textDump(const Page& page, Thou columnWidth, LineTops tops) {
    if (columnWidth <= 0) columnWidth = 50;
    struct Piece {
        Thou x;
        std::string_view text;
    };
    struct Row {
        Thou height = 0;  // the tallest text's line height
        std::vector<Piece> pieces;
    };
    std::map<Thou, Row> rows;
    for (const auto& item : page.items) {
        if (const auto* t = std::get_if<TextItem>(&item)) {
            if (!t->drawn || t->textLength == 0) continue;
            Row& r = rows[t->y];
            r.height = std::max(r.height, t->height);
            r.pieces.push_back({t->x, page.textOf(*t)});
        } else if (const auto* b = std::get_if<BoxItem>(&item)) {
            if (b->framed && b->captionLength > 0) rows[b->y].pieces.push_back({b->x + 100, page.captionOf(*b)});
        }
    }
    // Within half a line, a row whose top edge lies less than half a line
    // below the top of the line before it is part of that line.
    std::vector<Row> joined;
    Thou lineTop = 0;
    for (auto& [y, row] : rows) {
        // Distance is measured from the line's first row, so joins cannot chain downwards. With
        // height 140 and top 100, a row at 169 joins and one at 170 starts a new line.
        if (tops == LineTops::WithinHalfALine && !joined.empty() && y - lineTop < joined.back().height / 2) {
            Row& line = joined.back();
            line.pieces.insert(line.pieces.end(), row.pieces.begin(), row.pieces.end());
            continue;
        }
        lineTop = y;
        joined.push_back(std::move(row));
    }
    std::vector<std::string> lines;
    for (Row& row : joined) {
        std::vector<Piece>& pieces = row.pieces;
        std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.x < b.x; });
        std::string line;
        for (const auto& p : pieces) {
            // Rounds to the nearest column: with width 50, x = 74 gives 1 and x = 75 gives 2.
            std::size_t col = p.x <= 0 ? 0 : std::size_t((p.x + columnWidth / 2) / columnWidth);
            if (line.size() < col) line.append(col - line.size(), ' ');
            else if (!line.empty() && line.back() != ' ') line.push_back(' ');
            line.append(p.text);
        }
        // For a line of spaces only, npos + 1 wraps to 0 and the line becomes empty.
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace qm::report
