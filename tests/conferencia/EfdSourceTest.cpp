// An EFD file as the conferência's second source, on small files made for each case:
// what it takes of the file (the NF-e and NFC-e of own outputs in the period, in the
// book's terms; cancelled, denied and voided ones; the period's ICMS), what it
// refuses (another company, a period that does not cover the book's, no EFD at all)
// and what it reports of the file itself; the period's check; the book against both
// sources at once; the lines with their column "efd".

#include <gtest/gtest.h>

#include <fstream>

#include "EfdFixture.h"
#include "TempDir.h"
#include "conferencia/ApuracaoCheck.h"
#include "conferencia/Conferencia.h"
#include "conferencia/EfdSource.h"
#include "conferencia/FindingsTsv.h"

using namespace vazod::saidas::conferencia;
using vazod::core::EncodeDate;
using vazod::fiscal::DocumentFigures;
using vazod::fiscal::Situation;
namespace efd = vazod::fiscal::efd::test;

namespace {

// The fixture file's company: 11.222.333/0001-81, March 2024.
BookCompany Company() {
    BookCompany c;
    c.codigoEmpresa = "1";
    c.empresasAgrupadas = "1";
    c.razaoSocial = "COMÉRCIO TESTE LTDA";
    c.cnpj = "11222333000181";
    return c;
}

// A C100 of an own output (model 55, series 1), its C190 after it.
std::vector<std::string> Output(int number, const std::string &codSit, const std::string &day,
                                const std::string &icms = "18,00") {
    const std::string n = std::to_string(number);
    if (codSit != "00")
        return {"|C100|1|0||55|" + codSit + "|1|" + n + "||" + day + std::string(20, '|')};
    return {"|C100|1|0|P1|55|00|1|" + n + "||" + day + "|" + day + "|100,00|0|0|0|100,00|9|0|0|0|" +
                "100,00|" + icms + "|0|0|0|0|0|0|0|",
            "|C190|000|5102|18,00|100,00|100,00|" + icms + "|0|0|0|0||"};
}

class EfdSourceTest : public ::testing::Test {
  protected:
    std::string File(const std::vector<std::vector<std::string>> &parts,
                     const std::string &header = efd::kHeader) {
        std::vector<std::string> records;
        for (const auto &p : parts)
            records.insert(records.end(), p.begin(), p.end());
        const std::string path =
            (dir_.path() / ("efd" + std::to_string(++files_) + ".txt")).string();
        std::ofstream(path, std::ios::binary) << efd::Latin1(efd::EfdFile(records, header));
        return path;
    }
    // The file's documents into `list`.
    EfdSource Read(const std::string &path, int firstDay = 1, int lastDay = 31) {
        list = {};
        return ReadEfdDocuments(path, Company(), EncodeDate(2024, 3, firstDay),
                                EncodeDate(2024, 3, lastDay), list);
    }

    DocumentList list;

