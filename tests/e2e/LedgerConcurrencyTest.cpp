// Several people printing the same company's book at once, each in a process of their
// own (the batch command, and the window's print to a file): the prints take turns on
// the ledger, so the sheets they record follow one another without overlapping, every
// row's hash is that of a book on disk, and every book on disk has its row.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

#include "E2eSupport.h"
#include "ReadText.h"

namespace vazod::e2e {
namespace {

namespace fs = std::filesystem;

struct Row {
    int livro = 0, primeira = 0, ultima = 0;
    std::string sha256;
};

std::vector<Row> Rows(const StandIn &db) {
    const CommandResult r =
        RunProgram("vazod-livro-saidas", {"--livros", "--db", db.Url(), "--empresa", "1"});
    EXPECT_EQ(r.exitCode, 0) << r.standardError;
    std::vector<Row> rows;
    std::istringstream lines(r.standardOutput);
    std::string line;
    std::getline(lines, line); // the header
    const std::regex row(R"(^(\d+)\s+(\d+) a (\d+)\s+.*\s([0-9a-f]{64}|-)\s*$)");
    while (std::getline(lines, line) && !line.empty()) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        rows.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), m[4]});
    }
    return rows;
}

std::string Sha256Of(const fs::path &file) {
    QFile f(QString::fromStdString(file.string()));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex().toStdString();
}

class LedgerConcurrency : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        db_ = new StandIn(StandIn::Kind::Demo, 3000);
        db_->SetBookSettings(0, 2); // books without a limit: the sheets simply follow
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    // A ledger with January in book 1 from sheet 2, the book the prints continue.
    void SetUp() override {
        db_->Execute("vazod", "DELETE FROM livro_saidas_impresso");
        const CommandResult jan = RunProgram(
            "vazod-livro-saidas",
            {"--db", db_->Url(), "--empresa", "1", "--inicio", "01/01/2026", "--fim", "31/01/2026",
             "--livro", "1", "--folha", "2", "--pdf", (january.path() / "jan.pdf").string()});
        ASSERT_EQ(jan.exitCode, 0) << jan.standardError;
    }

    struct Started {
        int pid;
        fs::path err;
    };
    // February printed at once by `n` processes into `out`: batch commands and windows
    // by turns. Returns their exit statuses, and says what each wrote on standard error.
    std::vector<int> PrintAtOnce(int n, const std::vector<std::string> &batchExtra) {
        std::vector<Started> started;
        for (int i = 0; i < n; ++i) {
            const fs::path pdf = out.path() / ("fev-" + std::to_string(i) + ".pdf");
            const fs::path err = logs.path() / ("err-" + std::to_string(i));
            const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            std::vector<std::string> args;
            std::string program = "vazod-livro-saidas";
            if (i % 2 == 0) {
                args = {"--db",  db_->Url(),   "--empresa",   "1",     "--inicio",  "01/02/2026",
                        "--fim", "28/02/2026", "--continuar", "--pdf", pdf.string()};
                args.insert(args.end(), batchExtra.begin(), batchExtra.end());
            } else {
                program = "register_window_print";
                args = {db_->Url(), "1", "01/02/2026", "28/02/2026", pdf.string()};
            }
            started.push_back({StartProgram(program, args, fd), err});
            close(fd);
        }
        std::vector<int> statuses;
        for (const Started &s : started) {
            statuses.push_back(WaitProgram(s.pid));
            messages.push_back(test::ReadText(s.err));
        }
        return statuses;
    }

    static StandIn *db_;
    TempDir january, out, logs;
    std::vector<std::string> messages;
};
StandIn *LedgerConcurrency::db_ = nullptr;

TEST_F(LedgerConcurrency, PrintsAtOnceTakeConsecutiveSheetsAndEveryBookHasItsRow) {
    for (int n : {2, 5, 10}) {
        SCOPED_TRACE(std::to_string(n) + " prints at once");
        SetUp();
        for (const auto &entry : fs::directory_iterator(out.path()))
            fs::remove(entry.path());
        messages.clear();
        const std::vector<int> statuses = PrintAtOnce(n, {"--reimprimir"});
        for (size_t i = 0; i < statuses.size(); ++i)
            EXPECT_EQ(statuses[i], 0) << messages[i];

        std::vector<Row> rows = Rows(*db_);
        ASSERT_EQ(rows.size(), static_cast<size_t>(n) + 1) << "January and each February";
        std::sort(rows.begin(), rows.end(),
                  [](const Row &a, const Row &b) { return a.primeira < b.primeira; });
        for (size_t i = 1; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].livro, 1);
            EXPECT_EQ(rows[i].primeira, rows[i - 1].ultima + 1) << "consecutive and disjoint";
        }
        // Each book on disk has its row, and each row's hash is a book on disk.
        std::map<std::string, int> hashes;
        for (size_t i = 1; i < rows.size(); ++i)
            ++hashes[rows[i].sha256];
        size_t books = 0;
        for (const auto &entry : fs::directory_iterator(out.path())) {
            ASSERT_EQ(entry.path().extension(), ".pdf") << "nothing left beside the books";
            ++books;
            EXPECT_EQ(hashes[Sha256Of(entry.path())], 1) << entry.path();
        }
        EXPECT_EQ(books, static_cast<size_t>(n));
    }
}

TEST_F(LedgerConcurrency, WithoutReimprimirOneOfThemPrintsThePeriodAndTheOthersAreRefused) {
    // The windows answer Yes to printing again: only batch commands here.
    std::vector<int> statuses;
    std::vector<Started> started;
    for (int i = 0; i < 5; ++i) {
        const fs::path err = logs.path() / ("err-" + std::to_string(i));
        const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        started.push_back(
            {StartProgram("vazod-livro-saidas",
                          {"--db", db_->Url(), "--empresa", "1", "--inicio", "01/02/2026", "--fim",
                           "28/02/2026", "--continuar", "--pdf",
                           (out.path() / ("fev-" + std::to_string(i) + ".pdf")).string()},
                          fd),
             err});
        close(fd);
    }
    int printed = 0;
    for (const Started &s : started) {
        const int status = WaitProgram(s.pid);
        const std::string err = test::ReadText(s.err);
        if (status == 0) {
            ++printed;
            continue;
        }
        EXPECT_EQ(status, 2) << err;
        EXPECT_NE(err.find("já foi impresso"), std::string::npos) << err;
    }
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(Rows(*db_).size(), 2u);
    EXPECT_EQ(std::distance(fs::directory_iterator(out.path()), fs::directory_iterator()), 1);
}

} // namespace
} // namespace vazod::e2e
