// The print form's exports, read back from the files they write: the workbook of
// exportar_excel2 (cell kind by field type), the automation-style exportar_excel
// (widths, types read from the texts, no header without records), the PDF with its
// overwrite question, the export dialog, and the opening of the exported file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include <QFileDialog>
#include <QLineEdit>

#include "E2eSupport.h"
#include "QtTestEnvironment.h"
#include "XlsxReadBack.h"
#include "core/DateTime.h"
#include "core/FormatSettings.h"
#include "db/TDatabase.h"
#include "db/TQuery.h"
#include "dbe/Engine.h"
#include "forms/C_Print_Form5.h"
#include "forms/U_RelatorioExportar.h"
#include "report/Report.h"
#include "report/TextComponents.h"
#include "ui/Dialogs.h"

using namespace vazod;
using saidas::TF_Print_Form5;
using saidas::TF_RelatorioExportar;
using test::XlsxBook;
using test::XlsxCell;

namespace {

namespace fs = std::filesystem;

// Exports a small SQLite table and a one-page report through the print form, then reads the
// written files back. The fixture opens a query whose declared field types decide the kind of cell
// expected, and replaces the file openers with recorders so that no program starts. A test queues
// its answers in a DialogScript before the call that asks for them, then compares messages, files
// and the `opened` list. These message texts are compared whole, spaces and line breaks included.
const char *const kErro =
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
    "OpenOffice.";
const char *const kSobrescrever =
    "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?";
const char *const kExportado = "Relatório exportado com sucesso";

// Reads the bytes unchanged; a file that cannot be opened gives an empty string.
std::string Contents(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A one-page report for the PDF exports.
void AddTitle(report::TppReport &report) {
    report.AddBand(report::BandType::Header, 20)
        .Add<report::TppLabel>("lbl", "Relatório de teste")
        .SetBounds(0, 0, 100, 5);
}

// A query with a field of each kind the exports tell apart, over SQLite in memory.
class ExportTest : public ::testing::Test {
  protected:
    // The order matters: connect, hand the connection to the database, create the table, open the
    // query. Tests start with all three records selected and both openers reporting success.
    void SetUp() override {
        // An SQLite memory database belongs to its one connection and vanishes with it, so each
        // test gets a fresh table, and setup and query have to share this handle.
        host = dbe::Engine::Instance().Connect("sqlite::memory:");
        database.SetDatabaseName("Data_Base");
        database.AdoptHandle(host);
        // The records cover a date with a time of day (40850.5 is noon on 03/11/2011), a date
        // without one, a negative fraction, accented text and, last, a record of nulls.
        Exec("CREATE TABLE ITEM (VALOR REAL, QTD INTEGER, DATA REAL, NOME TEXT, PRECO REAL,"
             " PESO REAL);"
             "INSERT INTO ITEM VALUES (1234.5, 7, 40850.5, 'Arroz', 1234.56, 2.5),"
             " (-0.25, 12, 40851, 'Feijão', 10, 0.125), (NULL, NULL, NULL, NULL, NULL, NULL);");
        Select("");
        opened.clear();
        // The first opener takes the file name, the second a URL and also reports a program. Both
        // append to `opened`, which shows the order of attempts. The flags are read through `this`
        // at the time of the call, so a test can change them after setup.
        TF_Print_Form5::FileOpeners() = {[this](const std::string &f) {
                                             opened.push_back(f);
                                             return desktopOpens;
                                         },
                                         [this](const std::string &url, std::string &program) {
                                             opened.push_back(url);
                                             program = "soffice";
                                             return suiteOpens;
                                         }};
    }
    void TearDown() override {
        // The openers capture this fixture and are reached through a static function, so they are
        // emptied before the fixture is gone.
        TF_Print_Form5::FileOpeners() = {};
        // From the user down to the used: query, database, then the connection they run on.
        query.Close();
        database.Close();
        dbe::Engine::Instance().Disconnect(host);
    }
    // Returns void because ASSERT_EQ needs it. A failure here leaves only this helper; the caller
    // goes on.
    void Exec(const char *sql) {
        auto *native = static_cast<sqlite3 *>(host->connection->Native());
        ASSERT_EQ(sqlite3_exec(native, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Rebuilds the query with an optional WHERE clause. The table declares PRECO, PESO and DATA
    // alike as REAL, so the types the exports must tell apart are set by hand before Open. The
    // display label is set afterwards, on the opened field.
    void Select(const std::string &where) {
        query.Close();
        query.DatabaseName = "Data_Base";
        query.SQL.Clear();
        query.SQL.Add("SELECT VALOR, QTD, DATA, NOME, PRECO, PESO FROM ITEM " + where);
        query.SetFieldType("DATA", db::TFieldType::ftDateTime);
        query.SetFieldType("PRECO", db::TFieldType::ftCurrency);
        query.SetFieldType("PESO", db::TFieldType::ftBCD);
        query.Open();
        query.FieldByName("NOME").SetDisplayLabel("Descrição");
    }

    // Declared first, so the Brazilian formats are in force before the database, query and form
    // are built. Expected texts such as "R$ 1.234,56" and "03/11/2011 12:00:00" depend on them.
    core::ScopedFormatSettings brazilian{core::FormatSettings::Brazilian()};
    vazod_dbe_conn *host = nullptr;
    db::TDatabase database;
    db::TQuery query;
    e2e::TempDir dir;
    TF_Print_Form5 form;
    std::vector<std::string> opened;
    // What the recorders report; false makes that way of opening fail.
    bool desktopOpens = true, suiteOpens = true;
};

TEST_F(ExportTest, Excel2WritesACellOfTheFieldsKindAndOffersToOpenIt) {
    const std::string path = (dir.path() / "itens.xlsx").string();
    ui::DialogScript script;
    // Queued first, because the question comes up inside the export call.
    script.QueueAnswer(ui::mrYes);
    form.exportar_excel2(&query, path);

    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].Caption, ".:: Processo Concluído ::.");
    EXPECT_EQ(script.Messages()[0].Text, "Exportação concluída! \r\nDeseja visualizar a planilha?");
    EXPECT_EQ(script.Messages()[0].Type, ui::TMsgDlgType::mtConfirmation);
    EXPECT_EQ(opened, (std::vector<std::string>{path})) << "Yes opens the file";
    EXPECT_TRUE(query.Eof()) << "the query is left after its last record";

    const XlsxBook book(path);
    EXPECT_EQ(book.SheetNames(), (std::vector<std::string>{"Relatório", "Sheet2"}));
    const auto &s = book.Sheet("Relatório");
    std::vector<std::string> headers;
    for (int c = 0; c < 6; ++c)
        headers.push_back(s.At(0, c)->text);
    // The header uses the display label; NOME is the one field whose label differs from its name.
    EXPECT_EQ(headers,
              (std::vector<std::string>{"VALOR", "QTD", "DATA", "Descrição", "PRECO", "PESO"}));
    EXPECT_EQ(s.columnEntries, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    struct Expected {
        int row, col;
        XlsxCell::Kind kind;
        double number;
        std::string text;
        bool date;
    };
    const Expected cells[] = {
        {1, 0, XlsxCell::Kind::Number, 1234.5, "", false}, // float
        {2, 0, XlsxCell::Kind::Number, -0.25, "", false},
        {1, 1, XlsxCell::Kind::Number, 7, "", false},      // integer
        {1, 2, XlsxCell::Kind::Number, 40850.5, "", true}, // date-time
        {2, 2, XlsxCell::Kind::Number, 40851, "", true},
        {1, 3, XlsxCell::Kind::Text, 0, "Arroz", false}, // string
        {2, 3, XlsxCell::Kind::Text, 0, "Feijão", false},
        {1, 4, XlsxCell::Kind::Text, 0, "R$ 1.234,56", false}, // currency: its display text
        {2, 4, XlsxCell::Kind::Text, 0, "R$ 10,00", false},
        {1, 5, XlsxCell::Kind::Text, 0, "2,5", false}, // BCD: its display text
        {2, 5, XlsxCell::Kind::Text, 0, "0,125", false},
    };
    for (const Expected &e : cells) {
        SCOPED_TRACE("row " + std::to_string(e.row) + " column " + std::to_string(e.col));
        const XlsxCell *cell = s.At(e.row, e.col);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->kind, e.kind);
        // Dates are stored as numbers too, so kind and value do not tell 40850.5 from a plain
        // float; the cell's date format does.
        EXPECT_EQ(cell->IsDate(), e.date);
        if (e.kind == XlsxCell::Kind::Number)
            EXPECT_DOUBLE_EQ(cell->number, e.number);
        else
            EXPECT_EQ(cell->text, e.text);
    }
    EXPECT_EQ(s.Rows(), 3) << "the record of nulls leaves its row empty";
}

// Both exports go through the same form, whose workbook component is used again. The second file
// must not contain records of the first, although its list of sheets has grown.
TEST_F(ExportTest, Excel2WithoutRecordsAndTwiceInOneComponent) {
    const std::string first = (dir.path() / "first.xlsx").string();
    const std::string second = (dir.path() / "second.xlsx").string();
    ui::DialogScript script;
    script.QueueAnswer(ui::mrNo);
    form.exportar_excel2(&query, first);
    script.QueueAnswer(ui::mrNo);
    // A condition that is never true gives an open query with its fields but no records, enough
    // for a header row.
    Select("WHERE 1 = 0");
    form.exportar_excel2(&query, second);
    EXPECT_TRUE(opened.empty()) << "No leaves the file closed";

    const XlsxBook book(second);
    // The first worksheet holds only this export; one more empty sheet each time.
    EXPECT_EQ(book.SheetNames(), (std::vector<std::string>{"Relatório", "Sheet2", "Sheet3"}));
    EXPECT_EQ(book.Sheet(0).Rows(), 1) << "the header row alone";
    EXPECT_EQ(book.Sheet(0).At(0, 3)->text, "Descrição");
    EXPECT_TRUE(book.Sheet(1).cells.empty());
    // The first file is read after the second export, to show that it kept its own records.
    EXPECT_EQ(XlsxBook(first).Sheet(0).At(2, 3)->text, "Feijão");
}

TEST_F(ExportTest, Excel2ReportsAnyFailureWithItsOneMessage) {
    ui::DialogScript script;
    // The folder does not exist, so the file cannot be written. No answer is queued, as the error
    // replaces the question about opening.
    form.exportar_excel2(&query, (dir.path() / "nao-existe" / "x.xlsx").string());
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].Text, kErro);
    EXPECT_EQ(script.Messages()[0].Type, ui::TMsgDlgType::mtInformation);
    EXPECT_TRUE(opened.empty());
}

TEST_F(ExportTest, ExcelAutomationVariantReadsTypesFromTextsAndFitsWidths) {
    const fs::path path = dir.path() / "auto.xlsx";
    ui::DialogScript script;
    // A column limit of 0 means all of them: column 5 is checked below. The call with 2 further
    // down stops after the second.
    form.exportar_excel(&query, path.string(), 0);
    EXPECT_EQ(script.LastMessage(), kExportado);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is back";
    const XlsxBook book(path);
    const auto &s = book.Sheet(0);
    EXPECT_EQ(s.At(0, 3)->text, "Descrição");
    EXPECT_EQ(s.At(1, 0)->number, 1234.5);
    EXPECT_TRUE(s.At(1, 2)->IsDate()) << "'03/11/2011 12:00:00' reads as a date";
    EXPECT_EQ(s.At(1, 3)->text, "Arroz");
    EXPECT_EQ(s.At(1, 5)->kind, XlsxCell::Kind::Number) << "'2,5' reads as a number";
    EXPECT_EQ(s.At(1, 5)->number, 2.5);
    // A currency field's text is its plain amount ("1234,56"), as when it is edited.
    EXPECT_EQ(s.At(1, 4)->kind, XlsxCell::Kind::Number);
    EXPECT_EQ(s.At(1, 4)->number, 1234.56);
    // Widths: the header's length + 3 when it is wider than the default; a value's + 10.
    EXPECT_NEAR(s.widths.at(3), 9 + 3 + 0.71, 0.01);   // "Descrição"
    // The date text has 19 characters: 19 + 10 + 0.71 = 29.71. Lengths count characters, not
    // bytes: "Descrição" above counts as 9, though it takes 11 bytes in UTF-8.
    EXPECT_NEAR(s.widths.at(2), 19 + 10 + 0.71, 0.01); // "03/11/2011 12:00:00"
    EXPECT_EQ(s.widths.count(4), 0u) << "short names and values keep the default";

    // Only the first two columns; no records: not even the header.
    form.exportar_excel(&query, (dir.path() / "two.xlsx").string(), 2);
    const XlsxBook twoBook(dir.path() / "two.xlsx");
    const auto &two = twoBook.Sheet(0);
    EXPECT_EQ(two.At(0, 2), nullptr);
    EXPECT_EQ(two.At(0, 1)->text, "QTD");
    Select("WHERE 1 = 0");
    form.exportar_excel(&query, (dir.path() / "none.xlsx").string(), 0);
    EXPECT_TRUE(XlsxBook(dir.path() / "none.xlsx").Sheet(0).cells.empty());
}

TEST_F(ExportTest, OverwriteQuestionNoLeavesTheFileUntouched) {
    report::TppReport report("ppRelatorio");
    AddTitle(report);
    const fs::path pdf = dir.path() / "rel.pdf";
    const fs::path xlsx = dir.path() / "rel.xlsx";
    // Short marker texts in place of real files: if an export touched them in spite of the No, the
    // comparison below would show it.
    std::ofstream(pdf) << "old pdf";
    std::ofstream(xlsx) << "old workbook";
    {
        ui::DialogScript script;
        // One answer for each of the two exports, used up in the order they are called.
        script.QueueAnswer(ui::mrNo);
        script.QueueAnswer(ui::mrNo);
        form.exportar_pdf(&report, pdf.string());
        form.exportar_excel(&query, xlsx.string(), 0);
        ASSERT_EQ(script.Messages().size(), 2u) << "no success message after No";
        for (const auto &m : script.Messages()) {
            EXPECT_EQ(m.Text, kSobrescrever);
            EXPECT_EQ(m.Type, ui::TMsgDlgType::mtWarning);
        }
    }
    EXPECT_EQ(Contents(pdf), "old pdf");
    EXPECT_EQ(Contents(xlsx), "old workbook");

    ui::DialogScript script;
    script.QueueAnswer(ui::mrYes);
    form.exportar_pdf(&report, pdf.string());
    EXPECT_EQ(script.LastMessage(), kExportado);
    // PDF files begin with "%PDF", so finding it at position 0 shows that the marker text was
    // replaced by a real document.
    EXPECT_EQ(Contents(pdf).rfind("%PDF", 0), 0u);
    EXPECT_EQ(report.DeviceType, report::TppDeviceType::PDFFile) << "the device settings stay";
    EXPECT_FALSE(report.ShowPrintDialog);
}

TEST_F(ExportTest, OpeningFallsBackToTheOfficeSuiteThenWarns) {
    ui::DialogScript script;
    desktopOpens = false;
    form.abrir_planilha("C:\\Temp\\livro.xlsx");
    EXPECT_EQ(opened,
              (std::vector<std::string>{"C:\\Temp\\livro.xlsx", "file:///C:/Temp/livro.xlsx"}));
    EXPECT_EQ(form.DocOpenOffice, "file:///C:/Temp/livro.xlsx");
    EXPECT_TRUE(script.Messages().empty());

    opened.clear();
    form.abrir_planilha("/tmp/livro.xlsx");
    // A path that already begins with a slash must still give three slashes in the URL, not four.
    EXPECT_EQ(opened.back(), "file:///tmp/livro.xlsx");

    // With both ways failing the warning appears; one failure alone, as above, stays silent.
    suiteOpens = false;
    form.abrir_planilha("/tmp/livro.xlsx");
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].Caption, ".:: Advertência ::.");
    EXPECT_EQ(script.Messages()[0].Type, ui::TMsgDlgType::mtWarning);
    EXPECT_EQ(script.Messages()[0].Text,
              "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum "
              "destes softwares estão instalado!");
}

