#pragma once
// A SQLite cursor's statement run ahead on a reader beside its connection
// (SqliteReaders.h), on a thread of its own: the detail statement of the master
// records that come next runs while the current one is laid out, and the cursor takes
// each run's rows when it executes with the same values. The runs queued and the rows
// kept are those of a window of records, never of the whole result.
//
// The reader sees the connection's data (SqliteReaders.h) as long as the connection
// has nothing written it has not committed. A change drops what was read ahead (rows
// read before it) and copies the session again: the connection's own changes seen in
// its count of changes (on every Add and Take), what others committed in the versions
// of its files (on every Add). While the connection holds changes to a file that it has
// not committed, nothing is read ahead: it runs the statement itself until they are.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dbe/Value.h"
#include "dbe/sqlite/SqliteDb.h"
#include "dbe/sqlite/SqliteStatement.h"

namespace vazod::dbe::sqlite {

// One column of a row read ahead: SQLite's own copy of the value, which converts
// (to text, to a number) exactly as the statement's column would.
struct ValueFree {
    void operator()(sqlite3_value *v) const { sqlite3_value_free(v); }
};
using AheadCell = std::unique_ptr<sqlite3_value, ValueFree>;
using AheadRow = std::vector<AheadCell>;
using AheadRows = std::vector<AheadRow>;

// Binds `values` ([param]) to the statement's indexes ([param], 0 when absent).
void BindValues(sqlite3_stmt *stmt, const std::vector<int> &indexes,
                const std::vector<Value> &values);

class AheadReader {
  public:
    // A reader for `sql` (a translated query with the placeholders :p1, :p2, ...), or
    // null when `main` cannot have one. Raises dbe::Error when opening it fails.
    static std::unique_ptr<AheadReader> Open(const std::shared_ptr<SqliteDb> &main,
                                             const std::string &sql, size_t params);
    ~AheadReader();
    AheadReader(const AheadReader &) = delete;
    AheadReader &operator=(const AheadReader &) = delete;

    // Queues runs after those queued before; `restart` drops those first.
    void Add(const std::vector<std::vector<Value>> &runs, bool restart);
    // The rows of the queued run with these values (waiting for it to be read), taken
    // out of the queue with those queued before it. False when there is none, when it
    // failed (the cursor runs it itself and reports its error) or when the connection's
    // data changed since it was read.
    bool Take(const std::vector<Value> &values, AheadRows &rows);
    // Rows taken and served, freed on the reader's thread: a value at a time, freeing
    // them costs about as much as laying them out.
    void Discard(AheadRows &&rows);

  private:
    AheadReader(std::shared_ptr<SqliteDb> main, std::shared_ptr<SqliteDb> reader,
                Statement statement, size_t params);
    struct Run {
        uint64_t seq = 0;
        std::string key;
        std::vector<Value> values;
        enum class State { Queued, Reading, Read, Failed } state = State::Queued;
        AheadRows rows;
    };
    // Whether what was read ahead still holds; drops it, and copies the session again,
    // when the connection's data changed. `thorough` also looks for what others
    // committed (the files' versions); otherwise only for the connection's own changes.
    bool StillCurrent(bool thorough);
    // Drops every run and waits until none is being read.
    void DropAll(std::unique_lock<std::mutex> &lock);
    std::vector<uint32_t> Versions() const;
    void Loop();
    bool Read(const std::vector<Value> &values, AheadRows &rows);

    std::shared_ptr<SqliteDb> main_, reader_;
    Statement statement_;              // on the reader, used by its thread only
    std::vector<int> bindIndex_;       // [param] -> index on the statement, 0 when absent
    std::vector<std::string> schemas_; // of the connection, temp included
    std::vector<uint32_t> versions_;   // of its files when the session was taken
    int64_t changes_ = 0;              // the connection's count of changes then
    bool paused_ = false; // the connection holds changes to a file it has not committed
    bool broken_ = false; // the session could not be copied again: nothing more ahead

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Run> runs_;
    std::vector<AheadRows> spent_; // discarded, freed when the thread next wakes
    uint64_t nextSeq_ = 0;
    bool reading_ = false, stopping_ = false;
    bool inTransaction_ = false; // the thread's read transaction, open while it is busy
    std::thread thread_;
};

} // namespace vazod::dbe::sqlite
