// The conferência's checks on data already read: the numbering of a series and the
// book against a source of documents, each fault found by kind, key and field.

#include <gtest/gtest.h>

#include "conferencia/Conferencia.h"
#include "conferencia/FindingsTsv.h"
#include "conferencia/NumberingCheck.h"
#include "conferencia/SourceComparison.h"

using namespace vazod::saidas::conferencia;
using vazod::fiscal::DocumentFigures;
using vazod::fiscal::Situation;

namespace {

DocumentFigures Doc(std::int64_t number, Situation s = Situation::Authorised, int series = 1) {
    DocumentFigures d;
    d.company = "1";
    d.model = 55;
    d.series = series;
    d.number = number;
    d.key = "3518083412874500015255" + std::string(3 - std::to_string(series).size(), '0') +
            std::to_string(series) + std::string(9 - std::to_string(number).size(), '0') +
            std::to_string(number) + "1000000000";
    d.situation = s;
    d.accountingValue = 10000;
    if (s == Situation::Authorised) d.lines[{5102, 1800}] = {10000, 1800, 0, 0};
    d.origin = "n" + std::to_string(number) + ".xml";
    return d;
}

BookData Book(std::vector<DocumentFigures> docs) {
    BookData b;
    b.company.codigoEmpresa = "1";
    b.documents = std::move(docs);
    return b;
}

std::vector<std::string> Lines(const std::vector<Finding> &findings) {
    std::vector<std::string> out;
    for (const Finding &f : findings) {
        std::string line = TsvLine(f);
        out.push_back(line.substr(0, line.size() - 1));
    }
    return out;
}

std::vector<std::string> Numbering(const BookData &b) {
    std::vector<Finding> f;
    CheckNumbering(b, f);
    SortFindings(f);
    return Lines(f);
}

} // namespace

TEST(Numbering, GapsAreRangesOutsideVoidsAndDocuments) {
    BookData b = Book({Doc(10), Doc(11), Doc(15), Doc(20), Doc(21, Situation::Denied)});
    BookVoidedRange v;
    v.model = 55;
    v.series = 1;
    v.first = 16;
    v.last = 17;
    b.voided.push_back(v);
    b.lastBefore[{55, 1}] = 7; // the series went on from 7 before the period
    EXPECT_EQ(Numbering(b),
              (std::vector<std::string>{
                  "lacuna\t1\t55\t1\t8-9\t\t\t\t\t2 números sem documento nem inutilização",
                  "lacuna\t1\t55\t1\t12-14\t\t\t\t\t3 números sem documento nem inutilização",
                  "lacuna\t1\t55\t1\t18-19\t\t\t\t\t2 números sem documento nem inutilização",
                  "denegado\t1\t55\t1\t21\t" + Doc(21).key + "\t\tdenegada\t\tuso denegado",
              }));
}

TEST(Numbering, TwiceIssuedAndVoidedAndIssued) {
    BookData b = Book({Doc(1), Doc(2), Doc(2), Doc(3)});
    BookVoidedRange v;
    v.model = 55;
    v.series = 1;
    v.first = 3;
    v.last = 3;
    b.voided.push_back(v);
    const auto lines = Numbering(b);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 20), "duplicado\t1\t55\t1\t2\t3");
    EXPECT_EQ(lines[1].substr(0, 27), "inutilizado_e_emitido\t1\t55\t");
}

TEST(Numbering, ASeriesStartsWhereItsLastBeforeThePeriodEnded) {
    BookData b = Book({Doc(5), Doc(6)});
    b.lastBefore[{55, 1}] = 9; // numbering restarted: nothing to report before 5
    EXPECT_TRUE(Numbering(b).empty());
    b.documents = {Doc(5, Situation::Authorised, 2)}; // another series, alone
    EXPECT_TRUE(Numbering(b).empty());
}

TEST(Comparison, EachDifferenceByKindKeyAndField) {
    BookData book = Book({Doc(1), Doc(2), Doc(3), Doc(4, Situation::Cancelled), Doc(5)});
    book.documents[4].key.clear(); // a book document without a key matches by number
    SourceDocuments xml;
    DocumentFigures two = Doc(2);
    two.lines[{5102, 1800}].icms += 1; // one cent
    two.lines[{5102, 1800}].icmsSt = 500;
    DocumentFigures three = Doc(3, Situation::Cancelled);
    DocumentFigures four = Doc(4); // cancelled in the book, authorised XML, no event
    DocumentFigures six = Doc(6);  // the book lacks it
    xml.documents = {two, three, four, Doc(5), six};
    std::vector<Finding> findings;
    const ComparisonCounts counts = CompareWithBook(book, xml, kXmlKinds, findings);
    SortFindings(findings);
    EXPECT_EQ(counts.matched, 4u);
    std::vector<std::string> brief;
    for (const Finding &f : findings)
        brief.push_back(std::string(KindCode(f.kind)) + " " + f.NumeroText() + " " + f.campo + " " +
                        f.LivroText() + " " + f.FonteText());
    EXPECT_EQ(brief, (std::vector<std::string>{
                         "xml_sem_lancamento 6   autorizada",
                         "lancamento_sem_xml 1  autorizada ",
                         "situacao 3 situacao autorizada cancelada",
                         "situacao 4 situacao cancelada autorizada",
                         "valor 2 icms:5102:18.00 18.00 18.01",
                         "valor 2 icms_st:5102 0.00 5.00",
                     }));
}

TEST(Comparison, VoidedRangesOnOneSideOnly) {
    BookData book = Book({});
    for (auto [first, last, inBook] :
         {std::tuple{10, 12, true}, std::tuple{20, 20, true}, std::tuple{30, 31, false}}) {
        BookVoidedRange v;
        v.company = "1";
        v.model = 55;
        v.series = 1;
        v.first = first;
        v.last = last;
        v.inBook = inBook;
        book.voided.push_back(v);
    }
    SourceDocuments xml;
    for (auto [first, last] : {std::pair{10, 12}, std::pair{40, 45}}) {
        vazod::fiscal::VoidedRange r;
        r.model = 55;
        r.series = 1;
        r.first = first;
        r.last = last;
        r.origin = "inut.xml";
        xml.voided.push_back(r);
    }
    std::vector<Finding> findings;
    CompareWithBook(book, xml, kXmlKinds, findings);
    SortFindings(findings);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].LivroText(), "20");
    EXPECT_EQ(findings[1].FonteText(), "40 a 45");
    EXPECT_EQ(findings[1].NumeroText(), "40-45");
}

TEST(Conferencia, SummaryCountsFindingsByKindAndTheTsvHeaderIsFixed) {
    const ConferenciaResult r = Check(Book({Doc(1), Doc(3)}), nullptr);
    EXPECT_EQ(r.summary.bookDocuments, 2u);
    EXPECT_EQ(r.summary.byKind[static_cast<int>(FindingKind::Lacuna)], 1u);
    EXPECT_EQ(r.summary.Findings(), 1u);
    EXPECT_EQ(TsvHeader(),
              "verificacao\tempresa\tmodelo\tserie\tnumero\tchave\tcampo\tlivro\txml\tdetalhe\n");
}
