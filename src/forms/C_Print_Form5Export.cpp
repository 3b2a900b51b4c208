// The print form's exports: the query's rows as a workbook (exportar_excel2 through
// the XLS component, exportar_excel in the manner of the spreadsheet application's
// automation), the report as a PDF file, and the export dialog.

#include <cstdint>
#include <filesystem>

#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "core/Text.h"
#include "db/TQuery.h"
#include "forms/C_Print_Form5.h"
#include "forms/U_RelatorioExportar.h"
#include "report/Report.h"
#include "ui/Cursor.h"
#include "ui/Dialogs.h"
#include "xlsx/XlsxFileWriter.h"

namespace vazod::saidas {

namespace {

const char *const kExportado = "Relatório exportado com sucesso";
const char *const kSobrescrever =
    "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?";
const char *const kErroAoGerar =
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
    "OpenOffice.";

void Inform(const std::string &text) {
    ui::MessageDlg(text, ui::TMsgDlgType::mtInformation, {ui::TMsgDlgBtn::mbOK});
}

// False when a file is at `path` and the user does not want it replaced.
bool MayWrite(const std::string &path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    return ui::MessageDlg(kSobrescrever, ui::TMsgDlgType::mtWarning,
                          {ui::TMsgDlgBtn::mbYes, ui::TMsgDlgBtn::mbNo}) == ui::mrYes;
}

// One field into a cell by its type: float, integer, date-time, or its display text.
// A null value leaves the cell empty (a null date is no date of 1899).
void WriteField(xlsx::TXLSWorksheet &sheet, int col, int row, const db::TField &field) {
    if (field.IsNull()) return;
    switch (field.DataType()) {
    case db::TFieldType::ftFloat: sheet.SetAsFloat(col, row, field.AsFloat()); break;
    case db::TFieldType::ftInteger: {
        const double value = field.AsFloat(); // wider than 32 bits stays exact as a number
        if (value >= INT32_MIN && value <= INT32_MAX)
            sheet.SetAsInteger(col, row, field.AsInteger());
        else
            sheet.SetAsFloat(col, row, value);
        break;
    }
    case db::TFieldType::ftDate:
    case db::TFieldType::ftDateTime: sheet.SetAsDateTime(col, row, field.AsDateTime()); break;
    default: sheet.SetAsString(col, row, field.DisplayText()); break;
    }
}

bool LooksLikeDateTime(const std::string &text) {
    core::TDateTime value = 0;
    if (core::TryStrToDate(text, value)) return true;
    try {
        core::StrToDateTime(text);
        return true;
    } catch (const core::EConvertError &) {
        return false;
    }
}

// What the spreadsheet application makes of a field's text: a number, a date, or text.
void WriteAsTyped(xlsx::TXLSWorksheet &sheet, int col, int row, const db::TField &field) {
    const std::string text = field.AsString();
    double number = 0;
    if (text.empty()) return;
    if (core::TryStrToFloat(text, number))
        sheet.SetAsFloat(col, row, field.AsFloat());
    else if (LooksLikeDateTime(text))
        sheet.SetAsDateTime(col, row, field.AsDateTime());
    else
        sheet.SetAsString(col, row, text);
}

// Widens the column to `length` plus `extra` when it is narrower than `length`.
void Widen(xlsx::TXLSWorksheet &sheet, int col, std::size_t length, int extra) {
    const auto needed = static_cast<double>(length);
    if (sheet.ColumnWidth(col) < needed) sheet.SetColumnWidth(col, needed + extra);
}

} // namespace

void TF_Print_Form5::exportar_excel2(db::TQuery *Query, const std::string &Caminho) {
    try {
        xlsx::TXLSWorksheet &sheet = XLS->Sheet(0);
        sheet.ClearWorksheet();
        XLS->Filename = Caminho;
        XLS->Add();
        sheet.Name = "Relatório";
        Query->First();
        const int fields = Query->FieldCount();
        for (int c = 0; c < fields; ++c) {
            sheet.SetAsString(c, 0, Query->Fields[c].DisplayName());
            sheet.AddColumnIfNull(c);
        }
        int r = 0;
        while (!Query->Eof()) {
            ++r;
            for (int c = 0; c < fields; ++c)
                WriteField(sheet, c, r, Query->Fields[c]);
            Query->Next();
        }
        XLS->Write();
        if (ui::MessageBox("Exportação concluída! \r\nDeseja visualizar a planilha?",
                           ".:: Processo Concluído ::.", ui::TMsgDlgType::mtConfirmation,
                           {ui::TMsgDlgBtn::mbYes, ui::TMsgDlgBtn::mbNo}) == ui::mrYes)
            abrir_planilha(XLS->Filename);
    } catch (const std::exception &) {
        Inform(kErroAoGerar);
    }
}

void TF_Print_Form5::exportar_excel(db::TQuery *Query, const std::string &Caminho,
                                    int NumeroColunas) {
    if (!MayWrite(Caminho)) return;
    xlsx::TXLSReadWrite book; // a new workbook of one worksheet
    xlsx::TXLSWorksheet &sheet = book.Sheet(0);
    // More columns than fields would read past the last field: the fields bound it.
    const int columns = NumeroColunas <= 0 || NumeroColunas > Query->FieldCount()
                            ? Query->FieldCount()
                            : NumeroColunas;
    Query->First();
    {
        ui::ScopedCursor hourglass(Qt::WaitCursor);
        bool firstRecord = true;
        for (int j = 1; !Query->Eof(); ++j) {
            for (int c = 0; c < columns; ++c) {
                const db::TField &field = Query->Fields[c];
                if (firstRecord) {
                    const std::string name = field.DisplayName();
                    Widen(sheet, c, xlsx::ShownLength(name), 3);
                    sheet.SetAsString(c, 0, name);
                }
                if (!field.IsNull()) Widen(sheet, c, xlsx::ShownLength(field.AsString()), 10);
                WriteAsTyped(sheet, c, j, field);
            }
            firstRecord = false;
            Query->Next();
        }
        book.Filename = Caminho;
        book.Write();
    }
    Inform(kExportado);
}

void TF_Print_Form5::exportar_pdf(report::TppReport *Report, const std::string &Caminho) {
    if (!MayWrite(Caminho)) return;
    Report->DeviceType = report::TppDeviceType::PDFFile;
    Report->TextFileName = Caminho;
    Report->ShowPrintDialog = false;
    Report->Print();
    Inform(kExportado);
}

void TF_Print_Form5::exportar_relatorio(db::TQuery *Q_Registro, report::TppReport *ppRelatorio,
                                        int NumeroTotalColunas) {
    F_RelatorioExportar = ui::CreateForm<TF_RelatorioExportar>();
    struct Release {
        ~Release() {
            if (F_RelatorioExportar) F_RelatorioExportar->Free();
            F_RelatorioExportar = nullptr;
        }
    } release;
    F_RelatorioExportar->Q_Registro = Q_Registro;
    F_RelatorioExportar->ppRelatorio = ppRelatorio;
    F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
    F_RelatorioExportar->ShowModal();
}

} // namespace vazod::saidas
