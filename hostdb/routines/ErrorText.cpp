#include "routines/ErrorText.h"

#include <cctype>

#include "core/Text.h"

namespace vazod::hostdb {

namespace {

// Lines that the database driver writes before the database's message.
constexpr std::string_view kDriverPreambles[] = {"General SQL error.", "General SQL error"};

bool IsCodeAt(std::string_view text, std::size_t pos) {
    if (text.compare(pos, 4, "ORA-") != 0 || pos + 9 > text.size()) return false;
    for (std::size_t i = pos + 4; i < pos + 9; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

std::size_t FindCode(std::string_view text, std::size_t from = 0) {
    for (std::size_t pos = text.find("ORA-", from); pos != std::string_view::npos;
         pos = text.find("ORA-", pos + 1)) {
        if (IsCodeAt(text, pos)) return pos;
    }
    return std::string_view::npos;
}

} // namespace

std::string StripDriverPrefix(std::string_view raw) {
    std::string_view rest = raw;
    for (;;) {
        std::size_t skip = rest.find_first_not_of(" \t\r\n");
        if (skip == std::string_view::npos) return "";
        rest.remove_prefix(skip);
        std::size_t end = rest.find_first_of("\r\n");
        std::string line = core::Trim(rest.substr(0, end));
        bool preamble = false;
        for (std::string_view p : kDriverPreambles)
            preamble = preamble || line == p;
        if (!preamble) break;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    }
    return core::Trim(rest);
}

std::string OracleErrorCode(std::string_view message) {
    std::size_t pos = FindCode(message);
    return pos == std::string_view::npos ? "" : std::string(message.substr(pos, 9));
}

std::string ConstraintName(std::string_view message) {
    std::size_t code = FindCode(message);
    if (code == std::string_view::npos) return "";
    std::size_t open = message.find('(', code);
    std::size_t next = FindCode(message, code + 1);
    if (open == std::string_view::npos || open > next) return "";
    std::size_t close = message.find(')', open);
    if (close == std::string_view::npos) return "";
    std::string name = core::Trim(message.substr(open + 1, close - open - 1));
    if (name.empty() || name.find(' ') != std::string::npos) return "";
    return core::UpperCase(name);
}

std::string ApplicationErrorText(std::string_view message) {
    std::size_t pos = FindCode(message);
    if (pos == std::string_view::npos) return "";
    int number = std::stoi(std::string(message.substr(pos + 4, 5)));
    if (number < 20000 || number > 20999) return "";
    std::size_t start = pos + 9;
    if (start < message.size() && message[start] == ':') ++start;
    std::size_t end = FindCode(message, start);
    return core::Trim(message.substr(start, end == std::string_view::npos ? end : end - start));
}

} // namespace vazod::hostdb
