#pragma once
// TXLSReadWrite: the spreadsheet component of the print form's exports. It holds a
// workbook in memory (worksheets of typed cells and column entries) between two
// saves, as the export dialog expects, and writes it as an Office Open XML file
// through XlsxFileWriter.
//
//   XLS.Sheet(0).ClearWorksheet();
//   XLS.Filename = path;
//   XLS.Sheet(0).Name = "Relatório";
//   XLS.Sheet(0).SetAsString(0, 0, "NOME");     // column, row
//   XLS.Write();

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/DateTime.h"

namespace vazod::xlsx {

enum class TXLSFileVersion { xvExcel97, xvExcel2007 };

// A cell's value as the component stores it.
struct TXLSDateTime {
    core::TDateTime value;
};
using TXLSCell = std::variant<std::string, double, int32_t, TXLSDateTime>;

class TXLSWorksheet {
  public:
    explicit TXLSWorksheet(std::string name) : Name(std::move(name)) {}

    // Empty: the writer's default name.
    std::string Name;

    // Cells, column and row settings: everything but the name.
    void ClearWorksheet();

    // Cells by column and row, from 0.
    void SetAsString(int col, int row, const std::string &value);
    void SetAsFloat(int col, int row, double value);
    void SetAsInteger(int col, int row, int32_t value);
    void SetAsDateTime(int col, int row, core::TDateTime value);
    const TXLSCell *Cell(int col, int row) const;

    // A column entry with default settings, made when missing.
    void AddColumnIfNull(int col);
    // Column widths in characters; a column without a width has the default.
    static constexpr double kDefaultWidth = 8.43;
    double ColumnWidth(int col) const;
    void SetColumnWidth(int col, double width);

    const std::map<std::pair<int, int>, TXLSCell> &Cells() const { return cells_; }
    const std::map<int, double> &Columns() const { return columns_; }

  private:
    std::map<std::pair<int, int>, TXLSCell> cells_; // by (row, column): written in order
    std::map<int, double> columns_;                 // width, or 0 for default settings
};

class TXLSReadWrite {
  public:
    // A new component holds one worksheet with the writer's default name.
    TXLSReadWrite();

    TXLSFileVersion FileVersion = TXLSFileVersion::xvExcel2007;
    std::string Filename;

    int Count() const { return static_cast<int>(sheets_.size()); }
    TXLSWorksheet &Sheet(int index);
    // Appends a worksheet with the writer's default name.
    TXLSWorksheet &Add();

    // Writes the workbook to Filename, replacing a file there. Raises EXlsxError.
    void Write();

  private:
    std::vector<std::unique_ptr<TXLSWorksheet>> sheets_;
};

} // namespace vazod::xlsx
