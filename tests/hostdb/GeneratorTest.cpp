// The demo generator: the same seed gives the same database, amounts add up to the
// cent, and the data has every case the register prints.

#include <gtest/gtest.h>

#include "HostDbTestSupport.h"
#include "core/DateTime.h"
#include "generator/CheckDigits.h"
#include "generator/ItemTaxes.h"
#include "generator/StandIn.h"
#include "generator/StandInFiles.h"

namespace vazod::hostdb::test {
namespace {

StandInOptions Options(std::int64_t documents, std::uint64_t seed) {
    StandInOptions options;
    options.documents = documents;
    options.seed = seed;
    options.rolePassword = "demo";
    return options;
}

// A demo stand-in of 3000 documents shared by the tests of one program.
const std::filesystem::path &Demo() {
    static const std::unique_ptr<TempDir> dir = [] {
        auto made = std::make_unique<TempDir>();
        CreateStandIn(made->path(), Options(3000, 42));
        return made;
    }();
    return dir->path();
}

TEST(Generator, SameSeedSameDatabaseOtherSeedOtherDatabase) {
    TempDir a, b, c;
    std::int64_t reported = 0;
    StandInOptions withProgress = Options(400, 7);
    withProgress.progress = [&](std::int64_t done, std::int64_t total) {
        EXPECT_EQ(total, 400);
        reported = done;
    };
    StandInSummary first = CreateStandIn(a.path(), withProgress);
    StandInSummary second = CreateStandIn(b.path(), Options(400, 7));
    StandInSummary other = CreateStandIn(c.path(), Options(400, 8));
    EXPECT_EQ(reported, 400);
    EXPECT_EQ(first.documents, 400);
    EXPECT_EQ(first.checksum, second.checksum);
    EXPECT_NE(first.checksum, other.checksum);
    SqliteConnection db = Connect(a.path());
    EXPECT_EQ(ContentChecksum(db.get()), first.checksum);
}

TEST(Generator, ItemsAddUpToTheirDocumentsToTheCent) {
    SqliteConnection db = Connect(Demo());
    sqlite3 *d = db.get();
    EXPECT_EQ(Number(d, "SELECT count(*) FROM zovir_ari.nota_fiscal_saida"), 3000);
    // Document totals are the sums of their items.
    EXPECT_EQ(Number(d, R"(
        SELECT count(*) FROM zovir_ari.nota_fiscal_saida n
          JOIN (SELECT id_nota_fiscal, sum(valor_produto) p, sum(base_calculo_icms) b, sum(valor_icms) i,
                       sum(base_calculo_icms_st) bst, sum(valor_icms_st) st, sum(valor_ipi) ipi,
                       sum(valor_contabil) t
                  FROM zovir_ari.nota_fiscal_saida_item GROUP BY id_nota_fiscal) s USING (id_nota_fiscal)
         WHERE abs(n.valor_produtos - s.p) > 0.001 OR abs(n.base_calculo_icms - s.b) > 0.001
            OR abs(n.valor_icms - s.i) > 0.001 OR abs(n.base_calculo_icms_st - s.bst) > 0.001
            OR abs(n.valor_icms_st - s.st) > 0.001 OR abs(n.valor_ipi - s.ipi) > 0.001
            OR abs(n.valor_total - s.t) > 0.001)"),
              0);
    EXPECT_EQ(Number(d, "SELECT count(*) FROM zovir_ari.nota_fiscal_saida n WHERE NOT EXISTS "
                        "(SELECT 1 FROM zovir_ari.nota_fiscal_saida_item i WHERE i.id_nota_fiscal "
                        "= n.id_nota_fiscal)"),
              0);
    // Each item: ICMS columns make the accounting value, IPI columns the product value.
    EXPECT_EQ(Number(d, R"(
        SELECT count(*) FROM zovir_ari.nota_fiscal_saida_item
         WHERE abs(base_calculo_icms + valor_icms_isentas + valor_icms_outras - valor_contabil) > 0.001
            OR abs(valor_produto + valor_ipi + valor_icms_st - valor_contabil) > 0.001
            OR (base_calculo_ipi + valor_ipi_isentas + valor_ipi_outras > 0
                AND abs(base_calculo_ipi + valor_ipi_isentas + valor_ipi_outras - valor_produto) > 0.001)
            OR abs(round(quantidade * valor_unitario, 2) - valor_produto) > 0.0101
            OR valor_icms > base_calculo_icms)"),
              0);
    // The view gives every authorised document its accounting value back.
    EXPECT_EQ(Number(d, R"(
        SELECT count(*) FROM (
          SELECT n.id_nota_fiscal, n.valor_total, sum(v.VALOR_CONTABIL) vc
            FROM zovir_ari.nota_fiscal_saida n
            JOIN zovir_ari.v_nota_saida_icms v
              ON v.ID_NOTA_FISCAL = coalesce(n.id_nota_fiscal_anterior, n.id_nota_fiscal)
             AND v.DOCUMENTO = n.documento AND v.SERIE = n.serie AND v.ESPECIE = n.especie
           WHERE n.situacao_nfe = 'A' GROUP BY n.id_nota_fiscal)
         WHERE abs(valor_total - vc) > 0.001)"),
              0);
    EXPECT_EQ(Number(d, "SELECT sum(VALOR_CONTABIL) FROM zovir_ari.v_nota_saida_icms WHERE "
                        "SITUACAO_NFE <> 'A'"),
              0);
}

TEST(Generator, HasEveryCaseTheRegisterPrints) {
    SqliteConnection db = Connect(Demo());
    sqlite3 *d = db.get();
    struct {
        const char *what, *count;
    } cases[] = {
        {"cancelled", "SELECT count(*) FROM zovir_ari.nota_fiscal_saida WHERE situacao_nfe = 'C'"},
        {"denied", "SELECT count(*) FROM zovir_ari.nota_fiscal_saida WHERE situacao_nfe = 'G'"},
        {"fiscal coupons", "SELECT count(*) FROM zovir_ari.nota_fiscal_saida WHERE cupom_fiscal = "
                           "1 AND especie = 'CF'"},
        {"NFC-e", "SELECT count(*) FROM zovir_ari.nota_fiscal_saida WHERE especie = 'NFC'"},
        {"exempt accounting value", "SELECT count(*) FROM zovir_ari.v_nota_saida_icms WHERE "
                                    "ISENTA_VALOR_CONTABIL = 1 AND CFOP = 5929"},
        {"shown under the previous",
         "SELECT count(*) FROM zovir_ari.v_nota_saida_icms WHERE EXIBE_OBS_NOTA_ANTERIOR = 1"},
        {"Fundersul", "SELECT count(*) FROM zovir_ari.v_nota_saida_icms WHERE VALOR_FUNDERSUL > 0 "
                      "AND CODIGO_EMPRESA = 2"},
        {"ICMS-ST", "SELECT count(*) FROM zovir_ari.v_nota_saida_icms WHERE VALOR_ICMS_ST > 0"},
        {"IPI", "SELECT count(*) FROM zovir_ari.v_nota_saida_icms WHERE VLR_IPI_ITEM > 0 AND "
                "CODIGO_EMPRESA = 1"},
        {"IPI only where due",
         "SELECT 1 - count(*) FROM zovir_ari.v_nota_saida_icms WHERE VLR_IPI_ITEM + "
         "VALOR_IPI_ISENTAS + VALOR_IPI_OUTRAS > 0 AND CODIGO_EMPRESA <> 1"},
        {"several CFOPs in a document",
         "SELECT count(*) FROM (SELECT ID_NOTA_FISCAL FROM zovir_ari.v_nota_saida_icms GROUP BY "
         "ID_NOTA_FISCAL HAVING count(DISTINCT CFOP) > 1)"},
        {"rates 4, 7, 12, 17 and 18",
         "SELECT count(DISTINCT ALIQUOTA_ICMS) = 5 FROM zovir_ari.v_nota_saida_icms WHERE "
         "ALIQUOTA_ICMS IN (4, 7, 12, 17, 18)"},
        {"single voided NF-e", "SELECT count(*) FROM zarav_oza.inutilizacao_nfe WHERE "
                               "numero_inicial = numero_final AND numero_protocolo IS NOT NULL"},
        {"voided NF-e range",
         "SELECT count(*) FROM zarav_oza.inutilizacao_nfe WHERE numero_inicial < numero_final"},
        {"voided NF-e of a hidden series",
         "SELECT count(*) FROM zarav_oza.inutilizacao_nfe WHERE serie IN (5, 6)"},
        {"voided NFC-e",
         "SELECT count(*) FROM ruzuz_aze.nfce_inutilizacao WHERE numero_protocolo IS NOT NULL"},
        {"six months from 01/01/2026",
         "SELECT count(DISTINCT strftime('%Y-%m', DATA_EMISSAO + 2415018.5)) = 6 "
         "AND min(strftime('%Y-%m', DATA_EMISSAO + 2415018.5)) = '2026-01' FROM "
         "zovir_ari.v_nota_saida_icms"},
    };
    for (const auto &c : cases)
        EXPECT_GT(Number(d, c.count), 0) << c.what;
}

TEST(Generator, NumbersAreNeverUsedTwice) {
    SqliteConnection db = Connect(Demo());
    sqlite3 *d = db.get();
    EXPECT_EQ(Number(d, "SELECT count(*) FROM (SELECT 1 FROM zovir_ari.nota_fiscal_saida "
                        "GROUP BY codigo_empresa, modelo, serie, documento HAVING count(*) > 1)"),
              0);
    EXPECT_EQ(Number(d, R"(
        SELECT count(*) FROM zarav_oza.inutilizacao_nfe i JOIN zovir_ari.nota_fiscal_saida n
            ON n.codigo_empresa = i.codigo_empresa AND n.modelo = '55' AND n.serie = i.serie
           AND n.documento BETWEEN i.numero_inicial AND i.numero_final)"),
              0);
    EXPECT_EQ(Number(d, R"(
        SELECT count(*) FROM ruzuz_aze.nfce_inutilizacao i JOIN zovir_ari.nota_fiscal_saida n
            ON n.codigo_empresa = i.codigo_empresa AND n.modelo = '65' AND n.serie = i.serie
           AND n.documento BETWEEN i.numero_inicial AND i.numero_final)"),
              0);
    EXPECT_EQ(Number(d, "SELECT count(*) FROM zovir_ari.nota_fiscal_saida "
                        "WHERE modelo IN ('55', '65') AND length(chave_acesso) <> 44"),
              0);
}

TEST(Generator, ReferenceDataIsComplete) {
    SqliteConnection db = Connect(Demo());
    sqlite3 *d = db.get();
    EXPECT_EQ(Number(d, "SELECT count(*) FROM zarav_oza.estado"), 27);
    EXPECT_EQ(Number(d, "SELECT count(*) FROM rivav_udo.parametros"), 7);
    EXPECT_EQ(Number(d, "SELECT numero_pagina_livro_entrada FROM vazod.zadiva_rezid"), 300);
    EXPECT_EQ(Number(d, "SELECT pagina_inicial_livro_entrada FROM vazod.zadiva_rezid"), 2);
    EXPECT_EQ(Number(d, "SELECT count(*) FROM zovir_ari.empresa WHERE incide_ipi = 1"), 1);
    // 3 and 7 consolidate: same CNPJ, state registration, person type and state.
    EXPECT_EQ(
        Text(d,
             "SELECT group_concat(codigo_empresa) FROM zovir_ari.empresa "
             "GROUP BY trim(cgc), trim(inscricao_estadual), tipo_pessoa, uf HAVING count(*) > 1"),
        "3,7");
    sqlite3_stmt *stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(d,
                                 "SELECT cgc FROM zovir_ari.empresa UNION ALL "
                                 "SELECT destinatario_cpf_cnpj FROM zovir_ari.nota_fiscal_saida "
                                 "WHERE destinatario_cpf_cnpj IS NOT NULL",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const std::string number = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        EXPECT_TRUE(HasValidCheckDigits(number)) << number;
    }
    sqlite3_finalize(stmt);
}

TEST(Generator, SpreadsTheDocumentsOverThePeriodAsked) {
    TempDir dir;
    StandInOptions options = Options(300, 3);
    options.firstYear = 2011;
    options.firstMonth = 10;
    options.firstDay = 31;
    options.months = 1; // 31/10/2011 to 30/11/2011 (exclusive)
    CreateStandIn(dir.path(), options);
    SqliteConnection db = Connect(dir.path());
    EXPECT_EQ(Number(db.get(), "SELECT min(data_emissao) FROM zovir_ari.nota_fiscal_saida"),
              core::EncodeDate(2011, 10, 31));
    EXPECT_EQ(Number(db.get(), "SELECT max(data_emissao) FROM zovir_ari.nota_fiscal_saida"),
              core::EncodeDate(2011, 11, 29));
    options.months = 0;
    options.force = true;
    EXPECT_THROW(CreateStandIn(dir.path(), options), core::Exception);
}

TEST(Generator, RefusesANonEmptyDirectoryUnlessForced) {
    TempDir dir;
    CreateStandIn(dir.path(), Options(10, 1));
    EXPECT_THROW(CreateStandIn(dir.path(), Options(10, 1)), StandInDirectoryNotEmpty);
    StandInOptions force = Options(20, 1);
    force.force = true;
    EXPECT_EQ(CreateStandIn(dir.path(), force).documents, 20);
    for (const auto &entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().extension(), ".db") << entry.path(); // no partial file left
    }
}

// A stand-in made by this build is current; one whose file an older build's scripts
// made (another stamp), one missing a file, or no stand-in at all is not.
TEST(Generator, TellsAStandInOfThisBuildFromAnOlderOne) {
    TempDir dir;
    EXPECT_FALSE(StandInIsCurrent(dir.path()));
    CreateStandIn(dir.path(), Options(10, 1));
    EXPECT_TRUE(StandInIsCurrent(dir.path()));

    const std::filesystem::path file = dir.path() / "zovir_ari.db";
    ExecuteOnFile(file, "PRAGMA user_version = 1");
    EXPECT_FALSE(StandInIsCurrent(dir.path()));

    StandInOptions force = Options(10, 1);
    force.force = true;
    CreateStandIn(dir.path(), force);
    EXPECT_TRUE(StandInIsCurrent(dir.path()));
    std::filesystem::remove(dir.path() / "vazod.db");
    EXPECT_FALSE(StandInIsCurrent(dir.path()));
}

TEST(ItemTaxes, ComputedInCentsWithHalfUpRounding) {
    ItemTaxInput st;
    st.productCents = 100000;
    st.icms = IcmsSituation::TaxedWithSt;
    st.icmsRate = 1800;
    st.stMargin = 4000;
    st.stRate = 1800;
    st.ipi = IpiSituation::Taxed;
    st.ipiRate = 500;
    ItemTaxes t = ComputeItemTaxes(st);
    EXPECT_EQ(t.icms, 18000);
    EXPECT_EQ(t.ipi, 5000);
    EXPECT_EQ(t.stBase, 147000);
    EXPECT_EQ(t.st, 8460);
    EXPECT_EQ(t.accountingValue, 113460);
    EXPECT_EQ(t.icmsOther, 13460);

    ItemTaxInput reduced;
    reduced.productCents = 30000;
    reduced.icms = IcmsSituation::ReducedBase;
    reduced.icmsRate = 1800;
    reduced.baseReduction = 6111;
    t = ComputeItemTaxes(reduced);
    EXPECT_EQ(t.icmsBase + t.icmsExempt, 30000);
    EXPECT_EQ(t.icmsBase, 11667);
    EXPECT_EQ(t.icms, 2100);
    EXPECT_EQ(ApplyRate(5, 1000), 1); // 0.5 cent rounds up
    EXPECT_EQ(IcmsCst(1, IcmsSituation::StAlreadyCharged), "160");
}

TEST(CheckDigits, CnpjCpfAndAccessKey) {
    EXPECT_EQ(CnpjWithCheckDigits("112223330001"), "11222333000181");
    EXPECT_EQ(CpfWithCheckDigits("418273659"), "41827365919");
    EXPECT_TRUE(HasValidCheckDigits("61284593000150"));
    EXPECT_FALSE(HasValidCheckDigits("61284593000151"));
    EXPECT_FALSE(HasValidCheckDigits("123"));
    // State, year and month, issuer, model, series, number, emission type, random
    // code, then the modulo-11 check digit (worked out by hand: 8).
    EXPECT_EQ(AccessKey({35, 2011, 11, "61284593000150", 55, 1, 1001, 1, 12345678}),
              "35111161284593000150550010000010011123456788");
    // A CPF issuer is padded with zeros.
    EXPECT_EQ(AccessKey({51, 2024, 3, "41827365919", 55, 1, 7, 1, 1}).substr(6, 14),
              "00041827365919");
}

} // namespace
} // namespace vazod::hostdb::test
