#include "importer/ImportSql.h"

#include <memory>

#include "dbe/Connection.h"
#include "dbe/Cursor.h"

namespace vazod::hostdb::importsql {

namespace {

std::unique_ptr<dbe::Cursor> Executed(dbe::Connection &c, std::string_view sql, Binds binds) {
    auto cursor = c.Prepare(sql);
    for (const auto &[name, value] : binds)
        cursor->Bind(name, value);
    cursor->Execute();
    return cursor;
}

} // namespace

void Run(dbe::Connection &c, std::string_view sql, Binds binds) {
    auto cursor = Executed(c, sql, binds);
    while (cursor->Next()) {
    }
}

std::int64_t Number(dbe::Connection &c, std::string_view sql, Binds binds) {
    auto cursor = Executed(c, sql, binds);
    std::int64_t value = 0;
    if (cursor->Next() && cursor->KindAt(0) != dbe::Value::Kind::Null) value = cursor->IntegerAt(0);
    cursor->Close();
    return value;
}

} // namespace vazod::hostdb::importsql