// The export dialog, shown by exportar_relatorio and driven like a user.
TEST_F(ExportTest, DialogExportsTwiceAndAsksForAPath) {
    report::TppReport report("ppRelatorio");
    AddTitle(report);
    const fs::path base = dir.path() / "livro";
    ui::DialogScript script;
    bool ran = false;
    // Runs while exportar_relatorio, called further down, is showing the dialog. A failed ASSERT
    // in here leaves only this callback, and a dialog that is never shown would skip the checks
    // altogether, hence the `ran` flag tested afterwards.
    script.OnNextWindow([&](QWidget *w) {
        auto *dialog = dynamic_cast<TF_RelatorioExportar *>(w);
        ASSERT_NE(dialog, nullptr);
        ran = true;
        ASSERT_TRUE(test::ShowActive(*dialog));
        EXPECT_EQ(dialog->Q_Registro, &query);
        EXPECT_EQ(dialog->ppRelatorio, &report);
        EXPECT_EQ(dialog->NumeroTotalColunas, 6);
        EXPECT_EQ(dialog->Caption(), "Exportar");
        EXPECT_EQ(dialog->B_Localiza->Caption(), "&Salvar");
        EXPECT_EQ(dialog->cxComboFormaExportar->currentText(), "Excel");

        // No path: the message, and the focus in the path field.
        dialog->B_Localiza->Click();
        EXPECT_EQ(script.LastMessage(),
                  "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
        EXPECT_TRUE(dialog->caminho->hasFocus());

        // Excel twice: the path as typed; the completion question answered No.
        dialog->caminho->setText(QString::fromStdString(base.string() + ".xlsx"));
        script.QueueAnswer(ui::mrNo);
        dialog->B_Localiza->Click();
        // Leaves the one record "Feijão" for the second export, so the file shows which of the two
        // exports wrote it last.
        Select("WHERE QTD = 12");
        script.QueueAnswer(ui::mrNo);
        dialog->B_Localiza->Click();
        EXPECT_TRUE(opened.empty());

        // PDF: ".pdf" follows whatever was typed, ".pdf" included.
        dialog->cxComboFormaExportar->setCurrentIndex(1);
        dialog->caminho->setText(QString::fromStdString(base.string()));
        dialog->B_Localiza->Click();
        // Gives livro.pdf.pdf, a different file from the one before, so no overwrite question
        // comes up and no answer needs queueing.
        dialog->caminho->setText(QString::fromStdString(base.string() + ".pdf"));
        dialog->B_Localiza->Click();

        // The file button: the chosen name, with "xlsx" added when typed without one.
        script.OnNextWindow([&](QWidget *fileDialog) {
            auto *files = qobject_cast<QFileDialog *>(fileDialog);
            ASSERT_NE(files, nullptr);
            // Chosen without an extension, so that the added one can be seen in the path field.
            files->selectFile(QString::fromStdString((dir.path() / "escolhido").string()));
            static_cast<QDialog *>(files)->accept(); // QFileDialog's own is protected
        });
        // Opens the file dialog, so the callback that answers it has to be registered beforehand.
        dialog->b_arquivo->Click();
        EXPECT_EQ(dialog->caminho->text().toStdString(), (dir.path() / "escolhido.xlsx").string());
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open after exports";
        // Ends the dialog and lets exportar_relatorio return.
        dialog->Close();
    });
    form.exportar_relatorio(&query, &report, 6);
    ASSERT_TRUE(ran);
    EXPECT_EQ(saidas::F_RelatorioExportar, nullptr) << "released after it closes";

    const XlsxBook book(base.string() + ".xlsx");
    // The same path was exported twice through one component, so the later workbook replaced the
    // earlier and carries the extra sheet.
    EXPECT_EQ(book.SheetNames(), (std::vector<std::string>{"Relatório", "Sheet2", "Sheet3"}));
    EXPECT_EQ(book.Sheet(0).Rows(), 2) << "only the second export's one record";
    EXPECT_EQ(book.Sheet(0).At(1, 3)->text, "Feijão");
    EXPECT_TRUE(fs::exists(base.string() + ".pdf"));
    EXPECT_TRUE(fs::exists(base.string() + ".pdf.pdf"));
}

} // namespace
