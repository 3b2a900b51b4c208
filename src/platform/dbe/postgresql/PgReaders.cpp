#include "dbe/postgresql/PgReaders.h"

#include <regex>
#include <utility>

#include "core/Text.h"
#include "dbe/Error.h"

namespace vazod::dbe::postgresql {

namespace {

struct ResultFree {
    void operator()(PGresult *r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

void IgnoreNotice(void *, const char *) {}

Result Query(PGconn *conn, const std::string &sql) {
    Result result(PQexec(conn, sql.c_str()));
    if (!result || PQresultStatus(result.get()) != PGRES_TUPLES_OK) Fail(conn, result.get());
    return result;
}

std::string Literal(PGconn *conn, const std::string &text) {
    char *quoted = PQescapeLiteral(conn, text.c_str(), text.size());
    if (!quoted) Fail(conn, nullptr);
    std::string literal = quoted;
    PQfreemem(quoted);
    return literal;
}

// The session's own settings ('s'), the tables the transaction changed ('c') and its
// isolation level ('i'), in one round trip. A transaction that has written nothing has
// no id. The counts of one that has include changes undone by a rollback to a
// savepoint, and those of earlier transactions not yet flushed to the statistics: a
// reader is then not used where it could have been, never the other way round.
constexpr const char *kStateQuery =
    "SELECT 's', name, current_setting(name) FROM pg_catalog.pg_settings "
    "WHERE source = 'session' "
    "UNION ALL SELECT 'c', lower(schemaname || '.' || relname), NULL "
    "FROM pg_catalog.pg_stat_xact_all_tables "
    "WHERE pg_catalog.pg_current_xact_id_if_assigned() IS NOT NULL "
    "AND n_tup_ins + n_tup_upd + n_tup_del > 0 AND schemaname !~ '^pg_(temp|toast)' "
    "UNION ALL SELECT 'i', current_setting('transaction_isolation'), NULL";

} // namespace

void PgReaders::Open(PgDb &main) {
    // The connection's own parameters (the password too), as libpq keeps them.
    PQconninfoOption *options = PQconninfo(main.conn);
    if (!options) throw Error("Cannot read the PostgreSQL connection's parameters");
    std::vector<const char *> keywords, values;
    for (PQconninfoOption *o = options; o->keyword; ++o)
        if (o->val && *o->val) {
            keywords.push_back(o->keyword);
            values.push_back(o->val);
        }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    for (size_t i = 0; i < count_; ++i) {
        auto db =
            std::make_shared<PgDb>(PQconnectdbParams(keywords.data(), values.data(), 0), true);
        if (!db->conn || PQstatus(db->conn) != CONNECTION_OK) {
            PQconninfoFree(options);
            throw Error("Cannot open a reader beside the PostgreSQL connection");
        }
        PQsetNoticeProcessor(db->conn, IgnoreNotice, nullptr);
        Exec(db->conn, SessionSettingsSql());
        const std::lock_guard lock(lock_);
        dbs_.push_back(std::move(db));
    }
    PQconninfoFree(options);
}

bool PgReaders::Sync(PgDb &main) {
    if (broken_) return false;
    if (synced_ == main.generation) return usable_;
    try {
        PGconn *conn = main.Get();
        const PGTransactionStatusType status = PQtransactionStatus(conn);
        if (status != PQTRANS_IDLE && status != PQTRANS_INTRANS) return false;
        if (dbs_.empty()) Open(main);
        const Result state = Query(conn, kStateQuery);
        std::string settings, isolation;
        changed_.clear();
        for (int r = 0; r < PQntuples(state.get()); ++r) {
            const std::string kind = PQgetvalue(state.get(), r, 0);
            const std::string value = PQgetvalue(state.get(), r, 1);
            if (kind == "c") changed_.insert(value);
            if (kind == "i") isolation = value;
            if (kind != "s") continue;
            settings += (settings.empty() ? "SELECT " : ", ") + std::string("set_config(") +
                        Literal(conn, value) + ", " + Literal(conn, PQgetvalue(state.get(), r, 2)) +
                        ", false)";
        }
        // A transaction of a stricter level sees its own snapshot, which a reader would not.
        usable_ = status == PQTRANS_IDLE || isolation == "read committed";
        for (const std::shared_ptr<PgDb> &reader : dbs_) {
            PGconn *r = reader->Get(); // settles its runs made ahead
            if (PQtransactionStatus(r) != PQTRANS_IDLE) Exec(r, "ROLLBACK");
            if (usable_ && !settings.empty()) Exec(r, settings);
        }
    } catch (const Error &) {
        broken_ = true;
        const std::lock_guard lock(lock_);
        dbs_.clear();
        return false;
    }
    synced_ = main.generation;
    return usable_;
}

void PgReaders::Cancel() {
    const std::lock_guard lock(lock_);
    char ignored[256];
    for (const std::shared_ptr<PgDb> &reader : dbs_) {
        if (reader->cancel) PQcancel(reader->cancel, ignored, sizeof ignored);
    }
}

std::set<std::string> PlanRelations(PgDb &db, const std::string &name,
                                    const std::vector<const char *> &params, bool &readsPrivate) {
    PGconn *conn = db.Get();
    std::string sql = "EXPLAIN (VERBOSE, FORMAT JSON) EXECUTE " + name;
    for (size_t i = 0; i < params.size(); ++i)
        sql += (i == 0 ? "(" : ", ") + (params[i] ? Literal(conn, params[i]) : "NULL");
    if (!params.empty()) sql += ")";
    // Inside a transaction a failure would abort it: under a savepoint there.
    const bool inTransaction = PQtransactionStatus(conn) == PQTRANS_INTRANS;
    if (inTransaction) Exec(conn, "SAVEPOINT vazod_plan");
    Result plan(PQexec(conn, sql.c_str()));
    const bool ok = plan && PQresultStatus(plan.get()) == PGRES_TUPLES_OK && PQntuples(plan.get());
    if (inTransaction)
        PQclear(
            PQexec(conn, ok ? "RELEASE vazod_plan" : "ROLLBACK TO vazod_plan; RELEASE vazod_plan"));
    if (!ok) Fail(conn, plan.get());
    const std::string text = PQgetvalue(plan.get(), 0, 0);
    static const std::regex relation(R"re("Relation Name": "([^"]*)",\s*"Schema": "([^"]*)")re");
    std::set<std::string> relations;
    readsPrivate = false;
    for (std::sregex_iterator m(text.begin(), text.end(), relation), end; m != end; ++m) {
        const std::string schema = core::LowerCase((*m)[2].str());
        if (schema.rfind("pg_temp", 0) == 0) readsPrivate = true;
        relations.insert(schema + "." + core::LowerCase((*m)[1].str()));
    }
    if (readsPrivate) relations.clear();
    return relations;
}

} // namespace vazod::dbe::postgresql
