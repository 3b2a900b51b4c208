// The register's statements, written here in plain SQLite (the library's own
// Oracle texts go through the engine's translator, tested with the engine), read
// back the fixture's November 2011 figures from the view and the void tables.

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "HostDbTestSupport.h"
#include "core/DateTime.h"
#include "generator/Fixture.h"

namespace vazod::hostdb::test {
namespace {

// The main query: one record per document (its CFOPs merged) or voided range.
constexpr const char *kRegister = R"sql(
SELECT SUM(N.VALOR_CONTABIL) VALOR_CONTABIL,
       substr(coalesce(N.OBSERVACOES_LIVROS, '') ||
              coalesce((SELECT ' CFOP: ' || MAX(NF.CFOP) || ' - NF: ' || NF.DOCUMENTO || ' - SERIE:' || NF.SERIE
                          FROM zovir_ari.v_nota_saida_icms NF
                         WHERE NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND NF.EXIBE_OBS_NOTA_ANTERIOR = 1
                         GROUP BY NF.DOCUMENTO, NF.SERIE), ' ') ||
              CASE WHEN SUM(N.VALOR_FUNDERSUL) > 0 THEN ' Fundersul: R$' || SUM(N.VALOR_FUNDERSUL) ELSE '' END,
              1, 255) OBSERVACOES_LIVROS,
       N.DATA_EMISSAO, N.ESPECIE, N.SERIE, N.DOCUMENTO, N.ID_NOTA_FISCAL,
       (SELECT EMP.RAZAO_SOCIAL FROM zovir_ari.empresa EMP WHERE EMP.CODIGO_EMPRESA = N.CODIGO_EMPRESA_RELATORIO) RAZAO_SOCIAL,
       COUNT(N.ID_NOTA_FISCAL) OVER() TOTAL_NOTAS,
       SUM(SUM(coalesce(N.VALOR_CONTABIL, 0))) OVER() TOTAL_VALOR_CONTABIL,
       SUM(SUM(coalesce(N.BASE_CALCULO_ICMS, 0))) OVER() TOTAL_BASE_CALCULO_ICMS,
       SUM(SUM(coalesce(N.VALOR_ICMS, 0))) OVER() TOTAL_VALOR_ICMS,
       SUM(SUM(coalesce(N.VALOR_ICMS_ISENTAS, 0))) OVER() TOTAL_VALOR_ICMS_ISENTAS,
       SUM(SUM(coalesce(N.VALOR_ICMS_OUTRAS, 0))) OVER() TOTAL_VALOR_ICMS_OUTRAS,
       SUM(SUM(coalesce(N.BASE_CALCULO_IPI, 0))) OVER() TOTAL_BASE_CALCULO_IPI,
       SUM(SUM(coalesce(N.VLR_IPI_ITEM, 0))) OVER() TOTAL_VLR_IPI_ITEM,
       SUM(SUM(coalesce(N.VALOR_IPI_ISENTAS, 0))) OVER() TOTAL_VALOR_IPI_ISENTAS,
       SUM(SUM(coalesce(N.VALOR_IPI_OUTRAS, 0))) OVER() TOTAL_VALOR_IPI_OUTRAS
  FROM (
SELECT SUM(coalesce(CASE WHEN NFS.ISENTA_VALOR_CONTABIL = 1 THEN 0 ELSE NFS.VALOR_CONTABIL END, 0)) VALOR_CONTABIL,
       NFS.DATA_EMISSAO, NFS.ESPECIE, NFS.SERIE, EMP.RAZAO_SOCIAL, EMP.UF UF_EMPRESA,
       CAST(NFS.DOCUMENTO AS TEXT) DOCUMENTO, NFS.CHAVE_ACESSO, NFS.CPF_CNPJ, NFS.RG_INSCRICAO,
       CASE WHEN NFS.ISENTA_VALOR_CONTABIL = 1 THEN 0 ELSE NFS.VALOR_TOTAL END VALOR_TOTAL,
       NFS.OBSERVACOES_LIVROS, NFS.CODIGO_EMPRESA, NFS.UF, EMP.CGC, EMP.INSCRICAO_ESTADUAL,
       NFS.ID_NOTA_FISCAL, NFS.EXIBE_OBS_NOTA_ANTERIOR, NFS.CFOP,
       SUM(NFS.VALOR_FUNDERSUL) VALOR_FUNDERSUL,
       SUM(coalesce(NFS.BASE_CALCULO_ICMS, 0)) BASE_CALCULO_ICMS,
       SUM(coalesce(NFS.BASE_CALCULO_IPI, 0)) BASE_CALCULO_IPI,
       SUM(coalesce(NFS.VALOR_ICMS, 0)) VALOR_ICMS,
       SUM(coalesce(NFS.VLR_IPI_ITEM, 0)) VLR_IPI_ITEM,
       SUM(coalesce(NFS.VALOR_ICMS_ISENTAS, 0)) VALOR_ICMS_ISENTAS,
       SUM(coalesce(NFS.VALOR_IPI_ISENTAS, 0)) VALOR_IPI_ISENTAS,
       SUM(coalesce(NFS.VALOR_ICMS_OUTRAS, 0)) VALOR_ICMS_OUTRAS,
       SUM(coalesce(NFS.VALOR_IPI_OUTRAS, 0)) VALOR_IPI_OUTRAS,
       NULL ID_INUTILIZACAO_NFE, NULL ID_NFCE_INUTILIZACAO,
       MIN(NFS.CODIGO_EMPRESA) OVER() CODIGO_EMPRESA_RELATORIO
  FROM zovir_ari.v_nota_saida_icms NFS, zovir_ari.empresa EMP
 WHERE EMP.CODIGO_EMPRESA = NFS.CODIGO_EMPRESA
   AND EMP.CODIGO_EMPRESA IN (SELECT NUMERO FROM temp.clausula_in WHERE CHAVE = 9)
   AND NFS.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND NFS.CUPOM_FISCAL = 0
   AND NFS.UF = coalesce(:UF, NFS.UF)
   AND NFS.CFOP IN (SELECT NUMERO FROM temp.clausula_in WHERE CHAVE = 1
                    UNION ALL SELECT NFS.CFOP FROM temp.clausula_in WHERE CHAVE = 1 AND NUMERO = 0)
   AND (NFS.CATEGORIA IN (SELECT NUMERO FROM temp.clausula_in WHERE CHAVE = 2)
        OR EXISTS (SELECT 1 FROM temp.clausula_in WHERE CHAVE = 2 AND NUMERO = 0))
 GROUP BY NFS.DATA_EMISSAO, NFS.DOCUMENTO, NFS.ESPECIE, NFS.SERIE, EMP.RAZAO_SOCIAL, EMP.UF,
          NFS.CHAVE_ACESSO, NFS.CPF_CNPJ, NFS.RG_INSCRICAO, NFS.VALOR_TOTAL, NFS.OBSERVACOES_LIVROS,
          NFS.CODIGO_EMPRESA, NFS.UF, EMP.CGC, EMP.INSCRICAO_ESTADUAL, NFS.ID_NOTA_FISCAL,
          NFS.EXIBE_OBS_NOTA_ANTERIOR, NFS.CFOP, NFS.ISENTA_VALOR_CONTABIL
UNION ALL
SELECT 0, CAST(I.DATA_CRIACAO AS INTEGER), 'NFe', I.SERIE, EMP.RAZAO_SOCIAL, EMP.UF,
       CASE WHEN I.NUMERO_INICIAL = I.NUMERO_FINAL THEN CAST(I.NUMERO_INICIAL AS TEXT)
            ELSE I.NUMERO_INICIAL || ' a ' || I.NUMERO_FINAL END,
       NULL, NULL, NULL, 0, 'Inutilizada', EMP.CODIGO_EMPRESA, EMP.UF, EMP.CGC, EMP.INSCRICAO_ESTADUAL,
       0, 0, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, I.ID_INUTILIZACAO_NFE, NULL,
       MIN(EMP.CODIGO_EMPRESA) OVER()
  FROM zarav_oza.inutilizacao_nfe I, zovir_ari.empresa EMP, rivav_udo.parametros P
 WHERE EMP.CODIGO_EMPRESA = I.CODIGO_EMPRESA
   AND EMP.CODIGO_EMPRESA IN (SELECT NUMERO FROM temp.clausula_in WHERE CHAVE = 9)
   AND CAST(I.DATA_CRIACAO AS INTEGER) BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND (I.NUMERO_PROTOCOLO IS NOT NULL OR I.ID_PDV IS NOT NULL)
   AND EMP.CODIGO_EMPRESA = P.CODIGO_EMPRESA
   AND EMP.UF = coalesce(:UF, EMP.UF)
   AND (I.SERIE IN (P.SERIE_NOTA_FRETE, P.SERIE_DEVOLUCAO_ENTRADA, P.SERIE_DEV_MATERIA_PRIMA) OR
        I.SERIE NOT IN (P.SERIE_NOTA_FRETE, P.SERIE_DEVOLUCAO_ENTRADA, P.SERIE_DEV_MATERIA_PRIMA,
                        P.SERIE_MATERIA_PRIMA, P.SERIE_DEVOLUCAO_SAIDA))
UNION ALL
SELECT 0, CAST(I.DATA_CRIACAO AS INTEGER), 'NFC', I.SERIE, EMP.RAZAO_SOCIAL, EMP.UF,
       CASE WHEN I.NUMERO_INICIAL = I.NUMERO_FINAL THEN CAST(I.NUMERO_INICIAL AS TEXT)
            ELSE I.NUMERO_INICIAL || ' a ' || I.NUMERO_FINAL END,
       NULL, NULL, NULL, 0, 'Inutilizada', EMP.CODIGO_EMPRESA, EMP.UF, EMP.CGC, EMP.INSCRICAO_ESTADUAL,
       0, 0, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, NULL, I.ID_NFCE_INUTILIZACAO,
       MIN(EMP.CODIGO_EMPRESA) OVER()
  FROM ruzuz_aze.nfce_inutilizacao I, zovir_ari.empresa EMP, rivav_udo.parametros P
 WHERE EMP.CODIGO_EMPRESA = I.CODIGO_EMPRESA
   AND EMP.CODIGO_EMPRESA IN (SELECT NUMERO FROM temp.clausula_in WHERE CHAVE = 9)
   AND CAST(I.DATA_CRIACAO AS INTEGER) BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND I.NUMERO_PROTOCOLO IS NOT NULL
   AND EMP.CODIGO_EMPRESA = P.CODIGO_EMPRESA
   AND EMP.UF = coalesce(:UF, EMP.UF)
       ) N
 WHERE N.EXIBE_OBS_NOTA_ANTERIOR = 0
 GROUP BY N.DATA_EMISSAO, N.ESPECIE, N.SERIE, N.RAZAO_SOCIAL, N.DOCUMENTO, N.CHAVE_ACESSO,
          N.CPF_CNPJ, N.RG_INSCRICAO, N.VALOR_TOTAL, N.OBSERVACOES_LIVROS, N.CODIGO_EMPRESA,
          N.UF, N.CGC, N.INSCRICAO_ESTADUAL, N.UF_EMPRESA, N.ID_NOTA_FISCAL,
          N.ID_INUTILIZACAO_NFE, N.ID_NFCE_INUTILIZACAO, N.CODIGO_EMPRESA_RELATORIO
 ORDER BY N.DATA_EMISSAO, CAST(vazod__so_numero(N.DOCUMENTO) AS INTEGER), N.UF
)sql";

// A document's tax lines.
constexpr const char *kDetail = R"sql(
SELECT V.TIPO, V.CFOP,
       CASE WHEN V.BASE_CALCULO = 0 THEN NULL ELSE V.BASE_CALCULO END BASE_CALCULO,
       CASE WHEN V.ALIQUOTA = 0 THEN NULL ELSE V.ALIQUOTA END ALIQUOTA,
       CASE WHEN V.VALOR_IMPOSTO = 0 THEN NULL ELSE V.VALOR_IMPOSTO END VALOR_IMPOSTO,
       CASE WHEN V.VALOR_ISENTAS = 0 THEN NULL ELSE V.VALOR_ISENTAS END VALOR_ISENTAS,
       CASE WHEN V.VALOR_OUTRAS = 0 THEN NULL ELSE V.VALOR_OUTRAS END VALOR_OUTRAS
  FROM (
SELECT 'ICMS' TIPO, CASE WHEN NFE.SITUACAO_NFE IN ('C', 'G') THEN NULL ELSE NFE.CFOP END CFOP,
       SUM(NFE.BASE_CALCULO_ICMS) BASE_CALCULO, NFE.ALIQUOTA_ICMS ALIQUOTA, SUM(NFE.VALOR_ICMS) VALOR_IMPOSTO,
       SUM(NFE.VALOR_ICMS_ISENTAS) VALOR_ISENTAS, SUM(NFE.VALOR_ICMS_OUTRAS) VALOR_OUTRAS
  FROM zovir_ari.v_nota_saida_icms NFE WHERE NFE.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
 GROUP BY NFE.SITUACAO_NFE, NFE.CFOP, NFE.ALIQUOTA_ICMS
UNION ALL
SELECT 'IPI', CASE WHEN NFE.SITUACAO_NFE IN ('C', 'G') THEN NULL ELSE NFE.CFOP END,
       SUM(NFE.BASE_CALCULO_IPI), NFE.ALIQUOTA_IPI, SUM(NFE.VLR_IPI_ITEM),
       SUM(NFE.VALOR_IPI_ISENTAS), SUM(NFE.VALOR_IPI_OUTRAS)
  FROM zovir_ari.v_nota_saida_icms NFE WHERE NFE.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
   AND NFE.VLR_IPI_ITEM + NFE.VALOR_IPI_ISENTAS + NFE.VALOR_IPI_OUTRAS > 0
 GROUP BY NFE.SITUACAO_NFE, NFE.CFOP, NFE.ALIQUOTA_IPI
       ) V
 ORDER BY V.CFOP IS NULL, V.CFOP, V.TIPO
)sql";

