#include "SyntheticRegister.h"

#include <map>
#include <random>

#include "core/DateTime.h"
#include "core/FormatFloat.h"
#include "report/Graphics.h"
#include "report/TextComponents.h"

namespace vazod::report::demo {

namespace {

using core::Variant;

FontSpec Arial(float size, bool bold = false) {
    FontSpec f;
    f.sizePt = size;
    f.bold = bold;
    return f;
}

template <class T>
T &Put(T &c, double left, double top, double width, double height, FontSpec font = Arial(6),
       TextAlign align = TextAlign::Left) {
    c.SetBounds(left, top, width, height);
    if constexpr (std::is_base_of_v<TppTextComponent, T>) {
        c.Font = font;
        c.Alignment = align;
    }
    return c;
}

const double kColumns[] = {0,     10.58, 16.67,  24.34,  44.45,  64.56,  68.53,  85.20,
                           92.34, 97.63, 114.57, 120.92, 133.62, 148.70, 163.78, 197.3};

void AddData(SyntheticRegister &r, int count, unsigned seed) {
    std::mt19937 rng(seed);
    const char *ufs[] = {"MS", "PR", "SP", "MT", "GO"};
    const char *cfops[] = {"5102", "5405", "6102", "6108"};
    const char *words[] = {"Mercadoria",     "conforme", "pedido",    "Ação", "Saídas", "entrega",
                           "transportadora", "frete",    "referente", "ICMS", "retido"};
    std::map<std::string, long> byState;
    for (int i = 1; i <= count; ++i) {
        const long cents = 1000 + static_cast<long>(rng() % 5000000);
        const char *uf = ufs[rng() % 5];
        std::string obs;
        for (unsigned w = 0, n = rng() % 24; w < n; ++w)
            obs += std::string(words[rng() % 11]) + " ";
        r.documents.AddRow(
            {Variant::FromInteger(i), Variant::FromString("12345678000195"),
             Variant::FromDate(core::EncodeDate(2011, 11, 1 + (i * 29) / (count + 1))),
             Variant::FromString("NFe"), Variant::FromString("1"),
             Variant::FromString(std::to_string(100000 + i)), Variant::FromString("98765432000110"),
             Variant::FromString(uf), Variant::FromDouble(cents / 100.0),
             Variant::FromString(obs)});
        byState[uf] += cents;
        for (unsigned t = 0, n = 1 + rng() % 3; t < n; ++t) {
            const double base = cents / 100.0 / n;
            for (const char *tipo : {"ICMS", "IPI"})
                r.taxes.AddRow({Variant::FromInteger(i), Variant::FromString(cfops[(i + t) % 4]),
                                Variant::FromString(tipo), Variant::FromDouble(base),
                                Variant::FromDouble(tipo[1] == 'C' ? 18 : 10),
                                Variant::FromDouble(base * (tipo[1] == 'C' ? 0.18 : 0.1))});
        }
    }
    for (const auto &[uf, cents] : byState)
        r.states.AddRow({Variant::FromString(uf), Variant::FromDouble(cents / 100.0)});
}

void BuildHeader(SyntheticRegister &r, TppBand &h, TppLabel *&carried, TppShape *&strip,
                 TppLabel *&stripLabel) {
    Put(h.Add<TppLabel>("t", "Registro de Saídas"), 0, 0, 197.6, 5, Arial(12, true),
        TextAlign::Center);
    Put(h.Add<TppLabel>("e", "Empresa:"), 0, 6, 15, 4, Arial(8));
    Put(h.Add<TppLabel>("rs", "EMPRESA DEMONSTRAÇÃO LTDA"), 15, 6, 120, 4, Arial(8));
    Put(h.Add<TppLabel>("c", "CNPJ:"), 0, 10, 10, 4, Arial(8));
    auto &cgc = Put(h.Add<TppDBText>("cgc", &r.documents, "CGC"), 10, 10, 32, 4, Arial(8));
    cgc.DisplayFormat = "99.999.999/9999-99;0;_";
    Put(h.Add<TppLabel>("p", "Período: 01/11/2011 a 30/11/2011"), 80, 10, 60, 4, Arial(8));
    auto &folha = Put(h.Add<TppSystemVariable>("ppLabel33", SystemVariableType::AbsolutePageNo),
                      160, 10, 37, 4, Arial(8), TextAlign::Right);
    folha.DisplayFormat = "'Folha: '###,000";
    Put(h.Add<TppLine>("l1"), 0, 15, 197.3, 1);
    const char *titles[] = {"DATA", "ESP",     "SERIE",   "NUMERO", "CODIGO",
                            "UF",   "VALOR",   "CFOP",    "ICMS",   "BASE",
                            "ALIQ", "IMPOSTO", "ISENTAS", "OUTRAS", "OBSERVAÇÃO"};
    for (int c = 0; c < 15; ++c) {
        Put(h.Add<TppLabel>("h", titles[c]), kColumns[c] + 0.5, 16,
            kColumns[c + 1] - kColumns[c] - 1, 3, Arial(5, true), TextAlign::Center);
        Put(h.Add<TppLine>("v", LinePosition::Left), kColumns[c], 15, 1, 7);
    }
    Put(h.Add<TppLine>("v", LinePosition::Left), 197.3, 15, 1, 7);
    Put(h.Add<TppLine>("l2"), 0, 22, 197.3, 1);
    strip = &Put(h.Add<TppShape>("ppShape1"), 0, 24, 197.3, 4);
    strip->Brush = clSilver;
    strip->PenWidth = 0;
    stripLabel = &Put(h.Add<TppLabel>("pplblTransp", "Valor de Transporte:"), 120, 24.5, 40, 3,
                      Arial(6, true));
    carried =
        &Put(h.Add<TppLabel>("ppLblVlrTransp"), 160, 24.5, 37, 3, Arial(6, true), TextAlign::Right);
}

void BuildDetail(SyntheticRegister &r, TppBand &d) {
    auto text = [&](const char *field, int col, TextAlign a = TextAlign::Left) -> TppDBText & {
        return Put(d.Add<TppDBText>(field, &r.documents, field), kColumns[col] + 0.3, 0.5,
                   kColumns[col + 1] - kColumns[col] - 0.6, 2.5, Arial(6), a);
    };
    text("DATA_EMISSAO", 0).DisplayFormat = "dd/mm/yy";
    text("ESPECIE", 1);
    text("SERIE", 2, TextAlign::Center);
    text("DOCUMENTO", 3, TextAlign::Right);
    text("CPF_CNPJ", 4).DisplayFormat = "99.999.999/9999-99;0;_";
    text("UF", 5);
    text("VALOR_CONTABIL", 6, TextAlign::Right).DisplayFormat = ",0.00;-,0.00";
    auto &obs = Put(d.Add<TppDBMemo>("OBSERVACOES_LIVROS", &r.documents, "OBSERVACOES_LIVROS"),
                    163.98, 0.5, 33.1, 2.5, Arial(5));
    obs.Stretch = true;
    auto &region = Put(d.Add<TppRegion>("ppRegion1"), 85.46, 0, 78.85, 6.879);
    auto &sub = Put(region.Add<TppSubReport>("ppSubReport1"), 0, 0, 78.85, 2.381);
    TppReport &child = sub.Report();
    child.DataPipeline = &r.taxes;
    TppGroup &byCfop = child.AddGroup("CFOP");
    TppBand &line = child.AddBand(BandType::Detail, 2.381);
    auto &cfop = Put(line.Add<TppDBText>("ppDBTxtCFOP", &r.taxes, "CFOP"), 0, 0, 6.5, 2.381);
    Put(line.Add<TppDBText>("TIPO", &r.taxes, "TIPO"), 7, 0, 5, 2.381, Arial(5));
    auto amount = [&](const char *f, double left, double width) {
        Put(line.Add<TppDBText>(f, &r.taxes, f), left, 0, width, 2.381, Arial(6), TextAlign::Right)
            .DisplayFormat = ",0.00;-,0.00";
    };
    amount("BASE_CALCULO", 12.4, 16.5);
    amount("ALIQUOTA", 29.4, 6);
    amount("VALOR_IMPOSTO", 35.7, 12.3);
    byCfop.HeaderBand().AfterPrint = [&cfop] { cfop.Visible = true; };
    line.AfterPrint = [&cfop] { cfop.Visible = false; };
    for (double x : kColumns) {
        if (x == 10.58 || x == 16.67 || x == 24.34) continue;
        auto &v = Put(d.Add<TppLine>("v", LinePosition::Left), x, 0, 1, 6.879);
        v.StretchWithParent = true;
    }
    Put(d.Add<TppDBText>("CHAVE", &r.documents, "DOCUMENTO"), 0.3, 3.5, 43.7, 2.5, Arial(5));
}

} // namespace

SyntheticRegister::SyntheticRegister(int count, unsigned seed) {
    AddData(*this, count, seed);
    taxes.LinkToMaster(&documents, "ID_NOTA_FISCAL", "ID_NOTA_FISCAL");
    report.DataPipeline = &documents;
    report.PrinterSetup.DocumentName = "Registro de Saída";

    TppBand &header = report.AddBand(BandType::Header, 30.163);
    TppLabel *carried = nullptr, *stripLabel = nullptr;
    TppShape *strip = nullptr;
    BuildHeader(*this, header, carried, strip, stripLabel);

    TppGroup &company = report.AddGroup("CGC");
    company.KeepTogether = true;
    TppGroup &document = report.AddGroup("ID_NOTA_FISCAL");
    document.KeepTogether = true;
    TppBand &detail = report.AddBand(BandType::Detail, 6.879);
    detail.GrowsWithContent = true;
    BuildDetail(*this, detail);
    document.FooterBand().Height = 0.265;
    Put(document.FooterBand().Add<TppLine>("sep"), 0, 0, 196.85, 0.265);

    TppBand &footer = report.AddBand(BandType::Footer, 4.233);
    auto &fs = Put(footer.Add<TppShape>("fs"), 0, 0, 197.3, 4);
    fs.Brush = clSilver;
    fs.PenWidth = 0;
    Put(footer.Add<TppLabel>("vt", "Valor à Transportar:"), 120, 0.5, 40, 3, Arial(6, true));
    auto &sum = Put(footer.Add<TppDBCalc>("ppDBCalc8", &documents, "VALOR_CONTABIL"), 160, 0.5, 37,
                    3, Arial(6, true), TextAlign::Right);
    sum.DisplayFormat = ",0.00;-,0.00";

    TppBand &totals = company.FooterBand();
    totals.Height = 15.346;
    Put(totals.Add<TppShape>("box"), 0, 1, 197.3, 8).Filled = false;
    Put(totals.Add<TppLabel>("tn", "Total Notas"), 25, 2, 20, 3, Arial(5, true));
    auto &grand = Put(totals.Add<TppDBCalc>("total", &documents, "VALOR_CONTABIL"), 68.53, 2, 16.4,
                      3, Arial(5, true), TextAlign::Right);
    grand.DisplayFormat = ",0.00;-,0.00";

    header.BeforePrint = [this, carried, strip, stripLabel, &footer] {
        const bool first = report.PageNo() == 1;
        carried->Visible = strip->Visible = stripLabel->Visible = !first;
        footer.Visible = true;
    };
    footer.AfterPrint = [carried, &sum] {
        carried->Caption = core::FormatFloat("###,###,##0.00", sum.Value());
    };
    totals.BeforePrint = [&footer] { footer.Visible = false; };

    TppBand &summary = report.AddBand(BandType::Summary, 16.14);
    summary.BeforePrint = [&footer] { footer.Visible = false; };
    auto &byState =
        Put(summary.Add<TppSubReport>("ppSubReportUF", SubReportType::Section), 0, 0, 197.3, 5);
    TppReport &uf = byState.Report();
    uf.DataPipeline = &states;
    TppBand &title = uf.AddBand(BandType::Title, 12);
    Put(title.Add<TppLabel>("tt", "Demonstrativo de Saídas por Unidade de Federação"), 0, 2, 197.3,
        5, Arial(8, true), TextAlign::Center);
    TppBand &row = uf.AddBand(BandType::Detail, 4.763);
    Put(row.Add<TppDBText>("UF", &states, "UF"), 2, 0.8, 10, 3);
    Put(row.Add<TppDBText>("V", &states, "VALOR_CONTABIL"), 20, 0.8, 30, 3, Arial(6),
        TextAlign::Right)
        .DisplayFormat = ",0.00;-,0.00";
}

} // namespace vazod::report::demo
