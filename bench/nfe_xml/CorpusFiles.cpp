#include "CorpusFiles.h"

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "InvoiceCorpus.h"

namespace vazod::bench {

namespace fs = std::filesystem;

namespace {

bool Stamped(const fs::path &dir, std::int64_t invoices) {
    std::ifstream stamp(dir / "invoices.count");
    std::int64_t n = -1;
    return stamp >> n && n == invoices;
}

void Stamp(const fs::path &dir, std::int64_t invoices) {
    std::ofstream(dir / "invoices.count") << invoices << "\n";
}

// Runs work(i) for i in [0, count) on four threads.
template <typename Work> void InParallel(std::int64_t count, Work work) {
    std::atomic<std::int64_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < 4; ++t)
        pool.emplace_back([&] {
            for (std::int64_t i; (i = next++) < count;)
                work(i);
        });
    for (std::thread &t : pool)
        t.join();
}

void Fresh(const fs::path &dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
}

} // namespace

void EnsureXmlFolder(const fs::path &dir, std::int64_t invoices) {
    if (Stamped(dir, invoices)) return;
    std::printf("  writing %lld invoices to %s ...\n", static_cast<long long>(invoices),
                dir.c_str());
    std::fflush(stdout);
    Fresh(dir);
    const std::int64_t folders = (invoices + 999) / 1000;
    for (std::int64_t f = 0; f < folders; ++f)
        fs::create_directories(dir / std::to_string(f));
    InParallel(invoices, [&](std::int64_t i) {
        const std::string xml = MakeInvoice(i + 1);
        std::ofstream(dir / std::to_string(i / 1000) / ("nfe-" + std::to_string(i + 1) + ".xml"),
                      std::ios::binary)
            .write(xml.data(), static_cast<std::streamsize>(xml.size()));
    });
    Stamp(dir, invoices);
}

void EnsureZipFolder(const fs::path &dir, std::int64_t invoices) {
    if (Stamped(dir, invoices)) return;
    std::printf("  writing %lld invoices to zip archives in %s ...\n",
                static_cast<long long>(invoices), dir.c_str());
    std::fflush(stdout);
    Fresh(dir);
    constexpr std::int64_t kPerZip = 10000;
    InParallel((invoices + kPerZip - 1) / kPerZip, [&](std::int64_t z) {
        const fs::path file = dir / ("mes-" + std::to_string(z) + ".zip");
        int error = 0;
        zip_t *archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!archive) throw std::runtime_error("cannot create " + file.string());
        const std::int64_t first = z * kPerZip, last = std::min(invoices, first + kPerZip);
        for (std::int64_t i = first; i < last; ++i) {
            const std::string xml = MakeInvoice(i + 1);
            void *copy = std::malloc(xml.size()); // libzip frees it once written
            std::memcpy(copy, xml.data(), xml.size());
            zip_source_t *source = zip_source_buffer(archive, copy, xml.size(), 1);
            const zip_int64_t index =
                zip_file_add(archive, ("nfe-" + std::to_string(i + 1) + ".xml").c_str(), source, 0);
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
        }
        if (zip_close(archive) != 0) throw std::runtime_error("cannot write " + file.string());
    });
    Stamp(dir, invoices);
}

RawRead ReadFilesAlone(const fs::path &dir, unsigned threads) {
    std::vector<fs::path> files;
    for (const auto &entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && (name.ends_with(".xml") || name.ends_with(".zip")))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::atomic<std::size_t> next{0};
    std::atomic<std::uint64_t> bytes{0};
    auto work = [&] {
        std::vector<char> buffer(64 * 1024);
        for (std::size_t i; (i = next++) < files.size();) {
            FILE *f = std::fopen(files[i].c_str(), "rb");
            if (!f) continue;
            for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0;)
                bytes += n;
            std::fclose(f);
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread &t : pool)
        t.join();
    return {files.size(), bytes.load()};
}

} // namespace vazod::bench
