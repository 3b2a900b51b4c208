#include "errors/InconsistencyReport.h"

#include <string>

#include "report/Graphics.h"

namespace vazod::saidas {

using namespace report;

namespace {

constexpr double kPageWidth = 202.142; // the header's rules

FontSpec Arial(float size, bool bold = false, bool italic = false) {
    FontSpec f;
    f.family = "Arial";
    f.sizePt = size;
    f.bold = bold;
    f.italic = italic;
    return f;
}

// The height a line of text of `sizePt` takes.
double LineHeight(float sizePt) {
    return sizePt * 25.4 / 72.0 * 1.15;
}

TppLabel &Label(TppBand &band, const std::string &name, const std::string &caption, double left,
                double top, double width, FontSpec font, TextAlign align = TextAlign::Left) {
    auto &label = band.Add<TppLabel>(name, caption);
    label.SetBounds(left, top, width, LineHeight(font.sizePt));
    label.Font = font;
    label.Alignment = align;
    return label;
}

void Rule(TppBand &band, double left, double top, double width) {
    auto &line = band.Add<TppLine>("", LinePosition::Top);
    line.SetBounds(left, top, width, 0.3);
    line.Weight = 0.75;
}

void Field(TppBand &band, TppDataPipeline *pipeline, const char *field, double left, double width,
           TextAlign align) {
    auto &text = band.Add<TppDBText>(field, pipeline, field);
    text.SetBounds(left, 0, width, 3.704);
    text.Font = Arial(8);
    text.Alignment = align;
}

} // namespace

InconsistencyReportLabels BuildInconsistencyReport(TppReport &r, TppDataPipeline *pipeline) {
    r.DataPipeline = pipeline;
    r.PrinterSetup.PaperWidth = 210.079;
    r.PrinterSetup.PaperHeight = 296.863;
    r.PrinterSetup.MarginTop = 6.35;
    r.PrinterSetup.MarginLeft = 6.35;
    r.PrinterSetup.MarginRight = 6.35;
    r.PrinterSetup.MarginBottom = 19.05;
    r.PrinterSetup.DocumentName = "Relação Inconsistências Contabilização";

    InconsistencyReportLabels labels;
    TppBand &header = r.AddBand(BandType::Header, 38.1);
    Label(header, "", "Relação Inconsistências Contabilização", 99.748, 11.377, 97.102,
          Arial(14, true), TextAlign::Right);
    Rule(header, 0.265, 18.256, kPageWidth);
    const FontSpec italic9 = Arial(9, false, true);
    Label(header, "", "Empresa:", 0.794, 20.638, 14.023, italic9);
    labels.empresa = &Label(header, "pplbEmpresa", "", 15.610, 20.638, 113.242, italic9);
    Label(header, "", "Período:", 2.117, 25.400, 12.700, italic9);
    labels.periodo = &Label(header, "pplbPeriodo", "", 15.610, 25.400, 67.733, italic9);
    Rule(header, 0, 32.808, kPageWidth);
    struct Head {
        const char *caption;
        double left, width;
    };
    const Head heads[] = {{"Empresa", 0.794, 12},    {"Data", 13.229, 17},
                          {"Chave", 40.217, 9},      {"Espécie", 49.477, 36},
                          {"Documento", 86.519, 21}, {"Descrição", 107.950, 85}};
    for (const Head &h : heads)
        Label(header, "", h.caption, h.left, 33.338, h.width, Arial(8));
    Rule(header, 0, 37.306, kPageWidth);

    TppBand &detail = r.AddBand(BandType::Detail, 3.704);
    Field(detail, pipeline, "CODIGO_EMPRESA", 0.529, 11.113, TextAlign::Right);
    Field(detail, pipeline, "DATA", 13.229, 16.933, TextAlign::Left);
    Field(detail, pipeline, "CHAVE", 30.956, 17.463, TextAlign::Right);
    Field(detail, pipeline, "ESPECIE", 49.213, 35.983, TextAlign::Left);
    Field(detail, pipeline, "DOCUMENTO", 86.519, 20.638, TextAlign::Left);
    auto &description = detail.Add<TppDBMemo>("DESCRICAO_ERRO", pipeline, "DESCRICAO_ERRO");
    description.SetBounds(107.950, 0, 85.461, 3.704);
    description.Font = Arial(8);
    description.Stretch = true;

    TppBand &footer = r.AddBand(BandType::Footer, 5.027);
    const double width = r.PrinterSetup.PaperWidth - 2 * 6.35;
    Rule(footer, 0, 0, width);
    const FontSpec f9 = Arial(9);
    Label(footer, "", "Vazod - Sistemas Corporativos - RB", 0, 0.529, 70, f9);
    Label(footer, "", "Emissão:", 138.377, 0.529, 15, f9);
    auto &date = footer.Add<TppSystemVariable>("", SystemVariableType::PrintDate);
    date.SetBounds(153.723, 0.529, 24, LineHeight(9));
    date.Font = f9;
    Label(footer, "", "Pag.:", 178.859, 0.529, 10, f9);
    auto &page = footer.Add<TppSystemVariable>("", SystemVariableType::PageNo);
    // Right-aligned in an autosized box that starts at 194.998 for one digit: its right
    // edge stays at the printable width however many digits it grows to.
    page.SetBounds(186.998, 0.529, width - 186.998, LineHeight(9));
    page.Font = f9;
    page.Alignment = TextAlign::Right;
    return labels;
}

} // namespace vazod::saidas
