#include "outputs_register/BookTerms.h"

#include <algorithm>

namespace vazod::saidas {

bool BookTerms::StartsHere(size_t index) const {
    // A later book of the run started when the one before it was full; the first
    // starts here when its first page is a book's first page. A run starts on page 2
    // at the earliest (1 is refused), so a book whose pages start at 1 starts on 2.
    if (index > 0) return true;
    return books_[0].primeiraFolha <= std::max(settings_.paginaInicial, 2.0);
}

int BookTerms::Capacity(size_t index) const {
    // A book with a limit: its pages up to the limit (the first page always prints, even
    // past a limit below it) and the closing term on the sheet after them.
    if (settings_.limite != 0)
        return static_cast<int>(std::max(settings_.limite, settings_.paginaInicial)) + 1;
    // Without a limit: the sheets it will have used at the end of the run.
    int last = books_[index].ultimaFolha;
    if (index < settings_.ultimasFolhas.size())
        last = std::max(last, settings_.ultimasFolhas[index]);
    return settings_.encerrar ? last + 1 : last;
}

TermSheet BookTerms::Opening(size_t index) {
    PrintedBook &book = books_[index];
    book.termoAbertura = true;
    return {TermSheet::Kind::Abertura, book.livro, std::max(book.primeiraFolha - 1, 0),
            Capacity(index)};
}

TermSheet BookTerms::Closing(size_t index) {
    PrintedBook &book = books_[index];
    book.termoEncerramento = true;
    // It states the sheets the book used, up to its own.
    const int folha = book.ultimaFolha + 1;
    core::TDateTime inicio = book.inicio;
    const auto begun = settings_.iniciados.find(book.livro);
    if (begun != settings_.iniciados.end() && begun->second != 0)
        inicio = inicio == 0 ? begun->second : std::min(inicio, begun->second);
    return {TermSheet::Kind::Encerramento, book.livro, folha, folha, inicio, book.fim};
}

std::vector<TermSheet> BookTerms::BeforePage() {
    std::vector<TermSheet> terms;
    if (books_.size() <= seen_) return terms;
    // A book starts on this page: the one before it is full.
    if (seen_ > 0) terms.push_back(Closing(seen_ - 1));
    for (; seen_ < books_.size(); ++seen_) {
        if (seen_ + 1 < books_.size()) continue; // a book without pages of its own
        if (StartsHere(seen_)) terms.push_back(Opening(seen_));
    }
    return terms;
}

std::vector<TermSheet> BookTerms::AtEnd() {
    std::vector<TermSheet> terms;
    if (books_.empty()) return terms;
    const size_t last = books_.size() - 1;
    const bool full = settings_.limite != 0 && books_[last].ultimaFolha >= settings_.limite;
    if (settings_.encerrar || full) terms.push_back(Closing(last));
    return terms;
}

} // namespace vazod::saidas
