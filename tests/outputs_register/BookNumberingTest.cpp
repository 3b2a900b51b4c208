#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FormatSettings.h"
#include "outputs_register/BookNumbering.h"

using vazod::saidas::BookNumbering;

namespace {

struct Printed {
    std::string livro, folha;
    bool operator==(const Printed &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Printed &p) {
    return os << "Livro " << p.livro << " / " << p.folha;
}

// Generates `pages` register pages and returns what each header prints.
std::vector<Printed> Generate(double book, double firstPage, double n, double p, int pages) {
    BookNumbering numbering;
    numbering.StartRun(book, firstPage);
    numbering.StartGeneration(n, p);
    std::vector<Printed> out;
    for (int page = 1; page <= pages; ++page) {
        numbering.BeforeRegisterHeader(page);
        out.push_back({numbering.LivroText(), numbering.FolhaText()});
    }
    return out;
}

class BookNumberingTest : public ::testing::Test {
    vazod::core::ScopedFormatSettings brazil{vazod::core::FormatSettings::Brazilian()};
};

TEST_F(BookNumberingTest, WithoutALimitPagesRunOnAndTheBookStays) {
    const auto pages = Generate(7, 2, 0, 2, 400);
    EXPECT_EQ(pages.front(), (Printed{"007", "Folha: 002"}));
    EXPECT_EQ(pages[298], (Printed{"007", "Folha: 300"}));
    EXPECT_EQ(pages.back(), (Printed{"007", "Folha: 401"}));
}

TEST_F(BookNumberingTest, ANewBookStartsAtPageTwoAfterTheLimit) {
    const auto pages = Generate(7, 2, 300, 2, 302);
    EXPECT_EQ(pages[0], (Printed{"007", "Folha: 002"}));
    EXPECT_EQ(pages[298], (Printed{"007", "Folha: 300"}));
    EXPECT_EQ(pages[299], (Printed{"008", "Folha: 002"}));
    EXPECT_EQ(pages[300], (Printed{"008", "Folha: 003"}));
    EXPECT_EQ(pages[301], (Printed{"008", "Folha: 004"}));
}

TEST_F(BookNumberingTest, FirstPageAtTheLimitRestartsOnTheSecondPage) {
    const auto pages = Generate(7, 300, 300, 2, 3);
    EXPECT_EQ(pages[0], (Printed{"007", "Folha: 300"}));
    EXPECT_EQ(pages[1], (Printed{"008", "Folha: 002"}));
    EXPECT_EQ(pages[2], (Printed{"008", "Folha: 003"}));
}

TEST_F(BookNumberingTest, AStartPageOtherThanTwoNeverRestartsPastIt) {
    const auto pages = Generate(7, 299, 300, 5, 4);
    EXPECT_EQ(pages[0], (Printed{"007", "Folha: 299"}));
    EXPECT_EQ(pages[1], (Printed{"007", "Folha: 300"}));
    EXPECT_EQ(pages[2], (Printed{"007", "Folha: 301"}));
    EXPECT_EQ(pages[3], (Printed{"007", "Folha: 302"}));
}

TEST_F(BookNumberingTest, ALimitOfOnePageStartsABookOnEveryPage) {
    const auto pages = Generate(7, 2, 1, 2, 3);
    EXPECT_EQ(pages[0], (Printed{"008", "Folha: 002"}));
    EXPECT_EQ(pages[1], (Printed{"009", "Folha: 002"}));
    EXPECT_EQ(pages[2], (Printed{"010", "Folha: 002"}));
}

TEST_F(BookNumberingTest, RegeneratingAfterARestartStartsFromTheEnteredPage) {
    BookNumbering numbering;
    numbering.StartRun(7, 300);
    for (int pass = 0; pass < 2; ++pass) {
        numbering.StartGeneration(300, 2);
        numbering.BeforeRegisterHeader(1);
        EXPECT_EQ(numbering.FolhaText(), "Folha: 300") << "pass " << pass;
        EXPECT_EQ(numbering.LivroText(), "007");
        numbering.BeforeRegisterHeader(2);
        EXPECT_EQ(numbering.FolhaText(), "Folha: 002");
        EXPECT_EQ(numbering.LivroText(), "008");
    }
}

TEST_F(BookNumberingTest, NoMovementPagePrintsItsBookWithoutGrouping) {
    BookNumbering numbering;
    numbering.StartRun(1234, 2);
    numbering.StartGeneration(0, 2);
    numbering.BeforeNoMovementHeader(1);
    EXPECT_EQ(numbering.LivroTextSemMovimentacao(), "1234");
    EXPECT_EQ(numbering.LivroText(), "1.234");
    EXPECT_EQ(numbering.FolhaText(), "Folha: 002");
}

TEST_F(BookNumberingTest, TheBooksARunTouchesAreCollectedPerBook) {
    using vazod::saidas::PrintedBook;
    struct Case {
        double book, firstPage, n, p;
        int pages;
        std::vector<PrintedBook> expected;
    };
    const Case cases[] = {
        {7, 2, 0, 2, 5, {{7, 2, 6, 5}}},
        {7, 140, 142, 2, 6, {{7, 140, 142, 3}, {8, 2, 4, 3}}},
        {3, 2, 1, 2, 2, {{4, 2, 2, 1}, {5, 2, 2, 1}}},
    };
    for (const Case &c : cases) {
        BookNumbering numbering;
        numbering.StartRun(c.book, c.firstPage);
        numbering.StartGeneration(c.n, c.p);
        for (int page = 1; page <= c.pages; ++page)
            numbering.BeforeRegisterHeader(page);
        const std::vector<PrintedBook> &books = numbering.Books();
        ASSERT_EQ(books.size(), c.expected.size()) << "book " << c.book << " N " << c.n;
        for (std::size_t i = 0; i < books.size(); ++i) {
            EXPECT_EQ(books[i].livro, c.expected[i].livro);
            EXPECT_EQ(books[i].primeiraFolha, c.expected[i].primeiraFolha);
            EXPECT_EQ(books[i].ultimaFolha, c.expected[i].ultimaFolha);
            EXPECT_EQ(books[i].paginas, c.expected[i].paginas);
        }
        numbering.StartGeneration(c.n, c.p);
        EXPECT_TRUE(numbering.Books().empty()) << "a regeneration starts the list again";
    }
}

} // namespace
