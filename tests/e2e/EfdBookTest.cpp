// The book of an EFD file, as a taxpayer prints it: for every public file of the
// shared data with outputs, vazod-livro-saidas --efd prints the totals of the file's
// own outputs to the cent (the sums of VL_OPR, VL_BC_ICMS and VL_ICMS of their C190,
// cancelled, denied and voided ones at 0), counted here from the file's lines apart
// from the program's reader; a month imported with vazod-hostdb import-efd, on the
// test engine, continues the ledger of the month before; refusals exit 2 and leave
// no stand-in behind. Skips, saying so, without the shared data or pdftotext.

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "E2eSupport.h"
#include "EfdEdits.h"
#include "EfdManifest.h"
#include "PgTestDatabase.h"
#include "SharedData.h"

namespace vazod::e2e {
namespace {

namespace fs = std::filesystem;

// What the book of a file must hold, from its lines alone.
struct FileTotals {
    long records = 0; // documents and voided ranges: the register's records
    std::int64_t valorContabil = 0, baseIcms = 0, icms = 0;
};

using fiscal::efd::test::AmountCents;

std::vector<std::string> Split(const std::string &line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, '|');)
        fields.push_back(f);
    return fields;
}

FileTotals TotalsOf(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    FileTotals t;
    bool own = false, counted = false;
    std::map<std::string, std::set<long>> voided;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '|') line = "|" + line;
        const std::vector<std::string> f = Split(line);
        if (f.size() < 2) continue;
        if (f[1] == "9999") break;
        if (f[1] == "C100") {
            own = f[2] == "1" && f[3] == "0";
            const std::string sit = f[6];
            counted = own && sit != "02" && sit != "03" && sit != "04" && sit != "05";
            if (own && sit == "05")
                voided[f[5] + "/" + std::to_string(std::stol("0" + f[7]))].insert(std::stol(f[8]));
            else if (own)
                ++t.records;
        } else if (f[1] == "C190" && counted) {
            t.valorContabil += AmountCents(f[5]);
            t.baseIcms += AmountCents(f[6]);
            t.icms += AmountCents(f[7]);
        } else if (f[1].rfind("C1", 0) != 0) {
            counted = false;
        }
    }
    for (const auto &[series, numbers] : voided) {
        long previous = -2;
        for (long n : numbers) {
            if (n != previous + 1) ++t.records;
            previous = n;
        }
    }
    return t;
}

// The totals line of the book's last page: "Total Notas  N  VALOR  ICMS  BASE  IMPOSTO ...".
FileTotals TotalsPrinted(const std::vector<std::string> &pages) {
    const std::regex total("Total Notas +([0-9.]+) +(-?[0-9.]+,[0-9]{2}) +ICMS "
                           "+(-?[0-9.]+,[0-9]{2}) +(-?[0-9.]+,[0-9]{2})");
    std::smatch m;
    FileTotals t;
    if (pages.empty() || !std::regex_search(pages.back(), m, total)) return t;
    const auto amount = [](std::string s) {
        s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
        return AmountCents(s);
    };
    std::string records = m[1];
    records.erase(std::remove(records.begin(), records.end(), '.'), records.end());
    t.records = std::stol(records);
    t.valorContabil = amount(m[2]);
    t.baseIcms = amount(m[3]);
    t.icms = amount(m[4]);
    return t;
}

class EfdBook : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto dir = test::SharedDataDir("efd");
        if (!dir) GTEST_SKIP() << test::kNoSharedData;
        if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
        data_ = *dir;
    }
    // The files of the manifest with own outputs, complete.
    std::vector<std::string> FilesWithOutputs() const {
        std::vector<std::string> files;
        for (const ManifestRow &row : EfdFilesWithOutputs(data_))
            files.push_back(row.at("file"));
        return files;
    }
    fs::path data_;
};

