#include "report_pdf/PdfFileDevice.h"

#include <QCryptographicHash>

#include <atomic>

#include "core/Exceptions.h"
#include "file/AtomicFile.h"
#include "report/PipelinedDevice.h"
#include "report_pdf/FastPdfDevice.h"

namespace vazod::report {

namespace {

// Every byte of the file goes through here, in order: the file's hash is summed as it
// is written.
class AtomicFileSink : public ByteSink {
  public:
    explicit AtomicFileSink(file::AtomicFile &file) : file_(file) {}
    void Write(const void *data, size_t size) override {
        file_.Write(data, size);
        hash_.addData(QByteArrayView(static_cast<const char *>(data), qsizetype(size)));
    }
    std::string Sha256() const { return hash_.result().toHex().toStdString(); }

  private:
    file::AtomicFile &file_;
    QCryptographicHash hash_{QCryptographicHash::Sha256};
};

} // namespace

// One job's file: created by StartJob, renamed by EndJob (or only synced there, and
// renamed by Publish, when held), deleted by AbortJob.
class TppPdfFileDevice::Writer : public TppDevice {
  public:
    explicit Writer(const std::string &fileName) : fileName_(fileName) {}

    bool StartJob(const JobInfo &info) override {
        Release(); // a held file of an earlier job
        sha256_.clear();
        file_ = std::make_unique<file::AtomicFile>(fileName_);
        sink_ = std::make_unique<AtomicFileSink>(*file_);
        pdf_ = std::make_unique<FastPdfDevice>(*sink_);
        pages_ = 0;
        return pdf_->StartJob(info);
    }
    void ReceivePage(Page &&page) override {
        pdf_->ReceivePage(std::move(page));
        ++pages_;
    }
    void EndJob() override {
        if (!file_) return;
        try {
            pdf_->EndJob();
            sha256_ = sink_->Sha256();
            if (hold) {
                file_->Seal();
                return; // the file waits for Publish or Discard
            }
            file_->Commit();
        } catch (...) {
            AbortJob();
            throw;
        }
        Release();
    }
    bool Holding() const { return file_ && file_->Sealed(); }
    std::string HeldFile() const { return Holding() ? file_->TemporaryPath().string() : ""; }
    void Publish() {
        if (!Holding()) throw core::Exception("No PDF file held for " + fileName_);
        try {
            file_->Publish();
        } catch (...) {
            Release();
            throw;
        }
        Release();
    }
    void AbortJob() override {
        if (pdf_) pdf_->AbortJob();
        if (file_) file_->Abort();
        Release();
    }
    int Pages() const { return pages_; }
    const std::string &Sha256() const { return sha256_; }
    bool hold = false;

    void Release() {
        pdf_.reset();
        sink_.reset();
        file_.reset(); // deletes a file not renamed
    }

  private:
    std::string fileName_;
    std::unique_ptr<file::AtomicFile> file_;
    std::unique_ptr<AtomicFileSink> sink_;
    std::unique_ptr<FastPdfDevice> pdf_;
    std::atomic<int> pages_ = 0; // written on the writer thread
    std::string sha256_;         // of the job ended, read once it has
};

// The Writer is given the member, as the parameter has been moved from by then. `writer_` must
// stay declared before `pipeline_`, which is built on it.
TppPdfFileDevice::TppPdfFileDevice(std::string fileName)
    : fileName_(std::move(fileName)), writer_(std::make_unique<Writer>(fileName_)),
      pipeline_(std::make_unique<TppPipelinedDevice>(*writer_)) {}

TppPdfFileDevice::~TppPdfFileDevice() {
    pipeline_.reset(); // aborts a job that never ended before its file goes
}

int TppPdfFileDevice::PageCount() const {
    return writer_->Pages();
}

std::string TppPdfFileDevice::Sha256() const {
    return writer_->Sha256();
}

bool TppPdfFileDevice::StartJob(const JobInfo &info) {
    // Checked before the pipeline starts, so the caller gets the error directly.
    if (fileName_.empty()) throw core::Exception("No file name given for the PDF file");
    return pipeline_->StartJob(info);
}

void TppPdfFileDevice::ReceivePage(Page &&page) {
    pipeline_->ReceivePage(std::move(page));
}

void TppPdfFileDevice::EndJob() {
    pipeline_->EndJob();
}

void TppPdfFileDevice::AbortJob() {
    pipeline_->AbortJob();
}

void TppPdfFileDevice::HoldOutput(bool hold) {
    writer_->hold = hold;
}

bool TppPdfFileDevice::Holding() const {
    return writer_->Holding();
}

std::string TppPdfFileDevice::HeldFile() const {
    return writer_->HeldFile();
}

std::string TppPdfFileDevice::HeldSha256() const {
    return Holding() ? Sha256() : "";
}

void TppPdfFileDevice::Publish() {
    writer_->Publish();
}

void TppPdfFileDevice::Discard() noexcept {
    writer_->Release();
}

} // namespace vazod::report
