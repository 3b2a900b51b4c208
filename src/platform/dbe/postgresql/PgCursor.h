#pragma once
// A translated statement (or block of statements) on a PostgreSQL connection.
//
// A query's first run reads its rows through a server cursor, a batch at a time,
// so a long result never sits whole in memory and other statements can run on the
// connection between batches (a detail query per master row). A cursor that runs
// again is such a detail query: small results, so later runs execute the statement
// prepared on the server and read the result whole, in one round trip.

#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "dbe/TranslatedCursor.h"
#include "dbe/dialect/Dialect.h"
#include "dbe/postgresql/PgDb.h"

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
    // Records ahead of the one read: half of them go to the server in each exchange.
    static constexpr size_t kRunAheadWindow = 128;

    struct ResultFree {
        void operator()(PGresult *r) const { PQclear(r); }
    };
    using Result = std::unique_ptr<PGresult, ResultFree>;

    Result Run(const std::string &sql, bool prepared, const std::string &prefix = {},
               bool bind = true);
    void RunBlock();
    void OpenServerCursor();
    void FetchBatch();
    void TakeColumns();
    bool TakeRunAhead();
    void ReadPipeline(size_t upTo);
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
    // Rows of runs made ahead, in order, by their values (ParamKey), until Execute
    // takes them (and drops those before).
    std::deque<std::pair<std::string, Result>> ahead_;
    // Runs sent in a pipeline whose results are still to be read: their keys, in order,
    // and how many runs' results were read.
    struct Pipeline {
        std::vector<std::string> keys;
        size_t read = 0;
        bool broken = false; // the connection failed it: nothing more comes
    };
    std::optional<Pipeline> pipeline_;
};

} // namespace vazod::dbe::postgresql
