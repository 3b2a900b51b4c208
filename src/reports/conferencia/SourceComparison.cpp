#include "conferencia/SourceComparison.h"

#include <map>
#include <unordered_map>

#include "conferencia/BookIndex.h"
#include "conferencia/VoidedComparison.h"

namespace vazod::saidas::conferencia {

namespace {

using fiscal::DocumentFigures;
using fiscal::Situation;

// A book document's match, in a byte: none, or the source document's situation and
// whether it matched by its key.
constexpr std::uint8_t kMatched = 0x40, kByKey = 0x80, kSituationBits = 0x0F;

std::uint8_t Matched(Situation s, bool byKey) {
    return static_cast<std::uint8_t>(kMatched | (byKey ? kByKey : 0) |
                                     static_cast<std::uint8_t>(s));
}

Situation SituationOf(std::uint8_t match) {
    return static_cast<Situation>(match & kSituationBits);
}

} // namespace

struct SourceComparer::State {
    State(const BookData &b, const SourceKinds &k)
        : book(b), kinds(k), index(b), places(b.documents.size()), match(b.documents.size()) {}

    const BookData &book;
    const SourceKinds &kinds;
    BookIndex index;
    std::vector<SourcePlace> places; // of the source document each book document matched
    std::vector<std::uint8_t> match;
    // Source documents matched with a book document without a key, by their key.
    std::unordered_map<std::string, std::uint32_t> matchedByNumber;
    // Source documents the book lacks, until the end (a cancellation may come).
    struct Unmatched {
        DocumentFigures document; // without its lines
        SourcePlace place;
    };
    std::vector<Unmatched> unmatched;
    std::unordered_map<std::string, std::size_t> unmatchedByKey;
    // Figures that differ, of documents both sides had authorised when they met.
    struct Difference {
        std::uint32_t book;
        SourcePlace place;
        Finding finding;
    };
    std::vector<Difference> differences;
    std::vector<fiscal::VoidedRange> voided;
    std::size_t matched = 0;

    // The book document a source document matches, marked as taken; none.
    std::optional<std::uint32_t> Take(const DocumentFigures &d) {
        const auto first =
            [&](std::span<const std::uint32_t> candidates) -> std::optional<std::uint32_t> {
            for (std::uint32_t i : candidates)
                if (!match[i]) return i;
            return std::nullopt;
        };
        if (d.key.empty()) return first(index.OfNumber(d.model, d.series, d.number));
        if (const auto i = index.ByKey(d.key); i && !match[*i]) {
            match[*i] = Matched(d.situation, true);
            return i;
        }
        const auto i = first(index.KeylessOfNumber(d.model, d.series, d.number));
        if (i) matchedByNumber.emplace(d.key, *i);
        return i;
    }

    Finding OfBook(FindingKind kind, std::uint32_t i) const {
        Finding f = AboutBookDocument(kind, book, i);
        f.source = kinds.source;
        return f;
    }

    void Amount(std::uint32_t i, SourcePlace place, const std::string &campo, std::int64_t inBook,
                std::int64_t inSource) {
        if (inBook == inSource) return;
        Finding f = OfBook(FindingKind::Valor, i);
        f.campo = campo;
        f.livroValor = inBook;
        f.fonteValor = inSource;
        differences.push_back({i, place, std::move(f)});
    }

    // The accounting value, and per CFOP and rate the ICMS base and value, per CFOP
    // the IPI and ICMS-ST: both sides' lines are in the order of their keys.
    void Figures(std::uint32_t i, const DocumentFigures &source, SourcePlace place) {
        Amount(i, place, "valor_contabil", book.documents[i].accountingValue,
               source.accountingValue);
        const std::span<const BookLineFigures> lines = book.Lines(i);
        std::map<int, std::pair<fiscal::LineFigures, fiscal::LineFigures>> byCfop;
        auto b = lines.begin();
        auto s = source.lines.begin();
        while (b != lines.end() || s != source.lines.end()) {
            fiscal::LineKey key;
            fiscal::LineFigures inBook, inSource;
            if (s == source.lines.end() || (b != lines.end() && b->key < s->first)) {
                key = b->key;
                inBook = (b++)->figures;
            } else if (b == lines.end() || s->first < b->key) {
                key = s->first;
                inSource = (s++)->second;
            } else {
                key = b->key;
                inBook = (b++)->figures;
                inSource = (s++)->second;
            }
            const std::string suffix =
                ":" + std::to_string(key.cfop) + ":" + fiscal::RateWithPoint(key.icmsRate);
            Amount(i, place, "base_icms" + suffix, inBook.baseIcms, inSource.baseIcms);
            Amount(i, place, "icms" + suffix, inBook.icms, inSource.icms);
            byCfop[key.cfop].first += inBook;
            byCfop[key.cfop].second += inSource;
        }
        for (const auto &[cfop, pair] : byCfop) {
            const std::string suffix = ":" + std::to_string(cfop);
            Amount(i, place, "ipi" + suffix, pair.first.ipi, pair.second.ipi);
            Amount(i, place, "icms_st" + suffix, pair.first.icmsSt, pair.second.icmsSt);
        }
    }

