#include "dbe/postgresql/PgCursor.h"

#include <algorithm>

#include "core/Text.h"
#include "dbe/Error.h"
#include "dbe/postgresql/PgValues.h"

namespace vazod::dbe::postgresql {

namespace {

constexpr int kBatchRows = 2000;

// The values of one run as the server gets them: what tells the runs apart.
std::string ParamKey(const std::vector<Value> &values) {
    std::string key;
    for (const Value &v : values) {
        const ParamText p = ToParam(v);
        key += p.null ? std::string("N") : std::to_string(p.type) + ":" + p.text;
        key += '\0';
    }
    return key;
}

bool StartsWithQuery(const std::string &sql) {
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
    if (pipeline_) { // the connection is left out of pipeline mode, its results read
        try {
            ReadPipeline(pipeline_->keys.size());
        } catch (...) {
            // nothing to report from a destructor; the next command fails instead
        }
        db_->settle = nullptr;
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
    Result result(raw);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(conn, result.get());
    return result;
}

// A block runs all or nothing: inside the caller's transaction under a savepoint,
// else in a transaction of its own.
void PgCursor::RunBlock() {
    PGconn *conn = db_->Get();
    const bool inTransaction = PQtransactionStatus(conn) != PQTRANS_IDLE;
    Exec(conn, inTransaction ? "SAVEPOINT vazod_block" : "BEGIN");
    try {
        for (const std::string &sql : translation_.statements) {
            Result r = Run(sql, true);
            const char *tuples = PQcmdTuples(r.get());
            changes_ += tuples && *tuples ? std::atoll(tuples) : 0;
        }
    } catch (...) {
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
        const bool keepCase = std::find(quoted.begin(), quoted.end(), name) != quoted.end();
        columnNames_.push_back(keepCase ? name : core::UpperCase(name));
        const unsigned oid = PQftype(rows_.get(), i);
        columnTypes_.push_back(oid);
        declaredTypes_.push_back(ColumnTypeOf(oid, PQftable(rows_.get(), i) != InvalidOid));
    }
}

void PgCursor::FetchBatch() {
    rows_ = Run("FETCH FORWARD " + std::to_string(kBatchRows) + " FROM " + serverCursor_, false, {},
                false);
    row_ = -1;
    moreBatches_ = PQntuples(rows_.get()) == kBatchRows;
}

void PgCursor::OpenServerCursor() {
    const std::string name = db_->NextCursorName();
    Run(translation_.statements[0], false, "DECLARE " + name + " NO SCROLL CURSOR WITH HOLD FOR ");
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
    if (ahead_.empty() && !pipeline_) return false;
    const std::string key = ParamKey(values_);
    if (pipeline_) { // its result read up to this run's, when it was sent there
        const auto sent =
            std::find(pipeline_->keys.begin() + static_cast<std::ptrdiff_t>(pipeline_->read),
                      pipeline_->keys.end(), key);
        if (sent != pipeline_->keys.end())
            ReadPipeline(static_cast<size_t>(sent - pipeline_->keys.begin()) + 1);
    }
    const auto made = std::find_if(ahead_.begin(), ahead_.end(),
                                   [&](const auto &run) { return run.first == key; });
    if (made == ahead_.end()) return false;
    db_->CheckInterrupted();
    rows_ = std::move(made->second);
    ahead_.erase(ahead_.begin(), made + 1); // those before were passed by
    ++takenAhead_;
    row_ = -1;
    moreBatches_ = false;
    TakeColumns();
    return true;
}

// The runs go to the server in one pipeline (libpq's pipeline mode) and the call
// returns: the server runs them one after the other while the caller goes on, and the
// results are read as each run is taken (TakeRunAhead), or all of them before the
// connection's next command (PgDb::Get settles the pipeline). A run that failed (and
// those after it, aborted) is left to Execute, which reports it.
void PgCursor::RunAhead(const std::vector<std::vector<Value>> &runs, bool restart) {
    if (restart) ahead_.clear();
    if (!returnsRows_ || runs.empty()) return;
    db_->CheckInterrupted();
    PGconn *conn = db_->Get(); // settles an earlier pipeline
    Close();
    db_->FlushPendingCloses();
    const std::string &sql = translation_.statements[0];
    // Prepared first: preparing is a command of its own, which a pipeline cannot wait for.
    struct Run {
        std::string key, statement;
        std::vector<ParamText> params;
    };
    std::vector<Run> sent;
    for (const std::vector<Value> &values : runs) {
        if (values.size() != values_.size()) continue;
        Run run{ParamKey(values), {}, {}};
        std::vector<unsigned> types;
        for (const Value &v : values) {
            run.params.push_back(ToParam(v));
            types.push_back(run.params.back().type);
        }
        run.statement = db_->Prepared(sql, types).name;
        sent.push_back(std::move(run));
    }
    if (sent.empty() || PQenterPipelineMode(conn) != 1) return;
    Pipeline pipeline;
    for (const Run &run : sent) {
        std::vector<const char *> pointers;
        for (const ParamText &p : run.params)
            pointers.push_back(p.null ? nullptr : p.text.c_str());
        if (PQsendQueryPrepared(conn, run.statement.c_str(), static_cast<int>(pointers.size()),
                                pointers.data(), nullptr, nullptr, 0) != 1)
            break;
        pipeline.keys.push_back(run.key);
    }
    if (PQpipelineSync(conn) != 1 || PQflush(conn) != 0) pipeline.broken = true;
    pipeline_ = std::move(pipeline);
    db_->settle = [this] { ReadPipeline(pipeline_->keys.size()); };
    if (pipeline_->broken) ReadPipeline(pipeline_->keys.size());
}

// Reads the results of the pipeline's runs up to `upTo` (each a result and a null),
// keeping those that succeeded; once every run's is read, the sync point, and the
// connection leaves pipeline mode.
void PgCursor::ReadPipeline(size_t upTo) {
    if (!pipeline_) return;
    PGconn *conn = db_->conn;
    Pipeline &p = *pipeline_;
    upTo = std::min(upTo, p.keys.size());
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
        if (PQresultStatus(raw) == PGRES_TUPLES_OK)
            ahead_.emplace_back(p.keys[p.read], std::move(result));
    }
    if (!p.broken && p.read < p.keys.size()) return; // more to come: the pipeline stays
    // Every run read (or the connection broke): the sync point, then out of pipeline mode.
    while (!p.broken && PQstatus(conn) == CONNECTION_OK) {
        Result result(PQgetResult(conn));
        if (!result || PQresultStatus(result.get()) == PGRES_PIPELINE_SYNC) break;
    }
    pipeline_.reset();
    db_->settle = nullptr;
    while (ahead_.size() > 4 * kRunAheadWindow) // a caller that never takes them
        ahead_.pop_front();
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
    text_ = NumberText(oid, Field(i));
    return text_;
}

Value PgCursor::ValueAt(int i) {
    if (KindAt(i) == Value::Kind::Null) return Value();
    return ValueOf(columnTypes_.at(static_cast<size_t>(i)), Field(i));
}

} // namespace vazod::dbe::postgresql
