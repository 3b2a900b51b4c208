// Not a test: one final print from the register's window, as a user makes it, for the
// tests that run several prints at once (each a process of its own, as users are).
//   register_window_print URL COMPANY DD/MM/YYYY DD/MM/YYYY FILE
// opens the window on the stand-in of URL, fills the company and period, presses
// "Próximo livro/folha", answers Yes to every question and prints to FILE through the
// print dialog's "print to file". Exit status 0 when the print ended without an error
// (the error on standard error otherwise: 1).
#include <iostream>
#include <string>

#include <QTest>

#include "RegisterWindowSupport.h"
#include "core/DateTime.h"
#include "core/FormatSettings.h"
#include "report/PrinterDevice.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

using namespace vazod;
using namespace vazod::saidas;

int main(int argc, char **argv) {
    if (argc != 6) {
        std::cerr << "usage: register_window_print URL COMPANY INICIO FIM FILE\n";
        return 2;
    }
    const std::string url = argv[1], file = argv[5];
    const int company = std::stoi(argv[2]);
    int status = 0;
    try {
        ui::Application();
        core::LibrarySettings() = core::FormatSettings::Brazilian();
        core::LibrarySettings().ShortDateFormat = "dd/mm/yyyy";
        ui::Application().OnException = [&status](const std::exception &e) {
            std::cerr << e.what() << "\n";
            status = 1;
        };
        report::TppPrinterDevice::PrintDialog() = [&file](QPrinter &printer, bool) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(file));
            return true;
        };
        saidas::test::HostSession session(saidas::test::HostSession::Url{url});
        session.SetEmpresa(company);
        saidas::test::SharedLookup lookup;
        ui::DialogScript script;
        for (int i = 0; i < 4; ++i)
            script.QueueAnswer(ui::mrYes);
        auto window = saidas::test::MakeRegisterWindow();
        window->Show();
        if (!QTest::qWaitForWindowExposed(window.get())) throw core::Exception("no window");
        window->Lkcb_Empresa->SetKeyValue(core::Variant::FromInteger(company));
        window->dtedtInicial->SetDate(core::StrToDate(argv[3]));
        window->dtedtFinal->SetDate(core::StrToDate(argv[4]));
        window->Ledger->B_ProximoLivro->Click();
        window->B_Imprime->click();
        for (const auto &m : script.Messages())
            std::cerr << "asked: " << m.Text << "\n";
        window.reset();
    } catch (const std::exception &e) {
        std::cerr << e.what() << "\n";
        status = 1;
    }
    ui::DestroyApplication();
    return status;
}
