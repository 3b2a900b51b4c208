#pragma once
// Splits an Oracle statement into tokens. An unterminated string, quoted identifier
// or comment raises dbe::Error, as the server would refuse the statement.

#include <string_view>

#include "dbe/dialect/Token.h"

namespace vazod::dbe::dialect {

Tokens Tokenize(std::string_view sql);

// Concatenates the tokens' texts.
std::string Join(const Tokens &tokens);

} // namespace vazod::dbe::dialect
