/*
 * Builds findings from documents of either side, turns their fields into text and puts them in
 * report order. The two builders fill in what identifies a document and leave the source, the
 * compared values and the detail for the caller to set. The text methods read those optional
 * fields and give an empty string where a number is absent. Sorting belongs after the findings are
 * filled in, since its key also reads the line, field, source and detail.
 */
#include "conferencia/Finding.h"

#include <algorithm>
#include <tuple>

#include "conferencia/BookDocuments.h"

namespace vazod::saidas::conferencia {

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new kind; the empty string covers a value outside the enum.
const char *KindCode(FindingKind kind) {
    switch (kind) {
    case FindingKind::Lacuna: return "lacuna";
    case FindingKind::Duplicado: return "duplicado";
    case FindingKind::InutilizadoEEmitido: return "inutilizado_e_emitido";
    case FindingKind::Denegado: return "denegado";
    case FindingKind::XmlSemLancamento: return "xml_sem_lancamento";
    case FindingKind::LancamentoSemXml: return "lancamento_sem_xml";
    case FindingKind::EfdSemLancamento: return "efd_sem_lancamento";
    case FindingKind::LancamentoSemEfd: return "lancamento_sem_efd";
    case FindingKind::Situacao: return "situacao";
    case FindingKind::Valor: return "valor";
    case FindingKind::Inutilizacao: return "inutilizacao";
    case FindingKind::Apuracao: return "apuracao";
    case FindingKind::XmlInvalido: return "xml_invalido";
    case FindingKind::EfdInvalido: return "efd_invalido";
    }
    return "";
}

const char *KindTitle(FindingKind kind) {
    switch (kind) {
    case FindingKind::Lacuna: return "Lacunas na numeração";
    case FindingKind::Duplicado: return "Números emitidos mais de uma vez";
    case FindingKind::InutilizadoEEmitido: return "Números inutilizados e emitidos";
    case FindingKind::Denegado: return "Números denegados";
    case FindingKind::XmlSemLancamento: return "XML sem lançamento no livro";
    case FindingKind::LancamentoSemXml: return "Lançamentos sem XML";
    case FindingKind::EfdSemLancamento: return "Documentos do EFD sem lançamento no livro";
    case FindingKind::LancamentoSemEfd: return "Lançamentos sem documento no EFD";
    case FindingKind::Situacao: return "Situação divergente";
    case FindingKind::Valor: return "Valores divergentes";
    case FindingKind::Inutilizacao: return "Inutilizações divergentes";
    case FindingKind::Apuracao: return "Apuração do ICMS divergente";
    case FindingKind::XmlInvalido: return "XML inválidos ou não aproveitados";
    case FindingKind::EfdInvalido: return "Falhas do arquivo EFD";
    }
    return "";
}

std::string Finding::NumeroText() const {
    if (!numero) return "";
    // A range with equal ends is written as one number: 1234 to 1234 gives "1234", 1234 to 1240
    // gives "1234-1240".
    if (ate && *ate != *numero) return std::to_string(*numero) + "-" + std::to_string(*ate);
    return std::to_string(*numero);
}

std::string Finding::NumeroShown() const {
    if (!numero) return "";
    return fiscal::FormatRange(*numero, ate.value_or(*numero));
}

std::string Finding::LivroText() const {
    // A typed amount wins over the text, and zero is still an amount because the test is for
    // presence: 12345 gives "123.45".
    return livroValor ? fiscal::CentsWithPoint(*livroValor) : livroTexto;
}

std::string Finding::FonteText() const {
    return fonteValor ? fiscal::CentsWithPoint(*fonteValor) : fonteTexto;
}

Finding AboutDocument(FindingKind kind, const fiscal::DocumentFigures &d, std::string empresa) {
    Finding f;
    f.kind = kind;
    f.empresa = std::move(empresa);
    f.modelo = d.model;
    f.serie = d.series;
    f.numero = d.number;
    f.chave = d.key;
    return f;
}

Finding AboutBookDocument(FindingKind kind, const BookData &book, std::size_t document) {
    // The index is not checked here, so it must be one of the book's documents; company and key
    // are looked up by the same index.
    const BookDocument &d = book.documents[document];
    Finding f;
    f.kind = kind;
    f.empresa = book.Company(document);
    f.modelo = d.model;
    f.serie = d.series;
    f.numero = d.number;
    f.chave = book.Key(document);
    return f;
}

void SortFindings(std::vector<Finding> &findings) {
    auto key = [](const Finding &f) {
        // Length before text puts company "9" ahead of "10", which plain text order would reverse.
        // An absent series or number becomes -1 and so comes before 0.
        return std::tuple(static_cast<int>(f.kind), f.empresa.size(), f.empresa, f.modelo,
                          f.serie.value_or(-1), f.numero.value_or(-1), f.chave, f.linha, f.campo,
                          static_cast<int>(f.source), f.detalhe);
    };
    std::stable_sort(findings.begin(), findings.end(),
                     [&](const Finding &a, const Finding &b) { return key(a) < key(b); });
}

} // namespace vazod::saidas::conferencia
