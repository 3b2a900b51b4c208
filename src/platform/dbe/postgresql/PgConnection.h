#pragma once
// A connection of the PostgreSQL driver: statements translated by the PostgreSQL
// dialect, the server's catalog answering the translator's questions.

#include <map>
#include <memory>
#include <vector>

#include "dbe/Connection.h"
#include "dbe/dialect/Dialect.h"
#include "dbe/postgresql/PgDb.h"

namespace vazod::dbe::postgresql {

class PgConnection final : public Connection, private dialect::Catalog {
  public:
    PgConnection(std::shared_ptr<PgDb> db, std::string session);
    ~PgConnection() override;

    std::unique_ptr<Cursor> Prepare(std::string_view oracleSql) override;
    dialect::Translation Translate(std::string_view oracleSql) const override;
    void ExecuteNative(std::string_view nativeSql) override;

    bool TryBeginWrite(std::string_view table) override;
    bool TryLock(std::int32_t space, std::int32_t key) override;
    void Commit() override;
    void Rollback() noexcept override;
    bool InTransaction() const override;

    void Interrupt() override;
    void ClearInterrupt() override;
    bool IsOpen() const override { return db_->IsOpen(); }
    bool OwnsNative() const override { return db_->owned; }
    void *Native() const override { return db_->conn; }
    void Close() override { db_->Close(); }

  private:
    bool IsRelation(std::string_view schema, std::string_view name) const override;
    std::string ColumnTypeName(std::string_view schema, std::string_view table,
                               std::string_view column) const override;
    // First value of a catalog query with text parameters ("" when none).
    std::string CatalogText(const char *sql, const std::vector<std::string> &values) const;

    std::shared_ptr<PgDb> db_;
    mutable std::map<std::string, bool> relations_;          // "schema.name" -> is a table or view
    mutable std::map<std::string, std::string> columnTypes_; // "schema.table.column" -> type
};

} // namespace vazod::dbe::postgresql
