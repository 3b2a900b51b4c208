// The register of the fixture stand-in, printed by vazod-livro-saidas and read back:
// which records it holds and in what order, its totals, voids, cancellations, the
// state filter and consolidated companies.

#include <gtest/gtest.h>

#include <numeric>
#include <regex>

#include "E2eSupport.h"
#include "RegisterBook.h"
#include "generator/Fixture.h"

namespace vazod::e2e {
namespace {

namespace fixture = hostdb::fixture;

class FixtureBook : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (HavePdfToText()) db_ = new StandIn(StandIn::Kind::Fixture);
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    void SetUp() override {
        if (!db_) GTEST_SKIP() << "pdftotext is not installed";
    }
    // A failed run is reported but still gives a Book, perhaps an empty one, because ASSERT cannot
    // be used in a function that returns a value. Callers must check before they index or
    // dereference what they get.
    static Book Print(const std::vector<std::string> &options) {
        const RegisterRun run = RunRegister(*db_, options);
        EXPECT_EQ(run.result.exitCode, 0) << run.result.standardError;
        return ReadBook(run.pages);
    }
    static StandIn *db_;
};
StandIn *FixtureBook::db_ = nullptr;

// Gives a line one fixed form with two decimals, so whole books compare as lists of text and a
// failure shows the differing records.
std::string Describe(const BookLine &l) {
    char value[32];
    std::snprintf(value, sizeof value, "%.2f", l.valorContabil);
    return l.date + " " + l.especie + " " + l.serie + " " + l.documento + " " + l.uf + " " + value;
}

std::vector<std::string> Describe(const std::vector<BookLine> &lines) {
    std::vector<std::string> out;
    for (const BookLine &l : lines)
        out.push_back(Describe(l));
    return out;
}

TEST_F(FixtureBook, EveryRecordOnceInDateAndNumberOrder) {
    // Left out: NF 1000 (31/10) and 1015 (01/12), the coupon 55, NF 1007 (shown
    // under 1006), voids of series 5 and 6 and one without protocol.
    const std::vector<std::string> expected = {
        "03/11/2011 NFe 1 1001 SP 1300.00",     "05/11/2011 NFe 1 1002 RJ 2600.00",
        "10/11/2011 NFe 1 1003 SP 0.00",        "12/11/2011 NFe 1 1004 SP 1134.60",
        "14/11/2011 NFe 1 1005 SP 0.00",        "15/11/2011 NFe 1 1006 SP 1500.00",
        "21/11/2011 NFe 1 1008 a 1010 SP 0.00", "22/11/2011 NFe 1 1011 SP 0.00",
        "23/11/2011 NFe 2 7 SP 0.00",           "25/11/2011 NFe 1 1012 SP 0.00",
    };
    const Book book = Print(Options(1));
    // Comparing the whole list also catches an extra, repeated or misplaced record. Date comes
    // before number: number 7 of series 2, dated 23/11, follows 1011 of 22/11.
    EXPECT_EQ(Describe(book.lines), expected);
    EXPECT_NE(book.pages.at(0).text.find("CFOP: 5116 - NF: 1007"), std::string::npos)
        << "the delivery shows in the observation of the sale it belongs to";
}

// Checks the printed totals twice: against the sum of the lines read back, and against the
// fixture's own figures. An error shared by the lines and the totals would pass the first check
// but not the second.
TEST_F(FixtureBook, TotalsAreTheSumsOfTheRowsAndTheFixtureFigures) {
    struct Case {
        int company;
        fixture::BookTotals figures;
        bool ipi;
        const char *heading;
        const char *notHeading;
    };
    // Companies 3 and 7 are consolidated, so asking for either must give the same figures and the
    // same heading, without "Atacado".
    const Case cases[] = {
        {1, fixture::kCompany1, true, "Empresa: INDÚSTRIA METALÚRGICA VAZOD S.A.", nullptr},
        {3, fixture::kCompanies3And7, false, "Empresa: Comércio de Alimentos Zarav Ltda",
         "Atacado"},
        {7, fixture::kCompanies3And7, false, "Empresa: Comércio de Alimentos Zarav Ltda",
         "Atacado"},
        {2, fixture::kCompany2, false, "Empresa: AGROPECUÁRIA ZOVIR LTDA", nullptr},
        {5, fixture::kCompany5, false, "Empresa: DISTRIBUIDORA RUZUZ DE BEBIDAS LTDA", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("company " + std::to_string(c.company));
        const Book book = Print(Options(c.company));
        // The totals are dereferenced next, so the test must stop here when the row was not found.
        ASSERT_TRUE(book.totals.has_value());
        const BookTotals &t = *book.totals;
        const double rows =
            std::accumulate(book.lines.begin(), book.lines.end(), 0.0,
                            [](double s, const BookLine &l) { return s + l.valorContabil; });
        // A voided range counts as one document. Company 1 has ten lines with "1008 a 1010" as one
        // of them, so its total is 10, not 12, and its values add up to 6534.60.
        EXPECT_EQ(t.totalNotas, static_cast<int>(book.lines.size()));
        EXPECT_EQ(t.totalNotas, c.figures.totalNotas);
        // Half a cent absorbs the rounding of double sums, while a difference of one cent still
        // fails.
        EXPECT_NEAR(rows, t.valorContabil, 0.005);
        EXPECT_NEAR(t.valorContabil, c.figures.valorContabil, 0.005);
        EXPECT_NEAR(t.icms[0], c.figures.baseCalculoIcms, 0.005);
        EXPECT_NEAR(t.icms[1], c.figures.valorIcms, 0.005);
        EXPECT_NEAR(t.icms[2], c.figures.valorIcmsIsentas, 0.005);
        EXPECT_NEAR(t.icms[3], c.figures.valorIcmsOutras, 0.005);
        // Must be an ASSERT, as the IPI amounts are dereferenced below.
        ASSERT_EQ(t.ipi.has_value(), c.ipi) << "the IPI row shows only for a company with IPI";
        if (c.ipi) {
            EXPECT_NEAR((*t.ipi)[0], c.figures.baseCalculoIpi, 0.005);
            EXPECT_NEAR((*t.ipi)[1], c.figures.vlrIpiItem, 0.005);
            EXPECT_NEAR((*t.ipi)[2], c.figures.valorIpiIsentas, 0.005);
            EXPECT_NEAR((*t.ipi)[3], c.figures.valorIpiOutras, 0.005);
        }
        // A consolidated company is headed by the name of its lowest code.
        for (const BookPage &page : book.pages) {
            // Looked for on every page, not just the first, since each page carries the heading.
            EXPECT_NE(page.text.find(c.heading), std::string::npos);
            // Null where there is no other name to rule out.
            if (c.notHeading) {
                EXPECT_EQ(page.text.find(c.notHeading), std::string::npos);
            }
        }
    }
}

TEST_F(FixtureBook, ConsolidatedCompaniesPrintBothCompaniesDocuments) {
    const Book book = Print(Options(3));
    std::vector<std::string> numbers;
    for (const BookLine &l : book.lines)
        numbers.push_back(l.especie + " " + l.documento);
    // Only the presence of these documents is checked, from both companies and including a voided
    // range. Their order and any further lines are not looked at here.
    for (const char *expected :
         {"NFe 501", "NFe 201", "NFe 202", "NFC 3001", "NFC 3002", "NFC 3005 a 3007", "NFe 203"})
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), expected), numbers.end()) << expected;
}

