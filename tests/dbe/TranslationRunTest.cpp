// Oracle statements translated and run on sqlite::memory:, checked by their results:
// the translation is only right if SQLite then computes what Oracle would.

#include <gtest/gtest.h>

#include "MemoryConnection.h"
#include "dbe/Error.h"

using namespace vazod::dbe;
using vazod::dbe::testing::MemoryConnection;

namespace {

struct Case {
    const char *oracle;
    const char *expected;
};

class TranslationRun : public ::testing::Test {
  protected:
    void ExpectResults(std::initializer_list<Case> cases) {
        for (const Case &c : cases)
            EXPECT_EQ(db.First(c.oracle), c.expected) << c.oracle;
    }
    MemoryConnection db;
};

TEST_F(TranslationRun, ExpressionsKeepOracleSemantics) {
    ExpectResults({
        {"select 'a' || NULL || 'b' from dual", "ab"},
        {"select '' || '' from dual", "<NULL>"},
        {"select NVL('', 'vazio') from dual", "vazio"},
        {"select DECODE(NULL, NULL, 1, 0) from dual", "1"},
        {"select DECODE(2, 1, 'um', 2, 'dois', 'outro') from dual", "dois"},
        {"select DECODE(3, 1, 'um') from dual", "<NULL>"},
        {"select '(' || to_char(7,'09') || ') Empresa' from dual", "( 07) Empresa"},
        {"select TRUNC(5102.9) from dual", "5102"},
        {"select TRUNC(-1.5) from dual", "-1"},
        {"select TO_NUMBER('12,5') * 2 = 25 from dual", "1"},
        {"select substr('abcdef', 0, 2) from dual", "ab"},
        {"select substr('ação', 2, 2) from dual", "çã"},
        {"select substr(dbms_lob.substr('1,2,3'), 1, 3) from dual", "1,2"},
        {"select Upper('ação') from dual", "AÇÃO"},
        {"select count(*) from dual where 'a' LIKE 'A'", "0"},
        {"select count(*) from dual where 'Ação' LIKE 'A_ão'", "1"},
        {"select CASE WHEN (1 = 1) THEN TO_CHAR(5) ELSE (1 || ' a ' || 2) END from dual", "5"},
        {"select 1 || ' a ' || 2.5 from dual", "1 a 2,5"},
        {"select TRUNC(SYSDATE) - TRUNC(SYSDATE) from dual", "0"},
    });
}

TEST_F(TranslationRun, NumberTextComparedWithExpressionsOrColumns) {
    db.Native(
        "CREATE TABLE zarav_oza.natureza_operacao (codigo_natureza_operacao NUMBER, nome TEXT, "
        "codigo_texto VARCHAR2(10))");
    db.Native("INSERT INTO zarav_oza.natureza_operacao VALUES (5102.0, 'Venda', '5102'), (6102, "
              "'Outra', 'x')");
    const std::string lookup =
        "SELECT * FROM (select distinct TRUNC(codigo_natureza_operacao) \"CFOP\", "
        "nome \"Descrição\", codigo_texto from zarav_oza.natureza_operacao)\n";
    EXPECT_EQ(db.First(lookup + "WHERE \"CFOP\" = '5102' "), "5102");
    EXPECT_EQ(db.First(lookup + "WHERE \"CFOP\" > '6000' "), "6102");
    EXPECT_EQ(db.First(lookup + "WHERE codigo_texto = '5102' "), "5102");
    EXPECT_EQ(db.First(lookup + "WHERE Upper(\"Descrição\") LIKE 'VEN%' "), "5102");
}

TEST_F(TranslationRun, OneValuePerBindNameWhateverTheCase) {
    EXPECT_EQ(db.First("select :x || '-' || :X from dual", "X", Value::Text("a")), "a-a");
    EXPECT_EQ(db.First("select DECODE(:UF, '', 'todas', :UF) from dual", "uf", Value::Text("")),
              "todas");
    EXPECT_EQ(db.First("select DECODE(:UF, '', 'todas', :UF) from dual", "uf", Value::Text("SP")),
              "SP");
}

TEST_F(TranslationRun, WmConcatDistinctListsSortedValuesWithCommas) {
    db.Native("CREATE TABLE zovir_ari.empresa (codigo_empresa NUMBER, cgc TEXT)");
    db.Native("INSERT INTO zovir_ari.empresa VALUES (12,'A'),(3,'A'),(7,'A'),(3,'A'),(5,'B')");
    EXPECT_EQ(
        db.First(
            "select wm_concat(distinct codigo_empresa) from zovir_ari.empresa where cgc = 'A'"),
        "3,7,12");
    EXPECT_EQ(db.First("select substr(dbms_lob.substr(wm_concat(distinct codigo_empresa)),1,3) "
                       "from zovir_ari.empresa"),
              "3,5");
}

TEST_F(TranslationRun, DeleteWithoutFromOnThePrivateTable) {
    db->Execute("INSERT INTO VAZOD.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 10)");
    db->Execute("INSERT INTO VAZOD.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 20)");
    auto del = db->Prepare("DELETE VAZOD.CLAUSULA_IN WHERE CHAVE = :Chave");
    del->Bind("Chave", Value::Integer(1));
    del->Execute();
    EXPECT_EQ(del->RowsAffected(), 1);
    EXPECT_EQ(db.First("SELECT COUNT(*) FROM VAZOD.CLAUSULA_IN"), "1");
}

TEST_F(TranslationRun, SchemaRoutinesWithAndWithoutArguments) {
    db.Native("CREATE TABLE vazod.t (x NUMBER)");
    sqlite3_create_function(
        db.native(), "vazod__pkg__sem_args", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context *c, int, sqlite3_value **) { sqlite3_result_int(c, 42); }, nullptr,
        nullptr);
    sqlite3_create_function(
        db.native(), "vazod__dobro", 1, SQLITE_UTF8, nullptr,
        [](sqlite3_context *c, int, sqlite3_value **v) {
            sqlite3_result_int(c, 2 * sqlite3_value_int(v[0]));
        },
        nullptr, nullptr);
    EXPECT_EQ(db.First("select VAZOD.PKG.Sem_Args EMPRESA from dual"), "42");
    EXPECT_EQ(db.First("select vazod.dobro(vazod.pkg.sem_args) from dual"), "84");
    db->Execute("BEGIN VAZOD.PKG.SEM_ARGS; END;");
}

