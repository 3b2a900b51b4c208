// An EFD file into a stand-in on both engines: the rows the register reads (states of
// the recipients, situations, dates of undated documents, voided ranges, coupons),
// what the load says it made of the file, and files that load nothing: one that
// breaks the format at its end, one whose interstate recipient the file does not
// place. The PostgreSQL cases skip, saying so, without a server.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "EfdFixture.h"
#include "ImportStandIn.h"
#include "dbe/Connection.h"
#include "dbe/Cursor.h"
#include "dbe/Engine.h"
#include "fiscal/efd/EfdError.h"
#include "generator/StandIn.h"
#include "importer/EfdImport.h"
#include "importer/ImportSql.h"

namespace vazod::hostdb {
namespace {

using fiscal::efd::test::EfdFile;
using fiscal::efd::test::Latin1;

std::string C100(const std::string &part, const std::string &model, const std::string &sit,
                 const std::string &number, const std::string &date, const std::string &value,
                 const std::string &base, const std::string &icms) {
    if (sit == "02" || sit == "04" || sit == "05")
        return "|C100|1|0||" + model + "|" + sit + "|1|" + number + "|" + std::string(21, '|');
    return "|C100|1|0|" + part + "|" + model + "|" + sit + "|1|" + number + "||" + date + "|" +
           date + "|" + value + "|0|0|0|" + value + "|9|0|0|0|" + base + "|" + icms +
           "|0|0|0|0|0|0|0|";
}

const std::vector<std::string> kMonth = {
    "|0150|P1|MERCADO SÃO JOÃO|1058|58473192000133||110042490114|3550308||RUA A|1||CENTRO|",
    "|0150|P2|IMPORTADOR SA|0249|||||9999999|AV B|2||X|",
    "|0150|P3|CONSTRUTORA RIO|1058|11444777000161||81234567|3304557||RUA C|3||D|",
    C100("P1", "55", "00", "10", "04032024", "1000,00", "1000,00", "180,00"),
    "|C190|000|5102|18,00|1000,00|1000,00|180,00|0|0|0|0||",
    C100("", "55", "02", "11", "", "", "", ""),
    C100("P3", "55", "00", "12", "06032024", "1000,00", "600,00", "72,00"),
    "|C190|020|6102|12,00|1000,00|600,00|72,00|0|0|400,00|0||",
    C100("P2", "55", "00", "13", "07032024", "500,00", "0", "0"),
    "|C190|041|7102|0|500,00|0|0|0|0|0|0||",
    C100("", "55", "05", "20", "", "", "", ""),
    C100("", "55", "05", "21", "", "", "", ""),
    C100("", "55", "05", "22", "", "", "", ""),
    C100("", "55", "05", "25", "", "", "", ""),
    C100("", "55", "04", "26", "", "", "", ""),
    C100("P9", "55", "00", "27", "08032024", "100,00", "100,00", "18,00"),
    "|C190|000|5102|18,00|100,00|100,00|18,00|0|0|0|0||",
    C100("", "65", "00", "500", "09032024", "50,00", "0", "0"),
    "|C190|060|5405|0|50,00|0|0|0|0|0|0||",
    "|C400|2D|ECF-X|BE0001|1|",
    "|C405|10032024|1|20|1500|100000,00|345,60|",
    "|C490|000|5102|18,00|300,00|300,00|54,00||",
    "|C490|060|5405|0|45,60|0|0||",
    "|E100|01032024|31032024|",
    "|E110|324,00|0|0|0|0|0|0|0|0|324,00|0|324,00|0|0|",
};

class EfdImportTest : public test::ImportStandIn {
  protected:
    std::string Write(const std::string &name, const std::string &bytes) {
        const std::string path = (dir_.path() / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    EfdImportResult Import(const std::string &path,
                           WhenLoadedBefore policy = WhenLoadedBefore::Refuse) {
        return ImportEfdFile(Db(), path, policy);
    }
    std::int64_t Count(const std::string &sql) { return importsql::Number(Db(), sql); }
    // "numero:uf:situation:dd/mm" of every document (coupons apart), by number.
    std::string Documents() {
        auto c =
            Db().Prepare("SELECT documento, destinatario_uf, situacao_nfe, data_emissao FROM "
                         "zovir_ari.nota_fiscal_saida WHERE cupom_fiscal = 0 ORDER BY documento");
        c->Execute();
        std::string text;
        while (c->Next())
            text += std::string(c->TextAt(0)) + ":" + std::string(c->TextAt(1)) + ":" +
                    std::string(c->TextAt(2)) + ":" + core::FormatDateTime("dd/mm", c->FloatAt(3)) +
                    " ";
        return text;
    }
    double Sum(const std::string &column) {
        auto c = Db().Prepare("SELECT SUM(" + column +
                              ") FROM zovir_ari.v_nota_saida_icms WHERE "
                              "cupom_fiscal = 0");
        c->Execute();
        return c->Next() ? c->FloatAt(0) : 0;
    }
};

TEST_P(EfdImportTest, AMonthLoadsAsTheRegisterReadsIt) {
    const EfdImportResult r = Import(Write("march.txt", Latin1(EfdFile(kMonth))));
    EXPECT_TRUE(r.load.companyCreated);
    EXPECT_EQ(r.load.documents, 7);
    EXPECT_EQ(r.cancelled, 1);
    EXPECT_EQ(r.denied, 1);
    EXPECT_EQ(r.load.coupons, 1);
    EXPECT_EQ(r.load.voidedRanges, 2);
    // Recipients placed by their municipality, abroad as EX, a consumer's NFC-e in the
    // company's state; the cancelled and denied documents dated by the one before.
    EXPECT_EQ(Documents(), "10:SP:A:04/03 11:SP:C:04/03 12:RJ:A:06/03 13:EX:A:07/03 "
                           "26:SP:G:07/03 27:SP:A:08/03 500:SP:A:09/03 ");
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].find("o participante 'P9' não está no registro 0150"),
              std::string::npos);
    // The book's columns: the reduction exempt, the export not taxed, ST charged
    // before in others; cancelled and denied at 0.
    EXPECT_DOUBLE_EQ(Sum("valor_contabil"), 2650.00);
    EXPECT_DOUBLE_EQ(Sum("base_calculo_icms"), 1700.00);
    EXPECT_DOUBLE_EQ(Sum("valor_icms"), 270.00);
    EXPECT_DOUBLE_EQ(Sum("valor_icms_isentas"), 900.00);
    EXPECT_DOUBLE_EQ(Sum("valor_icms_outras"), 50.00);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.v_nota_saida_icms WHERE situacao_nfe IN "
                    "('C', 'G')"),
              2)
        << "a cancelled or denied document keeps one line, for the book to print it";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM zarav_oza.inutilizacao_nfe WHERE numero_inicial = 20 "
                    "AND numero_final = 22 AND numero_protocolo IS NOT NULL"),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM zarav_oza.inutilizacao_nfe WHERE numero_inicial = 25 "
                    "AND numero_final = 25"),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.nota_fiscal_saida WHERE cupom_fiscal = 1 "
                    "AND especie = 'CF' AND documento = 20"),
              1)
        << "a cash register's day is a coupon numbered by its reduction Z";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.empresa WHERE cgc = '11222333000181' AND "
                    "uf = 'SP' AND inscricao_estadual = '110042490114' AND incide_ipi = 0"),
              1);
}

