// The writer of imported files on both engines: the company found or created, the
// documents with their items as the register's view reads them (cancelled, denied,
// coupons), voided ranges, the refusal of a file loaded before or of a number the
// stand-in holds, --substituir, and a load that fails leaving the stand-in as it
// was. The PostgreSQL cases skip, saying so, without a server.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ImportStandIn.h"
#include "dbe/Connection.h"
#include "dbe/Engine.h"
#include "generator/StandIn.h"
#include "importer/ImportSql.h"
#include "importer/StandInImport.h"

namespace vazod::hostdb {
namespace {

using core::EncodeDate;

class StandInImportTest : public test::ImportStandIn {
  protected:
    double Sum(const std::string &sql) {
        auto cursor = Db().Prepare(sql);
        cursor->Execute();
        return cursor->Next() ? cursor->FloatAt(0) : 0;
    }
    std::int64_t Count(const std::string &sql) { return importsql::Number(Db(), sql); }
};

ImportedCompany Company() {
    ImportedCompany c;
    c.cnpjCpf = "11222333000181";
    c.inscricaoEstadual = "110042490114";
    c.uf = "SP";
    c.razaoSocial = "Comércio Teste Ltda";
    c.nomeFantasia = "Teste";
    return c;
}

ImportedFile File(const std::string &sha, int month) {
    ImportedFile f;
    f.tipo = "EFD";
    f.nome = "efd-" + std::to_string(month) + ".txt";
    f.sha256 = sha;
    f.dataInicial = EncodeDate(2024, month, 1);
    f.dataFinal = EncodeDate(2024, month, 28);
    return f;
}

// One tax line: `value` at 18%, all of it in the base.
DocumentItem Line(int cfop, std::int64_t value) {
    DocumentItem i;
    i.codigoProduto = "C190";
    i.descricao = "Resumo";
    i.unidade = "UN";
    i.quantityMilli = 1000;
    i.unitPriceCents = i.productCents = value;
    i.cfop = cfop;
    i.cst = "000";
    i.taxes.icmsRate = 1800;
    i.taxes.icmsBase = value;
    i.taxes.icms = value * 18 / 100;
    i.taxes.accountingValue = value;
    return i;
}

OutputDocument Nfe(std::int64_t numero, int day, char situacao = 'A') {
    OutputDocument d;
    d.especie = "NFe";
    d.modelo = "55";
    d.serie = 1;
    d.numero = numero;
    d.dataEmissao = EncodeDate(2024, 3, day);
    d.situacao = situacao;
    d.destUf = "SP";
    d.destCpfCnpj = "58473192000133";
    d.items.push_back(Line(5102, 100000));
    d.items.push_back(Line(6102, 50000));
    return d;
}

TEST_P(StandInImportTest, AFileLoadsItsCompanyDocumentsAndRanges) {
    StandInImport load(Db());
    const int empresa = load.Begin(File("a", 3), Company(), WhenLoadedBefore::Refuse);
    load.Add(Nfe(10, 1));
    load.Add(Nfe(11, 2, 'C'));
    load.Add(Nfe(12, 2, 'G'));
    OutputDocument coupon = Nfe(500, 3);
    coupon.especie = "CF";
    coupon.modelo = "2D";
    coupon.cupomFiscal = true;
    load.Add(coupon);
    VoidedRange range;
    range.serie = 1;
    range.first = 13;
    range.last = 15;
    range.justificativa = "Inutilizada (EFD)";
    range.dataCriacao = EncodeDate(2024, 3, 5);
    range.protocolo = "EFD";
    load.Add(range);
    const ImportSummary summary = load.Commit();

    EXPECT_EQ(empresa, 1);
    EXPECT_TRUE(summary.companyCreated);
    EXPECT_EQ(summary.documents, 3);
    EXPECT_EQ(summary.coupons, 1);
    EXPECT_EQ(summary.voidedRanges, 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM vazod.usuario_empresa WHERE codigo_empresa = 1"
                    " AND nome_usuario = 'DEMO'"),
              1)
        << "the default user sees the new company";
    EXPECT_EQ(Count("SELECT serie_nota_frete FROM rivav_udo.parametros WHERE codigo_empresa = 1"),
              -1);
    // The register's view: the authorised document with its amounts, the cancelled and
    // denied ones with their lines at 0, the coupon marked as such.
    EXPECT_DOUBLE_EQ(Sum("SELECT SUM(valor_contabil) FROM zovir_ari.v_nota_saida_icms"
                         " WHERE cupom_fiscal = 0"),
                     1500.00);
    EXPECT_DOUBLE_EQ(Sum("SELECT SUM(valor_icms) FROM zovir_ari.v_nota_saida_icms"
                         " WHERE cupom_fiscal = 0"),
                     270.00);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.v_nota_saida_icms WHERE situacao_nfe"
                    " IN ('C', 'G') AND valor_contabil = 0"),
              4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM zarav_oza.inutilizacao_nfe WHERE numero_inicial = 13"
                    " AND numero_final = 15 AND id_arquivo_importado = 1"),
              1);
    EXPECT_EQ(Count("SELECT documentos FROM zovir_ari.arquivo_importado"), 4);
}

