// A register of many pages (a demo stand-in): records in order and each once, the
// amount carried from page to page, and the book and page numbering that continues
// the company's bound books.

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "E2eSupport.h"
#include "RegisterBook.h"

namespace vazod::e2e {
namespace {

// The suite shares one demo database of 3000 documents, built once. The book settings are stored
// in that database and outlast a test, so each test must set its own before it calls Print.
class LongBook : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (HavePdfToText()) db_ = new StandIn(StandIn::Kind::Demo, 3000);
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    void SetUp() override {
        // Without pdftotext no database is built; skipping here keeps the test bodies from running
        // and dereferencing the null db_.
        if (!db_) GTEST_SKIP() << "pdftotext is not installed";
    }
    // Company 1's book of the demo's six months.
    static Book Print(const std::string &livro, const std::string &folha) {
        const RegisterRun run = RunRegister(
            *db_, Options(1, {"--livro", livro, "--folha", folha}, "01/01/2026", "30/06/2026"));
        EXPECT_EQ(run.result.exitCode, 0) << run.result.standardError;
        return ReadBook(run.pages);
    }
    static StandIn *db_;
};
StandIn *LongBook::db_ = nullptr;

// The register's order: date, then the digits of the number.
std::tuple<int, int, int, long long> OrderKey(const BookLine &l) {
    std::string digits;
    for (char c : l.documento)
        if (c >= '0' && c <= '9') digits += c;
    // Dates are dd/mm/yyyy, so the parts are taken from the back to compare the year first:
    // 05/03/2026 with number 1.234 gives (2026, 3, 5, 1234). A number without a digit makes stoll
    // throw.
    return {std::stoi(l.date.substr(6)), std::stoi(l.date.substr(3, 2)),
            std::stoi(l.date.substr(0, 2)), std::stoll(digits)};
}

TEST_F(LongBook, EveryRecordOnceInOrderAndTheAmountCarriedFromPageToPage) {
    db_->SetBookSettings(0, 2);
    const Book book = Print("7", "2");
    ASSERT_TRUE(book.totals.has_value());
    ASSERT_GT(book.pages.size(), 10u);
    EXPECT_EQ(book.totals->totalNotas, static_cast<int>(book.lines.size()));

    std::set<std::string> seen;
    for (size_t i = 0; i < book.lines.size(); ++i) {
        const BookLine &l = book.lines[i];
        // The second member is false when the key was already in the set. Kind, series and number
        // form the key together, so the same number in another series is no duplicate.
        EXPECT_TRUE(seen.insert(l.especie + " " + l.serie + " " + l.documento).second)
            << "printed twice: " << l.documento;
        if (i > 0) {
            EXPECT_LE(OrderKey(book.lines[i - 1]), OrderKey(l)) << l.date << " " << l.documento;
        }
    }

    // Not reset between pages: after page p it holds the sum of the rows on pages 0 to p, which is
    // the amount that page must carry forward.
    double carried = 0;
    for (size_t p = 0; p < book.pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const BookPage &page = book.pages[p];
        for (const BookLine &l : book.lines)
            if (l.page == static_cast<int>(p)) carried += l.valorContabil;
        if (p == 0) {
            EXPECT_FALSE(page.transporte.has_value());
        } else {
            EXPECT_EQ(page.transporte, book.pages[p - 1].aTransportar);
        }
        if (page.totals) {
            EXPECT_FALSE(page.aTransportar.has_value());
            EXPECT_EQ(p, book.pages.size() - 1);
        } else {
            ASSERT_TRUE(page.aTransportar.has_value());
            // Half a cent of tolerance absorbs the rounding of summed doubles.
            EXPECT_NEAR(*page.aTransportar, carried, 0.005) << "the rows printed so far";
        }
    }
    EXPECT_NEAR(carried, book.totals->valorContabil, 0.005);
}

TEST_F(LongBook, BookAndPageNumbersContinueTheBoundBooks) {
    struct Case {
        double n, p; // last page of a book (0: no limit), first page of a new book
        const char *livro, *folha;
        std::vector<std::string> pages; // "book/page" of the first pages
    };
    // With limit 10 and first page 2, 007/010 is followed by 008/002. In the row with limit 1 the
    // requested page 2 is already past the limit, so printing starts in book 8 and each further
    // page takes a new book.
    const Case cases[] = {
        {0, 2, "7", "2", {"007/002", "007/003", "007/004", "007/005", "007/006"}},
        // A small limit stands for 300: pages 2..10 per book.
        {10,
         2,
         "7",
         "2",
         {"007/002", "007/003", "007/004", "007/005", "007/006", "007/007", "007/008", "007/009",
          "007/010", "008/002", "008/003", "008/004"}},
        {300, 2, "7", "300", {"007/300", "008/002", "008/003", "008/004"}},
        {300, 5, "7", "299", {"007/299", "007/300", "007/301", "007/302", "007/303"}},
        {1, 2, "7", "2", {"008/002", "009/002", "010/002", "011/002"}},
        {0, 2, "1234", "999", {"1.234/999", "1.234/1.000", "1.234/1.001"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("N " + std::to_string(c.n) + " P " + std::to_string(c.p) + " book " + c.livro +
                     " page " + c.folha);
        db_->SetBookSettings(c.n, c.p);
        const Book book = Print(c.livro, c.folha);
        // The loop below indexes book.pages up to the length of the expected list, so a shorter
        // book must end the test here.
        ASSERT_GE(book.pages.size(), c.pages.size());
        std::vector<std::string> printed;
        for (size_t i = 0; i < c.pages.size(); ++i)
            printed.push_back(book.pages[i].livro + "/" + book.pages[i].folha);
        EXPECT_EQ(printed, c.pages);
    }
}

} // namespace
} // namespace vazod::e2e
