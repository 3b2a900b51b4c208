#include "importer/ImportLedger.h"

#include <cmath>
#include <memory>

#include "dbe/Connection.h"
#include "dbe/Cursor.h"
#include "importer/ImportSql.h"

namespace vazod::hostdb {

namespace {

using dbe::Value;

std::string Day(core::TDateTime t) {
    return core::FormatDateTime("dd/mm/yyyy", t);
}

Value DateOrNull(core::TDateTime t) {
    return t > 0 ? Value::Date(std::trunc(t)) : Value();
}

} // namespace

std::vector<EarlierLoad> EarlierLoads(dbe::Connection &c, const ImportedFile &file, int empresa) {
    auto cursor = c.Prepare("SELECT id_arquivo_importado, nome_arquivo, importado_em, data_inicial,"
                            "       data_final"
                            "  FROM zovir_ari.arquivo_importado"
                            " WHERE sha256 = :sha256"
                            "    OR (tipo = :tipo AND codigo_empresa = :empresa"
                            "        AND data_inicial <= :fim AND data_final >= :inicio)"
                            " ORDER BY id_arquivo_importado");
    cursor->Bind("sha256", Value::Text(file.sha256));
    cursor->Bind("tipo", Value::Text(file.tipo));
    cursor->Bind("empresa", Value::Integer(empresa));
    // A file without a period overlaps none.
    cursor->Bind("inicio", DateOrNull(file.dataInicial));
    cursor->Bind("fim", DateOrNull(file.dataFinal));
    cursor->Execute();
    std::vector<EarlierLoad> loads;
    while (cursor->Next()) {
        EarlierLoad load;
        load.arquivo = cursor->IntegerAt(0);
        load.nome = std::string(cursor->TextAt(1));
        load.importadoEm = cursor->FloatAt(2);
        load.dataInicial = cursor->KindAt(3) == Value::Kind::Null ? 0 : cursor->FloatAt(3);
        load.dataFinal = cursor->KindAt(4) == Value::Kind::Null ? 0 : cursor->FloatAt(4);
        loads.push_back(std::move(load));
    }
    return loads;
}

std::string LoadedBeforeMessage(const ImportedFile &file, const std::vector<EarlierLoad> &loads) {
    std::string text = file.nome + ": ";
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const EarlierLoad &l = loads[i];
        text += (i == 0 ? "" : "; ") + std::string("já importado como ") + l.nome + " em " +
                core::FormatDateTime("dd/mm/yyyy hh:nn", l.importadoEm);
        if (l.dataInicial > 0)
            text += " (período " + Day(l.dataInicial) + " a " + Day(l.dataFinal) + ")";
    }
    return text + ". Use --substituir para substituir a importação anterior.";
}

std::int64_t RemoveLoad(dbe::Connection &c, std::int64_t arquivo) {
    const auto a = importsql::Binds{{"a", Value::Integer(arquivo)}};
    const std::int64_t documents = importsql::Number(
        c, "SELECT COUNT(*) FROM zovir_ari.nota_fiscal_saida WHERE id_arquivo_importado = :a", a);
    importsql::Run(c,
                   "DELETE FROM zovir_ari.nota_fiscal_saida_item WHERE id_nota_fiscal IN"
                   " (SELECT id_nota_fiscal FROM zovir_ari.nota_fiscal_saida"
                   "   WHERE id_arquivo_importado = :a)",
                   a);
    for (const char *table : {"zovir_ari.nota_fiscal_saida", "zarav_oza.inutilizacao_nfe",
                              "ruzuz_aze.nfce_inutilizacao", "zovir_ari.arquivo_importado"})
        importsql::Run(c, std::string("DELETE FROM ") + table + " WHERE id_arquivo_importado = :a",
                       a);
    return documents;
}

void RecordLoad(dbe::Connection &c, const ImportedFile &file, const LoadRecord &r) {
    importsql::Run(c,
                   "INSERT INTO zovir_ari.arquivo_importado (id_arquivo_importado, tipo,"
                   " nome_arquivo, sha256, codigo_empresa, data_inicial, data_final,"
                   " importado_em, documentos, inutilizacoes)"
                   " VALUES (:id, :tipo, :nome, :sha256, :empresa, :inicio, :fim, :agora,"
                   " :documentos, :inutilizacoes)",
                   {{"id", Value::Integer(r.arquivo)},
                    {"tipo", Value::Text(file.tipo)},
                    {"nome", Value::Text(file.nome)},
                    {"sha256", Value::Text(file.sha256)},
                    {"empresa", Value::Integer(r.empresa)},
                    {"inicio", DateOrNull(file.dataInicial)},
                    {"fim", DateOrNull(file.dataFinal)},
                    {"agora", Value::Date(core::Now())},
                    {"documentos", Value::Integer(r.documentos)},
                    {"inutilizacoes", Value::Integer(r.inutilizacoes)}});
}

} // namespace vazod::hostdb
