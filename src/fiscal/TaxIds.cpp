#include "fiscal/TaxIds.h"

namespace vazod::fiscal {

namespace {

bool AllDigits(std::string_view s, std::size_t size) {
    if (s.size() != size) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The mod-11 check digit of `digits` with weights 2, 3, ... up to `maxWeight` from
// the right, restarting at 2: 0 when the remainder is under 2.
int Mod11(std::string_view digits, int maxWeight) {
    int sum = 0, weight = 2;
    for (std::size_t i = digits.size(); i-- > 0;) {
        sum += (digits[i] - '0') * weight;
        weight = weight == maxWeight ? 2 : weight + 1;
    }
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

} // namespace

bool ValidCnpj(std::string_view d) {
    if (!AllDigits(d, 14)) return false;
    return Mod11(d.substr(0, 12), 9) == d[12] - '0' && Mod11(d.substr(0, 13), 9) == d[13] - '0';
}

bool ValidCpf(std::string_view d) {
    if (!AllDigits(d, 11)) return false;
    bool same = true;
    for (char c : d)
        same = same && c == d[0];
    if (same) return false; // 000.000.000-00 and the like pass the digits but are no CPF
    return Mod11(d.substr(0, 9), 11) == d[9] - '0' && Mod11(d.substr(0, 10), 11) == d[10] - '0';
}

bool ValidAccessKey(std::string_view d) {
    return AllDigits(d, 44) && Mod11(d.substr(0, 43), 9) == d[43] - '0';
}

AccessKeyParts SplitAccessKey(std::string_view k) {
    return {k.substr(0, 2),  k.substr(2, 4),  k.substr(6, 14),
            k.substr(20, 2), k.substr(22, 3), k.substr(25, 9)};
}

} // namespace vazod::fiscal
