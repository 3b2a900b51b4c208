#include "fiscal/efd/EfdError.h"

namespace vazod::fiscal::efd {

namespace {

std::string Where(long line, const std::string &field) {
    if (line <= 0) return "";
    std::string where = "Linha " + std::to_string(line);
    if (!field.empty()) where += ", campo " + field;
    return where + ": ";
}

} // namespace

EEfdInvalid::EEfdInvalid(long line, std::string field, const std::string &message)
    : core::Exception("Arquivo EFD inválido. " + Where(line, field) + message), line_(line),
      field_(std::move(field)), detail_(message) {}

} // namespace vazod::fiscal::efd
