/*
 * Checks how pauses, slow motion and plain scale changes act on Time::Scale(), read after
 * stretches of real time.
 */
#include "game/core/time_mgr.h"

#include "support/runtime_fixture.h"

namespace {

class TimeScaleTest : public RuntimeTest {
public:
    TimeScaleTest() { Start(); }
};

TEST_F(TimeScaleTest, APauseLastsRealSecondsAndEndsAtFullSpeed) {
    TimeMgr::SetTimeScale(0.5f);
    TimeMgr::PauseTime(2);
    RunSeconds(1.9);
    EXPECT_EQ(Time::Scale(), 0);
    RunSeconds(0.2);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(TimeScaleTest, SlowMotionRecoversOnTheTimeThatItSlows) {
    // A draw of 0 passes a chance of 0, so the comparison includes equality.
    Random::Force({0});
    TimeMgr::InstantBulletTime(0.1f, 1, 0);
    EXPECT_EQ(Time::Scale(), 0.1f);
    RunSeconds(1);
    EXPECT_GT(Time::Scale(), 0.1f);
    EXPECT_LT(Time::Scale(), 0.7f);
    RunSeconds(2);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(TimeScaleTest, AFailedChanceOrANewScaleStopsSlowMotion) {
    TimeMgr::InstantBulletTime(0.1f, 1, 1);
    RunSeconds(0.5);
    const float reached = Time::Scale();
    // 0.6 is above the chance of 0.5, so no new slow motion starts, yet the one under way stops
    // where it is.
    Random::Force({0.6f});
    TimeMgr::InstantBulletTime(0.05f, 1, 0.5f);
    RunSeconds(3);
    EXPECT_EQ(Time::Scale(), reached);

    TimeMgr::InstantBulletTime(0.1f, 1, 1);
    TimeMgr::SetTimeScale(0.5f);
    RunSeconds(3);
    EXPECT_EQ(Time::Scale(), 0.5f);
}

} // namespace
