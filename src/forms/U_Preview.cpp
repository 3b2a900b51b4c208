#include "forms/U_Preview.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <memory>

#include "core/FormatFloat.h"
#include "core/Text.h"
#include "forms/PreviewGlyphs.h"
#include "forms/ToolBarFrame.h"
#include "report/Fonts.h"
#include "report/Report.h"
#include "ui/Dispatch.h"

namespace vazod::saidas {

namespace {

constexpr QColor kNavy(0, 0, 128);

QFrame *MakePanel(QWidget *parent, const char *name, QRect bounds, bool lowered) {
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setGeometry(bounds);
    if (lowered) panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return panel;
}

QLabel *MakeLabel(QWidget *parent, const char *name, int left, int top, const char *caption,
                  QColor color, bool bold = false) {
    auto *label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(name);
    QFont f = label->font();
    f.setBold(bold);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    label->move(left, top);
    label->adjustSize();
    return label;
}

ui::TSpeedButton *MakeButton(QWidget *parent, const char *name, QRect bounds, const char *hint,
                             PreviewGlyph glyph, int glyphSize, const char *caption = nullptr) {
    auto *b = new ui::TSpeedButton(parent, name);
    b->SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    b->SetHint(hint);
    b->setIcon(MakePreviewGlyph(glyph, glyphSize));
    b->setIconSize(QSize(glyphSize, glyphSize));
    if (caption)
        b->SetCaption(caption);
    else
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return b;
}

// VCL virtual-key code of a key event, 0 for keys the window does not use.
int VirtualKey(const QKeyEvent &e) {
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: return 0;
    }
}

} // namespace

class TF_Preview::PageBoxFilter : public QObject {
  public:
    explicit PageBoxFilter(TF_Preview *form) : QObject(form), form_(form) {}
    bool eventFilter(QObject *, QEvent *event) override { return form_->PageBoxEvent(event); }

  private:
    TF_Preview *form_;
};

TF_Preview::TF_Preview(QWidget *parent) : ui::TForm(parent) {
    setObjectName("F_Preview");
    SetCaption("Visualização");
    QFont font = FormFont(); // "MS Sans Serif" as the installed family that stands in for it
    font.setFamily(report::ResolveFamily(font.family().toStdString()));
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    BuildToolBar();

    ppViewer1 = new report::TppViewer(this, "ppViewer1");
    ppViewer1->DeadSpace = 30;
    ppViewer1->SetZoomSetting(report::TppZoomSetting::zsPageWidth);
    ppViewer1->OnPageChange = [this](QObject *s) { ppViewer1PageChange(s); };
    ppViewer1->OnStatusChange = [this](QObject *s) { ppViewer1StatusChange(s); };
    ppViewer1->OnGeneratingChange = [this](QObject *s) { ppViewer1GeneratingChange(s); };
    // An error while the pages were made reaches the application's handler here; then
    // the window closes: what it shows is not the report, and printing it would only
    // fail again.
    ppViewer1->OnGenerationFailed = [this](std::exception_ptr error) {
        ui::Dispatch([&] { std::rethrow_exception(error); });
        Close();
    };

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    L_Status = MakeLabel(Panel1, "L_Status", 11, 2, "...", Qt::black, true);
    B_Cancelar = new ui::TSpeedButton(Panel1, "B_Cancelar");
    B_Cancelar->SetCaption("Cancelar");
    B_Cancelar->SetHint("Parar de gerar as páginas");
    B_Cancelar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    B_Cancelar->SetVisible(false);
    B_Cancelar->OnClick = [this](QObject *s) { B_CancelarClick(s); };

    BuildMenu();
    OnShow = [this](QObject *s) { FormShow(s); };
    SetClientSize(979, 692);
    setWindowState(windowState() | Qt::WindowMaximized);
    NumEdit1->setFocus(); // first in tab order: the page box has the focus on opening
}

TF_Preview::~TF_Preview() {
    // The controls outlive this part of the window while Qt takes it down: they must
    // no longer call into it.
    NumEdit1->removeEventFilter(pageBoxFilter_);
    NumEdit1->OnEnter = nullptr;
    NumEdit1->OnExit = nullptr;
    ppViewer1->OnPageChange = nullptr;
    ppViewer1->OnStatusChange = nullptr;
    ppViewer1->OnGeneratingChange = nullptr;
    ppViewer1->OnGenerationFailed = nullptr;
    ppViewer1->SetReport(nullptr);
}

