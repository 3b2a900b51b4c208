// Statements no program of ours writes but an attacker or a generator might: nesting
// far beyond any real query, and long chains. Each must end in a translation or a
// clear error, never in a crash, also on a thread with a small (1 MB) stack, the
// size many hosts give their worker threads.

#include <pthread.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "MemoryConnection.h"
#include "dbe/Error.h"
#include "dbe/dialect/Dialect.h"
#include "dbe/dialect/Tree.h"

using namespace vazod::dbe;
using vazod::dbe::testing::MemoryConnection;

namespace {

// Runs `work` on a new thread with a 1 MB stack and waits for it.
void OnSmallStack(const std::function<void()> &work) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 1 << 20);
    pthread_t thread;
    auto call = [](void *arg) -> void * {
        (*static_cast<const std::function<void()> *>(arg))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, call, const_cast<std::function<void()> *>(&work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

std::string Repeat(const std::string &s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

std::string Nested(size_t depth) {
    return "select " + Repeat("(", depth) + "1" + Repeat(")", depth) + " from dual";
}

// The translator's outcome: "ok" or the error's text.
std::string Outcome(const std::string &sql) {
    try {
        dialect::SqliteDialect().Translate(sql);
        return "ok";
    } catch (const Error &e) {
        return e.what();
    }
}

TEST(HostileStatements, DeepNestingIsRefusedWithAClearErrorOnASmallStack) {
    const std::string tooDeep = "statement nested too deeply (more than " +
                                std::to_string(dialect::kMaxNesting) + " levels of parentheses)";
    struct {
        std::string sql;
        std::string outcome;
    } cases[] = {
        {Nested(dialect::kMaxNesting), "ok"},
        {Nested(dialect::kMaxNesting + 1), tooDeep},
        {Nested(5000), tooDeep},
        {Nested(40000), tooDeep},
        {"select " + Repeat("nvl(", 5000) + "1" + Repeat(", 2)", 5000) + " from dual", tooDeep},
        {"select " + Repeat("(", 40000) + " from dual", tooDeep}, // unbalanced and deep
        // Long chains at one level are no nesting: signs, CASEs, NOTs.
        {"select " + Repeat("- ", 40000) + "1 from dual", "ok"},
        {"select " + Repeat("case when 1 = 1 then ", 20000) + "1" + Repeat(" end", 20000) +
             " from dual",
         "ok"},
        {"select 1 from dual where " + Repeat("not ", 40000) + "1 = 1", "ok"},
        {"select " + Repeat("'a' || ", 40000) + "'b' from dual", "ok"},
    };
    for (const auto &c : cases) {
        std::string outcome;
        OnSmallStack([&] { outcome = Outcome(c.sql); });
        EXPECT_EQ(outcome, c.outcome) << c.sql.substr(0, 60);
    }
}

// Nesting that real statements use still runs (SQLite's own parser takes about 100
// levels; the translator lets more through and SQLite refuses them cleanly).
TEST(HostileStatements, NestedStatementsStillRun) {
    MemoryConnection db;
    EXPECT_EQ(db.First(Nested(60)), "1");
    EXPECT_EQ(db.First("select " + Repeat("nvl(", 30) + "7" + Repeat(", 2)", 30) + " from dual"),
              "7");
}

// A long statement's binds keep one number per name, in order of first appearance.
TEST(HostileStatements, ManyBindsKeepTheirNumbers) {
    std::string sql = "select ";
    for (int i = 0; i < 20000; ++i)
        sql += (i ? " + :p" : ":p") + std::to_string(i % 5000);
    const dialect::Translation t = dialect::SqliteDialect().Translate(sql);
    ASSERT_EQ(t.params.size(), 5000u);
    EXPECT_EQ(t.params[4999], "p4999");
    EXPECT_EQ(dialect::BindNames(sql).size(), 5000u);
}

} // namespace
