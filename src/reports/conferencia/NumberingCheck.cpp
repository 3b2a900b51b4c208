#include "conferencia/NumberingCheck.h"

#include <algorithm>
#include <map>

namespace vazod::saidas::conferencia {

namespace {

using Series = std::pair<int, int>; // model, series

// Merged voided intervals of one series, sorted.
std::vector<std::pair<std::int64_t, std::int64_t>>
Merged(std::vector<std::pair<std::int64_t, std::int64_t>> r) {
    std::sort(r.begin(), r.end());
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    for (const auto &[a, b] : r) {
        if (!out.empty() && a <= out.back().second + 1)
            out.back().second = std::max(out.back().second, b);
        else
            out.push_back({a, b});
    }
    return out;
}

bool Voided(const std::vector<std::pair<std::int64_t, std::int64_t>> &ranges, std::int64_t n) {
    auto it = std::upper_bound(ranges.begin(), ranges.end(), std::pair{n, INT64_MAX});
    return it != ranges.begin() && std::prev(it)->second >= n;
}

} // namespace

void CheckNumbering(const BookData &book, std::vector<Finding> &findings) {
    std::map<Series, std::vector<std::uint32_t>> bySeries;
    for (std::size_t i = 0; i < book.documents.size(); ++i)
        bySeries[{book.documents[i].model, book.documents[i].series}].push_back(
            static_cast<std::uint32_t>(i));
    std::map<Series, std::vector<std::pair<std::int64_t, std::int64_t>>> voided;
    for (const BookVoidedRange &v : book.voided)
        voided[{v.model, v.series}].push_back({v.first, v.last});
    for (auto &[series, ranges] : voided)
        ranges = Merged(std::move(ranges));

    for (auto &[series, docs] : bySeries) {
        const auto number = [&](std::uint32_t i) { return book.documents[i].number; };
        std::stable_sort(docs.begin(), docs.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return number(a) < number(b); });
        const auto &ranges = voided[series];
        for (std::size_t i = 0; i < docs.size(); ++i) {
            const BookDocument &d = book.documents[docs[i]];
            if (i > 0 && number(docs[i - 1]) == d.number) {
                Finding f = AboutBookDocument(FindingKind::Duplicado, book, docs[i]);
                f.detalhe = "número emitido mais de uma vez";
                findings.push_back(std::move(f));
            }
            if (Voided(ranges, d.number)) {
                Finding f = AboutBookDocument(FindingKind::InutilizadoEEmitido, book, docs[i]);
                f.detalhe = "número inutilizado e emitido";
                findings.push_back(std::move(f));
            }
            if (d.situation == fiscal::Situation::Denied) {
                Finding f = AboutBookDocument(FindingKind::Denegado, book, docs[i]);
                f.livroTexto = fiscal::SituationName(d.situation);
                f.detalhe = "uso denegado";
                findings.push_back(std::move(f));
            }
        }
        std::int64_t expected = number(docs.front());
        if (const auto before = book.lastBefore.find(series);
            before != book.lastBefore.end() && before->second < expected)
            expected = before->second + 1;
        auto addGap = [&](std::int64_t from, std::int64_t to) {
            Finding f;
            f.kind = FindingKind::Lacuna;
            f.empresa = book.company.codigoEmpresa;
            f.modelo = series.first;
            f.serie = series.second;
            f.numero = from;
            f.ate = to;
            const std::int64_t count = to - from + 1;
            f.detalhe = std::to_string(count) + (count == 1 ? " número" : " números") +
                        " sem documento nem inutilização";
            findings.push_back(std::move(f));
        };
        // The numbers of [from, to] outside the voided ranges.
        auto gap = [&](std::int64_t from, std::int64_t to) {
            std::int64_t n = from;
            for (const auto &[a, b] : ranges) {
                if (b < n || a > to) continue;
                if (a > n) addGap(n, a - 1);
                n = std::max(n, b + 1);
            }
            if (n <= to) addGap(n, to);
        };
        for (std::uint32_t d : docs) {
            if (number(d) > expected) gap(expected, number(d) - 1);
            expected = std::max(expected, number(d) + 1);
        }
    }
}

} // namespace vazod::saidas::conferencia
