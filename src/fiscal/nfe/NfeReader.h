#pragma once
// Reads NF-e/NFC-e XML (layouts 2.00 to 4.00: the fields read here did not move)
// as a stream: nfeProc, NFe, enviNFe, procEventoNFe, retEnvEvento, events appended
// inside an nfeProc, procInutNFe and retInutNFe (also inside a SOAP envelope). Any
// other XML reads as a file with nothing in it. Hostile input is refused by the XML
// stream (no DTD or entity, depth and text limits) and here (at most
// kMaxItemsPerInvoice items, kMaxInvoicesPerFile invoices, a number that is not one).
//
//   NfeStreamReader reader("nota.xml");
//   reader.Feed(bytes, n, false); ... reader.Feed(nullptr, 0, true);
//   const NfeFileContent &content = reader.Content();

#include <memory>
#include <string>

#include "fiscal/nfe/NfeContent.h"
#include "xml/XmlStream.h"

namespace vazod::fiscal::nfe {

inline constexpr std::size_t kMaxItemsPerInvoice = 990; // the layout's own limit
inline constexpr std::size_t kMaxInvoicesPerFile = 50;  // a batch (enviNFe) holds 50

class NfeStreamReader {
  public:
    NfeStreamReader();
    ~NfeStreamReader();
    // Raises xml::EXmlError with the reason and line.
    void Feed(const char *data, std::size_t size, bool last);
    const NfeFileContent &Content() const;

  private:
    class Handler;
    std::unique_ptr<Handler> handler_;
    std::unique_ptr<xml::XmlStream> stream_;
};

// A whole file or buffer at once.
NfeFileContent ReadNfeXml(std::string_view bytes);

} // namespace vazod::fiscal::nfe
