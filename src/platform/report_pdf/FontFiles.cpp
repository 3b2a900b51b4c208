/*
 * Asks fontconfig for the installed file closest to a requested family, weight and slant, and
 * accepts it only when its name ends in .ttf. Otherwise it asks again for a fixed fallback family
 * in the same style, and throws if that fails too.
 */
#include "report_pdf/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include "core/Exceptions.h"
#include "report/Fonts.h"

namespace vazod::report {

namespace {

// Judges by the extension alone, in any case: "A.TTF" passes, while ".otf", ".ttc" and the empty
// string that Match() gives for no result do not.
bool IsTrueType(const std::string &file) {
    const auto dot = file.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = file.substr(dot + 1);
    for (char &c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "ttf";
}

std::string Match(const std::string &family, bool bold, bool italic) {
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // The configured aliases and the defaults must be applied before FcFontMatch, which expects a
    // completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8 *path = nullptr;
    // `path` points into `match`, so it is copied before the pattern is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char *>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

} // namespace

std::string TrueTypeFileFor(const FontSpec &spec) {
    std::string file = Match(ResolveFamily(spec.family).toStdString(), spec.bold, spec.italic);
    // Only TrueType outlines are embedded; anything else prints in Liberation Sans.
    if (!IsTrueType(file)) file = Match("Liberation Sans", spec.bold, spec.italic);
    if (!IsTrueType(file))
        throw core::Exception("No TrueType font found for \"" + spec.family + "\"");
    return file;
}

} // namespace vazod::report
