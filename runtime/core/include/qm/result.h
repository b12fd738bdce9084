#pragma once
// A value or the text of why there is none: what the parsing and
// de-formatting functions return, so that invalid input is reported with a
// reason instead of turning into a silent zero.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace qm {

template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    static Result failure(std::string error) {
        Result r;
        r.error_ = std::move(error);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // The value; throws std::logic_error when there is none (a caller that
    // did not look at ok()).
    const T& value() const {
        if (!value_) throw std::logic_error("no value: " + error_);
        return *value_;
    }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }
    T valueOr(T fallback) const { return value_ ? *value_ : std::move(fallback); }

    // Empty when ok().
    const std::string& error() const { return error_; }

private:
    Result() = default;
    std::optional<T> value_;
    std::string error_;
};

}  // namespace qm
