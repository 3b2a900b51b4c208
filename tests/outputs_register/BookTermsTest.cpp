// The term sheets of the books a run prints into, as the pages go out: where each
// term stands, its sheet and the sheets it states, for the book settings N and P.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DateTime.h"
#include "outputs_register/BookNumbering.h"
#include "outputs_register/BookTerms.h"

using namespace vazod;
using namespace vazod::saidas;

namespace {

struct RunCase {
    const char *name;
    double n, p, folha;
    int pages;
    bool encerrar;
    std::vector<std::string> sheets; // what goes out, in order
};

std::string Describe(const TermSheet &t) {
    return std::string(t.kind == TermSheet::Kind::Abertura ? "abertura " : "encerramento ") +
           std::to_string(t.livro) + "/" + std::to_string(t.folha) + " de " +
           std::to_string(t.folhas);
}

// Numbers `pages` register pages of book 7 and returns the sheets in the order they
// go out: "page 7/2" for a register page, the terms described.
std::vector<std::string> PrintPages(const RunCase &c, std::vector<PrintedBook> *books = nullptr,
                                    std::vector<TermSheet> *sheets = nullptr) {
    BookNumbering numbering;
    numbering.StartRun(7, c.folha);
    numbering.SetRunPeriod(core::EncodeDate(2026, 1, 1), core::EncodeDate(2026, 1, 31));
    TermsSettings settings{c.n, c.p, c.encerrar, {}};
    if (c.n == 0) settings.ultimasFolhas = {static_cast<int>(c.folha) + c.pages - 1};
    BookTerms terms(numbering.Books(), settings);
    std::vector<std::string> out;
    numbering.StartGeneration(c.n, c.p);
    for (int page = 1; page <= c.pages; ++page) {
        numbering.BeforeRegisterHeader(page);
        // Each page prints the document of its day of January.
        numbering.NoteDocument(page, core::EncodeDate(2026, 1, 1 + page));
        for (const TermSheet &t : terms.BeforePage()) {
            out.push_back(Describe(t));
            if (sheets) sheets->push_back(t);
        }
        const PrintedBook &book = numbering.Books().back();
        out.push_back("page " + std::to_string(book.livro) + "/" +
                      std::to_string(book.ultimaFolha));
    }
    numbering.EndGeneration();
    for (const TermSheet &t : terms.AtEnd()) {
        out.push_back(Describe(t));
        if (sheets) sheets->push_back(t);
    }
    if (books) *books = numbering.Books();
    return out;
}

class BookTermsTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(BookTermsTest, SheetsGoOutInTheBooksOrder) {
    EXPECT_EQ(PrintPages(GetParam()), GetParam().sheets);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, BookTermsTest,
    ::testing::Values(
        // No limit: sheet 1 opens, the run's pages follow; the book stays open unless
        // closed, and then states the sheet of its closing term.
        RunCase{"NoLimitOpen",
                0,
                2,
                2,
                3,
                false,
                {"abertura 7/1 de 4", "page 7/2", "page 7/3", "page 7/4"}},
        RunCase{"NoLimitClosed",
                0,
                2,
                2,
                3,
                true,
                {"abertura 7/1 de 5", "page 7/2", "page 7/3", "page 7/4", "encerramento 7/5 de 5"}},
        // A limit of 300: book 7 closes after page 300 and book 8 opens on sheet 1.
        RunCase{"BookFullMidRun",
                300,
                2,
                299,
                4,
                false,
                {"page 7/299", "page 7/300", "encerramento 7/301 de 301", "abertura 8/1 de 301",
                 "page 8/2", "page 8/3"}},
        RunCase{"BookFullAtTheEnd",
                300,
                2,
                299,
                2,
                false,
                {"page 7/299", "page 7/300", "encerramento 7/301 de 301"}},
        RunCase{"LimitOpensAndCloses",
                300,
                2,
                2,
                2,
                true,
                {"abertura 7/1 de 301", "page 7/2", "page 7/3", "encerramento 7/4 de 4"}},
        // A limit of 1 page: every page is a book of its own (sheet 2 between its terms).
        RunCase{"OnePageBooks",
                1,
                2,
                2,
                2,
                false,
                {"abertura 8/1 de 3", "page 8/2", "encerramento 8/3 de 3", "abertura 9/1 de 3",
                 "page 9/2", "encerramento 9/3 de 3"}},
        // Books that start on page 1 start on page 2 in a run (1 is refused), and a
        // first page 1 has no sheet before it: the opening term is unnumbered.
        RunCase{"PageOneBooks", 300, 1, 2, 1, false, {"abertura 7/1 de 301", "page 7/2"}},
        RunCase{"FirstPageOne",
                300,
                1,
                1,
                2,
                true,
                {"abertura 7/0 de 301", "page 7/1", "page 7/2", "encerramento 7/3 de 3"}},
        // A book continued from an earlier run gets no opening term.
        RunCase{"ContinuedBook", 300, 2, 120, 2, false, {"page 7/120", "page 7/121"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BookTermsPeriod, TheClosingTermCoversTheDaysOfTheBooksPages) {
    std::vector<PrintedBook> books;
    std::vector<TermSheet> sheets;
    PrintPages({"", 300, 2, 299, 4, true, {}}, &books, &sheets);
    ASSERT_EQ(books.size(), 2u);
    // The run's first book from the run's first day, the last to its last day; a book
    // closed mid-run up to the last document on its pages.
    EXPECT_EQ(books[0].inicio, core::EncodeDate(2026, 1, 1));
    EXPECT_EQ(books[0].fim, core::EncodeDate(2026, 1, 3));
    EXPECT_EQ(books[1].inicio, core::EncodeDate(2026, 1, 4));
    EXPECT_EQ(books[1].fim, core::EncodeDate(2026, 1, 31));
    EXPECT_TRUE(books[0].termoEncerramento);
    EXPECT_FALSE(books[0].termoAbertura); // continued from sheet 299
    EXPECT_TRUE(books[1].termoAbertura);
    EXPECT_TRUE(books[1].termoEncerramento);

    ASSERT_EQ(sheets.size(), 3u); // closing 7, opening 8, closing 8
    EXPECT_EQ(sheets[0].inicio, books[0].inicio);
    EXPECT_EQ(sheets[0].fim, books[0].fim);
    EXPECT_EQ(sheets[2].inicio, books[1].inicio);
    EXPECT_EQ(sheets[2].fim, books[1].fim);
}

} // namespace

namespace {

TEST(BookTermsPeriod, ADocumentMovedToTheNextBookLeavesTheBookBeforeIt) {
    BookNumbering numbering;
    numbering.StartRun(7, 300);
    numbering.SetRunPeriod(core::EncodeDate(2026, 1, 1), core::EncodeDate(2026, 1, 31));
    numbering.StartGeneration(300, 2);
    numbering.BeforeRegisterHeader(1);
    numbering.NoteDocument(1, core::EncodeDate(2026, 1, 10));
    // Record 2 is tried at the foot of sheet 300, does not fit and prints on book 8.
    numbering.NoteDocument(2, core::EncodeDate(2026, 1, 12));
    numbering.BeforeRegisterHeader(2);
    numbering.NoteDocument(2, core::EncodeDate(2026, 1, 12));
    const auto &books = numbering.Books();
    ASSERT_EQ(books.size(), 2u);
    EXPECT_EQ(books[0].fim, core::EncodeDate(2026, 1, 10));
    EXPECT_EQ(books[1].inicio, core::EncodeDate(2026, 1, 12));
}

} // namespace
