#include "dbe/sqlite/SqliteAhead.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/WorkerThread.h"
#include "dbe/Error.h"
#include "dbe/sqlite/SqliteReaders.h"

namespace vazod::dbe::sqlite {

namespace {

// A window of records is what the cursor's callers queue; this only bounds a caller
// that queues and never takes.
constexpr size_t kMaxQueued = 4096;
// Runs' rows discarded before the thread is woken only to free them.
constexpr size_t kMaxSpent = 64;

// What tells the runs apart: their values as the statement is bound to them.
std::string RunKey(const std::vector<Value> &values) {
    std::string key;
    char number[32];
    for (const Value &v : values) {
        switch (v.GetKind()) {
        case Value::Kind::Null: key += 'N'; break;
        case Value::Kind::Integer:
            key += 'I';
            key.append(number, std::to_chars(number, number + sizeof number, v.AsInteger()).ptr);
            break;
        case Value::Kind::Float:
        case Value::Kind::Date:
            key += 'F'; // shortest text that reads back as the same double
            key.append(number, std::to_chars(number, number + sizeof number, v.AsFloat()).ptr);
            break;
        case Value::Kind::Text: key += 'T' + v.AsText(); break;
        }
        key += '\0';
    }
    return key;
}

} // namespace

void BindValues(sqlite3_stmt *stmt, const std::vector<int> &indexes,
                const std::vector<Value> &values) {
    for (size_t p = 0; p < values.size() && p < indexes.size(); ++p) {
        const int index = indexes[p];
        if (index == 0) continue;
        const Value &v = values[p];
        switch (v.GetKind()) {
        case Value::Kind::Null: sqlite3_bind_null(stmt, index); break;
        case Value::Kind::Integer: sqlite3_bind_int64(stmt, index, v.AsInteger()); break;
        case Value::Kind::Float:
        case Value::Kind::Date: sqlite3_bind_double(stmt, index, v.AsFloat()); break;
        case Value::Kind::Text:
            sqlite3_bind_text(stmt, index, v.AsText().data(), static_cast<int>(v.AsText().size()),
                              SQLITE_TRANSIENT);
            break;
        }
    }
}

std::unique_ptr<AheadReader> AheadReader::Open(const std::shared_ptr<SqliteDb> &main,
                                               const std::string &sql, size_t params) {
    std::shared_ptr<SqliteDb> reader = OpenReader(main, ReaderOptions{});
    if (!reader) return nullptr;
    Statement statement(reader->db, sql, nullptr, true);
    // A statement the reader cannot prepare (a table of the connection's own) stays
    // with the connection.
    if (!statement.ok() || !statement.get()) return nullptr;
    return std::unique_ptr<AheadReader>(
        new AheadReader(main, std::move(reader), std::move(statement), params));
}

AheadReader::AheadReader(std::shared_ptr<SqliteDb> main, std::shared_ptr<SqliteDb> reader,
                         Statement statement, size_t params)
    : main_(std::move(main)), reader_(std::move(reader)), statement_(std::move(statement)) {
    for (size_t p = 0; p < params; ++p) {
        const std::string placeholder = ":p" + std::to_string(p + 1);
        bindIndex_.push_back(sqlite3_bind_parameter_index(statement_.get(), placeholder.c_str()));
    }
    Statement list(main_->db, "PRAGMA database_list");
    while (list.Step() == SQLITE_ROW)
        schemas_.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(list.get(), 1)));
    versions_ = Versions();
    changes_ = sqlite3_total_changes64(main_->db);
    thread_ = std::thread([this] { Loop(); });
}

AheadReader::~AheadReader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

std::vector<uint32_t> AheadReader::Versions() const {
    std::vector<uint32_t> versions;
    for (const std::string &schema : schemas_) {
        unsigned version = 0;
        sqlite3_file_control(main_->db, schema.c_str(), SQLITE_FCNTL_DATA_VERSION, &version);
        versions.push_back(version);
    }
    return versions;
}

void AheadReader::DropAll(std::unique_lock<std::mutex> &lock) {
    runs_.clear();
    changed_.wait(lock, [this] { return !reading_; });
}

bool AheadReader::StillCurrent(bool thorough) {
    if (broken_ || !main_->IsOpen()) return false;
    // What the connection changes itself shows in its count of changes at once (its
    // files' versions move only when it commits); what others commit, in the versions.
    const int64_t changes = sqlite3_total_changes64(main_->db);
    const bool own = changes != changes_;
    if (!own && !paused_) {
        if (!thorough) return true;
        if (Versions() == versions_) return true;
    }
    {
        std::unique_lock lock(mutex_);
        DropAll(lock);
    }
    changes_ = changes;
    // Changes of the connection's own to a file, not yet committed: a reader cannot
    // see them. The connection runs the statement itself until they are.
    if (UncommittedChanges(main_->db)) return !(paused_ = true);
    try {
        TakeSession(main_, reader_); // its private rows and session as they are now
    } catch (const Error &) {
        broken_ = true;
        return false;
    }
    versions_ = Versions();
    paused_ = false;
    return true;
}

