#include "dbe/postgresql/PgDriver.h"

#include "dbe/Error.h"
#include "dbe/Profile.h"
#include "dbe/postgresql/PgConnection.h"

namespace vazod::dbe::postgresql {

namespace {

// Text in UTF-8; dates read and written as ISO text, and text into a DATE column
// read day first, as the system writes it; the notices of IF NOT EXISTS kept off the
// client's stderr; no JIT compilation, which costs the register's large statements
// seconds and saves nothing on a book's few thousand rows; prepared statements (the
// detail query run once per record) planned once, not at every run. Only what any
// role may set: an ordinary role that prints may not set lc_messages (a superuser's
// parameter), so messages are English, the words the error texts know, only where
// the role may choose them; elsewhere they are in the server's language.
constexpr const char *kSessionSettings =
    "SET client_encoding TO 'UTF8'; SET DateStyle TO 'ISO, DMY'; "
    "SET client_min_messages TO 'warning'; SET jit TO off; "
    "SET plan_cache_mode TO force_generic_plan; "
    "SELECT set_config('lc_messages', 'C', false) WHERE has_parameter_privilege('lc_messages', "
    "'SET')";

void IgnoreNotice(void *, const char *) {}

std::shared_ptr<Connection> Prepared(std::shared_ptr<PgDb> db, const std::string &session) {
    PQsetNoticeProcessor(db->conn, IgnoreNotice, nullptr);
    Exec(db->conn, kSessionSettings);
    auto connection = std::make_shared<PgConnection>(std::move(db), session);
    RunProfileSetUp(*connection);
    return connection;
}

} // namespace

const char *SessionSettingsSql() {
    return kSessionSettings;
}

bool PgDriver::Accepts(std::string_view url) const {
    return url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0;
}

std::shared_ptr<Connection> PgDriver::Open(std::string_view url, const std::string &session) {
    auto db = std::make_shared<PgDb>(PQconnectdb(std::string(url).c_str()), true);
    if (!db->conn) throw Error("Cannot connect to PostgreSQL: out of memory");
    if (PQstatus(db->conn) != CONNECTION_OK) {
        std::string message = PQerrorMessage(db->conn);
        while (!message.empty() && message.back() == '\n')
            message.pop_back();
        throw Error("Cannot connect to PostgreSQL: " + message);
    }
    return Prepared(std::move(db), session);
}

std::shared_ptr<Connection> PgDriver::Adopt(void *native, const std::string &session) {
    return Prepared(std::make_shared<PgDb>(static_cast<PGconn *>(native), false), session);
}

} // namespace vazod::dbe::postgresql
