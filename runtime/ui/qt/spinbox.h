#pragma once
// Internal: the widget of a spin box. Its text is the model's, as an
// entry's is: what the user types reaches the model as typed, read by the
// control's picture and taken or refused as an entry with that picture takes
// or refuses it (nothing is dropped, rounded or read past as keys come).
// The arrows and the arrow keys step the number shown by the control's step
// within its range, and hand the number stepped to to the model at once.
#include <QAbstractSpinBox>

#include <functional>
#include <optional>
#include <string>

#include "qm/decimal.h"
#include "qm/picture.h"

class QLineEdit;

namespace qm::ui::qtb {

class SpinBox : public QAbstractSpinBox {
public:
    explicit SpinBox(QWidget* parent);

    QLineEdit* edit() const { return lineEdit(); }
    // The picture the number is read and shown by; the range and the step
    // count units of the last of `places` decimal places.
    void setNumbers(const std::string& picture, int low, int high, int step, int places);
    // Whether the focus left it because its window was no longer the active
    // one: the clerk has not left the spin box by that.
    bool leftByWindow() const { return leftByWindow_; }
    // Hands the text shown, when it is the user's, to the model.
    std::function<void()> report;

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // The number the text shows; nothing when the picture refuses the text.
    std::optional<Decimal> shownNumber() const;

    // The control's number picture, read once. Without a picture, or with
    // one of another kind, the text is read as a plain number (plain_).
    std::optional<Picture> number_;
    bool plain_ = true;
    Decimal low_, high_, step_ = Decimal(1);
    bool leftByWindow_ = false;
};

}  // namespace qm::ui::qtb
