#pragma once
// Rounding for the positions the engine and the outputs compute.

namespace qm::report {

// v rounded to the nearest whole number, halves away from zero: what
// std::llround gives, without the library call (v - trunc(v) is exact).
inline long long roundHalfAway(double v) {
    long long t = static_cast<long long>(v);
    const double rest = v - static_cast<double>(t);
    if (rest >= 0.5) ++t;
    else if (rest <= -0.5) --t;
    return t;
}

}  // namespace qm::report
