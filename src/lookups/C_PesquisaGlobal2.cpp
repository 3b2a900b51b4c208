/*
 * Sets up a column-search lookup whose search button sits in the panel, leaving statement building
 * and searching to the base class. Open builds and opens the query, adapts the panel to the style,
 * and only then shows the window, whose FormShow places the focus. Later searches go through
 * B_PesquisaClick to RunSearch.
 */
#include "lookups/C_PesquisaGlobal2.h"

#include "ui/Dispatch.h"

namespace vazod::saidas {

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent)
    : TColumnSearchForm(parent, "F_PesquisaGlobal2", "&Pesquisar",
                        {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}) {
    SetClientSize(705, 440);
    B_Pesquisa = new QPushButton(QStringLiteral("&Pesquisar"), Panel1);
    B_Pesquisa->setObjectName("B_Pesquisa");
    B_Pesquisa->setAutoDefault(false);
    SearchRow->addWidget(B_Pesquisa);
    QObject::connect(B_Pesquisa, &QPushButton::clicked, this,
                     [this] { ui::Dispatch([this] { B_PesquisaClick(B_Pesquisa); }); });

    PopupMenu1->AttachTo(this);
    PopupMenu1->AttachTo(DBGrid1);
    PopupMenu2 = new ui::TPopupMenu(this, "PopupMenu2");
    Localizar1 = PopupMenu2->AddItem("Localizar1", "&Localizar", QKeySequence(Qt::Key_Return),
                                     [this](QObject *) {
                                         B_PesquisaClick(B_Pesquisa);
                                         DBGrid1->setFocus();
                                     });
    PopupMenu2->AttachTo(Panel1);

    OnShow = [this](QObject *sender) { FormShow(sender); };
    // Each call places its second widget right after its first, so the two calls chain text box,
    // button and radio button in that order.
    setTabOrder(Word_Search, B_Pesquisa);
    setTabOrder(B_Pesquisa, RadioMaiuscula);
}

core::Variant TF_PesquisaGlobal2::Open(const std::string &SQL, int ResultField, int DefaultField,
                                       int DefaultOperator, pgStyle Style) {
    BuildStatement(SQL, "");
    Query.Open();
    const bool search = Style == pgWordSearch;
    B_Pesquisa->setVisible(search);
    Panel1->setVisible(search);
    Pesquisar1->setEnabled(search);
    if (search) {
        FillColumns(DefaultField, false);
        // The operator counts from 1 and the combo box from 0: 4 selects index 3, "=". A value of
        // 0 would give -1, which leaves a QComboBox without a selection.
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    return ShowAndRead(ResultField);
}

void TF_PesquisaGlobal2::FormShow(QObject *) {
    // isHidden reports the panel's own state as set in Open, whereas isVisible would also depend
    // on its parents being on screen.
    if (!Panel1->isHidden())
        Word_Search->setFocus();
    else
        DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject *) {
    RunSearch();
}

} // namespace vazod::saidas
