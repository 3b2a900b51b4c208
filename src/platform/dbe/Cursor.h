#pragma once
// A prepared statement of a connection, in the system's Oracle dialect. Bind values
// by name, Execute, then fetch rows one at a time with Next(): rows stream from the
// database, nothing is cached. A cursor can run again (Close, bind, Execute) without
// being prepared again, which is what a detail query does on every master row.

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
    virtual void ClearBindings() = 0; // every parameter NULL

    // Runs the statement (all statements of a block, in turn, all or nothing). For a
    // query, positions before the first row. Raises dbe::Error.
    virtual void Execute() = 0;
    // Fetches the next row; false at the end (and for statements without rows).
    virtual bool Next() = 0;
    // Ends the current run early and frees what the database holds for it.
    virtual void Close() = 0;

    // Runs ahead: the statement is run now for each set of values (in ParamNames
    // order), in one exchange with the database, and a later Execute bound to one of
    // them takes its rows from there. What a detail query does for the master rows
    // that come next, on an engine where each run waits for the server. A call ends
    // the current run (as Execute does) and drops what an earlier call left. Runs
    // that fail are run again by Execute.
    virtual bool RunsAhead() const { return false; }
    virtual void RunAhead(const std::vector<std::vector<Value>> &runs) { (void)runs; }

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
