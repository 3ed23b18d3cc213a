#include <fmt/format.h>
#include <gmock/gmock.h>

#include <limits>

#include "game/core/startup.h"
#include "game/core/time_mgr.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "soak/soak.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;

/// A late save, so that no tutorial stands between the player and the map.
constexpr std::uint64_t Seed = 3;
constexpr double SettlingSeconds = 5;

struct Meddling {
    std::string name;
    /// Made after every whim, so that the game cannot mend it by itself.
    std::function<void(GameTest&)> meddle;
    /// Long enough for a check that waits.
    double minutes;
    /// Empty for a run that must pass.
    std::string complaint;
};

// Each run plays the real game from a fresh save, and the soak must stop it with the seed and what the player
// did last.
TEST(SoakChecksTest, EachFaultMadeByHandStopsTheRunWithTheSeedAndTheLastWhims) {
    const Vec3 home{0, 0, 42};
    const List<Meddling> meddlings{
        {"a position that is not a number",
         [](GameTest&) {
             GameTest::TheHero()->Node().SetPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
         },
         1, "is not a number"},
        {"a unit below the world",
         [](GameTest&) {
             static bool placed = false;
             if (!std::exchange(placed, true)) GameTest::PlaceEnemy("raptor", {-5, -50, 40});
         },
         1, "fell out of the world at (-5.0, 40.0)"},
        {"input that stays locked", [](GameTest&) { *Hero::LockInput = true; }, 5,
         "the game is stuck: the input is locked"},
        // A popup that came before the mask may be what the complaint names, as the mask covers its exits.
        {"a mask that stays up", [](GameTest&) { UIManager::It()->GlobalMask->SetActive(true); }, 5,
         "the game is stuck: "},
        {"time that stands still", [](GameTest&) { TimeMgr::SetTimeScale(0); }, 5,
         "the game is stuck: the time scale is 0"},
        {"a hero held on one spot", [home](GameTest& game) { game.PutHeroAt(home); }, 10,
         "the hero cannot get away"},
        // The soldier whose attributes a panel lists is kept out of sight on purpose.
        {"a unit kept out of sight",
         [](GameTest&) {
             static bool placed = false;
             if (!std::exchange(placed, true)) GameTest::PlaceEnemy("raptor", {-999, -999, -999});
         },
         1, ""},
    };
    for (const Meddling& meddling : meddlings) {
        SCOPED_TRACE(meddling.name);
        std::string report;
        // Once the player is on the map, so that the whims name it.
        const auto meddle = [&meddling](GameTest& game) {
            if (Time::RealExact() > SettlingSeconds && Startup::CurrentGameScene()) meddling.meddle(game);
        };
        const bool passed = RunSoak({.seed = Seed, .minutes = meddling.minutes, .meddle = meddle},
                                    [&report](const std::string& text) { report = text; });
        if (meddling.complaint.empty()) {
            EXPECT_TRUE(passed) << report;
            continue;
        }
        EXPECT_FALSE(passed);
        EXPECT_THAT(report, AllOf(HasSubstr(fmt::format("seed {} FAILED: ", Seed)),
                                  HasSubstr(meddling.complaint), HasSubstr(" s  map 1 (")))
            << report;
    }
}

} // namespace
