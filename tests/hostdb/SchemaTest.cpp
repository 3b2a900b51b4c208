// Every object and column the library reads is in the stand-in under the names it
// uses; the files are plain SQLite (no function of ours needed to read the view).

#include <gtest/gtest.h>

#include "HostDbTestSupport.h"
#include "schema/SchemaScripts.h"

namespace vazod::hostdb::test {
namespace {

// Checks that the fixture databases offer the names and types the library's statements depend on.
// One table pairs each object with its column list, and the first test turns every entry into a
// SELECT. The view test reuses its entry from that table as the exact expected column order.
// Further tests look at declared column types, open one schema file by itself without registering
// any routine, and check how script text is divided into tables and indexes.
struct ObjectColumns {
    const char *object, *columns;
};

// What the library's statements read, object by object.
constexpr ObjectColumns kReadByTheLibrary[] = {
    {"temp.vazod_session", "name, c_value, n_value"},
    {"temp.clausula_in", "CHAVE, NUMERO, DATA, CARACTER"},
    {"vazod.zadiva_rezid", "numero_pagina_livro_entrada, pagina_inicial_livro_entrada"},
    {"zovir_ari.empresa",
     "codigo_empresa, razao_social, cgc, inscricao_estadual, tipo_pessoa, uf, incide_ipi"},
    {"vazod.empresas_permitidas", "codigo_empresa"},
    {"zovir_ari.v_nota_saida_icms",
     "ID_NOTA_FISCAL, EXIBE_OBS_NOTA_ANTERIOR, CODIGO_EMPRESA, DATA_EMISSAO, ESPECIE, SERIE, "
     "DOCUMENTO, CHAVE_ACESSO, CPF_CNPJ, RG_INSCRICAO, UF, CATEGORIA, SITUACAO_NFE, CUPOM_FISCAL, "
     "ISENTA_VALOR_CONTABIL, OBSERVACOES_LIVROS, CFOP, ALIQUOTA_ICMS, ALIQUOTA_IPI, VALOR_TOTAL, "
     "VALOR_CONTABIL, BASE_CALCULO_ICMS, VALOR_ICMS, VALOR_ICMS_ISENTAS, VALOR_ICMS_OUTRAS, "
     "BASE_CALCULO_IPI, VLR_IPI_ITEM, VALOR_IPI_ISENTAS, VALOR_IPI_OUTRAS, BASE_CALCULO_ICMS_ST, "
     "VALOR_ICMS_ST, VALOR_FUNDERSUL"},
    {"zarav_oza.inutilizacao_nfe",
     "ID_INUTILIZACAO_NFE, CODIGO_EMPRESA, DATA_CRIACAO, NUMERO_PROTOCOLO, ID_PDV, SERIE, "
     "NUMERO_INICIAL, NUMERO_FINAL"},
    {"ruzuz_aze.nfce_inutilizacao",
     "ID_NFCE_INUTILIZACAO, CODIGO_EMPRESA, DATA_CRIACAO, NUMERO_PROTOCOLO, SERIE, "
     "NUMERO_INICIAL, NUMERO_FINAL"},
    {"rivav_udo.parametros",
     "CODIGO_EMPRESA, SERIE_NOTA_FRETE, SERIE_DEVOLUCAO_ENTRADA, SERIE_DEV_MATERIA_PRIMA, "
     "SERIE_MATERIA_PRIMA, SERIE_DEVOLUCAO_SAIDA"},
    {"zarav_oza.natureza_operacao", "codigo_natureza_operacao, nome, ativo, operacao"},
    {"rivav_udo.categoria_pedido", "sequencial_categoria_pedido, descricao"},
    {"zarav_oza.estado", "uf, nome"},
    {"zovir_ari.inconsistencia_contabilizacao",
     "CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO"},
};

TEST(Schema, HasEveryColumnTheLibraryReads) {
    SqliteConnection db = Connect(FixtureDir());
    // SQLite resolves names while preparing a statement, so a missing column gives an error even
    // when the table is empty. An empty error text therefore means that every listed name exists.
    for (const ObjectColumns &o : kReadByTheLibrary) {
        EXPECT_EQ(ErrorOf(db.get(),
                          std::string("SELECT ") + o.columns + " FROM " + o.object + " LIMIT 1"),
                  "")
            << o.object;
    }
}

TEST(Schema, TheViewReturnsExactlyTheColumnsTheLibraryReads) {
    SqliteConnection db = Connect(FixtureDir());
    sqlite3_stmt *stmt = nullptr;
    // If the prepare fails, stmt stays null, so leaving the test here has nothing to finalize.
    ASSERT_EQ(sqlite3_prepare_v2(db.get(), "SELECT * FROM zovir_ari.v_nota_saida_icms", -1, &stmt,
                                 nullptr),
              SQLITE_OK);
    std::string columns;
    // Column names come from the prepared statement, so no row is read. They are joined with ", "
    // to match the spelling in the table above; order and letter case count too.
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        columns += (i ? ", " : "") + std::string(sqlite3_column_name(stmt, i));
    }
    sqlite3_finalize(stmt);
    // Index 5 is the entry for zovir_ari.v_nota_saida_icms, counting from 0. Adding or removing an
    // entry before it means changing this index.
    EXPECT_EQ(columns, kReadByTheLibrary[5].columns);
}

TEST(Schema, DateColumnsAreDeclaredDate) {
    // The engine recognises a date-time field by the declared type of its column.
    SqliteConnection db = Connect(FixtureDir());
    for (const char *sql : {"SELECT DATA_EMISSAO FROM zovir_ari.v_nota_saida_icms",
                            "SELECT DATA_CRIACAO FROM zarav_oza.inutilizacao_nfe",
                            "SELECT DATA_CRIACAO FROM ruzuz_aze.nfce_inutilizacao",
                            "SELECT DATA FROM zovir_ari.inconsistencia_contabilizacao",
                            "SELECT DATA FROM temp.clausula_in"}) {
        sqlite3_stmt *stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db.get(), sql, -1, &stmt, nullptr), SQLITE_OK) << sql;
        // SQLite reports a declared type only for a result that comes straight from a table
        // column, also through a view, and null for an expression. Computing DATA_EMISSAO in the
        // view would therefore fail here with "" instead of "DATE".
        const char *type = sqlite3_column_decltype(stmt, 0);
        EXPECT_STREQ(type ? type : "", "DATE") << sql;
        sqlite3_finalize(stmt);
    }
}

