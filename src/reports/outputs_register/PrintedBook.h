#pragma once
// A bound book a run printed pages into: the sheets it used, in the book's numbering.
// A run that crosses a book's last sheet touches two books (or more).
#include <cstdint>
#include <utility>
#include <vector>

#include "core/DateTime.h"

namespace vazod::saidas {

struct PrintedBook {
    int livro = 0;                  // the book's number
    int primeiraFolha = 0;          // first sheet printed in this run
    int ultimaFolha = 0;            // last sheet printed in this run
    int paginas = 0;                // register pages printed into this book
    bool termoAbertura = false;     // an opening term was printed before its first page
    bool termoEncerramento = false; // a closing term was printed after its last page
    core::TDateTime inicio = 0;     // the first and last day its pages cover
    core::TDateTime fim = 0;
};

// Collects the books as page headers are numbered: one call per page, in order.
class PrintedBooks {
  public:
    void Clear() {
        books_.clear();
        notes_.clear();
        previousNotes_.clear();
    }
    // `runStart`: the first day of the run, which the run's first book covers from.
    void NotePage(int livro, int folha, core::TDateTime runStart);
    // A document printed on the current book's pages: its record (in the register's
    // order) and issue date. A document tried at the end of a page and moved to the
    // next is noted again there: when that page starts a book, the notes of the book
    // before it from that record on are set aside.
    void NoteDocument(std::int64_t record, core::TDateTime date);
    const std::vector<PrintedBook> &Books() const { return books_; }
    std::vector<PrintedBook> &Books() { return books_; }

  private:
    using Note = std::pair<std::int64_t, core::TDateTime>;
    std::vector<PrintedBook> books_;
    std::vector<Note> notes_;         // the current book's documents
    std::vector<Note> previousNotes_; // the book before it, until a document follows
};

} // namespace vazod::saidas
