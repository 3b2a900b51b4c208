#include "WorkbookText.h"

#include <zip.h>

namespace vazod::e2e {

std::string WorkbookText(const std::filesystem::path &file) {
    int error = 0;
    zip_t *z = zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (!z) return "";
    std::string text;
    for (const char *entry : {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"}) {
        zip_file_t *f = zip_fopen(z, entry, 0);
        if (!f) continue;
        char buffer[65536];
        for (zip_int64_t n; (n = zip_fread(f, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        zip_fclose(f);
    }
    zip_discard(z);
    return text;
}

} // namespace vazod::e2e
