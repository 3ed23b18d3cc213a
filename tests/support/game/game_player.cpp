#include "support/game/game_player.h"

#include <optional>
#include <stdexcept>

#include "engine/camera/camera.h"
#include "engine/navigation/navigation.h"
#include "engine/platform/local_ads.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/core/language_config.h"
#include "game/screens/hud/control_panel.h"
#include "game/services/ads_bridge.h"
#include "game/services/reward_ads_button.h"
#include "game/ui/joystick.h"
#include "game/ui/popup_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"

namespace {

constexpr int StickFinger = 7;
/// Beyond the rim, so that the deflection is full.
constexpr float FullPush = 1.2f;
constexpr float Nudge = 0.4f;
/// A button that moves for longer than this is taken to move for good.
constexpr int LongestEntranceFrames = 60;

/// A corner of a path counts as passed at this distance.
constexpr float CornerReach = 0.4f;
/// A walker looks for a new path this often, and gives up after this long on one spot.
constexpr double ReplanInterval = 1;
constexpr double Patience = 6;
constexpr float LeastProgress = 0.5f;

/// The stick still works then, and a player knows where it is.
bool IsHudHidden() {
    return UIManager::It()->thisCanvasGrp->Alpha() == 0;
}

/// The deflection that the camera turns into this direction on the ground.
Vec2 DeflectionToward(Vec3 direction) {
    const SceneObject& camera = Camera::Main()->Node();
    const Vec3 right = Flat(camera.Right());
    const Vec3 forward = Flat(camera.Forward());
    return Normalize(
        Vec2(Dot(direction, right) / SqrMagnitude(right), Dot(direction, forward) / SqrMagnitude(forward)));
}

float GroundDistanceTo(Vec3 place) {
    return Magnitude(Flat(place - Hero::GetHeroPosition()));
}

std::string Describe(Vec3 place) {
    return FormatText("({0}, {1})", ToFixed(place.x, 1), ToFixed(place.z, 1));
}

/// The way to a place, which is searched again and again, since the hero strays from it.
class Route {
public:
    explicit Route(Vec3 destination) : end(destination) {}

    /// Call it once a frame. None until the first search is over.
    std::optional<Vec3> NextCorner() {
        if (!Navigation::HasMesh()) return end;
        if (search && search->state != PathState::Pending) {
            corners = std::exchange(search, nullptr)->points.value_or(List<Vec3>());
            if (!corners.empty()) corners.RemoveAt(0);
            // The mesh keeps its distance from things, so the last steps may leave it.
            corners.push_back(end);
        }
        if (!search && Time::RealExact() >= nextSearchTime) {
            search = Navigation::RequestPath(Hero::GetHeroPosition(), end);
            nextSearchTime = Time::RealExact() + ReplanInterval;
        }
        while (corners.Count() > 1 && GroundDistanceTo(corners.front()) < CornerReach) corners.RemoveAt(0);
        return corners.empty() ? std::nullopt : std::optional(corners.front());
    }

private:
    Vec3 end;
    List<Vec3> corners;
    Shared<PathRequest> search;
    double nextSearchTime = 0;
};

} // namespace

std::string GamePlayer::StickObstacle() const {
    return IsHudHidden() ? "" : Obstacle(GameControllPanel::Stick()->background);
}

void GamePlayer::PushStick(Vec2 deflection) {
    // The game lets go of the finger at a map change, and then only a new touch counts.
    if (IsDown(StickFinger) && !GameControllPanel::Stick()->IsPressed()) Release(StickFinger);
    const Rect base = GameControllPanel::Stick()->background->ScreenRect();
    if (!IsDown(StickFinger))
        PressAt(IsHudHidden() ? base.Center() : PointOn(GameControllPanel::Stick()->background), StickFinger);
    MoveTo(base.Center() + deflection * base.Size() / 2.f, StickFinger);
}

void GamePlayer::HoldStick(Vec3 direction) {
    PushStick(DeflectionToward(direction) * FullPush);
}

void GamePlayer::ReleaseStick() {
    if (IsDown(StickFinger)) Release(StickFinger);
}

void GamePlayer::Run(Vec3 direction, double seconds) {
    HoldStick(direction);
    Wait(seconds);
    ReleaseStick();
}

void GamePlayer::NudgeStick() {
    PushStick({0, Nudge});
    test.RunFrames();
    ReleaseStick();
}

void GamePlayer::WalkTo(Vec3 place, float within, double timeLimit) {
    WalkToward(place, within, {}, timeLimit);
    if (TopPopup() && GroundDistanceTo(place) > within) {
        throw std::runtime_error(TopPopup()->Path() + " opened on the way to " + Describe(place));
    }
}

