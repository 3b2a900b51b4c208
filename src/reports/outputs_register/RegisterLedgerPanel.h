#pragma once
// The ledger of printed books in the register's window: under the book fields the
// company's last printed book (or that the database keeps no ledger), a button that
// fills book and first page with the ones that continue it, the question before a
// final print of a period printed before (or one that leaves unprinted days), and
// the rows written once a print is complete.

#include <QLabel>
#include <string>

#include "forms/NumEdit.h"
#include "outputs_register/BookLedger.h"
#include "ui/SpeedButton.h"

namespace vazod::saidas {

class TRegisterLedgerPanel {
  public:
    // The line and the button on `parent`: the line at (x, y) across `width`, the
    // button at `button`'s place; the button fills `livro` and `folha`.
    TRegisterLedgerPanel(QWidget *parent, int x, int y, int width, TNumEdit *livro,
                         TNumEdit *folha);

    QLabel *lblUltimoLivro;
    ui::TSpeedButton *B_ProximoLivro;

    // Shows the last printed book of the consolidated company `codigoEmpresa` (""
    // when none is chosen).
    void Refresh(const std::string &codigoEmpresa);
    // False when the user does not want to print a period printed before or leaving
    // unprinted days (asked through the message service).
    bool ConfirmPeriod(const RegisterParameters &p);
    // After a complete final print: a row per book, with the hash of `pdf` when the
    // pages went to a PDF file (`pdf` empty: a printer).
    void Record(const RegisterParameters &p, const std::vector<PrintedBook> &books,
                const std::string &pdf);

  private:
    void FillNext();

    TNumEdit *livro_;
    TNumEdit *folha_;
    std::string empresa_;
    TBookLedger ledger_;
};

} // namespace vazod::saidas
