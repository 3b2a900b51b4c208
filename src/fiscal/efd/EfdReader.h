#pragma once
// Reading an EFD ICMS/IPI file, streaming: the records the book and its checks use
// go to a handler as they complete (a C100 with its C170 and C190, a day of a cash
// register with its C490, a D100 with its D190), so that a file of any size is read
// in flat memory.
//
// A file that breaks the format is refused (EEfdInvalid, naming line and field): one
// that is not an EFD ICMS/IPI (an EFD Contribuições, another file), a line that is
// not a record, a record with the wrong number of fields, a value that is not a
// number or a date, a file cut before its 9999. What the file says of itself and
// does not hold (block 9's and the blocks' counts, a C100's totals against its C190,
// a date outside the period, check digits) is a finding: the file is read, and the
// findings say where it is wrong.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fiscal/efd/EfdRecords.h"

namespace vazod::fiscal::efd {

class EfdHandler {
  public:
    virtual ~EfdHandler() = default;
    // The taxpayer and the period, before any participant or document.
    virtual void OnHeader(const Header &) {}
    virtual void OnParticipant(const Participant &) {}
    // Every C100. Entries and third parties' documents come with their indicators,
    // model, situation, series and number only; own outputs with everything.
    virtual void OnDocument(const Document &) {}
    virtual void OnCashRegisterDay(const CashRegisterDay &) {}
    // Every D100; own outputs with their D190.
    virtual void OnTransportDocument(const TransportDocument &) {}
    virtual void OnApuracao(const Apuracao &) {}
};

// Something the file declares that does not hold.
struct EfdFinding {
    long line = 0;
    std::string field; // "REG_BLC (9900)", "VL_DOC (C100)"; empty for the line or the file
    std::string message;
};

struct EfdReading {
    Header header;
    long lines = 0;         // up to its 9999
    std::int64_t bytes = 0; // up to the end of its 9999 (a signature may follow)
    std::int64_t ownOutputs = 0, otherDocuments = 0, cashRegisterDays = 0;
    std::int64_t transportOutputs = 0, otherTransportDocuments = 0;
    // How the file was read when not as the layout asks: UTF-8, lines without their
    // first bar, a layout newer than the reader's.
    std::vector<std::string> warnings;
    std::vector<EfdFinding> findings; // at most kMaxFindings, then one that counts the rest
    // Records of outputs this reader does not read whose ICMS E110's total debits
    // also hold (C320, C390, C590, C690, C790, C850, C890, D300, D390, D410, D590,
    // D690, D696; C590 and D590 with an output CFOP), with how many the file has.
    std::vector<std::pair<std::string, std::int64_t>> otherDebitRecords;
};

inline constexpr std::size_t kMaxFindings = 1000;

// Raises EEfdInvalid, and core::Exception when the file cannot be read.
EfdReading ReadEfdFile(const std::string &path, EfdHandler &handler);
EfdReading ReadEfdBytes(std::string_view bytes, EfdHandler &handler);

} // namespace vazod::fiscal::efd
