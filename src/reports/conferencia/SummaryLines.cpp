#include "conferencia/SummaryLines.h"

#include "core/DateTime.h"
#include "core/FormatFloat.h"

namespace vazod::saidas::conferencia {

namespace {

std::string Count(std::size_t n) {
    return fiscal::FormatNumber(static_cast<std::int64_t>(n));
}

std::string Amount(std::int64_t cents) {
    return core::FormatFloat(",0.00;-,0.00", cents / 100.0);
}

std::string Day(core::TDateTime d) {
    return core::FormatDateTime("dd/mm/yyyy", d);
}

// "005", as COD_VER writes it.
std::string Layout(int version) {
    const std::string digits = std::to_string(version);
    return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

void XmlLines(const ConferenciaResult &r, std::vector<SummaryLine> &lines) {
    const ConferenciaSummary &s = r.summary;
    lines.push_back({"Pasta dos XML", r.pastaXml});
    lines.push_back({"Arquivos lidos (XML e ZIP)", Count(s.xml.files)});
    lines.push_back({"Documentos XML lidos", Count(s.xml.read)});
    lines.push_back({"Notas da empresa no período", Count(s.xml.invoices)});
    lines.push_back({"Cancelamentos (eventos)", Count(s.xml.cancellations)});
    lines.push_back({"Inutilizações (XML)", Count(s.xml.voidings)});
    for (const auto &[reason, n] : s.xml.skipped)
        lines.push_back({"Ignorados: " + reason, Count(n)});
    lines.push_back({"Documentos conferidos com o XML", Count(s.matched)});
}

void EfdLines(const ConferenciaResult &r, std::vector<SummaryLine> &lines) {
    const ConferenciaSummary &s = r.summary;
    const EfdSummary &e = s.efd;
    const EfdApuracao &a = s.apuracao;
    lines.push_back({"Arquivo EFD", r.arquivoEfd});
    lines.push_back({"Contribuinte e período do arquivo", FormattedCnpj(e.cnpj) + ", " +
                                                              Day(e.dtIni) + " a " + Day(e.dtFin) +
                                                              ", leiaute " + Layout(e.layout)});
    if (!e.complete) {
        lines.push_back({"Arquivo EFD não conferido com o livro",
                         "o formato do arquivo falha (veja \"Falhas do arquivo EFD\")"});
        return;
    }
    lines.push_back({"Saídas próprias do período no arquivo (NF-e e NFC-e)", Count(e.documents)});
    lines.push_back({"    canceladas e denegadas", Count(e.cancelled) + " e " + Count(e.denied)});
    lines.push_back({"Números inutilizados no arquivo (COD_SIT 05)", Count(e.voidedNumbers)});
    if (e.otherModels > 0)
        lines.push_back({"Saídas de outros modelos (não conferidas)", Count(e.otherModels)});
    if (e.outsidePeriod > 0)
        lines.push_back({"Saídas do arquivo fora do período conferido", Count(e.outsidePeriod)});
    lines.push_back({"Entradas e documentos de terceiros (fora do livro)",
                     Count(static_cast<std::size_t>(e.otherDocuments))});
    lines.push_back({"Dias de ECF (C405) e transportes (D100) de saída, fora do livro",
                     Count(static_cast<std::size_t>(e.cashRegisterDays)) + " e " +
                         Count(static_cast<std::size_t>(e.transportOutputs))});
    lines.push_back({"Documentos conferidos com o EFD", Count(s.efdMatched)});
    lines.push_back({"ICMS do livro (sem os cupons fiscais)", Amount(s.bookIcms)});
    lines.push_back({"ICMS dos C190 das saídas próprias", Amount(a.c190)});
    lines.push_back({"ICMS dos cupons fiscais (C490)", Amount(a.c490)});
    lines.push_back({"ICMS dos transportes (D190)", Amount(a.d190)});
    if (!a.totalDebits)
        lines.push_back({"Débitos do E110 (VL_TOT_DEBITOS)", "o arquivo não tem o E110"});
    else if (!a.wholePeriod)
        lines.push_back({"Débitos do E110 (VL_TOT_DEBITOS)",
                         Amount(*a.totalDebits) +
                             ": não conferido, o período conferido é parte do período do arquivo"});
    else
        lines.push_back({"Débitos do E110 (VL_TOT_DEBITOS)", Amount(*a.totalDebits)});
    for (const auto &[code, count] : a.notSummed)
        lines.push_back({"Outros registros de débito (" + code + ", não somados)",
                         Count(static_cast<std::size_t>(count))});
}

} // namespace

std::string FormattedCnpj(const std::string &d) {
    if (d.size() == 14)
        return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) +
               "-" + d.substr(12, 2);
    if (d.size() == 11)
        return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
    return d;
}

std::vector<SummaryLine> SummaryLines(const ConferenciaResult &r) {
    const ConferenciaSummary &s = r.summary;
    std::vector<SummaryLine> lines;
    lines.push_back({"Documentos no livro (NF-e e NFC-e)", Count(s.bookDocuments)});
    if (s.bookOther > 0)
        lines.push_back({"Outros documentos do livro (não conferidos)", Count(s.bookOther)});
    lines.push_back({"Inutilizações no livro", Count(s.bookVoided)});
    if (s.xmlGiven)
        XmlLines(r, lines);
    else if (!s.efdGiven)
        lines.push_back({"Pasta dos XML", "não informada: conferida só a numeração"});
    if (s.efdGiven) EfdLines(r, lines);
    if (r.findings.empty()) {
        lines.push_back({"Nenhuma divergência encontrada.", ""});
    } else {
        for (int k = 0; k < kFindingKinds; ++k)
            if (s.byKind[k] > 0)
                lines.push_back(
                    {std::string("Ocorrências: ") + KindTitle(static_cast<FindingKind>(k)),
                     Count(s.byKind[k])});
    }
    return lines;
}

} // namespace vazod::saidas::conferencia
