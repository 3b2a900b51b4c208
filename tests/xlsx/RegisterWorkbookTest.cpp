// The register as a workbook (vazod-livro-saidas --xlsx): its sheets, headers and
// cells read back from the file, and its sums against the company totals of the PDF
// of the same run, to the cent.
#include <gtest/gtest.h>

#include <cmath>

#include "E2eSupport.h"
#include "RegisterBook.h"
#include "XlsxReadBack.h"

namespace vazod::e2e {
namespace {

namespace fs = std::filesystem;
using test::XlsxBook;
using test::XlsxCell;
using test::XlsxSheet;

const std::vector<std::string> kHeaders = {"DATA EMISSÃO",
                                           "ESP",
                                           "SERIE",
                                           "NUMERO DOCUMENTO",
                                           "CODIGO DESTINATARIO",
                                           "UF",
                                           "VALOR CONTABIL",
                                           "CFOP",
                                           "ICMS/IPI",
                                           "BASE CALCULO",
                                           "ALIQ",
                                           "IMPOSTO DEBITADO",
                                           "ISENTAS",
                                           "OUTRAS",
                                           "OBSERVAÇÃO",
                                           "CHAVE DE ACESSO",
                                           "IE DESTINATARIO"};

struct WorkbookRun {
    CommandResult result;
    std::vector<std::string> pages; // of the PDF, when asked for
    fs::path workbook;
};

// One run with --xlsx (and --pdf unless `withPdf` is false) into `scratch`.
WorkbookRun RunWithWorkbook(const StandIn &db, const TempDir &scratch,
                            std::vector<std::string> options, bool withPdf = true) {
    WorkbookRun run;
    run.workbook = scratch.path() / "livro.xlsx";
    const fs::path pdf = scratch.path() / "livro.pdf";
    std::vector<std::string> args{"--db", db.Url(), "--xlsx", run.workbook.string()};
    if (withPdf) args.insert(args.end(), {"--pdf", pdf.string()});
    args.insert(args.end(), options.begin(), options.end());
    run.result = RunProgram("vazod-livro-saidas", args);
    if (withPdf && fs::exists(pdf)) run.pages = PdfPages(pdf);
    return run;
}

std::vector<std::string> HeaderRow(const XlsxSheet &sheet) {
    std::vector<std::string> headers;
    for (int c = 0; sheet.At(0, c) != nullptr; ++c)
        headers.push_back(sheet.At(0, c)->text);
    return headers;
}

double Number(const XlsxSheet &sheet, int row, int col) {
    const XlsxCell *cell = sheet.At(row, col);
    return cell != nullptr && cell->kind == XlsxCell::Kind::Number ? cell->number : 0;
}

std::string Text(const XlsxSheet &sheet, int row, int col) {
    const XlsxCell *cell = sheet.At(row, col);
    return cell != nullptr ? cell->text : "";
}

// The last row of the documents of sheet "Registro" (from 0): the total rows follow
// after a blank one.
int LastDocumentRow(const XlsxSheet &sheet) {
    int r = 1;
    while (r < sheet.Rows() && sheet.At(r, 0) != nullptr)
        ++r;
    return r - 1;
}

// Sum of column `header` over the documents' rows whose "ICMS/IPI" is `kind` (any
// when empty) and whose CFOP is not `leftOut`.
double Sum(const XlsxSheet &sheet, const std::string &header, const std::string &kind = "",
           const std::string &leftOut = "") {
    const int col = sheet.Column(header), kindCol = sheet.Column("ICMS/IPI"),
              cfopCol = sheet.Column("CFOP");
    double sum = 0;
    for (int r = 1; r <= LastDocumentRow(sheet); ++r)
        if ((kind.empty() || Text(sheet, r, kindCol) == kind) &&
            (leftOut.empty() || Text(sheet, r, cfopCol) != leftOut))
            sum += Number(sheet, r, col);
    return sum;
}

double Cents(double v) {
    return std::round(v * 100);
}

// The workbook's sums equal the company totals the PDF prints, leaving out the tax
// lines of CFOP `leftOut`.
void ExpectSumsMatchThePdf(const WorkbookRun &run, const std::string &leftOut = "") {
    const Book book = ReadBook(run.pages);
    ASSERT_TRUE(book.totals.has_value());
    const XlsxBook workbook(run.workbook);
    const XlsxSheet &sheet = workbook.Sheet("Registro");
    EXPECT_EQ(Cents(Sum(sheet, "VALOR CONTABIL")), Cents(book.totals->valorContabil));
    EXPECT_EQ(Cents(Sum(sheet, "IMPOSTO DEBITADO", "ICMS", leftOut)), Cents(book.totals->icms[1]));
    const double ipi = book.totals->ipi ? book.totals->ipi->at(1) : 0;
    EXPECT_EQ(Cents(Sum(sheet, "IMPOSTO DEBITADO", "IPI", leftOut)), Cents(ipi));
}

class RegisterWorkbook : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    }
};

