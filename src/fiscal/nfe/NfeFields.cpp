#include "fiscal/nfe/NfeFields.h"

#include <cstdio>
#include <cstring>

#include "core/DateTime.h"
#include "fiscal/Figures.h"
#include "xml/XmlStream.h"

namespace vazod::fiscal::nfe {

namespace {

bool Is(std::string_view a, const char *b) {
    return a == b;
}

} // namespace

std::string Digits(std::string_view text) {
    std::string d;
    for (char c : text)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

std::string Trimmed(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && std::strchr(" \t\r\n", text[b]))
        ++b;
    while (e > b && std::strchr(" \t\r\n", text[e - 1]))
        --e;
    return std::string(text.substr(b, e - b));
}

void FieldReader::Bad(std::string_view field, std::string_view text) const {
    throw xml::EXmlError("valor inválido em " + std::string(field) + ": \"" +
                         Trimmed(text).substr(0, 40) + "\" (linha " + std::to_string(line_()) +
                         ")");
}

std::int64_t FieldReader::Long(std::string_view text, std::string_view field) const {
    std::int64_t v = 0;
    const std::string t = Trimmed(text);
    if (t.empty() || t.size() > 15 || t.find_first_not_of("0123456789") != std::string::npos)
        Bad(field, text);
    for (char c : t)
        v = v * 10 + (c - '0');
    return v;
}
int FieldReader::Int(std::string_view text, std::string_view field) const {
    const std::int64_t v = Long(text, field);
    if (v > 2'000'000'000) Bad(field, text);
    return static_cast<int>(v);
}
std::int64_t FieldReader::Money(std::string_view text, std::string_view field) const {
    std::int64_t v = 0;
    if (!ParseDecimal(text, 2, v)) Bad(field, text);
    return v;
}
int FieldReader::Rate(std::string_view text, std::string_view field) const {
    std::int64_t v = 0;
    if (!ParseDecimal(text, 2, v) || v < 0 || v > 100000) Bad(field, text);
    return static_cast<int>(v);
}
core::TDateTime FieldReader::Day(std::string_view text, std::string_view field) const {
    const std::string t = Trimmed(text);
    int y = 0, m = 0, d = 0;
    if (t.size() < 10 || t[4] != '-' || t[7] != '-' ||
        std::sscanf(t.c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3 || !core::IsValidDate(y, m, d))
        Bad(field, text);
    return core::EncodeDate(y, m, d);
}

void FieldReader::Ide(NfeInvoice *inv, std::string_view name, std::string_view text) {
    if (!inv) return;
    if (Is(name, "cUF"))
        inv->ufCode = Int(text, name);
    else if (Is(name, "mod"))
        inv->model = Int(text, name);
    else if (Is(name, "serie"))
        inv->series = Int(text, name);
    else if (Is(name, "nNF"))
        inv->number = Long(text, name);
    else if (Is(name, "dhEmi") || Is(name, "dEmi"))
        inv->issued = Day(text, name);
    else if (Is(name, "tpNF"))
        inv->operation = Int(text, name);
    else if (Is(name, "tpAmb"))
        inv->environment = Int(text, name);
    else if (Is(name, "finNFe"))
        inv->purpose = Int(text, name);
}

void FieldReader::Party(NfeParty &p, std::string_view name, std::string_view text) {
    if (Is(name, "CNPJ"))
        p.cnpj = Digits(text);
    else if (Is(name, "CPF"))
        p.cpf = Digits(text);
    else if (Is(name, "idEstrangeiro"))
        p.foreignId = Trimmed(text);
    else if (Is(name, "xNome"))
        p.name = Trimmed(text);
    else if (Is(name, "xFant"))
        p.tradeName = Trimmed(text);
    else if (Is(name, "IE"))
        p.stateRegistration = Trimmed(text);
    else if (Is(name, "UF"))
        p.uf = Trimmed(text);
    else if (Is(name, "xMun"))
        p.city = Trimmed(text);
    else if (Is(name, "CRT"))
        p.crt = Int(text, name);
}

void FieldReader::Prod(NfeItem *it, std::string_view name, std::string_view text) {
    if (!it) return;
    if (Is(name, "cProd"))
        it->code = Trimmed(text);
    else if (Is(name, "xProd"))
        it->description = Trimmed(text);
    else if (Is(name, "NCM"))
        it->ncm = Trimmed(text);
    else if (Is(name, "CFOP"))
        it->cfop = Int(text, name);
    else if (Is(name, "uCom"))
        it->unit = Trimmed(text);
    else if (Is(name, "qCom"))
        it->quantity = Trimmed(text);
    else if (Is(name, "vUnCom"))
        it->unitValue = Trimmed(text);
    else if (Is(name, "vProd"))
        it->vProd = Money(text, name);
    else if (Is(name, "vFrete"))
        it->vFrete = Money(text, name);
    else if (Is(name, "vSeg"))
        it->vSeg = Money(text, name);
    else if (Is(name, "vDesc"))
        it->vDesc = Money(text, name);
    else if (Is(name, "vOutro"))
        it->vOutro = Money(text, name);
    else if (Is(name, "indTot"))
        it->inTotal = Trimmed(text) != "0";
}

void FieldReader::Icms(NfeItem *it, std::string_view name, std::string_view text) {
    if (!it) return;
    if (Is(name, "orig"))
        it->origin = Trimmed(text);
    else if (Is(name, "CST") || Is(name, "CSOSN"))
        it->cst = Trimmed(text);
    else if (Is(name, "vBC"))
        it->vBC = Money(text, name);
    else if (Is(name, "pICMS"))
        it->pICMS = Rate(text, name);
    else if (Is(name, "vICMS"))
        it->vICMS = Money(text, name);
    else if (Is(name, "vBCST"))
        it->vBCST = Money(text, name);
    else if (Is(name, "vICMSST"))
        it->vICMSST = Money(text, name);
    else if (Is(name, "vFCPST"))
        it->vFCPST = Money(text, name);
    else if (Is(name, "vICMSDeson"))
        it->vICMSDeson = Money(text, name);
}

void FieldReader::Ipi(NfeItem *it, std::string_view name, std::string_view text) {
    if (!it) return;
    if (Is(name, "CST"))
        it->ipiCst = Trimmed(text);
    else if (Is(name, "vBC"))
        it->ipiBase = Money(text, name);
    else if (Is(name, "pIPI"))
        it->pIPI = Rate(text, name);
    else if (Is(name, "vIPI"))
        it->vIPI = Money(text, name);
}

void FieldReader::Total(NfeInvoice *inv, std::string_view name, std::string_view text) {
    if (!inv) return;
    if (Is(name, "vBC"))
        inv->totalBase = Money(text, name);
    else if (Is(name, "vICMS"))
        inv->totalIcms = Money(text, name);
    else if (Is(name, "vST"))
        inv->totalSt = Money(text, name);
    else if (Is(name, "vProd"))
        inv->totalProducts = Money(text, name);
    else if (Is(name, "vIPI"))
        inv->totalIpi = Money(text, name);
    else if (Is(name, "vNF"))
        inv->totalInvoice = Money(text, name);
}

void FieldReader::Protocol(NfeProtocol &protocol, std::string_view name, std::string_view text) {
    if (Is(name, "tpAmb"))
        protocol.environment = Int(text, name);
    else if (Is(name, "chNFe"))
        protocol.key = Digits(text);
    else if (Is(name, "cStat"))
        protocol.status = Int(text, name);
    else if (Is(name, "xMotivo"))
        protocol.reason = Trimmed(text);
    else if (Is(name, "nProt"))
        protocol.number = Trimmed(text);
    else if (Is(name, "dhRecbto"))
        protocol.received = Day(text, name);
}

void FieldReader::Event(NfeEvent &e, std::string_view name, std::string_view text) {
    if (Is(name, "chNFe"))
        e.key = Digits(text);
    else if (Is(name, "tpEvento"))
        e.type = Int(text, name);
    else if (Is(name, "cStat"))
        e.status = Int(text, name);
    else if (Is(name, "tpAmb"))
        e.environment = Int(text, name);
    else if (Is(name, "dhRegEvento") || Is(name, "dhEvento")) {
        if (e.registered == 0) e.registered = Day(text, name);
    }
}

void FieldReader::Voiding(NfeVoiding &v, std::string_view name, std::string_view text) {
    if (Is(name, "cStat"))
        v.status = Int(text, name);
    else if (Is(name, "tpAmb"))
        v.environment = Int(text, name);
    else if (Is(name, "cUF"))
        v.ufCode = Int(text, name);
    else if (Is(name, "ano"))
        v.year = Int(text, name);
    else if (Is(name, "CNPJ"))
        v.cnpj = Digits(text);
    else if (Is(name, "CPF"))
        v.cpf = Digits(text);
    else if (Is(name, "mod"))
        v.model = Int(text, name);
    else if (Is(name, "serie"))
        v.series = Int(text, name);
    else if (Is(name, "nNFIni"))
        v.first = Long(text, name);
    else if (Is(name, "nNFFin"))
        v.last = Long(text, name);
    else if (Is(name, "dhRecbto"))
        v.received = Day(text, name);
}

} // namespace vazod::fiscal::nfe
