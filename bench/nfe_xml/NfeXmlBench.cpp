// Reading NF-e XML: documents per second, all measured in this run against reading
// the same bytes alone.
// 1. One core, invoices in memory: a look at every byte (the baseline), libexpat
//    bare (the parser chosen), our XmlStream over it, the whole NF-e reader with the
//    book's figures (what the conferência does per invoice), and the alternatives
//    bare: libxml2's xmlTextReader, QXmlStreamReader, pugixml's DOM.
// 2. A month of invoices as loose files on two cores: the files read alone
//    (baseline), a book holding the same documents made from them (packed, as the
//    conferência holds the database's), then the conferência's side of the XML
//    (ReadXmlSource: the folder read, each invoice to the book's figures, compared
//    with the book as it comes).
// 3. Memory: the same over a million invoices in zip archives, with the peak
//    resident memory of the check (the book's included), then the reader alone over
//    them (each invoice to its figures and dropped), whose memory must stay flat.
// Usage: bench_nfe_xml [month [memory [dir]]]: 100000 and 1000000 invoices by
// default (0 leaves a part out), in ./nfe-xml-bench; the invoices are made there in
// the first run (about 0.75 GB of files and 4 GB of zips) and kept for the next.
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CorpusFiles.h"
#include "InvoiceCorpus.h"
#include "Measure.h"
#include "ParserPasses.h"
#include "conferencia/SourceComparison.h"
#include "conferencia/XmlSource.h"
#include "core/DateTime.h"
#include "fiscal/nfe/NfeRules.h"
#include "fiscal/nfe/XmlFolder.h"

using namespace vazod;
using namespace vazod::bench;
namespace conferencia = vazod::saidas::conferencia;
namespace fs = std::filesystem;

namespace {

// Memory freed by the part before goes back to the system, so that the next part's
// peak is its own.
void TrimHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

struct Pass {
    const char *name;
    std::size_t (*run)(std::string_view);
};

void CompareParsers() {
    constexpr int kDocuments = 4000, kRounds = 3;
    std::vector<std::string> corpus;
    std::size_t bytes = 0, smallest = SIZE_MAX, largest = 0;
    for (int i = 1; i <= kDocuments; ++i) {
        corpus.push_back(MakeInvoice(i));
        bytes += corpus.back().size();
        smallest = std::min(smallest, corpus.back().size());
        largest = std::max(largest, corpus.back().size());
    }
    std::printf("1. one core, %d invoices in memory x %d rounds: %.1f KB each on average "
                "(%.1f to %.1f KB)\n",
                kDocuments, kRounds, bytes / 1024.0 / kDocuments, smallest / 1024.0,
                largest / 1024.0);
    const Pass passes[] = {
        {"bytes alone (baseline)", BytesAlone},
        {"libexpat, bare (chosen)", ExpatAlone},
        {"XmlStream (expat, limits)", XmlStreamPass},
        {"NF-e reader + book figures", NfeReaderPass},
        {"libxml2 xmlTextReader", Libxml2Reader},
        {"QXmlStreamReader", QtStreamReader},
        {"pugixml DOM", PugiDom},
    };
    double baseline = 0;
    std::printf("   %-30s %12s %10s %10s\n", "reader", "documents/s", "MB/s", "x baseline");
    for (const Pass &pass : passes) {
        std::size_t check = 0;
        for (const std::string &xml : corpus) // warm up
            check += pass.run(xml);
        const double s = Seconds([&] {
            for (int r = 0; r < kRounds; ++r)
                for (const std::string &xml : corpus)
                    check += pass.run(xml);
        });
        if (baseline == 0) baseline = s;
        const double documents = static_cast<double>(kDocuments) * kRounds;
        std::printf("   %-30s %12.0f %10.1f %10.1f%s\n", pass.name, documents / s,
                    static_cast<double>(bytes) * kRounds / s / 1e6, s / baseline,
                    check == 0 ? " (nothing read!)" : "");
    }
}

conferencia::BookCompany Company() {
    conferencia::BookCompany c;
    c.codigoEmpresa = c.empresasAgrupadas = "1";
    c.cnpj = kCorpusIssuer;
    c.uf = "SP";
    return c;
}

// The documents of a folder packed into a book, as the database's are.
class BookOfFolder : public conferencia::DocumentSink {
  public:
    explicit BookOfFolder(conferencia::BookData &book) : book_(book) {}
    void Add(const fiscal::DocumentFigures &d, conferencia::SourcePlace) override {
        fiscal::DocumentFigures inBook = d;
        inBook.company = "1";
        book_.Add(inBook);
    }
    void AddVoided(fiscal::VoidedRange) override {}
    bool Cancel(const std::string &) override { return false; }
    std::optional<conferencia::SourcePlace> PlaceOf(const std::string &) const override {
        return std::nullopt;
    }

