// LIKE as Oracle has it: case-sensitive ('a' LIKE 'A' is false), '_' is one character
// (not one byte), '%' any run, an optional ESCAPE character. It replaces SQLite's
// like(), which the LIKE operator calls, so statements keep their LIKE as written.

#include <vector>

#include "dbe/sqlite/compat/Functions.h"
#include "dbe/sqlite/compat/OracleText.h"
#include "dbe/sqlite/compat/Utf8.h"

namespace vazod::dbe::sqlite {

namespace {

using Chars = std::vector<char32_t>;

bool Match(const Chars &p, size_t pi, const Chars &s, size_t si, std::optional<char32_t> esc) {
    while (pi < p.size()) {
        const char32_t c = p[pi];
        if (esc && c == *esc && pi + 1 < p.size()) {
            if (si >= s.size() || s[si] != p[pi + 1]) return false;
            pi += 2;
            ++si;
            continue;
        }
        if (c == U'%') {
            while (pi < p.size() && p[pi] == U'%')
                ++pi;
            if (pi == p.size()) return true;
            for (size_t k = si; k <= s.size(); ++k)
                if (Match(p, pi, s, k, esc)) return true;
            return false;
        }
        if (si >= s.size() || (c != U'_' && c != s[si])) return false;
        ++pi;
        ++si;
    }
    return si == s.size();
}

// like(pattern, text [, escape]): SQLite passes the pattern first.
void Like(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    auto pattern = ValueText(argv[0], NlsOf(ctx));
    auto text = ValueText(argv[1], NlsOf(ctx));
    if (!pattern || !text) return sqlite3_result_null(ctx); // NULL (and '') never match
    std::optional<char32_t> esc;
    if (argc > 2) {
        auto e = ValueText(argv[2], NlsOf(ctx));
        const Chars ec = e ? utf8::Decode(*e) : Chars{};
        if (ec.size() != 1)
            return sqlite3_result_error(
                ctx, "ORA-01425: escape character must be character string of length 1", -1);
        esc = ec[0];
    }
    sqlite3_result_int(ctx, Match(utf8::Decode(*pattern), 0, utf8::Decode(*text), 0, esc) ? 1 : 0);
}

} // namespace

void RegisterLike(sqlite3 *db, CompatState *state) {
    AddScalar(db, state, "like", 2, Like);
    AddScalar(db, state, "like", 3, Like);
}

} // namespace vazod::dbe::sqlite
