// Renders a print-form window with two numeric fields to a PNG:
//   forms_demo_screenshot out.png [language] [scale] [message|print]
// "message": a validation message on the book field (grabbed to out.png.box.png),
// then the window once the message has sent the focus back to the field.
// "print": the print dialog, grabbed to out.png.
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "core/FormatSettings.h"
#include "forms/C_Print_Form5.h"
#include "forms/NumEdit.h"
#include "i18n/LangDispatcher.h"
#include "ui/Dialogs.h"
#include "ui/PrintDialog.h"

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
    const QString out = QString::fromLocal8Bit(argc > 1 ? argv[1] : "demo.png");
    const std::string mode = argc > 4 ? argv[4] : "";
    const auto grabNextWindow = [](const QString &file) {
        QTimer::singleShot(400, [file] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                w->grab().save(file);
                w->close();
            }
        });
    };
    if (mode == "print") {
        QTimer::singleShot(200, [&] {
            grabNextWindow(out);
            ui::TPrintDialog(nullptr, "PrintDialog1", ui::TPrintDialog::poPageNums).Execute();
            app.quit();
        });
        return app.exec();
    }
    if (mode == "message") {
        QTimer::singleShot(200, [&] {
            book->setFocus();
            book->SetValue(-12);
            book->end(false); // the caret where typing left it
            grabNextWindow(out + ".box.png");
            ui::MessageDlg("Número do livro deve ser maior que 0.", ui::TMsgDlgType::mtWarning,
                           {ui::TMsgDlgBtn::mbOK});
            form.SetActiveControl(book);
        });
    }
    QTimer::singleShot(mode == "message" ? 1200 : 200, [&] {
        QImage image = form.grab().toImage();
        image = image.scaled(image.size() * scale);
        image.save(out);
        app.quit();
    });
    return app.exec();
}