    vazod::test::TempDir dir_;
    int files_ = 0;
};

TEST_F(EfdSourceTest, TakesTheOwnOutputsOfThePeriodInTheBooksTerms) {
    const EfdSource s = Read(File({
        Output(10, "00", "05032024"),
        Output(11, "02", ""), // cancelled, undated: the day of number 10
        Output(12, "04", ""),
        Output(13, "05", ""), // voided numbers 13, 14 and 16: two ranges
        Output(14, "05", ""),
        Output(16, "05", ""),
        Output(20, "00", "20032024", "0"),
        {"|C100|0|1|P2|55|00|1|77||01032024|02032024|50,00|0|0|0|50,00|9|0|0|0|0|0|0|0|0|0|0|0|0|",
         "|C190|090|1102|0|50,00|0|0|0|0|0|0||"}, // an entry: not the book's
        {"|C400|2D|ECF-X|BE0001|001|", "|C405|06032024|1|20|1500|100000,00|345,60|",
         "|C490|000|5102|18,00|300,00|300,00|54,00||"},
        {"|E110|72,00|0|0|0|0|0|0|0|0|72,00|0|72,00|0|0|"},
    }));
    ASSERT_TRUE(s.summary.complete);
    ASSERT_EQ(list.source.documents.size(), 4u);
    const DocumentFigures &sale = list.source.documents[0];
    EXPECT_EQ(sale.number, 10);
    EXPECT_EQ(sale.model, 55);
    EXPECT_EQ(sale.date, EncodeDate(2024, 3, 5));
    EXPECT_EQ(sale.accountingValue, 10000);
    EXPECT_EQ(sale.lines.at({5102, 1800}).icms, 1800);
    EXPECT_EQ(sale.origin, "linha " + std::to_string(sale.line));
    EXPECT_EQ(list.source.documents[1].situation, Situation::Cancelled);
    EXPECT_EQ(list.source.documents[1].date, EncodeDate(2024, 3, 5));
    EXPECT_EQ(list.source.documents[2].situation, Situation::Denied);
    ASSERT_EQ(list.source.voided.size(), 2u);
    EXPECT_EQ(list.source.voided[0].first, 13);
    EXPECT_EQ(list.source.voided[0].last, 14);
    EXPECT_EQ(list.source.voided[1].first, 16);
    EXPECT_EQ(s.summary.otherDocuments, 1);
    EXPECT_EQ(s.summary.voidedNumbers, 3u);
    EXPECT_EQ(s.apuracao.c190, 1800);
    EXPECT_EQ(s.apuracao.c490, 5400);
    EXPECT_EQ(s.apuracao.totalDebits, 7200);
    EXPECT_TRUE(s.apuracao.wholePeriod);
    EXPECT_TRUE(s.faults.empty()) << s.faults[0].detalhe;

    // Half the month: the documents of those days, and E110 no longer the period's.
    const EfdSource half =
        Read(File({Output(10, "00", "05032024"), Output(20, "00", "20032024")}), 1, 15);
    ASSERT_EQ(list.source.documents.size(), 1u);
    EXPECT_EQ(half.summary.outsidePeriod, 1u);
    EXPECT_FALSE(half.apuracao.wholePeriod);
}

TEST_F(EfdSourceTest, RefusesAnotherCompanyAPeriodNotCoveredAndNoEfd) {
    std::string cpf = efd::kHeader;
    cpf.replace(cpf.find("11222333000181|"), 15, "|12345678909");
    try {
        Read(File({Output(10, "00", "05032024")}, cpf));
        ADD_FAILURE() << "a file of a CPF for a company of a CNPJ";
    } catch (const EConferenciaParameters &e) {
        EXPECT_EQ(std::string(e.what()).rfind("O arquivo EFD é do CPF 12345678909, que não é o da "
                                              "empresa (1) COMÉRCIO TESTE LTDA (CNPJ "
                                              "11222333000181)",
                                              0),
                  0u)
            << e.what();
    }
    const std::string march = File({Output(10, "00", "05032024")});
    try {
        CheckEfdFile(march, Company(), EncodeDate(2024, 2, 28), EncodeDate(2024, 3, 31));
        ADD_FAILURE() << "a period the file does not cover";
    } catch (const EConferenciaParameters &e) {
        EXPECT_NE(std::string(e.what()).find("(01/03/2024 a 31/03/2024) não cobre o período "
                                             "conferido (28/02/2024 a 31/03/2024)"),
                  std::string::npos)
            << e.what();
    }
    const std::string text = (dir_.path() / "texto.txt").string();
    std::ofstream(text) << "não é uma EFD\n";
    EXPECT_THROW(Read(text), EConferenciaParameters);
    // A CNPJ written with its punctuation in the database is the same company's.
    BookCompany punctuated = Company();
    punctuated.cnpj = "11.222.333/0001-81";
    EXPECT_NO_THROW(
        CheckEfdFile(march, punctuated, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31)));
}

TEST_F(EfdSourceTest, TheFilesOwnFaultsNameTheirLinesAndABreakStopsTheComparison) {
    // A C100 whose VL_ICMS is not its C190's; no E110.
    std::vector<std::string> wrong = Output(10, "00", "05032024");
    wrong[1].replace(wrong[1].find("|18,00|0|0|0|0||"), 16, "|17,00|0|0|0|0||");
    const EfdSource s = Read(File({wrong}));
    ASSERT_TRUE(s.summary.complete);
    ASSERT_EQ(s.faults.size(), 2u);
    EXPECT_EQ(s.faults[0].kind, FindingKind::EfdInvalido);
    EXPECT_EQ(s.faults[0].campo, "VL_ICMS (C100)");
    EXPECT_EQ(s.faults[0].linha, list.source.documents[0].line);
    EXPECT_EQ(s.faults[0].detalhe.rfind("linha " + std::to_string(s.faults[0].linha) + ": ", 0),
              0u);
    EXPECT_EQ(s.faults[1].campo, "E110");

    // Cut after its documents: said at the last line, nothing to compare.
    std::string bytes = efd::Latin1(efd::EfdFile(Output(10, "00", "05032024")));
    bytes.resize(bytes.find("|C990|"));
    const std::string cut = (dir_.path() / "cortado.txt").string();
    std::ofstream(cut, std::ios::binary) << bytes;
    const EfdSource broken = Read(cut);
    EXPECT_FALSE(broken.summary.complete);
    EXPECT_TRUE(list.source.documents.empty());
    ASSERT_EQ(broken.faults.size(), 1u);
    EXPECT_NE(broken.faults[0].detalhe.find("sem o registro 9999"), std::string::npos);

    BookData book;
    book.company = Company();
    DocumentFigures d;
    d.company = "1";
    d.model = 55;
    d.series = 1;
    d.number = 10;
    book.Add(d);
    const ConferenciaResult r = Check(book, nullptr, &broken);
    EXPECT_EQ(r.summary.byKind[static_cast<int>(FindingKind::LancamentoSemEfd)], 0u);
    EXPECT_EQ(r.summary.byKind[static_cast<int>(FindingKind::EfdInvalido)], 1u);
}

