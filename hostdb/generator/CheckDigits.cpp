#include "generator/CheckDigits.h"

#include <cstdio>

namespace vazod::hostdb {

namespace {

// Modulo 11 with weights 2..9 from the right, as the CNPJ and the access key use it.
int Mod11Weights2To9(std::string_view digits) {
    int sum = 0, weight = 2;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

// The CPF's modulo 11 with weights 2, 3, ... from the right, without wrap.
int CpfDigit(std::string_view digits) {
    int sum = 0, weight = 2;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it)
        sum += (*it - '0') * weight++;
    int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

} // namespace

std::string CnpjWithCheckDigits(std::string_view base12) {
    std::string cnpj(base12);
    cnpj += static_cast<char>('0' + Mod11Weights2To9(cnpj));
    cnpj += static_cast<char>('0' + Mod11Weights2To9(cnpj));
    return cnpj;
}

std::string CpfWithCheckDigits(std::string_view base9) {
    std::string cpf(base9);
    cpf += static_cast<char>('0' + CpfDigit(cpf));
    cpf += static_cast<char>('0' + CpfDigit(cpf));
    return cpf;
}

bool HasValidCheckDigits(std::string_view digits) {
    if (digits.size() == 14) return CnpjWithCheckDigits(digits.substr(0, 12)) == digits;
    if (digits.size() == 11) return CpfWithCheckDigits(digits.substr(0, 9)) == digits;
    return false;
}

std::string AccessKey(const AccessKeyParts &p) {
    std::string issuer = p.issuerId.substr(0, 14);
    issuer.insert(0, 14 - issuer.size(), '0');
    char key[64];
    std::snprintf(key, sizeof key, "%02d%02d%02d%s%02d%03d%09lld%d%08lld", p.stateCode % 100,
                  p.year % 100, p.month % 100, issuer.c_str(), p.model % 100, p.series % 1000,
                  p.number % 1000000000LL, p.emissionType % 10, p.randomCode % 100000000LL);
    std::string result(key, 43);
    result += static_cast<char>('0' + Mod11Weights2To9(result));
    return result;
}

} // namespace vazod::hostdb
