#pragma once
// TF_Erro: the library's error dialog. Its Translate method is the application's
// exception handler once the host has handed its connection over (DBSync).
//
// An ordinary error is shown in the database's user words (pkg_erro.mensagem_erro)
// in a borderless dialog that keeps the raw message, so the user can copy both for
// support. An error of the online accounting ("CTB_ONLINE") records the accounting
// inconsistencies, lists them when there are any, and clears them.
//
// The handler never loses the error it was given: when its own database work fails
// it shows the raw message and adds its failure to the technical text. An error
// raised while the dialog is up goes to a plain message box, never back here.

#include <exception>
#include <string>

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>

#include "ui/Form.h"
#include "ui/SpeedButton.h"
#include "ui/data/PopupMenu.h"

namespace vazod::saidas {

class TF_Erro : public ui::TForm {
  public:
    explicit TF_Erro(QWidget *parent = nullptr);

    QLabel *Image1;
    ui::TSpeedButton *SpeedButton1;
    QLabel *Image2;
    QPlainTextEdit *Memo1;
    ui::TPopupMenu *PopupMenu1;
    QAction *Copiarinformaestcnicas1;
    QAction *Fechar1;
    // The untranslated message of the last error shown.
    std::string sMensagemTecnica;

    void SpeedButton1Click(QObject *Sender);
    // The application's exception handler.
    void Translate(QObject *Sender, const std::exception &E);
    void Copiarinformaestcnicas1Click(QObject *Sender);

    // The whole text of Memo1, lines separated by carriage return and line feed.
    std::string MemoText() const;
    // The support text the copy command puts on the clipboard.
    std::string SupportText() const;

  private:
    void ShowOrdinary(const std::string &message, const std::string &sqlState = "",
                      const std::string &context = "");
    void ShowAccounting(const std::string &message);
    // The raw message shown as it is, with the handler's own failure kept for support.
    void ShowUntranslated(const std::string &message, const std::string &failure);
    void SetMemoText(const std::string &text);
    void ShowDialog();

    bool handling_ = false;
};

} // namespace vazod::saidas
