// The reading loop: each line split, counted and routed; a C100, a C405 or a D100
// gathers its children until a record that is not one of them, and then goes to
// the handler.

#include "fiscal/efd/EfdReader.h"

#include <map>
#include <optional>

#include "fiscal/TaxIds.h"
#include "fiscal/efd/EfdCounts.h"
#include "fiscal/efd/EfdDocumentChecks.h"
#include "fiscal/efd/EfdError.h"
#include "fiscal/efd/EfdFields.h"
#include "fiscal/efd/EfdLines.h"
#include "fiscal/efd/EfdParse.h"
#include "fiscal/efd/EfdText.h"

namespace vazod::fiscal::efd {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool StartsWith(std::string_view code, std::string_view prefix) {
    return code.substr(0, prefix.size()) == prefix;
}

// Records of a C100 (C101 ... C197), of a C405 (C410 ... C490), of a D100.
bool IsDocumentChild(std::string_view code) {
    return StartsWith(code, "C1") && code != "C100";
}
bool IsDayChild(std::string_view code) {
    return StartsWith(code, "C4") && code != "C400" && code != "C405" && code != "C495";
}
bool IsTransportChild(std::string_view code) {
    return StartsWith(code, "D1") && code != "D100";
}
// Blocks of the EFD Contribuições that an EFD ICMS/IPI does not have.
// Records of outputs whose ICMS E110's total debits hold beside the C190, C490 and
// D190 this reader reads: consumer invoices (C320, C390), energy, water and gas
// (C690, C790), CF-e SAT (C850, C890), tickets (D300, D390, D410), communications
// (D690, D696); C590 and D590 list entries too, and count here with an output CFOP
// (their field 2).
bool IsOtherDebitRecord(std::string_view code, std::string_view field2) {
    if (code == "C590" || code == "D590")
        return !field2.empty() && (field2[0] == '5' || field2[0] == '6' || field2[0] == '7');
    for (std::string_view other :
         {"C320", "C390", "C690", "C790", "C850", "C890", "D300", "D390", "D410", "D690", "D696"})
        if (code == other) return true;
    return false;
}

bool IsContribuicoesRecord(std::string_view code) {
    return code == "0110" || code == "A001" || code == "F001" || code == "I001" || code == "M001" ||
           code == "P001";
}

class Reader {
  public:
    Reader(LineSource &source, EfdHandler &handler)
        : source_(source), handler_(handler), documents_(findings_) {}

    EfdReading Run() {
        std::string_view line;
        while (!ended_ && source_.Next(line))
            Line(line);
        if (!ended_)
            throw EEfdInvalid(source_.Number(), "",
                              source_.Number() == 0
                                  ? "o arquivo está vazio."
                                  : "o arquivo termina nesta linha, sem o registro 9999 "
                                    "(encerramento do arquivo): está incompleto.");
        reading_.lines = source_.Number();
        reading_.bytes = source_.Consumed();
        for (const auto &[code, n] : otherDebits_)
            reading_.otherDebitRecords.emplace_back(code, n);
        Warnings();
        reading_.findings = findings_.Take();
        return std::move(reading_);
    }

  private:
    [[noreturn]] void Refuse(const std::string &message) {
        throw EEfdInvalid(source_.Number(), "", message);
    }

    void Line(std::string_view line) {
        const long n = source_.Number();
        if (n == 1 && StartsWith(line, kBom)) {
            line.remove_prefix(kBom.size());
            bom_ = true;
        }
        if (line.empty()) {
            findings_.Add(n, "", "linha vazia.");
            return;
        }
        unsigned char control = 0;
        switch (ClassifyLine(line, control)) {
        case LineBytes::Control:
            if (n == 1) NotAnEfd();
            Refuse("caractere de controle (código " + std::to_string(control) +
                   ") numa linha de texto: o arquivo não é um texto da EFD.");
        case LineBytes::Utf8:
            if (utf8Lines_++ == 0) firstUtf8_ = n;
            break;
        case LineBytes::Latin1: ++latin1Lines_; break;
        case LineBytes::Ascii: break;
        }
        if (line.front() != '|') {
            // A file some tool rewrote without each line's first bar.
            if (line.size() > 5 && IsRecordCode(line.substr(0, 4)) && line[4] == '|') {
                repaired_.assign(1, '|');
                repaired_.append(line);
                line = repaired_;
                if (barless_++ == 0) firstBarless_ = n;
            } else {
                if (n == 1) NotAnEfd();
                Refuse("a linha não é um registro da EFD: um registro começa com '|' e o seu "
                       "código (|C100|...|).");
            }
        }
        if (!SplitRecord(line, record_.fields)) {
            if (n == 1) NotAnEfd();
            Refuse("a linha não é um registro da EFD: um registro é |REG|campo|...|, com '|' no "
                   "início e no fim.");
        }
        record_.line = n;
        record_.layout = LayoutOf(record_.Code());
        counts_.Count(record_.Code());
        Route(record_.Code());
    }

