/*
 * Gathers the fonts a PDF needs while its pages are written, then writes them out at the end. The
 * first request for a family, weight and slant opens the font file, measures it and reserves an
 * object number, so pages can refer to a font that does not exist in the file yet. The `used`
 * flags in the returned entry decide later which glyphs, widths and Unicode mappings are written,
 * so they must be complete before Embed() runs. Embed() opens the font file again, since no face
 * is kept open between the two phases.
 */
#include "report_pdf/EmbeddedFonts.h"

#include <algorithm>
#include <cstdio>
#include <ft2build.h>
#include <harfbuzz/hb-subset.h>
#include <memory>
#include <vector>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include "core/Exceptions.h"
#include "report_pdf/Cp1252.h"
#include "report_pdf/FontFiles.h"

namespace vazod::report {

namespace {

// A FreeType face open for the lifetime of the object.
class Face {
  public:
    explicit Face(const std::string &file) {
        if (FT_Init_FreeType(&library_) != 0 || FT_New_Face(library_, file.c_str(), 0, &face_) != 0)
            throw core::Exception("Cannot read the font \"" + file + "\"");
    }
    // The face goes before the library that created it: FT_Done_FreeType also destroys the faces
    // still open, so the reverse order would release this one twice.
    ~Face() {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    // Not copyable, because two copies would release the same FreeType handles.
    Face(const Face &) = delete;
    Face &operator=(const Face &) = delete;
    FT_Face operator->() const { return face_; }
    FT_Face get() const { return face_; }
    // In thousandths of an em, as PDF font programs measure.
    long Thousandths(long units) const { return units * 1000 / face_->units_per_EM; }

  private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// The subset font program: the glyphs of the used characters only.
std::string Subset(const EmbeddedFont &font) {
    // Every HarfBuzz object here sits in a unique_ptr with its own destroy function, so the throws
    // below release what was already created.
    std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> blob(
        hb_blob_create_from_file_or_fail(font.file.c_str()), hb_blob_destroy);
    if (!blob) throw core::Exception("Cannot read the font \"" + font.file + "\"");
    std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)> face(hb_face_create(blob.get(), 0),
                                                                hb_face_destroy);
    std::unique_ptr<hb_subset_input_t, decltype(&hb_subset_input_destroy)> input(
        hb_subset_input_create_or_fail(), hb_subset_input_destroy);
    if (!input) throw core::Exception("Cannot subset the font: out of memory");
    // The set belongs to `input`, so it is filled in place and not destroyed here.
    hb_set_t *unicodes = hb_subset_input_unicode_set(input.get());
    // HarfBuzz selects by Unicode character, not by CP1252 code, hence the conversion: a used code
    // 0x80 asks for U+20AC, the euro sign.
    for (int code = 0; code < 256; ++code)
        if (font.used[code])
            hb_set_add(unicodes, Cp1252ToUnicode(static_cast<unsigned char>(code)));
    std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)> subset(
        hb_subset_or_fail(face.get(), input.get()), hb_face_destroy);
    if (!subset) throw core::Exception("Cannot subset the font \"" + font.file + "\"");
    std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> data(
        hb_face_reference_blob(subset.get()), hb_blob_destroy);
    unsigned size = 0;
    const char *bytes = hb_blob_get_data(data.get(), &size);
    // Copies the bytes, which belong to `data` and go away with it on return.
    return std::string(bytes, size);
}

// A subset's name starts with a tag of six capitals, unique in the document.
std::string SubsetTag(int index) {
    // The index is written in base 26 into the last four letters, from the right: 0 gives VZAAAA,
    // 1 gives VZAAAB and 27 gives VZAABB. Tags stay distinct up to 26^4 = 456976 fonts.
    std::string tag = "VZAAAA";
    for (int i = 5; i >= 2 && index > 0; --i, index /= 26)
        tag[i] = static_cast<char>('A' + index % 26);
    return tag;
}

// The map from codes to Unicode that text extraction and copying read, so that
// every reader gets the same characters, accents included.
std::string ToUnicodeCMap(const EmbeddedFont &font) {
    std::vector<std::string> entries;
    char entry[24];
    for (int code = 0; code < 256; ++code) {
        const char32_t u = Cp1252ToUnicode(static_cast<unsigned char>(code));
        // Skips code 0 and the bytes CP1252 leaves undefined, which have no character to map to.
        if (!font.used[code] || u == 0) continue;
        // Code 0x80 becomes "<80> <20AC>". Four hex digits are enough because no CP1252 character
        // lies above U+FFFF, and the 12 characters of a line fit `entry` with its terminator.
        std::snprintf(entry, sizeof entry, "<%02X> <%04X>\n", code, static_cast<unsigned>(u));
        entries.emplace_back(entry);
    }
    std::string cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                       "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                       "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
    for (size_t i = 0; i < entries.size(); i += 100) { // at most 100 to a block
        // The last block takes what is left: 150 entries make one block of 100 and one of 50. With
        // no entries the loop writes no block at all.
        const size_t n = std::min<size_t>(100, entries.size() - i);
        cmap += std::to_string(n) + " beginbfchar\n";
        for (size_t k = i; k < i + n; ++k)
            cmap += entries[k];
        cmap += "endbfchar\n";
    }
    return cmap + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

} // namespace

// Entries are keyed by the family as requested, not by the file found, so two families that
// resolve to the same file get separate entries and are embedded separately. If the file cannot be
// found or read, the exception leaves before anything is stored, and a later call tries again.
EmbeddedFont &EmbeddedFonts::Get(const FontSpec &spec) {
    for (Entry &e : entries_)
        if (e.bold == spec.bold && e.italic == spec.italic && e.family == spec.family)
            return e.font;
    Entry entry{spec.family, spec.bold, spec.italic, {}};
    EmbeddedFont &f = entry.font;
    f.file = TrueTypeFileFor(spec);
    const Face face(f.file);
    // A float, so that the divisions below give fractions of an em; with integers they would
    // truncate to whole ems.
    const float em = face->units_per_EM;
    f.ascent = face->ascender / em;
    // FreeType's descender is negative below the baseline; the sign is turned so that `descent` is
    // a positive distance.
    f.descent = -face->descender / em;
    f.underlineThickness = face->underline_thickness / em;
    // FreeType gives the underline's top edge; its centre is half a thickness lower.
    f.underlineOffset = -face->underline_position / em + f.underlineThickness / 2;
    for (int code = 0; code < 256; ++code) {
        const FT_UInt glyph =
            FT_Get_Char_Index(face.get(), Cp1252ToUnicode(static_cast<unsigned char>(code)));
        // Glyph 0 means the font lacks the character, and its width then stays 0. FT_LOAD_NO_SCALE
        // keeps the advance in font units, which Thousandths() needs: 1139 units in a font of 2048
        // per em give 556, the fraction being cut off.
        if (glyph && FT_Load_Glyph(face.get(), glyph, FT_LOAD_NO_SCALE) == 0)
            f.widths[code] = static_cast<uint16_t>(face.Thousandths(face->glyph->advance.x));
    }
    // Numbered from the count before insertion, so the first font is F1.
    f.resource = "F" + std::to_string(entries_.size() + 1);
    f.objectId = writer_.Reserve();
    entries_.push_back(std::move(entry));
    // `f` refers to the local entry that was just moved from, so the reference handed out has to
    // come from the deque.
    return entries_.back().font;
}

// Must run after the last page and before the writer's Finish(), which records where the objects
// lie. The position in the deque serves as the index that keeps the subset tags apart.
void EmbeddedFonts::Embed() {
    for (size_t i = 0; i < entries_.size(); ++i)
        EmbedOne(entries_[i].font, static_cast<int>(i));
}

// Writes four objects: the character map, the font program, the descriptor and the font
// dictionary. The dictionary takes the number reserved by Get(), the one the pages already use;
// the other three are numbered here.
void EmbeddedFonts::EmbedOne(const EmbeddedFont &font, int index) {
    const Face face(font.file);
    // Both start outside the code range, so the first used code sets `first`, and a `last` still
    // at -1 means that no code was used.
    int first = 256, last = -1;
    std::string widths;
    for (int code = 0; code < 256; ++code) {
        if (!font.used[code]) continue;
        if (first == 256) first = code;
        last = code;
    }
    if (last < 0) first = last = 32; // declared but never shown
    // The array needs a width for every code from first to last, gaps included: with only codes 65
    // and 67 used it holds three numbers, the middle one 0.
    for (int code = first; code <= last; ++code)
        widths += std::to_string(font.used[code] ? font.widths[code] : 0) + ' ';

    std::string name = SubsetTag(index) + "+";
    // Null when the font file has no PostScript name; a name built from the index then takes its
    // place.
    const char *postscript = FT_Get_Postscript_Name(face.get());
    name += postscript ? postscript : "Font" + std::to_string(index);
    std::string pdfName;
    // Escaped once and used for both /FontName and /BaseFont, which have to agree.
    AppendPdfName(pdfName, name);

    const std::string program = Subset(font);
    const int fileId = writer_.Reserve(), descriptorId = writer_.Reserve(),
              unicodeId = writer_.Reserve();
    writer_.Stream(unicodeId, ToUnicodeCMap(font));
    // /Length1 is the size of the font program before compression; Stream() writes the compressed
    // size itself as /Length.
    writer_.Stream(fileId, program, "/Length1 " + std::to_string(program.size()));

    // Either table pointer may be null when the font lacks the table. Both point into the face, so
    // they are valid only while `face` is open.
    const auto *os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_OS2));
    const auto *post =
        static_cast<const TT_Postscript *>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_POST));
    const bool italic = face->style_flags & FT_STYLE_FLAG_ITALIC;
    // Older OS/2 tables carry no cap height; FreeType's ascender then stands in for it.
    const long capHeight = os2 && os2->sCapHeight ? os2->sCapHeight : face->ascender;
    const bool bold = face->style_flags & FT_STYLE_FLAG_BOLD;
    // Flags: nonsymbolic (32), italic (64). StemV is not in TrueType files; a
    // usual value per weight.
    writer_.Object(descriptorId,
                   "<< /Type /FontDescriptor /FontName " + pdfName + " /Flags " +
                       std::to_string(32 | (italic ? 64 : 0)) + " /FontBBox [" +
                       std::to_string(face.Thousandths(face->bbox.xMin)) + ' ' +
                       std::to_string(face.Thousandths(face->bbox.yMin)) + ' ' +
                       std::to_string(face.Thousandths(face->bbox.xMax)) + ' ' +
                       std::to_string(face.Thousandths(face->bbox.yMax)) + "] /ItalicAngle " +
                       std::to_string(post ? post->italicAngle >> 16 : 0) + " /Ascent " +
                       std::to_string(face.Thousandths(face->ascender)) + " /Descent " +
                       std::to_string(face.Thousandths(face->descender)) + " /CapHeight " +
                       std::to_string(face.Thousandths(capHeight)) + " /StemV " +
                       (bold ? "140" : "80") + " /FontFile2 " + std::to_string(fileId) + " 0 R >>");
    // /FirstChar, /LastChar and /Widths describe the same range of codes and must change together.
    writer_.Object(font.objectId, "<< /Type /Font /Subtype /TrueType /BaseFont " + pdfName +
                                      " /FirstChar " + std::to_string(first) + " /LastChar " +
                                      std::to_string(last) + " /Widths [" + widths +
                                      "] /Encoding /WinAnsiEncoding /FontDescriptor " +
                                      std::to_string(descriptorId) + " 0 R /ToUnicode " +
                                      std::to_string(unicodeId) + " 0 R >>");
}

} // namespace vazod::report
