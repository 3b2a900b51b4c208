#include "conferencia/FindingsWorkbook.h"

#include <vector>

#include "xlsx/XlsxFileWriter.h"

namespace vazod::saidas::conferencia {

using xlsx::XlsxStyle;

void WriteFindingsWorkbook(const ConferenciaResult &result, const std::string &file) {
    xlsx::XlsxFileWriter book(file);
    xlsx::XlsxSheet &sheet = book.AddSheet("Conferência");
    const bool withEfd = result.summary.efdGiven;
    std::vector<const char *> headers = {"verificacao", "empresa", "modelo", "serie", "numero",
                                         "ate",         "chave",   "campo",  "livro", "xml"};
    if (withEfd) headers.push_back("efd");
    headers.push_back("detalhe");
    for (uint16_t c = 0; c < headers.size(); ++c)
        sheet.WriteText(0, c, headers[c], XlsxStyle::Header);
    const uint16_t efdColumn = 10, detalheColumn = withEfd ? 11 : 10;
    uint32_t row = 1;
    auto number = [&](uint16_t col, std::optional<double> v, XlsxStyle style) {
        if (v) sheet.WriteNumber(row, col, *v, style);
    };
    auto text = [&](uint16_t col, const std::string &v) {
        if (!v.empty()) sheet.WriteText(row, col, v);
    };
    for (const Finding &f : result.findings) {
        text(0, KindCode(f.kind));
        if (!f.empresa.empty()) number(1, std::stod(f.empresa), XlsxStyle::General);
        if (f.modelo) number(2, f.modelo, XlsxStyle::General);
        if (f.serie) number(3, *f.serie, XlsxStyle::General);
        if (f.numero) number(4, static_cast<double>(*f.numero), XlsxStyle::General);
        if (f.ate && f.ate != f.numero) number(5, static_cast<double>(*f.ate), XlsxStyle::General);
        text(6, f.chave);
        text(7, f.campo);
        if (f.livroValor)
            number(8, *f.livroValor / 100.0, XlsxStyle::Amount);
        else
            text(8, f.livroTexto);
        // The source's figure in its own column.
        const uint16_t source = withEfd && f.source == FindingSource::Efd ? efdColumn : 9;
        if (f.fonteValor)
            number(source, *f.fonteValor / 100.0, XlsxStyle::Amount);
        else
            text(source, f.fonteTexto);
        text(detalheColumn, f.detalhe);
        ++row;
    }
    sheet.FitColumns();
    sheet.FreezeRows(1);
    sheet.FilterWrittenRange();
    book.Commit();
}

} // namespace vazod::saidas::conferencia
