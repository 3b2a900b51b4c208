#include "report_pdf/Cp1252.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

#include "core/Exceptions.h"

namespace vazod::report {

namespace {

iconv_t Handle(void *p) {
    return static_cast<iconv_t>(p);
}

} // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
    // Where CP1252 differs from Latin-1: the typographic block 0x80-0x9F.
    static constexpr char16_t kBlock80[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    return byte >= 0x80 && byte < 0xA0 ? kBlock80[byte - 0x80] : byte;
}

Cp1252Encoder::Cp1252Encoder() {
    const iconv_t cd = iconv_open("CP1252//TRANSLIT", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw core::Exception("The CP1252 text encoding is not available");
    iconv_ = cd;
}

Cp1252Encoder::~Cp1252Encoder() {
    iconv_close(Handle(iconv_));
}

const std::string &Cp1252Encoder::Encode(std::string_view utf8) {
    // Most report text is plain ASCII, which is the same in both encodings.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; })) {
        out_.assign(utf8);
        return out_;
    }
    // Transliteration may lengthen a character ("⅓" -> " 1/3"), never beyond this.
    out_.resize(utf8.size() * 4 + 8);
    char *in = const_cast<char *>(utf8.data());
    size_t inLeft = utf8.size();
    char *out = out_.data();
    size_t outLeft = out_.size();
    iconv(Handle(iconv_), nullptr, nullptr, nullptr, nullptr); // reset the state
    while (inLeft > 0) {
        if (iconv(Handle(iconv_), &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1)) break;
        if (errno != EILSEQ && errno != EINVAL) break;
        // Not encodable or not valid UTF-8: one "?" for the character.
        *out++ = '?';
        --outLeft;
        do {
            ++in;
            --inLeft;
        } while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
    }
    out_.resize(out_.size() - outLeft);
    return out_;
}

} // namespace vazod::report
