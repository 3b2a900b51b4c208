#include "fiscal/nfe/XmlFolder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "core/Exceptions.h"
#include "core/Text.h"
#include "fiscal/nfe/NfeReader.h"
#include "zip/ZipArchive.h"

namespace vazod::fiscal::nfe {

namespace fs = std::filesystem;

namespace {

bool HasExtension(const std::string &name, const char *ext) {
    const std::size_t n = std::strlen(ext);
    return name.size() > n && core::SameText(name.substr(name.size() - n), ext);
}

XmlRead ReadPlainFile(const fs::path &file, const std::string &origin) {
    XmlRead r{origin, std::nullopt, ""};
    std::unique_ptr<FILE, int (*)(FILE *)> f(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!f) {
        r.error = "não foi possível abrir o arquivo";
        return r;
    }
    try {
        NfeStreamReader reader;
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), f.get());
            if (n == 0) {
                if (std::ferror(f.get())) throw core::Exception("erro de leitura do arquivo");
                break;
            }
            reader.Feed(buffer.data(), n, false);
        }
        reader.Feed(nullptr, 0, true);
        r.content = reader.Content();
    } catch (const std::exception &e) {
        r.error = e.what();
    }
    return r;
}

void ReadArchive(const fs::path &file, const std::string &origin, std::vector<XmlRead> &out,
                 std::uint64_t maxEntryBytes) {
    try {
        zip::ZipArchive archive(file);
        for (std::size_t i = 0; i < archive.EntryCount(); ++i) {
            zip::ZipEntry entry;
            try {
                entry = archive.Entry(i);
            } catch (const std::exception &e) {
                out.push_back({origin + ":#" + std::to_string(i + 1), std::nullopt, e.what()});
                continue;
            }
            const std::string where = origin + ":" + entry.name;
            if (entry.directory) continue;
            if (!zip::IsPlainEntryName(entry.name)) {
                out.push_back({where, std::nullopt,
                               "caminho inválido na entrada do arquivo compactado (não lida)"});
                continue;
            }
            if (!HasExtension(entry.name, ".xml")) continue;
            if (entry.encrypted) {
                out.push_back({where, std::nullopt, "entrada protegida por senha (não lida)"});
                continue;
            }
            XmlRead r{where, std::nullopt, ""};
            try {
                NfeStreamReader reader;
                archive.Read(
                    i, [&](const char *data, std::size_t n) { reader.Feed(data, n, false); },
                    maxEntryBytes);
                reader.Feed(nullptr, 0, true);
                r.content = reader.Content();
            } catch (const std::exception &e) {
                r.error = e.what();
            }
            out.push_back(std::move(r));
        }
    } catch (const std::exception &e) {
        out.push_back({origin, std::nullopt, e.what()});
    }
}

std::vector<XmlRead> ReadUnit(const fs::path &file, const std::string &origin,
                              std::uint64_t maxEntryBytes) {
    std::vector<XmlRead> out;
    if (HasExtension(file.filename().string(), ".zip"))
        ReadArchive(file, origin, out, maxEntryBytes);
    else
        out.push_back(ReadPlainFile(file, origin));
    for (XmlRead &r : out)
        r.file = file;
    return out;
}

} // namespace

void ReadXmlFile(const fs::path &file, const std::string &origin,
                 const std::function<void(XmlRead &&)> &each, std::uint64_t maxEntryBytes) {
    for (XmlRead &r : ReadUnit(file, origin, maxEntryBytes))
        each(std::move(r));
}

XmlFolderCounts ReadXmlFolder(const fs::path &folder, const std::function<void(XmlRead &&)> &each,
                              const XmlFolderOptions &options) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw core::Exception("Pasta dos XML não encontrada: " + folder.string());
    XmlFolderCounts counts;
    std::vector<fs::path> units;
    // Symbolic links to folders are not followed: a loop would never end.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec)
        throw core::Exception("Não foi possível ler a pasta " + folder.string() + ": " +
                              ec.message());
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec)
            throw core::Exception("Não foi possível ler a pasta " + folder.string() + ": " +
                                  ec.message());
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        const std::string name = it->path().filename().string();
        if (HasExtension(name, ".xml") || HasExtension(name, ".zip"))
            units.push_back(it->path());
        else
            ++counts.ignored;
    }
    std::sort(units.begin(), units.end());
    counts.files = units.size();

    // Batches read in parallel and handed over in order: memory holds one batch.
    const std::size_t batch = 64;
    const unsigned threads = std::max(1u, options.threads);
    for (std::size_t start = 0; start < units.size(); start += batch) {
        if (options.cancel && options.cancel->load()) throw core::EAbort();
        const std::size_t end = std::min(units.size(), start + batch);
        std::vector<std::vector<XmlRead>> results(end - start);
        std::atomic<std::size_t> next{start};
        auto work = [&] {
            for (std::size_t i; (i = next++) < end;) {
                if (options.cancel && options.cancel->load()) return;
                results[i - start] =
                    ReadUnit(units[i], fs::relative(units[i], folder).generic_string(),
                             options.maxEntryBytes);
            }
        };
        std::vector<std::thread> pool;
        for (unsigned t = 1; t < threads; ++t)
            pool.emplace_back(work);
        work();
        for (std::thread &t : pool)
            t.join();
        if (options.cancel && options.cancel->load()) throw core::EAbort();
        for (std::size_t i = start; i < end; ++i) {
            for (XmlRead &r : results[i - start])
                each(std::move(r));
            if (options.progress) options.progress(i + 1, units.size());
        }
    }
    return counts;
}

} // namespace vazod::fiscal::nfe
