/*
 * Judges whether two clocks lie more than three hours apart and supplies the local reading, real
 * or derived from the skew kept here.
 */
#include "plugin/ClockCheck.h"

#include <cmath>

namespace vazod::saidas {

namespace {
std::optional<long long> diagnosticSkew;
}

bool ServerClockTooFar(core::TDateTime server, core::TDateTime local) {
    constexpr long long kThreeHours = 3LL * 60 * 60 * 1000;
    // Day fractions become milliseconds: 0.125 gives 10800000, equal to the limit and accepted.
    const long long difference = std::llround((server - local) * 86400000.0);
    return difference > kThreeHours || difference < -kThreeHours;
}

core::TDateTime LocalClock(core::TDateTime server) {
    if (diagnosticSkew) return server - static_cast<double>(*diagnosticSkew) / 86400.0;
    return core::Now();
}

void SetDiagnosticClockSkew(std::optional<long long> seconds) {
    diagnosticSkew = seconds;
}

} // namespace vazod::saidas
