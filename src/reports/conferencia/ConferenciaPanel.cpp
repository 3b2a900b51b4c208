/*
 * Adds the check to the register's window: the constructor places a button and two optional path
 * fields, the choosers fill the fields, and B_ConferirClick gathers the parameters, runs the check
 * and previews its report. The run reports its progress through a status text shared under a mutex
 * and is stopped through an atomic flag. The handlers capture this, so the panel must stay at its
 * address while the form can still call them.
 */
#include "conferencia/ConferenciaPanel.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <atomic>
#include <mutex>

#include "conferencia/Conferencia.h"
#include "conferencia/ConferenciaReport.h"
#include "core/Exceptions.h"
#include "data/RotinasBanco.h"
#include "forms/CancellableWork.h"
#include "forms/ToolGlyphs.h"
#include "forms/WaitStatus.h"
#include "ui/Dialogs.h"

namespace vazod::saidas {

TConferenciaPanel::TConferenciaPanel(TF_Print_Form5 *form, int x, int y, int width,
                                     std::function<RegisterParameters()> parameters)
    : form_(form), parameters_(std::move(parameters)) {
    TToolBarPanel &bar = *form->Panel_ToolBar;
    B_Conferir = bar.AddButton("B_Conferir", "&Conferir",
                               "Conferir o livro: numeração, XML das notas e arquivo EFD",
                               TToolGlyph::Locate);
    // AddButton has already placed the button, so it is taken out before being inserted again; the
    // index of B_Imprime is asked after the removal, when positions have shifted. With another
    // kind of layout the button stays where it was.
    if (auto *box = qobject_cast<QBoxLayout *>(bar.ToolBar1->layout())) {
        box->removeWidget(B_Conferir);
        box->insertWidget(box->indexOf(form->B_Imprime) + 1, B_Conferir);
    }
    // Side by side in the window's last row, each with its chooser.
    const int half = (width - 8) / 2;
    // Builds one label, edit and chooser and hands them back through the reference parameters.
    // With a width of 608 each half is 300: the edit takes 272, a gap of 4 follows and the chooser
    // fills the last 24.
    auto field = [&](const char *caption, const char *edit, const char *button, const char *hint,
                     int left, QLabel *&label, QLineEdit *&line, ui::TSpeedButton *&chooser) {
        label = new QLabel(QString::fromUtf8(caption), form);
        label->move(left, y);
        label->adjustSize();
        line = new QLineEdit(form);
        line->setObjectName(edit);
        line->setGeometry(left, y + 16, half - 28, 22);
        line->setPlaceholderText(QString::fromUtf8("(opcional)"));
        // The field is narrow: the whole path shows as its tip.
        QObject::connect(line, &QLineEdit::textChanged, line,
                         [line](const QString &text) { line->setToolTip(text); });
        label->setBuddy(line);
        chooser = new ui::TSpeedButton(form, button);
        chooser->SetBounds(left + half - 24, y + 15, 24, 24);
        chooser->setIcon(ToolGlyph(TToolGlyph::Locate));
        chooser->SetHint(hint);
        chooser->setFocusPolicy(Qt::NoFocus);
    };
    field("Pasta dos XML", "edtPastaXml", "B_PastaXml", "Escolher a pasta dos XML", x, lblPastaXml,
          edtPastaXml, B_PastaXml);
    // Placed from the right edge, which leaves the 8 pixels between the halves.
    field("Arquivo EFD", "edtArquivoEfd", "B_ArquivoEfd", "Escolher o arquivo da EFD ICMS/IPI",
          x + width - half, lblArquivoEfd, edtArquivoEfd, B_ArquivoEfd);
    B_PastaXml->OnClick = [this](QObject *s) { B_PastaXmlClick(s); };
    B_ArquivoEfd->OnClick = [this](QObject *s) { B_ArquivoEfdClick(s); };
    B_Conferir->OnClick = [this](QObject *s) { B_ConferirClick(s); };
}

void TConferenciaPanel::B_PastaXmlClick(QObject *) {
    const QString dir = QFileDialog::getExistingDirectory(
        form_, QString::fromUtf8("Pasta dos XML"), edtPastaXml->text(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // A cancelled dialog returns an empty string, and the path already typed is kept.
    if (!dir.isEmpty()) edtPastaXml->setText(dir);
    edtPastaXml->setFocus();
}

void TConferenciaPanel::B_ArquivoEfdClick(QObject *) {
    const QString file = QFileDialog::getOpenFileName(
        form_, QString::fromUtf8("Arquivo EFD"), edtArquivoEfd->text(),
        QString::fromUtf8("Arquivos da EFD ICMS/IPI (*.txt *.TXT);;Todos os arquivos (*)"));
    if (!file.isEmpty()) edtArquivoEfd->setText(file);
    edtArquivoEfd->setFocus();
}

void TConferenciaPanel::B_ConferirClick(QObject *Sender) {
    const RegisterParameters p = parameters_();
    conferencia::ConferenciaParameters c;
    // With no company chosen the codes stay empty, and RunConferencia refuses them with its own
    // message.
    if (p.empresa) {
        c.codigoEmpresa = p.empresa->codigoEmpresa;
        c.empresasAgrupadas = p.empresa->empresasAgrupadas;
    }
    c.inicio = p.dataInicial;
    c.fim = p.dataFinal;
    c.pastaXml = edtPastaXml->text().trimmed().toStdString();
    c.arquivoEfd = edtArquivoEfd->text().trimmed().toStdString();

    // Declared outside the try block because the callbacks below hold references to them for the
    // whole run.
    std::atomic<bool> cancel = false;
    std::mutex lock;
    std::string status = "Conferindo o livro...";
    conferencia::ConferenciaProgress progress;
    progress.cancel = &cancel;
    // The progress callbacks write the text and the status callback further down reads it, so each
    // takes the lock; a std::string cannot be read while it is being assigned.
    progress.xmlRead = [&](std::size_t done, std::size_t total) {
        std::lock_guard<std::mutex> guard(lock);
        status = "Lendo os XML: " + std::to_string(done) + " de " + std::to_string(total) +
                 " arquivos...";
    };
    progress.efdRead = [&](std::size_t documents, bool finished) {
        std::lock_guard<std::mutex> guard(lock);
        status = finished ? "Conferindo o livro..."
                          : "Lendo o arquivo EFD: " + std::to_string(documents) + " documentos...";
    };
    std::optional<conferencia::ConferenciaResult> result;
    try {
        TWaitStatus wait(form_, "Conferindo...");
        RunCancellableOnDatabase(
            form_, kDataBaseAlias, status,
            [&] { result = conferencia::RunConferencia(c, progress); },
            [&] {
                std::lock_guard<std::mutex> guard(lock);
                return status;
            },
            [&] { cancel = true; });
    } catch (const conferencia::EConferenciaParameters &e) {
        ui::ShowMessage(e.what());
        const std::string message = e.what();
        // The field to correct is recognised by words in the message, so rewording those messages
        // in Validate changes where the focus goes. A message with neither word, such as one about
        // dates, moves no focus.
        if (message.find("Pasta") != std::string::npos) edtPastaXml->setFocus();
        if (message.find("EFD") != std::string::npos) edtArquivoEfd->setFocus();
        // The handler must not run on into the code below, which dereferences a result that is
        // still empty.
        core::Abort();
    }
    conferencia::ConferenciaReport report(*result);
    form_->Preview(Sender, &report.Report());
}

} // namespace vazod::saidas