    [[noreturn]] void NotAnEfd() {
        throw EEfdInvalid(1, "",
                          "o arquivo não é uma EFD ICMS/IPI: a primeira linha deve ser o registro "
                          "0000 (|0000|versão|...).");
    }

    // The record's number of fields; a wrong one refuses the file when `fatal`, else
    // is a finding (a record of a document the book does not use).
    void CheckFields(bool fatal) {
        const RecordLayout *layout = record_.layout;
        if (!layout || FieldCountFits(*layout, record_.Size(), reading_.header.codVer)) return;
        std::string expected;
        for (int count : layout->fieldCounts)
            expected += (expected.empty() ? "" : " ou ") + std::to_string(count);
        const std::string message = "o registro " + std::string(record_.Code()) + " tem " +
                                    std::to_string(record_.Size()) + " campos, e o leiaute tem " +
                                    expected + ".";
        if (fatal) Refuse(message);
        findings_.Add(record_.line, "", message);
    }

    void Route(std::string_view code) {
        if (document_ && !IsDocumentChild(code)) FlushDocument();
        if (day_ && !IsDayChild(code)) FlushDay();
        if (!StartsWith(code, "C4") || code == "C495") register_.reset();
        if (transport_ && !IsTransportChild(code)) FlushTransport();
        if (!headerRead_ && code != "0000") NotAnEfd();
        if (headerPending_ && code != "0000" && code != "0001" && code != "0005") {
            headerPending_ = false;
            handler_.OnHeader(reading_.header);
        }
        if (IsContribuicoesRecord(code))
            Refuse("o registro " + std::string(code) +
                   " é da EFD Contribuições (PIS/Cofins): o arquivo não é uma EFD ICMS/IPI.");

        if (code == "0000") return ReadHeader();
        if (code == "0005") return ParseCompanyName(record_, reading_.header);
        if (code == "0150") return ReadParticipant();
        if (code == "C100") return ReadDocument();
        if (code == "C170" || code == "C190") return ReadDocumentChild(code);
        if (code == "C400") return CheckFields(true), void(register_ = ParseCashRegister(record_));
        if (code == "C405") return ReadDay();
        if (code == "C490") {
            if (!day_) Refuse("registro C490 fora de um C405 (redução Z).");
            return CheckFields(true), day_->summaries.push_back(ParseC490(record_));
        }
        if (code == "D100") return ReadTransport();
        if (code == "D190") return ReadTransportChild();
        if (code == "E110") return CheckFields(true), handler_.OnApuracao(ParseApuracao(record_));
        if (code == "9900")
            return CheckFields(true),
                   counts_.Declare(record_.line, record_.Text(1), record_.Integer(2));
        if (code == "9999") return ReadEnd();
        if ((code[0] == 'C' || code[0] == 'D') && (code[3] == '0' || code[3] == '6') &&
            IsOtherDebitRecord(code, record_.Text(2)))
            ++otherDebits_[std::string(code)];
        if (code[1] == '9' && code.substr(2) == "90") return CheckBlockEnd(code);
    }

    void ReadHeader() {
        if (headerRead_) Refuse("um segundo registro 0000: o arquivo tem uma escrituração só.");
        if (record_.Text(1) == "LECD")
            Refuse("o arquivo é uma Escrituração Contábil Digital (ECD), não uma EFD ICMS/IPI.");
        if (record_.Size() == 14)
            Refuse("o arquivo é uma EFD Contribuições (PIS/Cofins): o seu registro 0000 tem 14 "
                   "campos; o da EFD ICMS/IPI tem 15.");
        CheckFields(true);
        reading_.header = ParseHeader(record_);
        headerRead_ = headerPending_ = true;
        const Header &h = reading_.header;
        if (!h.cnpj.empty() && !ValidCnpj(h.cnpj))
            findings_.Add(h.line, "CNPJ (0000)",
                          "o CNPJ " + h.cnpj +
                              " do contribuinte não tem dígitos verificadores válidos.");
        if (!h.cpf.empty() && !ValidCpf(h.cpf))
            findings_.Add(h.line, "CPF (0000)",
                          "o CPF " + h.cpf +
                              " do contribuinte não tem dígitos verificadores válidos.");
    }

    void ReadParticipant() {
        CheckFields(true);
        const Participant p = ParseParticipant(record_);
        for (const auto &[field, fault] : ParticipantFaults(p))
            findings_.Add(record_.line, record_.FieldName(field) + " (0150)", fault);
        handler_.OnParticipant(p);
    }

    void ReadDocument() {
        const bool own = record_.Text(1) == "1" && record_.Text(2) == "0";
        CheckFields(own);
        document_ = ParseDocument(record_);
        ++(document_->OwnOutput() ? reading_.ownOutputs : reading_.otherDocuments);
    }

