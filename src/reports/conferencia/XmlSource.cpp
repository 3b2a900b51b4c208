#include "conferencia/XmlSource.h"

#include <cmath>
#include <set>
#include <tuple>
#include <unordered_map>

#include "fiscal/nfe/NfeRules.h"
#include "fiscal/nfe/XmlFolder.h"

namespace vazod::saidas::conferencia {

namespace {

using namespace fiscal::nfe;

class Collector {
  public:
    Collector(const BookCompany &company, core::TDateTime inicio, core::TDateTime fim)
        : company_(company), inicio_(std::trunc(inicio)), fim_(std::trunc(fim)) {}

    void Take(XmlRead &&r) {
        ++out.summary.read;
        if (!r.content) return Invalid(r.origin, "", r.error);
        const NfeFileContent &c = *r.content;
        if (c.invoices.empty() && c.events.empty() && c.voidings.empty())
            return Skip("outro XML (não é NF-e, evento nem inutilização)");
        for (const NfeInvoice &inv : c.invoices)
            Invoice(inv, r.origin);
        for (const NfeEvent &e : c.events)
            Event(e, r.origin);
        for (const NfeVoiding &v : c.voidings)
            Voiding(v, r.origin);
    }

    XmlSource Finish() {
        for (auto &[key, index] : byKey_)
            if (cancelled_.count(key))
                out.documents.documents[index].situation = fiscal::Situation::Cancelled;
        // A cancellation whose invoice is not in the folder still says the book's
        // document of that key is cancelled.
        for (const auto &[key, origin] : cancelled_) {
            if (byKey_.count(key)) continue;
            const auto numbering = NumberingOfKey(key); // 44 digits: taken with KeyOfIssuer
            if (!numbering) continue;
            fiscal::DocumentFigures d;
            d.key = key;
            d.model = numbering->model;
            d.series = numbering->series;
            d.number = numbering->number;
            d.situation = fiscal::Situation::Cancelled;
            d.origin = origin;
            out.documents.documents.push_back(std::move(d));
        }
        out.summary.cancellations = cancelled_.size();
        return std::move(out);
    }

    XmlSource out;

  private:
    void Skip(const std::string &reason) { ++out.summary.skipped[reason]; }

    void Invalid(const std::string &origin, const std::string &key, const std::string &why,
                 int model = 0, int series = -1, std::int64_t number = 0) {
        ++out.summary.invalid;
        Finding f;
        f.kind = FindingKind::XmlInvalido;
        f.empresa = company_.codigoEmpresa;
        f.modelo = model;
        if (series >= 0) f.serie = series;
        if (number > 0) f.numero = number;
        f.chave = key;
        f.detalhe = origin + ": " + why;
        out.faults.push_back(std::move(f));
    }

    bool Ours(const std::string &issuer) const { return issuer == company_.cnpj; }
    bool InPeriod(core::TDateTime day) const { return day >= inicio_ && day <= fim_; }

    void Invoice(const NfeInvoice &inv, const std::string &origin) {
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
        if (const auto it = byKey_.find(inv.key); it != byKey_.end())
            return Invalid(origin, inv.key,
                           "chave repetida (já lida em " +
                               out.documents.documents[it->second].origin + ")",
                           inv.model, inv.series, inv.number);
        fiscal::DocumentFigures d = BookFigures(inv, *situation);
        d.origin = origin;
        byKey_.emplace(d.key, out.documents.documents.size());
        out.documents.documents.push_back(std::move(d));
        ++out.summary.invoices;
    }

    void Event(const NfeEvent &e, const std::string &origin) {
        if (!KeyOfIssuer(e.key, company_.cnpj)) return Skip("de outro emitente");
        if (const char *why = NotForTheBook(e)) return Skip(why);
        cancelled_.emplace(e.key, origin);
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
        out.documents.voided.push_back(std::move(r));
        ++out.summary.voidings;
    }

    const BookCompany &company_;
    core::TDateTime inicio_, fim_;
    std::unordered_map<std::string, std::size_t> byKey_;
    std::map<std::string, std::string> cancelled_; // key -> origin of its event
    std::set<std::tuple<int, int, std::int64_t, std::int64_t>> voidings_;
};

} // namespace

XmlSource ReadXmlSource(const std::filesystem::path &folder, const BookCompany &company,
                        core::TDateTime inicio, core::TDateTime fim,
                        const XmlSourceOptions &options) {
    Collector collector(company, inicio, fim);
    XmlFolderOptions o;
    o.progress = options.progress;
    o.cancel = options.cancel;
    const XmlFolderCounts counts = ReadXmlFolder(
        folder, [&](XmlRead &&r) { collector.Take(std::move(r)); }, o);
    XmlSource source = collector.Finish();
    source.summary.files = counts.files;
    return source;
}

} // namespace vazod::saidas::conferencia
