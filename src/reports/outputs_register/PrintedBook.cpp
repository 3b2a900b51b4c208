#include "outputs_register/PrintedBook.h"

#include <algorithm>
#include <cmath>

#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "outputs_register/RegisterParameters.h"

namespace vazod::saidas {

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

} // namespace vazod::saidas
