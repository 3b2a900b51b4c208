#pragma once
// Which term sheets a bound book gets, decided as the register's pages go out. A book
// that starts in the run gets a termo de abertura on the sheet before its first page
// (an unnumbered sheet when its first page is 1); a book that closes in the run (its
// last page reached, or the run's last book when the user closes it) gets a termo de
// encerramento on the sheet after its last page. The sheets a term states are the
// book's numbered sheets, its terms included: the opening term those it will hold, the
// closing term those it used.

#include <map>
#include <vector>

#include "core/DateTime.h"
#include "outputs_register/PrintedBook.h"

namespace vazod::saidas {

struct TermSheet {
    enum class Kind { Abertura, Encerramento };
    Kind kind = Kind::Abertura;
    int livro = 0;
    int folha = 0;                       // the sheet in the book's numbering; 0 = unnumbered
    int folhas = 0;                      // N: the sheets the book holds
    core::TDateTime inicio = 0, fim = 0; // the days the book covers (closing term)
    bool operator==(const TermSheet &) const = default;
};

struct TermsSettings {
    double limite = 0;        // N, the last page of a book; 0 = no limit
    double paginaInicial = 0; // P, the first page of a new book
    bool encerrar = false;    // the run's last book closes after its last page
    // For books without a limit: the last page of each book of the run, counted before
    // its pages go out (an opening term states the sheets before they are printed).
    std::vector<int> ultimasFolhas;
    // The first day of the books printed before the run, by book: the closing term of a
    // book the run continues states the book's period from that day.
    std::map<int, core::TDateTime> iniciados;
};

class BookTerms {
  public:
    // `books`: the run's books as the numbering notes them, page by page.
    BookTerms(std::vector<PrintedBook> &books, TermsSettings settings)
        : books_(books), settings_(std::move(settings)) {}

    // The pages so far start again (a regenerated preview).
    void Restart() { seen_ = 0; }
    // Before a page goes out, once its header is numbered: the terms due before it
    // (the previous book's closing term, then this book's opening term).
    std::vector<TermSheet> BeforePage();
    // After the last page: the last book's closing term, when it closes.
    std::vector<TermSheet> AtEnd();

  private:
    bool StartsHere(size_t index) const;
    int Capacity(size_t index) const; // the sheets an opening term states
    TermSheet Opening(size_t index);
    TermSheet Closing(size_t index);

    std::vector<PrintedBook> &books_;
    TermsSettings settings_;
    size_t seen_ = 0; // books whose first page went out
};

} // namespace vazod::saidas
