#pragma once
// Internal: the widget of a spin box. Its text is the model's, as an
// entry's is: what the user types reaches the model as typed, read by the
// control's picture and taken or refused as an entry with that picture takes
// or refuses it (nothing is dropped, rounded or read past as keys come).
// The arrows and the arrow keys step the number shown by the control's step
// within its range, and hand the number stepped to to the model at once.
// The arrows and the frame give way, down to their narrowest, to the room
// the widest text of the picture needs, at the size the window gives the
// control.
#include <QAbstractSpinBox>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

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
    // Hands the text shown, when it is the user's, to the model.
    std::function<void()> report;

    // The pixels the edit needs to show each of the picture's widest texts
    // whole, as a line edit lays its text out; 0 without a number picture.
    int textRoom() const;

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // The number the text shows; nothing when the picture refuses the text.
    std::optional<Decimal> shownNumber() const;
    // Places the edit where the style now puts it (the room it needs may
    // have changed with the picture or the font).
    void fitEdit();

    // The control's number picture, read once. Without a picture, or with
    // one of another kind, the text is read as a plain number (plain_).
    std::optional<Picture> number_;
    bool plain_ = true;
    // The picture's texts that take the most room: its largest number and
    // the negative one with the most digits it shows.
    std::vector<QString> widest_;
    Decimal low_, high_, step_ = Decimal(1);
};

}  // namespace qm::ui::qtb
