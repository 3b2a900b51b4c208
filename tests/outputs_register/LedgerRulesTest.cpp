// The ledger's rules: the last printed book, the book and sheet that continue it, and
// the period checks before a print.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FormatSettings.h"
#include "outputs_register/LedgerRules.h"

namespace vazod::saidas {
namespace {

core::TDateTime Day(int d, int m, int y = 2026) {
    return core::EncodeDate(y, m, d);
}

LedgerEntry Row(int livro, int primeira, int ultima, core::TDateTime inicio, core::TDateTime fim,
                bool encerrado = false) {
    LedgerEntry e;
    e.livro = livro;
    e.folhaInicial = primeira;
    e.folhaFinal = ultima;
    e.paginas = ultima - primeira + 1;
    e.dataInicial = inicio;
    e.dataFinal = fim;
    e.termoEncerramento = encerrado;
    return e;
}

class LedgerRules : public ::testing::Test {
    core::ScopedFormatSettings brazil{core::FormatSettings::Brazilian()};
};

TEST_F(LedgerRules, TheLastBookSpansEveryRowOfTheLatestRowsBook) {
    const std::vector<LedgerEntry> rows = {
        Row(6, 2, 300, Day(1, 1, 2025), Day(30, 11, 2025)),
        Row(7, 2, 80, Day(1, 12, 2025), Day(31, 12, 2025)),
        Row(7, 81, 142, Day(1, 1), Day(31, 1)),
    };
    const auto last = LastPrintedBook(rows);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->livro, 7);
    EXPECT_EQ(last->primeiraFolha, 2);
    EXPECT_EQ(last->ultimaFolha, 142);
    EXPECT_EQ(LastBookLine(last),
              "Último livro: 007, folhas 002 a 142, período 01/12/2025 a 31/01/2026");
    EXPECT_FALSE(LastPrintedBook({}));
    EXPECT_EQ(LastBookLine(std::nullopt), "Último livro: nenhum livro impresso para esta empresa.");
}

TEST_F(LedgerRules, TheNextSheetContinuesTheBookOrStartsTheNextAtPageP) {
    struct Case {
        const char *name;
        int ultimaFolha;
        bool encerrado;
        double n, p;
        NextSheet expected;
    };
    const Case cases[] = {
        {"no limit: the sheet after the last", 142, false, 0, 2, {7, 143}},
        {"limit not reached", 142, false, 300, 2, {7, 143}},
        {"one sheet before the limit", 299, false, 300, 2, {7, 300}},
        {"limit reached: next book at P", 300, false, 300, 2, {8, 2}},
        {"limit passed (a reprint ran on)", 305, false, 300, 3, {8, 3}},
        {"closed by a closing term", 142, true, 300, 2, {8, 2}},
        // The register prints from sheet 2: a new book's first sheet below it gives 2.
        {"closed, no limit, P = 1", 142, true, 0, 1, {8, 2}},
        {"first page 0 configured", 300, false, 300, 0, {8, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LastBook last{7, 2, c.ultimaFolha, Day(1, 1), Day(31, 1), c.encerrado};
        const NextSheet next = NextBookSheet(last, c.n, c.p);
        EXPECT_EQ(next.livro, c.expected.livro);
        EXPECT_EQ(next.folha, c.expected.folha);
    }
}

TEST_F(LedgerRules, APeriodOverlappingOrLeavingAGapAfterThePrintedOnesIsFound) {
    const std::vector<LedgerEntry> rows = {
        Row(7, 2, 80, Day(1, 1), Day(31, 1)),
        Row(7, 81, 142, Day(1, 2), Day(28, 2)),
    };
    using Kind = PeriodConflict::Kind;
    struct Case {
        const char *name;
        core::TDateTime inicio, fim;
        std::optional<Kind> kind;
        int folhaInicial; // of the row named
    };
    const Case cases[] = {
        {"the next month", Day(1, 3), Day(31, 3), std::nullopt, 0},
        {"the same period", Day(1, 2), Day(28, 2), Kind::Overlap, 81},
        {"the first month's last day", Day(31, 1), Day(31, 1), Kind::Overlap, 2},
        {"across both", Day(15, 1), Day(15, 2), Kind::Overlap, 2},
        {"ending on the first printed day", Day(1, 12, 2025), Day(1, 1), Kind::Overlap, 2},
        {"around all of it", Day(1, 12, 2025), Day(31, 3), Kind::Overlap, 2},
        {"before everything printed", Day(1, 12, 2025), Day(31, 12, 2025), std::nullopt, 0},
        {"one day left out", Day(2, 3), Day(31, 3), Kind::Gap, 81},
        {"a month left out", Day(1, 4), Day(30, 4), Kind::Gap, 81},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto conflict = CheckPeriod(rows, c.inicio, c.fim);
        ASSERT_EQ(conflict.has_value(), c.kind.has_value());
        if (!conflict) continue;
        EXPECT_EQ(conflict->kind, *c.kind);
        EXPECT_EQ(conflict->entry.folhaInicial, c.folhaInicial);
    }
    EXPECT_FALSE(CheckPeriod({}, Day(1, 5), Day(31, 5))) << "the first print of a company";
}

TEST_F(LedgerRules, TheQuestionsNameThePeriodTheBookAndTheSheets) {
    const std::vector<LedgerEntry> rows = {Row(7, 2, 142, Day(1, 1), Day(31, 1))};
    // A time of day on the dates asked for changes nothing.
    const auto overlap = CheckPeriod(rows, Day(1, 1) + 0.5, Day(31, 1) + 0.75);
    ASSERT_TRUE(overlap);
    EXPECT_EQ(overlap->Question(), "O período 01/01/2026 a 31/01/2026 já foi impresso no livro "
                                   "007, folhas 002 a 142. Deseja imprimir novamente?");
    const auto gap = CheckPeriod(rows, Day(1, 3), Day(31, 3));
    ASSERT_TRUE(gap);
    EXPECT_EQ(gap->Question(),
              "O último período impresso termina em 31/01/2026 (livro 007, folhas 002 a 142): "
              "os dias de 01/02/2026 a 28/02/2026 ficam sem impressão. Deseja imprimir assim "
              "mesmo?");
}

TEST_F(LedgerRules, SheetsPrintedBeforeOrAClosedBookStandAgainstAPrint) {
    const std::vector<LedgerEntry> rows = {
        Row(6, 2, 300, Day(1, 1, 2025), Day(30, 11, 2025), true),
        Row(7, 2, 80, Day(1, 12, 2025), Day(31, 12, 2025)),
        Row(7, 81, 142, Day(1, 1), Day(31, 1)),
    };
    struct Case {
        const char *name;
        int livro, folha;
        const char *statement; // nullptr: nothing stands against it
    };
    const Case cases[] = {
        {"the sheet after the last", 7, 143, nullptr},
        {"a book never printed", 8, 2, nullptr},
        {"the last sheet printed", 7, 142,
         "As folhas 081 a 142 do livro 007 já foram impressas (período 01/01/2026 a 31/01/2026)."},
        {"sheets of both rows", 7, 50,
         "As folhas 002 a 142 do livro 007 já foram impressas (período 01/12/2025 a 31/01/2026)."},
        {"past the end of a closed book", 6, 301,
         "O livro 006 foi encerrado (folhas 002 a 300, período 01/01/2025 a 30/11/2025)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto conflict = CheckSheets(rows, c.livro, c.folha);
        ASSERT_EQ(conflict.has_value(), c.statement != nullptr);
        if (conflict) {
            EXPECT_EQ(conflict->Statement(), c.statement);
        }
    }
}

TEST_F(LedgerRules, EachBookIsNamedWithItsOwnSheetsAndDays) {
    // Six books of one run: an overlap names every one of them.
    std::vector<LedgerEntry> rows;
    for (int m = 1; m <= 3; ++m)
        rows.push_back(Row(m, 2, 300, Day(1, m), Day(28, m)));
    const auto overlap = CheckPeriod(rows, Day(1, 1), Day(31, 3));
    ASSERT_TRUE(overlap);
    EXPECT_EQ(overlap->Statement(),
              "O período 01/01/2026 a 31/03/2026 já foi impresso: livro 001, folhas 002 a 300, "
              "período 01/01/2026 a 28/01/2026; livro 002, folhas 002 a 300, período 01/02/2026 "
              "a 28/02/2026; livro 003, folhas 002 a 300, período 01/03/2026 a 28/03/2026.");
    rows.back().termoEncerramento = true;
    EXPECT_EQ(LastBookLine(LastPrintedBook(rows)),
              "Último livro: 003, folhas 002 a 300, período 01/03/2026 a 28/03/2026, encerrado");
}

} // namespace
} // namespace vazod::saidas
