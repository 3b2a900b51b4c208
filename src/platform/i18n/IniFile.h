#pragma once
// The grid translation file is read with the one INI reader of core.

#include "core/IniFile.h"

namespace vazod::i18n {

using core::ParseIni;
using core::TIniSection;

} // namespace vazod::i18n
