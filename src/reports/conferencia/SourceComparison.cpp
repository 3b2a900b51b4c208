#include "conferencia/SourceComparison.h"

#include <algorithm>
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

class Comparison {
  public:
    Comparison(const BookData &book, const SourceKinds &kinds, std::vector<Finding> &findings)
        : book_(book), kinds_(kinds), findings_(findings) {}

    // A finding about a document, as one side states it.
    Finding &About(FindingKind kind, const DocumentFigures &d, const std::string &empresa,
                   const DocumentFigures &source) {
        Finding &f = findings_.emplace_back(AboutDocument(kind, d, empresa));
        f.source = kinds_.source;
        f.detalhe = source.origin;
        f.linha = source.line;
        return f;
    }

    void Figures(const DocumentFigures &book, const DocumentFigures &source) {
        Amount(book, source, "valor_contabil", book.accountingValue, source.accountingValue);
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
            Amount(book, source, "base_icms" + suffix, b.baseIcms, s.baseIcms);
            Amount(book, source, "icms" + suffix, b.icms, s.icms);
            byCfop[k.cfop].first += b;
            byCfop[k.cfop].second += s;
        }
        for (const auto &[cfop, pair] : byCfop) {
            const std::string suffix = ":" + std::to_string(cfop);
            Amount(book, source, "ipi" + suffix, pair.first.ipi, pair.second.ipi);
            Amount(book, source, "icms_st" + suffix, pair.first.icmsSt, pair.second.icmsSt);
        }
    }

    // A voided range on one side only.
    void Voided(const std::string &empresa, int model, int series, std::int64_t first,
                std::int64_t last, bool inBook, const std::string &detalhe, long line) {
        Finding &f = findings_.emplace_back();
        f.kind = FindingKind::Inutilizacao;
        f.source = kinds_.source;
        f.empresa = empresa;
        f.modelo = model;
        f.serie = series;
        f.numero = first;
        f.ate = last;
        (inBook ? f.livroTexto : f.fonteTexto) = fiscal::FormatRange(first, last);
        f.detalhe = detalhe;
        f.linha = line;
    }

    const BookData &book_;
    const SourceKinds &kinds_;
    std::vector<Finding> &findings_;

  private:
    void Amount(const DocumentFigures &book, const DocumentFigures &source,
                const std::string &campo, std::int64_t inBook, std::int64_t inSource) {
        if (inBook == inSource) return;
        Finding &f = About(FindingKind::Valor, book, book.company, source);
        f.campo = campo;
        f.livroValor = inBook;
        f.fonteValor = inSource;
    }
};

// Voided ranges compared as recorded (an XML's voiding result is one range).
void CompareVoidedRanges(Comparison &c, const SourceDocuments &source) {
    using Range = std::tuple<int, int, std::int64_t, std::int64_t>;
    std::multiset<Range> inSource;
    for (const fiscal::VoidedRange &v : source.voided)
        inSource.insert({v.model, v.series, v.first, v.last});
    std::multiset<Range> inBook;
    const std::string without = std::string("inutilização do livro sem ") + c.kinds_.name;
    for (const BookVoidedRange &v : c.book_.voided) {
        if (!v.inBook) continue;
        const Range r{v.model, v.series, v.first, v.last};
        if (const auto it = inSource.find(r); it != inSource.end()) {
            inSource.erase(it);
            inBook.insert(r);
            continue;
        }
        c.Voided(v.company, v.model, v.series, v.first, v.last, true, without, 0);
    }
    for (const fiscal::VoidedRange &v : source.voided) {
        const Range r{v.model, v.series, v.first, v.last};
        if (const auto it = inBook.find(r); it != inBook.end()) {
            inBook.erase(it);
            continue;
        }
        c.Voided(c.book_.company.codigoEmpresa, v.model, v.series, v.first, v.last, false, v.origin,
                 v.line);
    }
}

