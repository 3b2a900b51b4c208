#include "outputs_register/BookNumbering.h"

#include <algorithm>
#include <cmath>

#include "core/FormatFloat.h"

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
