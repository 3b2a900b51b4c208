/*
 * Prepares, binds and runs one SQL statement for the dataset it derives from. A run goes through
 * ExecuteCursor: the cursor is prepared if needed, the parameters are bound from the master's
 * current record or their own values, runs for coming master records may be sent ahead, and the
 * statement is executed. The cursor outlives a close, so a detail re-run for each master record is
 * not prepared again; a new text or another connection replaces it. Generation counters tell when
 * places found by name have to be looked up anew.
 */
#include "db/TQuery.h"

#include <algorithm>

#include "core/Exceptions.h"
#include "core/Text.h"
#include "db/DbError.h"
#include "db/TDatabase.h"
#include "dbe/Connection.h"
#include "dbe/dialect/Dialect.h"

namespace vazod::db {

TQuery::TQuery() {
    SQL.OnChange = [this] { SqlChanged(); };
}

TQuery::~TQuery() {
    // Unhooked first, so that no change of the text calls into a query being destroyed. Closing
    // here and not in the base destructor matters: there the virtual InternalClose would no longer
    // reach this class, and the query would stay registered with its database.
    SQL.OnChange = nullptr;
    try {
        Close();
    } catch (...) {
        // Closing only resets the statement; nothing to report from a destructor.
    }
    if (master_) master_->UnlinkDetail(this);
}

void TQuery::SqlChanged() {
    // Closes while the cursor still exists, because the dataset reads its records from it. The new
    // text is not parsed here but when Params is next called, so building it line by line parses
    // nothing in between.
    Close();
    cursor_.reset();
    counter_.reset();
    connection_.reset();
    paramsStale_ = true;
    statementChanged_ = true;
}

TParams &TQuery::Params() {
    if (paramsStale_) {
        // If the text cannot be parsed, the flag stays set and the next call tries again.
        params_.Rebuild(EngineCall([&] { return dbe::dialect::BindNames(SQL.Text()); }));
        paramsStale_ = false;
        ++paramsGeneration_;
    }
    return params_;
}

TParam &TQuery::ParamByName(const std::string &name) {
    TParam *p = Params().FindParam(name);
    if (!p)
        throw core::EDatabaseError((Name.empty() ? std::string() : Name + ": ") + "Parameter '" +
                                   name + "' not found");
    return *p;
}

void TQuery::SetDataSource(TDataSource *source) {
    if (master_ == source) return;
    if (master_) master_->UnlinkDetail(this);
    master_ = source;
    if (master_) master_->LinkDetail(this);
}

void TQuery::SetCachedUpdates(bool on) {
    if (Active())
        throw core::EDatabaseError((Name.empty() ? std::string() : Name + ": ") +
                                   "Cannot perform this operation on an open dataset");
    cachedUpdates_ = on;
    // Cached updates need every record kept, so they turn CacheRows on; turning them off leaves
    // CacheRows as it is.
    CacheRows = on || CacheRows;
}

TDatabase &TQuery::Database() const {
    if (DatabaseName.empty())
        throw core::EDatabaseError((Name.empty() ? std::string() : Name + ": ") +
                                   "Database name missing");
    return TDatabase::ForAlias(DatabaseName);
}

dbe::Cursor &TQuery::PreparedCursor(TDatabase &db) {
    std::shared_ptr<dbe::Connection> connection = db.Connection();
    if (!cursor_ || connection != connection_) {
        // The counting cursor belongs to the old connection, so it goes too.
        counter_.reset();
        cursor_ = EngineCall([&] { return connection->Prepare(SQL.Text()); });
        if (connection != connection_) statementChanged_ = true;
        // Replaced only after Prepare has succeeded: a failure leaves the connections different,
        // so the next call prepares again. The old cursor is also gone by now, while its
        // connection was still held.
        connection_ = std::move(connection);
        statementChanged_ = true;
    }
    return *cursor_;
}

void TQuery::Prepare() {
    PreparedCursor(Database());
}

void TQuery::UnPrepare() {
    Close();
    cursor_.reset();
    counter_.reset();
    // Released after the cursors made on it. Unlike SqlChanged, the text is the same, so the
    // parameters and their values stay valid.
    connection_.reset();
}

void TQuery::BindParams(dbe::Cursor &cursor) {
    TDataSet *master = master_ ? master_->DataSet() : nullptr;
    const bool fromMaster = master && master->Active();
    // Called before paramsGeneration_ is read below, since it may rebuild the list and raise the
    // number.
    TParams &params = Params();
    // A detail binds on every master record: the fields and places found by name once.
    const uint64_t masterFields = fromMaster ? master->FieldsGeneration() : 0;
    if (plan_.cursor != &cursor || plan_.masterFields != masterFields ||
        plan_.params != paramsGeneration_) {
        plan_ = {&cursor, masterFields, paramsGeneration_, {}, {}};
        const std::vector<std::string> &names = cursor.ParamNames();
        for (int i = 0; i < params.Count(); ++i) {
            const std::string &name = params[i].Name();
            const TField *f = fromMaster ? master->FindField(name) : nullptr;
            plan_.field.push_back(f ? f->Index() : -1);
            // The search is exact, so it relies on the cursor listing its names in lower case; a
            // name not found gets -1 and is bound by name.
            const auto at = std::find(names.begin(), names.end(), core::LowerCase(name));
            plan_.index.push_back(at == names.end() ? -1 : static_cast<int>(at - names.begin()));
        }
    }
    for (int i = 0; i < params.Count(); ++i) {
        const size_t k = static_cast<size_t>(i);
        const TParam &p = params[i];
        // A master field of the same name wins over the parameter's own value, so such a parameter
        // need not be set while the master is open.
        const dbe::Value value =
            plan_.field[k] >= 0 ? master->CurrentField(plan_.field[k]).ToValue() : p.EngineValue();
        if (plan_.index[k] >= 0)
            cursor.BindAt(static_cast<size_t>(plan_.index[k]), value);
        else
            cursor.Bind(p.Name(), value);
    }
}

// The runs for the master records from this one on, kept a window ahead of it: the
// first move past what was sent sends the window; once half of it has been read, the
// runs that follow what was sent (half a window at once, or the master's last ones).
// Stepping back (as at a group footer) sends nothing, and records read anew (the master
// opened again) start over. Each run's values are those BindParams gives on that record.
void TQuery::RunDetailAhead(dbe::Cursor &cursor, TDataSet &master) {
    // The added 1 is the current record, which ReadAheadLimit does not count.
    const int64_t window =
        std::min(static_cast<int64_t>(cursor.RunAheadWindow()), master.ReadAheadLimit() + 1);
    if (master.IsEmpty() || window <= 0) return;
    const int64_t at = master.RecNo() - 1;
    const uint64_t version = master.RecordsVersion();
    const bool restart = version != aheadVersion_ || at >= aheadTo_;
    // With a window of 8 and a long master, record index 0 sends runs 0 to 7 and aheadTo_ becomes
    // 8. At index 3 five are left, more than half, so nothing is sent; at index 4 four are left
    // and runs 8 to 11 follow.
    if (!restart && (at < aheadFrom_ || aheadTo_ - at > window / 2)) return;
    const int64_t from = restart ? at : aheadTo_;
    const int64_t end = at + 1 + master.ReadAhead(window - 1); // past the last at hand
    // Fewer than half a window of new records is not worth sending yet, unless the master has no
    // more to give.
    if (!restart && end - from < window / 2 && !master.AllRowsFetched()) return;
    // Per parameter: the master's field that gives its value, or the parameter's own.
    std::vector<int> fields;
    std::vector<dbe::Value> own;
    for (const std::string &name : cursor.ParamNames()) {
        const TField *f = master.FindField(name);
        fields.push_back(f ? f->Index() : -1);
        const TParam *p = f ? nullptr : Params().FindParam(name);
        own.push_back(p ? p->EngineValue() : dbe::Value());
    }
    std::vector<std::vector<dbe::Value>> runs;
    int64_t to = from;
    for (; to < end; ++to) {
        const Row *row = master.PeekRow(to);
        if (!row) break;
        std::vector<dbe::Value> values;
        values.reserve(fields.size());
        for (size_t k = 0; k < fields.size(); ++k)
            values.push_back(fields[k] < 0 ? own[k]
                                           : (*row)[static_cast<size_t>(fields[k])].ToValue());
        runs.push_back(std::move(values));
    }
    if (runs.empty() && !restart) return;
    // On a restart this is called even without runs, because the cursor still has to be told of
    // the restart. The marks below change only once the call has succeeded.
    EngineCall([&] { cursor.RunAhead(runs, restart); });
    aheadVersion_ = version;
    if (restart) aheadFrom_ = at;
    // Counts the current record as covered even when no row could be read, so running again on it
    // does not start over.
    aheadTo_ = std::max(to, at + 1);
}

std::string TQuery::StatementContext() const {
    // One line: the query's name, then its statement's start.
    std::string statement;
    for (const std::string &line : SQL.Lines()) {
        const std::string trimmed = core::Trim(line);
        if (trimmed.empty()) continue;
        if (!statement.empty()) statement += ' ';
        statement += trimmed;
        // Stops joining lines once there is more than will be shown; the cut to kContextLength
        // follows below.
        if (statement.size() > kContextLength) break;
    }
    if (statement.size() > kContextLength) statement = statement.substr(0, kContextLength) + "...";
    return "Consulta " + (Name.empty() ? std::string() : Name + ": ") + statement;
}

template <typename Fn> decltype(auto) TQuery::Said(Fn &&fn) {
    try {
        return std::forward<Fn>(fn)();
    } catch (const core::EDatabaseError &e) {
        // An error that already has a context passes unchanged, so it keeps naming the first query
        // that caught it.
        if (!e.Context().empty()) throw;
        throw e.WithContext(StatementContext());
    }
}

dbe::Cursor &TQuery::ExecuteCursor() {
    // The return type is spelled out because a lambda would otherwise return the cursor by value.
    return Said([&]() -> dbe::Cursor & { return ExecuteCursorHere(); });
}

dbe::Cursor &TQuery::ExecuteCursorHere() {
    TDatabase &db = Database();
    dbe::Cursor &cursor = PreparedCursor(db);
    // Checked before binding and running, so opening a statement that returns no rows does not
    // carry it out; ExecSQL is the way to run those.
    if (!cursor.ReturnsRows())
        throw core::EDatabaseError((Name.empty() ? std::string() : Name + ": ") +
                                   "Error creating cursor handle (the statement returns no rows)");
    BindParams(cursor);
    TDataSet *master = master_ ? master_->DataSet() : nullptr;
    // Comes before Execute, so that the current record's run can be among those sent.
    if (master && master->Active() && connection_->RunAheadAllowed() && cursor.RunsAhead())
        RunDetailAhead(cursor, *master);
    EngineCall([&] { cursor.Execute(); });
    // Registers only after a successful run, and moves the registration if the alias now leads to
    // another component.
    if (registeredWith_ != &db) {
        if (registeredWith_) registeredWith_->UnregisterDataSet(this);
        db.RegisterDataSet(this);
        registeredWith_ = &db;
    }
    return cursor;
}

uint64_t TQuery::RunsTakenAhead() const {
    return cursor_ ? cursor_->RunsTakenAhead() : 0;
}

bool TQuery::ReadAheadAllowed() const {
    return connection_ && connection_->RunAheadAllowed();
}

void TQuery::InternalClose() {
    if (registeredWith_) registeredWith_->UnregisterDataSet(this);
    registeredWith_ = nullptr;
}

int64_t TQuery::CountRows() {
    // A second cursor on the same text leaves the open one where it stands. It needs connection_,
    // which PreparedCursor sets, and is kept for later counts.
    if (!counter_) counter_ = EngineCall([&] { return connection_->Prepare(SQL.Text()); });
    BindParams(*counter_);
    return EngineCall([&] {
        counter_->Execute();
        int64_t n = 0;
        // Counts by stepping through every record, so a count costs a full run of the statement.
        while (counter_->Next())
            ++n;
        return n;
    });
}

void TQuery::ExecSQL() {
    Close();
    Said([&] {
        dbe::Cursor &cursor = PreparedCursor(Database());
        BindParams(cursor);
        rowsAffected_ = EngineCall([&] {
            cursor.Execute();
            // Reads any rows to the end, so the statement has finished before its affected rows
            // are asked for.
            while (cursor.Next()) {
            }
            return cursor.RowsAffected();
        });
    });
}

void TQuery::MasterChanged() {
    MasterMoved();
}

void TQuery::MasterSourceDestroyed() {
    // No unlinking, as the source is being destroyed; later runs bind the parameters' own values.
    master_ = nullptr;
}

} // namespace vazod::db
