/*
 * Checks the table of texts that is read from a JSON file into rows of an ID and two languages. A
 * language code picks the column and the spacing, and the user's choice is stored, announced and
 * passed on to bound labels. LanguageTest puts its own two rows in place before the start, and
 * some tests replace them and restart to have the table read again. The last two tests look at the
 * game's own texts instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "engine/content/reflect.h"
#include "engine/platform/preferences.h"
#include "engine/ui/text.h"
#include "game/core/language_config.h"
#include "game/core/utility.h"
#include "support/game/game_fixture.h"

namespace {

struct Signpost : DataAsset {
    int titleID = 0;
    List<int> lineIDs;
};

} // namespace

REFLECT(Signpost, DataAsset) {
    // Marks the numbers as text IDs, in a single field and in a list, so that a missing text is
    // noticed although no code asks for it.
    TEXT_ID_FIELDS(titleID, lineIDs);
}

namespace {

constexpr const char* TablePath = "Json/LanguageConfig.json";

class LanguageTest : public RuntimeTest {
public:
    // The rows differ on purpose: one ID is a number and the other a string of digits, 7 stands
    // before 2, and Note is a column that is not read. A | in a text comes out as a line break.
    LanguageTest() {
        AddFile(TablePath, R"([
            {"ID": 7, "Chinese": "上|下", "English": "up|down", "Note": "ignored"},
            {"ID": "2", "Chinese": "{0}名{1}兵", "English": "{0}{1}soldiers"}])");
    }
};

TEST_F(LanguageTest, TheColumnAndTheSpacingFollowDifferentCodes) {
    // Codes 6 and 40 read the Chinese column, the others the English one. Spacing goes its own
    // way: 40 and 41 put no space after the number, so 41 combines English text with "3soldiers".
    // The empty second argument adds no space of its own.
    const struct {
        int code;
        const char* text;
        const char* formatted;
    } cases[] = {{6, "上\n下", "3 名兵"},
                 {10, "up\ndown", "3 soldiers"},
                 {40, "上\n下", "3名兵"},
                 {41, "up\ndown", "3soldiers"},
                 {22, "up\ndown", "3 soldiers"}};
    for (const auto& [code, text, formatted] : cases) {
        settings.language = static_cast<SystemLanguage>(code);
        Restart();
        EXPECT_EQ(LanguageConfig::Get(7), text) << code;
        EXPECT_EQ(LanguageConfig::Format(2, 3, ""), formatted) << code;
    }
}

// Three changes announce 10, 40 and 10, so the cycle has two stops.
TEST_F(LanguageTest, TheChoiceCyclesAndSurvivesARestart) {
    settings.language = SystemLanguage::Chinese;
    Start();
    List<int> announced;
    LanguageConfig::LanguageChangeEvent().Add(
        [&](SystemLanguage language) { announced.push_back(static_cast<int>(language)); });
    for (int i = 0; i < 3; ++i) LanguageConfig::ChangeToNextLanguage();
    EXPECT_EQ(announced, (List<int>{10, 40, 10}));

    // The choice must be flushed to outlast the restart, where it wins over settings.language,
    // which still says Chinese.
    Preferences::Flush();
    Restart();
    EXPECT_EQ(Preferences::GetInt("userLanguage"), 10);
    EXPECT_EQ(LanguageConfig::Get(7), "up\ndown");
}

TEST_F(LanguageTest, ABoundLabelFollowsTheChoice) {
    Start();
    const Ref<Text> label = SceneObject::Create("Label")->AddComponent<Text>();
    Utility::SetTextManyLanguage(label, 2);
    // Binding the label again replaces the first binding, so the change of language must bring row
    // 7 and not row 2.
    Utility::SetTextManyLanguage(label, 7);
    EXPECT_EQ(label->GetText(), "up\ndown");
    RunFrames();
    LanguageConfig::ChangeToNextLanguage();
    EXPECT_EQ(label->GetText(), "上\n下");
}

TEST_F(LanguageTest, RowsKeepTheirOrderAndWhatIsAbsentIsEmpty) {
    // Text 5 is asked for on purpose; without this the missing text would fail the test at its
    // end.
    AllowMissingText(5);
    Start();
    EXPECT_EQ(LanguageConfig::Get(5), "");
    EXPECT_EQ(LanguageConfig::Format(5, 1), "");
    // Rows stay in file order, 7 before 2, and an index off either end gives a row with ID 0.
    for (const auto [index, id] : {std::pair{-1, 0}, {0, 7}, {1, 2}, {2, 0}}) {
        EXPECT_EQ(LanguageConfig::It().GetDataByIndex(index).ID, id);
    }
}

// Loading stops at the bad row but keeps what came before it: rows 1 and 2 stay, and the good row
// 9 is not reached. The bad rows are a repeated ID, a fraction, a word as ID, an absent text, a
// null text and something that is no object.
TEST_F(LanguageTest, ABadRowIsLoggedAndEndsTheLoading) {
    const auto row = [](const std::string& id) {
        return R"({"ID":)" + id + R"(,"Chinese":"c","English":"e"})";
    };
    for (const std::string& bad :
         {row("1"), row("1.5"), row("\"x\""), std::string(R"({"ID":3,"Chinese":"c"})"),
          std::string(R"({"ID":3,"Chinese":null,"English":"e"})"), std::string("4")}) {
        AddFile(TablePath, "[" + row("1") + "," + row("2") + "," + bad + "," + row("9") + "]");
        Restart();
        EXPECT_EQ(LanguageConfig::It().Length(), 2) << bad;
        // The log entry quotes the row as it stands in the file.
        EXPECT_EQ(Logged(bad + " 出现错误 "), 1) << bad;
    }
}

TEST_F(LanguageTest, AnUnreadableOrMissingFileLeavesTheTableEmpty) {
    AddFile(TablePath, "[{");
    Start();
    EXPECT_EQ(LanguageConfig::It().Length(), 0);
    EXPECT_EQ(Logged(""), 0);

    // Without the added files there is no table at all, which is logged, and the game still starts
    // with an empty table.
    settings.extraContent.clear();
    Restart();
    EXPECT_EQ(LanguageConfig::It().Length(), 0);
    EXPECT_EQ(Logged("初始化配置失败:Data"), 1);
    EXPECT_EQ(Logged("资源文件无法读取"), 1);
}

TEST_F(LanguageTest, AMissingTextFailsWhateverTestMeetsIt) {
    Start();
    LanguageConfig::Get(0);
    LanguageConfig::Get(404);
    // The macro demands exactly one failure, so asking for text 0 may not add a second one.
    EXPECT_NONFATAL_FAILURE(Quit(), "the text 404");

    // Nothing calls Get for 405; it is found through the marked list of the asset.
    AddFile("assets/sign.json", R"({"class": "Signpost", "lineIDs": [7, 405]})");
    Start();
    EXPECT_NONFATAL_FAILURE(Quit(), "the text 405");
}

using GameTextsTest = GameTest;

TEST_F(GameTextsTest, EveryRowLoadsWithBothTexts) {
    Start();
    for (const LanguageConfig::Data& row : LanguageConfig::It().GetAllData()) {
        EXPECT_FALSE(row.Chinese.empty() || row.English.empty()) << row.ID;
    }
    EXPECT_EQ(Logged(" 出现错误 "), 0);

    using enum Utility::ComparisonType;
    // The signs are taken from consecutive rows, Less from 224 up to GreaterOrEqual from 229, so
    // this list and the rows must keep the same order.
    int id = 224;
    for (const auto op : {Less, LessOrEqual, Equal, NotEqual, Greater, GreaterOrEqual}) {
        EXPECT_EQ(Utility::ComparisonToString(op), LanguageConfig::Get(id++));
    }
    // A value outside the six comparisons gives an empty text.
    EXPECT_EQ(Utility::ComparisonToString(static_cast<Utility::ComparisonType>(6)), "");
}

TEST_F(GameTextsTest, WhatTellsOfTheRerollNamesItAndTheAffixAsTheScreenDoes) {
    Start();
    // The check compares wording, so the tips and the labels must be read in the same language.
    LanguageConfig::UserSetLanguage(SystemLanguage::ChineseSimplified);
    constexpr int RerollButton = 233;
    constexpr int AffixesHeading = 1537;
    // The tutorial's tips and task, and the description of the shards.
    for (const int id : {456, 457, 3013, 1017}) {
        EXPECT_THAT(LanguageConfig::Get(id), testing::HasSubstr(LanguageConfig::Get(RerollButton))) << id;
    }
    // Text 457 has to name only the button and 458 only the heading; the other three name both.
    for (const int id : {456, 458, 3013, 1017}) {
        EXPECT_THAT(LanguageConfig::Get(id), testing::HasSubstr(LanguageConfig::Get(AffixesHeading))) << id;
    }
}

} // namespace
