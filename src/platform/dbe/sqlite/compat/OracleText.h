#pragma once
// Oracle's conversions between values and text, shared by the compat functions.

#include <optional>
#include <string>
#include <string_view>

#include <sqlite3.h>

#include "dbe/sqlite/compat/Nls.h"

namespace vazod::dbe::sqlite {

// A number as Oracle's TO_CHAR(n) writes it: integers without decimals, fractions
// without a leading zero (".5"), the NLS decimal character, up to 15 significant digits.
std::string NumberText(double v, const Nls &nls);

// The value as Oracle text; nullopt for NULL and for the empty text (which is NULL).
std::optional<std::string> ValueText(sqlite3_value *v, const Nls &nls);

// Reads a number: optional blanks and sign, digits with the NLS decimal character (a
// '.' is accepted too when the text has no NLS decimal character), an exponent.
std::optional<double> ParseNumber(std::string_view text, const Nls &nls);

// The value as a number: numbers as they are, text read with ParseNumber. nullopt for
// NULL/''; `bad` is set when text cannot be read.
std::optional<double> ValueNumber(sqlite3_value *v, const Nls &nls, bool &bad);

// Sets a text result, or NULL when the text is empty (Oracle has no empty text).
void ResultText(sqlite3_context *ctx, const std::string &text);
// Sets a number result: an integer when the value is whole and fits, else a real.
void ResultNumber(sqlite3_context *ctx, double v);

} // namespace vazod::dbe::sqlite