// The summaries' shared conditions, by state or CFOP.
std::string Summary(const char *select, const char *group, const char *extra = "") {
    // The extra condition is appended to the WHERE, so it has to begin with AND. The group text
    // serves both GROUP BY and ORDER BY, which is why the tests can rely on the position of a row.
    // When :UF is null the coalesce compares the column with itself, so the state does not filter.
    return std::string("SELECT ") + select + R"sql(
  FROM zovir_ari.v_nota_saida_icms NFS
 WHERE NFS.DOCUMENTO IS NOT NULL AND NFS.EXIBE_OBS_NOTA_ANTERIOR = 0
   AND NFS.ISENTA_VALOR_CONTABIL <> 1 AND NFS.CUPOM_FISCAL = 0 AND NFS.SITUACAO_NFE NOT IN ('C', 'G')
   AND NFS.CODIGO_EMPRESA IN (SELECT NUMERO FROM temp.clausula_in WHERE CHAVE = 9)
   AND NFS.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND NFS.UF = coalesce(:UF, NFS.UF) )sql" +
           extra + " GROUP BY " + group + " ORDER BY " + group;
}

using Row = std::map<std::string, std::string>; // column -> text ("" for NULL)

// Gives the tests one way to run a statement: Run fills the lists the queries read, binds the
// parameters the statement has and returns the rows as text by column name. The tests then compare
// SQLite's own rendering of the values, so the difference between "0" and "2600.0" matters.
class RegisterQueries : public ::testing::Test {
  protected:
    // gtest builds a new fixture object for each test, so each test has its own connection. The
    // lists live in a temp table of that connection and cannot reach another test.
    SqliteConnection db_ = Connect(FixtureDir());

