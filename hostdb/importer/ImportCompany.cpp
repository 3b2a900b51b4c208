#include "importer/ImportCompany.h"

#include <memory>

#include "dbe/Connection.h"
#include "dbe/Cursor.h"
#include "importer/ImportSql.h"

namespace vazod::hostdb {

namespace {

using dbe::Value;

// A company created for a file has no series set apart for freight, returns or raw
// material (the file does not say): the five series of rivav_udo.parametros are
// numbers no document carries, so that the register shows every voided range.
constexpr int kNoSeries[] = {-1, -2, -3, -4, -5};

std::vector<int> MatchingCodes(dbe::Connection &c, const ImportedCompany &company,
                               const std::string &tipo) {
    auto cursor = c.Prepare("SELECT codigo_empresa FROM zovir_ari.empresa"
                            " WHERE trim(cgc) = :cgc"
                            "   AND NVL(trim(inscricao_estadual), '-') = NVL(:ie, '-')"
                            "   AND tipo_pessoa = :tipo AND uf = :uf"
                            " ORDER BY codigo_empresa");
    cursor->Bind("cgc", Value::Text(company.cnpjCpf));
    cursor->Bind("ie", Value::Text(company.inscricaoEstadual));
    cursor->Bind("tipo", Value::Text(tipo));
    cursor->Bind("uf", Value::Text(company.uf));
    cursor->Execute();
    std::vector<int> codes;
    while (cursor->Next())
        codes.push_back(static_cast<int>(cursor->IntegerAt(0)));
    return codes;
}

int CreateCompany(dbe::Connection &c, const ImportedCompany &company, const std::string &tipo) {
    const int codigo = static_cast<int>(
        importsql::Number(c, "SELECT NVL(MAX(codigo_empresa), 0) + 1 FROM zovir_ari.empresa"));
    importsql::Run(c,
                   "INSERT INTO zovir_ari.empresa (codigo_empresa, razao_social, nome_fantasia,"
                   " cgc, inscricao_estadual, tipo_pessoa, uf, municipio, incide_ipi)"
                   " VALUES (:codigo, :razao, :fantasia, :cgc, :ie, :tipo, :uf, :municipio, :ipi)",
                   {{"codigo", Value::Integer(codigo)},
                    {"razao", Value::Text(company.razaoSocial)},
                    {"fantasia", Value::Text(company.nomeFantasia.value_or(""))},
                    {"cgc", Value::Text(company.cnpjCpf)},
                    {"ie", Value::Text(company.inscricaoEstadual)},
                    {"tipo", Value::Text(tipo)},
                    {"uf", Value::Text(company.uf)},
                    {"municipio", Value::Text(company.municipio.value_or(""))},
                    {"ipi", Value::Integer(company.incideIpi ? 1 : 0)}});
    importsql::Run(c,
                   "INSERT INTO rivav_udo.parametros (codigo_empresa, serie_nota_fiscal,"
                   " serie_nota_frete, serie_devolucao_entrada, serie_dev_materia_prima,"
                   " serie_materia_prima, serie_devolucao_saida)"
                   " VALUES (:codigo, 1, :s1, :s2, :s3, :s4, :s5)",
                   {{"codigo", Value::Integer(codigo)},
                    {"s1", Value::Integer(kNoSeries[0])},
                    {"s2", Value::Integer(kNoSeries[1])},
                    {"s3", Value::Integer(kNoSeries[2])},
                    {"s4", Value::Integer(kNoSeries[3])},
                    {"s5", Value::Integer(kNoSeries[4])}});
    // Whoever may see companies may see this one; a user who sees none (a
    // consultation account) still sees none.
    importsql::Run(c,
                   "INSERT INTO vazod.usuario_empresa (nome_usuario, codigo_empresa)"
                   " SELECT nome_usuario, :codigo FROM vazod.usuario WHERE padrao = 1"
                   " UNION SELECT nome_usuario, :codigo FROM vazod.usuario_empresa",
                   {{"codigo", Value::Integer(codigo)}});
    return codigo;
}

} // namespace

CompanyOfFile FindOrCreateCompany(dbe::Connection &c, const ImportedCompany &company) {
    if (company.cnpjCpf.size() != 14 && company.cnpjCpf.size() != 11)
        throw EImportRefused("o arquivo não informa o CNPJ nem o CPF da empresa.");
    if (company.uf.size() != 2) throw EImportRefused("o arquivo não informa a UF da empresa.");
    const std::string tipo = company.cnpjCpf.size() == 11 ? "F" : "J";
    CompanyOfFile found;
    found.codigos = MatchingCodes(c, company, tipo);
    if (found.codigos.empty()) {
        found.codigos.push_back(CreateCompany(c, company, tipo));
        found.created = true;
    }
    found.codigo = found.codigos.front();
    return found;
}

} // namespace vazod::hostdb
