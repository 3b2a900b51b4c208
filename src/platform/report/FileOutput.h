#pragma once
// A QIODevice over an AtomicFile, for Qt writers (QPdfWriter) that write to a device:
// the bytes land in the temporary file, a failed write is remembered (Qt's writers
// do not check), and Commit raises it instead of renaming a damaged file.

#include <QIODevice>
#include <filesystem>
#include <optional>
#include <string>

#include "file/AtomicFile.h"

namespace vazod::report {

class FileOutput : public QIODevice {
  public:
    explicit FileOutput(const std::filesystem::path &target);
    ~FileOutput() override;

    // Raises the first write failure, else syncs and renames onto the target.
    void Commit();
    // Deletes the temporary file; the target stays as it was.
    void Abort() noexcept;

  protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

  private:
    file::AtomicFile file_;
    std::optional<std::string> failure_;
};

} // namespace vazod::report
