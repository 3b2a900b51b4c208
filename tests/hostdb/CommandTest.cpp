// The vazod-hostdb command, and the plain sqlite3 shell reading what it made.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "HostDbTestSupport.h"
#include "generator/StandInFiles.h"

namespace vazod::hostdb::test {
namespace {

struct Result {
    int status = -1;
    std::string out, err;
};

std::string ReadFile(const std::filesystem::path &file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a shell command line, capturing stdout and stderr.
Result RunCommand(const std::string &command) {
    static TempDir scratch;
    const auto out = scratch.path() / "out", err = scratch.path() / "err";
    int raw = std::system((command + " >" + out.string() + " 2>" + err.string()).c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(out), ReadFile(err)};
}

// vazod-hostdb is built beside the test programs (VAZOD_BIN_DIR names that folder).
std::string Tool() {
    const char *bin = std::getenv("VAZOD_BIN_DIR");
    if (bin && *bin) return std::string(bin) + "/vazod-hostdb";
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vazod-hostdb")
        .string();
}

TEST(Command, HelpAndUsageErrors) {
    Result help = RunCommand(Tool() + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("vazod-hostdb create TARGET [--documents N] [--seed S]"),
              std::string::npos);
    EXPECT_NE(help.out.find("postgresql://USER@HOST:PORT/DB"), std::string::npos);
    struct {
        const char *args, *message;
    } usage[] = {
        {"", "a command is needed"},
        {"drop sqlite:/tmp/x", "unknown command 'drop'"},
        {"create", "the target sqlite:DIR or postgresql://... is missing"},
        {"create mysql://localhost/x", "the target must be sqlite:DIR or postgresql://..."},
        {"create sqlite:/tmp/x --documents ten", "--documents needs a whole number, not 'ten'"},
        {"create sqlite:/tmp/x --seed", "--seed needs a value"},
        {"fixture sqlite:/tmp/x --documents 5", "unexpected argument '--documents'"},
        {"create sqlite:/tmp/x --start 31/02/2026", "--start needs a date DD/MM/YYYY"},
        {"create sqlite:/tmp/x --months 0", "--months must be 1 to 120"},
        {"check", "check needs one target, sqlite:DIR"},
        {"check postgresql://localhost/x", "check needs sqlite:DIR"},
    };
    for (const auto &u : usage) {
        Result r = RunCommand(Tool() + " " + u.args);
        EXPECT_EQ(r.status, 2) << u.args;
        EXPECT_NE(r.err.find(u.message), std::string::npos) << u.args << ": " << r.err;
    }
}

TEST(Command, CreatesRefusesAndForces) {
    TempDir dir;
    const std::string target = "sqlite:" + dir.path().string();
    Result made = RunCommand(Tool() + " create " + target + " --documents 1000 --seed 1");
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.out.find("1000 documents"), std::string::npos) << made.out;
    EXPECT_NE(made.err.find("1000 of 1000 documents written"), std::string::npos) << made.err;

    Result refused = RunCommand(Tool() + " create " + target + " --documents 1000 --seed 1");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("is not empty; use --force"), std::string::npos) << refused.err;

    Result forced = RunCommand(Tool() + " create " + target + " --documents 1000 --seed 1 --force");
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(forced.out, made.out); // same seed, same checksum

    EXPECT_EQ(RunCommand(Tool() + " check " + target).status, 0);
    ExecuteOnFile(dir.path() / "vazod.db", "PRAGMA user_version = 7"); // as an older build
    Result older = RunCommand(Tool() + " check " + target);
    EXPECT_EQ(older.status, 1);
    EXPECT_NE(older.out.find("no stand-in of this build"), std::string::npos) << older.out;

    std::ofstream(dir.path() / "password") << "segredo\n";
    Result withRole =
        RunCommand(Tool() + " create " + target + " --documents 10 --force --role-password-file " +
                   (dir.path() / "password").string());
    EXPECT_EQ(withRole.status, 0) << withRole.err;
    SqliteConnection db = Connect(dir.path());
    EXPECT_EQ(ErrorOf(db.get(), "SELECT vazod__set_role('RODEV_OZOZ', 'segredo')"), "");
}

TEST(Command, PlainSqliteShellReadsTheView) {
    if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "sqlite3 shell not installed";
    TempDir dir;
    ASSERT_EQ(
        RunCommand(Tool() + " create sqlite:" + dir.path().string() + " --documents 1000 --seed 1")
            .status,
        0);
    std::ofstream(dir.path() / "read.sql")
        << "ATTACH 'vazod.db' AS vazod; ATTACH 'zovir_ari.db' AS zovir_ari;\n"
           "ATTACH 'zarav_oza.db' AS zarav_oza; ATTACH 'rivav_udo.db' AS rivav_udo;\n"
           "ATTACH 'ruzuz_aze.db' AS ruzuz_aze;\n"
           ".headers on\n"
           "SELECT * FROM zovir_ari.v_nota_saida_icms LIMIT 1;\n"
           ".headers off\n"
           "SELECT count(DISTINCT ID_NOTA_FISCAL) || '|' || (SELECT count(*) FROM "
           "zovir_ari.nota_fiscal_saida "
           "WHERE id_nota_fiscal_anterior IS NULL) FROM zovir_ari.v_nota_saida_icms;\n";
    Result shell = RunCommand("cd " + dir.path().string() + " && sqlite3 < read.sql");
    ASSERT_EQ(shell.status, 0) << shell.err;
    std::istringstream lines(shell.out);
    std::string header, first, counts;
    std::getline(lines, header);
    std::getline(lines, first);
    std::getline(lines, counts);
    EXPECT_EQ(
        header.rfind("ID_NOTA_FISCAL|EXIBE_OBS_NOTA_ANTERIOR|CODIGO_EMPRESA|DATA_EMISSAO|", 0), 0u)
        << header;
    EXPECT_NE(header.find("|VALOR_ICMS_ST|VALOR_FUNDERSUL"), std::string::npos) << header;
    EXPECT_FALSE(first.empty());
    // Every document that is not shown under another one has its own rows.
    ASSERT_NE(counts.find('|'), std::string::npos) << shell.out;
    EXPECT_EQ(counts.substr(0, counts.find('|')), counts.substr(counts.find('|') + 1)) << counts;
}

} // namespace
} // namespace vazod::hostdb::test
