#pragma once
// Amounts in cents as the book writes them in messages: "1.234,56", "-0,05".

#include <cstdint>
#include <string>

namespace vazod::fiscal {

std::string FormatCents(std::int64_t cents);
// Hundredths of a percent as a rate: 1800 -> "18,00".
std::string FormatRate(int hundredths);

} // namespace vazod::fiscal
