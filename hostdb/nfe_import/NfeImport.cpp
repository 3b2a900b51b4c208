#include "nfe_import/NfeImport.h"

#include <filesystem>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>

#include "core/Exceptions.h"
#include "db/TDatabase.h"
#include "dbe/Connection.h"
#include "dbe/Engine.h"
#include "fiscal/nfe/NfeRules.h"
#include "fiscal/nfe/XmlFolder.h"
#include "nfe_import/StandInWriter.h"

namespace vazod::hostdb {

namespace fs = std::filesystem;
using namespace fiscal::nfe;

namespace {

constexpr const char *kAlias = "ImportacaoNfe";

struct Loaded {
    NfeInvoice invoice;
    fiscal::Situation situation;
};

class Gatherer {
  public:
    explicit Gatherer(NfeImportSummary &s) : summary_(s) {}

    void Take(XmlRead &&r) {
        ++summary_.read;
        if (!r.content) {
            summary_.unreadable.push_back(r.origin + ": " + r.error);
            return;
        }
        for (NfeInvoice &inv : r.content->invoices)
            Invoice(std::move(inv));
        for (const NfeEvent &e : r.content->events)
            if (IsCancellation(e) && e.environment == 1) cancelled.insert(e.key);
        for (const NfeVoiding &v : r.content->voidings) {
            if (v.status != 102)
                Skip("inutilização não homologada ou sem resultado");
            else if (v.environment != 1)
                Skip("homologação (tpAmb 2)");
            else if (!voided_.insert({VoidingIssuer(v), v.model, v.series, v.first, v.last}).second)
                Skip("inutilização repetida");
            else
                voidings.push_back(v);
        }
    }

    std::vector<std::string> order; // keys in reading order
    std::unordered_map<std::string, Loaded> invoices;
    std::set<std::string> cancelled;
    std::vector<NfeVoiding> voidings;

  private:
    void Skip(const std::string &why) { ++summary_.skipped[why]; }

    void Invoice(NfeInvoice &&inv) {
        if (inv.operation != 1) return Skip("nota de entrada (tpNF 0)");
        if (inv.environment != 1) return Skip("homologação (tpAmb 2)");
        if (inv.model != fiscal::kModelNfe && inv.model != fiscal::kModelNfce)
            return Skip("outro modelo de documento");
        const auto situation = ProtocolSituation(inv);
        if (!situation) return Skip("sem protocolo de autorização");
        if (invoices.count(inv.key)) return Skip("chave repetida");
        order.push_back(inv.key);
        std::string key = inv.key;
        invoices.emplace(std::move(key), Loaded{std::move(inv), *situation});
    }

