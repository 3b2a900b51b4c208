/*
 * Defines the shared lookup pointers, null until something assigns them, and the report form's
 * constructor, which sets its object name and caption.
 */
#include "lookups/SharedLookups.h"

#include "lookups/C_PesquisaGlobal5Report.h"

namespace vazod::saidas {

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent) : ui::TForm(parent) {
    setObjectName("F_PesquisaGlobal5Report");
    SetCaption("Pesquisa ");
}

} // namespace vazod::saidas
