#include "fiscal/efd/EfdLines.h"

#include <cstring>

#include "core/Exceptions.h"
#include "fiscal/efd/EfdError.h"

namespace vazod::fiscal::efd {

namespace {

constexpr std::size_t kBlock = 1 << 20;
// No record of the layout comes near this; a longer line is not an EFD's.
constexpr std::size_t kLongestLine = 64 * 1024;

} // namespace

std::unique_ptr<LineSource> LineSource::OpenFile(const std::string &path) {
    std::unique_ptr<LineSource> source(new LineSource);
    source->file_ = std::fopen(path.c_str(), "rb");
    if (!source->file_) throw core::Exception("Não foi possível abrir o arquivo " + path + ".");
    source->path_ = path;
    source->buffer_.resize(kBlock + kLongestLine);
    return source;
}

std::unique_ptr<LineSource> LineSource::OverBytes(std::string_view bytes) {
    std::unique_ptr<LineSource> source(new LineSource);
    source->memory_ = bytes;
    source->end_ = bytes.size();
    source->atEnd_ = true;
    return source;
}

LineSource::~LineSource() {
    if (file_) std::fclose(file_);
}

bool LineSource::Fill() {
    const std::size_t unread = end_ - begin_;
    std::memmove(buffer_.data(), buffer_.data() + begin_, unread);
    begin_ = 0;
    end_ = unread;
    const std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    if (got == 0) {
        if (std::ferror(file_))
            throw core::Exception("Não foi possível ler o arquivo " + path_ + ".");
        atEnd_ = true;
        return false;
    }
    end_ += got;
    return true;
}

bool LineSource::Next(std::string_view &line) {
    for (;;) {
        const char *data = file_ ? buffer_.data() : memory_.data();
        const void *found =
            begin_ < end_ ? std::memchr(data + begin_, '\n', end_ - begin_) : nullptr;
        if (found || (atEnd_ && begin_ < end_)) {
            const std::size_t stop =
                found ? static_cast<std::size_t>(static_cast<const char *>(found) - data) : end_;
            if (stop - begin_ > kLongestLine) TooLong();
            std::size_t length = stop - begin_;
            if (length > 0 && data[begin_ + length - 1] == '\r') --length;
            line = std::string_view(data + begin_, length);
            const std::size_t next = found ? stop + 1 : stop;
            consumed_ += static_cast<std::int64_t>(next - begin_);
            begin_ = next;
            ++number_;
            return true;
        }
        if (atEnd_) return false;
        if (end_ - begin_ > kLongestLine) TooLong();
        Fill();
    }
}

void LineSource::TooLong() const {
    throw EEfdInvalid(number_ + 1, "",
                      "linha longa demais para um registro da EFD (mais de " +
                          std::to_string(kLongestLine) + " bytes).");
}

} // namespace vazod::fiscal::efd
