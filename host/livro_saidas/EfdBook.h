#pragma once
// --efd FILE: the book of an EFD ICMS/IPI file in one step. The file is loaded (as
// vazod-hostdb import-efd loads it) into a stand-in of its own in a temporary folder,
// and the register prints from there with its own SQL: company and period come from
// the file, and nothing is recorded in a ledger of printed books (that stand-in has
// none, and goes when the command ends).

#include <string>

#include "BatchOptions.h"

namespace vazod::saidas::batch {

// A file the book cannot be printed from (it breaks the format, the stand-in cannot
// hold it), or a period outside the file's: exit status 2.
struct EfdBookRefused {
    std::string message;
};

class EfdBook {
  public:
    // Without --efd, nothing. With it: makes the stand-in, loads the file, says what
    // it loaded and what the file says of itself that does not hold, and points the
    // options at the stand-in (--db, --empresa; --inicio and --fim when not given,
    // else checked to lie in the file's period). Raises EfdBookRefused, or
    // std::exception for a failure.
    explicit EfdBook(BatchOptions &options);
    EfdBook(const EfdBook &) = delete;
    EfdBook &operator=(const EfdBook &) = delete;

  private:
    // The stand-in's folder, removed when the book is done or refused (a member, so
    // that a constructor that throws removes it too), and by a signal that stops the
    // command (file::TemporaryFiles: the files, then the folder).
    static constexpr int kStandInFiles = 10; // five schemas, made and being made
    struct Folder {
        std::string path;
        int registered[kStandInFiles + 1] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        ~Folder();
    } folder_;
};

} // namespace vazod::saidas::batch
