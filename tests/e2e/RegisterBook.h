#pragma once
// The printed register read back from the text of its pages: each page's book and
// page numbers, carried amounts, document lines and the company totals.

#include <optional>
#include <string>
#include <vector>

namespace vazod::e2e {

// "1.234,56" -> 1234.56
double Money(const std::string &text);

struct BookLine {
    std::string date, especie, serie, documento, uf;
    double valorContabil = 0;
    int page = 0; // index into the pages, from 0
};

struct BookTotals {
    int totalNotas = 0;
    double valorContabil = 0;
    double icms[4] = {}; // base, tax, exempt, other
    std::optional<std::vector<double>> ipi;
};

struct BookPage {
    std::string text;
    std::string livro, folha;         // as printed ("007", "002"); empty when absent
    std::optional<double> transporte; // "Valor de Transporte:"
    std::optional<double> aTransportar;
    bool totals = false; // the company totals start here
};

struct Book {
    std::vector<BookPage> pages;
    std::vector<BookLine> lines;
    std::optional<BookTotals> totals;
};

Book ReadBook(const std::vector<std::string> &pages);

// Lines of `page` that hold `text`.
int CountOccurrences(const std::string &page, const std::string &text);

} // namespace vazod::e2e
