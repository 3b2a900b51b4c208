#include "nfe_import/NfeDocument.h"

#include <cmath>

#include "fiscal/nfe/NfeRules.h"
#include "importer/BookLineTaxes.h"

namespace vazod::hostdb {

using namespace fiscal::nfe;

namespace {

// qCom and vUnCom carry up to four and ten decimals; the writer keeps thousandths
// of a unit and cents (the book shows neither).
std::int64_t Scaled(const std::string &text, int decimals) {
    std::int64_t v = 0;
    return fiscal::ParseDecimal(text, decimals, v) ? v : 0;
}

char SituationCode(fiscal::Situation s) {
    return s == fiscal::Situation::Cancelled ? 'C' : s == fiscal::Situation::Denied ? 'G' : 'A';
}

DocumentItem Item(const NfeItem &item, int sequence) {
    const fiscal::BookLine line = BookColumns(item);
    DocumentItem i;
    i.codigoProduto = item.code.empty() ? std::to_string(sequence) : item.code;
    i.descricao = item.description.empty() ? "-" : item.description;
    i.ncm = item.ncm;
    i.unidade = item.unit.empty() ? "UN" : item.unit;
    i.quantityMilli = Scaled(item.quantity, 3);
    i.unitPriceCents = Scaled(item.unitValue, 2);
    i.productCents = item.vProd;
    i.cfop = line.cfop;
    i.cst = line.cst.empty() ? "000" : line.cst;
    i.taxes = TaxesOf(line);
    return i;
}

} // namespace

ImportedCompany IssuerCompany(const NfeInvoice &invoice) {
    ImportedCompany c;
    c.cnpjCpf = IssuerNumber(invoice);
    c.inscricaoEstadual = invoice.issuer.stateRegistration;
    c.uf = invoice.issuer.uf;
    c.razaoSocial = invoice.issuer.name.empty() ? "CNPJ " + c.cnpjCpf : invoice.issuer.name;
    if (!invoice.issuer.tradeName.empty()) c.nomeFantasia = invoice.issuer.tradeName;
    if (!invoice.issuer.city.empty()) c.municipio = invoice.issuer.city;
    for (const NfeItem &i : invoice.items)
        if (i.hasIpi) c.incideIpi = true;
    return c;
}

OutputDocument InvoiceDocument(const NfeInvoice &invoice, fiscal::Situation situation) {
    OutputDocument d;
    d.especie = invoice.model == fiscal::kModelNfce ? "NFC" : "NFe";
    d.modelo = std::to_string(invoice.model);
    d.serie = invoice.series;
    d.numero = invoice.number;
    d.dataEmissao = std::trunc(invoice.issued);
    d.chaveAcesso = invoice.key;
    d.situacao = SituationCode(situation);
    const NfeParty &r = invoice.recipient;
    if (!r.name.empty()) d.destNome = r.name;
    if (!r.cnpj.empty() || !r.cpf.empty()) d.destCpfCnpj = !r.cnpj.empty() ? r.cnpj : r.cpf;
    if (!r.stateRegistration.empty()) d.destRgInscricao = r.stateRegistration;
    // A consumer's NFC-e often names no recipient: the sale is in the issuer's state.
    d.destUf = !r.uf.empty() ? r.uf : !r.foreignId.empty() ? "EX" : invoice.issuer.uf;
    int sequence = 0;
    for (const NfeItem &item : invoice.items)
        d.items.push_back(Item(item, ++sequence));
    return d;
}

VoidedRange VoidingRange(const NfeVoiding &voiding) {
    VoidedRange v;
    v.nfce = voiding.model == fiscal::kModelNfce;
    v.serie = voiding.series;
    v.first = voiding.first;
    v.last = voiding.last;
    v.justificativa = "inutilização importada do XML";
    v.dataCriacao = voiding.received;
    v.protocolo = "sem número"; // the result's nProt is not read
    return v;
}

} // namespace vazod::hostdb
