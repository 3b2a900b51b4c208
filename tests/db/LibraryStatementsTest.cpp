// The library's own statements (session hand-over, data module, shared routines),
// text for text, run through TQuery on sqlite::memory: with the tables they need.
// The routines of the host database are stood in for here by minimal functions, so
// these tests prove the translation and binding, not the stand-in's routines.

#include <gtest/gtest.h>

#include "DbFixture.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"

using namespace vazod;
using namespace vazod::db;

namespace {

struct ConnectionState {
    double empresa = 0; // NULL company until SET_EMPRESA
    bool companySet = false;
    int nlsCalls = 0;
    std::string role, password;
};

class LibraryStatements : public vazod::db::testing::DbFixture {
  protected:
    void SetUp() override {
        DbFixture::SetUp();
        sqlite3 *db = NativeDb();
        sqlite3_create_function(
            db, "vazod__set_nls_parameters", 0, SQLITE_UTF8, &state,
            [](sqlite3_context *c, int, sqlite3_value **) {
                static_cast<ConnectionState *>(sqlite3_user_data(c))->nlsCalls++;
                sqlite3_result_null(c);
            },
            nullptr, nullptr);
        sqlite3_create_function(
            db, "vazod__riv_avoze__set_empresa", 1, SQLITE_UTF8, &state,
            [](sqlite3_context *c, int, sqlite3_value **v) {
                auto *s = static_cast<ConnectionState *>(sqlite3_user_data(c));
                s->empresa = sqlite3_value_double(v[0]);
                s->companySet = true;
                sqlite3_result_null(c);
            },
            nullptr, nullptr);
        sqlite3_create_function(
            db, "vazod__riv_avoze__get_empresa", 0, SQLITE_UTF8, &state,
            [](sqlite3_context *c, int, sqlite3_value **) {
                auto *s = static_cast<ConnectionState *>(sqlite3_user_data(c));
                if (s->companySet)
                    sqlite3_result_double(c, s->empresa);
                else
                    sqlite3_result_null(c);
            },
            nullptr, nullptr);
        sqlite3_create_function(
            db, "vazod__set_role", 2, SQLITE_UTF8, &state,
            [](sqlite3_context *c, int, sqlite3_value **v) {
                auto *s = static_cast<ConnectionState *>(sqlite3_user_data(c));
                s->role = reinterpret_cast<const char *>(sqlite3_value_text(v[0]));
                s->password = reinterpret_cast<const char *>(sqlite3_value_text(v[1]));
                if (s->password != "SENHA0OK")
                    return sqlite3_result_error(
                        c, "ORA-01979: missing or invalid password for role", -1);
                sqlite3_result_null(c);
            },
            nullptr, nullptr);
        Native("CREATE TABLE zovir_ari.empresa (codigo_empresa NUMBER, razao_social VARCHAR2(60))");
        Native("INSERT INTO zovir_ari.empresa VALUES (1, 'Empresa Ação Ltda'), (3, 'Outra')");
        Native("CREATE TABLE zarav_oza.estado (uf CHAR(2), nome VARCHAR2(40))");
        Native("INSERT INTO zarav_oza.estado VALUES ('SP', 'São Paulo'), ('SP', 'Segunda SP'), "
               "('MS', 'Mato Grosso do Sul')");
        Native("CREATE TABLE vazod.zadiva_rezid (numero_pagina_livro_entrada NUMBER, "
               "pagina_inicial_livro_entrada NUMBER)");
        Native("INSERT INTO vazod.zadiva_rezid VALUES (300, 2)");
    }

    // Runs a statement built line by line, as the routines do.
    void Exec(std::initializer_list<const char *> lines,
              const std::function<void(TQuery &)> &bind = nullptr) {
        TQuery q;
        Lines(q, lines);
        if (bind) bind(q);
        q.ExecSQL();
    }

