#pragma once
// Companies the stand-in already holds, for a file that names its company only by
// number (a voiding result: CNPJ and state code, no state registration) or not at
// all (a cancellation event): told as Begin wants them, so that it finds the same
// company again.

#include <optional>
#include <string>

#include "importer/StandInImport.h"

namespace vazod::hostdb {

// The lowest-coded company with this CNPJ (or CPF), whatever its registration.
std::optional<ImportedCompany> CompanyByNumber(dbe::Connection &c, const std::string &cnpjCpf);
// The company of an authorised document with this access key.
std::optional<ImportedCompany> CompanyOfKey(dbe::Connection &c, const std::string &chaveAcesso);

} // namespace vazod::hostdb
