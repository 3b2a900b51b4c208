#pragma once
// Book and page numbering of the outputs register. A register continues the company's
// bound books: pages run on from the first page number the user entered, and when a
// configured last page of a book (N) is passed a new book starts at page P.
//
// The band handlers of the register call it before each page header; the figures
// it holds are what the header prints.

#include <string>

#include "outputs_register/PrintedBook.h"

namespace vazod::saidas {

class BookNumbering {
  public:
    // A run's figures: the book and first page the user entered.
    void StartRun(double livroEntered, double folhaEntered);
    // The run's period: its first book covers from the first day, its last book to the last.
    void SetRunPeriod(core::TDateTime dataInicial, core::TDateTime dataFinal);

    // Page generation starts (also again when the preview prints): the book and page
    // go back to 0 and the settings are read. N = last page of a book (0 = no limit),
    // P = first page of a new book. A regeneration starts again from the first page
    // the user entered, so a printout matches the preview that preceded it.
    void StartGeneration(double numeroPaginaLivro, double paginaInicialLivro);

    // Before the register's page header (and the state/CFOP summary titles), with the
    // job's absolute page number counted from 1. Restarts carry into later pages.
    void BeforeRegisterHeader(int absolutePage);

    // Before the no-movement page header: the same rule, but the offset is left as it is.
    void BeforeNoMovementHeader(int absolutePage);

    // A page that prints no book or sheet (the tax-substitution summary) still takes the
    // next sheet of the current book: noted for the books printed, numbering unchanged.
    void NoteUnnumberedPage(int absolutePage);

    // A document printed on the current page: its record and issue date.
    void NoteDocument(std::int64_t record, core::TDateTime date) {
        printed_.NoteDocument(record, date);
    }
    // Page generation ended: the last book covers up to the run's last day.
    void EndGeneration();

    double LimiteLivro() const { return n_; }        // N; 0 = no limit
    double PaginaInicialLivro() const { return p_; } // P

    // "###,000": at least three digits, thousands grouped (1234 -> 1.234 in Brazil).
    std::string LivroText() const;
    std::string FolhaText() const; // "Folha: " + page in "###,000"
    // The no-movement page prints its book with "###000" (no grouping).
    std::string LivroTextSemMovimentacao() const;

    // The books and sheets this generation numbered so far (a regeneration starts again).
    const std::vector<PrintedBook> &Books() const { return printed_.Books(); }
    std::vector<PrintedBook> &Books() { return printed_.Books(); }

  private:
    void ApplyBookLimit(bool adjustOffset);

    double livro_ = 0;
    double folha_ = 0;
    double folhaInicioRel_ = 0;
    double folhaEntered_ = 0;
    double livroRel_ = 0;
    double n_ = 0; // numero_pagina_livro_entrada
    double p_ = 0; // pagina_inicial_livro_entrada
    core::TDateTime dataInicial_ = 0, dataFinal_ = 0;
    PrintedBooks printed_;
};

} // namespace vazod::saidas
