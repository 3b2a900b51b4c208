/*
 * Writes the outer structure of a PDF: numbered objects, compressed streams and the closing
 * cross-reference table. Reserve() gives out a number before its object exists, which allows
 * references forward; Object() or Stream() later records the offset where that object starts.
 * Output collects in a buffer that goes to the sink in large pieces, and `written_` counts the
 * bytes already passed on. Finish() comes last, after every reserved number has been written.
 */
#include "report_pdf/PdfObjectWriter.h"

#include <cstdio>
#include <zlib.h>

#include "core/Exceptions.h"

namespace vazod::report {

PdfObjectWriter::PdfObjectWriter(ByteSink &sink) : sink_(sink) {
    // The binary comment tells transfer programs the file is not text.
    Put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

// The number is the index of its slot in `offsets_`; the 0 holds the place until Begin() fills it
// in.
int PdfObjectWriter::Reserve() {
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size() - 1);
}

void PdfObjectWriter::Begin(int id) {
    // The position in the whole file is what was flushed plus what still waits in the buffer. at()
    // throws for a number that was never reserved.
    offsets_.at(id) = written_ + buffer_.size();
    Put(std::to_string(id));
    Put(" 0 obj\n");
}

void PdfObjectWriter::Object(int id, std::string_view body) {
    Begin(id);
    Put(body);
    Put("\nendobj\n");
    // Tested after a complete object, so the buffer may grow past 256 KiB by the size of that
    // object.
    if (buffer_.size() >= 256 * 1024) Flush();
}

void PdfObjectWriter::Stream(int id, std::string_view data, std::string_view dict) {
    // Speed over the last few per cent of size: level 1 deflates report pages
    // to nearly what the default level does, several times faster.
    uLongf size = compressBound(data.size());
    // compressBound gives the worst case, so the output fits; compress2 then sets `size` to the
    // real length, which is what /Length needs.
    packed_.resize(size);
    if (compress2(packed_.data(), &size, reinterpret_cast<const Bytef *>(data.data()), data.size(),
                  1) != Z_OK)
        throw core::Exception("Cannot compress a PDF stream: out of memory");
    Begin(id);
    Put("<< /Length ");
    Put(std::to_string(size));
    Put(" /Filter /FlateDecode ");
    Put(dict);
    Put(" >>\nstream\n");
    Put(std::string_view(reinterpret_cast<const char *>(packed_.data()), size));
    Put("\nendstream\nendobj\n");
    if (buffer_.size() >= 256 * 1024) Flush();
}

void PdfObjectWriter::Finish(int catalog, int info) {
    // Taken before the table is appended, because startxref must give the offset of the word
    // "xref".
    const uint64_t xref = written_ + buffer_.size();
    Put("xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n");
    char entry[24];
    for (size_t id = 1; id < offsets_.size(); ++id) {
        // The format requires entries of exactly 20 bytes, which the blank before the line break
        // completes: offset 1234 gives "0000001234 00000 n ".
        std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                      static_cast<unsigned long long>(offsets_[id]));
        Put(entry);
    }
    Put("trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root " +
        std::to_string(catalog) + " 0 R /Info " + std::to_string(info) + " 0 R >>\nstartxref\n" +
        std::to_string(xref) + "\n%%EOF\n");
    Flush();
}

void PdfObjectWriter::Put(std::string_view bytes) {
    buffer_.append(bytes);
}

void PdfObjectWriter::Flush() {
    sink_.Write(buffer_.data(), buffer_.size());
    // Advanced only after the sink has accepted the bytes; if Write() throws, the buffer and the
    // count stay as they were.
    written_ += buffer_.size();
    buffer_.clear();
}

void AppendPdfString(std::string &out, std::string_view text) {
    out += '(';
    for (char c : text) {
        if (c == '\\' || c == '(' || c == ')') out += '\\';
        // A bare carriage return inside a PDF string is read as a line feed, so it is written as
        // an escape.
        if (c == '\r') {
            out += "\\r";
            continue;
        }
        out += c;
    }
    out += ')';
}

// Bytes outside printable ASCII, blanks and PDF delimiters become # and two hex digits: "A B"
// gives "/A#20B". The # itself is escaped too, or it would be read as the start of an escape.
void AppendPdfName(std::string &out, std::string_view name) {
    static const char hex[] = "0123456789ABCDEF";
    out += '/';
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u > ' ' && u < 0x7F &&
            std::string_view("#()<>[]{}/%").find(c) == std::string_view::npos) {
            out += c;
        } else {
            out += '#';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
}

} // namespace vazod::report
