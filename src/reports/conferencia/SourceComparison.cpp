#include "conferencia/SourceComparison.h"

#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

namespace vazod::saidas::conferencia {

namespace {

using fiscal::DocumentFigures;
using fiscal::Situation;
using std::int64_t;

using Number = std::tuple<int, int, std::int64_t>; // model, series, number

Finding About(FindingKind kind, const DocumentFigures &d, const std::string &empresa) {
    Finding f;
    f.kind = kind;
    f.empresa = empresa;
    f.modelo = d.model;
    f.serie = d.series;
    f.numero = d.number;
    f.chave = d.key;
    return f;
}

void CompareAmount(std::vector<Finding> &findings, const DocumentFigures &book,
                   const DocumentFigures &source, const std::string &campo, std::int64_t inBook,
                   std::int64_t inSource) {
    if (inBook == inSource) return;
    Finding f = About(FindingKind::Valor, book, book.company);
    f.campo = campo;
    f.livroValor = inBook;
    f.fonteValor = inSource;
    f.detalhe = source.origin;
    findings.push_back(std::move(f));
}

void CompareFigures(std::vector<Finding> &findings, const DocumentFigures &book,
                    const DocumentFigures &source) {
    CompareAmount(findings, book, source, "valor_contabil", book.accountingValue,
                  source.accountingValue);
    std::set<fiscal::LineKey> lines;
    for (const auto &[k, v] : book.lines)
        lines.insert(k);
    for (const auto &[k, v] : source.lines)
        lines.insert(k);
    auto figures = [](const DocumentFigures &d, const fiscal::LineKey &k) {
        const auto it = d.lines.find(k);
        return it == d.lines.end() ? fiscal::LineFigures{} : it->second;
    };
    std::map<int, std::pair<fiscal::LineFigures, fiscal::LineFigures>> byCfop;
    for (const fiscal::LineKey &k : lines) {
        const fiscal::LineFigures b = figures(book, k), s = figures(source, k);
        const std::string suffix =
            ":" + std::to_string(k.cfop) + ":" + fiscal::RateWithPoint(k.icmsRate);
        CompareAmount(findings, book, source, "base_icms" + suffix, b.baseIcms, s.baseIcms);
        CompareAmount(findings, book, source, "icms" + suffix, b.icms, s.icms);
        byCfop[k.cfop].first += b;
        byCfop[k.cfop].second += s;
    }
    for (const auto &[cfop, pair] : byCfop) {
        const std::string suffix = ":" + std::to_string(cfop);
        CompareAmount(findings, book, source, "ipi" + suffix, pair.first.ipi, pair.second.ipi);
        CompareAmount(findings, book, source, "icms_st" + suffix, pair.first.icmsSt,
                      pair.second.icmsSt);
    }
}

std::string SourceName(const SourceKinds &kinds) {
    return kinds.name;
}

} // namespace

ComparisonCounts CompareWithBook(const BookData &book, const SourceDocuments &source,
                                 const SourceKinds &kinds, std::vector<Finding> &findings) {
    ComparisonCounts counts;
    std::unordered_map<std::string, std::size_t> byKey;
    std::map<Number, std::vector<std::size_t>> byNumber; // book documents without a key
    std::map<Number, std::vector<std::size_t>> byAnyNumber;
    for (std::size_t i = 0; i < book.documents.size(); ++i) {
        const DocumentFigures &d = book.documents[i];
        if (!d.key.empty())
            byKey.emplace(d.key, i);
        else
            byNumber[{d.model, d.series, d.number}].push_back(i);
        byAnyNumber[{d.model, d.series, d.number}].push_back(i);
    }
    std::vector<bool> matched(book.documents.size(), false);
    auto take = [&](std::vector<std::size_t> &candidates) -> const DocumentFigures * {
        for (std::size_t i : candidates)
            if (!matched[i]) {
                matched[i] = true;
                return &book.documents[i];
            }
        return nullptr;
    };
    for (const DocumentFigures &s : source.documents) {
        const DocumentFigures *b = nullptr;
        if (!s.key.empty()) {
            if (const auto it = byKey.find(s.key); it != byKey.end() && !matched[it->second]) {
                matched[it->second] = true;
                b = &book.documents[it->second];
            }
            if (!b) {
                if (auto it = byNumber.find({s.model, s.series, s.number}); it != byNumber.end())
                    b = take(it->second);
            }
        } else if (auto it = byAnyNumber.find({s.model, s.series, s.number});
                   it != byAnyNumber.end()) {
            b = take(it->second);
        }
        if (!b) {
            // A cancelled invoice the book lacks is no entry of the book to miss.
            if (s.situation == Situation::Cancelled) continue;
            Finding f = About(kinds.missingInBook, s, book.company.codigoEmpresa);
            f.fonteTexto = fiscal::SituationName(s.situation);
            f.detalhe = s.origin;
            findings.push_back(std::move(f));
            continue;
        }
        ++counts.matched;
        if (b->situation != s.situation) {
            Finding f = About(FindingKind::Situacao, *b, b->company);
            f.campo = "situacao";
            f.livroTexto = fiscal::SituationName(b->situation);
            f.fonteTexto = fiscal::SituationName(s.situation);
            f.detalhe = s.origin;
            findings.push_back(std::move(f));
            continue;
        }
        if (b->situation == Situation::Authorised) CompareFigures(findings, *b, s);
    }
    for (std::size_t i = 0; i < book.documents.size(); ++i) {
        if (matched[i]) continue;
        const DocumentFigures &d = book.documents[i];
        Finding f = About(kinds.missingInSource, d, d.company);
        f.livroTexto = fiscal::SituationName(d.situation);
        f.detalhe = "documento do livro sem " + SourceName(kinds);
        findings.push_back(std::move(f));
    }

    if (!source.statesVoidings) return counts;
    using Range = std::tuple<int, int, std::int64_t, std::int64_t>;
    std::multiset<Range> inSource;
    for (const fiscal::VoidedRange &v : source.voided)
        inSource.insert({v.model, v.series, v.first, v.last});
    std::multiset<Range> inBook;
    for (const BookVoidedRange &v : book.voided) {
        if (!v.inBook) continue;
        const Range r{v.model, v.series, v.first, v.last};
        if (const auto it = inSource.find(r); it != inSource.end()) {
            inSource.erase(it);
            inBook.insert(r);
            continue;
        }
        Finding f;
        f.kind = FindingKind::Inutilizacao;
        f.empresa = v.company;
        f.modelo = v.model;
        f.serie = v.series;
        f.numero = v.first;
        f.ate = v.last;
        f.livroTexto = fiscal::FormatRange(v.first, v.last);
        f.detalhe = "inutilização do livro sem " + SourceName(kinds);
        findings.push_back(std::move(f));
    }
    for (const fiscal::VoidedRange &v : source.voided) {
        const Range r{v.model, v.series, v.first, v.last};
        if (const auto it = inBook.find(r); it != inBook.end()) {
            inBook.erase(it);
            continue;
        }
        Finding f;
        f.kind = FindingKind::Inutilizacao;
        f.empresa = book.company.codigoEmpresa;
        f.modelo = v.model;
        f.serie = v.series;
        f.numero = v.first;
        f.ate = v.last;
        f.fonteTexto = fiscal::FormatRange(v.first, v.last);
        f.detalhe = v.origin;
        findings.push_back(std::move(f));
    }
    return counts;
}

} // namespace vazod::saidas::conferencia
