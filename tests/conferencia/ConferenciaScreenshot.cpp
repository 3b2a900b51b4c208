// Opens the register's window on the fixture stand-in, runs "Conferir" for November
// 2011 against the shared NF-e samples (none of them the fixture company's, so its
// invoices are "sem XML"), and from the preview window prints to a file and saves as
// PDF, as a user would (run under xvfb-run -a):
//   conferencia_screenshot OUTDIR
//     parameters.png    the window with the folder filled in
//     preview.png       the report in the preview window
//     print-dialog.png  the print dialog the preview's "Imprime" opens (then cancelled)
//     impresso.pdf      the report printed to a file from the preview
#include <filesystem>
#include <iostream>

#include <QApplication>
#include <QDialog>
#include <QPrintDialog>
#include <QTest>
#include <QTimer>

#include "RegisterWindowSupport.h"
#include "ScreenshotTool.h"
#include "SharedData.h"
#include "core/DateTime.h"
#include "forms/U_Preview.h"
#include "lookups/SharedLookups.h"
#include "report/PrinterDevice.h"
#include "ui/Application.h"

using namespace vazod;
using namespace vazod::saidas;

namespace {

// Runs `action` on the first modal window of type T, polling until one shows.
template <typename T> void WhenShows(std::function<void(T *)> action) {
    auto *timer = new QTimer;
    timer->setInterval(100);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto *w = dynamic_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(w);
        }
    });
    timer->start();
}

int Shoot(saidas::test::HostSession &, const std::filesystem::path &out) {
    ui::Application().OnException = [](const std::exception &e) {
        std::cerr << "error: " << e.what() << "\n";
    };
    bool ok = true;
    saidas::test::SharedLookup lookup;
    auto window = saidas::test::MakeRegisterWindow();
    window->Show();
    if (!QTest::qWaitForWindowExposed(window.get())) return 1;
    TF_Relatorio_Saida_icms_ipi &w = *window;
    w.dtedtInicial->SetDate(core::EncodeDate(2011, 11, 1));
    w.dtedtFinal->SetDate(core::EncodeDate(2011, 11, 30));
    w.Conferencia->edtPastaXml->setText(
        QString::fromStdString(vazod::test::SharedDataDir("nfe").value_or("").string()));
    QApplication::processEvents();
    ok = vazod::test::SavePicture(w.grab(), out / "parameters.png") && ok;

    const std::filesystem::path pdf = out / "impresso.pdf";
    WhenShows<TF_Preview>([&](TF_Preview *preview) {
        if (!QTest::qWaitFor([preview] { return preview->Executed; }, 10000))
            std::cerr << "the preview made no pages\n";
        QTest::qWait(300);
        ok = vazod::test::SavePicture(preview->grab(), out / "preview.png") && ok;
        // The system's print dialog, as "Imprime" opens it: grabbed, then cancelled.
        WhenShows<QPrintDialog>([&](QPrintDialog *dialog) {
            QTest::qWait(300);
            ok = vazod::test::SavePicture(dialog->grab(), out / "print-dialog.png") && ok;
            dialog->reject();
        });
        preview->B_Imprime->Click();
        // Printed again, to a PDF file as the dialog's "Print to file" would.
        auto &printDialog = report::TppPrinterDevice::PrintDialog();
        const auto systemDialog = printDialog;
        printDialog = [&pdf](QPrinter &printer, bool allowPrintToFile) {
            if (!allowPrintToFile) std::cerr << "the report does not allow printing to a file\n";
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf.string()));
            return true;
        };
        preview->B_Imprime->Click();
        printDialog = systemDialog;
        std::cerr << (std::filesystem::exists(pdf) ? "wrote " : "did not write ") << pdf.string()
                  << "\n";
        ok = std::filesystem::exists(pdf) && ok;
        preview->B_Sair->Click();
    });
    w.Conferencia->B_Conferir->Click();
    w.close();
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    return vazod::test::RunScreenshotTool(argc, argv, "conferencia_screenshot", Shoot);
}
