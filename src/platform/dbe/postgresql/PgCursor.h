#pragma once
// A translated statement (or block of statements) on a PostgreSQL connection.
//
// A query's first run reads its rows through a server cursor, a batch at a time,
// so a long result never sits whole in memory and other statements can run on the
// connection between batches (a detail query per master row). A cursor that runs
// again is such a detail query: small results, so later runs execute the statement
// prepared on the server and read the result whole, in one round trip. Its runs made
// ahead go to the readers beside the connection (PgReaders), other backends than the
// one that runs the main statement, unless its plan reads a private table or a table
// the connection's transaction changed; else to the connection itself, in pipelines.

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dbe/TranslatedCursor.h"
#include "dbe/dialect/Dialect.h"
#include "dbe/postgresql/PgDb.h"
#include "dbe/postgresql/PgValues.h"

namespace vazod::dbe::postgresql {

class PgCursor final : public TranslatedCursor {
  public:
    PgCursor(std::shared_ptr<PgDb> db, dialect::Translation translation);
    ~PgCursor() override;

    void Execute() override;
    bool Next() override;
    void Close() override;
    size_t RunAheadWindow() const override { return returnsRows_ ? kRunAheadWindow : 0; }
    void RunAhead(const std::vector<std::vector<Value>> &runs, bool restart) override;
    uint64_t RunsTakenAhead() const override { return takenAhead_; }

    Value::Kind KindAt(int i) override;
    int64_t IntegerAt(int i) override;
    double FloatAt(int i) override;
    std::string_view TextAt(int i) override;
    Value ValueAt(int i) override;

  private:
    // Records ahead of the one read: half of them go to the server in each exchange,
    // shared out among the readers beside the connection when there are some.
    static constexpr size_t kRunAheadWindow = 384;
    // The readers a connection gets (PgReaders), and the fewest runs worth one of them.
    static constexpr size_t kReaders = 3;
    static constexpr size_t kFewestRunsPerReader = 32;

    struct ResultFree {
        void operator()(PGresult *r) const { PQclear(r); }
    };
    using Result = std::unique_ptr<PGresult, ResultFree>;

    // Runs sent in a pipeline whose results are still to be read: where they went (the
    // connection or a reader), their numbers and keys, in order, and how many runs'
    // results were read.
    struct Pipeline {
        std::shared_ptr<PgDb> db;
        std::vector<std::pair<uint64_t, std::string>> runs;
        size_t read = 0;
        bool broken = false; // the connection failed it: nothing more comes
        bool done = false;   // every result read, the connection out of pipeline mode
    };
    struct AheadRun {
        std::string key;
        std::vector<ParamText> params;
        std::vector<unsigned> types;
    };

    Result Run(const std::string &sql, bool prepared, const std::string &prefix = {},
               bool bind = true);
    void RunBlock();
    void OpenServerCursor();
    void FetchBatch();
    void TakeColumns();
    bool TakeRunAhead();
    bool ReadersFor(const AheadRun &first);
    void Send(const std::shared_ptr<PgDb> &db, std::vector<AheadRun>::const_iterator from,
              std::vector<AheadRun>::const_iterator to);
    void ReadPipeline(Pipeline &p, size_t upTo);
    void ReadAllOn(const PgDb *db);
    void DropDone();
    std::string_view Field(int i) const;

    std::shared_ptr<PgDb> db_;
    std::vector<unsigned> columnTypes_;
    int runs_ = 0;
    uint64_t takenAhead_ = 0;

    Result rows_;
    int row_ = -1;
    std::string serverCursor_; // open server cursor of the current run
    bool moreBatches_ = false;
    std::string text_; // TextAt of a number
    // Rows of runs made ahead by their number (in the order sent), with their values
    // (ParamKey), until Execute takes them (and drops those before).
    std::map<uint64_t, std::pair<std::string, Result>> ahead_;
    uint64_t sent_ = 0;       // runs numbered so far
    uint64_t dropBefore_ = 0; // runs of before a restart, dropped when their rows come
    std::deque<Pipeline> pipelines_;
    // Whether the runs may go to the readers beside the connection: unknown until the
    // first runs ahead; the relations the statement's plan reads.
    enum class OnReaders { Unknown, Yes, No } onReaders_ = OnReaders::Unknown;
    std::set<std::string> relations_;
    size_t nextReader_ = 0;
};

} // namespace vazod::dbe::postgresql
