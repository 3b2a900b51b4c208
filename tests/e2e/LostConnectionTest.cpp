// A connection the server ends in the middle of a book (pg_terminate_backend, a
// server restart): the command says that the connection to the server was lost, in
// the system's words, and leaves no file. Runs in the PostgreSQL registration.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "E2eSupport.h"
#include "ReadText.h"
#include "dbe/Connection.h"
#include "dbe/Cursor.h"
#include "dbe/Engine.h"

namespace vazod::e2e {
namespace {

namespace fs = std::filesystem;

// The system's words for it (errors/TraducaoErro.h).
constexpr const char *kConnectionLost =
    "A conexão com o servidor de banco de dados foi perdida. Verifique a rede e o servidor e "
    "tente novamente.";

// Once `when` holds, ends the sessions of the printing role on the stand-in's
// database from the owner's own connection; false when the run ended first.
bool TerminateWhen(const StandIn &db, int pid, const std::function<bool()> &when) {
    while (!when())
        if (kill(pid, 0) != 0)
            return false;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    dbe::Engine &engine = dbe::Engine::Instance();
    dbe::Handle *h = engine.Connect(db.OwnerUrl());
    bool ended = false;
    for (int i = 0; i < 5000 && !ended && kill(pid, 0) == 0; ++i) {
        auto cursor =
            h->connection->Prepare("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity "
                                   "WHERE datname = current_database() AND usename = '" +
                                   db.Role() + "'");
        cursor->Execute();
        ended = cursor->Next() && cursor->IntegerAt(0) > 0;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    engine.Disconnect(h);
    return ended;
}

// A book whose connection the server ends once its standard error shows `progress`
// ("" at once: as it connects and starts its session).
void ExpectTheConnectionSaidLost(const std::string &progress) {
    if (TestEngine() != Engine::Postgresql)
        GTEST_SKIP() << "a server's connection: runs in the PostgreSQL registration (e2e.pg.*)";
    const StandIn db(StandIn::Kind::Demo, 20000);
    TempDir out;
    const fs::path pdf = out.path() / "livro.pdf", err = out.path() / "stderr";
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(errFd, 0);
    const int pid = StartProgram("vazod-livro-saidas",
                                 {"--db", db.Url(), "--pdf", pdf.string(), "--empresa", "1",
                                  "--inicio", "01/01/2026", "--fim", "30/06/2026", "--livro", "1",
                                  "--folha", "2", "--resumo-uf", "--resumo-cfop"},
                                 errFd);
    close(errFd);
    const bool ended = TerminateWhen(
        db, pid, [&] { return test::ReadText(err).find(progress) != std::string::npos; });
    const int status = WaitProgram(pid);
    const std::string said = test::ReadText(err);
    if (!ended) GTEST_SKIP() << "the book was printed before its connection could be ended";
    EXPECT_EQ(status, 1) << said;
    EXPECT_NE(said.find(std::string("vazod-livro-saidas: ") + kConnectionLost), std::string::npos)
        << said;
    EXPECT_EQ(said.find("Falha ao traduzir"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(pdf));
    for (const auto &e : fs::directory_iterator(out.path()))
        EXPECT_EQ(e.path().filename(), "stderr") << "left behind: " << e.path();
}

TEST(LostConnection, WhileThePagesAreMadeTheCommandSaysTheConnectionWasLost) {
    ExpectTheConnectionSaidLost("páginas: 1");
}

TEST(LostConnection, AsTheSessionStartsTheCommandSaysTheConnectionWasLost) {
    ExpectTheConnectionSaidLost("");
}

} // namespace
} // namespace vazod::e2e
