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

// In the order the report shows them. Each source of documents adds its own
// "missing" kinds and its own kind for faults of its files.
enum class FindingKind {
    Lacuna,              // lacuna: numbers neither issued nor voided
    Duplicado,           // duplicado: a number issued twice
    InutilizadoEEmitido, // inutilizado_e_emitido
    Denegado,            // denegado: a denied number (listed as such)
    XmlSemLancamento,    // xml_sem_lancamento: an invoice the book lacks
    LancamentoSemXml,    // lancamento_sem_xml: a book document without its XML
    Situacao,            // situacao: the status differs
    Valor,               // valor: a figure differs
    Inutilizacao,        // inutilizacao: a voided range on one side only
    XmlInvalido,         // xml_invalido: a file that cannot be read or used
};
inline constexpr int kFindingKinds = 10;

const char *KindCode(FindingKind kind);  // "lacuna", ...
const char *KindTitle(FindingKind kind); // "Lacunas na numeração", ...

struct Finding {
    FindingKind kind{};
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

    std::string NumeroText() const;  // "1234" or "1234-1240" (scripts)
    std::string NumeroShown() const; // "1.234" or "1.234 a 1.240" (the report)
    std::string LivroText() const;   // amount with a point and two decimals, or the text
    std::string FonteText() const;
};

// Report order: by kind, company, model, series, number, key, field.
void SortFindings(std::vector<Finding> &findings);

} // namespace vazod::saidas::conferencia
