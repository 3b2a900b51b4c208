/*
 * Connects reports to printers: the installed maker builds a printer device around the report's
 * own QPrinter, with the dialog options the report has at that moment.
 */
#include "report/ReportPrinter.h"

#include "report/PrinterDevice.h"
#include "report/Report.h"

namespace vazod::report {

void InstallPrinterDevice() {
    TppReport::PrinterDeviceMaker() = [](TppReport &report) -> std::unique_ptr<TppDevice> {
        return std::make_unique<TppPrinterDevice>(PrinterOf(report), report.ShowPrintDialog,
                                                  report.AllowPrintToFile);
    };
}

QPrinter &PrinterOf(TppReport &report) {
    // Kept between jobs, so settings chosen in the dialog carry over to the next one.
    if (!report.PrinterSlot)
        report.PrinterSlot = std::make_shared<QPrinter>(QPrinter::HighResolution);
    return *report.PrinterSlot;
}

} // namespace vazod::report
