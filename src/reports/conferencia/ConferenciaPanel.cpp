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
                               "Conferir o livro: numeração e XML das notas", TToolGlyph::Locate);
    if (auto *box = qobject_cast<QBoxLayout *>(bar.ToolBar1->layout())) {
        box->removeWidget(B_Conferir);
        box->insertWidget(box->indexOf(form->B_Imprime) + 1, B_Conferir);
    }
    lblPastaXml = new QLabel(QString::fromUtf8("Pasta dos XML"), form);
    lblPastaXml->move(x, y);
    lblPastaXml->adjustSize();
    edtPastaXml = new QLineEdit(form);
    edtPastaXml->setObjectName("edtPastaXml");
    edtPastaXml->setGeometry(x, y + 16, width - 28, 22);
    edtPastaXml->setPlaceholderText(QString::fromUtf8("(opcional) só a numeração"));
    lblPastaXml->setBuddy(edtPastaXml);
    B_PastaXml = new ui::TSpeedButton(form, "B_PastaXml");
    B_PastaXml->SetBounds(x + width - 24, y + 15, 24, 24);
    B_PastaXml->setIcon(ToolGlyph(TToolGlyph::Locate));
    B_PastaXml->SetHint("Escolher a pasta dos XML");
    B_PastaXml->setFocusPolicy(Qt::NoFocus);
    B_PastaXml->OnClick = [this](QObject *s) { B_PastaXmlClick(s); };
    B_Conferir->OnClick = [this](QObject *s) { B_ConferirClick(s); };
}

void TConferenciaPanel::B_PastaXmlClick(QObject *) {
    const QString dir = QFileDialog::getExistingDirectory(
        form_, QString::fromUtf8("Pasta dos XML"), edtPastaXml->text(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!dir.isEmpty()) edtPastaXml->setText(dir);
    edtPastaXml->setFocus();
}

void TConferenciaPanel::B_ConferirClick(QObject *Sender) {
    const RegisterParameters p = parameters_();
    conferencia::ConferenciaParameters c;
    if (p.empresa) {
        c.codigoEmpresa = p.empresa->codigoEmpresa;
        c.empresasAgrupadas = p.empresa->empresasAgrupadas;
    }
    c.inicio = p.dataInicial;
    c.fim = p.dataFinal;
    c.pastaXml = edtPastaXml->text().trimmed().toStdString();

    std::atomic<bool> cancel = false;
    std::mutex lock;
    std::string status = "Conferindo o livro...";
    conferencia::ConferenciaProgress progress;
    progress.cancel = &cancel;
    progress.xmlRead = [&](std::size_t done, std::size_t total) {
        std::lock_guard<std::mutex> guard(lock);
        status = "Lendo os XML: " + std::to_string(done) + " de " + std::to_string(total) +
                 " arquivos...";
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
        if (std::string(e.what()).find("Pasta") != std::string::npos) edtPastaXml->setFocus();
        core::Abort();
    }
    conferencia::ConferenciaReport report(*result);
    form_->Preview(Sender, &report.Report());
}

} // namespace vazod::saidas
