// The ledger of printed books through the batch command: a row per book after a
// complete print (none after a failed one), --continuar, --reimprimir and --livros,
// and a host database without the ledger's table.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <regex>

#include "E2eSupport.h"

namespace vazod::e2e {
namespace {

namespace fs = std::filesystem;

// One line of --livros, by column.
struct Listed {
    std::string livro, folhas, paginas, periodo, termos, impressoEm, usuario, sha256;
};

std::vector<Listed> ListBooks(const StandIn &db, int company = 1) {
    const CommandResult r = RunProgram(
        "vazod-livro-saidas", {"--livros", "--db", db.Url(), "--empresa", std::to_string(company)});
    EXPECT_EQ(r.exitCode, 0) << r.standardError;
    std::vector<Listed> rows;
    std::istringstream lines(r.standardOutput);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("Livro  Folhas", 0), 0u) << line;
    const std::regex columns(" {2,}");
    while (std::getline(lines, line) && !line.empty()) { // then the books, after an empty line
        std::vector<std::string> c(
            std::sregex_token_iterator(line.begin(), line.end(), columns, -1),
            std::sregex_token_iterator());
        EXPECT_EQ(c.size(), 8u) << line;
        c.resize(8);
        rows.push_back({c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]});
    }
    return rows;
}

// "dd/mm/yyyy" as a number that orders as the days do.
int Days(const std::string &day) {
    return std::stoi(day.substr(6, 4)) * 10000 + std::stoi(day.substr(3, 2)) * 100 +
           std::stoi(day.substr(0, 2));
}

std::string Sha256Of(const fs::path &file) {
    QFile f(QString::fromStdString(file.string()));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex().toStdString();
}

// Company 1's book 7 from page 2 for a period, without --reimprimir.
std::vector<std::string> Period(const std::string &inicio = "01/11/2011",
                                const std::string &fim = "30/11/2011",
                                std::vector<std::string> extra = {}) {
    std::vector<std::string> o{"--empresa", "1",       "--inicio", inicio,    "--fim",
                               fim,         "--livro", "7",        "--folha", "2"};
    o.insert(o.end(), extra.begin(), extra.end());
    return o;
}

// The register printed to `pdf` with `options`.
CommandResult PrintTo(const StandIn &db, const fs::path &pdf, std::vector<std::string> options) {
    std::vector<std::string> args{"--db", db.Url(), "--pdf", pdf.string()};
    args.insert(args.end(), options.begin(), options.end());
    return RunProgram("vazod-livro-saidas", args);
}

class Ledger : public ::testing::Test {
  protected:
    StandIn db{StandIn::Kind::Fixture};
    TempDir out;
};

TEST_F(Ledger, ACompletePrintWritesARowWithItsSheetsAndTheHashOfThePdf) {
    EXPECT_TRUE(ListBooks(db).empty());
    const fs::path pdf = out.path() / "livro.pdf";
    const CommandResult r = PrintTo(db, pdf, Period());
    ASSERT_EQ(r.exitCode, 0) << r.standardError;
    const auto rows = ListBooks(db);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].livro, "007");
    EXPECT_EQ(rows[0].folhas, "002 a 002");
    EXPECT_EQ(rows[0].paginas, "1");
    EXPECT_EQ(rows[0].periodo, "01/11/2011 a 30/11/2011");
    EXPECT_EQ(rows[0].termos, "-");
    EXPECT_EQ(rows[0].usuario, "DEMO");
    EXPECT_EQ(rows[0].sha256, Sha256Of(pdf));
    EXPECT_TRUE(ListBooks(db, 2).empty()) << "another company's ledger";
}

TEST_F(Ledger, AFailedOrRefusedPrintWritesNothing) {
    struct Case {
        const char *name;
        fs::path pdf;
        std::vector<std::string> options;
        int exitCode;
    };
    const Case cases[] = {
        {"the PDF cannot be written", out.path() / "missing" / "livro.pdf", Period(), 1},
        {"no book number",
         out.path() / "livro.pdf",
         {"--empresa", "1", "--inicio", "01/11/2011", "--fim", "30/11/2011", "--folha", "2"},
         2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PrintTo(db, c.pdf, c.options).exitCode, c.exitCode);
        EXPECT_FALSE(fs::exists(c.pdf));
        EXPECT_TRUE(ListBooks(db).empty());
    }
}

