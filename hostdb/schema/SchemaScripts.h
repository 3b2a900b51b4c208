#pragma once
// The DDL of the stand-in's schemas (hostdb/schema/<schema>.sql for SQLite,
// hostdb/schema/postgresql/<schema>.sql for PostgreSQL) and PostgreSQL's further
// scripts (routines, error texts, private tables, grants). The engine's Oracle
// functions are its own (dbe/postgresql/CompatScript.h).

#include <span>
#include <string_view>

namespace vazod::hostdb {

struct SchemaScript {
    std::string_view schema;     // attach name, file stem, PostgreSQL schema: vazod, ...
    std::string_view sql;        // SQLite: tables and views, then indexes after "-- @indexes"
    std::string_view postgresql; // PostgreSQL: the same, in the schema of that name
};

// The five schemas in attach order.
std::span<const SchemaScript> SchemaScripts();

// The part of a script before "-- @indexes" (tables, views) and the part after it.
std::string_view TablesPart(std::string_view sql);
std::string_view IndexesPart(std::string_view sql);

// A PostgreSQL script by name: "routines" (the host system's routines), "pkg_erro"
// (its error texts and raise_application_error), "private_tables" (run on every
// connection), "grants" (what a role that prints is given). Empty for an unknown name.
std::string_view PostgresScript(std::string_view name);

} // namespace vazod::hostdb
