// AtomicFile: a target is replaced whole or left as it was, whatever goes wrong.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "ReadText.h"
#include "SmallDisk.h"
#include "TempDir.h"
#include "file/AtomicFile.h"

using vazod::file::AtomicFile;
using vazod::file::EFileError;
using vazod::test::TempDir;
namespace fs = std::filesystem;

namespace {

using vazod::test::ReadText;

// Runs AtomicFile through its life and inspects the directory afterwards. Bytes go to a temporary
// file beside the target, Commit puts that file in the target's place, and Abort or destruction
// without a commit discards it. The cases read the target back and count leftover .part files, so
// they catch a damaged target as well as litter. Symbolic links, targets that are not regular
// files, two writers at once and a full disk are covered too.
void WriteText(const fs::path &path, const std::string &text) {
    std::ofstream(path) << text;
}

// Looks at the directory itself, not below it, and recognises a temporary file by its last
// extension alone, so "livro.pdf.part" counts.
int PartFiles(const fs::path &dir) {
    int n = 0;
    for (const auto &e : fs::directory_iterator(dir))
        if (e.path().extension() == ".part") ++n;
    return n;
}

} // namespace

TEST(AtomicFile, CommitReplacesTheTargetWholeWithTheUsualMode) {
    TempDir dir;
    const fs::path target = dir.path() / "livro.pdf";
    WriteText(target, "older book");
    // The umask belongs to the whole process. Fixing it at 022 makes the expected mode independent
    // of the caller's shell (0666 without 022 is 0644), and it is put back before the checks that
    // could end the test early.
    const mode_t old = umask(022);
    {
        AtomicFile out(target);
        // A rename can replace a file in one step only within one file system, hence the same
        // directory.
        EXPECT_EQ(out.TemporaryPath().parent_path(), dir.path());
        EXPECT_EQ(ReadText(target), "older book"); // untouched while writing
        const std::string big(1 << 20, 'x');       // more than the buffer
        out.Write("new ", 4);
        out.Write(big.data(), big.size());
        out.Commit();
    }
    umask(old);
    // 4 + 1048576 = 1048580 bytes: both writes arrived and nothing of the older text is left.
    EXPECT_EQ(ReadText(target).size(), 4u + (1u << 20));
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(PartFiles(dir.path()), 0);
}

TEST(AtomicFile, AbortAndDestructionLeaveTheOlderTargetAndNoTemporaryFile) {
    TempDir dir;
    const fs::path target = dir.path() / "livro.pdf";
    WriteText(target, "older book");
    {
        AtomicFile out(target);
        out.Write("half", 4);
        out.Abort();
        out.Abort(); // safe to repeat
    }
    {
        // The block ends without Commit or Abort, so the destructor alone has to clean up.
        AtomicFile out(target);
        out.Write("half", 4); // an exception unwinding past it
    }
    EXPECT_EQ(ReadText(target), "older book");
    EXPECT_EQ(PartFiles(dir.path()), 0);
}

TEST(AtomicFile, TwoWritersOfOneTargetEachHaveTheirOwnFileAndTheLastCommitWins) {
    TempDir dir;
    const fs::path target = dir.path() / "livro.pdf";
    AtomicFile a(target), b(target);
    EXPECT_NE(a.TemporaryPath(), b.TemporaryPath());
    a.Write("a", 1);
    b.Write("b", 1);
    a.Commit();
    // Replaces the file that a has just put in place, so the result is "b" and not "ab".
    b.Commit();
    EXPECT_EQ(ReadText(target), "b");
    EXPECT_EQ(PartFiles(dir.path()), 0);
}

TEST(AtomicFile, APlantedLinkIsNeverWrittenThrough) {
    TempDir dir;
    const fs::path target = dir.path() / "livro.pdf";
    const fs::path victim = dir.path() / "victim";
    WriteText(victim, "precious");
    // Links waiting at the names an older writer used, and at the target itself.
    fs::create_symlink(victim, target.string() + ".part");
    {
        AtomicFile out(target);
        out.Write("book", 4);
        out.Commit();
    }
    EXPECT_EQ(ReadText(victim), "precious");
    EXPECT_EQ(ReadText(target), "book");

    const fs::path linked = dir.path() / "linked.pdf";
    fs::create_symlink(victim, linked);
    // The braces matter: AtomicFile(linked) as a statement would declare a new variable named
    // linked instead of opening the path.
    EXPECT_THROW(AtomicFile{linked}, EFileError);
    EXPECT_EQ(ReadText(victim), "precious");
}

TEST(AtomicFile, ATargetThatIsNotARegularFileIsRefused) {
    TempDir dir;
    fs::create_directory(dir.path() / "folder");
    // A device and a directory: both exist, yet neither can be replaced like a book file.
    for (const fs::path &target : {fs::path("/dev/null"), dir.path() / "folder"}) {
        SCOPED_TRACE(target);
        EXPECT_THROW(AtomicFile{target}, EFileError);
    }
    // With no parent directory there is no place for the temporary file, so the constructor
    // already fails.
    EXPECT_THROW(AtomicFile{dir.path() / "missing" / "livro.pdf"}, EFileError);
    EXPECT_EQ(PartFiles(dir.path()), 0);
}

// A full disk: the write or the sync fails, the error names the file, and the
// older book stays. Needs a small file system of its own (root only).
TEST(AtomicFile, AFullDiskFailsTheCommitAndKeepsTheOlderBook) {
    const vazod::test::SmallDisk disk("64k");
    if (!disk.Mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
    const fs::path &mountPoint = disk.path();
    const fs::path target = mountPoint / "livro.pdf";
    WriteText(target, "older book");
    const std::string chunk(16 * 1024, 'x');
    bool failed = false;
    // The error may surface in a Write or as late as Commit, so both are inside the try. Unwinding
    // destroys `out` before the handler runs, which lets the checks below expect no temporary
    // file.
    try {
        AtomicFile out(target);
        for (int i = 0; i < 64; ++i)
            out.Write(chunk.data(), chunk.size()); // 1 MB into 64 KB
        out.Commit();
    } catch (const EFileError &e) {
        failed = true;
        EXPECT_NE(std::string(e.what()).find("livro.pdf"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(ReadText(target), "older book");
    EXPECT_EQ(PartFiles(mountPoint), 0);
}
