// The stand-in on PostgreSQL against the one on SQLite: the same rows for the same
// seed, the routines giving the same results from one table of cases (the user texts
// of errors from the table the SQLite routine's test reads), and the
// creation refusing a database that holds the schemas unless forced, and the grants
// of a printing role covering the engine's functions. Skips, saying so, when no
// PostgreSQL server is reachable.

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <map>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "ErrorTextCases.h"
#include "HostDbTestSupport.h"
#include "LineSumsSql.h"
#include "PgTestDatabase.h"
#include "dbe/Connection.h"
#include "dbe/Engine.h"
#include "dbe/postgresql/CompatScript.h"
#include "generator/Fixture.h"
#include "generator/PrintingGrants.h"
#include "generator/StandIn.h"

namespace vazod::hostdb {
namespace {

using dbe::testing::PgTestDatabase;
using test::TempDir;

class PostgresStandIn : public ::testing::Test {
  protected:
    void SetUp() override {
        if (dbe::testing::PgServerUrl().empty()) GTEST_SKIP() << dbe::testing::kNoPgServer;
    }
};

// First value of an Oracle statement on the connection ("<NULL>", or the error).
std::string First(dbe::Connection &c, const std::string &sql) {
    try {
        auto cursor = c.Prepare(sql);
        cursor->Execute();
        if (!cursor->Next()) return "<NO ROW>";
        if (cursor->KindAt(0) == dbe::Value::Kind::Null) return "<NULL>";
        return std::string(cursor->TextAt(0));
    } catch (const std::exception &e) {
        const std::string message = e.what();
        return "error " + message.substr(0, message.find(':'));
    }
}

TEST_F(PostgresStandIn, TheSameSeedWritesTheSameRowsOnBothEngines) {
    TempDir dir;
    PgTestDatabase server;
    StandInOptions options;
    options.documents = 400;
    options.seed = 3;
    const StandInSummary sqlite =
        CreateStandInAt("sqlite:" + (dir.path() / "db").string(), options);
    const StandInSummary postgres = CreateStandInAt(server.Url(), options);
    EXPECT_EQ(postgres.documents, 400);
    EXPECT_EQ(postgres.items, sqlite.items);
    EXPECT_EQ(postgres.nfeVoids, sqlite.nfeVoids);
    EXPECT_EQ(postgres.checksum, sqlite.checksum);
    options.seed = 4;
    EXPECT_THROW(CreateStandInAt(server.Url(), options), StandInDirectoryNotEmpty);
    options.force = true;
    EXPECT_NE(CreateStandInAt(server.Url(), options).checksum, sqlite.checksum);
}

TEST_F(PostgresStandIn, RoutinesAnswerAsOnSqlite) {
    TempDir dir;
    PgTestDatabase server;
    const std::string sqliteUrl = "sqlite:" + (dir.path() / "db").string();
    CreateFixtureStandInAt(sqliteUrl);
    CreateFixtureStandInAt(server.Url());
    const std::string password(fixture::kRolePassword);
    // Run in order on one connection of each engine (some set session state).
    const std::vector<std::string> statements = {
        "SELECT vazod.formata_cnpj('61284593000150') FROM DUAL",
        "SELECT vazod.formata_cnpj('12345678909') FROM DUAL",
        "SELECT vazod.formata_cnpj('ISENTO') FROM DUAL",
        "SELECT VAZOD.FORMATA_RG_INSCRICAO('147258369110', 'J', 'SP') FROM DUAL",
        "SELECT VAZOD.FORMATA_RG_INSCRICAO('123456789', 'F', 'SP') FROM DUAL",
        "SELECT VAZOD.FORMATA_RG_INSCRICAO('ISENTO', 'J', 'PR') FROM DUAL",
        "SELECT vazod.so_numero('NF 1.007-A') FROM DUAL",
        "SELECT vazod.so_numero('abc') FROM DUAL",
        "SELECT vazod.permissao_empresa(1) FROM DUAL",
        "SELECT vazod.permissao_empresa(6) FROM DUAL",
        "SELECT COUNT(*) FROM vazod.empresas_permitidas",
        "SELECT VAZOD.RIV_AVOZE.Get_Empresa FROM DUAL",
        "BEGIN VAZOD.RIV_AVOZE.SET_EMPRESA(3); END;",
        "SELECT VAZOD.RIV_AVOZE.Get_Empresa FROM DUAL",
        "BEGIN VAZOD.RIV_AVOZE.SET_EMPRESA(99); END;",
        "SELECT vazod.get_nls_parameter('NLS_DATE_FORMAT') FROM DUAL",
        "BEGIN VAZOD.SET_NLS_PARAMETERS; END;",
        "SELECT vazod.papel_habilitado('RODEV_OZOZ') FROM DUAL",
        "SET ROLE RODEV_OZOZ IDENTIFIED BY wrong",
        "SET ROLE NO_SUCH_ROLE IDENTIFIED BY x",
        "SET ROLE RODEV_OZOZ IDENTIFIED BY " + password,
        "SELECT vazod.papel_habilitado('rodev_ozoz') FROM DUAL",
        "SELECT ZOVIR_ARI.PKG_INCONSISTENCIA_CONTABIL.pendentes FROM DUAL",
        "SELECT COUNT(*) FROM zovir_ari.v_nota_saida_icms WHERE EXIBE_OBS_NOTA_ANTERIOR = 1",
        "SELECT SUM(VALOR_CONTABIL) FROM zovir_ari.v_nota_saida_icms WHERE CODIGO_EMPRESA = 1",
        "SELECT COUNT(*) FROM zovir_ari.v_nota_saida_icms WHERE SITUACAO_NFE = 'C' AND VALOR_ICMS "
        "= 0",
    };
    dbe::Engine &engine = dbe::Engine::Instance();
    dbe::Handle *onSqlite = engine.Connect(sqliteUrl);
    dbe::Handle *onPostgres = engine.Connect(server.Url());
    for (const std::string &sql : statements) {
        const std::string expected = First(*onSqlite->connection, sql);
        EXPECT_EQ(First(*onPostgres->connection, sql), expected) << sql;
    }
    engine.Disconnect(onSqlite);
    engine.Disconnect(onPostgres);
}

// The state registration is formatted on every record of the book, by a PL/pgSQL
// routine that cuts each state's layout with substr: every layout, every number of
// digits around it, punctuation, letters and blanks, each kind of person, as on SQLite.
TEST_F(PostgresStandIn, StateRegistrationsAreFormattedAsOnSqliteForEveryLayout) {
    TempDir dir;
    PgTestDatabase server;
    const std::string sqliteUrl = "sqlite:" + (dir.path() / "db").string();
    CreateFixtureStandInAt(sqliteUrl);
    CreateFixtureStandInAt(server.Url());
    std::vector<std::string> registrations = {"NULL",
                                              "' '",
                                              "'\t147258369110\r\n'",
                                              "'110.042.490.114'",
                                              "'062.307.904/0081'",
                                              "'1334567890-1'",
                                              "'ISENTO'",
                                              "'isento 123'",
                                              "'12.345.678-x'",
                                              "'12345678X'",
                                              "'X2345678'",
                                              "'12 345 678 9'",
                                              "'123#456#789'",
                                              "'  123456789  '",
                                              "'12a'"};
    const std::string digits = "98765432109876543";
    for (std::size_t n = 0; n <= digits.size(); ++n)
        registrations.push_back("'" + digits.substr(0, n) + "'");
    const std::vector<std::string> states = {
        "'AC'", "'AL'", "'AP'", "'AM'", "'BA'", "'CE'", "'DF'", "'ES'", "'GO'",   "'MA'",
        "'MT'", "'MS'", "'MG'", "'PA'", "'PB'", "'PR'", "'PE'", "'PI'", "'RJ'",   "'RN'",
        "'RS'", "'RO'", "'RR'", "'SC'", "'SP'", "'SE'", "'TO'", "'XX'", "' rs '", "NULL"};
    const std::vector<std::string> kinds = {"'J'", "' f '", "NULL"};
    dbe::Engine &engine = dbe::Engine::Instance();
    dbe::Handle *onSqlite = engine.Connect(sqliteUrl);
    dbe::Handle *onPostgres = engine.Connect(server.Url());
    for (const std::string &kind : kinds) {
        for (const std::string &state : states) {
            for (const std::string &registration : registrations) {
                const std::string sql = "SELECT VAZOD.FORMATA_RG_INSCRICAO(" + registration + ", " +
                                        kind + ", " + state + ") FROM DUAL";
                EXPECT_EQ(First(*onPostgres->connection, sql), First(*onSqlite->connection, sql))
                    << sql;
            }
        }
    }
    engine.Disconnect(onSqlite);
    engine.Disconnect(onPostgres);
}

// The first value of a statement as a number.
double Amount(dbe::Connection &c, const std::string &sql) {
    auto cursor = c.Prepare(sql);
    cursor->Execute();
    if (!cursor->Next()) throw std::runtime_error("no row: " + sql);
    return cursor->FloatAt(0);
}

// The line sums the view reads follow the items as on SQLite (LineSumsTest.cpp):
// after the load, and after an item is added, changed, moved to a line of its own
// and deleted.
TEST_F(PostgresStandIn, LineSumsFollowEveryChangeToTheItems) {
    PgTestDatabase server;
    CreateFixtureStandInAt(server.Url());
    dbe::Engine &engine = dbe::Engine::Instance();
    dbe::Handle *handle = engine.Connect(server.Url());
    dbe::Connection &c = *handle->connection;
    const std::string id =
        First(c, "SELECT min(id_nota_fiscal) FROM zovir_ari.nota_fiscal_saida_item");
    const std::string item = " WHERE id_nota_fiscal = " + id + " AND sequencia = 999";
    const std::string sum =
        "SELECT sum(VALOR_CONTABIL) FROM zovir_ari.v_nota_saida_icms WHERE id_nota_fiscal = " + id;
    const std::string lines =
        "SELECT count(*) FROM zovir_ari.v_nota_saida_icms WHERE id_nota_fiscal = " + id;
    EXPECT_GT(Amount(c, "SELECT count(*) FROM zovir_ari.nota_fiscal_saida_linha"), 0);
    EXPECT_EQ(Amount(c, test::LinesOutOfStepSql()), 0);
    const double before = Amount(c, sum), lineCount = Amount(c, lines);

    c.ExecuteNative(test::InsertItemSql(id));
    EXPECT_EQ(Amount(c, test::LinesOutOfStepSql()), 0);
    EXPECT_NEAR(Amount(c, sum), before + 100.10, 0.001);
    c.ExecuteNative("UPDATE zovir_ari.nota_fiscal_saida_item SET valor_contabil = 50.05" + item);
    EXPECT_EQ(Amount(c, test::LinesOutOfStepSql()), 0);
    EXPECT_NEAR(Amount(c, sum), before + 50.05, 0.001);
    c.ExecuteNative("UPDATE zovir_ari.nota_fiscal_saida_item SET cfop = 5949" + item);
    EXPECT_EQ(Amount(c, test::LinesOutOfStepSql()), 0);
    EXPECT_EQ(Amount(c, lines), lineCount + 1);
    c.ExecuteNative("DELETE FROM zovir_ari.nota_fiscal_saida_item" + item);
    EXPECT_EQ(Amount(c, test::LinesOutOfStepSql()), 0);
    EXPECT_NEAR(Amount(c, sum), before, 0.001);
    EXPECT_EQ(Amount(c, lines), lineCount);
    engine.Disconnect(handle);
}

// The message bound, the user text read back (or "<NULL>").
std::string UserText(dbe::Connection &c, const char *raw) {
    auto cursor = c.Prepare("SELECT vazod.pkg_erro.mensagem_erro(:raw) FROM DUAL");
    cursor->Bind("raw", dbe::Value::Text(raw));
    cursor->Execute();
    if (!cursor->Next() || cursor->KindAt(0) == dbe::Value::Kind::Null) return "<NULL>";
    return std::string(cursor->TextAt(0));
}

TEST_F(PostgresStandIn, MensagemErroGivesTheSameUserTextsAsOnSqlite) {
    PgTestDatabase server;
    CreateFixtureStandInAt(server.Url());
    dbe::Handle *onPostgres = dbe::Engine::Instance().Connect(server.Url());
    for (const test::ErrorTextCase &c : test::ErrorTextCases())
        EXPECT_EQ(UserText(*onPostgres->connection, c.raw), c.expected ? c.expected : "<NULL>")
            << c.raw;
    dbe::Engine::Instance().Disconnect(onPostgres);
}

// The number of definitions of each function and aggregate the engine's script makes.
std::map<std::string, int> EngineFunctions() {
    const std::string script(dbe::postgresql::CompatScript());
    const std::regex created(R"(CREATE (?:OR REPLACE FUNCTION|AGGREGATE) public\.(\w+)\()");
    std::map<std::string, int> functions;
    for (std::sregex_iterator m(script.begin(), script.end(), created), end; m != end; ++m)
        ++functions[(*m)[1].str()];
    return functions;
}

// Every function of the engine's script is the role's to run by the grants alone, on
// a server where functions are not everyone's (EXECUTE taken from PUBLIC, as a
// careful administrator does): the grants find them all by name.
TEST_F(PostgresStandIn, GrantGivesAPrintingRoleEveryFunctionOfTheEngine) {
    PgTestDatabase server;
    CreateFixtureStandInAt(server.Url());
    const std::string role = server.AddLoginRole();
    dbe::Handle *owner = dbe::Engine::Instance().Connect(server.Url());
    owner->connection->ExecuteNative(
        "REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA public FROM PUBLIC");
    GrantPrinting(server.Url(), role);

    auto *pg = static_cast<PGconn *>(owner->connection->Native());
    const char *values[] = {role.c_str()};
    PGresult *r =
        PQexecParams(pg,
                     "SELECT p.proname, count(*), "
                     "       count(*) FILTER (WHERE has_function_privilege($1, p.oid, 'EXECUTE')) "
                     "  FROM pg_catalog.pg_proc p "
                     " WHERE p.pronamespace = 'public'::regnamespace GROUP BY p.proname",
                     1, nullptr, values, nullptr, nullptr, 0);
    ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQerrorMessage(pg);
    std::map<std::string, std::pair<int, int>> onServer; // definitions, the role's
    for (int row = 0; row < PQntuples(r); ++row)
        onServer[PQgetvalue(r, row, 0)] = {std::stoi(PQgetvalue(r, row, 1)),
                                           std::stoi(PQgetvalue(r, row, 2))};
    PQclear(r);
    dbe::Engine::Instance().Disconnect(owner);

    const std::map<std::string, int> engine = EngineFunctions();
    EXPECT_GE(engine.size(), 20u) << "the script's functions were not found in its text";
    for (const auto &[name, definitions] : engine) {
        SCOPED_TRACE(name);
        EXPECT_EQ(onServer[name].first, definitions) << "made on the server";
        EXPECT_EQ(onServer[name].second, definitions) << "the role's to run";
    }
}

} // namespace
} // namespace vazod::hostdb
