/*
 * Plays the game's guidance with a simulated player and checks its progress, its card, the hole
 * that frames an element, and its camera looks. Two mechanisms are covered: goals read from a
 * steps file, whose position is saved as a group and a key, and a fixed sequence that counts
 * CurrentGuideStep. Tests with goals of their own write the steps file before play starts, then
 * drive the current goal directly or through taps. Results are read from the saved data, the item
 * counts and the events sent. The last test lays out every task text in each used language.
 */
#include <gmock/gmock.h>

#include "engine/camera/virtual_camera.h"
#include "engine/ui/controls.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/core/startup.h"
#include "game/core/time_mgr.h"
#include "game/guide/guide_control.h"
#include "game/guide/guide_overlay.h"
#include "game/guide/pointing.h"
#include "game/save/player_data_helper.h"
#include "game/screens/buildings/building_panel.h"
#include "game/screens/buildings/upgrade_content.h"
#include "game/ui/publish_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/hero.h"
#include "game/world/buildings/building_model.h"
#include "game/world/buildings/fixable_in_map.h"
#include "game/world/camera/camera_rig_controller.h"
#include "game/world/items/items.h"
#include "support/game/game_fixture.h"
#include "support/game/look.h"

namespace {

using testing::ElementsAre;
using BuildID = AllEnums::BuildID;

// A goal that takes five wood and pays seven gold, so goal and award cannot be mistaken for each
// other in a count.
constexpr const char* Wood =
    R"({"class": "GuideTarget_Interact", "saveKey": "wood", "itemObj": "assets/items/wood", "count": 5,
        "awardItems": [{"obj": "assets/items/gold", "count": 7}]})";
// Stands behind Wood in the tests, to show that the guide moves on to a next goal.
constexpr const char* Tower = R"({"class": "GuideTarget_TowerLevel", "saveKey": "tower", "level": 1})";

// A step that is finished as soon as it starts, so the guide runs through it without the player.
std::string Done(const std::string& key) {
    return R"({"class": "Guide_ReturnTrue", "saveKey": ")" + key + R"("})";
}

class GuideTest : public GameTest {
protected:
    /// Each group is its steps, with commas between them.
    void UseSteps(List<std::string> groups) {
        // The list was passed by value, so it can be rewritten in place. An empty string becomes a
        // group with no steps, which is a case the tests need.
        for (std::string& group : groups) group = R"({"steps": [)" + group + "]}";
        AddFile("templates/guide/steps.json",
                R"({"from": "templates/guide/overlay/director", "GuideControl": {"StepGuides": [)" +
                    Join(groups, ",") + "]}}");
        // Has to be set before play starts, like the file above, for these steps to be played.
        skipTutorial = false;
    }

    // Looked up anew on each call, so that a test does not hold on to the director from before a
    // restart.
    static GuideControl& Director() { return *UIManager::It()->guideControl; }
    static GameGuideUIContent& Card() { return *UIManager::It()->GameGuideUI; }
    static bool HoleIsUp() { return Director().rectMaskBtnContent->Node().ActiveSelf(); }

    // The group is an index into StepGuides and the key is a step's saveKey; neither has to exist,
    // which is what the tests of outdated saves rely on.
    static void SavePosition(int group, const std::string& key) {
        PlayerDatas::It().guideSaveData->SetValue({1000, group, key});
    }

    // One line for each guide event in the order sent, such as "wood start", so that a whole
    // course compares as a list.
    List<std::string> Reports() const {
        List<std::string> reports;
        for (const SentEvent& event : Sent("guide")) {
            reports.push_back(event.TextOf("gameobject_name") + " " + event.TextOf("guide_state"));
        }
        return reports;
    }

    static void Repair(BuildID kind) {
        // The repairable part sits on the building or above it, hence the search through the
        // parents. Fixed is called directly, so no items have to be gathered first.
        BuildingModel::Find(kind)->GetComponentInParent<FixableInMap>()->Fixed();
    }
};

