#pragma once
// What the ledger of printed books tells before a print: the company's books as the
// rows record them, the book and sheet that continue the last one, and what stands
// against a print (a period printed before, days left unprinted after the last one
// printed, sheets of the book already printed or a book closed). Plain functions over
// the ledger's rows, so the rules read and test apart from the database.

#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"

namespace vazod::saidas {

// One row of the ledger: a bound book one print put pages into.
struct LedgerEntry {
    int livro = 0;
    int folhaInicial = 0, folhaFinal = 0;
    int paginas = 0;
    bool termoAbertura = false, termoEncerramento = false;
    // The days the row's pages cover. Rows written before each book carried its own
    // days hold the whole period of the print that wrote them.
    core::TDateTime dataInicial = 0, dataFinal = 0;
    core::TDateTime impressoEm = 0;
    std::string usuario;
    std::string sha256; // empty when no PDF was written
};

// A bound book over every row of it: its first and last sheet, the days it covers, and
// whether a closing term ended it.
struct LedgerBook {
    int livro = 0;
    int primeiraFolha = 0, ultimaFolha = 0;
    core::TDateTime inicio = 0, fim = 0;
    bool encerrado = false;
};
using LastBook = LedgerBook;

// The book of `livro` over its rows; none when no row has it.
std::optional<LedgerBook> BookOf(const std::vector<LedgerEntry> &entries, int livro);
// The books of the rows, in the order of their first rows.
std::vector<LedgerBook> BooksOf(const std::vector<LedgerEntry> &entries);
// The book of the company's latest row.
std::optional<LedgerBook> LastPrintedBook(const std::vector<LedgerEntry> &entries);

// "livro 007, folhas 002 a 142, período 01/01/2026 a 31/01/2026" (", encerrado" for a
// closed book): how every message names a book.
std::string BookText(const LedgerBook &book);

// The book and first sheet of the next print: the sheet after the last one of the last
// book, or sheet P of the next book when the last book reached its last sheet N
// (N = 0: books without limit) or was closed by a closing term. A company without
// books starts book 1 at sheet P. The register prints from sheet 2 on (a book's sheet
// 1 is its opening term), so a P below 2 gives sheet 2.
struct NextSheet {
    int livro = 0;
    int folha = 0;
};
NextSheet NextBookSheet(const LastBook &last, double numeroPaginaLivro, double paginaInicialLivro);
NextSheet FirstBookSheet(double paginaInicialLivro);

// "Último livro: 007, folhas 002 a 142, período 01/01/2026 a 31/01/2026", or the text
// for a company that has printed no book yet.
std::string LastBookLine(const std::optional<LastBook> &last);
inline constexpr const char *kLedgerUnavailable =
    "Registro de livros impressos indisponível nesta base de dados.";

// A period that overlaps ones already printed for the company, or that starts after
// the day following the last printed day (a gap).
struct PeriodConflict {
    enum class Kind { Overlap, Gap };
    Kind kind = Kind::Overlap;
    LedgerEntry entry;                // the (first) row printed before
    std::vector<LedgerEntry> entries; // an overlap: every row it overlaps, oldest first
    core::TDateTime inicio = 0;       // the period asked for
    core::TDateTime fim = 0;
    std::string Statement() const; // what is wrong, in one sentence
    std::string Question() const;  // the statement and the window's question
};
std::optional<PeriodConflict> CheckPeriod(const std::vector<LedgerEntry> &entries,
                                          core::TDateTime inicio, core::TDateTime fim);

// A print into sheets of a book that rows already hold (the book has sheets at or after
// the first sheet asked for), or into a closed book: what it printed could only be a
// copy of sheets recorded before, and is not recorded again.
struct SheetConflict {
    LedgerBook book; // the book, over its rows from the sheet asked for on
    bool encerrado = false;
    std::string Statement() const;
};
std::optional<SheetConflict> CheckSheets(const std::vector<LedgerEntry> &entries, int livro,
                                         int folha);

} // namespace vazod::saidas
