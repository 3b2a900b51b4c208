// StandInImport for invoices: a number held is left out instead of refused, and a
// cancellation event reaches a document an earlier file loaded.

#include "importer/ImportState.h"

namespace vazod::hostdb {

bool StandInImport::Holds(const OutputDocument &document) const {
    const State &s = *state_;
    if (!s.writer) throw core::Exception("StandInImport::Holds before Begin");
    return document.numero &&
           s.numbers.count(NumberKey(document.modelo, document.serie, *document.numero)) > 0;
}

std::int64_t StandInImport::Cancel(const std::string &chaveAcesso) {
    State &s = *state_;
    if (!s.writer) throw core::Exception("StandInImport::Cancel before Begin");
    const auto key = importsql::Binds{{"chave", dbe::Value::Text(chaveAcesso)}};
    const std::string where = " WHERE chave_acesso = :chave AND situacao_nfe = 'A'"
                              "   AND codigo_empresa IN (" +
                              Codes(s.company.codigos) + ")";
    const std::int64_t n = importsql::Number(
        s.connection, "SELECT COUNT(*) FROM zovir_ari.nota_fiscal_saida" + where, key);
    if (n > 0)
        importsql::Run(s.connection,
                       "UPDATE zovir_ari.nota_fiscal_saida SET situacao_nfe = 'C'" + where, key);
    return n;
}

} // namespace vazod::hostdb
