/*
 * Drives a joystick with simulated fingers and checks its direction, its handle and the order of
 * its events. The fixture builds the stick from a JSON layout and records the four events in one
 * list, which tests compare and empty between gestures. Directions are in units of the base's
 * radius, so an offset of 50 reads as 0.5.
 */
#include "game/ui/joystick.h"

#include <gmock/gmock.h>

#include "support/canvas_fixture.h"

namespace {

using testing::ElementsAre;

/// A stick of radius 100 in the middle of the screen.
class JoystickTest : public CanvasTest {
protected:
    void SetUp() override {
        // The touch area is 800 wide, so presses well outside the 200 wide base still reach the
        // stick. The handle range is negative, yet the handle must move the same way as the
        // finger.
        Show(R"("Stick": {"Widget": {"size": 800},
                    "FixedJoystick": {"background": "./Base", "handle": "./Base/Handle", "handleRange": -0.5},
                    "children": {"Base": {"Widget": {"size": 200},
                                          "children": {"Handle": {"Widget": {"size": 50}}}}}})");
        stick = At<Joystick>("Stick");
        stick->OnFingerDown.Add([this] { heard.push_back("down"); });
        stick->OnDragEvt.Add([this] { heard.push_back("drag"); });
        stick->OnClick.Add([this] { heard.push_back("click"); });
        stick->OnFingerUp.Add([this] { heard.push_back("up"); });
    }

    Vec2 DirectionAt(Vec2 offset) {
        player.PressAt(Middle + offset);
        // Read before the release, which sets the direction back to zero.
        const Vec2 direction = stick->Direction();
        player.Release();
        return direction;
    }

    static constexpr Vec2 Middle{500, 1000};
    Ref<Joystick> stick;
    List<std::string> heard;
};

TEST_F(JoystickTest, FollowsOneFingerUpToFullDeflection) {
    player.PressAt(Middle + Vec2(50, 0), 1);
    EXPECT_EQ(stick->Direction(), Vec2(0.5f, 0));
    player.MoveTo(Middle + Vec2(0, 200), 1);
    // Finger 0 presses, drags and lifts while finger 1 holds the stick, and none of it may change
    // the direction.
    player.PressAt(Middle, 0);
    player.MoveTo(Middle - Vec2(90, 0), 0);
    player.Release(0);
    EXPECT_EQ(stick->Direction(), Vec2(0, 1));
    // Full deflection moves the handle by half the radius: 0.5 × 100 = 50.
    EXPECT_EQ(stick->handle->AnchoredPosition(), Vec2(0, 50));

    Vec2 atRelease;
    // Listeners of the release still see the last direction; it is cleared only after they have
    // run.
    stick->OnFingerUp.Add([&] { atRelease = stick->Direction(); });
    player.Release(1);
    EXPECT_EQ(atRelease, Vec2(0, 1));
    EXPECT_EQ(stick->Direction(), Vec2());
    EXPECT_FALSE(stick->IsPressed());
}

TEST_F(JoystickTest, OnlyAShortStillTouchIsAClick) {
    player.TapAt(Middle);
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("down", "drag", "click", "up"));

    player.PressAt(Middle);
    player.Wait(0.25);
    player.Release();
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("down", "drag", "up"));

    player.PressAt(Middle + Vec2(50, 0));
    // The second stop must be silent. Neither the later move nor the real release may wake the
    // stick or raise another "up".
    stick->ForceStop();
    stick->ForceStop();
    player.MoveTo(Middle + Vec2(80, 0));
    EXPECT_EQ(stick->Direction(), Vec2());
    player.Release();
    EXPECT_THAT(heard, ElementsAre("down", "drag", "up"));
}

TEST_F(JoystickTest, DeadZoneAxesAndSnapping) {
    stick->SetDeadZone(0.25f);
    // 25 of 100 is exactly the dead zone, and the limit itself still counts as dead.
    EXPECT_EQ(DirectionAt({25, 0}), Vec2());

    stick->SetSnapX(true);
    stick->SetSnapY(true);
    // Snapping goes by angle: a push near an axis gives that axis alone, while a diagonal such as
    // (40, -40) gives both at full strength.
    EXPECT_EQ(DirectionAt({30, 95}), Vec2(0, 1));
    EXPECT_EQ(DirectionAt({-95, 30}), Vec2(-1, 0));
    EXPECT_EQ(DirectionAt({40, -40}), Vec2(1, -1));

    stick->SetAxisOptions(AxisOptions::Horizontal);
    // With the vertical axis off, the same push that gave (0, 1) now gives full right.
    EXPECT_EQ(DirectionAt({30, 95}), Vec2(1, 0));
}

} // namespace
