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
//   - voided ranges on one side only (when the source states voidings): inutilizacao.

#include <vector>

#include "conferencia/BookDocuments.h"
#include "conferencia/Finding.h"

namespace vazod::saidas::conferencia {

struct SourceDocuments {
    std::vector<fiscal::DocumentFigures> documents;
    bool statesVoidings = true;
    std::vector<fiscal::VoidedRange> voided;
};

struct SourceKinds {
    FindingKind missingInBook, missingInSource;
    const char *name; // "XML", "EFD": the source as the details name it
};

inline constexpr SourceKinds kXmlKinds{FindingKind::XmlSemLancamento, FindingKind::LancamentoSemXml,
                                       "XML"};

struct ComparisonCounts {
    std::size_t matched = 0;
};

ComparisonCounts CompareWithBook(const BookData &book, const SourceDocuments &source,
                                 const SourceKinds &kinds, std::vector<Finding> &findings);

} // namespace vazod::saidas::conferencia
