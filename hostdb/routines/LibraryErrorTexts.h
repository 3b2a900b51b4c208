#pragma once
// The user texts of the errors the library and its database engine raise themselves
// (conversion of a typed value, a company that does not exist, the database out of
// reach, a broken constraint, a refused permission). The stand-in's
// pkg_erro.mensagem_erro falls back on this table; it is plain data over text, so
// any stand-in (SQLite, PostgreSQL) can use the same table.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vazod::hostdb {

struct LibraryErrorText {
    // Where the message must hold the pattern. A pattern may carry one "%s": the
    // text it stands for goes into the "%s" of the user text.
    enum class Match { Contains, Whole };
    Match match;
    std::string_view pattern;
    std::string_view text;
};

// The table, in the order it is searched.
std::span<const LibraryErrorText> LibraryErrorTexts();

// The user text of the first entry `message` matches, or none.
std::optional<std::string> LibraryErrorUserText(std::string_view message);

} // namespace vazod::hostdb
