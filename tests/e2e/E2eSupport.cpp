#include "E2eSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "PgTestDatabase.h"
#include "ReadText.h"
#include "dbe/Connection.h"
#include "dbe/Engine.h"
#include "generator/StandIn.h"

extern char **environ;

namespace vazod::e2e {

namespace fs = std::filesystem;

namespace {

// Starts argv[0] (found on the PATH) with the given file actions; the pid, or -1.
int Start(const std::vector<std::string> &argv, posix_spawn_file_actions_t &actions) {
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Runs argv[0] with its standard output and error sent to files.
int Spawn(const std::vector<std::string> &argv, const fs::path &out, const fs::path &err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int pid = Start(argv, actions);
    return pid < 0 ? -1 : WaitProgram(pid);
}

fs::path BinDirOfTests() {
    const char *dir = std::getenv("VAZOD_BIN_DIR");
    if (!dir) throw std::runtime_error("VAZOD_BIN_DIR is not set");
    return dir;
}

// Skips every test of a PostgreSQL run when there is no server, saying why.
class EngineEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (TestEngine() == Engine::Postgresql && dbe::testing::PgServerUrl().empty())
            GTEST_SKIP() << dbe::testing::kNoPgServer;
    }
};
const auto *engineEnvironment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

} // namespace

Engine TestEngine() {
    const char *engine = std::getenv("VAZOD_TEST_ENGINE");
    return engine && std::string(engine) == "postgresql" ? Engine::Postgresql : Engine::Sqlite;
}

StandIn::StandIn(Kind kind, int documents) {
    if (TestEngine() == Engine::Postgresql) {
        server_ = std::make_unique<dbe::testing::PgTestDatabase>();
        ownerUrl_ = server_->Url();
    } else {
        ownerUrl_ = "sqlite:" + (dir_.path() / "db").string();
    }
    if (kind == Kind::Fixture) {
        hostdb::CreateFixtureStandInAt(ownerUrl_);
    } else {
        hostdb::StandInOptions options;
        options.documents = documents;
        options.seed = 1;
        hostdb::CreateStandInAt(ownerUrl_, options);
    }
    url_ = ownerUrl_;
    if (server_) {
        role_ = server_->AddLoginRole();
        const CommandResult grant = RunProgram("vazod-hostdb", {"grant", ownerUrl_, role_});
        if (grant.exitCode != 0)
            throw std::runtime_error("vazod-hostdb grant failed: " + grant.standardError);
        url_ = dbe::testing::WithUser(ownerUrl_, role_);
    }
}

StandIn::~StandIn() = default;

void StandIn::Execute(const std::string &schema, const std::string &sql) const {
    if (TestEngine() == Engine::Postgresql) {
        dbe::Engine &engine = dbe::Engine::Instance();
        dbe::Handle *h = engine.Connect(ownerUrl_);
        try {
            h->connection->ExecuteNative("SET search_path TO " + schema + "; " + sql);
        } catch (...) {
            engine.Disconnect(h);
            throw;
        }
        engine.Disconnect(h);
        return;
    }
    sqlite3 *db = nullptr;
    const fs::path file = dir_.path() / "db" / (schema + ".db");
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string());
    }
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error(message + " in: " + sql);
}

void StandIn::SetBookSettings(double n, double p) const {
    Execute("vazod", "UPDATE zadiva_rezid SET numero_pagina_livro_entrada = " + std::to_string(n) +
                         ", pagina_inicial_livro_entrada = " + std::to_string(p));
}

std::filesystem::path BinDir() {
    return BinDirOfTests();
}

CommandResult RunProgram(const std::string &name, const std::vector<std::string> &args) {
    std::vector<std::string> argv{(BinDirOfTests() / name).string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunCommand(argv);
}

CommandResult RunCommand(const std::vector<std::string> &argv) {
    TempDir scratch;
    CommandResult result;
    result.exitCode = Spawn(argv, scratch.path() / "out", scratch.path() / "err");
    result.standardError = test::ReadText(scratch.path() / "err");
    result.standardOutput = test::ReadText(scratch.path() / "out");
    return result;
}

int StartProgram(const std::string &name, const std::vector<std::string> &args, int stderrFd) {
    std::vector<std::string> argv{(BinDirOfTests() / name).string()};
    argv.insert(argv.end(), args.begin(), args.end());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (stderrFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stderrFd, STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int pid = Start(argv, actions);
    if (pid < 0) throw std::runtime_error("cannot start " + name);
    return pid;
}

int WaitProgram(int pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool HavePdfToText() {
    TempDir scratch;
    return Spawn({"pdftotext", "-v"}, scratch.path() / "out", scratch.path() / "err") == 0;
}

std::vector<std::string> PdfPages(const fs::path &pdf) {
    TempDir scratch;
    const fs::path text = scratch.path() / "book.txt";
    if (Spawn({"pdftotext", "-layout", pdf.string(), text.string()}, scratch.path() / "out",
              scratch.path() / "err") != 0)
        throw std::runtime_error("pdftotext failed on " + pdf.string());
    std::vector<std::string> pages;
    std::string all = test::ReadText(text);
    size_t start = 0;
    for (size_t ff = all.find('\f'); ff != std::string::npos; ff = all.find('\f', start)) {
        pages.push_back(all.substr(start, ff - start));
        start = ff + 1;
    }
    if (start < all.size() && all.find_first_not_of("\n", start) != std::string::npos)
        pages.push_back(all.substr(start));
    return pages;
}

RegisterRun RunRegister(const StandIn &db, const std::vector<std::string> &options) {
    TempDir scratch;
    const fs::path pdf = scratch.path() / "livro.pdf";
    std::vector<std::string> args{"--db", db.Url(), "--pdf", pdf.string()};
    args.insert(args.end(), options.begin(), options.end());
    RegisterRun run;
    run.result = RunProgram("vazod-livro-saidas", args);
    if (fs::exists(pdf)) run.pages = PdfPages(pdf);
    return run;
}

std::vector<std::string> Options(int company, std::vector<std::string> extra,
                                 const std::string &inicio, const std::string &fim) {
    std::vector<std::string> options{"--empresa", std::to_string(company),
                                     "--inicio",  inicio,
                                     "--fim",     fim,
                                     "--livro",   "7",
                                     "--folha",   "2"};
    options.push_back("--reimprimir"); // a period printed again is what these runs do
    // An option given again in `extra` replaces the usual value: the command refuses
    // a repeated option.
    for (size_t i = 0; i < extra.size(); ++i) {
        const bool takesValue = i + 1 < extra.size() && extra[i + 1].rfind("--", 0) != 0;
        auto usual = std::find(options.begin(), options.end(), extra[i]);
        if (usual != options.end() && takesValue) {
            *(usual + 1) = extra[++i];
            continue;
        }
        options.push_back(extra[i]);
        if (takesValue) options.push_back(extra[++i]);
    }
    return options;
}

} // namespace vazod::e2e
