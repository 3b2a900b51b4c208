/*
 * Runs the whole check: parameters are validated, the company and book are read, then the optional
 * XML folder and EFD file are read against that book, and Check merges what they found. The
 * readers compare as they read, so the book must be complete before either starts. Check works on
 * data in memory alone and treats a null source as not given.
 */
#include "conferencia/Conferencia.h"

#include <cmath>
#include <filesystem>

#include "conferencia/ApuracaoCheck.h"
#include "conferencia/NumberingCheck.h"
#include "conferencia/SourceComparison.h"

namespace vazod::saidas::conferencia {

// Sums what Check counts as its last step, so the total is 0 before that.
std::size_t ConferenciaSummary::Findings() const {
    std::size_t n = 0;
    for (std::size_t k : byKind)
        n += k;
    return n;
}

namespace {

// Throws at the first parameter refused, before any reading.
void Validate(const ConferenciaParameters &p) {
    if (p.inicio <= 0) throw EConferenciaParameters("Data inicial deve ser informada.");
    if (p.fim <= 0) throw EConferenciaParameters("Data final deve ser informada.");
    // Whole days are compared and the time is ignored: 45000.75 to 45000.25 is accepted as one
    // day.
    if (std::trunc(p.fim) < std::trunc(p.inicio))
        throw EConferenciaParameters("Data inicial deve ser menor ou igual a data final.");
    if (p.codigoEmpresa.empty() || p.empresasAgrupadas.empty())
        throw EConferenciaParameters("Empresa não cadastrada.");
    // With an error code the file tests return false instead of throwing, so a path that cannot be
    // examined is refused with the same message as a missing one.
    std::error_code ec;
    if (!p.pastaXml.empty() && !std::filesystem::is_directory(p.pastaXml, ec))
        throw EConferenciaParameters("Pasta dos XML não encontrada: " + p.pastaXml);
    if (!p.arquivoEfd.empty() && !std::filesystem::is_regular_file(p.arquivoEfd, ec))
        throw EConferenciaParameters("Arquivo EFD não encontrado: " + p.arquivoEfd);
}

} // namespace

ConferenciaResult Check(const BookData &book, const XmlSource *xml, const EfdSource *efd) {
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
        r.summary.matched = xml->matched;
        r.findings.insert(r.findings.end(), xml->findings.begin(), xml->findings.end());
    }
    if (efd) {
        ConferenciaSummary &s = r.summary;
        s.efdGiven = true;
        s.efd = efd->summary;
        s.apuracao = efd->apuracao;
        s.bookIcms = BookIcms(book);
        // Figures of an incomplete file would show differences that are only unread records, so
        // its comparison and its ICMS check are left out; its faults are still reported below.
        if (efd->summary.complete) {
            s.efdMatched = efd->matched;
            r.findings.insert(r.findings.end(), efd->comparison.begin(), efd->comparison.end());
            CheckApuracao(book, efd->apuracao, r.findings);
        }
        r.findings.insert(r.findings.end(), efd->faults.begin(), efd->faults.end());
    }
    // Sorting and counting come after every source has added its findings, or byKind would miss
    // some.
    SortFindings(r.findings);
    for (const Finding &f : r.findings)
        ++r.summary.byKind[static_cast<std::size_t>(f.kind)];
    return r;
}

ConferenciaResult RunConferencia(const ConferenciaParameters &p,
                                 const ConferenciaProgress &progress) {
    Validate(p);
    const BookCompany company = ReadBookCompany(p.codigoEmpresa, p.empresasAgrupadas);
    // An EFD file of another company or period is refused before the rest is read.
    if (!p.arquivoEfd.empty()) CheckEfdFile(p.arquivoEfd, company, p.inicio, p.fim);
    const BookData book = ReadBook(company, p.inicio, p.fim);
    // The book is read without the cancel flag, so a request made meanwhile takes effect here.
    if (progress.cancel && progress.cancel->load()) throw core::EAbort();
    std::optional<XmlSource> xml;
    if (!p.pastaXml.empty()) {
        XmlSourceOptions o;
        o.progress = progress.xmlRead;
        o.cancel = progress.cancel;
        xml = ReadXmlSource(p.pastaXml, book, o);
    }
    std::optional<EfdSource> efd;
    if (!p.arquivoEfd.empty()) {
        EfdSourceOptions o;
        o.progress = progress.efdRead;
        o.cancel = progress.cancel;
        efd = ReadEfdSource(p.arquivoEfd, book, o);
    }
    ConferenciaResult r = Check(book, xml ? &*xml : nullptr, efd ? &*efd : nullptr);
    r.pastaXml = p.pastaXml;
    r.arquivoEfd = p.arquivoEfd;
    return r;
}

} // namespace vazod::saidas::conferencia