TEST_F(Ledger, APeriodOrSheetsPrintedBeforeOrAGapStopWithStatus2UnlessReprinting) {
    ASSERT_EQ(PrintTo(db, out.path() / "nov.pdf", Period()).exitCode, 0);
    const std::vector<std::string> continuar{"--continuar"};
    struct Case {
        const char *name;
        std::string inicio, fim;
        std::vector<std::string> sheet; // --livro/--folha, or --continuar
        std::string message;
        size_t rowsAfterReprint;
    };
    const Case cases[] = {
        {"the same period on the same sheets: a copy, never recorded",
         "15/11/2011",
         "15/12/2011",
         {"--livro", "7", "--folha", "2"},
         "O período 01/11/2011 a 30/11/2011 já foi impresso no livro 007, folhas 002 a 002. As "
         "folhas 002 a 002 do livro 007 já foram impressas (período 01/11/2011 a 30/11/2011). Use "
         "--reimprimir para imprimir uma cópia, que não será registrada.",
         1},
        {"the period again on the next sheets: recorded", "01/11/2011", "30/11/2011", continuar,
         "O período 01/11/2011 a 30/11/2011 já foi impresso no livro 007, folhas 002 a 002. Use "
         "--reimprimir para imprimir assim mesmo.",
         2},
        {"a gap", "01/01/2012", "31/01/2012", continuar,
         "O último período impresso termina em 30/11/2011 (livro 007, folhas 003 a 003): os dias "
         "de 01/12/2011 a 31/12/2011 ficam sem impressão. Use --reimprimir para imprimir assim "
         "mesmo.",
         3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = ListBooks(db).size();
        const fs::path pdf = out.path() / "again.pdf";
        std::vector<std::string> options{"--empresa", "1", "--inicio", c.inicio, "--fim", c.fim};
        options.insert(options.end(), c.sheet.begin(), c.sheet.end());
        const CommandResult refused = PrintTo(db, pdf, options);
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_NE(refused.standardError.find(c.message), std::string::npos)
            << refused.standardError;
        EXPECT_FALSE(fs::exists(pdf));
        EXPECT_EQ(ListBooks(db).size(), before);

        options.push_back("--reimprimir");
        const CommandResult forced = PrintTo(db, pdf, options);
        EXPECT_EQ(forced.exitCode, 0) << forced.standardError;
        EXPECT_TRUE(fs::exists(pdf));
        EXPECT_EQ(ListBooks(db).size(), c.rowsAfterReprint);
        fs::remove(pdf);
    }
}

TEST_F(Ledger, ContinuarNeedsAPrintedBookAndRefusesABookOrPageGiven) {
    const std::vector<std::string> period{"--empresa", "1",          "--inicio",   "01/11/2011",
                                          "--fim",     "30/11/2011", "--continuar"};
    const fs::path pdf = out.path() / "livro.pdf";
    CommandResult r = PrintTo(db, pdf, period);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.standardError.find("nenhum livro impresso"), std::string::npos) << r.standardError;
    std::vector<std::string> withBook = period;
    withBook.insert(withBook.end(), {"--livro", "7"});
    r = PrintTo(db, pdf, withBook);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.standardError.find("--continuar:"), std::string::npos) << r.standardError;
    EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(Ledger, TheDatabaseRefusesSheetsOfABookRecordedTwiceWhoeverWritesThem) {
    // A date as each engine stores it: SQLite a day number, PostgreSQL a timestamp.
    const std::string day = TestEngine() == Engine::Postgresql ? "timestamp '2011-11-30'" : "40877";
    auto row = [&](int livro, int primeira, int ultima) {
        return "INSERT INTO livro_saidas_impresso (codigo_empresa, empresas_agrupadas, "
               "data_inicial, data_final, numero_livro, folha_inicial, folha_final, paginas, "
               "impresso_em) VALUES (1, '1', " +
               day + ", " + day + ", " + std::to_string(livro) + ", " + std::to_string(primeira) +
               ", " + std::to_string(ultima) + ", " + std::to_string(ultima - primeira + 1) + ", " +
               day + ")";
    };
    db.Execute("vazod", row(7, 2, 10));
    db.Execute("vazod", row(7, 11, 20)); // the next sheets
    db.Execute("vazod", row(8, 2, 10));  // another book
    EXPECT_THROW(db.Execute("vazod", row(7, 10, 12)), std::exception) << "sheet 10 again";
    EXPECT_THROW(db.Execute("vazod", row(7, 1, 30)), std::exception) << "around both";
    EXPECT_EQ(ListBooks(db).size(), 3u);
}

