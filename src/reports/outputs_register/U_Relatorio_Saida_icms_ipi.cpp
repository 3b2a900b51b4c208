#include "outputs_register/U_Relatorio_Saida_icms_ipi.h"

#include <cmath>
#include <functional>
#include <optional>

#include <QMouseEvent>
#include <QTextBlock>

#include "core/Exceptions.h"
#include "core/Text.h"
#include "data/RotinasBanco.h"
#include "forms/CancellableWork.h"
#include "forms/ControlEvents.h"
#include "forms/PrintProgressBox.h"
#include "forms/ToolGlyphs.h"
#include "forms/WaitStatus.h"
#include "lookups/C_PesquisaGlobal5.h"
#include "lookups/SharedLookups.h"
#include "outputs_register/RegisterLookups.h"
#include "outputs_register/RegisterSql.h"
#include "outputs_register/WindowFinalPrint.h"
#include "report/CountingDevice.h"
#include "report/ReportPrinter.h"
#include "ui/Dialogs.h"
#include "ui/Dispatch.h"
#include "ui/ScrollAreaFrame.h"

namespace vazod::saidas {

namespace {

QLabel *AddLabel(QWidget *parent, const char *text, int x, int y) {
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

std::string Joined(const SqlLines &lines) {
    std::string text;
    for (const auto &line : lines)
        text += line + "\n";
    return text;
}

void AppendLine(QPlainTextEdit *memo, const std::string &value) {
    QString text = memo->toPlainText();
    if (!text.isEmpty() && !text.endsWith('\n')) text += '\n';
    memo->setPlainText(text + QString::fromStdString(value));
    memo->moveCursor(QTextCursor::End);
}

// A caption beside a check box that ticks it when clicked.
class ClickableLabel : public QLabel {
  public:
    ClickableLabel(const QString &text, std::function<void()> onClick, QWidget *parent)
        : QLabel(text, parent), onClick_(std::move(onClick)) {}

  protected:
    void mouseReleaseEvent(QMouseEvent *event) override {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            onClick_();
    }

  private:
    std::function<void()> onClick_;
};

} // namespace

TF_Relatorio_Saida_icms_ipi::TF_Relatorio_Saida_icms_ipi(QWidget *parent) : TF_Print_Form5(parent) {
    setObjectName("F_Relatorio_Saida_icms_ipi");
    SetCaption("Registro de Apuração ICMS/IPI - Livro Saídas");
    SetClientSize(555, 434);
    QryEmpresa.Name = "QryEmpresa";
    QryEmpresa.DatabaseName = kDataBaseAlias;
    for (const auto &line : SqlQryEmpresa())
        QryEmpresa.SQL.Add(line);
    BuildControls();
    report::InstallPrinterDevice();
    InstallPrintProgress();

    // Bound before the base's creation handler wraps them in the guarded click.
    B_Visualiza->OnClick = [this](QObject *s) { Imprimir_Relatorio(s); };
    B_Imprime->OnClick = [this](QObject *s) { Imprimir_Relatorio(s); };
    B_Sair->OnClick = [this](QObject *s) { B_SairClick(s); };
    // After a preview or an error the user is back on the field being filled in.
    RestoreFocusAfterClick = true;
    // A long period's queries run while the windows paint, and can be cancelled.
    Registro.RunQueries = [this](const std::function<void()> &queries) {
        RunCancellableOnDatabase(this, kDataBaseAlias, "Consultando o banco de dados...", queries);
    };
}

TF_Relatorio_Saida_icms_ipi::~TF_Relatorio_Saida_icms_ipi() {
    // The box reads the company list while it is torn down.
    Lkcb_Empresa->SetListSource(nullptr);
}

void TF_Relatorio_Saida_icms_ipi::BuildControls() {
    const int top = 48;
    AddLabel(this, "Empresa", 16, top);
    Lkcb_Empresa = new ui::TDBLookupComboBox(this, "Lkcb_Empresa");
    Lkcb_Empresa->setGeometry(16, top + 16, 523, 22);
    Lkcb_Empresa->SetKeyField("CODIGO_EMPRESA");
    Lkcb_Empresa->SetListField("RAZAO_SOCIAL");
    Lkcb_Empresa->SetListSource(&DsEmpresa);

    const int y2 = top + 50;
    AddLabel(this, "Período", 16, y2);
    dtedtInicial = new ui::TcxDateEdit(this, "dtedtInicial");
    dtedtInicial->setGeometry(16, y2 + 16, 88, 22);
    AddLabel(this, "a", 110, y2 + 19);
    dtedtFinal = new ui::TcxDateEdit(this, "dtedtFinal");
    dtedtFinal->setGeometry(124, y2 + 16, 88, 22);
    AddLabel(this, "Livro", 236, y2);
    NumLivro = new TNumEdit(this, "NumLivro");
    NumLivro->setGeometry(236, y2 + 16, 70, 22);
    NumLivro->SetDecimals(0);
    AddLabel(this, "Folha Inicial", 322, y2);
    NumFolha = new TNumEdit(this, "NumFolha");
    NumFolha->setGeometry(322, y2 + 16, 70, 22);
    NumFolha->SetDecimals(0);
    Ledger = std::make_unique<TRegisterLedgerPanel>(this, 16, y2 + 44, 523, NumLivro, NumFolha);
    connect(Lkcb_Empresa, &QComboBox::currentIndexChanged, this, [this] {
        ui::Dispatch([this] {
            const core::Variant key = Lkcb_Empresa->KeyValue();
            Ledger->Refresh(key.IsNull() ? "" : key.AsString());
        });
    });

    const int y3 = y2 + 78;
    auto lookupButton = [this](const char *name, int x, int y) {
        auto *b = new ui::TSpeedButton(this, name);
        b->SetBounds(x, y, 24, 24);
        // The magnifier of the lookup's own search button.
        b->setIcon(ToolGlyph(TToolGlyph::Locate));
        b->SetHint("Pesquisar (F3)");
        return b;
    };
    // The lists hold short codes: narrow memos leave the summaries' box room for
    // its longest caption.
    const int memoHeight = 164; // the ledger line above took 26 pixels of the lists
    AddLabel(this, "CFOP", 16, y3);
    MemoCfop = new QPlainTextEdit(this);
    MemoCfop->setObjectName("MemoCfop");
    MemoCfop->setGeometry(16, y3 + 16, 120, memoHeight);
    MemoCfop->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui::KeepFrameWhole(MemoCfop);
    B_Cfop = lookupButton("B_Cfop", 140, y3 + 16);
    AddLabel(this, "Categoria", 180, y3);
    MemoCategorias = new QPlainTextEdit(this);
    MemoCategorias->setObjectName("MemoCategorias");
    MemoCategorias->setGeometry(180, y3 + 16, 120, memoHeight);
    MemoCategorias->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui::KeepFrameWhole(MemoCategorias);
    B_Categoria = lookupButton("B_Categoria", 304, y3 + 16);

    GroupBox1 = new QGroupBox(QString::fromUtf8("Imprimir Resumos"), this);
    GroupBox1->setObjectName("GroupBox1");
    // Its title on the labels' line, its three boxes evenly spaced.
    GroupBox1->setGeometry(344, y3, 195, 104);
    chkUF = new QCheckBox("UF", GroupBox1);
    chkUF->setObjectName("chkUF");
    chkCFOP = new QCheckBox("CFOP", GroupBox1);
    chkCFOP->setObjectName("chkCFOP");
    chkSubsTributaria = new QCheckBox(QString::fromUtf8("Substituição Tributária"), GroupBox1);
    chkSubsTributaria->setObjectName("chkSubsTributaria");
    int checkTop = 26;
    for (QCheckBox *check : {chkUF, chkCFOP, chkSubsTributaria}) {
        check->setGeometry(12, checkTop, 171, 20);
        checkTop += 24;
    }
    BuildTermsChoices(y3 + 112);

    const int y4 = y3 + 16 + memoHeight + 14;
    AddLabel(this, "UF", 16, y4);
    edtUf = new QLineEdit(this);
    edtUf->setObjectName("edtUf");
    edtUf->setGeometry(16, y4 + 16, 40, 22);
    edtUf->setMaxLength(2);
    // Letters are forced to upper case as they are typed.
    connect(edtUf, &QLineEdit::textEdited, edtUf, [this](const QString &text) {
        const int cursor = edtUf->cursorPosition();
        edtUf->setText(text.toUpper());
        edtUf->setCursorPosition(cursor);
    });
    B_Uf = lookupButton("B_Uf", 60, y4 + 15);
    lblUf = new QLabel("<Todos>", this);
    lblUf->setObjectName("lblUf");
    lblUf->setGeometry(92, y4 + 19, 150, 18);
    Conferencia =
        std::make_unique<TConferenciaPanel>(this, 250, y4, 289, [this] { return Parameters(); });
    QFont bold = lblUf->font();
    bold.setBold(true);
    lblUf->setFont(bold);
    lblUf->setStyleSheet("color: navy");
    lblUf->setTextFormat(Qt::PlainText);

    setTabOrder(Lkcb_Empresa, dtedtInicial);
    setTabOrder(dtedtInicial, dtedtFinal);
    setTabOrder(dtedtFinal, NumLivro);
    setTabOrder(NumLivro, NumFolha);
    setTabOrder(NumFolha, Ledger->B_ProximoLivro); // the book and sheet from the ledger
    setTabOrder(Ledger->B_ProximoLivro, MemoCfop);
    setTabOrder(MemoCfop, MemoCategorias);
    setTabOrder(MemoCategorias, edtUf);
    setTabOrder(edtUf, chkUF);
    setTabOrder(chkUF, chkCFOP);
    setTabOrder(chkCFOP, chkSubsTributaria);
    setTabOrder(chkSubsTributaria, chkTermos);
    setTabOrder(chkTermos, chkEncerrarLivro);
    setTabOrder(chkEncerrarLivro, Conferencia->edtPastaXml);
    setTabOrder(Conferencia->edtPastaXml, Conferencia->edtArquivoEfd);
    for (ui::TSpeedButton *b : {B_Cfop, B_Categoria, B_Uf})
        b->setFocusPolicy(Qt::NoFocus);
    MemoCfop->setTabChangesFocus(true);
    MemoCategorias->setTabChangesFocus(true);

    OnExit(dtedtInicial, [this] { dtedtInicialExit(dtedtInicial); });
    OnExit(dtedtFinal, [this] { dtedtFinalExit(dtedtFinal); });
    OnExit(edtUf, [this] { edtUfExit(edtUf); });
    OnKey(MemoCfop, Qt::Key_F3, [this] { B_Cfop->Click(); });
    OnKey(MemoCategorias, Qt::Key_F3, [this] { B_Categoria->Click(); });
    OnKey(edtUf, Qt::Key_F3, [this] { B_Uf->Click(); });
    B_Cfop->OnClick = [this](QObject *s) { B_CfopClick(s); };
    B_Categoria->OnClick = [this](QObject *s) { B_CategoriaClick(s); };
    B_Uf->OnClick = [this](QObject *s) { B_UfClick(s); };
}

void TF_Relatorio_Saida_icms_ipi::BuildTermsChoices(int top) {
    // Under the summaries, beside the lists; a caption too long for the column wraps
    // in a label that ticks its box when clicked.
    const int left = 344, width = 195;
    auto check = [this, left, width](const char *name, const char *caption, int y, int lines) {
        const QString text = QString::fromUtf8(caption);
        auto *box = new QCheckBox(lines == 1 ? text : QString(), this);
        box->setObjectName(name);
        box->setAccessibleName(text);
        box->setGeometry(left, y, lines == 1 ? width : 20, 20);
        if (lines > 1) {
            auto *label = new ClickableLabel(
                text, [box] { box->click(); }, this);
            label->setWordWrap(true);
            label->setGeometry(left + 20, y + 1, width - 20, 18 * lines);
        }
        return box;
    };
    chkTermos = check("chkTermos", "Imprimir termos de abertura e encerramento", top, 2);
    chkEncerrarLivro = check("chkEncerrarLivro", "Encerrar o livro", top + 44, 1);
    chkEncerrarLivro->setEnabled(false);
    connect(chkTermos, &QCheckBox::toggled, chkEncerrarLivro, [this](bool on) {
        chkEncerrarLivro->setEnabled(on);
        if (!on) chkEncerrarLivro->setChecked(false);
    });
}

void TF_Relatorio_Saida_icms_ipi::FormCreate(QObject *Sender) {
    TF_Print_Form5::FormCreate(Sender);
    QryEmpresa.Close();
    QryEmpresa.Open();
    dtedtInicial->SetDate(std::trunc(core::Date()));
    dtedtFinal->SetDate(std::trunc(core::Date()));
    NumLivro->clear();
    NumFolha->clear();
    chkUF->setChecked(false);
    chkCFOP->setChecked(false);
}

void TF_Relatorio_Saida_icms_ipi::SelectCompany(int code) {
    if (LocateConsolidatedCompany(QryEmpresa, code))
        Lkcb_Empresa->SetKeyValue(QryEmpresa.FieldByName("CODIGO_EMPRESA").AsVariant());
}

void TF_Relatorio_Saida_icms_ipi::FormShow(QObject *Sender) {
    TF_Print_Form5::FormShow(Sender);
    SelectCompany(EmpresaAtual().AsInteger());
    Lkcb_Empresa->setFocus();
    Registro.SaveDesignSql();
}

void TF_Relatorio_Saida_icms_ipi::B_SairClick(QObject *Sender) {
    TF_Print_Form5::B_SairClick(Sender);
    Close();
}

void TF_Relatorio_Saida_icms_ipi::CheckDate(ui::TcxDateEdit *edit) {
    if (!edit->HasDate()) return;
    core::TDateTime date = 0;
    if (!core::TryStrToDate(edit->text().toStdString(), date)) {
        ui::ShowMessage("Data Inválida");
        edit->setFocus();
        return;
    }
    // Blanks left in the mask ("15/1_/2011", "01/11/11__") read as a whole date: show
    // that date, so the field holds what the run will use.
    edit->SetDate(date);
}

void TF_Relatorio_Saida_icms_ipi::dtedtInicialExit(QObject *) {
    CheckDate(dtedtInicial);
}
void TF_Relatorio_Saida_icms_ipi::dtedtFinalExit(QObject *) {
    CheckDate(dtedtFinal);
}

void TF_Relatorio_Saida_icms_ipi::B_CfopClick(QObject *) {
    LimpaClausulaIn(kInListCfop);
    MemoCfop->setFocus();
    const core::Variant v =
        F_PesquisaGlobal5->Open(Joined(SqlLookupCfop()), 1, 2, 1, pgWordSearch, "");
    if (!v.IsNull()) AppendLine(MemoCfop, v.AsString());
}

void TF_Relatorio_Saida_icms_ipi::B_CategoriaClick(QObject *) {
    LimpaClausulaIn(kInListCategorias);
    MemoCategorias->setFocus();
    const core::Variant v =
        F_PesquisaGlobal5->Open(Joined(SqlLookupCategoria()), 1, 2, 2, pgWordSearch, "");
    if (!v.IsNull()) AppendLine(MemoCategorias, v.AsString());
}

void TF_Relatorio_Saida_icms_ipi::ShowStateName(const char *emptyText) {
    if (edtUf->text().isEmpty()) {
        lblUf->setText(emptyText);
        return;
    }
    if (const auto name = StateName(edtUf->text().toStdString()))
        lblUf->setText(QString::fromStdString(*name));
}

void TF_Relatorio_Saida_icms_ipi::B_UfClick(QObject *) {
    edtUf->setFocus();
    const core::Variant v =
        F_PesquisaGlobal5->Open(Joined(SqlLookupUf()), 1, 2, 3, pgWordSearch, "");
    if (!v.IsNull()) edtUf->setText(QString::fromStdString(v.AsString()));
    ShowStateName("<Todos>");
    edtUf->setFocus();
}

void TF_Relatorio_Saida_icms_ipi::edtUfExit(QObject *) {
    if (edtUf->text().isEmpty()) {
        lblUf->setText("<Todas>");
        return;
    }
    if (const auto name = StateName(edtUf->text().toStdString())) {
        lblUf->setText(QString::fromStdString(*name));
        return;
    }
    ui::MessageDlg("UF inválida ou não cadastrada.", ui::TMsgDlgType::mtWarning,
                   {ui::TMsgDlgBtn::mbOK}, 0);
    edtUf->clear();
    lblUf->setText("<Todas>");
    edtUf->setFocus();
}

RegisterParameters TF_Relatorio_Saida_icms_ipi::Parameters() const {
    RegisterParameters p;
    p.dataInicial = dtedtInicial->Date();
    p.dataFinal = dtedtFinal->Date();
    p.numLivroText = NumLivro->text().toStdString();
    p.numLivro = NumLivro->Value();
    p.numFolhaText = NumFolha->text().toStdString();
    p.numFolha = NumFolha->Value();
    if (!Lkcb_Empresa->KeyValue().IsNull() && QryEmpresa.Active() && !QryEmpresa.IsEmpty())
        p.empresa = ReadConsolidatedCompany(QryEmpresa);
    p.uf = edtUf->text().toStdString();
    p.chkUF = chkUF->isChecked();
    p.chkCFOP = chkCFOP->isChecked();
    p.chkSubsTributaria = chkSubsTributaria->isChecked();
    p.imprimirTermos = chkTermos->isChecked();
    p.encerrarLivro = p.imprimirTermos && chkEncerrarLivro->isChecked();
    return p;
}

QWidget *TF_Relatorio_Saida_icms_ipi::ControlFor(RegisterControl control) const {
    switch (control) {
    case RegisterControl::Lkcb_Empresa: return Lkcb_Empresa;
    case RegisterControl::dtedtInicial: return dtedtInicial;
    case RegisterControl::dtedtFinal: return dtedtFinal;
    case RegisterControl::NumLivro: return NumLivro;
    case RegisterControl::NumFolha: return NumFolha;
    }
    return nullptr;
}

void TF_Relatorio_Saida_icms_ipi::Imprimir_Relatorio(QObject *Sender) {
    // The list row the box shows is the company of the run.
    if (!Lkcb_Empresa->KeyValue().IsNull()) Lkcb_Empresa->SetKeyValue(Lkcb_Empresa->KeyValue());
    RegisterParameters p = Parameters();
    p.categoriaLines = MemoCategorias->toPlainText().toStdString();
    p.cfopLines = MemoCfop->toPlainText().toStdString();
    // Checking, the lists and the queries take a moment before the preview opens.
    std::optional<TWaitStatus> wait;
    if (Sender != B_Imprime) wait.emplace(this, "Preparando a visualização...");
    try {
        if (Sender == B_Imprime) {
            PrintFromWindow(this, Registro, {p, Ledger->Choice()},
                            [this](const NextSheet &next) { Ledger->Show(next); });
            Ledger->Refresh(p.empresa->codigoEmpresa);
        } else {
            Registro.Preview(p, [&](report::TppReport &report) {
                report.DeviceType = report::TppDeviceType::Screen;
                if (wait) wait->ReleaseWhenAWindowRuns();
                Preview(Sender, &report);
            });
        }
    } catch (const ERegisterValidation &e) {
        wait.reset();
        ui::ShowMessage(e.what());
        if (QWidget *control = ControlFor(e.Control())) {
            control->setFocus();
            FocusAfterClick(control);
        }
        core::Abort();
    } catch (const core::EConvertError &) {
        // A list line that is not a whole number: the error goes on to the error
        // dialog, and the user is put back on that line, selected.
        SelectBadListLine();
        throw;
    }
}

bool TF_Relatorio_Saida_icms_ipi::SelectBadListLine() {
    // The lists are written in this order, so the first bad line is the one that failed.
    for (QPlainTextEdit *memo : {MemoCategorias, MemoCfop}) {
        for (QTextBlock line = memo->document()->begin(); line.isValid(); line = line.next()) {
            const std::string text = core::Trim(line.text().toStdString());
            int value = 0;
            if (text.empty() || core::TryStrToInt(text, value)) continue;
            QTextCursor cursor(line);
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            memo->setTextCursor(cursor);
            memo->setFocus();
            FocusAfterClick(memo);
            return true;
        }
    }
    return false;
}

} // namespace vazod::saidas
