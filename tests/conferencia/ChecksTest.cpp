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
    for (const DocumentFigures &d : docs)
        b.Add(d);
    return b;
}

// A voided range of model 55, series 1: of the book (printed in it, or not), of a source.
BookVoidedRange BookVoided(std::int64_t first, std::int64_t last, bool inBook = true) {
    BookVoidedRange v;
    v.company = "1";
    v.model = 55;
    v.series = 1;
    v.first = first;
    v.last = last;
    v.inBook = inBook;
    return v;
}

vazod::fiscal::VoidedRange SourceVoided(std::int64_t first, std::int64_t last,
                                        const std::string &origin, long line = 0) {
    vazod::fiscal::VoidedRange r;
    r.model = 55;
    r.series = 1;
    r.first = first;
    r.last = last;
    r.origin = origin;
    r.line = line;
    return r;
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
    BookData other = Book({Doc(5, Situation::Authorised, 2)}); // another series, alone
    other.lastBefore = b.lastBefore;
    EXPECT_TRUE(Numbering(other).empty());
}

TEST(Comparison, EachDifferenceByKindKeyAndField) {
    DocumentFigures five = Doc(5);
    five.key.clear(); // a book document without a key matches by number
    BookData book = Book({Doc(1), Doc(2), Doc(3), Doc(4, Situation::Cancelled), five});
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

// The book holds its keys packed: one that is not 44 digits (typed in by hand) is kept as
// it is, a key the book holds twice matches its first document, and a source document
// matched by number with a book document without a key is still cancelled by its key.
TEST(Comparison, TheBooksKeysAsItHoldsThem) {
    DocumentFigures odd = Doc(1);
    odd.key = "NF 0001";
    DocumentFigures keyless = Doc(3);
    keyless.key.clear();
    const BookData book = Book({odd, Doc(2), Doc(2), keyless});
    SourceComparer comparer(book, kXmlKinds);
    DocumentFigures oddInSource = Doc(1, Situation::Cancelled);
    oddInSource.key = "NF 0001";
    comparer.Add(oddInSource, 0);
    DocumentFigures two = Doc(2);
    two.accountingValue += 1; // against the first of the two
    comparer.Add(two, 1);
    comparer.Add(Doc(3), 2);
    EXPECT_FALSE(comparer.Cancel(Doc(9).key));
    EXPECT_EQ(comparer.PlaceOf(Doc(3).key), 2u);
    EXPECT_TRUE(comparer.Cancel(Doc(3).key)); // its event, read after it
    std::vector<Finding> findings;
    SourcePlaces places;
    places.name = [](SourcePlace p) { return "p" + std::to_string(p); };
    places.line = [](SourcePlace) { return 0L; };
    EXPECT_EQ(comparer.Finish(findings, places, true, false).matched, 3u);
    SortFindings(findings);
    std::vector<std::string> brief;
    for (const Finding &f : findings)
        brief.push_back(std::string(KindCode(f.kind)) + " " + f.NumeroText() + " " + f.chave + " " +
                        f.campo + " " + f.LivroText() + " " + f.FonteText() + " " + f.detalhe);
    EXPECT_EQ(brief,
              (std::vector<std::string>{
                  "lancamento_sem_xml 2 " + Doc(2).key + "  autorizada  documento do livro sem XML",
                  "situacao 1 NF 0001 situacao autorizada cancelada p0",
                  "situacao 3  situacao autorizada cancelada p2",
                  "valor 2 " + Doc(2).key + " valor_contabil 100.00 100.01 p1",
              }));
}

TEST(Comparison, VoidedRangesOnOneSideOnly) {
    BookData book = Book({});
    book.voided = {BookVoided(10, 12), BookVoided(20, 20), BookVoided(30, 31, false)};
    SourceDocuments xml;
    xml.voided = {SourceVoided(10, 12, "inut.xml"), SourceVoided(40, 45, "inut.xml")};
    std::vector<Finding> findings;
    CompareWithBook(book, xml, kXmlKinds, findings);
    SortFindings(findings);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].LivroText(), "20");
    EXPECT_EQ(findings[1].FonteText(), "40 a 45");
    EXPECT_EQ(findings[1].NumeroText(), "40-45");
}

TEST(Comparison, VoidedNumbersOfAnEfdAreComparedNumberByNumber) {
    BookData book = Book({});
    book.voided = {BookVoided(10, 12), BookVoided(13, 15)};
    SourceDocuments file;
    file.voidedByNumber = true;
    file.voided = {SourceVoided(10, 12, "linha 10", 10), SourceVoided(14, 16, "linha 14", 14)};
    std::vector<Finding> findings;
    CompareWithBook(book, file, kEfdKinds, findings);
    SortFindings(findings);
    // The book's 10-12 and 13-15 are one run, 10-15; the file's 10-12 and 14-16 two.
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].NumeroText(), "13");
    EXPECT_EQ(findings[0].LivroText(), "13");
    EXPECT_EQ(findings[1].NumeroText(), "16");
    EXPECT_EQ(findings[1].FonteText(), "16");
    EXPECT_EQ(findings[1].detalhe, "linha 14");
}

TEST(Conferencia, SummaryCountsFindingsByKindAndTheTsvHeaderIsFixed) {
    const ConferenciaResult r = Check(Book({Doc(1), Doc(3)}), nullptr);
    EXPECT_EQ(r.summary.bookDocuments, 2u);
    EXPECT_EQ(r.summary.byKind[static_cast<int>(FindingKind::Lacuna)], 1u);
    EXPECT_EQ(r.summary.Findings(), 1u);
    EXPECT_EQ(TsvHeader(),
              "verificacao\tempresa\tmodelo\tserie\tnumero\tchave\tcampo\tlivro\txml\tdetalhe\n");
}
