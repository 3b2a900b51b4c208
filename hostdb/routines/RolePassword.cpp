/*
 * Turns a password into a hex record of salt, hash and iteration count, and checks a password
 * against such a record. Both directions go through Derive, so a match needs the same salt bytes
 * and iteration count, which is why the record carries them. A check first decodes the hex back to
 * bytes, derives a second hash and compares the two as bytes, so the letter case of the stored hex
 * does not matter.
 */
#include "routines/RolePassword.h"

#include <array>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "core/Exceptions.h"

namespace vazod::hostdb {

namespace {

constexpr int kHashBytes = 32;

std::string ToHex(const unsigned char *bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 0x0f];
    }
    return hex;
}

// An empty text succeeds with no bytes. On false, out may hold the bytes decoded before the bad
// digit, so it must not be used.
bool FromHex(std::string_view hex, std::vector<unsigned char> &out) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (hex.size() % 2 != 0) return false;
    out.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return true;
}

bool Derive(std::string_view password, const unsigned char *salt, std::size_t saltSize,
            int iterations, std::array<unsigned char, kHashBytes> &out) {
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt,
                             static_cast<int>(saltSize), iterations, EVP_sha256(), kHashBytes,
                             out.data()) == 1;
}

} // namespace

RolePasswordHash HashRolePassword(std::string_view password, std::string_view salt,
                                  int iterations) {
    std::array<unsigned char, kHashBytes> hash{};
    const auto *saltBytes = reinterpret_cast<const unsigned char *>(salt.data());
    if (!Derive(password, saltBytes, salt.size(), iterations, hash)) {
        throw core::Exception("PBKDF2 failed");
    }
    return {ToHex(saltBytes, salt.size()), ToHex(hash.data(), hash.size()), iterations};
}

bool VerifyRolePassword(std::string_view password, const RolePasswordHash &stored) {
    std::vector<unsigned char> salt, expected;
    // The length test protects the comparison below, which reads kHashBytes from both buffers and
    // would run past a shorter stored hash.
    if (stored.iterations <= 0 || !FromHex(stored.saltHex, salt) ||
        !FromHex(stored.hashHex, expected) || expected.size() != kHashBytes) {
        return false;
    }
    std::array<unsigned char, kHashBytes> actual{};
    if (!Derive(password, salt.data(), salt.size(), stored.iterations, actual)) return false;
    return CRYPTO_memcmp(actual.data(), expected.data(), kHashBytes) == 0;
}

} // namespace vazod::hostdb
