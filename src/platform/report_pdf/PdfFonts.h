#pragma once
// The fonts of one PDF document: each report font resolves to an installed
// TrueType file (Arial -> Liberation Sans, as on screen), which libharu embeds
// with only the glyphs the document uses, under the CP1252 encoding.

#include <deque>
#include <hpdf.h>
#include <string>

#include "report/PageModel.h"

namespace vazod::report {

struct PdfFont {
    HPDF_Font font = nullptr;
    // Em fractions, from the font file: how far the glyphs reach above and below
    // the baseline, and where an underline goes (below the baseline, positive).
    float ascent = 0, descent = 0;
    float underlineOffset = 0, underlineThickness = 0;
};

// The TrueType file that stands in for `spec`'s family, weight and slant.
std::string TrueTypeFileFor(const FontSpec &spec);

class PdfFontCache {
  public:
    explicit PdfFontCache(HPDF_Doc doc) : doc_(doc) {}
    // Loads the font on first use; throws core::Exception when it cannot.
    const PdfFont &Get(const FontSpec &spec);

  private:
    struct Entry {
        std::string family;
        bool bold, italic;
        PdfFont pdf;
    };
    HPDF_Doc doc_;
    std::deque<Entry> entries_; // stable addresses: Get() hands out references
};

} // namespace vazod::report
