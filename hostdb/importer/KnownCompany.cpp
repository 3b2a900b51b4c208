#include "importer/KnownCompany.h"

#include <memory>

#include "dbe/Connection.h"
#include "dbe/Cursor.h"

namespace vazod::hostdb {

namespace {

using dbe::Value;

constexpr const char *kColumns = "SELECT trim(e.cgc), e.inscricao_estadual, e.uf, e.razao_social,"
                                 "       e.nome_fantasia, e.municipio, e.incide_ipi";

std::optional<std::string> OptionalText(dbe::Cursor &cursor, int column) {
    if (cursor.KindAt(column) == Value::Kind::Null) return std::nullopt;
    return std::string(cursor.TextAt(column));
}

std::optional<ImportedCompany> First(dbe::Connection &c, const std::string &sql, const char *bind,
                                     const std::string &value) {
    auto cursor = c.Prepare(sql);
    cursor->Bind(bind, Value::Text(value));
    cursor->Execute();
    if (!cursor->Next()) return std::nullopt;
    ImportedCompany company;
    company.cnpjCpf = std::string(cursor->TextAt(0));
    company.inscricaoEstadual = OptionalText(*cursor, 1).value_or("");
    company.uf = std::string(cursor->TextAt(2));
    company.razaoSocial = std::string(cursor->TextAt(3));
    company.nomeFantasia = OptionalText(*cursor, 4);
    company.municipio = OptionalText(*cursor, 5);
    company.incideIpi = cursor->IntegerAt(6) == 1;
    cursor->Close();
    return company;
}

} // namespace

std::optional<ImportedCompany> CompanyByNumber(dbe::Connection &c, const std::string &cnpjCpf) {
    return First(c,
                 std::string(kColumns) + "  FROM zovir_ari.empresa e WHERE trim(e.cgc) = :cgc"
                                         " ORDER BY e.codigo_empresa",
                 "cgc", cnpjCpf);
}

std::optional<ImportedCompany> CompanyOfKey(dbe::Connection &c, const std::string &chaveAcesso) {
    return First(c,
                 std::string(kColumns) + "  FROM zovir_ari.empresa e, zovir_ari.nota_fiscal_saida n"
                                         " WHERE n.chave_acesso = :chave AND n.situacao_nfe = 'A'"
                                         "   AND e.codigo_empresa = n.codigo_empresa"
                                         " ORDER BY e.codigo_empresa",
                 "chave", chaveAcesso);
}

} // namespace vazod::hostdb
