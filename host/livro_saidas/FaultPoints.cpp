#include "FaultPoints.h"

#include <signal.h>

#include <cstdlib>
#include <string>

#include "core/Exceptions.h"

namespace vazod::saidas::batch {

void AtFaultPoint(const char *step) {
    static const std::string fault = [] {
        const char *value = std::getenv("VAZOD_TEST_FAULT");
        return std::string(value ? value : "");
    }();
    if (fault.empty() || fault.rfind(std::string(step) + ":", 0) != 0) return;
    const std::string action = fault.substr(fault.find(':') + 1);
    if (action == "stop") raise(SIGSTOP);
    if (action == "fail") throw core::Exception(std::string("falha simulada: ") + step);
}

} // namespace vazod::saidas::batch