// As the host's typed columns do, the amounts and dates the book reads hold numbers
// only: a text that is no number ('1.234,56' would be summed as 1,234; 'abc' as 0),
// a blob or a date written as text (it never falls in a period) is refused by any
// client that writes it, naming the column. A text that is a number is stored as one.
TEST(Schema, AmountsAndDatesTheBookReadsHoldNumbersOnly) {
    SqliteConnection db = Connect(FixtureDir());
    Exec(db.get(), "SAVEPOINT typed");
    struct Case {
        const char *table, *column, *value, *constraint;
    };
    const Case refused[] = {
        {"zovir_ari.nota_fiscal_saida_item", "valor_contabil", "'1.234,56'",
         "valor_contabil_numero"},
        {"zovir_ari.nota_fiscal_saida_item", "base_calculo_icms", "'12abc'",
         "base_calculo_icms_numero"},
        {"zovir_ari.nota_fiscal_saida_item", "valor_ipi", "'abc'", "valor_ipi_numero"},
        {"zovir_ari.nota_fiscal_saida_item", "valor_icms", "x'00ff'", "valor_icms_numero"},
        {"zovir_ari.nota_fiscal_saida_item", "valor_fundersul", "'380,00'",
         "valor_fundersul_numero"},
        {"zovir_ari.nota_fiscal_saida", "valor_total", "'1.300,00'", "valor_total_numero"},
        {"zovir_ari.nota_fiscal_saida", "data_emissao", "'2011-11-18'", "data_emissao_data"},
        {"zarav_oza.inutilizacao_nfe", "data_criacao", "'18/11/2011'", "data_criacao_data"},
        {"ruzuz_aze.nfce_inutilizacao", "data_criacao", "'2011-11-18 10:00'", "data_criacao_data"},
    };
    for (const Case &c : refused) {
        const std::string sql =
            std::string("UPDATE ") + c.table + " SET " + c.column + " = " + c.value;
        SCOPED_TRACE(sql);
        EXPECT_EQ(ErrorOf(db.get(), sql), std::string("CHECK constraint failed: ") + c.constraint);
    }
    Exec(db.get(), "UPDATE zovir_ari.nota_fiscal_saida_item SET valor_contabil = '12.5', "
                   "valor_fundersul = NULL WHERE id_nota_fiscal = 1");
    EXPECT_EQ(Number(db.get(), "SELECT count(*) FROM zovir_ari.nota_fiscal_saida_item "
                               "WHERE id_nota_fiscal = 1 AND typeof(valor_contabil) = 'real'"),
              Number(db.get(), "SELECT count(*) FROM zovir_ari.nota_fiscal_saida_item "
                               "WHERE id_nota_fiscal = 1"));
    Exec(db.get(), "ROLLBACK TO typed; RELEASE typed");
}

TEST(Schema, TheViewLivesInItsOwnFileAndNeedsNoFunctionOfOurs) {
    // A client that opens zovir_ari.db alone, without our routines, reads the view.
    SqliteConnection db;
    {
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(SchemaFilePath(FixtureDir(), "zovir_ari").c_str(), &raw,
                                  SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        // From here db owns the handle and closes it at the end of the test.
        db.reset(raw);
    }
    // The file is the main database here, so the view needs no schema prefix. A call to an
    // unregistered function inside the view would make this query fail. The 27 is tied to the
    // fixture's data and changes with it.
    EXPECT_EQ(Number(db.get(), "SELECT count(*) FROM v_nota_saida_icms"), 27);
}

TEST(Schema, ScriptsAreSplitAtTheIndexMarker) {
    for (const SchemaScript &script : SchemaScripts()) {
        // Both checks are plain text searches, so even a comment in the script that mentions the
        // other kind of statement on the wrong side would fail.
        EXPECT_EQ(std::string(TablesPart(script.sql)).find("CREATE INDEX"), std::string::npos)
            << script.schema;
        EXPECT_EQ(std::string(IndexesPart(script.sql)).find("CREATE TABLE"), std::string::npos)
            << script.schema;
    }
}

} // namespace
} // namespace vazod::hostdb::test
