#pragma once
// The state of one file's load, shared by the writer's source files
// (StandInImport.cpp, StandInImportNfe.cpp): not for the importers.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

#include "dbe/Connection.h"
#include "dbe/Cursor.h"
#include "generator/DocumentWriter.h"
#include "generator/RowInserter.h"
#include "importer/ImportCompany.h"
#include "importer/ImportSql.h"
#include "importer/StandInImport.h"

namespace vazod::hostdb {

// How long a load waits for another writer of the stand-in.
inline constexpr std::chrono::seconds kWriteWait{30};

// A document's place in its company's numbering.
inline std::string NumberKey(std::string_view modelo, std::int64_t serie, std::int64_t numero) {
    return std::string(modelo) + '/' + std::to_string(serie) + '/' + std::to_string(numero);
}

inline std::string Codes(const std::vector<int> &codes) {
    std::string text;
    for (int code : codes)
        text += (text.empty() ? "" : ", ") + std::to_string(code);
    return text;
}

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

} // namespace vazod::hostdb
