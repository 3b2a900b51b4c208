#include "dbe/postgresql/PgCursor.h"

#include <algorithm>

#include "core/Text.h"
#include "dbe/Error.h"
#include "dbe/postgresql/PgReaders.h"
#include "dbe/postgresql/PgValues.h"

namespace vazod::dbe::postgresql {

namespace {

constexpr int kBatchRows = 2000;

// The values of one run as the server gets them: what tells the runs apart.
std::string ParamKey(const std::vector<Value> &values) {
    std::string key;
    for (const Value &v : values) {
        const ParamText p = ToParam(v);
        // The type is part of the key, so equal texts of different types stay apart. A null
        // followed by the text 5 of type 0 gives "N", a zero byte, "0:5", a zero byte; the zero
        // bytes keep the pairs 1, 23 and 12, 3 distinct.
        key += p.null ? std::string("N") : std::to_string(p.type) + ":" + p.text;
        key += '\0';
    }
    return key;
}

bool StartsWithQuery(const std::string &sql) {
    // Opening parentheses are skipped so that "(SELECT ...) UNION ..." counts as a query. Text
    // with nothing else in it gives npos, which substr would reject, hence the 0 below.
    size_t i = sql.find_first_not_of(" \t\r\n(");
    const std::string head = core::UpperCase(sql.substr(i == std::string::npos ? 0 : i, 6));
    return head.rfind("SELECT", 0) == 0 || head.rfind("WITH", 0) == 0 ||
           head.rfind("VALUES", 0) == 0;
}

} // namespace

PgCursor::PgCursor(std::shared_ptr<PgDb> db, dialect::Translation translation)
    : TranslatedCursor(std::move(translation)), db_(std::move(db)) {
    db_->Get();
    returnsRows_ = !translation_.block && translation_.statements.size() == 1 &&
                   StartsWithQuery(translation_.statements[0]);
}

PgCursor::~PgCursor() {
    // The connections are left out of pipeline mode, their results read.
    for (Pipeline &p : pipelines_) {
        try {
            ReadPipeline(p, p.runs.size());
        } catch (...) {
            // nothing to report from a destructor; the next command fails instead
        }
        p.db->settle = nullptr;
    }
    Close();
}

// Runs one statement with the bound values: the statement prepared on the server
// (`prepared`), or its text behind `prefix` (DECLARE ... FOR) as a one-off.
PgCursor::Result PgCursor::Run(const std::string &sql, bool prepared, const std::string &prefix,
                               bool bind) {
    db_->CheckInterrupted();
    PGconn *conn = db_->Get();
    std::vector<ParamText> params;
    std::vector<unsigned> types;
    std::vector<const char *> pointers;
    for (const Value &v : bind ? values_ : std::vector<Value>()) {
        params.push_back(ToParam(v));
        types.push_back(params.back().type);
    }
    // A second loop, because params must have stopped growing: a reallocation moves the strings
    // and would leave earlier c_str() pointers dangling.
    for (const ParamText &p : params)
        pointers.push_back(p.null ? nullptr : p.text.c_str());
    const int n = static_cast<int>(params.size());
    PGresult *raw;
    if (prepared) {
        const std::string &name = db_->Prepared(sql, types).name;
        raw = PQexecPrepared(conn, name.c_str(), n, pointers.data(), nullptr, nullptr, 0);
    } else {
        // A DECLARE takes the types the server settles on for the statement itself.
        if (n > 0) types = db_->Prepared(sql, types).paramTypes;
        raw = PQexecParams(conn, (prefix + sql).c_str(), n,
                           reinterpret_cast<const Oid *>(types.data()), pointers.data(), nullptr,
                           nullptr, 0);
    }
    // Takes ownership before the status check, so the result is freed when Fail throws.
    Result result(raw);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(conn, result.get());
    return result;
}

// A block runs all or nothing: inside the caller's transaction under a savepoint,
// else in a transaction of its own.
void PgCursor::RunBlock() {
    PGconn *conn = db_->Get();
    // A transaction that has already failed is not idle either; the SAVEPOINT then raises the
    // server's error and no statement of the block runs.
    const bool inTransaction = PQtransactionStatus(conn) != PQTRANS_IDLE;
    Exec(conn, inTransaction ? "SAVEPOINT vazod_block" : "BEGIN");
    try {
        for (const std::string &sql : translation_.statements) {
            Result r = Run(sql, true);
            const char *tuples = PQcmdTuples(r.get());
            // PQcmdTuples is empty for commands without a row count. An UPDATE of 3 rows and a
            // DELETE of 2 make 5.
            changes_ += tuples && *tuples ? std::atoll(tuples) : 0;
        }
    } catch (...) {
        // PQexec rather than Exec, so that a failing rollback does not replace the error being
        // rethrown. ROLLBACK TO keeps the savepoint in place, hence the RELEASE after it.
        PQclear(PQexec(conn, inTransaction ? "ROLLBACK TO vazod_block; RELEASE vazod_block"
                                           : "ROLLBACK"));
        throw;
    }
    Exec(conn, inTransaction ? "RELEASE vazod_block" : "COMMIT");
}

void PgCursor::TakeColumns() {
    columnNames_.clear();
    declaredTypes_.clear();
    columnTypes_.clear();
    const auto &quoted = translation_.quotedNames;
    for (int i = 0; i < PQnfields(rows_.get()); ++i) {
        const std::string name = PQfname(rows_.get(), i);
        // PostgreSQL folds unquoted names to lower case where Oracle gives upper case, so id
        // becomes ID; names the translation lists as quoted keep their spelling.
        const bool keepCase = std::find(quoted.begin(), quoted.end(), name) != quoted.end();
        columnNames_.push_back(keepCase ? name : core::UpperCase(name));
        const unsigned oid = PQftype(rows_.get(), i);
        columnTypes_.push_back(oid);
        // A column computed by an expression has no source table, and PQftable gives InvalidOid
        // for it.
        declaredTypes_.push_back(ColumnTypeOf(oid, PQftable(rows_.get(), i) != InvalidOid));
    }
}

void PgCursor::FetchBatch() {
    // Binding is off because FETCH has no parameters, while values_ still holds those of the
    // query.
    rows_ = Run("FETCH FORWARD " + std::to_string(kBatchRows) + " FROM " + serverCursor_, false, {},
                false);
    row_ = -1;
    // A full batch may not be the last. With exactly 2000 rows one more FETCH returns none, and
    // Next then ends the result.
    moreBatches_ = PQntuples(rows_.get()) == kBatchRows;
}

void PgCursor::OpenServerCursor() {
    const std::string name = db_->NextCursorName();
    // WITH HOLD lets the cursor be declared outside a transaction block and outlive the
    // transaction that made it.
    Run(translation_.statements[0], false, "DECLARE " + name + " NO SCROLL CURSOR WITH HOLD FOR ");
    // Set after the DECLARE has succeeded; otherwise Close would queue a cursor the server does
    // not know.
    serverCursor_ = name; // open: Close() closes it
    FetchBatch();
}

void PgCursor::Execute() {
    if (!db_->IsOpen()) db_->Get(); // raises
    Close();
    changes_ = 0;
    ++runs_;
    if (translation_.statements.empty()) return;
    if (TakeRunAhead()) return; // before any command, which would settle the pipeline
    db_->Get();
    // A statement that may run on the readers reads, and changes nothing they see.
    if (onReaders_ != OnReaders::Yes) db_->MayHaveChanged();
    db_->FlushPendingCloses();
    if (translation_.statements.size() > 1) return RunBlock();
    if (!returnsRows_) {
        Result r = Run(translation_.statements[0], true);
        const char *tuples = PQcmdTuples(r.get());
        changes_ = tuples && *tuples ? std::atoll(tuples) : 0;
        return;
    }
    if (runs_ == 1) {
        OpenServerCursor();
    } else {
        rows_ = Run(translation_.statements[0], true);
        row_ = -1;
        moreBatches_ = false;
    }
    TakeColumns();
}

bool PgCursor::TakeRunAhead() {
    if (ahead_.empty() && pipelines_.empty()) return false;
    const std::string key = ParamKey(values_);
    auto find = [&] {
        return std::find_if(ahead_.begin(), ahead_.end(),
                            [&](const auto &run) { return run.second.first == key; });
    };
    auto made = find();
    if (made == ahead_.end()) { // its result read up to this run's, when it was sent
        for (Pipeline &p : pipelines_) {
            const auto sent =
                std::find_if(p.runs.begin() + static_cast<std::ptrdiff_t>(p.read), p.runs.end(),
                             [&](const auto &run) { return run.second == key; });
            if (sent == p.runs.end()) continue;
            ReadPipeline(p, static_cast<size_t>(sent - p.runs.begin()) + 1);
            break;
        }
        DropDone();
        made = find();
    }
    if (made == ahead_.end()) return false;
    db_->CheckInterrupted();
    rows_ = std::move(made->second.second);
    ahead_.erase(ahead_.begin(), std::next(made)); // those before were passed by
    ++takenAhead_;
    row_ = -1;
    moreBatches_ = false;
    TakeColumns();
    return true;
}

// Whether the runs can go to the readers: the statement's plan reads no private table
// (asked once) and no table the connection's transaction changed, and the readers are
// there with the connection's state.
bool PgCursor::ReadersFor(const AheadRun &first) {
    if (onReaders_ == OnReaders::No) return false;
    if (!db_->readers) {
        const std::lock_guard lock(db_->readersLock);
        db_->readers = std::make_shared<PgReaders>(kReaders);
    }
    if (!db_->readers->Sync(*db_)) return false;
    if (onReaders_ == OnReaders::Unknown) {
        std::vector<const char *> pointers;
        for (const ParamText &p : first.params)
            pointers.push_back(p.null ? nullptr : p.text.c_str());
        bool readsPrivate = false;
        try {
            relations_ =
                PlanRelations(*db_, db_->Prepared(translation_.statements[0], first.types).name,
                              pointers, readsPrivate);
        } catch (const Error &) {
            readsPrivate = true;
        }
        onReaders_ = readsPrivate ? OnReaders::No : OnReaders::Yes;
        if (readsPrivate) return false;
    }
    for (const std::string &relation : relations_)
        if (db_->readers->Changed().count(relation)) return false;
    return db_->readers->Count() > 0;
}

// The runs go to the server in one pipeline (libpq's pipeline mode) per connection
// they are shared out to, and the call returns: each backend runs its share one after
// the other while the caller goes on, and the results are read as each run is taken
// (TakeRunAhead), or all of them before that connection's next command (PgDb::Get
// settles its pipeline). A run that failed (and those after it in its pipeline,
// aborted) is left to Execute, which reports it.
void PgCursor::RunAhead(const std::vector<std::vector<Value>> &runs, bool restart) {
    if (restart) {
        ahead_.clear();
        dropBefore_ = sent_;
    }
    if (!returnsRows_ || runs.empty()) return;
    db_->CheckInterrupted();
    db_->Get(); // settles an earlier pipeline
    Close();
    db_->FlushPendingCloses();
    std::vector<AheadRun> ahead;
    for (const std::vector<Value> &values : runs) {
        if (values.size() != values_.size()) continue;
        AheadRun run{ParamKey(values), {}, {}};
        for (const Value &v : values) {
            run.params.push_back(ToParam(v));
            run.types.push_back(run.params.back().type);
        }
        ahead.push_back(std::move(run));
    }
    if (ahead.empty()) return;
    if (ReadersFor(ahead.front())) {
        const size_t readers = db_->readers->Count();
        const size_t shares = std::clamp<size_t>(ahead.size() / kFewestRunsPerReader, 1, readers);
        try {
            for (size_t k = 0; k < shares; ++k) {
                const auto from =
                    ahead.begin() + static_cast<std::ptrdiff_t>(ahead.size() * k / shares);
                const auto to =
                    ahead.begin() + static_cast<std::ptrdiff_t>(ahead.size() * (k + 1) / shares);
                Send(db_->readers->At(nextReader_++ % readers), from, to);
            }
            return;
        } catch (const Error &) {
            onReaders_ = OnReaders::No; // the runs not sent go to the connection
        }
    }
    Send(db_, ahead.begin(), ahead.end());
}

void PgCursor::Send(const std::shared_ptr<PgDb> &db, std::vector<AheadRun>::const_iterator from,
                    std::vector<AheadRun>::const_iterator to) {
    if (from == to) return;
    PGconn *conn = db->Get(); // settles its earlier pipeline
    // Prepared first: preparing is a command of its own, which a pipeline cannot wait for.
    std::vector<std::string> statements;
    for (auto run = from; run != to; ++run)
        statements.push_back(db->Prepared(translation_.statements[0], run->types).name);
    if (PQenterPipelineMode(conn) != 1) return;
    Pipeline pipeline{db, {}};
    for (auto run = from; run != to; ++run) {
        std::vector<const char *> pointers;
        for (const ParamText &p : run->params)
            pointers.push_back(p.null ? nullptr : p.text.c_str());
        if (PQsendQueryPrepared(conn, statements[static_cast<size_t>(run - from)].c_str(),
                                static_cast<int>(pointers.size()), pointers.data(), nullptr,
                                nullptr, 0) != 1)
            break;
        pipeline.runs.emplace_back(sent_++, run->key);
    }
    if (PQpipelineSync(conn) != 1 || PQflush(conn) != 0) pipeline.broken = true;
    pipelines_.push_back(std::move(pipeline));
    db->settle = [this, on = db.get()] { ReadAllOn(on); };
    if (pipelines_.back().broken) {
        ReadPipeline(pipelines_.back(), pipelines_.back().runs.size());
        DropDone();
    }
}

void PgCursor::ReadAllOn(const PgDb *db) {
    for (Pipeline &p : pipelines_)
        if (p.db.get() == db) ReadPipeline(p, p.runs.size());
    DropDone();
}

void PgCursor::DropDone() {
    std::erase_if(pipelines_, [](const Pipeline &p) { return p.done; });
}

// Reads the results of the pipeline's runs up to `upTo` (each a result and a null),
// keeping those that succeeded; once every run's is read, the sync point, and the
// connection leaves pipeline mode (the pipeline is then done).
void PgCursor::ReadPipeline(Pipeline &p, size_t upTo) {
    if (p.done) return;
    PGconn *conn = p.db->conn;
    upTo = std::min(upTo, p.runs.size());
    while (!p.broken && p.read < upTo) {
        if (PQstatus(conn) != CONNECTION_OK) {
            p.broken = true;
            break;
        }
        PGresult *raw = PQgetResult(conn);
        if (!raw) { // the end of one run's results
            ++p.read;
            continue;
        }
        Result result(raw);
        const auto &[number, key] = p.runs[p.read];
        if (PQresultStatus(raw) == PGRES_TUPLES_OK && number >= dropBefore_)
            ahead_.emplace(number, std::make_pair(key, std::move(result)));
    }
    if (!p.broken && p.read < p.runs.size()) return; // more to come: the pipeline stays
    // Every run read (or the connection broke): the sync point, then out of pipeline mode.
    while (!p.broken && PQstatus(conn) == CONNECTION_OK) {
        Result result(PQgetResult(conn));
        if (!result || PQresultStatus(result.get()) == PGRES_PIPELINE_SYNC) break;
    }
    p.done = true;
    p.db->settle = nullptr;
    while (ahead_.size() > 4 * kRunAheadWindow) // a caller that never takes them
        ahead_.erase(ahead_.begin());
    if (PQexitPipelineMode(conn) != 1) {
        ahead_.clear();
        throw Error(std::string("PostgreSQL pipeline: ") + PQerrorMessage(conn));
    }
}

bool PgCursor::Next() {
    if (!rows_) return false;
    if (++row_ < PQntuples(rows_.get())) return true;
    if (moreBatches_) {
        FetchBatch();
        if (++row_ < PQntuples(rows_.get())) return true;
    }
    // Releases the result at its end and queues the server cursor; further calls find no rows_ and
    // return false.
    Close();
    return false;
}

void PgCursor::Close() {
    rows_.reset();
    row_ = -1;
    moreBatches_ = false;
    if (!serverCursor_.empty()) db_->ClosingCursor(serverCursor_);
    serverCursor_.clear();
}

std::string_view PgCursor::Field(int i) const {
    // Null and empty text both give an empty view; KindAt tells them apart. The view points into
    // rows_ and ends with the batch.
    if (!rows_ || row_ < 0 || PQgetisnull(rows_.get(), row_, i)) return {};
    return std::string_view(PQgetvalue(rows_.get(), row_, i),
                            static_cast<size_t>(PQgetlength(rows_.get(), row_, i)));
}

Value::Kind PgCursor::KindAt(int i) {
    if (!rows_ || PQgetisnull(rows_.get(), row_, i)) return Value::Kind::Null;
    return KindOf(columnTypes_.at(static_cast<size_t>(i)), Field(i));
}

int64_t PgCursor::IntegerAt(int i) {
    return ValueOf(columnTypes_.at(static_cast<size_t>(i)), Field(i)).AsInteger();
}

double PgCursor::FloatAt(int i) {
    return ValueOf(columnTypes_.at(static_cast<size_t>(i)), Field(i)).AsFloat();
}

std::string_view PgCursor::TextAt(int i) {
    const unsigned oid = columnTypes_.at(static_cast<size_t>(i));
    const Value::Kind kind = KindAt(i);
    if (kind == Value::Kind::Null) return {};
    if (kind == Value::Kind::Text) return Field(i);
    // The view returned for a number lasts until the next number read through TextAt, which
    // overwrites text_.
    text_ = NumberText(oid, Field(i));
    return text_;
}

Value PgCursor::ValueAt(int i) {
    if (KindAt(i) == Value::Kind::Null) return Value();
    return ValueOf(columnTypes_.at(static_cast<size_t>(i)), Field(i));
}

} // namespace vazod::dbe::postgresql
