// The storage check of a final print from the register's window: it runs beside the
// queries and is waited for before the book is recorded. A damaged table the book
// never reads (the documents' items: it reads their sums) lets every query end well
// and every page be made; the check still stops the print, with no file and no row.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "HostDbTestSupport.h"
#include "QtTestEnvironment.h"
#include "RegisterWindowSupport.h"
#include "generator/StandIn.h"
#include "report/PrinterDevice.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

using namespace vazod;
using namespace vazod::saidas;

namespace {

namespace fs = std::filesystem;

class RegisterStorage : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { lookup_ = new saidas::test::SharedLookup; }
    static void TearDownTestSuite() {
        delete lookup_;
        lookup_ = nullptr;
    }
    void SetUp() override {
        ui::Application().OnException = [this](const std::exception &e) {
            errors.push_back(e.what());
        };
        systemDialog_ = dialog_;
        dialog_ = [this](QPrinter &printer, bool) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf.string()));
            return true;
        };
    }
    void TearDown() override {
        window.reset();
        dialog_ = systemDialog_;
        ui::Application().OnException = nullptr;
    }

    // Prints November 2011 of company 1 from the window.
    void Print() {
        session->SetEmpresa(1);
        window = saidas::test::MakeRegisterWindow();
        ASSERT_TRUE(vazod::test::ShowActive(*window));
        saidas::test::FillValidRun(*window);
        window->B_Imprime->click();
    }
    int Rows() {
        return std::stoi(session->Scalar("SELECT COUNT(*) FROM VAZOD.LIVRO_SAIDAS_IMPRESSO"));
    }
    // Overwrites the header of the first page of `table`'s b-tree in `file` (no kind of
    // page a b-tree has).
    void Damage(const fs::path &file, const std::string &table) {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        const double page = hostdb::test::Number(db, "PRAGMA page_size");
        const double root = hostdb::test::Number(
            db, "SELECT rootpage FROM sqlite_schema WHERE name = '" + table + "'");
        sqlite3_close(db);
        ASSERT_GT(root, 1);
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>((root - 1) * page));
        const std::string garbage(8, '\xff');
        f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }

    vazod::test::TempDir dir;
    const fs::path pdf = dir.path() / "livro.pdf";
    std::unique_ptr<saidas::test::HostSession> session;
    ui::DialogScript script;
    std::unique_ptr<TF_Relatorio_Saida_icms_ipi> window;
    std::vector<std::string> errors;

  private:
    std::function<bool(QPrinter &, bool)> &dialog_ = report::TppPrinterDevice::PrintDialog();
    std::function<bool(QPrinter &, bool)> systemDialog_;
    static inline saidas::test::SharedLookup *lookup_ = nullptr;
};

TEST_F(RegisterStorage, ADamagedTableFoundBesideTheQueriesLeavesNoFileAndNoRow) {
    const fs::path db = dir.path() / "db";
    hostdb::CreateFixtureStandInAt("sqlite:" + db.string());
    Damage(db / "zovir_ari.db", "nota_fiscal_saida_item");
    session = std::make_unique<saidas::test::HostSession>(db);
    Print();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("danificada"), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find("zovir_ari.db"), std::string::npos) << errors.front();
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "only the stand-in's folder: no temporary file";
    EXPECT_EQ(Rows(), 0);
}

} // namespace
