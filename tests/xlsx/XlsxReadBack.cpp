/*
 * Reads a workbook back into plain structures so that tests can check its cells, formats and
 * layout. The parts are pulled out of the archive by the unzip command and searched as text by a
 * few small helpers, not by an XML parser. The constructor first loads the relationships, number
 * formats and shared strings, because the sheets refer to them by id or index, and then fills one
 * XlsxSheet per sheet. After that the lookups work on memory alone. Rows and columns count from 0
 * throughout.
 */
#include "XlsxReadBack.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace vazod::test {

namespace {

// Inside single quotes the shell treats all characters literally except the quote itself, so a
// quote closes the string, adds an escaped quote and opens it again: a'b becomes 'a'\''b'.
std::string ShellQuote(const std::string &s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Works in one pass and does not look at its own output again, so "&amp;lt;" becomes "&lt;" and
// not "<". Whatever is not in the table is copied unchanged.
std::string Unescape(const std::string &s) {
    static const std::pair<const char *, char> entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        bool replaced = false;
        for (const auto &[entity, c] : entities) {
            const std::string e = entity;
            if (s.compare(i, e.size(), e) == 0) {
                out += c;
                i += e.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out += s[i++];
    }
    return out;
}

// The value of attribute `name` in the tag text `tag`, or empty.
std::string Attribute(const std::string &tag, const std::string &name) {
    // The leading space makes the whole name match: looking for "t" must not stop at the end of a
    // longer name such as "count".
    const std::string key = " " + name + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string::npos) return {};
    const std::size_t start = at + key.size();
    return Unescape(tag.substr(start, tag.find('"', start) - start));
}

// Each element `<name ...>` or `<name .../>` of `xml`: its opening tag and its body.
template <class F> void Elements(const std::string &xml, const std::string &name, F each) {
    const std::string open = "<" + name;
    // The search goes on just behind the opening it found, not behind the whole element, so
    // elements of the same name nested inside are visited too.
    for (std::size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
        const char next = xml[at + open.size()];
        // The name must end here, otherwise "<c" would also match "<col" and "<sheet" would match
        // "<sheets>".
        if (next != ' ' && next != '>' && next != '/') continue;
        const std::size_t tagEnd = xml.find('>', at);
        const std::string tag = xml.substr(at, tagEnd - at + 1);
        std::string body;
        // A self-closing tag has a slash before its last character; it has no closing tag to look
        // for, and its body stays empty.
        if (tag[tag.size() - 2] != '/') {
            const std::size_t close = xml.find("</" + name + ">", tagEnd);
            body = xml.substr(tagEnd + 1, close - tagEnd - 1);
        }
        each(tag, body);
    }
}

// Text of the first <name> element of `xml` (all its <t> runs for rich text).
std::string Inner(const std::string &xml, const std::string &name) {
    std::string text;
    bool found = false;
    Elements(xml, name, [&](const std::string &, const std::string &body) {
        // A flag and not a test for empty text, because a first element with an empty body must
        // also stop later ones from replacing it.
        if (!found) text = body;
        found = true;
    });
    return text;
}

std::string TextRuns(const std::string &xml) {
    std::string text;
    // Rich text is split over several runs, which are joined in order. Entities are decoded once,
    // after joining.
    Elements(xml, "t", [&](const std::string &, const std::string &body) { text += body; });
    return Unescape(text);
}

// "AB12" -> (11, 27): row and column from 0.
std::pair<int, int> CellAt(const std::string &ref) {
    // The letters are digits from 1 to 26 in base 26: for "AB", A gives 1 and B gives 1 * 26 + 2 =
    // 28, which is column 27 when counted from 0.
    int col = 0;
    std::size_t i = 0;
    for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z'; ++i)
        col = col * 26 + (ref[i] - 'A' + 1);
    return {std::atoi(ref.c_str() + i) - 1, col - 1};
}

// Names a format the file does not define itself. What matters to IsDate is whether the result
// contains a d or y; "General" and the "builtin:" fallback contain neither. A missing id arrives
// here as 0.
std::string BuiltInFormat(int id) {
    if (id == 0) return "General";
    if (id == 14) return "mm-dd-yy";
    if (id >= 15 && id <= 22) return "d-mmm-yy";
    return "builtin:" + std::to_string(id);
}

} // namespace

// Returns the unpacked bytes of one part. An absent part gives an empty string, since the messages
// of unzip are discarded; it throws only if the command cannot be started.
std::string ZipPart(const std::filesystem::path &file, const std::string &part) {
    const std::string command =
        "unzip -p " + ShellQuote(file.string()) + " " + ShellQuote(part) + " 2>/dev/null";
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot run unzip");
    std::string out;
    char buffer[65536];
    // Appends by count, so zero bytes are kept; a read of 0 ends the loop.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

// A workbook stores dates as plain numbers, so just the format tells them apart: 40850 with
// "mm-dd-yy" is a date, with "#,##0.00" it is an amount.
bool XlsxCell::IsDate() const {
    if (kind != Kind::Number) return false;
    return format.find('d') != std::string::npos || format.find('y') != std::string::npos;
}

// Null means that no cell is stored there, which callers also use to find the end of a row. The
// pointer leads into the sheet and is valid no longer than the sheet.
const XlsxCell *XlsxSheet::At(int row, int col) const {
    const auto found = cells.find({row, col});
    return found == cells.end() ? nullptr : &found->second;
}

int XlsxSheet::Rows() const {
    // Keys are ordered by row first, so the last one holds the highest row; a sheet with just a
    // header row gives 1. Blank cells are not stored and do not count.
    return cells.empty() ? 0 : cells.rbegin()->first.first + 1;
}

// Looks at text cells of the first row and returns the leftmost match, or -1 if there is none.
int XlsxSheet::Column(const std::string &header) const {
    for (const auto &[at, cell] : cells)
        if (at.first == 0 && cell.kind == XlsxCell::Kind::Text && cell.text == header)
            return at.second;
    return -1;
}

XlsxBook::XlsxBook(const std::filesystem::path &file) {
    const std::string workbook = ZipPart(file, "xl/workbook.xml");
    // Only this part is required. If another is absent, it simply yields no elements.
    if (workbook.empty()) throw std::runtime_error("not a workbook: " + file.string());
    std::map<std::string, std::string> targets;
    Elements(ZipPart(file, "xl/_rels/workbook.xml.rels"), "Relationship",
             [&](const std::string &tag, const std::string &) {
                 targets[Attribute(tag, "Id")] = Attribute(tag, "Target");
             });
    // Number formats of the cell styles.
    const std::string styles = ZipPart(file, "xl/styles.xml");
    std::map<int, std::string> formats;
    Elements(styles, "numFmt", [&](const std::string &tag, const std::string &) {
        formats[std::atoi(Attribute(tag, "numFmtId").c_str())] = Attribute(tag, "formatCode");
    });
    std::vector<std::string> xfFormats;
    // Restricted to cellXfs because cellStyleXfs holds xf elements as well, and counting those
    // would shift the indexes that cells use.
    Elements(Inner(styles, "cellXfs"), "xf", [&](const std::string &tag, const std::string &) {
        const int id = std::atoi(Attribute(tag, "numFmtId").c_str());
        // The position in this list is the style number of a cell. A format defined in the file
        // takes precedence over the built-in one of the same id.
        xfFormats.push_back(formats.count(id) ? formats[id] : BuiltInFormat(id));
    });
    std::vector<std::string> shared;
    Elements(
        ZipPart(file, "xl/sharedStrings.xml"), "si",
        [&](const std::string &, const std::string &body) { shared.push_back(TextRuns(body)); });

    Elements(workbook, "sheet", [&](const std::string &tag, const std::string &) {
        XlsxSheet sheet;
        sheet.name = Attribute(tag, "name");
        // The sheet names a relationship id, whose target is taken relative to the xl folder:
        // "worksheets/sheet1.xml" is read from "xl/worksheets/sheet1.xml".
        const std::string xml = ZipPart(file, "xl/" + targets[Attribute(tag, "r:id")]);
        Elements(xml, "c", [&](const std::string &cellTag, const std::string &body) {
            XlsxCell cell;
            const std::string type = Attribute(cellTag, "t");
            const std::string style = Attribute(cellTag, "s");
            // A cell without a style attribute uses style 0.
            const std::size_t xf = style.empty() ? 0 : std::stoul(style);
            cell.format = xf < xfFormats.size() ? xfFormats[xf] : "General";
            // Text comes in three forms: written in the cell, as an index into the shared strings,
            // or as the result of a formula. An index past the shared strings throws.
            if (type == "inlineStr")
                cell.text = TextRuns(Inner(body, "is"));
            else if (type == "s")
                cell.text = shared.at(std::stoul(Inner(body, "v")));
            else if (type == "str")
                cell.text = Unescape(Inner(body, "v"));
            else {
                // Leaves the lambda before the cell is stored, so At answers null for it.
                if (body.find("<v>") == std::string::npos) return; // a styled blank
                cell.kind = type == "b" ? XlsxCell::Kind::Boolean : XlsxCell::Kind::Number;
                cell.number = std::stod(Inner(body, "v"));
            }
            sheet.cells[CellAt(Attribute(cellTag, "r"))] = cell;
        });
        Elements(xml, "col", [&](const std::string &colTag, const std::string &) {
            const int min = std::atoi(Attribute(colTag, "min").c_str());
            const int max = std::atoi(Attribute(colTag, "max").c_str());
            // One entry can cover a range counted from 1: min 2 and max 4 set the same width for
            // columns 1, 2 and 3. If ranges overlap, columnEntries keeps the repeats while widths
            // keeps the last value.
            for (int c = min; c <= max; ++c) {
                sheet.columnEntries.push_back(c - 1);
                sheet.widths[c - 1] = std::atof(Attribute(colTag, "width").c_str());
            }
        });
        Elements(xml, "autoFilter", [&](const std::string &t, const std::string &) {
            sheet.autoFilter = Attribute(t, "ref");
        });
        // ySplit is a number of rows only when the pane is frozen; for a plain split it is a
        // distance, so other states are ignored.
        Elements(xml, "pane", [&](const std::string &t, const std::string &) {
            if (Attribute(t, "state") == "frozen")
                sheet.frozenRows = std::atoi(Attribute(t, "ySplit").c_str());
        });
        // The name is copied before the sheet is moved away. Both lists grow together, because
        // Sheet finds the index in one and uses it in the other.
        names_.push_back(sheet.name);
        sheets_.push_back(std::move(sheet));
    });
}

// The reference points into the book and must not be used after the book is gone. An unknown name
// throws, so a test fails with that name in the message.
const XlsxSheet &XlsxBook::Sheet(const std::string &name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return sheets_[i];
    throw std::runtime_error("no sheet named " + name);
}

} // namespace vazod::test
