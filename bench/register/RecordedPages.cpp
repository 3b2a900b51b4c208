/*
 * Writes each received page to a binary file as a 32-bit byte count followed by its encoded bytes,
 * and reads them back in the same order. The count is in the machine's own byte order, so it suits
 * replay on the same kind of machine.
 */
#include "RecordedPages.h"

#include <cstdint>
#include <stdexcept>

#include "report/PageCodec.h"

namespace vazod::bench {

PageRecorder::PageRecorder(const std::filesystem::path &file)
    : out_(std::fopen(file.c_str(), "wb")) {
    if (!out_) throw std::runtime_error("cannot create " + file.string());
}

PageRecorder::~PageRecorder() {
    if (out_) std::fclose(out_);
}

void PageRecorder::ReceivePage(report::Page &&page) {
    const QByteArray bytes = report::EncodePage(page);
    const std::uint32_t size = static_cast<std::uint32_t>(bytes.size());
    if (std::fwrite(&size, sizeof size, 1, out_) != 1 ||
        std::fwrite(bytes.constData(), 1, size, out_) != size)
        throw std::runtime_error("cannot record a page");
}

void PageRecorder::EndJob() {
    // Buffered writes may fail only when flushed, so this reports them; the file itself stays open
    // until the destructor.
    if (std::fflush(out_) != 0) throw std::runtime_error("cannot record the pages");
}

void ReplayPages(const std::filesystem::path &file,
                 const std::function<void(report::Page &&)> &take) {
    std::FILE *in = std::fopen(file.c_str(), "rb");
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::uint32_t size = 0;
    QByteArray bytes;
    // Ends when no full count is left; a page cut short also ends the replay and is not handed on.
    while (std::fread(&size, sizeof size, 1, in) == 1) {
        bytes.resize(size);
        if (std::fread(bytes.data(), 1, size, in) != size) break;
        take(report::DecodePage(bytes));
    }
    std::fclose(in);
}

} // namespace vazod::bench
