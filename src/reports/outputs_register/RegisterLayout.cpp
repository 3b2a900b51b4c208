#include "outputs_register/RegisterLayout.h"

#include "outputs_register/LayoutKit.h"
#include "outputs_register/SummaryLayouts.h"

namespace vazod::saidas {

using namespace report;
using namespace layout;

namespace {

void PageSetupA4(TppReport &report, const std::string &documentName) {
    report.PrinterSetup.PaperWidth = 210;
    report.PrinterSetup.PaperHeight = 297;
    report.PrinterSetup.MarginTop = report.PrinterSetup.MarginBottom = 6.35;
    report.PrinterSetup.MarginLeft = report.PrinterSetup.MarginRight = 6.35;
    report.PrinterSetup.DocumentName = documentName;
    report.AllowPrintToFile = true;
}

// The tax lines of the current document: CFOP, tax, base, rate, tax, exempt, other.
TppSubReport &TaxLines(TppBand &detail, RegisterLayout &l, RegisterPipelines &data) {
    auto &region = detail.Add<TppRegion>("ppRegion1");
    region.SetBounds(85.46, 0, 78.85, 2.5);
    region.Stretch = true;
    auto &sub = region.Add<TppSubReport>("ppSubReport1", SubReportType::Child);
    sub.SetBounds(0, 0, 78.85, 2.5);
    TppReport &r = sub.Report();
    r.DataPipeline = &data.ppDBPipelineDetalhe;

    TppGroup &cfop = r.AddGroup("CFOP");
    cfop.Name = "ppGroup3";
    cfop.ReprintOnSubsequentPage = false;
    l.ppGroupHeaderBand3 = &cfop.HeaderBand();
    TppBand &lines = r.AddBand(BandType::Detail, 2.381);
    l.ppDetailBand3 = &lines;

    const double x0 = 85.46;
    const FontSpec f6 = Arial(6), f5 = Arial(5);
    TppDataPipeline *p = &data.ppDBPipelineDetalhe;
    l.ppDBTxtCFOP =
        &Field(lines, "ppDBTxtCFOP", p, "CFOP", 0, 0, col::IcmsIpi - x0 - 0.3, 2.381, f6);
    // "ICMS" fills most of its narrow column: its box spans the column, so the
    // text's inner margin keeps it off both rules.
    Field(lines, "", p, "TIPO", col::IcmsIpi - x0, BaselineDrop(5, 6), col::Base - col::IcmsIpi,
          2.381, f5);
    struct Amount {
        const char *field;
        double left, right;
        double inset; // how far the box stops short of the next column's rule
    };
    // A rate ("18,00") fills its narrow column: its box spans the column too.
    for (const Amount &a : {Amount{"BASE_CALCULO", col::Base, col::Aliquota, 0.6},
                            Amount{"ALIQUOTA", col::Aliquota, col::Imposto, 0},
                            Amount{"VALOR_IMPOSTO", col::Imposto, col::Isentas, 0.6},
                            Amount{"VALOR_ISENTAS", col::Isentas, col::Outras, 0.6},
                            Amount{"VALOR_OUTRAS", col::Outras, col::Observacao, 0.6}}) {
        Field(lines, "", p, a.field, a.left - x0, 0, a.right - a.left - a.inset, 2.381, f6,
              TextAlign::Right, kMoney);
    }
    return sub;
}

void DetailBand(RegisterLayout &l, RegisterPipelines &data) {
    TppBand &d = l.ppReport1.AddBand(BandType::Detail, 6.879);
    d.GrowsWithContent = true;
    l.ppDetailBand1 = &d;
    TppDataPipeline *p = &data.ppBDEPipeline1;
    const FontSpec f6 = Arial(6), f5 = Arial(5);
    const double h = 2.6;
    // A date in 6 point is as wide as its column: it may use the first 0.7 mm of the
    // species column, whose text starts after that.
    Field(d, "", p, "DATA_EMISSAO", col::Data + 0.25, 0.3, col::Especie + 0.45, h, f6);
    Field(d, "", p, "ESPECIE", col::Especie + 0.9, 0.3, col::Serie - col::Especie - 1.1, h, f6);
    Field(d, "", p, "SERIE", col::Serie, 0.3, col::Documento - col::Serie, h, f6,
          TextAlign::Center);
    // The number ends more than a character (6 pt) short of the CNPJ beside it, so
    // that text readers take the number for a block of its own: the CNPJ and the RG
    // under it then form a block that starts after the access key ends, and the RG
    // reads as a word apart from the key beside it, whatever the number's length.
    Field(d, "", p, "DOCUMENTO", col::Documento, 0.3, col::Destinatario - col::Documento - 1.0, h,
          f6, TextAlign::Right);
    Field(d, "", p, "CPF_CNPJ", col::Destinatario + 0.4, 0.3, col::Uf - col::Destinatario - 0.6, h,
          f6);
    Field(d, "", p, "RG_INSCRICAO", col::Destinatario + 0.4, 3.0, col::Uf - col::Destinatario - 0.6,
          h, f6);
    Field(d, "", p, "UF", col::Uf + 0.4, 0.3, col::ValorContabil - col::Uf - 0.5, h, f6);
    Field(d, "", p, "VALOR_CONTABIL", col::ValorContabil, 0.3, col::Cfop - col::ValorContabil - 0.6,
          h, f6, TextAlign::Right, kMoney);
    // On the second line, on the baseline of RG_INSCRICAO beside it.
    Field(d, "", p, "CHAVE_ACESSO", 0.3, 3.0 + BaselineDrop(5, 6), 43.7, 2.4, f5);
    auto &obs = d.Add<TppDBMemo>("ppDBMemoObs", p, "OBSERVACOES_LIVROS");
    obs.SetBounds(col::Observacao + 0.4, 0.3 + BaselineDrop(5, 6), col::End - col::Observacao - 0.8,
                  2.4);
    obs.Font = f5;
    obs.Stretch = true;
    l.ppSubReport1 = &TaxLines(d, l, data);
    for (double x : {col::Data, col::Destinatario, col::Uf, col::ValorContabil, col::Cfop,
                     col::IcmsIpi, col::Base, col::Aliquota, col::Imposto, col::Isentas,
                     col::Outras, col::Observacao, col::End})
        VLine(d, x, 0, 6.879);
}

void PageHeader(RegisterLayout &l, RegisterPipelines &data) {
    TppBand &h = l.ppReport1.AddBand(BandType::Header, 30.163);
    h.GrowsWithContent = true;
    l.ppHeaderBand1 = &h;
    const HeadingLabels labels =
        CompanyHeading(h, &data.ppBDEPipeline1, "ppLblPerido", "ppLblNumLivro", "ppLabel33");
    l.ppLblPerido = labels.periodo;
    l.companyNumbers.push_back(labels.companyNumber);
    l.ppLblNumLivro = labels.livro;
    l.ppLabel33 = labels.folha;
    ColumnHeadings(h, 15);
    // Amount carried from the previous page, under the accounting-value column.
    l.ppShape1 = &Box(h, "ppShape1", 0, 24.2, kWidth, 4.2, clSilver, true);
    l.pplblTransp =
        &Label(h, "pplblTransp", "Valor de Transporte:", col::Destinatario, 24.9,
               col::ValorContabil - col::Destinatario - 1, 2.8, Arial(6, true), TextAlign::Right);
    l.ppLblVlrTransp =
        &Label(h, "ppLblVlrTransp", "", col::ValorContabil, 24.9,
               col::Cfop - col::ValorContabil - 0.6, 2.8, Arial(6, true), TextAlign::Right);
}

void Groups(RegisterLayout &l, RegisterPipelines &data) {
    TppGroup &company = l.ppReport1.AddGroup("CODIGO_EMPRESA");
    company.Name = "ppGroup2";
    company.KeepTogether = true;
    l.ppGroup2 = &company;
    TppGroup &document = l.ppReport1.AddGroup("ID_NOTA_FISCAL");
    document.Name = "ppGroup1";
    document.KeepTogether = true;
    l.ppGroup1 = &document;

    TppBand &line = document.FooterBand();
    line.Height = 0.265;
    // The rule (0.75 pt, as tall as its band) fills its band, taking nothing of the
    // last line of the document above or the first of the one below.
    HLine(line, 0, line.Height / 2, 196.85, 0.75);

    // Company totals: the grand totals every record carries.
    TppBand &totals = company.FooterBand();
    totals.Height = 15.346;
    totals.GrowsWithContent = true;
    l.ppGroupFooterBand2 = &totals;
    TppDataPipeline *p = &data.ppBDEPipeline1;
    const FontSpec f5b = Arial(5, true);
    Box(totals, "ppShapeTotais", 0, 1, kWidth, 8, clWhite, false);
    Label(totals, "", "Total Notas", col::Documento + 0.5, 2, 12, 2.8, f5b);
    Field(totals, "", p, "TOTAL_NOTAS", col::Documento + 12, 2, 7.5, 2.8, f5b, TextAlign::Right,
          ",0");
    Field(totals, "", p, "TOTAL_VALOR_CONTABIL", col::ValorContabil, 2,
          col::Cfop - col::ValorContabil - 0.6, 2.8, f5b, TextAlign::Right, kMoney);
    struct Row {
        double top;
        const char *tax;
        const char *base, *imposto, *isentas, *outras;
    };
    const Row rows[] = {
        {2, "ICMS", "TOTAL_BASE_CALCULO_ICMS", "TOTAL_VALOR_ICMS", "TOTAL_VALOR_ICMS_ISENTAS",
         "TOTAL_VALOR_ICMS_OUTRAS"},
        {5.5, "IPI", "TOTAL_BASE_CALCULO_IPI", "TOTAL_VLR_IPI_ITEM", "TOTAL_VALOR_IPI_ISENTAS",
         "TOTAL_VALOR_IPI_OUTRAS"},
    };
    for (const Row &r : rows) {
        const bool ipi = r.top > 2;
        auto &tax =
            Label(totals, ipi ? "pplbTotalIPI" : "", r.tax, col::IcmsIpi + 0.3, r.top, 5, 2.8, f5b);
        auto &base = Field(totals, ipi ? "ppDBTotalBaseIPI" : "", p, r.base, col::Base, r.top,
                           col::Aliquota - col::Base - 0.6, 2.8, f5b, TextAlign::Right, kMoney);
        auto &imposto =
            Field(totals, ipi ? "ppDBTotalIPI" : "", p, r.imposto, col::Imposto, r.top,
                  col::Isentas - col::Imposto - 0.6, 2.8, f5b, TextAlign::Right, kMoney);
        auto &isentas =
            Field(totals, ipi ? "ppDBTotalIPIIsentas" : "", p, r.isentas, col::Isentas, r.top,
                  col::Outras - col::Isentas - 0.6, 2.8, f5b, TextAlign::Right, kMoney);
        auto &outras =
            Field(totals, ipi ? "ppDBTotalIPIOutras" : "", p, r.outras, col::Outras, r.top,
                  col::Observacao - col::Outras - 0.6, 2.8, f5b, TextAlign::Right, kMoney);
        if (ipi) {
            l.pplbTotalIPI = &tax;
            l.ppDBTotalBaseIPI = &base;
            l.ppDBTotalIPI = &imposto;
            l.ppDBTotalIPIIsentas = &isentas;
            l.ppDBTotalIPIOutras = &outras;
        }
    }
}

void PageFooter(RegisterLayout &l, RegisterPipelines &data) {
    TppBand &f = l.ppReport1.AddBand(BandType::Footer, 4.233);
    l.ppFooterBand1 = &f;
    Box(f, "ppShape2", 0, 0.2, kWidth, 3.8, clSilver, true);
    Label(f, "", "Valor à Transportar:", col::Destinatario, 0.7,
          col::ValorContabil - col::Destinatario - 1, 2.8, Arial(6, true), TextAlign::Right);
    auto &sum = f.Add<TppDBCalc>("ppDBCalc8", &data.ppBDEPipeline1, "VALOR_CONTABIL");
    sum.SetBounds(col::ValorContabil, 0.7, col::Cfop - col::ValorContabil - 0.6, 2.8);
    sum.Font = Arial(6, true);
    sum.Alignment = TextAlign::Right;
    sum.DisplayFormat = kMoney;
    l.ppDBCalc8 = &sum;
}

} // namespace

RegisterLayout::RegisterLayout(RegisterPipelines &data) {
    PageSetupA4(ppReport1, "Registro de Saída");
    ppReport1.DataPipeline = &data.ppBDEPipeline1;
    PageHeader(*this, data);
    Groups(*this, data);
    DetailBand(*this, data);
    PageFooter(*this, data);

    TppBand &summary = ppReport1.AddBand(BandType::Summary, 16.14);
    summary.GrowsWithContent = true;
    ppSummaryBand1 = &summary;
    AddSummarySections(*this, data);

    BuildNoMovementPage(*this, data);
}

} // namespace vazod::saidas