void TF_Preview::BuildToolBar() {
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName("ToolBar1");
    // The tool bar's border: a line along its bottom only.
    toolBarBorder_ = new QFrame(ToolBar1);
    toolBarBorder_->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    B_Sair = MakeButton(ToolBar1, "B_Sair", {0, 2, 65, 50}, "Fechar a janela", PreviewGlyph::Exit,
                        24, "&Sair");
    B_Imprime = MakeButton(ToolBar1, "B_Imprime", {65, 2, 65, 50}, "Imprimir o relatório",
                           PreviewGlyph::Print, 24, "&Imprime");
    B_Sair->OnClick = [this](QObject *s) { B_SairClick(s); };
    B_Imprime->OnClick = [this](QObject *s) { B_ImprimeClick(s); };
    ToolButton7 = ui::MakeToolDivider(ToolBar1, "ToolButton7", 130, 8, 50);

    Panel4 = new QWidget(ToolBar1);
    Panel4->setObjectName("Panel4");
    Panel4->setGeometry(138, 2, 543, 50);
    Panel2 = MakePanel(Panel4, "Panel2", {0, 0, 155, 49}, true);
    Label2 = MakeLabel(Panel2, "Label2", 53, 2, "Paginação", kNavy);
    SpeedButton3 = MakeButton(Panel2, "SpeedButton3", {7, 20, 25, 25}, "Primeira página",
                              PreviewGlyph::First, 16);
    SpeedButton4 = MakeButton(Panel2, "SpeedButton4", {34, 20, 25, 25}, "Página anterior",
                              PreviewGlyph::Prior, 16);
    NumEdit1 = new TNumEdit(Panel2, "NumEdit1");
    NumEdit1->setGeometry(61, 19, 34, 24);
    NumEdit1->setToolTip(QString::fromUtf8("Ir para a página ..."));
    NumEdit1->SetAlignment(TAlignment::taCenter);
    NumEdit1->SetDecimals(0);
    NumEdit1->SetShowSeparator(true);
    QFont bold = NumEdit1->font();
    bold.setPixelSize(13);
    bold.setBold(true);
    NumEdit1->setFont(bold);
    NumEdit1->SetValue(1);
    NumEdit1->OnEnter = [this](QObject *s) { NumEdit1Enter(s); };
    NumEdit1->OnExit = [this](QObject *s) { NumEdit1Exit(s); };
    NumEdit1OnKeyDown = [this](QObject *s, int &key, TShiftState shift) {
        NumEdit1KeyDown(s, key, shift);
    };
    pageBoxFilter_ = new PageBoxFilter(this);
    NumEdit1->installEventFilter(pageBoxFilter_);
    SpeedButton5 = MakeButton(Panel2, "SpeedButton5", {98, 20, 25, 25}, "Próxima página",
                              PreviewGlyph::Next, 16);
    SpeedButton6 = MakeButton(Panel2, "SpeedButton6", {125, 20, 25, 25}, "Última página",
                              PreviewGlyph::Last, 16);
    SpeedButton3->OnClick = [this](QObject *s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](QObject *s) { SpeedButton4Click(s); };
    SpeedButton5->OnClick = [this](QObject *s) { SpeedButton5Click(s); };
    SpeedButton6->OnClick = [this](QObject *s) { SpeedButton6Click(s); };

    Panel3 = MakePanel(Panel4, "Panel3", {158, 0, 138, 49}, true);
    Label3 = MakeLabel(Panel3, "Label3", 51, 3, "Zoom", kNavy);
    AdrockComboBox1 = new QComboBox(Panel3);
    AdrockComboBox1->setObjectName("AdrockComboBox1");
    AdrockComboBox1->setGeometry(7, 21, 124, 21);
    AdrockComboBox1->setToolTip("Zoom");
    for (const char *item : {"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%",
                             "50%", "75%", "100%", "150%"})
        AdrockComboBox1->addItem(QString::fromUtf8(item));
    QObject::connect(AdrockComboBox1, &QComboBox::currentIndexChanged, this, [this](int) {
        ui::Dispatch([this] { AdrockComboBox1Change(AdrockComboBox1); });
    });
    setTabOrder(NumEdit1, AdrockComboBox1);
}

