#include "zip/ZipArchive.h"

#include <memory>
#include <vector>

#include <zip.h>

namespace vazod::zip {

bool IsPlainEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.size() >= 2 && name[1] == ':') return false; // C:...
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

ZipArchive::ZipArchive(const std::filesystem::path &file) {
    int error = 0;
    archive_ = zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (!archive_) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        const std::string why = zip_error_strerror(&e);
        zip_error_fini(&e);
        throw EZipError("arquivo compactado ilegível: " + why);
    }
    const zip_int64_t n = zip_get_num_entries(archive_, 0);
    count_ = n > 0 ? static_cast<std::size_t>(n) : 0;
}

ZipArchive::~ZipArchive() {
    if (archive_) zip_discard(archive_);
}

ZipEntry ZipArchive::Entry(std::size_t index) const {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive_, index, 0, &st) != 0)
        throw EZipError(std::string("entrada ilegível: ") + zip_strerror(archive_));
    ZipEntry e;
    if (st.valid & ZIP_STAT_NAME) e.name = st.name;
    if (st.valid & ZIP_STAT_SIZE) e.size = st.size;
    if (st.valid & ZIP_STAT_COMP_SIZE) e.compressed = st.comp_size;
    e.directory = !e.name.empty() && e.name.back() == '/';
    e.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    return e;
}

void ZipArchive::Read(std::size_t index, const Sink &sink, std::uint64_t maxBytes) const {
    std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> file(zip_fopen_index(archive_, index, 0),
                                                            zip_fclose);
    if (!file) throw EZipError(std::string("entrada ilegível: ") + zip_strerror(archive_));
    std::vector<char> buffer(64 * 1024);
    std::uint64_t total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
        if (n < 0)
            throw EZipError(std::string("entrada danificada: ") +
                            zip_error_strerror(zip_file_get_error(file.get())));
        if (n == 0) return;
        total += static_cast<std::uint64_t>(n);
        if (total > maxBytes)
            throw EZipError("entrada expande além do limite de " + std::to_string(maxBytes >> 20) +
                            " MB (arquivo compactado suspeito)");
        sink(buffer.data(), static_cast<std::size_t>(n));
    }
}

} // namespace vazod::zip