  private:
    conferencia::BookData &book_;
};

// A book that holds the folder's documents (so that the check finds nothing), then
// the conferência's side of the XML over the folder, compared with it as it is read.
void CheckFolder(const char *title, const fs::path &dir, std::int64_t invoices) {
    const RawRead raw = ReadFilesAlone(dir, 2); // also brings the files to the page cache
    double rawSeconds = 0;
    RawRead again;
    rawSeconds = Seconds([&] { again = ReadFilesAlone(dir, 2); });
    TrimHeap();
    ResetPeakRss();
    const long rssBefore = PeakRssKb();
    conferencia::BookData book;
    book.company = Company();
    book.inicio = core::EncodeDate(2026, 3, 1);
    book.fim = core::EncodeDate(2026, 3, 31);
    const double bookSeconds = Seconds([&] {
        BookOfFolder sink(book);
        std::vector<conferencia::Finding> faults;
        conferencia::ReadXmlDocuments(fiscal::nfe::ListXmlFolder(dir), book.company, book.inicio,
                                      book.fim, sink, faults);
    });
    const long rssBookPeak = PeakRssKb();
    TrimHeap();
    const long rssBook = ResidentKb();
    ResetPeakRss();
    const double cpuBefore = CpuSeconds();
    conferencia::XmlSource source;
    const double readSeconds = Seconds([&] { source = conferencia::ReadXmlSource(dir, book); });
    const double cpu = CpuSeconds() - cpuBefore;
    const long rssCheck = PeakRssKb(); // the book's resident memory included
    const long rssPeak = std::max(rssCheck, rssBookPeak);
    const auto perDocument = [&](long kb) { return kb * 1024.0 / static_cast<double>(invoices); };
    std::printf("%s: %lld invoices, %llu files, %.0f MB\n", title, static_cast<long long>(invoices),
                static_cast<unsigned long long>(raw.files), raw.bytes / 1e6);
    std::printf("   files read alone (baseline)    %7.2f s  %10.0f documents/s\n", rawSeconds,
                invoices / rawSeconds);
    std::printf("   the book made of them          %7.2f s  (%zu documents, %zu lines)\n",
                bookSeconds, book.documents.size(), book.LineCount());
    std::printf("   XML read and compared          %7.2f s  %10.0f documents/s  x%.1f baseline "
                "(%zu matched, %zu findings)\n",
                readSeconds, invoices / readSeconds, readSeconds / rawSeconds, source.matched,
                source.findings.size());
    std::printf("   checked in                     %7.2f s  (%.2f s of processor: %.0f "
                "documents/s a core)\n",
                readSeconds, cpu, invoices / cpu);
    std::printf("   peak memory: %.0f MB, %.0f MB over the %.0f MB before: the book %.0f MB "
                "when made (%.0f bytes a document; %.0f MB while it was made), the check %.0f MB "
                "with it (%.0f bytes a document)\n",
                rssPeak / 1024.0, (rssPeak - rssBefore) / 1024.0, rssBefore / 1024.0,
                (rssBook - rssBefore) / 1024.0, perDocument(rssBook - rssBefore),
                (rssBookPeak - rssBefore) / 1024.0, (rssCheck - rssBefore) / 1024.0,
                perDocument(rssCheck - rssBefore));
    if (source.summary.invoices != static_cast<std::size_t>(invoices))
        std::printf("   warning: %zu invoices counted, not %lld\n", source.summary.invoices,
                    static_cast<long long>(invoices));
}

// The reader alone over a folder: each invoice turned into the book's figures and
// dropped, as a stream: its memory must not grow with the number of invoices.
void ReadStreaming(const fs::path &dir, std::int64_t invoices) {
    TrimHeap();
    ResetPeakRss();
    const long rssBefore = PeakRssKb();
    std::size_t read = 0, lines = 0;
    const double s = Seconds([&] {
        fiscal::nfe::ReadXmlFolder(dir, [&](fiscal::nfe::XmlRead &&r) {
            if (!r.content) return;
            for (const fiscal::nfe::NfeInvoice &invoice : r.content->invoices) {
                ++read;
                lines +=
                    fiscal::nfe::BookFigures(invoice, fiscal::Situation::Authorised).lines.size();
            }
        });
    });
    std::printf("   the reader alone (nothing kept)%7.2f s  %10.0f documents/s  peak memory "
                "%.0f MB (%.0f MB over the %.0f MB before)%s\n",
                s, invoices / s, PeakRssKb() / 1024.0, (PeakRssKb() - rssBefore) / 1024.0,
                rssBefore / 1024.0,
                read == static_cast<std::size_t>(invoices) && lines > 0 ? "" : " (not all read!)");
}

} // namespace

int main(int argc, char **argv) {
    const std::int64_t month = argc > 1 ? std::atoll(argv[1]) : 100000;
    const std::int64_t memory = argc > 2 ? std::atoll(argv[2]) : 1000000;
    const fs::path dir = argc > 3 ? fs::path(argv[3]) : fs::path("nfe-xml-bench");
    CompareParsers();
    if (month > 0) {
        EnsureXmlFolder(dir / "month", month);
        CheckFolder("2. a month, loose files, two cores", dir / "month", month);
        ReadStreaming(dir / "month", month);
    }
    if (memory > 0) {
        EnsureZipFolder(dir / "zips", memory);
        CheckFolder("3. zip archives, two cores", dir / "zips", memory);
        ReadStreaming(dir / "zips", memory);
    }
    return 0;
}