void TF_Preview::BuildMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    auto item = [this](const char *name, const char *caption, QKeySequence shortcut,
                       void (TF_Preview::*handler)(QObject *)) {
        QAction *a = PopupMenu1->addAction(QString::fromUtf8(caption));
        a->setObjectName(name);
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a); // the shortcut works while the menu is closed
        QObject::connect(a, &QAction::triggered, this,
                         [this, a, handler] { ui::Dispatch([=, this] { (this->*handler)(a); }); });
        return a;
    };
    Imprime1 = item("Imprime1", "Imprime", QKeySequence("Ctrl+P"), &TF_Preview::Imprime1Click);
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName("N1");
    Irparapgina1 = item("Irparapgina1", "Ir para página ...", QKeySequence("Ctrl+G"),
                        &TF_Preview::Irparapgina1Click);
    Zoom1 = item("Zoom1", "Zoom", QKeySequence("Ctrl+Z"), &TF_Preview::Zoom1Click);
    N3 = PopupMenu1->addSeparator();
    N3->setObjectName("N3");
    Sair1 = item("Sair1", "Sair", QKeySequence(Qt::Key_Escape), &TF_Preview::Sair1Click);
    Cancelar1 = new QAction(this);
    Cancelar1->setObjectName("Cancelar1");
    Cancelar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Cancelar1);
    QObject::connect(Cancelar1, &QAction::triggered, this,
                     [this] { ui::Dispatch([this] { B_CancelarClick(Cancelar1); }); });
}

void TF_Preview::LayoutParts() {
    const int w = width(), h = height();
    ToolBar1->setGeometry(0, 0, w, 55);
    toolBarBorder_->setGeometry(0, 53, w, 2);
    Panel1->setGeometry(0, h - 15, w, 15);
    ppViewer1->setGeometry(0, 55, w, std::max(0, h - 55 - 15));
}

void TF_Preview::resizeEvent(QResizeEvent *event) {
    ui::TForm::resizeEvent(event);
    LayoutParts();
}

void TF_Preview::contextMenuEvent(QContextMenuEvent *event) {
    PopupMenu1->exec(event->globalPos());
}

bool TF_Preview::PageBoxEvent(QEvent *event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // The menu's shortcuts come before the edit's own (Ctrl+Z is not undo here).
        const auto *k = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(k->keyCombination());
        for (QAction *a : {Imprime1, Irparapgina1, Zoom1, Sair1, Cancelar1})
            if (a->shortcut() == pressed) {
                event->ignore();
                return true;
            }
    } else if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        int key = VirtualKey(*k);
        if (key && NumEdit1OnKeyDown) {
            const TShiftState shift = k->modifiers() & ~Qt::KeypadModifier;
            ui::Dispatch([&] { NumEdit1OnKeyDown(NumEdit1, key, shift); });
        }
    }
    return false; // the edit handles the key as well (caret movement)
}

