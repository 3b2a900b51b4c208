#pragma once
// Finds, in the parameter screen's list of consolidated companies, the entry whose
// company codes hold a given code.

#include <optional>
#include <string>

namespace vazod::saidas::batch {

struct ConsolidatedCompany {
    std::string codigoEmpresa;     // the group's lowest code, as the list shows it
    std::string empresasAgrupadas; // every code of the group, comma-separated
    std::string razaoSocial;
};

std::optional<ConsolidatedCompany> FindConsolidatedCompany(int code);

} // namespace vazod::saidas::batch
