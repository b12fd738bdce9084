#pragma once
// The procedures of the main program by name. Each subsystem registers the
// procedures it builds; the frame starts a command's procedure only when it is
// registered and shows the command disabled otherwise, so the frame always
// builds and runs while later subsystems land.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qm::frame {

using ProcedureFn = std::function<void()>;

class Procedures {
public:
    void add(std::string name, ProcedureFn fn) { fns_[std::move(name)] = std::move(fn); }
    bool has(std::string_view name) const { return fns_.find(std::string(name)) != fns_.end(); }
    // The names registered, in order.
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& [name, fn] : fns_) all.push_back(name);
        return all;
    }
    // The procedure, or an empty function when it is not registered.
    ProcedureFn get(std::string_view name) const {
        auto it = fns_.find(std::string(name));
        return it == fns_.end() ? ProcedureFn() : it->second;
    }

private:
    std::map<std::string, ProcedureFn> fns_;
};

// The main program's procedures.
Procedures& procedures();

}  // namespace qm::frame
