#pragma once
// The registers a benchmark prints: one per consolidated company the demo user may
// see, over the stand-in's whole period, book 7 from sheet 2. Needs the register's
// library and a database under the alias "Data_Base".

#include <algorithm>
#include <map>
#include <sstream>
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

// The company whose documents are the most (a consolidated one counts its members').
template <typename C> C Largest(const std::vector<C> &companies) {
    db::TQuery count;
    count.DatabaseName = "Data_Base";
    count.SQL.Add("SELECT CODIGO_EMPRESA, COUNT(*) DOCUMENTOS FROM ZOVIR_ARI.NOTA_FISCAL_SAIDA");
    count.SQL.Add(" GROUP BY CODIGO_EMPRESA");
    std::map<std::string, long> documents;
    for (count.Open(); !count.Eof(); count.Next())
        documents[count.FieldByName("CODIGO_EMPRESA").AsString()] =
            count.FieldByName("DOCUMENTOS").AsInteger();
    const auto documentsOf = [&](const Company &c) {
        long n = 0;
        std::stringstream members(c.agrupadas);
        for (std::string code; std::getline(members, code, ',');)
            n += documents[code];
        return n;
    };
    return *std::max_element(
        companies.begin(), companies.end(),
        [&](const Company &a, const Company &b) { return documentsOf(a) < documentsOf(b); });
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
