#pragma once
// The book against a second source of its documents (the XML of the invoices, an EFD
// file): the same checks whatever the source, each source naming its own kinds for
// what one side lacks. Documents match by access key, or by model, series and
// number where one of them has none.
//   - a source document (authorised or denied) the book lacks: missingInBook;
//   - a book document the source lacks: missingInSource;
//   - a situation that differs: situacao;
//   - both authorised: the accounting value, and per CFOP and ICMS rate the ICMS
//     base and value (base_icms:CFOP:rate, icms:CFOP:rate), per CFOP the IPI and the
//     ICMS-ST (ipi:CFOP, icms_st:CFOP), each to the cent: valor;
//   - voided ranges on one side only (when the source states voidings): inutilizacao;
//     a source that lists voided numbers one by one (an EFD's C100 of COD_SIT 05) is
//     compared number by number, the differences shown as ranges.
// Each finding carries the source's figure (FindingSource) and, when the source
// names one, the line of its file.
//
// The comparison streams: each source document is matched and compared as it comes
// (SourceComparer::Add) and then dropped. What a later cancellation can change is
// kept per book document (where the source states it, and its situation: 9 bytes),
// the figures' differences of a matched document until the end; documents the book
// lacks wait for the end whole (they are few unless the book and the source have
// little in common). Where a document is stated is a number the source gives
// (SourcePlace), put in words only for the findings that name it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conferencia/BookDocuments.h"
#include "conferencia/Finding.h"

namespace vazod::saidas::conferencia {

struct SourceKinds {
    FindingKind missingInBook, missingInSource;
    const char *name; // "XML", "EFD": the source as the details name it
    FindingSource source;
};

inline constexpr SourceKinds kXmlKinds{FindingKind::XmlSemLancamento, FindingKind::LancamentoSemXml,
                                       "XML", FindingSource::Xml};
inline constexpr SourceKinds kEfdKinds{FindingKind::EfdSemLancamento, FindingKind::LancamentoSemEfd,
                                       "EFD", FindingSource::Efd};

// Where a source states a document: a number of the source's own (a file and entry
// of a folder, a line of a file).
using SourcePlace = std::uint64_t;

struct SourcePlaces {
    std::function<std::string(SourcePlace)> name; // the place in words (Finding::detalhe)
    std::function<long(SourcePlace)> line;        // its line in a file of lines; 0: none
};

// What reads a source's documents hands them to (the comparison, or a test's list).
class DocumentSink {
  public:
    virtual ~DocumentSink() = default;
    // A document in the situation the source gives it when it comes.
    virtual void Add(const fiscal::DocumentFigures &d, SourcePlace place) = 0;
    virtual void AddVoided(fiscal::VoidedRange range) = 0;
    // The document of `key` added before is cancelled (a later event); false when
    // none was added.
    virtual bool Cancel(const std::string &key) = 0;
    // Where the document of `key` was added, if it was (a key read twice).
    virtual std::optional<SourcePlace> PlaceOf(const std::string &key) const = 0;
};

struct ComparisonCounts {
    std::size_t matched = 0;
};

class SourceComparer : public DocumentSink {
  public:
    SourceComparer(const BookData &book, const SourceKinds &kinds);
    ~SourceComparer() override;
    SourceComparer(const SourceComparer &) = delete;
    SourceComparer &operator=(const SourceComparer &) = delete;

    void Add(const fiscal::DocumentFigures &d, SourcePlace place) override;
    void AddVoided(fiscal::VoidedRange range) override;
    bool Cancel(const std::string &key) override;
    std::optional<SourcePlace> PlaceOf(const std::string &key) const override;

    // The findings, once every document of the source came. `voidedByNumber`: the
    // source's voided ranges are numbers it lists one by one; `statesVoidings`: it
    // states them at all.
    ComparisonCounts Finish(std::vector<Finding> &findings, const SourcePlaces &places,
                            bool statesVoidings, bool voidedByNumber);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// The documents of a source as a list (tests, the benchmark): each document's place is
// its index, named by its origin and line.
struct SourceDocuments {
    std::vector<fiscal::DocumentFigures> documents;
    bool statesVoidings = true;
    bool voidedByNumber = false; // compare the numbers, not the ranges as recorded
    std::vector<fiscal::VoidedRange> voided;
};

ComparisonCounts CompareWithBook(const BookData &book, const SourceDocuments &source,
                                 const SourceKinds &kinds, std::vector<Finding> &findings);

// A source's documents kept as a list, each with its place (tests, the benchmark's
// book); a cancellation marks the document of its key.
class DocumentList : public DocumentSink {
  public:
    void Add(const fiscal::DocumentFigures &d, SourcePlace place) override;
    void AddVoided(fiscal::VoidedRange range) override;
    bool Cancel(const std::string &key) override;
    std::optional<SourcePlace> PlaceOf(const std::string &key) const override;

    SourceDocuments source;
    std::vector<SourcePlace> places;
};

} // namespace vazod::saidas::conferencia
