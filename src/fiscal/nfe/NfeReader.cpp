#include "fiscal/nfe/NfeReader.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/DateTime.h"

namespace vazod::fiscal::nfe {

namespace {

// Where an element sits: the containers whose fields are read.
enum class Section {
    Other,
    InfNFe,
    Ide,
    Emit,
    EnderEmit,
    Dest,
    EnderDest,
    Det,
    Prod,
    Imposto,
    Icms,      // the ICMS element
    IcmsGroup, // ICMS00, ICMSSN102, ...
    Ipi,
    IpiGroup, // IPITrib, IPINT
    ImpostoDevol,
    IpiDevol,
    Total,
    IcmsTot,
    InfProt,
    Evento,         // a request: evento
    EventoInf,      // evento/infEvento
    RetEvento,      // retEvento
    RetEventoInf,   // retEvento/infEvento
    InutRequestInf, // inutNFe/infInut
    RetInut,        // retInutNFe
    RetInutInf,     // retInutNFe/infInut
    InutRequest,    // inutNFe
};

bool Is(std::string_view a, const char *b) {
    return a == b;
}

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

} // namespace

class NfeStreamReader::Handler : public xml::XmlHandler {
  public:
    NfeFileContent content;
    xml::XmlStream *stream = nullptr;

    void StartElement(std::string_view name, const std::vector<xml::XmlAttribute> &attrs) override {
        if (content.root.empty()) content.root = std::string(name);
        const Section parent = sections_.empty() ? Section::Other : sections_.back();
        const Section s = SectionOf(name, parent);
        sections_.push_back(s);
        if (s == Section::InfNFe) {
            if (content.invoices.size() >= kMaxInvoicesPerFile)
                stream->Refuse("mais de " + std::to_string(kMaxInvoicesPerFile) +
                               " notas em um arquivo");
            content.invoices.emplace_back();
            for (const auto &a : attrs) {
                if (a.name == "Id") {
                    std::string id(a.value);
                    content.invoices.back().key = Digits(id);
                } else if (a.name == "versao") {
                    content.invoices.back().version = std::string(a.value);
                }
            }
        } else if (s == Section::Det && Invoice()) {
            if (Invoice()->items.size() >= kMaxItemsPerInvoice)
                stream->Refuse("mais de " + std::to_string(kMaxItemsPerInvoice) +
                               " itens em uma nota");
            Invoice()->items.emplace_back();
            for (const auto &a : attrs)
                if (a.name == "nItem") Invoice()->items.back().number = Int(a.value, "nItem");
        } else if (s == Section::IcmsGroup && Item()) {
            Item()->icmsGroup = std::string(name);
        } else if (s == Section::IpiGroup && Item()) {
            Item()->hasIpi = true;
        } else if (s == Section::InfProt) {
            protocol_ = NfeProtocol{};
        } else if (s == Section::EventoInf) {
            request_ = NfeEvent{};
        } else if (s == Section::RetEventoInf) {
            content.events.push_back(NfeEvent{});
            content.events.back().type = request_.type;
            content.events.back().key = request_.key;
        } else if (s == Section::InutRequestInf) {
            inutRequest_ = NfeVoiding{};
        } else if (s == Section::RetInutInf) {
            content.voidings.push_back(inutRequest_);
            content.voidings.back().status = 0;
        }
    }

    void EndElement(std::string_view name, std::string_view text) override {
        const Section self = sections_.back();
        sections_.pop_back();
        const Section parent = sections_.empty() ? Section::Other : sections_.back();
        if (self == Section::InfProt) return AttachProtocol();
        if (self != Section::Other) return; // containers carry no text of their own
        Field(parent, name, text);
    }

  private:
    std::vector<Section> sections_;
    NfeProtocol protocol_;
    NfeEvent request_;
    NfeVoiding inutRequest_;

    NfeInvoice *Invoice() { return content.invoices.empty() ? nullptr : &content.invoices.back(); }
    NfeItem *Item() {
        NfeInvoice *inv = Invoice();
        return inv && !inv->items.empty() ? &inv->items.back() : nullptr;
    }

