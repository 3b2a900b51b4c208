// The writer of imported files: the company and the earlier loads through the
// engine's statements, the rows through the generator's loaders (prepared INSERTs
// on SQLite, COPY on PostgreSQL), all in the file's one transaction.

#include "importer/StandInImport.h"

#include <string>

#include "dbe/Connection.h"
#include "dbe/Cursor.h"
#include "importer/ImportLedger.h"
#include "importer/ImportSql.h"
#include "importer/ImportState.h"

namespace vazod::hostdb {

namespace {

std::string Describe(const OutputDocument &d) {
    return (d.especie == "CF" ? "o cupom " : "o documento modelo " + d.modelo + ", ") + "série " +
           std::to_string(d.serie) + ", número " + std::to_string(d.numero.value_or(0));
}

} // namespace

StandInImport::StandInImport(dbe::Connection &connection)
    : state_(std::make_unique<State>(connection)) {}

StandInImport::~StandInImport() {
    if (state_->open && !state_->committed) {
        state_->writer.reset();
        state_->loader.reset();
        state_->connection.Rollback();
    }
}

int StandInImport::Begin(const ImportedFile &file, const ImportedCompany &company,
                         WhenLoadedBefore policy) {
    State &s = *state_;
    if (s.open) throw core::Exception("StandInImport::Begin called twice");
    s.file = file;
    s.BeginTransaction();
    s.company = FindOrCreateCompany(s.connection, company);
    s.summary.empresa = s.company.codigo;
    s.summary.companyCreated = s.company.created;

    const std::vector<EarlierLoad> earlier = EarlierLoads(s.connection, file, s.company.codigo);
    if (!earlier.empty() && policy == WhenLoadedBefore::Refuse)
        throw EImportRefused(LoadedBeforeMessage(file, earlier));
    for (const EarlierLoad &load : earlier) {
        s.summary.replacedDocuments += RemoveLoad(s.connection, load.arquivo);
        ++s.summary.replacedLoads;
    }

    s.ReadNumbers();
    s.nextDocument = s.NextId("id_nota_fiscal", "zovir_ari.nota_fiscal_saida");
    s.nextNfeVoid = s.NextId("id_inutilizacao_nfe", "zarav_oza.inutilizacao_nfe");
    s.nextNfceVoid = s.NextId("id_nfce_inutilizacao", "ruzuz_aze.nfce_inutilizacao");
    s.summary.arquivo = s.NextId("id_arquivo_importado", "zovir_ari.arquivo_importado");

    s.loader = s.Postgres() ? PostgresLoader(s.connection.Native())
                            : SqliteLoader(static_cast<sqlite3 *>(s.connection.Native()));
    s.writer = std::make_unique<DocumentWriter>(*s.loader);
    return s.company.codigo;
}

void StandInImport::Add(OutputDocument document) {
    State &s = *state_;
    if (!s.writer) throw core::Exception("StandInImport::Add before Begin");
    if (document.numero &&
        !s.numbers.insert(NumberKey(document.modelo, document.serie, *document.numero)).second)
        throw EImportRefused(s.file.nome + ": " + Describe(document) +
                             " já está na base (empresa " + std::to_string(s.company.codigo) +
                             ").");
    document.id = s.nextDocument++;
    document.empresa = s.company.codigo;
    document.arquivo = s.summary.arquivo;
    s.writer->Write(document);
    ++(document.cupomFiscal ? s.summary.coupons : s.summary.documents);
    s.summary.items += static_cast<std::int64_t>(document.items.size());
}

void StandInImport::Add(VoidedRange range) {
    State &s = *state_;
    if (!s.writer) throw core::Exception("StandInImport::Add before Begin");
    range.id = range.nfce ? s.nextNfceVoid++ : s.nextNfeVoid++;
    range.empresa = s.company.codigo;
    range.arquivo = s.summary.arquivo;
    s.writer->Write(range);
    ++s.summary.voidedRanges;
}

ImportSummary StandInImport::Commit() {
    State &s = *state_;
    if (!s.writer) throw core::Exception("StandInImport::Commit before Begin");
    s.writer.reset();
    s.loader->Finish();
    s.loader.reset();
    RecordLoad(s.connection, s.file,
               {s.summary.arquivo, s.company.codigo, s.summary.documents + s.summary.coupons,
                s.summary.voidedRanges});
    s.connection.Commit();
    s.committed = true;
    s.RefreshStatistics();
    return s.summary;
}

} // namespace vazod::hostdb