TEST_F(FixtureBook, VoidedRangesPrintTheirNumbersAndInutilizada) {
    struct Case {
        int company;
        const char *range;
    };
    for (const Case c : {Case{1, "1008 a 1010"}, Case{3, "3005 a 3007"}}) {
        SCOPED_TRACE(c.range);
        const Book book = Print(Options(c.company));
        const auto line = std::find_if(book.lines.begin(), book.lines.end(),
                                       [&](const BookLine &l) { return l.documento == c.range; });
        // Stops before the end iterator is dereferenced.
        ASSERT_NE(line, book.lines.end());
        EXPECT_EQ(line->valorContabil, 0);
        // ReadBook keeps the index of the page each line came from, which leads back to the raw
        // text for words that BookLine does not hold.
        const std::string &text = book.pages[line->page].text;
        const size_t at = text.find(c.range);
        // Cuts the text from the range to the end of its line, so "Inutilizada" must stand on the
        // same line, after the numbers.
        const std::string printed = text.substr(at, text.find('\n', at) - at);
        EXPECT_NE(printed.find("Inutilizada"), std::string::npos) << printed;
    }
}

// Under the document's number, its 44-digit access key and, beside it, the buyer's
// RG or state registration: two words for whoever reads the book's text back.
TEST_F(FixtureBook, AccessKeyAndBuyersRegistrationReadBackAsTwoWords) {
    const Book book = Print(Options(1));
    // The key must have a blank or an edge of the text before it, and the registration one after
    // it, so neither can be part of a longer run of digits.
    static const std::regex keyAndRegistration(R"((^|\s)\d{44}\s+110042490114(\s|$))");
    // A key printed against the 12-digit registration without a blank would read as 56 digits in a
    // row, and any run of 45 or more is caught.
    static const std::regex longerThanAKey(R"(\d{45})");
    int keys = 0;
    for (const BookPage &page : book.pages) {
        EXPECT_FALSE(std::regex_search(page.text, longerThanAKey)) << page.text;
        keys += static_cast<int>(std::distance(
            std::sregex_iterator(page.text.begin(), page.text.end(), keyAndRegistration),
            std::sregex_iterator()));
    }
    // Pages with no key at all would pass the check for long runs, so at least one proper pair
    // must be found.
    EXPECT_GT(keys, 0) << "no São Paulo buyer's document with its access key read back";
}

