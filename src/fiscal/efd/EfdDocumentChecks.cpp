#include "fiscal/efd/EfdDocumentChecks.h"

#include "fiscal/Amounts.h"
#include "fiscal/TaxIds.h"
#include "fiscal/efd/EfdParse.h"

namespace vazod::fiscal::efd {

namespace {

std::string Day(core::TDateTime t) {
    return core::FormatDateTime("dd/mm/yyyy", t);
}

// The same number written with or without leading zeros ("001" and "1"; "" is 0).
bool SameNumber(std::string_view a, std::string_view b) {
    auto trimmed = [](std::string_view s) {
        while (!s.empty() && s.front() == '0')
            s.remove_prefix(1);
        return s;
    };
    return trimmed(a) == trimmed(b);
}

} // namespace

void DocumentChecks::Check(const Header &header, const Document &d) {
    if (IsCancelledDeniedOrVoided(d.codSit)) return;
    if (d.summaries.empty()) findings_.Add(d.line, "", "documento de saída sem registro C190.");
    struct Total {
        const char *field, *summed;
        std::int64_t declared, sum = 0;
    };
    Total totals[] = {
        {"VL_DOC", "VL_OPR", d.vlDoc},        {"VL_BC_ICMS", "VL_BC_ICMS", d.vlBcIcms},
        {"VL_ICMS", "VL_ICMS", d.vlIcms},     {"VL_BC_ICMS_ST", "VL_BC_ICMS_ST", d.vlBcSt},
        {"VL_ICMS_ST", "VL_ICMS_ST", d.vlSt}, {"VL_IPI", "VL_IPI", d.vlIpi}};
    for (const TaxSummary &s : d.summaries) {
        totals[0].sum += s.vlOpr;
        totals[1].sum += s.vlBcIcms;
        totals[2].sum += s.vlIcms;
        totals[3].sum += s.vlBcSt;
        totals[4].sum += s.vlSt;
        totals[5].sum += s.vlIpi;
    }
    if (!d.summaries.empty()) {
        for (const Total &t : totals) {
            if (t.declared != t.sum)
                findings_.Add(d.line, std::string(t.field) + " (C100)",
                              "o documento declara " + FormatCents(t.declared) +
                                  " e os seus C190 somam " + FormatCents(t.sum) + " (" + t.summed +
                                  ").");
        }
    }
    if (d.dtDoc && (*d.dtDoc < header.dtIni || *d.dtDoc > header.dtFin))
        findings_.Add(d.line, "DT_DOC (C100)",
                      "a data " + Day(*d.dtDoc) + " está fora do período do arquivo (" +
                          Day(header.dtIni) + " a " + Day(header.dtFin) + ").");
    if (d.chvNfe.empty()) return;
    if (!ValidAccessKey(d.chvNfe)) {
        findings_.Add(d.line, "CHV_NFE (C100)",
                      "o dígito verificador da chave de acesso não confere.");
        return;
    }
    const AccessKeyParts key = SplitAccessKey(d.chvNfe);
    if (key.model != d.codMod || !SameNumber(key.series, d.ser) ||
        !SameNumber(key.number, std::to_string(d.numDoc.value_or(0))))
        findings_.Add(d.line, "CHV_NFE (C100)",
                      "a chave de acesso é de outro documento (modelo " + std::string(key.model) +
                          ", série " + std::string(key.series) + ", número " +
                          std::string(key.number) + ").");
    const std::string &own = header.cnpj.empty() ? header.cpf : header.cnpj;
    if (key.cnpj != own && key.cnpj != std::string(14 - own.size(), '0') + own &&
        foreignKeys_++ == 0)
        firstForeignKey_ = d.line;
}

void DocumentChecks::Finish(const Header &header) {
    if (foreignKeys_ == 0) return;
    findings_.Add(firstForeignKey_, "CHV_NFE (C100)",
                  std::to_string(foreignKeys_) +
                      " chaves de acesso de documentos próprios trazem um CNPJ que não é o do "
                      "registro 0000 (" +
                      (header.cnpj.empty() ? header.cpf : header.cnpj) +
                      "); a primeira está nesta linha.");
}

} // namespace vazod::fiscal::efd
