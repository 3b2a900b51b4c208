#include "fiscal/nfe/XmlFolder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "core/Exceptions.h"
#include "core/Text.h"
#include "fiscal/nfe/NfeReader.h"
#include "fiscal/nfe/OrderedReads.h"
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

void ReadArchive(const fs::path &file, const std::string &origin, const Emit &out,
                 std::uint64_t maxEntryBytes) {
    try {
        zip::ZipArchive archive(file);
        for (std::size_t i = 0; i < archive.EntryCount(); ++i) {
            zip::ZipEntry entry;
            try {
                entry = archive.Entry(i);
            } catch (const std::exception &e) {
                out({origin + ":#" + std::to_string(i + 1), std::nullopt, e.what()});
                continue;
            }
            const std::string where = origin + ":" + entry.name;
            if (entry.directory) continue;
            if (!zip::IsPlainEntryName(entry.name)) {
                out({where, std::nullopt,
                     "caminho inválido na entrada do arquivo compactado (não lida)"});
                continue;
            }
            if (!HasExtension(entry.name, ".xml")) continue;
            if (entry.encrypted) {
                out({where, std::nullopt, "entrada protegida por senha (não lida)"});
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
            out(std::move(r));
        }
    } catch (const std::exception &e) {
        out({origin, std::nullopt, e.what()});
    }
}

// One file's reads, each with the file it came from.
void ReadUnit(const fs::path &file, const std::string &origin, std::uint64_t maxEntryBytes,
              const Emit &each) {
    const Emit withFile = [&](XmlRead &&r) {
        r.file = file;
        each(std::move(r));
    };
    if (HasExtension(file.filename().string(), ".zip"))
        ReadArchive(file, origin, withFile, maxEntryBytes);
    else
        withFile(ReadPlainFile(file, origin));
}

} // namespace

void ReadXmlFile(const fs::path &file, const std::string &origin,
                 const std::function<void(XmlRead &&)> &each, std::uint64_t maxEntryBytes) {
    ReadUnit(file, origin, maxEntryBytes, each);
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

    // Read on worker threads, handed over in order, a few files at a time.
    OrderedReadsOptions o;
    o.threads = options.threads;
    o.cancel = options.cancel;
    ReadInOrder(
        units.size(),
        [&](std::size_t i, const Emit &emit) {
            ReadUnit(units[i], fs::relative(units[i], folder).generic_string(),
                     options.maxEntryBytes, emit);
        },
        each,
        [&](std::size_t done) {
            if (options.progress) options.progress(done, units.size());
        },
        o);
    return counts;
}

} // namespace vazod::fiscal::nfe
