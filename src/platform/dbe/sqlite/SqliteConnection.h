#pragma once
// A connection of the SQLite driver: statements translated by the SQLite dialect,
// the attached schemas answering the translator's catalog questions.

#include <memory>

#include "dbe/Connection.h"
#include "dbe/dialect/Dialect.h"
#include "dbe/sqlite/SqliteDb.h"

namespace vazod::dbe::sqlite {

class SqliteConnection final : public Connection, private dialect::Catalog {
  public:
    SqliteConnection(std::shared_ptr<SqliteDb> db, std::string session);
    ~SqliteConnection() override;

    std::unique_ptr<Cursor> Prepare(std::string_view oracleSql) override;
    dialect::Translation Translate(std::string_view oracleSql) const override;
    void ExecuteNative(std::string_view nativeSql) override;
    void SetStatementCache(bool on) override;
    std::vector<std::string> CheckStorage() override;
    std::vector<StoragePart> StorageCheckParts() override;

    bool TryBeginWrite(std::string_view table) override;
    bool TryLock(std::int32_t space, std::int32_t key) override;
    void Commit() override;
    void Rollback() noexcept override;
    bool InTransaction() const override;

    void Interrupt() override;
    void ClearInterrupt() override;
    bool IsOpen() const override { return db_->IsOpen(); }
    bool OwnsNative() const override { return db_->owned; }
    void *Native() const override { return db_->db; }
    void Close() override { db_->Close(); }

  private:
    bool IsRelation(std::string_view schema, std::string_view name) const override;

    std::shared_ptr<SqliteDb> db_;
};

} // namespace vazod::dbe::sqlite
