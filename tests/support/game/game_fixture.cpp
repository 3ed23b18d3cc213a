/*
 * Runs the real game for a test, from launch to a playable map. Start leads to OnStarted, which
 * begins recording analytics events and marks the intro and tutorial as passed; then the test's
 * own save changes apply, and WaitForMap runs frames until play is possible. The remaining helpers
 * reach into the running game's singletons, so they need a started game, and those that touch the
 * hero need a map as well.
 */
#include "support/game/game_fixture.h"

#include <stdexcept>

#include "engine/content/content.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/core/startup.h"
#include "game/save/player_data_helper.h"
#include "game/screens/loading_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/hero.h"
#include "game/world/items/items.h"
#include "game/world/squad/team.h"

GameTest::GameTest() {
    UseGameContent();
}

void GameTest::OnStarted() {
    Analytics::OnSent().Add(
        [sent = events](const std::string& name, const Analytics::Parameters& parameters) {
            sent->push_back({name, parameters});
        });
    if (!GameMamager::It() || !(skipIntro || skipTutorial)) return;

    // Only the index of a skipped part is overwritten, so with skipTutorial false the tutorial
    // stays where the save has it.
    PlayerDatas::GuideSaveData guide = PlayerDatas::It().guideSaveData->Value();
    if (skipIntro) guide.openingIndex = BeyondTheEnd;
    if (skipTutorial) guide.currentIndex = BeyondTheEnd;
    PlayerDatas::It().guideSaveData->SetValue(guide);
}

void GameTest::StartPlaying(const std::function<void()>& prepareSave) {
    Start();
    if (prepareSave) prepareSave();
    WaitForMap();
}

void GameTest::RestartPlaying(double secondsAway) {
    Restart(secondsAway);
    WaitForMap();
}

void GameTest::WaitForMap() {
    player.WaitFor("the map", [] {
        // A current scene is not enough, since the loading panel may still cover it.
        return Startup::CurrentGameScene() && !UIManager::It()->LoadPanelPrefab->Node().ActiveSelf();
    });
}

void GameTest::GoToMap(const std::string& name, int transportIndex) {
    Startup::StartGame(name, transportIndex);
    WaitForMap();
    player.NudgeStick();
}

Ref<Hero> GameTest::TheHero() {
    return Hero::Instance();
}

void GameTest::PutHeroAt(Vec3 position) {
    TheHero()->Transport(position);
    TheHero()->team->Transport();
    RunFrames();
}

Ref<Enemy> GameTest::PlaceEnemy(const std::string& kind, Vec3 position, Quat rotation, bool elite) {
    const auto asset = Content::Load<EnemyObj>("assets/enemies/" + kind);
    const auto enemy = Instantiate(asset->prefab, position, rotation)->GetComponent<Enemy>();
    // A prefab that is already elite stays so, even when the caller passes false.
    enemy->Init(asset, elite || enemy->isElite);
    return enemy;
}

Ref<ItemObj> GameTest::Item(const std::string& saveKey) {
    const Ref<ItemObj> item = GameMamager::It()->PrefabList->GetItemObj(saveKey).As<ItemObj>();
    // The cast comes back empty for an entry of another kind, so the key is named here before a
    // caller uses an empty reference.
    if (!item) throw std::invalid_argument("the registry has no plain item " + saveKey);
    return item;
}

int GameTest::ItemCount(const std::string& saveKey) {
    return Item(saveKey)->GetSaveCount();
}

void GameTest::SetItemCount(const std::string& saveKey, int count) {
    const Ref<ItemObj> item = Item(saveKey);
    // The maximum is read from the present record and passed back, so only the count changes with
    // the argument.
    PlayerDataHelper::SetItem(
        item, {.count = count, .maxCount = PlayerDataHelper::GetItem(item).maxCount, .isShowed = true});
}

List<SentEvent> GameTest::Sent(const std::string& name) const {
    // Filtering works on a copy, so the shared record stays whole for later queries.
    List<SentEvent> named = *events;
    std::erase_if(named, [&](const SentEvent& event) { return event.name != name; });
    return named;
}

List<std::string> GameTest::SentTexts(const std::string& name, const std::string& key) const {
    List<std::string> texts;
    for (const SentEvent& event : Sent(name)) texts.push_back(event.TextOf(key));
    return texts;
}

bool ScreenShows(int textID) {
    return ScreenShows(LanguageConfig::Get(textID));
}
