/*
 * Supplies libharu fonts for one document, loading a font at the first request for its family,
 * weight and slant and returning the stored entry afterwards. A request is first resolved to a
 * TrueType file through fontconfig; libharu then loads that file for embedding, and FreeType reads
 * it separately for the vertical metrics. The HPDF_Font handles belong to the libharu document, so
 * the cache must not be used after that document is freed.
 */
#include "report_pdf/PdfFonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include "core/Exceptions.h"
#include "report/Fonts.h"

namespace vazod::report {

namespace {

// The text after the last dot decides, compared in lower case. A name without a dot, including the
// empty result of a failed match, counts as not TrueType.
bool IsTrueType(const std::string &file) {
    const auto dot = file.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = file.substr(dot + 1);
    for (char &c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "ttf";
}

// Returns an empty string when fontconfig has no match or the match names no file; the caller
// treats that like an unsuitable font.
std::string Match(const std::string &family, bool bold, bool italic) {
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Substitution adds the configured aliases and FcDefaultSubstitute fills in what is still
    // unset; matching relies on both.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8 *path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char *>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    // `file` is a copy of its own, so destroying the patterns that held the path does not affect
    // it.
    return file;
}

// The vertical metrics libharu does not give: read once per font with FreeType.
void ReadMetrics(const std::string &file, PdfFont &font) {
    FT_Library library = nullptr;
    // A failure here or in opening the face is not reported: the metrics keep their default of 0
    // and the font can still be used.
    if (FT_Init_FreeType(&library) != 0) return;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) == 0) {
        // Dividing by a float gives em fractions: an ascender of 1854 in a font of 2048 units per
        // em is about 0.905.
        const float em = face->units_per_EM;
        font.ascent = face->ascender / em;
        font.descent = -face->descender / em;
        font.underlineThickness = face->underline_thickness / em;
        // The position is that of the line's top edge in FreeType; its centre is lower.
        font.underlineOffset = -face->underline_position / em + font.underlineThickness / 2;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

} // namespace

std::string TrueTypeFileFor(const FontSpec &spec) {
    std::string file = Match(ResolveFamily(spec.family).toStdString(), spec.bold, spec.italic);
    // libharu embeds TrueType outlines only; anything else prints in Liberation Sans.
    if (!IsTrueType(file)) file = Match("Liberation Sans", spec.bold, spec.italic);
    if (!IsTrueType(file))
        throw core::Exception("No TrueType font found for \"" + spec.family + "\"");
    return file;
}

// The loop compares the requested family, not the resolved file. The returned reference stays
// valid as later fonts are added.
const PdfFont &PdfFontCache::Get(const FontSpec &spec) {
    for (const Entry &e : entries_)
        if (e.bold == spec.bold && e.italic == spec.italic && e.family == spec.family) return e.pdf;
    const std::string file = TrueTypeFileFor(spec);
    Entry entry{spec.family, spec.bold, spec.italic, {}};
    // HPDF_TRUE asks for the font to be embedded. A null name skips HPDF_GetFont and leaves `font`
    // null, so both failures end in the one throw below.
    const char *name = HPDF_LoadTTFontFromFile(doc_, file.c_str(), HPDF_TRUE);
    if (name) entry.pdf.font = HPDF_GetFont(doc_, name, "CP1252");
    if (!entry.pdf.font) throw core::Exception("Cannot embed the font \"" + file + "\" in the PDF");
    ReadMetrics(file, entry.pdf);
    // Stored only after loading has succeeded, so a failed font leaves no entry behind.
    entries_.push_back(std::move(entry));
    return entries_.back().pdf;
}

} // namespace vazod::report
