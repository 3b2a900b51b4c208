#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

#include <QHeaderView>
#include <QStyleOptionHeader>

#include "core/DateTime.h"
#include "core/FormatFloat.h"
#include "data/RotinasBanco.h"
#include "errors/InconsistencyReport.h"
#include "report/ReportPrinter.h"

namespace vazod::saidas {

namespace {

// The grid's column titles, centred whatever the column holds.
class CentredHeader : public QHeaderView {
  public:
    explicit CentredHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

  protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        option->textAlignment = Qt::AlignCenter;
    }
};

struct GridColumn {
    const char *field;
    const char *title;
};
constexpr GridColumn kColumns[] = {
    {"CODIGO_EMPRESA", "Empresa"}, {"DATA", "Data"},           {"CHAVE", "Chave"},
    {"ESPECIE", "Espécie"},        {"DOCUMENTO", "Documento"}, {"DESCRICAO", "Descrição"}};

const GridColumn *ColumnOf(const std::string &field) {
    for (const GridColumn &c : kColumns)
        if (field == c.field) return &c;
    return nullptr;
}

constexpr int kFooterHeight = 20;

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent) {
    report::InstallPrinterDevice(); // B_Imprime prints on a printer
    setObjectName("F_ProcessarContabilizacaoInconsistencia");
    SetCaption("Inconsistências Contábeis");
    SetBorderIcons(true, true);
    SetClientSize(885, 560);

    ToolButton1 = Panel_ToolBar->AddDivider("ToolButton1");
    B_Imprime = Panel_ToolBar->AddButton("B_Imprime", "&Imprime", "Imprimir o relatório",
                                         TToolGlyph::Print);
    B_Imprime->OnClick = [this](QObject *s) { B_ImprimeClick(s); };

    Q_Inconsistencia.Name = "Q_Inconsistencia";
    Q_Inconsistencia.DatabaseName = "Data_Base";
    for (const char *line : {"select i.*,", "       substr(i.descricao_erro, 1, 250) descricao",
                             "  from zovir_ari.inconsistencia_contabilizacao i", "order by i.data,",
                             "         i.especie", " "})
        Q_Inconsistencia.SQL.Add(line);
    Q_Inconsistencia.AfterOpen = [this](db::TDataSet &) { ShowColumns(); };

    cxGrid1 = new ui::TDBGrid(this, "cxGrid1");
    cxGrid1->setHorizontalHeader(new CentredHeader(cxGrid1));
    cxGrid1->SetRowSelect(true);
    cxGrid1->SetDataSource(&DS_Inconsistencia);
    cxGrid1Footer = new QLabel(this);
    cxGrid1Footer->setObjectName("cxGrid1Footer");
    cxGrid1Footer->setFrameShape(QFrame::StyledPanel);
    cxGrid1Footer->setTextFormat(Qt::PlainText);
    cxGrid1Footer->setIndent(4);

    const InconsistencyReportLabels labels = BuildInconsistencyReport(Relatorio, &Q_Relatorio);
    pplbEmpresa = labels.empresa;
    pplbPeriodo = labels.periodo;
    Relatorio.BeforePrint = [this] { RelatorioBeforePrint(nullptr); };
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    cxGrid1->SetDataSource(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::resizeEvent(QResizeEvent *event) {
    TF_Single_Form5::resizeEvent(event);
    const int top = Panel_ToolBar->geometry().bottom() + 1;
    cxGrid1->setGeometry(0, top, width(), height() - top - kFooterHeight);
    cxGrid1Footer->setGeometry(0, height() - kFooterHeight, width(), kFooterHeight);
}

void TF_ProcessarContabilizacaoInconsistencia::ShowColumns() {
    for (int i = 0; i < Q_Inconsistencia.FieldCount(); ++i) {
        db::TField &field = Q_Inconsistencia.Fields[i];
        const GridColumn *column = ColumnOf(field.FieldName());
        field.Visible = column != nullptr;
        if (column != nullptr) field.SetDisplayLabel(column->title);
        if (i < cxGrid1->ColumnCount()) cxGrid1->Columns(i).SetVisible(field.Visible);
    }
    cxGrid1Footer->setText(QString::fromStdString(FooterText()));
}

std::string TF_ProcessarContabilizacaoInconsistencia::FooterText() {
    const double count = Q_Inconsistencia.Active() ? Q_Inconsistencia.RecordCount() : 0;
    return core::FormatFloat("Total:,0", count);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject *Sender) {
    TF_Single_Form5::FormCreate(Sender);
    // Stored active: the rows are read as the window loads.
    Q_Inconsistencia.Open();
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().AsInteger());
    sPeriodoContabil = core::DateToStr(DataServidor()) + " a " + core::DateToStr(DataServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject *Sender) {
    TF_Single_Form5::FormShow(Sender);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject *) {
    // As the register prints: the system's dialog, which may print to a file.
    Relatorio.AllowPrintToFile = true;
    Relatorio.DeviceType = report::TppDeviceType::Printer;
    Relatorio.Print();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(QObject *) {
    pplbEmpresa->Caption = sEmpresaContabil;
    pplbPeriodo->Caption = sPeriodoContabil;
}

} // namespace vazod::saidas
