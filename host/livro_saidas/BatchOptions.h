#pragma once
// Command-line options of vazod-livro-saidas.

#include <optional>
#include <string>
#include <vector>

namespace vazod::saidas::batch {

struct BatchOptions {
    std::string db;
    std::optional<int> empresa;
    std::string inicio, fim, livro, folha;
    std::vector<std::string> cfops, categorias;
    std::string uf;
    bool resumoUf = false, resumoCfop = false, resumoSt = false;
    std::string pdf, printer;
    std::string xlsx; // the book's data as a workbook (alone or beside the book)
    bool help = false;
};

// Raised for options that cannot be read; the message says which.
struct UsageError {
    std::string message;
};

BatchOptions ParseOptions(const std::vector<std::string> &args);
const char *UsageText();

} // namespace vazod::saidas::batch
