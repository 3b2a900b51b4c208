#pragma once
// The state of one file's load, shared by the writer's source files
// (StandInImport.cpp, StandInImportNfe.cpp): not for the importers.

#include <memory>
#include <string>
#include <string_view>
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

    void BeginTransaction() {
        if (Postgres()) {
            connection.ExecuteNative("BEGIN");
            // Imports run one after another: each reads the next ids and the earlier
            // loads under this lock.
            connection.ExecuteNative(
                "LOCK TABLE zovir_ari.arquivo_importado IN SHARE ROW EXCLUSIVE MODE");
        } else {
            connection.ExecuteNative("BEGIN IMMEDIATE");
        }
        open = true;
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
