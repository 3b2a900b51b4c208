#include "outputs_register/RegisterWorkbook.h"

#include <array>
#include <cmath>
#include <vector>

#include "core/Text.h"
#include "xlsx/XlsxFileWriter.h"

namespace vazod::saidas {

namespace {

using xlsx::XlsxSheet;
using xlsx::XlsxStyle;

// The register's columns, in its order.
enum Column : uint16_t {
    cData,
    cEspecie,
    cSerie,
    cDocumento,
    cDestinatario,
    cUf,
    cValorContabil,
    cCfop,
    cIcmsIpi,
    cBase,
    cAliquota,
    cImposto,
    cIsentas,
    cOutras,
    cObservacao,
    // Beyond the printed columns, what a bookkeeper looks documents up by.
    cChaveAcesso,
    cIeDestinatario,
    cColumns
};

const std::array<const char *, cColumns> kRegisterHeaders = {"DATA EMISSÃO",
                                                             "ESP",
                                                             "SERIE",
                                                             "NUMERO DOCUMENTO",
                                                             "CODIGO DESTINATARIO",
                                                             "UF",
                                                             "VALOR CONTABIL",
                                                             "CFOP",
                                                             "ICMS/IPI",
                                                             "BASE CALCULO",
                                                             "ALIQ",
                                                             "IMPOSTO DEBITADO",
                                                             "ISENTAS",
                                                             "OUTRAS",
                                                             "OBSERVAÇÃO",
                                                             "CHAVE DE ACESSO",
                                                             "IE DESTINATARIO"};

void WriteHeaders(XlsxSheet &sheet, const std::vector<const char *> &headers) {
    for (std::size_t c = 0; c < headers.size(); ++c)
        sheet.WriteText(0, static_cast<uint16_t>(c), headers[c], XlsxStyle::Header);
}

// Widths to the content, the header row frozen.
void Finish(XlsxSheet &sheet) {
    sheet.FitColumns();
    sheet.FreezeRows(1);
}

// Text without the blanks the queries pad with; a null or blank value leaves the
// cell empty.
void Text(XlsxSheet &sheet, uint32_t row, uint16_t col, const db::TField &field) {
    const std::string text = core::Trim(field.AsString());
    if (!text.empty()) sheet.WriteText(row, col, text);
}

double Cents(double value) {
    return std::round(value * 100) / 100;
}

// An amount to the cent, as the book prints it (sums of floating-point column values
// carry noise in the last digits); a null, which the book prints blank, leaves the
// cell empty.
void Amount(XlsxSheet &sheet, uint32_t row, uint16_t col, const db::TField &field) {
    if (!field.IsNull()) sheet.WriteNumber(row, col, Cents(field.AsFloat()), XlsxStyle::Amount);
}

// The book's own totals (the company totals the last page prints), one blank row
// below the documents: the accounting value, then a row per tax.
void WriteRegisterTotals(XlsxSheet &sheet, uint32_t row, const db::TQuery &doc, bool ipi) {
    sheet.WriteText(row, cData, "Total", XlsxStyle::Header);
    auto total = [&](uint16_t col, const char *field) {
        sheet.WriteNumber(row, col, Cents(doc.FieldByName(field).AsFloat()), XlsxStyle::Total);
    };
    total(cValorContabil, "TOTAL_VALOR_CONTABIL");
    struct Tax {
        const char *name, *base, *imposto, *isentas, *outras;
    };
    const Tax icms = {"ICMS", "TOTAL_BASE_CALCULO_ICMS", "TOTAL_VALOR_ICMS",
                      "TOTAL_VALOR_ICMS_ISENTAS", "TOTAL_VALOR_ICMS_OUTRAS"};
    const Tax ipiTax = {"IPI", "TOTAL_BASE_CALCULO_IPI", "TOTAL_VLR_IPI_ITEM",
                        "TOTAL_VALOR_IPI_ISENTAS", "TOTAL_VALOR_IPI_OUTRAS"};
    std::vector<Tax> taxes = {icms};
    if (ipi) taxes.push_back(ipiTax);
    for (size_t i = 0; i < taxes.size(); ++i, ++row) {
        if (i > 0) sheet.WriteText(row, cData, "Total", XlsxStyle::Header);
        sheet.WriteText(row, cIcmsIpi, taxes[i].name, XlsxStyle::Header);
        total(cBase, taxes[i].base);
        total(cImposto, taxes[i].imposto);
        total(cIsentas, taxes[i].isentas);
        total(cOutras, taxes[i].outras);
    }
}

void WriteRegister(XlsxSheet &sheet, RegisterPipelines &data, bool ipi) {
    WriteHeaders(sheet, {kRegisterHeaders.begin(), kRegisterHeaders.end()});
    db::TQuery &doc = data.Q_Relatorio;
    db::TQuery &lines = data.Q_RelatorioDetalhe;
    uint32_t row = 0;
    for (doc.First(); !doc.Eof(); doc.Next()) {
        bool firstLine = true;
        // A document without tax lines still gets its row.
        for (lines.First(); firstLine || !lines.Eof(); lines.Next()) {
            ++row;
            if (!doc.FieldByName("DATA_EMISSAO").IsNull())
                sheet.WriteNumber(row, cData, doc.FieldByName("DATA_EMISSAO").AsDateTime(),
                                  XlsxStyle::Date);
            Text(sheet, row, cEspecie, doc.FieldByName("ESPECIE"));
            Text(sheet, row, cSerie, doc.FieldByName("SERIE"));
            Text(sheet, row, cDocumento, doc.FieldByName("DOCUMENTO"));
            Text(sheet, row, cDestinatario, doc.FieldByName("CPF_CNPJ"));
            Text(sheet, row, cUf, doc.FieldByName("UF"));
            // The document's accounting value once, so that the column sums to the total.
            if (firstLine) Amount(sheet, row, cValorContabil, doc.FieldByName("VALOR_CONTABIL"));
            Text(sheet, row, cObservacao, doc.FieldByName("OBSERVACOES_LIVROS"));
            Text(sheet, row, cChaveAcesso, doc.FieldByName("CHAVE_ACESSO"));
            Text(sheet, row, cIeDestinatario, doc.FieldByName("RG_INSCRICAO"));
            const bool noLines = lines.Eof();
            firstLine = false;
            if (noLines) break;
            Text(sheet, row, cCfop, lines.FieldByName("CFOP"));
            Text(sheet, row, cIcmsIpi, lines.FieldByName("TIPO"));
            Amount(sheet, row, cBase, lines.FieldByName("BASE_CALCULO"));
            Amount(sheet, row, cAliquota, lines.FieldByName("ALIQUOTA"));
            Amount(sheet, row, cImposto, lines.FieldByName("VALOR_IMPOSTO"));
            Amount(sheet, row, cIsentas, lines.FieldByName("VALOR_ISENTAS"));
            Amount(sheet, row, cOutras, lines.FieldByName("VALOR_OUTRAS"));
        }
    }
    // Filtered before the totals are written below (rows come in order): they stay
    // out of the filter, so that sorting the documents never moves them.
    sheet.FilterWrittenRange();
    // Every record carries the totals; the last one is current.
    if (row > 0) WriteRegisterTotals(sheet, row + 2, doc, ipi);
    Finish(sheet);
}

// One summary: a key column, amount columns, and the total row.
struct Summary {
    std::vector<const char *> headers;
    std::vector<const char *> fields; // the key first
};

void WriteSummary(XlsxSheet &sheet, db::TQuery &query, const Summary &s) {
    WriteHeaders(sheet, s.headers);
    std::vector<double> totals(s.fields.size(), 0);
    uint32_t row = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        ++row;
        Text(sheet, row, 0, query.FieldByName(s.fields[0]));
        for (std::size_t c = 1; c < s.fields.size(); ++c) {
            const db::TField &field = query.FieldByName(s.fields[c]);
            Amount(sheet, row, static_cast<uint16_t>(c), field);
            totals[c] += Cents(field.AsFloat());
        }
    }
    sheet.FilterWrittenRange(); // before the total row: outside the filter
    row += 2;
    sheet.WriteText(row, 0, "Total", XlsxStyle::Header);
    for (std::size_t c = 1; c < s.fields.size(); ++c)
        sheet.WriteNumber(row, static_cast<uint16_t>(c), Cents(totals[c]), XlsxStyle::Total);
    Finish(sheet);
}

const char *const kAmountHeaders[] = {
    "VALOR CONTABIL", "BASE DE CALCULO", "IMPOSTO DEBITADO", "ISENTAS", "OUTRAS", "IPI", "ICMS ST"};
const char *const kAmountFields[] = {"VALOR_CONTABIL",     "BASE_CALC_ICMS",    "VALOR_ICMS",
                                     "VALOR_ICMS_ISENTAS", "VALOR_ICMS_OUTRAS", "VLR_IPI_ITEM",
                                     "VALOR_ICMS_ST"};

Summary ByKey(const char *key) {
    Summary s{{key}, {key}};
    s.headers.insert(s.headers.end(), std::begin(kAmountHeaders), std::end(kAmountHeaders));
    s.fields.insert(s.fields.end(), std::begin(kAmountFields), std::end(kAmountFields));
    return s;
}

} // namespace