    // The companies go into the list under key 9; a statement that reads no lists, such as
    // kDetail, can be given none. A null uf means every state. Columns are stored by name, so two
    // of the same name in one statement would leave only the later value.
    std::vector<Row> Run(const std::string &sql, std::vector<int> companies,
                         const char *uf = nullptr, std::int64_t idNotaFiscal = 0) {
        // The lists outlast a call on the same connection, so they are emptied first: without
        // this, a run for 3 and 7 after one for 1 would still include company 1. The 0 under keys
        // 1 and 2 stands for every CFOP and every category, which the queries test with NUMERO =
        // 0.
        Exec(db_.get(), "DELETE FROM clausula_in; INSERT INTO clausula_in (CHAVE, NUMERO) VALUES "
                        "(1, 0), (2, 0)");
        for (int c : companies)
            Exec(db_.get(),
                 "INSERT INTO clausula_in (CHAVE, NUMERO) VALUES (9, " + std::to_string(c) + ")");
        sqlite3_stmt *stmt = nullptr;
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void.
        // After a failed prepare stmt is null: no parameter is found, the loop reads no row and
        // the caller gets an empty result along with the reported error.
        EXPECT_EQ(sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &stmt, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_.get());
        // The index is 0 for a name the statement does not contain, and real ones start at 1, so
        // the same four calls serve statements with different parameters. kDetail takes only the
        // document id, kRegister only the period and the state. A name that occurs several times
        // has one index, so one bind covers all its uses.
        auto bind = [&](const char *name, auto setter) {
            if (int i = sqlite3_bind_parameter_index(stmt, name)) setter(i);
        };
        bind(":DATA_INICIAL", [&](int i) {
            sqlite3_bind_double(stmt, i, core::EncodeDate(fixture::kYear, fixture::kMonth, 1));
        });
        // The 30th is the last day of the fixture's November. BETWEEN includes both ends, and the
        // void branches cut the time off DATA_CRIACAO before comparing, so a range voided on the
        // afternoon of the 30th still counts.
        bind(":DATA_FINAL", [&](int i) {
            sqlite3_bind_double(stmt, i, core::EncodeDate(fixture::kYear, fixture::kMonth, 30));
        });
        // SQLITE_STATIC makes SQLite keep the pointer without copying the text, so uf must stay
        // valid until the last step. The tests pass string literals.
        bind(":UF", [&](int i) {
            uf ? sqlite3_bind_text(stmt, i, uf, -1, SQLITE_STATIC) : sqlite3_bind_null(stmt, i);
        });
        bind(":ID_NOTA_FISCAL", [&](int i) { sqlite3_bind_int64(stmt, i, idNotaFiscal); });
        std::vector<Row> rows;
        int rc;
        // rc is declared outside the loop because its last value tells a finished result from one
        // cut short by an error.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            Row row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                // SQLite owns this text and may release it at the next step, so it is copied into
                // the row. A NULL has no text and becomes "", which makes it look the same as an
                // empty string to the tests.
                const unsigned char *text = sqlite3_column_text(stmt, c);
                row[sqlite3_column_name(stmt, c)] =
                    text ? reinterpret_cast<const char *>(text) : "";
            }
            rows.push_back(row);
        }
        // Without this check a statement failing halfway would pass for a shorter result.
        EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db_.get());
        // Reached after a failed expectation too, as EXPECT does not leave the function. A
        // statement left open would hold up the closing of the connection.
        sqlite3_finalize(stmt);
        return rows;
    }
};

