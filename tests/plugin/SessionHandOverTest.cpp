// DBSync through the loaded plug-in: the host's "*BDE*" rows become the parameter
// list of the library's connection and its language, and are deleted.

#include "LoadedPlugin.h"

namespace vazod::plugin_test {
namespace {

// Writes rows into the host's session table, calls DBSync and compares the resulting parameter
// list, language and remaining rows. The parameterised suite covers how single rows are turned
// into text. The two tests after it cover what a second call does to earlier results and what a
// refused handle leaves untouched.
constexpr const char *kSessionRowsLeft =
    "select count(*) from vazod.vazod_session where name like '*BDE*%'";

struct HandOverCase {
    const char *label;
    // Each row is a name, a value that may be null, and the position that orders the list.
    std::vector<SessionRow> rows;
    // One NAME=value line for each row, each ended by a newline, with the markers taken out of the
    // name.
    std::string params;
    int language;
};
void PrintTo(const HandOverCase &c, std::ostream *os) {
    *os << c.label;
}

class SessionHandOver : public LoadedPlugin, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(SessionHandOver, RowsBecomeTheParameterListAndAreDeleted) {
    const HandOverCase &c = GetParam();
    WriteSessionRows(c.rows);
    // Position 0 would put this row at the head of the list if it were read, so the comparison of
    // params would fail.
    WriteSessionRows({{"X*BDE*Y", "kept", 0}}); // not addressed to DBSync
    DBSync(0, host, 0);
    ASSERT_EQ(LastError(), "");
    const QJsonObject state = State();
    EXPECT_EQ(state["params"].toString().toStdString(), c.params);
    EXPECT_EQ(state["language"].toInt(), c.language);
    // In LIKE only the percent sign is a wildcard here, so this counts names that begin with the
    // marker and passes over X*BDE*Y.
    EXPECT_EQ(HostScalar(kSessionRowsLeft), "0");
    EXPECT_EQ(HostScalar("select c_value from vazod.vazod_session where name = 'X*BDE*Y'"), "kept");
}

// In the first case LANGUAGE is written first but has position 5, so USER NAME at position 1 leads
// the list. A value that is no number, such as x, stays in the list as text while the language
// falls back to 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, SessionHandOver,
    ::testing::Values(HandOverCase{"InPositionOrder",
                                   {{"*BDE*LANGUAGE", "3", 5}, {"*BDE*USER NAME", "abc", 1}},
                                   "USER NAME=abc\nLANGUAGE=3\n",
                                   3},
                      HandOverCase{"EveryMarkerRemoved", {{"*BDE*A*BDE*B", "v", 1}}, "AB=v\n", 1},
                      HandOverCase{"NullValue", {{"*BDE*NAME", std::nullopt, 1}}, "NAME=\n", 1},
                      HandOverCase{
                          "LanguageNotANumber", {{"*BDE*LANGUAGE", "x", 1}}, "LANGUAGE=x\n", 1},
                      HandOverCase{"FirstLanguageWinsWhateverTheCase",
                                   {{"*BDE*LANGUAGE", "2", 1}, {"*BDE*language", "3", 2}},
                                   "LANGUAGE=2\nlanguage=3\n",
                                   2},
                      HandOverCase{"NoRows", {}, "", 1}),
    [](const auto &info) { return std::string(info.param.label); });

using HostSession = LoadedPlugin;

TEST_F(HostSession, SecondDBSyncWithoutRowsEmptiesTheListAndResetsTheLanguage) {
    WriteSessionRows({{"*BDE*LANGUAGE", "3", 1}});
    DBSync(0, host, 0);
    ASSERT_EQ(State()["language"].toInt(), 3);
    // The first call deleted its rows, so this one finds none and must replace the old list
    // instead of keeping it.
    DBSync(0, host, 0);
    ASSERT_EQ(LastError(), "");
    EXPECT_EQ(State()["params"].toString(), "");
    EXPECT_EQ(State()["language"].toInt(), 1);
}

TEST_F(HostSession, HandleOfAnotherSessionIsRefusedToTheHostAndTheRowsStay) {
    vazod_dbe_conn *other = nullptr;
    ASSERT_EQ(vazod_dbe_connect_session("Other", "sqlite::memory:", &other), VAZOD_DBE_OK);
    WriteSessionRows({{"*BDE*LANGUAGE", "3", 1}});
    DBSync(0, other, 0);
    // The refusal comes before any effect: the language is still 1 although the waiting row says
    // 3, and that row is still there.
    EXPECT_EQ(LastError(), "Database handle owned by a different session");
    EXPECT_EQ(State()["language"].toInt(), 1);
    EXPECT_EQ(HostScalar(kSessionRowsLeft), "1");
    // The test opened this connection itself, so it also closes it.
    vazod_dbe_disconnect(other);
}

} // namespace
} // namespace vazod::plugin_test
