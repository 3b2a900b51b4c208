#include "forms/QueryTitleClick.h"

namespace vazod::saidas {

void TQueryTitleClick::SetSQL(const std::vector<std::string> &lines) {
    db::TStrings text;
    for (const std::string &line : lines)
        text.Add(line);
    query_.SQL = text;
}

} // namespace vazod::saidas
