#pragma once
// A translated statement (or block of statements) prepared on a SQLite connection.

#include <memory>
#include <vector>

#include "dbe/TranslatedCursor.h"
#include "dbe/dialect/Dialect.h"
#include "dbe/sqlite/SqliteAhead.h"
#include "dbe/sqlite/SqliteDb.h"

namespace vazod::dbe::sqlite {

class SqliteCursor final : public TranslatedCursor {
  public:
    SqliteCursor(std::shared_ptr<SqliteDb> db, dialect::Translation translation);
    ~SqliteCursor() override;

    void Execute() override;
    bool Next() override;
    void Close() override;

    // A query runs ahead on a reader beside the connection (SqliteAhead.h), where the
    // connection can have one (its files on disk, not in WAL mode).
    bool RunsAhead() const override;
    size_t RunAheadWindow() const override { return RunsAhead() ? kRunAheadWindow : 0; }
    void RunAhead(const std::vector<std::vector<Value>> &runs, bool restart) override;
    uint64_t RunsTakenAhead() const override { return takenAhead_; }

    // A connection opened with its mutex (SQLite's serialized mode) takes statements
    // from several threads one at a time.
    bool ReadsOnAnotherThread() const override {
        return returnsRows_ && !serving_ && db_->IsOpen() && sqlite3_db_mutex(db_->db) != nullptr;
    }

    Value::Kind KindAt(int i) override;
    int64_t IntegerAt(int i) override;
    double FloatAt(int i) override;
    std::string_view TextAt(int i) override;
    Value ValueAt(int i) override;

  private:
    // Records ahead of the one laid out: enough for the reader to stay ahead of a page
    // while it is laid out, and a few kilobytes of rows.
    static constexpr size_t kRunAheadWindow = 64;

    void BindAll(size_t statement);
    const AheadCell &Served(int i) const { return served_[servedRow_][static_cast<size_t>(i)]; }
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
    bool running_ = false;

    // Reading ahead: the reader, once opened (-1 not yet asked whether it can be); the
    // rows of the run being served from it.
    mutable int canRunAhead_ = -1;
    std::unique_ptr<AheadReader> ahead_;
    AheadRows served_;
    size_t servedRow_ = 0, servedNext_ = 0;
    bool serving_ = false;
    uint64_t takenAhead_ = 0;
};

} // namespace vazod::dbe::sqlite
