/*
 * Writes a small, fixed set of documents and voided ranges whose ids, numbers, dates and amounts
 * are all spelled out, so that results can be compared with known values. Small helpers build a
 * document, an item, its tax input or a voided range with the usual fields set, and the three
 * company functions then override what is special in each case. Finished documents pass through
 * the local Write, which adds the access key, and on to one shared DocumentWriter; voided ranges
 * go to that writer directly. Ids run on across the functions and must not be reused.
 */
#include "generator/Fixture.h"

#include "generator/CheckDigits.h"
#include "generator/DocumentWriter.h"
#include "generator/FiscalCodes.h"
#include "generator/ReferenceData.h"

namespace vazod::hostdb::fixture {

namespace {

using core::EncodeDate;
using core::EncodeTime;
using IS = IcmsSituation;

// Takes year and month from the fixture's constants. Documents 10 and 11 write their dates out in
// full instead, so changing the constants alone would not move them.
core::TDateTime Nov(int day) {
    return EncodeDate(kYear, kMonth, day);
}

// The fields are copied into strings, so none of the pointers may be null. A document without a
// recipient resets its optional fields after Nfe has filled them.
struct Buyer {
    const char *nome, *cpfCnpj, *rgInscricao, *uf;
};
constexpr Buyer kSaoPaulo{"Metalúrgica Silva Ltda", "11222333000181", "110042490114", "SP"};
constexpr Buyer kRio{"Construtora Rocha S.A.", "58473192000133", "81234567", "RJ"};
constexpr Buyer kParana{"Mercearia Almeida Ltda", "76543210000198", "1234567890", "PR"};
constexpr Buyer kSantaCatarina{"Supermercado Costa Ltda", "82901234000174", "251040852", "SC"};
constexpr Buyer kMatoGrossoSul{"Cerealista Lima Ltda", "15342678000120", "283001234", "MS"};
constexpr Buyer kMinas{"Padaria Martins ME", "19876543000103", "0623079040199", "MG"};

// Leaves the defaults of OutputDocument in place: an authorised NFe of model 55. Callers change
// the species, model or situation afterwards, before the document is written.
OutputDocument Nfe(std::int64_t id, int empresa, int serie, std::int64_t numero,
                   core::TDateTime date, const Buyer &buyer, int categoria) {
    OutputDocument d;
    d.id = id;
    d.empresa = empresa;
    d.serie = serie;
    d.numero = numero;
    d.dataEmissao = date;
    d.destNome = buyer.nome;
    d.destCpfCnpj = buyer.cpfCnpj;
    d.destRgInscricao = buyer.rgInscricao;
    d.destUf = buyer.uf;
    d.categoria = categoria;
    return d;
}

// NF-e and NFC-e get their access key; its random part is fixed by the document id.
void Write(DocumentWriter &w, OutputDocument d) {
    // Coupons (model 2D) have no access key and get NULL in that column.
    if (d.modelo != "2D") {
        const CompanyInfo &c = CompanyOf(d.empresa);
        core::DateParts date = core::DecodeDate(d.dataEmissao);
        // The key is built from the model, series, number and date, so these must be final by now,
        // and numero must be set. The remainder keeps the random part within eight digits: id 21
        // gives 25925907, while id 82 would give 101234494 and be cut to 1234494. Since d is a
        // copy, the caller's document stays without a key.
        d.chaveAcesso =
            AccessKey({StateOf(c.uf).codigoIbge, date.Year, date.Month, std::string(c.cgc),
                       std::stoi(d.modelo), d.serie, *d.numero, 1, d.id * 1234567 % 100000000});
    }
    w.Write(d);
}

// `quantity` units at `price` (in cents).
DocumentItem Item(const char *codigo, const char *descricao, std::int64_t quantity,
                  std::int64_t priceCents, int cfop, ItemTaxInput taxes) {
    // Whole units become thousandths, as MakeItem expects: 100 units at 1000 cents pass 100000 and
    // 1000, which gives a product value of 100000 cents.
    return MakeItem(codigo, descricao, "00000000", "UN", quantity * 1000, priceCents, cfop, 0,
                    taxes);
}

// Covers only the common fields. Substitution margin and rate, base reduction and fundersul are
// set by the caller on the returned value, and MakeItem fills in the product value.
ItemTaxInput Icms(IS situation, int rate, IpiSituation ipi = IpiSituation::None, int ipiRate = 0) {
    ItemTaxInput t;
    t.icms = situation;
    t.icmsRate = rate;
    t.ipi = ipi;
    t.ipiRate = ipiRate;
    return t;
}

// Both ends belong to the range, so a single number has first equal to last. A null protocolo or
// an idPdv of 0 leaves the field empty, which is stored as NULL.
VoidedRange Void(std::int64_t id, bool nfce, int empresa, int serie, std::int64_t first,
                 std::int64_t last, core::TDateTime when, const char *protocolo, int idPdv = 0) {
    VoidedRange v;
    v.id = id;
    v.nfce = nfce;
    v.empresa = empresa;
    v.serie = serie;
    v.first = first;
    v.last = last;
    v.justificativa = "Falha na transmissão do lote - numeração não utilizada";
    v.dataCriacao = when;
    if (protocolo) v.protocolo = protocolo;
    if (idPdv) v.idPdv = idPdv;
    return v;
}

// In series 1 the NF-e numbers 1000 to 1007, 1012 and 1015 are documents, and 1008 to 1011 and
// 1013 are voided. Number 1014 is in neither group, so adding a document or range there changes
// which numbers are missing.
void WriteCompany1(DocumentWriter &w) {
    using IP = IpiSituation;
    OutputDocument d1 = Nfe(1, 1, 1, 1001, Nov(3), kSaoPaulo, 1);
    d1.items = {Item("MT-1001", "Parafuso sextavado M10 x 50", 100, 1000, 5101,
                     Icms(IS::Taxed, 1800, IP::Taxed, 1000)),
                Item("MT-1002", "Chapa de aço carbono 1/4\"", 2, 10000, 5101,
                     Icms(IS::Exempt, 0, IP::Exempt))};
    OutputDocument d2 = Nfe(2, 1, 1, 1002, Nov(5), kRio, 1);
    d2.categoria.reset(); // an NF-e issued without an order: no order category
    d2.items = {
        Item("MT-1003", "Perfil U enrijecido", 200, 1000, 6101,
             Icms(IS::Taxed, 1200, IP::Taxed, 500)),
        Item("MT-1005", "Rolamento 6205-2RS", 50, 1000, 6102, Icms(IS::Taxed, 1200, IP::Exempt))};
    OutputDocument d3 = Nfe(3, 1, 1, 1003, Nov(10), kSaoPaulo, 1);
    // Only the situation changes. The items are written as usual, so the header still carries a
    // product value of 30 x 1000 = 30000 cents.
    d3.situacao = 'C';
    d3.observacoes = "NF-e cancelada";
    d3.items = {Item("MT-1001", "Parafuso sextavado M10 x 50", 30, 1000, 5101,
                     Icms(IS::Taxed, 1800, IP::Taxed, 1000))};
    OutputDocument d4 = Nfe(4, 1, 1, 1004, Nov(12), kSaoPaulo, 7);
    ItemTaxInput st = Icms(IS::TaxedWithSt, 1800, IP::Taxed, 500);
    st.stMargin = 4000;
    st.stRate = 1800;
    d4.items = {Item("MT-1006", "Parafuso de roda automotivo", 1000, 100, 5401, st)};
    OutputDocument d5 = Nfe(5, 1, 1, 1005, Nov(14), kSaoPaulo, 5);
    // This NF-e refers to the coupon written next as document 6: same day, same goods, and 5 x
    // 10000 = 50000 cents in both. Their amounts and the coupon number in the note must be kept in
    // step.
    d5.isentaValorContabil = true;
    d5.observacoes = "Ref. Cupom Fiscal COO 000055 - ECF 001";
    d5.items = {Item("MT-1001", "Parafuso sextavado M10 x 50", 5, 10000, 5929,
                     Icms(IS::Other, 0, IP::Other))};
    // Starts as an NF-e and is turned into a coupon. The recipient's name and numbers are cleared,
    // but destUf stays SP because it is not optional.
    OutputDocument d6 = Nfe(6, 1, 1, 55, Nov(14), kSaoPaulo, 5);
    d6.especie = "CF";
    d6.modelo = "2D";
    d6.cupomFiscal = true;
    d6.destNome.reset();
    d6.destCpfCnpj.reset();
    d6.destRgInscricao.reset();
    d6.items = {Item("MT-1001", "Parafuso sextavado M10 x 50", 5, 10000, 5102,
                     Icms(IS::Taxed, 1800, IP::Other))};
    OutputDocument d7 = Nfe(7, 1, 1, 1006, Nov(15), kSaoPaulo, 2);
    d7.observacoes = "Simples faturamento - venda para entrega futura";
    d7.items = {Item("MT-1004", "Tubo industrial redondo 2\"", 150, 1000, 5922,
                     Icms(IS::Other, 0, IP::Other))};
    OutputDocument d8 = Nfe(8, 1, 1, 1007, Nov(20), kSaoPaulo, 2);
    // Holds the id of document 7, the billing for future delivery, whereas the note below quotes
    // its number, 1006.
    d8.anterior = 7;
    d8.observacoes = "Remessa ref. NF 001006 - venda para entrega futura";
    d8.items = {Item("MT-1004", "Tubo industrial redondo 2\"", 150, 1000, 5116,
                     Icms(IS::Taxed, 1800, IP::Taxed, 1000))};
    OutputDocument d9 = Nfe(9, 1, 1, 1012, Nov(25), kSaoPaulo, 1);
    d9.situacao = 'G';
    d9.observacoes = "Uso denegado";
    d9.items = {Item("MT-1002", "Chapa de aço carbono 1/4\"", 8, 10000, 5101,
                     Icms(IS::Taxed, 1800, IP::Exempt))};
    // This document and the next fall one day after and one day before November 2011, with the
    // same item as document 1, so a report for that month that lets one in shows a wrong total.
    OutputDocument d10 = Nfe(10, 1, 1, 1015, EncodeDate(2011, 12, 1), kSaoPaulo, 1);
    d10.items = {Item("MT-1001", "Parafuso sextavado M10 x 50", 100, 1000, 5101,
                      Icms(IS::Taxed, 1800, IP::Taxed, 1000))};
    OutputDocument d11 = Nfe(11, 1, 1, 1000, EncodeDate(2011, 10, 31), kSaoPaulo, 1);
    d11.items = {Item("MT-1001", "Parafuso sextavado M10 x 50", 100, 1000, 5101,
                      Icms(IS::Taxed, 1800, IP::Taxed, 1000))};
    // Calls the local Write, which adds the key; calling w.Write here would store the NF-e without
    // one. The pointers avoid copying each document into the list.
    for (const OutputDocument *d : {&d1, &d2, &d3, &d4, &d5, &d6, &d7, &d8, &d9, &d10, &d11})
        Write(w, *d);

    // The time is added to the date as a fraction of a day: 10:30 is 0.4375.
    w.Write(
        Void(1, false, 1, 1, 1008, 1010, Nov(21) + EncodeTime(10, 30, 0, 0), "135110000000001"));
    w.Write(Void(2, false, 1, 1, 1011, 1011, Nov(22) + EncodeTime(9, 0, 0, 0), "135110000000002"));
    w.Write(Void(3, false, 1, 5, 1, 2, Nov(22) + EncodeTime(9, 5, 0, 0), "135110000000003"));
    w.Write(Void(4, false, 1, 2, 7, 7, Nov(23) + EncodeTime(14, 0, 0, 0), "135110000000004"));
    w.Write(Void(5, false, 1, 1, 1013, 1013, Nov(24) + EncodeTime(11, 0, 0, 0), nullptr));
    w.Write(Void(6, false, 1, 6, 3, 3, Nov(24) + EncodeTime(16, 45, 0, 0), "135110000000006"));
}

// Covers companies 3 and 7 with NF-e, one NFC-e and one coupon. The NFC-e number 3001 and the NF-e
// number 501 share company 3 and series 1, and differ by model.
void WriteZarav(DocumentWriter &w) {
    OutputDocument d12 = Nfe(12, 3, 1, 501, Nov(4), kParana, 1);
    d12.items = {
        Item("AL-002", "Feijão carioca tipo 1 - 1 kg", 100, 800, 5102, Icms(IS::Taxed, 700)),
        Item("AL-005", "Ovos brancos - dúzia", 50, 1000, 5102, Icms(IS::Exempt, 0))};
    OutputDocument d13 = Nfe(13, 7, 1, 201, Nov(8), kSantaCatarina, 7);
    d13.items = {
        Item("AL-004", "Café torrado e moído 500 g", 100, 2000, 6102, Icms(IS::Taxed, 1200)),
        Item("AL-006", "Refrigerante de cola 2 L", 120, 1000, 6404, Icms(IS::StAlreadyCharged, 0))};
    OutputDocument d14 = Nfe(14, 3, 1, 3001, Nov(9), kParana, 5);
    d14.especie = "NFC";
    d14.modelo = "65";
    d14.destNome.reset();
    d14.destCpfCnpj.reset();
    d14.destRgInscricao.reset();
    ItemTaxInput reduced = Icms(IS::ReducedBase, 1800);
    reduced.baseReduction = 6111;
    d14.items = {
        Item("AL-001", "Arroz branco tipo 1 - 5 kg", 10, 3000, 5102, reduced),
        Item("AL-007", "Cerveja pilsen lata 350 ml", 24, 450, 5405, Icms(IS::StAlreadyCharged, 0))};
    OutputDocument d15 = Nfe(15, 7, 1, 777, Nov(10), kParana, 5);
    d15.especie = "CF";
    d15.modelo = "2D";
    d15.cupomFiscal = true;
    d15.destNome.reset();
    d15.destCpfCnpj.reset();
    d15.destRgInscricao.reset();
    d15.items = {
        Item("AL-004", "Café torrado e moído 500 g", 5, 2000, 5102, Icms(IS::Taxed, 1800))};
    OutputDocument d16 = Nfe(16, 3, 3, 12, Nov(16), kParana, 4);
    d16.observacoes = "Devolução ref. NF de entrada nº 4567";
    d16.items = {
        Item("AL-003", "Óleo de soja refinado 900 ml", 240, 700, 5202, Icms(IS::Taxed, 1800))};
    OutputDocument d17 = Nfe(17, 7, 1, 202, Nov(18), kParana, 1);
    d17.items = {
        Item("AL-004", "Café torrado e moído 500 g", 50, 2000, 5102, Icms(IS::Taxed, 1800))};
    for (const OutputDocument *d : {&d12, &d13, &d14, &d15, &d16, &d17})
        Write(w, *d);

    // NFC-e ranges go to their own table, so their ids start again at 1. The last range below is
    // for NF-e and takes id 7, following the six of company 1.
    w.Write(Void(1, true, 3, 1, 3002, 3002, Nov(11) + EncodeTime(12, 0, 0, 0), "141110000000001"));
    w.Write(Void(2, true, 7, 1, 3005, 3007, Nov(19) + EncodeTime(15, 20, 0, 0), "141110000000002"));
    w.Write(Void(3, true, 3, 1, 3010, 3010, Nov(26) + EncodeTime(10, 0, 0, 0), nullptr, 2));
    w.Write(Void(7, false, 7, 1, 203, 203, Nov(22) + EncodeTime(17, 10, 0, 0), nullptr, 3));
}

void WriteOthers(DocumentWriter &w) {
    OutputDocument d18 = Nfe(18, 2, 1, 301, Nov(7), kSaoPaulo, 1);
    ItemTaxInput soy = Icms(IS::Taxed, 1200);
    // No other document in the fixture sets this amount.
    soy.fundersulCents = 38000;
    d18.items = {Item("AG-01", "Soja em grãos a granel - saca 60 kg", 1000, 13500, 6101, soy)};
    OutputDocument d19 = Nfe(19, 2, 1, 302, Nov(17), kMatoGrossoSul, 1);
    d19.items = {Item("AG-02", "Milho em grãos a granel - saca 60 kg", 500, 5800, 5101,
                      Icms(IS::Deferred, 0))};
    OutputDocument d20 = Nfe(20, 5, 1, 901, Nov(21), kMinas, 1);
    ItemTaxInput beer = Icms(IS::TaxedWithSt, 1800);
    beer.stMargin = 7000;
    beer.stRate = 1800;
    // One item with tax substitution and one without, so the header sums differing cases: the
    // product value is 100 x 4680 + 10 x 8940 = 557400 cents.
    d20.items = {Item("BB-100", "Cerveja pilsen lata 350 ml - pack 12", 100, 4680, 5403, beer),
                 Item("BB-400", "Suco de uva integral 1 L - caixa 6", 10, 8940, 5102,
                      Icms(IS::Taxed, 1800))};
    OutputDocument d21 = Nfe(21, 6, 1, 50, Nov(10), kSaoPaulo, 1);
    d21.items = {Item("TR-03", "Caixa de papelão ondulado", 100, 890, 5102, Icms(IS::Taxed, 1800))};
    for (const OutputDocument *d : {&d18, &d19, &d20, &d21})
        Write(w, *d);
}

} // namespace

// Opens no transaction, so the caller must hold one. Nothing is deleted first, and a second run
// would insert the same ids again.
void WriteFixtureDocuments(Loader &db) {
    DocumentWriter writer(db);
    WriteCompany1(writer);
    WriteZarav(writer);
    WriteOthers(writer);
}

} // namespace vazod::hostdb::fixture
