#pragma once
// Workbooks read back the way a spreadsheet reader sees them: the XML parts taken out
// of the file with `unzip -p`, each cell with its kind, value and number format.

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vazod::test {

// A part of a zip file (e.g. "xl/workbook.xml"); empty when it is not there.
std::string ZipPart(const std::filesystem::path &file, const std::string &part);

struct XlsxCell {
    enum class Kind { Number, Text, Boolean } kind = Kind::Text;
    double number = 0;
    std::string text;
    std::string format; // the number format code ("General" when none)
    // A number shown as a date (its format has a day or a year).
    bool IsDate() const;
};

struct XlsxSheet {
    std::string name;
    std::map<std::pair<int, int>, XlsxCell> cells; // by (row, column), from 0
    std::map<int, double> widths;                  // column entries, by column from 0
    std::vector<int> columnEntries;                // columns with a <col> entry
    std::string autoFilter;                        // its range ("A1:O40"), or empty
    int frozenRows = 0;

    const XlsxCell *At(int row, int col) const;
    int Rows() const; // last row with a cell, plus 1
    // The column whose header (row 0) is `header`, or -1.
    int Column(const std::string &header) const;
};

class XlsxBook {
  public:
    explicit XlsxBook(const std::filesystem::path &file);
    const std::vector<std::string> &SheetNames() const { return names_; }
    const XlsxSheet &Sheet(const std::string &name) const;
    const XlsxSheet &Sheet(std::size_t index) const { return sheets_.at(index); }

  private:
    std::vector<std::string> names_;
    std::vector<XlsxSheet> sheets_;
};

} // namespace vazod::test