TEST_F(FixtureBook, StateFilterKeepsThatStatesDocumentsAndItsCompanysVoids) {
    // The state goes in front of each number, so the lists below also show that no line of another
    // state slipped in.
    auto numbers = [](const Book &book) {
        std::vector<std::string> out;
        for (const BookLine &l : book.lines)
            out.push_back(l.uf + " " + l.documento);
        return out;
    };
    const Book sp = Print(Options(1, {"--uf", "SP"}));
    // These are the ten lines of the unfiltered book without RJ 1002. The voided range stays
    // because it prints with the company's own state.
    EXPECT_EQ(numbers(sp),
              (std::vector<std::string>{"SP 1001", "SP 1003", "SP 1004", "SP 1005", "SP 1006",
                                        "SP 1008 a 1010", "SP 1011", "SP 7", "SP 1012"}));
    // Company 1 is in SP: RJ keeps the RJ document and none of the voids.
    const Book rj = Print(Options(1, {"--uf", "RJ"}));
    EXPECT_EQ(numbers(rj), (std::vector<std::string>{"RJ 1002"}));
}

// Each case breaks one rule and must end with status 2, its own message and no pages.
TEST(RegisterValidation, FailuresExitWithStatus2AndTheExactMessage) {
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    const StandIn db(StandIn::Kind::Fixture);
    struct Case {
        std::vector<std::string> options;
        const char *message;
    };
    // Options already gives book 7 and page 2, so the --folha and --livro cases count on the value
    // in extra winning. The CFOP case writes the letter O in 51O2: one bad code refuses the whole
    // list, although 5101 is valid.
    const Case cases[] = {
        {Options(1, {"--folha", "1"}), "Número da folha deve ser maior que 1."},
        {Options(1, {"--folha", ""}), "Número da folha deve ser informado."},
        {Options(1, {"--livro", "0"}), "Número do Livro deve ser maior que 0."},
        {Options(1, {"--livro", " "}), "Número do livro deve ser informado."},
        {Options(1, {}, "10/11/2011", "09/11/2011"),
         "Data inicial deve ser menor ou igual a data final."},
        {Options(6), "Empresa não cadastrada."}, // the user may not see company 6
        {Options(1, {"--cfop", "5101,51O2"}),
         "vazod-livro-saidas: --cfop: código inválido: 51O2"}, // refused before any list is written
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        const RegisterRun run = RunRegister(db, c.options);
        EXPECT_EQ(run.result.exitCode, 2);
        // The line breaks around both texts make the message match only as a whole line, even when
        // it is the first one of the output.
        EXPECT_NE(("\n" + run.result.standardError).find(std::string("\n") + c.message + "\n"),
                  std::string::npos)
            << run.result.standardError;
        EXPECT_TRUE(run.pages.empty()) << "no book is written";
    }
}

} // namespace
} // namespace vazod::e2e
