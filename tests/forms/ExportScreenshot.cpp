// Renders the export dialog (TF_RelatorioExportar) to a PNG, with a path typed in:
//   forms_export_screenshot out.png [scale]
#include <QApplication>
#include <QTimer>

#include "core/FormatSettings.h"
#include "forms/U_RelatorioExportar.h"
#include "ui/Application.h"

using namespace vazod;

// Creates the export dialog, fills in a path, and lets a timer save a scaled picture of it and end
// the event loop.
int main(int argc, char **argv) {
    QApplication app(argc, argv);
    core::LibrarySettings() = core::FormatSettings::Brazilian();
    auto *dialog = ui::CreateForm<saidas::TF_RelatorioExportar>();
    dialog->Show();
    dialog->caminho->setText("/home/contabil/livro-saidas-2026-01.xlsx");
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog);
    dialog->caminho->setFocus();
    const int scale = argc > 2 ? std::atoi(argv[2]) : 1;
    // The delay gives the event loop time to lay out and paint the dialog. The references stay
    // valid because exec() below runs within this scope.
    QTimer::singleShot(200, [&] {
        QImage image = dialog->grab().toImage();
        image = image.scaled(image.size() * scale);
        image.save(QString::fromLocal8Bit(argc > 1 ? argv[1] : "export.png"));
        app.quit();
    });
    const int rc = app.exec();
    // Runs while `app` still exists, since Qt widgets must not outlive the QApplication.
    ui::DestroyApplication();
    return rc;
}
