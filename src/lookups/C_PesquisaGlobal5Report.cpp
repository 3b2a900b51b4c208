#include "lookups/C_PesquisaGlobal5Report.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/Exceptions.h"
#include "core/Text.h"
#include "lookups/SearchCondition.h"
#include "ui/Cursor.h"
#include "ui/Dialogs.h"
#include "ui/Dispatch.h"

namespace vazod::saidas {

namespace {

// Must stay kDisplayColumns + 1: ReportGridColumns appends the flag column after the check column
// and the display columns, so its index is 1 + 9 = 10.
constexpr int kFlagColumn = 10;
constexpr int kDisplayColumns = 9;

enum class TMarkGlyph { All, None, Invert };

// A check box ticked, empty, or half of each: what the bulk buttons do to the rows.
QIcon MarkGlyph(TMarkGlyph kind) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(QColor(0, 110, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // TMarkGlyph::None matches neither test and keeps the plain white box.
    if (kind == TMarkGlyph::All)
        p.drawPolyline(QPolygonF({QPointF(4, 8), QPointF(7, 11), QPointF(12, 4.5)}));
    if (kind == TMarkGlyph::Invert) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 128));
        // The triangle under the diagonal from bottom left to top right fills half of the box.
        p.drawPolygon(QPolygonF({QPointF(2, 14), QPointF(14, 2), QPointF(14, 14)}));
    }
    // The painter has to release the pixmap before the icon takes it.
    p.end();
    return QIcon(pixmap);
}

