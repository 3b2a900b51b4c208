// Text functions with Oracle's semantics: positions and lengths in characters,
// NULL in gives NULL out (except ||, which skips NULL parts), and an empty result
// is NULL.

#include <algorithm>
#include <cmath>
#include <vector>

#include "dbe/sqlite/compat/Functions.h"
#include "dbe/sqlite/compat/OracleText.h"
#include "dbe/sqlite/compat/Utf8.h"

namespace vazod::dbe::sqlite {

namespace {

using Chars = std::vector<char32_t>;

std::optional<Chars> ArgChars(sqlite3_context *ctx, sqlite3_value *v) {
    auto t = ValueText(v, NlsOf(ctx));
    if (!t) return std::nullopt;
    return utf8::Decode(*t);
}

// An integer argument; nullopt for NULL. Fractions are truncated, as Oracle does.
std::optional<long long> ArgInt(sqlite3_context *ctx, sqlite3_value *v, bool &bad) {
    auto n = ValueNumber(v, NlsOf(ctx), bad);
    if (!n) return std::nullopt;
    return static_cast<long long>(std::trunc(*n));
}

void InvalidNumber(sqlite3_context *ctx) {
    sqlite3_result_error(ctx, "ORA-01722: invalid number", -1);
}

void Concat(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    std::string out;
    for (int i = 0; i < argc; ++i)
        if (auto t = ValueText(argv[i], NlsOf(ctx))) out += *t;
    ResultText(ctx, out);
}

void UpperFn(sqlite3_context *ctx, int, sqlite3_value **argv) {
    if (auto t = ValueText(argv[0], NlsOf(ctx)))
        ResultText(ctx, utf8::Upper(*t));
    else
        sqlite3_result_null(ctx);
}

void LowerFn(sqlite3_context *ctx, int, sqlite3_value **argv) {
    if (auto t = ValueText(argv[0], NlsOf(ctx)))
        ResultText(ctx, utf8::Lower(*t));
    else
        sqlite3_result_null(ctx);
}

// Characters [pos, pos + len) with Oracle's rules: position 0 is 1, a negative
// position counts from the end, a length below 1 gives NULL.
void SubstrOf(sqlite3_context *ctx, const Chars &s, long long pos, std::optional<long long> len) {
    const auto size = static_cast<long long>(s.size());
    if (pos == 0) pos = 1;
    if (pos < 0) pos = size + pos + 1;
    if (pos < 1 || pos > size || (len && *len < 1)) {
        sqlite3_result_null(ctx);
        return;
    }
    const long long count = len ? std::min(*len, size - pos + 1) : size - pos + 1;
    ResultText(ctx, utf8::Encode(Chars(s.begin() + (pos - 1), s.begin() + (pos - 1 + count))));
}

void Substr(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    bool bad1 = false, bad2 = false;
    auto s = ArgChars(ctx, argv[0]);
    auto pos = ArgInt(ctx, argv[1], bad1);
    std::optional<long long> len;
    if (argc > 2) {
        len = ArgInt(ctx, argv[2], bad2);
        if (!len && !bad2) {
            sqlite3_result_null(ctx); // SUBSTR(x, p, NULL) is NULL
            return;
        }
    }
    if (bad1 || bad2) return InvalidNumber(ctx);
    if (!s || !pos) {
        sqlite3_result_null(ctx);
        return;
    }
    SubstrOf(ctx, *s, *pos, len);
}

// dbms_lob.substr(lob, amount = 32767, offset = 1)
void LobSubstr(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    bool bad1 = false, bad2 = false;
    auto s = ArgChars(ctx, argv[0]);
    std::optional<long long> amount = 32767, offset = 1;
    if (argc > 1) amount = ArgInt(ctx, argv[1], bad1);
    if (argc > 2) offset = ArgInt(ctx, argv[2], bad2);
    if (bad1 || bad2) return InvalidNumber(ctx);
    if (!s || !amount || !offset || *offset < 1) {
        sqlite3_result_null(ctx);
        return;
    }
    SubstrOf(ctx, *s, *offset, *amount);
}

void TrimChars(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool left, bool right) {
    auto s = ArgChars(ctx, argv[0]);
    Chars set{U' '};
    if (argc > 1) {
        auto given = ArgChars(ctx, argv[1]);
        if (!given) {
            sqlite3_result_null(ctx);
            return;
        }
        set = *given;
    }
    if (!s) {
        sqlite3_result_null(ctx);
        return;
    }
    auto inSet = [&](char32_t c) { return std::find(set.begin(), set.end(), c) != set.end(); };
    size_t b = 0, e = s->size();
    while (left && b < e && inSet((*s)[b]))
        ++b;
    while (right && e > b && inSet((*s)[e - 1]))
        --e;
    ResultText(ctx, utf8::Encode(Chars(s->begin() + static_cast<std::ptrdiff_t>(b),
                                       s->begin() + static_cast<std::ptrdiff_t>(e))));
}

void Trim(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    TrimChars(ctx, argc, argv, true, true);
}
void LTrim(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    TrimChars(ctx, argc, argv, true, false);
}
void RTrim(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    TrimChars(ctx, argc, argv, false, true);
}

// INSTR(s, sub, pos = 1, occurrence = 1): 1-based character position, 0 when absent.
void Instr(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    bool bad1 = false, bad2 = false;
    auto s = ArgChars(ctx, argv[0]);
    auto sub = ArgChars(ctx, argv[1]);
    std::optional<long long> pos = 1, occ = 1;
    if (argc > 2) pos = ArgInt(ctx, argv[2], bad1);
    if (argc > 3) occ = ArgInt(ctx, argv[3], bad2);
    if (bad1 || bad2) return InvalidNumber(ctx);
    if (!s || !sub || !pos || !occ || *pos == 0 || *occ < 1) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto n = static_cast<long long>(s->size()), m = static_cast<long long>(sub->size());
    long long found = 0;
    auto matchesAt = [&](long long i) {
        return std::equal(sub->begin(), sub->end(), s->begin() + i);
    };
    if (*pos > 0) {
        for (long long i = *pos - 1; i + m <= n; ++i)
            if (matchesAt(i) && ++found == *occ) {
                sqlite3_result_int64(ctx, i + 1);
                return;
            }
    } else {
        for (long long i = n + *pos + 1 - m; i >= 0; --i)
            if (i + m <= n && matchesAt(i) && ++found == *occ) {
                sqlite3_result_int64(ctx, i + 1);
                return;
            }
    }
    sqlite3_result_int64(ctx, 0);
}

void Pad(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool left) {
    bool bad = false;
    auto s = ArgChars(ctx, argv[0]);
    auto width = ArgInt(ctx, argv[1], bad);
    if (bad) return InvalidNumber(ctx);
    Chars pad{U' '};
    if (argc > 2) {
        auto given = ArgChars(ctx, argv[2]);
        if (!given) {
            sqlite3_result_null(ctx);
            return;
        }
        pad = *given;
    }
    if (!s || !width || *width < 1) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto w = static_cast<size_t>(*width);
    if (s->size() >= w) {
        s->resize(w);
        ResultText(ctx, utf8::Encode(*s));
        return;
    }
    Chars fill;
    for (size_t i = 0; fill.size() < w - s->size(); ++i)
        fill.push_back(pad[i % pad.size()]);
    Chars out = left ? fill : *s;
    const Chars &tail = left ? *s : fill;
    out.insert(out.end(), tail.begin(), tail.end());
    ResultText(ctx, utf8::Encode(out));
}

void LPad(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    Pad(ctx, argc, argv, true);
}
void RPad(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    Pad(ctx, argc, argv, false);
}

// REPLACE(s, search, replacement = NULL): a NULL replacement removes the search text.
void Replace(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    auto s = ValueText(argv[0], NlsOf(ctx));
    if (!s) {
        sqlite3_result_null(ctx);
        return;
    }
    auto search = ValueText(argv[1], NlsOf(ctx));
    if (!search) {
        ResultText(ctx, *s);
        return;
    }
    std::string repl;
    if (argc > 2) repl = ValueText(argv[2], NlsOf(ctx)).value_or("");
    std::string out;
    size_t at = 0;
    for (size_t hit; (hit = s->find(*search, at)) != std::string::npos; at = hit + search->size())
        out.append(*s, at, hit - at).append(repl);
    out.append(*s, at, std::string::npos);
    ResultText(ctx, out);
}

} // namespace

void RegisterTextFunctions(sqlite3 *db, CompatState *state) {
    AddScalar(db, state, "ora_concat", -1, Concat);
    AddScalar(db, state, "ora_upper", 1, UpperFn);
    AddScalar(db, state, "ora_lower", 1, LowerFn);
    for (int n : {2, 3})
        AddScalar(db, state, "ora_substr", n, Substr);
    for (int n : {1, 2, 3})
        AddScalar(db, state, "ora_lob_substr", n, LobSubstr);
    for (int n : {1, 2}) {
        AddScalar(db, state, "ora_trim", n, Trim);
        AddScalar(db, state, "ora_ltrim", n, LTrim);
        AddScalar(db, state, "ora_rtrim", n, RTrim);
    }
    for (int n : {2, 3, 4})
        AddScalar(db, state, "ora_instr", n, Instr);
    for (int n : {2, 3}) {
        AddScalar(db, state, "ora_lpad", n, LPad);
        AddScalar(db, state, "ora_rpad", n, RPad);
        AddScalar(db, state, "ora_replace", n, Replace);
    }
}

} // namespace vazod::dbe::sqlite
