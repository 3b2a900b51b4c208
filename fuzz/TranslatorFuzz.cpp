// The Oracle-dialect translator on any text: it translates or raises dbe::Error,
// for both targets; nothing else escapes and nothing crashes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dbe/Error.h"
#include "dbe/dialect/Dialect.h"

using namespace vazod::dbe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view sql(reinterpret_cast<const char *>(data), size);
    for (const dialect::Dialect *d : {&dialect::SqliteDialect(), &dialect::PostgresDialect()}) {
        try {
            d->Translate(sql);
        } catch (const Error &) {
        }
    }
    try {
        dialect::BindNames(sql);
    } catch (const Error &) {
    }
    return 0;
}
