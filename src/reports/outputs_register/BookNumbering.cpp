#include "outputs_register/BookNumbering.h"

#include <algorithm>
#include <cmath>

#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "outputs_register/RegisterParameters.h"

namespace vazod::saidas {

void BookNumbering::StartRun(double livroEntered, double folhaEntered) {
    livro_ = 0;
    folha_ = 0;
    livroRel_ = livroEntered;
    folhaEntered_ = folhaEntered;
    folhaInicioRel_ = folhaEntered;
}

void BookNumbering::SetRunPeriod(core::TDateTime dataInicial, core::TDateTime dataFinal) {
    dataInicial_ = dataInicial;
    dataFinal_ = dataFinal;
}

void BookNumbering::EndGeneration() {
    std::vector<PrintedBook> &books = printed_.Books();
    if (!books.empty() && dataFinal_ != 0) books.back().fim = dataFinal_;
}

void BookNumbering::StartGeneration(double numeroPaginaLivro, double paginaInicialLivro) {
    folha_ = 0;
    livro_ = 0;
    n_ = numeroPaginaLivro;
    p_ = paginaInicialLivro;
    folhaInicioRel_ = folhaEntered_;
    printed_.Clear();
}

void BookNumbering::ApplyBookLimit(bool adjustOffset) {
    if (folha_ > n_ && n_ != 0 && p_ == 2) livro_ += 1;
    if (folha_ > n_ && n_ != 0 && (p_ == 2 || (folha_ < p_ && p_ > 2))) {
        folha_ = p_;
        if (adjustOffset) folhaInicioRel_ += p_ - n_ - 1;
    }
}

void BookNumbering::BeforeRegisterHeader(int absolutePage) {
    if (livro_ == 0) livro_ = livroRel_;
    folha_ = absolutePage - 1 + folhaInicioRel_;
    ApplyBookLimit(true);
    printed_.NotePage(static_cast<int>(livro_), static_cast<int>(folha_), dataInicial_);
}

void BookNumbering::BeforeNoMovementHeader(int absolutePage) {
    if (livro_ == 0) livro_ = livroRel_;
    folha_ = absolutePage - 1 + folhaInicioRel_;
    ApplyBookLimit(false);
    printed_.NotePage(static_cast<int>(livro_), static_cast<int>(folha_), dataInicial_);
}

void BookNumbering::NoteUnnumberedPage(int absolutePage) {
    if (livro_ == 0) return; // nothing numbered yet in this generation
    const double folha = absolutePage - 1 + folhaInicioRel_;
    printed_.NotePage(static_cast<int>(livro_), static_cast<int>(folha), dataInicial_);
}

void PrintedBooks::NotePage(int livro, int folha, core::TDateTime runStart) {
    // A book's sheets end at 999.999: a page past it would print a number no book has.
    if (folha > kMaxNumero)
        throw core::Exception("A numeração passaria da folha 999.999 do livro " +
                              core::FormatFloat("###,000", livro) + ".");
    if (!books_.empty() && books_.back().livro == livro) {
        PrintedBook &book = books_.back();
        if (book.ultimaFolha == folha) return; // the same header numbered again
        book.ultimaFolha = folha;
        book.paginas += 1;
        return;
    }
    PrintedBook book{livro, folha, folha, 1};
    if (books_.empty()) book.inicio = runStart;
    books_.push_back(book);
    previousNotes_ = std::move(notes_);
    notes_.clear();
}

void PrintedBooks::NoteDocument(std::int64_t record, core::TDateTime date) {
    if (books_.empty() || date == 0) return;
    const core::TDateTime day = std::trunc(date);
    if (!previousNotes_.empty()) {
        // The first document of a book: the one before it ends before this record.
        PrintedBook &previous = books_[books_.size() - 2];
        core::TDateTime fim = 0;
        for (const Note &note : previousNotes_)
            if (note.first < record) fim = std::max(fim, note.second);
        if (fim != 0) previous.fim = fim;
        previousNotes_.clear();
    }
    notes_.emplace_back(record, day);
    PrintedBook &book = books_.back();
    if (book.inicio == 0 || day < book.inicio) book.inicio = day;
    if (day > book.fim) book.fim = day;
}

std::string BookNumbering::LivroText() const {
    return core::FormatFloat("###,000", livro_);
}

std::string BookNumbering::FolhaText() const {
    return "Folha: " + core::FormatFloat("###,000", folha_);
}

std::string BookNumbering::LivroTextSemMovimentacao() const {
    return core::FormatFloat("###000", livro_);
}

} // namespace vazod::saidas
