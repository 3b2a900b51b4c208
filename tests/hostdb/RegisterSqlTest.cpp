// The register's own statements (its stored Oracle texts, translated by the engine)
// read the fixture stand-in through TQuery, as the report does.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HostDbTestSupport.h"
#include "core/DateTime.h"
#include "db/TDatabase.h"
#include "db/TQuery.h"
#include "dbe/Engine.h"
#include "generator/Fixture.h"
#include "outputs_register/RegisterSql.h"

namespace vazod::hostdb::test {
namespace {

using saidas::SqlLines;

// Runs the library's stored statements through TQuery and holds the results to the fixture's
// figures. SetUp opens one engine connection and lends it to a TDatabase, which the queries reach
// by its name. Period writes the lists of companies, CFOPs and categories through that connection
// and then opens the statement that reads them, so the lists have to be in place before Open. The
// tests walk the records or read the first one.
class RegisterSql : public ::testing::Test {
  protected:
    void SetUp() override {
        host_ = dbe::Engine::Instance().Connect("sqlite:" + FixtureDir().string());
        // The same name is set on each query in Query; the two must agree for a query to find this
        // connection.
        database_.SetDatabaseName("Data_Base");
        database_.AdoptHandle(host_);
    }
    void TearDown() override {
        // The database still works on the handle, so it is closed before the handle is
        // disconnected. The handle remains the test's own to end, even after AdoptHandle.
        database_.Close();
        dbe::Engine::Instance().Disconnect(host_);
    }

    // Returns the query unopened, because its parameters must be set first and the caller chooses
    // between Open and ExecSQL. The queries are locals of the test body, so they are gone before
    // TearDown closes the database.
    std::unique_ptr<db::TQuery> Query(const SqlLines &lines) {
        auto q = std::make_unique<db::TQuery>();
        q->DatabaseName = "Data_Base";
        for (const std::string &line : lines)
            q->SQL.Add(line);
        return q;
    }

    // The IN-list protocol: clear the key, then one row per value.
    void List(int key, const std::vector<int> &values) {
        // DELETE without FROM is Oracle's form, which the engine has to translate.
        auto clear = Query({"DELETE VAZOD.CLAUSULA_IN WHERE CHAVE = :Chave"});
        clear->ParamByName("Chave").SetAsInteger(key);
        clear->ExecSQL();
        for (int value : values) {
            auto insert = Query({"INSERT INTO VAZOD.CLAUSULA_IN ( CHAVE , ", "NUMERO ) ",
                                 "VALUES ( :CHAVE , :DADOS )"});
            insert->ParamByName("CHAVE").SetAsInteger(key);
            // The value is bound as text although NUMERO holds numbers, so the list depends on the
            // column's conversion.
            insert->ParamByName("DADOS").SetAsString(std::to_string(value));
            insert->ExecSQL();
        }
    }

    // A period query of the fixture's month for the companies, every CFOP and category.
    std::unique_ptr<db::TQuery> Period(const SqlLines &lines, const std::vector<int> &companies,
                                       const std::string &uf = "",
                                       const std::vector<int> &categories = {0}) {
        // Key 9 holds the companies, 1 the CFOPs and 2 the categories, with 0 for every one. Each
        // call replaces all three lists, so nothing is left from the period before.
        List(9, companies);
        List(1, {0});
        List(2, categories);
        auto q = Query(lines);
        q->ParamByName("DATA_INICIAL")
            .SetAsDateTime(core::EncodeDate(fixture::kYear, fixture::kMonth, 1));
        q->ParamByName("DATA_FINAL")
            .SetAsDateTime(core::EncodeDate(fixture::kYear, fixture::kMonth, 30));
        q->ParamByName("UF").SetAsString(uf);
        q->Open();
        return q;
    }

