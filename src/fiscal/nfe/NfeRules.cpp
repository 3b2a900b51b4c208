#include "fiscal/nfe/NfeRules.h"

#include <algorithm>
#include <set>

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

bool ExemptIcms(const std::string &cst) {
    return OneOf(cst, {"30", "40", "41", "103", "203", "300", "400"});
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

int KeyModel(const std::string &key) {
    if (key.size() != 44) return 0;
    return (key[20] - '0') * 10 + (key[21] - '0');
}

bool KeyOfIssuer(const std::string &key, const std::string &issuer) {
    if (key.size() != 44 || issuer.empty() || issuer.size() > 14) return false;
    return key.compare(6, 14, std::string(14 - issuer.size(), '0') + issuer) == 0;
}

ItemColumns BookColumns(const NfeItem &item) {
    ItemColumns c;
    c.cfop = item.cfop;
    c.cstIcms = item.origin + item.cst;
    c.valorProduto = item.vProd;
    const Cents operation =
        (item.inTotal ? item.vProd : 0) + item.vFrete + item.vSeg + item.vOutro - item.vDesc;
    c.valorContabil = operation + item.vIPI + item.vIPIDevol + item.vICMSST + item.vFCPST;
    if (DebitsIcms(item.cst)) {
        c.baseIcms = item.vBC;
        c.aliquotaIcms = item.pICMS;
        c.valorIcms = item.vICMS;
    }
    if (ExemptIcms(item.cst))
        c.icmsIsentas = operation;
    else if (ReducedBase(item.cst))
        c.icmsIsentas = std::max<Cents>(0, operation - item.vBC);
    c.icmsIsentas =
        std::clamp<Cents>(c.icmsIsentas, 0, std::max<Cents>(0, c.valorContabil - c.baseIcms));
    c.icmsOutras = std::max<Cents>(0, c.valorContabil - c.baseIcms - c.icmsIsentas);
    c.baseIcmsSt = item.vBCST;
    c.valorIcmsSt = item.vICMSST;
    if (item.hasIpi) {
        c.baseIpi = item.ipiBase;
        c.aliquotaIpi = item.pIPI;
        c.valorIpi = item.vIPI;
        if (OneOf(item.ipiCst, {"52", "53", "54"}))
            c.ipiIsentas = item.vProd;
        else
            c.ipiOutras = std::max<Cents>(0, item.vProd - item.ipiBase);
    }
    return c;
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
    for (const NfeItem &item : invoice.items) {
        const ItemColumns c = BookColumns(item);
        LineFigures &line = d.lines[{c.cfop, c.aliquotaIcms}];
        line += LineFigures{c.baseIcms, c.valorIcms, c.valorIpi, c.valorIcmsSt};
    }
    return d;
}

} // namespace vazod::fiscal::nfe