TEST_F(EfdBook, EveryFileWithOutputsPrintsItsOwnOutputsTotalsToTheCent) {
    if (TestEngine() != Engine::Sqlite)
        GTEST_SKIP() << "--efd prints from a stand-in of its own: runs in the SQLite registration";
    const std::vector<std::string> files = FilesWithOutputs();
    ASSERT_GE(files.size(), 24u);
    for (const std::string &name : files) {
        SCOPED_TRACE(name);
        TempDir out;
        const fs::path pdf = out.path() / "livro.pdf";
        const CommandResult r =
            RunProgram("vazod-livro-saidas", {"--efd", (data_ / name).string(), "--livro", "1",
                                              "--folha", "2", "--pdf", pdf.string()});
        ASSERT_EQ(r.exitCode, 0) << r.standardError;
        EXPECT_NE(r.standardError.find("não é registrada no registro de livros impressos"),
                  std::string::npos)
            << r.standardError;
        const FileTotals expected = TotalsOf(data_ / name);
        const FileTotals printed = TotalsPrinted(PdfPages(pdf));
        EXPECT_EQ(printed.records, expected.records);
        EXPECT_EQ(printed.valorContabil, expected.valorContabil);
        EXPECT_EQ(printed.baseIcms, expected.baseIcms);
        EXPECT_EQ(printed.icms, expected.icms);
    }
}

TEST_F(EfdBook, ImportedMonthsFollowOneAnotherInTheLedger) {
    const char *january = "chapzin__parse-efd-fiscal__41334079000255-069045038-20120101-20120131-0-"
                          "1AD1DD27C2BBC1A9E620D8E007AD71311F14D4F6-SPED-EFD.txt";
    const char *february =
        "chapzin__parse-efd-fiscal__41334079000255-069045038-20120201-20120229-0-"
        "64A6F66C27A6413159EF1DC72CB6A8034A5D2922-SPED-EFD.txt";
    TempDir dir;
    std::unique_ptr<dbe::testing::PgTestDatabase> server;
    std::string url = "sqlite:" + (dir.path() / "livros").string();
    if (TestEngine() == Engine::Postgresql) {
        if (dbe::testing::PgServerUrl().empty()) GTEST_SKIP() << dbe::testing::kNoPgServer;
        server = std::make_unique<dbe::testing::PgTestDatabase>();
        url = server->Url();
    }
    const CommandResult imported =
        RunProgram("vazod-hostdb",
                   {"import-efd", url, (data_ / january).string(), (data_ / february).string()});
    ASSERT_EQ(imported.exitCode, 0) << imported.standardError;
    EXPECT_NE(imported.standardOutput.find("empresa 1 (criada), 01/01/2012 a 31/01/2012"),
              std::string::npos)
        << imported.standardOutput;
    EXPECT_NE(imported.standardOutput.find("empresa 1, 01/02/2012 a 29/02/2012"), std::string::npos)
        << imported.standardOutput;

    const fs::path jan = dir.path() / "janeiro.pdf", feb = dir.path() / "fevereiro.pdf";
    const CommandResult first =
        RunProgram("vazod-livro-saidas",
                   {"--db", url, "--empresa", "1", "--inicio", "01/01/2012", "--fim", "31/01/2012",
                    "--livro", "1", "--folha", "2", "--pdf", jan.string()});
    ASSERT_EQ(first.exitCode, 0) << first.standardError;
    const CommandResult second = RunProgram(
        "vazod-livro-saidas", {"--db", url, "--empresa", "1", "--inicio", "01/02/2012", "--fim",
                               "29/02/2012", "--continuar", "--pdf", feb.string()});
    ASSERT_EQ(second.exitCode, 0) << second.standardError;
    const std::vector<std::string> janPages = PdfPages(jan), febPages = PdfPages(feb);
    ASSERT_FALSE(janPages.empty());
    ASSERT_FALSE(febPages.empty());
    const std::string nextSheet = std::to_string(2 + janPages.size());
    EXPECT_NE(febPages.front().find("Folha: " + std::string(3 - nextSheet.size(), '0') + nextSheet),
              std::string::npos)
        << "February starts on the sheet after January's last";
    const FileTotals expected = TotalsOf(data_ / february), printed = TotalsPrinted(febPages);
    EXPECT_EQ(printed.valorContabil, expected.valorContabil);
    EXPECT_EQ(printed.icms, expected.icms);
    EXPECT_EQ(printed.records, expected.records);
}

