#include "xlsx/TXLSReadWrite.h"

#include <cmath>
#include <stdexcept>

#include "xlsx/XlsxFileWriter.h"

namespace vazod::xlsx {

void TXLSWorksheet::ClearWorksheet() {
    cells_.clear();
    columns_.clear();
}

void TXLSWorksheet::SetAsString(int col, int row, const std::string &value) {
    cells_[{row, col}] = value;
}
void TXLSWorksheet::SetAsFloat(int col, int row, double value) {
    cells_[{row, col}] = value;
}
void TXLSWorksheet::SetAsInteger(int col, int row, int32_t value) {
    cells_[{row, col}] = value;
}
void TXLSWorksheet::SetAsDateTime(int col, int row, core::TDateTime value) {
    cells_[{row, col}] = TXLSDateTime{value};
}

const TXLSCell *TXLSWorksheet::Cell(int col, int row) const {
    const auto found = cells_.find({row, col});
    return found == cells_.end() ? nullptr : &found->second;
}

void TXLSWorksheet::AddColumnIfNull(int col) {
    columns_.try_emplace(col, 0.0);
}

double TXLSWorksheet::ColumnWidth(int col) const {
    const auto found = columns_.find(col);
    return found == columns_.end() || found->second <= 0 ? kDefaultWidth : found->second;
}

void TXLSWorksheet::SetColumnWidth(int col, double width) {
    columns_[col] = width;
}

TXLSReadWrite::TXLSReadWrite() {
    Add();
}

TXLSWorksheet &TXLSReadWrite::Sheet(int index) {
    if (index < 0 || index >= Count())
        throw std::out_of_range("worksheet index out of range: " + std::to_string(index));
    return *sheets_[static_cast<std::size_t>(index)];
}

TXLSWorksheet &TXLSReadWrite::Add() {
    sheets_.push_back(std::make_unique<TXLSWorksheet>(""));
    return *sheets_.back();
}

namespace {

void WriteCell(XlsxSheet &out, uint32_t row, uint16_t col, const TXLSCell &cell) {
    if (const auto *text = std::get_if<std::string>(&cell)) {
        out.WriteText(row, col, *text);
    } else if (const auto *number = std::get_if<double>(&cell)) {
        out.WriteNumber(row, col, *number);
    } else if (const auto *integer = std::get_if<int32_t>(&cell)) {
        out.WriteNumber(row, col, *integer);
    } else {
        const double value = std::get<TXLSDateTime>(cell).value;
        // Midnight shows as a date, anything else with its time.
        out.WriteNumber(row, col, value,
                        value == std::floor(value) ? XlsxStyle::Date : XlsxStyle::DateTime);
    }
}

} // namespace

void TXLSReadWrite::Write() {
    if (Filename.empty()) throw EXlsxError("nome do arquivo da planilha não informado");
    XlsxFileWriter file(Filename);
    for (const auto &sheet : sheets_) {
        XlsxSheet &out = file.AddSheet(sheet->Name);
        for (const auto &[col, width] : sheet->Columns()) {
            if (width > 0)
                out.SetColumnWidth(static_cast<uint16_t>(col), width);
            else
                out.DefaultColumn(static_cast<uint16_t>(col));
        }
        for (const auto &[at, cell] : sheet->Cells())
            WriteCell(out, static_cast<uint32_t>(at.first), static_cast<uint16_t>(at.second), cell);
    }
    file.Commit();
}

} // namespace vazod::xlsx
