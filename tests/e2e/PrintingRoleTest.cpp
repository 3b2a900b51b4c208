// The book printed on PostgreSQL as an ordinary role (no superuser, owning nothing)
// given what `vazod-hostdb grant` gives, and nothing more: run in the PostgreSQL
// registration (e2e.pg.*), where every stand-in prints as such a role.

#include <gtest/gtest.h>

#include "E2eSupport.h"
#include "PgTestDatabase.h"
#include "dbe/Connection.h"
#include "dbe/Engine.h"
#include "dbe/Error.h"

namespace vazod::e2e {
namespace {

namespace fs = std::filesystem;

class PrintingRole : public ::testing::Test {
  protected:
    void SetUp() override {
        if (TestEngine() != Engine::Postgresql)
            GTEST_SKIP() << "a PostgreSQL role: runs in the PostgreSQL registration (e2e.pg.*)";
        if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    }
};

// The SQLSTATE of `sql` run at `url`; empty when it succeeds.
std::string StateOf(const std::string &url, const std::string &sql) {
    dbe::Engine &engine = dbe::Engine::Instance();
    dbe::Handle *h = engine.Connect(url);
    std::string state;
    try {
        h->connection->ExecuteNative(sql);
    } catch (const dbe::Error &e) {
        state = e.SqlState().empty() ? "?" : e.SqlState();
    }
    engine.Disconnect(h);
    return state;
}

TEST_F(PrintingRole, PrintsTheWholeBookAndMayDoNothingMore) {
    const StandIn db(StandIn::Kind::Fixture);
    ASSERT_FALSE(db.Role().empty());
    ASSERT_NE(db.Url(), db.OwnerUrl());
    EXPECT_EQ(StateOf(db.OwnerUrl(), "DO $$ BEGIN IF (SELECT rolsuper OR rolcreaterole OR "
                                     "rolcreatedb FROM pg_roles WHERE rolname = '" +
                                         db.Role() +
                                         "') THEN RAISE EXCEPTION 'privileged'; END IF; END $$"),
              "");

    // The book with its terms, summaries and workbook, recorded in the ledger.
    TempDir out;
    const fs::path xlsx = out.path() / "livro.xlsx";
    const RegisterRun run = RunRegister(db, Options(1, {"--termos", "--resumo-uf", "--resumo-cfop",
                                                        "--resumo-st", "--xlsx", xlsx.string()}));
    ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError;
    EXPECT_GE(run.pages.size(), 4u);
    EXPECT_TRUE(fs::exists(xlsx));
    const CommandResult books =
        RunProgram("vazod-livro-saidas", {"--livros", "--db", db.Url(), "--empresa", "1"});
    ASSERT_EQ(books.exitCode, 0) << books.standardError;
    EXPECT_NE(books.standardOutput.find("002 a "), std::string::npos) << books.standardOutput;
    const RegisterRun next = RunRegister(
        db, {"--empresa", "1", "--inicio", "01/12/2011", "--fim", "31/12/2011", "--continuar"});
    EXPECT_EQ(next.result.exitCode, 0) << next.result.standardError;
    // Its session's role password check, with the check's own rights.
    EXPECT_EQ(StateOf(db.Url(), "SELECT vazod.set_role('RODEV_OZOZ', 'FIXTURE_ROLE_PASSWORD')"),
              "");

    // Nothing more: the documents' tables, the role passwords, changing what it reads.
    for (const char *sql : {"SELECT * FROM zovir_ari.nota_fiscal_saida",
                            "SELECT * FROM zovir_ari.nota_fiscal_saida_item",
                            "SELECT * FROM vazod.papel", "UPDATE zovir_ari.empresa SET uf = 'SP'",
                            "UPDATE vazod.zadiva_rezid SET numero_pagina_livro_entrada = 0",
                            "UPDATE vazod.livro_saidas_impresso SET numero_livro = 1",
                            "INSERT INTO vazod.usuario_empresa VALUES ('DEMO', 6)",
                            "CREATE TABLE vazod.outra (x int)"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(StateOf(db.Url(), sql), dbe::sqlstate::kInsufficientPrivilege);
    }
}

// A role that may not write (or read) the ledger is told so before any page is made,
// and nothing is printed: a book it printed could not be recorded.
TEST_F(PrintingRole, ARoleThatMayNotRecordTheBookIsToldSoBeforeAnyPage) {
    struct Case {
        const char *revoke;
        const char *message;
    };
    const Case cases[] = {
        {"INSERT", "Sem permissão para gravar no registro de livros impressos"},
        {"SELECT", "Sem permissão para ler o registro de livros impressos"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("without ") + c.revoke);
        const StandIn db(StandIn::Kind::Fixture);
        ASSERT_EQ(StateOf(db.OwnerUrl(), std::string("REVOKE ") + c.revoke +
                                             " ON vazod.livro_saidas_impresso FROM \"" + db.Role() +
                                             "\""),
                  "");
        TempDir out;
        std::vector<std::string> args{"--db", db.Url(), "--pdf",
                                      (out.path() / "livro.pdf").string()};
        for (const std::string &o : Options(1))
            args.push_back(o);
        const CommandResult run = RunProgram("vazod-livro-saidas", args);
        EXPECT_EQ(run.exitCode, 1) << run.standardError;
        EXPECT_NE(run.standardError.find(c.message), std::string::npos) << run.standardError;
        EXPECT_EQ(run.standardError.find("páginas"), std::string::npos) << "no page was made";
        EXPECT_FALSE(fs::exists(out.path() / "livro.pdf"));
    }
}

// Without the grants the role cannot print: they are what it needs.
TEST_F(PrintingRole, ARoleWithoutTheGrantsCannotPrint) {
    const StandIn db(StandIn::Kind::Fixture);
    dbe::testing::PgTestDatabase other; // only to make a role of the test's own
    const std::string bare = other.AddLoginRole();
    TempDir out;
    const CommandResult run = RunProgram("vazod-livro-saidas", [&] {
        std::vector<std::string> a{"--db", dbe::testing::WithUser(db.OwnerUrl(), bare), "--pdf",
                                   (out.path() / "livro.pdf").string()};
        for (const std::string &o : Options(1))
            a.push_back(o);
        return a;
    }());
    EXPECT_EQ(run.exitCode, 1) << run.standardError;
    EXPECT_NE(run.standardError.find("permission denied"), std::string::npos) << run.standardError;
    EXPECT_FALSE(fs::exists(out.path() / "livro.pdf"));
}

} // namespace
} // namespace vazod::e2e
