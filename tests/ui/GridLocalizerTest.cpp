// The grid localizer and its translation file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "i18n/GridLocalizer.h"
#include "i18n/IniFile.h"

using namespace vazod;
namespace fs = std::filesystem;

namespace {

// Gives a test its own folder and a path in it. The file does not exist until Write creates it, so
// the missing-file case needs no preparation.
class GridLocalizerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("vazod_loc_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The same seed and test name give the same folder again, so leftovers of a run that ended
        // before TearDown are cleared first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "traducaodevexpress.ini").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    // Binary mode keeps line endings and byte order marks exactly as given. The temporary stream
    // closes at the end of the statement, so the text is on disk before a test loads it.
    void Write(const std::string &text) { std::ofstream(file, std::ios::binary) << text; }

    fs::path dir;
    std::string file;
};

TEST_F(GridLocalizerTest, MissingFileIsNoErrorAndLeavesTheBuiltInTexts) {
    i18n::TcxLocalizer localizer;
    // A missing file is reported by the return value, while one that exists but cannot be read
    // throws, as the next test shows.
    EXPECT_FALSE(i18n::LoadGridTranslation(localizer, file));
    EXPECT_FALSE(localizer.Active());
    EXPECT_EQ(i18n::GridText("GridNoDataInfo"), "<No data to display>");
}

TEST_F(GridLocalizerTest, UnreadableFileRaisesTheFileError) {
    fs::create_directory(file); // exists, cannot be read as a file
    i18n::TcxLocalizer localizer;
    try {
        i18n::LoadGridTranslation(localizer, file);
        FAIL() << "expected EFOpenError";
    } catch (const i18n::EFOpenError &e) {
        // Looks for a part of the message, so further text around the quoted path is accepted.
        EXPECT_NE(std::string(e.what()).find("Cannot open file \"" + file + "\""),
                  std::string::npos);
    }
    EXPECT_FALSE(localizer.Active());
}

TEST_F(GridLocalizerTest, SecondLanguageIsSelectedAndActivated) {
    Write("[English]\nGridNoDataInfo=<No data>\n"
          "[Portuguese (Brazil)]\nGridNoDataInfo=<Nenhum dado para exibir>\n");
    {
        // The inner block ends the localizer's life before the last check. GridText takes no
        // localizer argument, so it must stop using this one once it is destroyed.
        i18n::TcxLocalizer localizer;
        ASSERT_TRUE(i18n::LoadGridTranslation(localizer, file));
        // Indexes count from 0 in file order: English is 0 and Portuguese (Brazil) is 1.
        EXPECT_EQ(localizer.LanguageIndex(), 1);
        EXPECT_EQ(localizer.LanguageName(1), "Portuguese (Brazil)");
        EXPECT_EQ(i18n::GridText("GridNoDataInfo"), "<Nenhum dado para exibir>");
        // A key the file lacks keeps its built-in text.
        EXPECT_EQ(i18n::GridText("GridFindPanelFind"), "Find");
    }
    // A destroyed localizer no longer answers.
    EXPECT_EQ(i18n::GridText("GridNoDataInfo"), "<No data to display>");
}

TEST_F(GridLocalizerTest, AFileWithOneLanguageSelectsThatOne) {
    // Starts with the UTF-8 byte order mark and a comment line and uses CRLF line ends; none of
    // these may end up in the section name or the value, so "Buscar" is expected without a
    // carriage return.
    Write("\xEF\xBB\xBF; only one\r\n[Español]\r\nGridFindPanelFind=Buscar\r\n");
    i18n::TcxLocalizer localizer;
    ASSERT_TRUE(i18n::LoadGridTranslation(localizer, file));
    EXPECT_EQ(localizer.LanguageIndex(), 0);
    EXPECT_EQ(i18n::GridText("GridFindPanelFind"), "Buscar");
}

// With no languages the last index is -1, so both limits meet there: 1 is brought down to -1 and
// -5 is brought up to it.
TEST(GridLocalizerIndex, IsClampedFromMinusOneToTheLastLanguage) {
    i18n::TcxLocalizer empty;
    empty.SetLanguageIndex(1);
    EXPECT_EQ(empty.LanguageIndex(), -1); // no languages: built-in texts
    empty.SetLanguageIndex(-5);
    EXPECT_EQ(empty.LanguageIndex(), -1);
}

TEST(IniReader, KeepsSectionOrderAndValuesByteForByte) {
    // The line before the first section, the comment and the line without an equals sign are all
    // skipped without an error. Zulu stands before Alpha to tell file order from sorted order.
    const auto sections = i18n::ParseIni("ignored=before any section\n"
                                         "[Zulu]\n"
                                         "a = x, y; \"z\" 100% \\n\n"
                                         "# comment\n"
                                         "no equals sign\n"
                                         "[Alpha]\n"
                                         "b=\"  padded  \"\n"
                                         "b=second wins\n");
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].Name, "Zulu");
    EXPECT_EQ(sections[1].Name, "Alpha");
    ASSERT_NE(sections[0].Find("a"), nullptr);
    // The spaces around the equals sign go, but the semicolon, quotes and percent sign stay, and
    // the backslash and n remain two characters instead of becoming a line break.
    EXPECT_EQ(*sections[0].Find("a"), "x, y; \"z\" 100% \\n");
    // For a repeated key Find answers with the last value, while Values still holds the first one
    // at index 0. That first value loses its enclosing quotes but keeps the spaces inside them.
    EXPECT_EQ(*sections[1].Find("b"), "second wins");
    EXPECT_EQ(sections[1].Values[0].second, "  padded  ");
    EXPECT_EQ(sections[1].Find("zz"), nullptr);
}

} // namespace
