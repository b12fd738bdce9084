/*
 * Builds the message texts for processing runs that stop on a database error. Each function sets
 * the status text into a fixed sentence and ends by telling the user what the failure left behind.
 * That last part is a promise about the data, so it has to change together with the way the run
 * writes and commits.
 */
#include "qm/dep/messages.h"

namespace qm::dep {

namespace msg {

namespace {
std::string errorWith(std::string_view file, const db::Status& st) {
    return "an error (" + st.text + ") was experienced with the " + std::string(file) + " file.";
}
}  // namespace

std::string monthEndFailed(std::string_view file, const db::Status& st) {
    return "Month End Process could not be completed: " + errorWith(file, st) +
           " ||Nothing has been posted and the period remains open. |";
}

std::string yearEndFailed(std::string_view file, const db::Status& st) {
    return "Year End Process could not be completed: " + errorWith(file, st) +
           " ||No asset and no period has been changed. |";
}

std::string purgeFailed(std::string_view assetNo, std::string_view file, const db::Status& st) {
    std::string text = "The purge stopped: " + errorWith(file, st) + " |";
    // With an empty assetNo the sentence naming the asset is dropped, and the message ends after
    // the error.
    if (!assetNo.empty())
        text += "|Asset " + std::string(assetNo) + " and all its records have been left in place. |";
    return text;
}

std::string varianceNotEmptied(const db::Status& st) {
    return "The Variance file could not be emptied: an error (" + st.text +
           ") was experienced. ||The data integrity check has not been run.  Please try again when no one else is "
           "using the Variance file. |";
}

std::string dataCheckFailed(std::string_view file, const db::Status& st) {
    return "Data integrity check could not be completed: " + errorWith(file, st) +
           " ||The Variance file holds no result of this check. |";
}

}  // namespace msg

}  // namespace qm::dep
