#include "errors/U_Erro.h"

#include "core/Exceptions.h"
#include "ui/Dialogs.h"

namespace vazod::saidas {

TF_Erro::TF_Erro(QWidget *parent) : ui::TForm(parent) {
    setObjectName("F_Erro");
    SetCaption("Erro");
}

void TF_Erro::Translate(const std::exception &e) {
    if (dynamic_cast<const core::EAbort *>(&e) != nullptr) return;
    ui::MessageDlg(e.what(), ui::TMsgDlgType::mtError, {ui::TMsgDlgBtn::mbOK}, 0);
}

} // namespace vazod::saidas
