/*
 * Turns an error code into a fixed English message; the results are string literals, so they stay
 * valid for the whole run and callers must not free them.
 */
#include "qm/db/status.h"

namespace qm::db {

const char* errText(Err e) {
    switch (e) {
        case Err::None: return "No Error";
        case Err::FileNotFound: return "File Not Found";
        case Err::AccessDenied: return "Access Denied";
        case Err::Locked: return "File Is Locked";
        case Err::EndOfFile: return "No Further Record";
        case Err::NotFound: return "Record Not Found";
        case Err::NotOpen: return "File Not Open";
        case Err::BadFile: return "Invalid Data File";
        case Err::DuplicateKey: return "Creates Duplicate Key";
        case Err::RecordChanged: return "Record Changed By Another Station";
        case Err::InvalidValue: return "Value Does Not Fit The Field";
        case Err::NoTransaction: return "No Transaction Active";
        case Err::Io: return "Storage Error";
    }
    // Reached only by a value outside the cases above. Without a default label, compilers can warn
    // when a new enumerator is not handled.
    return "Unknown Error";
}

}  // namespace qm::db
