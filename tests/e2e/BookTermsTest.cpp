// The terms of the bound books printed by the batch command and read back from the
// PDF: the sheet each term takes in the book's numbering, the sheets it states and
// the period of a closing term.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "E2eSupport.h"

namespace vazod::e2e {
namespace {

std::string Match(const std::string &text, const std::regex &pattern) {
    std::smatch m;
    return std::regex_search(text, m, pattern) ? m[1].str() : "";
}

// Each page as "abertura 007/001 de 301", "encerramento ..." or "page 007/002"; an
// unnumbered sheet has no page number ("abertura 007/ de 301").
std::vector<std::string> Sheets(const std::vector<std::string> &pages) {
    static const std::regex livro(R"(Livro:\s+(\S+))"), folha(R"(Folha:\s+([\d.]+))"),
        folhas(R"(Contém este livro (\d+) folhas, numeradas eletronicamente de 001 a)");
    std::vector<std::string> out;
    for (const std::string &page : pages) {
        const std::string number = Match(page, livro) + "/" + Match(page, folha);
        if (page.find("TERMO DE ABERTURA") != std::string::npos)
            out.push_back("abertura " + number + " de " + Match(page, folhas));
        else if (page.find("TERMO DE ENCERRAMENTO") != std::string::npos)
            out.push_back("encerramento " + number + " de " + Match(page, folhas));
        else
            out.push_back("page " + number);
    }
    return out;
}

// The closing term's "Período: ..." line (the heading's period follows "CNPJ:").
std::string ClosingPeriod(const std::string &page) {
    static const std::regex period(R"((?:^|\n)\s*Período: (\S+ a \S+))");
    return Match(page, period);
}

class BookTerms : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    }
    static std::vector<std::string> Print(const StandIn &db, std::vector<std::string> extra,
                                          const std::string &inicio = "01/11/2011",
                                          const std::string &fim = "30/11/2011") {
        const RegisterRun run = RunRegister(db, Options(1, std::move(extra), inicio, fim));
        EXPECT_EQ(run.result.exitCode, 0) << run.result.standardError;
        return run.pages;
    }
};

TEST_F(BookTerms, OnlyWithTheOption) {
    StandIn db(StandIn::Kind::Fixture);
    db.SetBookSettings(0, 2);
    EXPECT_EQ(Sheets(Print(db, {})), (std::vector<std::string>{"page 007/002"}));
    const std::vector<std::string> pages = Print(db, {"--termos"});
    EXPECT_EQ(Sheets(pages), (std::vector<std::string>{"abertura 007/001 de 2", "page 007/002"}));
    EXPECT_NE(pages[0].find("Livro Registro de Saídas nº 007 – modelo P2"), std::string::npos);
    EXPECT_NE(pages[0].find("CNPJ: 61.284.593/0001-50"), std::string::npos);
    EXPECT_NE(pages[0].find("Contribuinte ou representante legal"), std::string::npos);
    EXPECT_NE(pages[0].find("Contabilista – CRC"), std::string::npos);
}

TEST(BookTermsOptions, ClosingNeedsTheTermsAndTheTermsNeedPrintedSheets) {
    StandIn db(StandIn::Kind::Fixture);
    TempDir dir;
    const std::string pdf = (dir.path() / "livro.pdf").string();
    struct Case {
        std::vector<std::string> options;
        std::string message;
    };
    const Case cases[] = {
        {{"--encerrar", "--pdf", pdf}, "--encerrar: só com --termos"},
        {{"--termos", "--xlsx", (dir.path() / "livro.xlsx").string()},
         "--termos: os termos são folhas do livro: informe --pdf ARQUIVO ou --printer NOME"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = Options(1, c.options);
        args.insert(args.begin(), {"--db", db.Url()});
        const CommandResult result = RunProgram("vazod-livro-saidas", args);
        EXPECT_EQ(result.exitCode, 2) << result.standardError;
        EXPECT_NE(result.standardError.find(c.message), std::string::npos) << result.standardError;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(BookTerms, SheetsForTheBookSettings) {
    struct Case {
        double n, p;
        std::vector<std::string> extra;
        std::vector<std::string> sheets;
    };
    const Case cases[] = {
        // No limit, closed: the book holds its opening term, one page and its closing term.
        {0,
         2,
         {"--termos", "--encerrar"},
         {"abertura 007/001 de 3", "page 007/002", "encerramento 007/003 de 3"}},
        // A limit of one page: the page goes to a book of its own, full at once.
        {1,
         2,
         {"--termos"},
         {"abertura 008/001 de 3", "page 008/002", "encerramento 008/003 de 3"}},
        // Books that start on page 1: a run starts on page 2 at the earliest, after the
        // opening term on sheet 1.
        {300,
         1,
         {"--termos", "--encerrar"},
         {"abertura 007/001 de 301", "page 007/002", "encerramento 007/003 de 3"}},
        // A book continued from an earlier run opens nothing; without --encerrar it stays open.
        {300, 2, {"--termos", "--folha", "40"}, {"page 007/040"}},
    };
    StandIn db(StandIn::Kind::Fixture);
    for (const Case &c : cases) {
        SCOPED_TRACE("N=" + std::to_string(c.n) + " P=" + std::to_string(c.p));
        db.SetBookSettings(c.n, c.p);
        const std::vector<std::string> pages = Print(db, c.extra);
        EXPECT_EQ(Sheets(pages), c.sheets);
        if (c.sheets.back().rfind("encerramento", 0) == 0) {
            EXPECT_EQ(ClosingPeriod(pages.back()), "01/11/2011 a 30/11/2011");
        }
    }
}

TEST_F(BookTerms, ABookFullMidRunClosesAndTheNextOpens) {
    StandIn db(StandIn::Kind::Demo, 600);
    db.SetBookSettings(300, 2);
    const std::vector<std::string> pages =
        Print(db, {"--termos", "--folha", "299"}, "01/01/2026", "30/06/2026");
    const std::vector<std::string> sheets = Sheets(pages);
    ASSERT_GE(sheets.size(), 6u);
    EXPECT_EQ(
        std::vector<std::string>(sheets.begin(), sheets.begin() + 5),
        (std::vector<std::string>{"page 007/299", "page 007/300", "encerramento 007/301 de 301",
                                  "abertura 008/001 de 301", "page 008/002"}));
    for (size_t i = 5; i < sheets.size(); ++i)
        EXPECT_EQ(sheets[i].rfind("page 008/", 0), 0u) << sheets[i]; // book 8 stays open
    // Book 7 covers the run's first day up to the last document on its pages.
    static const std::regex date(R"((\d\d/\d\d/2026) )");
    std::string lastDay;
    for (auto it = std::sregex_iterator(pages[1].begin(), pages[1].end(), date);
         it != std::sregex_iterator(); ++it)
        lastDay = (*it)[1].str();
    EXPECT_EQ(ClosingPeriod(pages[2]), "01/01/2026 a " + lastDay);
}

TEST_F(BookTerms, ASummaryPageWithoutASheetNumberStillTakesItsSheet) {
    // The tax-substitution summary prints no book or sheet; the closing term and the
    // ledger count its page all the same, or the next run would print over its sheet.
    StandIn db(StandIn::Kind::Fixture);
    db.SetBookSettings(0, 2);
    const std::vector<std::string> pages = Print(db, {"--termos", "--encerrar", "--resumo-st"});
    EXPECT_EQ(Sheets(pages), (std::vector<std::string>{"abertura 007/001 de 4", "page 007/002",
                                                       "page /", "encerramento 007/004 de 4"}));
}

} // namespace
} // namespace vazod::e2e
