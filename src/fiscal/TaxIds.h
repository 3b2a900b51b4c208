#pragma once
// Check digits of the numbers fiscal documents carry: CNPJ, CPF and the 44-digit
// access key of an NF-e, NFC-e or CT-e.

#include <string_view>

namespace vazod::fiscal {

bool ValidCnpj(std::string_view digits);      // 14 digits, both check digits right
bool ValidCpf(std::string_view digits);       // 11 digits, both check digits right
bool ValidAccessKey(std::string_view digits); // 44 digits, its last one right (mod 11)

// Parts of an access key (cUF AAMM CNPJ mod série número tpEmis cNF cDV), as digits.
struct AccessKeyParts {
    std::string_view uf, yearMonth, cnpj, model, series, number;
};
AccessKeyParts SplitAccessKey(std::string_view key); // key must have 44 digits

} // namespace vazod::fiscal
