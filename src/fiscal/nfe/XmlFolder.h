#pragma once
// Every NF-e XML under a folder: the .xml files of the folder and its subfolders and
// the .xml entries of the .zip archives among them, read in path order (entries in
// archive order), a few at a time on worker threads, each handed over once read.
// A file or entry that cannot be read is handed over with its error; nothing is
// written anywhere, an entry's name is only its name.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fiscal/nfe/NfeContent.h"

namespace vazod::fiscal::nfe {

inline constexpr std::size_t kWholeFile = SIZE_MAX;

struct XmlRead {
    std::string origin; // the file's path below the folder, "arquivo.zip:entrada.xml"
    std::optional<NfeFileContent> content;
    std::string error;          // when content is empty
    std::filesystem::path file; // the file on disk: the .xml, or the .zip of an entry
    // Where it was read, as numbers that name it again later (XmlOrigins): the file
    // of the folder's list, and the zip's entry (kWholeFile for the file itself).
    std::size_t unit = 0, entry = kWholeFile;
};

// The files of a folder to read, in the order they are read.
struct XmlFolderList {
    std::filesystem::path folder;
    std::vector<std::filesystem::path> units; // .xml files and .zip archives
    std::size_t ignored = 0;                  // other files
};

struct XmlFolderOptions {
    std::uint64_t maxEntryBytes = 256ull << 20; // an entry expanding past it is a zip bomb
    unsigned threads = 2;
    // Called on the caller's thread after each file (a zip counts as one).
    std::function<void(std::size_t done, std::size_t total)> progress;
    const std::atomic<bool> *cancel = nullptr; // checked between files
};

struct XmlFolderCounts {
    std::size_t files = 0;   // .xml files and archives
    std::size_t ignored = 0; // other files
};

// Raises core::Exception when the folder cannot be listed, core::EAbort when
// cancelled.
XmlFolderCounts ReadXmlFolder(const std::filesystem::path &folder,
                              const std::function<void(XmlRead &&)> &each,
                              const XmlFolderOptions &options = {});
// The same in two steps, the list kept by the caller to name reads afterwards.
XmlFolderList ListXmlFolder(const std::filesystem::path &folder);
XmlFolderCounts ReadXmlFolder(const XmlFolderList &list,
                              const std::function<void(XmlRead &&)> &each,
                              const XmlFolderOptions &options = {});

// The origin of a read of a list by its unit and entry, as XmlRead::origin gave it:
// an entry's name is read from its archive's directory again (the last archive
// asked stays open).
class XmlOrigins {
  public:
    explicit XmlOrigins(const XmlFolderList &list);
    ~XmlOrigins();
    std::string Of(std::size_t unit, std::size_t entry) const;

  private:
    struct Archive;
    const XmlFolderList &list_;
    mutable std::unique_ptr<Archive> archive_;
};

// One file (a .xml or a .zip), for the importer's arguments.
void ReadXmlFile(const std::filesystem::path &file, const std::string &origin,
                 const std::function<void(XmlRead &&)> &each, std::uint64_t maxEntryBytes);

} // namespace vazod::fiscal::nfe
