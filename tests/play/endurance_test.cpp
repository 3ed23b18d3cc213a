/*
 * Runs the real game for a long stretch and checks that it neither piles up memory nor loses its
 * determinism. One helper travels between two maps and returns the smallest footprint seen. The
 * other two let a seeded restless player loose on a prepared save and return the stored data or
 * the places of the objects, which the tests compare between runs.
 */
#include <malloc.h>

#include "engine/platform/preferences.h"
#include "engine/render/drawing.h"
#include "support/game/game_fixture.h"
#include "support/game/restless_player.h"
#include "support/game/saves.h"

namespace {

class EnduranceTest : public GameTest {
protected:
    struct Footprint {
        int objects = 0;
        std::int64_t bytes = 0;
    };

    /// The least that is alive on the first map, since what spawns there is partly left to chance.
    Footprint TravelToAndFro(int changes) {
        Footprint least{INT32_MAX, INT64_MAX};
        // Two changes make one return, so an odd count is rounded up.
        for (int done = 0; done < changes; done += 2) {
            GoToMap("2");
            GoToMap("1");
            least.objects = std::min(least.objects, ObjectStore::LiveCount());
            least.bytes = std::min(least.bytes, static_cast<std::int64_t>(mallinfo2().uordblks));
        }
        return least;
    }

    /// What a late save holds after two sittings of a restless player.
    std::string StoredAfterPlay(const std::string& saveDir, std::uint64_t playerSeed) {
        settings.saveDir = saveDir;
        // Fixed, as times in the save could otherwise differ from run to run.
        settings.wallClock = 1'800'000'000;
        RestlessPlayer restless(*this, playerSeed);
        StartPlaying(PrepareLateSave);
        for (int sitting = 0; sitting < 2; ++sitting) {
            while (Time::Real() < 45) restless.Act();
            Restart(3600);
        }
        const std::string stored = Preferences::Dump();
        Quit();
        return stored;
    }

    /// Where every object of the world stands after half a minute of restless play.
    List<Vec3> PlacesAfterPlay(const std::string& saveDir, bool isWatched) {
        settings.saveDir = saveDir;
        settings.wallClock = 1'800'000'000;
        RestlessPlayer restless(*this, 3);
        StartPlaying(PrepareLateSave);
        while (Time::Real() < 30) {
            // Drawn before each act, so that a side effect of drawing would reach the play that
            // follows.
            if (isWatched) Drawing::CaptureScreen();
            restless.Act();
        }
        List<Vec3> places;
        for (const Ref<Component>& each : FindObjectsOfType<Component>()) places.push_back(each->Position());
        Quit();
        return places;
    }
};

TEST_F(EnduranceTest, AHundredMapChangesLeaveNothingBehind) {
    StartPlaying(PrepareLateSave);
    // Warms up first, so that what is made once and kept does not count as growth.
    TravelToAndFro(6);
    const Footprint early = TravelToAndFro(10);
    TravelToAndFro(74);
    const Footprint late = TravelToAndFro(10);

    RecordProperty("objects", FormatText("{0} to {1}", early.objects, late.objects));
    RecordProperty("bytes", FormatText("{0} to {1}", early.bytes, late.bytes));
    // Matching returns of the two samples lie 5 + 37 = 42 returns apart, so one object left at
    // each return gives 42 and fails.
    EXPECT_LT(late.objects - early.objects, 40) << "one object for each return";
    EXPECT_LT(late.bytes - early.bytes, 200'000);
}

TEST_F(EnduranceTest, TheSameSeedClockAndInputStoreTheSameBytes) {
    const std::string folder = settings.saveDir;
    const std::string first = StoredAfterPlay(folder + "/first", 1);
    EXPECT_EQ(StoredAfterPlay(folder + "/second", 1), first);
    // Shows that the input reaches the save; without that, equal bytes would mean little.
    EXPECT_NE(StoredAfterPlay(folder + "/other", 2), first);
}

TEST_F(EnduranceTest, EverythingEndsInTheSamePlaceToTheBitWhetherItIsDrawnOrNot) {
    const std::string folder = settings.saveDir;
    EXPECT_TRUE(PlacesAfterPlay(folder + "/unseen", false) == PlacesAfterPlay(folder + "/seen", true));
}

} // namespace
