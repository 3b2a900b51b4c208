// Routines that read or change the session: user and permissions, RIV_AVOZE's
// company, NLS, roles, error texts and the accounting inconsistencies. Each
// connection has its own session.

#include <gtest/gtest.h>

#include "ErrorTextCases.h"
#include "HostDbTestSupport.h"
#include "generator/Fixture.h"
#include "routines/StandInConnection.h"

namespace vazod::hostdb::test {
namespace {

// Runs the session routines as SQL functions on a connection to the fixture databases, one
// connection per test. What one call sets is read back by later calls on the same connection, so
// the order of steps inside a test matters. Second connections show that the company and the
// pending inconsistencies are not shared. Failures are mostly compared as complete ORA- texts, so
// the wording of a message is part of what is tested.
class SessionRoutines : public ::testing::Test {
  protected:
    SqliteConnection db_ = Connect(FixtureDir());
    sqlite3 *db() { return db_.get(); }
};

TEST_F(SessionRoutines, PermissionFollowsTheConnectionsUser) {
    // Company 6 separates the users: the default user is refused and AUDITOR is allowed. Company
    // 99 does not exist, and asking about it gives 0 instead of an error.
    struct {
        const char *user; // nullptr: the default user
        int company, allowed;
    } cases[] = {{nullptr, 1, 1},  {nullptr, 7, 1},   {nullptr, 6, 0},
                 {nullptr, 99, 0}, {"AUDITOR", 6, 1}, {"CONSULTA", 1, 0}};
    for (const auto &c : cases) {
        // A null user has to be written as a bare NULL, not a quoted word, because NULL selects
        // the default user. Setting the user in every round keeps a case from inheriting the
        // previous one.
        Exec(db(), std::string("SELECT vazod__set_usuario(") +
                       (c.user ? std::string("'") + c.user + "'" : "NULL") + ")");
        EXPECT_EQ(
            Number(db(), "SELECT vazod__permissao_empresa(" + std::to_string(c.company) + ")"),
            c.allowed)
            << (c.user ? c.user : "default") << " company " << c.company;
    }
    // The last case left CONSULTA in place; the checks below expect the default user, DEMO.
    Exec(db(), "SELECT vazod__set_usuario(NULL)");
    EXPECT_EQ(Text(db(), "SELECT vazod__usuario()").value_or(""), "DEMO");
    EXPECT_EQ(Number(db(), "SELECT vazod__permissao_empresa(NULL)"), 0);
    // The inner query sorts before group_concat joins the values, which gives a stable text.
    // Company 6 is absent, in agreement with the permission cases above.
    EXPECT_EQ(Text(db(), "SELECT group_concat(codigo_empresa) FROM "
                         "(SELECT codigo_empresa FROM vazod.empresas_permitidas ORDER BY 1)")
                  .value_or(""),
              "1,2,3,4,5,7");
    EXPECT_EQ(ErrorOf(db(), "SELECT vazod__set_usuario('NINGUEM')"),
              "ORA-20002: Usuário NINGUEM não cadastrado.");
}

TEST_F(SessionRoutines, CompanyIsKeptPerConnectionAndMustExist) {
    EXPECT_FALSE(Text(db(), "SELECT vazod__riv_avoze__get_empresa()").has_value());
    // The company is passed as a real number, yet 7.0 must read back as "7" and not "7.0". The
    // error text below likewise shows 99 for 99.0.
    Exec(db(), "SELECT vazod__riv_avoze__set_empresa(7.0)");
    EXPECT_EQ(Text(db(), "SELECT vazod__riv_avoze__get_empresa()").value_or(""), "7");
    EXPECT_EQ(ErrorOf(db(), "SELECT vazod__riv_avoze__set_empresa(99.0)"),
              "ORA-20001: Empresa 99 não cadastrada.");
    // A refused company leaves the earlier one in force.
    EXPECT_EQ(Text(db(), "SELECT vazod__riv_avoze__get_empresa()").value_or(""), "7");

    // Opened while the first connection holds company 7, so a value shared between connections
    // would show up here.
    SqliteConnection other = Connect(FixtureDir());
    EXPECT_FALSE(Text(other.get(), "SELECT vazod__riv_avoze__get_empresa()").has_value());
    // NULL is accepted and clears the company, whereas an unknown number is an error.
    Exec(db(), "SELECT vazod__riv_avoze__set_empresa(NULL)");
    EXPECT_FALSE(Text(db(), "SELECT vazod__riv_avoze__get_empresa()").has_value());
}

TEST_F(SessionRoutines, TextBecomesANumberUnderTheSessionsNls) {
    // The host's database is Brazilian from the start: decimal comma.
    EXPECT_EQ(Text(db(), "SELECT vazod__get_nls_parameter('nls_numeric_characters')").value_or(""),
              ",.");
    // Blanks around the number are ignored and the comma is the decimal mark, so ' 1,5 ' gives
    // 1.5.
    EXPECT_EQ(Number(db(), "SELECT vazod__to_number_nls(' 1,5 ')"), 1.5);
    // Whole numbers must stay integers: '5102' turned into a real would read as 5102.0 when shown
    // as text.
    EXPECT_EQ(Text(db(), "SELECT typeof(vazod__to_number_nls('5102'))").value_or(""), "integer");
    EXPECT_EQ(Text(db(), "SELECT typeof(vazod__to_number_nls(7.25))").value_or(""), "real");
    // Under ",." the full stop is the group separator, and it is refused in the input. '1.5' is
    // thus an error, not 1.5 or 15.
    EXPECT_EQ(ErrorOf(db(), "SELECT vazod__to_number_nls('1.5')"), "ORA-01722: invalid number");
    EXPECT_EQ(ErrorOf(db(), "SELECT vazod__to_number_nls('5102x')"), "ORA-01722: invalid number");
    // Empty text counts as NULL, as in Oracle, and is not an invalid number.
    EXPECT_FALSE(Text(db(), "SELECT vazod__to_number_nls('')").has_value());
    EXPECT_FALSE(Text(db(), "SELECT vazod__get_nls_parameter('NLS_SORT')").has_value());
}

TEST_F(SessionRoutines, SetNlsParametersAlsoSetsTheEnginesCopy) {
    Exec(db(), "SELECT vazod__set_nls_parameters()"); // no engine on this connection: fine
    std::string calls;
    // Registers a substitute for the engine's ora_nls_set that appends "name=value;" to calls for
    // every call it gets. The lambda captures nothing because SQLite takes a plain function
    // pointer; the string reaches it as user data.
    sqlite3_create_function(
        db(), "ora_nls_set", 2, SQLITE_UTF8, &calls,
        [](sqlite3_context *c, int, sqlite3_value **v) {
            auto *log = static_cast<std::string *>(sqlite3_user_data(c));
            *log += std::string(reinterpret_cast<const char *>(sqlite3_value_text(v[0]))) + "=" +
                    reinterpret_cast<const char *>(sqlite3_value_text(v[1])) + ";";
            sqlite3_result_null(c);
        },
        nullptr, nullptr);
    Exec(db(), "SELECT vazod__set_nls_parameters()");
    // The single text fixes both the values and the order of the two calls: numeric characters
    // first, then the date format.
    EXPECT_EQ(calls, "NLS_NUMERIC_CHARACTERS=,.;NLS_DATE_FORMAT=DD/MM/YYYY;");
    EXPECT_EQ(Text(db(), "SELECT vazod__get_nls_parameter('NLS_DATE_FORMAT')").value_or(""),
              "DD/MM/YYYY");
}

TEST_F(SessionRoutines, RoleIsEnabledOnlyWithItsPassword) {
    const std::string right(fixture::kRolePassword);
    struct {
        // The third case shows that a trailing blank in the password is not trimmed. The last one
        // has the right password but an unknown role, and gets the error about the role.
        std::string role, password, error;
    } cases[] = {
        {"RODEV_OZOZ", "wrong", "ORA-01979: missing or invalid password for role 'RODEV_OZOZ'"},
        {"RODEV_OZOZ", "", "ORA-01979: missing or invalid password for role 'RODEV_OZOZ'"},
        {"RODEV_OZOZ", right + " ", "ORA-01979: missing or invalid password for role 'RODEV_OZOZ'"},
        {"OUTRO", right, "ORA-01924: role 'OUTRO' not granted or does not exist"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ErrorOf(db(), "SELECT vazod__set_role('" + c.role + "', '" + c.password + "')"),
                  c.error);
        // Checked after every refusal, so a failed attempt that still enabled the role would be
        // caught. The successful call has to stay after the loop for that reason.
        EXPECT_EQ(Number(db(), "SELECT vazod__papel_habilitado('RODEV_OZOZ')"), 0);
    }
    // The role name is given in lower case and must still match RODEV_OZOZ.
    Exec(db(), "SELECT vazod__set_role('rodev_ozoz', '" + right + "')");
    EXPECT_EQ(Number(db(), "SELECT vazod__papel_habilitado('RODEV_OZOZ')"), 1);
    // Only a hash is stored.
    EXPECT_EQ(Number(db(), "SELECT count(*) FROM vazod.papel WHERE instr(senha_hash, '" + right +
                               "') OR senha_hash IS NULL"),
              0);
}

TEST_F(SessionRoutines, MensagemErroGivesTheUserText) {
    for (const ErrorTextCase &c : ErrorTextCases()) {
        sqlite3_stmt *stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db(), "SELECT vazod__pkg_erro__mensagem_erro(?1)", -1, &stmt,
                                     nullptr),
                  SQLITE_OK);
        // Binding lets the raw message contain quotes and line breaks without escaping. With
        // SQLITE_STATIC SQLite keeps no copy, so c.raw must stay valid until the statement is
        // finalized.
        sqlite3_bind_text(stmt, 1, c.raw, -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        // This pointer belongs to the statement and ends with sqlite3_finalize, so the comparisons
        // come first.
        const unsigned char *text = sqlite3_column_text(stmt, 0);
        // A null expected text means the routine must return SQL NULL, which is different from an
        // empty text.
        if (c.expected) {
            EXPECT_STREQ(text ? reinterpret_cast<const char *>(text) : "<NULL>", c.expected)
                << c.raw;
        } else {
            EXPECT_EQ(text, nullptr) << c.raw;
        }
        sqlite3_finalize(stmt);
    }
    EXPECT_FALSE(Text(db(), "SELECT vazod__pkg_erro__mensagem_erro(NULL)").has_value());
}

TEST_F(SessionRoutines, RaiseApplicationErrorLooksLikeOracles) {
    EXPECT_EQ(ErrorOf(db(), "SELECT raise_application_error(-20100, 'CTB_ONLINE: lote sem conta')"),
              "ORA-20100: CTB_ONLINE: lote sem conta");
    // Oracle accepts only -20999 to -20000 here; -1 lies outside and raises ORA-21000 in place of
    // the caller's text.
    EXPECT_EQ(ErrorOf(db(), "SELECT raise_application_error(-1, 'x')"),
              "ORA-21000: error number argument to raise_application_error of -1 is out of range");
}

TEST_F(SessionRoutines, InconsistenciesAreRecordedOnceAndCleared) {
    const std::string pkg = "zovir_ari__pkg_inconsistencia_contabil__";
    Exec(
        db(),
        "SELECT " + pkg +
            "adiciona_inconsistencia(1, 40850, 17, 'NFe', '1001', 'Conta contábil não informada')");
    Exec(db(),
         "SELECT " + pkg +
             "adiciona_inconsistencia(1, 40851, 18, 'NFe', '1002', 'Centro de custo inativo')");
    // The two entries are still pending in the first session, so another connection counts 0 while
    // db() counts 2.
    SqliteConnection other = Connect(FixtureDir());
    EXPECT_EQ(Number(other.get(), "SELECT " + pkg + "pendentes()"), 0);
    EXPECT_EQ(Number(db(), "SELECT " + pkg + "pendentes()"), 2);

    // Saving twice must not store the entries twice: the table holds 2 rows afterwards, not 4, and
    // nothing is left pending.
    Exec(db(), "SELECT " + pkg + "grava_inconsistencia()");
    Exec(db(), "SELECT " + pkg + "grava_inconsistencia()");
    EXPECT_EQ(Number(db(), "SELECT count(*) FROM zovir_ari.inconsistencia_contabilizacao"), 2);
    EXPECT_EQ(Text(db(), "SELECT descricao_erro FROM zovir_ari.inconsistencia_contabilizacao "
                         "WHERE chave = 18")
                  .value_or(""),
              "Centro de custo inativo");
    EXPECT_EQ(Number(db(), "SELECT " + pkg + "pendentes()"), 0);

    // zera_inconsistencia has to drop this entry while it is still pending, with no
    // grava_inconsistencia in between.
    Exec(db(), "SELECT " + pkg + "adiciona_inconsistencia(1, 40852, 19, 'NFe', '1003', 'x')");
    Exec(db(), "SELECT " + pkg + "zera_inconsistencia()");
    EXPECT_EQ(Number(db(), "SELECT " + pkg + "pendentes()"), 0);
    // Removes the saved rows, since the exact count of 2 above relies on the table being empty at
    // the start.
    Exec(db(), "DELETE FROM zovir_ari.inconsistencia_contabilizacao");
}

TEST_F(SessionRoutines, ChangingRoutinesCannotRunFromTheSchema) {
    // A view or trigger stored in a file must not change the session behind the user's back.
    SqliteConnection memory = OpenMemory();
    RegisterRoutines(memory.get());
    // SQLite accepts the view without checking the function; the refusal comes when the view is
    // read. Any error text is accepted there.
    Exec(memory.get(), "CREATE VIEW v AS SELECT vazod__riv_avoze__set_empresa(1)");
    EXPECT_NE(ErrorOf(memory.get(), "SELECT * FROM v"), "");
}

} // namespace
} // namespace vazod::hostdb::test
