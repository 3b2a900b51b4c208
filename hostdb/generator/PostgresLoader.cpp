// The PostgreSQL loader: each table's rows in COPY's text format, buffered and sent
// with one COPY per table whenever the buffers grow large, and at the end. (A
// connection runs one COPY at a time, and the writers of the documents interleave.)

#include <libpq-fe.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "generator/RowInserter.h"

namespace vazod::hostdb {

namespace {

// Compared with the sum over all tables, not with each buffer. It also keeps a buffer's size well
// within the int that PQputCopyData takes.
constexpr std::size_t kFlushBytes = 16 * 1024 * 1024;

// Escapes the characters that COPY reads as column or row ends. The backslash is doubled too, so
// that a text consisting of \N is not taken for a null.
void AppendText(std::string &out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
}

void AppendValue(std::string &out, const SqlValue &value) {
    char buffer[48];
    if (std::holds_alternative<std::int64_t>(value)) {
        out += std::to_string(std::get<std::int64_t>(value));
    } else if (std::holds_alternative<double>(value)) {
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 is written as 0.3.
        std::snprintf(buffer, sizeof buffer, "%.15g", std::get<double>(value));
        out += buffer;
    } else if (std::holds_alternative<DateValue>(value)) {
        const double days = std::get<DateValue>(value).days;
        const core::DateParts d = core::DecodeDate(days);
        const core::TimeParts t = core::DecodeTime(days);
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", d.Year, d.Month,
                      d.Day, t.Hour, t.Min, t.Sec);
        out += buffer;
    } else if (std::holds_alternative<std::string_view>(value)) {
        AppendText(out, std::get<std::string_view>(value));
    } else {
        // COPY's null mark, written without escaping. An empty text writes nothing between its
        // tabs and so stays distinct from null.
        out += "\\N";
    }
}

struct TableBuffer {
    std::string copy; // COPY table (columns) FROM STDIN
    std::string rows;
};

class PgLoader;

// Appends rows to one table's buffer. It owns neither the buffer nor the loader, so the loader
// must outlive it.
class PgRowWriter final : public RowWriter {
  public:
    PgRowWriter(PgLoader &loader, TableBuffer &buffer) : loader_(loader), buffer_(buffer) {}
    void Insert(std::initializer_list<SqlValue> values) override;

  private:
    PgLoader &loader_;
    TableBuffer &buffer_;
};

class PgLoader final : public Loader {
  public:
    explicit PgLoader(PGconn *conn) : conn_(conn) {}

    // Each buffer has its own allocation, so the writer's reference stays valid when the vector
    // grows. The rows also outlive the writer, which may be destroyed before they are sent.
    std::unique_ptr<RowWriter> Table(std::string_view table, std::string_view columns) override {
        auto buffer = std::make_unique<TableBuffer>();
        buffer->copy = "COPY " + std::string(table) + " (" + std::string(columns) + ") FROM STDIN";
        buffers_.push_back(std::move(buffer));
        return std::make_unique<PgRowWriter>(*this, *buffers_.back());
    }

    // Sends the tables in the order they were opened. It must be called after the last insert,
    // since destroying the loader sends nothing. The emptied buffers stay in place, so writers can
    // go on inserting.
    void Finish() override {
        for (auto &buffer : buffers_)
            Send(*buffer);
        buffered_ = 0;
    }

    void Grew(std::size_t bytes) {
        buffered_ += bytes;
        if (buffered_ >= kFlushBytes) Finish();
    }

  private:
    [[noreturn]] void Fail(const std::string &what) {
        std::string message = PQerrorMessage(conn_);
        while (!message.empty() && message.back() == '\n')
            message.pop_back();
        throw core::EDatabaseError(what + ": " + message, 0);
    }

    // Runs one complete COPY: start it, pass all the rows, end it, then read the outcome. An empty
    // buffer is skipped.
    void Send(TableBuffer &buffer) {
        if (buffer.rows.empty()) return;
        PGresult *start = PQexec(conn_, buffer.copy.c_str());
        const bool ready = PQresultStatus(start) == PGRES_COPY_IN;
        PQclear(start);
        if (!ready) Fail(buffer.copy);
        if (PQputCopyData(conn_, buffer.rows.data(), static_cast<int>(buffer.rows.size())) != 1 ||
            PQputCopyEnd(conn_, nullptr) != 1)
            Fail(buffer.copy);
        bool ok = true;
        std::string message;
        // libpq takes no new command until PQgetResult has returned null, so an error is kept and
        // thrown only after the loop.
        while (PGresult *r = PQgetResult(conn_)) {
            if (PQresultStatus(r) != PGRES_COMMAND_OK) {
                ok = false;
                message = PQresultErrorMessage(r);
            }
            PQclear(r);
        }
        buffer.rows.clear();
        if (!ok) throw core::EDatabaseError(buffer.copy + ": " + message, 0);
    }

    PGconn *conn_;
    std::vector<std::unique_ptr<TableBuffer>> buffers_;
    std::size_t buffered_ = 0;
};

// Writes one line, with tabs between the values. The loader is told only after the newline because
// Grew may flush at once, and a flush inside a row would send half of it.
void PgRowWriter::Insert(std::initializer_list<SqlValue> values) {
    const std::size_t before = buffer_.rows.size();
    bool first = true;
    for (const SqlValue &value : values) {
        if (!first) buffer_.rows += '\t';
        first = false;
        AppendValue(buffer_.rows, value);
    }
    buffer_.rows += '\n';
    loader_.Grew(buffer_.rows.size() - before);
}

} // namespace

// The pointer must be an open PGconn. The loader does not close it, so the connection remains the
// caller's.
std::unique_ptr<Loader> PostgresLoader(void *pgconn) {
    return std::make_unique<PgLoader>(static_cast<PGconn *>(pgconn));
}

} // namespace vazod::hostdb
