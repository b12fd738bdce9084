// Password hashing: the comparison rules survive hashing, every hash is
// salted, the cost travels with the hash, and nothing but a hash verifies.
#include <gtest/gtest.h>

#include <string>

#include "qm/dict/tables.h"
#include "qm/frame/password.h"

using namespace qm::frame;

namespace {
constexpr int kCheap = 1000;
}

TEST(Password, ComparisonRulesHoldThroughTheHash) {
    struct Case {
        const char* stored;
        const char* typed;
        bool right;
    };
    const Case cases[] = {
        {"Quoril", "Quoril", true},
        {"Quoril", "quoril", false},           // letter case counts
        {"Quoril", "QUORIL", false},
        {"Quoril", "Quoril   ", true},         // trailing blanks do not
        {"Quoril  ", "Quoril", true},
        {"Quoril", " Quoril", false},          // leading blanks do
        {"Quoril", "Quori", false},
        {"Quoril", "Quorils", false},
        {"two words", "two words", true},
        {"two words", "twowords", false},
        {"", "", true},                        // a blank password is a password
        {"", "   ", true},
        {"", "x", false},
        {"x", "", false},
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", true},  // 15 characters
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMN", false},
        {"p\xc3\xa4ss", "p\xc3\xa4ss", true},  // UTF-8 text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("stored '") + c.stored + "' typed '" + c.typed + "'");
        EXPECT_EQ(verifyPassword(c.typed, hashPassword(c.stored, kCheap)), c.right);
    }
}

TEST(Password, EachHashHasItsOwnSaltAndHoldsNoPassword) {
    const std::string a = hashPassword("Quoril", kCheap), b = hashPassword("Quoril", kCheap);
    EXPECT_NE(a, b);
    EXPECT_TRUE(verifyPassword("Quoril", a));
    EXPECT_TRUE(verifyPassword("Quoril", b));
    EXPECT_EQ(a.find("Quoril"), std::string::npos);
    EXPECT_EQ(a.rfind("pbkdf2-sha256$1000$", 0), 0u) << a;
    EXPECT_TRUE(isPasswordHash(a));
}

TEST(Password, TheIterationCountTravelsWithTheHash) {
    setHashIterations(1234);
    const std::string h = hashPassword("secret");
    EXPECT_NE(h.find("$1234$"), std::string::npos);
    setHashIterations(kCheap);
    EXPECT_TRUE(verifyPassword("secret", h));  // verified at its own cost, not the current one
    setHashIterations(kDefaultIterations);
    EXPECT_EQ(hashIterations(), kDefaultIterations);
    EXPECT_THROW(setHashIterations(0), std::invalid_argument);
    EXPECT_THROW(hashPassword("x", 0), std::invalid_argument);
}

TEST(Password, OnlyAWellFormedHashOfThePasswordVerifies) {
    const std::string good = hashPassword("Quoril", kCheap);
    const auto p1 = good.find('$'), p2 = good.find('$', p1 + 1), p3 = good.find('$', p2 + 1);
    // Change a character inside the key (the last one may carry only padding bits).
    std::string flipped = good;
    flipped[p3 + 5] = flipped[p3 + 5] == 'A' ? 'B' : 'A';
    const std::string cases[] = {
        "",
        "Quoril",                                           // a password stored in clear
        "Quoril      ",
        good.substr(0, good.size() - 1),                    // cut short
        good + "A",
        "scrypt" + good.substr(p1),                         // another scheme
        good.substr(0, p1 + 1) + "0" + good.substr(p2),     // no iterations
        good.substr(0, p1 + 1) + "-5" + good.substr(p2),
        good.substr(0, p1 + 1) + "x" + good.substr(p2),
        good.substr(0, p2 + 1) + good.substr(p3),           // no salt
        good.substr(0, p3) + "$" + std::string(43, '*'),    // not base64
        flipped,                                            // another key
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c);
        EXPECT_FALSE(verifyPassword("Quoril", c));
    }
    EXPECT_FALSE(isPasswordHash("Quoril"));
    EXPECT_FALSE(isPasswordHash(flipped.substr(0, flipped.size() - 2)));
}

TEST(Password, TheLongestHashFitsTheStoredField) {
    const auto* spec = qm::dict::findTable("Password");
    ASSERT_NE(spec, nullptr);
    const int f = spec->def.fieldIndex("PAS:PASSWORD");
    ASSERT_GE(f, 0);
    // The widest iteration count a hash may carry.
    const std::string h = hashPassword("ABCDEFGHIJKLMNO", 1);
    const std::size_t widest = h.size() - 1 + std::string("1000000000").size();
    EXPECT_LE(widest, std::size_t(spec->def.fields[f].size));
}

TEST(Password, NormalisingAndWiping) {
    EXPECT_EQ(normalisePassword("Ab c  "), "Ab c");
    EXPECT_EQ(normalisePassword("   "), "");
    std::string s = "Secret";
    wipe(s);
    EXPECT_TRUE(s.empty());
}
