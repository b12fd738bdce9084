#pragma once
// Progress estimates from the key value of the current record, between the
// first and the last value in the walk's range: the string step for text
// keys, the numeric step for numbers and dates. Both rise from 1 to 100 in
// key order; both give 50 when the two limits are equal.
#include <string>
#include <string_view>

#include "qm/decimal.h"

namespace qm::report {

// Reads a text as the digits of a number over the characters blank, 0-9 and
// A-Z (letters without regard to case; any other character counts as a
// blank), from the first character in which the two limits differ.
class StringStep {
public:
    StringStep(std::string_view low, std::string_view high);
    int percent(std::string_view value) const;

private:
    double position(std::string_view s) const;
    std::string prefix_;  // what the two limits share, upper case
    double low_ = 0, high_ = 0;
};

class NumericStep {
public:
    NumericStep(const Decimal& low, const Decimal& high) : low_(low), high_(high) {}
    int percent(const Decimal& value) const;

private:
    Decimal low_, high_;
};

}  // namespace qm::report
