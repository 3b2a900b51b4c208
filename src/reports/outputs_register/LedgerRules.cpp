#include "outputs_register/LedgerRules.h"

#include <algorithm>
#include <cmath>

#include "core/FormatFloat.h"

namespace vazod::saidas {

namespace {

std::string Number(int value) {
    return core::FormatFloat("###,000", value);
}

std::string Day(core::TDateTime value) {
    return core::FormatDateTime("dd/mm/yyyy", value);
}

std::string Sheets(int first, int last) {
    return "folhas " + Number(first) + " a " + Number(last);
}

void Widen(LedgerBook &book, const LedgerEntry &e, bool first) {
    book.primeiraFolha = first ? e.folhaInicial : std::min(book.primeiraFolha, e.folhaInicial);
    book.ultimaFolha = first ? e.folhaFinal : std::max(book.ultimaFolha, e.folhaFinal);
    book.inicio = first ? e.dataInicial : std::min(book.inicio, e.dataInicial);
    book.fim = first ? e.dataFinal : std::max(book.fim, e.dataFinal);
    book.encerrado = book.encerrado || e.termoEncerramento;
}

std::string RowText(const LedgerEntry &e) {
    return "livro " + Number(e.livro) + ", " + Sheets(e.folhaInicial, e.folhaFinal);
}

// The first sheet of a new book: P, but never below the register's first page.
int NewBookSheet(double paginaInicialLivro) {
    return std::max(2, static_cast<int>(paginaInicialLivro));
}

} // namespace

std::optional<LedgerBook> BookOf(const std::vector<LedgerEntry> &entries, int livro) {
    std::optional<LedgerBook> book;
    for (const LedgerEntry &e : entries) {
        if (e.livro != livro) continue;
        const bool first = !book;
        if (first) book = LedgerBook{livro};
        Widen(*book, e, first);
    }
    return book;
}

std::vector<LedgerBook> BooksOf(const std::vector<LedgerEntry> &entries) {
    std::vector<LedgerBook> books;
    for (const LedgerEntry &e : entries) {
        const bool seen = std::any_of(books.begin(), books.end(),
                                      [&](const LedgerBook &b) { return b.livro == e.livro; });
        if (!seen) books.push_back(*BookOf(entries, e.livro));
    }
    return books;
}

std::optional<LedgerBook> LastPrintedBook(const std::vector<LedgerEntry> &entries) {
    if (entries.empty()) return std::nullopt;
    return BookOf(entries, entries.back().livro);
}

std::string BookText(const LedgerBook &book) {
    return "livro " + Number(book.livro) + ", " + Sheets(book.primeiraFolha, book.ultimaFolha) +
           ", período " + Day(book.inicio) + " a " + Day(book.fim) +
           (book.encerrado ? ", encerrado" : "");
}

NextSheet NextBookSheet(const LastBook &last, double numeroPaginaLivro, double paginaInicialLivro) {
    const int n = static_cast<int>(numeroPaginaLivro);
    const bool full = n != 0 && last.ultimaFolha >= n;
    if (full || last.encerrado) return {last.livro + 1, NewBookSheet(paginaInicialLivro)};
    return {last.livro, last.ultimaFolha + 1};
}

NextSheet FirstBookSheet(double paginaInicialLivro) {
    return {1, NewBookSheet(paginaInicialLivro)};
}

std::string LastBookLine(const std::optional<LastBook> &last) {
    if (!last) return "Último livro: nenhum livro impresso para esta empresa.";
    return "Último livro: " + BookText(*last).substr(std::string("livro ").size());
}

std::optional<PeriodConflict> CheckPeriod(const std::vector<LedgerEntry> &entries,
                                          core::TDateTime inicio, core::TDateTime fim) {
    inicio = std::trunc(inicio);
    fim = std::trunc(fim);
    PeriodConflict overlap{PeriodConflict::Kind::Overlap, {}, {}, inicio, fim};
    for (const LedgerEntry &e : entries)
        if (std::trunc(e.dataInicial) <= fim && std::trunc(e.dataFinal) >= inicio)
            overlap.entries.push_back(e);
    if (!overlap.entries.empty()) {
        overlap.entry = overlap.entries.front();
        return overlap;
    }
    const LedgerEntry *latest = nullptr;
    for (const LedgerEntry &e : entries)
        if (!latest || e.dataFinal >= latest->dataFinal) latest = &e;
    if (latest && inicio > std::trunc(latest->dataFinal) + 1)
        return PeriodConflict{PeriodConflict::Kind::Gap, *latest, {}, inicio, fim};
    return std::nullopt;
}

std::string PeriodConflict::Statement() const {
    if (kind == Kind::Gap)
        return "O último período impresso termina em " + Day(entry.dataFinal) + " (" +
               RowText(entry) + "): os dias de " + Day(std::trunc(entry.dataFinal) + 1) + " a " +
               Day(inicio - 1) + " ficam sem impressão.";
    if (entries.size() <= 1)
        return "O período " + Day(entry.dataInicial) + " a " + Day(entry.dataFinal) +
               " já foi impresso no " + RowText(entry) + ".";
    // Every book that holds part of it, each with its own sheets and days.
    std::string text = "O período " + Day(inicio) + " a " + Day(fim) + " já foi impresso:";
    for (size_t i = 0; i < entries.size(); ++i)
        text += (i == 0 ? " " : "; ") + RowText(entries[i]) + ", período " +
                Day(entries[i].dataInicial) + " a " + Day(entries[i].dataFinal);
    return text + ".";
}

std::string PeriodConflict::Question() const {
    return Statement() + (kind == Kind::Overlap ? " Deseja imprimir novamente?"
                                                : " Deseja imprimir assim mesmo?");
}

std::optional<SheetConflict> CheckSheets(const std::vector<LedgerEntry> &entries, int livro,
                                         int folha) {
    const std::optional<LedgerBook> whole = BookOf(entries, livro);
    if (!whole) return std::nullopt;
    std::optional<LedgerBook> used;
    for (const LedgerEntry &e : entries) {
        if (e.livro != livro || e.folhaFinal < folha) continue;
        const bool first = !used;
        if (first) used = LedgerBook{livro};
        Widen(*used, e, first);
    }
    if (whole->encerrado) return SheetConflict{used ? *used : *whole, true};
    if (used) return SheetConflict{*used, false};
    return std::nullopt;
}

std::string SheetConflict::Statement() const {
    if (encerrado)
        return "O livro " + Number(book.livro) + " foi encerrado (" +
               Sheets(book.primeiraFolha, book.ultimaFolha) + ", período " + Day(book.inicio) +
               " a " + Day(book.fim) + ").";
    return "As " + Sheets(book.primeiraFolha, book.ultimaFolha) + " do livro " +
           Number(book.livro) + " já foram impressas (período " + Day(book.inicio) + " a " +
           Day(book.fim) + ").";
}

} // namespace vazod::saidas
