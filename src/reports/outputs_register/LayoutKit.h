#pragma once
// Small helpers the register's layouts are written with: fonts, text boxes,
// the column grid of the book and the heading every register page carries.

#include <string>

#include "report/Graphics.h"
#include "report/Report.h"
#include "report/TextComponents.h"

namespace vazod::saidas::layout {

// Printable width of an A4 page with 6.35 mm margins.
inline constexpr double kWidth = 197.3;

// Left edges of the register's columns, in mm.
namespace col {
inline constexpr double Data = 0, Especie = 10.58, Serie = 16.67, Documento = 24.34,
                        Destinatario = 44.45, Uf = 64.56, ValorContabil = 68.53, Cfop = 85.20,
                        IcmsIpi = 92.34, Base = 97.63, Aliquota = 114.57, Imposto = 120.92,
                        Isentas = 133.62, Outras = 148.70, Observacao = 163.78, End = 197.3;
}

inline constexpr const char *kMoney = ",0.00;-,0.00";

// How much lower a text of `smallPt` must start than one of `largePt` beside it for
// both to stand on one baseline (text hangs from its top; Arial's ascent is 0.905 em).
constexpr double BaselineDrop(double smallPt, double largePt) {
    return (largePt - smallPt) * 0.905 * 25.4 / 72.0;
}
inline constexpr const char *kCnpjMask = "99.999.999/9999-99;0;_";
inline constexpr const char *kCpfMask = "999.999.999-99;0;_";

report::FontSpec Arial(float size, bool bold = false);

report::TppLabel &Label(report::TppComponentList &band, const std::string &name,
                        const std::string &caption, double left, double top, double width,
                        double height, report::FontSpec font,
                        report::TextAlign align = report::TextAlign::Left);

report::TppDBText &Field(report::TppComponentList &band, const std::string &name,
                         report::TppDataPipeline *pipeline, const std::string &field, double left,
                         double top, double width, double height, report::FontSpec font,
                         report::TextAlign align = report::TextAlign::Left,
                         const std::string &format = "");

// A vertical line at `x` from `top`, `height` tall; it stretches with its band.
report::TppLine &VLine(report::TppComponentList &band, double x, double top, double height,
                       double weightPt = 0.5);
// A horizontal line across `width` at `top`.
report::TppLine &HLine(report::TppComponentList &band, double left, double top, double width,
                       double weightPt = 0.75);
// A rectangle, filled or framed.
report::TppShape &Box(report::TppComponentList &band, const std::string &name, double left,
                      double top, double width, double height, report::Rgb fill, bool filled);

// The company's number in a heading: "CNPJ:" with the CNPJ mask, or "CPF:" with the
// CPF mask for a company whose person type is 'F' (a farmer, say, registered by CPF).
struct CompanyNumber {
    report::TppLabel *caption = nullptr;
    report::TppDBText *number = nullptr;
    void Show(const std::string &tipoPessoa) const;
};

// The labels a page heading fills at print time.
struct HeadingLabels {
    report::TppLabel *periodo = nullptr;
    report::TppLabel *livro = nullptr;
    report::TppLabel *folha = nullptr;
    CompanyNumber companyNumber;
};

// "Registro de Saídas", the company block of `pipeline` and the period, book and
// page labels (named as given), from `top`; returns the labels. 14 mm tall.
HeadingLabels CompanyHeading(report::TppComponentList &band, report::TppDataPipeline *pipeline,
                             const std::string &periodoName, const std::string &livroName,
                             const std::string &folhaName, double top = 0);

// The fifteen column headings between vertical lines, from `top`; 8 mm tall.
void ColumnHeadings(report::TppComponentList &band, double top);

} // namespace vazod::saidas::layout