TEST_F(TranslationRun, MissingObjectsAreNamedInTheError) {
    try {
        db.First("select x from zovir_ari.nao_existe");
        FAIL();
    } catch (const Error &e) {
        EXPECT_NE(std::string(e.what()).find("zovir_ari.nao_existe"), std::string::npos)
            << e.what();
    }
    try {
        db.First("select VAZOD.PKG_NADA.Rotina from dual");
        FAIL();
    } catch (const Error &e) {
        EXPECT_NE(std::string(e.what()).find("vazod__pkg_nada__rotina"), std::string::npos)
            << e.what();
    }
}

TEST_F(TranslationRun, QuotedAliasesKeepTheirCaseOthersAreUpperCase) {
    auto c = db->Prepare("SELECT SYSDATE \"Data\", 1 empresa, 'x' \"Descrição\" FROM DUAL");
    ASSERT_EQ(c->ColumnCount(), 3);
    EXPECT_EQ(c->ColumnName(0), "Data");
    EXPECT_EQ(c->ColumnName(1), "EMPRESA");
    EXPECT_EQ(c->ColumnName(2), "Descrição");
}

TEST_F(TranslationRun, DoubleQuotedUnknownNameIsAnErrorNotAString) {
    EXPECT_THROW(db.First("select \"nao_existe\" from dual"), Error);
}

} // namespace