TEST_F(GuideTest, TheSavedPositionPassesOverWhatIsNoLongerThere) {
    UseSteps(
        {Done("a") + "," + Done("b"), "", Done("c") + "," + Done("skipped") + "," + Done("c") + "," + Wood});
    // Group 0 no longer has this key and group 1 is empty, so play begins in group 2. Two steps
    // there share the key c: once the first has finished, the reports go straight to wood, without
    // "skipped" or the second c.
    StartPlaying([] { SavePosition(0, "removed"); });
    EXPECT_THAT(Reports(), ElementsAre("c start", "c finish", "wood start"));
    EXPECT_EQ(PlayerDatas::It().guideSaveData->Value().currentIndex, 2);

    // With three groups the valid indices are 0 to 2; just outside them on either side there is no
    // guide, and director and card stay hidden.
    for (const int outside : {-1, 3}) {
        SavePosition(outside, "");
        RestartPlaying();
        EXPECT_FALSE(Director().InGuide() || Director().Node().ActiveSelf() || Card().Node().ActiveSelf());
    }
}

TEST_F(GuideTest, AGoalKeepsItsCountOverARestartAndPaysOnce) {
    UseSteps({std::string(Wood) + "," + Tower});
    StartPlaying();
    Director().currentGuide->OnInteract(Item("wood"), 3);
    // Another item must not count, which the 3/5 after the restart confirms.
    Director().currentGuide->OnInteract(Item("food"), 9);
    RestartPlaying();
    EXPECT_EQ(Card().progressT->GetText(), "3/5");

    // Two taps on the unfinished goal may report showTips only once.
    player.Tap(Card().button);
    player.Tap(Card().button);
    // Brings the count to 3 + 4 = 7, past the goal of 5; the surplus must not disturb the finish
    // or the award.
    Director().currentGuide->OnInteract(Item("wood"), 4);
    player.Wait(0.3);
    EXPECT_EQ(Card().progressT->GetText(), LanguageConfig::Get(447));
    player.Tap(Card().button);
    player.ClosePopups();
    player.Wait(3);

    EXPECT_EQ(ItemCount("gold"), 7);
    EXPECT_THAT(Reports(),
                ElementsAre("wood start", "wood showTips", "wood finish", "wood award", "tower start"));
    EXPECT_FALSE(Card().Node().ActiveSelf()) << "the tower waits for the second map";
}

TEST_F(GuideTest, AnAwardWaitsForThePopupsAndAHintForTheOpenWorld) {
    UseSteps({std::string(Wood) + "," + Tower});
    StartPlaying([] {
        // The tower goal waits for the second map, so that map is opened and its data fetched
        // beforehand; otherwise the hint could not appear at the end.
        PlayerDatas::It().M1ToM2->SetValue({true, true, true});
        PlayerDataHelper::GetMapData("2");
    });
    UIManager::It()->ShowPublishPanel("");
    // The goal is reached while a panel is open, so the gold has to wait however long the panel
    // stays.
    Director().currentGuide->OnInteract(Item("wood"), 5);
    player.Wait(3);
    EXPECT_EQ(ItemCount("gold"), 0);

    // Outside the open world the award may be paid, but the next goal's card and hole must wait.
    GameMamager::It()->gameType.SetValue(GameMamager::GameType::Tower);
    player.ClosePopups();
    player.Wait(1);
    // Closes what has come up in the second since the first call, before the gold is counted.
    player.ClosePopups();
    EXPECT_EQ(ItemCount("gold"), 7);
    EXPECT_FALSE(Card().Node().ActiveSelf() || HoleIsUp());

    GameMamager::It()->gameType.SetValue(GameMamager::GameType::World);
    player.Wait(0.2);
    EXPECT_TRUE(Card().Node().ActiveSelf() && HoleIsUp());
}

