#include "spinbox.h"

#include <QFocusEvent>
#include <QLineEdit>

#include <algorithm>

#include "qm/picture.h"
#include "qtimpl.h"

namespace qm::ui::qtb {

SpinBox::SpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);  // its menu would run a nested loop
    // The toolkit's own reading of the text, as keys come, is not asked for.
    setKeyboardTracking(false);
}

void SpinBox::setNumbers(const std::string& picture, int low, int high, int step, int places) {
    number_.reset();
    plain_ = picture.empty();
    try {
        if (!plain_) {
            Picture pic(picture);
            plain_ = pic.kind() != PictureKind::Number;
            if (!plain_) number_ = std::move(pic);
        }
    } catch (const std::exception&) {
    }
    const int p = std::max(places, 0);
    low_ = Decimal::fromScaled(low, p);
    high_ = Decimal::fromScaled(std::max(low, high), p);
    step_ = Decimal::fromScaled(std::max(step, 1), p);
    update();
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

void SpinBox::focusOutEvent(QFocusEvent* e) {
    leftByWindow_ = e->reason() == Qt::ActiveWindowFocusReason;
    QAbstractSpinBox::focusOutEvent(e);
    leftByWindow_ = false;
}

}  // namespace qm::ui::qtb
