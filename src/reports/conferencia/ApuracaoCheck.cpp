#include "conferencia/ApuracaoCheck.h"

#include "fiscal/Amounts.h"

namespace vazod::saidas::conferencia {

namespace {

Finding &Difference(std::vector<Finding> &findings, const BookData &book, const char *campo,
                    std::int64_t inBook, std::int64_t inFile) {
    Finding &f = findings.emplace_back();
    f.kind = FindingKind::Apuracao;
    f.source = FindingSource::Efd;
    f.empresa = book.company.codigoEmpresa;
    f.campo = campo;
    f.livroValor = inBook;
    f.fonteValor = inFile;
    return f;
}

} // namespace

std::int64_t BookIcms(const BookData &book) {
    std::int64_t icms = book.otherIcms;
    for (std::size_t i = 0; i < book.documents.size(); ++i)
        if (book.documents[i].situation == fiscal::Situation::Authorised)
            for (const BookLineFigures &line : book.Lines(i))
                icms += line.figures.icms;
    return icms;
}

void CheckApuracao(const BookData &book, const EfdApuracao &efd, std::vector<Finding> &findings) {
    const std::int64_t icms = BookIcms(book);
    if (icms != efd.c190)
        Difference(findings, book, "icms_c190", icms, efd.c190).detalhe =
            "ICMS das saídas próprias do período nos C190 do arquivo (os cupons fiscais ficam "
            "fora do livro)";
    if (!efd.wholePeriod || !efd.totalDebits) return;
    const std::int64_t ofTheBook = *efd.totalDebits - efd.c490 - efd.d190;
    if (icms == ofTheBook) return;
    std::string detalhe = "E110 (linha " + std::to_string(efd.e110Line) + "): VL_TOT_DEBITOS " +
                          fiscal::FormatCents(*efd.totalDebits) +
                          " menos os cupons fiscais (C490) " + fiscal::FormatCents(efd.c490) +
                          " e o transporte (D190) " + fiscal::FormatCents(efd.d190);
    if (!efd.notSummed.empty()) {
        detalhe += "; o arquivo tem também registros de débito que não são somados aqui:";
        for (const auto &[code, count] : efd.notSummed)
            detalhe += " " + code + " (" + std::to_string(count) + ")";
    }
    Finding &f = Difference(findings, book, "vl_tot_debitos", icms, ofTheBook);
    f.detalhe = std::move(detalhe);
    f.linha = efd.e110Line;
}

} // namespace vazod::saidas::conferencia
