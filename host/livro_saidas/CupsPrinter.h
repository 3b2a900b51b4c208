#pragma once
// Printing without widgets: the book is written as a PDF and handed to a CUPS queue.

#include <string>

namespace vazod::saidas::batch {

bool PrinterExists(const std::string &name);
// Queues `pdf` on the printer `name`; raises core::Exception with CUPS's reason.
void PrintPdf(const std::string &name, const std::string &pdf, const std::string &title);

} // namespace vazod::saidas::batch
