#pragma once
// The PDF file's syntax layer, written front to back as objects come: each
// object goes to the sink as soon as it is complete and only its offset is kept,
// so a file of any length is written in flat memory. Streams are deflated.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report_pdf/ByteSink.h"

namespace vazod::report {

class PdfObjectWriter {
  public:
    explicit PdfObjectWriter(ByteSink &sink);

    // A number for an object written later (pages point at their parent, fonts
    // are written at the end).
    int Reserve();
    // Writes object `id` with the dictionary or value `body`.
    void Object(int id, std::string_view body);
    // Writes object `id` as a deflated stream; `dict` holds extra entries.
    void Stream(int id, std::string_view data, std::string_view dict = {});
    // Writes the cross-reference table and trailer, then flushes the sink.
    void Finish(int catalog, int info);

  private:
    void Begin(int id);
    void Put(std::string_view bytes);
    void Flush();

    ByteSink &sink_;
    std::string buffer_;
    uint64_t written_ = 0;             // bytes handed to the sink so far
    std::vector<uint64_t> offsets_{0}; // by object number; 0 is the free head
    std::vector<unsigned char> packed_;
};

// `text` as a PDF literal string, "(...)" with \, ( and ) escaped.
void AppendPdfString(std::string &out, std::string_view text);
// `name` as a PDF name, "/..." with delimiters and non-ASCII escaped as #xx.
void AppendPdfName(std::string &out, std::string_view name);

} // namespace vazod::report
