#pragma once
// Role passwords are kept only as salted PBKDF2-HMAC-SHA256 hashes (hex text).

#include <string>
#include <string_view>

namespace vazod::hostdb {

struct RolePasswordHash {
    std::string saltHex;
    std::string hashHex;
    int iterations = 20000;
};

// Hashes a password with the given salt bytes (the generator derives them from
// its seed, so that the same seed gives the same database).
RolePasswordHash HashRolePassword(std::string_view password, std::string_view salt,
                                  int iterations = 20000);

// True when the password matches; compares in constant time. A malformed stored
// hash never matches.
bool VerifyRolePassword(std::string_view password, const RolePasswordHash &stored);

} // namespace vazod::hostdb
