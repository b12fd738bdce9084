#include "qm/frame/password.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <atomic>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <vector>

namespace qm::frame {

namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kKeyBytes = 32;
constexpr long long kMaxIterations = 1'000'000'000;

std::atomic<int> g_iterations{kDefaultIterations};

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Base64 without padding.
std::string encode64(const unsigned char* p, std::size_t n) {
    std::string out;
    out.reserve((n * 4 + 2) / 3);
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        const unsigned v = (unsigned(p[i]) << 16) | (unsigned(p[i + 1]) << 8) | p[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (n - i == 1) {
        const unsigned v = unsigned(p[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
    } else if (n - i == 2) {
        const unsigned v = (unsigned(p[i]) << 16) | (unsigned(p[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
    }
    return out;
}

int value64(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::optional<std::vector<unsigned char>> decode64(std::string_view s) {
    if (s.size() % 4 == 1) return std::nullopt;
    std::vector<unsigned char> out;
    unsigned acc = 0;
    int bits = 0;
    for (char c : s) {
        const int v = value64(c);
        if (v < 0) return std::nullopt;
        acc = (acc << 6) | unsigned(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((acc >> bits) & 0xff));
        }
    }
    return out;
}

struct Parsed {
    int iterations = 0;
    std::vector<unsigned char> salt, key;
};

std::optional<Parsed> parse(std::string_view encoded) {
    auto take = [&](std::string_view& rest) -> std::optional<std::string_view> {
        const auto p = rest.find('$');
        if (p == std::string_view::npos) return std::nullopt;
        std::string_view part = rest.substr(0, p);
        rest.remove_prefix(p + 1);
        return part;
    };
    std::string_view rest = encoded;
    auto scheme = take(rest);
    if (!scheme || *scheme != kScheme) return std::nullopt;
    auto iter = take(rest);
    if (!iter || iter->empty()) return std::nullopt;
    auto salt = take(rest);
    if (!salt) return std::nullopt;
    long long n = 0;
    auto [ptr, ec] = std::from_chars(iter->data(), iter->data() + iter->size(), n);
    if (ec != std::errc{} || ptr != iter->data() + iter->size() || n < 1 || n > kMaxIterations) return std::nullopt;
    Parsed p;
    p.iterations = int(n);
    auto s = decode64(*salt);
    auto k = decode64(rest);
    if (!s || !k || s->size() != kSaltBytes || k->size() != kKeyBytes) return std::nullopt;
    p.salt = std::move(*s);
    p.key = std::move(*k);
    return p;
}

std::array<unsigned char, kKeyBytes> derive(std::string_view password, const unsigned char* salt, std::size_t saltLen,
                                            int iterations) {
    std::array<unsigned char, kKeyBytes> key{};
    if (PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), salt, int(saltLen), iterations, EVP_sha256(),
                          int(key.size()), key.data()) != 1)
        throw std::runtime_error("password hashing failed");
    return key;
}

}  // namespace

int hashIterations() { return g_iterations.load(); }
void setHashIterations(int iterations) {
    if (iterations < 1) throw std::invalid_argument("the iteration count must be at least 1");
    g_iterations = iterations;
}

std::string_view normalisePassword(std::string_view typed) {
    while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
    return typed;
}

std::string hashPassword(std::string_view typed) { return hashPassword(typed, hashIterations()); }

std::string hashPassword(std::string_view typed, int iterations) {
    if (iterations < 1 || iterations > kMaxIterations) throw std::invalid_argument("iteration count out of range");
    std::array<unsigned char, kSaltBytes> salt{};
    if (RAND_bytes(salt.data(), int(salt.size())) != 1) throw std::runtime_error("no random source for the salt");
    auto key = derive(normalisePassword(typed), salt.data(), salt.size(), iterations);
    std::string out(kScheme);
    out += '$';
    out += std::to_string(iterations);
    out += '$';
    out += encode64(salt.data(), salt.size());
    out += '$';
    out += encode64(key.data(), key.size());
    OPENSSL_cleanse(key.data(), key.size());
    return out;
}

bool verifyPassword(std::string_view typed, std::string_view encoded) {
    auto p = parse(encoded);
    if (!p) return false;
    auto key = derive(normalisePassword(typed), p->salt.data(), p->salt.size(), p->iterations);
    const bool same = CRYPTO_memcmp(key.data(), p->key.data(), kKeyBytes) == 0;
    OPENSSL_cleanse(key.data(), key.size());
    return same;
}

bool isPasswordHash(std::string_view encoded) { return parse(encoded).has_value(); }

void wipe(std::string& secret) {
    if (!secret.empty()) OPENSSL_cleanse(secret.data(), secret.size());
    secret.clear();
}

}  // namespace qm::frame
