#pragma once

#include "support/player.h"

class PopupPanel;
class RewardAdsButton;

namespace engine {
class Button;
}

/// A player who knows this game's controls, and still acts only through pointer events.
class GamePlayer : public Player {
public:
    using Player::Player;

    // The joystick has a finger of its own, so the others stay free.

    /// Pushes the stick fully toward a direction of the world, and keeps it there. Takes a frame or two.
    void HoldStick(Vec3 direction);
    void ReleaseStick();
    /// Runs that way for a while, and lets go.
    void Run(Vec3 direction, double seconds);
    /// The least touch that begins play after a map change.
    void NudgeStick();

    /// Runs along a path of the navigation mesh until the hero is within that distance on the ground, and
    /// lets go. Throws when a popup opens, the hero is stuck or the time is up.
    void WalkTo(Vec3 place, float within = 0.5f, double timeLimit = 60);
    /// The same, but the walk also ends, quietly, when a popup opens or `enough` holds.
    void WalkToward(Vec3 place, float within = 0.5f, const std::function<bool()>& enough = {},
                    double timeLimit = 60);

    /// The button within reach that shows these words, in its own text or one under it. One that shows
    /// exactly them comes first. Empty when there is none.
    Ref<Button> FindButton(std::string_view label) const;
    /// Waits until there is such a button and it responds.
    void TapButton(std::string_view label, double timeLimit = 10);
    /// The same by the id of its text.
    void TapButton(int textId, double timeLimit = 10);

    /// Empty when none is open.
    static Ref<PopupPanel> TopPopup();
    /// Taps an exit button of the top popup as soon as one responds, and waits until the popup has gone.
    void ClosePopup();
    void ClosePopups();

    /// Waits until the button has a video, and taps it. Without a button it takes the one within reach.
    void StartVideo(Ref<RewardAdsButton> button = {});
    // Each starts a video and returns once the game has had the outcome.
    void WatchVideo(Ref<RewardAdsButton> button = {});
    void SkipVideo(Ref<RewardAdsButton> button = {});

protected:
    /// Why a finger cannot get at the stick; empty when one can.
    std::string StickObstacle() const;

private:
    void PushStick(Vec2 deflection);
    bool Responds(Ref<Button> button) const;
    /// A button that is still flying in would slip from under the finger.
    void TapOnceSettled(Ref<Button> button);
    void WaitForVideoOutcome();
};

/// The ground of the valley that a marker at this local position on the minimap stands for, as the
/// valley's content lays the minimap out.
Vec3 PlaceMarkedOnMinimap(Vec3 marker);
