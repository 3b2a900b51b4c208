#include "report/FileOutput.h"

namespace vazod::report {

FileOutput::FileOutput(const std::filesystem::path &target) : file_(target) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered); // AtomicFile buffers
}

FileOutput::~FileOutput() {
    if (isOpen()) QIODevice::close();
}

qint64 FileOutput::writeData(const char *data, qint64 size) {
    if (failure_) return -1;
    try {
        file_.Write(data, static_cast<std::size_t>(size));
        return size;
    } catch (const std::exception &e) {
        failure_ = e.what();
        return -1;
    }
}

void FileOutput::Commit() {
    if (failure_) {
        file_.Abort();
        throw file::EFileError(*failure_);
    }
    file_.Commit();
}

void FileOutput::Abort() noexcept {
    file_.Abort();
}

} // namespace vazod::report
