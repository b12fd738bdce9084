#pragma once
// Report families. Reports that share one layout and differ only in data
// (title, order, grouping, currency, heading items, positions) are one
// procedure that takes a member row; the members are a table of rows. Every
// member keeps its own procedure name as an entry point: the catalog finds
// it by that name, for the launch windows, the menus and the tests.
//
//   const std::vector<MyMember>& members();          // the table
//   report::Response runMy(const MyMember& m);       // the one procedure
//   addFamily(reportCatalog(), members(), runMy);    // every name known
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "qm/report/run.h"

namespace qm::common {

class ReportCatalog {
public:
    using Procedure = std::function<report::Response()>;

    void add(std::string name, Procedure p) { procs_[std::move(name)] = std::move(p); }
    bool has(std::string_view name) const { return procs_.find(name) != procs_.end(); }
    // The procedure, or an empty function for a name the catalog lacks.
    Procedure find(std::string_view name) const {
        auto it = procs_.find(name);
        return it == procs_.end() ? Procedure() : it->second;
    }
    // Runs a member by name; Cancelled for a name the catalog lacks.
    report::Response run(std::string_view name) const {
        Procedure p = find(name);
        return p ? p() : report::Response::Cancelled;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [n, p] : procs_) out.push_back(n);
        return out;
    }

private:
    std::map<std::string, Procedure, std::less<>> procs_;
};

// The program's report procedures.
ReportCatalog& reportCatalog();

// Makes every member of a family known under its procedure name. The
// members must live as long as the catalog (a static table).
template <class Member>
void addFamily(ReportCatalog& catalog, const std::vector<Member>& members,
               report::Response (*procedure)(const Member&)) {
    for (const Member& m : members)
        catalog.add(std::string(m.procedure), [&m, procedure] { return procedure(m); });
}

// The member of a family printed by `procedure`, or null.
template <class Members>
auto findMember(const Members& members, std::string_view procedure) -> decltype(&*std::begin(members)) {
    for (const auto& m : members)
        if (m.procedure == procedure) return &m;
    return nullptr;
}

}  // namespace qm::common