    // The book document matched by the source document of `key`.
    std::optional<std::uint32_t> MatchedOf(const std::string &key) const {
        if (const auto by = matchedByNumber.find(key); by != matchedByNumber.end())
            return by->second;
        if (const auto i = index.ByKey(key); i && (match[*i] & kByKey)) return i;
        return std::nullopt;
    }
};

SourceComparer::SourceComparer(const BookData &book, const SourceKinds &kinds)
    : state_(std::make_unique<State>(book, kinds)) {}

SourceComparer::~SourceComparer() = default;

void SourceComparer::Add(const DocumentFigures &d, SourcePlace place) {
    State &s = *state_;
    const std::optional<std::uint32_t> i = s.Take(d);
    if (!i) {
        DocumentFigures kept = d;
        kept.lines.clear();
        if (!d.key.empty()) s.unmatchedByKey.emplace(d.key, s.unmatched.size());
        s.unmatched.push_back({std::move(kept), place});
        return;
    }
    s.match[*i] = Matched(d.situation, s.match[*i] & kByKey);
    s.places[*i] = place;
    ++s.matched;
    if (s.book.documents[*i].situation == Situation::Authorised &&
        d.situation == Situation::Authorised)
        s.Figures(*i, d, place);
}

void SourceComparer::AddVoided(fiscal::VoidedRange range) {
    state_->voided.push_back(std::move(range));
}

bool SourceComparer::Cancel(const std::string &key) {
    State &s = *state_;
    if (const auto i = s.MatchedOf(key)) {
        s.match[*i] = Matched(Situation::Cancelled, s.match[*i] & kByKey);
        return true;
    }
    if (const auto u = s.unmatchedByKey.find(key); u != s.unmatchedByKey.end()) {
        s.unmatched[u->second].document.situation = Situation::Cancelled;
        return true;
    }
    return false;
}

std::optional<SourcePlace> SourceComparer::PlaceOf(const std::string &key) const {
    const State &s = *state_;
    if (const auto i = s.MatchedOf(key)) return s.places[*i];
    if (const auto u = s.unmatchedByKey.find(key); u != s.unmatchedByKey.end())
        return s.unmatched[u->second].place;
    return std::nullopt;
}

ComparisonCounts SourceComparer::Finish(std::vector<Finding> &findings, const SourcePlaces &places,
                                        bool statesVoidings, bool voidedByNumber) {
    State &s = *state_;
    const auto where = [&](Finding &f, SourcePlace place) {
        f.detalhe = places.name(place);
        f.linha = places.line(place);
    };
    for (std::uint32_t i = 0; i < s.book.documents.size(); ++i) {
        const Situation inBook = s.book.documents[i].situation;
        if (!s.match[i]) {
            Finding f = s.OfBook(s.kinds.missingInSource, i);
            f.livroTexto = fiscal::SituationName(inBook);
            f.detalhe = std::string("documento do livro sem ") + s.kinds.name;
            findings.push_back(std::move(f));
        } else if (SituationOf(s.match[i]) != inBook) {
            Finding f = s.OfBook(FindingKind::Situacao, i);
            f.campo = "situacao";
            f.livroTexto = fiscal::SituationName(inBook);
            f.fonteTexto = fiscal::SituationName(SituationOf(s.match[i]));
            where(f, s.places[i]);
            findings.push_back(std::move(f));
        }
    }
    // Figures stand where both sides are still authorised (an event may have
    // cancelled the source's since).
    for (State::Difference &d : s.differences) {
        if (SituationOf(s.match[d.book]) != Situation::Authorised) continue;
        where(d.finding, d.place);
        findings.push_back(std::move(d.finding));
    }
    for (const State::Unmatched &u : s.unmatched) {
        // A cancelled invoice the book lacks is no entry of the book to miss.
        if (u.document.situation == Situation::Cancelled) continue;
        Finding f = AboutDocument(s.kinds.missingInBook, u.document, s.book.company.codigoEmpresa);
        f.source = s.kinds.source;
        f.fonteTexto = fiscal::SituationName(u.document.situation);
        where(f, u.place);
        findings.push_back(std::move(f));
    }
    if (statesVoidings) CompareVoided(s.book, s.voided, s.kinds, voidedByNumber, findings);
    return {s.matched};
}

ComparisonCounts CompareWithBook(const BookData &book, const SourceDocuments &source,
                                 const SourceKinds &kinds, std::vector<Finding> &findings) {
    SourceComparer comparer(book, kinds);
    for (std::size_t i = 0; i < source.documents.size(); ++i)
        comparer.Add(source.documents[i], i);
    for (const fiscal::VoidedRange &v : source.voided)
        comparer.AddVoided(v);
    SourcePlaces places;
    places.name = [&](SourcePlace p) { return source.documents[p].origin; };
    places.line = [&](SourcePlace p) { return source.documents[p].line; };
    return comparer.Finish(findings, places, source.statesVoidings, source.voidedByNumber);
}

void DocumentList::Add(const fiscal::DocumentFigures &d, SourcePlace place) {
    source.documents.push_back(d);
    places.push_back(place);
}

void DocumentList::AddVoided(fiscal::VoidedRange range) {
    source.voided.push_back(std::move(range));
}

bool DocumentList::Cancel(const std::string &key) {
    for (fiscal::DocumentFigures &d : source.documents)
        if (d.key == key) {
            d.situation = Situation::Cancelled;
            return true;
        }
    return false;
}

std::optional<SourcePlace> DocumentList::PlaceOf(const std::string &key) const {
    for (std::size_t i = 0; i < source.documents.size(); ++i)
        if (source.documents[i].key == key) return places[i];
    return std::nullopt;
}

} // namespace vazod::saidas::conferencia