void TF_Preview::changeEvent(QEvent *event) {
    ui::TForm::changeEvent(event);
    // The page box is the window's active control: entering the window enters it.
    // Qt gives it the focus on activation without that meaning, so enter it here.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || enteredThisShowing_)
        return;
    enteredThisShowing_ = true;
    if (NumEdit1->hasFocus())
        ui::Dispatch([this] { NumEdit1Enter(NumEdit1); });
    else
        NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::Execute(report::TppReport *report) {
    ppViewer1->SetReport(report);
    try {
        ShowModal();
    } catch (...) {
        ppViewer1->SetReport(nullptr);
        throw;
    }
    ppViewer1->SetReport(nullptr);
}

void TF_Preview::FormShow(QObject *) {
    Executed = false;
    enteredThisShowing_ = false;
    const QSignalBlocker quiet(AdrockComboBox1);
    AdrockComboBox1->setCurrentIndex(0);
}

void TF_Preview::NumEdit1Enter(QObject *) {
    if (Executed) return;
    ppViewer1->Generate(); // the pages come while the window answers
    Executed = true;
}

void TF_Preview::NumEdit1Exit(QObject *) {
    const std::string text = core::FloatToStr(NumEdit1->Value());
    ppViewer1->GotoPage(core::StrToInt(text));
    // The viewer stays within the pages made so far; the box shows the page it shows
    // (a number outside the book, or the page already shown, changes no page).
    if (ppViewer1->PageCount() > 0) NumEdit1->SetValue(ppViewer1->AbsolutePageNo());
}

void TF_Preview::NumEdit1KeyDown(QObject *Sender, int &Key, TShiftState Shift) {
    report::TppViewer &v = *ppViewer1;
    auto bottom = [&v] { return v.VertRange() - v.ScrollBoxClientHeight(); };
    switch (Key) {
    case 13: NumEdit1Exit(Sender); break;
    case 33:
        if (v.VertPosition() == 0) {
            v.PriorPage();
            v.SetVertPosition(bottom());
        } else {
            v.SetVertPosition(v.VertPosition() - 10 * v.VertIncrement());
        }
        break;
    case 34:
        if (v.VertPosition() == bottom()) {
            v.NextPage();
            v.SetVertPosition(0);
        } else {
            v.SetVertPosition(v.VertPosition() + 10 * v.VertIncrement());
        }
        break;
    case 35:
        if (Shift == Qt::ControlModifier)
            v.LastPage();
        else
            v.SetVertPosition(bottom());
        break;
    case 36:
        if (Shift == Qt::ControlModifier)
            v.FirstPage();
        else
            v.SetVertPosition(0);
        break;
    case 37: v.SetHorzPosition(v.HorzPosition() - v.HorzIncrement()); break;
    case 38: v.SetVertPosition(v.VertPosition() - v.VertIncrement()); break;
    case 39: v.SetHorzPosition(v.HorzPosition() + v.HorzIncrement()); break;
    case 40: v.SetVertPosition(v.VertPosition() + v.VertIncrement()); break;
    default: break;
    }
}

void TF_Preview::ppViewer1PageChange(QObject *) {
    NumEdit1->SetValue(ppViewer1->AbsolutePageNo());
}

void TF_Preview::ppViewer1StatusChange(QObject *) {
    L_Status->setText(QString::fromStdString(ppViewer1->Status()));
    L_Status->adjustSize();
    B_Cancelar->SetBounds(L_Status->geometry().right() + 12, 0, 70, 15);
}

void TF_Preview::ppViewer1GeneratingChange(QObject *) {
    // While the pages are being made Esc cancels them; then it closes the window again.
    const bool generating = ppViewer1->Generating();
    B_Cancelar->SetVisible(generating);
    Sair1->setShortcut(generating ? QKeySequence() : QKeySequence(Qt::Key_Escape));
    Cancelar1->setShortcut(generating ? QKeySequence(Qt::Key_Escape) : QKeySequence());
}

void TF_Preview::B_CancelarClick(QObject *) {
    ppViewer1->CancelGeneration();
}

void TF_Preview::SpeedButton3Click(QObject *) {
    ppViewer1->FirstPage();
}
void TF_Preview::SpeedButton4Click(QObject *) {
    ppViewer1->PriorPage();
}
void TF_Preview::SpeedButton5Click(QObject *) {
    ppViewer1->NextPage();
}
void TF_Preview::SpeedButton6Click(QObject *) {
    ppViewer1->LastPage();
}
void TF_Preview::B_ImprimeClick(QObject *) {
    ppViewer1->Print();
}
void TF_Preview::B_SairClick(QObject *) {
    Close();
}
void TF_Preview::Imprime1Click(QObject *) {
    B_Imprime->Click();
}
void TF_Preview::Sair1Click(QObject *) {
    B_Sair->Click();
}
void TF_Preview::Irparapgina1Click(QObject *) {
    NumEdit1->setFocus(Qt::ShortcutFocusReason);
}
void TF_Preview::Zoom1Click(QObject *) {
    AdrockComboBox1->setFocus(Qt::ShortcutFocusReason);
}

void TF_Preview::AdrockComboBox1Change(QObject *) {
    using report::TppZoomSetting;
    const std::string text = AdrockComboBox1->currentText().toStdString();
    if (text == "Largura da Página") {
        ppViewer1->SetZoomSetting(TppZoomSetting::zsPageWidth);
    } else if (text == "Página Inteira") {
        ppViewer1->SetZoomSetting(TppZoomSetting::zsWholePage);
    } else if (text == "Tamanho Normal") {
        ppViewer1->SetZoomPercentage(100);
    } else {
        for (const char *p : {"10%", "25%", "50%", "75%", "100%", "150%"})
            if (text == p) ppViewer1->SetZoomPercentage(std::stoi(text));
    }
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void PreviewReport(report::TppReport *report, QWidget *owner) {
    std::unique_ptr<TF_Preview> preview(new TF_Preview(owner));
    preview->Execute(report);
}

} // namespace vazod::saidas
