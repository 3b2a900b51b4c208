/*
 * Reads an EFD ICMS/IPI file in one streaming pass, hands its own outputs to a document sink and
 * gathers the period's ICMS totals and the file's faults. The reader drives a collector that
 * checks the header, turns each C100 into figures and holds them until their day is settled; that
 * day decides whether they count, are dropped or join the voided numbers. Closing the pass
 * releases the documents still waiting before voided ranges are built. The collector writes
 * straight into the caller's result, whose complete flag decides whether the comparison with the
 * book is finished.
 */
#include "conferencia/EfdSource.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "conferencia/ConferenciaErrors.h"
#include "core/Exceptions.h"
#include "fiscal/efd/EfdBookRules.h"
#include "fiscal/efd/EfdError.h"
#include "fiscal/efd/EfdLayouts.h"
#include "fiscal/efd/EfdReader.h"

namespace vazod::saidas::conferencia {

namespace {

namespace efd = fiscal::efd;

std::string Day(core::TDateTime d) {
    return core::FormatDateTime("dd/mm/yyyy", d);
}

// Digits without leading zeros: a CNPJ or CPF however the database or the file
// writes it ("61.284.593/0001-50", a CPF padded to 14).
std::string Digits(const std::string &text) {
    // Zeros are skipped while nothing has been kept yet, so later ones stay: "007.10" gives "710".
    // A text with no digit but zeros gives an empty string.
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits += c;
    return digits;
}

std::string Where(long line) {
    return "linha " + std::to_string(line);
}

// A document of the file on its way to the book's period: undated ones wait for
// the date of their neighbours (efd::UndatedDocuments, as the importer dates them).
struct Pending {
    fiscal::DocumentFigures figures;
    bool voided = false;
    bool compared = true; // NF-e or NFC-e
    std::int64_t icms = 0;
};

// The file must be the company's and cover the period.
void CheckHeader(const efd::Header &h, const BookCompany &company, core::TDateTime inicio,
                 core::TDateTime fim, const std::string &file) {
    const std::string id = h.cnpj.empty() ? h.cpf : h.cnpj;
    if (Digits(id) != Digits(company.cnpj))
        throw EConferenciaParameters(
            "O arquivo EFD é do " + std::string(h.cnpj.empty() ? "CPF " : "CNPJ ") + id +
            ", que não é o da empresa (" + company.codigoEmpresa + ") " + company.razaoSocial +
            " (" + (company.cpf ? "CPF " : "CNPJ ") + company.cnpj + "): " + file);
    // The file may cover more than the book's period, not less: one from 01/01 to 31/01 serves a
    // book from 10/01 to 20/01, but not a book that ends on 01/02.
    if (inicio < h.dtIni || fim > h.dtFin)
        throw EConferenciaParameters("O período do arquivo EFD (" + Day(h.dtIni) + " a " +
                                     Day(h.dtFin) + ") não cobre o período conferido (" +
                                     Day(inicio) + " a " + Day(fim) + "): " + file);
}

// Keeps references to the company, options, sink and result, so they must outlive it. OnHeader has
// to run before OnDocument, and Finish or Broken comes once the reading has ended.
class Collector : public efd::EfdHandler {
  public:
    // Both limits lose their time of day, so a period ending on 31/01 at 18:00 still takes in
    // documents dated 31/01.
    Collector(const BookCompany &company, core::TDateTime inicio, core::TDateTime fim,
              const EfdSourceOptions &options, DocumentSink &sink, EfdSource &out)
        : company_(company), inicio_(std::trunc(inicio)), fim_(std::trunc(fim)), options_(options),
          sink_(sink), out_(out) {}

