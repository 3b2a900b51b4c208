#pragma once
// The file's counts of itself: how many records of each kind (9900), lines of each
// block (X990, 9990) and of the file (9999), against what was read.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/efd/EfdReader.h"

namespace vazod::fiscal::efd {

// Findings in the order found, the first kMaxFindings of them and a last one that
// counts the others.
class Findings {
  public:
    void Add(long line, std::string field, std::string message);
    std::vector<EfdFinding> Take();

  private:
    std::vector<EfdFinding> findings_;
    std::int64_t more_ = 0;
};

class RecordCounts {
  public:
    void Count(std::string_view code); // a record read (its line counts in its block)
    std::int64_t Of(std::string_view code) const;
    std::int64_t BlockLines(char block) const {
        return blockLines_[static_cast<unsigned char>(block)];
    }
    std::int64_t Lines() const { return lines_; }

    // A 9900 line: the count it declares for a kind of record.
    void Declare(long line, std::string_view code, std::int64_t count);
    // The declared counts against those read, once the 9999 is read.
    void CheckDeclared(Findings &findings) const;

  private:
    static int Index(std::string_view code); // -1 when the code is not letter + 3 digits
    std::vector<std::int64_t> byIndex_ = std::vector<std::int64_t>(36 * 1000);
    std::map<std::string, std::int64_t> others_;
    std::array<std::int64_t, 256> blockLines_{};
    std::int64_t lines_ = 0;
    struct Declared {
        long line;
        std::string code;
        std::int64_t count;
    };
    std::vector<Declared> declared_;
};

} // namespace vazod::fiscal::efd