    void ReadDocumentChild(std::string_view code) {
        if (!document_) Refuse("registro " + std::string(code) + " fora de um registro C100.");
        const bool own = document_->OwnOutput();
        CheckFields(own);
        if (!own) return;
        if (code == "C170")
            document_->items.push_back(ParseItem(record_));
        else
            document_->summaries.push_back(ParseC190(record_));
    }

    void ReadDay() {
        if (!register_) Refuse("registro C405 fora de um C400 (equipamento ECF).");
        CheckFields(true);
        day_ = *register_;
        ParseCashRegisterDay(record_, *day_);
        ++reading_.cashRegisterDays;
    }

    void ReadTransport() {
        const bool own = record_.Text(1) == "1" && record_.Text(2) == "0";
        CheckFields(own);
        transport_ = ParseTransportDocument(record_);
        ++(transport_->OwnOutput() ? reading_.transportOutputs : reading_.otherTransportDocuments);
    }

    void ReadTransportChild() {
        if (!transport_) Refuse("registro D190 fora de um registro D100.");
        const bool own = transport_->OwnOutput();
        CheckFields(own);
        if (own) transport_->summaries.push_back(ParseD190(record_));
    }

    void CheckBlockEnd(std::string_view code) {
        CheckFields(true);
        const std::int64_t declared = record_.Integer(1);
        // The 9999 that closes the file is a line of block 9 still to come.
        const std::int64_t read = counts_.BlockLines(code[0]) + (code[0] == '9' ? 1 : 0);
        if (declared != read)
            findings_.Add(record_.line, record_.FieldName(1) + " (" + std::string(code) + ")",
                          "o bloco " + std::string(1, code[0]) + " declara " +
                              std::to_string(declared) + " linhas e tem " + std::to_string(read) +
                              ".");
    }

    void ReadEnd() {
        CheckFields(true);
        const std::int64_t declared = record_.Integer(1);
        if (declared != record_.line)
            findings_.Add(record_.line, "QTD_LIN (9999)",
                          "o arquivo declara " + std::to_string(declared) + " linhas e tem " +
                              std::to_string(record_.line) + ".");
        counts_.CheckDeclared(findings_);
        documents_.Finish(reading_.header);
        ended_ = true;
    }

    void FlushDocument() {
        if (document_->OwnOutput()) documents_.Check(reading_.header, *document_);
        handler_.OnDocument(*document_);
        document_.reset();
    }
    void FlushDay() {
        handler_.OnCashRegisterDay(*day_);
        day_.reset();
    }
    void FlushTransport() {
        handler_.OnTransportDocument(*transport_);
        transport_.reset();
    }

    void Warnings() {
        auto &w = reading_.warnings;
        if (bom_ || (utf8Lines_ > 0 && latin1Lines_ == 0))
            w.push_back("o arquivo está codificado em UTF-8, não em ISO-8859-1 como pede a EFD: "
                        "lido como UTF-8.");
        else if (utf8Lines_ > 0)
            w.push_back(std::to_string(utf8Lines_) + " linhas escritas em UTF-8 (a primeira é a " +
                        std::to_string(firstUtf8_) +
                        ") num arquivo em ISO-8859-1: lidas cada uma como está escrita.");
        if (barless_ > 0)
            w.push_back(std::to_string(barless_) + " linhas sem o '|' inicial (a primeira é a " +
                        std::to_string(firstBarless_) + "), lidas como se o tivessem.");
        if (reading_.header.codVer > kNewestLayout)
            w.push_back("leiaute " + std::to_string(reading_.header.codVer) + ", mais novo que o " +
                        std::to_string(kNewestLayout) +
                        " que este programa conhece: lido pelos campos do " +
                        std::to_string(kNewestLayout) + ".");
    }

    LineSource &source_;
    EfdHandler &handler_;
    EfdReading reading_;
    Findings findings_;
    RecordCounts counts_;
    DocumentChecks documents_;
    Record record_;
    std::string repaired_;
    bool headerRead_ = false, headerPending_ = false, ended_ = false, bom_ = false;
    long utf8Lines_ = 0, firstUtf8_ = 0, latin1Lines_ = 0, barless_ = 0, firstBarless_ = 0;
    std::map<std::string, std::int64_t> otherDebits_;
    std::optional<Document> document_;
    std::optional<CashRegisterDay> register_, day_;
    std::optional<TransportDocument> transport_;
};

} // namespace

EfdReading ReadEfdFile(const std::string &path, EfdHandler &handler) {
    const auto source = LineSource::OpenFile(path);
    return Reader(*source, handler).Run();
}

EfdReading ReadEfdBytes(std::string_view bytes, EfdHandler &handler) {
    const auto source = LineSource::OverBytes(bytes);
    return Reader(*source, handler).Run();
}

} // namespace vazod::fiscal::efd
