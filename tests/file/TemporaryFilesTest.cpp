// The list a stopping signal empties: the registered files are unlinked, then a
// registered folder they leave empty is removed, whatever order the slots are in; a
// file left unregistered keeps its folder.

#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "file/TemporaryFiles.h"

namespace fs = std::filesystem;
namespace temporary = vazod::file::TemporaryFiles;

TEST(TemporaryFiles, RemoveAllUnlinksTheFilesThenTheFoldersTheyLeaveEmpty) {
    vazod::test::TempDir dir;
    const fs::path emptied = dir.path() / "emptied", kept = dir.path() / "kept";
    fs::create_directories(emptied);
    fs::create_directories(kept);
    std::ofstream(emptied / "a.db") << "a";
    std::ofstream(kept / "b.db") << "b";
    std::ofstream(kept / "not-registered") << "c";
    // The folders first: their removal waits for the files however the slots fall.
    const int slots[] = {temporary::Add(emptied.c_str()), temporary::Add(kept.c_str()),
                         temporary::Add((emptied / "a.db").c_str()),
                         temporary::Add((kept / "b.db").c_str())};
    temporary::RemoveAll();
    for (int slot : slots)
        temporary::Remove(slot);
    EXPECT_FALSE(fs::exists(emptied));
    EXPECT_TRUE(fs::exists(kept / "not-registered"));
    EXPECT_FALSE(fs::exists(kept / "b.db"));
}
