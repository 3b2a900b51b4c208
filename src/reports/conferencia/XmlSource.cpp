#include "conferencia/XmlSource.h"

#include <cmath>
#include <set>
#include <tuple>

#include "fiscal/nfe/NfeRules.h"

namespace vazod::saidas::conferencia {

namespace {

using namespace fiscal::nfe;

// A read's place: its unit in the high 32 bits, its entry + 1 (0: the file itself)
// in the low ones.
constexpr SourcePlace kEntryBits = 32;

class Collector {
  public:
    Collector(const BookCompany &company, core::TDateTime inicio, core::TDateTime fim,
              const XmlOrigins &origins, DocumentSink &sink, std::vector<Finding> &faults)
        : company_(company), inicio_(std::trunc(inicio)), fim_(std::trunc(fim)), origins_(origins),
          sink_(sink), faults_(faults) {}

    void Take(XmlRead &&r) {
        ++summary.read;
        if (!r.content) return Invalid(r.origin, "", r.error);
        const NfeFileContent &c = *r.content;
        if (c.invoices.empty() && c.events.empty() && c.voidings.empty())
            return Skip("outro XML (não é NF-e, evento nem inutilização)");
        const SourcePlace place = PlaceOfRead(r.unit, r.entry);
        for (const NfeInvoice &inv : c.invoices)
            Invoice(inv, r.origin, place);
        for (const NfeEvent &e : c.events)
            Event(e, place);
        for (const NfeVoiding &v : c.voidings)
            Voiding(v, r.origin);
    }

    // A cancellation whose invoice is not in the folder still says the book's
    // document of that key is cancelled: one of its own, after every invoice.
    void Finish() {
        for (const auto &[key, place] : waiting_) {
            const auto numbering = NumberingOfKey(key); // 44 digits: taken with KeyOfIssuer
            if (!numbering) continue;
            fiscal::DocumentFigures d;
            d.key = key;
            d.model = numbering->model;
            d.series = numbering->series;
            d.number = numbering->number;
            d.situation = fiscal::Situation::Cancelled;
            sink_.Add(d, place);
        }
        summary.cancellations = cancelled_.size();
    }

    XmlSummary summary;

  private:
    void Skip(const std::string &reason) { ++summary.skipped[reason]; }

    void Invalid(const std::string &origin, const std::string &key, const std::string &why,
                 int model = 0, int series = -1, std::int64_t number = 0) {
        ++summary.invalid;
        Finding f;
        f.kind = FindingKind::XmlInvalido;
        f.empresa = company_.codigoEmpresa;
        f.modelo = model;
        if (series >= 0) f.serie = series;
        if (number > 0) f.numero = number;
        f.chave = key;
        f.detalhe = origin + ": " + why;
        faults_.push_back(std::move(f));
    }

    bool Ours(const std::string &issuer) const { return issuer == company_.cnpj; }
    bool InPeriod(core::TDateTime day) const { return day >= inicio_ && day <= fim_; }

    void Invoice(const NfeInvoice &inv, const std::string &origin, SourcePlace place) {
        if (!Ours(IssuerNumber(inv))) return Skip("de outro emitente");
        if (const char *why = NotForTheBook(inv)) return Skip(why);
        if (!InPeriod(inv.issued)) return Skip("emitida fora do período");
        const auto situation = ProtocolSituation(inv);
        if (!situation) {
            std::string why = "NF-e sem protocolo de autorização (protNFe)";
            if (inv.protocol)
                why = "o protocolo não autoriza esta nota (cStat " +
                      std::to_string(inv.protocol->status) + ", chave " +
                      (inv.protocol->key == inv.key ? "igual" : "diferente") + ", tpAmb " +
                      std::to_string(inv.protocol->environment) + ")";
            return Invalid(origin, inv.key, why, inv.model, inv.series, inv.number);
        }
        if (const auto first = sink_.PlaceOf(inv.key))
            return Invalid(origin, inv.key,
                           "chave repetida (já lida em " + NameOfPlace(origins_, *first) + ")",
                           inv.model, inv.series, inv.number);
        fiscal::DocumentFigures d = BookFigures(inv, *situation);
        // A cancellation read before it: the invoice comes cancelled.
        if (waiting_.erase(d.key) > 0) d.situation = fiscal::Situation::Cancelled;
        sink_.Add(d, place);
        ++summary.invoices;
    }

