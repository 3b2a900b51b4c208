#pragma once
// The modal report window opens only when the server's clock and the computer's
// agree within three hours; exactly three hours is still accepted.

#include <optional>

#include "core/DateTime.h"

namespace vazod::saidas {

inline constexpr const char *kClockWarning =
    "Data/hora do servidor é muito diferente do computador local.";

// Compared in whole milliseconds, so that "exactly three hours" is not lost to the
// rounding of day fractions.
bool ServerClockTooFar(core::TDateTime server, core::TDateTime local);

// The computer's date and time, read after the server's. Under a diagnostics skew
// (set only by the diagnostics export) it is the server's time minus the skew, so
// that a test can put the two clocks an exact distance apart.
core::TDateTime LocalClock(core::TDateTime server);
// Seconds the server's clock runs ahead of the computer's; nullopt: the real clock.
void SetDiagnosticClockSkew(std::optional<long long> seconds);

} // namespace vazod::saidas
