/*
 * Acts as a finger on the screen: finds a point where a touch would really land on a widget,
 * pushes pointer events there and runs frames so that the game reacts. Actions on a widget go
 * through PointOn, which throws with the reason that Obstacle gives. Pressing, moving and
 * releasing push one event and run one frame each. `fingers` holds the last point of each finger
 * that is down, so a finger has to be pressed before it moves and is lifted where it last was.
 */
#include "support/player.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/ui/controls.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace {

/// Where on a widget a finger tries its luck, along each axis.
constexpr float Samples[] = {0.5f, 0.25f, 0.75f, 0.04f, 0.96f};
/// A finger that rests this long before it lets go leaves nothing gliding.
constexpr double RestingTime = 0.4;
// Ends the scrolling when the view cannot bring the widget within reach.
constexpr int MaxScrollStrokes = 200;

/// Whether a finger that stops at `hit` has met the widget: on a part of it, or on the control around it.
bool Meets(SceneObject& widget, Ref<SceneObject> hit, Vec2 point) {
    // A control inside the widget, such as a button on a clickable panel, would take the press for
    // itself, so that point does not count. The reverse does count: a label on a button is met
    // when the finger lands on the button around it.
    const Ref<SceneObject> pressed = Pointers::PressTargetAt(point);
    if (widget.GetComponent<PressListener>() && pressed && pressed != &widget && pressed->IsWithin(widget)) {
        return false;
    }
    return hit && (hit->IsWithin(widget) || (pressed == hit && widget.IsWithin(*hit)));
}

std::optional<Vec2> FreePointOn(SceneObject& widget) {
    // Clipped to the screen, so a widget that is partly outside is tried on its visible part.
    const Rect area = Intersection(Widget::Of(widget).ScreenRect(), {{}, Application::ScreenSize()});
    for (const float y : Samples) {
        // The centre comes first, then points further out, 25 at most. On a row from x = 100 to
        // 300 the order is 200, 150, 250, 108, 292.
        for (const float x : Samples) {
            const Vec2 point = area.min + area.Size() * Vec2(x, y);
            if (Meets(widget, Pointers::HitAt(point), point)) return point;
        }
    }
    return {};
}

List<Ref<Text>> TextsOnScreen() {
    List<Ref<Text>> texts = FindObjectsOfType<Text>();
    std::erase_if(texts, [](const Ref<Text>& text) {
        return !text->Enabled() || text->ShownColor().a <= 0 || !IsOnScreen(text->Node());
    });
    return texts;
}

} // namespace

Ref<SceneObject> Player::Target::Node() const {
    // A component stands for the object it sits on. If the handle is no component, it is taken as
    // the object itself.
    const Ref<Component> component = handle.As<Component>();
    return component ? Ref(&component->Node()) : handle.As<SceneObject>();
}

std::string Player::Obstacle(Target widget) const {
    const Ref<SceneObject> node = widget.Node();
    if (!node) return "the widget does not exist";
    if (!node->ActiveInHierarchy()) return node->Path() + " is not active";
    if (!IsOnScreen(*node)) return node->Path() + " is faded out, masked or off the screen";
    if (FreePointOn(*node)) return "";
    // No sample was free, so what lies over the centre is named as the cover. If nothing is hit
    // there, the widget does not take touches at all.
    const Ref<SceneObject> cover = Pointers::HitAt(Widget::Of(*node).ScreenRect().Center());
    return node->Path() + (cover ? " is covered by " + cover->Path() : " lets fingers through");
}

Vec2 Player::PointOn(Target widget) const {
    if (const std::string obstacle = Obstacle(widget); !obstacle.empty()) {
        throw std::runtime_error("the player cannot touch it: " + obstacle);
    }
    // The fallback is never used: Obstacle is empty only when a free point exists, and no frame
    // runs in between.
    return FreePointOn(*widget.Node()).value_or(Vec2());
}

void Player::PressAt(Vec2 point, int finger) {
    if (IsDown(finger)) throw std::logic_error("that finger is down already");
    fingers.Add(finger, point);
    Input::PushPointer({finger, PointerPhase::Down, point});
    test.RunFrames();
}

