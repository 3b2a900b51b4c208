#pragma once
// UTF-8 to Windows-1252, the single-byte encoding the PDF's fonts use: it holds
// every letter of Portuguese (á, ç, ã, õ, ê...) plus typographic marks. A
// character outside it becomes "?". One encoder per thread.

#include <string>
#include <string_view>

namespace vazod::report {

// The Unicode character of a CP1252 byte; 0 for the five bytes it leaves undefined.
char32_t Cp1252ToUnicode(unsigned char byte);

class Cp1252Encoder {
  public:
    Cp1252Encoder();
    ~Cp1252Encoder();
    Cp1252Encoder(const Cp1252Encoder &) = delete;
    Cp1252Encoder &operator=(const Cp1252Encoder &) = delete;

    // The encoded text, valid until the next call.
    const std::string &Encode(std::string_view utf8);

  private:
    void *iconv_; // iconv_t
    std::string out_;
};

} // namespace vazod::report
