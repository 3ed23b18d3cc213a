/*
 * Checks the game's sounds against the content that uses them, with the content loaded but no
 * scene.
 */
#include "engine/audio/sound.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/wave.h"
#include "engine/content/content.h"
#include "support/game/game_fixture.h"

namespace {

class SoundContentTest : public GameTest {
protected:
    void SetUp() override {
        // Has to be set before Start, which would otherwise load the first scene.
        settings.loadFirstScene = false;
        Start();
    }
};

TEST_F(SoundContentTest, EverySoundNameHasAGroup) {
    for (const char* name :
         {"UI_ClickButton", "UI_Tips", "Build_Upgrade", "level_open", "Chest_locked", "Impact",
          "Spearman_Impact", "Archer_ArrowImpact", "Map_BuildingUnlock", "AlienStone_Effect"}) {
        EXPECT_TRUE(Sound::HasGroup(name)) << name;
    }
    // Visits the values that content marks as sound names. The cast relies on the mark being put
    // on strings alone; an empty name is accepted.
    Content::ForEachMarked(SoundNameMark, [](const std::string& where, const Shape&, const void* value) {
        const std::string& name = *static_cast<const std::string*>(value);
        EXPECT_TRUE(name.empty() || Sound::HasGroup(name)) << where << " names the sound " << name;
    });
}

TEST_F(SoundContentTest, EveryClipCanBePlayed) {
    int clips = 0;
    for (const std::string& path : Content::Paths("sounds/")) {
        const Ref<SoundClip> clip = Content::Load<SoundClip>(path);
        // Something under sounds/ that does not load as a clip is skipped. The count below keeps
        // the test from passing without having parsed a single clip.
        if (!clip) continue;
        EXPECT_TRUE(Wave::Parse(Content::ReadFile(clip->Path()).value())) << path;
        ++clips;
    }
    EXPECT_GT(clips, 0);
}

} // namespace