    static Section SectionOf(std::string_view name, Section parent) {
        switch (parent) {
        case Section::InfNFe:
            if (Is(name, "ide")) return Section::Ide;
            if (Is(name, "emit")) return Section::Emit;
            if (Is(name, "dest")) return Section::Dest;
            if (Is(name, "det")) return Section::Det;
            if (Is(name, "total")) return Section::Total;
            return Section::Other;
        case Section::Emit: return Is(name, "enderEmit") ? Section::EnderEmit : Section::Other;
        case Section::Dest: return Is(name, "enderDest") ? Section::EnderDest : Section::Other;
        case Section::Det:
            if (Is(name, "prod")) return Section::Prod;
            if (Is(name, "imposto")) return Section::Imposto;
            if (Is(name, "impostoDevol")) return Section::ImpostoDevol;
            return Section::Other;
        case Section::Imposto:
            if (Is(name, "ICMS")) return Section::Icms;
            if (Is(name, "IPI")) return Section::Ipi;
            return Section::Other;
        case Section::Icms: return Section::IcmsGroup;
        case Section::Ipi:
            return Is(name, "IPITrib") || Is(name, "IPINT") ? Section::IpiGroup : Section::Other;
        case Section::ImpostoDevol: return Is(name, "IPI") ? Section::IpiDevol : Section::Other;
        case Section::Total: return Is(name, "ICMSTot") ? Section::IcmsTot : Section::Other;
        case Section::Evento: return Is(name, "infEvento") ? Section::EventoInf : Section::Other;
        case Section::RetEvento:
            return Is(name, "infEvento") ? Section::RetEventoInf : Section::Other;
        case Section::InutRequest:
            return Is(name, "infInut") ? Section::InutRequestInf : Section::Other;
        case Section::RetInut: return Is(name, "infInut") ? Section::RetInutInf : Section::Other;
        default: break;
        }
        // Containers found anywhere else in the tree (a proc file, a batch, an envelope).
        if (Is(name, "infNFe")) return Section::InfNFe;
        if (Is(name, "infProt")) return Section::InfProt;
        if (Is(name, "evento")) return Section::Evento;
        if (Is(name, "retEvento")) return Section::RetEvento;
        if (Is(name, "inutNFe")) return Section::InutRequest;
        if (Is(name, "retInutNFe")) return Section::RetInut;
        return Section::Other;
    }

    [[noreturn]] void Bad(std::string_view field, std::string_view text) {
        throw xml::EXmlError("valor inválido em " + std::string(field) + ": \"" +
                             Trimmed(text).substr(0, 40) + "\" (linha " +
                             std::to_string(stream->Line()) + ")");
    }

