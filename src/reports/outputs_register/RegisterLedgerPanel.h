#pragma once
// The ledger of printed books in the register's window: under the book fields the
// company's last printed book (or that the database keeps no ledger), and a button
// that fills book and first page with the ones that continue it (book 1 at the first
// sheet of a new book for a company without books). A print after the button asks the
// ledger again, under its lock, for the book and sheet: another print may have taken
// those sheets meanwhile.

#include <QLabel>
#include <string>

#include "forms/NumEdit.h"
#include "outputs_register/FinalPrint.h"
#include "ui/SpeedButton.h"

namespace vazod::saidas {

class TRegisterLedgerPanel {
  public:
    // The line and the button on `parent`: the line at (x, y) across `width`, the
    // button at its right; the button fills `livro` and `folha`.
    TRegisterLedgerPanel(QWidget *parent, int x, int y, int width, TNumEdit *livro,
                         TNumEdit *folha);

    QLabel *lblUltimoLivro;
    ui::TSpeedButton *B_ProximoLivro;

    // Shows the last printed book of the consolidated company `codigoEmpresa` (""
    // when none is chosen).
    void Refresh(const std::string &codigoEmpresa);
    // Where the next print takes its book and sheet from: the fields, or the ledger
    // when the button filled them and they were not changed since.
    SheetChoice Choice() const;
    // The book and sheet a print continued with, shown in the fields.
    void Show(const NextSheet &next);

  private:
    void FillNext();

    QWidget *parent_;
    TNumEdit *livro_;
    TNumEdit *folha_;
    std::string empresa_;
    bool filled_ = false;  // the fields hold what the button put there
    bool filling_ = false; // the button (or Show) is writing them
};

} // namespace vazod::saidas
