/*
 * Composes the fixed parts of the register's pages inside a band. Small makers add one component,
 * set its bounds in millimetres and return a reference, so the caller can still adjust it or keep
 * a pointer to it. The company heading and the column headings are built from these makers; the
 * heading hands back the labels whose text is known only when a page is made. Those pointers refer
 * to components added to the band, so they must not be used after the band is gone.
 */
#include "outputs_register/LayoutKit.h"

namespace vazod::saidas::layout {

using namespace report;

FontSpec Arial(float size, bool bold) {
    FontSpec f;
    f.family = "Arial";
    f.sizePt = size;
    f.bold = bold;
    return f;
}

TppLabel &Label(TppComponentList &band, const std::string &name, const std::string &caption,
                double left, double top, double width, double height, FontSpec font,
                TextAlign align) {
    auto &l = band.Add<TppLabel>(name, caption);
    l.SetBounds(left, top, width, height);
    l.Font = font;
    l.Alignment = align;
    return l;
}

TppDBText &Field(TppComponentList &band, const std::string &name, TppDataPipeline *pipeline,
                 const std::string &field, double left, double top, double width, double height,
                 FontSpec font, TextAlign align, const std::string &format) {
    auto &t = band.Add<TppDBText>(name, pipeline, field);
    t.SetBounds(left, top, width, height);
    t.Font = font;
    t.Alignment = align;
    t.DisplayFormat = format;
    return t;
}

// The line stands on the left side of its bounds, so `x` is its position and 0.3 is only the width
// of the component. Stretching makes it follow a band that grows with its text; a caller with a
// fixed height turns that off on the returned reference, as ColumnHeadings does.
TppLine &VLine(TppComponentList &band, double x, double top, double height, double weightPt) {
    auto &l = band.Add<TppLine>("", LinePosition::Left);
    l.SetBounds(x, top, 0.3, height);
    l.Weight = weightPt;
    l.StretchWithParent = true;
    return l;
}

TppLine &HLine(TppComponentList &band, double left, double top, double width, double weightPt) {
    auto &l = band.Add<TppLine>("", LinePosition::Top);
    l.SetBounds(left, top, width, 0.3);
    l.Weight = weightPt;
    return l;
}

// A filled box has pen width 0, so the colour ends at its bounds without a frame; an unfilled one
// is drawn by its 0.75 frame alone.
TppShape &Box(TppComponentList &band, const std::string &name, double left, double top,
              double width, double height, Rgb fill, bool filled) {
    auto &s = band.Add<TppShape>(name);
    s.SetBounds(left, top, width, height);
    s.Brush = fill;
    s.Filled = filled;
    s.PenWidth = filled ? 0 : 0.75;
    return s;
}

// Only the exact text "F" selects CPF; an empty or other type falls back to CNPJ. Caption and mask
// change together, and both pointers must have been set by the layout.
void CompanyNumber::Show(const std::string &tipoPessoa) const {
    const bool cpf = tipoPessoa == "F";
    caption->Caption = cpf ? "CPF:" : "CNPJ:";
    number->DisplayFormat = cpf ? kCpfMask : kCnpjMask;
}

// Three rows below `top`: the title in the first 5.5 mm, the company name at 6 and the numbers at
// 10, whose 3.8 mm end at 13.8, within the 14 mm promised to the bands that use it.
HeadingLabels CompanyHeading(TppComponentList &band, TppDataPipeline *pipeline,
                             const std::string &periodoName, const std::string &livroName,
                             const std::string &folhaName, double top) {
    const FontSpec f8 = Arial(8), f8b = Arial(8, true);
    Label(band, "", "Registro de Saídas", 0, top, kWidth, 5.5, Arial(12, true), TextAlign::Center);
    Label(band, "", "Empresa:", 0, top + 6, 14, 3.8, f8b);
    Field(band, "", pipeline, "RAZAO_SOCIAL", 14, top + 6, 150, 3.8, f8);
    const double y = top + 10;
    HeadingLabels labels;
    // Starts as a CNPJ; CompanyNumber::Show sets the caption and mask again once the person type
    // has been read.
    labels.companyNumber.caption = &Label(band, "", "CNPJ:", 0, y, 9, 3.8, f8b);
    labels.companyNumber.number =
        &Field(band, "", pipeline, "CGC", 9, y, 29, 3.8, f8, TextAlign::Left, kCnpjMask);
    Label(band, "", "Inscrição Estadual:", 39, y, 27, 3.8, f8b);
    Field(band, "", pipeline, "INSCRICAO_ESTADUAL", 66, y, 32, 3.8, f8);
    Label(band, "", "Período:", 99, y, 13, 3.8, f8b);
    labels.periodo = &Label(band, periodoName, "", 112, y, 38, 3.8, f8);
    Label(band, "", "Livro:", 151, y, 9, 3.8, f8b);
    labels.livro = &Label(band, livroName, "", 160, y, 12, 3.8, f8);
    // The width is what remains up to the right edge, 197.3 - 173 = 24.3 mm, so the right-aligned
    // sheet number ends flush with the grid.
    labels.folha = &Label(band, folhaName, "", 173, y, kWidth - 173, 3.8, f8b, TextAlign::Right);
    return labels;
}

void ColumnHeadings(TppComponentList &band, double top) {
    struct Heading {
        double left, right;
        const char *first, *second;
    };
    // Each right edge is the left edge of the next column, so changing one `col` constant moves
    // both neighbours and leaves no hole. ICMS/IPI, for example, runs from 92.34 to 97.63 and is
    // 5.29 mm wide.
    const Heading headings[] = {
        {col::Data, col::Especie, "DATA", "EMISSÃO"},
        {col::Especie, col::Serie, "ESP", ""},
        {col::Serie, col::Documento, "SERIE", ""},
        {col::Documento, col::Destinatario, "NUMERO", "DOCUMENTO"},
        {col::Destinatario, col::Uf, "CODIGO", "DESTINATARIO"},
        {col::Uf, col::ValorContabil, "UF", ""},
        {col::ValorContabil, col::Cfop, "VALOR", " CONTABIL"},
        {col::Cfop, col::IcmsIpi, "CFOP", ""},
        {col::IcmsIpi, col::Base, "ICMS", "IPI"},
        {col::Base, col::Aliquota, "BASE", "CALCULO"},
        {col::Aliquota, col::Imposto, "ALIQ", ""},
        {col::Imposto, col::Isentas, "IMPOSTO", "DEBITADO"},
        {col::Isentas, col::Outras, "ISENTAS", ""},
        {col::Outras, col::Observacao, "OUTRAS", ""},
        {col::Observacao, col::End, "OBSERVAÇÃO", ""},
    };
    const FontSpec f5b = Arial(5, true);
    const double height = 8;
    HLine(band, 0, top, kWidth);
    for (const Heading &h : headings) {
        const double width = h.right - h.left;
        // One-line headings start at 2.6 and two-line ones at 1.2 and 4.0; with 2.8 mm a line,
        // both are centred on 4.0, the middle of the 8 mm row.
        if (*h.second == '\0') {
            Label(band, "", h.first, h.left, top + 2.6, width, 2.8, f5b, TextAlign::Center);
        } else {
            Label(band, "", h.first, h.left, top + 1.2, width, 2.8, f5b, TextAlign::Center);
            Label(band, "", h.second, h.left, top + 4.0, width, 2.8, f5b, TextAlign::Center);
        }
        VLine(band, h.left, top, height).StretchWithParent = false;
    }
    // The loop draws left edges only, so the last column needs this line to close the grid.
    VLine(band, col::End, top, height).StretchWithParent = false;
    HLine(band, 0, top + height, kWidth);
}

} // namespace vazod::saidas::layout
