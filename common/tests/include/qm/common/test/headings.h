#pragma once
// A selection window's range headings as the Qt backend draws them: each a
// bold text of its own (not the title of a frame) with its words, beginning
// at its place and wide enough to show them whole. Link the target
// `qm_testsupport_drawn`.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QPoint>

#include <string>
#include <vector>

#include "qm/test/drawn.h"

namespace qm::common::test {

struct HeadingText {
    std::string id;    // "?GROUP1"
    std::string text;  // " Select Branch "
    QPoint at;         // where it begins, in dialog units
};

inline void expectHeadingTexts(const qm::test::Drawn& d, const std::vector<HeadingText>& headings) {
    for (const HeadingText& h : headings) {
        SCOPED_TRACE(h.id);
        auto* text = qobject_cast<QLabel*>(d.widget(h.id));
        ASSERT_NE(text, nullptr) << "drawn as a frame's title, not a text of its own";
        EXPECT_EQ(text->text().toStdString(), h.text);
        EXPECT_TRUE(text->font().bold());
        EXPECT_EQ(d.captionAt(h.id), h.at);
        EXPECT_GE(text->width(), text->fontMetrics().horizontalAdvance(text->text())) << "the heading is cut";
    }
}

}  // namespace qm::common::test
