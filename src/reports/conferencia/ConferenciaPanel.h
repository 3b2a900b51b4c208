#pragma once
// The conferência in the register's window: the tool bar's "Conferir" (Alt+C) beside
// preview and print, the optional field "Pasta dos XML" with a folder chooser and,
// next to it, the optional field "Arquivo EFD" with a file chooser. "Conferir" checks
// the book of the window's company and period (against the folder's XML and the EFD
// file when they are given) on a thread of its own, with a box that counts what is
// read and offers "Cancelar", then shows the report in the preview window, from
// where it prints or is saved as PDF. Nothing is recorded in the ledger.

#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <memory>

#include "forms/C_Print_Form5.h"
#include "outputs_register/RegisterParameters.h"
#include "ui/SpeedButton.h"

namespace vazod::saidas {

class TConferenciaPanel {
  public:
    // The two fields side by side at (x, y) across `width` of `form`; the button
    // joins its tool bar after B_Imprime. `parameters` gives the window's company
    // and period.
    TConferenciaPanel(TF_Print_Form5 *form, int x, int y, int width,
                      std::function<RegisterParameters()> parameters);

    ui::TSpeedButton *B_Conferir;
    QLabel *lblPastaXml;
    QLineEdit *edtPastaXml;
    ui::TSpeedButton *B_PastaXml;
    QLabel *lblArquivoEfd;
    QLineEdit *edtArquivoEfd;
    ui::TSpeedButton *B_ArquivoEfd;

    void B_ConferirClick(QObject *Sender);
    void B_PastaXmlClick(QObject *Sender);
    void B_ArquivoEfdClick(QObject *Sender);

  private:
    TF_Print_Form5 *form_;
    std::function<RegisterParameters()> parameters_;
};

} // namespace vazod::saidas
