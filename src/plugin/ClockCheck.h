#pragma once
// The modal report window opens only when the server's clock and the computer's
// agree within three hours; exactly three hours is still accepted.

#include "core/DateTime.h"

namespace vazod::saidas {

inline constexpr const char *kClockWarning =
    "Data/hora do servidor é muito diferente do computador local.";

// Compared in whole milliseconds, so that "exactly three hours" is not lost to the
// rounding of day fractions.
bool ServerClockTooFar(core::TDateTime server, core::TDateTime local);

} // namespace vazod::saidas
