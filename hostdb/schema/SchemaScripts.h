#pragma once
// The DDL of the stand-in's five schema files (hostdb/schema/<schema>.sql).

#include <span>
#include <string_view>

namespace vazod::hostdb {

struct SchemaScript {
    std::string_view schema; // attach name and file stem: vazod, zovir_ari, ...
    std::string_view sql;    // tables and views, then indexes after "-- @indexes"
};

// The five schemas in attach order.
std::span<const SchemaScript> SchemaScripts();

// The part of a script before "-- @indexes" (tables, views) and the part after it.
std::string_view TablesPart(std::string_view sql);
std::string_view IndexesPart(std::string_view sql);

} // namespace vazod::hostdb