    void Event(const NfeEvent &e, SourcePlace place) {
        if (!KeyOfIssuer(e.key, company_.cnpj)) return Skip("de outro emitente");
        if (const char *why = NotForTheBook(e)) return Skip(why);
        if (!cancelled_.insert(e.key).second) return; // its key's first event stands
        // Its invoice read before is cancelled now; else the invoice, when it comes,
        // comes cancelled, or the event stands for it at the end.
        if (!sink_.Cancel(e.key)) waiting_.emplace(e.key, place);
    }

    void Voiding(const NfeVoiding &v, const std::string &origin) {
        if (!Ours(VoidingIssuer(v))) return Skip("de outro emitente");
        if (const char *why = NotForTheBook(v)) return Skip(why);
        if (!InPeriod(v.received)) return Skip("inutilização fora do período");
        if (!voidings_.insert({v.model, v.series, v.first, v.last}).second)
            return Skip("inutilização repetida (mesma faixa em outro arquivo)");
        fiscal::VoidedRange r;
        r.model = v.model;
        r.series = v.series;
        r.first = v.first;
        r.last = v.last;
        r.date = v.received;
        r.origin = origin;
        sink_.AddVoided(std::move(r));
        ++summary.voidings;
    }

    const BookCompany &company_;
    core::TDateTime inicio_, fim_;
    const XmlOrigins &origins_;
    DocumentSink &sink_;
    std::vector<Finding> &faults_;
    std::set<std::string> cancelled_;            // keys of the events read
    std::map<std::string, SourcePlace> waiting_; // events whose invoice has not come
    std::set<std::tuple<int, int, std::int64_t, std::int64_t>> voidings_;
};

} // namespace

SourcePlace PlaceOfRead(std::size_t unit, std::size_t entry) {
    const SourcePlace e = entry == kWholeFile ? 0 : static_cast<SourcePlace>(entry) + 1;
    return (static_cast<SourcePlace>(unit) << kEntryBits) | e;
}

std::string NameOfPlace(const XmlOrigins &origins, SourcePlace place) {
    const SourcePlace e = place & ((SourcePlace{1} << kEntryBits) - 1);
    return origins.Of(static_cast<std::size_t>(place >> kEntryBits),
                      e == 0 ? kWholeFile : static_cast<std::size_t>(e - 1));
}

XmlSummary ReadXmlDocuments(const XmlFolderList &list, const BookCompany &company,
                            core::TDateTime inicio, core::TDateTime fim, DocumentSink &sink,
                            std::vector<Finding> &faults, const XmlSourceOptions &options) {
    const XmlOrigins origins(list);
    Collector collector(company, inicio, fim, origins, sink, faults);
    XmlFolderOptions o;
    o.progress = options.progress;
    o.cancel = options.cancel;
    const XmlFolderCounts counts = ReadXmlFolder(
        list, [&](XmlRead &&r) { collector.Take(std::move(r)); }, o);
    collector.Finish();
    collector.summary.files = counts.files;
    return collector.summary;
}

XmlSource ReadXmlSource(const std::filesystem::path &folder, const BookData &book,
                        const XmlSourceOptions &options) {
    const XmlFolderList list = ListXmlFolder(folder);
    SourceComparer comparer(book, kXmlKinds);
    XmlSource source;
    std::vector<Finding> faults;
    source.summary =
        ReadXmlDocuments(list, book.company, book.inicio, book.fim, comparer, faults, options);
    const XmlOrigins origins(list);
    SourcePlaces places;
    places.name = [&](SourcePlace p) { return NameOfPlace(origins, p); };
    places.line = [](SourcePlace) { return 0L; };
    source.matched = comparer.Finish(source.findings, places, true, false).matched;
    source.findings.insert(source.findings.end(), faults.begin(), faults.end());
    return source;
}

} // namespace vazod::saidas::conferencia
