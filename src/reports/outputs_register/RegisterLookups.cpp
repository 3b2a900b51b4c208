#include "outputs_register/RegisterLookups.h"

#include <algorithm>

#include "core/Text.h"
#include "data/RotinasBanco.h"
#include "db/TDataSet.h"

namespace vazod::saidas {

namespace {

bool Holds(const std::string &list, int code) {
    for (const std::string &item : core::Split(list, ',')) {
        int member = 0;
        if (core::TryStrToInt(core::Trim(item), member) && member == code) return true;
    }
    return false;
}

} // namespace

bool LocateConsolidatedCompany(db::TDataSet &list, int code) {
    const int64_t start = list.RecNo();
    for (const bool byMember : {false, true}) {
        for (list.First(); !list.Eof(); list.Next()) {
            const bool found = byMember
                                   ? Holds(list.FieldByName("EMPRESAS_AGRUPADAS").AsString(), code)
                                   : list.FieldByName("CODIGO_EMPRESA").AsInteger() == code;
            if (found) return true;
        }
    }
    if (start > 0) list.SetRecNo(start);
    return false;
}

ConsolidatedCompany ReadConsolidatedCompany(const db::TDataSet &list) {
    ConsolidatedCompany company{list.FieldByName("CODIGO_EMPRESA").AsString(),
                                list.FieldByName("EMPRESAS_AGRUPADAS").AsString()};
    const std::vector<std::int32_t> codes = CompanyCodes(company);
    const int own = list.FieldByName("CODIGO_EMPRESA").AsInteger();
    // qtde_cgc counts the group's companies (0 when they have no CNPJ).
    const int64_t companies = list.FieldByName("QTDE_CGC").AsInteger();
    const bool holdsOwn = std::find(codes.begin(), codes.end(), own) != codes.end();
    if (!holdsOwn || (companies > 0 && static_cast<int64_t>(codes.size()) != companies))
        throw core::Exception("A lista de empresas do grupo da empresa " + company.codigoEmpresa +
                              " está incompleta (" + std::to_string(codes.size()) + " de " +
                              std::to_string(companies) + " empresas): \"" +
                              company.empresasAgrupadas + "\".");
    return company;
}

std::optional<std::string> StateName(const std::string &uf) {
    if (uf.empty()) return std::nullopt;
    const core::Variant name =
        BuscaCampo("zarav_oza.estado", "nome", "uf", "", core::Variant::FromString(uf));
    if (name.IsNull()) return std::nullopt;
    return name.AsString();
}

} // namespace vazod::saidas
