#include "db/TQuery.h"

#include "core/Exceptions.h"
#include "db/DbError.h"
#include "db/TDatabase.h"
#include "dbe/Connection.h"
#include "dbe/dialect/Dialect.h"

namespace vazod::db {

TQuery::TQuery() {
    SQL.OnChange = [this] { SqlChanged(); };
}

TQuery::~TQuery() {
    SQL.OnChange = nullptr;
    try {
        Close();
    } catch (...) {
        // Closing only resets the statement; nothing to report from a destructor.
    }
    if (master_) master_->UnlinkDetail(this);
}

void TQuery::SqlChanged() {
    Close();
    cursor_.reset();
    counter_.reset();
    connection_.reset();
    paramsStale_ = true;
    statementChanged_ = true;
}

TParams &TQuery::Params() {
    if (paramsStale_) {
        params_.Rebuild(EngineCall([&] { return dbe::dialect::BindNames(SQL.Text()); }));
        paramsStale_ = false;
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
        counter_.reset();
        cursor_ = EngineCall([&] { return connection->Prepare(SQL.Text()); });
        if (connection != connection_) statementChanged_ = true;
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
    connection_.reset();
}

void TQuery::BindParams(dbe::Cursor &cursor) {
    TDataSet *master = master_ ? master_->DataSet() : nullptr;
    const bool fromMaster = master && master->Active();
    TParams &params = Params();
    for (int i = 0; i < params.Count(); ++i) {
        const TParam &p = params[i];
        dbe::Value value;
        if (TField *f = fromMaster ? master->FindField(p.Name()) : nullptr) {
            const FieldData &d = master->CurrentField(f->Index());
            value = d.ToValue();
        } else {
            value = p.EngineValue();
        }
        cursor.Bind(p.Name(), value);
    }
}

dbe::Cursor &TQuery::ExecuteCursor() {
    TDatabase &db = Database();
    dbe::Cursor &cursor = PreparedCursor(db);
    if (!cursor.ReturnsRows())
        throw core::EDatabaseError((Name.empty() ? std::string() : Name + ": ") +
                                   "Error creating cursor handle (the statement returns no rows)");
    BindParams(cursor);
    EngineCall([&] { cursor.Execute(); });
    if (registeredWith_ != &db) {
        if (registeredWith_) registeredWith_->UnregisterDataSet(this);
        db.RegisterDataSet(this);
        registeredWith_ = &db;
    }
    return cursor;
}

void TQuery::InternalClose() {
    if (registeredWith_) registeredWith_->UnregisterDataSet(this);
    registeredWith_ = nullptr;
}

int64_t TQuery::CountRows() {
    if (!counter_) counter_ = EngineCall([&] { return connection_->Prepare(SQL.Text()); });
    BindParams(*counter_);
    return EngineCall([&] {
        counter_->Execute();
        int64_t n = 0;
        while (counter_->Next())
            ++n;
        return n;
    });
}

void TQuery::ExecSQL() {
    Close();
    dbe::Cursor &cursor = PreparedCursor(Database());
    BindParams(cursor);
    rowsAffected_ = EngineCall([&] {
        cursor.Execute();
        while (cursor.Next()) {
        }
        return cursor.RowsAffected();
    });
}

void TQuery::MasterChanged() {
    MasterMoved();
}

void TQuery::MasterSourceDestroyed() {
    master_ = nullptr;
}

} // namespace vazod::db
