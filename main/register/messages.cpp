/*
 * Builds the message texts that carry a file, currency or field name or an error text, and returns
 * them without showing anything.
 */
#include "qm/reg/messages.h"

namespace qm::reg::msg {

std::string historyFailed(std::string_view file, const db::Status& st) {
    return "The depreciation and capital allowance history could not be computed: an error (" + st.text +
           ") was experienced with the " + std::string(st.tableOr(file)) + " file.  Nothing has been written.";
}

// The text says that the rate is left at 0, so a caller has to leave it there, as with
// currencyReadFailed().
std::string noCurrencyRecord(std::string_view code) {
    return "There is no record of the currency " + std::string(code) +
           " in the currency table, so the Exchange Rate cannot be filled in.  It is left at 0; enter it by hand.";
}

std::string compulsoryBlank(std::string_view field) {
    return std::string(field) + " cannot be blank: it is a compulsory field of the asset.  Please enter a value before "
           "saving.";
}

std::string currencyReadFailed(std::string_view code, const db::Status& st) {
    return "The record of the currency " + std::string(code) + " could not be read (" + st.text +
           "), so the Exchange Rate cannot be filled in.  It is left at 0; enter it by hand.";
}

}  // namespace qm::reg::msg
