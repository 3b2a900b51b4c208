// The spreadsheet writer: what a reader finds in the file (cell kinds, values, number
// formats, sheet names, column entries, frozen header and filter), and the file's
// life (renamed only when complete, nothing left by a failure).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "E2eSupport.h"
#include "XlsxReadBack.h"
#include "core/DateTime.h"
#include "xlsx/TXLSReadWrite.h"
#include "xlsx/XlsxFileWriter.h"

using namespace vazod;
using test::XlsxBook;
using test::XlsxCell;

namespace {

std::string Contents(const std::filesystem::path &file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(XlsxFileWriter, ReaderSeesEachCellWithItsKindValueAndFormat) {
    e2e::TempDir dir;
    const auto target = dir.path() / "cells.xlsx";
    {
        xlsx::XlsxFileWriter book(target);
        xlsx::XlsxSheet &sheet = book.AddSheet("Registro");
        sheet.WriteText(0, 0, "DATA EMISSÃO", xlsx::XlsxStyle::Header);
        sheet.WriteText(0, 1, "VALOR");
        sheet.WriteNumber(1, 0, core::EncodeDate(2011, 11, 3), xlsx::XlsxStyle::Date);
        sheet.WriteNumber(1, 1, 1234.5, xlsx::XlsxStyle::Amount);
        sheet.WriteText(1, 2, "a < b & \"c\"");
        sheet.FitColumns();
        sheet.FreezeRows(1);
        sheet.FilterWrittenRange();
        book.AddSheet(); // the writer's default name
        EXPECT_FALSE(std::filesystem::exists(target)) << "visible before it is complete";
        book.Commit();
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "cells.xlsx.part"));
    const XlsxBook read(target);
    EXPECT_EQ(read.SheetNames(), (std::vector<std::string>{"Registro", "Sheet2"}));
    const auto &s = read.Sheet("Registro");
    ASSERT_NE(s.At(0, 0), nullptr);
    EXPECT_EQ(s.At(0, 0)->text, "DATA EMISSÃO");
    ASSERT_NE(s.At(1, 0), nullptr);
    EXPECT_TRUE(s.At(1, 0)->IsDate());
    EXPECT_EQ(s.At(1, 0)->number, core::EncodeDate(2011, 11, 3));
    EXPECT_EQ(s.At(1, 1)->kind, XlsxCell::Kind::Number);
    EXPECT_EQ(s.At(1, 1)->number, 1234.5);
    EXPECT_EQ(s.At(1, 1)->format, "#,##0.00");
    EXPECT_EQ(s.At(1, 2)->text, "a < b & \"c\"");
    EXPECT_EQ(s.frozenRows, 1);
    EXPECT_EQ(s.autoFilter, "A1:C2");
    // Fitted: the header's 12 characters decide the first column.
    EXPECT_GE(s.widths.at(0), 12);
    EXPECT_LT(s.widths.at(0), 20);
}

TEST(XlsxFileWriter, AbandonedOrFailedWritesLeaveNoFileAndKeepTheOldOne) {
    e2e::TempDir dir;
    const auto target = dir.path() / "book.xlsx";
    std::ofstream(target) << "the previous book";
    {
        xlsx::XlsxFileWriter book(target);
        book.AddSheet("Registro").WriteText(0, 0, "x");
        // destroyed without Commit: an interrupted run
    }
    EXPECT_EQ(Contents(target), "the previous book");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file left beside the target";

    EXPECT_THROW(xlsx::XlsxFileWriter(dir.path() / "missing-folder" / "book.xlsx"),
                 xlsx::EXlsxError);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing-folder"));
}

TEST(XlsxFileWriter, TargetsThatAreNotPlainFilesAreRefusedAsForThePdf) {
    e2e::TempDir dir;
    const auto real = dir.path() / "real.xlsx";
    std::ofstream(real) << "kept";
    const auto link = dir.path() / "link.xlsx";
    std::filesystem::create_symlink(real, link);
    const auto fifo = dir.path() / "fifo.xlsx";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    for (const auto &target : {link, fifo, dir.path()}) {
        SCOPED_TRACE(target.string());
        EXPECT_THROW(xlsx::XlsxFileWriter{target}, xlsx::EXlsxError);
    }
    EXPECT_EQ(Contents(real), "kept");
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST(XlsxFileWriter, RowsStreamWithoutHoldingTheSheet) {
    // Constant memory: many rows, written in order, all arrive.
    e2e::TempDir dir;
    const auto target = dir.path() / "rows.xlsx";
    xlsx::XlsxFileWriter book(target);
    xlsx::XlsxSheet &sheet = book.AddSheet("Registro");
    constexpr uint32_t kRows = 20000;
    for (uint32_t r = 0; r < kRows; ++r)
        sheet.WriteNumber(r, 0, r * 0.01, xlsx::XlsxStyle::Amount);
    book.Commit();
    const XlsxBook read(target);
    const auto &s = read.Sheet("Registro");
    ASSERT_EQ(s.Rows(), static_cast<int>(kRows));
    EXPECT_DOUBLE_EQ(s.At(kRows - 1, 0)->number, (kRows - 1) * 0.01);
}

TEST(TXLSReadWrite, KeepsItsWorkbookBetweenWritesAndWritesEveryCellKind) {
    e2e::TempDir dir;
    xlsx::TXLSReadWrite xls;
    ASSERT_EQ(xls.Count(), 1);
    xls.Filename = (dir.path() / "a.xlsx").string();
    xls.Sheet(0).Name = "Relatório";
    xls.Sheet(0).SetAsString(0, 0, "N");
    xls.Sheet(0).SetAsFloat(1, 1, 2.5);
    xls.Sheet(0).SetAsInteger(0, 1, 7);
    xls.Sheet(0).SetAsDateTime(2, 1, core::EncodeDate(2026, 1, 2) + 0.5);
    xls.Sheet(0).SetAsDateTime(3, 1, core::EncodeDate(2026, 1, 2));
    xls.Sheet(0).AddColumnIfNull(4);
    xls.Add();
    xls.Write();
    const XlsxBook read(xls.Filename);
    EXPECT_EQ(read.SheetNames(), (std::vector<std::string>{"Relatório", "Sheet2"}));
    const auto &s = read.Sheet(0);
    EXPECT_EQ(s.At(1, 0)->number, 7);
    EXPECT_EQ(s.At(1, 1)->number, 2.5);
    EXPECT_FALSE(s.At(1, 1)->IsDate());
    EXPECT_TRUE(s.At(1, 2)->IsDate());
    EXPECT_NE(s.At(1, 2)->format.find("hh:mm"), std::string::npos) << "a time of day shows";
    EXPECT_EQ(s.At(1, 3)->format.find("hh"), std::string::npos) << "midnight shows as a date";
    EXPECT_EQ(s.columnEntries, (std::vector<int>{4}));

    xls.Sheet(0).ClearWorksheet();
    EXPECT_EQ(xls.Sheet(0).Cell(0, 0), nullptr);
    EXPECT_EQ(xls.Sheet(0).Name, "Relatório") << "the name survives a clear";
}

} // namespace
