// A host process ends however it likes: a plain return from main after loading the
// plug-in, after DBSync, with the report window open modeless, after LibExit
// without dlclose. Each ending is clean: exit status 0, nothing on standard error.
// Loading, LibExit and unloading five times in one process keeps working, with
// the resident memory flat.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "generator/StandIn.h"

namespace {

namespace fs = std::filesystem;

struct Ending {
    int status = -1; // exit status; -1 when the process did not exit normally
    std::string out, err;
};

std::string Slurp(const fs::path &file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ExitOrders : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("vazod-exit-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        vazod::hostdb::CreateFixtureStandIn(dir_ / "db");
        // Qt's runtime folder, as a desktop session has it (else Qt warns about it).
        fs::create_directories(dir_ / "runtime");
        fs::permissions(dir_ / "runtime", fs::perms::owner_all);
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    // Runs the C host in `order` offscreen, its outputs to files.
    static Ending Run(const std::string &order) {
        const fs::path out = dir_ / (order + ".out"), err = dir_ / (order + ".err");
        // Under the sanitizers the leak check at exit is left out: a host that never
        // unloads the library leaves it reachable by design, and LeakSanitizer's own
        // thread-stopping at exit crashes beside Qt's threads. Exit status and
        // standard error are what this test checks.
        const char *asan = std::getenv("ASAN_OPTIONS");
        const std::string sanitizer =
            "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' ";
        const std::string command = sanitizer +
                                    "QT_QPA_PLATFORM=offscreen "
                                    "XDG_RUNTIME_DIR='" +
                                    (dir_ / "runtime").string() + "' '" + VAZOD_EXIT_ORDERS +
                                    "' '" + VAZOD_PLUGIN + "' '" + (dir_ / "db").string() + "' " +
                                    order + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int raw = std::system(command.c_str());
        Ending e;
        e.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        e.out = Slurp(out);
        e.err = Slurp(err);
        return e;
    }

    static fs::path dir_;
};
fs::path ExitOrders::dir_;

TEST_F(ExitOrders, EndingWithoutUnloadingIsClean) {
    for (const char *order : {"load", "dbsync", "modeless", "libexit"}) {
        const Ending e = Run(order);
        EXPECT_EQ(e.status, 0) << order << "\n" << e.err;
        EXPECT_EQ(e.err, "") << order;
    }
}

TEST_F(ExitOrders, FiveLoadsAndUnloadsKeepWorkingInFlatMemory) {
    const Ending e = Run("cycles");
    ASSERT_EQ(e.status, 0) << e.err;
    EXPECT_EQ(e.err, "");
    std::vector<long> residentKb;
    std::istringstream lines(e.out);
    for (long kb; lines >> kb;)
        residentKb.push_back(kb);
    ASSERT_EQ(residentKb.size(), 5u) << e.out;
    // The first cycle loads Qt's plug-ins and fonts for good; later cycles add
    // nothing that stays (a leaked application or window set would be megabytes).
    // Under AddressSanitizer the resident size grows with its own bookkeeping of
    // every load; LeakSanitizer checks the leaks there.
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(residentKb[4] - residentKb[1], 4096) << e.out;
#endif
}

} // namespace
