#include "plugin/ClockCheck.h"

#include <cmath>

namespace vazod::saidas {

bool ServerClockTooFar(core::TDateTime server, core::TDateTime local) {
    constexpr long long kThreeHours = 3LL * 60 * 60 * 1000;
    const long long difference = std::llround((server - local) * 86400000.0);
    return difference > kThreeHours || difference < -kThreeHours;
}

} // namespace vazod::saidas
