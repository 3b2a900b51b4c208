#include "fiscal/nfe/NfeReader.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/DateTime.h"
#include "fiscal/nfe/NfeFields.h"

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
                if (a.name == "nItem")
                    Invoice()->items.back().number = fields_.Int(a.value, "nItem");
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
    FieldReader fields_{[this] { return stream ? stream->Line() : 0L; }};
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

    void Field(Section parent, std::string_view name, std::string_view text) {
        switch (parent) {
        case Section::Ide: return fields_.Ide(Invoice(), name, text);
        case Section::Emit:
        case Section::EnderEmit:
            if (Invoice()) fields_.Party(Invoice()->issuer, name, text);
            return;
        case Section::Dest:
        case Section::EnderDest:
            if (Invoice()) fields_.Party(Invoice()->recipient, name, text);
            return;
        case Section::Prod: return fields_.Prod(Item(), name, text);
        case Section::IcmsGroup: return fields_.Icms(Item(), name, text);
        case Section::IpiGroup: return fields_.Ipi(Item(), name, text);
        case Section::IpiDevol:
            if (Item() && Is(name, "vIPIDevol")) Item()->vIPIDevol = fields_.Money(text, name);
            return;
        case Section::IcmsTot: return fields_.Total(Invoice(), name, text);
        case Section::InfProt: return fields_.Protocol(protocol_, name, text);
        case Section::EventoInf: return fields_.Event(request_, name, text);
        case Section::RetEventoInf:
            if (!content.events.empty()) fields_.Event(content.events.back(), name, text);
            return;
        case Section::InutRequestInf: return fields_.Voiding(inutRequest_, name, text);
        case Section::RetInutInf:
            if (!content.voidings.empty()) fields_.Voiding(content.voidings.back(), name, text);
            return;
        default: return;
        }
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
