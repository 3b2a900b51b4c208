#pragma once
// Small EFD ICMS/IPI files for tests: the records a test cares about, put in a file
// whose blocks open and close, and whose block 9 counts, as the layout asks.

#include <string>
#include <vector>

namespace vazod::fiscal::efd::test {

// March 2024, layout 017, a company of SP (CNPJ 11.222.333/0001-81), not industrial.
inline const std::string kHeader =
    "|0000|017|0|01032024|31032024|COMÉRCIO TESTE LTDA|11222333000181||SP|110042490114|3550308|"
    "||A|1|";

// `records` of blocks 0 (after 0000), C, D, E and 1, in order: each block gets its
// X001 and X990, block 9 its 9900, 9990 and 9999, every count right. Lines end with
// CR LF, as the PVA writes them. The text is as given (UTF-8 in this source file);
// Latin1() turns it into the file's ISO-8859-1.
std::string EfdFile(const std::vector<std::string> &records, const std::string &header = kHeader);

std::string Latin1(const std::string &utf8);

// An own NF-e output of 05/03/2024, number `number`, with one C190 line.
std::vector<std::string> SaleRecords(int number, const std::string &value = "1000,00");

} // namespace vazod::fiscal::efd::test
