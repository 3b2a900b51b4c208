#pragma once
// The fixed rows every stand-in holds, demo or fixture: states, natures of
// operation (CFOP), order categories, companies with their series, users and the
// companies they may see, the configuration row, error texts and the role.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "generator/RowInserter.h"

namespace vazod::hostdb {

struct StateInfo {
    std::string_view uf, nome;
    int codigoIbge;
    std::string_view regiao; // N, NE, CO, SE, S
    int internalRate;        // hundredths of a percent
};

struct CompanyInfo {
    int codigo;
    std::string_view razaoSocial, nomeFantasia;
    std::string_view cgc; // digits with valid check digits
    std::string_view inscricaoEstadual;
    char tipoPessoa;
    std::string_view uf, municipio;
    int incideIpi;
};

// The five series of rivav_udo.parametros, the same for every company.
struct CompanySeries {
    int notaFiscal = 1, notaFrete = 2, devolucaoEntrada = 3, devMateriaPrima = 4, materiaPrima = 5,
        devolucaoSaida = 6;
};

const StateInfo &StateOf(std::string_view uf);
std::span<const CompanyInfo> Companies();
const CompanyInfo &CompanyOf(int codigo);
CompanySeries SeriesOf(int codigo);

// Companies 3 and 7 share CNPJ, state registration, person type and state.
inline constexpr int kConsolidatedCompanies[] = {3, 7};
// The company the default user may not see.
inline constexpr int kHiddenCompany = 6;
inline constexpr std::string_view kDefaultUser = "DEMO";
inline constexpr std::string_view kRoleName = "RODEV_OZOZ";
// Settings of the configuration row.
inline constexpr int kNumeroPaginaLivroEntrada = 300;
inline constexpr int kPaginaInicialLivroEntrada = 2;

struct ReferenceOptions {
    // The role's password; without one the role is stored without a hash and
    // SET ROLE refuses every password.
    std::optional<std::string> rolePassword;
    std::string roleSalt = "vazod-stand-in";
    // The seven demo companies with their series and the users' access to them; a
    // stand-in for imported files starts without them.
    bool demoCompanies = true;
};

// Writes the reference rows into the attached schemas.
void WriteReferenceData(Loader &db, const ReferenceOptions &options);

} // namespace vazod::hostdb