    std::int64_t Long(std::string_view text, std::string_view field) {
        std::int64_t v = 0;
        const std::string t = Trimmed(text);
        if (t.empty() || t.size() > 15 || t.find_first_not_of("0123456789") != std::string::npos)
            Bad(field, text);
        for (char c : t)
            v = v * 10 + (c - '0');
        return v;
    }
    int Int(std::string_view text, std::string_view field) {
        const std::int64_t v = Long(text, field);
        if (v > 2'000'000'000) Bad(field, text);
        return static_cast<int>(v);
    }
    std::int64_t Money(std::string_view text, std::string_view field) {
        std::int64_t v = 0;
        if (!ParseDecimal(text, 2, v)) Bad(field, text);
        return v;
    }
    int Rate(std::string_view text, std::string_view field) {
        std::int64_t v = 0;
        if (!ParseDecimal(text, 2, v) || v < 0 || v > 100000) Bad(field, text);
        return static_cast<int>(v);
    }
    // The day of "2018-08-20T10:00:00-03:00" or "2018-08-20", as stated (local to
    // the issuer: the book dates a document by that day).
    core::TDateTime Day(std::string_view text, std::string_view field) {
        const std::string t = Trimmed(text);
        int y = 0, m = 0, d = 0;
        if (t.size() < 10 || t[4] != '-' || t[7] != '-' ||
            std::sscanf(t.c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3 || !core::IsValidDate(y, m, d))
            Bad(field, text);
        return core::EncodeDate(y, m, d);
    }

    void Field(Section parent, std::string_view name, std::string_view text) {
        switch (parent) {
        case Section::Ide: return IdeField(name, text);
        case Section::Emit:
        case Section::EnderEmit:
            if (Invoice()) PartyField(Invoice()->issuer, name, text);
            return;
        case Section::Dest:
        case Section::EnderDest:
            if (Invoice()) PartyField(Invoice()->recipient, name, text);
            return;
        case Section::Prod: return ProdField(name, text);
        case Section::IcmsGroup: return IcmsField(name, text);
        case Section::IpiGroup: return IpiField(name, text);
        case Section::IpiDevol:
            if (Item() && Is(name, "vIPIDevol")) Item()->vIPIDevol = Money(text, name);
            return;
        case Section::IcmsTot: return TotalField(name, text);
        case Section::InfProt: return ProtocolField(name, text);
        case Section::EventoInf: return EventField(request_, name, text);
        case Section::RetEventoInf:
            if (!content.events.empty()) EventField(content.events.back(), name, text);
            return;
        case Section::InutRequestInf: return VoidingField(inutRequest_, name, text);
        case Section::RetInutInf:
            if (!content.voidings.empty()) VoidingField(content.voidings.back(), name, text);
            return;
        default: return;
        }
    }

    void IdeField(std::string_view name, std::string_view text) {
        NfeInvoice *inv = Invoice();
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

    void PartyField(NfeParty &p, std::string_view name, std::string_view text) {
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

    void ProdField(std::string_view name, std::string_view text) {
        NfeItem *it = Item();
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

    void IcmsField(std::string_view name, std::string_view text) {
        NfeItem *it = Item();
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

    void IpiField(std::string_view name, std::string_view text) {
        NfeItem *it = Item();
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

    void TotalField(std::string_view name, std::string_view text) {
        NfeInvoice *inv = Invoice();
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

    void ProtocolField(std::string_view name, std::string_view text) {
        if (Is(name, "tpAmb"))
            protocol_.environment = Int(text, name);
        else if (Is(name, "chNFe"))
            protocol_.key = Digits(text);
        else if (Is(name, "cStat"))
            protocol_.status = Int(text, name);
        else if (Is(name, "xMotivo"))
            protocol_.reason = Trimmed(text);
        else if (Is(name, "nProt"))
            protocol_.number = Trimmed(text);
        else if (Is(name, "dhRecbto"))
            protocol_.received = Day(text, name);
    }

    // The protocol belongs to the invoice of its key; an nfeProc holds one of each.
    void AttachProtocol() {
        for (NfeInvoice &inv : content.invoices)
            if (!protocol_.key.empty() && inv.key == protocol_.key) {
                inv.protocol = protocol_;
                return;
            }
        // A protocol of another key is kept too: the rules find it does not authorise.
        if (content.invoices.size() == 1 && !content.invoices.front().protocol)
            content.invoices.front().protocol = protocol_;
    }

    void EventField(NfeEvent &e, std::string_view name, std::string_view text) {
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

    void VoidingField(NfeVoiding &v, std::string_view name, std::string_view text) {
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
};

NfeStreamReader::NfeStreamReader()
    : handler_(std::make_unique<Handler>()), stream_(std::make_unique<xml::XmlStream>(*handler_)) {
    handler_->stream = stream_.get();
}

NfeStreamReader::~NfeStreamReader() = default;

void NfeStreamReader::Feed(const char *data, std::size_t size, bool last) {
    stream_->Feed(data, size, last);
}

const NfeFileContent &NfeStreamReader::Content() const {
    return handler_->content;
}

NfeFileContent ReadNfeXml(std::string_view bytes) {
    NfeStreamReader reader;
    reader.Feed(bytes.data(), bytes.size(), true);
    return reader.Content();
}

} // namespace vazod::fiscal::nfe
