#include "dbe/sqlite/SqliteCursor.h"

#include <algorithm>

#include "core/Text.h"
#include "dbe/Error.h"
#include "dbe/sqlite/SqliteErrors.h"
#include "dbe/sqlite/SqliteReaders.h"

namespace vazod::dbe::sqlite {

namespace {

ColumnType TypeOfDeclaration(const char *decl) {
    if (!decl) return ColumnType::Unknown;
    const std::string d = core::UpperCase(decl);
    if (d.rfind("DATE", 0) == 0 || d.find("TIMESTAMP") != std::string::npos)
        return ColumnType::Date;
    if (d.find("CHAR") != std::string::npos || d.find("CLOB") != std::string::npos ||
        d.find("TEXT") != std::string::npos)
        return ColumnType::Text;
    if (d.find("BLOB") != std::string::npos || d.find("RAW") != std::string::npos)
        return ColumnType::Blob;
    if (d.find("INT") != std::string::npos) return ColumnType::Integer;
    if (d.find("NUM") != std::string::npos || d.find("REAL") != std::string::npos ||
        d.find("FLOA") != std::string::npos || d.find("DOUB") != std::string::npos ||
        d.find("DEC") != std::string::npos)
        return ColumnType::Float;
    return ColumnType::Unknown;
}

bool OnlyBlanks(const char *tail) {
    for (; tail && *tail; ++tail)
        if (*tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n' && *tail != ';')
            return false;
    return true;
}

} // namespace

SqliteCursor::SqliteCursor(std::shared_ptr<SqliteDb> db, dialect::Translation translation)
    : TranslatedCursor(std::move(translation)), db_(std::move(db)) {
    for (const std::string &sql : translation_.statements) {
        const char *tail = nullptr;
        Statement statement = db_->Take(sql, &tail);
        if (!statement.ok()) throw SqliteError(statement.ErrorMessage(), statement.ErrorCode());
        if (!statement.get()) continue; // only blanks or comments: nothing to run
        if (!OnlyBlanks(tail))
            throw Error(
                "ORA-00911: invalid character (more than one statement; use BEGIN ... END;)");
        std::vector<int> indexes;
        for (size_t p = 0; p < translation_.params.size(); ++p) {
            const std::string placeholder = ":p" + std::to_string(p + 1);
            indexes.push_back(sqlite3_bind_parameter_index(statement.get(), placeholder.c_str()));
        }
        bindIndex_.push_back(std::move(indexes));
        statements_.push_back({sql, std::move(statement)});
    }
    returnsRows_ =
        !translation_.block && statements_.size() == 1 && sqlite3_column_count(Stmt(0)) > 0;
    if (returnsRows_) {
        sqlite3_stmt *stmt = Stmt(0);
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const std::string name = sqlite3_column_name(stmt, i);
            const auto &quoted = translation_.quotedNames;
            const bool keepCase = std::find(quoted.begin(), quoted.end(), name) != quoted.end();
            columnNames_.push_back(keepCase ? name : core::UpperCase(name));
            declaredTypes_.push_back(TypeOfDeclaration(sqlite3_column_decltype(stmt, i)));
        }
    }
}

SqliteCursor::~SqliteCursor() {
    for (Prepared &p : statements_)
        db_->Keep(p.sql, std::move(p.statement));
}

void SqliteCursor::BindAll(size_t statement) {
    sqlite3_stmt *stmt = Stmt(statement);
    sqlite3_reset(stmt);
    BindValues(stmt, bindIndex_[statement], values_);
}

void SqliteCursor::Fail(size_t statement) {
    sqlite3 *native = db_->Get();
    const std::string message = sqlite3_errmsg(native);
    const int code = sqlite3_extended_errcode(native);
    sqlite3_reset(Stmt(statement));
    running_ = false;
    throw SqliteError(message, code);
}

void SqliteCursor::RunToEnd(size_t statement) {
    sqlite3 *native = db_->Get();
    BindAll(statement);
    int rc;
    while ((rc = sqlite3_step(Stmt(statement))) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) Fail(statement);
    if (SqliteDb::ChangesSchema(statements_[statement].sql)) db_->SchemaChanged();
    changes_ += sqlite3_changes(native);
    sqlite3_reset(Stmt(statement));
}

// A block runs all or nothing: a savepoint nests in the caller's transaction (or
// opens one of its own) and a failure rolls back what the block already did.
void SqliteCursor::RunBlock() {
    sqlite3 *native = db_->Get();
    auto exec = [&](const char *sql) {
        if (sqlite3_exec(native, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw LastError(native);
    };
    exec("SAVEPOINT vazod_block");
    try {
        for (size_t s = 0; s < statements_.size(); ++s)
            RunToEnd(s);
    } catch (...) {
        sqlite3_exec(native, "ROLLBACK TO vazod_block; RELEASE vazod_block", nullptr, nullptr,
                     nullptr);
        throw;
    }
    exec("RELEASE vazod_block");
}

bool SqliteCursor::RunsAhead() const {
    if (canRunAhead_ < 0) canRunAhead_ = returnsRows_ && db_->IsOpen() && CanOpenReader(db_->db);
    return canRunAhead_ > 0;
}

void SqliteCursor::RunAhead(const std::vector<std::vector<Value>> &runs, bool restart) {
    if (!RunsAhead()) return;
    Close();
    if (!ahead_) {
        try {
            ahead_ = AheadReader::Open(db_, statements_[0].sql, values_.size());
        } catch (const Error &) {
            // no reader: the runs stay with the connection
        }
        if (!ahead_) {
            canRunAhead_ = 0;
            return;
        }
    }
    ahead_->Add(runs, restart);
}

void SqliteCursor::Execute() {
    db_->Get(); // raises when the connection is closed
    Close();
    changes_ = 0;
    // Rows read ahead are not handed out by a connection told to stop, as no statement
    // started on it would be.
    if (ahead_ && db_->Stopped()) throw SqliteError("interrupted", SQLITE_INTERRUPT);
    if (returnsRows_ && ahead_ && ahead_->Take(values_, served_)) {
        serving_ = true;
        servedRow_ = servedNext_ = 0;
        ++takenAhead_;
        return;
    }
    if (returnsRows_) {
        BindAll(0);
        running_ = true;
        return;
    }
    if (statements_.size() > 1)
        RunBlock();
    else if (!statements_.empty())
        RunToEnd(0);
}

bool SqliteCursor::Next() {
    if (serving_) {
        if (servedNext_ < served_.size()) {
            servedRow_ = servedNext_++;
            return true;
        }
        Close();
        return false;
    }
    if (!running_) return false;
    sqlite3 *native = db_->Get();
    // Held across the step and its error, which another thread's statement on the
    // connection would otherwise overwrite (the mutex is recursive; none without one).
    sqlite3_mutex *mutex = sqlite3_db_mutex(native);
    sqlite3_mutex_enter(mutex);
    const int rc = sqlite3_step(Stmt(0));
    if (rc == SQLITE_ROW) {
        sqlite3_mutex_leave(mutex);
        return true;
    }
    if (rc != SQLITE_DONE) {
        const std::string message = sqlite3_errmsg(native);
        const int code = sqlite3_extended_errcode(native);
        sqlite3_reset(Stmt(0));
        sqlite3_mutex_leave(mutex);
        running_ = false;
        throw SqliteError(message, code);
    }
    sqlite3_mutex_leave(mutex);
    running_ = false;
    sqlite3_reset(Stmt(0)); // frees the read transaction the query held
    return false;
}

void SqliteCursor::Close() {
    if (running_ && db_->IsOpen()) sqlite3_reset(Stmt(0));
    running_ = false;
    serving_ = false;
    if (ahead_) ahead_->Discard(std::move(served_));
    served_.clear();
}

Value::Kind SqliteCursor::KindAt(int i) {
    const int type =
        serving_ ? sqlite3_value_type(Served(i).get()) : sqlite3_column_type(Stmt(0), i);
    switch (type) {
    case SQLITE_INTEGER: return Value::Kind::Integer;
    case SQLITE_FLOAT: return Value::Kind::Float;
    case SQLITE_NULL: return Value::Kind::Null;
    default: return Value::Kind::Text;
    }
}

int64_t SqliteCursor::IntegerAt(int i) {
    return serving_ ? sqlite3_value_int64(Served(i).get()) : sqlite3_column_int64(Stmt(0), i);
}
double SqliteCursor::FloatAt(int i) {
    return serving_ ? sqlite3_value_double(Served(i).get()) : sqlite3_column_double(Stmt(0), i);
}

std::string_view SqliteCursor::TextAt(int i) {
    if (serving_) {
        sqlite3_value *v = Served(i).get();
        const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
        return t ? std::string_view(t, static_cast<size_t>(sqlite3_value_bytes(v)))
                 : std::string_view();
    }
    const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(Stmt(0), i));
    if (!t) return {};
    return std::string_view(t, static_cast<size_t>(sqlite3_column_bytes(Stmt(0), i)));
}

Value SqliteCursor::ValueAt(int i) {
    switch (KindAt(i)) {
    case Value::Kind::Integer: return Value::Integer(IntegerAt(i));
    case Value::Kind::Float: return Value::Float(FloatAt(i));
    case Value::Kind::Text: return Value::Text(std::string(TextAt(i)));
    default: return Value();
    }
}

} // namespace vazod::dbe::sqlite
