#pragma once
// The conferência's refusal of its parameters (dates, a folder or file that is not
// there, an EFD file of another company or period): nothing was checked, and the
// message is the system's. The batch command exits 2; the window shows it.

#include "core/Exceptions.h"

namespace vazod::saidas::conferencia {

class EConferenciaParameters : public core::Exception {
  public:
    using core::Exception::Exception;
};

} // namespace vazod::saidas::conferencia
