// The currency table kept from the selection window's currency lookup: the
// main program's browse and form of the foreign currencies. corvelle has no
// logon of its own, so each add, change or delete first asks the user ID and
// password by the main program's logon rules, and only a user whose level
// may edit foreign currencies goes on. The form's Exit leaves it cancelled,
// writing nothing. A rate of zero is stored like any other: the print
// buttons refuse a chosen currency without a rate.
#include "qm/codetables/codetables.h"
#include "qm/depnschedule/schedule.h"
#include "qm/errors.h"
#include "qm/frame/app.h"
#include "qm/frame/globals.h"

namespace qm::depnschedule {

bool mayChangeCurrencies(std::string_view flag) {
    if (!frame::ConfirmUser()) {
        showMessage(kCurrencyRightTitle, kCurrencyNotChanged, Icon::Exclamation);
        return false;
    }
    if (codetables::levelFlagOf(frame::globals().UserLevel, flag)) return true;
    showMessage(kCurrencyRightTitle, kNoCurrencyRight, Icon::Exclamation);
    return false;
}

void installCurrencyMaintenance() {
    codetables::checkEachUpdate(mayChangeCurrencies);
    codetables::currencyExitCancels(true);
}

void ViewForex() { codetables::ViewForex(); }

}  // namespace qm::depnschedule
