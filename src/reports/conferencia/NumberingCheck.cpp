#include "conferencia/NumberingCheck.h"

#include <algorithm>
#include <map>

namespace vazod::saidas::conferencia {

namespace {

using Series = std::pair<int, int>; // model, series

Finding About(FindingKind kind, const fiscal::DocumentFigures &d) {
    Finding f;
    f.kind = kind;
    f.empresa = d.company;
    f.modelo = d.model;
    f.serie = d.series;
    f.numero = d.number;
    f.chave = d.key;
    return f;
}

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
    std::map<Series, std::vector<const fiscal::DocumentFigures *>> bySeries;
    for (const fiscal::DocumentFigures &d : book.documents)
        bySeries[{d.model, d.series}].push_back(&d);
    std::map<Series, std::vector<std::pair<std::int64_t, std::int64_t>>> voided;
    for (const BookVoidedRange &v : book.voided)
        voided[{v.model, v.series}].push_back({v.first, v.last});
    for (auto &[series, ranges] : voided)
        ranges = Merged(std::move(ranges));

    for (auto &[series, docs] : bySeries) {
        std::stable_sort(docs.begin(), docs.end(),
                         [](auto *a, auto *b) { return a->number < b->number; });
        const auto &ranges = voided[series];
        for (std::size_t i = 0; i < docs.size(); ++i) {
            const fiscal::DocumentFigures &d = *docs[i];
            if (i > 0 && docs[i - 1]->number == d.number) {
                Finding f = About(FindingKind::Duplicado, d);
                f.detalhe = "número emitido mais de uma vez";
                findings.push_back(std::move(f));
            }
            if (Voided(ranges, d.number)) {
                Finding f = About(FindingKind::InutilizadoEEmitido, d);
                f.detalhe = "número inutilizado e emitido";
                findings.push_back(std::move(f));
            }
            if (d.situation == fiscal::Situation::Denied) {
                Finding f = About(FindingKind::Denegado, d);
                f.livroTexto = fiscal::SituationName(d.situation);
                f.detalhe = "uso denegado";
                findings.push_back(std::move(f));
            }
        }
        std::int64_t expected = docs.front()->number;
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
        for (const fiscal::DocumentFigures *d : docs) {
            if (d->number > expected) gap(expected, d->number - 1);
            expected = std::max(expected, d->number + 1);
        }
    }
}

} // namespace vazod::saidas::conferencia