    ConnectionState state;
};

TEST_F(LibraryStatements, SessionHandOverReadsAndDeletesOnlyBdeRows) {
    Native("INSERT INTO temp.vazod_session (name, c_value, n_value) VALUES "
           "('*BDE*LANGUAGE', '3', 5), ('*BDE*USER NAME', 'abc', 1), ('X*BDE*Y', 'z', 2), "
           "('*BDE*A*BDE*B', NULL, 3), ('*bde*minusculo', 'm', 4)");
    TQuery q;
    Lines(q, {"select * from vazod.vazod_session where name like '*BDE*%' order by n_value"});
    q.Open();
    std::string lines;
    for (; !q.Eof(); q.Next())
        lines +=
            q.FieldByName("name").AsString() + "=" + q.FieldByName("c_value").AsString() + "\n";
    EXPECT_EQ(lines, "*BDE*USER NAME=abc\n*BDE*A*BDE*B=\n*BDE*LANGUAGE=3\n");
    q.Close();
    Exec({"delete vazod.vazod_session where name like '*BDE*%'"});
    TQuery left;
    Lines(left, {"select name from vazod.vazod_session order by n_value"});
    left.Open();
    EXPECT_EQ(left.Fields[0].AsString(), "X*BDE*Y");
    left.Next();
    EXPECT_EQ(left.Fields[0].AsString(), "*bde*minusculo"); // LIKE is case-sensitive
    left.Next();
    EXPECT_TRUE(left.Eof());
}

TEST_F(LibraryStatements, AfterConnectStatementsRunInOrder) {
    Exec({"SET ROLE RODEV_OZOZ IDENTIFIED BY SENHA0OK"});
    EXPECT_EQ(state.role, "RODEV_OZOZ");
    Exec({"BEGIN VAZOD.SET_NLS_PARAMETERS; END;"});
    EXPECT_EQ(state.nlsCalls, 1);
    Exec({"BEGIN VAZOD.RIV_AVOZE.SET_EMPRESA(:empresa); END;"},
         [](TQuery &q) { q.ParamByName("empresa").SetAsFloat(7); });
    EXPECT_EQ(state.empresa, 7.0);
    try {
        Exec({"SET ROLE RODEV_OZOZ IDENTIFIED BY ERRADA"});
        FAIL();
    } catch (const core::EDatabaseError &e) {
        EXPECT_STREQ(e.what(), "ORA-01979: missing or invalid password for role");
    }
}

TEST_F(LibraryStatements, NomeEmpresaAndEmpresaAtual) {
    TQuery q;
    Lines(q, {"select RAZAO_SOCIAL NOME from ZOVIR_ARI.EMPRESA WHERE Codigo_Empresa=:empresa"});
    q.ParamByName("empresa").SetAsFloat(1);
    q.Open();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Empresa Ação Ltda");
    q.Close();
    q.ParamByName("empresa").SetAsFloat(99);
    q.Open();
    EXPECT_TRUE(q.IsEmpty());

    TQuery atual;
    Lines(atual, {"select VAZOD.RIV_AVOZE.Get_Empresa EMPRESA from dual"});
    atual.Open();
    EXPECT_TRUE(atual.FieldByName("EMPRESA").IsNull());
    EXPECT_EQ(atual.FieldByName("EMPRESA").AsInteger(), 0);
    atual.Close();
    state.empresa = 3;
    state.companySet = true;
    atual.Open();
    EXPECT_EQ(atual.FieldByName("EMPRESA").AsInteger(), 3);
}

TEST_F(LibraryStatements, BuscaCampoAndBuscaConfiguracao) {
    TQuery q;
    Lines(q, {"SELECT nome FROM zarav_oza.estado WHERE uf = :1"});
    q.ParamByName("1").SetAsString("SP");
    q.Open();
    EXPECT_EQ(q.Fields[0].AsVariant().AsString(), "São Paulo"); // the first of two rows
    q.Close();
    q.SQL.Add("AND (nome like 'Mato%')");
    q.ParamByName("1").SetAsString("MS");
    q.Open();
    EXPECT_EQ(q.Fields[0].AsString(), "Mato Grosso do Sul");
    q.Close();
    q.ParamByName("1").SetAsString("XX");
    q.Open();
    EXPECT_TRUE(q.IsEmpty());

    TQuery conf;
    Lines(conf, {"SELECT numero_pagina_livro_entrada FROM VAZOD.ZADIVA_REZID"});
    conf.Open();
    EXPECT_EQ(conf.FieldByName("numero_pagina_livro_entrada").AsVariant(),
              core::Variant::FromDouble(300));
}

TEST_F(LibraryStatements, DataServidorIsADateTimeWithItsTime) {
    TQuery q;
    Lines(q, {"SELECT SYSDATE \"Data\" FROM DUAL"});
    const double before = core::Now();
    q.Open();
    EXPECT_EQ(q.Fields[0].FieldName(), "Data");
    EXPECT_NEAR(q.FieldByName("Data").AsDateTime(), before, 2.0 / 86400);
}

TEST_F(LibraryStatements, ClausulaInWritesEachKindAndDeletesByKey) {
    auto insert = [&](const char *column, int chave, const std::string &dados) {
        Exec({"INSERT INTO VAZOD.CLAUSULA_IN ( CHAVE , ", column, "VALUES ( :CHAVE , :DADOS )"},
             [&](TQuery &q) {
                 q.ParamByName("CHAVE").SetAsInteger(chave);
                 q.ParamByName("DADOS").SetAsString(dados);
             });
    };
    insert("NUMERO ) ", 1, "0");
    insert("NUMERO ) ", 1, "5102");
    insert("DATA )", 5, "01/11/2011");
    insert("CARACTER ) ", 6, "SP");

    TQuery in;
    Lines(in, {"select count(*) from zovir_ari.empresa where codigo_empresa in",
               "(SELECT NUMERO FROM VAZOD.CLAUSULA_IN WHERE CHAVE = 1 UNION ALL",
               " SELECT codigo_empresa FROM VAZOD.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = 0)"});
    in.Open();
    EXPECT_EQ(in.Fields[0].AsInteger(), 2); // the 0 lets every row pass

    TQuery date;
    Lines(date, {"select count(*) from VAZOD.CLAUSULA_IN where CHAVE = 5 and DATA = :data"});
    date.ParamByName("data").SetAsDateTime(core::EncodeDate(2011, 11, 1));
    date.Open();
    EXPECT_EQ(date.Fields[0].AsInteger(), 1);

    Exec({"DELETE VAZOD.CLAUSULA_IN WHERE CHAVE = :Chave"},
         [](TQuery &q) { q.ParamByName("Chave").SetAsInteger(1); });
    TQuery left;
    Lines(left, {"select CHAVE, CARACTER from VAZOD.CLAUSULA_IN order by CHAVE"});
    left.Open();
    EXPECT_EQ(left.RecordCount(), 2);
    left.Last();
    EXPECT_EQ(left.FieldByName("CARACTER").AsString(), "SP");
}

} // namespace