TEST_F(Ledger, WithoutTheLedgerTableTheBookStillPrints) {
    db.Execute("vazod", "DROP TABLE livro_saidas_impresso");
    const CommandResult printed = PrintTo(db, out.path() / "livro.pdf", Period());
    EXPECT_EQ(printed.exitCode, 0) << printed.standardError;
    EXPECT_NE(printed.standardError.find("indisponível"), std::string::npos);
    EXPECT_TRUE(fs::exists(out.path() / "livro.pdf"));

    const CommandResult listed =
        RunProgram("vazod-livro-saidas", {"--livros", "--db", db.Url(), "--empresa", "1"});
    EXPECT_EQ(listed.exitCode, 1);
    EXPECT_NE(listed.standardError.find("indisponível"), std::string::npos);

    const CommandResult continued =
        PrintTo(db, out.path() / "next.pdf",
                {"--empresa", "1", "--inicio", "01/12/2011", "--fim", "31/12/2011", "--continuar"});
    EXPECT_EQ(continued.exitCode, 2);
    EXPECT_FALSE(fs::exists(out.path() / "next.pdf"));
}

// Company 1's January of the demo fills four pages.
class LedgerBooks : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { db_ = new StandIn(StandIn::Kind::Demo, 3000); }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    void SetUp() override { db_->Execute("vazod", "DELETE FROM livro_saidas_impresso"); }
    static StandIn *db_;
    TempDir out;
};
StandIn *LedgerBooks::db_ = nullptr;

TEST_F(LedgerBooks, ContinuarPicksUpWhereTheLastBookEnded) {
    struct Case {
        const char *name;
        double n, p;
        std::vector<std::pair<std::string, std::string>> january; // book, sheets
        std::string continued;                                    // the next book and page
    };
    const Case cases[] = {
        {"books without limit", 0, 2, {{"007", "002 a 005"}}, "livro 7, folha 6"},
        {"the last sheet not reached", 300, 2, {{"007", "002 a 005"}}, "livro 7, folha 6"},
        {"a book full mid-run: two rows, the next book at P",
         3,
         2,
         {{"007", "002 a 003"}, {"008", "002 a 003"}},
         "livro 9, folha 2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db_->Execute("vazod", "DELETE FROM livro_saidas_impresso");
        db_->SetBookSettings(c.n, c.p);
        const CommandResult jan =
            PrintTo(*db_, out.path() / "jan.pdf", Period("01/01/2026", "31/01/2026"));
        ASSERT_EQ(jan.exitCode, 0) << jan.standardError;
        auto rows = ListBooks(*db_);
        ASSERT_EQ(rows.size(), c.january.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].livro, c.january[i].first);
            EXPECT_EQ(rows[i].folhas, c.january[i].second);
            EXPECT_EQ(rows[i].sha256, rows[0].sha256) << "one PDF";
        }

        const CommandResult feb = PrintTo(
            *db_, out.path() / "feb.pdf",
            {"--empresa", "1", "--inicio", "01/02/2026", "--fim", "28/02/2026", "--continuar"});
        ASSERT_EQ(feb.exitCode, 0) << feb.standardError;
        EXPECT_NE(feb.standardError.find(c.continued), std::string::npos) << feb.standardError;
        rows = ListBooks(*db_);
        ASSERT_GT(rows.size(), c.january.size());
        // Each row its own book's days: February from its first day to its last.
        EXPECT_EQ(rows[c.january.size()].periodo.substr(0, 10), "01/02/2026");
        EXPECT_EQ(rows.back().periodo.substr(13), "28/02/2026");
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_LE(Days(rows[i - 1].periodo.substr(13)), Days(rows[i].periodo.substr(0, 10)))
                << "books follow one another";
    }
}

