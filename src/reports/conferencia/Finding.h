#pragma once
// The conferência's findings: one list of typed rows, whatever found them (the
// numbering, the XML, a second source such as an EFD file), rendered as the
// report's sections, a workbook sheet and tab-separated lines.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fiscal/Figures.h"

namespace vazod::saidas::conferencia {

struct BookData;

// In the order the report shows them. Each source of documents adds its own
// "missing" kinds and its own kind for faults of its files; situation, value and
// voiding differences are one kind whatever the source (Finding::source says which).
enum class FindingKind {
    Lacuna,              // lacuna: numbers neither issued nor voided
    Duplicado,           // duplicado: a number issued twice
    InutilizadoEEmitido, // inutilizado_e_emitido
    Denegado,            // denegado: a denied number (listed as such)
    XmlSemLancamento,    // xml_sem_lancamento: an invoice the book lacks
    LancamentoSemXml,    // lancamento_sem_xml: a book document without its XML
    EfdSemLancamento,    // efd_sem_lancamento: a C100 the book lacks
    LancamentoSemEfd,    // lancamento_sem_efd: a book document the EFD lacks
    Situacao,            // situacao: the status differs
    Valor,               // valor: a figure differs
    Inutilizacao,        // inutilizacao: a voided range on one side only
    Apuracao,            // apuracao: the period's ICMS, the book against the EFD
    XmlInvalido,         // xml_invalido: a file that cannot be read or used
    EfdInvalido,         // efd_invalido: what the EFD file says of itself that fails
};
inline constexpr int kFindingKinds = 14;

// The second source a finding compares the book with: its figure goes in that
// source's column (the lines' "xml" or "efd").
enum class FindingSource { None, Xml, Efd };

const char *KindCode(FindingKind kind);  // "lacuna", ...
const char *KindTitle(FindingKind kind); // "Lacunas na numeração", ...

struct Finding {
    FindingKind kind{};
    FindingSource source = FindingSource::None;
    std::string empresa; // company code
    int modelo = 0;      // 0: none
    std::optional<int> serie;
    std::optional<std::int64_t> numero; // a single number
    std::optional<std::int64_t> ate;    // last number of a range (numero is the first)
    std::string chave;
    std::string campo;
    // What the book and the source say: an amount (typed) or a text (a situation, a
    // range); empty when that side has nothing.
    std::optional<std::int64_t> livroValor, fonteValor;
    std::string livroTexto, fonteTexto;
    std::string detalhe;
    long linha = 0; // the line of the source file it names (an EFD's); 0: none

    std::string NumeroText() const;  // "1234" or "1234-1240" (scripts)
    std::string NumeroShown() const; // "1.234" or "1.234 a 1.240" (the report)
    std::string LivroText() const;   // amount with a point and two decimals, or the text
    std::string FonteText() const;
};

// A finding about a document of `empresa`: its model, series, number and key.
Finding AboutDocument(FindingKind kind, const fiscal::DocumentFigures &d, std::string empresa);
// The same about the book's document `document`, of its own company.
Finding AboutBookDocument(FindingKind kind, const BookData &book, std::size_t document);

// Report order: by kind, company, model, series, number, key, line, field, source.
void SortFindings(std::vector<Finding> &findings);

} // namespace vazod::saidas::conferencia
