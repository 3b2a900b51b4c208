// Oracle's semantics on both engines, from one table of cases: each statement in the
// system's Oracle dialect, translated by the engine for SQLite and for PostgreSQL,
// must give the same value (the PostgreSQL compat functions are the engine's own
// script, CompatScript()). The PostgreSQL half skips, saying so, when no server is
// reachable.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "PgTestDatabase.h"
#include "dbe/Connection.h"
#include "dbe/Engine.h"
#include "dbe/Error.h"
#include "dbe/postgresql/CompatScript.h"

namespace vazod::dbe {
namespace {

struct Case {
    const char *oracle;
    const char *expected; // first value as text; "<NULL>" for NULL
};

// One case per rule or compat function; numbers read back as the SQLite driver
// writes them.
constexpr Case kCases[] = {
    {"SELECT NVL(NULL, 'x') FROM DUAL", "x"},
    {"SELECT DECODE(NULL, NULL, 'null matches null', 'no') FROM DUAL", "null matches null"},
    {"SELECT DECODE(2, 1, 'one', 2, 'two', 'other') FROM DUAL", "two"},
    {"SELECT DECODE(3, 1, 'one', 2, 'two') FROM DUAL", "<NULL>"},
    {"SELECT CASE WHEN '' IS NULL THEN 'empty text is null' END FROM DUAL", "empty text is null"},
    {"SELECT 'a' || NULL || 'b' FROM sys.dual", "ab"},
    {"SELECT NULL || '' FROM DUAL", "<NULL>"},
    {"SELECT 'R$' || 12.5 FROM DUAL", "R$12,5"},
    {"SELECT 'x' || 0.25 FROM DUAL", "x,25"},
    {"SELECT 'n' || 300 FROM DUAL", "n300"},
    {"SELECT TRUNC(12.78) FROM DUAL", "12"},
    {"SELECT TRUNC(12.789, 1) FROM DUAL", "12.7"},
    {"SELECT TO_NUMBER('12,5') FROM DUAL", "12.5"},
    {"SELECT TO_NUMBER('0042') FROM DUAL", "42"},
    {"SELECT TO_NUMBER(' -7,25 ') FROM DUAL", "-7.25"},
    {"SELECT TO_CHAR(1234) FROM DUAL", "1234"},
    {"SELECT TO_CHAR(TO_DATE('05/11/2011', 'dd/mm/yyyy'), 'dd/mm/yyyy') FROM DUAL", "05/11/2011"},
    {"SELECT TO_CHAR(TRUNC(TO_DATE('25/11/2011 10:30', 'dd/mm/yyyy hh24:mi'), 'MM'), 'dd/mm/yyyy') "
     "FROM DUAL",
     "01/11/2011"},
    {"SELECT TO_CHAR(TRUNC(TO_DATE('25/11/2011 10:30', 'dd/mm/yyyy hh24:mi')), 'dd/mm/yyyy "
     "hh24:mi') FROM DUAL",
     "25/11/2011 00:00"},
    {"SELECT TO_CHAR(TO_DATE('29/12/1899 06:00', 'dd/mm/yyyy hh24:mi'), 'dd/mm/yyyy hh24:mi') "
     "FROM DUAL",
     "29/12/1899 06:00"},
    {"SELECT COUNT(*) FROM DUAL WHERE SYSDATE > TO_DATE('01/01/2020', 'dd/mm/yyyy')", "1"},
    {"SELECT UPPER('ação à vista') FROM DUAL", "AÇÃO À VISTA"},
    {"SELECT LOWER('ÁGUA') FROM DUAL", "água"},
    {"SELECT CASE WHEN 'Abc' LIKE 'a%' THEN 'like ignores case' ELSE 'case-sensitive' END FROM "
     "DUAL",
     "case-sensitive"},
    {"SELECT CASE WHEN 'ção' LIKE '_ão' THEN 'one character' END FROM DUAL", "one character"},
    {"SELECT SUBSTR('abcdef', -2) FROM DUAL", "ef"},
    {"SELECT SUBSTR('abcdef', 0, 2) FROM DUAL", "ab"},
    {"SELECT SUBSTR('abc', 5) FROM DUAL", "<NULL>"},
    {"SELECT SUBSTR('abc', -5) FROM DUAL", "<NULL>"},
    {"SELECT SUBSTR('abcdef', 2, 0) FROM DUAL", "<NULL>"},
    {"SELECT SUBSTR('abcdef', 2.7, 2.9) FROM DUAL", "bc"},
    {"SELECT DBMS_LOB.SUBSTR('abcdef', 2, 3) FROM DUAL", "cd"},
    {"SELECT LPAD('7', 3, '0') FROM DUAL", "007"},
    {"SELECT RPAD('ab', 4, '.') FROM DUAL", "ab.."},
    {"SELECT TRIM('  x  ') FROM DUAL", "x"},
    {"SELECT LTRIM('xxab', 'x') FROM DUAL", "ab"},
    {"SELECT RTRIM('   ') FROM DUAL", "<NULL>"},
    {"SELECT REPLACE('a-b-c', '-') FROM DUAL", "abc"},
    {"SELECT INSTR('abcabc', 'c', 4) FROM DUAL", "6"},
    {"SELECT MOD(7, 0) FROM DUAL", "7"},
    {"SELECT MOD(7, 3) FROM DUAL", "1"},
    {"SELECT wm_concat(x) FROM (SELECT 'a' x FROM DUAL UNION ALL SELECT 'b' x FROM DUAL)", "a,b"},
    {"SELECT COUNT(*) FROM (SELECT 1 x FROM DUAL UNION ALL SELECT 2 x FROM DUAL)", "2"},
    {"SELECT MIN(x) OVER () FROM (SELECT NULL x FROM DUAL UNION ALL SELECT NULL x FROM DUAL "
     "UNION ALL SELECT 3 x FROM DUAL) ORDER BY 1",
     "3"},
};

enum class Target { Sqlite, Postgresql };

void PrintTo(Target t, std::ostream *os) {
    *os << (t == Target::Sqlite ? "SQLite" : "PostgreSQL");
}

class BothEngines : public ::testing::TestWithParam<Target> {
  protected:
    void SetUp() override {
        std::string url = "sqlite::memory:";
        if (GetParam() == Target::Postgresql) {
            if (testing::PgServerUrl().empty()) GTEST_SKIP() << testing::kNoPgServer;
            server_ = std::make_unique<testing::PgTestDatabase>();
            url = server_->Url();
        }
        handle_ = Engine::Instance().Connect(url);
        if (GetParam() == Target::Postgresql)
            handle_->connection->ExecuteNative(postgresql::CompatScript());
    }
    void TearDown() override {
        if (handle_) Engine::Instance().Disconnect(handle_);
    }