// The books' lines after the rows of --livros.
std::vector<std::string> ListedBooks(const StandIn &db) {
    const CommandResult r =
        RunProgram("vazod-livro-saidas", {"--livros", "--db", db.Url(), "--empresa", "1"});
    std::vector<std::string> books;
    const size_t at = r.standardOutput.find("\n\n");
    std::istringstream lines(at == std::string::npos ? "" : r.standardOutput.substr(at + 2));
    for (std::string line; std::getline(lines, line);)
        books.push_back(line);
    return books;
}

TEST_F(LedgerBooks, EachBookOfARunIsRecordedWithItsOwnDays) {
    db_->SetBookSettings(5, 2); // four pages a book
    const CommandResult half =
        PrintTo(*db_, out.path() / "semestre.pdf", Period("01/01/2026", "30/06/2026"));
    ASSERT_EQ(half.exitCode, 0) << half.standardError;
    const auto rows = ListBooks(*db_);
    ASSERT_GE(rows.size(), 6u) << "the half year fills six books or more";
    EXPECT_EQ(rows.front().periodo.substr(0, 10), "01/01/2026");
    EXPECT_EQ(rows.back().periodo.substr(13), "30/06/2026");
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_NE(rows[i].periodo, rows[i - 1].periodo);
        EXPECT_LE(Days(rows[i - 1].periodo.substr(13)), Days(rows[i].periodo.substr(0, 10)));
        const std::string livro = std::to_string(7 + i);
        EXPECT_EQ(rows[i].livro, std::string(3 - livro.size(), '0') + livro) << "book after book";
    }
    // The refusal of the same half year again names every book with its own days.
    const CommandResult again =
        PrintTo(*db_, out.path() / "again.pdf",
                {"--empresa", "1", "--inicio", "01/01/2026", "--fim", "30/06/2026", "--continuar"});
    EXPECT_EQ(again.exitCode, 2);
    for (const auto &row : rows)
        EXPECT_NE(again.standardError.find("livro " + row.livro + ", folhas " + row.folhas +
                                           ", período " + row.periodo),
                  std::string::npos)
            << again.standardError;
}

TEST_F(LedgerBooks, ABookContinuedOverThreeRunsStatesItsWholePeriodWhenClosed) {
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    db_->SetBookSettings(0, 2);
    const fs::path jan = out.path() / "jan.pdf", feb = out.path() / "feb.pdf",
                   mar = out.path() / "mar.pdf";
    ASSERT_EQ(PrintTo(*db_, jan, Period("01/01/2026", "31/01/2026", {"--termos"})).exitCode, 0);
    const std::vector<std::string> next{"--empresa", "1", "--continuar", "--termos"};
    auto month = [&](const char *inicio, const char *fim, std::vector<std::string> extra) {
        std::vector<std::string> o = next;
        o.insert(o.end(), {"--inicio", inicio, "--fim", fim});
        o.insert(o.end(), extra.begin(), extra.end());
        return o;
    };
    ASSERT_EQ(PrintTo(*db_, feb, month("01/02/2026", "28/02/2026", {})).exitCode, 0);
    const CommandResult closed =
        PrintTo(*db_, mar, month("01/03/2026", "31/03/2026", {"--encerrar"}));
    ASSERT_EQ(closed.exitCode, 0) << closed.standardError;
    const std::vector<std::string> pages = PdfPages(mar);
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages.back().find("TERMO DE ENCERRAMENTO"), std::string::npos);
    EXPECT_NE(pages.back().find("Período: 01/01/2026 a 31/03/2026"), std::string::npos)
        << pages.back();
    const std::vector<std::string> books = ListedBooks(*db_);
    ASSERT_EQ(books.size(), 1u);
    EXPECT_EQ(books[0].substr(0, 10), "Livro 007,");
    EXPECT_NE(books[0].find("período 01/01/2026 a 31/03/2026, encerrado"), std::string::npos)
        << books[0];
}

} // namespace
} // namespace vazod::e2e
