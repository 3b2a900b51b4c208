#pragma once
// The findings as tab-separated lines for scripts: a header line
// "verificacao empresa modelo serie numero chave campo livro xml detalhe", then one
// line per finding; amounts with a point and two decimals; tabs and line breaks
// inside a value become blanks.

#include <string>
#include <vector>

#include "conferencia/Finding.h"

namespace vazod::saidas::conferencia {

std::string TsvHeader();
std::string TsvLine(const Finding &f);

} // namespace vazod::saidas::conferencia
