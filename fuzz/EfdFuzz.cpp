// Reading an EFD ICMS/IPI file, whatever its bytes: the reader hands over records or
// refuses the file with EEfdInvalid; never a crash, a hang or another exception. What
// it hands over goes through the book's rules too (lines of each C190 and C490, the
// dates of undated documents), and what it reports stays within its bounds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fiscal/efd/EfdBookRules.h"
#include "fiscal/efd/EfdError.h"
#include "fiscal/efd/EfdReader.h"

using namespace vazod::fiscal::efd;

namespace {

class Book : public EfdHandler {
  public:
    explicit Book(vazod::core::TDateTime first) : undated_(first) {}
    void OnHeader(const Header &h) override {
        ipi_ = IsIpiTaxpayer(h);
        if (h.dtFin < h.dtIni) std::abort();
    }
    void OnDocument(const Document &d) override {
        for (const TaxSummary &s : d.summaries)
            for (const vazod::fiscal::BookLine &l : BookLinesOf(s, d.items, ipi_))
                Check(l);
        undated_.Add(d.codMod + "/" + d.ser, d.dtDoc, 0, [](int, vazod::core::TDateTime) {});
        (void)SituationOf(d.codSit);
        (void)SeriesNumber(d.ser);
    }
    void OnCashRegisterDay(const CashRegisterDay &day) override {
        for (const TaxSummary &s : day.summaries)
            Check(CashRegisterLineOf(s));
    }
    void Finish() {
        undated_.Finish([](int, vazod::core::TDateTime) {});
    }

  private:
    // What is outside the ICMS base is split, never made up.
    static void Check(const vazod::fiscal::BookLine &l) {
        if (l.isentasIcms < 0 || l.outrasIcms < 0) std::abort();
        const std::int64_t outside = l.valorContabil - l.baseIcms;
        if (outside > 0 && l.isentasIcms + l.outrasIcms != outside) std::abort();
    }
    bool ipi_ = false;
    UndatedDocuments<int> undated_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    Book book(0);
    try {
        const EfdReading r = ReadEfdBytes(bytes, book);
        book.Finish();
        if (r.findings.size() > kMaxFindings + 1) std::abort();
        if (r.bytes > static_cast<std::int64_t>(size)) std::abort();
    } catch (const EEfdInvalid &e) {
        if (e.Line() < 0) std::abort();
    }
    return 0;
}
