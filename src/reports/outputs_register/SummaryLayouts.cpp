#include "outputs_register/SummaryLayouts.h"

#include <algorithm>
#include <string>

#include "outputs_register/LayoutKit.h"

namespace vazod::saidas {

using namespace report;
using namespace layout;

namespace {

TppSubReport &Section(TppBand &band, const char *name, double top) {
    auto &sub = band.Add<TppSubReport>(name, SubReportType::Section);
    sub.SetBounds(0, top, kWidth, 5);
    sub.ResetPageNo = true;
    return sub;
}

// Columns of the state and CFOP summaries: the grouping column, then seven amounts.
struct SummaryColumn {
    const char *field;
    double left, width;
};
// Amounts stand kPad clear of the next column (and of the frame after the last).
constexpr double kKey = 16, kAmount = 25.9, kPad = 1.6;
SummaryColumn AmountColumn(const char *field, int i) {
    return {field, kKey + i * kAmount, kAmount};
}

// The state (UF) or CFOP summary: the register's heading with its own period, book
// and page labels, a title strip, column headings, one framed row per key, a total.
// Returns the heading's company number (its caption and mask follow the company).
CompanyNumber ByKeySummary(TppSubReport &sub, RegisterPipelines &data, TppDataPipeline *pipeline,
                           const char *key, const char *title, double titleHeight,
                           const char *labelPrefix, TppBand *&titleBand, TppLabel *&periodo,
                           TppLabel *&livro, TppLabel *&folha) {
    TppReport &r = sub.Report();
    r.DataPipeline = pipeline;
    r.PrinterSetup.MarginTop = r.PrinterSetup.MarginBottom = 6.35;
    r.PrinterSetup.MarginLeft = r.PrinterSetup.MarginRight = 6.35;

    TppBand &t = r.AddBand(BandType::Title, titleHeight);
    titleBand = &t;
    const std::string prefix = labelPrefix;
    const HeadingLabels labels = CompanyHeading(t, &data.ppBDEPipeline1, prefix + "Periodo",
                                                prefix + "Livro", prefix + "Folha");
    periodo = labels.periodo;
    livro = labels.livro;
    folha = labels.folha;
    Box(t, "", 0, 16, kWidth, 5, clSilver, true);
    Label(t, "", title, 0, 16.6, kWidth, 3.8, Arial(8, true), TextAlign::Center);

    const FontSpec f6b = Arial(6, true), f6 = Arial(6);
    const double top = titleHeight - 11;
    const SummaryColumn amounts[] = {
        AmountColumn("VALOR_CONTABIL", 0),    AmountColumn("BASE_CALC_ICMS", 1),
        AmountColumn("VALOR_ICMS", 2),        AmountColumn("VALOR_ICMS_ISENTAS", 3),
        AmountColumn("VALOR_ICMS_OUTRAS", 4), AmountColumn("VLR_IPI_ITEM", 5),
        AmountColumn("VALOR_ICMS_ST", 6)};
    const char *headings[] = {"VALOR CONTABIL", "BASE DE CALCULO", "IMPOSTO DEBITADO",
                              "ISENTAS",        "OUTRAS",          "IPI",
                              "ICMS ST"};
    Box(t, "", 0, top, kWidth, 10, clWhite, false);
    Label(t, "", key, 0, top + 3.5, kKey, 3, f6b, TextAlign::Center);
    Label(t, "", "ICMS", amounts[1].left, top + 1, 4 * kAmount, 3, f6b, TextAlign::Center);
    for (int i = 0; i < 7; ++i) {
        const bool underIcms = i >= 1 && i <= 4;
        Label(t, "", headings[i], amounts[i].left, underIcms ? top + 5.5 : top + 3.5,
              amounts[i].width - kPad, 3, f6b, TextAlign::Right);
    }

    TppBand &d = r.AddBand(BandType::Detail, 4.763);
    Box(d, "", 0, 0, kWidth, 4.763, clWhite, false);
    Field(d, "", pipeline, key, 0.5, 1, kKey - 1, 3, f6, TextAlign::Center);
    for (const SummaryColumn &c : amounts)
        Field(d, "", pipeline, c.field, c.left, 1, c.width - kPad, 3, f6, TextAlign::Right, kMoney);

    TppBand &s = r.AddBand(BandType::Summary, 5.292);
    Box(s, "", 0, 0, kWidth, 5.292, clWhite, false);
    Label(s, "", "Total", 0.5, 1.2, kKey - 1, 3, f6b, TextAlign::Center);
    for (const SummaryColumn &c : amounts) {
        auto &sum = s.Add<TppDBCalc>("", pipeline, c.field);
        sum.SetBounds(c.left, 1.2, c.width - kPad, 3);
        sum.Font = f6b;
        sum.Alignment = TextAlign::Right;
        sum.DisplayFormat = kMoney;
    }
    return labels.companyNumber;
}

// Returns its title band.
TppBand &TaxSubstitutionSummary(TppSubReport &sub, TppDataPipeline *pipeline) {
    TppReport &r = sub.Report();
    r.DataPipeline = pipeline;
    r.PrinterSetup.PaperWidth = 210.079;
    r.PrinterSetup.PaperHeight = 294.641;
    r.PrinterSetup.MarginTop = r.PrinterSetup.MarginBottom = 25.4;
    r.PrinterSetup.MarginLeft = r.PrinterSetup.MarginRight = 6.35;

    const char *format = "#,0.00;-#,0.00";
    TppBand &t = r.AddBand(BandType::Title, 13.494);
    Label(t, "", "DEMOSTRATIVO ICMS SUBSTITUIÇÃO TRIBUTÁRIA POR CFOP", 0, 1, kWidth / 2, 4,
          Arial(8, true), TextAlign::Center);
    const FontSpec f7b = Arial(7, true), f8 = Arial(8), f8b = Arial(8, true);
    Label(t, "", "CFOP", 0, 8.5, 20, 3.5, f7b, TextAlign::Right);
    Label(t, "", "Base Cálculo", 22, 8.5, 32, 3.5, f7b, TextAlign::Right);
    Label(t, "", "ICMS ST", 56, 8.5, 32, 3.5, f7b, TextAlign::Right);
    HLine(t, 0, 12.8, 90);

    TppBand &d = r.AddBand(BandType::Detail, 4.233);
    Field(d, "", pipeline, "CFOP", 0, 0.4, 20, 3.5, f8, TextAlign::Right);
    Field(d, "", pipeline, "BASE_CALCULO", 22, 0.4, 32, 3.5, f8, TextAlign::Right, format);
    Field(d, "", pipeline, "ICMS", 56, 0.4, 32, 3.5, f8, TextAlign::Right, format);

    TppBand &s = r.AddBand(BandType::Summary, 4.498);
    HLine(s, 0, 0.1, 90);
    Label(s, "", "Total", 0, 0.6, 20, 3.5, f8b, TextAlign::Right);
    for (auto [field, left] : {std::pair{"BASE_CALCULO", 22.0}, std::pair{"ICMS", 56.0}}) {
        auto &sum = s.Add<TppDBCalc>("", pipeline, field);
        sum.SetBounds(left, 0.6, 32, 3.5);
        sum.Font = f8b;
        sum.Alignment = TextAlign::Right;
        sum.DisplayFormat = format;
    }
    return t;
}

} // namespace

void AddSummarySections(RegisterLayout &l, RegisterPipelines &data) {
    TppBand &band = *l.ppSummaryBand1;
    l.ppSubReportSubs = &Section(band, "ppSubReportSubs", 0);
    l.ppTitleBandSubs = &TaxSubstitutionSummary(*l.ppSubReportSubs, &data.ppBDEPipelineSubst);

    l.ppSubReportUF = &Section(band, "ppSubReportUF", 5.4);
    l.companyNumbers.push_back(ByKeySummary(*l.ppSubReportUF, data, &data.ppBDEPipelineUF, "UF",
                                            "Demonstrativo de Saídas por Unidade de Federação",
                                            34.925, "ppLabelUF", l.ppTitleBandUF, l.ppLabel49,
                                            l.ppLabel51, l.ppLabel52));

    l.ppSubReportCFOP = &Section(band, "ppSubReportCFOP", 10.8);
    l.companyNumbers.push_back(ByKeySummary(*l.ppSubReportCFOP, data, &data.ppBDEPipelineCFOP,
                                            "CFOP", "Demonstrativo de Saídas por CFOP", 37.042,
                                            "ppLabelCFOP", l.ppTitleBandCFOP, l.ppLabel68,
                                            l.ppLabel70, l.ppLabel71));
}

void BuildNoMovementPage(RegisterLayout &l, RegisterPipelines &data) {
    TppReport &r = l.RB_SemMovimentacao;
    r.DataPipeline = &data.BDESemMovimentacao;
    r.PrinterSetup.PaperWidth = 210.079;
    r.PrinterSetup.PaperHeight = 296.863;
    r.PrinterSetup.MarginTop = r.PrinterSetup.MarginBottom = 25.4;
    r.PrinterSetup.MarginLeft = r.PrinterSetup.MarginRight = 6.35;
    r.PrinterSetup.DocumentName = "Report";
    r.AllowPrintToFile = true;

    TppBand &h = r.AddBand(BandType::Header, 25.908);
    l.ppHeaderBand3 = &h;
    const HeadingLabels labels =
        CompanyHeading(h, &data.BDESemMovimentacao, "ppLblPeridoSemMovimentacao",
                       "ppLblNumLivroSemMovimentacao", "pplFolhaSemMovimentacao");
    l.ppLblPeridoSemMovimentacao = labels.periodo;
    l.ppLblNumLivroSemMovimentacao = labels.livro;
    l.pplFolhaSemMovimentacao = labels.folha;
    l.companyNumberSemMovimentacao = labels.companyNumber;
    ColumnHeadings(h, 15);

    // Drawn 215.371 mm tall, the band is 1.8 mm taller than what the header and the
    // footer leave of the page: its lines would spill onto a second page. It takes
    // what is left, so the period without movement stays one page.
    const double footerHeight = 6.615;
    const double room = r.PrinterSetup.PaperHeight - r.PrinterSetup.MarginTop -
                        r.PrinterSetup.MarginBottom - h.Height - footerHeight;
    const double detailHeight = std::min(215.371, room);
    TppBand &d = r.AddBand(BandType::Detail, detailHeight);
    d.GrowsWithContent = true;
    Label(d, "", "S E M   M O V I M E N T A Ç Ã O   P A R A   O   P E R Í O D O ", 2, 2, 110, 5,
          Arial(11));
    // The two phrases read diagonally down the page, one letter per line.
    auto diagonal = [&d](const std::string &phrase, double left, double top) {
        double x = left, y = top;
        for (size_t i = 0; i < phrase.size();) {
            const unsigned char c = static_cast<unsigned char>(phrase[i]);
            const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
            const std::string letter = phrase.substr(i, len);
            i += len;
            if (letter != " ") Label(d, "", letter, x, y, 6, 4.5, Arial(10));
            x += 3.2;
            y += 4.5; // a blank leaves an empty line between the words
        }
    };
    diagonal("SEM MOVIMENTAÇÃO", 12, 12);
    diagonal("PARA O PERÍODO", 62, 100);
    for (double x : {col::Data, col::Aliquota, col::Imposto, col::Isentas, col::Outras,
                     col::Observacao, col::End})
        VLine(d, x, 0, detailHeight);

    TppBand &f = r.AddBand(BandType::Footer, footerHeight);
    HLine(f, 0, 0, kWidth);
    Label(f, "", "ICMS", col::IcmsIpi + 0.3, 0.6, 8, 2.8, Arial(5, true));
    l.pplbTotalIPI2 =
        &Label(f, "pplbTotalIPI2", "IPI", col::IcmsIpi + 0.3, 3.3, 8, 2.8, Arial(5, true));
    HLine(f, 0, 6.3, kWidth);
}

} // namespace vazod::saidas
