#include "spinbox.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>
#include <cmath>

#include "qm/picture.h"
#include "qtimpl.h"

namespace qm::ui::qtb {

namespace {

// The narrowest the arrows get, and the narrowest frame beside the edit.
constexpr int kNarrowestArrows = 7;
constexpr int kNarrowestInset = 1;
// A line edit keeps this many pixels free each side of its text.
constexpr int kLineMargin = 2;

// The style of the spin boxes: the application's, but where a spin box is
// too narrow for its widest text the edit takes the room it needs from the
// arrows, then from the frame and the gap before the arrows.
class SpinStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* w) const override {
        const QRect own = QProxyStyle::subControlRect(cc, opt, sc, w);
        const auto* sp = dynamic_cast<const SpinBox*>(w);
        const auto* so = qstyleoption_cast<const QStyleOptionSpinBox*>(opt);
        if (cc != CC_SpinBox || !sp || !so || so->buttonSymbols == QAbstractSpinBox::NoButtons ||
            (sc != SC_SpinBoxEditField && sc != SC_SpinBoxUp && sc != SC_SpinBoxDown))
            return own;
        const QRect edit = QProxyStyle::subControlRect(cc, opt, SC_SpinBoxEditField, w);
        const QRect up = QProxyStyle::subControlRect(cc, opt, SC_SpinBoxUp, w);
        int short_ = sp->textRoom() - edit.width();
        if (short_ <= 0 || up.isEmpty()) return own;
        // Taken in turn from the arrows, the frame left of the edit and the
        // gap between the edit and the arrows, each down to its narrowest.
        auto take = [&short_](int have, int least) {
            const int given = std::clamp(short_, 0, std::max(have - least, 0));
            short_ -= given;
            return have - given;
        };
        const int arrows = take(up.width(), kNarrowestArrows);
        const int left = take(edit.left() - opt->rect.left(), kNarrowestInset);
        const int gap = take(up.left() - edit.right() - 1, 0);
        const int arrowsLeft = up.right() + 1 - arrows;
        if (sc == SC_SpinBoxEditField) {
            const int x = opt->rect.left() + left;
            return QRect(x, edit.top(), arrowsLeft - gap - x, edit.height());
        }
        return QRect(arrowsLeft, own.top(), arrows, own.height());
    }
};

// One style object for the application's spin boxes; it goes with the
// application.
QStyle* spinStyle() {
    static QPointer<SpinStyle> style;
    if (!style) {
        style = new SpinStyle;
        style->setParent(qApp);
    }
    return style;
}

// The negative number with the most digits a picture shows, and its
// largest: the widest texts it gives (a number that does not fit shows as a
// run of "#", a mark and no number).
std::vector<QString> widestTexts(const Picture& pic) {
    std::vector<QString> out;
    const Decimal largest = pic.largest();
    out.push_back(qs(pic.formatNumber(largest)).trimmed());
    for (Decimal v = largest; !v.isZero();
         v = Decimal::divide(v, Decimal(10), pic.places() + 1).truncate(pic.places())) {
        const std::string shown = pic.formatNumber(-v);
        if (shown.find('#') == std::string::npos) {
            out.push_back(qs(shown).trimmed());
            break;
        }
    }
    return out;
}

}  // namespace

SpinBox::SpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);  // its menu would run a nested loop
    // The toolkit's own reading of the text, as keys come, is not asked for.
    setKeyboardTracking(false);
    setStyle(spinStyle());
}

void SpinBox::setNumbers(const std::string& picture, int low, int high, int step, int places) {
    number_.reset();
    widest_.clear();
    plain_ = picture.empty();
    try {
        if (!plain_) {
            Picture pic(picture);
            plain_ = pic.kind() != PictureKind::Number;
            if (!plain_) {
                widest_ = widestTexts(pic);
                number_ = std::move(pic);
            }
        }
    } catch (const std::exception&) {
    }
    const int p = std::max(places, 0);
    low_ = Decimal::fromScaled(low, p);
    high_ = Decimal::fromScaled(std::max(low, high), p);
    step_ = Decimal::fromScaled(std::max(step, 1), p);
    fitEdit();
    update();
}

int SpinBox::textRoom() const {
    if (widest_.empty()) return 0;
    const QFontMetricsF fm(font());
    double widest = 0;
    for (const QString& t : widest_) widest = std::max(widest, fm.horizontalAdvance(t));
    // The text, the caret's pixel after it, and the line edit's margins.
    return int(std::ceil(widest)) + 1 + 2 * kLineMargin;
}

void SpinBox::fitEdit() {
    QStyleOptionSpinBox opt;
    initStyleOption(&opt);
    lineEdit()->setGeometry(style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxEditField, this));
}

void SpinBox::resizeEvent(QResizeEvent* e) {
    QAbstractSpinBox::resizeEvent(e);
    fitEdit();
}

void SpinBox::changeEvent(QEvent* e) {
    QAbstractSpinBox::changeEvent(e);
    if (e->type() == QEvent::FontChange) fitEdit();
}

std::optional<Decimal> SpinBox::shownNumber() const {
    const std::string text = ss(lineEdit()->text().trimmed());
    if (plain_) return Decimal::tryParse(text);
    if (!number_) return std::nullopt;  // a picture that cannot be read takes nothing
    try {
        auto n = number_->deformatNumber(text, Fit::Exact);
        if (!n) return std::nullopt;
        return *n;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QAbstractSpinBox::StepEnabled SpinBox::stepEnabled() const {
    if (isReadOnly()) return StepNone;
    const std::optional<Decimal> n = shownNumber();
    // A text the picture refuses: a step hands it on, to be refused.
    if (!n) return StepUpEnabled | StepDownEnabled;
    StepEnabled s = StepNone;
    if (*n < high_) s |= StepUpEnabled;
    if (*n > low_) s |= StepDownEnabled;
    return s;
}

void SpinBox::stepBy(int steps) {
    if (isReadOnly() || !report) return;
    if (const std::optional<Decimal> n = shownNumber()) {
        const Decimal next = std::clamp(*n + step_ * Decimal(steps), low_, high_);
        if (next == *n) return;
        std::string shown = next.toString();
        try {
            if (number_) shown = number_->formatNumber(next);
        } catch (const std::exception&) {
        }
        lineEdit()->setText(qs(shown).trimmed());
    }
    lineEdit()->setModified(true);
    report();
}

}  // namespace qm::ui::qtb
