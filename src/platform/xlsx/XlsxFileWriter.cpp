#include "xlsx/XlsxFileWriter.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include <xlsxwriter.h>

namespace vazod::xlsx {

namespace {

constexpr double kMaxFittedWidth = 60;

} // namespace

std::size_t ShownLength(const std::string &text) {
    // UTF-8 continuation bytes do not count.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

XlsxFileWriter::XlsxFileWriter(std::filesystem::path target) : target_(std::move(target)) {
    try {
        file_ = std::make_unique<file::AtomicFile>(target_);
    } catch (const file::EFileError &e) {
        throw EXlsxError("não foi possível criar a planilha " + target_.string() + ": " + e.what());
    }
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // The temporary rows go beside the target: a book larger than /tmp still fits.
    const std::string dir = target_.parent_path().empty() ? "." : target_.parent_path().string();
    options.tmpdir = const_cast<char *>(dir.c_str()); // copied by the library
    // The library opens the file by name: the temporary file made above, which it
    // truncates and fills.
    book_ = workbook_new_opt(file_->TemporaryPath().c_str(), &options);
    if (book_ == nullptr) throw EXlsxError("não foi possível criar a planilha " + target_.string());
    formats_.assign(static_cast<std::size_t>(XlsxStyle::Total) + 1, nullptr);
}

XlsxFileWriter::~XlsxFileWriter() {
    if (book_ != nullptr) lxw_workbook_free(book_); // nothing was written to the file yet
    // file_ deletes a temporary file never renamed
}

void XlsxFileWriter::Check(int lxwError, const char *what) const {
    if (lxwError != LXW_NO_ERROR)
        throw EXlsxError(std::string(what) + " (" + target_.string() +
                         "): " + lxw_strerror(static_cast<lxw_error>(lxwError)));
}

XlsxSheet &XlsxFileWriter::AddSheet(const std::string &name) {
    lxw_worksheet *sheet = workbook_add_worksheet(book_, name.empty() ? nullptr : name.c_str());
    if (sheet == nullptr) throw EXlsxError("planilha inválida: " + name);
    sheets_.push_back(std::unique_ptr<XlsxSheet>(new XlsxSheet(*this, sheet)));
    return *sheets_.back();
}

lxw_format *XlsxFileWriter::Format(XlsxStyle style) {
    if (style == XlsxStyle::General) return nullptr;
    lxw_format *&format = formats_[static_cast<std::size_t>(style)];
    if (format != nullptr) return format;
    format = workbook_add_format(book_);
    switch (style) {
    case XlsxStyle::Amount: format_set_num_format(format, "#,##0.00"); break;
    case XlsxStyle::Date: format_set_num_format(format, "dd/mm/yyyy"); break;
    case XlsxStyle::DateTime: format_set_num_format(format, "dd/mm/yyyy hh:mm:ss"); break;
    case XlsxStyle::Header: format_set_bold(format); break;
    case XlsxStyle::Total:
        format_set_bold(format);
        format_set_num_format(format, "#,##0.00");
        break;
    case XlsxStyle::General: break;
    }
    return format;
}

void XlsxFileWriter::Finish() {
    if (book_ == nullptr) {
        if (file_->Sealed()) return;
        throw EXlsxError("erro ao gravar a planilha (" + target_.string() + "): já encerrada");
    }
    lxw_workbook *book = book_;
    book_ = nullptr; // workbook_close frees it, whatever it returns
    const lxw_error written = workbook_close(book);
    if (written != LXW_NO_ERROR) {
        file_->Abort();
        Check(written, "erro ao gravar a planilha");
    }
    try {
        file_->Seal();
    } catch (const file::EFileError &e) {
        throw EXlsxError("erro ao gravar a planilha (" + target_.string() + "): " + e.what());
    }
}

void XlsxFileWriter::Publish() {
    try {
        file_->Publish();
    } catch (const file::EFileError &e) {
        throw EXlsxError("erro ao gravar a planilha (" + target_.string() + "): " + e.what());
    }
}

void XlsxSheet::Wrote(uint32_t row, uint16_t col, std::size_t shownLength) {
    if (widths_.size() <= col) widths_.resize(col + 1u, 0);
    widths_[col] = std::max(widths_[col], shownLength);
    rowsWritten_ = std::max(rowsWritten_, row + 1);
}

void XlsxSheet::WriteText(uint32_t row, uint16_t col, const std::string &text, XlsxStyle style) {
    book_.Check(worksheet_write_string(sheet_, row, col, text.c_str(), book_.Format(style)),
                "erro ao escrever a célula");
    Wrote(row, col, ShownLength(text));
}

void XlsxSheet::WriteNumber(uint32_t row, uint16_t col, double value, XlsxStyle style) {
    book_.Check(worksheet_write_number(sheet_, row, col, value, book_.Format(style)),
                "erro ao escrever a célula");
    std::size_t shown = 10; // a date, or an ordinary number
    if (style == XlsxStyle::DateTime) shown = 19;
    if (style == XlsxStyle::Amount || style == XlsxStyle::Total) {
        const double magnitude = std::max(1.0, value < 0 ? -value : value);
        const auto digits = static_cast<std::size_t>(std::log10(magnitude)) + 1;
        shown = digits + digits / 3 + 4; // separators, decimals, sign
    }
    Wrote(row, col, shown);
}

void XlsxSheet::DefaultColumn(uint16_t col) {
    book_.Check(worksheet_set_column(sheet_, col, col, LXW_DEF_COL_WIDTH, nullptr),
                "erro na coluna");
}

void XlsxSheet::SetColumnWidth(uint16_t col, double width) {
    book_.Check(worksheet_set_column(sheet_, col, col, width, nullptr), "erro na coluna");
}

void XlsxSheet::FitColumns() {
    for (std::size_t c = 0; c < widths_.size(); ++c)
        SetColumnWidth(static_cast<uint16_t>(c),
                       std::min(kMaxFittedWidth, static_cast<double>(widths_[c]) + 2));
}

void XlsxSheet::FreezeRows(uint32_t rows) {
    worksheet_freeze_panes(sheet_, rows, 0);
}

void XlsxSheet::FilterWrittenRange() {
    if (widths_.empty()) return;
    const uint32_t lastRow = rowsWritten_ == 0 ? 0 : rowsWritten_ - 1;
    book_.Check(
        worksheet_autofilter(sheet_, 0, 0, lastRow, static_cast<uint16_t>(widths_.size() - 1)),
        "erro no filtro");
}

} // namespace vazod::xlsx
