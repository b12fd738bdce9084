#include "qm/decimal.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace qm {

namespace {

int128 mulChecked(int128 a, int128 b) {
    int128 r;
    if (__builtin_mul_overflow(a, b, &r)) throw DecimalError("decimal overflow");
    return r;
}

int128 addChecked(int128 a, int128 b) {
    int128 r;
    if (__builtin_add_overflow(a, b, &r)) throw DecimalError("decimal overflow");
    return r;
}

bool fitsInt64(int128 v) { return v >= INT64_MIN && v <= INT64_MAX; }

// a / b rounded half away from zero (b != 0).
int128 divRound(int128 a, int128 b) {
    // Most amounts fit 64 bits, where dividing needs no library call.
    if (fitsInt64(a) && fitsInt64(b) && b != -1) {
        const int64_t a64 = int64_t(a), b64 = int64_t(b);
        int64_t q = a64 / b64;
        const int64_t r = a64 % b64;
        if (r != 0) {
            const uint64_t ar = r < 0 ? 0 - uint64_t(r) : uint64_t(r);
            const uint64_t ab = b64 < 0 ? 0 - uint64_t(b64) : uint64_t(b64);
            if (ar >= ab - ar) q += ((a64 < 0) != (b64 < 0)) ? -1 : 1;
        }
        return q;
    }
    int128 q = a / b;
    int128 r = a % b;
    if (r != 0) {
        int128 ar = r < 0 ? -r : r;
        int128 ab = b < 0 ? -b : b;
        // |r| >= |b|/2  <=>  2|r| >= |b|  (2|r| cannot overflow: |r| < |b|)
        if (ar >= ab - ar) q += ((a < 0) != (b < 0)) ? -1 : 1;
    }
    return q;
}

// Brings both mantissas to the larger scale.
void align(const Decimal& a, const Decimal& b, int128& ma, int128& mb, int& scale) {
    scale = std::max(a.scale(), b.scale());
    ma = mulChecked(a.mantissa(), pow10i(scale - a.scale()));
    mb = mulChecked(b.mantissa(), pow10i(scale - b.scale()));
}

}  // namespace

int128 pow10i(int n) {
    static constexpr auto kPowers = [] {
        std::array<int128, 39> p{};
        p[0] = 1;
        for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
        return p;
    }();
    if (n < 0 || n > 38) throw DecimalError("decimal scale out of range");
    return kPowers[std::size_t(n)];
}

Decimal Decimal::fromScaled(int128 mantissa, int scale) {
    if (scale < 0) return fromScaled(mulChecked(mantissa, pow10i(-scale)), 0);
    Decimal d;
    d.m_ = mantissa;
    d.scale_ = scale;
    if (scale > kMaxScale) d = d.round(kMaxScale);
    return d;
}

