// Ex_F_Relatorio_Saida_Icms_Ipi and LibExit through the loaded plug-in: the server
// clock check of the modal call, the language of new windows, the release.

#include <QJsonArray>

#include "LoadedPlugin.h"

namespace vazod::plugin_test {
namespace {

// Drives the report entry point of the loaded plug-in and reads the outcome back as JSON through
// State(). Each test hands the host connection over with DBSync before it opens a report, and
// asserts an empty LastError() before it relies on the state. The two parameterised suites vary
// one input each, the clock skew or the language row, while the last test runs the whole cycle up
// to the release.
constexpr const char *kWindow = "F_Relatorio_Saida_icms_ipi";
constexpr const char *kClockWarning =
    "Data/hora do servidor é muito diferente do computador local.";

struct ClockCase {
    const char *label;
    // Positive when the server is ahead of the local clock, negative when it is behind.
    int64_t serverAheadSeconds;
    bool modal;
    bool warns;
    bool runsModally;
    bool leftOpen;
};
void PrintTo(const ClockCase &c, std::ostream *os) {
    *os << c.label;
}

class ServerClock : public LoadedPlugin, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ServerClock, DecidesWhetherTheWindowShows) {
    const ClockCase &c = GetParam();
    DBSync(0, host, 0);
    SetClockSkew(c.serverAheadSeconds);
    Ex_F_Relatorio_Saida_Icms_Ipi(0, c.modal ? 1 : 0);
    ASSERT_EQ(LastError(), "");
    const QJsonObject state = State();
    const QJsonArray messages = state["messages"].toArray();
    if (c.warns) {
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0]["type"].toString(), "warning");
        EXPECT_EQ(messages[0]["text"].toString(), QString::fromUtf8(kClockWarning));
    } else {
        EXPECT_TRUE(messages.isEmpty());
    }
    // "windows" records modal runs only: the modeless case expects it empty although its window is
    // open and visible.
    EXPECT_EQ(state["windows"].toArray(), c.runsModally ? QJsonArray{kWindow} : QJsonArray{});
    // A modal call frees its window; a modeless one stays open.
    EXPECT_EQ(state["shared"][kWindow].toBool(), c.leftOpen);
    EXPECT_EQ(state["report"]["visible"].toBool(), c.leftOpen);
}

// The limit is inclusive and works both ways: 10800 s passes, 10801 s warns. The modeless case is
// 86400 s off and still opens without a message, so the check belongs to the modal call alone.
INSTANTIATE_TEST_SUITE_P(
    Skew, ServerClock,
    ::testing::Values(ClockCase{"Modal2h59mAheadOpens", 2 * 3600 + 59 * 60, true, false, true,
                                false},
                      ClockCase{"ModalExactly3hBehindOpens", -3 * 3600, true, false, true, false},
                      ClockCase{"Modal3h1sAheadWarns", 3 * 3600 + 1, true, true, false, false},
                      ClockCase{"Modal3h1sBehindWarns", -3 * 3600 - 1, true, true, false, false},
                      ClockCase{"ModelessADayAheadOpens", 86400, false, false, false, true}),
    [](const auto &info) { return std::string(info.param.label); });

struct LanguageCase {
    const char *label;
    const char *language;
    const char *previewCaption;
};
void PrintTo(const LanguageCase &c, std::ostream *os) {
    *os << c.label;
}

class HostLanguage : public LoadedPlugin, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(HostLanguage, NewWindowsStartInIt) {
    // The row has to exist before DBSync, which reads the language that the window created below
    // starts in.
    WriteSessionRows({{"*BDE*LANGUAGE", GetParam().language, 1}});
    DBSync(0, host, 0);
    Ex_F_Relatorio_Saida_Icms_Ipi(0, 0);
    ASSERT_EQ(LastError(), "");
    EXPECT_EQ(State()["report"]["B_Visualiza"].toString(), GetParam().previewCaption);
}

INSTANTIATE_TEST_SUITE_P(Languages, HostLanguage,
                         ::testing::Values(LanguageCase{"Portuguese", "1", "&Visualiza"},
                                           LanguageCase{"English", "3", "&View"}),
                         [](const auto &info) { return std::string(info.param.label); });

using LibraryLifeCycle = LoadedPlugin;

TEST_F(LibraryLifeCycle, LibExitEmptiesEverySharedReference) {
    DBSync(0, host, 0);
    SetClockSkew(0);
    Ex_F_Relatorio_Saida_Icms_Ipi(0, 1);
    Ex_F_Relatorio_Saida_Icms_Ipi(0, 1);
    // The list keeps one entry per modal run, including windows already freed. The extra
    // parentheses keep the macro from splitting its arguments at the comma inside the braces.
    ASSERT_EQ(State()["windows"].toArray(), (QJsonArray{kWindow, kWindow}));
    // Shows that at least one shared reference is set beforehand, so the check after LibExit sees
    // a real change.
    ASSERT_TRUE(State()["shared"]["DataModule_Library"].toBool());

    LibExit();
    ASSERT_EQ(LastError(), "");
    const QJsonObject state = State();
    EXPECT_FALSE(state["loaded"].toBool());
    const QJsonObject shared = state["shared"].toObject();
    // Walks whatever keys the state reports, so a newly reported shared reference is covered
    // without a change here.
    for (auto it = shared.begin(); it != shared.end(); ++it)
        EXPECT_FALSE(it.value().toBool()) << it.key().toStdString();

    // A call after LibExit is refused, not a crash.
    DBSync(0, host, 0);
    EXPECT_NE(LastError(), "");
}

} // namespace
} // namespace vazod::plugin_test