double Amount(const Row &row, const char *column) {
    // A missing column throws from at and a NULL, held as "", throws from stod, so neither can
    // pass for an amount of zero.
    return std::stod(row.at(column));
}

// The TOTAL_ columns are window sums over the whole result, repeated on each record, so the first
// record is enough. The ASSERT guards front() against an empty result, but it leaves only this
// function and not the test that called it.
void ExpectTotals(const std::vector<Row> &rows, const fixture::BookTotals &t) {
    ASSERT_FALSE(rows.empty());
    const Row &r = rows.front();
    // The records are counted twice, as rows returned and by the statement's own COUNT. Voided
    // ranges carry the document id 0 and not NULL, so COUNT takes them in as well.
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(t.totalNotas));
    EXPECT_EQ(std::stoi(r.at("TOTAL_NOTAS")), t.totalNotas);
    // The amounts are sums of doubles, so they are compared within a tenth of a cent.
    EXPECT_NEAR(Amount(r, "TOTAL_VALOR_CONTABIL"), t.valorContabil, 0.001);
    EXPECT_NEAR(Amount(r, "TOTAL_BASE_CALCULO_ICMS"), t.baseCalculoIcms, 0.001);
    EXPECT_NEAR(Amount(r, "TOTAL_VALOR_ICMS"), t.valorIcms, 0.001);
    EXPECT_NEAR(Amount(r, "TOTAL_VALOR_ICMS_ISENTAS"), t.valorIcmsIsentas, 0.001);
    EXPECT_NEAR(Amount(r, "TOTAL_VALOR_ICMS_OUTRAS"), t.valorIcmsOutras, 0.001);
    EXPECT_NEAR(Amount(r, "TOTAL_BASE_CALCULO_IPI"), t.baseCalculoIpi, 0.001);
    EXPECT_NEAR(Amount(r, "TOTAL_VLR_IPI_ITEM"), t.vlrIpiItem, 0.001);
    EXPECT_NEAR(Amount(r, "TOTAL_VALOR_IPI_ISENTAS"), t.valorIpiIsentas, 0.001);
    EXPECT_NEAR(Amount(r, "TOTAL_VALOR_IPI_OUTRAS"), t.valorIpiOutras, 0.001);
}

