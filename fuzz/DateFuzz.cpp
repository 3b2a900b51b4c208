// The date parser on any text: TryStrToDate and StrToDate agree (a date read, or
// EConvertError), and a date read prints back to a text that reads as the same date.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/DateTime.h"
#include "core/Exceptions.h"

using namespace vazod::core;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    TDateTime tried = 0;
    const bool ok = TryStrToDate(text, tried);
    try {
        const TDateTime read = StrToDate(text);
        if (!ok || read != tried) std::abort(); // the two forms disagree
    } catch (const EConvertError &) {
        if (ok) std::abort();
    }
    if (ok) {
        TDateTime again = 0;
        if (!TryStrToDate(DateToStr(tried), again) || again != std::trunc(tried)) std::abort();
    }
    try {
        StrToDateTime(text);
    } catch (const EConvertError &) {
    }
    return 0;
}