    void OnHeader(const efd::Header &h) override {
        EfdSummary &s = out_.summary;
        s.cnpj = h.cnpj.empty() ? h.cpf : h.cnpj;
        s.dtIni = h.dtIni;
        s.dtFin = h.dtFin;
        s.layout = h.codVer;
        CheckHeader(h, company_, inicio_, fim_, out_.file);
        // With a file of a whole month and a book of its first half this is false: E110 then
        // totals more days than the book has.
        out_.apuracao.wholePeriod = inicio_ == h.dtIni && fim_ == h.dtFin;
        ipiTaxpayer_ = efd::IsIpiTaxpayer(h);
        // Created here because it needs the file's first day, known from the header; OnDocument
        // and Finish dereference it without a test.
        undated_.emplace(h.dtIni);
        headerRead_ = true;
    }

    void OnDocument(const efd::Document &d) override {
        Tick();
        if (!d.OwnOutput()) {
            ++out_.summary.otherDocuments;
            return;
        }
        const std::optional<int> series = efd::SeriesNumber(d.ser);
        if (!series) {
            Fault(d.line, "SER (C100)",
                  "a série '" + d.ser + "' não é um número: o documento não foi conferido.");
            return;
        }
        Pending p;
        fiscal::DocumentFigures &f = p.figures;
        f.key = d.chvNfe;
        // Model 0 marks any other model: such a document is not handed to the sink, yet its ICMS
        // still enters the C190 total in Dated.
        f.model = d.codMod == "55" ? fiscal::kModelNfe : d.codMod == "65" ? fiscal::kModelNfce : 0;
        p.compared = f.model != 0;
        f.series = *series;
        f.number = d.numDoc.value_or(0);
        f.origin = Where(d.line);
        f.line = d.line;
        // Amounts are summed for regular documents alone; cancelled and denied ones go on with
        // their situation and no amount added, voided ones as mere numbers.
        switch (efd::SituationOf(d.codSit)) {
        case efd::BookSituation::Voided: p.voided = true; break;
        case efd::BookSituation::Cancelled: f.situation = fiscal::Situation::Cancelled; break;
        case efd::BookSituation::Denied: f.situation = fiscal::Situation::Denied; break;
        case efd::BookSituation::Regular:
            for (const efd::TaxSummary &c190 : d.summaries) {
                // One C190 may give several book lines, so its ICMS is added here, outside the
                // inner loop, to count once.
                p.icms += c190.vlIcms;
                for (const fiscal::BookLine &line : efd::BookLinesOf(c190, d.items, ipiTaxpayer_)) {
                    f.accountingValue += line.valorContabil;
                    f.Add(line);
                }
            }
            break;
        }
        // Grouped by model and series, for example "55/1". The callback may run during a later
        // call, when this function's locals are gone, so the document is moved in and handed back
        // by value.
        undated_->Add(d.codMod + "/" + std::to_string(*series), d.dtDoc, std::move(p),
                      [this](Pending q, core::TDateTime day) { Dated(std::move(q), day); });
    }

    void OnCashRegisterDay(const efd::CashRegisterDay &day) override {
        Tick();
        if (!InPeriod(day.dtDoc)) return;
        for (const efd::TaxSummary &s : day.summaries)
            out_.apuracao.c490 += s.vlIcms;
        ++out_.summary.cashRegisterDays;
    }

    void OnTransportDocument(const efd::TransportDocument &d) override {
        Tick();
        if (!d.OwnOutput() || (d.dtDoc && !InPeriod(*d.dtDoc))) return;
        for (const efd::TaxSummary &s : d.summaries)
            out_.apuracao.d190 += s.vlIcms;
        ++out_.summary.transportOutputs;
    }

    void OnApuracao(const efd::Apuracao &a) override {
        out_.apuracao.totalDebits = a.vlTotDebitos;
        out_.apuracao.e110Line = a.line;
    }

