#include "errors/U_Erro.h"

#include <memory>
#include <vector>

#include <QClipboard>
#include <QGuiApplication>

#include "core/Exceptions.h"
#include "db/TQuery.h"
#include "errors/ErrorPictures.h"
#include "errors/TraducaoErro.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "ui/Dialogs.h"
#include "ui/Dispatch.h"

namespace vazod::saidas {

namespace {

constexpr const char *kCrLf = "\r\n";

// Runs a single-line block on "Data_Base"; its pieces are joined without a line break.
void ExecutaBloco(std::initializer_list<const char *> pieces) {
    std::string block;
    for (const char *piece : pieces)
        block += piece;
    db::TQuery query("Data_Base");
    query.SQL.Add(block);
    query.ExecSQL();
}

void GravaInconsistencias() {
    ExecutaBloco(
        {"BEGIN", "  ZOVIR_ARI.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;", "END;"});
}

void ZeraInconsistencias() {
    ExecutaBloco({"BEGIN", "  ZOVIR_ARI.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;",
                  "  DELETE ZOVIR_ARI.INCONSISTENCIA_CONTABILIZACAO;", "END;"});
}

QFont SansSerif11() {
    QFont font("MS Sans Serif");
    font.setPixelSize(11);
    return font;
}

} // namespace

TF_Erro::TF_Erro(QWidget *parent) : ui::TForm(parent) {
    setObjectName("F_Erro");
    SetCaption("Mensagem");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    SetClientSize(479, 208);
    setFont(SansSerif11());
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(0, 0, 479, 208);
    Image1->setPixmap(ErrorBackgroundPicture());
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    SpeedButton1 = new ui::TSpeedButton(this, "SpeedButton1");
    SpeedButton1->SetCaption("&OK");
    SpeedButton1->SetBounds(270, 169, 100, 25);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };

    Image2 = new QLabel(this);
    Image2->setObjectName("Image2");
    Image2->setGeometry(164, 14, 53, 57);
    Image2->setPixmap(ErrorIconPicture());
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image2->setAttribute(Qt::WA_TranslucentBackground);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setReadOnly(true);
    // Read-only, but the keyboard still reaches it: Enter closes, the menu key opens.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setFont(SansSerif11());
    QPalette navy = Memo1->palette();
    navy.setColor(QPalette::Text, QColor(0, 0, 128));
    navy.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(navy);
    Memo1->setPlainText("");

    PopupMenu1 = new ui::TPopupMenu(this, "PopupMenu1");
    Copiarinformaestcnicas1 = PopupMenu1->AddItem(
        "Copiarinformaestcnicas1", "Copiar informações técnicas", QKeySequence(),
        [this](QObject *s) { Copiarinformaestcnicas1Click(s); });
    Fechar1 = PopupMenu1->AddItem("Fechar1", "Fechar", QKeySequence(Qt::Key_Return),
                                  [this](QObject *s) { SpeedButton1Click(s); });
    PopupMenu1->AttachTo(Memo1);
    setTabOrder(Memo1, Memo1);
}

void TF_Erro::SpeedButton1Click(QObject *) {
    SetModalResult(ui::mrOk);
}

void TF_Erro::SetMemoText(const std::string &text) {
    Memo1->setPlainText(QString::fromStdString(NormaliseLineBreaks(text, "\n")));
}

std::string TF_Erro::MemoText() const {
    return NormaliseLineBreaks(Memo1->toPlainText().toStdString(), kCrLf);
}

void TF_Erro::ShowDialog() {
    Memo1->moveCursor(QTextCursor::Start);
    Memo1->setFocus();
    ShowModal();
}

void TF_Erro::Translate(QObject *, const std::exception &E) {
    if (dynamic_cast<const core::EAbort *>(&E) != nullptr) return;
    if (handling_) {
        // Raised while the dialog is up (the copy command, say): a plain box, so the
        // handler never runs inside itself.
        ui::Application().ShowException(E);
        return;
    }
    handling_ = true;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{handling_};
    const std::string message = E.what();
    if (message.find("CTB_ONLINE") != std::string::npos)
        ShowAccounting(message);
    else
        ShowOrdinary(message, SqlStateOf(E), ContextOf(E));
}

void TF_Erro::ShowOrdinary(const std::string &message, const std::string &sqlState,
                           const std::string &context) {
    const ErrorTexts texts = TranslateError(message, "Data_Base", sqlState, context);
    sMensagemTecnica = texts.technicalText;
    SetMemoText(texts.userText);
    ShowDialog();
}

void TF_Erro::ShowUntranslated(const std::string &message, const std::string &failure) {
    sMensagemTecnica = message + kCrLf + failure;
    SetMemoText(message);
    ShowDialog();
}

void TF_Erro::ShowAccounting(const std::string &message) {
    try {
        GravaInconsistencias();
    } catch (const std::exception &e) {
        // Nothing was recorded: nothing to list and nothing to clear.
        ShowUntranslated(message,
                         std::string("Falha ao gravar as inconsistências contábeis: ") + e.what());
        return;
    }
    std::string failure;
    TF_ProcessarContabilizacaoInconsistencia *form = nullptr;
    try {
        form = ui::CreateForm<TF_ProcessarContabilizacaoInconsistencia>();
        form->Q_Inconsistencia.Close();
        form->Q_Inconsistencia.Open();
        if (!form->Q_Inconsistencia.IsEmpty()) form->ShowModal();
    } catch (const std::exception &e) {
        failure = std::string("Falha ao mostrar as inconsistências contábeis: ") + e.what();
    }
    if (form != nullptr) form->Free();
    try {
        ZeraInconsistencias();
    } catch (const std::exception &e) {
        if (!failure.empty()) failure += kCrLf;
        failure += std::string("Falha ao limpar as inconsistências contábeis: ") + e.what();
    }
    if (!failure.empty()) ShowUntranslated(message, failure);
}

std::string TF_Erro::SupportText() const {
    std::string text;
    for (const std::string &line :
         {std::string("****** Mensagem Exibida ******"), MemoText(), std::string(),
          std::string("****** Mensagem Técnica ******"), sMensagemTecnica})
        text += line + kCrLf;
    return text;
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject *) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(SupportText()));
}

} // namespace vazod::saidas
