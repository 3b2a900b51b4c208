// How translation time grows with a statement's length: statements of 4,000 and of
// 32,000 terms of several shapes (a sum of columns, a concatenation, DECODEs, binds,
// numeric comparisons, nested function calls) translated for SQLite. Time linear in
// the length gives a ratio near 8; prints each shape's times and ratio.
//   bench_dbe_translator [small-terms] [large-terms]   (default 4000 32000)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include "dbe/dialect/Dialect.h"

using namespace vazod::dbe::dialect;

namespace {

struct Shape {
    const char *name;
    std::function<std::string(int)> term; // the i-th term of the select list
    const char *separator;
};

std::string Statement(const Shape &shape, int terms) {
    std::string sql = "SELECT ";
    for (int i = 0; i < terms; ++i) {
        if (i > 0) sql += shape.separator;
        sql += shape.term(i);
    }
    return sql + " FROM DUAL";
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Processor time of this thread, best of a few runs: other processes on a busy
// machine disturb the ratio less.
double Seconds(const std::string &sql) {
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const double start = ThreadCpuSeconds();
        const Translation t = SqliteDialect().Translate(sql);
        best = std::min(best, ThreadCpuSeconds() - start);
        if (t.statements.empty()) std::abort();
    }
    return best;
}

} // namespace

int main(int argc, char **argv) {
    const int small = argc > 1 ? std::atoi(argv[1]) : 4000;
    const int large = argc > 2 ? std::atoi(argv[2]) : 32000;
    const Shape shapes[] = {
        {"sum of columns", [](int i) { return "A" + std::to_string(i % 50); }, " + "},
        {"sum of numbers", [](int) { return std::string("1"); }, " + "},
        {"concatenation", [](int i) { return "NVL(C" + std::to_string(i % 7) + ", 'x')"; }, " || "},
        {"decodes", [](int i) { return "DECODE(A, " + std::to_string(i) + ", 1, 0)"; }, ", "},
        {"binds", [](int i) { return ":P" + std::to_string(i); }, " + "},
        {"comparisons",
         [](int i) { return "CASE WHEN B = '" + std::to_string(i) + "' THEN 1 END"; }, ", "},
        {"schema calls", [](int) { return std::string("vazod.so_numero(D)"); }, ", "},
    };
    std::printf("%-16s %10s %10s %8s\n", "shape", "small s", "large s", "ratio");
    double worst = 0;
    for (const Shape &shape : shapes) {
        const double a = Seconds(Statement(shape, small));
        const double b = Seconds(Statement(shape, large));
        const double ratio = b / a;
        worst = std::max(worst, ratio);
        std::printf("%-16s %10.4f %10.4f %8.1f\n", shape.name, a, b, ratio);
    }
    std::printf("terms %d -> %d (x%.0f): worst ratio %.1f (linear: ~%.0f)\n", small, large,
                double(large) / small, worst, double(large) / small);
    return 0;
}
