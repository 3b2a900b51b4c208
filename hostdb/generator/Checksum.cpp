// Content digest and row counts of a stand-in, for determinism checks and reports.
// Read through the engine, so a stand-in on SQLite and one on PostgreSQL with the
// same rows have the same digest.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "dbe/Connection.h"
#include "dbe/Engine.h"
#include "generator/StandIn.h"
#include "schema/SchemaScripts.h"

namespace vazod::hostdb {

namespace {

class Fnv1a {
  public:
    void Add(const void *data, std::size_t size) {
        const auto *bytes = static_cast<const unsigned char *>(data);
        for (std::size_t i = 0; i < size; ++i)
            hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ULL;
    }
    void Add(std::string_view text) { Add(text.data(), text.size()); }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// A number as both engines agree on it: whole numbers as integers, others with 15
// significant digits (what a DATE with a time of day or an amount needs).
std::string NumberText(double v) {
    char buffer[40];
    if (std::trunc(v) == v && std::fabs(v) < 1e15)
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(v));
    else
        std::snprintf(buffer, sizeof buffer, "%.15g", v);
    return buffer;
}

// Tables the SQLite stand-in derives from the written rows to serve its views
// (PostgreSQL sums in the view itself): not part of what a seed writes.
bool IsDerived(const std::string &table) {
    return table == "nota_fiscal_saida_linha";
}

std::vector<std::string> Tables(dbe::Connection &c, const std::string &schema) {
    const std::string sql =
        c.DriverName() == "sqlite"
            ? "SELECT name FROM " + schema +
                  ".sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%'"
            : "SELECT table_name FROM information_schema.tables WHERE table_schema = '" + schema +
                  "' AND table_type = 'BASE TABLE'";
    std::vector<std::string> tables;
    auto cursor = c.Prepare(sql);
    cursor->Execute();
    while (cursor->Next())
        if (std::string name(cursor->TextAt(0)); !IsDerived(name)) tables.push_back(name);
    std::sort(tables.begin(), tables.end());
    return tables;
}

std::int64_t Count(dbe::Connection &c, const std::string &table) {
    auto cursor = c.Prepare("SELECT count(*) FROM " + table);
    cursor->Execute();
    return cursor->Next() ? cursor->IntegerAt(0) : 0;
}

} // namespace

std::uint64_t ContentChecksum(dbe::Connection &c) {
    Fnv1a hash;
    for (const SchemaScript &script : SchemaScripts()) {
        const std::string schema(script.schema);
        for (const std::string &table : Tables(c, schema)) {
            hash.Add(table);
            auto rows = c.Prepare("SELECT * FROM " + schema + "." + table);
            rows->Execute();
            std::uint64_t sum = 0; // rows in any order
            while (rows->Next()) {
                Fnv1a row;
                for (int i = 0; i < rows->ColumnCount(); ++i) {
                    const dbe::Value v = rows->ValueAt(i);
                    const char kind = v.IsNull()                              ? 'N'
                                      : v.GetKind() == dbe::Value::Kind::Text ? 'T'
                                                                              : '9';
                    row.Add(&kind, 1);
                    if (kind == 'T') row.Add(v.AsText());
                    if (kind == '9') row.Add(NumberText(v.AsFloat()));
                    row.Add("|", 1);
                }
                sum += row.value();
            }
            hash.Add(&sum, sizeof sum);
        }
    }
    return hash.value();
}

std::uint64_t ContentChecksum(sqlite3 *db) {
    auto &engine = dbe::Engine::Instance();
    dbe::Handle *handle = engine.Adopt("sqlite", db);
    try {
        const std::uint64_t sum = ContentChecksum(*handle->connection);
        engine.Disconnect(handle);
        return sum;
    } catch (...) {
        engine.Disconnect(handle);
        throw;
    }
}

StandInSummary Summarize(dbe::Connection &c) {
    StandInSummary s;
    s.documents = Count(c, "zovir_ari.nota_fiscal_saida");
    s.items = Count(c, "zovir_ari.nota_fiscal_saida_item");
    s.nfeVoids = Count(c, "zarav_oza.inutilizacao_nfe");
    s.nfceVoids = Count(c, "ruzuz_aze.nfce_inutilizacao");
    s.checksum = ContentChecksum(c);
    return s;
}

} // namespace vazod::hostdb