    vazod_dbe_conn *host_ = nullptr;
    db::TDatabase database_;
};

TEST_F(RegisterSql, CompanyListConsolidatesAndHidesWhatTheUserMayNotSee) {
    auto q = Query(saidas::SqlQryEmpresa());
    q->Open();
    std::string codes, zarav;
    for (; !q->Eof(); q->Next()) {
        codes += q->FieldByName("CODIGO_EMPRESA").AsString() + " ";
        // Company 3 stands for the group: its line names both members, "3,7".
        if (q->FieldByName("CODIGO_EMPRESA").AsInteger() == 3) {
            zarav = q->FieldByName("RAZAO_SOCIAL").AsString() + "|" +
                    q->FieldByName("EMPRESAS_AGRUPADAS").AsString() + "|" +
                    q->FieldByName("INCIDE_IPI").AsString();
        }
    }
    EXPECT_EQ(codes, "1 2 3 4 5 "); // ordered by "(nn) name"; 6 is not the user's, 7 is in 3
    EXPECT_EQ(zarav,
              "(CNPJ: 47.290.318/0001-18, IE: 90523418-70) Comércio de Alimentos Zarav Ltda|3,7|0");

    auto empresa = Query(saidas::SqlEmpresa());
    // The rule holds for a direct lookup too: a company missing from the list gives no record
    // here.
    empresa->ParamByName("codigo_empresa").SetAsString("6");
    empresa->Open();
    EXPECT_TRUE(empresa->Eof());
    // Closed so that the next Open runs the statement again with the new code.
    empresa->Close();
    empresa->ParamByName("codigo_empresa").SetAsString("1");
    empresa->Open();
    EXPECT_EQ(empresa->FieldByName("INCIDE_IPI").AsString(), "1");
}

TEST_F(RegisterSql, MainQueryGivesTheFixtureTotals) {
    // The same figures the plain SQLite statement is held to in RegisterQueriesTest.cpp, so the
    // two texts cannot drift apart unnoticed.
    struct {
        std::vector<int> companies;
        fixture::BookTotals totals;
    } cases[] = {{{1}, fixture::kCompany1},
                 {{3, 7}, fixture::kCompanies3And7},
                 {{2}, fixture::kCompany2},
                 {{5}, fixture::kCompany5}};
    for (const auto &c : cases) {
        auto q = Period(saidas::SqlRelatorio(), c.companies);
        ASSERT_FALSE(q->Eof());
        const fixture::BookTotals &t = c.totals;
        // The records fetched against the count the statement itself reports.
        EXPECT_EQ(q->RecordCount(), t.totalNotas);
        EXPECT_EQ(q->FieldByName("TOTAL_NOTAS").AsInteger(), t.totalNotas);
        EXPECT_NEAR(q->FieldByName("TOTAL_VALOR_CONTABIL").AsFloat(), t.valorContabil, 0.001);
        EXPECT_NEAR(q->FieldByName("TOTAL_BASE_CALCULO_ICMS").AsFloat(), t.baseCalculoIcms, 0.001);
        EXPECT_NEAR(q->FieldByName("TOTAL_VALOR_ICMS").AsFloat(), t.valorIcms, 0.001);
        EXPECT_NEAR(q->FieldByName("TOTAL_VALOR_ICMS_ISENTAS").AsFloat(), t.valorIcmsIsentas,
                    0.001);
        EXPECT_NEAR(q->FieldByName("TOTAL_VALOR_ICMS_OUTRAS").AsFloat(), t.valorIcmsOutras, 0.001);
        EXPECT_NEAR(q->FieldByName("TOTAL_BASE_CALCULO_IPI").AsFloat(), t.baseCalculoIpi, 0.001);
        EXPECT_NEAR(q->FieldByName("TOTAL_VLR_IPI_ITEM").AsFloat(), t.vlrIpiItem, 0.001);
        EXPECT_NEAR(q->FieldByName("TOTAL_VALOR_IPI_ISENTAS").AsFloat(), t.valorIpiIsentas, 0.001);
        EXPECT_NEAR(q->FieldByName("TOTAL_VALOR_IPI_OUTRAS").AsFloat(), t.valorIpiOutras, 0.001);
    }
    // A company without movement gives no record at all, not a record of zeros.
    EXPECT_TRUE(Period(saidas::SqlRelatorio(), {4})->Eof());
}

TEST_F(RegisterSql, MainQueryRecordsAndObservations) {
    auto q = Period(saidas::SqlRelatorio(), {1});
    std::string documents, billing;
    for (; !q->Eof(); q->Next()) {
        documents += q->FieldByName("DOCUMENTO").AsString() + "|";
        // 1006 is the billing whose delivery, 1007, is missing from the list of documents and
        // appears in this remark.
        if (q->FieldByName("DOCUMENTO").AsString() == "1006") {
            billing = q->FieldByName("OBSERVACOES_LIVROS").AsString();
        }
    }
    EXPECT_EQ(documents, "1001|1002|1003|1004|1005|1006|1008 a 1010|1011|7|1012|");
    EXPECT_EQ(billing,
              "Simples faturamento - venda para entrega futura CFOP: 5116 - NF: 1007 - SERIE:1");

    auto agro = Period(saidas::SqlRelatorio(), {2});
    EXPECT_NE(agro->FieldByName("OBSERVACOES_LIVROS").AsString().find("Fundersul: R$380"),
              std::string::npos)
        << agro->FieldByName("OBSERVACOES_LIVROS").AsString();
    auto zarav = Period(saidas::SqlRelatorio(), {3, 7});
    EXPECT_EQ(zarav->FieldByName("RAZAO_SOCIAL").AsString(), "Comércio de Alimentos Zarav Ltda");
    // The state registration is that of company 3, as in the company list, although 7 is in the
    // report too.
    EXPECT_EQ(zarav->FieldByName("INSCRICAO_ESTADUAL").AsString(), "90523418-70");
}

// NF 1002 carries no order category: every category (the list's 0) includes it in
// the book, the totals and the summaries; a list of categories does not match it.
TEST_F(RegisterSql, DocumentWithoutCategoryPassesOnlyWithoutCategoryFilter) {
    struct {
        std::vector<int> categories;
        bool listed;
    } cases[] = {{{0}, true}, {{1}, false}, {{1, 2, 5, 7}, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.categories.size());
        bool listed = false;
        // The query lives in the loop's own variable, so it is released before the next Period
        // rewrites the lists.
        for (auto q = Period(saidas::SqlRelatorio(), {1}, "", c.categories); !q->Eof(); q->Next())
            listed = listed || q->FieldByName("DOCUMENTO").AsString() == "1002";
        EXPECT_EQ(listed, c.listed);

        // RJ stands for NF 1002 here: it is company 1's only document to that state, so the state
        // goes missing with it. The comparison checks both ways, present when listed and absent
        // when not.
        std::string states;
        for (auto uf = Period(saidas::SqlResumoUF(), {1}, "", c.categories); !uf->Eof(); uf->Next())
            states += uf->FieldByName("UF").AsString() + " ";
        EXPECT_EQ(states.find("RJ") != std::string::npos, c.listed) << states;

        // 6102 serves in the same way in the summary by CFOP.
        std::string cfops;
        for (auto cfop = Period(saidas::SqlResumoCFOP(), {1}, "", c.categories); !cfop->Eof();
             cfop->Next())
            cfops += cfop->FieldByName("CFOP").AsString() + " ";
        EXPECT_EQ(cfops.find("6102") != std::string::npos, c.listed) << cfops;
    }
    // Every category: the totals are the book's (kCompany1 counts NF 1002).
    auto all = Period(saidas::SqlRelatorio(), {1});
    // The last case left four categories in the list; Period has put the 0 back before this total
    // is read.
    EXPECT_NEAR(all->FieldByName("TOTAL_VALOR_CONTABIL").AsFloat(),
                fixture::kCompany1.valorContabil, 0.001);
}

TEST_F(RegisterSql, DetailQueryGivesTaxLinesByCfop) {
    auto q = Query(saidas::SqlRelatorioDetalhe());
    // The statement takes three ids, one for each kind of record; the two that do not apply are
    // set to 0.
    q->ParamByName("ID_NOTA_FISCAL").SetAsFloat(2);
    q->ParamByName("ID_INUTILIZACAO_NFE").SetAsFloat(0);
    q->ParamByName("ID_NFCE_INUTILIZACAO").SetAsFloat(0);
    q->Open();
    std::string lines;
    for (; !q->Eof(); q->Next()) {
        // std::to_string writes six decimals, so a tax of 240 reads 240.000000.
        lines += q->FieldByName("CFOP").AsString() + " " + q->FieldByName("TIPO").AsString() + " " +
                 std::to_string(q->FieldByName("VALOR_IMPOSTO").AsFloat()) + " " +
                 std::to_string(q->FieldByName("VALOR_ISENTAS").AsFloat()) + "|";
    }
    EXPECT_EQ(lines, "6101 ICMS 240.000000 0.000000|6101 IPI 100.000000 0.000000|"
                     "6102 ICMS 60.000000 0.000000|6102 IPI 0.000000 500.000000|");

    // The same query again, now for a voided range: the document id goes to 0 and the void's id is
    // set.
    q->Close();
    q->ParamByName("ID_NOTA_FISCAL").SetAsFloat(0);
    q->ParamByName("ID_INUTILIZACAO_NFE").SetAsFloat(1);
    q->Open();
    EXPECT_EQ(q->RecordCount(), 1); // a void's one blank line
    EXPECT_TRUE(q->FieldByName("CFOP").IsNull());
}

TEST_F(RegisterSql, SummariesAndTheNoMovementPage) {
    auto uf = Period(saidas::SqlResumoUF(), {1});
    ASSERT_EQ(uf->RecordCount(), 2);
    // RJ comes before SP, and its 2600.00 is NF 1002 alone.
    EXPECT_EQ(uf->FieldByName("UF").AsString(), "RJ");
    EXPECT_NEAR(uf->FieldByName("VALOR_CONTABIL").AsFloat(), 2600.00, 0.001);

    auto cfop = Period(saidas::SqlResumoCFOP(), {1});
    std::string cfops;
    for (; !cfop->Eof(); cfop->Next())
        cfops += cfop->FieldByName("CFOP").AsString() + " ";
    EXPECT_EQ(cfops, "5101 5401 5922 6101 6102 "); // no cancelled, 5929, coupon or 5116

    auto st = Period(saidas::SqlResumoSubst(), {5});
    ASSERT_EQ(st->RecordCount(), 1);
    EXPECT_EQ(st->FieldByName("CFOP").AsString(), "5403");
    // The same two figures as in the plain SQLite test, under this statement's own column names.
    EXPECT_NEAR(st->FieldByName("TOTAL_BASE_CALCULO").AsFloat(), fixture::kCompany5StBase, 0.001);
    EXPECT_NEAR(st->FieldByName("TOTAL_ICMS").AsFloat(), fixture::kCompany5St, 0.001);

    // Takes the company as a parameter and not from the list, so Query is enough. It supplies the
    // name and registration for a company whose main query is empty.
    auto none = Query(saidas::SqlSemMovimentacao());
    none->ParamByName("CODIGO_EMPRESA").SetAsFloat(4);
    none->Open();
    EXPECT_EQ(none->FieldByName("RAZAO_SOCIAL").AsString(), "JOSÉ RIVAV DA SILVA");
    EXPECT_EQ(none->FieldByName("INSCRICAO_ESTADUAL").AsString(), "1334567890-1");
}

TEST_F(RegisterSql, LookupLists) {
    auto cfop = Query(saidas::SqlLookupCfop());
    cfop->Open();
    // Counts the lines of each CFOP, so that a code listed twice can be told from one listed once.
    std::map<std::string, int> listed;
    for (; !cfop->Eof(); cfop->Next())
        ++listed[cfop->FieldByName("CFOP").AsString()];
    // count and not [], which would add the missing code to the map.
    EXPECT_EQ(listed.count("1102"), 0u); // inputs are not listed
    // An active variant with a name of its own is a line of its own; inactive ones are not.
    EXPECT_EQ(listed["5102"], 2);
    EXPECT_EQ(listed["5405"], 1);
    auto categories = Query(saidas::SqlLookupCategoria());
    categories->Open();
    EXPECT_EQ(categories->RecordCount(), 8);
    auto states = Query(saidas::SqlLookupUf());
    states->Open();
    // Brazil's 26 states and the Federal District.
    EXPECT_EQ(states->RecordCount(), 27);
}

} // namespace
} // namespace vazod::hostdb::test