TEST_F(RegisterQueries, TotalsOfEachCompanyMatchTheFixture) {
    ExpectTotals(Run(kRegister, {1}), fixture::kCompany1);
    // Two companies in one report: the window sums run over the records of both.
    ExpectTotals(Run(kRegister, {3, 7}), fixture::kCompanies3And7);
    ExpectTotals(Run(kRegister, {2}), fixture::kCompany2);
    ExpectTotals(Run(kRegister, {5}), fixture::kCompany5);
    EXPECT_TRUE(Run(kRegister, {4}).empty()); // the no-movement page
}

TEST_F(RegisterQueries, RecordsComeInDateAndNumberOrderWithTheirObservations) {
    std::vector<Row> rows = Run(kRegister, {1});
    std::string documents;
    for (const Row &r : rows)
        documents += r.at("DOCUMENTO") + "|";
    // The date leads and the number decides only within a day, which is why 7 can follow 1011.
    // 1007 has no record of its own: it is flagged EXIBE_OBS_NOTA_ANTERIOR and appears in the
    // remark of 1006 instead.
    EXPECT_EQ(documents, "1001|1002|1003|1004|1005|1006|1008 a 1010|1011|7|1012|");
    // The inner query groups by CFOP and gives 1002 two lines; the outer GROUP BY leaves CFOP out,
    // which joins them.
    EXPECT_EQ(rows[1].at("VALOR_CONTABIL"), "2600.0"); // two CFOPs merged into one record
    // The space at the end belongs to the result: with no delivery to name, the subquery is NULL
    // and the coalesce adds ' ' after the remark.
    EXPECT_EQ(rows[2].at("OBSERVACOES_LIVROS"), "NF-e cancelada ");
    // "0" and not "0.0", because SQLite's SUM over integers alone gives an integer.
    EXPECT_EQ(rows[2].at("VALOR_CONTABIL"), "0");
    EXPECT_EQ(rows[4].at("VALOR_CONTABIL"), "0"); // 5929: accounting value not added
    // The remark of the billing followed by what the subquery builds from the delivery's lines.
    // The view gives those lines the billing's ID_NOTA_FISCAL, which is how the subquery finds
    // them.
    EXPECT_EQ(rows[5].at("OBSERVACOES_LIVROS"),
              "Simples faturamento - venda para entrega futura CFOP: 5116 - NF: 1007 - SERIE:1");
    EXPECT_EQ(rows[6].at("OBSERVACOES_LIVROS"), "Inutilizada ");

    // The name is looked up by the lowest company code in the result, so 3 and 7 together appear
    // under the name of 3.
    std::vector<Row> zarav = Run(kRegister, {3, 7});
    EXPECT_EQ(zarav.front().at("RAZAO_SOCIAL"), "Comércio de Alimentos Zarav Ltda");
    std::vector<Row> agro = Run(kRegister, {2});
    // The Fundersul part is added only when its sum is above zero. Only its start is tested, which
    // leaves the decimals of the sum open.
    EXPECT_NE(agro.front().at("OBSERVACOES_LIVROS").find(" Fundersul: R$380"), std::string::npos)
        << agro.front().at("OBSERVACOES_LIVROS");
}

