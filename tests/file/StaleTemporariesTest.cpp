// The temporary files a killed writer leaves beside its target: the next writer onto
// the target removes those of its own naming whose writer is gone, and only those.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>
#include <string>

#include "TempDir.h"
#include "file/AtomicFile.h"
#include "file/StaleTemporaries.h"

namespace {

namespace fs = std::filesystem;
using vazod::file::AtomicFile;
using vazod::file::IsTemporaryNameOf;
using vazod::test::TempDir;

// As a later run finds a file: last written a minute ago.
void MakeOld(const fs::path &path) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(1));
}

void Leave(const fs::path &path) {
    std::ofstream(path) << "partial book";
    MakeOld(path);
}

std::set<std::string> Files(const fs::path &dir) {
    std::set<std::string> names;
    for (const auto &e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

TEST(StaleTemporaries, OnlyTheWritersOwnNamingIsRecognised) {
    const fs::path target = "/saida/livro.pdf";
    EXPECT_TRUE(IsTemporaryNameOf("livro.pdf.abcd1234.part", target));
    EXPECT_TRUE(IsTemporaryNameOf("livro.pdf.00000000.part", target));
    for (const char *name :
         {"livro.pdf.part", "livro.pdf.ABCD1234.part", "livro.pdf.abc1234.part",
          "livro.pdf.abcd12345.part", "livro.pdf.abcd-234.part", "outro.pdf.abcd1234.part",
          "livro.pdf.abcd1234.part.bak", "xlivro.pdf.abcd1234.part", "livro.pdf"})
        EXPECT_FALSE(IsTemporaryNameOf(name, target)) << name;
}

// A killed writer (SIGKILL: no handler runs) leaves its file; the next writer onto the
// target removes it. Everything else stays: the live writer's file, files of other
// names or targets, a link named like ours and the file it points to, a folder, and
// a file written a moment ago (its writer may not have taken its lock yet).
TEST(StaleTemporaries, TheNextWriterRemovesWhatAKilledWriterLeftAndNothingElse) {
    TempDir dir;
    const fs::path target = dir.path() / "livro.pdf";

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AtomicFile killed(target);
        const std::string bytes(1 << 20, 'x');
        killed.Write(bytes.data(), bytes.size());
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::set<std::string> leftover = Files(dir.path());
    ASSERT_EQ(leftover.size(), 1u);
    MakeOld(dir.path() / *leftover.begin());

    AtomicFile live(target);
    MakeOld(live.TemporaryPath());
    const std::set<std::string> kept = {"livro.pdf.part", "livro.pdf.ABCD1234.part",
                                        "outro.pdf.abcd1234.part", "livro.pdf.abcd1234.part.bak"};
    for (const std::string &name : kept)
        Leave(dir.path() / name);
    std::ofstream(dir.path() / "livro.pdf.fresh000.part") << "written a moment ago";
    std::ofstream(dir.path() / "precious") << "not ours";
    fs::create_symlink(dir.path() / "precious", dir.path() / "livro.pdf.link0000.part");
    fs::create_directory(dir.path() / "livro.pdf.folder00.part");

    AtomicFile next(target);

    std::set<std::string> expected = kept;
    expected.insert({live.TemporaryPath().filename().string(),
                     next.TemporaryPath().filename().string(), "livro.pdf.fresh000.part",
                     "precious", "livro.pdf.link0000.part", "livro.pdf.folder00.part"});
    EXPECT_EQ(Files(dir.path()), expected);
    next.Commit();
    live.Commit();
    EXPECT_EQ(Files(dir.path()).count("livro.pdf"), 1u);
}

} // namespace