    // The documents dated, the voided numbers made ranges, the file's own faults.
    void Finish(const efd::EfdReading &reading) {
        // Must come before VoidedRanges: releasing the waiting documents can still add numbers to
        // voided_.
        undated_->Finish([this](Pending q, core::TDateTime day) { Dated(std::move(q), day); });
        VoidedRanges();
        out_.apuracao.notSummed = reading.otherDebitRecords;
        for (const efd::EfdFinding &f : reading.findings)
            Fault(f.line, f.field, f.message);
        // The reader's notes on how it read the file are faults of the file (its
        // encoding, lines without their first bar), but for the last one when the
        // layout is newer than the reader's: that one is the reader's, not the file's.
        std::size_t notes = reading.warnings.size();
        // Testing notes first keeps the unsigned count from wrapping below zero. With three
        // warnings and a newer layout, the first two become faults.
        if (reading.header.codVer > efd::kNewestLayout && notes > 0) --notes;
        for (std::size_t i = 0; i < notes; ++i)
            Fault(0, "", reading.warnings[i]);
        if (!out_.apuracao.totalDebits)
            Fault(0, "E110", "o arquivo não tem o registro E110 (apuração do ICMS).");
        // Set after the documents and ranges have reached the sink; while it is false,
        // ReadEfdSource makes no comparison.
        out_.summary.complete = true;
        if (options_.progress) options_.progress(read_, true);
    }

    // A file that broke the format after its header: said where, nothing compared.
    void Broken(const efd::EEfdInvalid &e) {
        // Totals summed up to the break are partial and would read as a difference from the book,
        // so they are cleared; faults and summary counts gathered so far stay.
        out_.apuracao = {};
        Fault(e.Line(), e.Field(),
              e.Detail() + " O arquivo não foi conferido com o livro a partir daí.");
    }

    bool HeaderRead() const { return headerRead_; }

  private:
    bool InPeriod(core::TDateTime day) const {
        return std::trunc(day) >= inicio_ && std::trunc(day) <= fim_;
    }

    void Tick() {
        if (options_.cancel && options_.cancel->load()) throw core::EAbort();
        if (++read_ % 1000 == 0 && options_.progress) options_.progress(read_, false);
    }

    // Counts a document once its day is settled. The order of the tests matters: the period first,
    // then voided numbers, which carry no ICMS, then the C190 total, which includes models that
    // are not compared, and last the sink.
    void Dated(Pending p, core::TDateTime day) {
        EfdSummary &s = out_.summary;
        if (!InPeriod(day)) {
            ++s.outsidePeriod;
            return;
        }
        if (p.voided) {
            if (p.compared) voided_.push_back({p.figures, std::trunc(day)});
            return;
        }
        out_.apuracao.c190 += p.icms;
        if (!p.compared) {
            ++s.otherModels;
            return;
        }
        p.figures.date = std::trunc(day);
        ++s.documents;
        if (p.figures.situation == fiscal::Situation::Cancelled) ++s.cancelled;
        if (p.figures.situation == fiscal::Situation::Denied) ++s.denied;
        sink_.Add(p.figures, static_cast<SourcePlace>(p.figures.line));
    }

    // Consecutive voided numbers of one model and series make one range, dated and
    // placed by its first number.
    void VoidedRanges() {
        std::sort(voided_.begin(), voided_.end(), [](const Voided &a, const Voided &b) {
            return std::tie(a.figures.model, a.figures.series, a.figures.number) <
                   std::tie(b.figures.model, b.figures.series, b.figures.number);
        });
        out_.summary.voidedNumbers = voided_.size();
        for (std::size_t i = 0; i < voided_.size();) {
            const fiscal::DocumentFigures &first = voided_[i].figures;
            std::size_t j = i;
            // Accepting the next number or a lower one joins repeated numbers too: 5, 6, 6 and 8
            // give the ranges 5 to 6 and 8 to 8, though voidedNumbers counts four. j stops on the
            // run's last entry and the next run starts after it.
            while (j + 1 < voided_.size() && voided_[j + 1].figures.model == first.model &&
                   voided_[j + 1].figures.series == first.series &&
                   voided_[j + 1].figures.number <= voided_[j].figures.number + 1)
                ++j;
            fiscal::VoidedRange r;
            r.model = first.model;
            r.series = first.series;
            r.first = first.number;
            r.last = voided_[j].figures.number;
            r.date = voided_[i].day;
            r.origin = first.origin;
            r.line = first.line;
            sink_.AddVoided(std::move(r));
            i = j + 1;
        }
    }

