#pragma once
// The findings as tab-separated lines for scripts: a header line
// "verificacao empresa modelo serie numero chave campo livro xml detalhe", then one
// line per finding; amounts with a point and two decimals; tabs and line breaks
// inside a value become blanks. With an EFD file the header has a column "efd"
// after "xml": a finding puts the figure of the source it compares with in that
// source's column (numbering findings have none).

#include <string>
#include <vector>

#include "conferencia/Finding.h"

namespace vazod::saidas::conferencia {

std::string TsvHeader(bool withEfd = false);
std::string TsvLine(const Finding &f, bool withEfd = false);

} // namespace vazod::saidas::conferencia
