#pragma once
// Command-line options of vazod-livro-saidas, read with QCommandLineParser and turned
// into typed values. Everything that can be checked without the database is checked
// here; a refusal names its option.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"

namespace vazod::saidas::batch {

struct BatchOptions {
    std::string db;
    std::optional<int> empresa;
    core::TDateTime inicio = 0, fim = 0; // 0: not given (the register names it)
    std::string livroText, folhaText;    // as typed: the register checks emptiness
    double livro = 0, folha = 0;
    std::vector<std::int32_t> cfops, categorias; // empty: every code
    std::string uf;                              // upper case; empty: every state
    bool resumoUf = false, resumoCfop = false, resumoSt = false;
    bool termos = false, encerrar = false; // the book's terms; closing the run's last book
    std::string pdf, printer;
    std::string xlsx; // the book's data as a workbook (alone or beside the book)
    // The ledger of printed books: book and page taken from it, a period printed
    // before (or leaving a gap) printed anyway, or the company's books listed.
    bool continuar = false, reimprimir = false, livros = false;
    // The conferência (its own report, never a book): the numbering and, with --xml,
    // the invoices of a folder; findings as tab-separated lines without --pdf/--xlsx.
    bool conferir = false;
    std::string xml;
    std::string efd; // --efd: the book of an EFD ICMS/IPI file (EfdBook.h)
    bool help = false, version = false;
};

// An option that cannot be used; the message says which and why.
struct UsageError {
    std::string message;
};

BatchOptions ParseOptions(const std::vector<std::string> &args);
std::string UsageText();

} // namespace vazod::saidas::batch
