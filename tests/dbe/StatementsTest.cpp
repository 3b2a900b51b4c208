// Whole statements through the SQLite dialect: blocks, procedure calls, SET ROLE,
// and the rules working together.

#include <gtest/gtest.h>

#include "dbe/Error.h"
#include "dbe/dialect/Dialect.h"

using namespace vazod::dbe;
using namespace vazod::dbe::dialect;

namespace {

std::vector<std::string> Sqlite(const std::string &oracle) {
    return SqliteDialect().Translate(oracle).statements;
}
using Texts = std::vector<std::string>;

TEST(Statements, BlocksRunTheirCallsAndDmlInTurn) {
    EXPECT_EQ(Sqlite("BEGIN VAZOD.SET_NLS_PARAMETERS; END;"),
              Texts{"SELECT vazod__set_nls_parameters()"});
    EXPECT_EQ(Sqlite("BEGIN VAZOD.RIV_AVOZE.SET_EMPRESA(:empresa); END;"),
              Texts{"SELECT vazod__riv_avoze__set_empresa(:p1)"});
    EXPECT_EQ(Sqlite("BEGIN  ZOVIR_ARI.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"),
              Texts{"SELECT zovir_ari__pkg_inconsistencia_contabil__grava_inconsistencia()"});
    EXPECT_EQ(Sqlite("BEGIN  ZOVIR_ARI.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
                     "DELETE ZOVIR_ARI.INCONSISTENCIA_CONTABILIZACAO;END;"),
              (Texts{"SELECT zovir_ari__pkg_inconsistencia_contabil__zera_inconsistencia()",
                     "DELETE FROM ZOVIR_ARI.INCONSISTENCIA_CONTABILIZACAO"}));
    EXPECT_EQ(Sqlite("begin update t set a = case when b = 1 then 2 end; null; end;"),
              Texts{"update t set a = case when b = 1 then 2 end"});
    EXPECT_EQ(Sqlite("BEGIN NULL; END;"), Texts{});
    EXPECT_TRUE(SqliteDialect().Translate("BEGIN NULL; END;").block);
}

TEST(Statements, BlockBindsShareOneNumbering) {
    const Translation t =
        SqliteDialect().Translate("BEGIN x.p(:a); delete t where b = :B and c = :A; END;");
    EXPECT_EQ(t.params, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(t.statements, (Texts{"SELECT x__p(:p1)", "delete FROM t where b = :p2 and c = :p1"}));
}

TEST(Statements, MalformedBlocksAreRefused) {
    for (const char *sql :
         {"DECLARE x NUMBER; BEGIN NULL; END;", "BEGIN x.p;", "BEGIN x.p; END; select 1"})
        EXPECT_THROW(Sqlite(sql), Error) << sql;
}

TEST(Statements, SetRoleIsCheckedByTheDatabase) {
    EXPECT_EQ(Sqlite("SET ROLE RODEV_OZOZ IDENTIFIED BY MRW0937"),
              Texts{"SELECT vazod__set_role('RODEV_OZOZ', 'MRW0937')"});
    EXPECT_EQ(Sqlite("set role r identified by 12AB"),
              Texts{"SELECT vazod__set_role('r', '12AB')"});
    EXPECT_EQ(Sqlite("SET ROLE r"), Texts{"SELECT vazod__set_role('r', NULL)"});
    EXPECT_THROW(Sqlite("SET ROLE r IDENTIFIED x"), Error);
}

TEST(Statements, RulesWorkTogether) {
    struct Case {
        const char *oracle;
        const char *sqlite;
    } cases[] = {
        {"select VAZOD.RIV_AVOZE.Get_Empresa EMPRESA from dual",
         "select vazod__riv_avoze__get_empresa() EMPRESA"},
        {"SELECT SYSDATE \"Data\" FROM DUAL", "SELECT ora_sysdate() \"Data\""},
        {"DELETE VAZOD.CLAUSULA_IN WHERE CHAVE = :Chave",
         "DELETE FROM temp.clausula_in WHERE CHAVE = :p1"},
        {"select RAZAO_SOCIAL NOME from ZOVIR_ARI.EMPRESA WHERE Codigo_Empresa=:empresa",
         "select RAZAO_SOCIAL NOME from ZOVIR_ARI.EMPRESA WHERE Codigo_Empresa=:p1"},
        {"NFS.UF           = DECODE(:UF, '', NFS.UF, :UF)",
         "NFS.UF           = CASE WHEN :p1 IS NULL THEN NFS.UF ELSE :p1 END"},
        {"'('||to_char(e.codigo_empresa,'09')||') '||e.razao_social",
         "ora_concat('(', ora_to_char(e.codigo_empresa,'09'), ') ', e.razao_social)"},
        {"substr('('||decode(e.tipo_pessoa,'F','CPF','CNPJ')||': '||c.cgc,1,150)",
         "ora_substr(ora_concat('(', CASE WHEN e.tipo_pessoa IS 'F' THEN 'CPF' ELSE 'CNPJ' END, ': "
         "', c.cgc),1,150)"},
        {"select 1 from t;", "select 1 from t"},
        {"SELECT * FROM (\nselect 1 a from dual\n)\n/* Clausula WHERE */\n/* Clausula ORDER BY */",
         "SELECT * FROM (\nselect 1 a\n)\n/* Clausula WHERE */\n/* Clausula ORDER BY */"},
    };
    for (const Case &c : cases) {
        const Texts out = Sqlite(c.oracle);
        ASSERT_EQ(out.size(), 1u) << c.oracle;
        EXPECT_EQ(out[0], c.sqlite) << c.oracle;
    }
}

TEST(Statements, BindNamesKeepTheirFirstSpelling) {
    EXPECT_EQ(BindNames("x = :Chave and :DADOS or :chave = :1"),
              (std::vector<std::string>{"Chave", "DADOS", "1"}));
    EXPECT_EQ(BindNames("select ':nao' from t"), std::vector<std::string>{});
}

} // namespace

namespace {

// A second target is a second set of spellings over the same rules.
TEST(PostgresTarget, SameRulesOtherSpellings) {
    struct Case {
        const char *oracle;
        const char *postgres;
    } cases[] = {
        {"select VAZOD.RIV_AVOZE.Get_Empresa EMPRESA from dual",
         "select vazod.riv_avoze__get_empresa() EMPRESA"},
        {"where vazod.permissao_empresa(e.codigo_empresa) = :a and :A = 1",
         "where vazod.permissao_empresa(e.codigo_empresa) = $1 and $1 = 1"},
        {"DECODE(:UF, '', NFS.UF, :UF)",
         "CASE WHEN $1 IS NOT DISTINCT FROM NULL THEN NFS.UF ELSE $1 END"},
        {"'(' || x || ')'", "nullif(concat(ora_text('('), ora_text(x), ora_text(')')), '')"},
        {"select * from (select 1 a from dual) where a = 1",
         "select * from (select 1 a) vazod_q1 where a = 1"},
        {"select null x from dual union all select 2 x from dual",
         "select CAST(NULL AS numeric) x union all select 2 x"},
        {"DELETE VAZOD.CLAUSULA_IN WHERE CHAVE = :Chave",
         "DELETE FROM pg_temp.clausula_in WHERE CHAVE = $1"},
    };
    for (const Case &c : cases) {
        const auto out = PostgresDialect().Translate(c.oracle).statements;
        ASSERT_EQ(out.size(), 1u) << c.oracle;
        EXPECT_EQ(out[0], c.postgres) << c.oracle;
    }
    EXPECT_EQ(PostgresDialect().Translate("BEGIN VAZOD.SET_NLS_PARAMETERS; END;").statements,
              std::vector<std::string>{"SELECT vazod.set_nls_parameters()"});
}

} // namespace
