// The EFD's records in the host's columns. What the file does not say the host's rows
// get as follows: no order category (the register lets such documents pass), the
// recipient's state from its municipality (EX abroad; the company's own for a
// document without a participant, a consumer's NFC-e), an observation that names a
// situation the book must show, and a cancelled or denied document one line of
// CFOP 0 at 0 (the file gives it no C190; the book prints it without a CFOP), as a
// regular one the file lists without C190 (its line shows CFOP 0).

#include "importer/EfdImport.h"

#include <algorithm>
#include <map>
#include <optional>

#include "fiscal/Amounts.h"
#include "fiscal/StateCodes.h"
#include "fiscal/efd/EfdBookRules.h"
#include "importer/BookLineTaxes.h"

namespace vazod::hostdb {

namespace {

namespace efd = fiscal::efd;
using efd::BookSituation;

std::string Where(long line, const std::string &field) {
    return "Linha " + std::to_string(line) + (field.empty() ? "" : ", campo " + field) + ": ";
}

std::optional<std::string> Optional(const std::string &text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

std::string Observation(std::string_view codSit, std::string_view especie) {
    const std::string kind = especie == "NFC" ? "NFC-e" : especie == "NFe" ? "NF-e" : "Nota fiscal";
    if (codSit == "01") return "Escrituração extemporânea";
    if (codSit == "02") return kind + " cancelada";
    if (codSit == "03") return kind + " cancelada (escrituração extemporânea)";
    if (codSit == "04") return "Uso denegado";
    if (codSit == "06") return "Documento fiscal complementar";
    if (codSit == "07") return "Documento complementar (escrituração extemporânea)";
    if (codSit == "08") return "Emitido com base em regime especial ou norma específica";
    return {};
}

// One row of nota_fiscal_saida_item for a book line.
DocumentItem ItemOf(const fiscal::BookLine &l, std::string_view source) {
    DocumentItem i;
    i.codigoProduto = std::string(source);
    i.descricao = "CST " + l.cst + ", CFOP " + std::to_string(l.cfop) + ", alíquota " +
                  fiscal::FormatRate(l.aliquotaIcms) + "%";
    i.unidade = "UN";
    i.quantityMilli = 1000;
    i.productCents = i.unitPriceCents =
        std::max<std::int64_t>(0, l.valorContabil - l.icmsSt - l.ipi);
    i.cfop = l.cfop;
    i.cst = l.cst;
    i.taxes = TaxesOf(l);
    return i;
}

struct VoidedNumber {
    std::string modelo;
    int serie = 0;
    std::int64_t numero = 0;
    core::TDateTime date = 0;
};

class EfdLoad : public efd::EfdHandler {
  public:
    EfdLoad(dbe::Connection &connection, std::string path, WhenLoadedBefore policy)
        : load_(connection), path_(std::move(path)), policy_(policy) {}

    void OnHeader(const efd::Header &h) override {
        header_ = h;
        ImportedCompany company;
        company.cnpjCpf = h.cnpj.empty() ? h.cpf : h.cnpj;
        company.inscricaoEstadual = h.ie;
        company.uf = h.uf;
        company.razaoSocial = h.nome;
        company.nomeFantasia = Optional(h.fantasia);
        company.incideIpi = efd::IsIpiTaxpayer(h);
        ImportedFile file;
        file.tipo = "EFD";
        file.nome = path_;
        file.sha256 = FileSha256(path_);
        file.dataInicial = h.dtIni;
        file.dataFinal = h.dtFin;
        load_.Begin(file, company, policy_);
        undated_.emplace(h.dtIni);
        undatedVoids_.emplace(h.dtIni);
    }

    void OnParticipant(const efd::Participant &p) override { participants_[p.codPart] = p; }

    void OnDocument(const efd::Document &d) override {
        if (!d.OwnOutput()) {
            ++result_.otherDocuments;
            return;
        }
        const std::optional<int> serie = efd::SeriesNumber(d.ser);
        if (!serie)
            throw EImportRefused(Where(d.line, "SER (C100)") + "a série '" + d.ser +
                                 "' não é um número, e a base guarda a série como número.");
        const std::string key = d.codMod + "/" + std::to_string(*serie);
        if (efd::SituationOf(d.codSit) == BookSituation::Voided) {
            undatedVoids_->Add(key, d.dtDoc, VoidedNumber{d.codMod, *serie, *d.numDoc, 0},
                               [&](VoidedNumber v, core::TDateTime date) {
                                   v.date = date;
                                   voided_.push_back(v);
                               });
            return;
        }
        OutputDocument doc = DocumentOf(d, *serie);
        undated_->Add(key, d.dtDoc, std::move(doc), [&](OutputDocument o, core::TDateTime date) {
            o.dataEmissao = date;
            load_.Add(std::move(o));
        });
    }

    void OnCashRegisterDay(const efd::CashRegisterDay &day) override {
        OutputDocument doc;
        doc.especie = "CF";
        doc.modelo = day.codMod.empty() ? "2D" : day.codMod;
        const std::optional<int> serie = efd::SeriesNumber(day.ecfCx);
        if (!serie)
            throw EImportRefused(Where(day.line, "ECF_CX (C400)") + "o número do caixa '" +
                                 day.ecfCx + "' não é um número.");
        doc.serie = *serie;
        // The day's reduction Z is the coupon: its counter (CRZ) numbers it, unique
        // per cash register; the last coupon's COO repeats on a day without sales.
        doc.numero = day.crz;
        doc.dataEmissao = day.dtDoc;
        doc.cupomFiscal = true;
        doc.destUf = header_.uf;
        doc.observacoes =
            "Redução Z do ECF " + day.ecfFab + ", COO final " + std::to_string(day.numCooFin);
        for (const efd::TaxSummary &s : day.summaries)
            doc.items.push_back(ItemOf(efd::CashRegisterLineOf(s), "C490"));
        load_.Add(std::move(doc));
    }

    void OnTransportDocument(const efd::TransportDocument &d) override {
        ++(d.OwnOutput() ? result_.transportOutputs : result_.otherTransportDocuments);
    }

    EfdImportResult Finish(efd::EfdReading reading) {
        const auto write = [&](OutputDocument o, core::TDateTime date) {
            o.dataEmissao = date;
            load_.Add(std::move(o));
        };
        undated_->Finish(write);
        undatedVoids_->Finish([&](VoidedNumber v, core::TDateTime date) {
            v.date = date;
            voided_.push_back(v);
        });
        WriteVoidedRanges();
        result_.load = load_.Commit();
        result_.reading = std::move(reading);
        return std::move(result_);
    }

  private:
    OutputDocument DocumentOf(const efd::Document &d, int serie) {
        OutputDocument doc;
        doc.especie = efd::EspecieOf(d.codMod);
        doc.modelo = d.codMod;
        doc.serie = serie;
        doc.numero = d.numDoc;
        doc.chaveAcesso = Optional(d.chvNfe);
        const BookSituation situation = efd::SituationOf(d.codSit);
        doc.situacao = situation == BookSituation::Cancelled ? 'C'
                       : situation == BookSituation::Denied  ? 'G'
                                                             : 'A';
        doc.observacoes = Optional(Observation(d.codSit, doc.especie));
        Recipient(d, doc);
        if (doc.situacao != 'A') {
            ++(doc.situacao == 'C' ? result_.cancelled : result_.denied);
            fiscal::BookLine none;
            none.cst = "000";
            doc.items.push_back(ItemOf(none, "C100"));
            return doc;
        }
        const bool ipi = efd::IsIpiTaxpayer(header_);
        for (const efd::TaxSummary &s : d.summaries)
            for (const fiscal::BookLine &l : efd::BookLinesOf(s, d.items, ipi))
                doc.items.push_back(ItemOf(l, "C190"));
        if (doc.items.empty()) {
            // A document the file lists without its C190 (a fault it reports) still
            // has its line in the book, at 0.
            fiscal::BookLine none;
            none.cst = "000";
            doc.items.push_back(ItemOf(none, "C100"));
            doc.observacoes = "Sem registro C190 no arquivo EFD";
        }
        return doc;
    }

    void Recipient(const efd::Document &d, OutputDocument &doc) {
        if (d.codPart.empty()) {
            doc.destUf = header_.uf;
            return;
        }
        const auto found = participants_.find(d.codPart);
        if (found == participants_.end())
            return StateByCfop(d, doc,
                               "o participante '" + d.codPart + "' não está no registro 0150");
        const efd::Participant &p = found->second;
        doc.destNome = Optional(p.nome);
        doc.destCpfCnpj = Optional(p.cnpj.empty() ? p.cpf : p.cnpj);
        doc.destRgInscricao = Optional(p.ie);
        const std::string_view uf = fiscal::StateOfMunicipality(p.codMun);
        if (!uf.empty())
            doc.destUf = std::string(uf);
        else if (!p.codPais.empty() && p.codPais != "1058" && p.codPais != "01058")
            doc.destUf = "EX";
        else
            StateByCfop(d, doc,
                        "o participante '" + p.codPart + "' (linha " + std::to_string(p.line) +
                            ") não tem um município do IBGE");
    }

    // A recipient the file does not place: an operation within the state (CFOP 5) is
    // the company's state, one abroad (7) EX; between states (6) the file must say.
    void StateByCfop(const efd::Document &d, OutputDocument &doc, const std::string &why) {
        const int cfop = d.summaries.empty() ? 0 : d.summaries.front().cfop;
        if (cfop / 1000 == 5 || (cfop == 0 && doc.situacao != 'A'))
            doc.destUf = header_.uf;
        else if (cfop / 1000 == 7)
            doc.destUf = "EX";
        else
            throw EImportRefused(Where(d.line, "COD_PART (C100)") + why +
                                 ", e o livro precisa da UF do destinatário de uma operação "
                                 "interestadual.");
        result_.warnings.push_back("linha " + std::to_string(d.line) + ": " + why +
                                   "; o documento fica com a UF " + doc.destUf + " (CFOP " +
                                   std::to_string(cfop) + ").");
    }

    // Consecutive voided numbers of one model and series make one range, dated by its
    // first number.
    void WriteVoidedRanges() {
        std::sort(voided_.begin(), voided_.end(), [](const VoidedNumber &a, const VoidedNumber &b) {
            return std::tie(a.modelo, a.serie, a.numero) < std::tie(b.modelo, b.serie, b.numero);
        });
        for (std::size_t i = 0; i < voided_.size();) {
            std::size_t j = i;
            while (j + 1 < voided_.size() && voided_[j + 1].modelo == voided_[i].modelo &&
                   voided_[j + 1].serie == voided_[i].serie &&
                   voided_[j + 1].numero <= voided_[j].numero + 1)
                ++j;
            VoidedRange range;
            range.nfce = voided_[i].modelo == "65";
            range.serie = voided_[i].serie;
            range.first = voided_[i].numero;
            range.last = voided_[j].numero;
            range.justificativa = "Numeração inutilizada (EFD ICMS/IPI, COD_SIT 05)";
            range.dataCriacao = voided_[i].date;
            range.protocolo = "EFD";
            load_.Add(range);
            i = j + 1;
        }
    }

    StandInImport load_;
    std::string path_;
    WhenLoadedBefore policy_;
    efd::Header header_;
    std::map<std::string, efd::Participant> participants_;
    std::optional<efd::UndatedDocuments<OutputDocument>> undated_;
    std::optional<efd::UndatedDocuments<VoidedNumber>> undatedVoids_;
    std::vector<VoidedNumber> voided_;
    EfdImportResult result_;
};

} // namespace

EfdImportResult ImportEfdFile(dbe::Connection &connection, const std::string &path,
                              WhenLoadedBefore policy) {
    EfdLoad load(connection, path, policy);
    efd::EfdReading reading = efd::ReadEfdFile(path, load);
    return load.Finish(std::move(reading));
}

} // namespace vazod::hostdb
