/*
 * Keeps a second, separate ISMP table, built on the first call under its own name.
 */
#include "services/ApisulLogProd.h"

#include "services/ApisulLog.h"

namespace vazod::services {

soap::BindingModule &ApisulLogProd() {
    static soap::BindingModule module = ISMPBinding("ApisulLogProd");
    return module;
}

} // namespace vazod::services
