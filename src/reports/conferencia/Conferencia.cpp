#include "conferencia/Conferencia.h"

#include <cmath>
#include <filesystem>

#include "conferencia/NumberingCheck.h"
#include "conferencia/SourceComparison.h"

namespace vazod::saidas::conferencia {

std::size_t ConferenciaSummary::Findings() const {
    std::size_t n = 0;
    for (std::size_t k : byKind)
        n += k;
    return n;
}

namespace {

void Validate(const ConferenciaParameters &p) {
    if (p.inicio <= 0) throw EConferenciaParameters("Data inicial deve ser informada.");
    if (p.fim <= 0) throw EConferenciaParameters("Data final deve ser informada.");
    if (std::trunc(p.fim) < std::trunc(p.inicio))
        throw EConferenciaParameters("Data inicial deve ser menor ou igual a data final.");
    if (p.codigoEmpresa.empty() || p.empresasAgrupadas.empty())
        throw EConferenciaParameters("Empresa não cadastrada.");
    std::error_code ec;
    if (!p.pastaXml.empty() && !std::filesystem::is_directory(p.pastaXml, ec))
        throw EConferenciaParameters("Pasta dos XML não encontrada: " + p.pastaXml);
}

} // namespace

ConferenciaResult Check(const BookData &book, const XmlSource *xml) {
    ConferenciaResult r;
    r.company = book.company;
    r.inicio = book.inicio;
    r.fim = book.fim;
    r.summary.bookDocuments = book.documents.size();
    r.summary.bookOther = book.otherDocuments;
    for (const BookVoidedRange &v : book.voided)
        if (v.inBook) ++r.summary.bookVoided;
    CheckNumbering(book, r.findings);
    if (xml) {
        r.summary.xmlGiven = true;
        r.summary.xml = xml->summary;
        r.summary.matched = CompareWithBook(book, xml->documents, kXmlKinds, r.findings).matched;
        r.findings.insert(r.findings.end(), xml->faults.begin(), xml->faults.end());
    }
    SortFindings(r.findings);
    for (const Finding &f : r.findings)
        ++r.summary.byKind[static_cast<std::size_t>(f.kind)];
    return r;
}

ConferenciaResult RunConferencia(const ConferenciaParameters &p,
                                 const ConferenciaProgress &progress) {
    Validate(p);
    const BookCompany company = ReadBookCompany(p.codigoEmpresa, p.empresasAgrupadas);
    const BookData book = ReadBook(company, p.inicio, p.fim);
    if (progress.cancel && progress.cancel->load()) throw core::EAbort();
    std::optional<XmlSource> xml;
    if (!p.pastaXml.empty()) {
        XmlSourceOptions o;
        o.progress = progress.xmlRead;
        o.cancel = progress.cancel;
        xml = ReadXmlSource(p.pastaXml, company, p.inicio, p.fim, o);
    }
    ConferenciaResult r = Check(book, xml ? &*xml : nullptr);
    r.pastaXml = p.pastaXml;
    return r;
}

} // namespace vazod::saidas::conferencia
