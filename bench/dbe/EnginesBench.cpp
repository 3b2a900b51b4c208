// The same book on both engines in one run: a demo stand-in of N documents (default
// 100,000, seed 1) written to SQLite and to a fresh database on the PostgreSQL server,
// then company 1's register over the stand-in's whole period printed to a PDF by
// vazod-livro-saidas from each. Prints both times, the ratio PostgreSQL / SQLite
// (goal: 2 at most) and whether the two books read back the same (pdftotext).
//
//   bench_dbe_engines [--documents N] [--pg URL]     (URL default: VAZOD_TEST_PG_URL)

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dbe/Engine.h"
#include "generator/StandIn.h"

namespace fs = std::filesystem;

namespace {

std::string Quoted(const std::string &s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

double RunSeconds(const std::string &command) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string ReadFile(const fs::path &path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void OnServer(const std::string &url, const std::string &sql) {
    auto &engine = vazod::dbe::Engine::Instance();
    vazod::dbe::Handle *h = engine.Connect(url);
    h->connection->ExecuteNative(sql);
    engine.Disconnect(h);
}

// The URL with another database name.
std::string WithDatabase(const std::string &url, const std::string &database) {
    const size_t authority = url.find("://") + 3;
    const size_t slash = url.find('/', authority);
    const size_t query = url.find('?', authority);
    const size_t end = query == std::string::npos ? url.size() : query;
    if (slash == std::string::npos || slash > end)
        return url.substr(0, end) + "/" + database + url.substr(end);
    return url.substr(0, slash + 1) + database + url.substr(end);
}

} // namespace

int main(int argc, char **argv) {
    long documents = 100000;
    std::string server = std::getenv("VAZOD_TEST_PG_URL") ? std::getenv("VAZOD_TEST_PG_URL") : "";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--documents")
            documents = std::atol(argv[i + 1]);
        else if (a == "--pg")
            server = argv[i + 1];
    }
    if (server.empty()) {
        std::fprintf(stderr,
                     "bench_dbe_engines: no PostgreSQL server (--pg URL, or VAZOD_TEST_PG_URL "
                     "from scripts/start-services); nothing measured\n");
        return 0;
    }
    const fs::path bin = fs::canonical("/proc/self/exe").parent_path();
    const fs::path scratch =
        fs::temp_directory_path() / ("vazod-engines-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    const std::string database = "vazod_bench_" + std::to_string(getpid());
    const std::string sqlite = "sqlite:" + (scratch / "db").string();
    const std::string postgres = WithDatabase(server, database);
    int status = 0;
    try {
        OnServer(server, "CREATE DATABASE " + database);
        vazod::hostdb::StandInOptions options;
        options.documents = documents;
        options.seed = 1;
        const auto a = vazod::hostdb::CreateStandInAt(sqlite, options);
        const auto b = vazod::hostdb::CreateStandInAt(postgres, options);
        std::printf("stand-in: %ld documents, checksums %016llx (SQLite) %016llx (PostgreSQL)\n",
                    documents, static_cast<unsigned long long>(a.checksum),
                    static_cast<unsigned long long>(b.checksum));
        double seconds[2];
        const std::string urls[2] = {sqlite, postgres};
        for (int e = 0; e < 2; ++e) {
            const fs::path pdf = scratch / ("livro" + std::to_string(e) + ".pdf");
            seconds[e] = RunSeconds((bin / "vazod-livro-saidas").string() + " --db " +
                                    Quoted(urls[e]) + " --pdf " + Quoted(pdf.string()) +
                                    " --empresa 1 --inicio 01/01/2026 --fim 30/06/2026 --livro 1 "
                                    "--folha 2 2>/dev/null");
            RunSeconds("pdftotext -layout " + Quoted(pdf.string()) + " " +
                       Quoted((scratch / ("livro" + std::to_string(e) + ".txt")).string()));
        }
        const bool same = ReadFile(scratch / "livro0.txt") == ReadFile(scratch / "livro1.txt");
        // Records of the same date, number and state (an NF-e and an NFC-e of one
        // number) tie in the register's order, which leaves them to the engine.
        std::printf("company 1's book: SQLite %.2f s, PostgreSQL %.2f s; ratio %.2f (goal <= 2); "
                    "books %s\n",
                    seconds[0], seconds[1], seconds[1] / seconds[0],
                    same ? "read back the same"
                         : "differ (in the order of records that tie in the register's ORDER BY?)");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_dbe_engines: %s\n", e.what());
        status = 1;
    }
    try {
        OnServer(server, "DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
    } catch (...) {
    }
    fs::remove_all(scratch);
    return status;
}
