#pragma once
// Passwords of the user accounts. PAS:PASSWORD never holds a password: it
// holds one encoded string made by a standard password key-derivation
// function (PBKDF2-HMAC-SHA256 with a random 16-byte salt):
//
//   pbkdf2-sha256$<iterations>$<salt, base64>$<derived key, base64>
//
// Before hashing, a password is normalised so that the comparison rules of
// the accounts hold: trailing blanks do not count, letter case does. Verifying
// derives the key again with the stored salt and iteration count and compares
// in constant time.
#include <string>
#include <string_view>

namespace qm::frame {

// Characters a password entry of the logon and of the account form takes.
inline constexpr int kPasswordWidth = 15;
// Characters the new-password entries of the master password change take.
inline constexpr int kNewMasterPasswordWidth = 12;

// Iteration count of new hashes unless told otherwise.
inline constexpr int kDefaultIterations = 600000;

// Iteration count that hashPassword() uses when none is given; the
// program-wide default is kDefaultIterations (tests lower it).
int hashIterations();
void setHashIterations(int iterations);

// The password as it is hashed: trailing blanks dropped, letter case kept.
std::string_view normalisePassword(std::string_view typed);

// A new encoded hash of the password with a fresh random salt. Throws
// std::runtime_error when the system has no random source or the function
// fails, and std::invalid_argument for an iteration count below 1.
std::string hashPassword(std::string_view typed);
std::string hashPassword(std::string_view typed, int iterations);

// True when `encoded` is a hash made by hashPassword() of a password that
// normalises to the same text. A value that is not such a hash (blank, or a
// password stored in clear) never verifies.
bool verifyPassword(std::string_view typed, std::string_view encoded);

// Whether `encoded` has the form of a stored hash.
bool isPasswordHash(std::string_view encoded);

// Overwrites a string's characters before clearing it, so that a typed
// password does not stay behind in memory.
void wipe(std::string& secret);

}  // namespace qm::frame