TEST_P(EfdImportTest, TheSameMonthTwiceIsRefusedAndReplacedWhenAsked) {
    const std::string path = Write("march.txt", Latin1(EfdFile(kMonth)));
    Import(path);
    EXPECT_THROW(Import(path), EImportRefused);
    std::vector<std::string> fewer(kMonth.begin(), kMonth.begin() + 5);
    const EfdImportResult r =
        Import(Write("march-rectified.txt", Latin1(EfdFile(fewer))), WhenLoadedBefore::Replace);
    EXPECT_EQ(r.load.replacedDocuments, 8); // seven documents and the coupon
    EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.nota_fiscal_saida"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM zarav_oza.inutilizacao_nfe"), 0);
}

TEST_P(EfdImportTest, AFileThatLoadsNothingLeavesNothing) {
    const std::string whole = Latin1(EfdFile(kMonth));
    std::vector<std::string> interstate = kMonth;
    interstate[6] = C100("P8", "55", "00", "12", "06032024", "1000,00", "600,00", "72,00");
    struct Case {
        const char *what;
        std::string bytes;
    } cases[] = {
        {"cut before 9999", whole.substr(0, whole.rfind("|9999|"))},
        {"an interstate recipient missing", Latin1(EfdFile(interstate))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_ANY_THROW(Import(Write("bad.txt", c.bytes)));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.empresa"), 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.nota_fiscal_saida"), 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.arquivo_importado"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, EfdImportTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto &info) { return info.param; });

} // namespace
} // namespace vazod::hostdb
