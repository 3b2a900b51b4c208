// Reading an NF-e XML file, whatever bytes it holds: the reader gives the file's
// content or a clear xml::EXmlError; never a crash, a hang or another exception. The
// rules then run on whatever was read, as the conferência and the importer run them.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fiscal/nfe/NfeReader.h"
#include "fiscal/nfe/NfeRules.h"

using namespace vazod::fiscal;
using namespace vazod::fiscal::nfe;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    try {
        // Fed in two pieces, as a stream is: a cut anywhere must not matter.
        NfeStreamReader reader;
        reader.Feed(bytes.data(), size / 2, false);
        reader.Feed(bytes.data() + size / 2, size - size / 2, true);
        for (const NfeInvoice &inv : reader.Content().invoices) {
            const DocumentFigures d =
                BookFigures(inv, ProtocolSituation(inv).value_or(Situation::Authorised));
            if (d.number != inv.number) std::abort();
            for (const NfeItem &item : inv.items) {
                const vazod::fiscal::BookLine c = BookColumns(item);
                if (c.isentasIcms < 0 || c.outrasIcms < 0) std::abort();
            }
        }
        for (const NfeEvent &e : reader.Content().events)
            (void)KeyOfIssuer(e.key, "34128745000152");
    } catch (const vazod::xml::EXmlError &) {
    }
    return 0;
}
