#pragma once
// The EFD is written in ISO-8859-1; files re-encoded as UTF-8 exist. A line's text
// is read as UTF-8 when it is valid UTF-8, else as ISO-8859-1, and kept as UTF-8.

#include <string>
#include <string_view>

namespace vazod::fiscal::efd {

enum class LineBytes {
    Ascii,   // nothing above 0x7F
    Utf8,    // multi-byte UTF-8, all of it valid
    Latin1,  // bytes above 0x7F that are not UTF-8
    Control, // a control character other than TAB: not text
};

// What the bytes of a line are; `control` gets the first control byte.
LineBytes ClassifyLine(std::string_view line, unsigned char &control);

// The text as UTF-8: kept when it is valid UTF-8, else read as ISO-8859-1.
std::string ToUtf8(std::string_view text);

} // namespace vazod::fiscal::efd
