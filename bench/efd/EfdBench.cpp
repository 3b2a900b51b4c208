// Reading EFD ICMS/IPI files and printing their books, each against a baseline run in
// the same process:
// - reading: a synthetic file of M MB (default 100) streamed by the reader, against
//   reading the same bytes alone in the same blocks and finding their lines (the
//   least any line reader does): MB/s and records/s of each, the ratio, and the peak
//   memory of the read (flat: the reader holds a block and a document);
// - import + print: the largest public file of ../shared/data/efd (or FILE) loaded
//   into a stand-in and printed by vazod-livro-saidas --efd (the file with the most
//   documents): documents/s, against
//   reading the file alone, and the command's peak memory;
// - conferência: that file loaded with vazod-hostdb import-efd and the book of its
//   month checked against the same file (vazod-livro-saidas --conferir --efd):
//   documents/s, against reading the file alone, and the command's peak memory.
//
//   bench_efd [--megabytes M] [--file FILE]   (VAZOD_SHARED_DATA names the data folder)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Measure.h"
#include "SyntheticEfd.h"
#include "core/DateTime.h"
#include "fiscal/efd/EfdReader.h"

namespace fs = std::filesystem;
using namespace vazod;

namespace {

// Lines of the file, read in 1 MiB blocks: the baseline.
std::int64_t CountLines(const fs::path &file) {
    std::FILE *in = std::fopen(file.c_str(), "rb");
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::vector<char> block(1 << 20);
    std::int64_t lines = 0;
    for (std::size_t got; (got = std::fread(block.data(), 1, block.size(), in)) > 0;)
        for (const char *p = block.data(), *end = p + got;
             (p = static_cast<const char *>(std::memchr(p, '\n', end - p))); ++p)
            ++lines;
    std::fclose(in);
    return lines;
}

struct Counting : fiscal::efd::EfdHandler {
    std::int64_t documents = 0;
    core::TDateTime first = 0, last = 0;
    void OnHeader(const fiscal::efd::Header &h) override {
        first = h.dtIni;
        last = h.dtFin;
    }
    void OnDocument(const fiscal::efd::Document &) override { ++documents; }
};

// The public file with the most documents.
fs::path LargestPublicFile() {
    const char *env = std::getenv("VAZOD_SHARED_DATA");
    const fs::path dir = fs::path(env && *env ? env : VAZOD_SHARED_DATA_DIR) / "efd";
    fs::path largest;
    std::int64_t most = 0;
    std::error_code ec;
    for (const fs::directory_entry &e : fs::directory_iterator(dir, ec)) {
        Counting c;
        try {
            fiscal::efd::ReadEfdFile(e.path().string(), c);
        } catch (const std::exception &) {
            continue; // the manifest, the README, a file refused
        }
        if (c.documents > most) {
            most = c.documents;
            largest = e.path();
        }
    }
    return largest;
}

// Runs the command, waits; its wall time and peak memory (kB). An exit status other
// than 0 (or `alsoFine`) is a failure.
double RunMeasured(const std::vector<std::string> &args, long &peakKb, int alsoFine = 0) {
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    double seconds = 0;
    int status = 0;
    rusage usage{};
    seconds = bench::Seconds([&] {
        std::fflush(nullptr); // else the child writes what is still buffered again
        const pid_t pid = fork();
        if (pid == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        wait4(pid, &status, 0, &usage);
    });
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != alsoFine))
        throw std::runtime_error("failed: " + args[0]);
    peakKb = usage.ru_maxrss;
    return seconds;
}

} // namespace

int main(int argc, char **argv) {
    int megabytes = 100;
    fs::path file;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--megabytes") megabytes = std::atoi(argv[i + 1]);
        if (a == "--file") file = argv[i + 1];
    }
    const fs::path scratch =
        fs::temp_directory_path() / ("vazod-efd-bench-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    int status = 0;
    try {
        const fs::path synthetic = scratch / "synthetic.txt";
        const std::int64_t written = bench::WriteSyntheticEfd(synthetic, megabytes);
        const double mb = static_cast<double>(fs::file_size(synthetic)) / 1e6;
        std::int64_t lines = 0;
        const double baseline = bench::Seconds([&] { lines = CountLines(synthetic); });
        Counting counting;
        fiscal::efd::EfdReading reading;
        const long before = bench::PeakRssKb();
        bench::ResetPeakRss();
        const double read = bench::Seconds(
            [&] { reading = fiscal::efd::ReadEfdFile(synthetic.string(), counting); });
        const long peak = bench::PeakRssKb();
        std::printf("reading %.0f MB (%lld documents, %lld records, %zu findings):\n"
                    "  bytes and lines alone %.3f s (%.0f MB/s); the EFD reader %.3f s (%.0f MB/s, "
                    "%.2f M records/s); ratio %.2f (goal: >= 100 MB/s)\n"
                    "  peak memory of the read %ld kB (%ld kB before it)\n",
                    mb, static_cast<long long>(written), static_cast<long long>(lines),
                    reading.findings.size(), baseline, mb / baseline, read, mb / read,
                    static_cast<double>(lines) / read / 1e6, read / baseline, peak, before);

        if (file.empty()) file = LargestPublicFile();
        if (file.empty()) {
            std::printf("import + print: no public EFD file (../shared/data/efd or "
                        "VAZOD_SHARED_DATA); not measured\n");
        } else {
            Counting alone;
            const double readAlone =
                bench::Seconds([&] { fiscal::efd::ReadEfdFile(file.string(), alone); });
            const fs::path bin = fs::canonical("/proc/self/exe").parent_path();
            long commandPeak = 0;
            const double printed = RunMeasured({(bin / "vazod-livro-saidas").string(), "--efd",
                                                file.string(), "--livro", "1", "--folha", "2",
                                                "--pdf", (scratch / "livro.pdf").string()},
                                               commandPeak);
            std::printf(
                "import + print of %s (%lld C100, %.1f MB):\n"
                "  reading alone %.3f s; vazod-livro-saidas --efd %.2f s (%.0f documents/s; "
                "goal: 14,000 in under 3 s); ratio %.1f; peak memory %ld kB\n",
                file.filename().c_str(), static_cast<long long>(alone.documents),
                static_cast<double>(fs::file_size(file)) / 1e6, readAlone, printed,
                static_cast<double>(alone.documents) / printed, printed / readAlone, commandPeak);

            // The conferência finds what the file holds (its numbering's gaps): status 3.
            const std::string db = "sqlite:" + (scratch / "conferencia").string();
            long importPeak = 0, checkPeak = 0;
            RunMeasured({(bin / "vazod-hostdb").string(), "import-efd", db, file.string()},
                        importPeak);
            const auto day = [](core::TDateTime d) {
                return core::FormatDateTime("dd/mm/yyyy", d);
            };
            const double checked = RunMeasured(
                {(bin / "vazod-livro-saidas").string(), "--conferir", "--db", db, "--empresa", "1",
                 "--inicio", day(alone.first), "--fim", day(alone.last), "--efd", file.string(),
                 "--pdf", (scratch / "conferencia.pdf").string()},
                checkPeak, 3);
            std::printf("conferência of its book against the file (--conferir --efd, with the "
                        "report's PDF):\n"
                        "  %.2f s (%.0f documents/s); ratio %.1f to reading alone; peak memory "
                        "%ld kB\n",
                        checked, static_cast<double>(alone.documents) / checked,
                        checked / readAlone, checkPeak);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_efd: %s\n", e.what());
        status = 1;
    }
    fs::remove_all(scratch);
    return status;
}
