// A final print that fails at any of its steps (a failure there, SIGTERM or SIGINT
// while it is at that step, the PostgreSQL server ending its connection there) leaves
// either the older book and no new row, or the new book and its row: never one
// without the other, and nothing else beside the book.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <regex>
#include <sstream>

#include "E2eSupport.h"
#include "ReadText.h"

namespace vazod::e2e {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Hashes(const StandIn &db) {
    const CommandResult r =
        RunProgram("vazod-livro-saidas", {"--livros", "--db", db.Url(), "--empresa", "1"});
    EXPECT_EQ(r.exitCode, 0) << r.standardError;
    std::vector<std::string> hashes;
    const std::regex hash("[0-9a-f]{64}");
    std::istringstream lines(r.standardOutput);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, hash)) hashes.push_back(m.str());
    }
    return hashes;
}

std::string Sha256Of(const fs::path &file) {
    QFile f(QString::fromStdString(file.string()));
    if (!f.open(QIODevice::ReadOnly)) return "";
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex().toStdString();
}

enum class Fault { Fail, Term, Int, ServerGone };

const char *Name(Fault f) {
    switch (f) {
    case Fault::Fail: return "a failure";
    case Fault::Term: return "SIGTERM";
    case Fault::Int: return "SIGINT";
    case Fault::ServerGone: return "the server ends the connection";
    }
    return "";
}

class LedgerFaults : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        db_ = new StandIn(StandIn::Kind::Demo, 3000);
        db_->SetBookSettings(0, 2);
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }

    // January printed to the book's file, recorded: the older book.
    void PrintJanuary() {
        db_->Execute("vazod", "DELETE FROM livro_saidas_impresso");
        const CommandResult jan =
            RunProgram("vazod-livro-saidas",
                       {"--db", db_->Url(), "--empresa", "1", "--inicio", "01/01/2026", "--fim",
                        "31/01/2026", "--livro", "1", "--folha", "2", "--pdf", book.string()});
        ASSERT_EQ(jan.exitCode, 0) << jan.standardError;
    }

    // February printed over it with `fault` at `step`: its exit status.
    int PrintFebruaryWith(const std::string &step, Fault fault) {
        const std::string action = fault == Fault::Fail ? "fail" : "stop";
        setenv("VAZOD_TEST_FAULT", (step + ":" + action).c_str(), 1);
        const fs::path err = logs.path() / "err";
        const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int pid =
            StartProgram("vazod-livro-saidas",
                         {"--db", db_->Url(), "--empresa", "1", "--inicio", "01/02/2026", "--fim",
                          "28/02/2026", "--continuar", "--pdf", book.string()},
                         fd);
        close(fd);
        unsetenv("VAZOD_TEST_FAULT");
        int status = 0;
        if (fault != Fault::Fail) {
            // Stopped at the step: then signalled, or its connection ended, and let go on.
            EXPECT_EQ(waitpid(pid, &status, WUNTRACED), pid);
            EXPECT_TRUE(WIFSTOPPED(status)) << "the step was not reached";
            if (fault == Fault::Term) kill(pid, SIGTERM);
            if (fault == Fault::Int) kill(pid, SIGINT);
            if (fault == Fault::ServerGone)
                db_->Execute("vazod", "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                      "WHERE datname = current_database() AND "
                                      "pid <> pg_backend_pid()");
            kill(pid, SIGCONT);
        }
        const int exit = WaitProgram(pid);
        stderrText = test::ReadText(err);
        return exit;
    }

    static StandIn *db_;
    TempDir out, logs;
    const fs::path book = out.path() / "livro.pdf";
    std::string stderrText;
};
StandIn *LedgerFaults::db_ = nullptr;

TEST_F(LedgerFaults, AtEveryStepTheOlderBookAndNoRowOrTheNewBookAndItsRow) {
    std::vector<Fault> faults = {Fault::Fail, Fault::Term, Fault::Int};
    if (TestEngine() == Engine::Postgresql) faults.push_back(Fault::ServerGone);
    const char *steps[] = {"ledger-read", "first-page",    "mid-file",
                           "sealed",      "before-commit", "before-publish"};
    for (const char *step : steps) {
        for (Fault fault : faults) {
            SCOPED_TRACE(std::string("at ") + step + ", " + Name(fault));
            PrintJanuary();
            const std::string older = Sha256Of(book);
            const int exit = PrintFebruaryWith(step, fault);
            const std::vector<std::string> rows = Hashes(*db_);
            const std::string now = Sha256Of(book);
            if (now == older) {
                EXPECT_EQ(rows, std::vector<std::string>{older}) << "no row for a book not there";
            } else {
                ASSERT_EQ(rows.size(), 2u) << "the new book without its row\n" << stderrText;
                EXPECT_EQ(rows[1], now);
            }
            // Which of the two: only once committed does the print go on to its end (a
            // signal held until the file is renamed), unless the rename itself fails.
            const bool committed = std::string(step) == "before-publish" && fault != Fault::Fail;
            EXPECT_EQ(now != older, committed) << stderrText;
            const int expected = fault == Fault::Fail   ? 1
                                 : fault == Fault::Term ? 128 + SIGTERM
                                 : fault == Fault::Int  ? 128 + SIGINT
                                 : committed            ? 0
                                                        : 1;
            EXPECT_EQ(exit, expected) << stderrText;
            // The temporary file and the target's lock go whatever happens.
            EXPECT_EQ(std::distance(fs::directory_iterator(out.path()), fs::directory_iterator()),
                      1);
        }
    }
}

// After the commit, a rename that fails takes the rows out again.
TEST_F(LedgerFaults, ABookThatCannotBeMadeFinalAfterTheCommitLeavesNoRow) {
    PrintJanuary();
    const std::string older = Sha256Of(book);
    EXPECT_EQ(PrintFebruaryWith("before-publish", Fault::Fail), 1);
    EXPECT_NE(stderrText.find("nada foi registrado"), std::string::npos) << stderrText;
    EXPECT_EQ(Sha256Of(book), older);
    EXPECT_EQ(Hashes(*db_), std::vector<std::string>{older});
}

} // namespace
} // namespace vazod::e2e
