#include "LedgerListing.h"

#include <algorithm>

#include "core/FormatFloat.h"

namespace vazod::saidas::batch {

namespace {

using Row = std::vector<std::string>;

Row RowOf(const LedgerEntry &e) {
    auto number = [](int v) { return core::FormatFloat("###,000", v); };
    auto day = [](core::TDateTime v) { return core::FormatDateTime("dd/mm/yyyy", v); };
    std::string termos = e.termoAbertura ? "abertura" : "";
    if (e.termoEncerramento) termos += termos.empty() ? "encerramento" : "+encerramento";
    return {number(e.livro),
            number(e.folhaInicial) + " a " + number(e.folhaFinal),
            std::to_string(e.paginas),
            day(e.dataInicial) + " a " + day(e.dataFinal),
            termos.empty() ? "-" : termos,
            core::FormatDateTime("dd/mm/yyyy hh:nn:ss", e.impressoEm),
            e.usuario.empty() ? "-" : e.usuario,
            e.sha256.empty() ? "-" : e.sha256};
}

// Characters, not bytes: "Período" and the dates' neighbours line up.
size_t Width(const std::string &text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

std::string LedgerListing(const std::vector<LedgerEntry> &entries) {
    std::vector<Row> rows{
        {"Livro", "Folhas", "Páginas", "Período", "Termos", "Impresso em", "Usuário", "SHA-256"}};
    for (const LedgerEntry &e : entries)
        rows.push_back(RowOf(e));
    std::vector<size_t> widths(rows.front().size(), 0);
    for (const Row &row : rows)
        for (size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], Width(row[c]));
    std::string text;
    for (const Row &row : rows) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            if (c + 1 < row.size()) line += std::string(widths[c] - Width(row[c]) + 2, ' ');
        }
        text += line + "\n";
    }
    // Then each book over all its rows: its sheets, its days, and whether it is closed.
    const std::vector<LedgerBook> books = BooksOf(entries);
    if (!books.empty()) text += "\n";
    for (const LedgerBook &book : books) {
        std::string line = BookText(book);
        line[0] = 'L';
        text += line + "\n";
    }
    return text;
}

} // namespace vazod::saidas::batch
