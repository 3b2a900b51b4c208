#include "forms/TitleClickSort.h"

namespace vazod::saidas {

namespace {
const char *const kWhereMarker = "/* Clausula WHERE */";
const char *const kOrderByMarker = "/* Clausula ORDER BY */";
} // namespace

std::string QuotedIdentifier(const std::string &fieldName) {
    std::string quoted = "\"";
    for (char c : fieldName) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

void SortSqlByField(std::vector<std::string> &lines, const std::string &fieldName) {
    std::size_t lastMarker = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(kOrderByMarker) != std::string::npos) lastMarker = i;
    if (lastMarker < lines.size())
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(lastMarker), lines.end());
    else
        lines.emplace_back(kWhereMarker);
    lines.emplace_back(kOrderByMarker);
    lines.push_back("ORDER BY " + QuotedIdentifier(fieldName));
}

} // namespace vazod::saidas
