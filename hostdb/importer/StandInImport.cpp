// The writer of imported files: the company and the earlier loads through the
// engine's statements, the rows through the generator's loaders (prepared INSERTs
// on SQLite, COPY on PostgreSQL), all in the file's one transaction.

#include "importer/StandInImport.h"

#include <chrono>
#include <string>
#include <thread>
#include <unordered_set>

#include "dbe/Connection.h"
#include "dbe/Cursor.h"
#include "generator/DocumentWriter.h"
#include "generator/RowInserter.h"
#include "importer/ImportCompany.h"
#include "importer/ImportLedger.h"
#include "importer/ImportSql.h"

namespace vazod::hostdb {

namespace {

constexpr std::chrono::seconds kWriteWait{30};

// A document's place in its company's numbering.
std::string NumberKey(std::string_view modelo, std::int64_t serie, std::int64_t numero) {
    return std::string(modelo) + '/' + std::to_string(serie) + '/' + std::to_string(numero);
}

std::string Codes(const std::vector<int> &codes) {
    std::string text;
    for (int code : codes)
        text += (text.empty() ? "" : ", ") + std::to_string(code);
    return text;
}

std::string Describe(const OutputDocument &d) {
    return (d.especie == "CF" ? "o cupom " : "o documento modelo " + d.modelo + ", ") + "série " +
           std::to_string(d.serie) + ", número " + std::to_string(d.numero.value_or(0));
}

} // namespace

struct StandInImport::State {
    explicit State(dbe::Connection &c) : connection(c) {}

    dbe::Connection &connection;
    bool open = false, committed = false;
    ImportedFile file;
    CompanyOfFile company;
    ImportSummary summary;
    std::int64_t nextDocument = 0, nextNfeVoid = 0, nextNfceVoid = 0;
    std::unordered_set<std::string> numbers; // of the consolidated company's documents
    std::unique_ptr<Loader> loader;
    std::unique_ptr<DocumentWriter> writer;

    bool Postgres() const { return connection.DriverName() == "postgresql"; }

    // The file's transaction. On SQLite it takes the write lock of every file at
    // once, waiting a while for another writer; on PostgreSQL imports at once run one
    // after the other: each reads the next ids and the earlier loads under a lock.
    void BeginTransaction() {
        using namespace std::chrono_literals;
        const auto until = std::chrono::steady_clock::now() + kWriteWait;
        while (!connection.TryBeginWrite("zovir_ari.arquivo_importado")) {
            if (std::chrono::steady_clock::now() > until)
                throw EImportRefused("a base está sendo gravada por outra conexão; tente de novo.");
            std::this_thread::sleep_for(50ms);
        }
        open = true;
        if (Postgres())
            connection.ExecuteNative(
                "LOCK TABLE zovir_ari.arquivo_importado IN SHARE ROW EXCLUSIVE MODE");
    }

    // The planner's statistics of what the load changed: a stand-in made empty and
    // then loaded would otherwise be planned as empty (on PostgreSQL the register's
    // queries took ten times as long until the server analysed the tables itself).
    void RefreshStatistics() {
        if (Postgres())
            connection.ExecuteNative(
                "ANALYZE zovir_ari.nota_fiscal_saida, zovir_ari.nota_fiscal_saida_item, "
                "zovir_ari.nota_fiscal_saida_linha, zarav_oza.inutilizacao_nfe, "
                "ruzuz_aze.nfce_inutilizacao, zovir_ari.empresa");
        else
            connection.ExecuteNative("PRAGMA analysis_limit = 1000; ANALYZE zovir_ari; "
                                     "ANALYZE zarav_oza; ANALYZE ruzuz_aze");
    }

    // The codes come from the stand-in's own rows, never from the file.
    void ReadNumbers() {
        auto cursor = connection.Prepare("SELECT modelo, serie, documento"
                                         "  FROM zovir_ari.nota_fiscal_saida"
                                         " WHERE codigo_empresa IN (" +
                                         Codes(company.codigos) + ") AND documento IS NOT NULL");
        cursor->Execute();
        while (cursor->Next())
            numbers.insert(
                NumberKey(cursor->TextAt(0), cursor->IntegerAt(1), cursor->IntegerAt(2)));
    }

    std::int64_t NextId(const char *column, const char *table) {
        return importsql::Number(connection, std::string("SELECT NVL(MAX(") + column + "), 0) + 1" +
                                                 " FROM " + table);
    }
};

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
