// Renders a print-form window with two numeric fields to a PNG:
//   forms_demo_screenshot out.png [language] [scale]
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "core/FormatSettings.h"
#include "forms/C_Print_Form5.h"
#include "forms/NumEdit.h"
#include "i18n/LangDispatcher.h"

using namespace vazod;

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    core::LibrarySettings() = core::FormatSettings::Brazilian();
    i18n::TsiLangDispatcher dispatcher;
    i18n::SetMainDispatcher(&dispatcher);
    if (argc > 2) dispatcher.SetActiveLanguage(std::atoi(argv[2]));

    saidas::TF_Print_Form5 form;
    form.DoCreate();
    auto *bookLabel = new QLabel("Número do livro:", &form);
    bookLabel->setGeometry(16, 62, 110, 16);
    auto *book = new saidas::TNumEdit(&form, "edtLivro");
    book->setGeometry(130, 58, 90, 22);
    book->SetDecimals(0);
    book->SetValue(12);
    auto *pageLabel = new QLabel("Valor:", &form);
    pageLabel->setGeometry(16, 96, 110, 16);
    auto *amount = new saidas::TNumEdit(&form, "edtValor");
    amount->setGeometry(130, 92, 120, 22);
    amount->SetValue(1234567.5);
    auto *focused = new saidas::TNumEdit(&form, "edtFocado");
    focused->setGeometry(130, 126, 120, 22);
    focused->SetValue(-98.25);
    form.show();
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    focused->setFocus();
    const int scale = argc > 3 ? std::atoi(argv[3]) : 1; // enlarged, to look at details
    QTimer::singleShot(200, [&] {
        QImage image = form.grab().toImage();
        image = image.scaled(image.size() * scale);
        image.save(QString::fromLocal8Bit(argc > 1 ? argv[1] : "demo.png"));
        app.quit();
    });
    return app.exec();
}
