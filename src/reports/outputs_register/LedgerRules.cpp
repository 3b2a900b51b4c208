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

} // namespace

std::optional<LastBook> LastPrintedBook(const std::vector<LedgerEntry> &entries) {
    if (entries.empty()) return std::nullopt;
    LastBook book;
    book.livro = entries.back().livro;
    bool first = true;
    for (const LedgerEntry &e : entries) {
        if (e.livro != book.livro) continue;
        book.primeiraFolha = first ? e.folhaInicial : std::min(book.primeiraFolha, e.folhaInicial);
        book.ultimaFolha = first ? e.folhaFinal : std::max(book.ultimaFolha, e.folhaFinal);
        book.inicio = first ? e.dataInicial : std::min(book.inicio, e.dataInicial);
        book.fim = first ? e.dataFinal : std::max(book.fim, e.dataFinal);
        book.encerrado = book.encerrado || e.termoEncerramento;
        first = false;
    }
    return book;
}

NextSheet NextBookSheet(const LastBook &last, double numeroPaginaLivro, double paginaInicialLivro) {
    const int n = static_cast<int>(numeroPaginaLivro);
    const bool full = n != 0 && last.ultimaFolha >= n;
    if (full || last.encerrado)
        return {last.livro + 1, std::max(1, static_cast<int>(paginaInicialLivro))};
    return {last.livro, last.ultimaFolha + 1};
}

std::string LastBookLine(const std::optional<LastBook> &last) {
    if (!last) return "Último livro: nenhum livro impresso para esta empresa.";
    return "Último livro: " + Number(last->livro) + ", " +
           Sheets(last->primeiraFolha, last->ultimaFolha) + ", período " + Day(last->inicio) +
           " a " + Day(last->fim);
}

std::optional<PeriodConflict> CheckPeriod(const std::vector<LedgerEntry> &entries,
                                          core::TDateTime inicio, core::TDateTime fim) {
    inicio = std::trunc(inicio);
    fim = std::trunc(fim);
    for (const LedgerEntry &e : entries)
        if (std::trunc(e.dataInicial) <= fim && std::trunc(e.dataFinal) >= inicio)
            return PeriodConflict{PeriodConflict::Kind::Overlap, e, inicio, fim};
    const LedgerEntry *latest = nullptr;
    for (const LedgerEntry &e : entries)
        if (!latest || e.dataFinal >= latest->dataFinal) latest = &e;
    if (latest && inicio > std::trunc(latest->dataFinal) + 1)
        return PeriodConflict{PeriodConflict::Kind::Gap, *latest, inicio, fim};
    return std::nullopt;
}

std::string PeriodConflict::Statement() const {
    const std::string where =
        "livro " + Number(entry.livro) + ", " + Sheets(entry.folhaInicial, entry.folhaFinal);
    if (kind == Kind::Overlap)
        return "O período " + Day(entry.dataInicial) + " a " + Day(entry.dataFinal) +
               " já foi impresso no " + where + ".";
    return "O último período impresso termina em " + Day(entry.dataFinal) + " (" + where +
           "): os dias de " + Day(std::trunc(entry.dataFinal) + 1) + " a " + Day(inicio - 1) +
           " ficam sem impressão.";
}

std::string PeriodConflict::Question() const {
    return Statement() + (kind == Kind::Overlap ? " Deseja imprimir novamente?"
                                                : " Deseja imprimir assim mesmo?");
}

} // namespace vazod::saidas
