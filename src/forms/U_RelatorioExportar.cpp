#include "forms/U_RelatorioExportar.h"

#include <QApplication>
#include <QStyle>

#include "core/Text.h"
#include "forms/C_Print_Form5.h"
#include "ui/Dialogs.h"

namespace vazod::saidas {

TF_RelatorioExportar *F_RelatorioExportar = nullptr;

namespace {

QLabel *RightAlignedLabel(QWidget *form, const char *name, const char *text, int left, int top) {
    auto *label = new QLabel(QString::fromUtf8(text), form);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->adjustSize();
    label->move(left, top);
    return label;
}

} // namespace

TF_RelatorioExportar::TF_RelatorioExportar(QWidget *parent) : TF_Consult_Form5(parent) {
    setObjectName("F_RelatorioExportar");
    SetCaption("Exportar");
    SetClientSize(489, 168);

    B_Localiza->SetCaption("&Salvar");
    B_Localiza->SetHint("Salvar");
    b_detalhe->SetVisible(false);
    b_imprime->SetVisible(false);
    b_grafico->SetVisible(false);

    Label1 = RightAlignedLabel(this, "Label1", "Formato", 24, 78);
    cxComboFormaExportar = new QComboBox(this);
    cxComboFormaExportar->setObjectName("cxComboFormaExportar");
    cxComboFormaExportar->addItems({"Excel", "PDF"});
    cxComboFormaExportar->setGeometry(75, 74, 219, 21);
    Label11 = RightAlignedLabel(this, "Label11", "Caminho", 23, 108);
    caminho = new QLineEdit(this);
    caminho->setObjectName("caminho");
    caminho->setGeometry(75, 104, 331, 21);
    b_arquivo = new ui::TSpeedButton(this, "b_arquivo");
    b_arquivo->setIcon(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon));
    b_arquivo->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b_arquivo->setGeometry(412, 103, 20, 22);
    b_arquivo->OnClick = [this](QObject *s) { b_arquivoClick(s); };
    setTabOrder(cxComboFormaExportar, caminho);

    SaveDialog1 = new ui::TSaveDialog(this, "SaveDialog1");
    SaveDialog1->DefaultExt = "xlsx";
}

TF_RelatorioExportar::~TF_RelatorioExportar() {
    delete worker_;
}

void TF_RelatorioExportar::FormCreate(QObject *Sender) {
    TF_Consult_Form5::FormCreate(Sender);
    // The worker gets no parent, so no Qt owner frees it: FormDestroy or the destructor must.
    worker_ = new TF_Print_Form5(); // hidden, never shown
    worker_->DoCreate();
}

void TF_RelatorioExportar::FormShow(QObject *Sender) {
    TF_Consult_Form5::FormShow(Sender);
    // Each showing starts again at "Excel"; the path typed before is left in place.
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::FormDestroy(QObject *Sender) {
    TF_Consult_Form5::FormDestroy(Sender);
    if (worker_ != nullptr) worker_->Free(); // frees it
    // Cleared so that the destructor's delete, which runs later, finds null and does not free the
    // worker twice.
    worker_ = nullptr;
}

void TF_RelatorioExportar::b_arquivoClick(QObject *) {
    // A cancelled file dialog keeps the path already in the box.
    if (SaveDialog1->Execute()) caminho->setText(QString::fromStdString(SaveDialog1->FileName));
}

void TF_RelatorioExportar::B_LocalizaClick(QObject *Sender) {
    TF_Consult_Form5::B_LocalizaClick(Sender);
    const std::string path = caminho->text().toStdString();
    if (path.empty()) {
        ui::MessageDlg("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!",
                       ui::TMsgDlgType::mtInformation, {ui::TMsgDlgBtn::mbOK});
        caminho->setFocus();
        return;
    }
    // Index 0 is "Excel", in the order of addItems. For PDF the extension is added here, so "out"
    // is written as "out.pdf"; the workbook export gets the text unchanged.
    if (cxComboFormaExportar->currentIndex() != 0)
        worker_->exportar_pdf(ppRelatorio, path + ".pdf");
    else
        worker_->exportar_excel2(Q_Registro, path);
}

} // namespace vazod::saidas
