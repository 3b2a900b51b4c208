#include "dbe/Connection.h"

namespace vazod::dbe {

Cursor::~Cursor() = default;

Connection::Connection(std::string session, std::string driver)
    : session_(std::move(session)), driver_(std::move(driver)) {}

Connection::~Connection() = default;

void Connection::Execute(std::string_view oracleSql) {
    std::unique_ptr<Cursor> cursor = Prepare(oracleSql);
    cursor->Execute();
    while (cursor->Next()) {
    }
}

} // namespace vazod::dbe