    NfeImportSummary &summary_;
    std::set<std::tuple<std::string, int, int, std::int64_t, std::int64_t>> voided_;
};

IssuerRow IssuerOf(const NfeInvoice &inv) {
    IssuerRow r;
    r.person = inv.issuer.cnpj.empty();
    r.number = IssuerNumber(inv);
    r.name = inv.issuer.name;
    r.tradeName = inv.issuer.tradeName;
    r.stateRegistration = inv.issuer.stateRegistration;
    r.uf = inv.issuer.uf;
    r.city = inv.issuer.city;
    for (const NfeItem &i : inv.items)
        if (i.hasIpi) r.ipi = true;
    return r;
}

double Number(const std::string &text) {
    std::int64_t v = 0;
    return fiscal::ParseDecimal(text, 4, v) ? v / 10000.0 : 0;
}

DocumentRow RowOf(const NfeInvoice &inv, fiscal::Situation situation, int empresa) {
    DocumentRow d;
    d.empresa = empresa;
    d.model = inv.model;
    d.series = inv.series;
    d.number = inv.number;
    d.issued = inv.issued;
    d.key = inv.key;
    d.situation = situation == fiscal::Situation::Cancelled ? 'C'
                  : situation == fiscal::Situation::Denied  ? 'G'
                                                            : 'A';
    d.recipientName = inv.recipient.name;
    d.recipientNumber = !inv.recipient.cnpj.empty() ? inv.recipient.cnpj : inv.recipient.cpf;
    d.recipientRegistration = inv.recipient.stateRegistration;
    // A consumer's NFC-e often names no recipient: the sale is in the issuer's state.
    d.recipientUf = !inv.recipient.uf.empty()          ? inv.recipient.uf
                    : !inv.recipient.foreignId.empty() ? "EX"
                                                       : inv.issuer.uf;
    d.total = inv.totalInvoice;
    for (const NfeItem &item : inv.items) {
        const ItemColumns c = BookColumns(item);
        ItemRow r;
        r.code = item.code;
        r.description = item.description;
        r.ncm = item.ncm;
        r.unit = item.unit;
        r.quantity = Number(item.quantity);
        r.unitValue = Number(item.unitValue);
        r.cfop = c.cfop;
        r.cstIcms = c.cstIcms;
        r.valorProduto = c.valorProduto;
        r.aliquotaIcms = c.aliquotaIcms;
        r.baseIcms = c.baseIcms;
        r.valorIcms = c.valorIcms;
        r.icmsIsentas = c.icmsIsentas;
        r.icmsOutras = c.icmsOutras;
        r.baseIcmsSt = c.baseIcmsSt;
        r.valorIcmsSt = c.valorIcmsSt;
        r.aliquotaIpi = c.aliquotaIpi;
        r.baseIpi = c.baseIpi;
        r.valorIpi = c.valorIpi;
        r.ipiIsentas = c.ipiIsentas;
        r.ipiOutras = c.ipiOutras;
        r.valorContabil = c.valorContabil;
        d.items.push_back(std::move(r));
    }
    return d;
}

void Write(Gatherer &g, StandInWriter &w, NfeImportSummary &s,
           const std::function<void(std::size_t)> &progress) {
    for (const std::string &key : g.order) {
        Loaded &l = g.invoices.at(key);
        if (g.cancelled.count(key)) l.situation = fiscal::Situation::Cancelled;
        if (w.HasKey(key)) {
            ++s.alreadyLoaded;
            continue;
        }
        const int empresa = w.Company(IssuerOf(l.invoice));
        w.Document(RowOf(l.invoice, l.situation, empresa));
        ++s.invoices;
        if (l.situation == fiscal::Situation::Cancelled) ++s.cancelled;
        if (l.situation == fiscal::Situation::Denied) ++s.denied;
        if (progress) progress(s.invoices);
    }
    for (const NfeVoiding &v : g.voidings) {
        const std::string number = VoidingIssuer(v);
        std::optional<int> empresa = w.CompanyByNumber(number);
        if (!empresa) {
            IssuerRow issuer;
            issuer.number = number;
            issuer.person = v.cnpj.empty();
            issuer.uf = w.StateOfCode(v.ufCode);
            if (issuer.uf.empty()) {
                ++s.skipped["inutilização de UF desconhecida"];
                continue;
            }
            empresa = w.Company(issuer);
        }
        VoidedRow r;
        r.empresa = *empresa;
        r.model = v.model;
        r.series = v.series;
        r.first = v.first;
        r.last = v.last;
        r.date = v.received;
        w.Voided(r);
        ++s.voided;
    }
    s.companiesCreated = static_cast<std::size_t>(w.CompaniesCreated());
}

} // namespace

NfeImportSummary ImportNfe(const std::string &url, const std::vector<std::string> &inputs,
                           const std::function<void(std::size_t)> &progress) {
    NfeImportSummary summary;
    Gatherer gatherer(summary);
    for (const std::string &input : inputs) {
        std::error_code ec;
        if (fs::is_directory(input, ec))
            ReadXmlFolder(input, [&](XmlRead &&r) { gatherer.Take(std::move(r)); });
        else if (fs::is_regular_file(input, ec))
            ReadXmlFile(
                input, fs::path(input).filename().string(),
                [&](XmlRead &&r) { gatherer.Take(std::move(r)); }, 256ull << 20);
        else
            throw core::Exception("arquivo ou pasta não encontrado: " + input);
    }

    dbe::Handle *handle = dbe::Engine::Instance().Connect(url);
    struct Disconnect {
        dbe::Handle *h;
        ~Disconnect() { dbe::Engine::Instance().Disconnect(h); }
    } disconnect{handle};
    db::TDatabase database;
    database.SetDatabaseName(kAlias);
    database.AdoptHandle(handle);
    dbe::Connection &connection = *handle->connection;
    connection.ExecuteNative("BEGIN");
    try {
        StandInWriter writer(kAlias);
        Write(gatherer, writer, summary, progress);
        database.CloseDataSets();
        connection.ExecuteNative("COMMIT");
    } catch (...) {
        try {
            database.CloseDataSets();
            connection.ExecuteNative("ROLLBACK");
        } catch (...) {
        }
        throw;
    }
    database.Close();
    return summary;
}

} // namespace vazod::hostdb
