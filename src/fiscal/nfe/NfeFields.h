#pragma once
// The fields of an NF-e's elements read into what the reader keeps (NfeContent.h),
// each by its name: the reader's handler says which element a text belongs to, this
// says what it means. A value that is none (a number with letters, a day that is not
// a date) raises xml::EXmlError naming the field and the line.

#include <functional>
#include <string>
#include <string_view>

#include "fiscal/nfe/NfeContent.h"

namespace vazod::fiscal::nfe {

class FieldReader {
  public:
    explicit FieldReader(std::function<long()> line) : line_(std::move(line)) {}

    // Of an element of the invoice (none when the file holds no invoice yet).
    void Ide(NfeInvoice *invoice, std::string_view name, std::string_view text);
    void Party(NfeParty &party, std::string_view name, std::string_view text);
    void Prod(NfeItem *item, std::string_view name, std::string_view text);
    void Icms(NfeItem *item, std::string_view name, std::string_view text);
    void Ipi(NfeItem *item, std::string_view name, std::string_view text);
    void Total(NfeInvoice *invoice, std::string_view name, std::string_view text);
    void Protocol(NfeProtocol &protocol, std::string_view name, std::string_view text);
    void Event(NfeEvent &event, std::string_view name, std::string_view text);
    void Voiding(NfeVoiding &voiding, std::string_view name, std::string_view text);

    std::int64_t Long(std::string_view text, std::string_view field) const;
    int Int(std::string_view text, std::string_view field) const;
    std::int64_t Money(std::string_view text, std::string_view field) const;
    int Rate(std::string_view text, std::string_view field) const;
    // The day of "2018-08-20T10:00:00-03:00" or "2018-08-20", as stated (local to
    // the issuer: the book dates a document by that day).
    core::TDateTime Day(std::string_view text, std::string_view field) const;

  private:
    [[noreturn]] void Bad(std::string_view field, std::string_view text) const;

    std::function<long()> line_;
};

// The digits of a text ("12.345.678/0001-95" -> "12345678000195").
std::string Digits(std::string_view text);
std::string Trimmed(std::string_view text);

} // namespace vazod::fiscal::nfe
