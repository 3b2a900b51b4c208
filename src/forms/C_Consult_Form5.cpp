#include "forms/C_Consult_Form5.h"

#include "ui/Cursor.h"

namespace vazod::saidas {

TF_Consult_Form5::TF_Consult_Form5(QWidget *parent) : TF_Single_Form5(parent) {
    setObjectName("F_Consult_Form5");
    SetBorderIcons(true, true);
    SetCaption("F_Consult_Form5");
    B_Sair->SetHint("Fechar a janela");

    ToolButton1 = ui::MakeToolDivider(ToolBar1, "ToolButton1", 66, 8, 30);
    B_Localiza = MakeToolButton(ToolBar1, "B_Localiza", 74, "&Localizar", "Localiza um registro",
                                QStyle::SP_FileDialogContentsView);
    B_Localiza->OnClick = [this](QObject *s) { B_LocalizaClick(s); };
    b_detalhe = MakeToolButton(ToolBar1, "b_detalhe", 139, "&Detalhes",
                               "Exibir detalhes do item selecionado",
                               QStyle::SP_FileDialogDetailedView);
    b_imprime = MakeToolButton(ToolBar1, "b_imprime", 204, "&Imprime",
                               "Imprimir os dados da consulta", QStyle::SP_FileIcon);
    b_grafico = MakeToolButton(ToolBar1, "b_grafico", 269, "&Gráfico",
                               "Exibir o gráfico da consulta", QStyle::SP_DriveHDIcon);
    b_grafico->SetVisible(false);
    PrintDialog1 = new ui::TPrintDialog(this, "PrintDialog1");
}

void TF_Consult_Form5::B_LocalizaClick(QObject *) { SetActiveControl(nullptr); }

void TF_Consult_Form5::CliqueTitulo(const TTitleColumn &Column) {
    ui::ScopedCursor cursor(ui::crSQLWait); // the default comes back on every path
    std::vector<std::string> lines = Column.Query->SQL();
    SortSqlByField(lines, Column.FieldName);
    Column.Query->SetSQL(lines);
    Column.Query->Open();
}

} // namespace vazod::saidas
