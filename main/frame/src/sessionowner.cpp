#include "qm/frame/sessionowner.h"

#include <map>
#include <memory>

#include "qm/db/config.h"
#include "qm/db/datafolder.h"
#include "qm/fixedstring.h"

namespace qm::frame {

namespace {

// The name a logon claims: the user ID as the logon compares it (case
// counts, trailing blanks do not).
std::string claimName(std::string_view userId) { return "logon " + std::string(rightTrim(userId)); }

// The data folder of the tables.
std::string folder() { return db::tablePath(""); }

// The logons this program holds, by claimed name.
std::map<std::string, std::unique_ptr<db::FolderClaim>>& held() {
    static std::map<std::string, std::unique_ptr<db::FolderClaim>> claims;
    return claims;
}

}  // namespace

db::Status holdSession(std::string_view userId) {
    const std::string name = claimName(userId);
    auto claim = std::make_unique<db::FolderClaim>();
    if (db::Status st = claim->take(folder(), name); !st) return st;
    held()[name] = std::move(claim);
    return {};
}

void releaseSession(std::string_view userId) { held().erase(claimName(userId)); }

db::Status sessionGone(std::string_view userId) { return db::findClaim(folder(), claimName(userId)); }

}  // namespace qm::frame
