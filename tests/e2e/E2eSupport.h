#pragma once
// End-to-end runs of the outputs register: a stand-in host database in a temporary
// directory, the batch command vazod-livro-saidas run on it, and the PDF it writes
// read back as text with pdftotext.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"

namespace vazod::dbe::testing {
class PgTestDatabase;
}

namespace vazod::e2e {

// The engine the tests of this process run on: VAZOD_TEST_ENGINE "sqlite" (the
// default) or "postgresql" (on a database of its own on the server of
// VAZOD_TEST_PG_URL; without one every test skips, saying so). CMake registers the
// tests once per engine.
enum class Engine { Sqlite, Postgresql };
Engine TestEngine();

using vazod::test::TempDir;

// A stand-in host database of its own (tests may change it), on the test engine.
// On PostgreSQL the book is printed as an ordinary role (no superuser, owning
// nothing) given only the shipped grants (vazod-hostdb grant), as an office's clerk
// would print it; the stand-in's owner makes it and changes it.
class StandIn {
  public:
    enum class Kind { Fixture, Demo };
    // The fixture (hostdb/generator/Fixture.h: November 2011), or a demo stand-in of
    // `documents` documents (seed 1, January to June 2026).
    explicit StandIn(Kind kind, int documents = 0);
    ~StandIn();

    // The URL the book is printed with (on PostgreSQL, the printing role's).
    const std::string &Url() const { return url_; }
    // The URL of the stand-in's owner (on SQLite the same).
    const std::string &OwnerUrl() const { return ownerUrl_; }
    // The printing role on PostgreSQL; empty on SQLite.
    const std::string &Role() const { return role_; }

    // The book settings of vazod.zadiva_rezid: N = numero_pagina_livro_entrada,
    // P = pagina_inicial_livro_entrada.
    void SetBookSettings(double n, double p) const;
    // Runs SQL (written for both engines) with the tables of `schema` (e.g.
    // "zovir_ari") reachable without their schema name.
    void Execute(const std::string &schema, const std::string &sql) const;

  private:
    TempDir dir_;
    std::unique_ptr<dbe::testing::PgTestDatabase> server_;
    std::string url_, ownerUrl_, role_;
};

struct CommandResult {
    int exitCode = -1;
    std::string standardError;
    std::string standardOutput;
};

// Runs the program `name` of VAZOD_BIN_DIR with `args`, waits for it.
CommandResult RunProgram(const std::string &name, const std::vector<std::string> &args);
// Runs argv[0], found on the PATH, with the rest of `argv`, waits for it.
CommandResult RunCommand(const std::vector<std::string> &argv);
// VAZOD_BIN_DIR: where the project's programs are.
std::filesystem::path BinDir();

// Starts the program `name` of VAZOD_BIN_DIR without waiting: standard output goes
// to /dev/null, standard error to `stderrFd` (/dev/null when -1). Returns its pid.
int StartProgram(const std::string &name, const std::vector<std::string> &args, int stderrFd = -1);
// Waits for a started program: its exit status, or 128 + the signal that ended it.
int WaitProgram(int pid);

// True when pdftotext is on the PATH; tests that read PDFs skip without it.
bool HavePdfToText();
// The pages of a PDF as `pdftotext -layout` lays them out.
std::vector<std::string> PdfPages(const std::filesystem::path &pdf);

// One run of the register on a stand-in: the command's options (without --db and
// --pdf), its result, and the pages of the PDF when it wrote one.
struct RegisterRun {
    CommandResult result;
    std::vector<std::string> pages;
};
RegisterRun RunRegister(const StandIn &db, const std::vector<std::string> &options);

// The usual options: company, the fixture's month (or the given period), book 7 from
// page 2, --reimprimir (the tests print a period again and again on one stand-in,
// which the ledger of printed books would refuse), plus `extra`.
std::vector<std::string> Options(int company, std::vector<std::string> extra = {},
                                 const std::string &inicio = "01/11/2011",
                                 const std::string &fim = "30/11/2011");

} // namespace vazod::e2e
