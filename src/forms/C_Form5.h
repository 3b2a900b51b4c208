#pragma once
// TF_Single_Form5: a sizeable simple window with the exit button, Esc through the
// popup menu's shortcut and the Enter key moving from field to field.

#include <QAction>
#include <QMenu>

#include "forms/C_Global_Form5.h"
#include "ui/SpeedButton.h"

namespace vazod::saidas {

class TF_Single_Form5 : public TF_Global_Form5 {
  public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);

    ui::TSpeedButton *B_Sair;
    QMenu *PopupMenu3;
    QAction *Sair1;

    // Published handlers; an override calls the inherited one first.
    virtual void FormCreate(QObject *Sender);
    virtual void FormShow(QObject *Sender);
    virtual void FormDestroy(QObject *Sender);
    virtual void FormKeyPress(QObject *Sender, QChar &Key);
    virtual void B_SairClick(QObject *Sender);
    virtual void Sair1Click(QObject *Sender);
};

} // namespace vazod::saidas
