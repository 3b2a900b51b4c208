#pragma once
// A real EFD file edited as a taxpayer's tool would edit it, for tests that need a
// file that differs from a book in known ways: a C190 value changed (its C100's
// total with it), a document removed, a document cancelled (its values and its
// C170/C190 gone, as the layout asks of a cancelled one); then block 9's counts and
// the blocks' line counts made right again, so that the file says nothing wrong of
// itself. The lines keep their bytes (ISO-8859-1); what follows the 9999 (the PVA's
// signature) is kept as it was.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vazod::fiscal::efd::test {

// An EFD amount ("1234,56", "-0,5", "") in cents.
std::int64_t AmountCents(const std::string &amount);

class EfdEdit {
  public:
    explicit EfdEdit(const std::filesystem::path &file);

    // The own outputs (C100 of operation 1, own issue) of situation 00 with a C190
    // whose VL_ICMS is not zero, in file order: their access keys.
    std::vector<std::string> TaxedOutputs() const;

    // Adds `cents` to the VL_ICMS of the first such C190 of the document `key` and
    // to its C100's VL_ICMS; returns that C190's CFOP and rate as the conferência
    // names them ("5102:17.00").
    std::string AddToIcms(const std::string &key, std::int64_t cents);
    // The document's ICMS (its C100's VL_ICMS).
    std::int64_t IcmsOf(const std::string &key) const;
    void Remove(const std::string &key);
    void Cancel(const std::string &key);

    // Block 9 and the X990 counted again, and the file written to `file`.
    void Write(const std::filesystem::path &file);

  private:
    std::size_t Find(const std::string &key) const; // the C100's line index
    std::size_t End(std::size_t c100) const;        // after its last child

    std::vector<std::string> lines_; // without their CR LF
    std::string tail_;               // after the 9999 line
};

} // namespace vazod::fiscal::efd::test