std::vector<ui::TcxGridColumn> ReportGridColumns() {
    std::vector<ui::TcxGridColumn> columns;
    ui::TcxGridColumn sel;
    sel.Name = "grdColunSelecionado";
    sel.CheckBox = true;
    sel.Width = 41;
    columns.push_back(sel);
    for (int i = 2; i <= kDisplayColumns + 1; ++i) {
        ui::TcxGridColumn display;
        display.Name = "cxGrid1DBTableView1Column" + std::to_string(i);
        display.MinWidth = i == 2 ? 50 : 0;
        columns.push_back(display);
    }
    ui::TcxGridColumn flag;
    flag.Name = "grdAtivo";
    flag.Visible = false;
    columns.push_back(flag);
    return columns;
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent) : ui::TForm(parent) {
    setObjectName("F_PesquisaGlobal5Report");
    SetCaption("Pesquisa ");
    setFont(FormFont());
    SetClientSize(526, 380);

    Query.Name = "F_PesquisaGlobal5Report.Query";
    Query.DatabaseName = "Data_Base";
    Query.SetCachedUpdates(true);
    DataSource1.SetDataSet(&Query);

    Panel_ToolBar = new TToolBarPanel(this);
    B_OK = AddAcceptButton(*Panel_ToolBar);
    B_Cancela = AddCancelButton(*Panel_ToolBar);
    B_Localiza = Panel_ToolBar->AddButton("B_Localiza", "&Localizar", "Localiza um registro",
                                          TToolGlyph::Locate);
    B_Localiza->setEnabled(false);
    B_OK->OnClick = [this](QObject *s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject *s) { B_CancelaClick(s); };
    B_Localiza->OnClick = [this](QObject *s) { B_LocalizaClick(s); };

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    choosers_ = TSearchChoosers::Make(
        Panel1, {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"});
    ComboBox1 = choosers_.ComboBox1;
    ComboBox2 = choosers_.ComboBox2;
    RadioMaiuscula = choosers_.RadioMaiuscula;
    RadioMinuscula = choosers_.RadioMinuscula;
    RadioIdentico = choosers_.RadioIdentico;
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName("Word_Search");
    pnlAtivo = new QFrame(Panel1);
    pnlAtivo->setObjectName("pnlAtivo");
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName("chkAtivos");
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName("chkInativos");
    auto *flagRow = new QHBoxLayout(pnlAtivo);
    flagRow->setContentsMargins(0, 0, 0, 0);
    flagRow->setSpacing(12);
    flagRow->addWidget(chkAtivos);
    flagRow->addWidget(chkInativos);

    auto *searchRow = new QHBoxLayout();
    searchRow->setSpacing(6);
    searchRow->addWidget(ComboBox1);
    searchRow->addWidget(ComboBox2);
    searchRow->addWidget(Word_Search, 1);
    QHBoxLayout *lowerRow = choosers_.CaseRow();
    lowerRow->addWidget(pnlAtivo);
    auto *panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(6, 6, 6, 2);
    panel->setSpacing(4);
    panel->addLayout(searchRow);
    panel->addLayout(lowerRow);

    cxGrid1DBTableView1 =
        new ui::TcxGridDBTableView(this, "cxGrid1DBTableView1", ReportGridColumns());
    cxGrid1DBTableView1->SetDataSource(&DataSource1);
    cxGrid1DBTableView1->OnCustomDrawCell = [this](int record, bool selected, QColor &font,
                                                   QColor &brush) {
        cxGrid1DBTableView1CustomDrawCell(record, selected, font, brush);
    };
    cxGrid1DBTableView1->OnCheckClick = [this](int record, int) {
        grdColunSelecionadoClick(record);
    };
    cxGrid1DBTableView1->OnDblClick = [this](QObject *s) { cxGrid1DBTableView1DblClick(s); };

    pnlMultiplasSelecao = new QFrame(this);
    pnlMultiplasSelecao->setObjectName("pnlMultiplasSelecao");
    auto *bulkRow = new QHBoxLayout(pnlMultiplasSelecao);
    bulkRow->setContentsMargins(6, 0, 6, 4);
    bulkRow->setSpacing(4);
    const auto bulkButton = [&](const char *name, const char *hint, TMarkGlyph glyph,
                                void (TF_PesquisaGlobal5Report::*handler)(QObject *)) {
        auto *button = new ui::TSpeedButton(pnlMultiplasSelecao, name);
        button->SetCaption(hint); // the hint is shown beside the glyph, not only on hover
        button->SetHint(hint);
        button->setIcon(MarkGlyph(glyph));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setFixedHeight(24);
        button->OnClick = [this, handler](QObject *s) { (this->*handler)(s); };
        bulkRow->addWidget(button);
        return button;
    };
    b_SelecionarTodos = bulkButton("b_SelecionarTodos", "Selecionar Todos", TMarkGlyph::All,
                                   &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    b_DesmarcarTodos = bulkButton("b_DesmarcarTodos", "Desmarcar Todos", TMarkGlyph::None,
                                  &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    b_InverterSelecao = bulkButton("b_InverterSelecao", "Inverter Seleção", TMarkGlyph::Invert,
                                   &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);
    bulkRow->addStretch();

    auto *body = new QVBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(Panel_ToolBar);
    body->addWidget(Panel1);
    auto *gridMargin = new QVBoxLayout();
    gridMargin->setContentsMargins(6, 4, 6, 6);
    gridMargin->addWidget(cxGrid1DBTableView1);
    body->addLayout(gridMargin, 1);
    body->addWidget(pnlMultiplasSelecao);

    PopupMenu1 = new ui::TPopupMenu(this, "PopupMenu1");
    Pesquisar1 = PopupMenu1->AddItem("Pesquisar1", "&Localizar", QKeySequence(Qt::Key_F3),
                                     [this](QObject *s) { B_LocalizaClick(s); });
    PopupMenu1->AddSeparator();
    OK1 = PopupMenu1->AddItem("OK1", "OK", QKeySequence(Qt::Key_Return),
                              [this](QObject *) { B_OK->Click(); });
    Cancela1 = PopupMenu1->AddItem("Cancela1", "Cancela", QKeySequence(Qt::Key_Escape),
                                   [this](QObject *) { B_Cancela->Click(); });
    PopupMenu1->AttachTo(this);
    PopupMenu2 = new ui::TPopupMenu(this, "PopupMenu2");
    Localizar1 = PopupMenu2->AddItem("Localizar1", "Localizar", QKeySequence(Qt::Key_Return),
                                     [this](QObject *s) {
                                         B_LocalizaClick(s);
                                         cxGrid1DBTableView1->setFocus();
                                     });
    PopupMenu2->AttachTo(Word_Search);

    QObject::connect(Word_Search, &QLineEdit::textChanged, this,
                     [this] { Word_SearchChange(Word_Search); });
    for (QCheckBox *box : {chkAtivos, chkInativos})
        QObject::connect(box, &QCheckBox::toggled, this,
                         [this] { ui::Dispatch([this] { B_LocalizaClick(nullptr); }); });
    OnShow = [this](QObject *s) { FormShow(s); };
    OnCloseQuery = [this](QObject *s, bool &canClose) { FormCloseQuery(s, canClose); };

    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, Word_Search);
    setTabOrder(Word_Search, RadioMaiuscula);
    setTabOrder(RadioMaiuscula, chkAtivos);
    setTabOrder(chkAtivos, chkInativos);
    setTabOrder(chkInativos, cxGrid1DBTableView1);
    ResetParametros();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() {
    // The grid is a child widget, deleted by the QWidget base after the members DataSource1 and
    // Query are destroyed, so it must drop its pointer to the data source first.
    cxGrid1DBTableView1->SetDataSource(nullptr);
}

void TF_PesquisaGlobal5Report::ResetParametros() {
    parametrosPesquisa = TParametrosPesquisa{};
}

std::string TF_PesquisaGlobal5Report::Predicado(const std::string &operador,
                                                const std::string &valor) const {
    // The namespace qualifier matters: without it the name would find this member again and
    // recurse without end.
    return saidas::Predicado(operador, valor);
}

// Runs the caller's statement as the derived table T, so that the condition and the flag filter
// can name its output columns; Sql must be a select that can stand inside parentheses. No
// condition is in place yet. Open uses this run to learn the fields, and B_LocalizaClick uses it
// to return to the bare text before adding its lines.
void TF_PesquisaGlobal5Report::OpenBaseStatement() {
    Query.Close();
    Query.SQL.Clear();
    Query.SQL.Add("SELECT T.*  FROM (");
    Query.SQL.Add(parametrosPesquisa.Sql);
    Query.SQL.Add(") T ");
    Query.SQL.Add(kWhereMarker);
    Query.SQL.Add(kOrderByMarker);
    Query.Open();
}

std::optional<std::vector<std::string>> TF_PesquisaGlobal5Report::Open() {
    std::optional<std::vector<std::string>> result;
    TParametrosPesquisa &p = parametrosPesquisa;
    try {
        const bool multi = p.utilizaMultiplasSelecao;
        ui::TcxGridDBTableView &view = *cxGrid1DBTableView1;
        pnlMultiplasSelecao->setVisible(multi);
        view.Columns(0).Visible = multi;
        if (p.nomeCampoAtivo.empty() && core::UpperCase(p.Sql).find("ATIVO") != std::string::npos)
            p.nomeCampoAtivo = "ATIVO";
        pnlAtivo->setVisible(!p.nomeCampoAtivo.empty());
        if (!p.nomeCampoAtivo.empty()) view.Columns(kFlagColumn).FieldName = p.nomeCampoAtivo;

        OpenBaseStatement();
        B_Localiza->setVisible(true);
        Panel1->setVisible(true);
        Pesquisar1->setEnabled(true);

        ComboBox1->clear();
        int flag = -1, sel = -1;
        for (int i = 0; i < Query.FieldCount(); ++i) {
            const std::string &name = Query.Fields[i].FieldName();
            ComboBox1->addItem(QString::fromStdString(name));
            if (core::UpperCase(name) == p.nomeCampoAtivo) flag = i;
            if (multi && core::UpperCase(name) == "SEL") sel = i;
            view.Columns(multi ? i : i + 1).FieldName = name; // one column too many fails
        }
        if (flag >= 0) ComboBox1->removeItem(flag);
        const int shown = ComboBox1->count() + (multi ? 0 : 1);
        for (int c = 1; c <= kDisplayColumns; ++c)
            view.Columns(c).Visible = c <= shown - 1;
        for (int c = 0; c < view.ColumnCount(); ++c)
            view.Columns(c).Caption = view.Columns(c).FieldName;
        if (multi) view.Columns(0).Caption.clear();
        view.ColumnsChanged();
        if (ComboBox1->count() > 3) {
            view.SetColumnAutoWidth(false);
            view.ApplyBestFit();
        } else {
            view.SetColumnAutoWidth(true);
        }
        if (sel >= 0) ComboBox1->removeItem(flag >= 0 && flag < sel ? sel - 1 : sel);
        ComboBox1->setCurrentIndex(p.DefaultField.AsInteger() - 1);
        ComboBox2->setCurrentIndex(p.DefaultOperator.AsInteger() - 1);

        Tag = 1;
        if (ShowModal() == ui::mrOk) {
            result.emplace();
            BuildResult(*result);
        }
        ResetParametros(); // after an accepted list; a closed window has reset them already
        Query.Close();
    } catch (...) {
        // Nothing is reported: the caller gets none, or the list as far as it went.
        ResetParametros();
    }
    return result;
}

// Appends to the list in one of three ways. A result of exactly one row comes back whole in either
// mode, without looking at its tick. In single mode with several rows, the current row comes back
// whole. With multiple selection and several rows, each ticked row adds one string, its
// ResultField column. Null fields become empty strings, so positions in a whole row still match
// the statement's columns.
void TF_PesquisaGlobal5Report::BuildResult(std::vector<std::string> &list) {
    const auto text = [](const db::TField &field) {
        return field.IsNull() ? std::string() : field.AsString();
    };
    if (Query.RecordCount() == 1) {
        Query.First();
        for (int i = 0; i < Query.FieldCount(); ++i)
            list.push_back(text(Query.Fields[i]));
        return;
    }
    if (!parametrosPesquisa.utilizaMultiplasSelecao) {
        for (int i = 0; i < Query.FieldCount(); ++i)
            list.push_back(text(Query.Fields[i]));
        return;
    }
    const int resultField = parametrosPesquisa.ResultField.AsInteger();
    // The tick field is whatever field Open put in column 0, the first of the statement, not one
    // looked up by the name SEL.
    const std::string selName = cxGrid1DBTableView1->Columns(0).FieldName;
    for (Query.First(); !Query.Eof(); Query.Next())
        if (Query.FieldByName(selName).AsInteger() == 1)
            list.push_back(text(Query.Fields[resultField]));
}

// Every showing starts with active rows only, whatever was ticked last time. The search text is
// not cleared here, so the first search uses what the box still holds; selecting it lets the user
// type over it.
void TF_PesquisaGlobal5Report::FormShow(QObject *) {
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        cxGrid1DBTableView1->setFocus();
    }
    {
        // Set from code without their click handlers: the search below runs once.
        const QSignalBlocker a(chkAtivos), b(chkInativos);
        chkInativos->setChecked(false);
        chkAtivos->setChecked(true);
    }
    B_LocalizaClick(this);
}

void TF_PesquisaGlobal5Report::FormCloseQuery(QObject *, bool &CanClose) {
    // Covers closing the window by other means than the buttons. After OK the parameters must
    // survive, because BuildResult still needs them.
    if (ModalResult() != ui::mrOk) ResetParametros();
    CanClose = true;
}

void TF_PesquisaGlobal5Report::B_OKClick(QObject *) {
    SetModalResult(ui::mrOk);
}

void TF_PesquisaGlobal5Report::B_CancelaClick(QObject *) {
    ResetParametros();
    SetModalResult(ui::mrCancel);
}

void TF_PesquisaGlobal5Report::Word_SearchChange(QObject *) {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

// Each search starts again from the bare statement, then swaps in the condition line, adds the
// flag line and reopens the query. The message for two empty check boxes comes before any of this,
// so the rows on display stay as they were.
void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject *) {
    if (FlagFilterShown() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::MessageDlg("Informe uma das situações, \"Ativo\" ou \"Inativo\" !",
                       ui::TMsgDlgType::mtInformation, {ui::TMsgDlgBtn::mbOK});
        return;
    }
    // Rebuilding the text also drops the flag line of the previous search; without it a second
    // search would append a second AND.
    OpenBaseStatement();
    {
        ui::ScopedCursor hourglass(Qt::WaitCursor);
        ReplaceConditionLine(Query.SQL, choosers_.ConditionLine(Word_Search->text().toStdString()));
        if (FlagFilterShown()) {
            // After the ORDER BY marker comment, so it continues the WHERE condition.
            const std::string &flag = parametrosPesquisa.nomeCampoAtivo;
            // With the flag ATIVO, only "Ativos" ticked adds " AND ATIVO = 1 " and only "Inativos"
            // adds " AND ATIVO = 0 ". Both ticked adds an empty line, which leaves the rows
            // unrestricted.
            const bool ativos = chkAtivos->isChecked(), inativos = chkInativos->isChecked();
            Query.SQL.Add(ativos && !inativos   ? " AND " + flag + " = 1 "
                          : inativos && !ativos ? " AND " + flag + " = 0 "
                                                : "");
        }
        Query.Close();
        Query.Open();
    }
    // Outside the block above, so the hourglass is gone before this call presses OK for a single
    // row or aborts for several. Nothing placed after it would run in the second case.
    AcceptSingleRow(Query, *B_OK);
}

// Writes to the query's current record, so callers must have moved to the intended row first.
void TF_PesquisaGlobal5Report::SetSel(int value) {
    Query.Edit();
    Query.FieldByName(cxGrid1DBTableView1->Columns(0).FieldName).SetAsInteger(value);
    Query.Post();
}

void TF_PesquisaGlobal5Report::grdColunSelecionadoClick(int record) {
    if (!Query.Active() || Query.IsEmpty()) return;
    // Grid records count from 0 and RecNo from 1, so record 0 is RecNo 1.
    Query.SetRecNo(record + 1);
    const db::TField &sel = Query.FieldByName(cxGrid1DBTableView1->Columns(0).FieldName);
    // Any value other than 1 counts as unticked and becomes 1.
    SetSel(sel.AsInteger() == 1 ? 0 : 1);
}

void TF_PesquisaGlobal5Report::MarkAll(int (*mark)(int sel)) {
    if (!Query.Active() || Query.IsEmpty()) return;
    ui::TcxGridDBTableView &view = *cxGrid1DBTableView1;
    const int remembered = std::max(view.FocusedRow(), 0);
    const int rows = view.RowCount();
    for (int row = 0; row < rows; ++row) {
        if (!Query.Active()) Query.Open();
        view.SetFocusedRow(row);
        SetSel(mark(Query.FieldByName(view.Columns(0).FieldName).AsInteger()));
    }
    view.SetFocusedRow(remembered);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject *) {
    MarkAll([](int) { return 1; });
}
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject *) {
    MarkAll([](int) { return 0; });
}
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject *) {
    // Relies on the field holding 0 or 1: 1 - 0 = 1 and 1 - 1 = 0.
    MarkAll([](int sel) { return 1 - sel; });
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(QObject *) {
    if (!Query.Active() || Query.IsEmpty()) return;
    // Sets the tick instead of toggling it, so double-clicking a row already ticked keeps it in
    // the result. Other ticked rows are returned as well.
    if (parametrosPesquisa.utilizaMultiplasSelecao) SetSel(1);
    B_OK->Click();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(int record, bool selected,
                                                                 QColor &font, QColor &brush) {
    // Selection is tested first, so a selected inactive row is white on dark blue and not red.
    if (selected) {
        font = Qt::white;
        brush = QColor(10, 36, 106);
        return;
    }
    const bool active = cxGrid1DBTableView1->Text(record, kFlagColumn) == "1";
    // Without the flag filter all unselected rows are black. With it, any text other than "1", an
    // empty one included, makes the row red.
    font = active || !FlagFilterShown() ? QColor(Qt::black) : QColor(Qt::red);
}

} // namespace vazod::saidas