TEST_P(StandInImportTest, TheNextMonthFindsTheCompanyAndContinuesItsIds) {
    {
        StandInImport load(Db());
        load.Begin(File("a", 3), Company(), WhenLoadedBefore::Refuse);
        load.Add(Nfe(10, 1));
        load.Commit();
    }
    StandInImport load(Db());
    const int empresa = load.Begin(File("b", 4), Company(), WhenLoadedBefore::Refuse);
    OutputDocument d = Nfe(20, 1);
    d.dataEmissao = EncodeDate(2024, 4, 2);
    load.Add(d);
    const ImportSummary summary = load.Commit();
    EXPECT_EQ(empresa, 1);
    EXPECT_FALSE(summary.companyCreated);
    EXPECT_EQ(summary.arquivo, 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.empresa"), 1);
    EXPECT_EQ(Count("SELECT MAX(id_nota_fiscal) FROM zovir_ari.nota_fiscal_saida"), 2);
}

// What a second load of one month must do: the same bytes, or another file of the
// same company whose period overlaps.
struct Repeat {
    const char *name, *sha;
    int month;
};

TEST_P(StandInImportTest, AFileLoadedBeforeIsRefusedAndReplacedOnlyWhenAskedTo) {
    for (const Repeat &repeat : {Repeat{"same bytes", "a", 4}, Repeat{"same month", "b", 3}}) {
        SCOPED_TRACE(repeat.name);
        importsql::Run(Db(), "DELETE FROM zovir_ari.nota_fiscal_saida_item");
        importsql::Run(Db(), "DELETE FROM zovir_ari.nota_fiscal_saida");
        importsql::Run(Db(), "DELETE FROM zovir_ari.arquivo_importado");
        {
            StandInImport load(Db());
            load.Begin(File("a", 3), Company(), WhenLoadedBefore::Refuse);
            load.Add(Nfe(10, 1));
            load.Commit();
        }
        {
            StandInImport again(Db());
            try {
                again.Begin(File(repeat.sha, repeat.month), Company(), WhenLoadedBefore::Refuse);
                ADD_FAILURE() << "loaded twice";
            } catch (const EImportRefused &e) {
                EXPECT_NE(std::string(e.what()).find("já importado como efd-3.txt"),
                          std::string::npos)
                    << e.what();
                EXPECT_NE(std::string(e.what()).find("--substituir"), std::string::npos);
            }
        }
        EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.nota_fiscal_saida"), 1);

        StandInImport replacing(Db());
        replacing.Begin(File(repeat.sha, repeat.month), Company(), WhenLoadedBefore::Replace);
        replacing.Add(Nfe(10, 1)); // the number the earlier load held is free again
        replacing.Add(Nfe(11, 1));
        const ImportSummary summary = replacing.Commit();
        EXPECT_EQ(summary.replacedLoads, 1);
        EXPECT_EQ(summary.replacedDocuments, 1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.nota_fiscal_saida"), 2);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.arquivo_importado"), 1);
        EXPECT_DOUBLE_EQ(Sum("SELECT SUM(valor_contabil) FROM zovir_ari.v_nota_saida_icms"),
                         3000.00)
            << "the line sums follow the replaced items";
    }
}

TEST_P(StandInImportTest, ANumberTheStandInHoldsIsRefusedAndNothingStays) {
    {
        StandInImport load(Db());
        load.Begin(File("a", 3), Company(), WhenLoadedBefore::Refuse);
        load.Add(Nfe(10, 1));
        load.Commit();
    }
    for (std::int64_t repeated : {10, 31}) {
        StandInImport load(Db());
        load.Begin(File("b", 4), Company(), WhenLoadedBefore::Refuse);
        load.Add(Nfe(30, 1));
        load.Add(Nfe(31, 1));
        try {
            load.Add(Nfe(repeated, 2));
            ADD_FAILURE() << "number " << repeated << " loaded twice";
        } catch (const EImportRefused &e) {
            EXPECT_NE(std::string(e.what()).find("série 1, número " + std::to_string(repeated) +
                                                 " já está na base"),
                      std::string::npos)
                << e.what();
        }
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.nota_fiscal_saida"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.nota_fiscal_saida_linha"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.arquivo_importado"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.empresa"), 1);
}

TEST_P(StandInImportTest, ACompanyCreatedByAFailedLoadIsGoneWithIt) {
    {
        StandInImport load(Db());
        load.Begin(File("a", 3), Company(), WhenLoadedBefore::Refuse);
        load.Add(Nfe(10, 1));
    } // no Commit
    EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.empresa"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.nota_fiscal_saida"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM vazod.usuario_empresa"), 0);
}

TEST_P(StandInImportTest, AFileWithoutTheCompanysNumberIsRefused) {
    ImportedCompany nameless = Company();
    nameless.cnpjCpf = "123";
    StandInImport load(Db());
    EXPECT_THROW(load.Begin(File("a", 3), nameless, WhenLoadedBefore::Refuse), EImportRefused);
}

INSTANTIATE_TEST_SUITE_P(Engines, StandInImportTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto &info) { return info.param; });

} // namespace
} // namespace vazod::hostdb
