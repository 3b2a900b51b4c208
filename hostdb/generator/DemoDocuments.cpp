#include "generator/DemoDocuments.h"

#include <array>
#include <cstdio>

#include "generator/CheckDigits.h"

namespace vazod::hostdb {

namespace {

constexpr int kCompanyWeights[][2] = {{1, 20}, {2, 12}, {3, 18}, {4, 5}, {5, 20}, {6, 5}, {7, 20}};
constexpr int kNfeVoidPerMille = 4, kNfceVoidPerMille = 6, kReturnVoidPerMille = 10;

std::string Padded(std::int64_t number, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld", width, static_cast<long long>(number));
    return text;
}

} // namespace

DemoDocuments::DemoDocuments(std::uint64_t seed, std::int64_t count, DemoPeriod period)
    : random_(seed), count_(count), period_(period), customers_(random_, 600),
      numbers_(random_, [this](VoidedRange &&v) { writer_->Write(v); }) {}

core::TDateTime DemoDocuments::DateOf(std::int64_t index) const {
    return period_.first + static_cast<double>(index * period_.days / count_);
}

int DemoDocuments::PickCompany() {
    std::int64_t pick = random_.Below(100);
    for (const auto &entry : kCompanyWeights) {
        if ((pick -= entry[1]) < 0) return entry[0];
    }
    return 1;
}

DemoDocuments::Kind DemoDocuments::PickKind(int empresa) {
    struct Weight {
        Kind kind;
        int perMille;
    };
    static constexpr std::array kRetail = {
        Weight{Kind::Sale, 520},      Weight{Kind::Nfce, 250},
        Weight{Kind::Coupon, 100},    Weight{Kind::CouponReference, 20},
        Weight{Kind::FuturePair, 25}, Weight{Kind::PurchaseReturn, 25},
        Weight{Kind::Bonus, 30},      Weight{Kind::Other, 30}};
    static constexpr std::array kWholesale = {Weight{Kind::Sale, 880}, Weight{Kind::FuturePair, 30},
                                              Weight{Kind::PurchaseReturn, 30},
                                              Weight{Kind::Bonus, 30}, Weight{Kind::Other, 30}};
    static constexpr std::array kProducer = {
        Weight{Kind::Sale, 930}, Weight{Kind::PurchaseReturn, 20}, Weight{Kind::Other, 50}};
    std::span<const Weight> weights = kProducer;
    if (empresa == 3 || empresa == 7) weights = kRetail;
    if (empresa == 1 || empresa == 5) weights = kWholesale;
    std::int64_t pick = random_.Below(1000);
    for (const Weight &w : weights) {
        if ((pick -= w.perMille) < 0) return w.kind;
    }
    return Kind::Sale;
}

// Once a month each company may void a range of a series it issues nothing in.
void DemoDocuments::VoidOtherSeries(core::TDateTime date) {
    for (const CompanyInfo &c : Companies()) {
        if (!random_.Chance(350)) continue;
        CompanySeries s = SeriesOf(c.codigo);
        const int series[] = {s.notaFrete, s.devolucaoEntrada, s.devMateriaPrima, s.materiaPrima,
                              s.devolucaoSaida};
        numbers_.VoidRange(c.codigo, 55, series[random_.Below(5)], date);
    }
}

void DemoDocuments::SetRecipient(OutputDocument &d, const Customer &c) {
    d.destNome = c.nome;
    d.destCpfCnpj = c.cpfCnpj;
    d.destRgInscricao = c.rgInscricao;
    d.destUf = c.uf;
}

void DemoDocuments::SetAccessKey(OutputDocument &d) {
    if (!d.numero || d.modelo == "2D") return;
    const CompanyInfo &c = CompanyOf(d.empresa);
    core::DateParts date = core::DecodeDate(d.dataEmissao);
    d.chaveAcesso =
        AccessKey({StateOf(c.uf).codigoIbge, date.Year, date.Month, std::string(c.cgc),
                   std::stoi(d.modelo), d.serie, *d.numero, 1, random_.Below(100000000)});
}

OutputDocument DemoDocuments::NewNfe(int empresa, core::TDateTime date, int serie) {
    OutputDocument d;
    d.id = nextId_++;
    d.empresa = empresa;
    d.serie = serie;
    d.dataEmissao = date;
    const int voids =
        serie == SeriesOf(empresa).notaFiscal ? kNfeVoidPerMille : kReturnVoidPerMille;
    d.numero = numbers_.Next(empresa, 55, serie, date, voids);
    return d;
}

OutputDocument DemoDocuments::NewNfce(int empresa, core::TDateTime date) {
    OutputDocument d;
    d.id = nextId_++;
    d.empresa = empresa;
    d.especie = "NFC";
    d.modelo = "65";
    d.dataEmissao = date;
    d.numero = numbers_.Next(empresa, 65, 1, date, kNfceVoidPerMille);
    d.destUf = std::string(CompanyOf(empresa).uf);
    d.categoria = 5;
    if (random_.Chance(400)) {
        const Customer &c = customers_.InState(random_, d.destUf);
        if (!c.company) SetRecipient(d, c);
    }
    return d;
}

OutputDocument DemoDocuments::NewCoupon(int empresa, core::TDateTime date) {
    OutputDocument d;
    d.id = nextId_++;
    d.empresa = empresa;
    d.especie = "CF";
    d.modelo = "2D";
    d.dataEmissao = date;
    d.numero = numbers_.Next(empresa, 2, 1, date, 0); // COO of ECF 1
    d.cupomFiscal = true;
    d.destUf = std::string(CompanyOf(empresa).uf);
    d.categoria = 5;
    return d;
}

void DemoDocuments::AddItems(OutputDocument &d, OperationKind kind, int maxItems) {
    static constexpr int kItemCountPerMille[] = {400, 250, 150, 100, 40, 30, 20, 10};
    int items = 1;
    for (std::int64_t pick = random_.Below(1000); items < maxItems; ++items) {
        if ((pick -= kItemCountPerMille[items - 1]) < 0) break;
    }
    const CompanyInfo &seller = CompanyOf(d.empresa);
    std::span<const Product> products = ProductsOf(d.empresa);
    for (int i = 0; i < items; ++i) {
        const Product &p = products[static_cast<std::size_t>(random_.Below(products.size()))];
        std::int64_t units = random_.Between(p.minQuantity, p.maxQuantity);
        std::int64_t milli = units * 1000 + (p.unidade == "KG" ? random_.Below(1000) : 0);
        std::int64_t price = p.priceCents + random_.Between(-p.priceCents / 20, p.priceCents / 20);
        ItemRule rule = ItemRuleFor(seller, p, d.destUf, kind, units);
        d.items.push_back(MakeItem(std::string(p.codigo), std::string(p.descricao),
                                   std::string(p.ncm), std::string(p.unidade), milli, price,
                                   rule.cfop, p.origin, rule.taxes));
    }
}

void DemoDocuments::ApplySituation(OutputDocument &d) {
    const bool nfce = d.modelo == "65";
    if (random_.Chance(nfce ? 10 : 20)) {
        d.situacao = 'C';
        d.observacoes = nfce ? "NFC-e cancelada" : "NF-e cancelada";
    } else if (!nfce && random_.Chance(5)) {
        d.situacao = 'G';
        d.observacoes = "Uso denegado";
    }
}

void DemoDocuments::WriteAll(DocumentWriter &writer, const Progress &progress) {
    writer_ = &writer;
    int month = -1;
    for (std::int64_t index = 0; index < count_; index = nextId_ - 1) {
        const core::TDateTime date = DateOf(index);
        if (int m = core::DecodeDate(date).Month; m != month) {
            month = m;
            VoidOtherSeries(date);
        }
        const int empresa = PickCompany();
        const CompanySeries series = SeriesOf(empresa);
        Kind kind = PickKind(empresa);
        if (kind == Kind::FuturePair && index + 2 > count_) kind = Kind::Sale;
        const std::string ownUf(CompanyOf(empresa).uf);
        const bool local = random_.Chance(600);

        if (kind == Kind::Nfce || kind == Kind::Coupon) {
            OutputDocument d =
                kind == Kind::Nfce ? NewNfce(empresa, date) : NewCoupon(empresa, date);
            AddItems(d, OperationKind::Sale, kind == Kind::Nfce ? 6 : 8);
            if (kind == Kind::Nfce) ApplySituation(d);
            SetAccessKey(d);
            writer.Write(d);
        } else if (kind == Kind::FuturePair) {
            const Customer &buyer =
                local ? customers_.InState(random_, ownUf, true) : customers_.Any(random_, true);
            OutputDocument billing = NewNfe(empresa, date, series.notaFiscal);
            SetRecipient(billing, buyer);
            billing.categoria = 2;
            billing.observacoes = "Simples faturamento - venda para entrega futura";
            AddItems(billing, OperationKind::FutureBilling, 4);
            OutputDocument delivery = NewNfe(empresa, date, series.notaFiscal);
            SetRecipient(delivery, buyer);
            delivery.categoria = 2;
            delivery.anterior = billing.id;
            delivery.observacoes =
                "Remessa ref. NF " + Padded(*billing.numero, 6) + " - venda para entrega futura";
            AddItems(delivery, OperationKind::FutureDelivery, 4);
            SetAccessKey(billing);
            SetAccessKey(delivery);
            writer.Write(billing);
            writer.Write(delivery);
        } else {
            const bool returnOfPurchase = kind == Kind::PurchaseReturn;
            OutputDocument d = NewNfe(
                empresa, date, returnOfPurchase ? series.devolucaoEntrada : series.notaFiscal);
            const bool companyOnly = returnOfPurchase || kind == Kind::Bonus;
            const bool sameState = local || kind == Kind::CouponReference;
            SetRecipient(d, sameState ? customers_.InState(random_, ownUf, companyOnly)
                                      : customers_.Any(random_, companyOnly));
            if (kind == Kind::CouponReference) d.destUf = ownUf;
            OperationKind operation = OperationKind::Sale;
            switch (kind) {
            case Kind::CouponReference:
                operation = OperationKind::CouponReference;
                d.isentaValorContabil = true;
                d.categoria = 5;
                d.observacoes =
                    "Ref. Cupom Fiscal COO " + Padded(random_.Between(1, 99999), 6) + " - ECF 001";
                break;
            case Kind::PurchaseReturn:
                operation = OperationKind::PurchaseReturn;
                d.categoria = 4;
                d.observacoes = "Devolução ref. NF de entrada nº " +
                                std::to_string(random_.Between(1000, 99999));
                break;
            case Kind::Bonus:
                operation = OperationKind::Bonus;
                d.categoria = 3;
                d.observacoes = "Bonificação";
                break;
            case Kind::Other:
                operation = OperationKind::OtherOutput;
                d.categoria = 6;
                d.observacoes = "Remessa para demonstração";
                break;
            default:
                d.categoria = random_.Chance(700) ? 1 : 7;
                if (random_.Chance(100))
                    d.observacoes = "Pedido nº " + std::to_string(random_.Between(10000, 99999));
                break;
            }
            AddItems(d, operation, 8);
            ApplySituation(d);
            SetAccessKey(d);
            writer.Write(d);
        }
        if (progress && (nextId_ - 1) / 10000 != index / 10000) progress(nextId_ - 1, count_);
    }
    if (progress) progress(count_, count_);
}

} // namespace vazod::hostdb