std::optional<Decimal> Decimal::tryParse(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    if (t.empty()) return std::nullopt;
    bool neg = false;
    if (t.front() == '-' || t.front() == '+') {
        neg = t.front() == '-';
        t.remove_prefix(1);
    }
    int128 m = 0;
    int scale = 0;
    bool point = false, digits = false;
    for (char c : t) {
        if (c >= '0' && c <= '9') {
            if (__builtin_mul_overflow(m, 10, &m) || __builtin_add_overflow(m, c - '0', &m)) return std::nullopt;
            digits = true;
            if (point) ++scale;
        } else if (c == '.' && !point) {
            point = true;
        } else if (c == ',' && !point) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    if (!digits || scale > kMaxScale) return std::nullopt;
    return fromScaled(neg ? -m : m, scale);
}

Decimal Decimal::parse(std::string_view text) {
    auto d = tryParse(text);
    if (!d) throw DecimalError("not a number: '" + std::string(text) + "'");
    return *d;
}

Decimal Decimal::round(int places) const {
    if (places < 0) places = 0;
    if (places >= scale_) return fromScaled(mulChecked(m_, pow10i(places - scale_)), places);
    Decimal d;
    d.m_ = divRound(m_, pow10i(scale_ - places));
    d.scale_ = places;
    return d;
}

Decimal Decimal::truncate(int places) const {
    if (places < 0) places = 0;
    if (places >= scale_) return round(places);
    Decimal d;
    d.m_ = m_ / pow10i(scale_ - places);
    d.scale_ = places;
    return d;
}

Decimal Decimal::normalized() const {
    Decimal d = *this;
    while (d.scale_ > 0 && d.m_ % 10 == 0) {
        d.m_ /= 10;
        --d.scale_;
    }
    return d;
}

int128 Decimal::scaledTo(int places) const { return round(places).m_; }

bool Decimal::fitsIn(int digits, int places) const {
    int128 m;
    try {
        m = scaledTo(places);
    } catch (const DecimalError&) {
        return false;
    }
    if (m < 0) m = -m;
    return digits >= 38 || m < pow10i(digits);
}

Decimal Decimal::toStorage(int digits, int places) const {
    if (!fitsIn(digits, places))
        throw DecimalError("value " + toString() + " does not fit DECIMAL(" + std::to_string(digits) + "," +
                           std::to_string(places) + ")");
    return round(places);
}

std::string Decimal::toString() const {
    // Digits from the last one; a mantissa has at most 39 digits and the
    // scale is at most kMaxScale, so the buffer holds them with the
    // leading zeros a small fraction needs.
    static_assert(kMaxScale < 64);
    char digits[64];
    int n = 0;
    using uint128 = unsigned __int128;
    uint128 m = m_ < 0 ? uint128(0) - uint128(m_) : uint128(m_);
    while (m > UINT64_MAX) {
        digits[n++] = char('0' + int(m % 10));
        m /= 10;
    }
    uint64_t low = uint64_t(m);
    do {
        digits[n++] = char('0' + int(low % 10));
        low /= 10;
    } while (low != 0);
    while (n <= scale_) digits[n++] = '0';
    std::string out;
    out.reserve(std::size_t(n) + 2);
    if (m_ < 0) out.push_back('-');
    for (int i = n - 1; i >= 0; --i) {
        out.push_back(digits[i]);
        if (i == scale_ && scale_ > 0) out.push_back('.');
    }
    return out;
}

Decimal Decimal::operator-() const {
    Decimal d = *this;
    d.m_ = -m_;
    return d;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    int128 ma, mb;
    int s;
    align(a, b, ma, mb, s);
    return Decimal::fromScaled(addChecked(ma, mb), s);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

Decimal operator*(const Decimal& a, const Decimal& b) {
    int s = a.scale_ + b.scale_;
    int128 r;
    if (!__builtin_mul_overflow(a.m_, b.m_, &r)) return Decimal::fromScaled(r, s);
    // Too many digits for 128 bits (two 20-place quotients multiplied, say):
    // form the exact product in 256 bits and drop places, rounding half away
    // from zero once, until it fits. Only a whole part that cannot be held
    // is an overflow.
    using u128 = unsigned __int128;
    auto magnitude = [](int128 v) { return v < 0 ? u128(0) - u128(v) : u128(v); };
    const u128 x = magnitude(a.m_), y = magnitude(b.m_);
    const uint64_t x0 = uint64_t(x), x1 = uint64_t(x >> 64), y0 = uint64_t(y), y1 = uint64_t(y >> 64);
    const u128 p00 = u128(x0) * y0, p01 = u128(x0) * y1, p10 = u128(x1) * y0, p11 = u128(x1) * y1;
    uint64_t w[4];  // the product, least significant word first
    const u128 mid = (p00 >> 64) + uint64_t(p01) + uint64_t(p10);
    const u128 high = (mid >> 64) + (p01 >> 64) + (p10 >> 64) + uint64_t(p11);
    w[0] = uint64_t(p00);
    w[1] = uint64_t(mid);
    w[2] = uint64_t(high);
    w[3] = uint64_t((high >> 64) + (p11 >> 64));
    auto fits = [&] { return w[3] == 0 && w[2] == 0 && (w[1] >> 63) == 0; };
    auto divide10 = [&] {
        u128 rem = 0;
        for (int i = 3; i >= 0; --i) {
            u128 cur = (rem << 64) | w[i];
            w[i] = uint64_t(cur / 10);
            rem = cur % 10;
        }
        return int(rem);
    };
    int dropped = 0;  // the most significant digit dropped so far
    while (!fits() || s > Decimal::kMaxScale) {
        if (s == 0) throw DecimalError("decimal overflow");
        dropped = divide10();
        --s;
    }
    u128 m = (u128(w[1]) << 64) | w[0];
    if (dropped >= 5) ++m;
    if (m >> 127) throw DecimalError("decimal overflow");
    const bool negative = (a.m_ < 0) != (b.m_ < 0);
    return Decimal::fromScaled(negative ? -int128(m) : int128(m), s);
}

Decimal Decimal::divide(const Decimal& a, const Decimal& b, int places) {
    if (b.m_ == 0) throw DecimalError("division by zero");
    // a/b = (ma/10^sa)/(mb/10^sb); want q = a/b * 10^places
    //     = ma * 10^(places + sb - sa) / mb
    int shift = places + b.scale_ - a.scale_;
    int128 num = a.m_, den = b.m_;
    if (shift >= 0)
        num = mulChecked(num, pow10i(shift));
    else
        den = mulChecked(den, pow10i(-shift));
    return fromScaled(divRound(num, den), places);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    // Keep as many places as the numerator allows, up to kDivPlaces.
    for (int p = Decimal::kDivPlaces; p >= 0; --p) {
        try {
            return Decimal::divide(a, b, p).normalized();
        } catch (const DecimalError& e) {
            if (b.m_ == 0) throw;
        }
    }
    throw DecimalError("decimal overflow");
}

int Decimal::compare(const Decimal& a, const Decimal& b) {
    if (a.scale_ == b.scale_) return a.m_ < b.m_ ? -1 : (a.m_ > b.m_ ? 1 : 0);
    if (a.sign() != b.sign()) return a.sign() < b.sign() ? -1 : 1;
    int128 ma, mb;
    int s;
    try {
        align(a, b, ma, mb, s);
    } catch (const DecimalError&) {
        // Aligning overflowed: compare the integral parts, then the rest.
        Decimal ia = a.truncate(0), ib = b.truncate(0);
        if (ia.m_ != ib.m_) return ia.m_ < ib.m_ ? -1 : 1;
        return compare(a - ia, b - ib);
    }
    return ma < mb ? -1 : (ma > mb ? 1 : 0);
}

Decimal multiplyAtRate(const Decimal& amount, const Decimal& rate) { return (amount * rate).round(2); }

}  // namespace qm
