/*
 * Turns the text of the register's pages into a Book that tests can compare. Each page is searched
 * as a whole for its book and page numbers and carried amounts, then read line by line. A line is
 * taken as the IPI row, the totals row or a document line, in that order, and skipped when it is
 * none of these. Amounts are matched by one shared pattern and converted by Money.
 */
#include "RegisterBook.h"

#include <regex>
#include <sstream>

namespace vazod::e2e {

namespace {

// Holds one capture group, so each use in a longer pattern moves the numbers of the groups after
// it.
const std::string kAmount = R"((-?[\d.]+,\d\d))";

std::optional<std::string> Find(const std::string &text, const std::regex &re) {
    std::smatch m;
    if (std::regex_search(text, m, re)) return m[1].str();
    return std::nullopt;
}

} // namespace

// Dots are dropped before the comma becomes the decimal point: "-1.234,56" gives -1234.56. Text
// without a number makes std::stod throw.
double Money(const std::string &text) {
    std::string plain;
    for (char c : text) {
        if (c == '.') continue;
        plain += c == ',' ? '.' : c;
    }
    return std::stod(plain);
}

// Two occurrences on one line count as two.
int CountOccurrences(const std::string &page, const std::string &text) {
    int n = 0;
    for (size_t at = page.find(text); at != std::string::npos; at = page.find(text, at + 1))
        ++n;
    return n;
}

Book ReadBook(const std::vector<std::string> &pages) {
    static const std::regex livro(R"(Livro:\s*([\d.]+))");
    static const std::regex folha(R"(Folha:\s*([\d.]+))");
    static const std::regex transporte("Valor de Transporte:\\s*" + kAmount);
    static const std::regex aTransportar("Valor à Transportar:\\s*" + kAmount);
    // date, species, series, number (or "n a m"), recipient (absent for voids), state, value
    // (pdftotext may drop the blanks of a short range: "1a3")
    static const std::regex line(R"(^(\d\d/\d\d/\d{4})\s*(\S+?)\s+(\d+)\s+(\d+(?: ?a ?\d+)?)\s+)"
                                 R"((?:(\S+)\s+)?([A-Z]{2})\s+)" +
                                 kAmount);
    static const std::regex totals(R"(Total Notas\s+([\d.]+)\s+)" + kAmount + R"(\s+ICMS\s+)" +
                                   kAmount + R"(\s+)" + kAmount + R"(\s+)" + kAmount + R"(\s+)" +
                                   kAmount);
    static const std::regex ipi(R"(^\s+IPI\s+)" + kAmount + R"(\s+)" + kAmount + R"(\s+)" +
                                kAmount + R"(\s+)" + kAmount + R"(\s*$)");

    Book book;
    for (size_t p = 0; p < pages.size(); ++p) {
        BookPage page;
        page.text = pages[p];
        page.livro = Find(page.text, livro).value_or("");
        page.folha = Find(page.text, folha).value_or("");
        if (auto v = Find(page.text, transporte)) page.transporte = Money(*v);
        if (auto v = Find(page.text, aTransportar)) page.aTransportar = Money(*v);

        std::istringstream in(page.text);
        bool afterTotals = false;
        for (std::string text; std::getline(in, text);) {
            std::smatch m;
            // Only the line straight after the totals row can be the company's IPI row, so IPI
            // rows elsewhere on the page are left alone. It also means that book.totals is already
            // set here.
            if (afterTotals && std::regex_search(text, m, ipi)) {
                book.totals->ipi =
                    std::vector<double>{Money(m[1]), Money(m[2]), Money(m[3]), Money(m[4])};
                afterTotals = false;
                continue;
            }
            afterTotals = false;
            if (std::regex_search(text, m, totals)) {
                BookTotals t;
                t.totalNotas = std::stoi(m[1].str());
                t.valorContabil = Money(m[2]);
                for (int i = 0; i < 4; ++i)
                    t.icms[i] = Money(m[3 + i]);
                // A later totals row replaces an earlier one.
                book.totals = t;
                page.totals = true;
                afterTotals = true;
            } else if (std::regex_search(text, m, line)) {
                static const std::regex range(R"( ?a ?)");
                // Brings "1a3" and "1 a 3" to the same form, so tests can look for "1008 a 1010".
                const std::string documento = std::regex_replace(m[4].str(), range, " a ");
                // Group 5, the recipient, is left out; the state is group 6.
                book.lines.push_back({m[1], m[2], m[3], documento, m[6], Money(m[7]), int(p)});
            }
        }
        book.pages.push_back(std::move(page));
    }
    return book;
}

} // namespace vazod::e2e
