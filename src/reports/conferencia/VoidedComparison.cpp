#include "conferencia/VoidedComparison.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace vazod::saidas::conferencia {

namespace {

// A voided range on one side only.
struct Voiding {
    const BookData &book_;
    const SourceKinds &kinds_;
    std::vector<Finding> &findings_;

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
};

// Voided ranges compared as recorded (an XML's voiding result is one range).
void CompareVoidedRanges(Voiding &c, const std::vector<fiscal::VoidedRange> &source) {
    using Range = std::tuple<int, int, std::int64_t, std::int64_t>;
    std::multiset<Range> inSource;
    for (const fiscal::VoidedRange &v : source)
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
    for (const fiscal::VoidedRange &v : source) {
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

void CompareVoidedNumbers(Voiding &c, const std::vector<fiscal::VoidedRange> &source) {
    Runs book, file;
    for (const BookVoidedRange &v : c.book_.voided)
        if (v.inBook) book[{v.model, v.series}].push_back({v.first, v.last, v.company, "", 0});
    for (const fiscal::VoidedRange &v : source)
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

void CompareVoided(const BookData &book, const std::vector<fiscal::VoidedRange> &source,
                   const SourceKinds &kinds, bool byNumber, std::vector<Finding> &findings) {
    Voiding c{book, kinds, findings};
    if (byNumber)
        CompareVoidedNumbers(c, source);
    else
        CompareVoidedRanges(c, source);
}

} // namespace vazod::saidas::conferencia
