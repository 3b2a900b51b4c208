#pragma once
// Edit masks of the form "mask;save-literals;blank", e.g. "99.999.999/9999-99;0;_".
// Mask characters 9 0 # L l A a C c take the next character of the value; '\' makes
// the next mask character literal; '>' and '<' switch to upper or lower case and
// '<>' switches back; other characters are literals. With save-literals 0 the value
// holds only the data characters and the literals are inserted; with 1 the value
// holds the literals too. Missing data characters show as the blank character.

#include <string>

namespace vazod::core {

std::string FormatMaskText(const std::string &editMask, const std::string &value);

} // namespace vazod::core
