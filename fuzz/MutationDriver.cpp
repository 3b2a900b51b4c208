// Runs a libFuzzer-style target (LLVMFuzzerTestOneInput) without libFuzzer: every
// file of the corpus folders given is run first (so a crash once found stays a test
// case), then seeded random mutations of the corpus. No coverage guidance: a
// bounded, reproducible smoke run for the test command, and a long run for
// scripts/fuzz when clang's libFuzzer is not there. Flags as libFuzzer reads them:
//   -runs=N  -seed=S  -max_total_time=SECONDS  -max_len=BYTES  [CORPUS_DIR|FILE]...
// On a crash (signal or uncaught exception) the input is written to
// crash-<iteration> in the current folder before the process dies.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

using Input = std::vector<uint8_t>;

// The input being run, for the crash handlers (plain storage: they may only write).
const Input *current = nullptr;
char crashName[64] = "crash";

void SaveCurrent() {
    if (current == nullptr) return;
    const int fd = ::open(crashName, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    ssize_t ignored = ::write(fd, current->data(), current->size());
    (void)ignored;
    ::close(fd);
    const char note[] = "mutation driver: the crashing input is in ";
    ignored = ::write(2, note, sizeof note - 1);
    ignored = ::write(2, crashName, std::strlen(crashName));
    ignored = ::write(2, "\n", 1);
}

void OnSignal(int sig) {
    SaveCurrent();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

Input ReadFile(const std::filesystem::path &file) {
    std::ifstream in(file, std::ios::binary);
    return Input(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void RunOne(const Input &input) {
    current = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    current = nullptr;
}

// One to four edits: flip a bit, set a byte, insert, erase, repeat a slice (to grow
// nesting and chains), or splice in a slice of another input.
Input Mutate(const Input &base, const std::vector<Input> &pool, std::mt19937_64 &rng,
             size_t maxLen) {
    Input m = base;
    auto pick = [&](size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng() % n); };
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        switch (rng() % 6) {
        case 0:
            if (!m.empty()) m[pick(m.size())] ^= static_cast<uint8_t>(1u << (rng() % 8));
            break;
        case 1:
            if (!m.empty()) m[pick(m.size())] = static_cast<uint8_t>(rng());
            break;
        case 2:
            m.insert(m.begin() + static_cast<std::ptrdiff_t>(pick(m.size() + 1)),
                     static_cast<uint8_t>(rng()));
            break;
        case 3:
            if (!m.empty()) {
                const size_t at = pick(m.size());
                const size_t n = 1 + pick(std::min<size_t>(m.size() - at, 16));
                m.erase(m.begin() + static_cast<std::ptrdiff_t>(at),
                        m.begin() + static_cast<std::ptrdiff_t>(at + n));
            }
            break;
        case 4:
            if (!m.empty()) {
                const size_t at = pick(m.size());
                const size_t n = 1 + pick(std::min<size_t>(m.size() - at, 32));
                const Input slice(m.begin() + static_cast<std::ptrdiff_t>(at),
                                  m.begin() + static_cast<std::ptrdiff_t>(at + n));
                const size_t times = 1 + pick(64);
                for (size_t t = 0; t < times && m.size() < maxLen; ++t)
                    m.insert(m.begin() + static_cast<std::ptrdiff_t>(at), slice.begin(),
                             slice.end());
            }
            break;
        default: {
            const Input &other = pool[pick(pool.size())];
            if (other.empty()) break;
            const size_t at = pick(other.size());
            const size_t n = 1 + pick(std::min<size_t>(other.size() - at, 64));
            m.insert(m.begin() + static_cast<std::ptrdiff_t>(pick(m.size() + 1)),
                     other.begin() + static_cast<std::ptrdiff_t>(at),
                     other.begin() + static_cast<std::ptrdiff_t>(at + n));
        }
        }
    }
    if (m.size() > maxLen) m.resize(maxLen);
    return m;
}

} // namespace

int main(int argc, char **argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    long long runs = -1, seconds = 0;
    unsigned long long seed = 1;
    size_t maxLen = 4096;
    std::vector<Input> pool;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("-runs=", 0) == 0)
            runs = std::atoll(a.c_str() + 6);
        else if (a.rfind("-seed=", 0) == 0)
            seed = std::strtoull(a.c_str() + 6, nullptr, 10);
        else if (a.rfind("-max_total_time=", 0) == 0)
            seconds = std::atoll(a.c_str() + 16);
        else if (a.rfind("-max_len=", 0) == 0)
            maxLen = std::strtoull(a.c_str() + 9, nullptr, 10);
        else if (a.rfind("-", 0) == 0)
            continue; // other libFuzzer flags
        else if (std::filesystem::is_directory(a)) {
            for (const auto &entry : std::filesystem::directory_iterator(a))
                if (entry.is_regular_file()) pool.push_back(ReadFile(entry.path()));
        } else {
            pool.push_back(ReadFile(a));
        }
    }
    if (runs < 0 && seconds == 0) runs = 10000;
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        ::signal(sig, OnSignal);
    std::set_terminate([] {
        SaveCurrent();
        std::abort();
    });

    const size_t corpusFiles = pool.size();
    std::snprintf(crashName, sizeof crashName, "crash-corpus");
    for (const Input &input : pool)
        RunOne(input); // the corpus, crashes found earlier included
    if (pool.empty()) pool.emplace_back();

    std::mt19937_64 rng(seed);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    long long done = 0;
    for (; runs < 0 || done < runs; ++done) {
        if (seconds > 0 && (done & 255) == 0 && std::chrono::steady_clock::now() > deadline) break;
        Input m = Mutate(pool[rng() % pool.size()], pool, rng, maxLen);
        std::snprintf(crashName, sizeof crashName, "crash-seed%llu-run%lld", seed, done);
        RunOne(m);
        if (rng() % 16 == 0 && pool.size() < 4096) pool.push_back(std::move(m));
    }
    std::printf("mutation driver: %zu corpus files, %lld mutations (seed %llu, %zu inputs kept "
                "to mutate), no crash\n",
                corpusFiles, done, seed, pool.size());
    return 0;
}
