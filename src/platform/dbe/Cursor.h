#pragma once
// A prepared statement of a connection, in the system's Oracle dialect. Bind values
// by name, Execute, then fetch rows one at a time with Next(): rows stream from the
// database, nothing is cached. A cursor can run again (Close, bind, Execute) without
// being prepared again, which is what a detail query does on every master row.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dbe/Api.h"
#include "dbe/Value.h"

namespace vazod::dbe {

enum class ColumnType { Unknown, Integer, Float, Text, Date, Blob };

class VAZOD_DBE_API Cursor {
  public:
    virtual ~Cursor();

    // Distinct parameter names, lower case, in order of first appearance.
    virtual const std::vector<std::string> &ParamNames() const = 0;
    // Sets the value of every occurrence of the parameter (name without the colon,
    // any case). Returns false when the statement has no such parameter.
    virtual bool Bind(std::string_view name, const Value &value) = 0;
    // The same for the parameter at `index` of ParamNames (a caller binding every run).
    virtual void BindAt(size_t index, const Value &value) { Bind(ParamNames().at(index), value); }
    virtual void ClearBindings() = 0; // every parameter NULL

    // Runs the statement (all statements of a block, in turn, all or nothing). For a
    // query, positions before the first row. Raises dbe::Error.
    virtual void Execute() = 0;
    // Fetches the next row; false at the end (and for statements without rows).
    virtual bool Next() = 0;
    // Ends the current run early and frees what the database holds for it.
    virtual void Close() = 0;

    // Runs ahead: the statement runs for each set of values (in ParamNames order)
    // before it is asked for, and a later Execute bound to one of them takes its rows
    // from there. What a detail query does for the master rows that come next, so that
    // their runs overlap the work on the current one: on PostgreSQL they go to the
    // server in one exchange, on SQLite a reader beside the connection runs them on a
    // thread of its own. `runs` follow those sent before, whose rows stay until taken
    // (an Execute that takes a later one drops them); `restart` drops them first. A
    // call ends the current run (as Execute does). Runs that fail are run again by
    // Execute, which reports their error.
    virtual bool RunsAhead() const { return RunAheadWindow() > 0; }
    // How many runs ahead of the one read pay on this connection (0: none).
    virtual size_t RunAheadWindow() const { return 0; }
    virtual void RunAhead(const std::vector<std::vector<Value>> &runs, bool restart) {
        (void)runs;
        (void)restart;
    }
    // How many runs took their rows from runs made ahead (measurements and tests).
    virtual uint64_t RunsTakenAhead() const { return 0; }

    // Whether Next and the row's accessors may run on another thread than the one
    // that runs the connection's other statements (one thread at a time on this
    // cursor): a dataset then reads its rows ahead on a thread of its own.
    virtual bool ReadsOnAnotherThread() const { return false; }

    virtual bool ReturnsRows() const = 0;
    virtual int64_t RowsAffected() const = 0;

    virtual int ColumnCount() const = 0;
    // As Oracle reports it: upper case, unless the statement names it quoted.
    virtual const std::string &ColumnName(int i) const = 0;
    virtual ColumnType DeclaredType(int i) const = 0; // Unknown for expressions

    // The current row (valid after Next() returned true).
    virtual Value::Kind KindAt(int i) = 0; // storage kind (Null, Integer, Float, Text)
    virtual int64_t IntegerAt(int i) = 0;
    virtual double FloatAt(int i) = 0;
    virtual std::string_view TextAt(int i) = 0; // numbers as SQLite writes them
    virtual Value ValueAt(int i) = 0;
};

} // namespace vazod::dbe
