// Content digest and row counts of a stand-in, for determinism checks and reports.

#include <string>
#include <vector>

#include "generator/StandIn.h"
#include "schema/SchemaScripts.h"
#include "generator/StandInFiles.h"

namespace vazod::hostdb {

namespace {

class Fnv1a {
  public:
    void Add(const void *data, std::size_t size) {
        const auto *bytes = static_cast<const unsigned char *>(data);
        for (std::size_t i = 0; i < size; ++i)
            hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ULL;
    }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

class Query {
  public:
    Query(sqlite3 *db, const std::string &sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
            throw core::EDatabaseError(sqlite3_errmsg(db), sqlite3_errcode(db));
        }
    }
    ~Query() { sqlite3_finalize(stmt_); }
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;
    bool Next() { return sqlite3_step(stmt_) == SQLITE_ROW; }
    sqlite3_stmt *get() const { return stmt_; }

  private:
    sqlite3_stmt *stmt_ = nullptr;
};

std::int64_t Count(sqlite3 *db, const std::string &table) {
    Query q(db, "SELECT count(*) FROM " + table);
    return q.Next() ? sqlite3_column_int64(q.get(), 0) : 0;
}

} // namespace

std::uint64_t ContentChecksum(sqlite3 *db) {
    Fnv1a hash;
    for (const SchemaScript &script : SchemaScripts()) {
        const std::string schema(script.schema);
        std::vector<std::string> tables;
        {
            Query list(db, "SELECT name FROM " + schema +
                               ".sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                               "ORDER BY name");
            while (list.Next()) {
                tables.emplace_back(
                    reinterpret_cast<const char *>(sqlite3_column_text(list.get(), 0)));
            }
        }
        for (const std::string &table : tables) {
            hash.Add(table.data(), table.size());
            Query rows(db, "SELECT * FROM " + schema + "." + table + " ORDER BY 1, 2");
            const int columns = sqlite3_column_count(rows.get());
            while (rows.Next()) {
                for (int c = 0; c < columns; ++c) {
                    const unsigned char type =
                        static_cast<unsigned char>(sqlite3_column_type(rows.get(), c));
                    hash.Add(&type, 1);
                    const unsigned char *text = sqlite3_column_text(rows.get(), c);
                    if (text)
                        hash.Add(text,
                                 static_cast<std::size_t>(sqlite3_column_bytes(rows.get(), c)));
                }
            }
        }
    }
    return hash.value();
}

StandInSummary Summarize(sqlite3 *db) {
    StandInSummary s;
    s.documents = Count(db, "zovir_ari.nota_fiscal_saida");
    s.items = Count(db, "zovir_ari.nota_fiscal_saida_item");
    s.nfeVoids = Count(db, "zarav_oza.inutilizacao_nfe");
    s.nfceVoids = Count(db, "ruzuz_aze.nfce_inutilizacao");
    s.checksum = ContentChecksum(db);
    return s;
}

} // namespace vazod::hostdb
