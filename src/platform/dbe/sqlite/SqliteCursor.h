#pragma once
// A translated statement (or block of statements) prepared on a SQLite connection.

#include <memory>
#include <vector>

#include "dbe/TranslatedCursor.h"
#include "dbe/dialect/Dialect.h"
#include "dbe/sqlite/SqliteDb.h"

namespace vazod::dbe::sqlite {

class SqliteCursor final : public TranslatedCursor {
  public:
    SqliteCursor(std::shared_ptr<SqliteDb> db, dialect::Translation translation);
    ~SqliteCursor() override;

    void Execute() override;
    bool Next() override;
    void Close() override;

    bool ReturnsRows() const override { return returnsRows_; }
    int64_t RowsAffected() const override { return changes_; }

    int ColumnCount() const override { return static_cast<int>(columnNames_.size()); }
    const std::string &ColumnName(int i) const override {
        return columnNames_.at(static_cast<size_t>(i));
    }
    ColumnType DeclaredType(int i) const override {
        return declaredTypes_.at(static_cast<size_t>(i));
    }

    Value::Kind KindAt(int i) override;
    int64_t IntegerAt(int i) override;
    double FloatAt(int i) override;
    std::string_view TextAt(int i) override;
    Value ValueAt(int i) override;

  private:
    void BindAll(size_t statement);
    void RunToEnd(size_t statement);
    void RunBlock();
    [[noreturn]] void Fail(size_t statement);

    std::shared_ptr<SqliteDb> db_;
    struct Prepared {
        std::string sql; // the translated text, the statement cache's key
        Statement statement;
    };
    sqlite3_stmt *Stmt(size_t i) const { return statements_[i].statement.get(); }

    std::vector<Prepared> statements_;
    std::vector<std::vector<int>> bindIndex_; // [statement][param] -> SQLite index, 0 when absent
    std::vector<std::string> columnNames_;
    std::vector<ColumnType> declaredTypes_;
    bool returnsRows_ = false;
    bool running_ = false;
    int64_t changes_ = 0;
};

} // namespace vazod::dbe::sqlite