TEST_F(RegisterWorkbook, FixtureBookRowsCellsAndSummaries) {
    const StandIn db(StandIn::Kind::Fixture);
    const TempDir scratch;
    const WorkbookRun run =
        RunWithWorkbook(db, scratch, Options(1, {"--resumo-uf", "--resumo-cfop", "--resumo-st"}));
    ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError;
    EXPECT_FALSE(fs::exists(run.workbook.string() + ".part"));
    const XlsxBook book(run.workbook);
    EXPECT_EQ(book.SheetNames(),
              (std::vector<std::string>{"Registro", "Resumo UF", "Resumo CFOP", "Resumo ST"}));

    const XlsxSheet &reg = book.Sheet("Registro");
    EXPECT_EQ(HeaderRow(reg), kHeaders);
    EXPECT_EQ(reg.frozenRows, 1);
    const int lastDocument = LastDocumentRow(reg);
    // The filter ends with the documents: sorting them leaves the totals below.
    EXPECT_EQ(reg.autoFilter, "A1:Q" + std::to_string(lastDocument + 1));
    for (int c = 0; c < 17; ++c)
        EXPECT_GT(reg.widths.count(c), 0u) << "column " << c;

    // Every row: a date cell, text for the document's columns, numbers for amounts.
    std::map<std::string, int> rowsPerDocument;
    for (int r = 1; r <= lastDocument; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        ASSERT_NE(reg.At(r, 0), nullptr);
        EXPECT_TRUE(reg.At(r, 0)->IsDate());
        EXPECT_EQ(reg.At(r, 1)->kind, XlsxCell::Kind::Text);
        for (int c : {6, 9, 10, 11, 12, 13})
            if (reg.At(r, c) != nullptr) {
                EXPECT_EQ(reg.At(r, c)->kind, XlsxCell::Kind::Number);
                EXPECT_EQ(reg.At(r, c)->format, "#,##0.00");
            }
        ++rowsPerDocument[Text(reg, r, 3)];
    }
    // The fixture's ten records: NF 1001 from 03/11/2011, the voided range as a row.
    EXPECT_EQ(rowsPerDocument.size(), 10u);
    EXPECT_EQ(Text(reg, 1, 3), "1001");
    EXPECT_EQ(Number(reg, 1, 0), 40850); // 03/11/2011
    EXPECT_EQ(Number(reg, 1, 6), 1300.00);
    // The access key and the recipient's state registration, by which a bookkeeper
    // looks a document up.
    EXPECT_EQ(Text(reg, 1, reg.Column("CHAVE DE ACESSO")),
              "35111161284593000150550010000010011012345678");
    EXPECT_EQ(Text(reg, 1, reg.Column("IE DESTINATARIO")), "110042490114");
    bool voidRow = false;
    for (int r = 1; r <= lastDocument; ++r)
        if (Text(reg, r, 3) == "1008 a 1010") {
            voidRow = true;
            EXPECT_EQ(Text(reg, r, 14).rfind("Inutilizada", 0), 0u);
            EXPECT_EQ(Number(reg, r, 6), 0);
            EXPECT_EQ(reg.At(r, 15), nullptr) << "a voided range has no access key";
        }
    EXPECT_TRUE(voidRow);

    // The book's own totals below the documents, as its last page prints them:
    // the accounting value, then a row for ICMS and one for IPI (company 1 pays IPI).
    const Book printed = ReadBook(run.pages);
    ASSERT_TRUE(printed.totals && printed.totals->ipi);
    const int total = lastDocument + 2;
    EXPECT_EQ(reg.At(lastDocument + 1, 0), nullptr) << "a blank row before the totals";
    EXPECT_EQ(Text(reg, total, 0), "Total");
    EXPECT_EQ(Cents(Number(reg, total, 6)), Cents(printed.totals->valorContabil));
    EXPECT_EQ(Text(reg, total, 8), "ICMS");
    EXPECT_EQ(Text(reg, total + 1, 8), "IPI");
    for (int i = 0; i < 4; ++i) {
        const int col = i == 0 ? 9 : 10 + i; // base, imposto, isentas, outras
        EXPECT_EQ(Cents(Number(reg, total, col)), Cents(printed.totals->icms[i])) << col;
        EXPECT_EQ(Cents(Number(reg, total + 1, col)), Cents(printed.totals->ipi->at(i))) << col;
    }
    EXPECT_EQ(reg.Rows(), total + 2);
    // The accounting value of a document with several lines counts once. The book
    // prints the delivery NF 1007 (CFOP 5116) as tax lines under its sale NF 1006, as
    // the workbook does, but its company totals leave the delivery out.
    ExpectSumsMatchThePdf(run, "5116");
    EXPECT_EQ(
        Cents(Sum(reg, "IMPOSTO DEBITADO", "ICMS") - Sum(reg, "IMPOSTO DEBITADO", "ICMS", "5116")),
        27000);
    EXPECT_EQ(
        Cents(Sum(reg, "IMPOSTO DEBITADO", "IPI") - Sum(reg, "IMPOSTO DEBITADO", "IPI", "5116")),
        15000);

    // Summaries: a row per key and a total row that adds them up.
    for (const char *name : {"Resumo UF", "Resumo CFOP", "Resumo ST"}) {
        SCOPED_TRACE(name);
        const XlsxSheet &s = book.Sheet(name);
        const int last = s.Rows() - 1;
        ASSERT_GE(last, 2);
        EXPECT_EQ(Text(s, last, 0), "Total");
        EXPECT_EQ(s.At(last - 1, 0), nullptr) << "a blank row before the total";
        EXPECT_EQ(s.autoFilter.substr(s.autoFilter.find(':') + 2), std::to_string(last - 1))
            << "the total row is outside the filter: " << s.autoFilter;
        EXPECT_EQ(s.frozenRows, 1);
        for (int c = 1; s.At(0, c) != nullptr; ++c) {
            double sum = 0;
            for (int r = 1; r < last; ++r)
                sum += Number(s, r, c);
            EXPECT_EQ(Cents(sum), Cents(Number(s, last, c))) << "column " << c;
        }
    }
    EXPECT_EQ(HeaderRow(book.Sheet("Resumo UF")).front(), "UF");
    EXPECT_EQ(HeaderRow(book.Sheet("Resumo ST")),
              (std::vector<std::string>{"CFOP", "Base Cálculo", "ICMS ST"}));
}