TEST(Apuracao, TheBooksIcmsAgainstTheC190AndE110LessWhatTheBookDoesNotHold) {
    BookData book;
    book.company.codigoEmpresa = "1";
    DocumentFigures sale;
    sale.lines[{5102, 1800}] = {10000, 1800, 0, 0};
    book.Add(sale);
    book.otherIcms = 200; // a model 01 invoice
    EfdApuracao a;
    a.c190 = 2000;
    a.c490 = 5400;
    a.d190 = 100;
    a.totalDebits = 7500;
    a.wholePeriod = true;
    a.e110Line = 321;
    std::vector<Finding> f;
    CheckApuracao(book, a, f);
    EXPECT_TRUE(f.empty()) << f[0].campo;

    a.c190 = 2001;
    a.totalDebits = 7600;
    a.notSummed = {{"C850", 12}};
    CheckApuracao(book, a, f);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(TsvLine(f[0], true),
              "apuracao\t1\t\t\t\t\ticms_c190\t20.00\t\t20.01\tICMS das saídas próprias do período "
              "nos C190 do arquivo (os cupons fiscais ficam fora do livro)\n");
    EXPECT_EQ(f[1].campo, "vl_tot_debitos");
    EXPECT_EQ(f[1].FonteText(), "21.00");
    EXPECT_EQ(f[1].linha, 321);
    EXPECT_NE(f[1].detalhe.find("C850 (12)"), std::string::npos) << f[1].detalhe;

    // Part of the file's period: E110 is not the book's.
    f.clear();
    a.wholePeriod = false;
    CheckApuracao(book, a, f);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].campo, "icms_c190");
}

// The book against its XML and its EFD at once: each source's findings in its own
// column; where the XML agrees and the EFD does not, only the EFD's.
TEST(Conferencia, WithBothSourcesEachSaysWhereItDiffersInItsColumn) {
    BookData book;
    book.company.codigoEmpresa = "1";
    DocumentFigures d;
    d.company = "1";
    d.model = 55;
    d.series = 1;
    d.number = 7;
    d.key = "35240311222333000181550010000000071000000071";
    d.accountingValue = 10000;
    d.lines[{5102, 1800}] = {10000, 1800, 0, 0};
    book.Add(d);
    // Each source compared with the book as the conferência compares it.
    XmlSource xml;
    SourceDocuments invoices;
    invoices.documents = {d};
    xml.matched = CompareWithBook(book, invoices, kXmlKinds, xml.findings).matched;
    EfdSource efdFile;
    efdFile.summary.complete = true;
    DocumentFigures inFile = d;
    inFile.company.clear();
    inFile.lines[{5102, 1800}].icms = 1801;
    inFile.origin = "linha 40";
    inFile.line = 40;
    SourceDocuments c100;
    c100.documents = {inFile};
    c100.voidedByNumber = true;
    efdFile.matched = CompareWithBook(book, c100, kEfdKinds, efdFile.comparison).matched;
    efdFile.apuracao.c190 = 1801;
    const ConferenciaResult r = Check(book, &xml, &efdFile);
    std::vector<std::string> lines;
    for (const Finding &f : r.findings)
        lines.push_back(TsvLine(f, true));
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "valor\t1\t55\t1\t7\t" + d.key + "\ticms:5102:18.00\t18.00\t\t18.01\tlinha 40\n",
                  "apuracao\t1\t\t\t\t\ticms_c190\t18.00\t\t18.01\tICMS das saídas próprias "
                  "do período nos C190 do arquivo (os cupons fiscais ficam fora do livro)\n",
              }));
    EXPECT_EQ(r.summary.matched, 1u);
    EXPECT_EQ(r.summary.efdMatched, 1u);
    EXPECT_EQ(
        TsvHeader(true),
        "verificacao\tempresa\tmodelo\tserie\tnumero\tchave\tcampo\tlivro\txml\tefd\tdetalhe\n");
}

} // namespace
