#pragma once
// A workbook written straight to a file, row after row, in flat memory
// (libxlsxwriter's constant-memory mode): rows of a sheet must come in order.
//
// The file owns its name: it is written to a temporary file created exclusively
// beside the target (file::AtomicFile, which refuses a target that is a link, a device
// or a folder) and renamed to the target only by Commit(), once every byte is out
// and synced; a writer destroyed without Commit() leaves neither file. Commit is
// Finish (written and synced) then Publish (the rename), for a caller that records
// the file elsewhere before it appears.
//
//   XlsxFileWriter book("livro.xlsx");
//   XlsxSheet &sheet = book.AddSheet("Registro");
//   sheet.WriteText(0, 0, "DATA EMISSÃO");
//   sheet.WriteNumber(1, 0, date, XlsxStyle::Date);
//   sheet.FitColumns();
//   book.Commit();

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Exceptions.h"
#include "file/AtomicFile.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace vazod::xlsx {

// A workbook that could not be made or written.
class EXlsxError : public core::Exception {
  public:
    using core::Exception::Exception;
};

// How a number cell shows its value.
enum class XlsxStyle {
    General,  // as the reader shows numbers
    Amount,   // two decimals with thousands grouping
    Date,     // day/month/year
    DateTime, // day/month/year hours:minutes:seconds
    Header,   // bold text
    Total,    // bold amount
};

class XlsxFileWriter;

// Characters a reader shows for UTF-8 text: the measure of column widths.
std::size_t ShownLength(const std::string &text);

// One worksheet of an XlsxFileWriter. Rows and columns count from 0.
class XlsxSheet {
  public:
    void WriteText(uint32_t row, uint16_t col, const std::string &text,
                   XlsxStyle style = XlsxStyle::General);
    void WriteNumber(uint32_t row, uint16_t col, double value,
                     XlsxStyle style = XlsxStyle::General);
    // A column entry with the writer's default settings.
    void DefaultColumn(uint16_t col);
    void SetColumnWidth(uint16_t col, double width);
    // Each written column as wide as its longest shown text (capped at 60).
    void FitColumns();
    // Keeps the first `rows` rows in view while scrolling.
    void FreezeRows(uint32_t rows);
    // A filter on the header row over every written column and row.
    void FilterWrittenRange();

    uint32_t RowsWritten() const { return rowsWritten_; }

  private:
    friend class XlsxFileWriter;
    XlsxSheet(XlsxFileWriter &book, lxw_worksheet *sheet) : book_(book), sheet_(sheet) {}
    void Wrote(uint32_t row, uint16_t col, std::size_t shownLength);

    XlsxFileWriter &book_;
    lxw_worksheet *sheet_;
    std::vector<std::size_t> widths_; // longest shown text per column
    uint32_t rowsWritten_ = 0;
};

class XlsxFileWriter {
  public:
    // Starts the temporary file. Raises EXlsxError when it cannot.
    explicit XlsxFileWriter(std::filesystem::path target);
    ~XlsxFileWriter();
    XlsxFileWriter(const XlsxFileWriter &) = delete;
    XlsxFileWriter &operator=(const XlsxFileWriter &) = delete;

    // Appends a worksheet; an empty name takes the writer's default ("SheetN").
    XlsxSheet &AddSheet(const std::string &name = "");
    // Writes the workbook and renames it to the target. Raises EXlsxError.
    void Commit() {
        Finish();
        Publish();
    }
    // Writes the workbook whole and syncs it, under its temporary name.
    void Finish();
    // Renames the finished workbook onto the target.
    void Publish();

    const std::filesystem::path &Target() const { return target_; }

  private:
    friend class XlsxSheet;
    lxw_format *Format(XlsxStyle style);
    void Check(int lxwError, const char *what) const;

    std::filesystem::path target_;
    std::unique_ptr<file::AtomicFile> file_;
    lxw_workbook *book_ = nullptr;
    std::vector<std::unique_ptr<XlsxSheet>> sheets_;
    std::vector<lxw_format *> formats_;
};

} // namespace vazod::xlsx