TEST_F(GuideTest, TheHoleFramesItsElementAndBlocksTheRest) {
    StartPlaying();
    Director().SetActive(true);
    const Ref<Widget> element = Widget::Of(*SceneObject::Create("Element", UIManager::It()->Node()));
    element->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    element->SetSize({200, 100});
    int presses = 0;
    const Action press = [&] { ++presses; };

    // The insets of -20 take 20 off each dimension in all, not 20 off each side: 200 becomes 180
    // and 100 becomes 80, around the same centre.
    UIManager::It()->GuideControl()->SetrectMaskBtnContent(element, press, -20, -20, -20, -20);
    EXPECT_EQ(Director().rectMaskBtnContent->Size(), Vec2(180, 80));
    EXPECT_EQ(Director().rectMaskBtnContent->ScreenRect().Center(), element->ScreenRect().Center());
    EXPECT_FALSE(player.CanReach(UIManager::It()->Node().Find("Settings")));

    Director().SetrectMaskBtnContent(element, press, 0, 220);
    // Despite the 220 passed for another side, the bottom edge is expected just 5 below the
    // element's.
    EXPECT_NEAR(Director().rectMaskBtnContent->ScreenRect().min.y, element->ScreenRect().min.y - 5, 0.01f);
    player.Tap(Director().rectMaskBtn);
    EXPECT_EQ(presses, 1);

    Director().SetrectMaskBtnContent(element, press);
    // The element goes while its hole is still up. A tap must then close the hole without calling
    // press, or the player would stay shut in behind the mask.
    Destroy(element->Node());
    RunFrames();
    player.Tap(Director().rectMaskBtn);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(HoleIsUp());
}

TEST_F(GuideTest, LooksTakeTurnsRestoreTheCameraAndEndWithTheirMap) {
    StartPlaying();
    const Ref<CameraRigController> rig = CameraRigController::Instance();
    const Ref<VirtualCamera> camera = rig->mixingCamera->Child(CameraRigController::HomeView);
    // A value chosen here, so that the check after the looks can tell whether the camera got its
    // own setting back.
    camera->body.xDamping = 0.7f;
    const Ref<SceneObject> tribe = BuildingModel::Find(BuildID::Tribe)->Node();
    const Ref<SceneObject> barracks = BuildingModel::Find(BuildID::Barrack)->Node();

    // Looks have to run while game time stands still.
    TimeMgr::SetTimeScale(0);
    Director().CCLookTarget(tribe, 1, 0.5f);
    // Asked for while the first look has yet to run; it must wait its turn rather than replace it.
    Director().CCLookTarget(barracks, 1, 0.5f);
    for (const Ref<SceneObject>& target : {tribe, barracks}) {
        // Each pass lasts 1 + 1.2 = 2.2 seconds: the first wait ends while the camera's target
        // rests on the building, the second after that look is over.
        player.Wait(1);
        EXPECT_LT(Distance(rig->heroMoveTargetGroup->Position(), target->Position()), 0.01f);
        EXPECT_TRUE(*Hero::LockInput);
        player.Wait(1.2);
    }
    EXPECT_EQ(camera->body.xDamping, 0.7f);
    EXPECT_FALSE(*Hero::LockInput);

    // A look of 60 is still running when the map changes, so only the change itself can release
    // the input.
    Director().CCLookTarget(tribe, 60, 1);
    GoToMap("2");
    EXPECT_FALSE(*Hero::LockInput);
}

TEST_F(GuideTest, TheFixedSequencePlaysFromWalkingToTheFirstFight) {
    StartPlaying();
    Director().SetActive(true);
    // Waits for exactly this step and names it, so a course that gets stuck tells where.
    const auto reach = [this](int step) {
        player.WaitFor("step " + ToText(step), [step] { return Director().CurrentGuideStep == step; });
    };
    Director().Init();
    player.Wait(0.2);
    EXPECT_TRUE(ScreenShows(47));

    player.Run(Axis::Forward, 0.6);
    reach(2);
    Repair(BuildID::Tribe);
    player.WaitFor("the hole on the exit", HoleIsUp);
    player.ClosePopup();
    reach(4);
    Repair(BuildID::Barrack);
    reach(6);
    reach(7);
    player.ClosePopups();
    FindObjectOfType<BridgeController>()->Fixed();
    reach(8);

    PutHeroAt({38.6f, 2.1f, 114});
    player.WaitFor("the fight", [] { return TheHero()->Fight_Mode.Value(); });
    for (const Ref<Enemy>& enemy : FindObjectsOfType<Enemy>()) enemy->Die(TheHero());
    reach(12);

    List<int> started;
    for (const SentEvent& event : Sent("guide_started")) started.push_back(event.IntOf("ftue_progress"));
    // Steps 5 and 9 to 11 send no start on this course; after the fight it goes from 8 straight to
    // 12.
    EXPECT_THAT(started, ElementsAre(1, 2, 3, 4, 6, 7, 8, 12));
    EXPECT_EQ(PlayerDatas::It().GuideCurrentStep->Value(), 12);
}

