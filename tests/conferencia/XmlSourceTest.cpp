// The XML side of the conferência on files a hostile or careless issuer could send:
// a cancellation whose key is not 44 digits is skipped, never a failure of the check;
// and on the order files come in: a cancellation read before or after its invoice
// cancels it the same, an invoice read twice names the file it was first read in.

#include <gtest/gtest.h>

#include <fstream>

#include "NfeFixture.h"
#include "TempDir.h"
#include "conferencia/FindingsTsv.h"
#include "conferencia/XmlSource.h"
#include "core/DateTime.h"

namespace vazod::saidas::conferencia {
namespace {

namespace nfe = fiscal::nfe::test;

BookCompany Company() {
    BookCompany company;
    company.codigoEmpresa = company.empresasAgrupadas = "14";
    company.cnpj = "34128745000152";
    return company;
}

TEST(XmlSource, ACancellationOfAMalformedKeyIsSkippedAndAGoodOneStandsForItsInvoice) {
    test::TempDir dir;
    // The issuer's CNPJ and model 55 where a key has them, letters for series and number.
    std::ofstream(dir.path() / "a.xml") << nfe::Cancellation("351808"
                                                             "34128745000152"
                                                             "55"
                                                             "ABC"
                                                             "DEFGHIJKL"
                                                             "1"
                                                             "00000000"
                                                             "0");
    std::ofstream(dir.path() / "b.xml") << nfe::Cancellation("351808"
                                                             "34128745000152"
                                                             "55"
                                                             "001"
                                                             "000047450"
                                                             "1"
                                                             "00000000"
                                                             "0");
    DocumentList list;
    std::vector<Finding> faults;
    const XmlSummary s = ReadXmlDocuments(fiscal::nfe::ListXmlFolder(dir.path()), Company(),
                                          core::EncodeDate(2018, 1, 1),
                                          core::EncodeDate(2018, 12, 31), list, faults);
    const std::vector<fiscal::DocumentFigures> &documents = list.source.documents;
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].series, 1);
    EXPECT_EQ(documents[0].number, 47450);
    EXPECT_EQ(documents[0].situation, fiscal::Situation::Cancelled);
    EXPECT_EQ(s.skipped.at("de outro emitente"), 1u);
    EXPECT_TRUE(faults.empty());
}

TEST(XmlSource, ACancellationBeforeOrAfterItsInvoiceAndAKeyReadTwice) {
    const std::string before = "35180834128745000152550010000474491454651420";
    const std::string after = "35180834128745000152550010000474501000000011";
    test::TempDir dir;
    const auto write = [&](const char *name, const std::string &xml) {
        std::ofstream(dir.path() / name) << xml;
    };
    write("a-evento.xml", nfe::Cancellation(before)); // read before its invoice
    write("b-nota.xml", nfe::Invoice(nfe::Protocol(100, before), "", before));
    write("c-nota.xml", nfe::Invoice(nfe::Protocol(100, after), "", after));
    write("d-evento.xml", nfe::Cancellation(after)); // read after it
    write("e-copia.xml", nfe::Invoice(nfe::Protocol(100, before), "", before));
    // The book holds both invoices authorised, with the XML's figures.
    BookData book;
    book.company = Company();
    book.inicio = core::EncodeDate(2018, 8, 1);
    book.fim = core::EncodeDate(2018, 8, 31);
    DocumentList read;
    std::vector<Finding> ignored;
    ReadXmlDocuments(fiscal::nfe::ListXmlFolder(dir.path()), book.company, book.inicio, book.fim,
                     read, ignored);
    for (fiscal::DocumentFigures d : read.source.documents) {
        d.company = "14";
        d.situation = fiscal::Situation::Authorised;
        book.Add(d);
    }

    const XmlSource s = ReadXmlSource(dir.path(), book);
    std::vector<std::string> lines;
    for (const Finding &f : s.findings) {
        const std::string line = TsvLine(f);
        lines.push_back(line.substr(0, line.size() - 1));
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "situacao\t14\t55\t1\t47449\t" + before +
                             "\tsituacao\tautorizada\tcancelada\tb-nota.xml",
                         "situacao\t14\t55\t1\t47450\t" + after +
                             "\tsituacao\tautorizada\tcancelada\tc-nota.xml",
                         "xml_invalido\t14\t55\t1\t47449\t" + before +
                             "\t\t\t\te-copia.xml: chave repetida (já lida em b-nota.xml)",
                     }));
    EXPECT_EQ(s.matched, 2u);
    EXPECT_EQ(s.summary.cancellations, 2u);
    EXPECT_EQ(s.summary.invoices, 2u);
}

} // namespace
} // namespace vazod::saidas::conferencia
