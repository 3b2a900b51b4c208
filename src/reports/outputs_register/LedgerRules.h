#pragma once
// What the ledger of printed books tells before a print: the company's last printed
// book, the book and sheet that continue it, and whether a period was printed already
// (an overlap) or leaves days unprinted after the last one printed (a gap). Plain
// functions over the ledger's rows, so the rules read and test apart from the database.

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
    core::TDateTime dataInicial = 0, dataFinal = 0; // the period printed
    core::TDateTime impressoEm = 0;
    std::string usuario;
    std::string sha256; // empty when no PDF was written
};

// The book of the company's latest row, over every row of that book: its first and
// last sheet, the days it covers, and whether a closing term ended it.
struct LastBook {
    int livro = 0;
    int primeiraFolha = 0, ultimaFolha = 0;
    core::TDateTime inicio = 0, fim = 0;
    bool encerrado = false;
};
std::optional<LastBook> LastPrintedBook(const std::vector<LedgerEntry> &entries);

// The book and first sheet of the next print: the sheet after the last one of the last
// book, or sheet P of the next book when the last book reached its last sheet N
// (N = 0: books without limit) or was closed by a closing term.
struct NextSheet {
    int livro = 0;
    int folha = 0;
};
NextSheet NextBookSheet(const LastBook &last, double numeroPaginaLivro, double paginaInicialLivro);

// "Último livro: 007, folhas 002 a 142, período 01/01/2026 a 31/01/2026", or the text
// for a company that has printed no book yet.
std::string LastBookLine(const std::optional<LastBook> &last);
inline constexpr const char *kLedgerUnavailable =
    "Registro de livros impressos indisponível nesta base de dados.";

// A period that overlaps one already printed for the company (the earliest such row),
// or that starts after the day following the last printed day (a gap).
struct PeriodConflict {
    enum class Kind { Overlap, Gap };
    Kind kind = Kind::Overlap;
    LedgerEntry entry;          // the row printed before
    core::TDateTime inicio = 0; // the period asked for
    core::TDateTime fim = 0;
    std::string Statement() const; // what is wrong, in one sentence
    std::string Question() const;  // the statement and the window's question
};
std::optional<PeriodConflict> CheckPeriod(const std::vector<LedgerEntry> &entries,
                                          core::TDateTime inicio, core::TDateTime fim);

} // namespace vazod::saidas
