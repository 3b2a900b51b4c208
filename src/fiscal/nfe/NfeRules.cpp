#include "fiscal/nfe/NfeRules.h"

#include <algorithm>
#include <set>

#include "fiscal/BookColumns.h"
#include "fiscal/TaxIds.h"

namespace vazod::fiscal::nfe {

namespace {

bool OneOf(const std::string &value, std::initializer_list<const char *> list) {
    for (const char *v : list)
        if (value == v) return true;
    return false;
}

// The CST or CSOSN without the origin digit the group names carry apart.
bool DebitsIcms(const std::string &cst) {
    return OneOf(cst, {"00", "10", "20", "51", "70", "90", "900"});
}

bool ReducedBase(const std::string &cst) {
    return OneOf(cst, {"20", "70"});
}

} // namespace

std::optional<Situation> ProtocolSituation(const NfeInvoice &invoice) {
    if (!invoice.protocol) return std::nullopt;
    const NfeProtocol &p = *invoice.protocol;
    if (p.key != invoice.key || p.environment != invoice.environment) return std::nullopt;
    static const std::set<int> authorised{100, 150}, denied{110, 205, 301, 302, 303},
        cancelled{101, 151, 155};
    if (authorised.count(p.status)) return Situation::Authorised;
    if (denied.count(p.status)) return Situation::Denied;
    if (cancelled.count(p.status)) return Situation::Cancelled;
    return std::nullopt;
}

bool IsCancellation(const NfeEvent &event) {
    return (event.type == 110111 || event.type == 110112) &&
           (event.status == 135 || event.status == 136 || event.status == 155);
}

namespace {

const char *OutsideTheBook(int environment, int model) {
    if (environment != 1) return "homologação (tpAmb 2)";
    if (model != kModelNfe && model != kModelNfce) return "outro modelo de documento";
    return nullptr;
}

} // namespace

const char *NotForTheBook(const NfeInvoice &invoice) {
    if (invoice.operation != 1) return "nota de entrada (tpNF 0)";
    return OutsideTheBook(invoice.environment, invoice.model);
}

const char *NotForTheBook(const NfeVoiding &voiding) {
    if (voiding.status == 0) return "pedido de inutilização sem o resultado";
    if (voiding.status != 102) return "inutilização não homologada";
    return OutsideTheBook(voiding.environment, voiding.model);
}

const char *NotForTheBook(const NfeEvent &event) {
    if (event.status == 0) return "pedido de evento sem o resultado";
    if (!IsCancellation(event)) return "evento que não cancela (carta de correção e outros)";
    return OutsideTheBook(event.environment, KeyModel(event.key));
}

std::string IssuerNumber(const NfeInvoice &invoice) {
    return invoice.issuer.cnpj.empty() ? invoice.issuer.cpf : invoice.issuer.cnpj;
}

std::string VoidingIssuer(const NfeVoiding &voiding) {
    return voiding.cnpj.empty() ? voiding.cpf : voiding.cnpj;
}

namespace {

bool AllDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return !text.empty();
}

std::int64_t DigitsValue(std::string_view digits) {
    std::int64_t v = 0;
    for (char c : digits)
        v = v * 10 + (c - '0');
    return v;
}

} // namespace

std::optional<KeyNumbering> NumberingOfKey(const std::string &key) {
    if (key.size() != 44 || !AllDigits(key)) return std::nullopt;
    const AccessKeyParts parts = SplitAccessKey(key);
    return KeyNumbering{static_cast<int>(DigitsValue(parts.model)),
                        static_cast<int>(DigitsValue(parts.series)), DigitsValue(parts.number)};
}

int KeyModel(const std::string &key) {
    const auto numbering = NumberingOfKey(key);
    return numbering ? numbering->model : 0;
}

bool KeyOfIssuer(const std::string &key, const std::string &issuer) {
    if (!NumberingOfKey(key) || issuer.empty() || issuer.size() > 14) return false;
    return SplitAccessKey(key).cnpj == std::string(14 - issuer.size(), '0') + issuer;
}

BookLine BookColumns(const NfeItem &item) {
    BookLine line;
    line.cfop = item.cfop;
    line.cst = item.origin + item.cst;
    const std::int64_t operation =
        (item.inTotal ? item.vProd : 0) + item.vFrete + item.vSeg + item.vOutro - item.vDesc;
    line.valorContabil = operation + item.vIPI + item.vIPIDevol + item.vICMSST + item.vFCPST;
    if (DebitsIcms(item.cst)) {
        line.baseIcms = item.vBC;
        line.aliquotaIcms = item.pICMS;
        line.icms = item.vICMS;
    }
    line.baseSt = item.vBCST;
    line.icmsSt = item.vICMSST;
    line.ipi = item.vIPI;
    SplitIcmsColumns(line,
                     ReducedBase(item.cst) ? std::max<std::int64_t>(0, operation - item.vBC) : 0,
                     item.vIPIDevol + item.vFCPST);
    if (item.hasIpi) {
        line.baseIpi = item.ipiBase;
        line.aliquotaIpi = item.pIPI;
        const std::int64_t outside = std::max<std::int64_t>(0, item.vProd - item.ipiBase);
        (IpiOutsideBaseIsExempt(item.ipiCst) ? line.isentasIpi : line.outrasIpi) = outside;
    } else {
        line.ipi = 0;
    }
    return line;
}

DocumentFigures BookFigures(const NfeInvoice &invoice, Situation situation) {
    DocumentFigures d;
    d.key = invoice.key;
    d.model = invoice.model;
    d.series = invoice.series;
    d.number = invoice.number;
    d.date = invoice.issued;
    d.situation = situation;
    d.accountingValue = invoice.totalInvoice;
    for (const NfeItem &item : invoice.items)
        d.Add(BookColumns(item));
    return d;
}

} // namespace vazod::fiscal::nfe