void GamePlayer::WalkToward(Vec3 place, float within, const std::function<bool()>& enough, double timeLimit) {
    const auto giveUp = [&](const std::string& reason) {
        ReleaseStick();
        throw std::runtime_error("the player stopped at " + Describe(Hero::GetHeroPosition()) +
                                 " on the way to " + Describe(place) + ": " + reason);
    };
    const double deadline = Time::RealExact() + timeLimit;
    Route route(place);
    Vec3 lastSpot = Hero::GetHeroPosition();
    double leftLastSpot = Time::RealExact();

    while (GroundDistanceTo(place) > within && !TopPopup() && !(enough && enough())) {
        // The game itself holds the hero during a camera shot.
        if (GroundDistanceTo(lastSpot) > LeastProgress || *Hero::LockInput) {
            lastSpot = Hero::GetHeroPosition();
            leftLastSpot = Time::RealExact();
        }
        if (Time::RealExact() > leftLastSpot + Patience) giveUp("the hero is stuck");
        if (Time::RealExact() > deadline) giveUp("the time is up");

        const std::optional<Vec3> corner = route.NextCorner();
        if (corner && (IsDown(StickFinger) || StickObstacle().empty())) {
            HoldStick(Flat(*corner - Hero::GetHeroPosition()));
        } else {
            test.RunFrames();
        }
    }
    ReleaseStick();
}

Ref<Button> GamePlayer::FindButton(std::string_view label) const {
    Ref<Button> partial;
    for (const Ref<Text>& text : FindObjectsOfType<Text>()) {
        if (!ContainsText(text->GetText(), label)) continue;
        const Ref<Button> button = text->GetComponentInParent<Button>();
        if (!button || !CanReach(button)) continue;
        if (text->GetText() == label) return button;
        if (!partial) partial = button;
    }
    return partial;
}

bool GamePlayer::Responds(Ref<Button> button) const {
    return button && button->Responds() && CanReach(button);
}

void GamePlayer::TapOnceSettled(Ref<Button> button) {
    for (int frame = 0; frame < LongestEntranceFrames; ++frame) {
        const Vec3 before = button->Position();
        test.RunFrames();
        if (!button) return;
        if (Approximately(button->Position(), before)) break;
    }
    Tap(button);
}

void GamePlayer::TapButton(std::string_view label, double timeLimit) {
    WaitFor(FormatText("a button \"{0}\"", label), [&] { return Responds(FindButton(label)); }, timeLimit);
    TapOnceSettled(FindButton(label));
}

void GamePlayer::TapButton(int textId, double timeLimit) {
    TapButton(LanguageConfig::Get(textId), timeLimit);
}

Ref<PopupPanel> GamePlayer::TopPopup() {
    return PopupPanel::IsAnyOpen() ? PopupPanel::StackPanels->back() : nullptr;
}

void GamePlayer::ClosePopup() {
    const Ref<PopupPanel> popup = TopPopup();
    if (!popup) throw std::runtime_error("the player finds no popup to close");
    const auto isClosed = [&] { return !popup || TopPopup() != popup; };
    // Some popups ignore their buttons at first, so the player keeps trying.
    WaitFor("the end of " + popup->Path(), [&] {
        for (int i = 0; !isClosed() && i < popup->ExitBtns.Count(); ++i) {
            if (!Responds(popup->ExitBtns[i])) continue;
            TapOnceSettled(popup->ExitBtns[i]);
            return test.RunUntil(isClosed, 1);
        }
        return isClosed();
    });
}

void GamePlayer::ClosePopups() {
    while (TopPopup()) ClosePopup();
}

void GamePlayer::StartVideo(Ref<RewardAdsButton> button) {
    Ref<Button> ready;
    WaitFor("a button with a video", [&] {
        ready = nullptr;
        for (const Ref<RewardAdsButton>& each :
             button ? List<Ref<RewardAdsButton>>{button} : FindObjectsOfType<RewardAdsButton>()) {
            if (Responds(each->myButton())) ready = each->myButton();
        }
        // A button looks ready for up to two seconds after its video was used.
        return ready && AdsBridge::It().HasAds();
    });
    TapOnceSettled(ready);
    WaitFor("the video", &LocalAds::IsPlaying, 1);
}

void GamePlayer::WatchVideo(Ref<RewardAdsButton> button) {
    StartVideo(button);
    WaitForVideoOutcome();
}

void GamePlayer::SkipVideo(Ref<RewardAdsButton> button) {
    StartVideo(button);
    TapButton("Skip 跳过");
    WaitForVideoOutcome();
}

void GamePlayer::WaitForVideoOutcome() {
    WaitFor("the end of the video",
            [] { return !LocalAds::IsPlaying() && !UIManager::It()->GlobalMask->ActiveSelf(); });
}

Vec3 PlaceMarkedOnMinimap(Vec3 marker) {
    constexpr float MinimapScale = 8;
    const Vec3 valleyOrigin{2.5f, 0, 75};
    return Vec3{marker.x, 0, marker.y} / MinimapScale + valleyOrigin;
}