// Covers the stretch from 9 to 11 that the course above passes over. The tribe must be repaired
// before step 9, as its panel holds the upgrade button that the hole frames.
TEST_F(GuideTest, TheFixedSequenceCanBeStartedAtTheUpgrade) {
    StartPlaying([] {
        SetItemCount("wood", 100);
        SetItemCount("food", 100);
    });
    Director().SetActive(true);
    Repair(BuildID::Tribe);
    Director().StartGuideStep(9);
    player.WalkToward(BuildingModel::Find(BuildID::Tribe)->Position());
    player.WaitFor("the hole on the upgrade", HoleIsUp);
    player.Wait(0.6);
    player.Tap(Guide::PanelOf(BuildID::Tribe).As<TribeCenterPanel>()->UpgradeContent->upgradeBtn);
    player.WaitFor("step 11", [] { return Director().CurrentGuideStep == 11; });
    player.ClosePopups();
    player.WaitFor("the end", [] { return Director().CurrentGuideStep == 12; });
}

/// Chinese runs its words together, so the card may end a line between any two characters; a line that
/// ends inside a word, such as 站|定, reads wrong. A task text should therefore fit on one line, or break
/// where a phrase ends or where it breaks itself.
TEST_F(GuideTest, EveryTaskFitsItsCardAndEndsItsLinesBetweenPhrases) {
    // The marks after which a line may end in a text that does not break itself there.
    constexpr std::u32string_view PhraseEnds = U"，。：；！？、）…";
    skipTutorial = false;
    StartPlaying();
    Text& card = *Card().descT;
    ASSERT_TRUE(card.Node().ActiveInHierarchy());
    for (const SystemLanguage language : LanguageConfig::usedLanguages) {
        LanguageConfig::UserSetLanguage(language);
        for (const auto& group : Director().StepGuides) {
            for (const GuidePitchContent& step : group.steps) {
                const std::string task = LanguageConfig::Get(step.value->descID);
                card.SetText(task);
                // Lays the card out at once, without a frame, so that the checks below see this
                // text and not the one before it.
                Layout::Update();
                EXPECT_FALSE(card.Overflows()) << task;
                // English is only checked for overflow; the phrase marks above are those of
                // Chinese.
                if (language == SystemLanguage::English) continue;

                // The letters leave out blanks and line ends; note which of them the text ends a line after.
                std::u32string written;
                std::vector<bool> breaksAfter;
                // For "一二\n三" this gives three letters and the notes false, true, false. A line
                // end before the first letter has nothing to mark and is dropped.
                for (const char32_t code : ToUtf32(task)) {
                    if (code == '\n' && !breaksAfter.empty()) breaksAfter.back() = true;
                    if (code == '\n' || code == ' ') continue;
                    written.push_back(code);
                    breaksAfter.push_back(false);
                }
                const std::vector<Letter>& letters = card.Letters().letters;
                // The loop below uses one index for both lists, so they have to match letter for
                // letter.
                ASSERT_EQ(letters.size(), written.size()) << task;
                for (std::size_t i = 0; i + 1 < letters.size(); ++i) {
                    // A new pen height means that the line ended after letter i; a break the text
                    // makes itself is allowed. The last letter has no successor and is left out by
                    // the loop's condition, which also holds for an empty text.
                    if (letters[i + 1].pen.y == letters[i].pen.y || breaksAfter[i]) continue;
                    EXPECT_NE(PhraseEnds.find(written[i]), PhraseEnds.npos)
                        << task << ": a line ends inside a phrase, after "
                        << ToUtf8(written.substr(0, i + 1));
                }
            }
        }
    }
    // The card is still in the last of the used languages here.
    for (const int task : {3000, 3009})
        Review("task_" + ToText(task), [&] { card.SetText(LanguageConfig::Get(task)); });
}

} // namespace
