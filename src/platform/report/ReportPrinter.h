#pragma once
// Printer output of a report (the print library: QtPrintSupport). The report engine
// itself needs no printing support; a program that prints on printers installs the
// printer device once, and a report's printer is created here on first use.

#include <QPrinter>

namespace vazod::report {

class TppReport;

// Lets TppReport::Print() with DeviceType Printer print, through TppPrinterDevice.
void InstallPrinterDevice();

// The printer of `report`'s Printer output.
QPrinter &PrinterOf(TppReport &report);

} // namespace vazod::report