    std::string First(const std::string &sql, const char *bind = nullptr, const Value &value = {}) {
        auto cursor = handle_->connection->Prepare(sql);
        if (bind) cursor->Bind(bind, value);
        cursor->Execute();
        if (!cursor->Next()) return "<NO ROW>";
        if (cursor->KindAt(0) == Value::Kind::Null) return "<NULL>";
        return std::string(cursor->TextAt(0));
    }

    std::unique_ptr<testing::PgTestDatabase> server_;
    Handle *handle_ = nullptr;
};

TEST_P(BothEngines, OracleSemanticsOfEveryRule) {
    for (const Case &c : kCases) {
        try {
            EXPECT_EQ(First(c.oracle), c.expected) << c.oracle;
        } catch (const std::exception &e) {
            ADD_FAILURE() << c.oracle << ": " << e.what();
        }
    }
}

TEST_P(BothEngines, BindsAreOneValuePerNameAndEmptyTextIsNull) {
    EXPECT_EQ(First("SELECT :a || '-' || :A FROM DUAL", "a", Value::Text("x")), "x-x");
    EXPECT_EQ(First("SELECT NVL(:v, 'empty') FROM DUAL", "v", Value::Text("")), "empty");
    EXPECT_EQ(First("SELECT DECODE(:uf, '', 'all', :uf) FROM DUAL", "uf", Value()), "all");
    EXPECT_EQ(First("SELECT DECODE(:uf, '', 'all', :uf) FROM DUAL", "uf", Value::Text("SP")), "SP");
    EXPECT_EQ(First("SELECT 1 + :n FROM DUAL", "n", Value::Integer(2)), "3");
    // A text bind compared with a number column converts, as Oracle does.
    handle_->connection->Execute("INSERT INTO VAZOD.CLAUSULA_IN (CHAVE, NUMERO) VALUES (9, 7)");
    EXPECT_EQ(First("SELECT COUNT(*) FROM VAZOD.CLAUSULA_IN WHERE NUMERO = :code", "code",
                    Value::Text("7")),
              "1");
}

// Before 30/12/1899 the days count down while the time counts forward: 29/12/1899
// 06:00 is -1.25, and it comes back from the server as it went.
TEST_P(BothEngines, ADateBefore1900WithATimeComesBackAsItWent) {
    auto cursor = handle_->connection->Prepare("SELECT :d FROM DUAL");
    cursor->Bind("d", Value::Date(-1.25));
    cursor->Execute();
    ASSERT_TRUE(cursor->Next());
    EXPECT_EQ(cursor->FloatAt(0), -1.25);
}

TEST_P(BothEngines, PrivateTablesAreEachConnectionsOwn) {
    const std::string url = server_ ? server_->Url() : "sqlite::memory:";
    Handle *other = Engine::Instance().Connect(url);
    handle_->connection->Execute("INSERT INTO VAZOD.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 5102)");
    auto count = [](Handle *h) {
        auto cursor =
            h->connection->Prepare("SELECT COUNT(*) FROM VAZOD.CLAUSULA_IN WHERE CHAVE = 1");
        cursor->Execute();
        cursor->Next();
        return cursor->IntegerAt(0);
    };
    EXPECT_EQ(count(handle_), 1);
    EXPECT_EQ(count(other), 0);
    Engine::Instance().Disconnect(other);
}

// Another thread stops a long statement (a window's "Cancelar"): it fails at once,
// and so do the statements after it until the interruption is cleared; a cursor left
// open meanwhile (a dataset half read) does not keep the next run from working.
TEST_P(BothEngines, InterruptStopsTheRunningStatementAndTheConnectionGoesOn) {
    const std::string longStatement = GetParam() == Target::Sqlite
                                          ? "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + "
                                            "1 FROM c WHERE x < 2000000000) "
                                            "SELECT count(*) FROM c"
                                          : "SELECT pg_sleep(60)";
    auto open = handle_->connection->Prepare(
        "SELECT 1 FROM DUAL UNION ALL SELECT 2 FROM DUAL UNION ALL SELECT 3 FROM DUAL");
    open->Execute();
    ASSERT_TRUE(open->Next()); // stays open, half read
    std::atomic<bool> ended = false;
    std::exception_ptr failure;
    const auto start = std::chrono::steady_clock::now();
    std::thread worker([&] {
        try {
            handle_->connection->ExecuteNative(longStatement);
        } catch (...) {
            failure = std::current_exception();
        }
        ended = true;
    });
    // Asked again until it ends: a request made before the statement starts is lost.
    while (!ended) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        handle_->connection->Interrupt();
    }
    worker.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_THROW(std::rethrow_exception(failure), Error);
    // Until cleared, the next long statement fails too: the stopped work ends there.
    EXPECT_THROW(handle_->connection->ExecuteNative(longStatement), Error);
    handle_->connection->ClearInterrupt();
    EXPECT_EQ(First("SELECT 1 FROM DUAL"), "1");
}

// A detail query runs ahead for the master rows that come next (PostgreSQL: in one
// pipeline). Each later run bound to one of those values takes the rows made then;
// a run that failed ahead (and those after it) runs again, the failure with its own
// error; any other value runs as usual, and the connection goes on. SQLite runs
// nothing ahead.
TEST_P(BothEngines, RunsMadeAheadGiveEachRunItsRowsAndLeaveFailuresToTheRun) {
    handle_->connection->Execute("INSERT INTO VAZOD.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 100)");
    auto cursor = handle_->connection->Prepare(
        "SELECT NUMERO / :d, :d FROM VAZOD.CLAUSULA_IN WHERE CHAVE = 1");
    auto run = [&](int64_t d) {
        cursor->Bind("d", Value::Integer(d));
        cursor->Execute();
        EXPECT_TRUE(cursor->Next()) << d;
        const std::string quotient(cursor->TextAt(0));
        EXPECT_EQ(cursor->IntegerAt(1), d);
        EXPECT_FALSE(cursor->Next());
        return quotient;
    };
    EXPECT_EQ(run(1), "100");
    EXPECT_EQ(cursor->RunsAhead(), GetParam() == Target::Postgresql);
    cursor->RunAhead(
        {{Value::Integer(2)}, {Value::Integer(5)}, {Value::Integer(0)}, {Value::Integer(4)}}, true);
    // Made ahead: a change after it is not in those runs, as it is in any other.
    handle_->connection->Execute("UPDATE VAZOD.CLAUSULA_IN SET NUMERO = 200 WHERE CHAVE = 1");
    const bool ahead = cursor->RunsAhead();
    EXPECT_EQ(run(2), ahead ? "50" : "100");
    EXPECT_EQ(run(5), ahead ? "20" : "40");
    EXPECT_EQ(run(4), "50"); // after the one that failed: aborted ahead, so run now
    EXPECT_EQ(run(5), "40"); // taken once: the next run goes to the database
    EXPECT_EQ(run(8), "25");
    if (ahead) { // Oracle's ORA-01476; SQLite gives NULL
        cursor->Bind("d", Value::Integer(0));
        EXPECT_THROW(cursor->Execute(), Error);
    }
    EXPECT_EQ(First("SELECT 1 FROM DUAL"), "1");
}

// Another thread interrupts while runs made ahead are on the server (their results
// being waited for): they stop, the connection leaves the pipeline, the runs fail
// until the interruption is cleared, and then they run as usual.
TEST_P(BothEngines, AnInterruptDuringRunsMadeAheadLeavesTheConnectionUsable) {
    if (GetParam() == Target::Sqlite) GTEST_SKIP() << "SQLite runs nothing ahead here";
    auto cursor = handle_->connection->Prepare("SELECT PG_SLEEP(:s), :s FROM DUAL");
    ASSERT_TRUE(cursor->RunsAhead());
    std::atomic<bool> ended = false;
    std::thread stopper([&] {
        while (!ended) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            handle_->connection->Interrupt();
        }
    });
    const auto start = std::chrono::steady_clock::now();
    cursor->RunAhead({{Value::Integer(30)}, {Value::Integer(30)}, {Value::Integer(0)}}, true);
    cursor->Bind("s", Value::Integer(0));
    EXPECT_THROW(cursor->Execute(), Error); // interrupted until cleared
    ended = true;
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    handle_->connection->ClearInterrupt();
    cursor->Execute();
    EXPECT_TRUE(cursor->Next());
    EXPECT_EQ(First("SELECT 1 FROM DUAL"), "1");
}

INSTANTIATE_TEST_SUITE_P(Engines, BothEngines,
                         ::testing::Values(Target::Sqlite, Target::Postgresql),
                         [](const auto &info) {
                             return info.param == Target::Sqlite ? "Sqlite" : "Postgresql";
                         });

} // namespace
} // namespace vazod::dbe
