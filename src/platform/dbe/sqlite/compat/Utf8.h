#pragma once
// UTF-8 helpers for the compat functions: Oracle counts characters, not bytes, and
// its UPPER/LOWER change accented letters too (ação -> AÇÃO).

#include <string>
#include <string_view>
#include <vector>

namespace vazod::dbe::sqlite::utf8 {

// Code points of the text; an invalid byte stands for itself (Latin-1).
std::vector<char32_t> Decode(std::string_view s);
std::string Encode(const std::vector<char32_t> &cps);
void Append(std::string &out, char32_t cp);

char32_t ToUpper(char32_t c);
char32_t ToLower(char32_t c);
std::string Upper(std::string_view s);
std::string Lower(std::string_view s);

} // namespace vazod::dbe::sqlite::utf8
