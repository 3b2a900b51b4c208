/*
 * Gives a window its exit button, a popup menu with the Esc shortcut, and Enter-key navigation.
 * The form's events are bound to virtual methods, so a descendant changes the behaviour by
 * overriding them rather than by binding the events again. Esc and the menu item both end in
 * B_Sair's click.
 */
#include "forms/C_Form5.h"

#include "forms/EnterNavigation.h"
#include "ui/Dispatch.h"

namespace vazod::saidas {

TF_Single_Form5::TF_Single_Form5(QWidget *parent) : TF_Global_Form5(parent) {
    setObjectName("F_Single_Form5");
    SetBorderIcons(true, false);
    SetBorderStyle(ui::TBorderStyle::bsSizeable);
    // Replaces the white text colour set by the base constructor, which has already run.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    // Lets the form see a key before the focused control does, which FormKeyPress needs to act on
    // Enter from any field.
    KeyPreview = true;

    B_Sair = Panel_ToolBar->AddButton("B_Sair", "&Sair", "Fechar a tela", TToolGlyph::Exit);
    B_Sair->OnClick = [this](QObject *s) { B_SairClick(s); };

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName("PopupMenu3");
    Sair1 = PopupMenu3->addAction("&Sair");
    Sair1->setObjectName("Sair1");
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(Sair1); // the form's popup menu: its shortcut works anywhere in the window
    QObject::connect(Sair1, &QAction::triggered, this,
                     [this] { ui::Dispatch([this] { Sair1Click(Sair1); }); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(this, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint &at) { PopupMenu3->popup(mapToGlobal(at)); });

    // The lambdas call virtual methods when the event fires, after construction, so the
    // descendant's override runs.
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnDestroy = [this](QObject *s) { FormDestroy(s); };
    OnKeyPress = [this](QObject *s, QChar &key) { FormKeyPress(s, key); };
}

void TF_Single_Form5::FormCreate(QObject *) {
    ui::Application().ProcessMessages();
}

void TF_Single_Form5::FormShow(QObject *) {}

void TF_Single_Form5::FormDestroy(QObject *) {}

void TF_Single_Form5::FormKeyPress(QObject *, QChar &Key) {
    EnterKeyNavigation(*this, Key, /*gridSiteExempt=*/true);
}

void TF_Single_Form5::B_SairClick(QObject *) {
    Close();
}

// Esc performs a click of B_Sair, so whatever a window binds to the button also
// governs Esc.
void TF_Single_Form5::Sair1Click(QObject *) {
    B_Sair->Click();
}

} // namespace vazod::saidas
