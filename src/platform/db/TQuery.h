#pragma once
// An SQL query on a database alias, read the way the system's code is written:
//
//   TQuery q;
//   q.DatabaseName = "Data_Base";
//   q.SQL.Add("select RAZAO_SOCIAL NOME from ZOVIR_ARI.EMPRESA WHERE Codigo_Empresa=:empresa");
//   q.ParamByName("empresa").SetAsFloat(codigo);
//   q.Open();
//   std::string nome = q.FieldByName("NOME").AsString();
//
// The text is the system's Oracle SQL; the engine translates it. Changing SQL closes
// the query and re-reads its parameters (values of names that stay are kept). The
// statement is prepared once and re-run on later opens, so a detail query (one with
// a DataSource) costs only a re-run when it is read after its master moved: its
// parameters named like fields of the master take the master's current values. A
// detail also runs ahead for the master records that come next, where the engine
// can (dbe::Cursor::RunAhead: PostgreSQL in one exchange with the server, SQLite on a
// reader beside the connection), a window of records ahead of the one read.

#include <memory>
#include <string>

#include "db/TDataSet.h"
#include "db/TDataSource.h"
#include "db/TParams.h"
#include "db/TStrings.h"

namespace vazod::dbe {
class Connection;
class Cursor;
} // namespace vazod::dbe

namespace vazod::db {

class TDatabase;

class TQuery : public TDataSet, private TDetailLink {
  public:
    TQuery();
    // A query on the database of the alias `databaseName` (its DatabaseName).
    explicit TQuery(std::string databaseName) : TQuery() { DatabaseName = std::move(databaseName); }
    ~TQuery() override;

    std::string DatabaseName; // alias, found without regard to case
    TStrings SQL;
    TParams &Params(); // re-read from SQL when it changed
    TParam &ParamByName(const std::string &name);

    // Runs a statement that returns no rows (or discards them).
    void ExecSQL();
    int64_t RowsAffected() const { return rowsAffected_; }

    TDataSource *DataSource() const { return master_; }
    void SetDataSource(TDataSource *source);

    // Records stay in memory and Edit/Post change only them (nothing is written).
    bool CachedUpdates() const { return cachedUpdates_; }
    void SetCachedUpdates(bool on);
    bool CanModify() const override { return cachedUpdates_; }

    void Prepare();
    void UnPrepare();
    bool Prepared() const { return cursor_ != nullptr; }

    // How many runs of the statement took rows made ahead (measurements and tests).
    uint64_t RunsTakenAhead() const;

    // The database the alias names (raises EDatabaseError when none).
    TDatabase &Database() const;

  protected:
    dbe::Cursor &ExecuteCursor() override;
    bool StatementChanged() const override { return statementChanged_; }
    void AcknowledgeStatement() override { statementChanged_ = false; }
    int64_t CountRows() override;
    void InternalClose() override;
    bool ReadAheadAllowed() const override;

  private:
    void MasterChanged() override;
    void MasterSourceDestroyed() override;
    void SqlChanged();
    dbe::Cursor &PreparedCursor(TDatabase &db);
    dbe::Cursor &ExecuteCursorHere();
    // Runs `fn`; a database error it raises gets this query's StatementContext.
    template <typename Fn> decltype(auto) Said(Fn &&fn);
    // "Consulta NAME: SELECT ...": the query and its statement's first characters.
    std::string StatementContext() const;
    static constexpr size_t kContextLength = 160;
    void BindParams(dbe::Cursor &cursor);
    void RunDetailAhead(dbe::Cursor &cursor, TDataSet &master);

    std::shared_ptr<dbe::Connection> connection_; // the one the statement was prepared on
    std::unique_ptr<dbe::Cursor> cursor_;
    std::unique_ptr<dbe::Cursor> counter_;
    TParams params_;
    bool paramsStale_ = false;
    bool statementChanged_ = true;
    bool cachedUpdates_ = false;
    int64_t rowsAffected_ = 0;
    TDataSource *master_ = nullptr;
    // The master records from aheadFrom_ to before aheadTo_ of its reading
    // aheadVersion_ have been run ahead.
    uint64_t aheadVersion_ = 0;
    int64_t aheadFrom_ = 0, aheadTo_ = 0;
    TDatabase *registeredWith_ = nullptr;
    // How BindParams binds: per parameter, the master's field that gives its value (-1:
    // its own) and its place in the cursor's ParamNames (-1: none), for a cursor, a set
    // of the master's fields and a reading of the parameters.
    struct BindPlan {
        const dbe::Cursor *cursor = nullptr;
        uint64_t masterFields = 0, params = 0;
        std::vector<int> field, index;
    };
    BindPlan plan_;
    uint64_t paramsGeneration_ = 0;
};

} // namespace vazod::db
