// The three commands against their manual pages: every option that a command's own
// --help lists (and every subcommand of its usage lines) is on its page, each page has
// the sections a user looks for, renders without a warning, and --version names the
// project's version and the libraries the command was built with.

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ReadText.h"
#include "TempDir.h"

namespace vazod::test {
namespace {

struct Output {
    int status = -1;
    std::string out, err;
};

// Runs `command` through the shell without a display, capturing both outputs.
Output RunShell(const std::string &command) {
    static TempDir scratch;
    const auto out = scratch.path() / "out", err = scratch.path() / "err";
    const std::string line = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + command +
                             " >" + out.string() + " 2>" + err.string();
    const int raw = std::system(line.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(out), ReadText(err)};
}

// The commands are built beside the test programs (VAZOD_BIN_DIR names that folder).
std::string Program(const std::string &name) {
    if (const char *bin = std::getenv("VAZOD_BIN_DIR"); bin != nullptr && *bin != '\0')
        return std::string(bin) + "/" + name;
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

std::string PagePath(const std::string &name) {
    return std::string(VAZOD_MAN_DIR) + "/" + name + ".1";
}

// The words of a roff page as a reader sees them: font changes dropped, "\-" a hyphen.
std::string PlainText(std::string roff) {
    roff = std::regex_replace(roff, std::regex(R"(\\f[BIRP])"), "");
    roff = std::regex_replace(roff, std::regex(R"(\\-)"), "-");
    return roff;
}

// The options a --help text names: "--name" and "-x" wherever they stand.
std::set<std::string> OptionsIn(const std::string &help) {
    std::set<std::string> options;
    const std::regex option(R"((^|[^A-Za-z0-9_-])(--[a-z][a-z0-9-]*|-[a-zA-Z])(?![A-Za-z0-9-]))");
    for (std::sregex_iterator it(help.begin(), help.end(), option), end; it != end; ++it)
        options.insert((*it)[2]);
    return options;
}

// The subcommands of usage lines "  PROGRAM WORD ..." (vazod-hostdb create, check...).
std::set<std::string> SubcommandsIn(const std::string &help, const std::string &program) {
    std::set<std::string> words;
    const std::regex usage("(^|\\n)\\s+" + program + " ([a-z][a-z-]+)");
    for (std::sregex_iterator it(help.begin(), help.end(), usage), end; it != end; ++it)
        words.insert((*it)[2]);
    return words;
}

bool OnPage(const std::string &page, const std::string &word) {
    const std::regex alone("(^|[^A-Za-z0-9_-])" + word + "(?![A-Za-z0-9-])");
    return std::regex_search(page, alone);
}

class CommandManual : public ::testing::TestWithParam<const char *> {};

TEST_P(CommandManual, EveryOptionOfHelpIsOnThePage) {
    const std::string name = GetParam();
    const Output help = RunShell(Program(name) + " --help");
    ASSERT_EQ(help.status, 0) << help.err;
    const std::string page = PlainText(ReadText(PagePath(name)));
    ASSERT_FALSE(page.empty()) << PagePath(name);

    const std::set<std::string> options = OptionsIn(help.out);
    EXPECT_GE(options.size(), 4u) << help.out;
    EXPECT_TRUE(options.count("--help") && options.count("--version")) << help.out;
    for (const std::string &option : options)
        EXPECT_TRUE(OnPage(page, option))
            << name << " --help lists " << option << ", which " << name << ".1 does not";
    for (const std::string &subcommand : SubcommandsIn(help.out, name))
        EXPECT_TRUE(OnPage(page, subcommand)) << name << " --help shows the command " << subcommand
                                              << ", which " << name << ".1 does not";
}

TEST_P(CommandManual, PageHasItsSectionsAndRendersCleanly) {
    const std::string name = GetParam();
    const std::string page = PlainText(ReadText(PagePath(name)));
    for (const char *section : {"NOME", "SINOPSE", "DESCRIÇÃO", "OPÇÕES", "STATUS DE SAÍDA",
                                "ARQUIVOS", "AMBIENTE", "VEJA TAMBÉM"})
        EXPECT_NE(page.find(std::string(".SH ") + section), std::string::npos)
            << name << ".1 has no section " << section;
    EXPECT_NE(page.find(name + " - "), std::string::npos) << "the NAME line of " << name;

    const Output rendered = RunShell("MANWIDTH=80 man --warnings -E UTF-8 -l " + PagePath(name));
    if (rendered.status == 127) GTEST_SKIP() << "man is not installed";
    EXPECT_EQ(rendered.status, 0) << rendered.err;
    EXPECT_EQ(rendered.err, "") << name << ".1";
    EXPECT_NE(rendered.out.find("STATUS DE SAÍDA"), std::string::npos) << rendered.out;
}

TEST_P(CommandManual, VersionNamesTheProjectAndItsLibraries) {
    const std::string name = GetParam();
    // No display, no database: --version needs neither.
    const Output version = RunShell(Program(name) + " --version");
    ASSERT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.out.substr(0, version.out.find('\n')),
              name + " " + std::string(VAZOD_PROJECT_VERSION));
    for (const char *library : {"Qt", "SQLite", "libpq", "libxlsxwriter", "HarfBuzz"})
        EXPECT_TRUE(std::regex_search(version.out,
                                      std::regex(std::string("\\n  ") + library + " [0-9]+\\.")))
            << library << " in:\n"
            << version.out;
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandManual,
                         ::testing::Values("vazod-livro-saidas", "vazod-hostdb", "vazod-host"),
                         [](const auto &info) {
                             std::string name = info.param;
                             for (char &c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
} // namespace vazod::test
