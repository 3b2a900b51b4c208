// The batch command as a hostile user and a failing machine meet it: every refusal
// exits 2 naming its option and writes nothing; every failure while printing exits 1
// and leaves neither the book nor its temporary file; signals stop it cleanly.

#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "E2eSupport.h"
#include "ReadText.h"
#include "SmallDisk.h"

namespace vazod::e2e {
namespace {

namespace fs = std::filesystem;

using vazod::test::ReadText;

std::vector<std::string> Files(const fs::path &dir) {
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    return names;
}

// Puts an environment variable back as it was, set or not.
class EnvironmentGuard {
  public:
    explicit EnvironmentGuard(const char *name) : name_(name) {
        if (const char *value = std::getenv(name)) value_ = value;
    }
    ~EnvironmentGuard() {
        if (value_)
            setenv(name_, value_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char *name_;
    std::optional<std::string> value_;
};

// The fixture's usual run into `pdf`, plus `extra`.
std::vector<std::string> Args(const StandIn &db, const fs::path &pdf,
                              std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--db", db.Url(), "--pdf", pdf.string()};
    for (const auto &o : Options(1, std::move(extra)))
        args.push_back(o);
    return args;
}

TEST(BatchRefusals, EachBadInputExitsWithItsStatusAndMessageAndWritesNothing) {
    const StandIn db(StandIn::Kind::Fixture);
    TempDir out;
    const fs::path pdf = out.path() / "livro.pdf";
    auto usual = [&](std::vector<std::string> extra) { return Args(db, pdf, std::move(extra)); };
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char *message;
    };
    const std::vector<Case> cases = {
        // options
        {{"--db", db.Url(), "--pdf", pdf.string(), "--inicio", "--fim", "30/11/2011"},
         2,
         "--inicio: falta o valor"},
        {{"--db", db.Url(), "--pdf", pdf.string(), "--livro"}, 2, "--livro: falta o valor"},
        {usual({"--desconhecida", "1"}), 2, "opção desconhecida: desconhecida"},
        {usual({"sobra"}), 2, "argumento inesperado: sobra"},
        {{"--db", db.Url(), "--pdf", pdf.string(), "--cfop", "5102", "--cfop", "6102"},
         2,
         "--cfop: opção repetida"},
        {{"--db", db.Url(), "--pdf", pdf.string(), "--resumo-uf", "--resumo-uf"},
         2,
         "--resumo-uf: opção repetida"},
        {usual({"--resumo-uf=1"}), 2, "--resumo-uf: esta opção não leva valor"},
        {usual({"--empresa", "0"}), 2, "--empresa: código de empresa inválido: 0"},
        {{"--db", db.Url(), "--empresa", "1"}, 2, "informe --pdf ARQUIVO ou --printer NOME"},
        // lists of codes: positive whole numbers only
        {usual({"--cfop", ",,,"}), 2, "--cfop: item vazio na lista"},
        {usual({"--cfop", "5102,,6102"}), 2, "--cfop: item vazio na lista"},
        {usual({"--cfop", "0"}), 2, "--cfop: o código deve ser um inteiro positivo: 0"},
        {usual({"--cfop", "-5102"}), 2, "--cfop: o código deve ser um inteiro positivo: -5102"},
        {usual({"--cfop", "99999999999"}), 2, "--cfop: o código deve ser um inteiro positivo"},
        {usual({"--categoria", "1,x"}), 2, "--categoria: código inválido: x"},
        {usual({"--categoria", "0"}), 2, "--categoria: o código deve ser um inteiro positivo: 0"},
        // dates
        {usual({"--inicio", "01/01/1850"}), 2, "--inicio: data fora do calendário"},
        {usual({"--fim", "31/02/2011"}), 2, "--fim: Data Inválida: 31/02/2011"},
        {usual({"--livro", "sete"}), 2, "--livro: número inválido: sete"},
        // one file for the book and the workbook, by any of its names
        {usual({"--xlsx", pdf.string()}), 2, "--xlsx: é o mesmo arquivo de --pdf"},
        {usual({"--xlsx", (out.path() / "." / "livro.pdf").string()}), 2,
         "--xlsx: é o mesmo arquivo de --pdf"},
        // books and sheets end at 999.999
        {usual({"--folha", "1000000000"}), 2, "Número da folha deve ser menor ou igual a 999.999."},
        {usual({"--livro", "1000000"}), 2, "Número do livro deve ser menor ou igual a 999.999."},
        // checked against the database
        {usual({"--uf", "XX"}), 2, "UF inválida ou não cadastrada."},
        {usual({"--empresa", "999"}), 2, "Empresa 999 não cadastrada."},
        {{"--db", db.Url(), "--printer", "vazod-impressora-que-nao-existe", "--empresa", "1"},
         2,
         "--printer: impressora desconhecida: vazod-impressora-que-nao-existe"},
        // failures while printing
        {{"--db", "sqlite:" + (out.path() / "nenhum").string(), "--pdf", pdf.string()},
         1,
         "vazod-livro-saidas: não foi possível abrir a base de dados.\n"},
        {{"--conferir", "--db", "sqlite:" + (out.path() / "nenhum").string(), "--inicio",
          "01/11/2011", "--fim", "30/11/2011"},
         1,
         "vazod-livro-saidas: não foi possível abrir a base de dados.\n"},
    };
    for (const Case &c : cases) {
        std::string line;
        for (const auto &a : c.args)
            line += a + " ";
        SCOPED_TRACE(line);
        const CommandResult run = RunProgram("vazod-livro-saidas", c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.standardError;
        EXPECT_NE(run.standardError.find(c.message), std::string::npos) << run.standardError;
        if (c.exitCode == 2) {
            EXPECT_EQ(run.standardError.find("ORA-"), std::string::npos)
                << "a refusal in the user's words only: " << run.standardError;
        }
        EXPECT_TRUE(Files(out.path()).empty()) << "nothing is written";
    }
}

// The command speaks the system's language: its help is Portuguese like its messages,
// with each option on a line of its own.
TEST(BatchHelp, IsPortugueseWithOneOptionPerLine) {
    const CommandResult run = RunProgram("vazod-livro-saidas", {"--help"});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const std::string &help = run.standardOutput;
    EXPECT_NE(help.find("Uso: vazod-livro-saidas [opções]"), std::string::npos) << help;
    EXPECT_NE(help.find("\nOpções:\n"), std::string::npos) << help;
    for (const char *english : {"Usage", "Options", "Exit status", " the ", " of ", " only ",
                                "database", "default", " print", " book", "FILE", "NAME", "CODE"})
        EXPECT_EQ(help.find(english), std::string::npos) << english << " in:\n" << help;
    for (const char *option : {"--db <URL>", "--empresa <CÓDIGO>", "--inicio <DD/MM/AAAA>",
                               "--pdf <ARQUIVO>", "--printer <NOME>", "--xlsx <ARQUIVO>",
                               "--resumo-uf ", "--termos ", "--livros ", "--help, -h "})
        EXPECT_NE(help.find(std::string("\n  ") + option), std::string::npos)
            << option << " does not start a line of its own";
}

// The command needs no display: a DISPLAY that is empty or names no server (a stale
// one from a closed session) must not stop it, and its standard error stays its own.
TEST(BatchOutput, PrintsWhateverTheDisplayVariablesSay) {
    const StandIn db(StandIn::Kind::Fixture);
    TempDir out;
    const EnvironmentGuard platform("QT_QPA_PLATFORM"), screen("DISPLAY"),
        runtime("XDG_RUNTIME_DIR");
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("XDG_RUNTIME_DIR"); // as under cron or CI: Qt's notice of it is not ours to show
    for (const char *display : {"", ":97"}) {
        setenv("DISPLAY", display, 1);
        const fs::path pdf = out.path() / "livro.pdf";
        const CommandResult r = RunProgram("vazod-livro-saidas", Args(db, pdf));
        EXPECT_EQ(r.exitCode, 0) << "DISPLAY=" << display << ": " << r.standardError;
        EXPECT_TRUE(fs::exists(pdf)) << "DISPLAY=" << display;
        EXPECT_EQ(r.standardError.find("XDG_RUNTIME_DIR"), std::string::npos) << r.standardError;
        fs::remove(pdf);
    }
}

// A book setting that is missing, NULL or not a number stops the run while printing:
// exit 1 naming the setting, the older book untouched, no temporary file.
TEST(BatchOutput, AMissingBookSettingFailsNamingItAndKeepsTheOlderBook) {
    const StandIn db(StandIn::Kind::Fixture);
    struct Case {
        const char *sql;
        const char *setting;
    };
    const Case cases[] = {
        {"UPDATE zadiva_rezid SET numero_pagina_livro_entrada = NULL",
         "numero_pagina_livro_entrada"},
        {"UPDATE zadiva_rezid SET pagina_inicial_livro_entrada = 'x'",
         "pagina_inicial_livro_entrada"},
        {"DELETE FROM zadiva_rezid", "numero_pagina_livro_entrada"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const StandIn broken(StandIn::Kind::Fixture);
        broken.Execute("vazod", c.sql);
        TempDir out;
        const fs::path pdf = out.path() / "livro.pdf";
        std::ofstream(pdf) << "older book";
        const CommandResult run = RunProgram("vazod-livro-saidas", Args(broken, pdf));
        EXPECT_EQ(run.exitCode, 1) << run.standardError;
        EXPECT_NE(run.standardError.find(c.setting), std::string::npos) << run.standardError;
        EXPECT_EQ(ReadText(pdf), "older book");
        EXPECT_EQ(Files(out.path()), std::vector<std::string>{"livro.pdf"});
    }
}

// A value that cannot be an amount stops the book naming the document: it would print
// blank or 0,00 while the totals carried it.
TEST(BatchOutput, AnAmountThatCannotBeAnAmountStopsTheRunNamingTheDocument) {
    const char *item = " WHERE id_nota_fiscal = (SELECT id_nota_fiscal FROM nota_fiscal_saida"
                       " WHERE codigo_empresa = 1 AND documento = 1001)";
    const std::string cases[] = {
        std::string("UPDATE nota_fiscal_saida_item SET valor_contabil = 1e300") + item,
        std::string("UPDATE nota_fiscal_saida_item SET valor_contabil = 9e999") + item, // infinity
        std::string("UPDATE nota_fiscal_saida_item SET aliquota_icms = 'dezoito'") + item,
    };
    for (const std::string &sql : cases) {
        SCOPED_TRACE(sql);
        const StandIn broken(StandIn::Kind::Fixture);
        broken.Execute("zovir_ari", sql);
        TempDir out;
        const CommandResult run =
            RunProgram("vazod-livro-saidas", Args(broken, out.path() / "livro.pdf"));
        EXPECT_EQ(run.exitCode, 1) << run.standardError;
        EXPECT_NE(run.standardError.find("Valor inválido em"), std::string::npos)
            << run.standardError;
        EXPECT_NE(run.standardError.find("documento 1001"), std::string::npos) << run.standardError;
        EXPECT_TRUE(Files(out.path()).empty());
    }
}

// Every record carries the period's totals, so a document's amount that is no amount
// makes the first record's totals none either: the message still names the document
// that holds it, wherever it is in the book, and its own column.
TEST(BatchOutput, AnAmountThatCannotBeAnAmountIsNamedAtItsOwnDocument) {
    const char *cases[] = {"1e15", "-2e15", "9e999"};
    for (const char *value : cases) {
        SCOPED_TRACE(value);
        const StandIn broken(StandIn::Kind::Fixture);
        broken.Execute("zovir_ari",
                       std::string("UPDATE nota_fiscal_saida_item SET valor_contabil = ") + value +
                           " WHERE id_nota_fiscal = (SELECT id_nota_fiscal FROM "
                           "nota_fiscal_saida WHERE codigo_empresa = 1 AND documento = 1006)");
        TempDir out;
        const CommandResult run =
            RunProgram("vazod-livro-saidas", Args(broken, out.path() / "livro.pdf"));
        EXPECT_EQ(run.exitCode, 1) << run.standardError;
        EXPECT_NE(run.standardError.find("Valor inválido em VALOR_CONTABIL"), std::string::npos)
            << run.standardError;
        EXPECT_NE(run.standardError.find("documento 1006, série 1, de 15/11/2011"),
                  std::string::npos)
            << run.standardError;
        EXPECT_TRUE(Files(out.path()).empty());
    }
}

// Totals of valid amounts that together are no amount name the totals, not a document.
TEST(BatchOutput, TotalsThatAreNoAmountAreNamedAsTheTotals) {
    const StandIn broken(StandIn::Kind::Fixture);
    broken.Execute("zovir_ari", "UPDATE nota_fiscal_saida_item SET valor_contabil = 6e14 "
                                "WHERE sequencia = 1 AND id_nota_fiscal IN (SELECT "
                                "id_nota_fiscal FROM nota_fiscal_saida WHERE codigo_empresa = 1 "
                                "AND documento IN (1001, 1002))");
    TempDir out;
    const CommandResult run =
        RunProgram("vazod-livro-saidas", Args(broken, out.path() / "livro.pdf"));
    EXPECT_EQ(run.exitCode, 1) << run.standardError;
    EXPECT_NE(run.standardError.find("Valor inválido em TOTAL_VALOR_CONTABIL"), std::string::npos)
        << run.standardError;
    EXPECT_NE(run.standardError.find("nos totais do período"), std::string::npos)
        << run.standardError;
    EXPECT_TRUE(Files(out.path()).empty());
}

// A damaged data page ends a query early, as if the rows stopped there: the run stops
// before printing, naming the damaged file, instead of printing part of the book.
TEST(BatchOutput, DamagedStorageStopsTheRunNamingTheFile) {
    const StandIn broken(StandIn::Kind::Fixture);
    const fs::path file =
        fs::path(broken.Url().substr(std::string("sqlite:").size())) / "zovir_ari.db";
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(2 * 4096 + 100);
        const std::string garbage(2000, '\xff');
        f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    TempDir out;
    const CommandResult run =
        RunProgram("vazod-livro-saidas", Args(broken, out.path() / "livro.pdf"));
    EXPECT_EQ(run.exitCode, 1) << run.standardError;
    EXPECT_NE(run.standardError.find("danificada"), std::string::npos) << run.standardError;
    EXPECT_NE(run.standardError.find("zovir_ari.db"), std::string::npos) << run.standardError;
    EXPECT_TRUE(Files(out.path()).empty());
}

// A number the stand-in's file `file` answers to `sql` (its first column).
int64_t Number(const fs::path &file, const std::string &sql) {
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    const int64_t n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return n;
}

// The storage check runs beside the queries, on connections of its own. A damaged
// table the book never reads (the documents' items: the book reads their sums) lets
// every query end well and every page be made; the check finds it before anything is
// committed: no book, no temporary file, no row in the ledger of printed books.
TEST(BatchOutput, DamageFoundByTheCheckBesideTheQueriesLeavesNoBookAndNoLedgerRow) {
    const StandIn broken(StandIn::Kind::Fixture);
    const fs::path dir = broken.Url().substr(std::string("sqlite:").size());
    const fs::path file = dir / "zovir_ari.db";
    const int64_t page = Number(file, "PRAGMA page_size");
    const int64_t root =
        Number(file, "SELECT rootpage FROM sqlite_schema WHERE name = 'nota_fiscal_saida_item'");
    ASSERT_GT(root, 1);
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp((root - 1) * page); // its page header: no kind of page a b-tree has
        const std::string garbage(8, '\xff');
        f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    const fs::path ledger = dir / "vazod.db";
    ASSERT_EQ(Number(ledger, "SELECT COUNT(*) FROM livro_saidas_impresso"), 0);
    TempDir out;
    const CommandResult run =
        RunProgram("vazod-livro-saidas", Args(broken, out.path() / "livro.pdf"));
    EXPECT_EQ(run.exitCode, 1) << run.standardError;
    EXPECT_NE(run.standardError.find("páginas:"), std::string::npos)
        << "the book was made before the check stopped it\n"
        << run.standardError;
    EXPECT_NE(run.standardError.find("danificada"), std::string::npos) << run.standardError;
    EXPECT_NE(run.standardError.find("zovir_ari.db"), std::string::npos) << run.standardError;
    EXPECT_TRUE(Files(out.path()).empty());
    EXPECT_EQ(Number(ledger, "SELECT COUNT(*) FROM livro_saidas_impresso"), 0);
}

TEST(BatchOutput, APlantedLinkOrADeviceTargetIsNeverWrittenThrough) {
    const StandIn db(StandIn::Kind::Fixture);
    TempDir out;
    const fs::path pdf = out.path() / "livro.pdf", victim = out.path() / "victim";
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, pdf.string() + ".part");
    const CommandResult run = RunProgram("vazod-livro-saidas", Args(db, pdf));
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(ReadText(victim), "precious");
    EXPECT_EQ(ReadText(pdf).substr(0, 5), "%PDF-");

    const CommandResult device = RunProgram("vazod-livro-saidas", Args(db, "/dev/null"));
    EXPECT_EQ(device.exitCode, 1) << device.standardError;
    EXPECT_NE(device.standardError.find("not a regular file"), std::string::npos);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// The workbook is written through the same checks as the book: a link, a FIFO or a
// device node in its place is refused and left as it was, with or without a PDF.
TEST(BatchOutput, TheWorkbookTargetIsCheckedAsThePdfsIs) {
    const StandIn db(StandIn::Kind::Fixture);
    TempDir out;
    const fs::path victim = out.path() / "victim", link = out.path() / "link.xlsx",
                   fifo = out.path() / "fifo.xlsx", device = out.path() / "null.xlsx";
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, link);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    std::vector<fs::path> targets{link, fifo};
    if (geteuid() == 0 && mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        targets.push_back(device); // a copy of /dev/null
    for (const fs::path &target : targets) {
        for (bool withPdf : {false, true}) {
            SCOPED_TRACE(target.filename().string() + (withPdf ? " beside a PDF" : " alone"));
            std::vector<std::string> args{"--db", db.Url(), "--xlsx", target.string()};
            if (withPdf) args.insert(args.end(), {"--pdf", (out.path() / "livro.pdf").string()});
            for (const auto &o : Options(1))
                args.push_back(o);
            const CommandResult run = RunProgram("vazod-livro-saidas", args);
            EXPECT_EQ(run.exitCode, 1) << run.standardError;
            EXPECT_NE(run.standardError.find("not a regular file"), std::string::npos)
                << run.standardError;
            EXPECT_FALSE(fs::exists(out.path() / "livro.pdf"));
        }
    }
    EXPECT_EQ(ReadText(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// A database the ledger's row cannot be written into is found before the first page:
// nothing is printed, nothing recorded. As root, a read-only mount of the stand-in (in
// a mount namespace of the run's own); otherwise files the user may not write.
TEST(BatchOutput, ADatabaseTheBookCannotBeRecordedInIsRefusedBeforeTheFirstPage) {
    if (TestEngine() != Engine::Sqlite) GTEST_SKIP() << "a stand-in's files";
    const StandIn db(StandIn::Kind::Fixture);
    TempDir out;
    const fs::path pdf = out.path() / "livro.pdf";
    const std::string dir = db.Url().substr(std::string("sqlite:").size());
    std::vector<std::string> args = Args(db, pdf);
    CommandResult run;
    if (geteuid() == 0) {
        std::string command =
            "mount --bind -o ro '" + dir + "' '" + dir + "' || exit 77; exec \"$0\" \"$@\"";
        std::vector<std::string> wrapped{
            "unshare", "-m", "sh", "-c", command, (BinDir() / "vazod-livro-saidas").string()};
        wrapped.insert(wrapped.end(), args.begin(), args.end());
        run = RunCommand(wrapped);
        if (run.exitCode == 77 || run.exitCode == 127) GTEST_SKIP() << "no mount namespace here";
    } else {
        for (const auto &file : fs::directory_iterator(dir))
            fs::permissions(file.path(), fs::perms::owner_read | fs::perms::group_read);
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        run = RunProgram("vazod-livro-saidas", args);
        fs::permissions(dir, fs::perms::owner_all);
    }
    EXPECT_EQ(run.exitCode, 1) << run.standardError;
    EXPECT_NE(run.standardError.find("o livro não poderia ser registrado"), std::string::npos)
        << run.standardError;
    EXPECT_EQ(run.standardError.find("páginas"), std::string::npos) << "no page was made";
    EXPECT_TRUE(Files(out.path()).empty());
}

// A second run onto a target another run is writing is refused at once; the first
// goes on and writes its book.
TEST(BatchOutput, OneWriterPerTarget) {
    const StandIn db(StandIn::Kind::Fixture);
    TempDir out;
    const fs::path pdf = out.path() / "livro.pdf";
    const EnvironmentGuard fault("VAZOD_TEST_FAULT");
    setenv("VAZOD_TEST_FAULT", "first-page:stop", 1);
    const int first = StartProgram("vazod-livro-saidas", Args(db, pdf));
    unsetenv("VAZOD_TEST_FAULT");
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, WUNTRACED), first);
    ASSERT_TRUE(WIFSTOPPED(status));
    const CommandResult second = RunProgram("vazod-livro-saidas", Args(db, pdf));
    EXPECT_EQ(second.exitCode, 1) << second.standardError;
    EXPECT_NE(second.standardError.find("Outra impressão está gravando"), std::string::npos)
        << second.standardError;
    kill(first, SIGCONT);
    EXPECT_EQ(WaitProgram(first), 0);
    EXPECT_EQ(ReadText(pdf).substr(0, 5), "%PDF-");
    EXPECT_EQ(Files(out.path()), std::vector<std::string>{"livro.pdf"}) << "the lock file went";
}

TEST(BatchOutput, AFullDiskExitsOneAndKeepsTheOlderBook) {
    const StandIn db(StandIn::Kind::Fixture);
    const test::SmallDisk disk("24k");
    if (!disk.Mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
    const fs::path &small = disk.path();
    const fs::path pdf = small / "livro.pdf";
    std::ofstream(pdf) << "older book";
    const CommandResult run = RunProgram("vazod-livro-saidas", Args(db, pdf));
    EXPECT_EQ(run.exitCode, 1) << run.standardError;
    EXPECT_NE(run.standardError.find("livro.pdf"), std::string::npos) << run.standardError;
    EXPECT_EQ(ReadText(pdf), "older book");
    EXPECT_EQ(Files(small), std::vector<std::string>{"livro.pdf"});
}

// A long book, stopped once its temporary file exists.
class BatchSignals : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { db_ = new StandIn(StandIn::Kind::Demo, 20000); }
    static void TearDownTestSuite() { delete db_; }

    std::vector<std::string> LongRun(const fs::path &pdf) const {
        return {"--db",    db_->Url(), "--pdf",      pdf.string(), "--empresa",
                "1",       "--inicio", "01/01/2026", "--fim",      "30/06/2026",
                "--livro", "1",        "--folha",    "2"};
    }

    static StandIn *db_;
};
StandIn *BatchSignals::db_ = nullptr;

bool WaitForPartFile(const fs::path &dir, int pid) {
    for (int i = 0; i < 20000; ++i) {
        for (const auto &name : Files(dir))
            if (name.size() > 5 && name.substr(name.size() - 5) == ".part") return true;
        if (kill(pid, 0) != 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST_F(BatchSignals, IntTermAndHupRemoveTheTemporaryFileAndExitWith128PlusTheSignal) {
    const std::pair<int, int> cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
    for (const auto &[signal, status] : cases) {
        SCOPED_TRACE(signal);
        TempDir out;
        const int pid = StartProgram("vazod-livro-saidas", LongRun(out.path() / "livro.pdf"));
        ASSERT_TRUE(WaitForPartFile(out.path(), pid)) << "the run ended before its file showed";
        kill(pid, signal);
        EXPECT_EQ(WaitProgram(pid), status);
        EXPECT_TRUE(Files(out.path()).empty());
    }
    // A stopped print is not recorded: the ledger of printed books has its heading only.
    const CommandResult listed =
        RunProgram("vazod-livro-saidas", {"--livros", "--db", db_->Url(), "--empresa", "1"});
    EXPECT_EQ(listed.exitCode, 0) << listed.standardError;
    EXPECT_EQ(std::count(listed.standardOutput.begin(), listed.standardOutput.end(), '\n'), 1)
        << listed.standardOutput;
}

// SIGKILL leaves the partial book (no handler runs); the next run onto the same target
// removes it, since its writer is gone, and leaves only the finished book.
TEST_F(BatchSignals, TheNextRunRemovesWhatAKilledRunLeft) {
    TempDir out;
    const fs::path pdf = out.path() / "livro.pdf";
    const int pid = StartProgram("vazod-livro-saidas", LongRun(pdf));
    ASSERT_TRUE(WaitForPartFile(out.path(), pid)) << "the run ended before its file showed";
    kill(pid, SIGKILL);
    EXPECT_EQ(WaitProgram(pid), 128 + SIGKILL);
    // The partial book, and the target's lock file (the next writer takes it over).
    std::vector<std::string> left = Files(out.path());
    std::erase(left, ".livro.pdf.lock");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].substr(left[0].size() - 5), ".part");
    // As a later run finds it: not written for a while.
    fs::last_write_time(out.path() / left[0],
                        fs::file_time_type::clock::now() - std::chrono::minutes(1));
    std::ofstream(out.path() / "livro.pdf.part") << "not of its naming";

    const CommandResult next =
        RunProgram("vazod-livro-saidas", {"--db", db_->Url(), "--pdf", pdf.string(), "--empresa",
                                          "1", "--inicio", "01/01/2026", "--fim", "05/01/2026",
                                          "--livro", "1", "--folha", "2", "--reimprimir"});
    EXPECT_EQ(next.exitCode, 0) << next.standardError;
    std::vector<std::string> files = Files(out.path());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"livro.pdf", "livro.pdf.part"}));
}

TEST_F(BatchSignals, AClosedStandardErrorDoesNotStopTheRun) {
    TempDir out;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const int pid =
        StartProgram("vazod-livro-saidas", LongRun(out.path() / "livro.pdf"), pipeEnds[1]);
    close(pipeEnds[1]);
    close(pipeEnds[0]); // nobody reads the progress: writing it fails with EPIPE
    EXPECT_EQ(WaitProgram(pid), 0);
    EXPECT_EQ(Files(out.path()), std::vector<std::string>{"livro.pdf"});
}

// On a terminal the progress is one line rewritten in place: what the queries are
// doing before page 1 (seconds on a long period), then the page count over it.
TEST_F(BatchSignals, OnATerminalTheQueriesThenThePagesShowOnOneLine) {
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0) GTEST_SKIP() << "no pseudo-terminal on this machine (/dev/ptmx)";
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const int screen = open(ptsname(terminal), O_RDWR | O_NOCTTY);
    ASSERT_GE(screen, 0);
    TempDir out;
    const int pid = StartProgram("vazod-livro-saidas", LongRun(out.path() / "livro.pdf"), screen);
    close(screen);
    std::string shown;
    char buffer[4096];
    for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) // EIO once it exits
        shown.append(buffer, static_cast<size_t>(n));
    close(terminal);
    EXPECT_EQ(WaitProgram(pid), 0);
    const size_t querying = shown.find("\rconsultando o banco de dados...");
    const size_t firstPage = shown.find("\rpáginas: 1 ");
    ASSERT_NE(querying, std::string::npos) << shown.substr(0, 400);
    ASSERT_NE(firstPage, std::string::npos) << shown.substr(0, 400);
    EXPECT_LT(querying, firstPage);
    // Spaces cover the rest of the longer text; the last count ends the line.
    EXPECT_EQ(shown.compare(firstPage, 32, "\rpáginas: 1" + std::string(20, ' ')), 0);
    EXPECT_NE(shown.find("\r\n", firstPage), std::string::npos);
}

} // namespace
} // namespace vazod::e2e
