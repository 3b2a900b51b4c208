#pragma once
// The engine's Oracle functions for PostgreSQL (ora_*: TRUNC, TO_CHAR, SUBSTR, ... as
// the dialect emits them), the counterpart of the functions the SQLite driver
// registers on every connection. On a server they are objects of the database, so
// they are a script: whoever creates a database the engine reads (the stand-in's
// creator, a test) runs it once, before anything that calls them. Every object it
// makes is public.ora_*; running it again replaces them.

#include <string_view>

#include "dbe/Api.h"

namespace vazod::dbe::postgresql {

// postgresql/compat.sql, compiled in.
VAZOD_DBE_API std::string_view CompatScript();

} // namespace vazod::dbe::postgresql
