#include "fiscal/nfe/XmlFolder.h"

#include <algorithm>
#include <cstdint>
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

// An archive kept open by the worker thread that reads its pieces (until the
// thread ends with the folder's read): opening one reads its whole directory, so a
// large one is opened once a thread, not once a piece.
const zip::ZipArchive &KeptOpen(const fs::path &file) {
    thread_local fs::path keptPath;
    thread_local std::unique_ptr<zip::ZipArchive> kept;
    if (!kept || keptPath != file) {
        kept.reset();
        kept = std::make_unique<zip::ZipArchive>(file);
        keptPath = file;
    }
    return *kept;
}

// The entries [first, last) of an archive; the archive's own error only once, with
// its first entries.
void ReadArchive(const fs::path &file, const std::string &origin, const Emit &out,
                 std::uint64_t maxEntryBytes, std::size_t first = 0, std::size_t last = SIZE_MAX) {
    try {
        std::unique_ptr<zip::ZipArchive> whole;
        if (first == 0 && last == SIZE_MAX) whole = std::make_unique<zip::ZipArchive>(file);
        const zip::ZipArchive &archive = whole ? *whole : KeptOpen(file);
        for (std::size_t i = first; i < std::min(last, archive.EntryCount()); ++i) {
            zip::ZipEntry entry;
            try {
                entry = archive.Entry(i);
            } catch (const std::exception &e) {
                XmlRead r{origin + ":#" + std::to_string(i + 1), std::nullopt, e.what()};
                r.entry = i;
                out(std::move(r));
                continue;
            }
            const std::string where = origin + ":" + entry.name;
            if (entry.directory) continue;
            const auto fault = [&](const char *why) {
                XmlRead r{where, std::nullopt, why};
                r.entry = i;
                out(std::move(r));
            };
            if (!zip::IsPlainEntryName(entry.name)) {
                fault("caminho inválido na entrada do arquivo compactado (não lida)");
                continue;
            }
            if (!HasExtension(entry.name, ".xml")) continue;
            if (entry.encrypted) {
                fault("entrada protegida por senha (não lida)");
                continue;
            }
            XmlRead r{where, std::nullopt, ""};
            r.entry = i;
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
        if (first == 0) out({origin, std::nullopt, e.what()});
    }
}

// A file, or a run of a zip's entries, read as one piece of work: a large archive
// is read by every thread, a few dozen entries each.
struct Piece {
    std::size_t file = 0;
    std::size_t first = 0, last = SIZE_MAX; // entries of a zip
    bool lastOfFile = true;
};
constexpr std::size_t kEntriesPerPiece = 64;

void AddPieces(const fs::path &file, std::size_t index, std::vector<Piece> &pieces) {
    std::size_t entries = 0;
    if (HasExtension(file.filename().string(), ".zip")) {
        try {
            entries = zip::ZipArchive(file).EntryCount();
        } catch (const std::exception &) {
            // read as one piece, which reports why
        }
    }
    if (entries <= kEntriesPerPiece) {
        pieces.push_back({index, 0, SIZE_MAX, true});
        return;
    }
    for (std::size_t first = 0; first < entries; first += kEntriesPerPiece)
        pieces.push_back(
            {index, first, first + kEntriesPerPiece, first + kEntriesPerPiece >= entries});
}

// One file's reads (or those of a run of its entries), each with the file it came
// from.
void ReadUnit(const fs::path &file, const std::string &origin, std::uint64_t maxEntryBytes,
              const Emit &each, std::size_t first = 0, std::size_t last = SIZE_MAX,
              std::size_t unit = 0) {
    const Emit withFile = [&](XmlRead &&r) {
        r.file = file;
        r.unit = unit;
        each(std::move(r));
    };
    if (HasExtension(file.filename().string(), ".zip"))
        ReadArchive(file, origin, withFile, maxEntryBytes, first, last);
    else
        withFile(ReadPlainFile(file, origin));
}

} // namespace

void ReadXmlFile(const fs::path &file, const std::string &origin,
                 const std::function<void(XmlRead &&)> &each, std::uint64_t maxEntryBytes) {
    ReadUnit(file, origin, maxEntryBytes, each);
}

XmlFolderList ListXmlFolder(const fs::path &folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw core::Exception("Pasta dos XML não encontrada: " + folder.string());
    XmlFolderList list;
    list.folder = folder;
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
            list.units.push_back(it->path());
        else
            ++list.ignored;
    }
    std::sort(list.units.begin(), list.units.end());
    return list;
}

XmlFolderCounts ReadXmlFolder(const fs::path &folder, const std::function<void(XmlRead &&)> &each,
                              const XmlFolderOptions &options) {
    return ReadXmlFolder(ListXmlFolder(folder), each, options);
}

XmlFolderCounts ReadXmlFolder(const XmlFolderList &list,
                              const std::function<void(XmlRead &&)> &each,
                              const XmlFolderOptions &options) {
    XmlFolderCounts counts;
    counts.files = list.units.size();
    counts.ignored = list.ignored;
    const std::vector<fs::path> &units = list.units;

    // Read on worker threads, handed over in order, a few pieces at a time.
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < units.size(); ++i)
        AddPieces(units[i], i, pieces);
    OrderedReadsOptions o;
    o.threads = options.threads;
    o.cancel = options.cancel;
    ReadInOrder(
        pieces.size(),
        [&](std::size_t i, const Emit &emit) {
            const Piece &p = pieces[i];
            ReadUnit(units[p.file], fs::relative(units[p.file], list.folder).generic_string(),
                     options.maxEntryBytes, emit, p.first, p.last, p.file);
        },
        each,
        [&](std::size_t done) {
            const Piece &p = pieces[done - 1];
            if (p.lastOfFile && options.progress) options.progress(p.file + 1, units.size());
        },
        o);
    return counts;
}

struct XmlOrigins::Archive {
    std::size_t unit;
    zip::ZipArchive zip;
};

XmlOrigins::XmlOrigins(const XmlFolderList &list) : list_(list) {}

XmlOrigins::~XmlOrigins() = default;

std::string XmlOrigins::Of(std::size_t unit, std::size_t entry) const {
    const std::string origin = fs::relative(list_.units.at(unit), list_.folder).generic_string();
    if (entry == kWholeFile) return origin;
    try {
        if (!archive_ || archive_->unit != unit) {
            archive_.reset();
            archive_.reset(new Archive{unit, zip::ZipArchive(list_.units[unit])});
        }
        return origin + ":" + archive_->zip.Entry(entry).name;
    } catch (const std::exception &) {
        return origin + ":#" + std::to_string(entry + 1);
    }
}

} // namespace vazod::fiscal::nfe