void Player::MoveTo(Vec2 point, int finger) {
    fingers.At(finger) = point;
    Input::PushPointer({finger, PointerPhase::Move, point});
    test.RunFrames();
}

void Player::Release(int finger) {
    Input::PushPointer({finger, PointerPhase::Up, fingers.At(finger)});
    fingers.Remove(finger);
    test.RunFrames();
}

void Player::DragBy(Vec2 pixels, double seconds, int finger) {
    const Vec2 from = fingers.At(finger);
    // At least one step, so a drag of no duration still arrives. At 60 frames a second, 0.2 s
    // makes 12 steps, and a drag of 60 pixels moves 5 in each.
    const int frames = std::max(RoundToInt(seconds / RuntimeTest::FrameDuration), 1);
    for (int i = 1; i <= frames; ++i)
        MoveTo(from + pixels * (static_cast<float>(i) / static_cast<float>(frames)), finger);
}

int Player::FreeFinger() const {
    int finger = 0;
    while (IsDown(finger)) ++finger;
    return finger;
}

void Player::TapAt(Vec2 point) {
    const int finger = FreeFinger();
    PressAt(point, finger);
    Release(finger);
}

void Player::TapWhenReachable(Target widget, double timeLimit) {
    // When the time is up, the tap says what was in the way.
    static_cast<void>(test.RunUntil([&] { return CanReach(widget); }, timeLimit));
    Tap(widget);
}

void Player::Swipe(Target widget, Vec2 pixels, double seconds) {
    const int finger = FreeFinger();
    Press(widget, finger);
    DragBy(pixels, seconds, finger);
    Release(finger);
}

void Player::SlideTo(Ref<Slider> slider, float value) {
    const int finger = FreeFinger();
    const Vec2 start = slider->ScreenPointOf(slider->Value());
    // Gripping the slider at its present value avoids a jump on the press. If something else would
    // take that press, any free point on the slider serves.
    const bool canGrip = Pointers::PressTargetAt(start) == &slider->Node();
    PressAt(canGrip ? start : PointOn(slider), finger);
    MoveTo(slider->ScreenPointOf(value), finger);
    Release(finger);
}

void Player::ScrollTo(Target widget) {
    const Ref<ScrollView> view = widget.Node()->GetComponentInParent<ScrollView>();
    const int finger = FreeFinger();
    for (int stroke = 0; view && stroke < MaxScrollStrokes && !CanReach(widget); ++stroke) {
        const Rect window = view->Rectangle().ScreenRect();
        const Vec2 toCentre = window.Center() - Widget::Of(*widget.Node()).ScreenRect().Center();
        // The widget may be out of reach, so the finger goes down on the view instead.
        Press(view, finger);
        // The stroke would bring the widget to the middle of the window, but is no longer than the
        // window's diagonal: 500 pixels for a window of 300 by 400. A far widget takes several
        // strokes, each measured anew.
        MoveTo(fingers.At(finger) + ClampMagnitude(toCentre, Magnitude(window.Size())), finger);
        Wait(RestingTime);
        Release(finger);
    }
    // Called for its exception, which tells what is still in the way.
    PointOn(widget);
}

void Player::Type(KeyCode key) {
    for (const bool down : {true, false}) {
        Input::PushKey(key, down);
        test.RunFrames();
    }
}

void Player::WaitFor(const std::string& what, const std::function<bool()>& condition, double timeLimit) {
    if (!test.RunUntil(condition, timeLimit))
        throw std::runtime_error("the player waited in vain for " + what);
}

List<std::string> OverflowingTexts() {
    List<std::string> found;
    for (const Ref<Text>& text : TextsOnScreen()) {
        if (text->Overflows()) found.push_back(text->Node().Path() + ": " + text->GetText());
    }
    return found;
}

bool ScreenShows(std::string_view words) {
    return std::ranges::any_of(TextsOnScreen(),
                               [&](const Ref<Text>& text) { return ContainsText(text->GetText(), words); });
}
