#pragma once
// Check digits of Brazilian registrations and of the NF-e access key.

#include <string>
#include <string_view>

namespace vazod::hostdb {

// 12 digits -> the 14-digit CNPJ with its two check digits.
std::string CnpjWithCheckDigits(std::string_view base12);
// 9 digits -> the 11-digit CPF with its two check digits.
std::string CpfWithCheckDigits(std::string_view base9);
// True when the 14 (CNPJ) or 11 (CPF) digits carry valid check digits.
bool HasValidCheckDigits(std::string_view digits);

struct AccessKeyParts {
    int stateCode = 0;       // IBGE code of the issuer's state
    int year = 0, month = 0; // of the issue date
    std::string issuerId;    // CNPJ, or CPF padded with zeros to 14 digits
    int model = 55;          // 55 NF-e, 65 NFC-e
    int series = 1;
    long long number = 0;
    int emissionType = 1;     // 1 normal
    long long randomCode = 0; // cNF, 8 digits
};

// The 44-digit access key, its last digit the modulo-11 check digit.
std::string AccessKey(const AccessKeyParts &parts);

} // namespace vazod::hostdb
