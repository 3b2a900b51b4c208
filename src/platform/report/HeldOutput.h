#pragma once
// A device whose finished output can wait for its caller: with HoldOutput set, the
// end of a job completes the output and holds it (a file whole and synced under its
// temporary name, a printer job painted but not yet sent) until the caller has done
// what must come first (recorded the book), then Publish makes it final (the file
// renamed onto its target, the job sent) or Discard drops it. A held output the
// device still has when it goes, or when a new job starts, is dropped.

#include <string>

namespace vazod::report {

class THeldOutput {
  public:
    virtual ~THeldOutput() = default;
    virtual void HoldOutput(bool hold) = 0;
    // Whether the last job ended with its output held.
    virtual bool Holding() const = 0;
    // The file that holds the output (the PDF under its temporary name); "" when the
    // output is not a file (a printer's job).
    virtual std::string HeldFile() const = 0;
    // The SHA-256 of the held file (lower-case hex), summed as its bytes were written:
    // no second read of it. "" when HeldFile is.
    virtual std::string HeldSha256() const = 0;
    // Raises core::Exception when the output cannot be made final; it is then dropped.
    virtual void Publish() = 0;
    virtual void Discard() noexcept = 0;
};

} // namespace vazod::report
