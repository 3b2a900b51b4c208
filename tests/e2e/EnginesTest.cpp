// The two engines side by side (run in the PostgreSQL registration): the same demo
// book printed from SQLite and from PostgreSQL reads back the same, and two runs at
// once on one PostgreSQL database, with different CFOP lists, each print only their
// own CFOPs (VAZOD.CLAUSULA_IN is private to each connection).

#include <gtest/gtest.h>

#include <future>
#include <regex>
#include <set>

#include "E2eSupport.h"
#include "PgTestDatabase.h"
#include "generator/StandIn.h"

namespace vazod::e2e {
namespace {

class Engines : public ::testing::Test {
  protected:
    void SetUp() override {
        if (TestEngine() != Engine::Postgresql)
            GTEST_SKIP() << "compares the engines: runs in the PostgreSQL registration (e2e.pg.*)";
        if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    }
};

// The CFOP codes of the book's tax lines ("5101       ICMS").
std::set<std::string> Cfops(const RegisterRun &run) {
    std::set<std::string> cfops;
    const std::regex line("\\b([1-7][0-9]{3}) +(ICMS|IPI)\\b");
    for (const std::string &page : run.pages)
        for (std::sregex_iterator m(page.begin(), page.end(), line), end; m != end; ++m)
            cfops.insert((*m)[1]);
    return cfops;
}

TEST_F(Engines, TheDemoBookReadsTheSameFromSqliteAndPostgresql) {
    TempDir dir;
    dbe::testing::PgTestDatabase server;
    hostdb::StandInOptions options;
    options.documents = 1500;
    options.seed = 7;
    const std::string sqlite = "sqlite:" + (dir.path() / "db").string();
    const hostdb::StandInSummary onSqlite = hostdb::CreateStandInAt(sqlite, options);
    const hostdb::StandInSummary onPostgres = hostdb::CreateStandInAt(server.Url(), options);
    EXPECT_EQ(onSqlite.checksum, onPostgres.checksum) << "the same seed writes the same rows";

    // The consolidated companies 3 and 7 have documents of the same date, number and
    // state (an NF-e and an NFC-e): their order is the register's own, not the engine's.
    for (int company : {1, 2, 3, 5, 7}) {
        const std::vector<std::string> options = {"--empresa",   std::to_string(company),
                                                  "--inicio",    "01/01/2026",
                                                  "--fim",       "31/03/2026",
                                                  "--livro",     "3",
                                                  "--folha",     "12",
                                                  "--resumo-uf", "--resumo-cfop",
                                                  "--resumo-st", "--reimprimir"};
        std::vector<std::string> books[2];
        for (int e = 0; e < 2; ++e) {
            TempDir scratch;
            const std::string pdf = (scratch.path() / "livro.pdf").string();
            std::vector<std::string> args{"--db", e == 0 ? sqlite : server.Url(), "--pdf", pdf};
            args.insert(args.end(), options.begin(), options.end());
            const CommandResult result = RunProgram("vazod-livro-saidas", args);
            ASSERT_EQ(result.exitCode, 0) << result.standardError;
            books[e] = PdfPages(pdf);
        }
        ASSERT_GT(books[0].size(), 1u) << "company " << company;
        ASSERT_EQ(books[0].size(), books[1].size()) << "company " << company;
        for (size_t p = 0; p < books[0].size(); ++p)
            EXPECT_EQ(books[0][p], books[1][p]) << "company " << company << ", page " << p + 1;
    }
}

TEST_F(Engines, TwoRunsAtOnceEachPrintOnlyTheirOwnCfops) {
    const StandIn db(StandIn::Kind::Fixture);
    const std::vector<std::string> mine = Options(1, {"--cfop", "5101"});
    const std::vector<std::string> theirs = Options(1, {"--cfop", "6101,6102"});
    for (int round = 0; round < 4; ++round) {
        auto a = std::async(std::launch::async, [&] { return RunRegister(db, mine); });
        auto b = std::async(std::launch::async, [&] { return RunRegister(db, theirs); });
        const RegisterRun first = a.get(), second = b.get();
        ASSERT_EQ(first.result.exitCode, 0) << first.result.standardError;
        ASSERT_EQ(second.result.exitCode, 0) << second.result.standardError;
        EXPECT_EQ(Cfops(first), (std::set<std::string>{"5101"})) << "round " << round;
        EXPECT_EQ(Cfops(second), (std::set<std::string>{"6101", "6102"})) << "round " << round;
    }
}

} // namespace
} // namespace vazod::e2e
