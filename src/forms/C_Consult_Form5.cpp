/*
 * Adds the consultation buttons to the simple window and re-sorts a grid's query when a title is
 * clicked. Descendants supply the work behind the detail, print and chart buttons, which get no
 * handler here.
 */
#include "forms/C_Consult_Form5.h"

#include "ui/Cursor.h"

namespace vazod::saidas {

TF_Consult_Form5::TF_Consult_Form5(QWidget *parent) : TF_Single_Form5(parent) {
    setObjectName("F_Consult_Form5");
    SetBorderIcons(true, true);
    SetCaption("F_Consult_Form5");
    B_Sair->SetHint("Fechar a janela");

    ToolButton1 = Panel_ToolBar->AddDivider("ToolButton1");
    B_Localiza = Panel_ToolBar->AddButton("B_Localiza", "&Localizar", "Localiza um registro",
                                          TToolGlyph::Locate);
    B_Localiza->OnClick = [this](QObject *s) { B_LocalizaClick(s); };
    b_detalhe = Panel_ToolBar->AddButton(
        "b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado", TToolGlyph::Details);
    b_imprime = Panel_ToolBar->AddButton("b_imprime", "&Imprime", "Imprimir os dados da consulta",
                                         TToolGlyph::Print);
    b_grafico = Panel_ToolBar->AddButton("b_grafico", "&Gráfico", "Exibir o gráfico da consulta",
                                         TToolGlyph::Chart);
    // Starts hidden; a descendant that has a chart must show the button as well as bind it.
    b_grafico->SetVisible(false);
    PrintDialog1 = new ui::TPrintDialog(this, "PrintDialog1");
}

void TF_Consult_Form5::B_LocalizaClick(QObject *) {
    SetActiveControl(nullptr);
}

void TF_Consult_Form5::CliqueTitulo(const TTitleColumn &Column) {
    ui::ScopedCursor cursor(ui::crSQLWait); // the default comes back on every path
    std::vector<std::string> lines = Column.Query->SQL();
    // Works on a copy of the SQL lines. The changed text must be put back before Open, or the
    // query would run again in its old order.
    SortSqlByField(lines, Column.FieldName);
    Column.Query->SetSQL(lines);
    Column.Query->Open();
}

} // namespace vazod::saidas
