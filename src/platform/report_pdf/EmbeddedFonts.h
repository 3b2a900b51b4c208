#pragma once
// The fonts of a PDF written front to back: each report font resolves to an
// installed TrueType file (Arial -> Liberation Sans), pages name it by a
// reserved object number, and at the end of the file it is embedded as a subset
// (HarfBuzz keeps only the characters the document used) with its widths and
// the WinAnsi (CP1252) encoding the text is written in.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "report/PageModel.h"
#include "report_pdf/PdfObjectWriter.h"

namespace vazod::report {

struct EmbeddedFont {
    std::string file;
    std::string resource; // "F1", as pages name it
    int objectId = 0;
    // Em fractions: how far glyphs reach above and below the baseline, and the
    // underline's centre (below the baseline) and thickness.
    float ascent = 0, descent = 0;
    float underlineOffset = 0, underlineThickness = 0;
    std::array<uint16_t, 256> widths{}; // advance of each CP1252 code, thousandths of an em
    std::array<bool, 256> used{};       // CP1252 codes the document shows

    // The advance of CP1252 `text` in em.
    double Width(std::string_view text) const {
        long sum = 0;
        for (char c : text)
            sum += widths[static_cast<unsigned char>(c)];
        return sum / 1000.0;
    }
};

class EmbeddedFonts {
  public:
    explicit EmbeddedFonts(PdfObjectWriter &writer) : writer_(writer) {}
    // The font for `spec`, read on first use; throws core::Exception when none.
    EmbeddedFont &Get(const FontSpec &spec);
    // Writes every font used; the objects pages referred to.
    void Embed();

  private:
    struct Entry {
        std::string family;
        bool bold, italic;
        EmbeddedFont font;
    };
    void EmbedOne(const EmbeddedFont &font, int index);
    PdfObjectWriter &writer_;
    std::deque<Entry> entries_; // stable addresses: Get() hands out references
};

} // namespace vazod::report