    void Fault(long line, const std::string &field, const std::string &message) {
        Finding &f = out_.faults.emplace_back();
        f.kind = FindingKind::EfdInvalido;
        f.source = FindingSource::Efd;
        f.empresa = company_.codigoEmpresa;
        f.campo = field;
        f.linha = line;
        f.detalhe = line > 0 ? Where(line) + ": " + message : message;
    }

    struct Voided {
        fiscal::DocumentFigures figures;
        core::TDateTime day;
    };

    const BookCompany &company_;
    core::TDateTime inicio_, fim_;
    const EfdSourceOptions &options_;
    DocumentSink &sink_;
    EfdSource &out_;
    bool ipiTaxpayer_ = false, headerRead_ = false;
    std::size_t read_ = 0;
    std::optional<efd::UndatedDocuments<Pending>> undated_;
    std::vector<Voided> voided_;
};

// Reads up to the header and stops there.
struct HeaderOnly : efd::EfdHandler {
    // An empty type thrown to leave the reader as soon as the header is known; it signals success,
    // and CheckEfdFile catches it.
    struct Read {};
    void OnHeader(const efd::Header &h) override {
        header = h;
        throw Read{};
    }
    efd::Header header;
};

} // namespace

void CheckEfdFile(const std::string &file, const BookCompany &company, core::TDateTime inicio,
                  core::TDateTime fim) {
    HeaderOnly h;
    try {
        efd::ReadEfdFile(file, h);
    } catch (const HeaderOnly::Read &) {
        return CheckHeader(h.header, company, std::trunc(inicio), std::trunc(fim), file);
    } catch (const efd::EEfdInvalid &e) {
        // Before its header the file is no EFD ICMS/IPI of anyone: a wrong parameter.
        throw EConferenciaParameters(std::string(e.what()) + " (" + file + ")");
    }
    // A file read to its end without a record after its 0000 block: its header comes
    // with the end, and the full read checks it.
}

EfdSource ReadEfdDocuments(const std::string &file, const BookCompany &company,
                           core::TDateTime inicio, core::TDateTime fim, DocumentSink &sink,
                           const EfdSourceOptions &options) {
    EfdSource source;
    source.file = file;
    Collector collector(company, inicio, fim, options, sink, source);
    try {
        const efd::EfdReading reading = efd::ReadEfdFile(file, collector);
        collector.Finish(reading);
    } catch (const efd::EEfdInvalid &e) {
        // The flag splits the outcomes: without an accepted header the file is a wrong parameter
        // and this throws; after one, the break becomes a fault in a result whose complete flag
        // stays false.
        if (!collector.HeaderRead())
            throw EConferenciaParameters(std::string(e.what()) + " (" + file + ")");
        collector.Broken(e);
    }
    return source;
}

EfdSource ReadEfdSource(const std::string &file, const BookData &book,
                        const EfdSourceOptions &options) {
    SourceComparer comparer(book, kEfdKinds);
    EfdSource source =
        ReadEfdDocuments(file, book.company, book.inicio, book.fim, comparer, options);
    // Documents after a break were never read and would all look missing from the file, so the
    // comparer is not finished and the faults return with an empty comparison.
    if (!source.summary.complete) return source;
    SourcePlaces places;
    // The collector gave each document's line as its place; these two turn it back, 120 becoming
    // "linha 120" for the text and 120 for the line.
    places.name = [](SourcePlace line) { return Where(static_cast<long>(line)); };
    places.line = [](SourcePlace line) { return static_cast<long>(line); };
    source.matched = comparer.Finish(source.comparison, places, true, true).matched;
    return source;
}

} // namespace vazod::saidas::conferencia