TEST_F(RegisterQueries, StateFilterKeepsDocumentsToThatStateAndVoidsOfCompaniesThere) {
    // Documents are filtered by their own UF, voided ranges by the state of the company. For RJ
    // that leaves one document and none of the voids, as company 1 is in SP; the two filters
    // together account for its ten records, 1 + 9.
    std::vector<Row> rj = Run(kRegister, {1}, "RJ");
    ASSERT_EQ(rj.size(), 1u);
    EXPECT_EQ(rj[0].at("DOCUMENTO"), "1002");
    // Six documents to SP and the three voids of a company in SP.
    EXPECT_EQ(Run(kRegister, {1}, "SP").size(), 9u);
}

TEST_F(RegisterQueries, TaxLinesByCfopAndRateIcmsBeforeIpi) {
    // The company list stays empty because kDetail selects by document id alone.
    std::vector<Row> lines = Run(kDetail, {}, nullptr, 2);
    std::string text;
    for (const Row &r : lines) {
        // kDetail turns zero amounts into NULL and Run turns NULL into "", so an empty column
        // shows as two spaces in a row. In the first line, 2000.0 at 12 gives 240.0, the exempt
        // amount is empty and 100.0 falls under the others.
        text += r.at("CFOP") + " " + r.at("TIPO") + " " + r.at("BASE_CALCULO") + " " +
                r.at("ALIQUOTA") + " " + r.at("VALOR_IMPOSTO") + " " + r.at("VALOR_ISENTAS") + " " +
                r.at("VALOR_OUTRAS") + "|";
    }
    // Sorted by CFOP and then by TIPO, where 'ICMS' comes before 'IPI'. The last line has only an
    // exempt amount of 500.0: base, rate and tax are all empty.
    EXPECT_EQ(text, "6101 ICMS 2000.0 12 240.0  100.0|6101 IPI 2000.0 5 100.0  |"
                    "6102 ICMS 500.0 12 60.0  |6102 IPI    500.0 |");

    // In status C or G the CFOP is replaced by NULL, and zero amounts become NULL too. One line is
    // left, the ICMS one, because the IPI branch asks for an amount above zero.
    std::vector<Row> cancelled = Run(kDetail, {}, nullptr, 3);
    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_EQ(cancelled[0].at("CFOP") + cancelled[0].at("ALIQUOTA") +
                  cancelled[0].at("VALOR_IMPOSTO"),
              "");

    // The delivery shown under its billing adds its own lines to the billing's.
    std::string cfops;
    // Unlike the main query, kDetail has no condition on EXIBE_OBS_NOTA_ANTERIOR, so the
    // delivery's 5116 lines come out beside the billing's 5922.
    for (const Row &r : Run(kDetail, {}, nullptr, 7))
        cfops += r.at("CFOP") + r.at("TIPO") + " ";
    EXPECT_EQ(cfops, "5116ICMS 5116IPI 5922ICMS 5922IPI ");
}

