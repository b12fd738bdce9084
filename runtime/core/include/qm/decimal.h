#pragma once
// Exact fixed-point decimal numbers for amounts, rates and exchange rates.
//
// A Decimal is a 128-bit integer mantissa with an explicit scale (the number of
// places after the point): value = mantissa / 10^scale. Arithmetic never goes
// through floating point. Storage columns are DECIMAL(d,p): at most d digits,
// p of them after the point; `fitsIn(d,p)` and `toStorage(d,p)` apply that.
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qm {

using int128 = __int128;

class DecimalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Decimal {
public:
    static constexpr int kMaxScale = 30;

    constexpr Decimal() = default;
    constexpr Decimal(int v) : m_(v) {}
    constexpr Decimal(long v) : m_(v) {}
    constexpr Decimal(long long v) : m_(v) {}

    // value = mantissa / 10^scale
    static Decimal fromScaled(int128 mantissa, int scale);
    // Parses "-1234.5600", "+7", ".5", "1,234.50" (thousands commas allowed).
    // Throws DecimalError on anything else.
    static Decimal parse(std::string_view text);
    static std::optional<Decimal> tryParse(std::string_view text);

    int128 mantissa() const { return m_; }
    int scale() const { return scale_; }

    bool isZero() const { return m_ == 0; }
    bool isNegative() const { return m_ < 0; }
    int sign() const { return m_ < 0 ? -1 : (m_ > 0 ? 1 : 0); }

    // Rounds to `places` places, halves away from zero.
    Decimal round(int places) const;
    // Drops digits beyond `places` places (towards zero).
    Decimal truncate(int places) const;
    // Same value with trailing zero places removed.
    Decimal normalized() const;
    // Same value expressed with exactly `places` places (rounding half away if fewer).
    Decimal rescaled(int places) const { return round(places); }

    // The mantissa of this value rounded to `places` places (value * 10^places).
    int128 scaledTo(int places) const;

    // True when the value rounded to p places has at most d digits in all.
    bool fitsIn(int digits, int places) const;
    // The value as a DECIMAL(d,p) column holds it: rounded to p places, half
    // away from zero. Throws DecimalError when it does not fit in d digits.
    Decimal toStorage(int digits, int places) const;

    // Plain text: optional '-', digits, and exactly scale() places.
    std::string toString() const;
    std::string toString(int places) const { return round(places).toString(); }

    Decimal operator-() const;
    Decimal abs() const { return m_ < 0 ? -*this : *this; }
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }
    Decimal& operator/=(const Decimal& o) { return *this = *this / o; }

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    // Exact product; the scale is the sum of both scales, reduced by rounding
    // (half away from zero) only when it would exceed kMaxScale or the product
    // would not fit 128 bits. Throws DecimalError when the whole part does not fit.
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Quotient rounded half away from zero to kDivPlaces places, then normalized.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    static constexpr int kDivPlaces = 20;
    // Quotient rounded half away from zero to `places` places.
    static Decimal divide(const Decimal& a, const Decimal& b, int places);

    friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        int c = compare(a, b);
        return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
    }
    static int compare(const Decimal& a, const Decimal& b);

private:
    int128 m_ = 0;
    int scale_ = 0;
};

// 10^n as a 128-bit integer (0 <= n <= 38).
int128 pow10i(int n);

// Currency conversion at an exchange rate (10 places), rounded to 0.01. The
// division by a rate is the reports' rule, qm::common::dividedByRate.
Decimal multiplyAtRate(const Decimal& amount, const Decimal& rate);

}  // namespace qm
