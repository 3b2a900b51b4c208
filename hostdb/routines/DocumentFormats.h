#pragma once
// Formatting of Brazilian registration numbers, as the host database's text
// functions do it: CNPJ/CPF, state registrations (by state) and RG.

#include <string>
#include <string_view>

namespace vazod::hostdb {

// The decimal digits of a text, in order ("12.345-6" -> "123456").
std::string OnlyDigits(std::string_view text);

// Puts digits into a mask in which each '9' takes the next digit; the other
// characters are copied. The digit count must equal the number of '9's.
std::string ApplyDigitMask(std::string_view digits, std::string_view mask);

// "12.345.678/0001-95" for a CNPJ (fewer than 14 digits are padded with zeros on
// the left), "123.456.789-09" for an 11-digit CPF. Text without digits or with more
// than 14 digits comes back trimmed and otherwise unchanged.
std::string FormatCnpj(std::string_view text);

// A state registration ('J', or any type other than 'F') in the mask of its state
// when the digit count fits one of that state's masks; an RG ('F') of eight digits
// and a check character as "12.345.678-9". Anything else (letters, as in "ISENTO",
// unknown state, other lengths) comes back trimmed and otherwise unchanged.
std::string FormatRgInscricao(std::string_view text, std::string_view tipoPessoa,
                              std::string_view uf);

// The digit count of a state registration of the state (the first layout when the
// state has two); 9 for an unknown state.
std::size_t StateRegistrationDigits(std::string_view uf);

} // namespace vazod::hostdb