TEST_F(RegisterQueries, SummariesLeaveOutCancelledCouponsAndDeliveriesShownElsewhere) {
    // Run puts only the companies in as a real filter; everything else that is left out here is
    // left out by the fixed conditions in Summary.
    std::vector<Row> byState =
        Run(Summary("NFS.UF, SUM(NFS.VALOR_CONTABIL) VALOR_CONTABIL", "NFS.UF"), {1});
    ASSERT_EQ(byState.size(), 2u);
    // The whole amount for RJ is document 1002, the only one company 1 has for that state.
    EXPECT_EQ(byState[0].at("UF") + " " + byState[0].at("VALOR_CONTABIL"), "RJ 2600.0");
    // SP comes second in the order of the states. Its three amounts add up to 3934.60, compared
    // with a tolerance because 1134.60 has no exact double.
    EXPECT_NEAR(Amount(byState[1], "VALOR_CONTABIL"), 1300.00 + 1134.60 + 1500.00, 0.001);

    // The extra condition keeps only lines with an ICMS_ST amount, so CFOPs of company 5 without
    // one give no row at all, not a row of zeros.
    std::vector<Row> st = Run(Summary("NFS.CFOP, SUM(NFS.BASE_CALCULO_ICMS_ST) BASE_CALCULO, "
                                      "SUM(NFS.VALOR_ICMS_ST) ICMS",
                                      "NFS.CFOP", " AND NFS.VALOR_ICMS_ST > 0"),
                              {5});
    ASSERT_EQ(st.size(), 1u);
    EXPECT_EQ(st[0].at("CFOP"), "5403");
    EXPECT_NEAR(Amount(st[0], "BASE_CALCULO"), fixture::kCompany5StBase, 0.001);
    EXPECT_NEAR(Amount(st[0], "ICMS"), fixture::kCompany5St, 0.001);
}

} // namespace
} // namespace vazod::hostdb::test