TEST_F(EfdBook, ARefusedFileOrPeriodExitsTwoAndLeavesNoStandIn) {
    if (TestEngine() != Engine::Sqlite)
        GTEST_SKIP() << "--efd prints from a stand-in of its own: runs in the SQLite registration";
    const std::string cut =
        (data_ / "BernardoB95__Extrator_SPEDFiscal__Z08377511008970-123739253110-20200501-"
                 "20200531-1-987D5D1B26B991730258132168F06EFD175ECD88-SPED-EFD.txt")
            .string();
    const std::string month =
        (data_ / "tonimoreiraa__contab-sped-postos__10800554000127.txt").string();
    struct Case {
        const char *what;
        std::vector<std::string> args;
        const char *says;
    } cases[] = {
        {"a file cut before 9999", {"--efd", cut}, "sem o registro 9999"},
        {"a day outside the file's month",
         {"--efd", month, "--inicio", "01/04/2024"},
         "--inicio: 01/04/2024 está fora do período do arquivo (01/05/2024 a 31/05/2024)"},
        {"a database beside it",
         {"--efd", month, "--db", "sqlite:x"},
         "--efd: o livro vem do arquivo"},
    };
    TempDir tmp, scratch;
    // The stand-in --efd makes goes where TMPDIR says: here, to be seen gone.
    const char *before = std::getenv("TMPDIR");
    const std::string saved = before ? before : "";
    ::setenv("TMPDIR", scratch.path().c_str(), 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.args;
        args.insert(args.end(),
                    {"--livro", "1", "--folha", "2", "--pdf", (tmp.path() / "livro.pdf").string()});
        const CommandResult r = RunProgram("vazod-livro-saidas", args);
        EXPECT_EQ(r.exitCode, 2) << r.standardError;
        EXPECT_NE(r.standardError.find(c.says), std::string::npos) << r.standardError;
        EXPECT_FALSE(fs::exists(tmp.path() / "livro.pdf"));
        for (const fs::directory_entry &e : fs::directory_iterator(scratch.path()))
            EXPECT_EQ(e.path().filename().string().rfind("vazod-efd-", 0), std::string::npos)
                << "a stand-in left behind: " << e.path();
    }
    if (before)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

// A stopping signal while the book is written takes the book's temporary file and the
// file's stand-in with it.
TEST_F(EfdBook, AStoppingSignalLeavesNeitherTheBookNorTheStandIn) {
    if (TestEngine() != Engine::Sqlite)
        GTEST_SKIP() << "--efd prints from a stand-in of its own: runs in the SQLite registration";
    TempDir out, scratch;
    const char *before = std::getenv("TMPDIR");
    const std::string saved = before ? before : "";
    ::setenv("TMPDIR", scratch.path().c_str(), 1);
    const int pid = StartProgram(
        "vazod-livro-saidas",
        {"--efd", (data_ / "tonimoreiraa__contab-sped-postos__39482221000189.txt").string(),
         "--livro", "1", "--folha", "2", "--pdf", (out.path() / "livro.pdf").string()});
    bool writing = false;
    for (int i = 0; i < 20000 && !writing && kill(pid, 0) == 0; ++i) {
        for (const fs::directory_entry &e : fs::directory_iterator(out.path()))
            writing = writing || e.path().extension() == ".part";
        if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (before)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    ASSERT_TRUE(writing) << "the run ended before its file showed";
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitProgram(pid), 143);
    EXPECT_TRUE(fs::is_empty(out.path()));
    for (const fs::directory_entry &e : fs::directory_iterator(scratch.path()))
        EXPECT_EQ(e.path().filename().string().rfind("vazod-efd-", 0), std::string::npos)
            << "a stand-in left behind: " << e.path();
}

} // namespace
} // namespace vazod::e2e
