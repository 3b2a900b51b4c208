// The pages that follow or replace the register: the chosen summaries, each on a
// page of its own, and the no-movement page of a period without documents.

#include <gtest/gtest.h>

#include "E2eSupport.h"
#include "RegisterBook.h"

namespace vazod::e2e {
namespace {

constexpr const char *kSubst = "DEMOSTRATIVO ICMS SUBSTITUIÇÃO TRIBUTÁRIA POR CFOP";
constexpr const char *kUf = "Demonstrativo de Saídas por Unidade de Federação";
constexpr const char *kCfop = "Demonstrativo de Saídas por CFOP";
// Printed letter-spaced ("S E M   M O V I M E N T A Ç Ã O   P A R A ..."); pdftotext
// reads the spacing back as it likes, so the words are compared without blanks.
constexpr const char *kSemMovimentacao = "SEMMOVIMENTAÇÃOPARAOPERÍODO";

std::string WithoutBlanks(const std::string &text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

class SummaryPages : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    }
};

// Which title each page carries ("" for a register page).
std::vector<std::string> Titles(const Book &book) {
    std::vector<std::string> titles;
    for (const BookPage &page : book.pages) {
        std::string title;
        for (const char *t : {kSubst, kUf, kCfop})
            if (page.text.find(t) != std::string::npos) title += t;
        titles.push_back(title);
    }
    return titles;
}

TEST_F(SummaryPages, EachChosenSummaryStartsAPageOfItsOwn) {
    const StandIn db(StandIn::Kind::Fixture);
    struct Case {
        std::vector<std::string> flags;
        std::vector<std::string> titles; // after the register's page
    };
    const Case cases[] = {
        {{"--resumo-uf", "--resumo-cfop", "--resumo-st"}, {kSubst, kUf, kCfop}},
        {{"--resumo-uf"}, {kUf}},
        {{"--resumo-cfop"}, {kCfop}},
        {{"--resumo-st"}, {kSubst}},
        {{}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.flags));
        const RegisterRun run = RunRegister(db, Options(1, c.flags));
        ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError;
        const Book book = ReadBook(run.pages);
        std::vector<std::string> expected{""}; // the register fits one page
        expected.insert(expected.end(), c.titles.begin(), c.titles.end());
        EXPECT_EQ(Titles(book), expected);
        ASSERT_TRUE(book.pages.at(0).totals);
        // The page where the totals start carries nothing to carry.
        EXPECT_FALSE(book.pages.at(0).aTransportar.has_value());
    }
}

TEST_F(SummaryPages, SummariesLeaveOutCancelledDocuments) {
    const StandIn db(StandIn::Kind::Fixture);
    // NF 1003 (cancelled) gets a state and a CFOP of its own.
    db.Execute("zovir_ari",
               "UPDATE nota_fiscal_saida SET destinatario_uf = 'BA' WHERE documento = 1003;"
               "UPDATE nota_fiscal_saida_item SET cfop = 5949 WHERE id_nota_fiscal ="
               " (SELECT id_nota_fiscal FROM nota_fiscal_saida WHERE documento = 1003)");
    const RegisterRun run = RunRegister(db, Options(1, {"--resumo-uf", "--resumo-cfop"}));
    ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError;
    const Book book = ReadBook(run.pages);
    const auto cancelled = std::find_if(book.lines.begin(), book.lines.end(),
                                        [](const BookLine &l) { return l.documento == "1003"; });
    ASSERT_NE(cancelled, book.lines.end()) << "the register keeps the cancelled document";
    EXPECT_EQ(cancelled->uf, "BA");
    ASSERT_EQ(book.pages.size(), 3u);
    EXPECT_NE(book.pages[1].text.find(" SP "), std::string::npos);
    EXPECT_EQ(book.pages[1].text.find(" BA "), std::string::npos);
    EXPECT_NE(book.pages[2].text.find(" 5101 "), std::string::npos);
    EXPECT_EQ(book.pages[2].text.find("5949"), std::string::npos);
}

TEST_F(SummaryPages, SummaryTitlesGoOnWithTheBooksPageNumbers) {
    const StandIn db(StandIn::Kind::Fixture);
    const RegisterRun run =
        RunRegister(db, Options(1, {"--resumo-uf", "--resumo-cfop", "--resumo-st"}));
    const Book book = ReadBook(run.pages);
    ASSERT_EQ(book.pages.size(), 4u);
    EXPECT_EQ(book.pages[0].folha, "002");
    EXPECT_EQ(book.pages[1].folha, "") << "the tax-substitution summary has no numbering";
    EXPECT_EQ(book.pages[2].folha, "004");
    EXPECT_EQ(book.pages[3].folha, "005");
    for (const BookPage &page : book.pages)
        if (!page.folha.empty()) {
            EXPECT_EQ(page.livro, "007");
        }
}

TEST_F(SummaryPages, APeriodWithoutMovementPrintsItsNumberedPage) {
    const StandIn db(StandIn::Kind::Fixture);
    struct Case {
        int company;
        const char *inicio, *fim, *livro;
        const char *printedLivro;
        int ipiLabels; // the column heading, and the totals label for a company with IPI
    };
    const Case cases[] = {
        {4, "01/11/2011", "30/11/2011", "7", "007", 1},
        {1, "01/01/2012", "31/01/2012", "7", "007", 2},
        {4, "01/11/2011", "30/11/2011", "1234", "1234", 1}, // no thousands separator here
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("company " + std::to_string(c.company) + " book " + c.livro);
        std::vector<std::string> options =
            Options(c.company, {"--livro", c.livro}, c.inicio, c.fim);
        const RegisterRun run = RunRegister(db, options);
        ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError;
        ASSERT_EQ(run.pages.size(), 1u);
        const Book book = ReadBook(run.pages);
        const std::string &page = book.pages[0].text;
        EXPECT_EQ(book.pages[0].livro, c.printedLivro);
        EXPECT_EQ(book.pages[0].folha, "002");
        EXPECT_NE(WithoutBlanks(page).find(kSemMovimentacao), std::string::npos);
        EXPECT_NE(page.find(std::string(c.inicio) + " a " + c.fim), std::string::npos);
        EXPECT_TRUE(book.lines.empty());
        EXPECT_EQ(CountOccurrences(page, "IPI"), c.ipiLabels);
    }
}

} // namespace
} // namespace vazod::e2e