void WriteRegisterWorkbook(TOutputsRegister &book, TOutputsRegister::Outcome outcome,
                           const std::filesystem::path &target) {
    MakeRegisterWorkbook(book, outcome, target)->Publish();
}

std::unique_ptr<xlsx::XlsxFileWriter> MakeRegisterWorkbook(TOutputsRegister &book,
                                                           TOutputsRegister::Outcome outcome,
                                                           const std::filesystem::path &target) {
    RegisterPipelines &data = book.Data();
    auto made = std::make_unique<xlsx::XlsxFileWriter>(target);
    xlsx::XlsxFileWriter &file = *made;
    XlsxSheet &registro = file.AddSheet("Registro");
    if (outcome == TOutputsRegister::Outcome::Register) {
        // The IPI totals as the book shows them: for a company subject to IPI only.
        WriteRegister(registro, data, book.Layout().pplbTotalIPI->Visible);
        // The summaries the run chose: their pipelines open their queries.
        for (report::TppBDEPipeline *summary :
             {&data.ppBDEPipelineUF, &data.ppBDEPipelineCFOP, &data.ppBDEPipelineSubst})
            summary->Open();
        if (data.Q_UF.Active()) WriteSummary(file.AddSheet("Resumo UF"), data.Q_UF, ByKey("UF"));
        if (data.Q_CFOP.Active())
            WriteSummary(file.AddSheet("Resumo CFOP"), data.Q_CFOP, ByKey("CFOP"));
        if (data.Q_Subst.Active())
            WriteSummary(file.AddSheet("Resumo ST"), data.Q_Subst,
                         {{"CFOP", "Base Cálculo", "ICMS ST"}, {"CFOP", "BASE_CALCULO", "ICMS"}});
    } else {
        // No movement: the headers alone, as the book's page has no lines.
        WriteHeaders(registro, {kRegisterHeaders.begin(), kRegisterHeaders.end()});
        registro.FilterWrittenRange();
        Finish(registro);
    }
    file.Finish();
    return made;
}

} // namespace vazod::saidas
