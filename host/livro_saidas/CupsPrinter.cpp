#include "CupsPrinter.h"

#include <cups/cups.h>

#include "core/Exceptions.h"

namespace vazod::saidas::batch {

bool PrinterExists(const std::string &name) {
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
    if (!dest) return false;
    cupsFreeDests(1, dest);
    return true;
}

void PrintPdf(const std::string &name, const std::string &pdf, const std::string &title) {
    if (cupsPrintFile(name.c_str(), pdf.c_str(), title.c_str(), 0, nullptr) == 0)
        throw core::Exception("impressora " + name + ": " + cupsLastErrorString());
}

} // namespace vazod::saidas::batch
