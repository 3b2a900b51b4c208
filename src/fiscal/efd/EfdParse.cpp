#include "fiscal/efd/EfdParse.h"

#include <array>

#include "fiscal/efd/EfdText.h"

namespace vazod::fiscal::efd {

namespace {

bool OneOf(std::string_view value, std::initializer_list<std::string_view> values) {
    for (std::string_view v : values)
        if (v == value) return true;
    return false;
}

int Indicator(const Record &r, std::size_t i) {
    const std::string_view v = r.Text(i);
    if (v != "0" && v != "1") r.Fail(i, "'" + std::string(v) + "' não é 0 nem 1.");
    return v[0] - '0';
}

std::string Digits(const Record &r, std::size_t i, std::initializer_list<std::size_t> sizes) {
    const std::string_view v = r.Text(i);
    if (v.empty()) return {};
    bool ok = false;
    for (std::size_t size : sizes)
        ok = ok || v.size() == size;
    for (char c : v)
        ok = ok && c >= '0' && c <= '9';
    if (!ok)
        r.Fail(i, "'" + std::string(v) + "' não é um número de " + std::to_string(*sizes.begin()) +
                      " algarismos.");
    return std::string(v);
}

int Cfop(const Record &r, std::size_t i) {
    const std::string text = Digits(r, i, {4});
    if (text.empty()) r.Fail(i, "o CFOP não foi informado.");
    const int cfop = std::stoi(text);
    if (cfop < 1000 || cfop > 7999) r.Fail(i, "'" + text + "' não é um CFOP.");
    return cfop;
}

std::string Cst(const Record &r, std::size_t i) {
    const std::string text = Digits(r, i, {3});
    if (text.empty()) r.Fail(i, "o CST do ICMS não foi informado.");
    return text;
}

std::string SituationCode(const Record &r, std::size_t i) {
    const std::string_view v = r.Text(i);
    if (!OneOf(v, {"00", "01", "02", "03", "04", "05", "06", "07", "08"}))
        r.Fail(i, "'" + std::string(v) + "' não é uma situação de documento (00 a 08).");
    return std::string(v);
}

std::string Series(const Record &r, std::size_t i) {
    const std::string_view v = r.Text(i);
    if (v.size() > 4) r.Fail(i, "'" + std::string(v) + "' não é uma série (até 4 caracteres).");
    return std::string(v);
}

std::optional<std::int64_t> DocumentNumber(const Record &r, std::size_t i) {
    const auto n = r.OptionalInteger(i);
    if (!n || *n < 1 || *n > 999999999)
        r.Fail(i, "'" + std::string(r.Text(i)) + "' não é um número de documento (1 a 999999999).");
    return n;
}

TaxSummary Summary(const Record &r, std::size_t opr, std::size_t bc, std::size_t icms) {
    TaxSummary s;
    s.line = r.line;
    s.cst = Cst(r, 1);
    s.cfop = Cfop(r, 2);
    s.aliqIcms = r.Rate(3);
    s.vlOpr = r.Amount(opr);
    s.vlBcIcms = r.Amount(bc);
    s.vlIcms = r.Amount(icms);
    return s;
}

// The fields a C100 and a D100 begin with, as written: enough to tell an own output.
template <typename Doc> void ReadHead(const Record &r, Doc &d) {
    d.line = r.line;
    d.indOper = Indicator(r, 1);
    d.indEmit = Indicator(r, 2);
    d.codPart = std::string(r.Text(3));
    d.codMod = std::string(r.Text(4));
    d.codSit = std::string(r.Text(5));
    d.ser = std::string(r.Text(6));
}

} // namespace

std::vector<std::pair<std::size_t, std::string>> ParticipantFaults(const Participant &p) {
    auto digits = [](const std::string &s, std::size_t size) {
        if (s.size() != size) return false;
        for (char c : s)
            if (c < '0' || c > '9') return false;
        return true;
    };
    std::vector<std::pair<std::size_t, std::string>> faults;
    if (!p.cnpj.empty() && !digits(p.cnpj, 14))
        faults.push_back({4, "'" + p.cnpj + "' não é um CNPJ (14 algarismos)."});
    if (!p.cpf.empty() && !digits(p.cpf, 11))
        faults.push_back({5, "'" + p.cpf + "' não é um CPF (11 algarismos)."});
    if (!p.codMun.empty() && !digits(p.codMun, 7))
        faults.push_back({7, "'" + p.codMun + "' não é um código de município (7 algarismos)."});
    return faults;
}

bool IsCancelledDeniedOrVoided(std::string_view codSit) {
    return OneOf(codSit, {"02", "03", "04", "05"});
}

Header ParseHeader(const Record &r) {
    Header h;
    h.line = r.line;
    const auto version = r.OptionalInteger(1);
    if (!version || *version < 1 || *version > 999 || r.Text(1).size() != 3)
        r.Fail(1, "'" + std::string(r.Text(1)) + "' não é uma versão de leiaute (001, 002, ...).");
    h.codVer = static_cast<int>(*version);
    h.codFin = Indicator(r, 2);
    h.dtIni = r.Date(3);
    h.dtFin = r.Date(4);
    if (h.dtFin < h.dtIni) r.Fail(4, "a data final do período é anterior à inicial.");
    const core::DateParts first = core::DecodeDate(h.dtIni), last = core::DecodeDate(h.dtFin);
    if (first.Year != last.Year || first.Month != last.Month)
        r.Fail(4, "o período de uma EFD ICMS/IPI é de um mês, e este vai de um mês a outro.");
    h.nome = ToUtf8(r.Text(5));
    h.cnpj = Digits(r, 6, {14});
    h.cpf = Digits(r, 7, {11});
    if (h.cnpj.empty() == h.cpf.empty())
        r.Fail(h.cnpj.empty() ? 6 : 7, "informe o CNPJ ou o CPF do contribuinte, um deles.");
    h.uf = std::string(r.Text(8));
    if (h.uf.size() != 2 || h.uf[0] < 'A' || h.uf[0] > 'Z' || h.uf[1] < 'A' || h.uf[1] > 'Z')
        r.Fail(8, "'" + h.uf + "' não é uma UF.");
    h.ie = std::string(r.Text(9));
    h.codMun = Digits(r, 10, {7});
    h.indPerfil = std::string(r.Text(13));
    h.indAtiv = Indicator(r, 14);
    return h;
}

void ParseCompanyName(const Record &r, Header &header) {
    header.fantasia = ToUtf8(r.Text(1));
}

Participant ParseParticipant(const Record &r) {
    Participant p;
    p.line = r.line;
    p.codPart = std::string(r.Text(1));
    if (p.codPart.empty()) r.Fail(1, "o código do participante não foi informado.");
    p.nome = ToUtf8(r.Text(2));
    p.codPais = std::string(r.Text(3));
    p.cnpj = std::string(r.Text(4));
    p.cpf = std::string(r.Text(5));
    p.ie = std::string(r.Text(6));
    p.codMun = std::string(r.Text(7));
    return p;
}

Document ParseDocument(const Record &r) {
    Document d;
    ReadHead(r, d);
    if (!d.OwnOutput()) return d;
    if (!OneOf(d.codMod, {"01", "1B", "04", "55", "65"}))
        r.Fail(4, "'" + d.codMod + "' não é um modelo de documento do registro C100.");
    d.codSit = SituationCode(r, 5);
    d.ser = Series(r, 6);
    d.numDoc = DocumentNumber(r, 7);
    d.chvNfe = Digits(r, 8, {44});
    d.dtDoc = r.OptionalDate(9);
    d.dtES = r.OptionalDate(10);
    d.vlDoc = r.Amount(11);
    d.vlMerc = r.Amount(15);
    d.vlBcIcms = r.Amount(20);
    d.vlIcms = r.Amount(21);
    d.vlBcSt = r.Amount(22);
    d.vlSt = r.Amount(23);
    d.vlIpi = r.Amount(24);
    return d;
}

Item ParseItem(const Record &r) {
    Item i;
    i.line = r.line;
    i.numItem = r.OptionalInteger(1).value_or(0);
    i.codItem = ToUtf8(r.Text(2));
    i.vlItem = r.Amount(6);
    i.vlDesc = r.Amount(7);
    i.cstIcms = Cst(r, 9);
    i.cfop = Cfop(r, 10);
    i.vlBcIcms = r.Amount(12);
    i.aliqIcms = r.Rate(13);
    i.vlIcms = r.Amount(14);
    i.vlBcSt = r.Amount(15);
    i.vlSt = r.Amount(17);
    i.cstIpi = std::string(r.Text(19));
    i.vlBcIpi = r.Amount(21);
    i.aliqIpi = r.Rate(22);
    i.vlIpi = r.Amount(23);
    return i;
}

TaxSummary ParseC190(const Record &r) {
    TaxSummary s = Summary(r, 4, 5, 6);
    s.vlBcSt = r.Amount(7);
    s.vlSt = r.Amount(8);
    s.vlRedBc = r.Amount(9);
    s.vlIpi = r.Amount(10);
    return s;
}

TaxSummary ParseC490(const Record &r) {
    return Summary(r, 4, 5, 6);
}

TaxSummary ParseD190(const Record &r) {
    TaxSummary s = Summary(r, 4, 5, 6);
    s.vlRedBc = r.Amount(7);
    return s;
}

CashRegisterDay ParseCashRegister(const Record &r) {
    CashRegisterDay d;
    d.codMod = std::string(r.Text(1));
    d.ecfMod = ToUtf8(r.Text(2));
    d.ecfFab = ToUtf8(r.Text(3));
    d.ecfCx = std::string(r.Text(4));
    return d;
}

void ParseCashRegisterDay(const Record &r, CashRegisterDay &d) {
    d.line = r.line;
    d.summaries.clear();
    d.dtDoc = r.Date(1);
    d.cro = r.OptionalInteger(2).value_or(0);
    d.crz = r.OptionalInteger(3).value_or(0);
    d.numCooFin = r.OptionalInteger(4).value_or(0);
    d.gtFin = r.Amount(5);
    d.vlBrt = r.Amount(6);
}

TransportDocument ParseTransportDocument(const Record &r) {
    TransportDocument d;
    ReadHead(r, d);
    if (!d.OwnOutput()) return d;
    d.codSit = SituationCode(r, 5);
    d.ser = Series(r, 6);
    d.numDoc = DocumentNumber(r, 8);
    d.chvCte = Digits(r, 9, {44});
    d.dtDoc = r.OptionalDate(10);
    d.vlDoc = r.Amount(14);
    d.vlBcIcms = r.Amount(18);
    d.vlIcms = r.Amount(19);
    return d;
}

Apuracao ParseApuracao(const Record &r) {
    Apuracao a;
    a.line = r.line;
    std::array<std::int64_t *, 14> fields = {
        &a.vlTotDebitos,           &a.vlAjDebitos,  &a.vlTotAjDebitos,  &a.vlEstornosCred,
        &a.vlTotCreditos,          &a.vlAjCreditos, &a.vlTotAjCreditos, &a.vlEstornosDeb,
        &a.vlSldCredorAnt,         &a.vlSldApurado, &a.vlTotDed,        &a.vlIcmsRecolher,
        &a.vlSldCredorTransportar, &a.debEsp};
    for (std::size_t i = 0; i < fields.size(); ++i)
        *fields[i] = r.Amount(i + 1);
    return a;
}

} // namespace vazod::fiscal::efd
