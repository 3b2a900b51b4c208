#pragma once
// The registers a benchmark prints: one per consolidated company the demo user may
// see, over the stand-in's whole period, book 7 from sheet 2. Needs the register's
// library and a database under the alias "Data_Base".

#include <string>
#include <vector>

#include "db/TQuery.h"
#include "outputs_register/RegisterLookups.h"
#include "outputs_register/RegisterParameters.h"
#include "outputs_register/RegisterSql.h"

namespace vazod::bench {

struct Company {
    std::string codigo, agrupadas;
};

inline std::vector<Company> VisibleCompanies() {
    db::TQuery q;
    q.DatabaseName = "Data_Base";
    for (const auto &line : saidas::SqlQryEmpresa())
        q.SQL.Add(line);
    std::vector<Company> out;
    for (q.Open(); !q.Eof(); q.Next()) {
        const saidas::ConsolidatedCompany company = saidas::ReadConsolidatedCompany(q);
        out.push_back({company.codigoEmpresa, company.empresasAgrupadas});
    }
    return out;
}

// The stand-in's whole period, book 7 from sheet 2.
inline saidas::RegisterParameters WholePeriod(const Company &c) {
    db::TQuery period;
    period.DatabaseName = "Data_Base";
    period.SQL.Add("SELECT MIN(DATA_EMISSAO) INICIO, MAX(DATA_EMISSAO) FIM");
    period.SQL.Add("  FROM ZOVIR_ARI.NOTA_FISCAL_SAIDA");
    period.Open();
    saidas::RegisterParameters p;
    p.dataInicial = period.FieldByName("INICIO").AsDateTime();
    p.dataFinal = period.FieldByName("FIM").AsDateTime();
    p.numLivroText = "7";
    p.numLivro = 7;
    p.numFolhaText = "2";
    p.numFolha = 2;
    p.empresa = saidas::ConsolidatedCompany{c.codigo, c.agrupadas};
    return p;
}

} // namespace vazod::bench