// Numbers, per model and series: each side's ranges merged, what one side voids and
// the other does not shown as ranges.
struct Run {
    std::int64_t first, last;
    std::string company, origin;
    long line;
};
using Runs = std::map<std::pair<int, int>, std::vector<Run>>;

void Merge(Runs &runs) {
    for (auto &[series, list] : runs) {
        std::sort(list.begin(), list.end(),
                  [](const Run &a, const Run &b) { return a.first < b.first; });
        std::vector<Run> merged;
        for (Run &r : list) {
            if (!merged.empty() && r.first <= merged.back().last + 1)
                merged.back().last = std::max(merged.back().last, r.last);
            else
                merged.push_back(std::move(r));
        }
        list = std::move(merged);
    }
}

// The runs of `a` that `b` lacks, each with the run of `a` it comes from.
template <typename Take> void Missing(const Runs &a, const Runs &b, Take take) {
    static const std::vector<Run> none;
    for (const auto &[series, list] : a) {
        const auto found = b.find(series);
        const std::vector<Run> &other = found == b.end() ? none : found->second;
        std::size_t j = 0;
        for (const Run &r : list) {
            std::int64_t from = r.first;
            while (j < other.size() && other[j].last < from)
                ++j;
            for (std::size_t k = j; from <= r.last; ++k) {
                if (k >= other.size() || other[k].first > r.last) {
                    take(series, from, r.last, r);
                    break;
                }
                if (other[k].first > from) take(series, from, other[k].first - 1, r);
                from = std::max(from, other[k].last + 1);
            }
        }
    }
}

void CompareVoidedNumbers(Comparison &c, const SourceDocuments &source) {
    Runs book, file;
    for (const BookVoidedRange &v : c.book_.voided)
        if (v.inBook) book[{v.model, v.series}].push_back({v.first, v.last, v.company, "", 0});
    for (const fiscal::VoidedRange &v : source.voided)
        file[{v.model, v.series}].push_back({v.first, v.last, "", v.origin, v.line});
    Merge(book);
    Merge(file);
    const std::string without = std::string("inutilização do livro sem ") + c.kinds_.name;
    Missing(book, file,
            [&](std::pair<int, int> s, std::int64_t first, std::int64_t last, const Run &r) {
                c.Voided(r.company, s.first, s.second, first, last, true, without, 0);
            });
    Missing(file, book,
            [&](std::pair<int, int> s, std::int64_t first, std::int64_t last, const Run &r) {
                c.Voided(c.book_.company.codigoEmpresa, s.first, s.second, first, last, false,
                         r.origin, r.line);
            });
}

} // namespace

ComparisonCounts CompareWithBook(const BookData &book, const SourceDocuments &source,
                                 const SourceKinds &kinds, std::vector<Finding> &findings) {
    Comparison c(book, kinds, findings);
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
            c.About(kinds.missingInBook, s, book.company.codigoEmpresa, s).fonteTexto =
                fiscal::SituationName(s.situation);
            continue;
        }
        ++counts.matched;
        if (b->situation != s.situation) {
            Finding &f = c.About(FindingKind::Situacao, *b, b->company, s);
            f.campo = "situacao";
            f.livroTexto = fiscal::SituationName(b->situation);
            f.fonteTexto = fiscal::SituationName(s.situation);
            continue;
        }
        if (b->situation == Situation::Authorised) c.Figures(*b, s);
    }
    for (std::size_t i = 0; i < book.documents.size(); ++i) {
        if (matched[i]) continue;
        const DocumentFigures &d = book.documents[i];
        Finding &f = c.About(kinds.missingInSource, d, d.company, d);
        f.livroTexto = fiscal::SituationName(d.situation);
        f.detalhe = std::string("documento do livro sem ") + kinds.name;
        f.linha = 0;
    }

    if (!source.statesVoidings) return counts;
    if (source.voidedByNumber)
        CompareVoidedNumbers(c, source);
    else
        CompareVoidedRanges(c, source);
    return counts;
}

} // namespace vazod::saidas::conferencia
