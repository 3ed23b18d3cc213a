/*
 * Turns a finger on the stick into a direction of length 1 at most. The first finger to press
 * holds the stick until it lifts or ForceStop is called. Its press and drags go through
 * FollowFinger, which sets input, moves the handle and raises OnDragEvt. Horizontal and Vertical
 * read input and may snap it to eight directions.
 */
#include "game/ui/joystick.h"

#include "engine/content/reflect.h"
#include "engine/ui/canvas.h"

namespace {

/// A click moves less than this many pixels, and lasts less than this much game time.
constexpr float ClickDistance = 0.5f;
constexpr float ClickTime = 0.2f;

/// In degrees: half of one of the eight directions.
constexpr float HalfOctant = 22.5f;

} // namespace

float Joystick::Horizontal() const {
    return snapX ? SnapFloat(input.x, ::AxisOptions::Horizontal) : input.x;
}

float Joystick::Vertical() const {
    return snapY ? SnapFloat(input.y, ::AxisOptions::Vertical) : input.y;
}

// With both axes on, an axis gives 0 when input points within 22.5 degrees of the other one. Input
// (0.9, 0.1) lies about 84 degrees from up, so the horizontal value is 1 and the vertical 0; (0.5,
// 0.5) lies at 45 and gives 1 for both.
float Joystick::SnapFloat(float value, ::AxisOptions snapAxis) const {
    if (value == 0) return 0;
    if (axisOptions != ::AxisOptions::Both) return Sign(value);

    const float fromUp = Angle(input, Vec2(0, 1));
    const bool pointsAcross = snapAxis == ::AxisOptions::Horizontal
                                  ? fromUp < HalfOctant || fromUp > 180 - HalfOctant
                                  : fromUp > 90 - HalfOctant && fromUp < 90 + HalfOctant;
    return pointsAcross ? 0 : Sign(value);
}

void Joystick::SetTouchIndex(int id) {
    if (TouchIndex == NoFinger) TouchIndex = id;
}

void Joystick::OnStart() {
    SetHandleRange(handleRange);
    SetDeadZone(deadZone);
    baseRect = Widget::Of(Node());
    canvas = GetComponentInParent<Canvas>();
    if (!canvas) Log::Error("The Joystick is not placed inside a canvas");

    constexpr Vec2 Center(0.5f);
    // FollowFinger measures from the background's position, which is its centre only with this
    // pivot.
    background->SetPivot(Center);
    handle->SetAnchors(Center, Center);
    handle->SetPivot(Center);
    handle->SetAnchoredPosition({});
}

void Joystick::OnPointerDown(const PointerEvent& eventData) {
    SetTouchIndex(eventData.pointerId);
    if (!IsValidFingerId(eventData.pointerId)) return;
    OnFingerDown.Raise();
    FollowFinger(eventData.position);
    pressPos = eventData.position;
    pressedAt = Time::Game();
    pressed = true;
}

void Joystick::OnDrag(const PointerEvent& eventData) {
    if (pressed && IsValidFingerId(eventData.pointerId)) FollowFinger(eventData.position);
}

void Joystick::OnPointerUp(const PointerEvent& eventData) {
    if (!pressed || !IsValidFingerId(eventData.pointerId)) return;
    TouchIndex = NoFinger;
    if (Distance(eventData.position, pressPos) < ClickDistance && Time::Game() - pressedAt < ClickTime) {
        OnClick.Raise();
    }
    Release();
}

// The finger may still be down: with pressed false, its further drags are ignored until a new
// press.
void Joystick::ForceStop() {
    if (!pressed) return;
    TouchIndex = NoFinger;
    Release();
}

void Joystick::Release() {
    // Raised before input is cleared, so listeners can still read the last direction.
    OnFingerUp.Raise();
    input = {};
    handle->SetAnchoredPosition({});
    pressed = false;
}

void Joystick::FollowFinger(Vec2 position) {
    const Vec2 radius = background->Size() / 2.f;
    // The scale factor turns the radius into pixels. With a radius of 100 and a scale of 2, a
    // finger 100 pixels out gives 0.5.
    input = (position - Vec2(background->Position())) / (radius * canvas->ScaleFactor());
    // Comes before the length is taken, so that a locked axis counts neither for the dead zone nor
    // for the clamp.
    FormatInput();
    HandleInput(Magnitude(input), Normalize(input), radius);
    handle->SetAnchoredPosition(input * radius * handleRange);
    OnDragEvt.Raise();
}

void Joystick::FormatInput() {
    if (axisOptions == ::AxisOptions::Horizontal) input.y = 0;
    if (axisOptions == ::AxisOptions::Vertical) input.x = 0;
}

void Joystick::HandleInput(float magnitude, Vec2 normalised, Vec2 radius) {
    if (magnitude <= deadZone) {
        input = {};
    } else if (magnitude > 1) {
        input = normalised;
    }
}

Vec2 Joystick::ScreenPointToAnchoredPosition(Vec2 screenPosition) const {
    if (!baseRect) return {};
    const Vec2 size = baseRect->Size();
    // Moves the origin from the pivot of baseRect to the background's anchor: with a width of
    // 1000, a pivot of 0.5 and an anchor of 0, a local x of -300 becomes 200.
    return baseRect->ScreenToLocal(screenPosition) - background->AnchorMax() * size +
           baseRect->Pivot() * size;
}

REFLECT_ENUM(AxisOptions, Both, Horizontal, Vertical);

REFLECT(Joystick, Component) {
    FIELDS(OnFingerDown, OnFingerUp, OnClick, OnDragEvt, handleRange, deadZone, axisOptions, snapX, snapY,
           background, handle);
    METHODS(ForceStop);
}

REFLECT(FixedJoystick, Joystick) {}