void AheadReader::Add(const std::vector<std::vector<Value>> &runs, bool restart) {
    if (!StillCurrent(true)) return;
    {
        std::lock_guard lock(mutex_);
        if (restart)
            std::erase_if(runs_, [](const Run &r) { return r.state != Run::State::Reading; });
        for (const std::vector<Value> &values : runs) {
            if (values.size() != bindIndex_.size()) continue;
            Run run;
            run.seq = nextSeq_++;
            run.key = RunKey(values);
            run.values = values;
            runs_.push_back(std::move(run));
        }
        while (runs_.size() > kMaxQueued && runs_.front().state != Run::State::Reading)
            runs_.pop_front();
    }
    changed_.notify_all();
}

bool AheadReader::Take(const std::vector<Value> &values, AheadRows &rows) {
    if (!StillCurrent(false)) return false;
    const std::string key = RunKey(values);
    std::unique_lock lock(mutex_);
    const auto found =
        std::find_if(runs_.begin(), runs_.end(), [&](const Run &r) { return r.key == key; });
    if (found == runs_.end()) return false;
    // The runs before it were passed by (the master moved on without reading them).
    runs_.erase(runs_.begin(), found);
    Run &run = runs_.front();
    changed_.wait(lock,
                  [&] { return run.state == Run::State::Read || run.state == Run::State::Failed; });
    const bool read = run.state == Run::State::Read;
    if (read) rows = std::move(run.rows);
    runs_.pop_front();
    return read;
}

void AheadReader::Discard(AheadRows &&rows) {
    if (rows.empty()) return;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        spent_.push_back(std::move(rows));
        wake = spent_.size() >= kMaxSpent;
    }
    // Runs are added for every record, and each wakes the thread: it is woken for
    // the rows alone only when no run came to free them for a while.
    if (wake) changed_.notify_all();
}

void AheadReader::Loop() {
    core::BecomeWorkerThread("vazod-ahead");
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] {
            return stopping_ || spent_.size() >= kMaxSpent ||
                   std::any_of(runs_.begin(), runs_.end(),
                               [](const Run &r) { return r.state == Run::State::Queued; });
        });
        if (stopping_) return;
        if (!spent_.empty()) {
            std::vector<AheadRows> spent;
            spent.swap(spent_);
            lock.unlock();
            spent.clear();
            lock.lock();
            continue;
        }
        const auto next = std::find_if(runs_.begin(), runs_.end(),
                                       [](const Run &r) { return r.state == Run::State::Queued; });
        next->state = Run::State::Reading;
        const uint64_t seq = next->seq;
        const std::vector<Value> values = next->values;
        reading_ = true;
        lock.unlock();
        // One read transaction while runs keep coming: a statement of its own would
        // take and give back the files' locks on every run.
        if (!inTransaction_)
            inTransaction_ =
                sqlite3_exec(reader_->db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        AheadRows rows;
        const bool read = Read(values, rows);
        lock.lock();
        // Dropped meanwhile, the run's rows go with it.
        for (Run &run : runs_)
            if (run.seq == seq) {
                run.state = read ? Run::State::Read : Run::State::Failed;
                run.rows = std::move(rows);
                break;
            }
        changed_.notify_all();
        const bool more = std::any_of(runs_.begin(), runs_.end(),
                                      [](const Run &r) { return r.state == Run::State::Queued; });
        if (!more && inTransaction_) {
            // Idle: no lock stays behind for a writer to wait on.
            lock.unlock();
            sqlite3_exec(reader_->db, "COMMIT", nullptr, nullptr, nullptr);
            inTransaction_ = false;
            lock.lock();
        }
        reading_ = false;
        changed_.notify_all();
    }
}

bool AheadReader::Read(const std::vector<Value> &values, AheadRows &rows) {
    sqlite3_stmt *stmt = statement_.get();
    sqlite3_reset(stmt);
    BindValues(stmt, bindIndex_, values);
    const int columns = sqlite3_column_count(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        AheadRow row;
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c)
            row.emplace_back(sqlite3_value_dup(sqlite3_column_value(stmt, c)));
        rows.push_back(std::move(row));
    }
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

} // namespace vazod::dbe::sqlite
