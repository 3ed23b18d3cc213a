#pragma once

#include "engine/platform/analytics.h"
#include "support/game/game_player.h"
#include "support/game/text_ids.h"
#include "support/runtime_fixture.h"

class Enemy;
class Hero;
class ItemObj;

/// An event that the game has sent to analytics.
struct SentEvent {
    // Each throws when the parameter is absent or of another type.
    std::string TextOf(const std::string& key) const { return std::get<std::string>(parameters.At(key)); }
    int IntOf(const std::string& key) const { return std::get<int>(parameters.At(key)); }
    bool BoolOf(const std::string& key) const { return std::get<bool>(parameters.At(key)); }

    std::string name;
    Analytics::Parameters parameters;
};

/// The real game with its own content, and someone to play it.
///
///     StartPlaying([] { SetItemCount("wood", 50); });
///     player.WalkTo({-8, 0, 16});
///     player.TapButton("Repair");
class GameTest : public RuntimeTest {
public:
    /// More pages than the intro has, and more steps than the tutorial.
    static constexpr int BeyondTheEnd = 1000;

    GameTest();

    /// Starts the game and waits until the first map is on show. `prepareSave` runs before the first frame,
    /// when the registry and the player's state can be used but there is no screen, hero or map.
    void StartPlaying(const std::function<void()>& prepareSave = {});
    /// The same on the save as it stands, after that long away.
    void RestartPlaying(double secondsAway = 0);
    /// Waits until the loading panel has closed over a map.
    void WaitForMap();
    /// Changes the map and nudges the stick, so that play begins there.
    void GoToMap(const std::string& name, int transportIndex = 0);

    static Ref<Hero> TheHero();
    /// Puts the hero and the squad there at once.
    void PutHeroAt(Vec3 position);
    /// An enemy of assets/enemies, without a spawn point.
    static Ref<Enemy> PlaceEnemy(const std::string& kind, Vec3 position, Quat rotation = {},
                                 bool elite = false);

    /// The plain item of that save key.
    static Ref<ItemObj> Item(const std::string& saveKey);
    static int ItemCount(const std::string& saveKey);
    /// Without a placard or a first-get window, now or later. The top bar is not redrawn.
    static void SetItemCount(const std::string& saveKey, int count);

    /// The events of that name since the test began, oldest first.
    List<SentEvent> Sent(const std::string& name) const;
    /// One text parameter of each of them.
    List<std::string> SentTexts(const std::string& name, const std::string& key) const;

    // Before a start: whether the save says that these are behind the player.
    bool skipIntro = true;
    bool skipTutorial = true;

    GamePlayer player{*this};

protected:
    void OnStarted() override;

private:
    /// Shared with the listener, which outlasts these fields.
    Shared<List<SentEvent>> events = MakeShared<List<SentEvent>>();
};

/// Whether the screen shows the text of that id.
bool ScreenShows(int textID);