TEST_F(RegisterWorkbook, DemoBookSumsEqualThePdfTotalsToTheCent) {
    const StandIn db(StandIn::Kind::Demo, 400);
    const TempDir scratch;
    const WorkbookRun run =
        RunWithWorkbook(db, scratch, Options(1, {}, "01/01/2026", "30/06/2026"));
    ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError;
    ExpectSumsMatchThePdf(run);
    EXPECT_EQ(XlsxBook(run.workbook).SheetNames(), (std::vector<std::string>{"Registro"}));
}

TEST_F(RegisterWorkbook, AloneWithoutMovementAndIntoAMissingFolder) {
    const StandIn db(StandIn::Kind::Fixture);
    const TempDir scratch;
    // Alone: no PDF, the same rows.
    const WorkbookRun alone = RunWithWorkbook(db, scratch, Options(1), /*withPdf=*/false);
    ASSERT_EQ(alone.result.exitCode, 0) << alone.result.standardError;
    EXPECT_FALSE(fs::exists(scratch.path() / "livro.pdf"));
    EXPECT_GT(XlsxBook(alone.workbook).Sheet("Registro").Rows(), 10);

    // A period without movement: the headers alone.
    const WorkbookRun empty = RunWithWorkbook(
        db, scratch, Options(1, {"--resumo-uf"}, "01/01/2001", "31/01/2001"), false);
    ASSERT_EQ(empty.result.exitCode, 0) << empty.result.standardError;
    const XlsxBook emptyBook(empty.workbook);
    EXPECT_EQ(emptyBook.SheetNames(), (std::vector<std::string>{"Registro"}));
    EXPECT_EQ(emptyBook.Sheet("Registro").Rows(), 1);
    EXPECT_EQ(HeaderRow(emptyBook.Sheet("Registro")), kHeaders);

    // A folder that is not there: a failure, and nothing left behind.
    const fs::path missing = scratch.path() / "nao-existe" / "livro.xlsx";
    const CommandResult failed = RunProgram("vazod-livro-saidas", [&] {
        std::vector<std::string> a{"--db", db.Url(), "--xlsx", missing.string()};
        const auto o = Options(1);
        a.insert(a.end(), o.begin(), o.end());
        return a;
    }());
    EXPECT_EQ(failed.exitCode, 1) << failed.standardError;
    EXPECT_FALSE(fs::exists(missing.parent_path()));

    // Some output is still required.
    std::vector<std::string> none{"--db", db.Url()};
    const auto o = Options(1);
    none.insert(none.end(), o.begin(), o.end());
    EXPECT_EQ(RunProgram("vazod-livro-saidas", none).exitCode, 2);
}

} // namespace
} // namespace vazod::e2e
